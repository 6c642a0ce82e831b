// The embedded procedures the credit-memo screens read, on the demo credit memos.
#include "platform/db/Connection.h"
#include "server/Server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

namespace {

// The picker's 30 columns in order, then the five the screens read by name.
const QStringList DetailColumns
        = {"RefNum",        "RevenueID",   "ChargeSlip", "ItemID",       "Item Description",
           "Quantity",      "Amount",      "Discount",   "Net Amount",   "IDNum",
           "HospNum",       "DrCr",        "TransType",  "ARCode",       "RoomID",
           "Disc. Revenue", "Disc. Desc.", "ReportDate", "PxType",       "SummaryCode",
           "RequestDocID",  "TaxWithheld", "PFTaken",    "vTax",         "AccountNum",
           "CashIDNum",     "Cash Type",   "LGRP",       "UserID",       "Status",
           "ORNumber",      "QuantityRec", "AmountOrig", "DiscountOrig", "Net AmountOrig"};

// The named columns of each row, as text.
QList<QStringList> rows(Recordset rs, const QStringList &columns)
{
    // Values are read by name, so callers may pick columns in any order. An empty recordset gives
    // an empty list, and a null recordset field is compared by whatever text AsString() gives.
    QList<QStringList> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (const QString &name : columns)
            cells << rs.Fields(name).AsString();
        out << cells;
    }
    return out;
}

} // namespace

// All tests share one connection to an embedded database in a temporary folder, filled with the
// demo data once. Rows one test changes are therefore visible to the next: receiptLines() puts its
// changes back by hand, and postingValueCounts() works inside a transaction it rolls back. call()
// runs a procedure, detail() wraps the one most tests read, and rows() turns the result into text
// to compare.
class tst_creditmemoprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir so that it is destroyed first, before the temporary folder under the
    // database is removed.
    Connection c;

    // Binds every value as text, in list order, and returns the first result set. The number of
    // values matters: a procedure given a count it does not accept throws DbError from Execute().
    Recordset call(const QString &procedure, const QStringList &values)
    {
        ProcedureCall pc(procedure);
        for (const QString &v : values)
            pc.Text(v);
        return c.Execute(pc).First();
    }
    // The number may be a receipt's or an advice's; the second value stays empty in all these
    // tests.
    Recordset detail(const QString &number)
    {
        return call(QStringLiteral("Billing..spCash_ORDetailCredit"), {number, QString()});
    }

private slots:
    void initTestCase()
    {
        // The embedded server is installed before a connection string names its provider.
        server::Install();
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    void detailColumnsInOrder()
    {
        // A receipt, an advice and an unknown number must give the same columns, so a result
        // without rows still has the full layout.
        for (const char *number : {"OR0000990A", "CA0000101", "NONE"})
            QCOMPARE(detail(QLatin1String(number)).FieldNames(), DetailColumns);
    }

    // A receipt's lines as the save stored them, with the header's patient and cashier;
    // the description from the price list, else the item code; what earlier credit memos
    // returned is no longer available.
    void receiptLines()
    {
        const QStringList cols
                = {"RefNum",   "RevenueID",     "ChargeSlip",  "ItemID",      "Item Description",
                   "Quantity", "Amount",        "Discount",    "Net Amount",  "IDNum",
                   "HospNum",  "Disc. Revenue", "Disc. Desc.", "PxType",      "RequestDocID",
                   "UserID",   "Status",        "ORNumber",    "QuantityRec", "AmountOrig"};
        // With nothing returned yet, Status equals the quantity: 10, 21 and 4. The second line
        // shows the discount taken off: 262.5 - 52.5 = 210.
        QList<QStringList> expected
                = {{"OR0000990A", "PH", "PH26000201", "PH001", "PARACETAMOL 500MG TAB",
                    "10",         "50", "0",          "50",    "1001",
                    "100001",     "",   "",           "I",     "D001",
                    "0001",       "10", "OR0000990A", "10",    "50"},
                   {"OR0000990A", "PH",    "PH26000201",     "PH002", "AMOXICILLIN 500MG CAP",
                    "21",         "262.5", "52.5",           "210",   "1001",
                    "100001",     "SD",    "STAFF DISCOUNT", "I",     "D001",
                    "0001",       "21",    "OR0000990A",     "21",    "262.5"},
                   {"OR0000990A", "PH",  "PH26000201", "PH003", "OMEPRAZOLE 40MG VIAL",
                    "4",          "922", "0",          "922",   "1001",
                    "100001",     "",    "",           "I",     "D001",
                    "0001",       "4",   "OR0000990A", "4",     "922"}};
        // The blanks around the number must not stop it from being found. The row order is
        // compared too.
        QCOMPARE(rows(detail(QStringLiteral(" OR0000990A ")), cols), expected);

        // A credit memo that returned 3 of the first line; an advice is no return.
        c.Execute(QStringLiteral("INSERT INTO billing..tbCashCreditAdvise (AdviseNo, ORNumber, "
                                 "RecordStatus) VALUES ('CM0000001', 'OR0000990A', 'R')"));
        // Returns count per item and charge slip. PH001 matches the receipt's slip, so 10 - 3 = 7
        // are left; PH003 is returned on slip OTHER, so its line keeps all 4.
        c.Execute(QStringLiteral("INSERT INTO billing..tbCashCreditAdviseDetail (AdviseNo, ItemID, "
                                 "ChargeSlip, Quantity) VALUES ('CM0000001', 'PH001', "
                                 "'PH26000201', 3), ('CM0000001', 'PH003', 'OTHER', 1)"));
        const QList<QStringList> status = rows(detail(QStringLiteral("OR0000990A")), {"Status"});
        QCOMPARE(status, (QList<QStringList> {{"7"}, {"21"}, {"4"}}));
        // Both rows must go again, because adviceLines() and postingValueCounts() read the same
        // receipt and expect its full quantities.
        c.Execute(QStringLiteral("DELETE FROM billing..tbCashCreditAdviseDetail WHERE AdviseNo = "
                                 "'CM0000001'"));
        c.Execute(QStringLiteral("DELETE FROM billing..tbCashCreditAdvise WHERE AdviseNo = "
                                 "'CM0000001'"));

        // An item the price list does not have shows its code.
        QCOMPARE(rows(detail(QStringLiteral("OR0000993A")), {"Item Description"}),
                 (QList<QStringList> {{"COMPLETE BLOOD COUNT (CBC)"}}));
        // Swaps in a code that the price list lacks, then restores LB001 after the check.
        c.Execute(QStringLiteral("UPDATE billing..tbcashcommunication SET ItemID = 'LB999' "
                                 "WHERE RefNum = 'OR0000993A'"));
        QCOMPARE(rows(detail(QStringLiteral("OR0000993A")), {"Item Description"}),
                 (QList<QStringList> {{"LB999"}}));
        c.Execute(QStringLiteral("UPDATE billing..tbcashcommunication SET ItemID = 'LB001' "
                                 "WHERE RefNum = 'OR0000993A'"));
        // An unknown receipt gives an empty result, not an error.
        QVERIFY(detail(QStringLiteral("OR9999999Z")).Eof());
    }

    // An advice's lines: the advised quantity and its share of the amounts, the whole
    // receipt line in the Orig columns, its receipt in ORNumber.
    void adviceLines()
    {
        const QStringList cols = {"RefNum",     "ItemID",       "Quantity",       "Amount",
                                  "Discount",   "Net Amount",   "ORNumber",       "QuantityRec",
                                  "AmountOrig", "DiscountOrig", "Net AmountOrig", "Status"};
        // The amounts are prorated by quantity: 4 of 10 gives 50 x 4 / 10 = 20, and 1 of 4 gives
        // 922 / 4 = 230.5. RefNum holds the receipt, not the advice number asked for.
        QCOMPARE(rows(detail(QStringLiteral("CA0000101")), cols),
                 (QList<QStringList> {{"OR0000990A", "PH001", "4", "20", "0", "20", "OR0000990A",
                                       "10", "50", "0", "50", "10"},
                                      {"OR0000990A", "PH003", "1", "230.5", "0", "230.5",
                                       "OR0000990A", "4", "922", "0", "922", "4"}}));
        // Covers the discount's share as well: 62.5 - 12.5 = 50.
        QCOMPARE(rows(detail(QStringLiteral("CA0000103")), {"Amount", "Discount", "Net Amount"}),
                 (QList<QStringList> {{"62.5", "12.5", "50"}}));
    }

    void adviceHeaderAndShift()
    {
        const QStringList cols = {"RecordStatus", "Payee", "RevenueID"};
        // Blanks around the number are ignored here too. This advice has an empty RecordStatus,
        // the next one P.
        QCOMPARE(
                rows(call(QStringLiteral("billing..sp_Cash_Load_CMNumber"), {" CA0000102 "}), cols),
                (QList<QStringList> {{"", "SANTIAGO, ANTONIO LIM", "LB"}}));
        QCOMPARE(rows(call(QStringLiteral("billing..sp_Cash_Load_CMNumber"), {"CA0000103"}), cols),
                 (QList<QStringList> {{"P", "SANTIAGO, ANTONIO LIM", "PH"}}));
        // A receipt number is not an advice, so no header comes back.
        QVERIFY(call(QStringLiteral("billing..sp_Cash_Load_CMNumber"), {"OR0000990A"}).Eof());

        QCOMPARE(rows(call(QStringLiteral("Billing..spCash_GetShiftName"), {"0001 "}), {"Shift"}),
                 (QList<QStringList> {{"06:00 AM - 02:00 PM"}}));
        // A user without a shift gives an empty result.
        QVERIFY(call(QStringLiteral("Billing..spCash_GetShiftName"), {"0101"}).Eof());
    }

    // The posting takes the deposit screen's 26 values or the credit-memo screen's 28, the
    // pharmacy card stock card the receipt's 12 or the credit memo's 11; other counts fail
    // and write nothing.
    void postingValueCounts()
    {
        // Fills only the positions that the checks below depend on; the rest stay empty strings.
        // The count must be at least 26, since index 25 is written.
        const auto posting = [](int count) {
            QStringList v(count);
            v[0] = "PH";
            v[1] = "CM9";
            v[4] = "-95";
            v[13] = "PH001";
            v[15] = "PH26000201";
            v[22] = "3";
            v[25] = "OR0000990A";
            return v;
        };
        // Only DbError counts as the expected failure; any other exception goes through and fails
        // the test.
        const auto fails = [&](const QString &procedure, const QStringList &values) {
            try {
                call(procedure, values);
            } catch (const DbError &) {
                return true;
            }
            return false;
        };
        const QString advise = QStringLiteral("Billing..spCash_ProcessCMAdvise");
        const QString card = QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard");
        // Everything from here to the rollback is seen only through this connection and leaves the
        // demo data as it was.
        c.BeginTrans();
        // 27 lies between the two accepted counts, so this proves that they are two separate forms
        // and not a range.
        QVERIFY(fails(advise, posting(27)));
        QVERIFY(fails(advise, posting(29)));
        QVERIFY(fails(card, QStringList(10)));
        QVERIFY(fails(card, QStringList(13)));
        // Checked before any valid call, so a row left by a rejected one would show.
        QCOMPARE(c.OpenRecordset("SELECT count(*) FROM billing..tbCashCreditMemo")
                         .Fields(0)
                         .AsString(),
                 QStringLiteral("0"));
        // The 26-value form carries no collector, so its row has an empty CollectorID; the longer
        // form supplies it at index 26.
        call(advise, posting(26));
        QStringList full = posting(28);
        full[26] = "0001";
        full[27] = "1";
        call(advise, full);
        call(card, {"", "PH001", "OR0000990A", "3", "", "100", "5", "95", "0", "CM", "CM9"});
        // Sorting by rowid gives the order of insertion, so the short form's row comes first.
        QCOMPARE(rows(c.OpenRecordset("SELECT CollectorID, Quantity FROM billing..tbCashCreditMemo "
                                      "ORDER BY rowid"),
                      {"CollectorID", "Quantity"}),
                 (QList<QStringList> {{"", "3"}, {"0001", "3"}}));
        // One credit memo for the receipt, the nets summed; PH001's line has 4 left.
        QCOMPARE(rows(c.OpenRecordset("SELECT Payee, Amount FROM billing..tbCashCreditAdvise "
                                      "WHERE AdviseNo = 'CM9' AND RecordStatus = 'R'"),
                      {"Payee", "Amount"}),
                 (QList<QStringList> {{"SANTIAGO, ANTONIO LIM", "-190"}}));
        // Two postings of 3 leave 10 - 3 - 3 = 4, just as their nets add up to -95 - 95 = -190.
        // value(0) gives an empty list if no row came back, so the comparison fails cleanly.
        QCOMPARE(rows(detail(QStringLiteral("OR0000990A")), {"ItemID", "Status"}).value(0),
                 (QStringList {"PH001", "4"}));
        QCOMPARE(rows(c.OpenRecordset("SELECT TransType, CMNumber FROM "
                                      "billing..tbPharmaCardStockcard"),
                      {"TransType", "CMNumber"}),
                 (QList<QStringList> {{"CM", "CM9"}}));
        // Removes the postings, the credit memo header and the stock card row together.
        c.RollbackTrans();
    }
};

// Runs without a GUI application, as nothing here needs a display.
QTEST_GUILESS_MAIN(tst_creditmemoprocs)
#include "tst_creditmemoprocs.moc"
