// The daily cash register: figures from the receipts, the cashier's typing and totals, the
// save checks, the save under a fault at each write with its report, editing a saved
// register, and the menu's opening of one window per key.
#include "app/frmMainCashier.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/report/Report.h"
#include "platform/report/Value.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/Screens.h"
#include "reports/frmRegister.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Drives the daily register window as a cashier would, against a database with five known
// receipts. init() puts back those receipts and an empty register table before each test, and
// cleanup() drops the windows and the shared state afterwards. open() shows the window for a date,
// collector and shift, and a UiScript, prepared before the action that raises a message, answers
// it. The tests address the amount boxes by index, then check the boxes, the stored rows and the
// printed report. Since the screen registry keeps one window per name, a test must let the old
// window go before it opens another key.
const QString Day = QStringLiteral("03/15/2027");
const QString EditQuestion = QStringLiteral(
        "The Report Date you entered has already been reported.\nDo you wish to edit?");
const QString NoData = QStringLiteral("No data found on the report date entered.");

// Returned as a plain QWidget, which is enough for focus and key events and lets the callers treat
// the reasons box, element 19, like the amounts.
QWidget *box(frmRegister &f, int i)
{
    return f.txtAmount[i];
}

// Types into the element as the cashier does and presses Enter there.
void typeAndEnter(frmRegister &f, int i, const QString &text)
{
    // Emptied first because the keys are inserted into the text that is there: "10" typed into
    // "0.00" would not read as 10.
    f.SetAmountText(i, QString());
    box(f, i)->setFocus();
    QTest::keyClicks(box(f, i), text);
    QTest::keyClick(box(f, i), Qt::Key_Return);
    // The Enter's queued Tab moves on before the next key.
    QCoreApplication::processEvents();
}

// Both ends are included, so 0 to 6 gives seven texts.
QStringList texts(frmRegister &f, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << f.AmountText(i);
    return out;
}

} // namespace

class tst_register : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    void sql(const QString &text) { fx.Exec(text); }

    // Counts the saved registers of all keys. init() empties the table, so 0 means that nothing
    // was stored and 1 that one save went through.
    int registers()
    {
        return fx.connection
                ->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM billing.tbCashDailyRegister"))
                .Fields(0)
                .Value()
                .toInt();
    }

    // The window of this key, loaded; `script` answers what the load asks.
    frmRegister *open(UiScript &script, const QString &date = Day,
                      const QString &collector = QStringLiteral("0001"),
                      const QString &shift = QStringLiteral("1"))
    {
        // The key is set in the callback because the figures of the load depend on it; setting it
        // on the returned window would be too late.
        QWidget *w = ScreenRegistry::Instance().ShowModeless(
                QStringLiteral("frmRegister"), nullptr, [&](QWidget *s) {
                    auto *f = static_cast<frmRegister *>(s);
                    f->setReportDate(date);
                    f->setUserID(collector);
                    f->setShift(shift);
                });
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a pointer, hence the lambda. A failure is recorded, but open() goes on and
        // returns the window.
        [&] { QVERIFY(script.Done()); }();
        return static_cast<frmRegister *>(w);
    }

    // The script expects nothing, so this suits only a key that loads without a question, with
    // receipts and no saved register.
    frmRegister *openFromReceipts()
    {
        UiScript script;
        return open(script);
    }

private slots:
    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("12 River Road");
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
        st.CutOffDate = Day;
        st.HeadCashierID = QStringLiteral("0002");
        // Windows left from before go first; the registration then makes "frmRegister" known to
        // the registry for open() and the menu.
        ScreenRegistry::Instance().Clear();
        RegisterReportsScreens();
        sql(QStringLiteral("DELETE FROM billing.tbCashDailyRegister"));
        // The receipts are inserted again for each test, so the old ones must go or they would
        // count twice. OR0000502A goes in ahead of OR0000501A, which shows that the printed range
        // runs by number and not by order of entry.
        sql(QStringLiteral("DELETE FROM billing..tbCashORMaster WHERE RefNum IN ('OR0000501A', "
                           "'OR0000502A', 'OR0000503A', 'OR0000504A', 'OR0000505A')"));
        // Printed 1000 (cash 600, check 400) of collector 0001, shift 1; a cancelled
        // receipt, another shift's and another collector's stay out.
        sql(QStringLiteral(
                "INSERT INTO billing..tbCashORMaster (RefNum, CutOffDate, Amount, CashAmount, "
                "CheckAmount, CardAmount, UserID, Shift, ManualOR, Status) VALUES "
                "('OR0000502A', '2027-03-15 00:00:00', 400, 0, 400, 0, '0001', '1', 0, NULL), "
                "('OR0000501A', '2027-03-15 00:00:00', 600, 600, 0, 0, '0001', '1', 0, NULL), "
                "('OR0000503A', '2027-03-15 00:00:00', 900, 900, 0, 0, '0001', '1', 0, 'C'), "
                "('OR0000504A', '2027-03-15 00:00:00', 70, 70, 0, 0, '0001', '2', 1, NULL), "
                "('OR0000505A', '2027-03-15 00:00:00', 80, 0, 0, 80, '0009', '1', 0, NULL)"));
    }

    // Qt runs this after a failed test too. The fault is disarmed first so that it cannot strike a
    // write of the next test, and the windows are dropped before the state is reset.
    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Elements 0 to 2 are printed, manual and their sum; 3 to 6 are cash, checks, cards and their
    // sum. For collector 0001 and shift 1, 600 + 400 = 1,000 on both sides.
    void computedFromReceipts()
    {
        QPointer<frmRegister> f = openFromReceipts();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Daily Register"));
        QCOMPARE(texts(*f, 0, 6),
                 QStringList(
                         {"1,000.00", ".00", "1,000.00", "600.00", "400.00", ".00", "1,000.00"}));
        QCOMPARE(f->Label1[0]->text(), QStringLiteral(" Printed : OR0000501A - OR0000502A"));
        QCOMPARE(f->Label1[1]->text(), QStringLiteral(" Manual :  - "));
        QCOMPARE(f->AmountText(7), QStringLiteral("0.00"));
        QCOMPARE(f->AmountText(10), QString());
        QVERIFY(f->cmdRecompute->isHidden());
        QVERIFY(f->cmdSave->isEnabled());
        // The receipts' figures and the totals take the focus but no typing.
        QVERIFY(Control<QLineEdit>(f, QStringLiteral("txtAmount(0)"))->isReadOnly());
        QVERIFY(!Control<QLineEdit>(f, QStringLiteral("txtAmount(7)"))->isReadOnly());

        // All encoders and shifts take every receipt that is not cancelled.
        f->close();
        // The window is deleted after close() returns, so the test waits for the pointer to clear.
        // Otherwise the next open() could get the old window with its old key.
        QTRY_VERIFY(!f);
        UiScript script;
        f = open(script, Day, QString(), QString());
        // Printed is 600 + 400 + 80 = 1,080 and manual 70, together 1,150. Cash becomes 600 + 70 =
        // 670 and the 80 is by card; the cancelled 900 is in none of them.
        QCOMPARE(texts(*f, 0, 6),
                 QStringList({"1,080.00", "70.00", "1,150.00", "670.00", "400.00", "80.00",
                              "1,150.00"}));
        QCOMPARE(f->Label1[1]->text(), QStringLiteral(" Manual : OR0000504A - OR0000504A"));
    }

    // Element 8 is the dollars, 9 the rate, 16 their product and 17 the total of deposits and
    // others.
    void enterSetsTotalsAndMovesOn()
    {
        frmRegister *f = openFromReceipts();
        // QApplication::focusWidget() gives a useful answer only while the window is active, so
        // the focus checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(f));
        typeAndEnter(*f, 8, QStringLiteral("10"));
        QCOMPARE(f->AmountText(16), QStringLiteral("0.00"));
        QCOMPARE(f->AmountText(17), QStringLiteral("0.00"));
        QTRY_COMPARE(QApplication::focusWidget(), box(*f, 9));
        typeAndEnter(*f, 9, QStringLiteral("50"));
        // 10 dollars at 50 give 500.00. Enter in the rate box renews this product but not element
        // 17, which still reads 0.00.
        QCOMPARE(f->AmountText(16), QStringLiteral("500.00"));
        QCOMPARE(f->AmountText(17), QStringLiteral("0.00"));
        QTRY_COMPARE(QApplication::focusWidget(), box(*f, 16));
        typeAndEnter(*f, 7, QStringLiteral("1,000"));
        // Enter in element 7 renews the total: 1,000 in the bank + 500 in dollars = 1,500. The
        // typed thousands comma is accepted.
        QCOMPARE(f->AmountText(17), QStringLiteral("1,500.00"));
        QTRY_COMPARE(QApplication::focusWidget(), box(*f, 8));
        // Not a number counts as 0.
        typeAndEnter(*f, 13, QStringLiteral("abc"));
        QCOMPARE(f->AmountText(17), QStringLiteral("1,500.00"));
        typeAndEnter(*f, 20, QStringLiteral("100"));
        typeAndEnter(*f, 23, QStringLiteral("25.5"));
        // Element 24 sums the revolving fund, here 100 + 25.5.
        QCOMPARE(f->AmountText(24), QStringLiteral("125.50"));
        // Enter in the reasons box moves on instead of starting a line.
        typeAndEnter(*f, 19, QStringLiteral("late"));
        QCOMPARE(f->AmountText(19), QStringLiteral("late"));
        QTRY_COMPARE(QApplication::focusWidget(), box(*f, 20));
    }

    // The messages that expect the focus on cmdClose are those where there is nothing to save; the
    // others lead to the box to be corrected.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("typed"); // "element=text"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        const QString both = QStringLiteral("Please enter both amount and remarks.");
        QTest::newRow("no collection total")
                << QStringList {"2=0.00"} << "There is no Data to save."
                << "cmdClose";
        // Element 2 still holds 1,000 here, but a zero breakdown in element 6 is enough to refuse
        // the save, whatever the deposits and other items say.
        QTest::newRow("only bank, dollars and others")
                << QStringList {"6=.00", "7=500", "8=1", "9=50", "10=Fund", "13=5"}
                << "There is no Data to save."
                << "cmdClose";
        // Reasons made of blanks count as missing. The dollars in element 8 are there to fix the
        // order of the checks: the remarks are asked for first.
        QTest::newRow("undeposited without reasons, before the rate")
                << QStringList {"18=200", "19=   ", "8=10"} << "Please enter remarks."
                << "txtAmount(19)";
        // A rate that is not a number counts as no rate.
        QTest::newRow("dollars without rate")
                << QStringList {"8=10", "9=x"} << "Please enter dollar rate."
                << "txtAmount(9)";
        // A description and its amount go together: 10 with 13, 11 with 14, 12 with 15. Whichever
        // of the two is missing, the focus goes to the amount.
        QTest::newRow("first description without amount")
                << QStringList {"10=Fund", "13=0"} << both << "txtAmount(13)";
        QTest::newRow("second amount without description")
                << QStringList {"14=5"} << both << "txtAmount(14)";
        // An amount that is not a number counts as missing beside its description.
        QTest::newRow("third amount not a number")
                << QStringList {"12=Petty", "15=abc"} << both << "txtAmount(15)";
    }

    void saveChecks()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmRegister *f = openFromReceipts();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The texts are set directly and not typed, because totals such as element 2 take no
        // typing.
        for (const QString &t : typed) {
            // Split at the first equals sign and not trimmed, so "19=   " keeps its three blanks.
            const int eq = t.indexOf(QLatin1Char('='));
            f->SetAmountText(t.left(eq).toInt(), t.mid(eq + 1));
        }
        {
            UiScript script;
            script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Important"),
                             ui::Answer::OK);
            Press(f, QStringLiteral("cmdSave"));
            QVERIFY(script.Done());
        }
        QVERIFY(f->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The button goes off only where there was nothing to save; after the other messages the
        // cashier can correct the box and save again.
        QCOMPARE(f->cmdSave->isEnabled(), focus != QLatin1String("cmdClose"));
        QCOMPARE(registers(), 0);
    }

    // The save under a fault at each write: a failed save keeps the window with what was
    // typed and stores nothing; the save stores the 26 values, prints the register and
    // closes the window.
    void saveAndPrint()
    {
        // Gives the printed register an MDI area to open in; its one subwindow is checked after
        // the save.
        StandInMainWindow main;
        main.show();
        QPointer<frmRegister> f;
        QStringList calls;
        QString shown;
        db::testing::FaultRunOptions options;
        // Builds the starting point of a run. The failed save leaves its window open, so that
        // window is closed first; otherwise the next run would get it back with its typed figures.
        options.Prepare = [&] {
            sql(QStringLiteral("DELETE FROM billing.tbCashDailyRegister"));
            ScreenRegistry::Instance().Close(QStringLiteral("frmRegister"));
            f = openFromReceipts();
            typeAndEnter(*f, 8, QStringLiteral("10"));
            typeAndEnter(*f, 9, QStringLiteral("50"));
            // A negative other item without description passes.
            typeAndEnter(*f, 13, QStringLiteral("-5"));
            typeAndEnter(*f, 18, QStringLiteral("200"));
            // The apostrophe checks that the text reaches the stored values and the printed page
            // unharmed by quoting.
            f->SetAmountText(19, QStringLiteral("Bank's cut-off"));
            typeAndEnter(*f, 21, QStringLiteral("1,250.75"));
            // Started last, so that the calls made while the window loads are not among the
            // recorded ones.
            db::ProcedureRegistry::Instance().StartRecording();
        };
        // A failed check inside one of the lambdas leaves just that lambda, so this is what ends
        // the runs after a failure.
        options.Stop = [] { return QTest::currentTestFailed(); };
        int attempt = 0; // the save has one write: the first run fails it, the second saves
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    UiScript script;
                    // The text of the error is not known before the fault is raised, so the box is
                    // accepted whatever it says and compared with the fault's description
                    // afterwards.
                    if (++attempt == 1)
                        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical,
                                                     ui::Answer::OK);
                    else
                        script.ExpectBox(QStringLiteral("Data has been successfully saved."),
                                         ui::Information, QStringLiteral("Message"),
                                         ui::Answer::OK);
                    Press(f, QStringLiteral("cmdSave"));
                    // Overwritten by each run, so after the last one it holds the calls of the
                    // save that succeeded.
                    calls = RecordedCallValues();
                    QVERIFY(script.Done());
                    // Copied out because the script ends with this lambda, before the check that
                    // needs the text.
                    if (attempt == 1)
                        shown = script.Shown().value(0).Text;
                },
                [&](const db::testing::FaultRun &run) {
                    QCOMPARE(run.Faulted(), attempt == 1);
                    if (run.Faulted()) {
                        QVERIFY2(shown.contains(run.Raised->Description), qPrintable(shown));
                        QCOMPARE(registers(), 0);
                        QVERIFY(f && f->isVisible());
                        QCOMPARE(f->AmountText(19), QStringLiteral("Bank's cut-off"));
                        QCOMPARE(f->AmountText(16), QStringLiteral("500.00"));
                        QVERIFY(f->cmdSave->isEnabled());
                        return;
                    }
                    QCOMPARE(registers(), 1);
                    QTRY_VERIFY(!f);
                },
                options);
        // The attempt counter above relies on a single write. If the save gains another, the
        // expected boxes have to change along with this number.
        QCOMPARE(writes, 1);
        // The 26 values joined by colons. Numbers are passed without commas, so 1,250.75 goes in
        // as 1250.75, and the other items go as pairs of description and amount, which is why an
        // empty value stands before -5.
        QCOMPARE(calls,
                 QStringList({"03/15/2027:0001:1:1000:0:OR0000501A - OR0000502A: - "
                              ":600:400:0:0:10:50::-5::0::0:200:Bank's cut-off:0:1250.75:0:0:"
                              "0001"}));
        auto report = State().CurrentReport;
        QVERIFY(report);
        QStringList values;
        for (const report::ParameterField *field : report->ParameterFields())
            values << report::FormatValue(field->Value(), QStringLiteral("MM/dd/yyyy"));
        // The hospital's name reaches the report in capitals although State() holds it in mixed
        // case; the address is passed as it is.
        QCOMPARE(values,
                 QStringList({"03/15/2027", "0001", "1", "RIVERSIDE GENERAL HOSPITAL",
                              "12 River Road", "Maria Reyes", "Dina C. Lopez"}));
        QCOMPARE(main.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.MdiArea()->subWindowList().at(0)->windowTitle(),
                 QStringLiteral("Daily Cash Register Report"));

        // Asked for only here, so that the checks of the save and the report window above still
        // run without the tool.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir pdfs;
        const QString pdf = pdfs.filePath(QStringLiteral("register.pdf"));
        // Sends the print to a file instead of a printer. It is a setting of the whole process, so
        // it is removed right after the print.
        qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
        ReportRunner::PrintReportCopies(false, 1);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        // simplified() turns line breaks and runs of blanks into single blanks, so the expected
        // texts need not follow the page layout.
        const QString text = testsupport::PdfFileText(pdf).simplified();
        // Deposits and others are 10 × 50 - 5 = 495: the negative item is taken off the dollars,
        // and nothing was typed for the bank.
        for (const char *expected :
             {"RIVERSIDE GENERAL HOSPITAL", "Report Date: 03/15/2027",
              "Printed: OR0000501A - OR0000502A 1,000.00", "Total Collection 1,000.00",
              "Currencies in Peso 600.00", "Checks Dated 400.00", "Total Breakdown 1,000.00",
              "Dollars 10.00 at 50.00 500.00", "Total Deposits and Others 495.00",
              "C. UNDEPOSITED COLLECTIONS 200.00", "Reasons why undeposited: Bank's cut-off",
              "Total Revolving Fund 1,250.75", "Maria Reyes", "Dina C. Lopez", "Head Cashier"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(expected + (" in " + text)));
    }

    // Without the report file the register is still stored and the window closes.
    void saveWithoutReportFile()
    {
        // An empty folder stands for the missing report file. The two boxes are expected in this
        // order because the register is saved before the report is looked for.
        QTemporaryDir empty;
        State().ReportPath = empty.path();
        QPointer<frmRegister> f = openFromReceipts();
        UiScript script;
        script.ExpectBox(QStringLiteral("Data has been successfully saved."), ui::Answer::OK);
        script.ExpectBox(empty.path()
                                 + QStringLiteral("\\DailyRegisterReport.rpt does not exists!"),
                         ui::OKOnly, QStringLiteral("Message"), ui::Answer::OK);
        Press(f, QStringLiteral("cmdSave"));
        QVERIFY(script.Done());
        QTRY_VERIFY(!f);
        QCOMPARE(registers(), 1);
        // cleanup() resets the state after each test, so a report found here could not be one left
        // by saveAndPrint().
        QVERIFY(!State().CurrentReport);
    }

    // A saved register asks to edit it: Yes shows the saved figures; Recompute takes the
    // receipts again and keeps what the cashier typed; No computes a new one.
    void editSavedRegister()
    {
        // The saved 900 differs from the 1,000 of the receipts, so each check below can tell which
        // of the two the window is showing. The totals are not among the inserted columns.
        sql(QStringLiteral(
                "INSERT INTO billing.tbCashDailyRegister (ReportDate, UserID, Shift, PrintedAmt, "
                "ManualAmt, PrintedReceipt, ManualReceipt, CashAmt, ChecksAmt, CardAmt, BankAmt, "
                "Dollar, DollarRate, BankOtherA, BankOtherAmtA, UndepositedAmt, Remarks, "
                "CashOnHand, Replenishment) VALUES ('2027-03-15 00:00:00', '0001', '1', 900, 0, "
                "'OR0000501A - OR0000501A', ' - ', 500, 400, 0, 100, 10, 50, 'Fund''s', 5, 200, "
                "'Late', 1000, 250)"));
        UiScript script;
        script.ExpectBox(EditQuestion, ui::YesNo | ui::Critical, QStringLiteral("Warning!!!"),
                         ui::Answer::Yes);
        QPointer<frmRegister> f = open(script);
        QCOMPARE(texts(*f, 0, 9),
                 QStringList({"900.00", "0.00", "900.00", "500.00", "400.00", "0.00", "900.00",
                              "100.00", "10.00", "50.00"}));
        // Totals are worked out again on loading: 10 × 50 = 500, and 100 + 500 + 5 = 605. Likewise
        // 1,000 + 250 gives the 1,250.00 in element 24.
        QCOMPARE(texts(*f, 10, 18),
                 QStringList(
                         {"Fund's", "", "", "5.00", "0.00", "0.00", "500.00", "605.00", "200.00"}));
        QCOMPARE(texts(*f, 19, 24),
                 QStringList({"Late", "1,000.00", "250.00", "0.00", "0.00", "1,250.00"}));
        QCOMPARE(f->Label1[0]->text(), QStringLiteral("Printed: OR0000501A - OR0000501A"));
        QVERIFY(!f->cmdRecompute->isHidden());

        f->SetAmountText(7, QStringLiteral("300"));
        UiScript recompute;
        recompute.ExpectBox(QStringLiteral("Data was computed successfully."), ui::Information,
                            QStringLiteral("Information"), ui::Answer::OK);
        Press(f, QStringLiteral("cmdRecompute"));
        QVERIFY(recompute.Done());
        // Elements 0 to 6 now match those of a new register, while the 300 stays exactly as it was
        // entered, without decimals.
        QCOMPARE(texts(*f, 0, 7),
                 QStringList({"1,000.00", ".00", "1,000.00", "600.00", "400.00", ".00", "1,000.00",
                              "300"}));
        QCOMPARE(f->Label1[0]->text(), QStringLiteral("Printed: OR0000501A - OR0000502A"));
        QCOMPARE(f->AmountText(16), QStringLiteral("500.00"));

        f->close();
        QTRY_VERIFY(!f);
        UiScript no;
        no.ExpectBox(EditQuestion, ui::Answer::No);
        f = open(no);
        // Answering No leaves the saved row unread: the figures are those of the receipts, and the
        // description "Fund's" is gone.
        QCOMPARE(texts(*f, 0, 2), QStringList({"1,000.00", ".00", "1,000.00"}));
        QCOMPARE(f->AmountText(10), QString());
        QVERIFY(f->cmdRecompute->isHidden());
    }

    // With no receipts the window still opens, with zeros and Save off. Enter in an amount turns
    // Save on, but a deposit alone is no collection, so the save is refused and the button goes
    // off again.
    void noRegisterAndNoReceipts()
    {
        UiScript script;
        script.ExpectBox(NoData, ui::OKOnly | ui::Critical, QStringLiteral("Warning!!!"),
                         ui::Answer::OK);
        frmRegister *f = open(script, QStringLiteral("04/20/2027"));
        QVERIFY(QTest::qWaitForWindowActive(f));
        QCOMPARE(texts(*f, 0, 2), QStringList({"0.00", "0.00", "0.00"}));
        QCOMPARE(f->Label1[0]->text(), QStringLiteral(" Printed : "));
        QVERIFY(!f->cmdSave->isEnabled());
        typeAndEnter(*f, 7, QStringLiteral("100"));
        QVERIFY(f->cmdSave->isEnabled());
        UiScript save;
        save.ExpectBox(QStringLiteral("There is no Data to save."), ui::Answer::OK);
        Press(f, QStringLiteral("cmdSave"));
        QVERIFY(save.Done());
        QVERIFY(!f->cmdSave->isEnabled());
        QCOMPARE(registers(), 0);

        UiScript recompute;
        recompute.ExpectBox(QStringLiteral("An error has occurred while computing.\n"
                                           "Please ask assistance to your EDP Administrator."),
                            ui::Information, QStringLiteral("Information"), ui::Answer::OK);
        // click() works on a hidden button as long as it is enabled, so the failure message can be
        // reached here.
        f->cmdRecompute->click(); // hidden on a new register
        QVERIFY(recompute.Done());
        QCOMPARE(f->Label1[0]->text(), QStringLiteral("Printed: "));
    }

    // The menu opens the window of the dialog's key; a second opening brings the same window
    // to the front and keeps the key it loaded.
    void menuKeepsTheFirstKey()
    {
        frmMainCashier w;
        // The dialog's answers are set up before the menu item is triggered, because they have to
        // be ready when the dialog appears during that call.
        auto pick = [&](const QDate &date) {
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmReportDateShift"), [&](QWidget *d) {
                Control<QRadioButton>(d, QStringLiteral("optReportOption(0)"))->click();
                Control<QDateEdit>(d, QStringLiteral("dtpReportDate"))->setDate(date);
                Press(d, QStringLiteral("cmdView"));
            });
            w.MenuItem(QStringLiteral("mnuCashRegisterSummary"))->trigger();
            QVERIFY(script.Done());
        };
        pick(QDate(2027, 3, 15));
        // Existing() looks the window up without opening one, so this shows that the menu did.
        auto *f = static_cast<frmRegister *>(
                ScreenRegistry::Instance().Existing(QStringLiteral("frmRegister")));
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->ReportDate(), Day);
        QCOMPARE(f->UserID(), QString());
        // The printed receipts of both collectors: 600 + 400 + 80.
        QCOMPARE(f->AmountText(0), QStringLiteral("1,080.00"));
        // April 20 has no receipts, so loading that key would show zeros and the message about
        // missing data. The script expects just the dialog, and the figures of March 15 must stay.
        pick(QDate(2027, 4, 20));
        QCOMPARE(ScreenRegistry::Instance().Existing(QStringLiteral("frmRegister")), f);
        QCOMPARE(f->ReportDate(), Day);
        QCOMPARE(f->AmountText(0), QStringLiteral("1,080.00"));
    }
};

QTEST_MAIN(tst_register)
#include "tst_register.moc"
