// The manual receipt's numbers and its save: the booklet number typed and proposed, the
// Save command's checks (a number not of the booklet's form among them), a typed line saved through its writer, the save under a fault at
// each write (also of a deposit, a bill and a company line), a number taken meanwhile, and
// a company payment over several receipts.
#include "controls/FlexGrid.h"
#include "entry/frmManualOREntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ManualReceipts.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/WriterRuns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// putBack sets the booklet's counter to 5 and its suffix to M, and the digits are padded to five,
// so this is the number a save in these tests goes out under unless a test changes either of the
// two.
const QString Number = QStringLiteral("OR00005M");
// The temporary receipt that faultAtEachWrite applies. It does not match the pattern OR0%M, so
// putBack has to delete and insert it by name.
const QString PR = QStringLiteral("PR0000045A");

// The argument sql is what follows FROM: the table and, where needed, a WHERE clause whose
// question marks take the values in order. Table and column names cannot be bound, so callers join
// them into the text and pass only data through values.
int Count(db::Connection &c, const QString &sql, const QVariantList &values)
{
    db::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM ") + sql, values);
    return int(rs.Number(QStringLiteral("N")));
}

// The values of the recorded calls of one procedure, in order.
QList<QStringList> CallsOf(const QList<db::RecordedCall> &calls, const QString &name)
{
    // A procedure that was not called gives an empty list, so a test should compare the size
    // before it indexes the result. Names match without regard to case, because the writers spell
    // the database part both as billing and as BILLING.
    QList<QStringList> out;
    for (const db::RecordedCall &c : calls)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            out << CallTexts(c);
    return out;
}

} // namespace

// Drives the manual receipt screen against a real database connection. init signs in and brings
// the stored rows and the booklet counter to one known state, a test fills the screen through the
// helpers below, and cleanup restores that state even after a failure. Boxes are answered by a
// UiScript, and two overrides on the screen stand in for the save and the printing where a test
// needs to watch or replace them. State() is shared by the whole program, so a test that changes
// it relies on cleanup to reset it.
class tst_manualsave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The screen is created but not shown, which is enough for tests that set its fields directly.
    // The payment code is selected before anything is typed, and CA is the code of the plain cash
    // receipts here.
    std::unique_ptr<PaymentEntry> open(const QString &code = QStringLiteral("CA"))
    {
        auto screen = std::make_unique<frmManualOREntry>();
        SelectPaymentCode(*screen, code);
        return screen;
    }

    // The screen shown with the demo charge slip and package typed in as lines; null when
    // typing them failed.
    std::unique_ptr<PaymentEntry> openWithDemoSlips()
    {
        // Set before the screen exists, so that the permission is in force from its construction
        // on. ResetState in cleanup takes it away again.
        State().IsAllowChargeSlip = true;
        auto s = open();
        s->show();
        TypeDemoSlips(*s, Number);
        // A failed check inside TypeDemoSlips returns only from that helper, not from the test.
        // Asking QTest here turns the failure into a null pointer, and callers must then return at
        // once; the failure itself is already recorded.
        return QTest::currentTestFailed() ? nullptr : std::move(s);
    }

    // A typed cash line: slip ".1", laboratory LB001 for 500.00 less a 10% discount of 50.
    void typedLine(PaymentEntry &s, int row = 1)
    {
        // Row 0 of the grid is not a receipt line, so a line at row 1 needs two rows. SetRows also
        // makes this the last row of the grid.
        s.grdSlips->SetRows(row + 1);
        s.SetLineText(row, slip::Reference, QStringLiteral(".1"));
        s.SetLineText(row, slip::Code, QStringLiteral("LB"));
        s.SetLineText(row, slip::Description, QStringLiteral("LABORATORY"));
        // Nothing is worked out here: amount, percentage, discount and net are typed as separate
        // texts and must agree by hand, 500.00 at 10% giving 50.00 off and 450.00 net. A change to
        // one of them means changing the others and the total passed to payment.
        s.SetLineText(row, slip::Amount, QStringLiteral("500.00"));
        s.SetLineText(row, slip::DiscCode, QStringLiteral("SC"));
        s.SetLineText(row, slip::Percent, QStringLiteral("10"));
        s.SetLineText(row, slip::DiscAmount, QStringLiteral("50.00"));
        s.SetLineText(row, slip::Net, QStringLiteral("450.00"));
        s.SetLineText(row, slip::ItemID, QStringLiteral("LB001"));
        s.SetLineText(row, slip::DrCr, QStringLiteral("D"));
        s.SetLineText(row, slip::SourceID, QStringLiteral("LB"));
        s.SetLineText(row, slip::MSS, QStringLiteral("SC SENIOR CITIZEN"));
    }

    // Writes the same total as the charges and as the payment, so the Save command's comparison of
    // the two passes by default. Cash and card should add up to it, as 350 and 100.00 do for
    // 450.00. An empty text for either means that mode of payment is not used.
    void payment(PaymentEntry &s, const QString &total, const QString &cash,
                 const QString &card = QString())
    {
        s.txtTotalAmount->setText(total);
        s.txtTotalPayment->setText(total);
        s.txtPatientName->setText(QStringLiteral("TEST PAYOR"));
        s.txtIDNum->setText(QStringLiteral("CASH"));
        s.txtCashAmount->setText(cash);
        // The 500 tendered covers the amounts up to 450 used with a typed line. A test with a
        // larger total sets this field again after calling payment.
        s.txtCashTendered->setText(cash.isEmpty() ? QString() : QStringLiteral("500"));
        s.txtCardAmount->setText(card);
        s.txtRefNum->setText(Number);
    }

    // Returns the booklet to its state before a save. OR00001M is spared in each delete, because
    // tests count on it as a number already on file. Since it can run repeatedly, the fault tests
    // use it between attempts as well as init and cleanup.
    void putBack()
    {
        // The placeholder %2 is filled twice with the same column name. The percent sign in OR0%M
        // is not followed by a digit, so arg leaves it alone and it reaches the database as the
        // LIKE wildcard.
        for (const auto &[table, column] : testsupport::ReceiptRowTables())
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 LIKE 'OR0%M' AND %2 <> 'OR00001M'")
                            .arg(QLatin1String(table), QLatin1String(column)));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum LIKE 'OR0%M' "
                               "AND RefNum <> 'OR00001M'"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = "
                               "'0001'"));
        // A completed save sets this temporary receipt's Status to C. Deleting and inserting it
        // makes it open again with an empty Status, and also avoids a second row when it is still
        // there.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = ?"), {PR});
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Amount, UserID, "
                               "Status) VALUES (?, 100, '0001', '')"),
                {PR});
        // The counter is held in memory as well as being reflected in the stored receipts, so
        // deleting rows is not enough. After a save it stands at 6, and the next attempt would go
        // out under OR00006M instead of Number.
        RuntimeState &st = State();
        st.NextManualORNumber = QStringLiteral("5");
        st.ManualSuffix = QStringLiteral("M");
    }

    // The demo charge slip and package open again, the test's two assessments unpaid, and
    // no communication, stock-card or department record of the receipt.
    void putBackLoadedSlips()
    {
        // These tables are keyed here by the one receipt number the loaded-slip tests save under.
        // A test that saves such slips under a different number would have to clear its own rows.
        for (const char *table : {"billing.tbcashcommunication", "billing.tbPharmaCardStockcard",
                                  "inventory.TBINVSTOCKCARD"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum = ?").arg(QLatin1String(table)),
                    {Number});
        // Not limited to one receipt: any request without a status goes. The check in
        // loadedLinesFaultAtEachWrite counts such requests over the whole table and expects none,
        // so leftovers of another test would fail it.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashDepartmentRequest WHERE "
                               "RequestStatus IS NULL"));
        // A save marks these items with P and the receipt's number. Both columns must be cleared
        // together, or the slip would still count as paid in the next attempt.
        fx.Exec(QStringLiteral("UPDATE billing.tbChargeSlipItem SET Recordstatus = NULL, "
                               "PaidORNumber = NULL WHERE RefNum = 'CS26000201'"));
        fx.Exec(QStringLiteral("UPDATE billing.tbCashAssessment SET Recordstatus = NULL, "
                               "PaidORNumber = NULL WHERE RefNum = 'PK26000107'"));
        // Deleted before they are inserted, so repeated calls leave exactly one row for A88 and
        // one for A89, whatever the previous attempt did to them.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE AssessID IN "
                               "('A88', 'A89')"));
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, AssessID, "
                               "Recordstatus) VALUES ('AS88', 'A88', ''), ('PH88', 'A89', '')"));
    }

    // No receipt of the booklet is left half saved, and nothing of the receipt at all: no
    // row under its number, no header.
    void checkNothingOfTheReceipt(db::Connection &c)
    {
        // Looks at the whole booklet pattern first, so a half-saved neighbour such as OR00006M is
        // caught too, and then at Number alone. A failed comparison returns from this helper only;
        // the caller goes on with its own checks, and the test is still marked as failed.
        QCOMPARE(testsupport::ReceiptStoreFaults(c, QStringLiteral("OR0%M")), QStringList());
        for (const auto &[table, column] : testsupport::ReceiptRowTables())
            QCOMPARE(Count(c,
                           QStringLiteral("%1 WHERE %2 = ?")
                                   .arg(QLatin1String(table), QLatin1String(column)),
                           {Number}),
                     0);
        QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster WHERE RefNum = ?"), {Number}), 0);
    }

private slots:
    void initTestCase() { fx.Open(true); }

    // putBack runs after the sign-in, so its counter 5 and suffix M stand whatever values the
    // sign-in left in State().
    void init()
    {
        SignInForReceipts(fx);
        State().DirectPrint = true;
        ScreenRegistry::Instance().Clear();
        putBack();
    }

    // Qt Test calls this after a failed test too, so a broken save does not spoil the next one.
    // putBack writes the counter into State(), so ResetState has to come after it.
    void cleanup()
    {
        putBack();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The booklet number ----

    void nextNumber_data()
    {
        // Five digits are a minimum and not a limit: 7 becomes 00007, while 123456 keeps its six
        // digits. Without a suffix the number simply ends after the digits.
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("number");
        QTest::newRow("counter 7") << "7"
                                   << "M"
                                   << "OR00007M";
        QTest::newRow("counter 123456") << "123456"
                                        << "M"
                                        << "OR123456M";
        QTest::newRow("no suffix") << "7"
                                   << ""
                                   << "OR00007";
    }

    void nextNumber()
    {
        QFETCH(QString, counter);
        QFETCH(QString, suffix);
        QFETCH(QString, number);
        // Counter and suffix are changed after the screen is open, which shows that
        // GetNextORNumber reads them at the moment of the call and not once at construction.
        auto s = open();
        State().NextManualORNumber = counter;
        State().ManualSuffix = suffix;
        QCOMPARE(s->GetNextORNumber(), number);
        // Emptied first, so that the text compared next can only have come from the focus
        // handler's proposal.
        s->txtRefNum->clear();
        s->txtRefNum_GotFocus();
        QCOMPARE(s->txtRefNum->text(), number);
    }

    void typedNumbers_data()
    {
        // With a suffix set, the last typed character is dropped as the suffix whether it is one
        // or not. Typing 12345 therefore leaves 1234, which is padded and shown as OR01234M. An
        // empty suffix keeps the 5, as the row with OR123 shows for its own last digit.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QStringList>("boxes");
        const QString invalid = QStringLiteral(" is not a valid receipt. It should start with OR.");
        QTest::newRow("text before OR") << "M"
                                        << "XOR00012M"
                                        << "OR00012M"
                                        << "12" << QStringList();
        QTest::newRow("digits and suffix") << "M"
                                           << "12345M"
                                           << "OR12345M"
                                           << "12345" << QStringList();
        QTest::newRow("last character taken as the suffix") << "M"
                                                           << "12345"
                                                           << "OR01234M"
                                                           << "1234" << QStringList();
        // Dropping the last character of ABC leaves AB, which holds no digits. The field keeps
        // that remainder, the box quotes it, and the counter stays at the 5 that putBack set.
        QTest::newRow("no number") << "M"
                                   << "ABC"
                                   << "AB"
                                   << "5" << QStringList {"AB" + invalid};
        QTest::newRow("no suffix: every digit") << ""
                                                << "OR123"
                                                << "OR00123"
                                                << "123" << QStringList();
        // The text is first brought to its full form, OR1M to OR00001M, and only then looked up.
        // The counter has already moved to 1 when the number is refused.
        QTest::newRow("on file") << "M"
                                 << "OR1M"
                                 << "OR00001M"
                                 << "1" << QStringList {"OR00001M was already used."};
    }

    void typedNumbers()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, counter);
        QFETCH(QStringList, boxes);
        auto s = open();
        // Set after open and before the validation, because the handler takes the suffix from
        // State() when it splits the typed text.
        State().ManualSuffix = suffix;
        UiScript script;
        for (const QString &box : boxes)
            script.ExpectBox(box, ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
        s->txtRefNum->setText(typed);
        bool cancel = false;
        s->txtRefNum_Validate(cancel);
        QVERIFY(script.Done());
        QCOMPARE(s->txtRefNum->text(), shown);
        QCOMPARE(State().NextManualORNumber, counter);
        // The focus is held back exactly when a box was shown. A refused number therefore keeps
        // the cashier in the field, and an accepted one lets go without a word.
        QCOMPARE(cancel, !boxes.isEmpty());
    }

    // Numbers on file are passed over with a word each; one saved by an employee no longer
    // on file names nobody.
    void nextNumberPassesUsedOnes()
    {
        auto s = open();
        // User 7777 has no employee record, so the first message ends right after "by ", while
        // 0002 resolves to a full name. The two rows take the numbers for counter 5 and 6, leaving
        // 7 as the first free one.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) VALUES "
                               "('OR00005M', '7777'), ('OR00006M', '0002')"));
        UiScript script;
        script.ExpectBox(QStringLiteral("OR00005M was already used by "), ui::Information,
                         settings::ApplicationTitle(), ui::Answer::OK);
        script.ExpectBox(QStringLiteral("OR00006M was already used by Dina C. Lopez"),
                         ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
        QCOMPARE(s->GetNextORNumber(), QStringLiteral("OR00007M"));
        QVERIFY(script.Done());
        // The counter stops on the number being proposed, not on the one after it. It moves past
        // that number only with a completed save.
        QCOMPARE(State().NextManualORNumber, QStringLiteral("7"));
    }

    // ---- The charge-slip field ----

    // "." on a cash line is a line without a slip, numbered by its row; the field takes
    // every key and keeps its text when it takes the focus again.
    void slipFieldOfACashLine()
    {
        auto s = OpenEntryScreenOn(QStringLiteral("frmManualOREntry"), QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // Enter in the payment code box takes the keyboard path that a cashier would use, where
        // the other tests select the code through a helper.
        QTest::keyClick(s->cboPaymentCode, Qt::Key_Return);
        s->grdSlips->SetRow(1);
        // Both fields are disabled on purpose, so that finding them enabled further down proves
        // that EnterChargeSlip did it.
        s->txtTransCode->setEnabled(false);
        s->txtItemCode->setEnabled(false);
        s->txtChargeSlip->setEnabled(true);
        s->txtChargeSlip->setFocus();
        // Sent as a key press and not with setText, because only a key press passes through the
        // field's own key handling, which could swallow the dot.
        QTest::keyClicks(s->txtChargeSlip, QStringLiteral("."));
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral("."));
        QVERIFY(s->EnterChargeSlip());
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral(".1"));
        QCOMPARE(s->LineText(1, slip::Reference), QStringLiteral(".1"));
        QVERIFY(s->txtTransCode->isEnabled() && s->txtItemCode->isEnabled());
        s->txtChargeSlip->setText(QStringLiteral("cs-1"));
        s->txtChargeSlip_GotFocus();
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral("cs-1"));
    }

    // ---- The Save command ----

    void saveChecks_data()
    {
        // The change column is a comma-separated list of parts, such as "ref=,code=DE", applied
        // from left to right to an entry that would otherwise save. An empty value blanks the
        // field, and the bare word used puts Number on file under another user. An empty change
        // leaves the good entry as it is.
        QTest::addColumn<QString>("change"); // which part of a good entry is spoiled
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("answer"); // to the used-number question
        QTest::addColumn<bool>("ended"); // the change field cleared
        QTest::addColumn<bool>("saved");
        const QString usedBy
                = QStringLiteral("OR00005M was already used by Dina C. Lopez\nDo you want to "
                                 "proceed to the next OR?");
        QTest::newRow("no payor") << "payor=" << QStringList {"Please type the payor's name."}
                                  << "" << true << false;
        // One hundredth below the 450.00 charged is enough to be refused. This is the one refusal
        // in the table that leaves the change field filled, and its box has a title of its own.
        QTest::newRow("total against payment")
                << "pay=449.99"
                << QStringList {"Total Payment should not be greater or lesser than Total "
                                "Amount Of Charges"}
                << "" << false << false;
        QTest::newRow("no mode of payment")
                << "cash=" << QStringList {"Please Input Any Of The Mode Of Payment."} << ""
                << true << false;
        // The check looks for text and not for an amount above nothing, so a typed 0 passes where
        // an empty field is refused.
        QTest::newRow("a cash amount of 0 is a mode") << "cash=0" << QStringList() << "" << true
                                                      << true;
        QTest::newRow("no charge slip")
                << "ref=" << QStringList {"Please enter the charge slip to be paid."} << ""
                << true << false;
        // Two parts are needed: the line loses its slip reference and the code changes to one that
        // may go without it. With code CA the same blank reference is refused, as the row above
        // shows.
        QTest::newRow("deposit needs no slip") << "ref=,code=DE" << QStringList() << "" << true
                                               << true;
        QTest::newRow("partial payment needs no slip")
                << "ref=,code=PA" << QStringList() << "" << true << true;
        QTest::newRow("used number, No") << "used" << QStringList {usedBy} << "No" << true
                                         << false;
        // Two boxes follow each other: the question, answered Yes, and then the plain notice given
        // when a used number is passed over. The search goes on from OR00005M and the save runs
        // under OR00006M.
        QTest::newRow("used number, Yes: the next free one")
                << "used"
                << QStringList {usedBy, "OR00005M was already used by Dina C. Lopez"} << "Yes"
                << true << true;
        QTest::newRow("good entry") << "" << QStringList() << "" << true << true;
        // A number not of the booklet's form, as the field refused it or as typed.
        const QString invalid = QStringLiteral(" is not a valid receipt. It should start with OR.");
        // The list mixes wrong characters, a wrong suffix and a wrong length. The last entry is 2
        // letters, 297 digits and the M, 300 characters in all. The box must quote the text in
        // full, including the NUL, so the expected message is built from the same QString.
        const QList<std::pair<const char *, QString>> refused {
                {"the digits part the field left", QStringLiteral("0'5")},
                {"a quote", QStringLiteral("OR0'5M")},
                {"another suffix", QStringLiteral("OR00005X")},
                {"a NUL", QStringLiteral("OR000") + QChar(0) + QStringLiteral("05M")},
                {"300 characters", QStringLiteral("OR") + QString(297, QLatin1Char('1')) + "M"}};
        for (const auto &[name, number] : refused)
            QTest::newRow(name) << "num=" + number << QStringList {number + invalid} << ""
                                << true << false;
    }

    void saveChecks()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, boxes);
        QFETCH(QString, answer);
        QFETCH(bool, ended);
        QFETCH(bool, saved);
        auto s = open();
        typedLine(*s);
        payment(*s, QStringLiteral("450.00"), QStringLiteral("450"));
        s->txtChange->setText(QStringLiteral("50.00"));
        for (const QString &part : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Takes everything after the first equals sign, so "ref=" gives an empty text and not
            // a missing one. A value may not hold a comma, since the list has already been split
            // at them.
            const QString value = part.section(QLatin1Char('='), 1);
            if (part.startsWith(QLatin1String("payor=")))
                s->txtPatientName->setText(value);
            else if (part.startsWith(QLatin1String("pay=")))
                s->txtTotalPayment->setText(value);
            else if (part.startsWith(QLatin1String("cash=")))
                s->txtCashAmount->setText(value);
            else if (part.startsWith(QLatin1String("ref=")))
                s->SetLineText(1, slip::Reference, value);
            else if (part.startsWith(QLatin1String("code=")))
                SelectPaymentCode(*s, value);
            else if (part.startsWith(QLatin1String("num=")))
                s->txtRefNum->setText(value);
            else if (part == QLatin1String("used"))
                fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                       "VALUES (?, '0002')"),
                        {Number});
        }
        int saves = 0;
        QString savedUnder;
        // Replaces the real save, so the test sees only whether the checks let the command through
        // and under which number. That number is copied inside the override because the screen may
        // change the field once the save returns.
        s->SaveReceiptOverride = [&] {
            ++saves;
            savedUnder = s->txtRefNum->text();
            return ReceiptSaveResult {1, QString()};
        };
        UiScript script;
        // Kind, title and answer of a box are worked out from its text. A text ending in "next
        // OR?" is the Yes or No question, one starting with "Total Payment" has the title
        // Information, and the rest are notices closed with OK. Rewording a message can therefore
        // change how its box is expected.
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const bool question = boxes[i].endsWith(QLatin1String("next OR?"));
            const QString title = boxes[i].startsWith(QLatin1String("Total Payment"))
                    ? QStringLiteral("Information")
                    : settings::ApplicationTitle();
            script.ExpectBox(boxes[i], question ? ui::YesNo | ui::Question : ui::Information,
                             title,
                             question && answer == QLatin1String("Yes") ? ui::Answer::Yes
                             : question                                 ? ui::Answer::No
                                                                        : ui::Answer::OK);
        }
        // Recorded around the click alone. With the save replaced, any write on the list would
        // have come from the checks, which must not store anything.
        db::ProcedureRegistry::Instance().StartRecording();
        s->cmdSave_Click();
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QVERIFY(db::ProcedureRegistry::Instance().RecordedWrites().isEmpty());
        QCOMPARE(saves, saved ? 1 : 0);
        // The field held 50.00 before the click, so an empty text can only mean that the command
        // cleared it.
        QCOMPARE(s->txtChange->text().isEmpty(), ended);
        if (saved)
            QCOMPARE(savedUnder, answer == QLatin1String("Yes") ? QStringLiteral("OR00006M")
                                                                : Number);
    }

    // ---- The save ----

    // A typed line through its writer: the line, its discount, its charge-slip record and
    // the header of a manual receipt; then the screen proposes the next number.
    void typedLineSaved()
    {
        auto s = open();
        typedLine(*s);
        payment(*s, QStringLiteral("450.00"), QStringLiteral("450"));
        State().ClientName = QStringLiteral("ZOB");
        QString orType, cashier;
        // Stands in for the printer and copies what is needed from the job while it runs, since
        // the job is only lent to the override by reference.
        s->PrintReceiptOverride = [&](clsReceiptPrinting &job) {
            orType = job.ORType();
            cashier = job.Cashier();
        };
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        UiScript script; // no dialog: neither receipt information nor the change
        s->cmdSave_Click();
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QVERIFY(script.Done());

        const QList<QStringList> lines
                = CallsOf(calls, QStringLiteral("billing..spCash_SaveOPDTrans_Slip"));
        // One grid line makes two calls of the same procedure: the charge of 500 for LB001, and
        // then its discount as a separate line of -50 under code SC, with no item and with Y at
        // position 13. Together they give the 450 stored in the header. The indexes are parameter
        // positions, so adding a parameter to the procedure shifts them.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].value(0), QStringLiteral("LB"));
        QCOMPARE(lines[0].value(2), QStringLiteral("LB001"));
        QCOMPARE(lines[0].value(6).toDouble(), 500.0);
        QCOMPARE(lines[0].value(15).toDouble(), 0.0);
        QCOMPARE(lines[1].value(0), QStringLiteral("SC"));
        QCOMPARE(lines[1].value(2), QString());
        QCOMPARE(lines[1].value(6).toDouble(), -50.0);
        QCOMPARE(lines[1].value(13), QStringLiteral("Y"));
        QCOMPARE(CallsOf(calls, QStringLiteral("BILLING..spCash_SaveChargeSlips4")).size(), 1);

        db::Recordset header = fx.connection->OpenRecordset(
                QStringLiteral("SELECT Amount, PaymentType, ManualOR FROM billing.tbCashORMaster "
                               "WHERE RefNum = ?"),
                {Number});
        QVERIFY(!header.Eof());
        QCOMPARE(header.Number(QStringLiteral("Amount")), 450.0);
        QCOMPARE(header.Text(QStringLiteral("PaymentType")), QStringLiteral("C"));
        QCOMPARE(header.Number(QStringLiteral("ManualOR")), 1.0);
        // After the save the counter has moved from 5 to 6, and the emptied screen already shows
        // the number built from it.
        QCOMPARE(State().NextManualORNumber, QStringLiteral("6"));
        QCOMPARE(orType, QStringLiteral("MANUAL"));
        QCOMPARE(cashier, QStringLiteral("Maria S. Reyes"));
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("OR00006M"));
        QCOMPARE(s->txtPatientName->text(), QString());

        // The day's register counts it among the manual receipts.
        const db::Recordset day = DayRegisterSummary(*fx.connection);
        QVERIFY(!day.Eof());
        QCOMPARE(day.Text(QStringLiteral("ManualReceiptB")), Number);
        QCOMPARE(day.Number(QStringLiteral("Manual")), 450.0);
    }

    // That receipt with a card amount, an applied temporary receipt and loyalty cards on,
    // failed at each write in turn: nothing left, the temporary receipt open, the counter,
    // the card and the terminal's row as they were; then saved under the same number.
    void faultAtEachWrite()
    {
        RuntimeState &st = State();
        // Switched on before the screen is opened, so that the save also has the loyalty card to
        // deal with; otherwise LoyaltyCardNo could stay unchanged for the wrong reason.
        st.IsLoyaltyCard = true;
        auto s = open();
        typedLine(*s);
        // Cash of 350 and a card amount of 100.00 cover the 450.00 between them, which brings the
        // card record's write into the save as well.
        payment(*s, QStringLiteral("450.00"), QStringLiteral("350"), QStringLiteral("100.00"));
        s->cboCard->setEditText(QStringLiteral("VISA"));
        // Unlike the slip grid, this grid has its first entry in row 0, so one row is enough.
        s->grdTR->SetRows(1);
        s->grdTR->SetText(0, trcol::Number, PR);
        s->LoyaltyCardNo = QStringLiteral("LC0001");
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        db::Connection &c = *fx.connection;
        // Read before the first attempt and kept as the value to which a rolled-back save must
        // return.
        const QString series = testsupport::StoredSeries(c, QStringLiteral("0001"));

        SaveFaultChecks checks;
        // A fault may cost the connection, and putBack runs its statements on it, so the reopening
        // has to come first.
        checks.Prepare = [this] {
            ReopenIfLost(*fx.connection);
            putBack();
        };
        // Checks memory as well as the tables. A rollback restores only the database, so the
        // counter and the loyalty card number must be left alone by the screen's own code until
        // the save has gone through.
        checks.NothingLeft = [&] {
            checkNothingOfTheReceipt(c);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster WHERE RefNum = ? AND "
                                             "Status = ''"),
                           {PR}),
                     1);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("5"));
            QCOMPARE(s->LoyaltyCardNo, QStringLiteral("LC0001"));
            QCOMPARE(testsupport::StoredSeries(c, QStringLiteral("0001")), series);
        };
        // The same things from the other side: one manual header, one card record, the temporary
        // receipt closed with C, and the counter moved on by exactly one.
        checks.Saved = [&] {
            QCOMPARE(testsupport::ReceiptStoreFaults(c, QStringLiteral("OR0%M")), QStringList());
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster WHERE RefNum = ? AND "
                                             "ManualOR = 1"),
                           {Number}),
                     1);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashCardMaster WHERE RefNum = ?"),
                           {Number}),
                     1);
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashORMaster WHERE RefNum = ? AND "
                                             "Status = 'C'"),
                           {PR}),
                     1);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("6"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        // Guards against a run that passes because it met too few writes, for instance if the card
        // or the temporary receipt dropped out of the save. The comparison after it requires that
        // the two kinds of failure account for the full number of writes, so no fault went
        // unnoticed.
        QVERIFY(summary.Writes > 8);
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
    }

    // A receipt of loaded lines of every kind (the demo charge slip and package, a
    // registered patient's assessment, a walk-in's discounted pharmacy assessment), failed
    // at each write in turn: nothing left, no slip or assessment paid, no stock moved, the
    // booklet's counter kept; then saved whole.
    void loadedLinesFaultAtEachWrite()
    {
        auto s = open();
        // Four lines in rows 1 to 4, plus row 0.
        s->grdSlips->SetRows(5);
        auto line = [&](int row, const char *ref, const char *description, const char *amount,
                        const char *idNum, const char *package, const char *fromCharge) {
            s->SetLineText(row, slip::Marker, QStringLiteral("*"));
            s->SetLineText(row, slip::Reference, QLatin1String(ref));
            s->SetLineText(row, slip::Code, QStringLiteral("LB"));
            s->SetLineText(row, slip::Description, QLatin1String(description));
            s->SetLineText(row, slip::Amount, QLatin1String(amount));
            s->SetLineText(row, slip::Net, QLatin1String(amount));
            s->SetLineText(row, slip::AccountCode, QStringLiteral("4-01-200"));
            s->SetLineText(row, slip::IDNum, QLatin1String(idNum));
            s->SetLineText(row, slip::SourceID, QStringLiteral("LB"));
            s->SetLineText(row, slip::PackageCode, QLatin1String(package));
            s->SetLineText(row, slip::FromCharge, QLatin1String(fromCharge));
        };
        line(1, "CS26000201", "LABORATORY", "620.00", "O2001", "", "Y");
        line(2, "PK26000107", "EXECUTIVE CHECK-UP", "1200.00", "CASH", "PKG001", "N");
        line(3, "AS88", "LAB ASSESSMENT", "100.00", "O2001", "", "N");
        line(4, "PH88", "PHARMACY", "30.00", "CASH", "", "N");
        // The pharmacy line takes its own source and a staff discount: 30.00 less 5.00 leaves
        // 25.00. The four nets, 620, 1200, 100 and 25, add up to the 1,945.00 paid below.
        s->SetLineText(4, slip::SourceID, QStringLiteral("PH"));
        s->SetLineText(4, slip::DiscCode, QStringLiteral("SD"));
        s->SetLineText(4, slip::DiscAmount, QStringLiteral("5.00"));
        s->SetLineText(4, slip::Net, QStringLiteral("25.00"));
        s->SetLineText(4, slip::MSS, QStringLiteral("SD-STAFF"));
        struct Item
        {
            const char *slip, *dept, *code, *quantity, *gross, *assessID, *location, *card;
        };
        // The items behind the lines, tied to them by slip reference. Their gross amounts must add
        // up to the line: 500 and 120 to 620, 250 and 950 to 1200, and 100 and 30 standing alone.
        // The empty assessment numbers belong to the charge slip, whose items are marked paid in
        // another table.
        const Item items[] {{"CS26000201", "LB", "LB001", "2", "500", "", "", ""},
                            {"CS26000201", "LB", "LB002", "", "120", "", "", ""},
                            {"PK26000107", "LB", "LB001", "1", "250", "A0010", "", ""},
                            {"PK26000107", "XR", "XR001", "1", "950", "A0011", "", ""},
                            {"AS88", "LB", "PK01P", "1", "100", "A88", "PH1", ""},
                            {"PH88", "PH", "MED1", "3", "30", "A89", "PH1", "CARD9"}};
        s->grdPentry->SetRows(int(std::size(items)) + 1);
        for (int i = 0; i < int(std::size(items)); ++i) {
            const Item &it = items[i];
            // Writes to row i + 1, because row 0 of this grid is left out too. The lambda refers
            // to the current item's loop index, so it is created anew for each item. An empty
            // location or card also decides the flag and discount columns further down.
            auto set = [&](int col, const char *v) {
                s->grdPentry->SetText(i + 1, col, QLatin1String(v));
            };
            set(pentry::SlipRef, it.slip);
            set(pentry::DeptCode, it.dept);
            set(pentry::ItemCode, it.code);
            set(pentry::Description, it.code);
            set(pentry::Quantity, it.quantity);
            set(pentry::GrossAmount, it.gross);
            set(pentry::Group, "D");
            set(pentry::DiscountAmount, it.card[0] ? "5" : "0");
            set(pentry::AssessID, it.assessID);
            set(pentry::LocationID, it.location);
            set(pentry::HasLocation, it.location[0] ? "1" : "");
            set(pentry::CardNum, it.card);
            set(pentry::CardDiscount, it.card[0] ? "10" : "");
            set(pentry::HospNum, "100004");
            set(pentry::AssessUser, "0101");
        }
        payment(*s, QStringLiteral("1,945.00"), QStringLiteral("1945"));
        // payment put 500 here, which is less than the 1945 due, so it is replaced by an amount
        // that covers it.
        s->txtCashTendered->setText(QStringLiteral("2000"));
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        db::Connection &c = *fx.connection;
        // Binds the receipt number and nothing else, so the text passed in must hold exactly one
        // question mark. The check on department requests has none and calls Count directly.
        auto count = [&c](const char *sql) { return Count(c, QLatin1String(sql), {Number}); };

        SaveFaultChecks checks;
        // Both resets are needed. putBack removes the receipt and restores the counter, but it
        // does not touch the paid marks on slips and assessments, nor the stock cards.
        checks.Prepare = [this] {
            ReopenIfLost(*fx.connection);
            putBack();
            putBackLoadedSlips();
        };
        // The paid marks are looked up by receipt number, so a slip that was marked and not rolled
        // back shows even if its status text were different.
        checks.NothingLeft = [&] {
            checkNothingOfTheReceipt(c);
            QCOMPARE(count("billing.tbcashcommunication WHERE RefNum = ?"), 0);
            QCOMPARE(count("inventory.TBINVSTOCKCARD WHERE REFNUM = ?"), 0);
            QCOMPARE(count("billing.tbChargeSlipItem WHERE PaidORNumber = ?"), 0);
            QCOMPARE(count("billing.tbCashAssessment WHERE PaidORNumber = ?"), 0);
            QCOMPARE(Count(c,
                           QStringLiteral("billing.tbCashDepartmentRequest WHERE "
                                          "RequestStatus IS NULL"),
                           {}),
                     0);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("5"));
        };
        // The two items of the charge slip are paid in one table. In the other there are four:
        // A0010 and A0011 of the package, and A88 and A89 of the two assessments.
        checks.Saved = [&] {
            QCOMPARE(count("billing.tbCashORMaster WHERE RefNum = ? AND ManualOR = 1"), 1);
            QCOMPARE(count("billing.tbChargeSlipItem WHERE Recordstatus = 'P' AND "
                           "PaidORNumber = ?"),
                     2);
            QCOMPARE(count("billing.tbCashAssessment WHERE Recordstatus = 'P' AND "
                           "PaidORNumber = ?"),
                     4);
            // the walk-in's pharmacy item only; its card discount makes no card record
            QCOMPARE(count("billing.tbCashTrans WHERE RefNum = ?"), 1);
            QCOMPARE(count("billing.tbCashOPDTrans WHERE RefNum = ?"), 1);
            QCOMPARE(count("billing.tbPharmaCardStockcard WHERE RefNum = ?"), 0);
            // the registered patient's package item, its package entry, the pharmacy item
            QCOMPARE(count("inventory.TBINVSTOCKCARD WHERE REFNUM = ?"), 3);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("6"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        // The loaded lines bring many more writes than a typed one, so the lower bound is higher
        // here. It fails if a whole kind of line stopped being written.
        QVERIFY(summary.Writes > 25);
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
        // The run ends with a completed save, so its paid marks and stock records are undone here;
        // cleanup alone would not do it. Prepare also inserts A88 and A89, which is why they are
        // deleted after it and not before.
        checks.Prepare();
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE AssessID IN "
                               "('A88', 'A89')"));
    }

    // A deposit, an out-patient's bill with a discount and a company paying two bills with a
    // discount and tax, each failed at each write in turn: nothing of it left, the counter as
    // it was; then saved with all its payment records.
    void accountReceiptFaultAtEachWrite_data()
    {
        // The row carries only a position in the list, which spares registering the receipt type
        // with Qt's meta-type system. The test asks for the list again, so both calls must give
        // the same receipts in the same order.
        QTest::addColumn<int>("at");
        const QList<testsupport::ManualAccountReceipt> receipts
                = testsupport::ManualAccountReceipts();
        for (int i = 0; i < receipts.size(); ++i)
            QTest::newRow(receipts[i].Name) << i;
    }

    void accountReceiptFaultAtEachWrite()
    {
        QFETCH(int, at);
        const testsupport::ManualAccountReceipt r = testsupport::ManualAccountReceipts()[at];
        // Opened with the default code; filling in the receipt is left to the helper, which gets
        // the booklet number along with the data.
        auto s = open();
        testsupport::FillManualReceipt(*s, r, Number);
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        db::Connection &c = *fx.connection;

        SaveFaultChecks checks;
        checks.Prepare = [this] {
            ReopenIfLost(*fx.connection);
            putBack();
        };
        checks.NothingLeft = [&] {
            checkNothingOfTheReceipt(c);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("5"));
        };
        checks.Saved = [&] {
            QCOMPARE(testsupport::ReceiptStoreFaults(c, QStringLiteral("OR0%M")), QStringList());
            // The number of payment records differs from receipt to receipt, so the expected count
            // travels with the test data.
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashPaymentDetail WHERE RefNum = ?"),
                           {Number}),
                     r.Payments);
            QCOMPARE(State().NextManualORNumber, QStringLiteral("6"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        // More saves failed than the receipt has payment records, so the faults cannot have struck
        // those records alone.
        QVERIFY(summary.Failed > r.Payments);
    }

    // The demo charge slip and package typed into the slip field become lines, and the Save
    // command pays both and prints their lines.
    void typedSlipsSaved()
    {
        auto s = openWithDemoSlips();
        if (!s)
            return;
        UiScript script; // no dialog
        // The override turns the job into plain texts during the call, in the form item, slip,
        // description, amount and quantity, separated by bars.
        QStringList lines;
        s->PrintReceiptOverride = [&lines](clsReceiptPrinting &job) { lines = PrintedLines(job); };
        s->cmdSave_Click();
        QVERIFY(script.Done());
        db::Connection &c = *fx.connection;
        QCOMPARE(Count(c,
                       QStringLiteral("billing.tbCashORMaster WHERE RefNum = ? AND ManualOR = 1"),
                       {Number}),
                 1);
        // The two kinds of slip leave their marks in different tables: both items of the charge
        // slip here, and both entries of the package in the assessment table below.
        QCOMPARE(Count(c,
                       QStringLiteral("billing.tbChargeSlipItem WHERE Recordstatus = 'P' AND "
                                      "PaidORNumber = ?"),
                       {Number}),
                 2);
        QCOMPARE(Count(c,
                       QStringLiteral("billing.tbCashAssessment WHERE Recordstatus = 'P' AND "
                                      "PaidORNumber = ?"),
                       {Number}),
                 2);
        // The package prints as one line of the loaded line's description.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.mid(0, 2),
                 (QStringList {"LB001|CS26000201|COMPLETE BLOOD COUNT (CBC)|500.00|2",
                               "LB002|CS26000201|URINALYSIS|120.00|1"}));
        QVERIFY(lines[2].startsWith(QLatin1String("|PK26000107|"))
                && lines[2].endsWith(QLatin1String("|1200.00|1")));
        // The demo slips are shared with other tests, and cleanup does not reopen them, so the
        // test does it once its checks are through.
        putBackLoadedSlips();
    }

    // A Save refused for want of a mode of payment keeps the assessment loaded last: the
    // receipt then saved prints its number; once saved, it reaches no later receipt.
    void refusedSaveKeepsTheAssessment()
    {
        auto s = openWithDemoSlips();
        if (!s)
            return;
        // A text that no assessment number could be mistaken for. It tells a receipt that was not
        // printed apart from one printed with an empty number.
        QString assessNum = QStringLiteral("<not printed>");
        s->PrintReceiptOverride
                = [&assessNum](clsReceiptPrinting &job) { assessNum = job.AssessNum(); };
        // The demo slips arrive with a cash amount filled in; clearing it takes away the only mode
        // of payment and makes the first Save fail.
        s->txtCashAmount->clear();
        {
            // The script lives in a block of its own, so it is gone before the second one is
            // created for the Save that must show no box.
            UiScript script;
            script.ExpectBox(QStringLiteral("Please Input Any Of The Mode Of Payment."),
                             ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
            s->cmdSave_Click();
            QVERIFY(script.Done());
        }
        QCOMPARE(assessNum, QStringLiteral("<not printed>"));
        // The charge slip's 620 and the package's 1200.
        s->txtCashAmount->setText(QStringLiteral("1820"));
        UiScript script; // no dialog
        s->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(assessNum, QStringLiteral("PK26000107"));
        // An emptied reference is what keeps this assessment number from being printed on the next
        // receipt.
        QVERIFY(s->CurrentSlipRef.isEmpty());
        putBackLoadedSlips();
    }

    // Taken by another terminal between the check and the transaction: rolled back, the
    // booklet number and the entries kept, the cashier told who used it.
    void numberTakenMeanwhile()
    {
        auto s = open();
        typedLine(*s);
        payment(*s, QStringLiteral("450.00"), QStringLiteral("450"));
        // The other terminal's receipt arrives once the checks have passed.
        s->SaveReceiptOverride = [&] {
            // A second connection is needed: a row inserted through the screen's own connection
            // would not be another terminal's, and might be undone along with the save.
            std::unique_ptr<db::Connection> other = db::OpenLike(*fx.connection);
            other->Execute(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                          "VALUES (?, '0002')"),
                           {Number});
            return s->SaveReceipt();
        };
        UiScript script;
        // A critical box with its own title, unlike the notice for a used number found by the
        // checks before the save.
        script.ExpectBox(Number + QStringLiteral(" was already used by Dina C. Lopez"),
                         ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
        s->cmdSave_Click();
        QVERIFY(script.Done());
        // The entries must survive, so the cashier can take another number without typing again.
        // Two grid rows mean that the one line is still there.
        QCOMPARE(s->txtRefNum->text(), Number);
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("TEST PAYOR"));
        QCOMPARE(s->grdSlips->Rows(), 2);
        QCOMPARE(State().NextManualORNumber, QStringLiteral("5"));
        QCOMPARE(Count(*fx.connection, QStringLiteral("billing.tbCashChargeSlips WHERE refnum = ?"),
                       {Number}),
                 0);
        // A transaction left open here would hold its locks and draw the next save into it.
        QVERIFY(!s->EntryConnection->InTransaction());
    }

    // Twenty-five company lines: receipts of ten, ten and five lines under consecutive
    // numbers; a fault in the third leaves none of them.
    void companyPaymentOverThreeReceipts()
    {
        auto s = open(QStringLiteral("CO"));
        s->grdSlips->SetRows(26);
        for (int row = 1; row <= 25; ++row) {
            // References 9901 to 9925, different for each line. Twenty-five lines of 100.00 make
            // the 2,500.00 paid.
            s->SetLineText(row, slip::Reference, QString::number(9900 + row));
            s->SetLineText(row, slip::Code, QStringLiteral("CP"));
            s->SetLineText(row, slip::Description, QStringLiteral("HOSPITAL BILL"));
            s->SetLineText(row, slip::Amount, QStringLiteral("100.00"));
            s->SetLineText(row, slip::Net, QStringLiteral("100.00"));
        }
        payment(*s, QStringLiteral("2,500.00"), QStringLiteral("2500"));
        // payment wrote CASH into this field, so the company's number has to be set after it.
        s->txtIDNum->setText(QStringLiteral("C011"));
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        // Called directly, past the Save command and its checks, because the test needs the result
        // value: 0 here for a completed save and -2 below for the failed one.
        QCOMPARE(s->SaveReceipt().Result, 0);
        registry.StopRecording();
        db::Connection &c = *fx.connection;
        const QStringList numbers {"OR00005M", "OR00006M", "OR00007M"};
        QCOMPARE(testsupport::NumbersOnFile(c, QStringLiteral("OR0000%M")),
                 QStringList({"OR00001M"}) + numbers);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Count(c, QStringLiteral("billing.tbCashChargeSlips WHERE refnum = ?"),
                           {numbers[i]}),
                     i < 2 ? 10 : 5);
        // One step for each of the three receipts, from 5 to 8.
        QCOMPARE(State().NextManualORNumber, QStringLiteral("8"));

        // Finds the position of the first write that names the third receipt, from the calls
        // recorded during the save above. The recording must therefore hold that save and no later
        // one.
        const int third = FirstWriteNaming(numbers[2]);
        QVERIFY(third > 0);
        // Takes the three receipts away and sets the counter back to 5. The second save then uses
        // the same numbers in the same order, so the position found above still falls in the third
        // receipt, after the first two have been written.
        putBack();
        db::testing::WriteFault::FailAt(third);
        const ReceiptSaveResult failed = s->SaveReceipt();
        // Disarmed right after the save and before any check. A failed check leaves the test at
        // once, and the fault would then strike a write of cleanup or of the next test.
        db::testing::WriteFault::Disarm();
        QCOMPARE(failed.Result, -2);
        // Only the number that was there from the start remains. The first two receipts had been
        // written in full, so this shows that the three share one transaction.
        QCOMPARE(testsupport::NumbersOnFile(c, QStringLiteral("OR0000%M")),
                 QStringList({"OR00001M"}));
        QCOMPARE(testsupport::ReceiptStoreFaults(c, QStringLiteral("OR0%M")), QStringList());
        QCOMPARE(State().NextManualORNumber, QStringLiteral("5"));
    }
};

// Creates the application object that the widgets need and runs the slots. The class is declared
// in a source file and not in a header, so the generated moc code has to be included below it.
QTEST_MAIN(tst_manualsave)
#include "tst_manualsave.moc"
