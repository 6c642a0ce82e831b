// The writer of lines loaded from a registered patient's assessment: the records it sends in
// order, the receipt's printed lines, and on the demo database the assessment then paid.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/WriterRuns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// The receipt number given to the writers and bound by count(). The tests that go through the
// screen's save type it in too, but look their rows up under SavedNumber(Number).
const QString Number = QStringLiteral("OR001001A");
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

// One assessed item: slip, department, code, description, quantity, gross, group, item
// discount, assessment ID, location (a stocked item when not empty), card number, card
// type, card-discount percent, cash price, VAT-exempt part, department ID, location flag
// (when given; else "1" for a location).
using Item = QStringList;

// Replaces the item grid's contents with the given items. An item may stop early: columns it does
// not reach keep what the grid holds after resizing, apart from the flag, hospital number and user
// set for each row.
void FillItems(PaymentEntry &s, const QList<Item> &items)
{
    // Maps a value's position in an Item to its grid column, in the order of the list described at
    // Item. The two orders must change together, and an Item may hold at most these 17 values
    // because the loop below indexes the array by position.
    static const int columns[]
            = {pentry::SlipRef,      pentry::DeptCode,    pentry::ItemCode,  pentry::Description,
               pentry::Quantity,     pentry::GrossAmount, pentry::Group,     pentry::DiscountAmount,
               pentry::AssessID,     pentry::LocationID,  pentry::CardNum,   pentry::CardType,
               pentry::CardDiscount, pentry::CashPrice,   pentry::VatExempt, pentry::DepartmentID,
               pentry::HasLocation};
    FlexGrid *g = s.grdPentry;
    // Row 0 is not used for items, so two items need three rows. An empty list leaves one row and
    // the writer finds no item.
    g->SetRows(int(items.size()) + 1);
    for (int i = 0; i < items.size(); ++i) {
        const int r = i + 1;
        // The default flag must be written before the loop: a 17th value given in the Item then
        // overwrites it. That is how the PK02P row gets location PH1 with flag "0". value(9) gives
        // an empty text for an Item that has no location.
        g->SetText(r, pentry::HasLocation,
                   items[i].value(9).isEmpty() ? QString() : QStringLiteral("1"));
        for (int c = 0; c < items[i].size(); ++c)
            g->SetText(r, columns[c], items[i][c]);
        // Each row gets the same hospital number; a test with another patient has to overwrite it
        // after this call.
        g->SetText(r, pentry::HospNum, QStringLiteral("100004"));
        g->SetText(r, pentry::AssessUser, QStringLiteral("0101"));
    }
}

// The payment line: slip, discount code, line discount, source, discount-type text.
struct Line
{
    // DiscAmount is the discount of the whole line and is separate from an item's own discount in
    // the item grid. MSS is a text such as "SD-STAFF", from which the cases expect either the part
    // after the third character or the whole text.
    QString Ref, DiscCode, DiscAmount, Source, MSS;
};

// Fills one payment line with fixed values and those of l. Net, Code and other columns not set
// here stay as they are, so a test that needs them sets them afterwards.
void FillLine(PaymentEntry &s, const Line &l, int row = 1)
{
    if (s.grdSlips->Rows() <= row)
        s.grdSlips->SetRows(row + 1);
    auto set = [&](int col, const QString &v) { s.SetLineText(row, col, v); };
    set(slip::Marker, QStringLiteral("*"));
    set(slip::Reference, l.Ref);
    set(slip::Description, QStringLiteral("LAB ASSESSMENT"));
    set(slip::Amount, QStringLiteral("1"));
    set(slip::DiscCode, l.DiscCode);
    set(slip::DiscAmount, l.DiscAmount);
    set(slip::AccountCode, QStringLiteral("4-01-200"));
    set(slip::IDNum, QStringLiteral("O2001"));
    set(slip::SourceID, l.Source);
    set(slip::MSS, l.MSS);
    set(slip::WTax, QStringLiteral("0"));
    set(slip::ItemID, QStringLiteral("IT9"));
}

// A write in short: a payment record as its kind, amount, code/item, values 10, 17 and 21;
// another call by name and its telling values.
QString Brief(const db::testing::WriteInfo &w)
{
    // Positions in p count from 0, so values 10, 17 and 21 of a payment record are p[9], p[16] and
    // p[20]. The named calls below index p directly and need that many parameters.
    QStringList p;
    for (const QVariant &v : w.Params)
        p << v.toString();
    // Takes what follows the last ".." so that a procedure is recognised without its database
    // prefix. A text without ".." is compared whole.
    const QString name = w.Text.section(QStringLiteral(".."), -1);
    // For example, kind D, amount -20, code SD, no item, account 4-01-200, source LB and net 0.00
    // give "D -20 SD/ a=4-01-200 s=LB n=0.00". An empty value leaves its place blank, which the
    // expected texts rely on.
    if (name == QLatin1String("spCash_SavePayment_Discount_MOD"))
        return QStringLiteral("%1 %2 %3/%4 a=%5 s=%6 n=%7")
                .arg(p[5], p[3], p[12], p[13], p[9], p[16], p[20]);
    // Item code, gross and net: "comm LB001 250.00 230.00" is an item of 250 after a discount of
    // 20.
    if (name == QLatin1String("spCash_SaveToCommunication2_MOD"))
        return QStringLiteral("comm %1 %2 %3").arg(p[6], p[3], p[12]);
    // The third value shows whether the stock card took the gross or the net, which differs
    // between the screens. The last shows the discount mark: "1" in the charge-line cases with a
    // line discount, "0" in those without.
    if (name == QLatin1String("spCash_SaveToStockCard_MOD"))
        return QStringLiteral("stock %1 %2 %3 disc=%4").arg(p[0], p[3], p[9], p[25]);
    // Posting code, amount and item. The item is empty on the cash and manual screens, so their
    // expected texts end in a blank: "opd SD -10 ".
    if (name == QLatin1String("spCash_SaveOPDTrans_Slip"))
        return QStringLiteral("opd %1 %2 %3").arg(p[0], p[6], p[2]);
    // Department, item, gross, net and flag. In the cash and manual cases the flag is "0" for rows
    // that also send a stock card and empty for the others; on the temporary receipt it is empty
    // for both.
    if (name == QLatin1String("spCash_SaveToCashTrans2_MOD"))
        return QStringLiteral("cash %1 %2 %3 %4 flag=%5").arg(p[0], p[6], p[3], p[12], p[15]);
    // Gross, discount, net and the bracketed card values, then the unit price. The brackets make
    // empty values visible.
    if (name == QLatin1String("spCash_SaveTotbPharmaCardStockcard"))
        return QStringLiteral("card %1 %2 %3 [%4] [%5] [%6] %7")
                .arg(p[5], p[6], p[7], p[8], p[9], p[10], p[11]);
    // The brackets keep leading blanks visible: the walk-in case expects "[ 1] [ 250]" for
    // quantity and amount.
    if (name == QLatin1String("spPatient_data_Assessment"))
        return QStringLiteral("assess %1 %2 [%3] [%4]").arg(p[2], p[3], p[4], p[5]);
    if (name == QLatin1String("spCash_AddPackageToStockcard2"))
        return QStringLiteral("package %1 %2 disc=%3").arg(p[0], p[1], p[20]);
    // Enough for the masters and the mark, whose first parameter is the assessment ID. An item
    // without an ID gives the name and a trailing blank. value(0) also copes with a call that has
    // no parameters.
    return name + QLatin1Char(' ') + p.value(0);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types in a QVariant. The macro has to stand at
// global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(QList<Item>)

class tst_assessmentwriters : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // Created anew by useScreen(), so anything filled into the grids before a change of screen is
    // lost.
    std::unique_ptr<PaymentEntry> screen;
    // The writes of the latest run() only; a second run in the same test replaces them.
    QList<db::testing::WriteInfo> writes;

    // Runs the writer inside a transaction on the screen's connection, keeps its writes and
    // rolls back after `inside` looked at the data.
    void run(const std::function<void()> &inside = {}, bool cash = false)
    {
        // The list is assigned once the run has returned, after the rollback. Code passed as
        // `inside` can query the data but would still see the previous run's writes here.
        writes = RunWriterAndRollBack(
                *screen,
                [&] {
                    if (cash)
                        screen->PostCashChargeLine(1, Number);
                    else
                        screen->PostChargeLine(1, Number);
                },
                inside);
    }

    QStringList briefWrites() const
    {
        return BriefWrites(writes, [](const db::testing::WriteInfo &w) { return Brief(w); });
    }

    // Each text reads code|slip|description|amount|count, as in "LB001|AS1|C`BC|250.00|1".
    QStringList printed() const { return PrintedLines(*screen->ReceiptJob); }

    // Runs on the screen's own connection, so inside run() it sees rows that are not committed
    // yet. The SQL must name its count N and hold exactly one placeholder, which receives Number.
    int count(const QString &sql) const
    {
        return screen->EntryConnection->OpenRecordset(sql, {Number})
                .Text(QStringLiteral("N"))
                .toInt();
    }

    // The screen of that name, set up as every test starts.
    void useScreen(const QString &name)
    {
        // The cash screen's cases run on the screen under test.
        screen = WriterScreen(ScreenOrUnderTest(name), *fx.connection);
        QVERIFY(screen);
    }

private slots:
    // Rows added here are global data to Qt Test: each test function below runs once per such row,
    // on top of its own data rows.
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void initTestCase() { fx.Open(true); }

    // Runs before each data row, so no row depends on what an earlier one left in the screen, the
    // registry or the sign-in.
    void init()
    {
        SignInForReceipts(fx);
        // The registry is emptied first so that the registration below starts from nothing, and it
        // must be filled before useScreen() asks for a screen.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
        // Tests without a screenName column work on this cash screen; the others replace it.
        useScreen(CashScreen);
    }

    void cleanup()
    {
        // The screen goes first, while the registry and the signed-in state it was created under
        // still exist.
        screen.reset();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void chargeLine_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<Line>("line");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("expectedWrites");
        QTest::addColumn<QStringList>("expectedPrint");
        QTest::addColumn<QString>("screenName");

        // The apostrophe and the trailing blank are deliberate: the printed lines expect "C`BC",
        // with a backquote and without the blank.
        const Item cbc {"AS1", "LB", "LB001", "C'BC ", "1", "250", "D", "20", "11"};
        // The line discount decides. It is 0 here, so the item's own 20 is not taken off, the net
        // stays 250 and no discount record is sent. The second item belongs to slip AS9 and must
        // be passed over.
        QTest::newRow("no line discount: item discount ignored")
                << "DEMO" << Line {"AS1", "SD", "0", "LB", "SD-STAFF"}
                << QList<Item> {cbc, {"AS9", "LB", "LB002", "X", "1", "9", "D"}}
                << QStringList {"comm LB001 250.00 250.00", "D 250 LB/LB001 a= s= n=250.00",
                                "sp_Cash_SaveLabMaster 11", "spCash_MarkAssessment 11"}
                << QStringList {"LB001|AS1|C`BC|250.00|1"} << CashScreen;

        // The appended tenth value is the location, so FillItems also sets the location flag to
        // "1".
        Item stocked = cbc;
        stocked << "PH1";
        // The stocked item's records without a line discount: the first master, the stock
        // card, the second master (none when empty).
        auto stockedWrites = [](const QString &first, const QString &second) {
            // A stocked item sends its department record twice, once before and once after the
            // stock card, and the mark closes the item. The two masters can differ, hence two
            // parameters.
            QStringList w {"comm LB001 250.00 250.00", "D 250 LB/LB001 a= s= n=250.00",
                           first + " 11", "stock PH LB001 250 disc=0"};
            if (!second.isEmpty())
                w << second + " 11";
            return w << "spCash_MarkAssessment 11";
        };
        // With a line discount of 20 on a screen whose stock card takes the gross and whose
        // discount names no source.
        auto discountedAtGross = [](const QString &master) {
            // The discount record comes before the items. The communication and payment records
            // carry 250 less 20, that is 230, while the stock card keeps 250 and only marks the
            // discount with disc=1.
            return QStringList {"D -20 SD/ a=4-01-200 s= n=0.00", "comm LB001 250.00 230.00",
                                "D 250 LB/LB001 a= s= n=230.00",  master + " 11",
                                "stock PH LB001 250 disc=1",      master + " 11",
                                "spCash_MarkAssessment 11"};
        };
        // The cash screen differs from the other two in two places: the discount record names the
        // source, s=LB, and the stock card takes the net of 230 instead of the gross.
        QTest::newRow("line discount, stocked LB item: master twice")
                << "DEMO" << Line {"AS1", "SD", "20", "LB", "SD-STAFF"} << QList<Item> {stocked}
                << QStringList {"D -20 SD/ a=4-01-200 s=LB n=0.00", "comm LB001 250.00 230.00",
                                "D 250 LB/LB001 a= s= n=230.00",    "sp_Cash_SaveLabMaster 11",
                                "stock PH LB001 230 disc=1",        "sp_Cash_SaveLabMaster 11",
                                "spCash_MarkAssessment 11"}
                << QStringList {"D|AS1|STAFF|-20.00|1", "LB001|AS1|C`BC|250.00|1"} << CashScreen;

        // With source DI the discount is posted to account "0" instead of the line's 4-01-200.
        // "SD-" has nothing after its third character, so the printed name is empty. With no items
        // the discount is the only write.
        QTest::newRow("source DI, three-letter type")
                << "DEMO" << Line {"AS1", "SD", "20", "DI", "SD-"} << QList<Item> {}
                << QStringList {"D -20 SD/ a=0 s=DI n=0.00"} << QStringList {"D|AS1||-20.00|1"}
                << CashScreen;

        // At ZENT an FD discount follows the item's record and names the item, LB001. The second
        // item has a discount of 0, so it sends no discount record and keeps its net of 80. The
        // receipt prints no discount line.
        QTest::newRow("ZENT FD: one discount record per discounted item")
                << "ZENT" << Line {"AS1", "FD", "20", "LB", "FD-FREE"}
                << QList<Item> {cbc, {"AS1", "LB", "LB002", "ESR", "1", "80", "D", "0", "12"}}
                << QStringList {"comm LB001 250.00 230.00",
                                "D 250 LB/LB001 a= s= n=230.00",
                                "D -20 FD/LB001 a=4-01-200 s= n=0.00",
                                "sp_Cash_SaveLabMaster 11",
                                "spCash_MarkAssessment 11",
                                "comm LB002 80.00 80.00",
                                "D 80 LB/LB002 a= s= n=80.00",
                                "sp_Cash_SaveLabMaster 12",
                                "spCash_MarkAssessment 12"}
                << QStringList {"LB001|AS1|C`BC|250.00|1", "LB002|AS1|ESR|80.00|1"} << CashScreen;

        // With source IN the first master follows the item's own department, LB, and nothing is
        // sent after the stock card, so the second master is empty.
        QTest::newRow("source IN, stocked: the item's department, then none")
                << "DEMO" << Line {"AS1", "", "0", "IN", ""} << QList<Item> {stocked}
                << stockedWrites("sp_Cash_SaveLabMaster", {})
                << QStringList {"LB001|AS1|C`BC|250.00|1"} << CashScreen;

        // Without a source the item's department picks both masters. A stocked package item adds
        // its package call between stock card and second master. The gross of 100 is for the row
        // and is not multiplied by the quantity of 2. The fee, group F, is recorded as kind P and
        // prints under 8-84-900, with department and code, MDD001, in the slip's place.
        QTest::newRow("empty source, stocked package item, fee")
                << "DEMO" << Line {"AS1", "", "0", "", ""}
                << QList<Item> {{"AS1", "LB", "PK01P", "KIT", "2", "100", "D", "", "13", "PH1"},
                                {"AS1", "MD", "D001", "DR A", "1", "500", "F", "", "14"}}
                << QStringList {"comm PK01P 100.00 100.00",     "D 100 LB/PK01P a= s= n=100.00",
                                "sp_Cash_SaveLabMaster 13",     "stock PH PK01P 100 disc=0",
                                "package PK01P CS disc=0",      "sp_Cash_SaveLabMaster 13",
                                "spCash_MarkAssessment 13",     "comm D001 500.00 500.00",
                                "P 500 MD/D001 a= s= n=500.00", "spCash_MarkAssessment 14"}
                << QStringList {"PK01P|AS1|KIT|100.00|2", "8-84-900|MDD001|DR A|500.00|1"}
                << CashScreen;

        // Only the printed count shows the fallback to 1; the amounts are the given grosses.
        // Department XX has no master, and without an assessment ID the mark is still sent with an
        // empty value, hence the trailing blank.
        QTest::newRow("quantity 0, empty and not a number count as 1")
                << "DEMO" << Line {"AS1", "", "0", "XX", ""}
                << QList<Item> {{"AS1", "XX", "A", "A", "0", "1", "D"},
                                {"AS1", "XX", "B", "B", "", "2", "D"},
                                {"AS1", "XX", "C", "C", "x", "3", "D"}}
                << QStringList {"comm A 1.00 1.00",       "D 1 XX/A a= s= n=1.00",
                                "spCash_MarkAssessment ", "comm B 2.00 2.00",
                                "D 2 XX/B a= s= n=2.00",  "spCash_MarkAssessment ",
                                "comm C 3.00 3.00",       "D 3 XX/C a= s= n=3.00",
                                "spCash_MarkAssessment "}
                << QStringList {"A|AS1|A|1.00|1", "B|AS1|B|2.00|1", "C|AS1|C|3.00|1"} << CashScreen;
        // The temporary receipt: only "IN" sends the first master under the item's department,
        // the stock card takes the gross, the slip prints as one line of count 1.
        Item stockedTwo = stocked;
        // Index 4 is the quantity. The merged line below still prints a count of 1, so it does not
        // add up quantities.
        stockedTwo[4] = QStringLiteral("2");
        // The source NU picks the nuclear master both times, although the item's department is LB.
        // The merged printed line has no code and takes its description from the payment line.
        QTest::newRow("TR: source NU, stocked item")
                << "DEMO" << Line {"AS1", "SD", "20", "NU", "SD-STAFF"} << QList<Item> {stockedTwo}
                << discountedAtGross("sp_Cash_SaveNuclearMaster")
                << QStringList {"D|AS1|STAFF|-20.00|1", "|AS1|LAB ASSESSMENT|250.00|1"} << TRScreen;
        // On the cash screen PA sends the lab master first, by the item's department, and the
        // pulmonary one after the stock card. The manual row with the same data expects PA's
        // master both times.
        QTest::newRow("source PA, stocked: the item's department first")
                << "DEMO" << Line {"AS1", "", "0", "PA", ""} << QList<Item> {stocked}
                << stockedWrites("sp_Cash_SaveLabMaster", "sp_Cash_SavePulmoMaster")
                << QStringList {"LB001|AS1|C`BC|250.00|1"} << CashScreen;
        // The manual receipt: the records name no origin, the stock card takes the gross,
        // only "IN" sends the first master under the item's department, no ZENT rule.
        QTest::newRow("manual: line discount, stocked LB item")
                << "DEMO" << Line {"AS1", "SD", "20", "LB", "SD-STAFF"} << QList<Item> {stocked}
                << discountedAtGross("sp_Cash_SaveLabMaster")
                << QStringList {"D|AS1|STAFF|-20.00|1", "LB001|AS1|C`BC|250.00|1"} << ManualScreen;
        // Same line and item as the cash screen's PA case; only the first master differs, because
        // here PA does not fall back to the item's department.
        QTest::newRow("manual: source PA, stocked: PA's master twice")
                << "DEMO" << Line {"AS1", "", "0", "PA", ""} << QList<Item> {stocked}
                << stockedWrites("sp_Cash_SavePulmoMaster", "sp_Cash_SavePulmoMaster")
                << QStringList {"LB001|AS1|C`BC|250.00|1"} << ManualScreen;
        // The IN rule is the one the manual receipt shares with the cash screen, so the expected
        // writes are the same.
        QTest::newRow("manual: source IN, stocked: the item's department, then none")
                << "DEMO" << Line {"AS1", "", "0", "IN", ""} << QList<Item> {stocked}
                << stockedWrites("sp_Cash_SaveLabMaster", {})
                << QStringList {"LB001|AS1|C`BC|250.00|1"} << ManualScreen;
        // PK02P has the location PH1 but its 17th value sets the flag to "0". The flag decides: no
        // stock card, no package call and only one master, while PK01P with flag "1" sends them
        // all.
        QTest::newRow("manual: empty source, package items with location flag 1 and 0, fee")
                << "DEMO" << Line {"AS1", "", "0", "", ""}
                << QList<Item> {{"AS1", "LB", "PK01P", "KIT", "2", "100", "D", "", "13", "PH1"},
                                {"AS1", "LB", "PK02P", "KIT2", "1", "50", "D", "", "15", "PH1", "",
                                 "", "", "", "", "", "0"},
                                {"AS1", "MD", "D001", "DR A", "1", "500", "F", "", "14"}}
                << QStringList {"comm PK01P 100.00 100.00",     "D 100 LB/PK01P a= s= n=100.00",
                                "sp_Cash_SaveLabMaster 13",     "stock PH PK01P 100 disc=0",
                                "package PK01P CS disc=0",      "sp_Cash_SaveLabMaster 13",
                                "spCash_MarkAssessment 13",     "comm PK02P 50.00 50.00",
                                "D 50 LB/PK02P a= s= n=50.00",  "sp_Cash_SaveLabMaster 15",
                                "spCash_MarkAssessment 15",     "comm D001 500.00 500.00",
                                "P 500 MD/D001 a= s= n=500.00", "spCash_MarkAssessment 14"}
                << QStringList {"PK01P|AS1|KIT|100.00|2", "PK02P|AS1|KIT2|50.00|1",
                                "8-84-900|MDD001|DR A|500.00|1"}
                << ManualScreen;
        // The same data as the cash screen's ZENT case. Here the discount is one record ahead of
        // the items, names no item and is printed, and the items keep their own order after it.
        QTest::newRow("manual: ZENT FD: the line's discount once")
                << "ZENT" << Line {"AS1", "FD", "20", "LB", "FD-FREE"}
                << QList<Item> {cbc, {"AS1", "LB", "LB002", "ESR", "1", "80", "D", "0", "12"}}
                << QStringList {"D -20 FD/ a=4-01-200 s= n=0.00", "comm LB001 250.00 230.00",
                                "D 250 LB/LB001 a= s= n=230.00",  "sp_Cash_SaveLabMaster 11",
                                "spCash_MarkAssessment 11",       "comm LB002 80.00 80.00",
                                "D 80 LB/LB002 a= s= n=80.00",    "sp_Cash_SaveLabMaster 12",
                                "spCash_MarkAssessment 12"}
                << QStringList {"D|AS1|FREE|-20.00|1", "LB001|AS1|C`BC|250.00|1",
                                "LB002|AS1|ESR|80.00|1"}
                << ManualScreen;
    }

    void chargeLine()
    {
        QFETCH(QString, client);
        QFETCH(Line, line);
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, expectedWrites);
        QFETCH(QStringList, expectedPrint);
        QFETCH(QString, screenName);
        // Replaces the screen made by init(), so it has to come before the grids are filled.
        useScreen(screenName);
        // The writer reads its hospital rules by this name, so it is set before run().
        State().ClientName = client;
        FillLine(*screen, line);
        FillItems(*screen, items);
        run();
        // The lists are compared whole and in order: an extra, absent or moved record fails the
        // row.
        QCOMPARE(briefWrites(), expectedWrites);
        QCOMPARE(printed(), expectedPrint);
        // The temporary and the manual receipt's item records name no hospital number.
        for (const db::testing::WriteInfo &w : writes)
            if ((screenName == TRScreen || screenName == ManualScreen)
                && w.Text.endsWith(QLatin1String("spCash_SavePayment_Discount_MOD")))
                QCOMPARE(w.Params.value(8).toString(), QString());
    }

    // Ten rows print each item; eleven print the slip's items as one line.
    void itemizedPrintUpToTenRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("expectedPrint");
        QTest::newRow("10") << 10 << QStringList {"I0|AS1|X|10.00|1", "I1|AS1|X|10.00|1"};
        QTest::newRow("11") << 11 << QStringList {"|AS1|LAB ASSESSMENT|20.00|1"};
    }

    void itemizedPrintUpToTenRows()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, expectedPrint);
        FillLine(*screen, {"AS1", "", "0", "XX", ""});
        QList<Item> items;
        // Only the first two rows belong to slip AS1; the rest are filler under AS2. The limit
        // therefore counts all rows of the grid, not the slip's own items: at 11 rows the two
        // items of 10 print as one line of 20.
        for (int i = 0; i < rows; ++i)
            items << Item {
                    i < 2 ? "AS1" : "AS2", "XX", QStringLiteral("I%1").arg(i), "X", "1", "10", "D"};
        FillItems(*screen, items);
        run();
        // The run leaves its choice in PrintDetailLines; the check ties the printed lines to it.
        QCOMPARE(screen->PrintDetailLines, rows == 10);
        QCOMPARE(printed(), expectedPrint);
    }

    void cashChargeLine_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<Line>("line");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("expectedWrites");
        QTest::addColumn<QStringList>("expectedPrint");
        QTest::addColumn<QString>("screenName");

        // The unit price is 30 / 3 = 10 and 12.345 percent of it is 1.2345, rounded to 1.23, so
        // the discount is 3 x 1.23 = 3.69. Rounding at the end would give 3.70. The net of 26.30
        // matches 30 less the unrounded 3.7035, so discount and net are rounded apart and do not
        // add up to 30.
        QTest::newRow("card discount: unit discount rounded first")
                << "DEMO" << Line {"PH1", "", "0", "PH", ""}
                << QList<Item> {{"PH1", "PH", "MED1", "PARACETAMOL", "3", "30", "D", "", "51",
                                 "PH1", "CARD9", "SC", "12.345"}}
                << QStringList {"comm MED1 30.00 30.00", "cash PH MED1 30.00 30.00 flag=0",
                                "stock PH MED1 30 disc=0", "card 30 3.69 26.30 [12.345] [] [] 10",
                                "spCash_MarkAssessment 51"}
                << QStringList {"MED1|PH1|PARACETAMOL|30.00|3"} << CashScreen;

        // The VAT-exempt 20 is added to the recorded and printed gross, 100 + 20 = 120, but not to
        // the net, which is 100 - 5 = 95. The stock card takes the net.
        QTest::newRow("OSKEV CF on a PH reference: VAT-exempt part")
                << "OSKEV" << Line {"PH2", "CF", "5", "PH", "CF-CARD"}
                << QList<Item> {{"PH2", "PH", "MED2", "SYRUP", "1", "100", "D", "5", "52", "PH1",
                                 "", "", "", "", "20"}}
                << QStringList {"opd CF -5 ", "comm MED2 120.00 95.00",
                                "cash PH MED2 120.00 95.00 flag=0", "stock PH MED2 95 disc=0",
                                "spCash_MarkAssessment 52"}
                << QStringList {"D|PH2|CARD|-5.00|1", "MED2|PH2|SYRUP|120.00|1"} << CashScreen;

        // The test sets the assessment's discount type to "7", but a CS slip at JEB keeps the
        // line's own SD. An OP slip there posts "7" instead, as a case of cashDiscountLine shows.
        // The printed name is the whole "SD-STAFF".
        QTest::newRow("JEB, CS slip: the line's own code, the whole class text")
                << "JEB" << Line {"CS3", "SD", "10", "LB", "SD-STAFF"} << QList<Item> {}
                << QStringList {"opd SD -10 "} << QStringList {"D|CS3|SD-STAFF|-10.00|1"}
                << CashScreen;

        // The tenth value is the location, so FillItems flags all three rows as located. They
        // still send no stock card, as the expected writes show for a row without an item code.
        const QList<Item> noItemCodes {{"CS4", "LB", "", "A", "1", "1", "D", "", "", "21"},
                                       {"CS4", "LB", "", "B", "1", "2", "D", "", "", "20"},
                                       {"CS4", "LB", "", "C", "1", "3", "D", "", "", "7"}};
        // Location 21 puts the record under department SC and 20 under 15. Location 7 keeps the
        // item's LB, and that row alone sends a department master.
        const QStringList noItemCodeWrites {
                "comm  1.00 1.00",       "cash SC  1.00 1.00 flag=", "spCash_MarkAssessment ",
                "comm  2.00 2.00",       "cash 15  2.00 2.00 flag=", "spCash_MarkAssessment ",
                "comm  3.00 3.00",       "cash LB  3.00 3.00 flag=", "sp_Cash_SaveLabMaster ",
                "spCash_MarkAssessment "};
        // On this screen the three rows print one by one; the manual receipt merges the same rows.
        QTest::newRow("empty item code by location 21, 20 and 7")
                << "DEMO" << Line {"CS4", "", "0", "CS", ""} << noItemCodes << noItemCodeWrites
                << QStringList {"|CS4|A|1.00|1", "|CS4|B|2.00|1", "|CS4|C|3.00|1"} << CashScreen;

        // The line net (333) stands for a stocked row's net at ZENT under "CO" only.
        const QList<Item> company {{"PH7", "PH", "MED7", "TABS", "1", "100", "D", "10", "", "PH1"},
                                   {"PH7", "PH", "MED8", "SYRUP", "1", "50", "D", "10", ""}};
        // MED7 has a location and takes the 333 that cashChargeLine() writes as the line's net.
        // MED8 has none and gets its own 50 - 10 = 40. The line discount of 20 appears in the
        // discount record only.
        QTest::newRow("ZENT CO: a stocked row's net is the line net")
                << "ZENT" << Line {"PH7", "CO", "20", "PH", "CO-COMPANY"} << company
                << QStringList {"opd CO -20 ",
                                "comm MED7 100.00 333.00",
                                "cash PH MED7 100.00 333.00 flag=0",
                                "stock PH MED7 333 disc=0",
                                "spCash_MarkAssessment ",
                                "comm MED8 50.00 40.00",
                                "cash PH MED8 50.00 40.00 flag=",
                                "spCash_MarkAssessment "}
                << QStringList {"D|PH7|COMPANY|-20.00|1", "MED7|PH7|TABS|100.00|1",
                                "MED8|PH7|SYRUP|50.00|1"}
                << CashScreen;
        // mid(0, 1) keeps just the stocked item. Its net is 100 - 10 = 90 and not the line's 333,
        // which shows that the rule belongs to ZENT.
        QTest::newRow("CO elsewhere: gross less the item discount")
                << "DEMO" << Line {"PH7", "CO", "20", "PH", "CO-COMPANY"} << company.mid(0, 1)
                << QStringList {"opd CO -20 ", "comm MED7 100.00 90.00",
                                "cash PH MED7 100.00 90.00 flag=0", "stock PH MED7 90 disc=0",
                                "spCash_MarkAssessment "}
                << QStringList {"D|PH7|COMPANY|-20.00|1", "MED7|PH7|TABS|100.00|1"} << CashScreen;

        // An empty reference is compared like any other: it picks the item whose slip is empty and
        // leaves out the one of CS9.
        QTest::newRow("empty reference takes the rows of empty column 19")
                << "DEMO" << Line {"", "", "0", "CS", ""}
                << QList<Item> {{"", "XX", "I1", "X", "1", "7", "D"},
                                {"CS9", "XX", "I2", "Y", "1", "8", "D"}}
                << QStringList {"comm I1 7.00 7.00",
                                "cash XX I1 7.00 7.00 flag=", "spCash_MarkAssessment "}
                << QStringList {"I1||X|7.00|1"} << CashScreen;
        // The temporary receipt: no hospital's rule (ZENT's "CO" net), the discount printed
        // under the slip, a stock item's department record from its own key as on the cash
        // screen, one printed line a slip.
        QTest::newRow("TR: ZENT CO, gross less the item discount")
                << "ZENT" << Line {"PH7", "CO", "20", "PH", "CO-COMPANY"} << company
                << QStringList {"opd CO -20 ",
                                "comm MED7 100.00 90.00",
                                "cash PH MED7 100.00 90.00 flag=",
                                "stock PH MED7 90 disc=0",
                                "spCash_MarkAssessment ",
                                "comm MED8 50.00 40.00",
                                "cash PH MED8 50.00 40.00 flag=",
                                "spCash_MarkAssessment "}
                << QStringList {"D|PH7|COMPANY|-20.00|1", "|PH7|LAB ASSESSMENT|150.00|1"}
                << TRScreen;
        // The discount record names the line's item, IT9, which the other screens leave empty. The
        // quantity of 2 is not printed, since the slip is one line of count 1.
        QTest::newRow("TR: FD under the slip, a stocked LB item sends its master")
                << "DEMO" << Line {"CS5", "FD", "10", "LB", "FD-FULL"}
                << QList<Item> {{"CS5", "LB", "LB001", "CBC", "2", "200", "D", "10", "61", "PH1"}}
                << QStringList {"opd FD -10 IT9",
                                "comm LB001 200.00 190.00",
                                "cash LB LB001 200.00 190.00 flag=",
                                "stock PH LB001 190 disc=0",
                                "sp_Cash_SaveLabMaster 61",
                                "spCash_MarkAssessment 61"}
                << QStringList {"D|CS5|FULL|-10.00|1", "|CS5|LAB ASSESSMENT|200.00|1"} << TRScreen;
        // Same item as the first case of the cash screen, which sends a card record for it. Here
        // the card number, type and percent have no effect on the writes.
        QTest::newRow("TR: a card item sends no card record")
                << "DEMO" << Line {"PH1", "", "0", "PH", ""}
                << QList<Item> {{"PH1", "PH", "MED1", "PARACETAMOL", "3", "30", "D", "", "51",
                                 "PH1", "CARD9", "SC", "12.345"}}
                << QStringList {"comm MED1 30.00 30.00",
                                "cash PH MED1 30.00 30.00 flag=", "stock PH MED1 30 disc=0",
                                "spCash_MarkAssessment 51"}
                << QStringList {"|PH1|LAB ASSESSMENT|30.00|1"} << TRScreen;

        // Department IDs: the cash screen's list keeps NU's items under their department; a
        // stock item's record carries its own department, not the item's before it.
        const QList<Item> departments {
                {"CS6", "LB", "LB001", "CBC", "1", "10", "D", "", "71", "", "", "", "", "", "",
                 "PA"},
                {"CS6", "LB", "LB002", "ESR", "1", "20", "D", "", "72", "", "", "", "", "", "",
                 "NU"},
                {"CS6", "XR", "XR001", "CHEST", "1", "30", "D", "", "73", "", "", "", "", "", "",
                 "IN"},
                {"CS6", "LB", "LB009", "KIT", "1", "40", "D", "", "74", "PH1"}};
        // The two screens differ only in LB002, whose department ID is NU: the parameter is the
        // master expected for it. LB001 goes to PA's master by its ID, and XR001 with IN stays
        // under its own department. LB009 has no ID and must get the lab master, not something
        // carried over from XR001.
        auto departmentWrites = [](const QString &nuMaster) {
            return QStringList {"comm LB001 10.00 10.00",
                                "cash LB LB001 10.00 10.00 flag=",
                                "sp_Cash_SavePulmoMaster 71",
                                "spCash_MarkAssessment 71",
                                "comm LB002 20.00 20.00",
                                "cash LB LB002 20.00 20.00 flag=",
                                nuMaster + " 72",
                                "spCash_MarkAssessment 72",
                                "comm XR001 30.00 30.00",
                                "cash XR XR001 30.00 30.00 flag=",
                                "spCash_SaveRadioMaster 73",
                                "spCash_MarkAssessment 73",
                                "comm LB009 40.00 40.00",
                                "cash LB LB009 40.00 40.00 flag=0",
                                "stock PH LB009 40 disc=0",
                                "sp_Cash_SaveLabMaster 74",
                                "spCash_MarkAssessment 74"};
        };
        // Shared by both screens: the department IDs change the records but not the printed lines.
        const QStringList departmentPrint {"LB001|CS6|CBC|10.00|1", "LB002|CS6|ESR|20.00|1",
                                           "XR001|CS6|CHEST|30.00|1", "LB009|CS6|KIT|40.00|1"};
        // On the cash screen NU keeps the item under its own department, so LB002 sends the lab
        // master.
        QTest::newRow("department IDs PA, NU and IN")
                << "DEMO" << Line {"CS6", "", "0", "CS", ""} << departments
                << departmentWrites(QStringLiteral("sp_Cash_SaveLabMaster")) << departmentPrint
                << CashScreen;

        // The manual receipt: no hospital's rule, no "FD" item, only "IN" keeps an item under
        // its department, no card record, the items printed plainly.
        QTest::newRow("manual: department IDs PA, NU and IN")
                << "DEMO" << Line {"CS6", "", "0", "CS", ""} << departments
                << departmentWrites(QStringLiteral("sp_Cash_SaveNuclearMaster")) << departmentPrint
                << ManualScreen;
        // At PENUX the cash screen would post the assessment's type, "7", and print by its name.
        // The manual receipt keeps FD and prints the text after the third character. The item
        // prints with its own count of 2.
        QTest::newRow("manual: PENUX FD on a CS slip: the line's code, no item, the slip")
                << "PENUX" << Line {"CS5", "FD", "10", "LB", "FD-FULL"}
                << QList<Item> {{"CS5", "LB", "LB001", "CBC", "2", "200", "D", "10", "61", "PH1"}}
                << QStringList {"opd FD -10 ",
                                "comm LB001 200.00 190.00",
                                "cash LB LB001 200.00 190.00 flag=0",
                                "stock PH LB001 190 disc=0",
                                "sp_Cash_SaveLabMaster 61",
                                "spCash_MarkAssessment 61"}
                << QStringList {"D|CS5|FULL|-10.00|1", "LB001|CS5|CBC|200.00|2"} << ManualScreen;
        // Without an item code the three rows print under one account code and slip.
        QTest::newRow("manual: empty item code by location 21, 20 and 7")
                << "DEMO" << Line {"CS4", "", "0", "CS", ""} << noItemCodes << noItemCodeWrites
                << QStringList {"|CS4|A|6.00|1"} << ManualScreen;
        // IPU has a cash-price rule on the cash screen, and the card item carries a price of 12.5
        // to trigger it; here no card record follows. The fee has no location, so it sends no
        // stock card, and its printed line keeps the count of 2.
        QTest::newRow("manual: a doctor's fee and a card item, no card record")
                << "IPU" << Line {"PH1", "", "0", "PH", ""}
                << QList<Item> {{"PH1", "MD", "D001", "DR A", "2", "500", "F", "", "81"},
                                {"PH1", "PH", "MED1", "PARACETAMOL", "3", "30", "D", "", "51",
                                 "PH1", "CARD9", "SC", "12.345", "12.5"}}
                << QStringList {"comm D001 500.00 500.00",
                                "cash MD D001 500.00 500.00 flag=",
                                "spCash_MarkAssessment 81",
                                "comm MED1 30.00 30.00",
                                "cash PH MED1 30.00 30.00 flag=0",
                                "stock PH MED1 30 disc=0",
                                "spCash_MarkAssessment 51"}
                << QStringList {"8-84-900|MDD001|DR A|500.00|2", "MED1|PH1|PARACETAMOL|30.00|3"}
                << ManualScreen;
    }

    void cashChargeLine()
    {
        QFETCH(QString, client);
        QFETCH(Line, line);
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, expectedWrites);
        QFETCH(QStringList, expectedPrint);
        QFETCH(QString, screenName);
        useScreen(screenName);
        State().ClientName = client;
        // The slip the assessment was loaded from is taken to be the line's own;
        // cashDiscountLine() covers the two being different.
        screen->CurrentSlipRef = line.Ref;
        // A type unlike the codes used by the lines, so a posting under the assessment's type
        // would show up as "opd 7".
        screen->AssessmentDiscountType = QStringLiteral("7");
        FillLine(*screen, line);
        // No item's net comes to 333, so the value appears in the records only where the writer
        // takes the line's net. It is set after FillLine(), which does not fill this column.
        screen->SetLineText(1, slip::Net, QStringLiteral("333"));
        FillItems(*screen, items);
        run({}, true);
        QCOMPARE(briefWrites(), expectedWrites);
        QCOMPARE(printed(), expectedPrint);
        // The temporary receipt's discount slip: marked "Y", no patient kind.
        for (const db::testing::WriteInfo &w : writes)
            if (screenName == TRScreen
                && w.Text.endsWith(QLatin1String("spCash_SaveOPDTrans_Slip")))
                QCOMPARE(w.Params.value(13).toString() + w.Params.value(16).toString(),
                         QStringLiteral("Y0"));
        // The manual receipt's printed items carry no discount, department or card values.
        if (screenName == ManualScreen)
            for (const ReceiptDetailLine &d : screen->ReceiptJob->Details().mid(1))
                QCOMPARE(QStringList({db::AmountText(d.Discount), d.DeptCode,
                                      db::AmountText(d.ManuDiscount), db::AmountText(d.CashPrice),
                                      db::AmountText(d.DiscPercent)}),
                         QStringList({"0.00", "", "0.00", "0.00", "0.00"}));
    }

    // A line's items of two departments over ten or eleven item rows, with the setting that
    // stops detailed printing on or off: the cash screen prints each department of a merged
    // line apart unless the setting merges them, the manual receipt always merges them and
    // prints item by item up to ten rows whatever the setting.
    void cashChargePrintedItems_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("notDetailed");
        QTest::addColumn<QStringList>("expectedPrint");
        // Both items of the slip cost 10. Apart they are two itemized lines or two equal lines by
        // department; merged they are one line of 20.
        const QStringList itemized {"I0|AS1|X|10.00|1", "I1|AS1|X|10.00|1"};
        const QStringList merged {"|AS1|LAB ASSESSMENT|20.00|1"};
        const QStringList byDepartment {"|AS1|LAB ASSESSMENT|10.00|1",
                                        "|AS1|LAB ASSESSMENT|10.00|1"};
        QTest::newRow("cash, 10 rows") << CashScreen << 10 << false << itemized;
        // The slip's items belong to LB and XR, so passing ten rows gives two summary lines on
        // this screen.
        QTest::newRow("cash, 11 rows") << CashScreen << 11 << false << byDepartment;
        // The setting does two things on the cash screen: it turns itemizing off even at ten rows,
        // and it joins the departments into one line.
        QTest::newRow("cash, 10 rows, not detailed") << CashScreen << 10 << true << merged;
        QTest::newRow("manual, 10 rows") << ManualScreen << 10 << false << itemized;
        QTest::newRow("manual, 11 rows") << ManualScreen << 11 << false << merged;
        // The setting has no effect on the manual receipt: this row expects the same lines as the
        // one without it.
        QTest::newRow("manual, 10 rows, not detailed") << ManualScreen << 10 << true << itemized;
        QTest::newRow("manual, 11 rows, not detailed") << ManualScreen << 11 << true << merged;
    }

    void cashChargePrintedItems()
    {
        QFETCH(QString, screenName);
        QFETCH(int, rows);
        QFETCH(bool, notDetailed);
        QFETCH(QStringList, expectedPrint);
        useScreen(screenName);
        State().IsNotAllowORPrintDetailed = notDetailed;
        FillLine(*screen, {"AS1", "", "0", "XX", ""});
        QList<Item> items;
        // Row 0 is LB and row 1 XR, both on slip AS1, which gives the line two departments. The
        // rows under AS2 only bring the grid to the wanted length.
        for (int i = 0; i < rows; ++i)
            items << Item {i < 2 ? "AS1" : "AS2",
                           i == 0 ? "LB" : "XR",
                           QStringLiteral("I%1").arg(i),
                           "X",
                           "1",
                           "10",
                           "D"};
        FillItems(*screen, items);
        run({}, true);
        QCOMPARE(printed(), expectedPrint);
    }

    // The discount line of a cash or pharmacy line: its posting code and its printed name
    // by client, the default process, and the slip the assessment was loaded from.
    void cashDiscountLine_data()
    {
        // The first five columns are the inputs, posting and printed the expected results. The
        // payment line itself is the same in each row: SD, 10 and "SD-STAFF".
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("defaultProcess");
        QTest::addColumn<QString>("loadedSlip");
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<QString>("discountName");
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("printed");
        // The assessment's "7" and "SENIOR" are there but not used. "SD-STAFF" from the fourth
        // character on is "STAFF".
        QTest::newRow("DEMO: own code, text from the 4th character") << "DEMO" << false << "PH1"
                                                                     << "7"
                                                                     << "SENIOR"
                                                                     << "SD"
                                                                     << "STAFF";
        // PENUX takes both from the assessment as long as its type is a number above 0 and its
        // name is not empty; the next two rows test the fallback.
        QTest::newRow("PENUX: the assessment's type and name") << "PENUX" << false << "PH1"
                                                               << "7"
                                                               << "SENIOR"
                                                               << "7"
                                                               << "SENIOR";
        QTest::newRow("PENUX, type 0, no name: own code, the whole text")
                << "PENUX" << false << "CS1"
                << "0"
                << ""
                << "SD"
                << "SD-STAFF";
        // A type that is not a number behaves like 0: the line's SD is posted.
        QTest::newRow("PENUX, type not a number") << "PENUX" << false << "CS1"
                                                  << "x"
                                                  << ""
                                                  << "SD"
                                                  << "SD-STAFF";
        // The posting code and the printed name follow separate rules. On an LB slip the type "7"
        // is still posted, but the name "SENIOR" is no longer used.
        QTest::newRow("PENUX, a slip of another kind: the 4th character on")
                << "PENUX" << false << "LB1"
                << "7"
                << "SENIOR"
                << "7"
                << "STAFF";
        // The counterpart of the JEB case on a CS slip, which posts the line's own code.
        QTest::newRow("JEB, OP slip: the assessment's type") << "JEB" << false << "OP1"
                                                             << "7"
                                                             << "SENIOR"
                                                             << "7"
                                                             << "SENIOR";
        // ZUVO uses the assessment's name without its type, so the code stays SD.
        QTest::newRow("ZUVO: the name, its own code") << "ZUVO" << false << "OP1"
                                                      << "7"
                                                      << "SENIOR"
                                                      << "SD"
                                                      << "SENIOR";
        // The name depends on the kind of slip loaded: from an XR slip it is ignored and the text
        // after the third character prints.
        QTest::newRow("ZUVO, a slip of another kind") << "ZUVO" << false << "XR1"
                                                      << "7"
                                                      << "SENIOR"
                                                      << "SD"
                                                      << "STAFF";
        // With the default process on, DEMO prints the assessment's name, which it ignores
        // otherwise, while the posting code stays the line's.
        QTest::newRow("default process: the name") << "DEMO" << true << "CS1"
                                                   << "7"
                                                   << "SENIOR"
                                                   << "SD"
                                                   << "SENIOR";
        // Without a name the fallback is the whole "SD-STAFF", whereas DEMO without the default
        // process would print "STAFF" for the same slip.
        QTest::newRow("default process, no name: the whole text") << "DEMO" << true << "PH1"
                                                                  << "7"
                                                                  << ""
                                                                  << "SD"
                                                                  << "SD-STAFF";
    }

    void cashDiscountLine()
    {
        QFETCH(QString, client);
        QFETCH(bool, defaultProcess);
        QFETCH(QString, loadedSlip);
        QFETCH(QString, discountType);
        QFETCH(QString, discountName);
        QFETCH(QString, posting);
        QFETCH(QString, printed);
        State().ClientName = client;
        // The setting is kept as text, and "off" is given as an empty one.
        State().IsAllowedDefaultProcess = defaultProcess ? QStringLiteral("True") : QString();
        screen->CurrentSlipRef = loadedSlip;
        screen->AssessmentDiscountType = discountType;
        screen->AssessmentDiscountName = discountName;
        // The line's reference is PH1 in each row, so differences between rows come from the
        // loaded slip, the client and the assessment's values, not from the line.
        FillLine(*screen, {"PH1", "SD", "10", "PH", "SD-STAFF"});
        // Without items the discount is the only record and the only printed line, so each list
        // below has one entry.
        FillItems(*screen, {});
        run({}, true);
        QCOMPARE(briefWrites(), QStringList {QStringLiteral("opd %1 -10 ").arg(posting)});
        // this-> is needed because the fetched column `printed` hides the method of that name.
        QCOMPARE(this->printed(), QStringList {QStringLiteral("D|PH1|%1|-10.00|1").arg(printed)});
    }

    // IPU's cash price is the grid's; without itemized printing the rows print as one line.
    void cashPriceAndSummaryPrint()
    {
        State().ClientName = QStringLiteral("IPU");
        FillLine(*screen, {"PH5", "", "0", "PH", ""});
        FillItems(*screen,
                  {{"PH5", "PH", "MED5", "TABS", "2", "30", "D", "", "", "PH1", "C1", "SC", "10",
                    "12.5"}});
        run({}, true);
        // The card record is built from the grid's cash price of 12.5, not from the gross of 30: 2
        // x 12.5 = 25, ten percent of it is 2.5, and 22.50 remains.
        QVERIFY(briefWrites().contains(QStringLiteral("card 25 2.5 22.50 [10] [] [] 12.5")));
        // The printed detail must carry the same price as the card record.
        QCOMPARE(screen->ReceiptJob->Details().last().CashPrice, db::Currency::FromDouble(12.5));

        // The second run repeats the line on the same screen with itemizing turned off. The
        // printed list is compared whole, so the first run's line must not be in it. The summary
        // shows the gross of 30, not the cash price.
        State().IsNotAllowORPrintDetailed = true;
        run({}, true);
        QVERIFY(!screen->PrintDetailLines);
        QCOMPARE(printed(), QStringList {"|PH5|LAB ASSESSMENT|30.00|2"});
    }

    // A walk-in's typed line: its item becomes an assessment inside the transaction, the
    // read finds it there and the mark pays it; the rollback leaves nothing.
    void walkInItemBecomesPaidAssessment()
    {
        // Together with a line without reference and marker this makes the writer create the
        // assessment first and then read it back like a loaded one.
        screen->IsWalkInItems = true;
        screen->txtIDNum->setText(QStringLiteral("100004"));
        FillLine(*screen, {"", "", "0", "", ""});
        screen->SetLineText(1, slip::Marker, QString());
        // The item has neither slip nor assessment ID, since no assessment exists for it before
        // the run.
        FillItems(*screen, {{"", "LB", "LB001", "CBC", "1", "250", "D"}});
        // A new assessment is filed under the receipt number itself, so RefNum and PaidORNumber
        // are equal once it is paid. The single placeholder fits count().
        const QString paid = QStringLiteral(
                "SELECT count(*) AS N FROM billing.tbCashAssessment WHERE RefNum = ? "
                "AND Recordstatus = 'P' AND PaidORNumber = RefNum AND ItemID = 'LB001'");
        // Joins the cash record to the new assessment by its ID, which proves that the ID created
        // during the run reached the later record.
        const QString trans = QStringLiteral(
                "SELECT count(*) AS N FROM billing.tbCashTrans WHERE RefNum = ? AND AssessID "
                "IN (SELECT AssessID FROM billing.tbCashAssessment WHERE RefNum = ?)");
        // count() binds Number once; this query has two placeholders.
        auto countBoth = [&](const QString &sql) {
            return screen->EntryConnection->OpenRecordset(sql, {Number, Number})
                    .Text(QStringLiteral("N"))
                    .toInt();
        };
        // The second round would stumble over anything the first had left, in the data or on the
        // screen.
        for (int attempt = 0; attempt < 2; ++attempt) {
            run(
                    [&] {
                        QCOMPARE(count(paid), 1);
                        QCOMPARE(countBoth(trans), 1);
                    },
                    true);
            // The assessment has to be created before any other record, because the writer then
            // reads it back and the mark pays it.
            QCOMPARE(briefWrites().first(), QStringLiteral("assess LB001 LB [ 1] [ 250]"));
            QCOMPARE(count(paid), 0);
        }
    }

    // Brings tables and counter to the state before a save, so that each attempt meets the same
    // data and number. It leaves the assessments a walk-in created under the receipt number; the
    // callers delete those themselves.
    void putBack()
    {
        for (const char *table :
             {"billing.tbCashORMaster", "billing.tbCashChargeSlips", "billing.tbCashPaymentDetail",
              "billing.tbcashcommunication", "billing.tbCashTrans", "billing.tbPharmaCardStockcard",
              "inventory.TBINVSTOCKCARD"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum IN (?, ?)")
                            .arg(QLatin1String(table)),
                    {Number, SavedNumber(Number)});
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 41"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashDepartmentRequest"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashReceiptTerminal"));
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE AssessID IN "
                               "('A88', 'A89')"));
        // The two loaded assessments keep their own RefNum and would stay marked as paid after a
        // successful save. They are deleted above and inserted again with an empty status, so the
        // insert finds no duplicates.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, AssessID, "
                               "Recordstatus) VALUES ('AS88', 'A88', ''), ('PH88', 'A89', '')"));
        State().NextORNumber = QStringLiteral("1001");
    }

    // Counts what a save stored under the number it finally used. The table name is put into the
    // text because SQL cannot bind it; the number is bound.
    int countSaved(const QString &table)
    {
        return int(fx.connection
                           ->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM %1 "
                                                          "WHERE RefNum = ?")
                                                   .arg(table),
                                           {SavedNumber(Number)})
                           .Number(QStringLiteral("N")));
    }

    // Looks by PaidORNumber and not by RefNum: a loaded assessment keeps its own slip reference,
    // such as AS88, and only this column ties it to the receipt.
    int paidAssessments()
    {
        return int(
                fx.connection
                        ->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM "
                                                       "billing.tbCashAssessment WHERE "
                                                       "Recordstatus = 'P' AND PaidORNumber = ?"),
                                        {SavedNumber(Number)})
                        .Number(QStringLiteral("N")));
    }

    // A CA receipt of a walk-in payor: a typed line (its item becomes an assessment), a
    // registered assessment with a stocked package item and a pharmacy line with a card,
    // failed at each write: nothing of it is left, no assessment created or paid, no
    // stock-card row, no number used up.
    void faultAtEachWrite()
    {
        SelectPaymentCode(*screen, QStringLiteral("CA"));
        FillLine(*screen, {"", "", "0", "", ""}, 1);
        screen->SetLineText(1, slip::Marker, QString());
        // With an empty ID number the line counts as the walk-in's own item. The second line of
        // walkInReceiptThroughTheSave() carries "CASH" here and posts as a plain typed line.
        screen->SetLineText(1, slip::IDNum, QString());
        screen->SetLineText(1, slip::Code, QStringLiteral("LB"));
        FillLine(*screen, {"AS88", "", "0", "LB", ""}, 2);
        FillLine(*screen, {"PH88", "", "0", "PH", ""}, 3);
        // Replaces the amount of 1 that FillLine() sets. The three lines come to 100 + 100 + 30 =
        // 230, which must agree with the totals and the cash entered below.
        for (int row : {1, 2, 3}) {
            const QString amount = row == 3 ? QStringLiteral("30.00") : QStringLiteral("100.00");
            screen->SetLineText(row, slip::Amount, amount);
            screen->SetLineText(row, slip::Net, amount);
        }
        // One item for each line, matched by its slip. A88 and A89 must be the IDs that putBack()
        // inserts, or the marks would find no assessment to pay.
        FillItems(*screen,
                  {{"", "LB", "LB001", "CBC", "1", "100", "D"},
                   {"AS88", "LB", "PK01P", "KIT", "1", "100", "D", "", "A88", "PH1"},
                   {"PH88", "PH", "MED1", "PARACETAMOL", "3", "30", "D", "", "A89", "PH1", "CARD9",
                    "SC", "12.345"}});
        screen->txtTotalAmount->setText(QStringLiteral("230.00"));
        screen->txtTotalPayment->setText(QStringLiteral("230.00"));
        screen->txtIDNum->setText(QStringLiteral("CASH"));
        screen->txtCheckNum->clear();
        screen->txtCashAmount->setText(QStringLiteral("230"));
        screen->txtCashTendered->setText(QStringLiteral("230"));
        screen->txtRefNum->setText(Number);
        // Stands in for the printing, so a successful save sends nothing to a printer.
        screen->PrintReceiptOverride = [](clsReceiptPrinting &) {};

        SaveFaultChecks checks;
        // Sets up an attempt. The walk-in flag is raised again because a successful save clears
        // it, as the Saved check below confirms.
        checks.Prepare = [this] {
            putBack();
            fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE RefNum = ?"),
                    {SavedNumber(Number)});
            screen->IsWalkInItems = true;
        };
        // The save opens this dialog and waits for it, so the answer has to be scripted
        // beforehand.
        checks.Dialogs = [](ui::testing::UiScript &script) {
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
        };
        // Besides the tables, the number counter and the walk-in flag must be as before: the user
        // can then retry and get the same receipt.
        checks.NothingLeft = [this] {
            for (const char *table :
                 {"billing.tbCashORMaster", "billing.tbCashPaymentDetail",
                  "billing.tbcashcommunication", "billing.tbCashTrans", "billing.tbCashAssessment",
                  "billing.tbPharmaCardStockcard", "inventory.TBINVSTOCKCARD"})
                QCOMPARE(countSaved(QLatin1String(table)), 0);
            QCOMPARE(paidAssessments(), 0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
            QVERIFY(screen->IsWalkInItems);
        };
        // One assessment is filed under the receipt number, the walk-in's, but three are paid by
        // it, since AS88 and PH88 keep their own references.
        checks.Saved = [this] {
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashORMaster")), 1);
            // the walk-in's new assessment and the two loaded ones
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashAssessment")), 1);
            QCOMPARE(paidAssessments(), 3);
            QCOMPARE(countSaved(QStringLiteral("billing.tbPharmaCardStockcard")), 1);
            // the typed and the pharmacy line go through the cash writer
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashTrans")), 2);
            // the package item, its package entry and the pharmacy item
            QCOMPARE(countSaved(QStringLiteral("inventory.TBINVSTOCKCARD")), 3);
            QCOMPARE(State().NextORNumber,
                     CounterAfterASave(QStringLiteral("1001"), QStringLiteral("1002")));
            QVERIFY(!screen->IsWalkInItems);
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        // Guards against a run in which hardly any write was made to fail, where the checks above
        // would pass without proving much.
        QVERIFY(summary.Failed > 10);
        checks.Prepare();
        putBack();
        // Must come last: putBack() has just inserted these two again.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE AssessID IN "
                               "('A88', 'A89')"));
    }

    // On the demo database: the assessment is paid by the receipt inside the transaction and
    // the package item leaves the stock; the rollback takes both back.
    void marksTheAssessmentPaid()
    {
        db::Connection &c = *screen->EntryConnection;
        FillLine(*screen, {"AS77", "", "0", "LB", ""});
        FillItems(*screen, {{"AS77", "LB", "PK01P", "KIT", "1", "100", "D", "", "A77", "PH1"}});
        // Looks by PaidORNumber because this loaded assessment keeps its reference AS77.
        const QString paid = QStringLiteral(
                "SELECT count(*) AS N FROM billing.tbCashAssessment WHERE PaidORNumber = ? "
                "AND Recordstatus = 'P'");
        const QString stock = QStringLiteral("SELECT count(*) AS N FROM inventory.TBINVSTOCKCARD "
                                             "WHERE REFNUM = ? AND PACKAGEID = 'PK01P'");
        screen->ReceiptJob = std::make_shared<clsReceiptPrinting>();
        // The row is committed before the run so that the rollback cannot remove it. A count of 0
        // afterwards then means that the payment was undone, not that the assessment is gone.
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, AssessID, "
                                 "Recordstatus) VALUES ('AS77', 'A77', '')"),
                  {});
        c.CommitTrans();
        run([&] {
            QCOMPARE(count(paid), 1);
            QCOMPARE(count(stock), 1);
        });
        QCOMPARE(count(paid), 0);
        QCOMPARE(count(stock), 0);
        // Committed outside the rolled-back transaction, so it has to be removed by hand.
        c.Execute(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE RefNum = 'AS77'"), {});
    }

    // A walk-in found by hospital number with two typed lines, saved from the screen: the
    // first line's item becomes an assessment inside the transaction and the read and mark
    // pay it, the second posts as a typed line; a failed write leaves none of it behind and
    // the retry posts the same.
    void walkInReceiptThroughTheSave()
    {
        UseSearchComponents(fx.connection);
        SelectPaymentCode(*screen, QStringLiteral("CA"));
        bool cancel = false;
        {
            // The answer must be in place before the validation opens the search dialog. The block
            // ends this script before the save's own dialogs are scripted.
            ui::testing::UiScript find;
            find.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *d) {
                ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"))
                        ->SetCurrentRow(0);
                ui::testing::Press(d, QStringLiteral("cmdSelect"));
            });
            screen->txtAccountNum->setText(QStringLiteral("100006"));
            screen->txtAccountNum_Validate(cancel);
            // Makes sure that the search dialog really appeared and was answered.
            QVERIFY(find.Done());
        }
        // Choosing the patient is what turns the walk-in handling on here; the other tests set the
        // flag directly.
        QVERIFY(!cancel && screen->IsWalkInItems);
        for (int row : {1, 2}) {
            FillLine(*screen, {"", "", "0", "", ""}, row);
            screen->SetLineText(row, slip::Marker, QString());
            screen->SetLineText(row, slip::Code, QStringLiteral("LB"));
            screen->SetLineText(row, slip::IDNum, row == 1 ? QString() : QStringLiteral("CASH"));
            screen->SetLineText(row, slip::Description,
                                row == 1 ? QStringLiteral("CBC") : QStringLiteral("URINALYSIS"));
            screen->SetLineText(row, slip::Amount, QStringLiteral("100.00"));
            screen->SetLineText(row, slip::Net, QStringLiteral("100.00"));
        }
        FillItems(*screen, {{"", "LB", "LB001", "CBC", "1", "100", "D"}});
        // FillItems() has written its fixed hospital number; the item must belong to the patient
        // found above.
        screen->grdPentry->SetText(1, pentry::HospNum, QStringLiteral("100006"));
        screen->txtTotalAmount->setText(QStringLiteral("200.00"));
        screen->txtTotalPayment->setText(QStringLiteral("200.00"));
        screen->txtCheckNum->clear();
        screen->txtCashAmount->setText(QStringLiteral("200"));
        screen->txtCashTendered->setText(QStringLiteral("200"));
        screen->txtRefNum->setText(Number);
        screen->PrintReceiptOverride = [](clsReceiptPrinting &) {};

        // Counts the walk-in's assessments by status, "P" for paid and empty for open, under the
        // number the save used.
        auto assessments = [this](const QString &status) {
            return int(fx.connection
                               ->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM "
                                                              "billing.tbCashAssessment WHERE "
                                                              "RefNum = ? AND Recordstatus = ?"),
                                               {SavedNumber(Number), status})
                               .Number(QStringLiteral("N")));
        };
        SaveFaultChecks checks;
        // Also clears tbCashOPDTrans, which putBack() does not touch and which the typed line
        // writes to.
        checks.Prepare = [this] {
            putBack();
            fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE RefNum = ?"),
                    {SavedNumber(Number)});
            fx.Exec(QStringLiteral("DELETE FROM billing.tbCashOPDTrans WHERE RefNum = ?"),
                    {SavedNumber(Number)});
            screen->IsWalkInItems = true;
        };
        checks.Dialogs = [](ui::testing::UiScript &script) {
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
        };
        checks.NothingLeft = [&] {
            for (const char *table :
                 {"billing.tbCashORMaster", "billing.tbCashTrans", "billing.tbCashAssessment",
                  "billing.tbCashOPDTrans", "billing.tbcashcommunication"})
                QCOMPARE(countSaved(QLatin1String(table)), 0);
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
            QVERIFY(screen->IsWalkInItems);
        };
        // One paid and no open assessment shows that the mark reached the very row created in this
        // save. The two lines split: one record in tbCashTrans, one in tbCashOPDTrans.
        checks.Saved = [&] {
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashORMaster")), 1);
            QCOMPARE(assessments(QStringLiteral("P")), 1);
            QCOMPARE(assessments(QString()), 0);
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashTrans")), 1);
            // the typed line only: the walk-in's item went through the cash writer
            QCOMPARE(countSaved(QStringLiteral("billing.tbCashOPDTrans")), 1);
            QCOMPARE(State().NextORNumber,
                     CounterAfterASave(QStringLiteral("1001"), QStringLiteral("1002")));
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        // As in the other save test, a lower bound on the failed writes keeps the checks from
        // passing on an almost empty run.
        QVERIFY(summary.Failed > 5);
        checks.Prepare();
        putBack();
    }
};

// Creates the application object the widgets need and runs the slots. The generated moc file is
// included afterwards because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_assessmentwriters)
#include "tst_assessmentwriters.moc"
