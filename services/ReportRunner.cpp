/*
 * Loads report files through a cache of parsed definitions, keeps the report being worked on in
 * State().CurrentReport, and prints, exports or displays it. Both ways of opening share one inner
 * routine that reads the file, sets the titles, points the tables at the database and fills the
 * parameters. Subreport, display and print calls then work on whatever report that shared slot
 * holds, so opening comes first. Printing empties the slot when it is done; showing a viewer
 * leaves the report in it.
 */
#include "ReportRunner.h"

#include "frmReportViewer.h"
#include "frmReportViewervbModal.h"

#include "platform/login/clsCurrentUser.h"
#include "platform/files/Path.h"
#include "platform/report/Report.h"
#include "platform/report/ReportReader.h"
#include "platform/report/ReportError.h"
#include "platform/report/Value.h"
#include "platform/ui/MsgBox.h"
#include "shell/MainWindow.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <mutex>

namespace ReportRunner {

namespace {

struct LogOn
{
    QString Server;
    QString UserID;
    QString Password;
};

// Before sign-in there is no CurrentUser, and the result is three empty texts rather than an
// error.
LogOn currentLogOn()
{
    LogOn l;
    if (const auto &user = State().CurrentUser) {
        l.Server = user->ServerName();
        l.UserID = user->UserID();
        l.Password = user->ServerPassword();
    }
    return l;
}

// The database part of the location is replaced; a location without one is left as it
// is (the engine refuses such files when it reads them).
void relocate(report::ReportTable &table, const QString &database)
{
    const QString location = table.Location();
    // Everything from the first dot on is kept, the dot included: "Billing.dbo.Receipts" moved to
    // "BILLING" has its dot at 7, so ".dbo.Receipts" is appended and gives "BILLING.dbo.Receipts".
    // The log-on below is set whether or not a dot was found.
    const int dot = location.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        table.SetLocation(database + location.mid(dot));
    const LogOn l = currentLogOn();
    table.SetLogOnInfo(l.Server, database, l.UserID, l.Password);
}

bool isDateField(const report::ParameterField &field)
{
    return field.ValueType() == int(report::ValueType::Date)
            || field.ValueType() == int(report::ValueType::DateTime);
}

// A date stays as it is; a text must read as a date.
QVariant asDate(const QVariant &value, const report::ParameterField &field,
                const report::Report &rpt)
{
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return value;
    // Any other kind of value, a number included, goes through its text form. The error carries
    // the value, the parameter and the file, since the caller passed only a list by position.
    const QDateTime dt = report::ParseDateTime(value.toString());
    if (!dt.isValid())
        throw report::ReportError(
                report::errors::BadParameter,
                QStringLiteral(
                        "The value \"%1\" is not a date for the parameter %2 of the report %3.")
                        .arg(value.toString(), field.Name(), rpt.FileName()));
    return dt;
}

// Values are added in field order, so a date that fails to parse raises with the earlier fields
// already filled. open() asks for date conversion; the subreport path does not.
void fillParameters(report::Report &rpt, const QVariantList &params, bool convertDates)
{
    const QList<report::ParameterField *> fields = rpt.ParameterFields();
    // The shorter list sets the bound, which keeps both at(i) calls in range: 3 values for 5
    // fields fill fields 0 to 2.
    const int n = qMin(int(params.size()), int(fields.size()));
    for (int i = 0; i < n; ++i) {
        report::ParameterField &field = *fields.at(i);
        if (convertDates && isDateField(field))
            field.AddCurrentValue(asDate(params.at(i), field, rpt));
        else
            field.AddCurrentValue(params.at(i));
    }
}

// Reports read on the program's connection as it is when they render: the stand-by
// unlock replaces it while viewers stay open.
void bindProgramConnection()
{
    // The lambda captures nothing and looks DbConnection up at each call; capturing the connection
    // itself would pin the one in use now.
    report::SetConnectionProvider([] { return State().DbConnection; });
}

// A report file read once and kept while it stays as it is on disk: a receipt's printout
// opens its file at every save. The definition is never changed once read.
std::shared_ptr<report::Report> openFile(const QString &reportFile)
{
    // Modified and Size together are the test for an unchanged file; a difference in either one
    // causes a new read.
    struct Read
    {
        QDateTime Modified;
        qint64 Size = -1;
        std::shared_ptr<const report::ReportDefinition> Definition;
    };
    // Guards the map below. The lock is released while a file is being parsed, so two threads may
    // read the same file at once; the later insert then simply replaces the earlier entry.
    static std::mutex mutex;
    static QHash<QString, Read> files;
    const QFileInfo info(files::ResolvePath(reportFile));
    // The absolute path is the key, so a relative and a full spelling of one file share an entry.
    const QString key = info.absoluteFilePath();
    {
        std::lock_guard lock(mutex);
        const auto it = files.constFind(key);
        if (it != files.constEnd() && info.exists() && it->Modified == info.lastModified()
            && it->Size == info.size())
            return std::make_shared<report::Report>(it->Definition);
    }
    std::shared_ptr<const report::ReportDefinition> definition = report::ReadReportFile(reportFile);
    std::lock_guard lock(mutex);
    // A full cache is emptied rather than trimmed, which keeps it at 256 entries or fewer; the
    // cost is only that files are read again.
    if (files.size() >= 256)
        files.clear();
    files.insert(key, {info.lastModified(), info.size(), definition});
    // Each call builds its own Report over the shared constant definition, so one job's parameters
    // do not end up in the cached copy.
    return std::make_shared<report::Report>(definition);
}

void open(const QString &databaseName, const QString &reportFile, const QVariantList &params)
{
    RuntimeState &st = State();
    // When openFile() raises, the assignment does not happen and the previous report stays
    // current. Once it succeeds the new report is current at once, even if a later step here
    // raises.
    st.CurrentReport = openFile(reportFile);
    report::Report &rpt = *st.CurrentReport;
    // The data is read on the program's own connection; the log-on only names the user.
    bindProgramConnection();
    rpt.SetTitle(st.HospitalName);
    rpt.SetSubject(st.HospitalAddress);
    for (report::ReportTable *table : rpt.Tables())
        relocate(*table, databaseName);
    fillParameters(rpt, params, true);
}

// The reference is good only while the report is still held; fetch it again after CurrentReport is
// reset or replaced.
report::Report &currentReport()
{
    if (!State().CurrentReport)
        throw report::ReportError(report::errors::BadFile, QStringLiteral("No report is open."),
                                  QStringLiteral("Report runner"));
    return *State().CurrentReport;
}

void offerExport()
{
    RuntimeState &st = State();
    if (st.ClientName != QLatin1String("PENUX") && st.ClientName != QLatin1String("ZUVO"))
        return;
    if (ui::MsgBox(QStringLiteral("Do you wish to export the report?"), ui::YesNo,
                   QStringLiteral("Export Report to Disk"))
        != ui::Answer::Yes)
        return;
    // Month and day are zero-padded, so 5 March gives a name beginning "Cashier Report 0305".
    // Exports on the same day get the same name.
    st.ExportFileName = QStringLiteral("Cashier Report ")
            + QDate::currentDate().toString(QStringLiteral("MMddyyyy")) + QStringLiteral(".xls");
    report::Report &rpt = *st.CurrentReport;
    rpt.ExportOptions().FormatType = report::ExportFormat::Excel8;
    rpt.ExportOptions().DestinationType = report::ExportDestination::DiskFile;
    rpt.ExportOptions().DiskFileName = st.ExportFileName;
    rpt.Export(false);
    ui::MsgBox(QStringLiteral("Report was successfully exported to ") + st.ExportFileName,
               ui::Information, QStringLiteral("Information"));
}

} // namespace

void OpenReport(const QString &DatabaseName, const QString &ReportFile, const QVariantList &Params)
{
    // The offer comes last because the export needs the tables and parameters already set.
    // Declining it leaves the report open for ShowReport.
    open(DatabaseName, ReportFile, Params);
    offerExport();
}

void OpenReportNoExport(const QString &DatabaseName, const QString &ReportFile,
                        const QVariantList &Params)
{
    open(DatabaseName, ReportFile, Params);
}

void OpenSubreportWithLogOn(const QString &SubreportName, const QVariantList &Params)
{
    report::Report *sub = currentReport().OpenSubreport(SubreportName);
    for (report::ReportTable *table : sub->Tables())
        relocate(*table, QStringLiteral("Billing"));
    fillParameters(*sub, Params, false);
}

void SetReportTableLogOn(report::ReportTable &Table)
{
    // These callers do not pass through open(), so the connection provider has to be set here.
    bindProgramConnection();
    relocate(Table, QStringLiteral("BILLING"));
}

void ShowReport(bool ShowGroupTree, const QString &Title, bool DirectPrint, bool Modal)
{
    report::Report &rpt = currentReport();
    // DirectPrint wins over Modal, and the title and group tree are then ignored. After the reset,
    // rpt must not be used again.
    if (DirectPrint) {
        rpt.PrintOut(false);
        State().CurrentReport.reset();
        return;
    }
    if (Modal) {
        // The modal viewer can live on the stack because ShowModal() returns only once it has
        // closed.
        frmReportViewervbModal window(shell::ModalOwner());
        window.SetShowGroupTree(ShowGroupTree);
        window.SetCaption(Title);
        window.SetDirectPrint(false);
        ui::ShowModal(&window);
        return;
    }
    auto window = std::make_unique<frmReportViewer>();
    window->SetShowGroupTree(ShowGroupTree);
    window->SetCaption(Title);
    window->SetDirectPrint(false);
    if (QMdiArea *area = shell::MainMdiArea()) {
        // The area takes ownership of the viewer, hence release(). Deleting the sub-window on
        // close deletes the viewer inside it too.
        QMdiSubWindow *sub = area->addSubWindow(window.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        // No main window (a screen run on its own): a window of its own.
        window->setAttribute(Qt::WA_DeleteOnClose);
        // From here Qt deletes the window when it closes, so the attribute has to be set before
        // the pointer is let go.
        window.release()->showMaximized();
    }
}

void PrintReportCopies(bool Flag, qint16 Copies)
{
    Q_UNUSED(Flag);
    // Below 1 currentReport() is not called, so no error arises when nothing is open, and the slot
    // is still emptied. The counter is an int because a qint16 could not step past 32767 to end
    // the loop.
    if (Copies >= 1) {
        report::Report &rpt = currentReport();
        for (int k = 1; k <= Copies; ++k)
            rpt.PrintOut(false);
    }
    State().CurrentReport.reset();
}

} // namespace ReportRunner
