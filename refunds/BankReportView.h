#pragma once

// What the bank's report screens do once their values are read: open the report file and
// its subreports, close the screen, show the report and offer its text export.

#include "reports/ReportLaunch.h"

class QWidget;

namespace bankreport {

// Opens State().ReportPath + `literal` on "Billing" with `values`, then each subreport in
// order; closes `screen`; shows the report non-modally, titled `title`, without group tree
// and never printed directly; asks "Do you wish to export the report?" and on Yes writes
// the plain text (name less ".rpt", the workstation's date "MMddyyyy", ".txt") beside the
// report, or in the documents folder. A failure is shown with its description; when the
// report could not be opened the screen stays open and nothing is shown.
void ShowAndOfferText(QWidget *screen, const QString &literal, const QVariantList &values,
                      const QList<reports::SubreportValues> &subreports, const QString &title);

} // namespace bankreport
