// "TR Posting" on the demo database, driven through its widgets: the load and its
// refusals, the proposed number, a post of the demo temporary receipt in the store and in
// its printouts and reports, the quantities and hospital number it prints, a fault at each
// write of the post, the typed numbers posted and refused, the post in sequence mode and
// the right checked at opening.
#include "controls/FlexGrid.h"
#include "entry/frmTRPosting.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "services/ReportRunner.h"
#include "services/clsOfficialReceipt.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInPrintQueues.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// The demo temporary receipt that most tests load. It has the full form, prefix and suffix in
// upper case, that the TR field shows after a successful load, so loading() compares the field
// with it whatever was typed: "1234571a" must come out as "PR1234571A".
const QString PR = QStringLiteral("PR1234571A");
const QString Title = QStringLiteral("TR Posting");
// Two captions are in use and the tests tell them apart. The confirmation, the not-on-file refusal
// and the print messages carry this one, while the refusals of a cancelled or posted receipt and
// of a typed OR number carry Title.
const QString AppTitle = QStringLiteral("Cashier System");
const QString Confirm = QStringLiteral("This will CANCEL the receipt. Do you want to proceed?");
// This text and NotPrinted are the opening words of their boxes: the description of the error
// follows them. faultAtEachWrite() therefore matches by the start and then looks for the raised
// description in the box's text.
const QString NotPosted = QStringLiteral("The temporary receipt could not be posted.");
const QString NotPrinted = QStringLiteral("The receipt was posted but could not be printed.");

} // namespace

// Each test, and each row of a data-driven one, runs between its own init() and cleanup(), so it
// starts from a newly opened fixture, a signed-in session, an empty print folder and a freshly
// opened dialog. The tests press the dialog's widgets and then compare three places: the store,
// the runtime State() and the boxes or printouts the cashier sees.
class tst_trposting : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // The folder named by CASHIER_PRINT_TO_PDF, where printouts land as PDF files. A new one for
    // each test keeps PdfFolderText() from finding a number printed by an earlier test.
    std::unique_ptr<QTemporaryDir> pdfs;
    // Destroyed before the fixture in cleanup(), while the database connection is still there.
    std::unique_ptr<frmTRPosting> screen;

    // The reference is good only while the fixture lives, from init() until f.reset() in
    // cleanup().
    db::Connection &c() { return *f->connection; }

    QString text(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rs = c().OpenRecordset(sql, params);
        return rs.Eof() ? QStringLiteral("<none>") : rs.Fields(0).AsString();
    }

    // Each row's fields, "|" between.
    QStringList rows(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        for (db::Recordset rs = c().OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fields << rs.Fields(i).AsString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // A new dialog as the menu opens it.
    void reopen()
    {
        // The new dialog is built before the assignment destroys the one before it.
        // withoutTheRight() resets the pointer first for that reason, so that a single dialog
        // exists while its box is awaited.
        screen = std::make_unique<frmTRPosting>();
        screen->show();
        screen->activateWindow();
        // Typing and focus depend on an active window. Without one QApplication::focusWidget()
        // would be null, and load() would report a refused number as accepted.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    // The number typed into the TR field and Enter; true when the field let it go.
    bool load(const QString &typed)
    {
        // The field is emptied first, so a second load in one test does not append to the number
        // of the first. Real key strokes are sent, rather than setText(), so that the dialog's own
        // handling of Enter runs.
        screen->txtPRNumber->setFocus();
        screen->txtPRNumber->clear();
        QTest::keyClicks(screen->txtPRNumber, typed);
        QTest::keyClick(screen->txtPRNumber, Qt::Key_Return);
        // Pending events are worked off, in two rounds, before the focus is read, because the
        // focus is the whole evidence here: still on the TR field means refused, anywhere else
        // means accepted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return QApplication::focusWidget() != screen->txtPRNumber;
    }

    // Presses the dialog's Post button, cmdCancel(0). The confirmation comes up inside the press,
    // so the caller must have a UiScript with the Confirm answer in place beforehand.
    void post()
    {
        Press(screen.get(), QStringLiteral("cmdCancel(0)"));
        QCoreApplication::processEvents();
    }

    // The temporary receipt and every row of its post put back as the demo has them.
    void putBack(const QString &orNumber, const QString &series)
    {
        // Undoes a post by hand so that faultAtEachWrite() can post the same receipt many times in
        // one fixture. The temporary receipt becomes open again, then the rows filed under the OR
        // number go, then the rows that the post changed or added under the temporary number are
        // put right.
        f->Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Status = '', AppliedORNumber "
                               "= NULL WHERE RefNum = ?"),
                {PR});
        testsupport::UndoReceipt(c(), orNumber);
        // The post moves both charge slips from the temporary receipt's number to the OR number;
        // here they go back to being paid by the temporary receipt.
        f->Exec(QStringLiteral("UPDATE billing.tbChargeSlipItem SET Recordstatus = 'P', "
                               "PaidORNumber = ? WHERE RefNum IN ('PH26007101', 'LB26007102')"),
                {PR});
        // Only the reversal goes. The post writes -2 under the temporary receipt's number beside
        // the +2 of the original sale, and the original must stay for the next post to reverse.
        f->Exec(QStringLiteral("DELETE FROM inventory.TBINVSTOCKCARD WHERE REFNUM = ? AND "
                               "QUANTITY < 0"),
                {PR});
        f->Exec(QStringLiteral("DELETE FROM billing.tbBillOPDailyOut WHERE RefNum = ?"), {PR});
        f->Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = ? WHERE "
                               "TerminalID = '0001'"),
                {series});
        // The series lives in two places, the terminal's row and the runtime state. Both are set,
        // or the next post would propose a number that does not agree with the store.
        State().NextORNumber = series;
    }

    // The terminal's series fields as one text with bars between them. Tests compare it before and
    // after to show that nothing moved, or look for "|1002|" so that the number matches as a whole
    // field.
    QString storedSeries() { return testsupport::StoredSeries(c(), QStringLiteral("0001")); }

    QString storedSequence() { return text(QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence")); }

    // The stored value is the last number drawn, not the next: after setSequence(41) a post takes
    // 42.
    void setSequence(qint64 last)
    {
        f->Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = ?"), {last});
    }

    // Sequence mode as the settings leave it: the terminal's number boxes read "NEW", 0.
    void sequenceMode()
    {
        // Has to run before load(), since loading is followed by the check that the OR field reads
        // "NEW" and is read-only. It also has to follow putBack(), which sets NextORNumber to the
        // terminal's number.
        State().ActivateCashierSeqORNumber = 1;
        State().NextORNumber = QStringLiteral("0");
    }

    // Reads "|" while the receipt is open and "P|OR001001A" once it is posted. The isnull calls
    // make an empty and a NULL column read alike, so a receipt reset by putBack() equals an
    // untouched one. A receipt that is not on file gives an empty string, which matches neither.
    QString prState()
    {
        return rows(QStringLiteral("SELECT isnull(Status, ''), isnull(AppliedORNumber, '') FROM "
                                   "billing.tbCashORMaster WHERE RefNum = ?"),
                    {PR})
                .value(0);
    }

    // What a report file prints for the period of the demo temporary receipt.
    QString reportText(const QString &file)
    {
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\") + file,
                                 {QStringLiteral("11/01/2026"), QStringLiteral("11/30/2026"),
                                  QStringLiteral("Riverside")});
        // Without an open report the result is an empty string. A test that a number is absent
        // would pass on that, so such a test needs a second one for a number that must be present.
        const auto report = State().CurrentReport;
        return report ? testsupport::ReportPdfText(*report) : QString();
    }

private slots:
    void initTestCase()
    {
        server::Install();
        // The post ends by opening one of these two payment-entry screens. Bare widgets under the
        // same names are enough, because the tests ask only which name is shown.
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"})
            ScreenRegistry::Instance().Register(QLatin1String(name), [name](QWidget *) {
                auto *w = new QWidget;
                w->setObjectName(QLatin1String(name));
                return w;
            });
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        SignInForReceipts(*f);
        // A test cannot say anything about numbering without a loaded terminal series, so a
        // failure here ends init() and the test is not run.
        QVERIFY(LoadTerminalSeries(c(), QStringLiteral("0001")));
        RuntimeState &st = State();
        // Set after the sign-in and the loading of the series, so that this value stands whatever
        // they left. It makes the terminal's first proposal OR001001A and its follower 1002, the
        // numbers expected throughout.
        st.NextORNumber = QStringLiteral("1001");
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        pdfs = std::make_unique<QTemporaryDir>();
        // Turns printing into files in the folder, so no printer is needed. The variable belongs
        // to the process, hence its removal in cleanup().
        qputenv("CASHIER_PRINT_TO_PDF", pdfs->path().toUtf8());
        // Comes last because the dialog checks the user's right when it opens and so needs the
        // signed-in session.
        reopen();
    }

    void cleanupTestCase() { ScreenRegistry::Instance().Clear(); }

    void cleanup()
    {
        // The order matters: first the dialog, then any payment-entry screen a post has opened,
        // and the connection last, so that no window outlives the database it may use.
        screen.reset();
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"})
            ScreenRegistry::Instance().Close(QLatin1String(name));
        qunsetenv("CASHIER_PRINT_TO_PDF");
        f.reset();
    }

    // Where the message is empty the number must load, and the style and title of the row are not
    // looked at.
    void loading_data()
    {
        QTest::addColumn<bool>("first"); // the demo PR loaded before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: loaded
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const int information = ui::OKOnly | ui::Information;
        const int exclamation = ui::OKOnly | ui::Exclamation;
        QTest::newRow("typed in lower case") << false << "pr1234571a" << "" << 0 << "";
        QTest::newRow("without its prefix") << false << "1234571a" << "" << 0 << "";
        QTest::newRow("not on file") << false << "1234999"
                                     << "Receipt PR1234999 is not on file." << information
                                     << AppTitle;
        // The prefix is added to whatever was typed, even nothing, so the message names the bare
        // "PR".
        QTest::newRow("empty") << false << "" << "Receipt PR is not on file." << information
                               << AppTitle;
        QTest::newRow("cancelled") << false << "PR1234569A" << "PR1234569A is already cancelled."
                                   << exclamation << Title;
        QTest::newRow("posted, nothing loaded")
                << false << "PR1234570A" << "PR1234570A is already posted." << exclamation << Title;
        QTest::newRow("posted, a receipt loaded")
                << true << "PR1234570A" << "PR1234570A is already posted." << exclamation << Title;
    }

    // A refused number keeps the focus and leaves what was shown, the Post button too.
    void loading()
    {
        QFETCH(bool, first);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        // Loaded before the script exists, as this load must show no box. It makes the later
        // refusal meet a filled grid and an enabled Post button.
        if (first)
            QVERIFY(load(PR));
        // Taken before the number is typed. With nothing loaded this records the state of a newly
        // opened dialog, and after a first load that of a filled one; a refusal has to leave
        // either as it was.
        const bool enabled = screen->cmdCancel[0]->isEnabled();
        const int rows = screen->grdDetails->Rows();
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, style, title, ui::Answer::OK);
        const bool left = load(typed);
        QVERIFY(script.Done());
        if (message.isEmpty()) {
            QVERIFY(left);
            QCOMPARE(screen->txtPRNumber->text(), PR);
            QCOMPARE(screen->txtReceivedFrom->text(), QStringLiteral("FLORES, GRACE UY"));
            // One heading row and the two charge lines, PH and LB. A receipt without lines leaves
            // just the heading, so its count is 1.
            QCOMPARE(screen->grdDetails->Rows(), 3);
            QCOMPARE(screen->grdDetails->GetText(1, 2), QStringLiteral("PH"));
            // Column 6 is kept in the grid with no width, so the cashier does not see it.
            QCOMPARE(screen->grdDetails->ColWidth(6), 0);
            QCOMPARE(screen->txtORNumber->text(), QStringLiteral("OR001001A"));
            QVERIFY(screen->cmdCancel[0]->isEnabled());
        } else {
            QVERIFY(!left);
            QCOMPARE(screen->cmdCancel[0]->isEnabled(), enabled);
            QCOMPARE(screen->grdDetails->Rows(), rows);
        }
    }

    // Numbers on file are passed over without a word; the post takes the proposed one and
    // the series goes on after it.
    void proposedNumberSkipsThoseOnFile()
    {
        // With the series at 1234 these two files block OR001234A and OR001235A. The proposal must
        // move on to OR001236A, and after the post both the runtime state and the terminal's row
        // must say 1237.
        for (const char *number : {"OR001234A", "OR001235A"})
            f->Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, "
                                   "Status) VALUES (?, 10, '0001', '')"),
                    {QLatin1String(number)});
        State().NextORNumber = QStringLiteral("1234");
        {
            // The block ends this script before the next one is set up, so that each answers for
            // its own part: none for the load, one box for the post.
            UiScript script;
            QVERIFY(load(PR));
            QVERIFY(script.Done());
        }
        QCOMPARE(screen->txtORNumber->text(), QStringLiteral("OR001236A"));
        UiScript script;
        // The full form of the confirmation is checked here: a critical Yes/No box with its second
        // button, No, as the default, so that a stray Enter does not post. The other tests match
        // the text alone.
        script.ExpectBox(Confirm, ui::YesNo | ui::Critical | ui::DefaultButton2, AppTitle,
                         ui::Answer::Yes);
        post();
        QVERIFY(script.Done());
        QCOMPARE(State().NextORNumber, QStringLiteral("1237"));
        QCOMPARE(text(QStringLiteral("SELECT ORNumber FROM billing.tbCashReceiptTerminal WHERE "
                                     "TerminalID = '0001'")),
                 QStringLiteral("1237"));
        QCOMPARE(prState(), QStringLiteral("P|OR001236A"));
    }

    // The two modes also differ in the width of the number: the terminal's 1001 is padded to six
    // digits, OR001001A, and the sequence's 20001 to seven, OR0020001A.
    void postOfTheDemoReceipt_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("reopened");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("counter"); // NextORNumber after the post
        QTest::newRow("cash transactions") << 0 << "frmDataEntry"
                                           << "OR001001A"
                                           << "1002";
        // The number is the sequence's next (the demo's 20000): the terminal's series is
        // neither read nor written.
        QTest::newRow("sequenced numbers") << 1 << "frmDataEntryNew"
                                           << "OR0020001A"
                                           << "0";
    }

    // The whole post in the store, its printout, its reports and its reprint, then the
    // payment-entry screen of the setting.
    void postOfTheDemoReceipt()
    {
        QFETCH(int, sequence);
        QFETCH(QString, reopened);
        QFETCH(QString, number);
        QFETCH(QString, counter);
        if (sequence == 1)
            sequenceMode();
        // Remembered before the post, because in sequence mode the terminal's series must come out
        // unchanged.
        const QString series = storedSeries();
        QVERIFY(load(PR));
        QCOMPARE(screen->txtORNumber->text(),
                 sequence == 1 ? QStringLiteral("NEW") : QStringLiteral("OR001001A"));
        QCOMPARE(screen->txtORNumber->isReadOnly(), sequence == 1);
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        post();
        QVERIFY(script.Done());
        // A successful post hides the dialog and opens the entry screen that belongs to the mode.
        // The other screen is checked too, so that opening both would fail.
        QVERIFY(!screen->isVisible());
        QVERIFY(ScreenRegistry::Instance().IsShown(reopened));
        QVERIFY(!ScreenRegistry::Instance().IsShown(sequence == 1 ? QStringLiteral("frmDataEntry")
                                                                  : QStringLiteral("frmDataEntryNew")));

        // The amount of 500 is the sum of the two lines checked next, 150 and 350. The empty last
        // field is the status of a receipt in force.
        QCOMPARE(rows(QStringLiteral("SELECT PaymentFrom, Amount, IDNum, Hospnum, PrintType, "
                                     "Status FROM billing.tbCashORMaster WHERE RefNum = ?"),
                      {number}),
                 QStringList {"FLORES, GRACE UY|500|O2001|100004|OR|"});
        QCOMPARE(rows(QStringLiteral("SELECT Code, ItemID, NetAmount, Reference, Particulars FROM "
                                     "billing.tbCashChargeSlips WHERE refnum = ? ORDER BY LineNo"),
                      {number}),
                 (QStringList {"PH|PH-1001|150|PH26007101|AMOXICILLIN 500MG CAP",
                               "LB|LB001|350|LB26007102|COMPLETE BLOOD COUNT"}));
        // The post transfers the sale between numbers without moving stock: +2 under the OR number
        // and -2 under the temporary one leave the original total of 2. Sorting by descending
        // quantity puts +2 before -2 where the dates are equal. The laboratory item has no row
        // here.
        QCOMPARE(rows(QStringLiteral("SELECT REFNUM, ITEMID, QUANTITY, AMOUNT, SLIPREF FROM "
                                     "inventory.TBINVSTOCKCARD WHERE REFNUM IN (?, ?) ORDER BY "
                                     "TRANSDATE, QUANTITY DESC"),
                      {PR, number}),
                 (QStringList {"PR1234571A|PH-1001|2|150|PH26007101",
                               number + "|PH-1001|2|150|PH26007101",
                               "PR1234571A|PH-1001|-2|-150|PH26007101"}));
        QCOMPARE(prState(), "P|" + number);
        // Both slips must name the new number, so the two rows are equal and their order is of no
        // account.
        QCOMPARE(rows(QStringLiteral("SELECT PaidORNumber FROM billing.tbChargeSlipItem WHERE "
                                     "RefNum IN ('PH26007101', 'LB26007102')")),
                 (QStringList {number, number}));
        QCOMPARE(State().NextORNumber, counter);
        // Exactly one of the two counters may move. In sequence mode it is the sequence, from
        // 20000 to 20001; otherwise it is the terminal's series, from 1001 to 1002.
        if (sequence == 1) {
            QCOMPARE(storedSeries(), series);
            QCOMPARE(storedSequence(), QStringLiteral("20001"));
        } else {
            QVERIFY(storedSeries().contains(QStringLiteral("|1002|")));
            QCOMPARE(storedSequence(), QStringLiteral("20000"));
        }
        QCOMPARE(testsupport::ReceiptStoreFaults(c(), number), QStringList());

        // A reprint starts by finding the receipt under its number, so the posted one must be
        // found in the same way as any other.
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(number);
        QVERIFY(receipt.ReceiptFound());
        // Placed after the checks of the store, which thus run even where the PDF text tool is
        // missing.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString printed = testsupport::PdfFolderText(pdfs->path());
        for (const QString &expected : {number, QStringLiteral("FLORES, GRACE UY"),
                                        QStringLiteral("AMOXICILLIN 500MG CAP"),
                                        QStringLiteral("COMPLETE BLOOD COUNT"),
                                        QStringLiteral("500.00")})
            QVERIFY2(printed.contains(expected), qPrintable(expected + " in: " + printed));
        const QString posted = reportText(QStringLiteral("PostedTR.rpt"));
        QVERIFY2(posted.contains("PR1234571A FLORES, GRACE UY " + number + " 500.00"),
                 qPrintable(posted));
        // The posted receipt must have left the list of outstanding ones. PR1234568A must still be
        // on it, which shows that the report printed its rows and was not just empty.
        const QString outstanding = reportText(QStringLiteral("OutstandingTR.rpt"));
        QVERIFY2(!outstanding.contains(PR), qPrintable(outstanding));
        QVERIFY2(outstanding.contains(QStringLiteral("PR1234568A")), qPrintable(outstanding));
    }

    // The official receipt prints each line's quantity as sold and the patient's hospital
    // number, as the other receipts do, though the temporary receipt's header names none (no
    // save fills it).
    void postedReceiptPrintsQuantityAndHospitalNumber()
    {
        // With the header's number gone, the 100004 on the printout has to come from somewhere
        // else than the temporary receipt's header.
        f->Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Hospnum = NULL WHERE RefNum = ?"),
                {PR});
        QVERIFY(load(PR));
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        post();
        QVERIFY(script.Done());
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString printed = testsupport::PdfFolderText(pdfs->path());
        for (const char *expected : {"Hosp. No. 100004", "AMOXICILLIN 500MG CAP 2.00 150.00",
                                     "COMPLETE BLOOD COUNT 1.00 350.00"})
            QVERIFY2(printed.contains(QLatin1String(expected)),
                     qPrintable(expected + (" in: " + printed)));
    }

    // A printer that is stopped holds the posted receipt's print: the cashier is told the
    // receipt is posted and its print waits, not that it failed; one that refuses jobs
    // gives the failure. Either way the post stands.
    void postWhosePrintDoesNotCome_data()
    {
        // The first two columns configure the print queue: a refusal turns the job away, a waiting
        // reason lets it in but holds it. The box differs in style as well, an exclamation for the
        // held job and a critical one for the refused.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("style");
        QTest::newRow("stopped")
                << "" << "Paper jam"
                << "The receipt was posted.\nThe print job waits on the printer Receipts "
                   "(Paper jam); it prints once the printer is started again."
                << int(ui::OKOnly | ui::Exclamation);
        QTest::newRow("rejecting")
                << "Rejecting Jobs" << ""
                << NotPrinted + "\nThe printer Receipts does not accept print jobs (Rejecting "
                                "Jobs); nothing was printed."
                << int(ui::OKOnly | ui::Critical);
    }

    void postWhosePrintDoesNotCome()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, waiting);
        QFETCH(QString, told);
        QFETCH(int, style);
        // init() has sent printouts to PDF files; without the variable the job goes to the print
        // queue set below, whose answer is what this test is about.
        qunsetenv("CASHIER_PRINT_TO_PDF");
        StandInPrintQueues queues;
        queues.refusal = refusal;
        queues.waiting = waiting;
        report::testing::SetPrintQueues(&queues);
        QVERIFY(load(PR));
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        // Comes after the confirmation in the same press. The receipt is committed by then, so the
        // last check finds it posted although nothing was printed.
        script.ExpectBox(told, style, AppTitle, ui::Answer::OK);
        post();
        // The queue object is local, so the pointer to it is withdrawn before the function ends,
        // and before the checks below, which leave the function at once when they fail.
        report::testing::SetPrintQueues(nullptr);
        QVERIFY(script.Done());
        QCOMPARE(prState(), QStringLiteral("P|OR001001A"));
    }

    // A temporary receipt without lines still takes a number and prints a total of 0.
    void receiptWithoutLines()
    {
        // This receipt has money but no charge lines. Its printout shows a total of 0.00 for the
        // lines and, apart from it, the 500.00 of the temporary receipt.
        QVERIFY(load(QStringLiteral("PR1234567A")));
        QCOMPARE(screen->grdDetails->Rows(), 1);
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        post();
        QVERIFY(script.Done());
        QCOMPARE(text(QStringLiteral("SELECT isnull(Status, '') FROM billing.tbCashORMaster WHERE "
                                     "RefNum = 'OR001001A'")),
                 QString());
        QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString printed = testsupport::PdfFolderText(pdfs->path());
        // The money is named as the temporary receipt's, not as lines.
        QVERIFY2(printed.contains(QStringLiteral("TOTAL 0.00")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("TR PR1234567A 500.00")), qPrintable(printed));
    }

    void faultAtEachWrite_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("counter"); // NextORNumber after the post
        QTest::newRow("terminal series") << 0 << "OR001001A"
                                         << "1002";
        QTest::newRow("sequence") << 1 << "OR0020001A"
                                  << "0";
    }

    // Each write of the post failed in turn: up to the commit nothing of it is left, no
    // number is used up and the dialog stays usable; after it (the printout) the post
    // stays.
    void faultAtEachWrite()
    {
        QFETCH(int, sequence);
        QFETCH(QString, number);
        QFETCH(QString, counter);
        // What NextORNumber must still read after a failed post. In sequence mode it stands at 0
        // and does not move in either case.
        const QString counterBefore = sequence == 1 ? QStringLiteral("0") : QStringLiteral("1001");
        const QString series = storedSeries();
        // Needed before every run, not just the first: a fault in the printout leaves the receipt
        // posted and the dialog closed. The store is put back first, then the sequence, then the
        // mode, because putBack() writes the terminal's number into NextORNumber. The dialog is
        // opened last, on the restored data.
        auto prepare = [&] {
            putBack(number, QStringLiteral("1001"));
            setSequence(20000);
            if (sequence == 1)
                sequenceMode();
            reopen();
            QVERIFY(load(PR));
        };
        prepare();
        auto &registry = db::ProcedureRegistry::Instance();
        auto script = std::make_unique<UiScript>();
        script->ExpectBox(Confirm, ui::Answer::Yes);
        // One post without faults is recorded to learn which writes it makes and in what order.
        // The runs below then fail them one at a time.
        registry.StartRecording();
        post();
        registry.StopRecording();
        QVERIFY(script->Done());
        const QList<db::testing::WriteInfo> writes = registry.RecordedWrites();
        // The post's commit: the printout commits its buffer rows after it.
        int commitAt = 0;
        // Takes the first commit. The later ones belong to the printout and must not shift the
        // border between "not posted" and "posted but not printed".
        for (const db::testing::WriteInfo &w : writes)
            if (w.What == db::testing::WriteKind::Commit && commitAt == 0)
                commitAt = w.Index;
        QVERIFY(commitAt > 0);

        db::testing::FaultRunOptions options;
        options.Prepare = prepare;
        // A failed check inside these lambdas leaves only the lambda, so the runs have to be
        // stopped by asking whether the test has failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        int run = 0;
        const int counted = db::testing::RunFailingEachWrite(
                [&] {
                    // Counts the runs from 1, in step with the index of the write that fails. If
                    // the commit were write 12, run 12 would still expect NotPosted, run 13
                    // NotPrinted, and a run past the last write nothing but the confirmation.
                    const int k = ++run;
                    // The old script is removed before the new one is made; a plain assignment
                    // would have both alive for a moment.
                    script.reset();
                    script = std::make_unique<UiScript>();
                    script->ExpectBox(Confirm, ui::Answer::Yes);
                    if (k <= commitAt)
                        script->ExpectBoxStartingWith(NotPosted, ui::OKOnly | ui::Critical,
                                                      ui::Answer::OK);
                    else if (k <= writes.size())
                        script->ExpectBoxStartingWith(NotPrinted, ui::OKOnly | ui::Critical,
                                                      ui::Answer::OK);
                    post();
                },
                [&](const db::testing::FaultRun &r) {
                    QVERIFY(script->Done());
                    // The error must end in a box of the dialog. One that passes out of the button
                    // press would escape to the caller.
                    QVERIFY2(!r.Escaped, qPrintable(r.Escaped ? r.Escaped->Description : ""));
                    if (r.Faulted()) {
                        // The cashier's box has to carry the reason of this very fault, not just
                        // the general sentence.
                        QVERIFY2(script->Shown().last().Text.contains(r.Raised->Description),
                                 qPrintable(script->Shown().last().Text));
                    }
                    // The failing commit itself counts as not posted. All traces are looked for:
                    // the new number anywhere in the store, the state of the temporary receipt,
                    // and the counters in memory and in the store. The dialog must remain ready
                    // for another try.
                    if (r.Faulted() && r.Write <= commitAt) {
                        QCOMPARE(testsupport::Describe(testsupport::PlacesNaming(c(), number)),
                                 QStringList());
                        QCOMPARE(prState(), QStringLiteral("|"));
                        QCOMPARE(State().NextORNumber, counterBefore);
                        QCOMPARE(storedSeries(), series);
                        QCOMPARE(storedSequence(), QStringLiteral("20000"));
                        QVERIFY(screen->isVisible());
                        QVERIFY(screen->cmdCancel[0]->isEnabled());
                    } else {
                        // Reached by a fault in the printout and by a run without any fault; in
                        // both the receipt stays posted, its number is used up and the dialog
                        // closes.
                        QCOMPARE(prState(), "P|" + number);
                        QCOMPARE(State().NextORNumber, counter);
                        QCOMPARE(storedSequence(), sequence == 1 ? QStringLiteral("20001")
                                                                 : QStringLiteral("20000"));
                        QVERIFY(!screen->isVisible());
                    }
                },
                options);
        // Shows that the runs covered the recorded writes completely and that no run made more or
        // fewer of them.
        QCOMPARE(counted, int(writes.size()));
    }

    void refusedNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // This number is put on file by the test itself. The lower-case row must be refused with
        // the number in upper case, so the text is normalised before it is looked up.
        QTest::newRow("on file") << "OR001240A" << "Receipt OR001240A is already on file.";
        QTest::newRow("on file, in lower case")
                << "or001240a" << "Receipt OR001240A is already on file.";
        QTest::newRow("empty") << "" << "Please enter the OR number to post under.";
        // No receipt number: nothing of it reaches the store, whatever it holds.
        const QString form = QStringLiteral("The OR number is not valid. Please type OR, the "
                                            "digits and the series letter, in at most 20 "
                                            "characters.");
        // The row's name and the text typed. All end in the same message about the form, before
        // any search for the number. The lengths count prefix and suffix: 2 + 297 + 1 is 300, and
        // 2 + 18 + 1 is 21, one more than the limit of 20. The temporary receipt's number exists
        // but has the wrong prefix.
        const QList<std::pair<const char *, QString>> hostile {
                {"a quote", QStringLiteral("OR0'5A")},
                {"a statement after it", QStringLiteral("OR005000A;DELETE")},
                {"a comment", QStringLiteral("OR005000A--")},
                {"a search's marks", QStringLiteral("OR##5000A")},
                {"a NUL", QStringLiteral("OR005") + QChar(0) + QStringLiteral("000A")},
                {"300 characters", QStringLiteral("OR") + QString(297, QLatin1Char('1')) + "A"},
                {"21 characters", QStringLiteral("OR") + QString(18, QLatin1Char('1')) + "A"},
                {"letters before the digits", QStringLiteral("ORA5000")},
                {"a temporary receipt's", QStringLiteral("PR1234571A")},
                {"no digits", QStringLiteral("OR")}};
        for (const auto &[name, typed] : hostile)
            QTest::newRow(name) << typed << form;
    }

    // A number typed over the proposed one is checked in the post: one on file or none is
    // refused before anything is written, and the series stays.
    void refusedNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Filed before the recording starts, so that this insert is not counted among the writes
        // of the post.
        f->Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, "
                               "Status) VALUES ('OR001240A', 10, '0001', '')"));
        QVERIFY(load(PR));
        // Set directly, since a NUL cannot be typed by keys. The comparison after it makes sure
        // the field kept the text whole, so the refusal comes from the post and not from the field
        // cutting it short.
        screen->txtORNumber->setText(typed);
        QCOMPARE(screen->txtORNumber->text(), typed);
        const QString series = storedSeries();
        UiScript script;
        // The question comes first and the number is checked after the Yes, so both boxes are
        // expected in this order.
        script.ExpectBox(Confirm, ui::Answer::Yes);
        script.ExpectBox(message, ui::OKOnly | ui::Exclamation, Title, ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        post();
        registry.StopRecording();
        QVERIFY(script.Done());
        // The refusal must come before the first write; a post that was begun and rolled back
        // would show up here.
        QCOMPARE(registry.RecordedWrites().size(), 0);
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        QCOMPARE(storedSeries(), series);
        QCOMPARE(prState(), QStringLiteral("|"));
        QVERIFY(screen->isVisible());
        QVERIFY(screen->cmdCancel[0]->isEnabled());
    }

    void typedNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        // Case and prefix are completed but the digits are kept as typed: "5000A" becomes
        // "OR5000A", without the zeros that a proposed number would get. A suffix other than the
        // terminal's is accepted.
        QTest::newRow("of the series") << "OR005000A" << "OR005000A";
        QTest::newRow("of another suffix") << "OR005000B" << "OR005000B";
        QTest::newRow("in lower case") << "or005000b" << "OR005000B";
        QTest::newRow("without its prefix") << "5000A" << "OR5000A";
    }

    // A number typed over the proposed one is posted as typed; the series goes on by one,
    // never from the typed digits.
    void typedNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QVERIFY(load(PR));
        QCOMPARE(screen->txtORNumber->text(), QStringLiteral("OR001001A"));
        screen->txtORNumber->setText(typed);
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        post();
        QVERIFY(script.Done());
        QVERIFY(!screen->isVisible());
        QCOMPARE(prState(), "P|" + number);
        // Exactly one receipt may be filed, under the typed number, and none under the proposed
        // OR001001A form of it.
        QCOMPARE(testsupport::NumbersOnFile(c(), number), QStringList {number});
        QCOMPARE(testsupport::ReceiptStoreFaults(c(), number), QStringList());
        // The series moves from 1001 to 1002, not to 5001, though the number used was 5000.
        QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
        QVERIFY(storedSeries().contains(QStringLiteral("|1002|")));
    }

    void postFromTheSequence_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("filed"); // a receipt on file by someone else
        QTest::addColumn<QString>("number"); // empty: not posted
        QTest::addColumn<QStringList>("boxes"); // after the question
        QTest::newRow("the sequence's next") << qint64(41) << "" << "OR0000042A" << QStringList();
        // With 41 stored the draw gives 42, which is on file under another user; the cashier is
        // told so, and the post goes on with 43 without a second question.
        QTest::newRow("one on file passed over")
                << qint64(41) << "OR0000042A"
                << "OR0000043A"
                << QStringList {"OR0000042A was already used by Dina C. Lopez. Please contact IT "
                                "Department for assistance."};
        // 9999999 is the largest value that fits the seven digits of a sequenced number, so there
        // is no next one and the post has to stop.
        QTest::newRow("the sequence full")
                << qint64(9999999) << "" << ""
                << QStringList {"The receipt number sequence is full (9999999). Please contact "
                                "IT Department for assistance."};
    }

    // In sequence mode the post draws its number from the hospital's sequence inside its
    // transaction; the terminal's series is neither read nor written, and a typed number
    // cannot replace the drawn one.
    void postFromTheSequence()
    {
        QFETCH(qint64, stored);
        QFETCH(QString, filed);
        QFETCH(QString, number);
        QFETCH(QStringList, boxes);
        sequenceMode();
        setSequence(stored);
        // Filed under user 0002, whose name the message then shows, so it cannot be mistaken for
        // the signed-in user's own receipt.
        if (!filed.isEmpty())
            f->Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, "
                                   "Status) VALUES (?, 10, '0002', '')"),
                    {filed});
        const QString series = storedSeries();
        QVERIFY(load(PR));
        QCOMPARE(screen->txtORNumber->text(), QStringLiteral("NEW"));
        QVERIFY(screen->txtORNumber->isReadOnly());
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        for (const QString &box : boxes)
            script.ExpectBox(box, ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        post();
        registry.StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(State().NextORNumber, QStringLiteral("0"));
        QCOMPARE(storedSeries(), series);
        // A full sequence must leave no mark: no write, the stored value as it was, the temporary
        // receipt still open and the dialog ready for use.
        if (number.isEmpty()) {
            QCOMPARE(registry.RecordedWrites().size(), 0);
            QCOMPARE(storedSequence(), QString::number(stored));
            QCOMPARE(prState(), QStringLiteral("|"));
            QVERIFY(screen->isVisible());
            QVERIFY(screen->cmdCancel[0]->isEnabled());
            return;
        }
        QCOMPARE(prState(), "P|" + number);
        // The seven digits after "OR" are the value the sequence must now hold. For OR0000043A
        // that is 43, so the number passed over is used up together with the one posted.
        QCOMPARE(storedSequence(), QString::number(number.mid(2, 7).toLongLong()));
        QCOMPARE(testsupport::ReceiptStoreFaults(c(), number), QStringList());
        QVERIFY(!screen->isVisible());
    }

    // Without the temporary-receipt right the dialog says so and closes.
    void withoutTheRight()
    {
        // The dialog from init() was opened while the user still had the right. It is removed
        // first, so that the check at opening runs afresh on the changed setting.
        screen.reset();
        f->Exec(QStringLiteral("UPDATE billing.tbFinancialUserSettings SET TemporaryOR = 0 "
                               "WHERE UserID = '0001' AND FormType = '1'"));
        // Ready before the dialog is constructed, so the box is answered whether it comes from the
        // constructor or from show().
        UiScript script;
        script.ExpectBox(QStringLiteral("You are not allowed to use this option. Please contact "
                                        "MIS Department!"),
                         ui::OKOnly | ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
        screen = std::make_unique<frmTRPosting>();
        screen->show();
        // Waits with the event loop running, because the dialog need not be closed by the time
        // show() returns.
        QTRY_VERIFY(!screen->isVisible());
        QVERIFY(script.Done());
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_trposting)
#include "tst_trposting.moc"
