/*
 * Carries a filled ReportLaunch from the file check to the viewer and the export. RunLaunch builds
 * the path, opens the main report and then its subreports, shows the viewer and hands over to
 * OfferExport. No report object is passed between these steps: the export works on
 * State().CurrentReport, so a report must have been opened first. Two function-local statics hold
 * replacements for the folder check and the date; while they are unset, the disk and the clock
 * decide.
 */
#include "ReportLaunch.h"

#include "platform/files/Path.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace reports {

namespace {

// Returned by reference so that SetFolderWritableCheck can assign to the stored function.
std::function<bool(const QString &)> &writableOverride()
{
    static std::function<bool(const QString &)> check;
    return check;
}

QDate &pinnedDate()
{
    static QDate day;
    return day;
}

// An installed program's folder usually refuses new files; trying one is the only sure
// test (permissions, read-only mounts, access lists).
bool folderIsWritable(const QString &folder)
{
    if (writableOverride())
        return writableOverride()(folder);
    // The probe file is deleted again when this object goes out of scope, so the test leaves
    // nothing in the report folder.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".export-XXXXXX")));
    return probe.open();
}

bool fileCheckPasses(const QString &path, FileCheck check)
{
    // With None the disk is not asked at all, so a missing file passes this check and RunLaunch
    // goes on to open it.
    if (check == FileCheck::None || files::FileExists(path))
        return true;
    const QString text = path + QStringLiteral(" does not exists!");
    if (check == FileCheck::StyleA)
        ui::MsgBox(text, ui::OKOnly | ui::Critical, settings::ApplicationTitle());
    else
        ui::MsgBox(text, ui::OKOnly, QStringLiteral("Message"));
    return false;
}

} // namespace

QString ReportFilePath(const QString &literal)
{
    return State().ReportPath + literal;
}

bool RunLaunch(const ReportLaunch &launch)
{
    const QString path = ReportFilePath(launch.ReportFile);
    if (!fileCheckPasses(path, launch.Check))
        return false;
    {
        // The block ends the hourglass before the viewer and the export question appear, and also
        // when opening the report throws.
        ui::Hourglass hourglass;
        ReportRunner::OpenReport(launch.Database, path, launch.Values);
        for (const SubreportValues &sub : launch.Subreports)
            ReportRunner::OpenSubreportWithLogOn(sub.Name, sub.Values);
    }
    ReportRunner::ShowReport(launch.GroupTree, launch.Title, false, false);
    if (!launch.ExportFile.isEmpty())
        OfferExport(launch.ExportFile, launch.ExportFormat);
    return true;
}

QDate WorkstationDate()
{
    return pinnedDate().isValid() ? pinnedDate() : QDate::currentDate();
}

QString ExportFilePath(const QString &literal, const QDate &day)
{
    return ExportFilePath(literal, day, QStringLiteral(".xls"));
}

QString ExportFilePath(const QString &literal, const QDate &day, const QString &extension)
{
    // The last four characters are cut whatever they are, so the literal must end in a dot and
    // three letters. "\DailyCollectionReport.rpt" on 9 January 2027 becomes
    // "DailyCollectionReport01092027.xls".
    const QString reportFile = files::ResolvePath(ReportFilePath(literal));
    // No separator between the name and the date: "IssuedORAll03052027.xls".
    const QString path = reportFile.left(reportFile.size() - 4)
            + day.toString(QStringLiteral("MMddyyyy")) + extension;
    // The file need not exist yet; QFileInfo only splits the path into folder and name here.
    const QFileInfo beside(path);
    if (folderIsWritable(beside.absolutePath()))
        return beside.absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return QDir(documents).filePath(beside.fileName());
}

void OfferExport(const QString &literal, int format)
{
    OfferExport(literal, format, QStringLiteral(".xls"));
}

void OfferExport(const QString &literal, int format, const QString &extension)
{
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::YesNo,
                   QStringLiteral("Export Report to Disk"))
        != ui::Answer::Yes)
        return;
    const QString path = ExportFilePath(literal, WorkstationDate(), extension);
    // Without a current report the export ends silently, even though the user has answered Yes.
    auto &report = State().CurrentReport;
    if (!report)
        return;
    report::ExportOptions &options = report->ExportOptions();
    options.DiskFileName = path;
    options.DestinationType = report::ExportDestination::DiskFile;
    options.FormatType = format;
    // A text export is read by a bank's program: one unbroken run of lines.
    options.PageHeadersOnce = format == report::ExportFormat::Text;
    // An export that throws skips the success message below.
    report->Export(false);
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + path, ui::Information,
               QStringLiteral("Information"));
}

namespace testing {
void SetFolderWritableCheck(std::function<bool(const QString &folder)> check)
{
    writableOverride() = std::move(check);
}

void SetWorkstationDate(const QDate &day)
{
    pinnedDate() = day;
}
} // namespace testing

} // namespace reports
