// The writers of charge-slip and package lines and the three kept procedures: the records
// each sends in order, the receipt's printed lines, and a saved receipt of both kinds
// (its slips then paid, and nothing of it left after a fault at any write).
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/WriterRuns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The receipt number handed to the writers and typed on the saved receipts. Rows of a finished
// save are looked up under SavedNumber(Number) instead, so the clean-up has to delete under both.
const QString Number = QStringLiteral("OR001001A");
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

// One row of the detail grid as plain text, because the grid holds text and some cases need cells
// such as "x" or an empty quantity.
struct Item
{
    Item() = default;
    // The argument order is the order of the braces in the tables below. The last three may be
    // left out and then leave their cells empty.
    Item(QString slip, QString dept, QString code, QString description, QString qty, QString gross,
         QString group, QString discount = {}, QString assessID = {}, QString location = {})
        : Slip(slip)
        , Dept(dept)
        , Code(code)
        , Description(description)
        , Qty(qty)
        , Gross(gross)
        , Group(group)
        , Discount(discount)
        , AssessID(assessID)
        , Location(location)
    {
    }
    QString Slip, Dept, Code, Description, Qty, Gross, Group;
    QString Discount, AssessID, Location;
};

// The detail grid: a header row and the items.
void FillItems(PaymentEntry &s, const QList<Item> &items)
{
    // The grid is sized to the list, so rows of an earlier fill do not stay behind, and an empty
    // list leaves just the header row.
    FlexGrid *g = s.grdPentry;
    g->SetRows(int(items.size()) + 1);
    for (int i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        const int r = i + 1;
        g->SetText(r, pentry::SlipRef, it.Slip);
        g->SetText(r, pentry::DeptCode, it.Dept);
        g->SetText(r, pentry::ItemCode, it.Code);
        g->SetText(r, pentry::Description, it.Description);
        g->SetText(r, pentry::Quantity, it.Qty);
        g->SetText(r, pentry::GrossAmount, it.Gross);
        g->SetText(r, pentry::Group, it.Group);
        g->SetText(r, pentry::DiscountAmount, it.Discount);
        g->SetText(r, pentry::AssessID, it.AssessID);
        // The department goes into two columns, here and in DeptCode, so the cases cannot tell
        // which of the two a writer reads.
        g->SetText(r, pentry::DepartmentID, it.Dept);
        // Both grids carry the ID O2001, so an expected "id=O2001" does not show from which grid
        // it was taken.
        g->SetText(r, pentry::IDNum, QStringLiteral("O2001"));
        g->SetText(r, pentry::HospNum, QStringLiteral("100004"));
        g->SetText(r, pentry::AssessUser, QStringLiteral("0101"));
        g->SetText(r, pentry::LocationID, it.Location);
        // The flag follows the location: "1" when one is given, otherwise empty. The stock card
        // cases for packages depend on this pair.
        g->SetText(r, pentry::HasLocation, it.Location.isEmpty() ? QString() : QStringLiteral("1"));
    }
}

// One row of the slip grid. Amount is what the line shows. The charge slip cases leave it at "0"
// to prove that their records are summed from the detail items.
struct SlipLine
{
    // QFETCH carries the line through Qt's meta-type system, which needs a default constructor.
    SlipLine() = default;
    // The defaults describe a charge slip: no package code and FromCharge "Y". Package lines pass
    // their code and "N" explicitly.
    SlipLine(QString ref, QString description, QString amount, QString discCode, QString discAmount,
             QString source, QString mss = {}, QString package = {},
             QString fromCharge = QStringLiteral("Y"))
        : Ref(ref)
        , Description(description)
        , Amount(amount)
        , DiscCode(discCode)
        , DiscAmount(discAmount)
        , Source(source)
        , MSS(mss)
        , Package(package)
        , FromCharge(fromCharge)
    {
    }
    QString Ref, Description, Amount, DiscCode, DiscAmount, Source, MSS, Package;
    QString FromCharge;
};

// Fills one row and leaves the others alone, unlike FillItems, so a receipt of two slips is built
// by two calls. Net and Amount get the same value, and Source goes into both Code and SourceID.
void FillLine(PaymentEntry &s, int row, const SlipLine &l)
{
    FlexGrid *g = s.grdSlips;
    if (g->Rows() <= row)
        g->SetRows(row + 1);
    // The same calls fill the slip grid of all three screens, also the temporary receipt's, which
    // has no tax column. The cells are therefore set through the screen and not on the grid.
    auto set = [&](int col, const QString &v) { s.SetLineText(row, col, v); };
    set(slip::Marker, QStringLiteral("*"));
    set(slip::Reference, l.Ref);
    set(slip::Code, l.Source);
    set(slip::Description, l.Description);
    set(slip::Net, l.Amount);
    set(slip::Amount, l.Amount);
    set(slip::DiscCode, l.DiscCode);
    set(slip::DiscAmount, l.DiscAmount);
    set(slip::AccountCode, QStringLiteral("4-01-200"));
    set(slip::FromCharge, l.FromCharge);
    set(slip::IDNum, QStringLiteral("O2001"));
    set(slip::SourceID, l.Source);
    set(slip::MSS, l.MSS);
    set(slip::PackageCode, l.Package);
    set(slip::OriginalSlip, QStringLiteral("ORIG1"));
    set(slip::WTax, QStringLiteral("0"));
}

// A write in short: a payment record as its kind, amount, code/sub-code, value 10 and
// ID number; another call or statement by name and its telling values.
QString Brief(const db::testing::WriteInfo &w)
{
    // Everything is compared as text, so a null value and an empty one look the same in the
    // expected lists.
    QStringList p;
    for (const QVariant &v : w.Params)
        p << v.toString();
    // Keeps what follows the last "..", which drops a database prefix. A name without ".." stays
    // whole.
    const QString name = w.Text.section(QStringLiteral(".."), -1);
    // The positions count from 0. Values 5, 3, 12, 13, 9 and 11 being D, -50, SD, empty, 4-01-200
    // and CASH give "D -50 SD/ a=4-01-200 id=CASH". An empty sub-code still leaves its slash.
    if (name == QLatin1String("spCash_SavePayment_Discount_MOD"))
        return QStringLiteral("%1 %2 %3/%4 a=%5 id=%6").arg(p[5], p[3], p[12], p[13], p[9], p[11]);
    // Item code, gross and the amount after discount: an item of 250 with 25 off gives "comm LB001
    // 250.00 225.00".
    if (name == QLatin1String("spCash_SaveToCommunication2_MOD"))
        return QStringLiteral("comm %1 %2 %3").arg(p[6], p[3], p[12]);
    // Department, item, amount and the discount flag. The amount is where the screens differ: 225
    // on the cash screen and 250 on the other two for the same discounted item.
    if (name == QLatin1String("spCash_SaveToStockCard_MOD"))
        return QStringLiteral("stock %1 %2 %3 disc=%4").arg(p[0], p[3], p[9], p[25]);
    // All values are joined: package code, receipt number, item and department. Any UPDATE is
    // shown this way, so an unexpected one makes the list comparison fail.
    if (w.Text.startsWith(QLatin1String("UPDATE")))
        return QStringLiteral("package ") + p.join(QLatin1Char(' '));
    // value(0) gives an empty text for a call without values, where p[0] would be out of range.
    return name + QLatin1Char(' ') + p.value(0);
}

} // namespace

// These have to stand outside the unnamed namespace, because the macro specializes a global Qt
// template. They also have to come before the addColumn and QFETCH calls that use the types.
Q_DECLARE_METATYPE(SlipLine)
Q_DECLARE_METATYPE(QList<Item>)

class tst_slipwriters : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // The screen the helpers below work on. init makes a fresh one for each test, and useScreen
    // replaces it when a row names another screen.
    std::unique_ptr<PaymentEntry> screen;
    // The writes of the last run only; each call of run or runRecorded replaces them.
    QList<db::testing::WriteInfo> writes;

    // Runs a writer inside a transaction on the screen's connection, keeps its writes
    // and rolls back, after `inside` looked at the data.
    void run(const std::function<void()> &writer, const std::function<void()> &inside = {})
    {
        // The rollback undoes the rows but not the screen's own state, so the print job and the
        // running totals can still be checked afterwards. Rows can be read only in `inside`.
        writes = RunWriterAndRollBack(*screen, writer, inside);
    }

    // Keeps the writes of a command that writes on the common connection by itself.
    void runRecorded(const std::function<void()> &writer)
    {
        // The receipt print tests use this one. A refused command has to leave the list empty,
        // which is how they prove that nothing was sent.
        writes = RecordWrites(*screen, writer);
    }

    // The texts keep the order of the writes, so one comparison with an expected list checks
    // content, count and order together.
    QStringList briefWrites() const
    {
        return BriefWrites(writes, [](const db::testing::WriteInfo &w) { return Brief(w); });
    }

    // Each line reads code|reference|description|amount|count. A slip printed as one line has an
    // empty code, and a discount has "D" there.
    QStringList printed() const { return PrintedLines(*screen->ReceiptJob); }

    // The screen of that name, set up as every test starts.
    void useScreen(const QString &name)
    {
        // The cash screen's cases run on the screen under test.
        screen = WriterScreen(ScreenOrUnderTest(name), *fx.connection);
        QVERIFY(screen);
        // The account number comes back in the payment records, where chargeSlipValuesInOrder
        // expects ACC1.
        screen->txtAccountNum->setText(QStringLiteral("ACC1"));
    }

private slots:
    // Rows added here are global test data, so Qt runs every test of this class once for each of
    // them.
    void initTestCase_data() { AddCashRuleScreenRows(); }

    // The connection stays open for the whole run, so whatever a test commits is seen by the next
    // one. That is why the writers are rolled back and the real saves are undone by putBackSaved.
    void initTestCase() { fx.Open(true); }

    void init()
    {
        // The order matters: sign in, empty the registry, register the screens again, and only
        // then build one. Emptying first keeps a test from starting on entries an earlier one
        // left.
        SignInForReceipts(fx);
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
        useScreen(CashScreen);
    }

    void cleanup()
    {
        // The screen goes first, while the registry and the shared state it was built under still
        // exist.
        screen.reset();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Totals are kept by code and sub-code together, in the order in which each pair first
    // appeared.
    void runningTotals()
    {
        // Starts from an empty list, so the three expected entries can only come from the calls
        // below.
        screen->ChargeSlipTotals.clear();
        screen->AddToRunningTotal(QStringLiteral("PY"), QString(), db::Currency::FromWhole(100));
        screen->AddToRunningTotal(QStringLiteral("FP"), QStringLiteral("D1"),
                                  db::Currency::FromWhole(50));
        // Differs from the call before only in letter case and has to get a total of its own: D1
        // stays at 50 and d1 holds 5.
        screen->AddToRunningTotal(QStringLiteral("FP"), QStringLiteral("d1"),
                                  db::Currency::FromWhole(5));
        // The same pair as the first call, so it adds no entry: 100 - 30 = 70, and the entry keeps
        // its first place.
        screen->AddToRunningTotal(QStringLiteral("PY"), QString(), db::Currency::FromWhole(-30));
        QStringList got;
        for (const RunningTotal &t : screen->ChargeSlipTotals)
            got << t.Code + QLatin1Char('/') + t.SubCode + QLatin1Char('=')
                            + db::AmountText(t.Amount);
        QCOMPARE(got, (QStringList {"PY/=70.00", "FP/D1=50.00", "FP/d1=5.00"}));
    }

    // The rules behind the rows: ordinary items (group D) are summed into one C record less the
    // discount, and fees (group F) into one P record per code. A total of 0 writes no record, and
    // marking the slip comes last.
    void chargeSlip_data()
    {
        QTest::addColumn<SlipLine>("line");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("expectedWrites");
        QTest::addColumn<QStringList>("expectedPrint");
        QTest::addColumn<QString>("screenName");

        // Of the type "SD-STAFF" only what follows "SD-" is printed. The discount is written twice
        // with opposite signs, once for CASH and once for the ID on the line.
        const SlipLine discounted {"CS1", "LAB SLIP", "0", "SD", "100", "LB", "SD-STAFF", {}};
        // The only item belongs to CS9, so CS1 has nothing to sum: 0 - 100 = -100, and the
        // negative total is written like any other.
        QTest::newRow("no items, discount 100")
                << discounted << QList<Item> {{"CS9", "LB", "LB001", "CBC", "1", "250", "D"}}
                << QStringList {"D -100 SD/ a=4-01-200 id=CASH", "D 100 SD/ a=4-01-200 id=O2001",
                                "C -100 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"D|CS1|STAFF|-100.00|1"} << CashScreen;

        // Source DI puts 0 in place of the account code on the two discount records. The type
        // "SD-" has nothing after its prefix, so the printed description is empty.
        SlipLine di = discounted;
        di.Source = QStringLiteral("DI");
        di.MSS = QStringLiteral("SD-");
        // The item of 100 less the discount of 100 gives 0, so there is no C record, but the slip
        // is still marked.
        QTest::newRow("source DI, three-letter type, total offset to 0")
                << di << QList<Item> {{"CS1", "LB", "LB001", "CBC", "1", "100", "D"}}
                << QStringList {"D -100 SD/ a=0 id=CASH", "D 100 SD/ a=0 id=O2001",
                                "spCash_MarkChargeSlip CS1"}
                << QStringList {"LB001|CS1|CBC|100.00|1", "D|CS1||-100.00|1"} << CashScreen;

        // The line's amount is "0" although the items below come to 20. The expected records show
        // that the items count and not the line.
        const SlipLine plain {"CS1", "LAB SLIP", "0", "", "0", "LB", "", {}};
        // Two of the ten rows belong to CS1, so the total is 10 + 10 = 20. The gross is already
        // the row's amount and is not multiplied by the quantity of 2.
        QList<Item> ten;
        // The description also covers the cleaning of printed text: "O'TEST 0 " prints as "O`TEST
        // 0", with the apostrophe replaced and the trailing blank cut.
        for (int i = 0; i < 10; ++i)
            ten << Item {i < 2 ? "CS1" : "CS2",
                         "LB",
                         QStringLiteral("LB00%1").arg(i),
                         QStringLiteral("O'TEST %1 ").arg(i),
                         "2",
                         "10",
                         "D"};
        QTest::newRow("ten rows print each item")
                << plain << ten
                << QStringList {"C 20 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"LB000|CS1|O`TEST 0|10.00|2", "LB001|CS1|O`TEST 1|10.00|2"}
                << CashScreen;
        // The added row belongs to CS2, so CS1 still has two items. It shows that the limit of ten
        // counts all rows of the grid and not those of the slip.
        QList<Item> eleven = ten;
        eleven << Item {"CS2", "LB", "LB010", "X", "1", "10", "D"};
        // Above ten rows, the items give way to one line with the slip's description and the sum
        // 20.00. The written records are the same as with ten rows.
        QTest::newRow("eleven rows print the slip as one line")
                << plain << eleven
                << QStringList {"C 20 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"|CS1|LAB SLIP|20.00|2"} << CashScreen;

        // The printed count falls back to 1, but the amounts are untouched: 1 + 2 + 3 = 6. The row
        // under "cs1" is not taken for CS1, otherwise the total would be 10.
        QTest::newRow("quantity 0, empty and not a number print as 1")
                << plain
                << QList<Item> {{"CS1", "LB", "A", "A", "0", "1", "D"},
                                {"CS1", "LB", "B", "B", "", "2", "D"},
                                {"CS1", "LB", "C", "C", "x", "3", "D"},
                                {"cs1", "LB", "D", "D", "1", "4", "D"}}
                << QStringList {"C 6 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"A|CS1|A|1.00|1", "B|CS1|B|2.00|1", "C|CS1|C|3.00|1"} << CashScreen;

        // The record is kept by fee code, so 500 + 300 = 800 goes out once under D001. The print
        // is kept by department and code, so MDD001 and XRD001 stay two lines.
        QTest::newRow("fees of one code in two departments")
                << plain
                << QList<Item> {{"CS1", "MD", "D001", "DR A", "1", "500", "F"},
                                {"CS1", "XR", "D001", "DR A", "1", "300", "F"},
                                {"CS1", "LB", "LB001", "CBC", "1", "250", "D"}}
                << QStringList {"C 250 PY/ a=4-01-200 id=O2001",
                                "P 800 FP/D001 a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"8-84-900|MDD001|DR A|500.00|1", "8-84-900|XRD001|DR A|300.00|1",
                                "LB001|CS1|CBC|250.00|1"}
                << CashScreen;
        // The temporary receipt prints a slip's items as one line, each printed line once.
        QTest::newRow("TR: ten rows print the slip as one line")
                << plain << ten
                << QStringList {"C 20 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"|CS1|LAB SLIP|20.00|1"} << TRScreen;
        // The quantities 2 and 3 both print as 1 here. The fees come first, and the ordinary items
        // follow as one line under the slip's description.
        QTest::newRow("TR: fees once per code and department, count 1")
                << plain
                << QList<Item> {{"CS1", "MD", "D001", "DR A", "2", "500", "F"},
                                {"CS1", "XR", "D001", "DR A", "1", "300", "F"},
                                {"CS1", "LB", "LB001", "CBC", "3", "250", "D"}}
                << QStringList {"C 250 PY/ a=4-01-200 id=O2001",
                                "P 800 FP/D001 a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"8-84-900|MDD001|DR A|500.00|1", "8-84-900|XRD001|DR A|300.00|1",
                                "|CS1|LAB SLIP|250.00|1"}
                << TRScreen;
        // The manual receipt writes a charge slip as the cash screen does.
        QTest::newRow("manual: fees of one code and of two codes")
                << plain
                << QList<Item> {{"CS1", "MD", "D001", "DR A", "1", "500", "F"},
                                {"CS1", "LB", "LB001", "CBC", "1", "250", "D"},
                                {"CS1", "MD", "D002", "DR B", "2", "200", "F"},
                                {"CS1", "XR", "D001", "DR A", "1", "300", "F"}}
                << QStringList {"C 250 PY/ a=4-01-200 id=O2001",
                                "P 800 FP/D001 a=4-01-200 id=O2001",
                                "P 200 FP/D002 a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"8-84-900|MDD001|DR A|500.00|1", "LB001|CS1|CBC|250.00|1",
                                "8-84-900|MDD002|DR B|200.00|2", "8-84-900|XRD001|DR A|300.00|1"}
                << ManualScreen;
        // Copied from the discounted line with source LB, so the account code stays 4-01-200 and
        // not 0.
        SlipLine lb = discounted;
        lb.Amount = QStringLiteral("100");
        // The discount is taken from the ordinary items alone: 100 - 100 = 0 drops the C record,
        // while the fee of 500 is written in full.
        QTest::newRow("manual: a discount equal to the ordinary items")
                << lb
                << QList<Item> {{"CS1", "LB", "LB001", "CBC", "1", "100", "D"},
                                {"CS1", "MD", "D001", "DR A", "1", "500", "F"}}
                << QStringList {"D -100 SD/ a=4-01-200 id=CASH", "D 100 SD/ a=4-01-200 id=O2001",
                                "P 500 FP/D001 a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"LB001|CS1|CBC|100.00|1", "8-84-900|MDD001|DR A|500.00|1",
                                "D|CS1|STAFF|-100.00|1"}
                << ManualScreen;
        // Neither a C nor a P record goes out, but the slip would stay open without the mark. The
        // free item is still printed, at 0.00.
        QTest::newRow("manual: all totals 0, the slip still marked")
                << plain << QList<Item> {{"CS1", "LB", "LB001", "FREE", "1", "0", "D"}}
                << QStringList {"spCash_MarkChargeSlip CS1"}
                << QStringList {"LB001|CS1|FREE|0.00|1"} << ManualScreen;
        // The limit of ten grid rows holds on the manual receipt as on the cash screen, with the
        // same records and the same single line.
        QTest::newRow("manual: eleven rows print the slip as one line")
                << plain << eleven
                << QStringList {"C 20 PY/ a=4-01-200 id=O2001", "spCash_MarkChargeSlip CS1"}
                << QStringList {"|CS1|LAB SLIP|20.00|2"} << ManualScreen;
    }

    void chargeSlip()
    {
        QFETCH(SlipLine, line);
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, expectedWrites);
        QFETCH(QStringList, expectedPrint);
        QFETCH(QString, screenName);
        // Replaces the cash screen that init made, so it has to come before the grids are filled.
        useScreen(screenName);
        FillLine(*screen, 1, line);
        FillItems(*screen, items);
        // Row 1 is the first line below the header, the one FillLine has just filled.
        run([&] { screen->PostChargeSlipLine(1, Number); });
        // Both checks come after the rollback. They read the recorded writes and the print job,
        // not the database.
        QCOMPARE(briefWrites(), expectedWrites);
        QCOMPARE(printed(), expectedPrint);
    }

    // Every value of the two discount records and a total, in the procedure's order.
    void chargeSlipValuesInOrder()
    {
        // A slip of 250 with 50 off should give the pair -50 and 50, then 250 - 50 = 200, then the
        // mark.
        FillLine(*screen, 1, {"CS1", "LAB SLIP", "250", "SD", "50", "LB", "SD-STAFF", {}});
        FillItems(*screen, {{"CS1", "LB", "LB001", "CBC", "1", "250", "D"}});
        // Typed as on the screen. The record holds it in another form, which RecordedBackDateOf
        // works out for the expected text.
        screen->BackDateTime = QStringLiteral("12/20/2026 10:00AM");
        run([&] { screen->PostChargeSlipLine(1, Number); });
        // Checked first, because the lambda below indexes into the list.
        QCOMPARE(writes.size(), 4);
        auto values = [this](int i) {
            QStringList p;
            for (const QVariant &v : writes[i].Params)
                p << v.toString();
            return p.join(QLatin1Char('|'));
        };
        // The last nine values are the same in all three payment records and end with the back
        // date, so they are written once.
        const QString tail = QStringLiteral("N|N|0|ACC1||||False|")
                + RecordedBackDateOf(QStringLiteral("12/20/2026 10:00AM"));
        // The CASH side of the discount. The ID O2001 is not lost: it stands in a later value,
        // just before the common tail.
        QCOMPARE(values(0),
                 "FLORES, GRACE UY|||-50|0001|D|CHK1|||4-01-200|12/21/2026|CASH|SD||O|" + Number
                         + "|LB|CS1|0.00||0.00|C||O2001|" + tail);
        // The other side names O2001 as the ID itself, so the later value that held it in the
        // record before is empty.
        QCOMPARE(values(1),
                 "FLORES, GRACE UY|||50|0001|D|CHK1|||4-01-200|12/21/2026|O2001|SD||O|" + Number
                         + "|LB|CS1|0.00||0.00|C|||" + tail);
        // The total has kind C and code PY, and carries O2001 in both places.
        QCOMPARE(values(2),
                 "FLORES, GRACE UY|||200|0001|C|CHK1|||4-01-200|12/21/2026|O2001|PY||O|" + Number
                         + "|LB|CS1|0.00||0.00|C||O2001|" + tail);
        // Brief shows only the slip number, so this is where the receipt number, the second value
        // of the mark, is checked.
        QCOMPARE(values(3), "CS1|" + Number);
    }

    // The usual order is the package record, its discount, and then for each item the
    // communication row, the item record, the department's master, the stock card and the mark.
    // The rows show which steps drop out for a zero gross, a client or a screen.
    void package_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("client");
        QTest::addColumn<SlipLine>("line");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("expectedWrites");
        QTest::addColumn<QStringList>("expectedPrint");

        const SlipLine plain {"PK1", "PACKAGE", "1200", "", "0", "LB", "", "PKG001", "N"};
        // The second item has a gross of 0 and the third belongs to PK2, so it must not show up in
        // any expected list. The first has a discount of 25 that counts only when the line itself
        // is discounted.
        const QList<Item> items {
                {"PK1", "LB", "LB001", "CBC", "1", "250", "D", "25", "A8", "CS1"},
                {"PK1", "XR", "XR001", "CHEST PA", "0", "0", "F", "0", "A9", {}},
                {"PK2", "LB", "LB002", "OTHER", "1", "99", "D", "0", "A7", {}},
        };
        // The line has no discount code, so the item's 25 is ignored and both amounts stay 250.00.
        // XR001 at 0 gets neither an item record nor a stock card, but its master and its mark are
        // still written.
        QTest::newRow("not discounted; a gross of 0 writes no item record")
                << CashScreen << QStringLiteral("DEMO") << plain << items
                << QStringList {"D 1200 LB/ a= id=CASH",     "comm LB001 250.00 250.00",
                                "D 250 LB/LB001 a= id=CASH", "sp_Cash_SaveLabMaster A8",
                                "stock PH LB001 250 disc=0", "spCash_MarkAssessment A8",
                                "comm XR001 0.00 0.00",      "spCash_SaveRadioMaster A9",
                                "spCash_MarkAssessment A9"}
                << QStringList {"|PK1|PACKAGE|1200.00|1"};

        SlipLine disc = plain;
        disc.DiscCode = QStringLiteral("SD");
        disc.DiscAmount = QStringLiteral("25");
        disc.MSS = QStringLiteral("SD-STAFF");
        // Now the item's 25 counts: 250 - 25 = 225 goes to the communication row and the stock
        // card, while the item record keeps 250. The discount is a single record here, not a pair
        // as on a charge slip.
        QTest::newRow("discounted, other source")
                << CashScreen << QStringLiteral("DEMO") << disc << items.mid(0, 1)
                << QStringList {"D 1200 LB/ a= id=CASH",    "D -25 SD/ a=4-01-200 id=O2001",
                                "comm LB001 250.00 225.00", "D 250 LB/LB001 a= id=CASH",
                                "sp_Cash_SaveLabMaster A8", "stock PH LB001 225 disc=1",
                                "spCash_MarkAssessment A8"}
                << QStringList {"D|PK1|STAFF|-25.00|1", "|PK1|PACKAGE|1200.00|1"};
        SlipLine di = disc;
        di.Source = QStringLiteral("DI");
        // With no items only the package and its discount are written. As on a charge slip, source
        // DI puts 0 in place of the account code.
        QTest::newRow("discounted, source DI")
                << CashScreen << QStringLiteral("DEMO") << di << QList<Item> {}
                << QStringList {"D 1200 DI/ a= id=CASH", "D -25 SD/ a=0 id=O2001"}
                << QStringList {"D|PK1|STAFF|-25.00|1", "|PK1|PACKAGE|1200.00|1"};

        // A department with a location keeps its code on the stock card, so the package
        // reaches its row; one without gets "PH" there, which the update does not match.
        const QList<Item> stocked {
                {"PK1", "PH", "PH001", "PARACETAMOL", "10", "50", "D", "0", "A6", "PH1"},
                {"PK1", "LB", "LB001", "CBC", "1", "250", "D", "0", "A8", "CS1"},
        };
        // For this client the cash screen writes no package record. Instead, each stock card is
        // followed by an update that ties it to the package. The PH item gets no master call.
        QTest::newRow("NAROF") << CashScreen << QStringLiteral("NAROF") << plain << stocked
                               << QStringList {"comm PH001 50.00 50.00",
                                               "D 50 PH/PH001 a= id=CASH",
                                               "stock PH PH001 50 disc=0",
                                               "package PKG001 " + Number + " PH001 PH",
                                               "spCash_MarkAssessment A6",
                                               "comm LB001 250.00 250.00",
                                               "D 250 LB/LB001 a= id=CASH",
                                               "sp_Cash_SaveLabMaster A8",
                                               "stock PH LB001 250 disc=0",
                                               "package PKG001 " + Number + " LB001 LB",
                                               "spCash_MarkAssessment A8"}
                               << QStringList {"|PK1|PACKAGE|1200.00|1"};

        // The temporary and the manual receipt's stock card takes the item's gross.
        const QStringList discountedAtGross {
                "D 1200 LB/ a= id=CASH",    "D -25 SD/ a=4-01-200 id=O2001",
                "comm LB001 250.00 225.00", "D 250 LB/LB001 a= id=CASH",
                "sp_Cash_SaveLabMaster A8", "stock PH LB001 250 disc=1",
                "spCash_MarkAssessment A8"};
        // The communication row has the discounted 225.00 as before, but the stock card says 250
        // although its discount flag is 1.
        QTest::newRow("TR: discounted, the stock card at gross")
                << TRScreen << QStringLiteral("DEMO") << disc << items.mid(0, 1)
                << discountedAtGross
                << QStringList {"D|PK1|STAFF|-25.00|1", "|PK1|PACKAGE|1200.00|1"};
        // The manual receipt: the master under the line's source when it has one, the stock
        // card at gross, no NAROF rule.
        QTest::newRow("manual: source LB, a gross of 0 writes no item record")
                << ManualScreen << QStringLiteral("DEMO") << plain << items
                << QStringList {"D 1200 LB/ a= id=CASH",     "comm LB001 250.00 250.00",
                                "D 250 LB/LB001 a= id=CASH", "sp_Cash_SaveLabMaster A8",
                                "stock PH LB001 250 disc=0", "spCash_MarkAssessment A8",
                                "comm XR001 0.00 0.00",      "sp_Cash_SaveLabMaster A9",
                                "spCash_MarkAssessment A9"}
                << QStringList {"|PK1|PACKAGE|1200.00|1"};
        QTest::newRow("manual: discounted, the stock card at gross")
                << ManualScreen << QStringLiteral("DEMO") << disc << items.mid(0, 1)
                << discountedAtGross
                << QStringList {"D|PK1|STAFF|-25.00|1", "|PK1|PACKAGE|1200.00|1"};
        // Without a source the choice falls back to each item's department: LB001 goes to the lab
        // master and XR001 to the radio master. The package record then has nothing before its
        // slash.
        SlipLine noSource = plain;
        noSource.Source.clear();
        QTest::newRow("manual: empty source, each item's department")
                << ManualScreen << QStringLiteral("DEMO") << noSource << items.mid(0, 2)
                << QStringList {"D 1200 / a= id=CASH",       "comm LB001 250.00 250.00",
                                "D 250 LB/LB001 a= id=CASH", "sp_Cash_SaveLabMaster A8",
                                "stock PH LB001 250 disc=0", "spCash_MarkAssessment A8",
                                "comm XR001 0.00 0.00",      "spCash_SaveRadioMaster A9",
                                "spCash_MarkAssessment A9"}
                << QStringList {"|PK1|PACKAGE|1200.00|1"};
        QTest::newRow("manual: discounted, source DI")
                << ManualScreen << QStringLiteral("DEMO") << di << QList<Item> {}
                << QStringList {"D 1200 DI/ a= id=CASH", "D -25 SD/ a=0 id=O2001"}
                << QStringList {"D|PK1|STAFF|-25.00|1", "|PK1|PACKAGE|1200.00|1"};
        // The client makes no difference here: the package record is written and no update
        // follows. The PH item gets a lab master call, because the line's source is LB.
        QTest::newRow("manual: NAROF as elsewhere")
                << ManualScreen << QStringLiteral("NAROF") << plain << stocked
                << QStringList {"D 1200 LB/ a= id=CASH",    "comm PH001 50.00 50.00",
                                "D 50 PH/PH001 a= id=CASH", "sp_Cash_SaveLabMaster A6",
                                "stock PH PH001 50 disc=0", "spCash_MarkAssessment A6",
                                "comm LB001 250.00 250.00", "D 250 LB/LB001 a= id=CASH",
                                "sp_Cash_SaveLabMaster A8", "stock PH LB001 250 disc=0",
                                "spCash_MarkAssessment A8"}
                << QStringList {"|PK1|PACKAGE|1200.00|1"};
    }

    void package()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, client);
        QFETCH(SlipLine, line);
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, expectedWrites);
        QFETCH(QStringList, expectedPrint);
        useScreen(screenName);
        // The client name is shared state and not part of the screen, so it is set for each row
        // and reset in cleanup.
        State().ClientName = client;
        FillLine(*screen, 1, line);
        FillItems(*screen, items);
        // A total left by an earlier slip. The writer has to drop it, or it would be mixed into
        // the package's own.
        screen->ChargeSlipTotals = {{QStringLiteral("PY"), QString(), db::Currency::FromWhole(5)}};
        QStringList packages;
        run([&] { screen->PostPackageLine(1, Number); },
            [&] {
                // Read inside the transaction, since the rows are gone after the rollback. Sorting
                // by item puts LB001 before PH001, although PH001 is written first.
                db::Recordset rs = screen->EntryConnection->OpenRecordset(
                        QStringLiteral("SELECT ITEMID, PACKAGEID FROM INVENTORY..TBINVSTOCKCARD "
                                       "WHERE REFNUM = ? ORDER BY ITEMID"),
                        {Number});
                for (; !rs.Eof(); rs.MoveNext())
                    packages << rs.Text(QStringLiteral("ITEMID")) + QLatin1Char('=')
                                    + rs.Text(QStringLiteral("PACKAGEID"));
            });
        QCOMPARE(briefWrites(), expectedWrites);
        QCOMPARE(printed(), expectedPrint);
        // The old PY total of 5 is gone and a single CB total of 0 remains. The size is checked
        // first because the next two checks take entry 0.
        QCOMPARE(screen->ChargeSlipTotals.size(), 1);
        QCOMPARE(screen->ChargeSlipTotals[0].Code, QStringLiteral("CB"));
        QCOMPARE(screen->ChargeSlipTotals[0].Amount, db::Currency());
        // Only here does the package reach a stock card, and only that of PH001 on the cash
        // screen. The manual receipt sends no update, so both stay empty.
        if (client == QLatin1String("NAROF"))
            QCOMPARE(packages,
                     (QStringList {"LB001=",
                                   screenName == ManualScreen ? "PH001=" : "PH001=PKG001"}));
    }

    void packageDescription()
    {
        QCOMPARE(screen->GetPackageDescription(QStringLiteral("PKG001")),
                 QStringLiteral("EXECUTIVE CHECK-UP PACKAGE"));
        // An unknown code gives an empty text. The apostrophe in it also shows that the code can
        // contain a quote without breaking the query.
        QCOMPARE(screen->GetPackageDescription(QStringLiteral("NOPE'")), QString());
    }

    // The line's source is LB in all rows and only the last item's department changes. The
    // expected account code therefore shows that the last item decides: 0 for DI, otherwise the
    // line's own.
    void assessmentSlip_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("lastDept");
        QTest::addColumn<QString>("discountRef");
        QTest::newRow("cash") << CashScreen << "LB"
                              << "4-01-200";
        QTest::newRow("cash, DI") << CashScreen << "DI"
                                  << "0";
        QTest::newRow("manual") << ManualScreen << "LB"
                                << "4-01-200";
        QTest::newRow("manual, DI") << ManualScreen << "DI"
                                    << "0";
        // The temporary receipt's values are the cash screen's but value 27, empty there
        // (its grid has no tax column).
        QTest::newRow("TR") << TRScreen << "LB"
                            << "4-01-200";
        QTest::newRow("TR, DI") << TRScreen << "DI"
                                << "0";
    }

    // Three items marked in grid order, the discount and its cash side, the paid rest.
    void assessmentSlip()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, lastDept);
        QFETCH(QString, discountRef);
        useScreen(screenName);
        FillLine(*screen, 1, {"AS1", "ASSESSED", "180", "SD", "20", "LB", "", {}});
        // The AS2 row in the middle has to be passed over: neither its 999 nor its mark A9 may
        // appear. The three others give 100 + 60 + 40 = 200, less 20 the 180 on the line.
        FillItems(*screen,
                  {{"AS1", "LB", "LB001", "CBC", "1", "100", "D", "", "A1", {}},
                   {"AS2", "LB", "LB003", "FBS", "1", "999", "D", "", "A9", {}},
                   {"AS1", "XR", "XR001", "CHEST", "1", "60", "D", "", "A2", {}},
                   {"AS1", lastDept, "LB002", "UA", "1", "40", "D", "", "A3", {}}});
        run([&] { screen->PostAssessmentSlipLine(1, Number); });
        // The marks come first here, before any payment record. The signs are also the reverse of
        // a charge slip's: -20 goes to O2001 under SD and 20 to CASH under IN.
        QCOMPARE(briefWrites(),
                 (QStringList {"spCash_MarkAssessment A1", "spCash_MarkAssessment A2",
                               "spCash_MarkAssessment A3",
                               QStringLiteral("D -20 SD/ a=%1 id=O2001").arg(discountRef),
                               QStringLiteral("D 20 IN/ a=%1 id=CASH").arg(discountRef),
                               "C 180 PY/ a=4-01-200 id=CASH"}));
        QCOMPARE(writes[4].Params[14].toString(), QStringLiteral("O"));
        // The paid record takes its department from the last item too, and its slip number is the
        // original slip ORIG1, not AS1.
        QCOMPARE(writes[5].Params[16].toString(), lastDept);
        QCOMPARE(writes[5].Params[17].toString(), QStringLiteral("ORIG1"));
        // Params counts from 0, so value 27 is Params[26], the tax. Params[32] is the back date,
        // which this test does not set.
        if (screenName == TRScreen)
            for (const db::testing::WriteInfo &w : writes.mid(4)) {
                QCOMPARE(w.Params[26].toString(), QString());
                QCOMPARE(w.Params[32].toString(), QString());
            }
        QCOMPARE(printed(), QStringList {"|AS1|ASSESSED|180.00|1"});
    }

    void chargeExists()
    {
        QVERIFY(screen->ChargeExists(QStringLiteral("CS26000201")));
        QVERIFY(!screen->ChargeExists(QStringLiteral("CS-NONE")));
    }

    // CA counts the detail items and DE the payment lines. Both grids get the same number of rows,
    // so the code alone decides which of them is too long.
    void receiptPrint_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("raises");
        for (const QString &name : {CashScreen, ManualScreen}) {
            AddScreenRow(name, "ten items") << QStringLiteral("CA") << 10 << false;
            AddScreenRow(name, "eleven items") << QStringLiteral("CA") << 11 << true;
            // Payment lines start in the second slot, as the DE values of receiptPrintValues show
            // with their empty first name. Nine lines fill the ten slots, and a tenth is one too
            // many.
            AddScreenRow(name, "nine payment lines") << QStringLiteral("DE") << 9 << false;
            AddScreenRow(name, "ten payment lines") << QStringLiteral("DE") << 10 << true;
        }
    }

    // More lines than the ten slots hold: refused before anything is sent, the refusal
    // naming the screen.
    void receiptPrint()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, code);
        QFETCH(int, lines);
        QFETCH(bool, raises);
        useScreen(screenName);
        // Chosen before the statement is built, because the code decides from which grid the slots
        // are filled.
        SelectPaymentCode(*screen, code);
        QList<Item> items;
        for (int i = 0; i < lines; ++i) {
            items << Item {
                    "S",  "LB", QStringLiteral("I%1").arg(i), QStringLiteral("ITEM %1").arg(i), "1",
                    "10", "D"};
            FillLine(*screen, i + 1, {"S", QStringLiteral("LINE %1").arg(i), "10", {}, {}, "PY"});
        }
        FillItems(*screen, items);
        bool raised = false;
        runRecorded([&] {
            // Caught inside the recorded call, so that the recording ends normally and the writes
            // up to the refusal can be counted.
            try {
                screen->BuildReceiptPrintSql(QStringLiteral("T1"), QStringLiteral("T2"));
            } catch (const db::DbError &e) {
                raised = true;
                QCOMPARE(e.Source(), ScreenOrUnderTest(screenName));
            }
        });
        QCOMPARE(raised, raises);
        // A refused receipt must not have sent anything, not even a part, and an accepted one goes
        // out as a single statement.
        QCOMPARE(writes.size(), raises ? 0 : 1);
    }

    void receiptPrintValues_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected"); // values 5 to 12 and 19 to 21
        for (const QString &name : {CashScreen, ManualScreen, TRScreen}) {
            // The total is 100 + 500 + 100 = 700, split into 200 of ordinary items and 500 of
            // fees. The item without a code is left out, otherwise the total would be 777.
            AddScreenRow(name, "CA, three items")
                    << QStringLiteral("CA")
                    << QStringList {"700.00", "T2", "200.00", "500.00", "CBC",   "DR FEE",
                                    "UA",     "",   "100.00", "500.00", "100.00"};
            // 1234.50 + 1000.00 = 2234.50, and the two parts follow as separate values. The first
            // slot has no name and 0.00.
            AddScreenRow(name, "DE, two payment lines")
                    << QStringLiteral("DE")
                    << QStringList {"2234.50", "T2", "1234.50", "1000.00", "",       "DEPOSIT",
                                    "OTHER",   "",   "0.00",    "1234.50", "1000.00"};
        }
    }

    void receiptPrintValues()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        useScreen(screenName);
        SelectPaymentCode(*screen, code);
        screen->txtRefNum->setText(Number);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        screen->txtDraweeBank->setText(QStringLiteral("N/A"));
        FillItems(*screen,
                  {{"S", "LB", "LB001", "CBC", "1", "100.00", "D"},
                   {"S", "FP", "D001", "DR FEE", "1", "500.00", "F"},
                   {"S", "LB", "", "NO CODE", "1", "77", "D"},
                   {"S", "LB", "LB002", "UA", "1", "100", "D"}});
        // The comma has to be read as a thousands separator. The 999.996 on the next line has to
        // be rounded to 1000.00.
        FillLine(*screen, 1, {"S", "DEPOSIT", "1,234.50", {}, {}, "PY"});
        FillLine(*screen, 2, {"S", "OTHER", "999.996", {}, {}, "OT"});
        runRecorded(
                [&] { screen->BuildReceiptPrintSql(QStringLiteral("T1"), QStringLiteral("T2")); });
        QCOMPARE(writes.size(), 1);
        QStringList p;
        for (const QVariant &v : writes[0].Params)
            p << v.toString();
        // The count is fixed before the slices below are compared, since mid would quietly shorten
        // a slice that runs past the end.
        QCOMPARE(p.size(), 32);
        // The description is built from the ID number typed above, here 1001.
        QCOMPARE(p.mid(0, 4), (QStringList {"0001", Number, "T1", "ACCOUNT RE: ADMISSION #1001"}));
        QCOMPARE(p.mid(4, 4) + p.mid(8, 4) + p.mid(18, 3), expected);
        QCOMPARE(p.mid(28, 4), (QStringList {"", "", "CHK1", "Maria S. Reyes"}));
    }

private:
    // A receipt of the demo charge slip and the demo package assessment, its grids as the
    // slips load them.
    void fillSavedReceipt(PaymentEntry &s)
    {
        SelectPaymentCode(s, QStringLiteral("CA"));
        // The figures of the whole receipt agree: items 500 + 120 = 620, package items 250 + 950 =
        // 1200, and together the 1,820.00 in the total fields.
        FillLine(s, 1, {"CS26000201", "LABORATORY", "620.00", "", "0", "LB", "", {}});
        FillLine(s, 2,
                 {"PK26000107", "EXECUTIVE CHECK-UP", "1200.00", "", "0", "LB", "", "PKG001", "N"});
        FillItems(s,
                  {{"CS26000201", "LB", "LB001", "CBC", "2", "500", "D"},
                   {"CS26000201", "LB", "LB002", "URINALYSIS", "", "120", "D"},
                   {"PK26000107", "LB", "LB001", "CBC", "1", "250", "D", "0", "A0010"},
                   {"PK26000107", "XR", "XR001", "CHEST PA", "1", "950", "D", "0", "A0011"}});
        s.txtTotalAmount->setText(QStringLiteral("1,820.00"));
        s.txtTotalPayment->setText(QStringLiteral("1,820.00"));
        s.txtIDNum->setText(QStringLiteral("CASH"));
        // The test screens start with a check number, CHK1 in the expected records above. Clearing
        // it leaves a payment in cash alone.
        s.txtCheckNum->clear();
        s.txtCashAmount->setText(QStringLiteral("1820"));
        s.txtCashTendered->setText(QStringLiteral("2000"));
        s.txtRefNum->setText(Number);
        // Printing is replaced by nothing, so that the many saves of the fault test do not each
        // print a receipt.
        s.PrintReceiptOverride = [](clsReceiptPrinting &) {};
    }

    // The saves below commit, so no rollback takes them back. This deletes their rows and sets the
    // slips and both counters to the values a save starts from.
    void putBackSaved()
    {
        for (const char *table : {"billing.tbCashORMaster", "billing.tbCashChargeSlips",
                                  "billing.tbCashPaymentDetail", "billing.tbcashcommunication"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum IN (?, ?)")
                            .arg(QLatin1String(table)),
                    {Number, SavedNumber(Number)});
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 41"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashDepartmentRequest"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashReceiptTerminal"));
        // Without this and the next statement the two demo slips would stay paid, and the next
        // save or typed slip would be refused.
        fx.Exec(QStringLiteral("UPDATE billing.tbChargeSlipItem SET Recordstatus = NULL, "
                               "PaidORNumber = NULL WHERE RefNum = 'CS26000201'"));
        fx.Exec(QStringLiteral("UPDATE billing.tbCashAssessment SET Recordstatus = NULL, "
                               "PaidORNumber = NULL WHERE RefNum = 'PK26000107'"));
        // The receipt counter is also held in memory, and resetting the tables does not change it.
        State().NextORNumber = QStringLiteral("1001");
    }

    // The query has to name its count N. The saved receipt number is the default value, so a query
    // without a placeholder must pass an empty list.
    int count(const QString &sql, const QVariantList &params = {SavedNumber(Number)})
    {
        return int(fx.connection->OpenRecordset(sql, params).Number(QStringLiteral("N")));
    }

    // One receipt, two charge slip items paid (LB001 and LB002), two assessments paid (A0010 and
    // A0011), and a communication row for each of the two package items.
    void checkSaved()
    {
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashORMaster "
                                      "WHERE RefNum = ?")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbChargeSlipItem WHERE "
                                      "Recordstatus = 'P' AND PaidORNumber = ?")),
                 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashAssessment WHERE "
                                      "Recordstatus = 'P' AND PaidORNumber = ?")),
                 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbcashcommunication "
                                      "WHERE RefNum = ?")),
                 2);
        // What the counter shows after a save depends on the screen under test, so the helper
        // chooses between the old and the new number.
        QCOMPARE(State().NextORNumber,
                 CounterAfterASave(QStringLiteral("1001"), QStringLiteral("1002")));
    }

    // Run after a failed save: no row under the receipt number, no slip item with a status, and
    // the counter still at 1001, so the number can be used again.
    void checkNothingLeft()
    {
        for (const char *table : {"billing.tbCashORMaster", "billing.tbCashPaymentDetail",
                                  "billing.tbcashcommunication", "billing.tbCashChargeSlips"})
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum = ?")
                                   .arg(QLatin1String(table))),
                     0);
        // Looks by slip and not by receipt number, so a status set without a number is found too.
        // isnull lets NULL and an empty text both count as unpaid.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbChargeSlipItem WHERE "
                                      "isnull(Recordstatus, '') <> '' AND RefNum = 'CS26000201'"),
                       {}),
                 0);
        // The demo holds paid assessments of its own receipts.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashAssessment WHERE "
                                      "PaidORNumber = ?")),
                 0);
        // The demo's verified exam has a status; the save's requests have none.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashDepartmentRequest "
                                      "WHERE RequestStatus IS NULL"),
                       {}),
                 0);
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
    }

private slots:
    // Both slips typed on the screen become lines, save through their writers and print;
    // they then count as paid: typed on a new entry, each is refused.
    void typedSlipsSaveAndThenArePaid()
    {
        // Put back first as well as last, because an earlier test that failed halfway may have
        // left the demo slips paid.
        putBackSaved();
        State().IsAllowChargeSlip = true;
        auto typed = MakeScreenUnderTest();
        typed->show();
        SelectPaymentCode(*typed, QStringLiteral("CA"));
        TypeDemoSlips(*typed, Number);
        // A failed check in the helper returns from the helper only. Without this the test would
        // go on to save an incomplete receipt.
        if (QTest::currentTestFailed())
            return;
        UiScript script;
        QStringList lines;
        // Collects the lines in place of printing. The list is held by reference and filled during
        // SaveReceipt, so it has to live until the save is over.
        typed->PrintReceiptOverride
                = [&lines](clsReceiptPrinting &job) { lines = PrintedLines(job); };
        QVERIFY(typed->HasPendingAssessment(QStringLiteral("CASH")));
        // Set up before SaveReceipt, which opens the dialog itself and cannot go on until it is
        // accepted.
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
        const ReceiptSaveResult result = typed->SaveReceipt();
        QVERIFY(script.Done());
        // The reason comes before the result, so that a failed save shows its text and not just a
        // number.
        QCOMPARE(result.Reason, QString());
        QCOMPARE(result.Result, 0);
        checkSaved();
        // The charge slip prints item by item, with a count of 1 for the empty quantity. The
        // package prints as one line, with the descriptions of its items and its slip number
        // joined.
        QCOMPARE(lines,
                 (QStringList {
                         "LB001|CS26000201|COMPLETE BLOOD COUNT (CBC)|500.00|2",
                         "LB002|CS26000201|URINALYSIS|120.00|1",
                         "|PK26000107|COMPLETE BLOOD COUNT (CBC) CHEST PA PK26000107|1200.00|1"}));
        // It was true before the save, so the change shows that the save settled the assessment.
        QVERIFY(!typed->HasPendingAssessment(QStringLiteral("CASH")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashORMaster WHERE "
                                      "RefNum = ? AND Particulars = 'EXECUTIVE CHECK-UP PACKAGE'")),
                 1);

        auto next = MakeScreenUnderTest();
        next->show();
        SelectPaymentCode(*next, QStringLiteral("CA"));
        // The charge slip and the assessment slip have different messages. They are expected in
        // the order in which the loop below types the two numbers.
        script.ExpectBox(QStringLiteral("This charge slip is already marked as paid. Please type "
                                        "another slip."),
                         ui::Answer::OK);
        script.ExpectBox(QStringLiteral("This slip is already marked as paid. Please type "
                                        "another slip."),
                         ui::Answer::OK);
        for (const char *slipNumber : {"CS26000201", "PK26000107"}) {
            next->txtChargeSlip->setText(QLatin1String(slipNumber));
            QVERIFY(!next->EnterChargeSlip());
        }
        QVERIFY(script.Done());
        putBackSaved();
    }

    void faultAtEachWrite_data()
    {
        QTest::addColumn<bool>("lostServer");
        QTest::newRow("full disk") << false;
        QTest::newRow("lost server") << true;
    }

    void faultAtEachWrite()
    {
        QFETCH(bool, lostServer);
        // The grids are filled once and the same screen is saved again and again, so a failed save
        // must also leave the screen fit for another try.
        fillSavedReceipt(*screen);
        SaveFaultChecks checks;
        checks.Kind = lostServer ? db::testing::FaultKind::LostServer
                                 : db::testing::FaultKind::DiskFull;
        // After a lost server the connection has to be opened again before any query, so each step
        // below that touches the data starts with this.
        auto reconnect = [this] { ReopenIfLost(*fx.connection); };
        // Each attempt has to start from unpaid slips and the same counters, whatever the one
        // before left.
        checks.Prepare = [this, reconnect] {
            reconnect();
            putBackSaved();
        };
        // The save asks for the receipt details each time, so the answer is set up anew for each
        // attempt.
        checks.Dialogs = [](UiScript &script) {
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
        };
        checks.NothingLeft = [this, reconnect] {
            reconnect();
            checkNothingLeft();
        };
        checks.Saved = [this, reconnect] {
            reconnect();
            checkSaved();
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        // Guards against an empty success: if the save stopped early, few writes would be tried
        // and the next check would still hold.
        QVERIFY(summary.Writes > 15);
        // Each write that was made to fail has to be accounted for, as a failed save or as a
        // failed print. None may pass unnoticed.
        QCOMPARE(summary.Failed + summary.PrintFailed, summary.Writes);
        putBackSaved();
    }
};

// Makes a QApplication, which the screens need as widgets. The class is declared in this source
// file, so its moc output has to be included at the end.
QTEST_MAIN(tst_slipwriters)
#include "tst_slipwriters.moc"
