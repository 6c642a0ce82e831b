#pragma once

// What every report launcher of the Reports menu does once its criteria dialog has closed
// with a report date: the report file under the client's report folder, the optional file
// check, the report opened with its values and subreports under the hourglass, the
// non-modal viewer without group tree (whatever the direct-print setting), then the
// optional export offer.
//
//   reports::ReportLaunch launch;
//   launch.ReportFile = QStringLiteral("\\IssuedORAll.rpt");
//   launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), State().HospitalAddress};
//   launch.Title = QStringLiteral("List of Payments");
//   launch.ExportFile = launch.ReportFile;
//   reports::RunLaunch(launch);
//
// The cancel test stays with the launcher: it must come before anything else is read.
// Errors of the report engine, the database or the export rise to the caller's command
// guard, which shows them; the pointer is normal again by then.

#include "platform/report/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace reports {

enum class FileCheck {
    None,
    StyleA, // critical icon, OK, the application's title
    StyleB, // OK, no icon, "Message"
};

struct SubreportValues
{
    QString Name;
    QVariantList Values;
};

struct ReportLaunch
{
    QString Database = QStringLiteral("Billing");
    QString ReportFile; // a literal beginning with "\": "\DailyCollectionReport.rpt"
    QVariantList Values;
    QList<SubreportValues> Subreports; // opened in this order
    QString Title;
    FileCheck Check = FileCheck::None;
    bool GroupTree = false;
    // The export offer after the viewer opened: the file literal the export is named
    // after (empty: no offer), and the engine's format (29, or 8 with PageHeadersOnce).
    QString ExportFile;
    int ExportFormat = report::ExportFormat::Excel8;
};

// State().ReportPath followed by the literal.
QString ReportFilePath(const QString &literal);

// Runs the launch from the report file on (the launcher has read its dialog and found
// no cancel). False when the file check stopped it.
bool RunLaunch(const ReportLaunch &launch);

// Where the export named after the report file literal goes on `day`: beside the report
// file, as its name less ".rpt", "MMddyyyy" and ".xls"; under the same name in the
// user's documents folder (created when missing) when the report folder is not writable.
QString ExportFilePath(const QString &literal, const QDate &day);
// The same with another ending than ".xls" (".txt" for the bank's text files).
QString ExportFilePath(const QString &literal, const QDate &day, const QString &extension);

// The workstation's date, which the export names carry.
QDate WorkstationDate();

// "Do you wish to export the report?"; on Yes exports State().CurrentReport there and
// names the full path in the success message.
void OfferExport(const QString &literal, int format);
void OfferExport(const QString &literal, int format, const QString &extension);

namespace testing {
// Replaces the check whether a folder takes new files (a test running as root cannot make
// a folder read-only); an empty function restores the real check.
void SetFolderWritableCheck(std::function<bool(const QString &folder)> check);
// Pins WorkstationDate(); a null date restores the clock.
void SetWorkstationDate(const QDate &day);
} // namespace testing

} // namespace reports
