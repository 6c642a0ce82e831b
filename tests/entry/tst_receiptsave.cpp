// The receipt save transaction: a receipt with a stand-in line writer saved under a fault
// at each of its writes, the writes of one receipt in order, a company payment split into
// receipts, the shares of each paid line, the dialogs before the transaction, the refusals,
// and a saved receipt read back and printed.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The receipt number that the series counter gives when it stands at 1001, which is where
// putBack() sets it. The digits are padded to six between "OR" and "A", so a save that moves the
// counter to 1002 makes the next number OR001002A. Changing this constant means changing the
// counter and the 'OR0010%' pattern of the clean-up as well.
const QString Number = QStringLiteral("OR001001A");
// The temporary receipt that some tests apply to the saved one. Its number does not match
// 'OR0010%', so putBack() has to delete and insert it by its own statements.
const QString PR = QStringLiteral("PR0000045A");

// A stand-in line writer, as the writer issues write theirs: one payment record of the
// line on the save's connection and its printed line; the first line also keeps a
// withholding-tax row of its own for the print buffer. A payment against an account
// (company lines) names the patient and no slip.
PaymentLineWriter StandInWriter(PaymentEntry &screen, bool againstAccount = false)
{
    // The writer holds the screen by reference and is itself stored in that screen's
    // LineWriterOverride, so it must not be kept longer than the screen. The receipt number comes
    // in with each call and is not read from the number box, because a split payment writes its
    // later lines under numbers the box does not show.
    return [&screen, againstAccount](int row, const QString &refNum) {
        // For a company line the reference column holds the patient, for example "P01", and stands
        // in for the ID number. For a line from a slip the ID number has its own column, which
        // FillLines() sets to "CASH".
        const QString id = againstAccount ? screen.LineText(row, slip::Reference)
                                          : screen.LineText(row, slip::IDNum);
        // This must be the screen's own entry connection. The save has its transaction open on it,
        // so the payment record disappears with the receipt when a later write fails. On another
        // connection the record would outlive the rollback and the fault tests would find it.
        db::Connection &c = *screen.EntryConnection;
        // The order of these arguments is the order of the procedure's parameters counted from 0,
        // which writesInOrder() relies on: refNum is number 15 and the slip reference is number
        // 17. A net amount that cannot be read as a number is written as 0.
        c.Execute(StoredProcs::BuildSavePaymentDiscountSql(
                screen.txtPatientName->text(), QString(), QString(),
                db::ParseNumberText(screen.LineText(row, slip::Net)).value_or(0),
                shell::SignedInEmployeeCode(), QStringLiteral("C"), QString(), QString(), QString(),
                screen.LineText(row, slip::AccountCode), State().CutOffDate, id,
                screen.LineText(row, slip::Code), QString(), QStringLiteral("O"), refNum,
                againstAccount ? QString() : screen.LineText(row, slip::SourceID),
                againstAccount ? QString() : screen.LineText(row, slip::Reference), 0, QString(),
                db::Currency(), screen.PaymentCode().left(1), QString(), id, QStringLiteral("N"),
                QStringLiteral("N"), QString(), screen.txtAccountNum->text(), QString(), QString(),
                QString(), false, screen.BackDateTime));
        c.RaiseFirstError();
        // This adds the line to the print job and writes nothing to the database yet. The buffer
        // rows come from the job after the receipt's commit, as the order of writes in
        // writesInOrder() shows.
        screen.ReceiptJob->AddDetail(
                screen.LineText(row, slip::AccountCode), screen.LineText(row, slip::Reference),
                screen.LineText(row, slip::Description),
                db::Currency::FromTextOrZero(screen.LineText(row, slip::Net)), refNum, 1,
                db::Currency(), QString(), db::Currency(), db::Currency(), db::Currency());
        // The row number counts over the whole grid, so in a split payment the first receipt alone
        // gets this extra row. Line number 99 sorts it after the paid lines, and printedHeader()
        // leaves it out of its count by asking for line numbers below 99.
        if (row == 1)
            screen.ReceiptJob->AddBufferRow(Module1::BuildSaveDumpTableSql(
                    shell::SignedInEmployeeCode(), 99, QString(), QStringLiteral("WITHHOLDING TAX"),
                    QStringLiteral("1.00"), QStringLiteral("-0.00"), refNum, QString(), QString(),
                    QString(), QString(), QStringLiteral("WT"), QStringLiteral("0.00"),
                    db::Currency(), db::Currency(), db::Currency(), 0, 0, QString()));
    };
}

// One grid line as text, since the grid stores text. An empty ItemID stands for "LB001". Reference
// is the slip number in cash receipts and the patient's account in company payments.
struct Line
{
    QString Reference, Description, Amount, ItemID;
};

// Lines loaded from cash slips: "*", the slip, a code, the amounts, "CASH" as ID number.
void FillLines(PaymentEntry &screen, const QList<Line> &lines)
{
    FlexGrid *g = screen.grdSlips;
    // Row 0 is not filled with a payment line, so the grid needs one row more than there are
    // lines. Two lines make three rows, and the lines go to rows 1 and 2.
    g->SetRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const Line &l = lines[i];
        // The marker is what makes the dispatch treat the line as loaded from a slip. Without it a
        // line counts as typed by hand and goes to another writer, which is why walkInLines()
        // clears it again.
        g->SetText(row, slip::Marker, QStringLiteral("*"));
        g->SetText(row, slip::Reference, l.Reference);
        g->SetText(row, slip::Code, QStringLiteral("LB"));
        g->SetText(row, slip::Description, l.Description);
        // Net and Amount get the same figure, so a line has no discount until a test gives it one.
        g->SetText(row, slip::Net, l.Amount);
        g->SetText(row, slip::Amount, l.Amount);
        // printedHeader() expects this account code in the print buffer for every client but K7WE,
        // so the two places must change together.
        g->SetText(row, slip::AccountCode, QStringLiteral("4-01-200"));
        g->SetText(row, slip::ItemID, l.ItemID.isEmpty() ? QStringLiteral("LB001") : l.ItemID);
        g->SetText(row, slip::IDNum, QStringLiteral("CASH"));
        g->SetText(row, slip::SourceID, QStringLiteral("LB"));
        g->SetText(row, slip::Checker, QStringLiteral("0001"));
    }
}

// Queues the answer to the receipt information dialog. It must be called before the save, because
// the save waits in the dialog until the script presses the button. The lambda keeps the pointer
// and not a copy of the text, so the button name has to live as long as the script; a string
// literal does.
void AnswerReceiptInfo(UiScript &script, const char *button = "cmdAccept")
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [button](QWidget *d) { ui::testing::Press(d, QLatin1String(button)); });
}

// Queues the answer to the debit-card dialog, which comes after the receipt information when the
// debit-card setting is on and the patient has a hospital number. Queue it after
// AnswerReceiptInfo(), in the order in which the dialogs appear. The card number is typed before
// the button is pressed, since the button ends the dialog.
void AnswerDebitCard(UiScript &script, const char *button = "cmdAccept")
{
    script.ExpectDialog(QStringLiteral("frmDebitCardInfo"), [button](QWidget *d) {
        ui::testing::Type(d, QStringLiteral("txtCardNum"), QStringLiteral("DC0001"));
        ui::testing::Press(d, QLatin1String(button));
    });
}

// Counts the rows in which one column equals a value. Table and column names cannot be bound as
// parameters, so they are put into the SQL text and must come from the test itself; the value is
// bound. For the test receipt this gives "SELECT count(*) AS N FROM billing.tbCashORMaster WHERE
// RefNum = ?".
int Count(db::Connection &c, const QString &table, const QString &where, const QString &value)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM %1 WHERE %2 = ?").arg(table, where), {value});
    return int(rs.Number(QStringLiteral("N")));
}

// Rows of the test's receipts (numbers from OR001001A on) in a table.
int OursIn(db::Connection &c, const QString &table)
{
    // The pattern takes in OR001001A, OR001002A and OR001003A, so one call covers all receipts of
    // a split payment. It leaves out OR0000999A, the refund receipt that some tests name, and the
    // temporary receipt.
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum LIKE 'OR0010%'").arg(table));
    return int(rs.Number(QStringLiteral("N")));
}

} // namespace

// The tests share one database connection, and their saves really commit, so no surrounding
// transaction undoes them. Each test depends on init() to put the tables, the series counter and
// the folder of printouts back. A new test that writes to another table has to add that table to
// putBack().
class tst_receiptsave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // The folder that receives the printouts as PDF files. It is created once and emptied by
    // putBack(), so a test that counts or reads the files sees those of its own saves. The folder
    // is removed with this object.
    std::unique_ptr<QTemporaryDir> pdfs;

    // Gives each test a new screen. The pointer is local to the test, so the screen is gone before
    // cleanup() clears the registry and resets the runtime state it works with.
    std::unique_ptr<frmDataEntry> open() { return std::make_unique<frmDataEntry>(); }

    // A cash receipt of lines loaded from slips, paid in cash and by card, as the Save
    // command hands it over.
    void fillReceipt(PaymentEntry &screen, const QList<Line> &lines, const QString &payor,
                     const QString &cash, const QString &card = QString())
    {
        // This sets the code to cash whatever was selected before, so a test for another kind of
        // payment has to select its own code after calling fillReceipt(), as companySplit() does.
        SelectPaymentCode(screen, QStringLiteral("CA"));
        FillLines(screen, lines);
        // The total is summed from the lines and is not checked against cash and card, so the
        // caller has to pass amounts that add up. In writesInOrder(), for instance, 250.00 and
        // 120.00 make 370, paid by 270.00 in cash and 100.00 by card.
        db::Currency total;
        for (const Line &l : lines)
            total += db::Currency::FromTextOrZero(l.Amount);
        screen.txtTotalAmount->setText(db::DisplayText(total));
        screen.txtTotalPayment->setText(db::DisplayText(total));
        screen.txtPatientName->setText(payor);
        screen.txtIDNum->setText(QStringLiteral("CASH"));
        // The tendered amount equals the cash amount. With a card amount besides, the change
        // therefore comes out negative, because it is the tendered amount less the whole total.
        screen.txtCashAmount->setText(cash);
        screen.txtCashTendered->setText(cash);
        screen.txtCardAmount->setText(card);
        screen.txtRefNum->setText(Number);
        screen.LineWriterOverride = [&screen](PaymentLineKind) { return StandInWriter(screen); };
    }

    // The demo terminal as every test starts it, and nothing of the test receipts.
    // Every print-buffer row, "user|line|description", in order.
    QStringList bufferRows()
    {
        QStringList rows;
        // The sort by user and line number gives the rows a fixed order, so two calls can be
        // compared as lists and a difference means that the contents changed.
        for (db::Recordset rs = fx.connection->OpenRecordset(
                     QStringLiteral("SELECT userid, LineNumber, Description FROM "
                                    "billing.tbCashDumpOR ORDER BY userid, LineNumber"));
             !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1|%2|%3").arg(rs.Fields(0).AsString(), rs.Fields(1).AsString(),
                                                   rs.Fields(2).AsString());
        return rows;
    }

    // Puts back what a save changes: the receipts and their detail rows, the terminal's series
    // row, the temporary receipt, the counter in memory and the printed files. It also runs in the
    // middle of tests, between two saves of one screen, and so must not touch the screen. It
    // leaves the print buffer alone, which lostServerAfterTheCommit() relies on.
    void putBack()
    {
        for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashPaymentDetail",
                                  "billing.tbCashDebitDeposit", "billing.tbCashCardMaster"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum LIKE 'OR0010%'")
                            .arg(QLatin1String(table)));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum LIKE 'OR0010%'"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbBillOPDailyOut WHERE RefNum LIKE 'OR0010%'"));
        // With the series row of terminal 0001 gone, a row found there later must come from a
        // save. The fault test uses this to see that a failed save left the series untouched.
        fx.Exec(QStringLiteral(
                "DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = ?"), {PR});
        // Deleted and inserted again instead of updated, because a successful save marks this
        // receipt "C" and stores the number it was applied to. The new row starts with a blank
        // status, ready to be applied again.
        fx.Exec(QStringLiteral(
                        "INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, Status) "
                        "VALUES (?, 100, '0001', '')"),
                {PR});
        // The counter in memory has to go back together with the rows. Otherwise the next save
        // would start from a number that no longer agrees with the receipt number the tests put in
        // the box.
        State().NextORNumber = QStringLiteral("1001");
        for (const QString &f : QDir(pdfs->path()).entryList(QDir::Files))
            QFile::remove(QDir(pdfs->path()).filePath(f));
    }

private slots:
    void initTestCase()
    {
        // The connection and the folder must both exist before the first init(), since putBack()
        // uses both. The environment variable is set here once because the folder's path stays the
        // same for the whole run.
        fx.Open(true);
        pdfs = std::make_unique<QTemporaryDir>();
        qputenv("CASHIER_PRINT_TO_PDF", pdfs->path().toUtf8());
    }

    // Signing in comes first and putBack() last, so that the counter value of 1001 is the one the
    // test starts with. Settings a single test needs are made in the test itself, after this.
    void init()
    {
        SignInForReceipts(fx);
        RuntimeState &st = State();
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        ScreenRegistry::Instance().Clear();
        putBack();
    }

    // Qt Test runs this after a failed test too, where QVERIFY or QCOMPARE has left the function
    // early. That makes it the right place to undo settings such as the debit-card or loyalty-card
    // switch, which would otherwise change the course of the next save.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Ten lines of a debit-card holder with a card amount, an applied temporary receipt and
    // an over-deposit refund receipt, failed at each write in turn.
    void faultAtEachWrite_data()
    {
        QTest::addColumn<bool>("lostServer");
        QTest::newRow("full disk") << false;
        QTest::newRow("lost server") << true;
    }

    // One filled screen is saved again and again, each time with the fault at another write, so a
    // failed save must leave the entry fit for the next try. The four callbacks tell the runner
    // how to restore the data, which dialogs to answer, and what must hold after a save that
    // failed and after one that was kept.
    void faultAtEachWrite()
    {
        QFETCH(bool, lostServer);
        RuntimeState &st = State();
        // Both switches are on to bring in as many writes as possible: the first adds the
        // debit-card dialog and its deposit row, the second the update that stores the refund
        // receipt's number in PORefNum.
        st.IsAllowDebitCard = true;
        st.IsAllowPORefNum = true;
        auto screen = open();
        QList<Line> lines;
        // Ten lines still fit on one receipt. At 40.00 each they make 400, which the 300 in cash
        // and 100.00 by card cover exactly.
        for (int i = 1; i <= 10; ++i)
            lines << Line {QStringLiteral("CS%1").arg(i), QStringLiteral("TEST %1").arg(i),
                           QStringLiteral("40.00"), QString()};
        fillReceipt(*screen, lines, QStringLiteral("VILLANUEVA, CARMEN"), QStringLiteral("300"),
                    QStringLiteral("100.00"));
        screen->cboCard->setEditText(QStringLiteral("VISA"));
        screen->PatientHospNum = QStringLiteral("100002");
        screen->OverDepositRefundOR = QStringLiteral("OR0000999A");
        // This grid is filled from row 0, unlike the slip grid, whose lines begin at row 1. One
        // row is therefore enough for one temporary receipt.
        screen->grdTR->SetRows(1);
        screen->grdTR->SetText(0, trcol::Number, PR);

        SaveFaultChecks checks;
        checks.Kind = lostServer ? db::testing::FaultKind::LostServer
                                 : db::testing::FaultKind::DiskFull;
        // A printout's lost server takes the common connection with it.
        auto reconnect = [this] { ReopenIfLost(*fx.connection); };
        // Reconnecting has to come first, because putBack() runs its statements on the common
        // connection, which may have been lost in the previous round.
        checks.Prepare = [this, reconnect] {
            reconnect();
            putBack();
        };
        checks.Dialogs = [](UiScript &script) {
            AnswerReceiptInfo(script);
            AnswerDebitCard(script);
        };
        // A failing QCOMPARE in here returns from the lambda and not from the test. The failure is
        // still recorded, but the runner goes on, so one broken rollback can show up as several
        // messages.
        checks.NothingLeft = [&] {
            reconnect();
            db::Connection &c = *fx.connection;
            for (const char *table : {"billing.tbCashORMaster", "billing.tbCashChargeSlips",
                                      "billing.tbCashPaymentDetail", "billing.tbCashDebitDeposit",
                                      "billing.tbCashCardMaster"})
                QCOMPARE(Count(c, QLatin1String(table), QStringLiteral("RefNum"), Number), 0);
            db::Recordset pr = c.OpenRecordset(
                    QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = ?"),
                    {PR});
            // The temporary receipt is still unused. The save cancels it after the header is
            // written, so a blank status shows that this update was rolled back with the rest.
            QCOMPARE(pr.Text(QStringLiteral("Status")), QString());
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashReceiptTerminal"),
                           QStringLiteral("TerminalID"), QStringLiteral("0001")),
                     0);
            // The counter in memory is not part of the database transaction, so a rollback cannot
            // restore it. It must still read 1001 after a failed save, or the number of the lost
            // receipt would be skipped.
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        };
        // What must hold once the receipt is committed, even if the printout then fails: one
        // header, ten charge-slip rows, ten payment rows, one card row, the temporary receipt
        // applied and the counter moved on by one.
        checks.Saved = [&] {
            reconnect();
            db::Connection &c = *fx.connection;
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster"), QStringLiteral("RefNum"),
                           Number),
                     1);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashChargeSlips"), QStringLiteral("RefNum"),
                           Number),
                     10);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashPaymentDetail"),
                           QStringLiteral("RefNum"), Number),
                     10);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashCardMaster"), QStringLiteral("RefNum"),
                           Number),
                     1);
            db::Recordset debit = c.OpenRecordset(
                    QStringLiteral(
                            "SELECT Amount FROM billing.tbCashDebitDeposit WHERE RefNum = ?"),
                    {Number});
            // The debit card is charged with the 300 paid in cash and not with the 400 of the
            // whole receipt; the other 100 went to the credit card. A payment out of the deposit
            // is stored as a negative amount.
            QCOMPARE(debit.Number(QStringLiteral("Amount")), -300.0);
            db::Recordset pr = c.OpenRecordset(
                    QStringLiteral("SELECT Status, AppliedORNumber FROM billing.tbCashORMaster "
                                   "WHERE RefNum = ?"),
                    {PR});
            QCOMPARE(pr.Text(QStringLiteral("Status")), QStringLiteral("C"));
            QCOMPARE(pr.Text(QStringLiteral("AppliedORNumber")), Number);
            db::Recordset header = c.OpenRecordset(
                    QStringLiteral("SELECT PORefNum, Amount FROM billing.tbCashORMaster "
                                   "WHERE RefNum = ?"),
                    {Number});
            QCOMPARE(header.Text(QStringLiteral("PORefNum")), QStringLiteral("OR0000999A"));
            QCOMPARE(header.Number(QStringLiteral("Amount")), 400.0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        // Each line makes three writes (payment record, charge-slip row, share update), so ten
        // lines alone give 30, and the series, the header and the other records come on top. A
        // smaller count would mean that the loop ended before it had reached every write.
        QVERIFY(summary.Writes > 30);
        // Every write up to the commit fails the save; the printout's writes only the
        // printout.
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
        // The ten paid lines each have a buffer row, and clearing the buffer and keeping the rows
        // add more. This bound makes sure that the part after the receipt's commit was reached as
        // well, since the sum above would also hold with no printout failures.
        QVERIFY(summary.PrintFailed > 10);
    }

    // The server lost at a write of the printout after the commit: the receipt is kept, the
    // save says why once, and the common connection works again at its next look-up.
    void lostServerAfterTheCommit_data()
    {
        QTest::addColumn<int>("after"); // writes after the receipt's commit
        QTest::newRow("the buffer cleared") << 1;
        QTest::newRow("a buffer row") << 3;
        QTest::newRow("the rows kept for the reprint") << 5;
        QTest::newRow("the buffer's commit") << 6;
    }

    // Saves twice. The first save runs undisturbed and is recorded to find the position of the
    // receipt's commit; the second repeats it with the server lost a given number of writes later.
    // This works because putBack() makes both saves start from the same data and so issue the same
    // writes.
    void lostServerAfterTheCommit()
    {
        QFETCH(int, after);
        auto screen = open();
        fillReceipt(*screen, {{"CS1", "CBC", "250.00", ""}, {"CS2", "URINALYSIS", "120.00", ""}},
                    QStringLiteral("REYES, ANA"), QStringLiteral("370.00"));
        bool answered = false;
        // Each save needs a new script with its own queued answer. The script ends with the
        // lambda, so whether the dialog was shown is kept outside in "answered" and checked by the
        // caller, as QVERIFY cannot be used in a lambda that returns a value.
        auto save = [&] {
            UiScript script;
            AnswerReceiptInfo(script);
            const ReceiptSaveResult result = screen->SaveReceipt();
            answered = script.Done();
            return result;
        };
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        QCOMPARE(save().Result, 0);
        registry.StopRecording();
        QVERIFY(answered);
        int commit = 0;
        // Takes the first commit and ignores later ones, because the print buffer is written in a
        // second transaction with a commit of its own. The index found here is the base to which
        // the column "after" is added.
        for (const db::testing::WriteInfo &w : registry.RecordedWrites())
            if (!commit && w.Text == QLatin1String("COMMIT TRANSACTION"))
                commit = w.Index;
        QVERIFY(commit > 0);
        // The printout's buffer in one transaction (the clear, the rows, the two writes that
        // keep them for the reprint, the commit), then the hospital number's look-up.
        QCOMPARE(registry.RecordedWrites().size(), commit + 7);

        // The first save used the number OR001001A and moved the counter, so both must be put back
        // before the second save can take the same path.
        putBack();
        // Read after putBack(), which leaves the buffer as it is, so the list holds the rows of
        // the first save. If the second save's clearing were kept without its new rows, the
        // comparison at the end would show it.
        const QStringList bufferBefore = bufferRows();
        db::testing::WriteFault::FailAt(commit + after, db::testing::FaultKind::LostServer);
        const ReceiptSaveResult result = save();
        // The raised error is fetched before the fault is disarmed and kept for the comparison
        // with the reason the save reports.
        const std::optional<db::Error> lost = db::testing::WriteFault::Raised();
        db::testing::WriteFault::Disarm();
        QVERIFY(answered);
        QVERIFY(lost);
        // Result 0 together with a reason means that the receipt is saved and its printout failed.
        // A caller that took any reason for a failed save would have the cashier enter the receipt
        // a second time.
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Reason, lost->Description);
        // No reconnecting here: the connection opens again by itself.
        db::Connection &c = *fx.connection;
        QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster"), QStringLiteral("RefNum"),
                       Number),
                 1);
        // The buffer is written whole or not at all: it is as the save found it.
        QCOMPARE(bufferRows(), bufferBefore);
    }

    // One receipt's writes in order with their values: the writer, the charge-slip record
    // and the share update of each line, the series, the header, the records of the
    // receipt, the commit, then the printout's buffer.
    void writesInOrder()
    {
        State().IsAllowPORefNum = true;
        auto screen = open();
        fillReceipt(*screen,
                    {{"CS1", "CBC", "250.00", "LB001"}, {"CS2", "URINALYSIS", "120.00", "LB002"}},
                    QStringLiteral("O'NEIL, ANA"), QStringLiteral("270.00"),
                    QStringLiteral("100.00"));
        // A real ID number replaces the "CASH" set by fillReceipt(). The header, the card record,
        // the discharge notice and the look-up after printing are all expected to carry it.
        screen->txtIDNum->setText(QStringLiteral("1002"));
        screen->grdSlips->SetText(1, slip::PxLoyaltyAmount, QStringLiteral("10.00"));
        screen->grdSlips->SetText(1, slip::DrLoyaltyAmount, QStringLiteral("2.50"));
        screen->OverDepositRefundOR = QStringLiteral("OR0000999A");
        screen->grdTR->SetRows(1);
        screen->grdTR->SetText(0, trcol::Number, PR);
        UiScript script;
        AnswerReceiptInfo(script);
        auto &registry = db::ProcedureRegistry::Instance();
        // Recording starts after the screen is filled and the dialog answer queued, so the list
        // holds the writes of the save and none of the preparation.
        registry.StartRecording();
        const ReceiptSaveResult result = screen->SaveReceipt();
        registry.StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Reason, QString());

        // One expected write: the beginning of its text, and pairs of a parameter position,
        // counted from 0, and its value as text. Positions that are not listed are not compared,
        // so a new parameter in front of a listed one breaks the test, while one at the end does
        // not.
        struct Write
        {
            const char *start;
            QList<QPair<int, QString>> values;
        };
        // Values are compared as text, so "250.00" on a charge slip and "370" in the header are
        // different forms on purpose. In the header the references are joined to "CS1; CS2", the
        // quote in the payor becomes a backtick, and the change is -100: 270 tendered less the
        // total of 370, with the card amount left out.
        const QList<Write> expected {
                {"billing..spCash_SavePayment_Discount_MOD", {{15, Number}, {17, "CS1"}}},
                {"BILLING..spCash_SaveChargeSlips4",
                 {{0, Number},
                  {1, "CS1"},
                  {3, "LB001"},
                  {4, "250.00"},
                  {8, "250.00"},
                  {12, "CBC"}}},
                {"UPDATE Billing..tbCashChargeSlips",
                 {{0, "10"}, {1, "2.5"}, {2, Number}, {3, "1"}}},
                {"billing..spCash_SavePayment_Discount_MOD", {{17, "CS2"}}},
                {"BILLING..spCash_SaveChargeSlips4", {{1, "CS2"}, {12, "URINALYSIS"}}},
                {"UPDATE Billing..tbCashChargeSlips", {{0, "0"}, {2, Number}, {3, "2"}}},
                {"billing..spCash_UpdateReceipt3", {{0, "0001"}, {3, "1002"}}},
                {"billing..spCash_SaveOR_Master_MOD",
                 {{0, Number},
                  {1, "12/21/2026"},
                  {2, "370"},
                  {3, "270"},
                  {10, "1002"},
                  {12, "O`NEIL, ANA"},
                  {13, "I"},
                  {14, "C"},
                  {15, "CS1; CS2"},
                  {20, "URINALYSIS"},
                  {21, "LB"},
                  {26, "100"},
                  {27, "270"},
                  {28, "-100"}}},
                {"UPDATE Billing..tbCashORMaster SET PORefNum", {{0, "OR0000999A"}, {1, Number}}},
                {"UPDATE Station..tbNurseDischargeNotice", {{1, "370"}, {2, "1002"}}},
                {"Billing..spCash_CancelPR", {{0, PR}, {1, "0001"}, {2, Number}}},
                {"BILLING..spCash_SaveCardMaster", {{0, Number}, {3, "100.00"}, {5, "1002"}}},
                {"COMMIT TRANSACTION", {}},
                // The printout's buffer in one transaction: the user's rows cleared, the
                // receipt's written, then kept with the receipt for its reprint.
                {"DELETE FROM BILLING..tbCashDumpOR", {{0, "0001"}}},
                {"billing..spCash_SaveDumpTableWEPO", {{1, "1"}, {3, "CBC"}}},
                {"billing..spCash_SaveDumpTableWEPO", {{1, "2"}, {3, "URINALYSIS"}}},
                {"billing..spCash_SaveDumpTableWEPO", {{1, "99"}, {3, "WITHHOLDING TAX"}}},
                {"DELETE FROM BILLING..tbCashDumpOR", {{0, Number}}},
                {"INSERT INTO BILLING..tbCashDumpOR", {{0, Number}, {1, "0001"}}},
                {"COMMIT TRANSACTION", {}},
                // The payor's hospital number as the reprint finds it.
                {"Billing..spCash_GetOtherInfo", {{0, "1002"}}},
        };
        const QList<db::testing::WriteInfo> writes = registry.RecordedWrites();
        // The beginnings of all recorded writes, printed when one is out of place. The whole order
        // can then be read from the failure message, without running the test again.
        QStringList texts;
        for (const db::testing::WriteInfo &w : writes)
            texts << w.Text.left(45);
        // Compared before the loop so that every index into the recorded writes exists. A missing
        // or an extra write is reported here.
        QCOMPARE(writes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(writes[i].Text.startsWith(QLatin1String(expected[i].start)),
                     qPrintable(texts.join(QLatin1Char('\n'))));
            // Asking for a position beyond the end of the parameters gives an empty value instead
            // of a crash, so a write with too few parameters fails the comparison.
            for (const auto &[at, value] : expected[i].values)
                QCOMPARE(writes[i].Params.value(at).toString(), value);
        }
        // The temporary receipt was taken over: its header now reads cancelled.
        const db::ProcedureResult pr = fx.connection->Execute(
                db::ProcedureCall(QStringLiteral("billing..sp_Cash_LoadORNumber")).Text(PR));
        QCOMPARE(pr.First().Text(QStringLiteral("Status")), QStringLiteral("C"));
        QCOMPARE(pr.First().Text(QStringLiteral("AppliedORNumber")), Number);
        // The discharge notice records the receipt's total.
        db::Recordset notice = fx.connection->OpenRecordset(QStringLiteral(
                "SELECT AmountPaid FROM station.tbNurseDischargeNotice WHERE IDNum = '1002'"));
        QCOMPARE(notice.Number(QStringLiteral("AmountPaid")), 370.0);
    }

    // A company payment of 23 lines: three receipts under consecutive numbers, each with
    // its own header and printout; a fault in the third saves none of them.
    void companySplit()
    {
        auto screen = open();
        SelectPaymentCode(*screen, QStringLiteral("CO"));
        QList<Line> lines;
        // The amounts run from 10.00 to 230.00, so each line can be told from the others by its
        // amount. Their sum is 10 times 276, which is 2760. The references are padded to two
        // digits, P01 to P23.
        for (int i = 1; i <= 23; ++i)
            lines << Line {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("BILL %1").arg(i), QString::number(i * 10) + ".00",
                           QString()};
        fillReceipt(*screen, lines, QStringLiteral("ACME CORP"), QStringLiteral("2760.00"));
        // Selected again because fillReceipt() has just set the payment code back to cash.
        SelectPaymentCode(*screen, QStringLiteral("CO"));
        screen->txtIDNum->setText(QStringLiteral("C001"));
        // Cash, check and card over the three receipts: each header takes its share.
        screen->txtCashAmount->setText(QStringLiteral("1000.00"));
        screen->txtCashTendered->setText(QStringLiteral("1100.00"));
        screen->txtCheckAmount->setText(QStringLiteral("1200.00"));
        screen->txtCardAmount->setText(QStringLiteral("560.00"));
        // Only company lines get a writer. Any other kind would get an empty one, which the save
        // refuses, so a result of 0 also shows that all 23 lines were dispatched as company lines.
        screen->LineWriterOverride = [&](PaymentLineKind kind) {
            return kind == PaymentLineKind::Company ? StandInWriter(*screen, true)
                                                    : PaymentLineWriter();
        };
        // QVERIFY cannot be used here because it returns without a value. qFail() records the
        // failure and lets the lambda go on, so the result of the save is still handed back.
        auto save = [&] {
            UiScript script;
            AnswerReceiptInfo(script);
            const ReceiptSaveResult r = screen->SaveReceipt();
            if (!script.Done())
                QTest::qFail("a dialog was not shown", __FILE__, __LINE__);
            return r;
        };
        auto &registry = db::ProcedureRegistry::Instance();
        // This recording is used again further down, where the first write that names the third
        // receipt is looked up to place the fault.
        registry.StartRecording();
        const ReceiptSaveResult result = save();
        registry.StopRecording();
        QCOMPARE(result.Result, 0);

        const QStringList numbers {"OR001001A", "OR001002A", "OR001003A"};
        // Ten lines go on a receipt: 10 to 100 make 550, 110 to 200 make 1550, and the last three,
        // 210, 220 and 230, make 660. Together they are the 2760 of the payment.
        const QList<double> totals {550, 1550, 660};
        // Cash, check, card, tendered and change of each header; the last keeps the save's
        // own change, the tendered amount less the whole total.
        const QList<QList<double>> modes {
                {550, 0, 0, 550, 0}, {450, 1100, 0, 450, 0}, {0, 100, 560, 100, -1660}};
        db::Recordset rs = fx.connection->OpenRecordset(QStringLiteral(
                "SELECT RefNum, Amount, Particulars, PaymentFor, CashAmount, CheckAmount, "
                "CardAmount, CashTendered, ChangeAmount FROM billing.tbCashORMaster "
                "WHERE RefNum LIKE 'OR0010%' ORDER BY RefNum"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!rs.Eof());
            QCOMPARE(rs.Text(QStringLiteral("RefNum")), numbers[i]);
            QCOMPARE(rs.Number(QStringLiteral("Amount")), totals[i]);
            const QList<double> stored {rs.Number(QStringLiteral("CashAmount")),
                                        rs.Number(QStringLiteral("CheckAmount")),
                                        rs.Number(QStringLiteral("CardAmount")),
                                        rs.Number(QStringLiteral("CashTendered")),
                                        rs.Number(QStringLiteral("ChangeAmount"))};
            // The money is used up in the order cash, check, card. The first receipt takes 550 of
            // the 1000 in cash. The second takes the remaining 450 and 1100 of the check. The
            // third takes the last 100 of the check and the 560 by card. The tendered 1100 is
            // shared out as 550, 450 and 100, and the last change is 1100 less 2760.
            QCOMPARE(stored, modes[i]);
            QCOMPARE(rs.Text(QStringLiteral("PaymentFor")), QStringLiteral("HOSPITAL BILLS"));
            // The particulars of each receipt begin with its own first line: P01, P11 and P21.
            // This shows that the list starts anew for each receipt and does not run on from the
            // one before.
            QVERIFY(rs.Text(QStringLiteral("Particulars"))
                            .startsWith(QStringLiteral("P%1;").arg(i * 10 + 1, 2, 10,
                                                                   QLatin1Char('0'))));
            QCOMPARE(Count(*fx.connection, QStringLiteral("billing.tbCashChargeSlips"),
                           QStringLiteral("RefNum"), numbers[i]),
                     i < 2 ? 10 : 3);
            rs.MoveNext();
        }
        // No fourth receipt may follow, for example an empty one made after the last line.
        QVERIFY(rs.Eof());
        QCOMPARE(State().NextORNumber, QStringLiteral("1004"));
        QCOMPARE(QDir(pdfs->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);
        // The company's payment is credited in each patient's bill.
        QCOMPARE(Count(*fx.connection, QStringLiteral("billing.tbBillOPDailyOut"),
                       QStringLiteral("RefNum"), numbers[2]),
                 3);

        // The first write of the third receipt fails: no receipt is left.
        const int third = FirstWriteNaming(numbers[2]);
        QVERIFY(third > 0);
        // This also removes the three PDF files of the good save. The count of 0 at the end
        // therefore means that the failed save printed nothing, not even the two receipts whose
        // writes had gone through.
        putBack();
        db::testing::WriteFault::FailAt(third);
        const ReceiptSaveResult failed = save();
        db::testing::WriteFault::Disarm();
        // -2 is the result when a write fails inside the transaction. A refusal or a cancelled
        // dialog gives 1, and the caller can tell the two apart.
        QCOMPARE(failed.Result, -2);
        // The first two receipts had been written in full before the fault. They are gone because
        // all receipts of a split share one transaction with a single commit.
        QCOMPARE(OursIn(*fx.connection, QStringLiteral("billing.tbCashORMaster")), 0);
        QCOMPARE(OursIn(*fx.connection, QStringLiteral("billing.tbCashChargeSlips")), 0);
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        QCOMPARE(QDir(pdfs->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 0);
    }

    // Rows after the tenth written line that are all 0 make no receipt of their own.
    void companySplitWithoutAmounts()
    {
        auto screen = open();
        QList<Line> lines;
        for (int i = 1; i <= 12; ++i)
            lines << Line {QStringLiteral("P%1").arg(i), QStringLiteral("BILL %1").arg(i),
                           i > 10 ? QStringLiteral("0.00") : QStringLiteral("10.00"), QString()};
        fillReceipt(*screen, lines, QStringLiteral("ACME CORP"), QStringLiteral("100.00"));
        SelectPaymentCode(*screen, QStringLiteral("CO"));
        screen->txtIDNum->setText(QStringLiteral("C001"));
        screen->LineWriterOverride = [&](PaymentLineKind) { return StandInWriter(*screen, true); };
        UiScript script;
        AnswerReceiptInfo(script);
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QCOMPARE(OursIn(*fx.connection, QStringLiteral("billing.tbCashORMaster")), 1);
        // The counter moves by one, so the number of the receipt that was not needed is not lost
        // from the series.
        QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
    }

    // Each paid line's charge-slip row gets its own shares: two lines of one item and
    // amount, and a card-discount line, whose row stores the manual amounts.
    void sharesPerLine()
    {
        // The first two lines agree in slip, item and amount, so an update that looked for its row
        // by those would give both rows the same shares. The save finds the row by receipt and
        // line number, and the different shares of the two lines show it.
        auto screen = open();
        fillReceipt(*screen,
                    {{"CS1", "CBC", "100.00", "LB001"},
                     {"CS1", "CBC", "100.00", "LB001"},
                     {"CS2", "CARD LINE", "80.00", "LB002"}},
                    QStringLiteral("JUAN"), QStringLiteral("280.00"));
        const QStringList shares {"10.00", "1.00", "20.00", "2.00", "30.00", "3.00"};
        // The list holds pairs of a patient share and a doctor share. Row r takes the entries 2r-2
        // and 2r-1, so row 2 takes the entries 2 and 3, "20.00" and "2.00".
        for (int row = 1; row <= 3; ++row) {
            screen->grdSlips->SetText(row, slip::PxLoyaltyAmount, shares[2 * row - 2]);
            screen->grdSlips->SetText(row, slip::DrLoyaltyAmount, shares[2 * row - 1]);
        }
        screen->grdSlips->SetText(3, slip::CardNum, QStringLiteral("C1"));
        screen->grdSlips->SetText(3, slip::CardDiscount, QStringLiteral("20"));
        screen->grdSlips->SetText(3, slip::CashPrice, QStringLiteral("100"));
        screen->CurrentSlipManuGross = db::Currency::FromWhole(500);
        screen->CurrentSlipManuDiscount = db::Currency::FromWhole(100);
        UiScript script;
        AnswerReceiptInfo(script);
        QCOMPARE(screen->SaveReceipt().Result, 0);
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT LineNo, HospitalShare, DoctorShareTax, Amount, "
                               "DiscountAmount, NetAmount, CardDiscountAmount, CashPrice, "
                               "CardDiscount FROM billing.tbCashChargeSlips WHERE refnum = ? "
                               "ORDER BY LineNo"),
                {Number});
        // The figures stand in the order in which the loop below reads the columns: line number,
        // the two shares, amount, discount, net, card discount amount, cash price and card
        // discount. A new column has to go to the same place in both lists.
        const QList<QList<double>> expected {{1, 10, 1, 100, 0, 100, 0, 0, 0},
                                             {2, 20, 2, 100, 0, 100, 0, 0, 0},
                                             {3, 30, 3, 500, 100, 400, 20, 100, 20}};
        for (const QList<double> &row : expected) {
            QVERIFY(!rs.Eof());
            QList<double> got;
            for (const char *c :
                 {"LineNo", "HospitalShare", "DoctorShareTax", "Amount", "DiscountAmount",
                  "NetAmount", "CardDiscountAmount", "CashPrice", "CardDiscount"})
                got << rs.Number(QLatin1String(c));
            QCOMPARE(got, row);
            rs.MoveNext();
        }
    }

    // A dialog cancelled before the transaction: not saved, nothing written, and no
    // transaction open while the dialogs wait.
    void cancelledDialogs_data()
    {
        QTest::addColumn<bool>("cancelInfo");
        QTest::newRow("receipt information") << true;
        QTest::newRow("debit card") << false;
    }

    // The save asks its questions first and opens the transaction afterwards, so that no rows stay
    // locked while a cashier thinks. The test looks at the connection from inside each dialog, the
    // one moment at which an early transaction could be seen.
    void cancelledDialogs()
    {
        QFETCH(bool, cancelInfo);
        State().IsAllowDebitCard = true;
        auto screen = open();
        fillReceipt(*screen, {{"CS1", "CBC", "100.00", "LB001"}}, QStringLiteral("JUAN"),
                    QStringLiteral("100.00"));
        // Without a hospital number the debit-card dialog would not come up, and the second data
        // row would have nothing to cancel.
        screen->PatientHospNum = QStringLiteral("100002");
        QList<bool> openMeanwhile;
        auto inTransaction = [&] { openMeanwhile << screen->EntryConnection->InTransaction(); };
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [&](QWidget *d) {
            inTransaction();
            ui::testing::Press(
                    d, cancelInfo ? QStringLiteral("cmdCancel") : QStringLiteral("cmdAccept"));
        });
        // The second dialog is expected only when the first is accepted. Expecting it in the other
        // case would leave the script unfinished, because the save ends at the first cancel.
        if (!cancelInfo)
            script.ExpectDialog(QStringLiteral("frmDebitCardInfo"), [&](QWidget *d) {
                inTransaction();
                ui::testing::Press(d, QStringLiteral("cmdCancel"));
            });
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        const ReceiptSaveResult result = screen->SaveReceipt();
        registry.StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 1);
        QVERIFY(registry.RecordedWrites().isEmpty());
        // Compares the number of dialogs and their findings at once: one or two entries, each of
        // them false. A dialog that was skipped makes the list too short and fails here as well.
        QCOMPARE(openMeanwhile, QList<bool>(cancelInfo ? 1 : 2, false));
        QVERIFY(!screen->EntryConnection->InTransaction());
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
    }

    // Refusals before any dialog: the message, the result, nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("item without revenue")
                << "blankrevenue" << 1
                << "You Cannot Save With Blank Revenue.\nPlease Verify Your Entry Before "
                   "Proceeding!"
                << int(ui::Critical) << "Message Alert!";
        QTest::newRow("deposit without transaction code")
                << "deposit" << 1
                << "Revenue Transaction Code is missing in the current process. Please Hit the "
                   "Reset Button to Start Over."
                << int(ui::Critical) << "IMPORTANT!";
        QTest::newRow("a line without its writer")
                << "nowriter" << 1 << "This kind of payment line cannot be saved yet."
                << int(ui::Information) << "";
        QTest::newRow("loyalty-card hospital")
                << "loyalty" << 1 << "Receipts of a loyalty-card hospital cannot be saved yet."
                << int(ui::Information) << "";
        // The empty message text means that no box is expected at all. This case has its own
        // result, -1, and still has to give a reason.
        QTest::newRow("tendered not a number") << "tendered" << -1 << "" << 0 << "";
    }

    // Each case starts from a receipt that could be saved and spoils one thing, so the refusal can
    // have no other cause. No dialog answer is queued, because every refusal has to come before
    // the receipt information is asked for.
    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(int, result);
        QFETCH(QString, box);
        QFETCH(int, style);
        QFETCH(QString, title);
        auto screen = open();
        fillReceipt(*screen, {{"CS1", "CBC", "100.00", "LB001"}}, QStringLiteral("JUAN"),
                    QStringLiteral("100.00"));
        // Row 1 is a complete item, and row 2 has an item code but no department code. The good
        // row in front makes sure that the check goes on past the first row.
        if (change == QLatin1String("blankrevenue")) {
            screen->grdPentry->SetRows(3);
            screen->grdPentry->SetText(1, pentry::DeptCode, QStringLiteral("LB"));
            screen->grdPentry->SetText(1, pentry::ItemCode, QStringLiteral("LB001"));
            screen->grdPentry->SetText(2, pentry::ItemCode, QStringLiteral("LB002"));
        } else if (change == QLatin1String("deposit")) {
            // The transaction code is cleared after the payment code is selected, so that nothing
            // the selection puts in the box is left to hide the gap.
            SelectPaymentCode(*screen, QStringLiteral("DE"));
            screen->txtTransCode->clear();
        } else if (change == QLatin1String("nowriter")) {
            screen->LineWriterOverride = [](PaymentLineKind) { return PaymentLineWriter(); };
        } else if (change == QLatin1String("loyalty")) {
            State().IsLoyaltyCard = true;
            screen->LoyaltySteps = LoyaltySaveSteps(); // a screen whose steps are missing
        } else if (change == QLatin1String("tendered")) {
            screen->txtCashTendered->setText(QStringLiteral("12abc"));
        }
        UiScript script;
        // An empty title in the data stands for the application's own title, which is known only
        // at run time. With no message text nothing is queued, and the count of shown boxes
        // further down must then be 0.
        if (!box.isEmpty())
            script.ExpectBox(box, style, title.isEmpty() ? settings::ApplicationTitle() : title,
                             ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        const ReceiptSaveResult saved = screen->SaveReceipt();
        registry.StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), box.isEmpty() ? 0 : 1);
        QCOMPARE(saved.Result, result);
        QVERIFY(!saved.Reason.isEmpty());
        QVERIFY(registry.RecordedWrites().isEmpty());
    }

    // A number another terminal saved while the dialog waited: refused inside the
    // transaction, and the next free number is shown.
    void numberTakenMeanwhile()
    {
        auto screen = open();
        fillReceipt(*screen, {{"CS1", "CBC", "100.00", "LB001"}}, QStringLiteral("JUAN"),
                    QStringLiteral("100.00"));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [&](QWidget *d) {
            // The number is taken through a second connection while the dialog is open, as another
            // terminal would do it. A check made before the dialog would still have found the
            // number free, so the refusal has to come from a check made after it.
            std::unique_ptr<db::Connection> other = db::OpenLike(*fx.connection);
            other->Execute(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                          "VALUES (?, '0001')"),
                           {Number});
            ui::testing::Press(d, QStringLiteral("cmdAccept"));
        });
        // Two boxes with the same text but a different style and title: the first refuses the
        // save, the second comes from the search for the next free number, which meets the same
        // used one. The name in them belongs to user 0001, whom the inserted row gives as its
        // owner.
        script.ExpectBox(Number + QStringLiteral(" was already used by Maria S. Reyes"),
                         ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
        // The next number skips it, as it tells.
        script.ExpectBox(Number + QStringLiteral(" was already used by Maria S. Reyes"),
                         ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
        const ReceiptSaveResult result = screen->SaveReceipt();
        QVERIFY(script.Done());
        // The result is 1, as for a refusal, and not -2, although the transaction was already
        // open. The header is not counted afterwards, since the one on file belongs to the other
        // terminal; the charge slips show that this save left nothing.
        QCOMPARE(result.Result, 1);
        QCOMPARE(screen->txtRefNum->text(), QStringLiteral("OR001002A"));
        QCOMPARE(Count(*fx.connection, QStringLiteral("billing.tbCashChargeSlips"),
                       QStringLiteral("RefNum"), Number),
                 0);
    }

    // A saved receipt is found by number with its payor as the builders store it, and its
    // printout shows the number, the payor, the lines and the total.
    void savedReceiptReadBackAndPrinted()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto screen = open();
        // The payor contains characters that have a meaning in SQL text: a quote, a semicolon and
        // comment dashes. The quote is stored as a backtick and the rest has to come back
        // unchanged, both from the table and on paper.
        const QString payor = QStringLiteral("O'NEIL; -- ##");
        fillReceipt(*screen,
                    {{"CS1", "COMPLETE BLOOD COUNT", "250.00", "LB001"},
                     {"CS2", "URINALYSIS", "120.00", "LB002"}},
                    payor, QStringLiteral("370.00"));
        UiScript script;
        AnswerReceiptInfo(script);
        QCOMPARE(screen->SaveReceipt().Result, 0);
        // A separate object reads the receipt by its number, so the values come from the database
        // and not from the screen that saved them.
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(Number);
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.PaymentFrom(), QStringLiteral("O`NEIL; -- ##"));
        QCOMPARE(receipt.Amount(), db::Currency::FromWhole(370));
        QCOMPARE(receipt.Status(), QString());
        // Reads the text of every printout in the folder. That is this one receipt, because init()
        // has emptied the folder before the test.
        const QString text = testsupport::PdfFolderText(pdfs->path());
        for (const char *expected : {"No. OR001001A", "O`NEIL; -- ##", "COMPLETE BLOOD COUNT",
                                     "URINALYSIS", "TOTAL 370.00"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(expected + (" in: " + text)));
    }

    // What the save gives the print job, by payment code, client, series and setting.
    void printedHeader_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("directSetting");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("paymentOf");
        QTest::addColumn<QString>("paymentType");
        QTest::addColumn<QString>("room");
        // 300 characters are more than the 255 the text may have. For the code "IN" the cut leaves
        // the first 255 characters of the reference, and the payor's name that would follow is
        // lost completely.
        const QString longRef(300, QLatin1Char('R'));
        QTest::newRow("cash, one series") << "CA"
                                          << "DEMO"
                                          << "" << true << "CS1"
                                          << "CS1"
                                          << "NV"
                                          << "301-A";
        QTest::newRow("deposit names the payor") << "DE"
                                                 << "DEMO"
                                                 << "" << false << "CS1"
                                                 << "CS1 of JUAN"
                                                 << "NV"
                                                 << "301-A";
        QTest::newRow("VAT series") << "CA"
                                    << "DEMO"
                                    << "vat" << true << "CS1"
                                    << "CS1"
                                    << "V"
                                    << "301-A";
        QTest::newRow("sponsor series") << "CA"
                                        << "DEMO"
                                        << "mirvane" << true << "CS1"
                                        << "CS1"
                                        << "MIRVANE"
                                        << "301-A";
        QTest::newRow("IPU: the line's code") << "CA"
                                              << "IPU"
                                              << "" << true << "CS1"
                                              << "CS1"
                                              << "LB"
                                              << "301-A";
        QTest::newRow("company: no room, no payor") << "CO"
                                                    << "DEMO"
                                                    << "" << true << "P01"
                                                    << "HOSPITAL BILLS"
                                                    << "NV"
                                                    << "";
        QTest::newRow("cut to 255: the payor goes")
                << "IN"
                << "DEMO"
                << "" << true << longRef << longRef.left(255) << "NV"
                << "301-A";
        QTest::newRow("K7WE") << "CA"
                              << "K7WE"
                              << "" << true << "CS1"
                              << "CS1"
                              << "NV"
                              << "301-A";
    }

    // The printing itself is replaced by a function that reads the job, so the test sees exactly
    // what the save hands over. Each data row changes the payment code, the client, the series or
    // the print setting, and gives the job values that follow from it.
    void printedHeader()
    {
        QFETCH(QString, code);
        QFETCH(QString, client);
        QFETCH(QString, option);
        QFETCH(bool, directSetting);
        QFETCH(QString, reference);
        QFETCH(QString, paymentOf);
        QFETCH(QString, paymentType);
        QFETCH(QString, room);
        RuntimeState &st = State();
        st.ClientName = client;
        st.IsSepORVAT = !option.isEmpty();
        st.DirectPrint = directSetting;
        // The other two series get the same suffix and next number as the usual one. The receipt
        // number can then stay OR001001A whichever series a data row selects.
        st.SuffixV = QStringLiteral("A");
        st.NextORNumberV = QStringLiteral("1001");
        st.SuffixMrv = QStringLiteral("A");
        st.NextORNumberMrv = QStringLiteral("1001");
        auto screen = open();
        fillReceipt(*screen, {{reference, "CBC", "100.00", "LB001"}}, QStringLiteral("JUAN"),
                    QStringLiteral("100.00"));
        SelectPaymentCode(*screen, code);
        if (option == QLatin1String("vat"))
            screen->optVat->setChecked(true);
        else if (option == QLatin1String("mirvane"))
            screen->optMirvane->setChecked(true);
        else if (!option.isEmpty())
            screen->optNonVat->setChecked(true);
        // Written again after the payment code and the series have been chosen, so that the save
        // starts from the number the test compares with, whatever those choices did to the box.
        screen->txtRefNum->setText(Number);
        // A deposit without a transaction code is refused before the transaction, as refusals()
        // shows, so this case needs one to get as far as printing.
        if (code == QLatin1String("DE"))
            screen->txtTransCode->setText(QStringLiteral("DE"));
        // A check amount of "0.00" still gives the check mode "*", while the empty card amount
        // gives an empty mode. The mark follows from the box being filled and not from the amount
        // being above zero.
        screen->txtCheckAmount->setText(QStringLiteral("0.00"));
        screen->PatientRoomID = QStringLiteral("301-A");
        screen->grdSlips->SetText(1, slip::DiscCode, QStringLiteral("SD"));
        QStringList got;
        int bufferRows = -1;
        QString bufferAccount;
        screen->PrintReceiptOverride = [&](clsReceiptPrinting &job) {
            got << job.ReceiptNum() << job.Payor() << job.PaymentOf() << job.PaymentType()
                << job.RoomID() << job.CashMode() << job.CheckMode() << job.CreditCardMode()
                << db::PlainText(job.TotalAmount()) << db::PlainText(job.ChangeAmount())
                << (job.DirectPrint() ? "direct" : "viewer") << job.Cashier() << job.CheckerID()
                << job.DiscountCode() << job.RevenueID() << job.ItemID();
            db::Recordset rs = fx.connection->OpenRecordset(QStringLiteral(
                    "SELECT count(*) AS N, max(AccountCode) AS A FROM billing.tbCashDumpOR "
                    "WHERE userid = '0001' AND LineNumber < 99"));
            bufferRows = int(rs.Number(QStringLiteral("N")));
            bufferAccount = rs.Text(QStringLiteral("A"));
        };
        UiScript script;
        AnswerReceiptInfo(script);
        const ReceiptSaveResult result = screen->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 0);
        const bool ipu = client == QLatin1String("IPU");
        const bool k7we = client == QLatin1String("K7WE");
        // The list follows the order in which the override collects the values. The client IPU
        // gets the cashier in the same short form as the checker, and K7WE is the one client whose
        // job carries the item's ID. The change is 0 because 100.00 was tendered for a total of
        // 100.00.
        QCOMPARE(got,
                 (QStringList {Number, "JUAN", paymentOf, paymentType, room, "*", "*", "", "100",
                               "0", directSetting ? "direct" : "viewer",
                               ipu ? "MSR" : "Maria S. Reyes", "MSR", "SD", "LB",
                               k7we ? "LB001" : ""}));
        // The job's lines are in the buffer when it prints; K7WE's carry the item.
        QCOMPARE(bufferRows, 1);
        QCOMPARE(bufferAccount, k7we ? QStringLiteral("LB001") : QStringLiteral("4-01-200"));
    }

    // The receipts of a split print in order after the one commit, all but the last at
    // once; a failed printout keeps the receipts, says why, and the next still prints.
    void splitPrintsInOrder()
    {
        // The setting asks for the viewer, but the first receipt must still go directly to the
        // printer, and only the last one of the split follows the setting. With the setting left
        // on, both would read "direct" and the test would prove nothing.
        State().DirectPrint = false;
        auto screen = open();
        QList<Line> lines;
        // Eleven lines of 10.00 make a receipt of 100 with ten lines and one of 10 with a single
        // line, the smallest split there is.
        for (int i = 1; i <= 11; ++i)
            lines << Line {QStringLiteral("P%1").arg(i), QStringLiteral("BILL %1").arg(i),
                           QStringLiteral("10.00"), QString()};
        fillReceipt(*screen, lines, QStringLiteral("ACME CORP"), QStringLiteral("110.00"));
        SelectPaymentCode(*screen, QStringLiteral("CO"));
        // Row 10 is the last line of the first receipt. Its code gives that receipt the payment
        // type CP, while the second receipt stays at NV, so the type is worked out for each
        // receipt separately.
        screen->grdSlips->SetText(10, slip::Code, QStringLiteral("CP"));
        QStringList printed;
        screen->PrintReceiptOverride = [&](clsReceiptPrinting &job) {
            QVERIFY(!screen->EntryConnection->InTransaction());
            printed << job.ReceiptNum() + (job.DirectPrint() ? " direct " : " viewer ")
                            + job.PaymentType() + QLatin1Char(' ')
                            + db::PlainText(job.TotalAmount());
            // Thrown after the receipt has been added to the list, so the list shows that the
            // failed printout was tried. The error must not reach the caller as a failed save,
            // because both receipts are already committed.
            if (printed.size() == 1)
                throw db::DbError(13, QStringLiteral("Printer"), QStringLiteral("printer offline"));
        };
        UiScript script;
        AnswerReceiptInfo(script);
        const ReceiptSaveResult result = screen->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Reason, QStringLiteral("printer offline"));
        QCOMPARE(printed, (QStringList {"OR001001A direct CP 100", "OR001002A viewer NV 10"}));
        QCOMPARE(OursIn(*fx.connection, QStringLiteral("billing.tbCashORMaster")), 2);
        // The print job is released at the end even though one printout failed, so a later save
        // cannot add its lines to an old job.
        QVERIFY(!screen->ReceiptJob);
    }

    // The line dispatch: the first test that holds picks the writer.
    void lineDispatch_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("fromCharge");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("walkIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("walkInAfter");
        // The kinds are stored as plain numbers, which a test data column can hold without
        // registering the enum as a type.
        const int deposit = int(PaymentLineKind::Deposit), bill = int(PaymentLineKind::Bill),
                  company = int(PaymentLineKind::Company), cash = int(PaymentLineKind::CashCharge),
                  manual = int(PaymentLineKind::Manual), package = int(PaymentLineKind::Package),
                  chargeSlip = int(PaymentLineKind::ChargeSlip),
                  charge = int(PaymentLineKind::Charge);
        // Every other condition is set as well: marker, package, charge slip, cash payee, pharmacy
        // and walk-in. That the line still goes to the deposit writer shows that the payment code
        // is tested before all of them. The walk-in flag is not used up by this.
        QTest::newRow("other charges") << "OT"
                                       << "*"
                                       << "PK1"
                                       << "Y"
                                       << "CASH"
                                       << "PH" << true << deposit << true;
        QTest::newRow("partial payment") << "PA"
                                         << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "" << false << deposit << false;
        QTest::newRow("deposit") << "DE"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "" << false << deposit << false;
        QTest::newRow("in-patient bill") << "IN"
                                         << "*"
                                         << "PK1"
                                         << ""
                                         << ""
                                         << "" << true << bill << true;
        QTest::newRow("out-patient bill") << "OP"
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "" << false << bill << false;
        QTest::newRow("lump sum") << "LU"
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "" << false << bill << false;
        QTest::newRow("company") << "CO"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "" << true << company << true;
        // A walk-in's typed line goes to the cash writer and takes the flag with it. Package and
        // charge slip are filled too, but without the marker they do not count.
        QTest::newRow("walk-in's first typed line") << "CA"
                                                    << ""
                                                    << "PK1"
                                                    << "Y"
                                                    << ""
                                                    << "" << true << cash << false;
        QTest::newRow("typed line") << "CA"
                                    << ""
                                    << ""
                                    << ""
                                    << "CASH"
                                    << "" << false << manual << false;
        // The spaces around the package code do not matter, and a package comes before a charge
        // slip, a cash payee and the pharmacy. The walk-in flag stays, because the line was not
        // typed.
        QTest::newRow("package before charge slip") << "CA"
                                                    << "*"
                                                    << " PK1 "
                                                    << "Y"
                                                    << "CASH"
                                                    << "PH" << true << package << true;
        // A package code of one space counts as none, so the next test in the order decides. The
        // line also has a cash payee and a pharmacy source, and the charge slip still wins over
        // both.
        QTest::newRow("charge slip before cash") << "CA"
                                                 << "*"
                                                 << " "
                                                 << "Y"
                                                 << "CASH"
                                                 << "PH" << false << chargeSlip << false;
        QTest::newRow("cash payee") << "CA"
                                    << "*"
                                    << ""
                                    << ""
                                    << "CASH"
                                    << "" << false << cash << false;
        QTest::newRow("pharmacy") << "CA"
                                  << "*"
                                  << ""
                                  << ""
                                  << "1001"
                                  << "PH" << false << cash << false;
        // What is left when no earlier test holds: a marked line without a package, not from a
        // charge slip, with a real ID number and a source other than the pharmacy.
        QTest::newRow("registered patient's assessment") << "CA"
                                                         << "*"
                                                         << ""
                                                         << "N"
                                                         << "1001"
                                                         << "LB" << false << charge << false;
    }

    // Calls the dispatch directly on a grid with a single line and saves nothing. The walk-in flag
    // is passed by reference and may be cleared by the call, so its value afterwards is compared
    // as well as the kind.
    void lineDispatch()
    {
        QFETCH(QString, code);
        QFETCH(QString, marker);
        QFETCH(QString, package);
        QFETCH(QString, fromCharge);
        QFETCH(QString, idNum);
        QFETCH(QString, source);
        QFETCH(bool, walkIn);
        QFETCH(int, kind);
        QFETCH(bool, walkInAfter);
        State().ClientName = QStringLiteral("GAVREN"); // the client with other charges
        auto screen = open();
        SelectPaymentCode(*screen, code);
        FlexGrid *g = screen->grdSlips;
        g->SetRows(2);
        g->SetText(1, slip::Marker, marker);
        g->SetText(1, slip::PackageCode, package);
        g->SetText(1, slip::FromCharge, fromCharge);
        g->SetText(1, slip::IDNum, idNum);
        g->SetText(1, slip::SourceID, source);
        QCOMPARE(int(screen->DispatchLine(1, walkIn)), kind);
        QCOMPARE(walkIn, walkInAfter);
    }

    // Through the Save command: a writer's failure is told with its reason and the entry
    // stays for another try.
    void saveCommandTellsTheFailure()
    {
        auto screen = open();
        fillReceipt(*screen, {{"CS1", "CBC", "100.00", "LB001"}}, QStringLiteral("JUAN"),
                    QStringLiteral("100.00"));
        // The writer is found without trouble and fails when it runs, that is, inside the open
        // transaction and after the dialog was accepted. An empty writer would be refused much
        // earlier, with another message.
        screen->LineWriterOverride = [](PaymentLineKind) {
            return [](int, const QString &) {
                throw db::DbError(547, QStringLiteral("Embedded"),
                                  QStringLiteral("The item is not on file."));
            };
        };
        UiScript script;
        AnswerReceiptInfo(script);
        script.ExpectBox(QStringLiteral("Saving of data is not successful. Please save the data "
                                        "again.\nThe item is not on file."),
                         ui::Exclamation, settings::ApplicationTitle(), ui::Answer::OK);
        // Goes through the command and not through SaveReceipt(), because the command is what
        // turns the result and its reason into the message box.
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("JUAN"));
        QCOMPARE(screen->txtRefNum->text(), Number);
        // After the failure the transaction must be closed, or the next try would start inside the
        // old one.
        QVERIFY(!screen->EntryConnection->InTransaction());
        QCOMPARE(OursIn(*fx.connection, QStringLiteral("billing.tbCashORMaster")), 0);
    }

    // A walk-in's first typed line goes to the cash writer, the next to the typed-line
    // writer; a failed save gives the walk-in back, so the retry dispatches the same way.
    void walkInLines()
    {
        auto screen = open();
        fillReceipt(*screen, {{"", "ITEM A", "50.00", "X1"}, {"", "ITEM B", "60.00", "X2"}},
                    QStringLiteral("JUAN"), QStringLiteral("110.00"));
        // FillLines() marks its lines as loaded from slips. Without the marker they count as
        // typed, which is what makes the walk-in flag matter.
        for (int row : {1, 2})
            screen->grdSlips->SetText(row, slip::Marker, QString());
        screen->IsWalkInItems = true;
        QList<PaymentLineKind> kinds;
        bool fail = true;
        // The kind is captured by value because the parameter is gone by the time the writer runs.
        // The other variables outlive both saves and are held by reference.
        screen->LineWriterOverride = [&](PaymentLineKind kind) -> PaymentLineWriter {
            return [&, kind](int row, const QString &refNum) {
                kinds << kind;
                StandInWriter (*screen)(row, refNum);
                // The fault comes after the second line's payment record is written. By then the
                // first line has already used up the walk-in flag, so the save has something to
                // give back.
                if (fail && kinds.size() == 2)
                    throw db::DbError(13, QStringLiteral("Embedded"), QStringLiteral("full"));
            };
        };
        // The same screen is saved twice with no putBack() in between. The rollback alone has to
        // free the number and restore the flag, as it would for a cashier who tries again.
        for (int attempt : {0, 1}) {
            UiScript script;
            AnswerReceiptInfo(script);
            QCOMPARE(screen->SaveReceipt().Result, attempt == 0 ? -2 : 0);
            QVERIFY(script.Done());
            QCOMPARE(kinds,
                     (QList<PaymentLineKind> {PaymentLineKind::CashCharge,
                                              PaymentLineKind::Manual}));
            // After the failed try the flag is on again, and after the successful one it is off.
            // If it stayed off after the failure, the retry would send the first line to the
            // typed-line writer.
            QCOMPARE(screen->IsWalkInItems, attempt == 0);
            kinds.clear();
            fail = false;
        }
    }

    // A loyalty-card hospital's five steps run where the save gives them their place; a
    // refused senior question stops the save before any write.
    void loyaltySteps_data()
    {
        QTest::addColumn<bool>("senior");
        QTest::newRow("saved") << true;
        QTest::newRow("no senior ID") << false;
    }

    // The hooks write nothing themselves; each notes its name, its arguments and whether a
    // transaction is open. The resulting list shows the order of the steps and on which side of
    // the transaction's start each one runs.
    void loyaltySteps()
    {
        QFETCH(bool, senior);
        State().IsLoyaltyCard = true;
        auto screen = open();
        // The middle line has an amount of 0.00. Its figures are still worked out before the save,
        // but it gets no deduction, and the card transaction still names row 3 as the last one.
        fillReceipt(*screen,
                    {{"CS1", "CBC", "100.00", "LB001"},
                     {"CS2", "FREE", "0.00", "LB002"},
                     {"CS3", "URINALYSIS", "50.00", "LB003"}},
                    QStringLiteral("JUAN"), QStringLiteral("150.00"));
        QStringList steps;
        auto inTransaction = [&] {
            return screen->EntryConnection->InTransaction() ? QStringLiteral(" in") : QString();
        };
        LoyaltySaveSteps &hooks = screen->LoyaltySteps;
        hooks.RowFigures
                = [&](int row) { steps << QStringLiteral("row %1").arg(row) + inTransaction(); };
        hooks.SeniorQuestion = [&] {
            steps << QStringLiteral("senior") + inTransaction();
            return senior;
        };
        hooks.Start = [&](const QString &refNum) { steps << "start " + refNum + inTransaction(); };
        hooks.LineDeductions = [&](int row, const QString &refNum) {
            steps << QStringLiteral("deduct %1 ").arg(row) + refNum + inTransaction();
        };
        hooks.CardTransaction = [&](int lastRow, const QString &refNum) {
            steps << QStringLiteral("card %1 ").arg(lastRow) + refNum + inTransaction();
        };
        UiScript script;
        AnswerReceiptInfo(script);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        const ReceiptSaveResult result = screen->SaveReceipt();
        registry.StopRecording();
        // Holds in the refused case too: the receipt information was asked for although the save
        // then stopped. The senior question therefore comes after that dialog and before the
        // transaction.
        QVERIFY(script.Done());
        // The row figures and the senior question carry no " in", so they run while no transaction
        // is open. The remaining steps carry it, and what they write would be rolled back with the
        // receipt.
        QStringList expected {"row 1", "row 2", "row 3", "senior"};
        if (senior)
            expected << "start OR001001A in"
                     << "deduct 1 OR001001A in"
                     << "deduct 3 OR001001A in"
                     << "card 3 OR001001A in";
        QCOMPARE(steps, expected);
        QCOMPARE(result.Result, senior ? 0 : 1);
        // Writes must be present exactly when the senior question was accepted, so this one line
        // checks both cases.
        QCOMPARE(registry.RecordedWrites().isEmpty(), !senior);
    }
};

// Creates the application object that the widgets need and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_receiptsave)
#include "tst_receiptsave.moc"
