// The slip-reprinting and out-patient clearance dialogs on the demo database, opened by
// name as the main window opens them, and their two report files printed to PDF.
#include "app/Screens.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmOPDClearance.h"
#include "server/procs/receiptupdate.h"
#include "services/ReportRunner.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Both slips take the address and the cashier as values but in different order: the assessment
// slip has the address first, the clearance slip the cashier.
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Cashier = QStringLiteral("Maria S. Reyes");

// Gives the open report's values in the report's own order, so the tests check position as well as
// content. With no report open the list is empty.
QStringList parameterTexts()
{
    QStringList out;
    if (const auto &report = State().CurrentReport)
        for (const report::ParameterField *field : report->ParameterFields())
            out << field->Value().toString();
    return out;
}

// Prints the report open now to a PDF and gives its text, blanks folded.
QString printedText(const QString &folder)
{
    const QString pdf = folder + QStringLiteral("/slip.pdf");
    // Set just for this one print and removed right after, so that no other print is sent to the
    // file. A later call with the same folder uses the same file name again, which is why the text
    // is read before returning.
    qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
    ReportRunner::PrintReportCopies(false, 1);
    qunsetenv("CASHIER_PRINT_TO_PDF");
    // simplified() turns line breaks and runs of blanks into single blanks, so a whole table row
    // can be searched for as one text.
    return testsupport::PdfFileText(pdf).simplified();
}

} // namespace

// The dialogs are opened by name through ScreenRegistry and worked by handlers queued in a
// UiScript, which run while ShowModal is still waiting. What they opened is then judged by the
// report held in State() and its values, or by the viewer window. The last test leaves the dialogs
// out and prints the reports themselves. All tests share one folder of report copies, so a test
// that changes it has to put it back.
class tst_slipreprinting : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Declared after the fixture, so that the window is destroyed first, as cleanup does too.
    std::unique_ptr<StandInMainWindow> main;
    QTemporaryDir reports;

    // Lists the child windows of the main window. The modal viewer of the clearance slip isn't
    // looked for here but met as a dialog.
    QList<QMdiSubWindow *> viewers() const { return main->MdiArea()->subWindowList(); }

    // The clearance dialog as the toolbar opens it; `drive` works it, adding what it
    // expects to the script, and Cancel closes it.
    void openClearance(const std::function<void(frmOPDClearance *, UiScript &)> &drive)
    {
        UiScript script;
        // The handler gets the same script that is running it, so `drive` can queue further boxes
        // and viewers while the dialog is open.
        script.ExpectDialog(QStringLiteral("frmOPDClearance"), [&](QWidget *d) {
            drive(static_cast<frmOPDClearance *>(d), script);
            // ShowModal returns only when the dialog is closed, so one that `drive` left open is
            // closed here.
            if (d->isVisible())
                Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmOPDClearance"),
                                                     main.get()));
        QVERIFY(script.Done());
    }

    // Works for repeated searches, since the old text is cleared first. Return is what starts the
    // search.
    static void search(frmOPDClearance *d, const QString &typed)
    {
        d->txtCash->setFocus();
        d->txtCash->clear();
        QTest::keyClicks(d->txtCash, typed);
        QTest::keyClick(d->txtCash, Qt::Key_Return);
    }

    static QStringList column(const FlexGrid *grid, int col)
    {
        QStringList out;
        // Starts below the fixed rows, so the headings aren't among the values.
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            out << grid->GetText(row, col);
        return out;
    }

private slots:
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
        // The shipped files.
        const QString shipped = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../app/Reports_DEMO");
        // The tests use copies, because failedReprintKeepsTheDialog renames one of them and the
        // shipped files must stay as they are.
        for (const char *name : {"AssessSlip.rpt", "OPDCashierClearanceSlip.rpt", "CreditMemo.rpt"})
            QVERIFY(QFile::copy(shipped + QLatin1Char('/') + QLatin1String(name),
                                reports.filePath(QLatin1String(name))));
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), Cashier);
        RuntimeState &st = State();
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = Address;
        st.ClientName = QStringLiteral("DEMO");
        // Points the dialogs to the copies made in initTestCase.
        st.ReportPath = reports.path();
        st.DirectPrint = true; // both dialogs show their report whatever this says
        main = std::make_unique<StandInMainWindow>();
        main->resize(1000, 700);
        main->show();
        main->activateWindow();
        // The dialogs are worked by key strokes and focus, which need an active window.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    void cleanup()
    {
        // A test may have stood in for a procedure.
        server::RegisterReceiptUpdateProcedures(db::ProcedureRegistry::Instance());
        // The window goes before the fixture, and the state is reset when both are gone.
        main.reset();
        f.reset();
        ResetState();
    }

    void reprintOpensTheViewer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("values");
        // Type 0 passes the number, the address and the cashier.
        QTest::newRow("assessment slip")
                << 0 << "AssessSlip"
                << "Assessment Slip" << QStringList {"LB26000144", Address, Cashier};
        // Type 1 passes five values, the last two empty. They still have to be there, as the list
        // is compared in full.
        QTest::newRow("credit memo")
                << 1 << "CreditMemo"
                << "Credit Memo" << QStringList {"LB26000144", "2", "REPRINT", "", ""};
    }

    // The number as typed (ten characters at most) and the type's values; the dialog
    // closes and the report opens in a child viewer.
    void reprintOpensTheViewer()
    {
        QFETCH(int, type);
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QStringList, values);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReprintSlip"), [](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Assessment Slip Reprinting"));
            QVERIFY(!(d->windowFlags() & Qt::WindowSystemMenuHint));
            auto *number = Control<QLineEdit>(d, QStringLiteral("txtRefNum"));
            number->setFocus();
            // Eleven characters are typed and the last one is dropped: "LB260001449" stays
            // "LB26000144", the number the report must then receive.
            QTest::keyClicks(number, QStringLiteral("LB260001449"));
            QCOMPARE(number->text(), QStringLiteral("LB26000144"));
            Press(d, QStringLiteral("cmdView"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(
                QStringLiteral("frmReprintSlip"), main.get(), [type](QWidget *screen) {
                    // This function gets the screen before the handler above works it. Only type 1
                    // has to be set; a screen left alone is of type 0 and has the assessment
                    // label.
                    if (type == 1) {
                        screen->setProperty("ReportType", QVariant::fromValue<qint16>(1));
                        Control<QLabel>(screen, QStringLiteral("Label3(0)"))
                                ->setText(QStringLiteral("CM Number:"));
                    } else {
                        QCOMPARE(Control<QLabel>(screen, QStringLiteral("Label3(0)"))->text(),
                                 QStringLiteral("Assessment #: "));
                    }
                }));
        QVERIFY(script.Done());
        QCOMPARE(viewers().size(), 1);
        QCOMPARE(viewers().at(0)->windowTitle(), title);
        // Checked before the next line uses the report, which would crash the test if none were
        // open.
        QVERIFY(State().CurrentReport);
        QCOMPARE(State().CurrentReport->Name(), report);
        QCOMPARE(parameterTexts(), values);
    }

    // A report that cannot open is reported and the dialog stays for another try.
    void failedReprintKeepsTheDialog()
    {
        // With the file gone under its expected name, the report can't be opened.
        QFile::rename(reports.filePath(QStringLiteral("CreditMemo.rpt")),
                      reports.filePath(QStringLiteral("CreditMemo.bak")));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReprintSlip"), [&](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtRefNum"), QStringLiteral("CM0001"));
            // The empty prefix fits every text, so just the buttons and the icon are checked. It
            // is queued inside the handler, right before the press that opens the box.
            script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
            Press(d, QStringLiteral("cmdView"));
            QVERIFY(d->isVisible());
            // The hint names Escape, but Close is the only way out.
            QTest::keyClick(Control(d, QStringLiteral("txtRefNum")), Qt::Key_Escape);
            QVERIFY(d->isVisible());
            Press(d, QStringLiteral("cmdClose"));
        });
        ScreenRegistry::Instance().ShowModal(
                QStringLiteral("frmReprintSlip"), main.get(), [](QWidget *screen) {
                    screen->setProperty("ReportType", QVariant::fromValue<qint16>(1));
                });
        // Put back before the first check. A QVERIFY that fails returns from the test at once, and
        // the folder would stay without the file for the tests that follow.
        QFile::rename(reports.filePath(QStringLiteral("CreditMemo.bak")),
                      reports.filePath(QStringLiteral("CreditMemo.rpt")));
        QVERIFY(script.Done());
        // The failed report left no empty viewer behind.
        QVERIFY(viewers().isEmpty());
    }

    // The listing on opening, a search by name and by hospital number, no match, and a
    // search that finds patients again.
    void clearanceSearches()
    {
        openClearance([](frmOPDClearance *d, UiScript &) {
            const FlexGrid *grid = d->VAZFlexCash;
            QCOMPARE(d->windowTitle(), QString());
            QCOMPARE(d->lblTitle->text(), QStringLiteral("PATIENT'S LIST "));
            QCOMPARE(grid->Cols(), 5);
            QCOMPARE(grid->GetText(0, 1), QStringLiteral("ADM. #"));
            QCOMPARE(grid->GetText(0, 2), QStringLiteral("HOSP. #"));
            QCOMPARE(grid->GetText(0, 3), QStringLiteral("PATIENT NAME"));
            QCOMPARE(grid->GetText(0, 4), QStringLiteral("ADM. DATE"));
            QCOMPARE(grid->ColWidth(3), 3000);
            // Every out-patient visit of the demo data.
            QCOMPARE(grid->Rows(), 6);
            // The count of 6 includes the heading row, so five visits are listed. The grid is
            // enabled as long as it holds patients.
            QVERIFY(grid->isEnabled());

            search(d, QStringLiteral("ramos"));
            // Typed in small letters and turned into capitals in the box.
            QCOMPARE(d->txtCash->text(), QStringLiteral("RAMOS"));
            QCOMPARE(column(grid, 1), QStringList {"O2012"});
            QCOMPARE(column(grid, 3), QStringList {"RAMOS, ELISA CORTEZ"});
            QCOMPARE(column(grid, 4), QStringList {"10/15/2026"});

            search(d, QStringLiteral("1000%"));
            // Without a match the grid keeps one blank row under the heading, which makes 2 rows,
            // and is disabled. The row count alone can't tell this from a single patient found.
            QCOMPARE(grid->Rows(), 2);
            QVERIFY(!grid->isEnabled());
            QCOMPARE(column(grid, 2), QStringList {QString()});

            // The first digits are enough: "2001" finds both 200101 and 200102. It also shows that
            // a search without a match doesn't leave the grid disabled.
            search(d, QStringLiteral("2001"));
            QVERIFY(grid->isEnabled());
            QCOMPARE(column(grid, 2), (QStringList {"200101", "200102"}));
        });
    }

    // A double click or OK prints the current row's slip in the modal viewer, an empty
    // row's with empty values; the dialog stays for the next patient.
    void clearanceSlipOfTheCurrentRow()
    {
        // Filled by the viewer's handler, once for each slip, and compared after the dialog has
        // closed.
        QList<QStringList> shown;
        openClearance([&](frmOPDClearance *d, UiScript &viewer) {
            // Called right before each action that opens a viewer. The values have to be read, and
            // the viewer closed, inside the handler, as the modal viewer holds up the action until
            // then.
            auto expectViewer = [&] {
                viewer.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *w) {
                    QCOMPARE(w->windowTitle(), QStringLiteral("Cashier's Clearance Slip"));
                    shown << parameterTexts();
                    w->close();
                });
            };
            search(d, QStringLiteral("MERCADO"));
            expectViewer();
            FlexGrid *grid = d->VAZFlexCash;
            // Row 1 is the first one under the heading. visualRect gives viewport coordinates, so
            // the double click is sent to the viewport and not to the grid.
            const QRect cell = grid->visualRect(grid->model()->index(1, 2));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(d->isVisible());
            // Nobody is found, which leaves the blank row and a disabled grid. A double click
            // would not get through, so the slip is asked for with OK.
            search(d, QStringLiteral("NOBODY"));
            expectViewer();
            Press(d, QStringLiteral("cmdOK"));
            QVERIFY(viewer.Done());
            QVERIFY(d->isVisible());
        });
        QCOMPARE(shown.size(), 2);
        // Hospital number, patient name, "OPD", cashier and address, in that order.
        QCOMPARE(shown[0],
                 (QStringList {"200101", "MERCADO, LUIS ANDRES", "OPD", Cashier, Address}));
        // The first two come from the blank row and are empty; the other three don't depend on the
        // grid.
        QCOMPARE(shown[1], (QStringList {"", "", "OPD", Cashier, Address}));
    }

    void failedSearchKeepsTheDialog()
    {
        // Takes the place of the real procedure, so that each listing fails. cleanup registers the
        // real one again for the next test.
        db::ProcedureRegistry::Instance().Register(
                QStringLiteral("Billing..spCash_OPDClearancePatient"), 1,
                [](db::ProcedureContext &ctx) {
                    ctx.Raise(QStringLiteral("The list is offline."));
                });
        // The number SQL Server gives to an error raised with a text of its own and no number.
        const QString error = QStringLiteral("Error 50000");
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmOPDClearance"), [&](QWidget *w) {
            auto *d = static_cast<frmOPDClearance *>(w);
            // Meant for the search that follows; the failure on opening has its own box, queued
            // outside the handler.
            script.ExpectBoxStartingWith(error, ui::OKOnly | ui::Critical, ui::Answer::OK);
            search(d, QStringLiteral("RAMOS"));
            QVERIFY(d->isVisible());
            Press(d, QStringLiteral("cmdCancel"));
        });
        // The listing on opening fails first.
        script.ExpectBoxStartingWith(error, ui::OKOnly | ui::Critical, ui::Answer::OK);
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmOPDClearance"), main.get());
        QVERIFY(script.Done());
        // Three in all: the dialog itself, the box on opening and the box of the search.
        QCOMPARE(script.Shown().size(), 3);
    }

    // The two slips on the demo data: the assessment's items and total; the patient's
    // bill, balance and, once nothing is owed, CLEARED.
    void slipsPrintTheirData()
    {
        // Without the tool there is no text to check, so the test is skipped and not failed.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir out;
        // Opened without a dialog, so the values have to be given here in the order the report
        // takes them.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 reports.filePath(QStringLiteral("AssessSlip.rpt")),
                                 {QStringLiteral("LB26000144"), Address, Cashier});
        QString text = printedText(out.path());
        QVERIFY2(text.contains(QStringLiteral("ASSESSMENT SLIP")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Payor: RAMOS, ELISA CORTEZ")));
        // The row reads code, description, quantity and amount. This one and the next come to
        // 250.00 + 361.00 = 611.00, so 120.00 of the 731.00 total stands for items not checked
        // here.
        QVERIFY(text.contains(QStringLiteral("LB001 COMPLETE BLOOD COUNT (CBC) 1 250.00")));
        QVERIFY(text.contains(QStringLiteral("LB003 FASTING BLOOD SUGAR 2 361.00")));
        QVERIFY(text.contains(QStringLiteral("Total 731.00")));
        QVERIFY(text.contains(QStringLiteral("Printed by Maria S. Reyes")));

        const QString slip = reports.filePath(QStringLiteral("OPDCashierClearanceSlip.rpt"));
        ReportRunner::OpenReport(QStringLiteral("BILLING"), slip,
                                 {QStringLiteral("200102"), QStringLiteral("RAMOS, ELISA CORTEZ"),
                                  QStringLiteral("OPD"), Cashier, Address});
        text = printedText(out.path());
        QVERIFY2(text.contains(QStringLiteral("Patient: RAMOS, ELISA CORTEZ")), qPrintable(text));
        QVERIFY(text.contains(
                QStringLiteral("O2012 10/15/2026 WHOLE ABDOMEN ULTRASOUND 1,800.00 0.00")));
        // Charges and payments: 2,250.00 less 1,000.00 leaves the balance of 1,250.00. The
        // ultrasound is 1,800.00 of the charges, and the other 450.00 is on rows not checked here.
        QVERIFY(text.contains(QStringLiteral("Total 2,250.00 1,000.00")));
        QVERIFY(text.contains(QStringLiteral("Balance 1,250.00")));
        // As long as something is owed the word must be missing. The next slip, with a balance of
        // 0.00, must have it.
        QVERIFY(!text.contains(QStringLiteral("CLEARED")));

        // The same report file with another patient, so the difference in the printed slip comes
        // from the data alone.
        ReportRunner::OpenReport(QStringLiteral("BILLING"), slip,
                                 {QStringLiteral("200101"), QStringLiteral("MERCADO, LUIS ANDRES"),
                                  QStringLiteral("OPD"), Cashier, Address});
        text = printedText(out.path());
        QVERIFY2(text.contains(QStringLiteral("Balance 0.00")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("CLEARED")));
    }
};

QTEST_MAIN(tst_slipreprinting)
#include "tst_slipreprinting.moc"
