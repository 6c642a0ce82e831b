/*
 * Opens a bank report with its subreports, closes the screen that asked for it, shows the report
 * and offers its text export. Two separate try blocks mark the point of no return: an error before
 * the close leaves the screen open, a later one can only be reported.
 */
#include "BankReportView.h"

#include "platform/report/Report.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"

#include <QWidget>

namespace bankreport {

void ShowAndOfferText(QWidget *screen, const QString &literal, const QVariantList &values,
                      const QList<reports::SubreportValues> &subreports, const QString &title)
{
    try {
        ui::Hourglass hourglass;
        ReportRunner::OpenReport(QStringLiteral("Billing"), reports::ReportFilePath(literal),
                                 values);
        for (const reports::SubreportValues &sub : subreports)
            ReportRunner::OpenSubreportWithLogOn(sub.Name, sub.Values);
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The report cannot be shown."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    // The screen closes before the viewer opens; nothing of it is read from here on.
    screen->close();
    // An error in showing the report also ends here and skips the export offer, with the same
    // message as a failed export.
    try {
        ReportRunner::ShowReport(false, title, false, false);
        reports::OfferExport(literal, report::ExportFormat::Text, QStringLiteral(".txt"));
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The report was not exported."), e),
                   ui::OKOnly | ui::Critical);
    }
}

} // namespace bankreport
