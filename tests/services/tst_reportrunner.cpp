// The report runner and its viewer windows: parameters by position with the date
// conversion, relocation and log-on, the export offer, printing without a prompt (to
// PDF), the modal and child viewers with their export pictures, the shared frmReport,
// and the guard that shows a failed command's error.
#include "platform/db/DbError.h"
#include "platform/db/SqliteBackend.h"
#include "platform/files/Path.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "services/frmReport.h"
#include "services/frmReportViewer.h"
#include "services/frmReportViewervbModal.h"
#include "tests/support/PdfText.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"
#include "tests/support/XlsCells.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>

using ui::testing::UiScript;

namespace {

// init() puts both constants into State(), and the cases look for them again in report titles,
// rendered text, PDFs and spreadsheet cells.
const QString HospitalName = QStringLiteral("Riverside General Hospital");
const QString HospitalAddress = QStringLiteral("12 River Road, Lakeside");

// Absolute, from the build: a compiler cache may make __FILE__ relative, and cases move the
// working folder.
QString dataDir()
{
    // The macro has to expand to a string literal, because QStringLiteral builds its data at
    // compile time.
    return QStringLiteral(RUNNER_TEST_DATA);
}

// As launchers write it: the report folder and a "\" literal.
QString paramsReport()
{
    // The runner and report::Report::Open() are both given this mixed form, so both have to
    // resolve "\" where the platform's separator is "/".
    return dataDir() + QStringLiteral("\\RunnerParams.rpt");
}

using testsupport::HaveXlrd;
using testsupport::XlsCells;

// Lists the PDFs directly in the folder, not in subfolders. The paths are absolute so that they
// can be compared with report::LastPrintedPdf(). A missing folder gives an empty list.
QStringList pdfsIn(const QString &folder)
{
    QStringList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        out.append(f.absoluteFilePath());
    return out;
}

// Latin-1 maps each byte to one character, so any file can be searched for plain text. A file that
// cannot be opened gives an empty string, which would also pass a "does not contain" check; pair
// such a check with one for text that must be there.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Collects the printed text in page, band and item order. relocationReadsTheNamedDatabase()
// compares the whole list, so a change to the order or to what is left out changes its result.
QStringList texts(const report::Document &doc)
{
    QStringList out;
    for (const report::Page &page : doc.pages) {
        for (const report::PlacedBand &pb : page.bands) {
            for (const report::DrawItem &item : pb.band->items) {
                // Items of other kinds and blank texts are left out, so a list of one entry means
                // that a single piece of text was printed.
                if (item.kind == report::ObjectKind::Text && !item.text.isEmpty())
                    out.append(item.text);
            }
        }
    }
    return out;
}

// Answers the save dialog of an export picture with a file name (or cancels it).
std::function<void(QWidget *)> saveAs(const QString &path, QString *filterShown = nullptr)
{
    // The handler runs later, when the dialog appears, so the path is captured by value, while the
    // string behind filterShown must live until then. A QVERIFY that fails in here leaves only
    // this handler; the calling case goes on.
    return [path, filterShown](QWidget *dialog) {
        auto *fd = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fd);
        // Read before the cancel branch, so a case can check the filter with an empty path and
        // write no file.
        if (filterShown)
            *filterShown = fd->nameFilters().join(QLatin1Char(';'));
        if (path.isEmpty()) {
            fd->reject();
            return;
        }
        // As a user types it into the name box.
        auto *name = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The full path is entered, so the folder the dialog opened in does not matter.
        name->setText(path);
        QMetaObject::invokeMethod(fd, "accept"); // a slot, protected in C++
    };
}

} // namespace

// The database fixture and the work folder last for the whole run, while State(), the windows, the
// working folder and the print variable are set up and undone around each case by init() and
// cleanup(). Most cases open a report through ReportRunner, which leaves it in
// State().CurrentReport, and then print, show or export it. A UiScript has to be told of a box or
// dialog before the call that raises it, since that call does not return until the box is
// answered.
class tst_reportrunner : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Shared by the cases that export from a viewer, so each of them uses its own file names.
    QTemporaryDir work;
    // The working folder at the start of the run; cleanup() goes back to it after the cases that
    // move into a temporary folder.
    QString previousFolder;
    // Null in the cases that do not call showMainWindow().
    std::unique_ptr<StandInMainWindow> mainWindow;
    // Belongs to mainWindow and is valid only as long as that exists.
    QMdiArea *mdi = nullptr;

    // A stand-in for the main window, registered as it: the child viewers go into its area.
    void showMainWindow()
    {
        mainWindow = std::make_unique<StandInMainWindow>();
        mdi = mainWindow->MdiArea();
        mainWindow->resize(1000, 700);
        mainWindow->show();
        mainWindow->activateWindow();
        // Focus and shortcut checks need an active window. A failure here returns from this helper
        // only, so the calling case still runs on.
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    }

    // subWindowList() gives creation order by default, so the first viewer opened is at index 0.
    // Callers use value(0), which is null when there is no viewer, and check it before use.
    static QList<frmReportViewer *> childViewers(QMdiArea *area)
    {
        QList<frmReportViewer *> out;
        for (QMdiSubWindow *sub : area->subWindowList()) {
            if (auto *v = qobject_cast<frmReportViewer *>(sub->widget()))
                out.append(v);
        }
        return out;
    }

    // Opens the four-parameter report without the export question and leaves it as
    // State().CurrentReport. The values go by position: from date, to date, collector, title. The
    // report prints the last one after "Report ", so openParams("Alpha") can be recognised by
    // "Report Alpha" in a window, a PDF or an export.
    void openParams(const QString &title)
    {
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), paramsReport(),
                                         {QStringLiteral("03/05/2027"),
                                          QStringLiteral("03/05/2027 23:59:59.99"),
                                          QStringLiteral("EMP01"), title});
    }

private slots:
    // Makes a table of the same name in two databases with a different row in each, so that the
    // row a report prints tells which database it read.
    void initTestCase()
    {
        QVERIFY(work.isValid());
        db.Open();
        // The tables are created in the backend's own SQL, which needs the SQLite backend. A
        // failed check in initTestCase() keeps the cases from running.
        auto *embedded = dynamic_cast<db::SqliteBackend *>(db.connection->backend());
        QVERIFY(embedded);
        for (const char *database : {"billing", "inventory"})
            embedded->runNative(
                    QStringLiteral("CREATE TABLE %1.tbRunnerPayments (RefNum varchar(20))")
                            .arg(QLatin1String(database)));
        // The rows go in through the fixture with the "database..table" form, unlike the
        // "database.table" form of the native statements above.
        db.Exec(QStringLiteral(
                "INSERT INTO billing..tbRunnerPayments (RefNum) VALUES ('OR-BILLING')"));
        db.Exec(QStringLiteral(
                "INSERT INTO inventory..tbRunnerPayments (RefNum) VALUES ('OR-INVENTORY')"));
        previousFolder = QDir::currentPath();
    }

    // Every case starts signed in as "0001", the user id that summaryTextsTablesAndLogOn() expects
    // in the tables' log-on. The client "LOPX" is one that gets no export question, so
    // OpenReport() raises no box unless a case sets another client.
    void init()
    {
        db.SignIn(QStringLiteral("0001"));
        State().HospitalName = HospitalName;
        State().HospitalAddress = HospitalAddress;
        State().ClientName = QStringLiteral("LOPX");
    }

    // Runs after failed cases as well, which leave early at the failing check; whatever a case may
    // leave behind is therefore undone here and not at the end of the case.
    void cleanup()
    {
        // Cleared first, as the area goes away with the main window on the next line.
        mdi = nullptr;
        mainWindow.reset();
        // Viewers inside the main window went with it; this removes those that stand on their own.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmReportViewer *>(w))
                delete w;
        }
        // Objects given to deleteLater() normally wait for an event loop. Sending their events now
        // keeps a closed window from living on into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        QDir::setCurrent(previousFolder);
        // Done once the windows are gone, so that the next init() starts from a reset state.
        ResetState();
    }

    // The report has four parameters. "fewer" passes two values and fills two; "more" passes six
    // and still fills four, the surplus text and number being ignored.
    void parametersByPosition_data()
    {
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("filled");
        const QVariantList four = {QStringLiteral("03/05/2027"), QStringLiteral("03/06/2027"),
                                   QStringLiteral("EMP01"), QStringLiteral("Daily")};
        QTest::newRow("none") << QVariantList() << 0;
        QTest::newRow("fewer") << four.mid(0, 2) << 2;
        QTest::newRow("as many") << four << 4;
        QTest::newRow("more") << (four + QVariantList {QStringLiteral("extra"), 5}) << 4;
    }

    // Values are matched to parameters by index, and a parameter without a value stays unset. With
    // two values, fields 0 and 1 have a current value, 2 and 3 do not, and the page shows "From
    // 03/05/2027" next to "Collector (none)".
    void parametersByPosition()
    {
        QFETCH(QVariantList, params);
        QFETCH(int, filled);
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), paramsReport(), params);
        const auto fields = State().CurrentReport->ParameterFields();
        QCOMPARE(fields.size(), 4);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(fields.at(i)->HasCurrentValue(), i < filled);
        // The rest print their defaults.
        const QStringList shown = texts(State().CurrentReport->Render());
        // The collector is the third parameter, so it needs more than two values; the from date is
        // the first and needs only one.
        QVERIFY(shown.contains(filled > 2 ? QStringLiteral("Collector EMP01")
                                          : QStringLiteral("Collector (none)")));
        QVERIFY(shown.contains(filled > 0 ? QStringLiteral("From 03/05/2027")
                                          : QStringLiteral("From 01/01/2000")));
    }

    // Text dates are month first: "03/05/2027" is 5 March. The ".99" in the end-of-day text is a
    // fraction of a second, so 990 ms are expected. An invalid QDateTime as the expected value
    // marks a row that must be refused.
    void dateParameters_data()
    {
        QTest::addColumn<int>("field"); // 0 date, 1 date and time
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QDateTime>("expected"); // invalid: refused
        const QDate d(2027, 3, 5);
        QTest::newRow("date text to date")
                << 0 << QVariant(QStringLiteral("03/05/2027")) << QDateTime(d, QTime(0, 0));
        QTest::newRow("date to date and time at midnight")
                << 1 << QVariant(d) << QDateTime(d, QTime(0, 0));
        QTest::newRow("end of day text") << 1 << QVariant(QStringLiteral("03/05/2027 23:59:59.99"))
                                         << QDateTime(d, QTime(23, 59, 59, 990));
        QTest::newRow("hours and minutes")
                << 1 << QVariant(QStringLiteral("03/05/2027 14:30")) << QDateTime(d, QTime(14, 30));
        // The target parameter decides what is kept: the same text that holds 23:59:59.99 in the
        // date and time field above loses its time in the date field.
        QTest::newRow("date and time to date keeps the date")
                << 0 << QVariant(QStringLiteral("03/05/2027 23:59:59.99"))
                << QDateTime(d, QTime(0, 0));
        // Neither 31 can be a month, so this text is no date in either order.
        QTest::newRow("not a date") << 0 << QVariant(QStringLiteral("31/31/2027")) << QDateTime();
        QTest::newRow("empty text") << 1 << QVariant(QString()) << QDateTime();
    }

    void dateParameters()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QDateTime, expected);
        // Both values start as good dates, so a refusal can come only from the one replaced below.
        QVariantList params = {QStringLiteral("01/02/2027"), QStringLiteral("01/02/2027")};
        params[field] = value;
        // A refused value has to raise BadParameter, and the message has to name the parameter:
        // field 0 is @FROMDATE, field 1 is @TODATE.
        if (!expected.isValid()) {
            try {
                ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), paramsReport(), params);
                // QFAIL records the failure and returns; it throws nothing, so the catch below
                // does not swallow it.
                QFAIL("the value was accepted");
            } catch (const report::ReportError &e) {
                QCOMPARE(e.Number(), report::errors::BadParameter);
                QVERIFY2(e.Description().contains(field ? QStringLiteral("@TODATE")
                                                        : QStringLiteral("@FROMDATE")),
                         qPrintable(e.Description()));
            }
            return;
        }
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), paramsReport(), params);
        const QVariant got = State().CurrentReport->ParameterFields().at(field)->CurrentValue();
        // toDateTime() turns a plain date into midnight of that day, so one comparison serves both
        // kinds of field.
        QCOMPARE(got.toDateTime(), expected);
    }

    // Opening a report also sets its title and subject from State(), gives it the program's
    // connection, and points each table at the named database with the signed-in user.
    void summaryTextsTablesAndLogOn()
    {
        // Any letter case, "\" separators.
        const QString path = dataDir() + QStringLiteral("\\runnerparams.RPT");
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), path, {});
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(rpt->Title(), HospitalName);
        QCOMPARE(rpt->Subject(), HospitalAddress);
        QCOMPARE(rpt->Connection(), db.connection);
        QStringList locations;
        for (const report::ReportTable *t : rpt->Tables()) {
            locations.append(t->Location());
            QCOMPARE(t->LogOnDatabase(), QStringLiteral("Billing"));
            QCOMPARE(t->LogOnUserId(), QStringLiteral("0001"));
        }
        // Only the database part takes the name passed in. The owner part stays as it is, "dbo" in
        // the first table and empty in the second.
        QCOMPARE(locations,
                 (QStringList {QStringLiteral("Billing.dbo.tbCashORMaster"),
                               QStringLiteral("Billing..tbCashDumpOR")}));
        const QStringList shown = texts(rpt->Render());
        QVERIFY(shown.contains(HospitalName));
        QVERIFY(shown.contains(HospitalAddress));
        // The next report replaces it.
        openParams(QStringLiteral("Next"));
        QVERIFY(State().CurrentReport != rpt);
    }

    // Both rows open the same report file and differ only in the database name passed to the
    // runner.
    void relocationReadsTheNamedDatabase_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("row");
        QTest::newRow("Billing") << QStringLiteral("Billing") << QStringLiteral("OR-BILLING");
        QTest::newRow("Inventory") << QStringLiteral("Inventory") << QStringLiteral("OR-INVENTORY");
    }

    // The location keeps the caller's spelling, "Billing", though the tables were created under
    // "billing". The render is compared as a whole list, so one row must come back, and it must be
    // the row of the named database.
    void relocationReadsTheNamedDatabase()
    {
        QFETCH(QString, database);
        QFETCH(QString, row);
        ReportRunner::OpenReportNoExport(database,
                                         dataDir() + QStringLiteral("/RunnerRelocated.rpt"), {});
        QCOMPARE(State().CurrentReport->Tables().first()->Location(),
                 database + QStringLiteral(".dbo.tbRunnerPayments"));
        QCOMPARE(texts(State().CurrentReport->Render()), QStringList {row});
    }

    // A subreport is filled after its main report is open, through State().CurrentReport. Its
    // values skip the date conversion: the main report refuses an empty text for a date parameter,
    // here it is accepted.
    void subreportParametersUnchanged()
    {
        openParams(QStringLiteral("Main"));
        // "" is not a date for the main report, but goes to the subreport as it is.
        ReportRunner::OpenSubreportWithLogOn(
                QStringLiteral("Sub"),
                {QString(), QStringLiteral("Checks"), QStringLiteral("extra")});
        const report::Report *sub = State().CurrentReport->FindSubreport(QStringLiteral("Sub"));
        QVERIFY(sub);
        const auto fields = sub->ParameterFields();
        // Set but null is not the same as unset: the parameter counts as filled, so its default is
        // not used.
        QVERIFY(fields.at(0)->HasCurrentValue());
        QVERIFY(fields.at(0)->CurrentValue().isNull());
        QCOMPARE(fields.at(1)->CurrentValue().toString(), QStringLiteral("Checks"));
        // The call names no database. The expected spelling here is "Billing", whereas
        // SetReportTableLogOn() writes "BILLING".
        QCOMPARE(sub->Tables().first()->Location(), QStringLiteral("Billing.dbo.tbCashORChecks"));
        QCOMPARE(sub->Tables().first()->LogOnDatabase(), QStringLiteral("Billing"));
        // Rendering the main report prints the subreport within it, so its text is found in the
        // same document.
        QVERIFY(texts(State().CurrentReport->Render()).contains(QStringLiteral("Sub Checks")));

        // A name that the main report does not contain raises an error and is not passed over.
        try {
            ReportRunner::OpenSubreportWithLogOn(QStringLiteral("Missing"), {});
            QFAIL("an unknown subreport was opened");
        } catch (const report::ReportError &e) {
            QCOMPARE(e.Number(), report::errors::UnknownSubreport);
        }
    }

    // "asked" says whether the question must appear, "yes" how it is answered; a row with "yes"
    // always has "asked" too. The client is compared exactly, so "penux" gets no question although
    // "PENUX" does.
    void exportOffer_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("PENUX, Yes") << QStringLiteral("PENUX") << true << true;
        QTest::newRow("ZUVO, Yes") << QStringLiteral("ZUVO") << true << true;
        QTest::newRow("ZUVO, No") << QStringLiteral("ZUVO") << true << false;
        QTest::newRow("another client") << QStringLiteral("LOPX") << false << false;
        QTest::newRow("letter case counts") << QStringLiteral("penux") << false << false;
    }

    // Checks both sides of the offer: on Yes a file in the working folder, its name in
    // State().ExportFileName and a success box; otherwise no file and an empty name. The report is
    // open afterwards in every row.
    void exportOffer()
    {
        QFETCH(QString, client);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QTemporaryDir folder;
        // The export goes to the working folder, so each row moves into an empty one. cleanup()
        // moves back out, as this folder is removed when the case ends.
        QVERIFY(QDir::setCurrent(folder.path()));
        State().ClientName = client;
        // The name carries today's date without separators: on 5 March 2027 it is "Cashier Report
        // 03052027.xls".
        const QString name = QStringLiteral("Cashier Report ")
                + QDate::currentDate().toString(QStringLiteral("MMddyyyy"))
                + QStringLiteral(".xls");

        // Boxes are expected in the order they are added. For a client that is not asked, the
        // script stays empty and Done() holds at once.
        UiScript script;
        if (asked)
            script.ExpectBox(QStringLiteral("Do you wish to export the report?"), ui::YesNo,
                             QStringLiteral("Export Report to Disk"),
                             yes ? ui::Answer::Yes : ui::Answer::No);
        if (yes)
            script.ExpectBox(QStringLiteral("Report was successfully exported to ") + name,
                             ui::OKOnly | ui::Information, QStringLiteral("Information"),
                             ui::Answer::OK);
        ReportRunner::OpenReport(QStringLiteral("Billing"), paramsReport(),
                                 {QStringLiteral("03/05/2027"),
                                  QString(QStringLiteral("03/05/2027")), QStringLiteral("EMP01"),
                                  QStringLiteral("Exported")});
        QVERIFY(script.Done());
        QVERIFY(State().CurrentReport);

        const QString path = QDir(folder.path()).filePath(name);
        QCOMPARE(QFileInfo::exists(path), yes);
        // State() keeps the bare file name, without the folder.
        QCOMPARE(State().ExportFileName, yes ? name : QString());
        if (!yes)
            return;
        // Reading the cells needs an extra Python module. The skip comes after the checks on the
        // file and on State(), so those still count without it.
        if (!HaveXlrd())
            QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
        const QStringList cells = XlsCells(path);
        QVERIFY2(!cells.isEmpty(), "xlrd could not read the export");
        QCOMPARE(cells.first(), QStringLiteral("80")); // Excel 8.0
        QVERIFY2(cells.contains(QStringLiteral("Report Exported")), qPrintable(cells.join('|')));
        QVERIFY(cells.contains(HospitalName));
    }

    // The question is answered with Yes, but the write fails. The error has to reach the caller as
    // report::errors::Export, and the success box must not appear; only the question is in the
    // script.
    void failedExportShowsNoSuccess()
    {
        QTemporaryDir folder;
        QVERIFY(QDir::setCurrent(folder.path()));
        State().ClientName = QStringLiteral("PENUX");
        // A folder where the file should go: the export cannot write it.
        const QString name = QStringLiteral("Cashier Report ")
                + QDate::currentDate().toString(QStringLiteral("MMddyyyy"))
                + QStringLiteral(".xls");
        // A folder under the export's own name blocks the file whatever rights the user running
        // the tests has.
        QVERIFY(QDir(folder.path()).mkdir(name));
        UiScript script;
        script.ExpectBox(QStringLiteral("Do you wish to export the report?"), ui::Answer::Yes);
        try {
            ReportRunner::OpenReport(QStringLiteral("Billing"), paramsReport(), {});
            QFAIL("the export did not fail");
        } catch (const report::ReportError &e) {
            QCOMPARE(e.Number(), report::errors::Export);
        }
        QVERIFY(script.Done());
    }

    // ShowReport() takes whether to show the group tree, the window title, whether to print
    // directly, and whether the viewer is modal. With the third argument true the fourth has no
    // effect: no window opens, one PDF is written and the current report is released.
    void directPrintOpensNoWindow()
    {
        showMainWindow();
        QTemporaryDir pdfs;
        // With this variable set, prints go to files in that folder instead of asking with a print
        // dialog.
        qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toLocal8Bit());
        UiScript script; // no box, no dialog
        openParams(QStringLiteral("Direct"));
        ReportRunner::ShowReport(false, QStringLiteral("Receipt"), true, true);
        QVERIFY(!State().CurrentReport);
        QVERIFY(mdi->subWindowList().isEmpty());
        const QStringList printed = pdfsIn(pdfs.path());
        QCOMPARE(printed.size(), 1);
        const QString text = testsupport::PdfFileText(printed.first());
        QVERIFY2(text.contains(QStringLiteral("Report Direct")), qPrintable(text));
        QVERIFY(text.contains(HospitalName));
    }

    // Zero and negative counts print nothing and raise no error.
    void printCopies_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("printed");
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-2") << -2 << 0;
    }

    // Each copy becomes a file of its own, so the number of files is the number of copies. The
    // current report is released even when nothing was printed.
    void printCopies()
    {
        QFETCH(int, copies);
        QFETCH(int, printed);
        QTemporaryDir pdfs;
        qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toLocal8Bit());
        openParams(QStringLiteral("Copies"));
        ReportRunner::PrintReportCopies(true, qint16(copies));
        QVERIFY(!State().CurrentReport);
        const QStringList files = pdfsIn(pdfs.path());
        QCOMPARE(files.size(), printed);
        for (const QString &f : files)
            QVERIFY(testsupport::PdfFileText(f).contains(QStringLiteral("Report Copies")));
    }

    // With a PDF folder set, every print writes a new file there without asking: the
    // child viewer's Print button, the viewers' own print button, the modal viewer, and
    // direct prints.
    void everyPrintPathWritesANewPdf()
    {
        showMainWindow();
        QTemporaryDir pdfs;
        qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toLocal8Bit());
        UiScript script; // no print dialog, no box
        // "expected" is the running total in the folder, not the number since the last call. The
        // total shows that no earlier file was overwritten, and the last printed path shows that
        // the newest file belongs to this title.
        auto printedNow = [&](int expected, const QString &title) {
            const QStringList files = pdfsIn(pdfs.path());
            QCOMPARE(files.size(), expected);
            QVERIFY(files.contains(report::LastPrintedPdf()));
            QVERIFY2(testsupport::PdfFileText(report::LastPrintedPdf())
                             .contains(QStringLiteral("Report ") + title),
                     qPrintable(title));
        };

        // The second round prints the same title again: the total must go from 1 to 2, which fails
        // if a file name is used twice.
        for (int round = 1; round <= 2; ++round) {
            openParams(QStringLiteral("Child"));
            ReportRunner::ShowReport(false, QStringLiteral("Child"), false, false);
            frmReportViewer *viewer = childViewers(mdi).value(0);
            QVERIFY(viewer);
            QVERIFY(ui::testing::Press(viewer, QStringLiteral("cmdPrint")));
            printedNow(round, QStringLiteral("Child"));
            // The window goes away through the event loop, so its end is waited for, not checked
            // at once.
            QTRY_VERIFY(childViewers(mdi).isEmpty());
        }

        // The viewer's own print button is Ctrl+P, wherever the focus is in the viewer;
        // the window stays open.
        openParams(QStringLiteral("Toolbar"));
        ReportRunner::ShowReport(false, QStringLiteral("Toolbar"), false, false);
        frmReportViewer *viewer = childViewers(mdi).value(0);
        QVERIFY(viewer);
        viewer->CRViewer1()->setFocus();
        QTRY_VERIFY(viewer->CRViewer1()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        printedNow(3, QStringLiteral("Toolbar"));
        QVERIFY(viewer->isVisible());
        // The viewer sits inside a QMdiSubWindow, its parent widget; closing that removes the
        // frame along with the viewer.
        viewer->parentWidget()->close();

        openParams(QStringLiteral("Modal"));
        // Registered before ShowReport(), because a modal viewer does not return until the handler
        // has closed it.
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [](QWidget *d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && d->isAncestorOf(focus));
            // Ctrl+P prints and leaves the modal window open; Ctrl+X, the shortcut of its Exit
            // entry, closes it and lets ShowReport() return.
            QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(d->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
            QVERIFY(!d->isVisible());
        });
        ReportRunner::ShowReport(false, QStringLiteral("Modal"), false, true);
        printedNow(4, QStringLiteral("Modal"));

        // Two child prints, one from the viewer's own button and one from the modal window make
        // four files, so the direct prints bring the total to 5 and 6.
        for (int round = 5; round <= 6; ++round) {
            openParams(QStringLiteral("Direct"));
            ReportRunner::ShowReport(false, QStringLiteral("Direct"), true, true);
            printedNow(round, QStringLiteral("Direct"));
        }
        QVERIFY(script.Done());
    }

    // The two ways out of the modal window must have the same effect on the caller and on the
    // current report.
    void modalViewerBlocksUntilClosed_data()
    {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }

    // The handler runs while ShowReport() is still waiting. The report must stay current as long
    // as the window is open and be released once the call has returned.
    void modalViewerBlocksUntilClosed()
    {
        QFETCH(bool, byExit);
        showMainWindow();
        openParams(QStringLiteral("Modal"));
        const auto opened = State().CurrentReport;
        bool returned = false;
        bool shown = false;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *w) {
            shown = true;
            // "returned" is set only after ShowReport() comes back, so false here shows that the
            // call is blocking.
            QVERIFY(!returned);
            QCOMPARE(w->windowTitle(), QStringLiteral("Official Receipt"));
            QVERIFY(w->isModal());
            QVERIFY(w->windowState() & Qt::WindowMaximized);
            auto *viewer
                    = ui::testing::Control<report::ReportViewer>(w, QStringLiteral("CRViewer1"));
            QVERIFY(viewer);
            QCOMPARE(viewer->ReportSource(), opened);
            // The group tree follows the first argument of ShowReport(), true in this case; the
            // child viewers below pass false and show none.
            QVERIFY(viewer->EnableGroupTree());
            QVERIFY(viewer->PageCount() >= 1);
            QVERIFY(texts(viewer->RenderedDocument()).contains(QStringLiteral("Report Modal")));
            QCOMPARE(State().CurrentReport, opened);
            auto *menu = w->findChild<QMenu *>(QStringLiteral("mnuOptions"));
            QVERIFY(menu);
            QCOMPARE(menu->title(), QStringLiteral("Options"));
            auto *exitItem = w->findChild<QAction *>(QStringLiteral("mnuExit"));
            QVERIFY(exitItem);
            QCOMPARE(exitItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
            if (byExit)
                exitItem->trigger();
            else
                w->close();
        });
        ReportRunner::ShowReport(true, QStringLiteral("Official Receipt"), false, true);
        returned = true;
        QVERIFY(shown);
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(mdi->subWindowList().isEmpty());
    }

    // Each child viewer holds on to the report it was opened with, whatever State().CurrentReport
    // says later. Two windows are opened so that an export taken from the wrong report would show
    // "Beta" where "Alpha" belongs.
    void childViewersExportTheirOwnReport()
    {
        showMainWindow();
        UiScript script;
        openParams(QStringLiteral("Alpha"));
        ReportRunner::ShowReport(false, QStringLiteral("Alpha Collections"), false, false);
        openParams(QStringLiteral("Beta"));
        const auto beta = State().CurrentReport;
        ReportRunner::ShowReport(false, QStringLiteral("Beta Collections"), false, false);
        QCOMPARE(State().CurrentReport, beta); // still there for the launcher

        // In creation order, so index 0 is Alpha and index 1 is Beta.
        const auto viewers = childViewers(mdi);
        QCOMPARE(viewers.size(), 2);
        frmReportViewer *alpha = viewers.at(0);
        frmReportViewer *betaWindow = viewers.at(1);
        QCOMPARE(mdi->subWindowList().at(0)->windowTitle(), QStringLiteral("Alpha Collections"));
        QCOMPARE(betaWindow->ShownReport(), beta);
        QVERIFY(alpha->ShownReport() != beta);
        QVERIFY(!alpha->CRViewer1()->EnableGroupTree());
        QVERIFY(mdi->subWindowList().at(1)->isMaximized());

        // Export from the first window while the second holds the current report.
        mdi->setActiveSubWindow(mdi->subWindowList().at(0));
        auto *panel = alpha->findChild<QWidget *>(QStringLiteral("pctMore"));
        QVERIFY(panel && panel->isHidden());
        QVERIFY(ui::testing::Press(alpha, QStringLiteral("cmdMore")));
        QVERIFY(panel->isVisible());
        const QString rtf = work.filePath(QStringLiteral("alpha.rtf"));
        QString filter;
        // saveAs() writes the offered filter into "filter" each time a dialog appears, so the
        // comparison after each press sees that dialog's own value.
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(rtf, &filter));
        QVERIFY(ui::testing::Press(alpha, QStringLiteral("imgRTF")));
        QVERIFY(script.Done());
        QCOMPARE(filter, QStringLiteral("Rich Text Format (*.rtf)"));
        QVERIFY(fileText(rtf).startsWith(QStringLiteral("{\\rtf")));
        // The positive check comes first: it proves that the file could be read, which gives the
        // check for "Report Beta" its meaning.
        QVERIFY(fileText(rtf).contains(QStringLiteral("Report Alpha")));
        QVERIFY(!fileText(rtf).contains(QStringLiteral("Report Beta")));
        QVERIFY(panel->isVisible()); // the panel stays open

        // Closing the other window empties the current report; this one still exports its own.
        betaWindow->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        // Closing a child viewer releases the current report at once, while the window itself goes
        // later through the event loop.
        QVERIFY(!State().CurrentReport);
        QTRY_COMPARE(childViewers(mdi).size(), 1);
        const QString tabular = work.filePath(QStringLiteral("alpha-table.xls"));
        const QString layout = work.filePath(QStringLiteral("alpha-layout.xls"));
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(tabular, &filter));
        QVERIFY(ui::testing::Press(alpha, QStringLiteral("imgExcel")));
        QCOMPARE(filter, QStringLiteral("Microsof Excel (*.xls)"));
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(layout, &filter));
        // imgPrint does not print: it exports the layout form of the spreadsheet, whereas imgExcel
        // exports the table form.
        QVERIFY(ui::testing::Press(alpha, QStringLiteral("imgPrint")));
        QCOMPARE(filter, QStringLiteral("Microsof Excel (*.xls)"));
        QVERIFY(script.Done());
        QVERIFY(QFileInfo::exists(tabular));
        QVERIFY(QFileInfo::exists(layout));
        // Without xlrd only the existence of the two files is checked. The hospital name is in the
        // page header, so it tells the two forms apart.
        if (HaveXlrd()) {
            // The layout form keeps the page header; the table form has the details only.
            const QStringList table = XlsCells(tabular);
            const QStringList rows = XlsCells(layout);
            QVERIFY2(table.contains(QStringLiteral("Report Alpha")), qPrintable(table.join('|')));
            QVERIFY(!table.contains(HospitalName));
            QVERIFY2(rows.contains(QStringLiteral("Report Alpha")), qPrintable(rows.join('|')));
            QVERIFY(rows.contains(HospitalName));
        }

        // The same button that opened the panel hides it again.
        QVERIFY(ui::testing::Press(alpha, QStringLiteral("cmdMore")));
        QVERIFY(panel->isHidden());
    }

    // "&Print" and "&More" sit on the viewer's toolbar after its own buttons, covering none;
    // the panel's entries export from their text as from their picture, and the keys reach
    // them: Alt+M opens the panel on its first entry, the arrows move, Enter exports, Escape
    // closes the panel. Alt+P is the viewer's Print while the main window has an Alt+P menu.
    void viewerCommandsByKeys()
    {
        showMainWindow();
        // The "&p" makes Alt+P open this menu, the same key as the viewer's "&Print", so the case
        // can show which of the two wins.
        QMenu *reports = mainWindow->menuBar()->addMenu(QStringLiteral("Re&ports"));
        bool mainMenuOpened = false;
        // The handler writes to a local of this case, so the menu must not open after the case has
        // returned.
        connect(reports, &QMenu::aboutToShow, this, [&] { mainMenuOpened = true; });
        UiScript script;
        openParams(QStringLiteral("Keys"));
        ReportRunner::ShowReport(false, QStringLiteral("Keys"), false, false);
        frmReportViewer *viewer = childViewers(mdi).value(0);
        QVERIFY(viewer);
        auto *toolbar = viewer->findChild<QToolBar *>(QStringLiteral("tbrViewer"));
        auto *print = viewer->findChild<QPushButton *>(QStringLiteral("cmdPrint"));
        auto *more = viewer->findChild<QPushButton *>(QStringLiteral("cmdMore"));
        QVERIFY(toolbar && print && more);
        for (QPushButton *button : {print, more}) {
            // Geometry is relative to the parent widget. Both buttons being children of the
            // toolbar is what allows the overlap test below to compare rectangles directly.
            QCOMPARE(button->parentWidget(), toolbar);
            QVERIFY(button->isVisible());
            // widgetForAction() can be null, and hidden widgets cover nothing, so both are passed
            // over, as is the button itself.
            for (QAction *a : toolbar->actions())
                if (QWidget *w = toolbar->widgetForAction(a); w && w != button && w->isVisible())
                    QVERIFY(!w->geometry().intersects(button->geometry()));
        }
        viewer->CRViewer1()->setFocus();
        QTRY_VERIFY(viewer->CRViewer1()->hasFocus());

        auto *panel = viewer->findChild<QWidget *>(QStringLiteral("pctMore"));
        // Keys are sent to the widget that has the focus, as a keyboard would, so the shortcuts
        // are tested from inside the viewer and not by calling the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QVERIFY(panel->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imgPrint"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("imgExcel"));
        QString filter;
        auto *excel = viewer->findChild<QWidget *>(QStringLiteral("imgExcel"));
        // The empty path cancels the dialog. Only the offered filter matters here, as it tells
        // which export the key started.
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(QString(), &filter));
        QTest::keyClick(excel, Qt::Key_Return);
        QVERIFY(script.Done());
        QCOMPARE(filter, QStringLiteral("Microsof Excel (*.xls)"));
        // The text of an entry is as good as its picture.
        auto *rtf = viewer->findChild<QWidget *>(QStringLiteral("imgRTF"));
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(QString(), &filter));
        // Clicks ten pixels from the right edge at half height, where the text is and not the
        // picture: in an entry 200 by 40 pixels that is the point (190, 20).
        QTest::mouseClick(rtf, Qt::LeftButton, {}, QPoint(rtf->width() - 10, rtf->height() / 2));
        QVERIFY(script.Done());
        QCOMPARE(filter, QStringLiteral("Rich Text Format (*.rtf)"));
        mainWindow->activateWindow(); // after the dialogs, as a desktop does
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
        rtf->setFocus();
        // Escape hides the panel and hands the focus back to the button that opened it, so the
        // keyboard user does not lose their place.
        QTest::keyClick(rtf, Qt::Key_Escape);
        QVERIFY(panel->isHidden());
        QCOMPARE(QApplication::focusWidget(), more);

        // Without a PDF folder the Print key would raise a print dialog, which this script does
        // not expect.
        QTemporaryDir pdfs;
        qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toLocal8Bit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        QCOMPARE(pdfsIn(pdfs.path()).size(), 1); // printed, and the window closed
        QTRY_VERIFY(childViewers(mdi).isEmpty());
        QVERIFY(!mainMenuOpened);
    }

    // Neither a cancelled nor a failed export may show a message or close the viewer, and the
    // current report stays in place.
    void exportPicturesStopQuietly()
    {
        showMainWindow();
        UiScript script;
        openParams(QStringLiteral("Quiet"));
        ReportRunner::ShowReport(false, QStringLiteral("Quiet"), false, false);
        frmReportViewer *viewer = childViewers(mdi).value(0);
        QVERIFY(viewer);
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("cmdMore")));
        // Cancelled: nothing written. Unwritable: no message, the window stays.
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(QString()));
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("imgExcel")));
        // An empty DiskFileName shows that the cancelled dialog left the report's export options
        // untouched.
        QVERIFY(viewer->ShownReport()->ExportOptions().DiskFileName.isEmpty());
        // The parent folder does not exist, so the export fails after the user has accepted a
        // name.
        const QString unwritable = work.filePath(QStringLiteral("no-such-folder/out.rtf"));
        script.ExpectDialog(QStringLiteral("dlgOpen1"), saveAs(unwritable));
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("imgRTF")));
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), 2); // the two dialogs, no message
        QVERIFY(!QFileInfo::exists(unwritable));
        QCOMPARE(childViewers(mdi).size(), 1);
        QVERIFY(State().CurrentReport);
    }

    // No PDF folder is set here, so the print button leads to the real print dialog.
    void printButtonClosesTheWindow()
    {
        showMainWindow();
        UiScript script;
        openParams(QStringLiteral("Printed"));
        ReportRunner::ShowReport(false, QStringLiteral("Printed"), false, false);
        frmReportViewer *viewer = childViewers(mdi).value(0);
        QVERIFY(viewer);
        QCOMPARE(viewer->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->text(),
                 QStringLiteral("&Print"));
        // The viewer's own print command asks with the print dialog; the window then closes.
        script.ExpectDialog(QString(), [](QWidget *dialog) {
            QVERIFY(qobject_cast<QPrintDialog *>(dialog));
            // The dialog is cancelled, yet the window still closes and the current report is
            // released: the closing does not depend on whether something was printed.
            static_cast<QDialog *>(dialog)->reject();
        });
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("cmdPrint")));
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QTRY_VERIFY(childViewers(mdi).isEmpty());
    }

    // frmReport is one shared window that callers fill themselves. It does not use
    // State().CurrentReport, and once closed it is discarded, so the next Instance() starts fresh.
    void frmReportSharedInstance()
    {
        UiScript script;
        frmReport *window = frmReport::Instance();
        QCOMPARE(frmReport::Instance(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Report"));
        QVERIFY(window->isHidden());

        // A caller's own report: tables to "BILLING", parameters by name.
        auto own = report::Report::Open(paramsReport());
        // The caller of such a report has to log on each table itself; ReportRunner does it only
        // for the reports it opens.
        for (report::ReportTable *table : own->Tables())
            ReportRunner::SetReportTableLogOn(*table);
        QCOMPARE(own->Tables().at(0)->Location(), QStringLiteral("BILLING.dbo.tbCashORMaster"));
        QCOMPARE(own->Tables().at(1)->Location(), QStringLiteral("BILLING..tbCashDumpOR"));
        QCOMPARE(own->Tables().at(0)->LogOnDatabase(), QStringLiteral("BILLING"));
        own->SetParameterValue(QStringLiteral("Title"), QStringLiteral("By Name"));
        // The log-on binds the program's connection: a report with data reads without
        // being given one.
        auto withData = report::Report::Open(dataDir() + QStringLiteral("/RunnerRelocated.rpt"));
        for (report::ReportTable *table : withData->Tables())
            ReportRunner::SetReportTableLogOn(*table);
        QCOMPARE(texts(withData->Render()), QStringList {QStringLiteral("OR-BILLING")});

        // A current report is opened only to show that closing frmReport leaves it alone, unlike
        // closing the runner's own viewers.
        openParams(QStringLiteral("Current"));
        const auto current = State().CurrentReport;
        // Title and source are set before the window is shown, since ShowModal() does not return
        // until it is closed.
        window->setWindowTitle(QStringLiteral("Cash Position"));
        window->crvReport()->SetReportSource(own);
        window->crvReport()->ViewReport();
        script.ExpectDialog(QStringLiteral("frmReport"), [](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Cash Position"));
            QVERIFY(texts(static_cast<frmReport *>(w)->crvReport()->RenderedDocument())
                            .contains(QStringLiteral("Report By Name")));
            auto *menu = w->findChild<QMenu *>(QStringLiteral("mnuPopup"));
            QVERIFY(menu && !menu->isVisible());
            w->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        });
        ui::ShowModal(window);
        QVERIFY(script.Done());
        QCOMPARE(State().CurrentReport, current); // closing frmReport releases nothing

        // The closed window is deleted through a deferred event. Sending it now lets Instance()
        // build a new one; "window" must not be used from here on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmReport *fresh = frmReport::Instance();
        // The first window had its title and source changed, so the default title and an empty
        // source show that this is a new one.
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Report"));
        QVERIFY(!fresh->crvReport()->ReportSource());
        // cleanup() deletes only frmReportViewer windows, so this one is deleted here.
        delete fresh;
    }

    // "kind" selects the command in the case below. A missing file is reported with the path as
    // the caller wrote it, "\" included, whereas a rejected parameter names the resolved absolute
    // path.
    void failureReachesTheUser_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString missing = dataDir() + QStringLiteral("\\Missing.rpt");
        QTest::newRow("missing report file")
                << 0 << QStringLiteral("The report file %1 does not exist.").arg(missing);
        QTest::newRow("rejected parameter")
                << 1
                << QStringLiteral(
                           "The value \"31/31/2027\" is not a date for the parameter @FROMDATE "
                           "of the report %1.")
                           .arg(QFileInfo(files::ResolvePath(paramsReport())).absoluteFilePath());
        // The message holds the name of a temporary file, which is not known until the case runs,
        // so it is filled in there.
        QTest::newRow("failed print") << 2 << QString();
        QTest::newRow("database error")
                << 3
                << QStringLiteral("Error 2812 (Microsoft OLE DB Provider for SQL Server): "
                                  "Could not find stored procedure 'spX'.");
    }

    // CommandGuard::Run() catches what the command throws, shows its text in a critical box and
    // returns false, so an error from a report, a print or the database ends up in the same kind
    // of message.
    void failureReachesTheUser()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        openParams(QStringLiteral("Before"));
        const auto before = State().CurrentReport;
        QTemporaryFile blocker; // a file where the PDF folder should be
        QVERIFY(blocker.open());
        std::function<void()> command;
        switch (kind) {
        case 0:
            // The first call throws, so ShowReport() is not reached. If it were, it would show the
            // report still open from before under the title "Missing".
            command = [] {
                ReportRunner::OpenReport(QStringLiteral("Billing"),
                                         dataDir() + QStringLiteral("\\Missing.rpt"), {});
                ReportRunner::ShowReport(false, QStringLiteral("Missing"), false, false);
            };
            break;
        case 1:
            command = [] {
                ReportRunner::OpenReport(QStringLiteral("Billing"), paramsReport(),
                                         {QStringLiteral("31/31/2027")});
            };
            break;
        case 2:
            qputenv("CASHIER_PRINT_TO_PDF",
                    (blocker.fileName() + QStringLiteral("/pdfs")).toLocal8Bit());
            message = QStringLiteral("The folder %1/pdfs for printing to PDF cannot be made.")
                              .arg(blocker.fileName());
            command = [] {
                ReportRunner::ShowReport(false, QStringLiteral("Receipt"), true, true);
            };
            break;
        default:
            // Stands for any failed database command: the number, the source and the text of the
            // error become "Error 2812 (source): text" in the box.
            command = [] {
                throw db::DbError(2812, QStringLiteral("Microsoft OLE DB Provider for SQL Server"),
                                  QStringLiteral("Could not find stored procedure 'spX'."));
            };
        }
        UiScript script;
        script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        QVERIFY(!CommandGuard::Run(command));
        QVERIFY(script.Done());
        // Checked for a missing file and a failed print: the report open before the command is
        // still the current one, so the user can try again.
        if (kind == 0 || kind == 2)
            QCOMPARE(State().CurrentReport, before); // not replaced, not emptied
        // A command that throws nothing gives true and raises no box.
        QVERIFY(CommandGuard::Run([] {}));
    }
};

QTEST_MAIN(tst_reportrunner)
#include "tst_reportrunner.moc"
