// The temporary-receipt screen's Save command and save transaction: the checks in order and
// the number asked for twice, what a result shows, the PR's records by value for deposits,
// typed lines, a company and a lump sum, a save failed at each of its writes, and the
// printout's values.
#include "controls/FlexGrid.h"
#include "entry/Screens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TypedLines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// Tests saving on the temporary-receipt screen at two levels. Through cmdSave_Click() it covers
// the checks and the reaction to a result, mostly with SaveReceiptOverride standing in for the
// transaction; through SaveReceipt() it records the real writes, compares their values and fails
// them one at a time. Test entries are built from slip lines and equal totals, and
// PrintReceiptOverride catches the print job. State(), the stored number series and the receipt
// tables are shared, so init() puts them back first and a test can count on PR0000001A being the
// next number.
const QString Screen = QStringLiteral("frmTemporaryReceipt");
const QString PR1 = QStringLiteral("PR0000001A");
const QString Failed
        = QStringLiteral("Saving of data is not successful. Please save the data again.");

using testsupport::PutSlipLines;
using Line = testsupport::SlipLine;

// A line paid in full: its reference, code, description, and the amount as its net.
Line Paid(const QString &reference, const QString &code, const QString &description,
          const QString &amount)
{
    // The amount goes in twice, as gross and as net. A discounted line therefore has to replace
    // Net afterwards, as fillCompany() does for its second admission.
    return {{slip::Reference, reference},
            {slip::Code, code},
            {slip::Description, description},
            {slip::Net, amount},
            {slip::Amount, amount}};
}

// The job's printed lines: account, slip and amount.
QStringList PrintedLines(const clsReceiptPrinting &job)
{
    QStringList out;
    // Starts at 1, so the first entry of Details() is left out, and a job with nothing after it
    // gives an empty list. An empty account code leaves a leading space, which is why some
    // expected lines begin with one.
    for (int i = 1; i < job.Details().size(); ++i) {
        const ReceiptDetailLine &d = job.Details()[i];
        out << QStringLiteral("%1 %2 %3")
                        .arg(d.AccountCode, d.ChargeSlip, db::AmountText(d.Amount));
    }
    return out;
}

// The totals and the cash of the lines' net: the entry as the checks pass it.
void PayInCash(PaymentEntry &screen, const QString &amount)
{
    // The same text goes into the charges, the payment, the cash and the tendered cash, so charges
    // and payment agree and no change is due. The text is put in as given, a thousands comma
    // included.
    for (QLineEdit *field : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                             screen.txtCashTendered})
        field->setText(amount);
}

// A write in short: the procedure (without its database) and the values asked for by their
// number, 1 on.
QString Brief(const db::testing::WriteInfo &w, std::initializer_list<int> values)
{
    // Keeps what follows the last "..", or the whole text if there is none. Numbers count from 1
    // and the list from 0, hence n - 1. A number past the end reads as empty text, so an expected
    // empty value does not prove that the parameter was sent. Asking for value 4 of a 300 payment
    // gives "spCash_SavePayment_Discount_MOD|300".
    QStringList parts {w.Text.section(QStringLiteral(".."), -1)};
    for (int n : values)
        parts << w.Params.value(n - 1).toString();
    return parts.join(QLatin1Char('|'));
}

// The writes of the save up to its commit.
QList<db::testing::WriteInfo> WritesOfSave(PaymentEntry &screen, ReceiptSaveResult &result)
{
    // Recording surrounds the save alone, so what was written while filling the screen is not in
    // the list. The result comes back through the reference, and callers check it as well as the
    // writes.
    auto &registry = db::ProcedureRegistry::Instance();
    registry.StartRecording();
    result = screen.SaveReceipt();
    registry.StopRecording();
    QList<db::testing::WriteInfo> writes;
    for (const db::testing::WriteInfo &w : registry.RecordedWrites()) {
        // The commit itself is left out, so writes.last() is the last record of the transaction. A
        // save that never reaches a commit returns everything recorded.
        if (w.What == db::testing::WriteKind::Commit)
            break;
        writes << w;
    }
    return writes;
}

// The header's values by their number in the save's list (the builder puts the shift,
// principal OR, batch and encoder after value 16, and sends no bank code but at LOPX).
QString HeaderValue(const db::testing::WriteInfo &w, int n)
{
    // Turns a number of the save's list into an index of the values sent. Up to 16 it is n - 1, so
    // 16 reads index 15. Four inserted values then move the rest, so 17 reads index 20 and 25
    // reads 28. From 26 on one value is missing, so 27 reads index 29. Number 26 has no place of
    // its own and would read the same index as 25, so it must not be asked for.
    const int at = n <= 16 ? n - 1 : n <= 25 ? n + 3 : n + 2;
    return w.Params.value(at).toString();
}

} // namespace

// Holds one fixture, and with it one database connection, for the whole run. The helpers below
// fill a screen or restore the store; the slots are grouped into the Save command, the records,
// the faults and the printout.
class tst_temporaryreceiptsave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // The stored series of terminal 0001 as init() found it after putBack(). The fault tests
    // compare against it to prove that a failed save did not move the counter in the database.
    QString seriesBefore;

    std::unique_ptr<PaymentEntry> open(const QString &paymentCode)
    {
        return OpenEntryScreenOn(Screen, paymentCode);
    }

    void putBack()
    {
        // Undoes each receipt whose number starts with PR000, which covers the numbers the tests
        // use, PR0001234A among them.
        for (const QString &number :
             testsupport::NumbersOnFile(*fx.connection, QStringLiteral("PR000%")))
            testsupport::UndoReceipt(*fx.connection, number);
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashDumpOR"));
        QVERIFY(LoadTerminalSeries(*fx.connection, QStringLiteral("0001")));
        // Set after the series has been loaded, so the counter in memory is 1 whatever the load
        // put there. The tests that expect PR0000001A depend on it.
        State().NextPRNumber = QStringLiteral("1");
    }

    // A deposit of 500 and 300 for QUIMPO's admission.
    void fillDeposit(PaymentEntry &s)
    {
        s.txtIDNum->setText(QStringLiteral("1005"));
        s.txtPatientName->setText(QStringLiteral("QUIMPO, ERNESTO"));
        s.txtTransCode->setText(QStringLiteral("PP"));
        s.txtParticulars->setText(QStringLiteral("ROOM DEPOSIT"));
        // Added to both lines, so the two deposits share one account; depositRecords() expects a
        // single printed line for them.
        const Line account {{slip::AccountCode, "2-10"}};
        PutSlipLines(s,
                     {Paid("", "PP", "PARTIAL PAYMENT", "500.00") + account,
                      Paid("", "PP", "PARTIAL PAYMENT", "300.00") + account});
        // 500.00 + 300.00, the sum of the two lines.
        PayInCash(s, QStringLiteral("800.00"));
    }

    // CASCADE SHIPPING's payment for the admissions A, B and C, one with a discount.
    void fillCompany(PaymentEntry &s)
    {
        s.txtIDNum->setText(QStringLiteral("C011"));
        s.txtPatientName->setText(QStringLiteral("CASCADE SHIPPING LINES"));
        s.PatientRoomID = QStringLiteral("R101");
        s.PatientHospNum = QStringLiteral("100002");
        QList<Line> lines;
        for (const char *ref : {"A", "B", "C"})
            lines << Paid(QLatin1String(ref), QStringLiteral("CP"),
                          QStringLiteral("BILL OF ") + QLatin1String(ref), QStringLiteral("100.00"))
                            + Line {{slip::ItemID, "IT1"}};
        // Changes admission B alone: 100.00 less a discount of 10.00 leaves a net of 90.00, which
        // replaces the net set by Paid().
        lines[1] << Line {
                {slip::DiscCode, "SD"}, {slip::DiscAmount, "10.00"}, {slip::Net, "90.00"}};
        PutSlipLines(s, lines);
        // The sum of the nets, 100 + 90 + 100, not of the gross amounts, which would be 300.
        PayInCash(s, QStringLiteral("290.00"));
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.AddOtherUser();
    }

    // The order matters: the user is signed in first, then leftovers of an earlier test are
    // removed, and only then is the series noted. Noted earlier, it could hold a counter that the
    // earlier test had moved.
    void init()
    {
        SignInForReceipts(fx);
        putBack();
        seriesBefore = testsupport::StoredSeries(*fx.connection, QStringLiteral("0001"));
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    void cleanup()
    {
        // Removes the headers that tests insert for the other user to make a number look used.
        // Done here, it also happens after a test that failed halfway.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE UserID = '9001'"));
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The Save command ----

    void saveChecks_data()
    {
        // A comma-separated list of key=value parts, such as "ref=,lines=2", read by saveChecks().
        // An empty value empties the field, and a value cannot hold a comma.
        QTest::addColumn<QString>("change"); // which part of a good entry is spoiled
        // A prefix picks the kind of box: "Yes: " and "No: " are questions with that answer,
        // "Information: " is a box under that title, and text without a prefix is a plain box
        // under the application's title.
        QTest::addColumn<QStringList>("boxes"); // in order; a question is answered as named
        QTest::addColumn<bool>("saved"); // the save was called
        QTest::addColumn<QString>("number"); // in the field afterwards
        const QString used = QStringLiteral(" was already used by Test C. User\nDo you want to "
                                            "proceed to the next OR?");
        QTest::newRow("item not a doctor's fee")
                << "item=LB"
                << QStringList {"Cannot Proceed! Please use Data Entry for non-Professional Fee."}
                << false << PR1;
        QTest::newRow("a doctor's fee passes") << "item=MD" << QStringList {} << true << PR1;
        // The value is a single space, so a blank name has to be refused like an empty one.
        QTest::newRow("no payor") << "payor= " << QStringList {"Please type the payor's name."}
                                  << false << PR1;
        // One centavo over the payment of 1500.00 is enough to stop the save.
        QTest::newRow("1500.01 against 1500")
                << "total=1500.01"
                << QStringList {"Information: Total Payment should not be greater or lesser "
                                "than Total Amount Of Charges"}
                << false << PR1;
        // Both sides count as 0 and so agree: "abc" for the charges, an empty field for the
        // payment. The cash of 1500.00 stays and serves as the mode of payment.
        QTest::newRow("a total not a number counts as 0")
                << "total=abc,pay=" << QStringList {} << true << PR1;
        QTest::newRow("no mode of payment")
                << "cash=" << QStringList {"Please Input Any Of The Mode Of Payment."} << false
                << PR1;
        // Together with the row above, this shows that a mode counts by being filled in, not by
        // its amount.
        QTest::newRow("a cash of 0 is a mode") << "cash=0" << QStringList {} << true << PR1;
        QTest::newRow("no charge slip on a bill")
                << "ref=" << QStringList {"Please enter the charge slip to be paid."} << false
                << PR1;
        // The same empty reference as in the row above, but under the deposit code it is let
        // through.
        QTest::newRow("a deposit needs none")
                << "ref=,code=DEPOSIT/PARTIAL PAYMENT" << QStringList {} << true << PR1;
        QTest::newRow("two lines need none") << "ref=,lines=2" << QStringList {} << true << PR1;
        // Yes takes the next free number, telling the used one it passes.
        QTest::newRow("number used, Yes")
                << "used=PR0000001A"
                << QStringList {"Yes: PR0000001A" + used,
                                "PR0000001A was already used by Test C. User"}
                << true << "PR0000002A";
        // With No the save is not called and the used number stays in the field.
        QTest::newRow("number used, No")
                << "used=PR0000001A" << QStringList {"No: PR0000001A" + used} << false << PR1;
    }

    void saveChecks()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, boxes);
        QFETCH(bool, saved);
        QFETCH(QString, number);
        // Turned on for each row, so that the row with item LB is refused and the one with MD
        // passes.
        State().IsAllowMDEntryValidate = true;
        QString code = QStringLiteral("INPATIENT-BILL");
        // A first pass looks for the payment code alone, because the screen has to be opened on
        // it. The other parts are applied once the good entry is in place.
        for (const QString &part : change.split(QLatin1Char(',')))
            if (part.startsWith(QLatin1String("code=")))
                code = part.section(QLatin1Char('='), 1);
        auto s = open(code);
        QVERIFY(s);
        QCOMPARE(s->txtRefNum->text(), PR1);
        s->txtIDNum->setText(QStringLiteral("1005"));
        s->txtPatientName->setText(QStringLiteral("QUIMPO, ERNESTO"));
        PutSlipLines(*s, {{{slip::Reference, "HB"}, {slip::Amount, "1500.00"}}});
        PayInCash(*s, QStringLiteral("1500.00"));
        // Each part now spoils one thing in the good entry. A "code" part matches no branch here,
        // having been used above, and an empty change gives no parts.
        for (const QString &part : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString key = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            if (key == QLatin1String("item")) {
                // Two rows, because the item goes into row 1.
                s->grdPentry->SetRows(2);
                s->grdPentry->SetText(1, pentry::DeptCode, value);
            } else if (key == QLatin1String("payor"))
                s->txtPatientName->setText(value);
            else if (key == QLatin1String("total"))
                s->txtTotalAmount->setText(value);
            else if (key == QLatin1String("pay"))
                s->txtTotalPayment->setText(value);
            else if (key == QLatin1String("cash"))
                s->txtCashAmount->setText(value);
            else if (key == QLatin1String("ref"))
                s->SetLineText(1, slip::Reference, value);
            else if (key == QLatin1String("lines")) {
                // Adds a second line with an amount and no reference, for the rule that asks for a
                // charge slip when there is one line.
                s->grdSlips->SetRows(3);
                s->SetLineText(2, slip::Amount, QStringLiteral("1.00"));
            } else if (key == QLatin1String("used"))
                fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                       "VALUES (?, '9001')"),
                        {value});
        }
        int saves = 0;
        // Counts the calls in place of a real save. It returns 1, which shows no box and leaves
        // the screen as it is; a 0 would move the screen on to the next payor and replace the
        // number checked below.
        s->SaveReceiptOverride = [&saves] {
            ++saves;
            return ReceiptSaveResult {1, QString()};
        };
        UiScript script;
        for (const QString &box : boxes) {
            if (box.startsWith(QLatin1String("Yes: ")) || box.startsWith(QLatin1String("No: "))) {
                const bool yes = box.startsWith(QLatin1String("Yes: "));
                // Cuts off the prefix alone: the rest is taken from the first ": " to the end, so
                // a later ": " in the message stays.
                script.ExpectBox(box.section(QStringLiteral(": "), 1, -1), ui::YesNo | ui::Question,
                                 settings::ApplicationTitle(),
                                 yes ? ui::Answer::Yes : ui::Answer::No);
            } else if (box.startsWith(QLatin1String("Information: ")))
                script.ExpectBox(box.section(QStringLiteral(": "), 1, -1), ui::Information,
                                 QStringLiteral("Information"), ui::Answer::OK);
            else
                script.ExpectBox(box, ui::Information, settings::ApplicationTitle(),
                                 ui::Answer::OK);
        }
        auto &registry = db::ProcedureRegistry::Instance();
        // Recording shows that the checks, and moving to the next free number, write nothing.
        registry.StartRecording();
        s->cmdSave_Click();
        registry.StopRecording();
        QVERIFY(script.Done());
        // Done() covers the boxes that were expected; the count makes sure that no further box
        // came up.
        QCOMPARE(script.Shown().size(), boxes.size());
        QCOMPARE(saves, saved ? 1 : 0);
        QVERIFY(registry.RecordedWrites().isEmpty());
        QCOMPARE(s->txtRefNum->text(), number);
        // The total stays correctable whatever stopped the save.
        QVERIFY(s->txtTotalAmount->isEnabled());
    }

    void saveResults_data()
    {
        // 0 is a saved receipt. The two negative results take the same path on the screen and
        // differ in the reason shown.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        QTest::newRow("saved") << 0 << "";
        QTest::newRow("failed") << -2 << "disk full";
        QTest::newRow("an amount not a number") << -1 << "The cash amount \"1O0\" is not a number.";
    }

    // A saved PR leaves the screen for the next payor with the next number, no change
    // dialog; a failed one says why and leaves the screen as it was.
    void saveResults()
    {
        QFETCH(int, result);
        QFETCH(QString, reason);
        auto s = open(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
        QVERIFY(s);
        fillDeposit(*s);
        s->txtTotalHospbill->setText(QStringLiteral("9,000.00"));
        s->SaveReceiptOverride = [result, reason] {
            // The override does the part of the save that the screen relies on: with the counter
            // at 2 the screen must show PR0000002A. A failed result leaves the counter alone, so
            // the number stays.
            if (result == 0)
                State().NextPRNumber = QStringLiteral("2"); // the save's advance
            return ReceiptSaveResult {result, reason};
        };
        UiScript script;
        // A failure shows the general message, a line break and then the reason from the result; a
        // success shows no box.
        if (result != 0)
            script.ExpectBox(Failed + QLatin1Char('\n') + reason, ui::Exclamation,
                             settings::ApplicationTitle(), ui::Answer::OK);
        s->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), result != 0 ? 1 : 0);
        if (result == 0) {
            QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000002A"));
            QCOMPARE(s->txtPatientName->text(), QString());
            QCOMPARE(s->txtTotalHospbill->text(), QString());
            // Asks the screen for its own focus widget, so the check does not need the window to
            // be the active one.
            QCOMPARE(s->focusWidget(), s->cboPaymentCode);
            QVERIFY(s->cboPaymentCode->isEnabled() && s->txtGrossAmount->isEnabled());
        } else {
            QCOMPARE(s->txtRefNum->text(), PR1);
            QCOMPARE(s->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
            // Two deposit lines below the heading row: the entry is still there for another try.
            QCOMPARE(s->grdSlips->Rows(), 3);
            QVERIFY(s->txtTotalAmount->isEnabled());
        }
    }

    // ---- The save's records ----

    // Two deposit lines: a payment record each, every command checked, the PR counter
    // stored as " 1235", one printed "DEPOSIT" line of their sum.
    void depositRecords()
    {
        // Set before the screen opens, as the number is made then: 1234 is padded to seven digits
        // between PR and A.
        State().NextPRNumber = QStringLiteral("1234");
        auto s = open(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
        QVERIFY(s);
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0001234A"));
        fillDeposit(*s);
        QStringList printed;
        s->PrintReceiptOverride = [&printed](clsReceiptPrinting &j) { printed = PrintedLines(j); };
        ReceiptSaveResult result;
        const auto writes = WritesOfSave(*s, result);
        QCOMPARE(result.Result, 0);
        QStringList got;
        for (const auto &w : writes)
            got << Brief(w, {});
        // Two records for each of the two lines, then the counter, then the header as the last
        // write before the commit. A changed order fails here before the values are looked at.
        QCOMPARE(got,
                 (QStringList {"spCash_SavePayment_Discount_MOD", "spCash_SaveChargeSlips4",
                               "spCash_SavePayment_Discount_MOD", "spCash_SaveChargeSlips4",
                               "spCash_UpdateReceipt3", "spCash_SaveOR_Master_MOD"}));
        // The payment record carries the amount as 500, while the charge-slip record checked below
        // carries it as the text 500.00.
        QCOMPARE(Brief(writes[0], {1, 4, 6, 12, 13, 15, 16, 22, 25, 26, 29, 33}),
                 QStringLiteral("spCash_SavePayment_Discount_MOD|QUIMPO, ERNESTO|500|C|1005|PP|I|"
                                "PR0001234A|D|N|N||"));
        QCOMPARE(Brief(writes[2], {4}), QStringLiteral("spCash_SavePayment_Discount_MOD|300"));
        QCOMPARE(Brief(writes[1], {1, 5, 9, 13, 20, 21, 22}),
                 QStringLiteral("spCash_SaveChargeSlips4|PR0001234A|500.00|500.00|PARTIAL "
                                "PAYMENT|0|0|0"));
        // Index 9 is the tenth value. The stored counter has a leading space, whereas State()
        // holds the same number without it.
        QCOMPARE(writes[4].Params.value(9).toString(), QStringLiteral(" 1235"));
        QCOMPARE(State().NextPRNumber, QStringLiteral("1235"));
        const auto &header = writes[5];
        QStringList values;
        for (int n : {1, 3, 4, 11, 13, 14, 15, 16, 17, 18, 24, 25, 28, 29, 30, 31})
            values << HeaderValue(header, n);
        // The two lines' descriptions are joined by "; " in one value, and the amounts are the sum
        // 800 without decimals.
        QCOMPARE(values,
                 (QStringList {"PR0001234A", "800", "800", "1005", "QUIMPO, ERNESTO", "I", "D",
                               "PARTIAL PAYMENT; PARTIAL PAYMENT", "ROOM DEPOSIT", "PP", "800", "0",
                               "", "", "", ""}));
        // 500 and 300 are printed as one line of 800.00, although they were saved as separate
        // records.
        QCOMPARE(printed, QStringList {"3 DEPOSIT 800.00"});
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0001234A")); // the command resets it
    }

    // Typed lines: a doctor's fee of 1,234.50 and an item whose discount takes it all; the
    // header carries 1234.5, the records their fixed forms, the discount's command "Y".
    void typedLineRecords()
    {
        auto s = open(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        s->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
        // The second line is discounted in full, 100.00 less 100.00, so the net of both lines is
        // the 1234.50 of the doctor's fee. Its item code has spaces around it on purpose, to show
        // which record trims it.
        PutSlipLines(
                *s,
                {Paid("MD-7", "FP", "DR. SANTOS", "1234.50")
                         + Line {{slip::ItemID, "D001"}, {slip::DrCr, "D"}, {slip::Group, "F"}},
                 Paid("CS-1", "LB", "CBC", "100.00")
                         + Line {{slip::Net, "0.00"},
                                 {slip::DiscCode, "FD"},
                                 {slip::DiscAmount, "100.00"},
                                 {slip::ItemID, " LB001 "},
                                 {slip::DrCr, "D"},
                                 {slip::MSS, "FD-FULL DISCOUNT"}}});
        // Entered with a thousands comma, which the header's amount below must not carry.
        PayInCash(*s, QStringLiteral("1,234.50"));
        QStringList printed;
        s->PrintReceiptOverride = [&printed](clsReceiptPrinting &j) { printed = PrintedLines(j); };
        ReceiptSaveResult result;
        const auto writes = WritesOfSave(*s, result);
        QCOMPARE(result.Result, 0);
        QStringList got;
        // The item records are compared with some of their values, the other writes by name and
        // order alone.
        for (const auto &w : writes)
            got << (w.Text.endsWith(QLatin1String("spCash_SaveOPDTrans_Slip"))
                            ? Brief(w, {1, 3, 7, 14})
                            : Brief(w, {}));
        // The full discount is a record of its own: 100 for the item, then -100 under the discount
        // code with "Y" in value 14. The item's record keeps the spaces of " LB001 ", the
        // discount's has them removed.
        QCOMPARE(
                got,
                (QStringList {"spCash_SaveOPDTrans_Slip|FP|D001|1234.5|", "spCash_SaveChargeSlips4",
                              "spCash_SaveOPDTrans_Slip|LB| LB001 |100|",
                              "spCash_SaveOPDTrans_Slip|FD|LB001|-100|Y", "spCash_SaveChargeSlips4",
                              "spCash_UpdateReceipt3", "spCash_SaveOR_Master_MOD"}));
        QCOMPARE(Brief(writes[1], {5, 8, 9, 20}),
                 QStringLiteral("spCash_SaveChargeSlips4|1234.50|0.00|1234.50|0"));
        QCOMPARE(HeaderValue(writes.last(), 3), QStringLiteral("1234.5"));
        QCOMPARE(HeaderValue(writes.last(), 15), QStringLiteral("C"));
        // The doctor's line is named by its description, the other by its reference.
        QCOMPARE(HeaderValue(writes.last(), 16), QStringLiteral("DR. SANTOS; CS-1"));
        QCOMPARE(HeaderValue(writes.last(), 18), QStringLiteral("LB"));
        // The doctor's line prints its code and item code run together, FP and D001. The discount
        // gets a line of its own with a negative amount, so the printed lines add up to the
        // 1234.50 received: 1234.50 + 100.00 - 100.00.
        QCOMPARE(printed, (QStringList {" FPD001 1234.50", " CS-1 100.00", "D CS-1 -100.00"}));
    }

    // A company's three admissions: each charge-slip record names the references so far,
    // the header the payment type "V"; a lump sum: one record a line, printed in full.
    void companyAndLumpSumRecords()
    {
        {
            // The block ends this screen's life before the lump-sum screen is opened. The second
            // save runs on the number after this one, as nothing is put back in between.
            auto s = open(QStringLiteral("COMPANY PAYMENT"));
            QVERIFY(s);
            fillCompany(*s);
            s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
            ReceiptSaveResult result;
            const auto writes = WritesOfSave(*s, result);
            QCOMPARE(result.Result, 0);
            QStringList slips, payments;
            for (const auto &w : writes) {
                if (w.Text.endsWith(QLatin1String("spCash_SaveChargeSlips4")))
                    slips << Brief(w, {2, 9, 13});
                else if (w.Text.endsWith(QLatin1String("spCash_SavePayment_Discount_MOD")))
                    payments << Brief(w, {4, 8, 12, 13, 15}).section(QLatin1Char('|'), 1, -1);
            }
            QCOMPARE(slips,
                     (QStringList {"spCash_SaveChargeSlips4|A|100.00|A;",
                                   "spCash_SaveChargeSlips4|B|90.00|A;B;",
                                   "spCash_SaveChargeSlips4|C|100.00|A;B;C;"}));
            // No withholding tax here: the discount's pair, then the payment's.
            QCOMPARE(payments,
                     (QStringList {"100||CASH|CP|O", "100|AR|A|CP|O", "-10||CASH|SD|O",
                                   "10|DS|B|SD|O", "100||CASH|CP|O", "90|AR|B|CP|O",
                                   "100||CASH|CP|O", "100|AR|C|CP|O"}));
            const auto &header = writes.last();
            QCOMPARE(HeaderValue(header, 3), QStringLiteral("290"));
            QCOMPARE(HeaderValue(header, 15), QStringLiteral("V"));
            QCOMPARE(HeaderValue(header, 16), QStringLiteral("A; B; C"));
            QCOMPARE(HeaderValue(header, 14), QStringLiteral("O"));
        }
        {
            auto s = open(QStringLiteral("LUMP SUM (COMPANY)"));
            QVERIFY(s);
            s->txtIDNum->setText(QStringLiteral("C011"));
            s->txtPatientName->setText(QStringLiteral("CASCADE SHIPPING LINES"));
            // Gross 1000.00, discount 100.00, net 900.00. The payment record and the printed line
            // show the gross, while the cash entered is the net.
            PutSlipLines(*s,
                         {Paid("HB", "HB", "VARIOUS PATIENTS", "1000.00")
                          + Line {{slip::Net, "900.00"}, {slip::DiscAmount, "100.00"}}});
            PayInCash(*s, QStringLiteral("900.00"));
            QStringList printed;
            s->PrintReceiptOverride
                    = [&printed](clsReceiptPrinting &j) { printed = PrintedLines(j); };
            ReceiptSaveResult result;
            const auto writes = WritesOfSave(*s, result);
            QCOMPARE(result.Result, 0);
            QCOMPARE(Brief(writes[0], {4, 6, 13, 15, 18, 22}),
                     QStringLiteral("spCash_SavePayment_Discount_MOD|1000|C|HB|O|HB|L"));
            QCOMPARE(Brief(writes[1], {}), QStringLiteral("spCash_SaveChargeSlips4"));
            QCOMPARE(printed, QStringList {"2 HB 1000.00"});
            QCOMPARE(HeaderValue(writes.last(), 15), QStringLiteral("L"));
        }
    }

    // ---- Whole or not at all ----

    void faultAtEachWrite_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("deposit") << "DEPOSIT/PARTIAL PAYMENT";
        QTest::newRow("company") << "COMPANY PAYMENT";
    }

    // Every fault leaves no row naming the PR and the series as it was; the run without one
    // saves PR0000001A and the screen's next number is PR0000002A.
    void faultAtEachWrite()
    {
        QFETCH(QString, code);
        auto s = open(code);
        QVERIFY(s);
        // The deposit's code is the one that starts with D.
        if (code.startsWith(QLatin1Char('D')))
            fillDeposit(*s);
        else
            fillCompany(*s);
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        SaveFaultChecks checks;
        // Restores the counter, the series and the receipt tables, since the same screen is saved
        // again and again under the same number.
        checks.Prepare = [this] { putBack(); };
        checks.NothingLeft = [&] {
            QVERIFY2(
                    testsupport::PlacesNaming(*fx.connection, PR1).isEmpty(),
                    qPrintable(testsupport::Describe(testsupport::PlacesNaming(*fx.connection, PR1))
                                       .join(QLatin1Char(' '))));
            // The counter is checked in memory and in the database: rolling back the transaction
            // restores the stored series but cannot touch State().
            QCOMPARE(State().NextPRNumber, QStringLiteral("1"));
            QCOMPARE(testsupport::StoredSeries(*fx.connection, QStringLiteral("0001")),
                     seriesBefore);
        };
        // For the run in which nothing fails: one PR on file, its records consistent, and the
        // counter moved by one both in memory and on the screen.
        checks.Saved = [&] {
            QCOMPARE(testsupport::NumbersOnFile(*fx.connection, QStringLiteral("PR000%")),
                     QStringList {PR1});
            QCOMPARE(testsupport::ReceiptStoreFaults(*fx.connection, QStringLiteral("PR000%")),
                     QStringList());
            QCOMPARE(State().NextPRNumber, QStringLiteral("2"));
            QCOMPARE(s->GetNextORNumber(), QStringLiteral("PR0000002A"));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        // Guards against a run that passes because nothing was failed. The deposit alone has six
        // writes, as depositRecords() lists them.
        QVERIFY(summary.Failed >= 5);
    }

    // A slip typed on the screen saves on a PR through its writer: every fault leaves the
    // slip pending and nothing naming the PR; saved, the cash screen refuses the slip as paid.
    void slipPaidOnAPR_data()
    {
        QTest::addColumn<QString>("slipNumber");
        QTest::addColumn<QString>("items"); // the table of its items, each pending or paid
        QTest::addColumn<QString>("refusal");
        const QString assessment = QStringLiteral("billing.tbCashAssessment");
        const QString paidSlip
                = QStringLiteral("This slip is already marked as paid. Please type another slip.");
        // Charge-slip items have their own table and their own refusal text; the assessment and
        // the package share both.
        QTest::newRow("charge slip")
                << "CS26000201"
                << "billing.tbChargeSlipItem"
                << "This charge slip is already marked as paid. Please type another slip.";
        QTest::newRow("cash assessment") << "LB26000101" << assessment << paidSlip;
        QTest::newRow("package") << "PK26000107" << assessment << paidSlip;
    }

    void slipPaidOnAPR()
    {
        QFETCH(QString, slipNumber);
        QFETCH(QString, items);
        QFETCH(QString, refusal);
        auto s = open(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        s->txtPatientName->setText(QStringLiteral("."));
        s->txtChargeSlip->setText(slipNumber);
        // Loads the slip's lines and its total, which the payment below is taken from.
        QVERIFY(s->EnterChargeSlip());
        // The package's line goes to the package writer, the others to their own.
        QCOMPARE(s->LineText(1, slip::PackageCode).isEmpty(), !slipNumber.startsWith("PK"));
        // Compares two yes-or-no answers: the line is marked as coming from a charge slip exactly
        // when the number starts with CS.
        QCOMPARE(s->LineText(1, slip::FromCharge) == QLatin1String("Y"),
                 slipNumber.startsWith("CS"));
        PayInCash(*s, s->txtTotalAmount->text());
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        auto pending = [&] {
            // Counts the slip's items without a status, null and empty alike. The table name is
            // put into the text because a table cannot be a bound value; the slip number is bound.
            db::Recordset rs = fx.connection->OpenRecordset(
                    QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum = ? AND "
                                   "isnull(Recordstatus, '') = ''")
                            .arg(items),
                    {slipNumber});
            return int(rs.Number(QStringLiteral("N")));
        };
        const int before = pending();
        // With no pending item at the start, the comparisons after a fault and after the save
        // would hold without proving anything.
        QVERIFY(before > 0);
        SaveFaultChecks checks;
        checks.Prepare = [this] { putBack(); };
        checks.NothingLeft = [&] {
            QVERIFY2(
                    testsupport::PlacesNaming(*fx.connection, PR1).isEmpty(),
                    qPrintable(testsupport::Describe(testsupport::PlacesNaming(*fx.connection, PR1))
                                       .join(QLatin1Char(' '))));
            // A failed save must leave as many items pending as before, so a mark set ahead of the
            // fault has to be rolled back too.
            QCOMPARE(pending(), before);
            QCOMPARE(State().NextPRNumber, QStringLiteral("1"));
            QCOMPARE(testsupport::StoredSeries(*fx.connection, QStringLiteral("0001")),
                     seriesBefore);
        };
        checks.Saved = [&] {
            QCOMPARE(pending(), 0);
            QCOMPARE(testsupport::ReceiptStoreFaults(*fx.connection, QStringLiteral("PR000%")),
                     QStringList());
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*s, checks);
        // The checks in the lambdas return from the lambda alone, so the failure has to be asked
        // for here. Otherwise the second half would run on a slip that may not have been paid.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(summary.Failed >= 4); // the header, the line's records, the marks

        auto cash = OpenEntryScreenOn(QStringLiteral("frmDataEntry"), QStringLiteral("CASH TRANS"));
        QVERIFY(cash);
        UiScript script;
        script.ExpectBox(refusal, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::OK);
        QString typed = slipNumber;
        // The slip is now tried on another screen. The refusal must come from the marks in the
        // database, as the cash screen knows nothing of the save.
        QVERIFY(!cash->LoadSlip(typed, QString()));
        QVERIFY(script.Done());
        putBack();
    }

    // A fault while writing, through the Save command: the failure and its reason are
    // shown, the screen keeps the entry and the number, and the next Save saves it.
    void failedSaveIsShownAndSavesAgain()
    {
        auto s = open(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
        QVERIFY(s);
        fillDeposit(*s);
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        // Armed after the screen is filled and disarmed right after the click, so the fault hits
        // this save and the second one below runs without it.
        db::testing::WriteFault::FailAt(3);
        UiScript script;
        // The reason depends on the fault, so only the beginning of the message, up to the line
        // break, is compared.
        script.ExpectBoxStartingWith(Failed + QLatin1Char('\n'), ui::Exclamation, ui::Answer::OK);
        s->cmdSave_Click();
        db::testing::WriteFault::Disarm();
        QVERIFY(script.Done());
        QCOMPARE(s->txtRefNum->text(), PR1);
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
        QVERIFY(testsupport::PlacesNaming(*fx.connection, PR1).isEmpty());

        // Nothing is typed again: the entry kept on the screen must be enough to save under the
        // same number.
        s->cmdSave_Click();
        QCOMPARE(testsupport::NumbersOnFile(*fx.connection, QStringLiteral("PR000%")),
                 QStringList {PR1});
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000002A"));
    }

    // The number taken by another terminal after the checks: the save stops with the
    // user's name and shows the next free number.
    void numberTakenMeanwhile()
    {
        auto s = open(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
        QVERIFY(s);
        fillDeposit(*s);
        // The row goes in after the screen has taken its number, and SaveReceipt() is then called
        // directly. That skips the Save command's own check, so the save itself has to notice the
        // used number.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                               "VALUES (?, '9001')"),
                {PR1});
        UiScript script;
        script.ExpectBox(PR1 + QStringLiteral(" was already used by Test C. User"), ui::Critical,
                         QStringLiteral("Important!"), ui::Answer::OK);
        // The second box comes from moving to the next free number, which tells the used one it
        // passes, as in the Yes row of saveChecks_data().
        script.ExpectBox(PR1 + QStringLiteral(" was already used by Test C. User"), ui::Information,
                         settings::ApplicationTitle(), ui::Answer::OK);
        const ReceiptSaveResult result = s->SaveReceipt();
        QVERIFY(script.Done());
        // The same result that the override in saveChecks() returns: not saved, and the user has
        // already been told.
        QCOMPARE(result.Result, 1);
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000002A"));
        QCOMPARE(testsupport::PlacesNaming(*fx.connection, PR1).size(), 1); // the other's header
    }

    // ---- The printout ----

    void printout_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("payor");
        // The expected printed amount, not the one typed: 1000 in cash less the doctor's fee of
        // 300.
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("checkAmount");
        QTest::newRow("cash and check less the fee")
                << "DEMO"
                << ""
                << "500"
                << "QUIMPO, ERNESTO    Adm. #: 1005" << 700.0 << 200.0;
        // An empty check prints as 0; the fee is taken off filled modes alone, so it does not
        // become -300. The row above has 500 - 300 = 200.
        QTest::newRow("check left empty") << "DEMO"
                                          << ""
                                          << ""
                                          << "QUIMPO, ERNESTO    Adm. #: 1005" << 700.0 << 0.0;
        QTest::newRow("the company's name, at ZENT")
                << "ZENT"
                << "ACME CORP"
                << "500"
                << "ACME CORP    Adm. #: 1005" << 700.0 << 200.0;
    }

    // An in-patient's bill with a doctor's fee of 300: each filled mode prints less the fee,
    // the payor names the admission, the viewer shows it, "TR" at ZENT only.
    void printout()
    {
        QFETCH(QString, client);
        QFETCH(QString, company);
        QFETCH(QString, check);
        QFETCH(QString, payor);
        QFETCH(double, cash);
        QFETCH(double, checkAmount);
        State().ClientName = client;
        // Turned on so that the last checks can show that the temporary receipt still goes to the
        // viewer.
        State().DirectPrint = true;
        auto s = open(QStringLiteral("INPATIENT-BILL"));
        QVERIFY(s);
        s->txtIDNum->setText(QStringLiteral("1005"));
        s->txtPatientName->setText(QStringLiteral("QUIMPO, ERNESTO"));
        s->txtAccountName->setText(company);
        s->PatientHospNum = QStringLiteral("100007");
        // 1200.00 for the hospital and 300.00 for the doctor, 1500.00 together.
        PutSlipLines(*s,
                     {Paid("HB", "HB", "HOSPITAL BILL", "1200.00"),
                      Paid("MD123", "FP", "DR. SANTOS", "300.00")});
        // The total matches what is paid: 1000 in cash, plus 500 when there is a check.
        const QString total = check.isEmpty() ? QStringLiteral("1000") : QStringLiteral("1500");
        s->txtTotalAmount->setText(total);
        s->txtCashAmount->setText(QStringLiteral("1000"));
        // 200 more than the cash amount, which is the change expected below.
        s->txtCashTendered->setText(QStringLiteral("1200"));
        s->txtCheckAmount->setText(check);
        QHash<QString, QString> got;
        s->PrintReceiptOverride = [&got](clsReceiptPrinting &j) {
            // The values are copied out as text while the override runs, since the job is merely
            // lent to it by reference.
            got = {{"Payor", j.Payor()},
                   {"Hospnum", j.Hospnum()},
                   {"Cash", QString::number(j.CashAmount())},
                   {"Check", QString::number(j.CheckAmount())},
                   {"Change", QString::number(j.ChangeAmount())},
                   {"PaymentOf", j.PaymentOf()},
                   {"ORType", j.ORType()},
                   {"Direct", j.DirectPrint() ? "yes" : "no"},
                   {"Particulars", j.Particulars()}};
        };
        const ReceiptSaveResult result = s->SaveReceipt();
        QCOMPARE(result.Result, 0);
        QCOMPARE(got.value("Payor"), payor);
        QCOMPARE(got.value("Hospnum"), QStringLiteral("100007"));
        QCOMPARE(got.value("Cash"), QString::number(cash));
        QCOMPARE(got.value("Check"), QString::number(checkAmount));
        QCOMPARE(got.value("Change"), QStringLiteral("200"));
        // The patient is named here in each row, also at ZENT, where the payor is the company.
        QCOMPARE(got.value("PaymentOf"),
                 QStringLiteral("HOSPITAL BILL; DR. SANTOS of QUIMPO, "
                                "ERNESTO"));
        QCOMPARE(got.value("ORType"), client == QLatin1String("ZENT") ? "TR" : "");
        QCOMPARE(got.value("Direct"), QStringLiteral("no"));
        QCOMPARE(got.value("Particulars"), QString());
    }
};

QTEST_MAIN(tst_temporaryreceiptsave)
#include "tst_temporaryreceiptsave.moc"
