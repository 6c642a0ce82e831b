// The receipt-saving, stock-card and slip builders: procedure, value count, order, kind
// ("T:" text, "N:" number) and text form of every value, and the run-time values they read.
#include "services/Module1.h"
#include "services/StockCard.h"
#include "services/StoredProcs.h"
#include "tests/support/SignedInFixture.h"

using db::Currency;
using db::ProcedureCall;

// Lets a ProcedureCall travel in a QVariant, which is how addColumn() and QFETCH pass test data.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(db::ProcedureCall)

namespace {

// Writes each value as one string with its kind in front, so that a single list comparison covers
// count, order, kind and text. Any kind other than Number shows as "T:".
QStringList values(const ProcedureCall &call)
{
    QStringList out;
    for (const db::ProcValue &v : call.Values())
        out << (v.Kind == db::ValueKind::Number ? QStringLiteral("N:") : QStringLiteral("T:"))
                        + v.Text;
    return out;
}

Currency money(double value)
{
    return Currency::FromDouble(value);
}

// The run-time values the builders read; the signed-in user differs from every employee
// code passed as an argument.
void setShiftState(const QString &clientName)
{
    RuntimeState &s = State();
    s.ClientName = clientName;
    s.Shift = QStringLiteral("2");
    s.PrincipalOR = QStringLiteral("OR0000099A");
    s.Batch = QStringLiteral("3");
    // The quote shows which builders change it: the receipt-series call sends this name with a
    // back-quote.
    s.CashierName = QStringLiteral("Maria O'Neil");
    s.ReceiptType = QStringLiteral("A");
    // No leading zero, so that the 12/01/2026 expected from the cash transaction builder proves
    // the date is reformatted and not copied.
    s.CutOffDate = QStringLiteral("12/1/2026");
    // The stock-card builders send this as 12/21/2026 02:05PM: the hour gets two digits and the
    // seconds go.
    s.ServerDate = QStringLiteral("12/21/2026 2:05:09 PM");
    // The signed-in user is 0001, so the "T:0001" expected in the receipt master and receipt
    // series calls means the code came from the sign-in and not from this field.
    s.EmployeeCode = QStringLiteral("0003");
}

ProcedureCall orMaster()
{
    // The amounts are picked for their digits: 0.1 + 0.2 is a little more than 0.3 as a double and
    // must be sent as 0.3, and 1.0 / 3 as 0.333333333333333, so fifteen significant digits are
    // kept. Three texts carry a quote; in two it becomes a back-quote, while the one starting with
    // CS-1 keeps it.
    return Module1::BuildSaveORMasterSql(
            QStringLiteral("OR0001234A"), QStringLiteral("12/21/2026"), 0.1 + 0.2, 1000,
            QStringLiteral("CHK-77"), QStringLiteral("METRO BANK"), 500.25, QString(), 0,
            QStringLiteral("0007"), QStringLiteral("1001"), QString(),
            QStringLiteral("O'Neil, Mary"), QStringLiteral("I"), QStringLiteral("C"),
            QStringLiteral("Doctor's fee"), QStringLiteral("CS-1;Dr. O'Hara;"),
            QStringLiteral("LB"), QStringLiteral("12/20/2026"), QStringLiteral("VISA"),
            QStringLiteral("A1"), QStringLiteral("12/21/2026"), 1.0 / 3, 1200, 199.75,
            QStringLiteral("MB"), 1, QStringLiteral("123-456"), QStringLiteral("Retail"),
            QStringLiteral("SC-9"), QStringLiteral("12/21/2026 09:15AM"));
}

} // namespace

// The builders only put calls together, and the tests compare those calls without executing them.
// The database is there for the sign-in and for the revenue-code look-up of the stock-card
// builder. Where a _data function starts with columns(), it builds the finished calls, and the
// test slot just hands over to check().
class tst_builders : public QObject
{
    Q_OBJECT

    SignedInFixture db;

    void addRow(const char *name, const ProcedureCall &call, const QString &procedure,
                const QStringList &expected)
    {
        QTest::newRow(name) << call << procedure << expected;
    }

    // The _data functions run before init(): each sets the state its rows are built on.
    void columns()
    {
        // Also puts back what another _data function changed, such as the "LOPX " that
        // saveORMaster_data() leaves in ClientName.
        db.SignIn(QStringLiteral("0001"));
        setShiftState(QStringLiteral("DEMO"));
        QTest::addColumn<ProcedureCall>("call");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("expected");
    }

    void check()
    {
        // The call was built before init() ran for this row, so what init() sets has no part in
        // it; it is columns() that decides.
        QFETCH(ProcedureCall, call);
        QFETCH(QString, procedure);
        QFETCH(QStringList, expected);
        QCOMPARE(call.Name(), procedure);
        QCOMPARE(values(call), expected);
    }

private slots:
    void initTestCase()
    {
        db.Open();
        // The three codes serve the look-up behind saveToStockCard_data(): PC and CS have a
        // location and LB has none. ZZ, also tried there, must stay out of this table.
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LocationID) "
                "VALUES ('PC', 'PHARMACY (CASH)', 'PH'), ('CS', 'CENTRAL SUPPLY', 'CS'), "
                "('LB', 'LABORATORY', NULL)"));
    }

    // The state's connections close before the program's statics go.
    void cleanupTestCase() { ResetState(); }

    // Matters to the tests that build inside the slot, and it undoes their changes:
    // saveToStockCardLookupErrorRises() signs in on a closed connection, and the next row gets a
    // good one again.
    void init()
    {
        db.SignIn(QStringLiteral("0001"));
        setShiftState(QStringLiteral("DEMO"));
    }

    void saveORMaster_data()
    {
        columns();
        // Twenty-nine values open the list for both kinds of client. Numbers 17 to 20 are not
        // arguments: shift 2, principal receipt OR0000099A and batch 3 come from the state, 0001
        // from the signed-in user. The employee code passed in, 0007, is number 10.
        const QStringList common {"T:OR0001234A",
                                  "T:12/21/2026",
                                  "T:0.3",
                                  "T:1000",
                                  "T:CHK-77",
                                  "T:METRO BANK",
                                  "T:500.25",
                                  "T:",
                                  "T:0",
                                  "T:0007",
                                  "T:1001",
                                  "T:",
                                  "T:O`Neil, Mary",
                                  "T:I",
                                  "T:C",
                                  "T:Doctor`s fee",
                                  "T:2",
                                  "T:OR0000099A",
                                  "T:3",
                                  "T:0001",
                                  "T:CS-1;Dr. O'Hara;",
                                  "T:LB",
                                  "T:12/20/2026",
                                  "T:VISA",
                                  "T:A1",
                                  "T:12/21/2026",
                                  "T:0.333333333333333",
                                  "T:1200",
                                  "T:199.75"};
        // 29 + 5 = 34 values; the bank code MB is an argument too, but is not sent here.
        const QStringList others = common
                + QStringList {"T:1", "T:123-456", "T:Retail", "T:SC-9", "T:12/21/2026 09:15AM"};
        // 29 + 2 = 31 values: the bank code takes the place of the four values before the time
        // stamp.
        const QStringList lopx = common + QStringList {"T:MB", "T:12/21/2026 09:15AM"};
        const QString procedure = QStringLiteral("billing..spCash_SaveOR_Master_MOD");

        addRow("other client: 34 values", orMaster(), procedure, others);
        // The builder reads ClientName while it builds, so each row sets it first and calls
        // orMaster() again. The match is exact: neither other case nor a trailing blank counts as
        // LOPX.
        State().ClientName = QStringLiteral("LOPX");
        addRow("LOPX: 31 values, bank code", orMaster(), procedure, lopx);
        State().ClientName = QStringLiteral("lopx");
        addRow("lopx is another client", orMaster(), procedure, others);
        State().ClientName = QStringLiteral("LOPX ");
        addRow("LOPX with a blank is another client", orMaster(), procedure, others);
    }
    void saveORMaster() { check(); }

    void saveDumpTable_data()
    {
        columns();
        // Nineteen arguments give twenty values: number 14 is an N:0 that the builder adds itself.
        // The quotes turn into back-quotes, "1,250.00" stays text with its comma, and the Currency
        // and double values go as numbers without padding, 1250.5 and not 1250.50.
        addRow("print-buffer line",
               Module1::BuildSaveDumpTableSql(
                       QStringLiteral("0001"), 3, QStringLiteral("ACC'1"),
                       QStringLiteral("DOCTOR'S FEE"), QStringLiteral("1.00"),
                       QStringLiteral("1,250.00"), QStringLiteral("OR'1"),
                       QStringLiteral("One Thousand Two Hundred Fifty Pesos"), QStringLiteral("X"),
                       QString(), QString(), QStringLiteral("CS-1"), QStringLiteral("0.00"),
                       money(5.25), money(1250.5), money(20), 12.5, 0.1, QStringLiteral("SC-9")),
               QStringLiteral("billing..spCash_SaveDumpTableWEPO"),
               {"T:0001", "T:3",        "T:ACC`1", "T:DOCTOR`S FEE",
                "T:1.00", "T:1,250.00", "T:OR`1",  "T:One Thousand Two Hundred Fifty Pesos",
                "T:X",    "T:",         "T:",      "T:CS-1",
                "T:0.00", "N:0",        "N:5.25",  "N:1250.5",
                "N:20",   "N:12.5",     "N:0.1",   "T:SC-9"});
        // A zero Currency and a zero double both read "0", and the negative amount, being text,
        // keeps its sign and two decimals.
        addRow("withholding-tax line: zeros",
               Module1::BuildSaveDumpTableSql(
                       QStringLiteral("0001"), 99, QString(), QStringLiteral("WITHHOLDING TAX"),
                       QStringLiteral("1.00"), QStringLiteral("-25.00"), QStringLiteral("OR1"),
                       QString(), QString(), QString(), QString(), QStringLiteral("WT"),
                       QStringLiteral("0.00"), Currency(), Currency(), Currency(), 0, 0, QString()),
               QStringLiteral("billing..spCash_SaveDumpTableWEPO"),
               {"T:0001", "T:99",     "T:",    "T:WITHHOLDING TAX",
                "T:1.00", "T:-25.00", "T:OR1", "T:",
                "T:",     "T:",       "T:",    "T:WT",
                "T:0.00", "N:0",      "N:0",   "N:0",
                "N:0",    "N:0",      "N:0",   "T:"});
    }
    void saveDumpTable() { check(); }

    void updateReceiptSeries_data()
    {
        columns();
        const QString procedure = QStringLiteral("billing..spCash_UpdateReceipt3");
        // Fractions are rounded to whole numbers: 2000.6 becomes 2001, 1500.4 becomes 1500 and 8.5
        // becomes 9, so a half goes up, not to the even number. The 9999 passed in is not sent;
        // value 1 is the signed-in user, and values 6 to 9 come from the state.
        addRow("settings dialog",
               Module1::BuildUpdateReceiptSeriesSql(1001, 2000.6, 1500.4, QStringLiteral("9999"),
                                                    QStringLiteral("A"), QStringLiteral("15"),
                                                    QStringLiteral("7"), 42, QStringLiteral("M"),
                                                    8.5, QStringLiteral("V"), QStringLiteral("2")),
               procedure,
               {"T:0001", "T:1001", "T:2001", "T:1500", "T:A", "T:OR0000099A", "T:3",
                "T:Maria O`Neil", "T:A", "T:15", "T:7", "T:42", "T:M", "T:9", "T:V", "T:2"});
        // With the arguments empty, what is left shows which values come from the state. The last
        // value is the shift argument and stays empty, although the state holds shift 2.
        addRow("save: empty boxes and shift",
               Module1::BuildUpdateReceiptSeriesSql(0, 0, 0, QString(), QString(), QString(),
                                                    QString(), 0, QString(), 0, QString(),
                                                    QString()),
               procedure,
               {"T:0001", "T:0", "T:0", "T:0", "T:", "T:OR0000099A", "T:3", "T:Maria O`Neil", "T:A",
                "T:", "T:", "T:0", "T:", "T:0", "T:", "T:"});
    }
    void updateReceiptSeries() { check(); }

    void saveChargeSlip_data()
    {
        columns();
        const QString procedure = QStringLiteral("BILLING..spCash_SaveChargeSlips4");
        // Values 5, 8 and 9 are numbers written with two decimals (250.00, 30.00, 220.00), while
        // the last three are written as short as they go, down to 0.0001. Only the doctor's text
        // has a quote, which becomes a back-quote.
        addRow("discounted line",
               Module1::BuildSaveChargeSlipSql(
                       QStringLiteral("OR1"), QStringLiteral("CS-1"), QStringLiteral("LB"),
                       QStringLiteral("LB001"), money(250), QStringLiteral("SC"), 12, money(30),
                       money(220), QStringLiteral("4-01-200"), QStringLiteral("OR0000099A"),
                       QStringLiteral("0007"), QStringLiteral("Dr. O'Hara;"), QStringLiteral("MSS"),
                       QStringLiteral("DR"), QStringLiteral("D"), QStringLiteral("Y"),
                       QStringLiteral("1001"), QStringLiteral("SRC1"), money(0), money(12.5),
                       money(0.0001)),
               procedure,
               {"T:OR1",         "T:CS-1",  "T:LB",     "T:LB001",    "N:250.00",     "T:SC",
                "N:12",          "N:30.00", "N:220.00", "T:4-01-200", "T:OR0000099A", "T:0007",
                "T:Dr. O`Hara;", "T:MSS",   "T:DR",     "T:D",        "T:Y",          "T:1001",
                "T:SRC1",        "N:0",     "N:12.5",   "N:0.0001"});
        // -0.005 rounds away from zero to -0.01. A zero is N:0.00 in the two-decimal places and
        // N:0 in the others.
        addRow("zero amounts",
               Module1::BuildSaveChargeSlipSql(
                       QStringLiteral("OR1"), QString(), QString(), QString(), Currency(),
                       QString(), 0, Currency(), money(-0.005), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                       Currency(), Currency(), Currency()),
               procedure, {"T:OR1",   "T:", "T:", "T:",  "N:0.00", "T:", "N:0", "N:0.00",
                           "N:-0.01", "T:", "T:", "T:",  "T:",     "T:", "T:",  "T:",
                           "T:",      "T:", "T:", "N:0", "N:0",    "N:0"});
    }
    void saveChargeSlip() { check(); }

    void saveToCommunication_data()
    {
        columns();
        // Here the quote in the name is sent unchanged, and the amounts and the 2 after the first
        // one are text with two decimals: 2 goes as 2.00.
        addRow("package item line",
               StoredProcs::BuildSaveToCommunicationSql(
                       QStringLiteral("LB"), QStringLiteral("OR1"), QStringLiteral("O'Neil, Mary"),
                       money(250), 2, QStringLiteral("c23"), QStringLiteral("LB001"),
                       QStringLiteral("SRC1"), QStringLiteral("REQ1"), QStringLiteral("c12"),
                       QStringLiteral("100001"), QStringLiteral("SC"), money(220.5),
                       QStringLiteral("12/21/2026 09:15AM")),
               QStringLiteral("BILLING..spCash_SaveToCommunication2_MOD"),
               {"T:LB", "T:OR1", "T:O'Neil, Mary", "T:250.00", "T:2.00", "T:c23", "T:LB001",
                "T:SRC1", "T:REQ1", "T:c12", "T:100001", "T:SC", "T:220.50",
                "T:12/21/2026 09:15AM"});
    }
    void saveToCommunication() { check(); }

    void saveToCashTrans_data()
    {
        columns();
        const QString procedure = QStringLiteral("BILLING..spCash_SaveToCashTrans2_MOD");
        auto build = [](bool debitDeposit) {
            return StoredProcs::BuildSaveToCashTransSql(
                    QStringLiteral("LB"), QStringLiteral("OR1"), money(250), 1.5f,
                    QStringLiteral("0007"), QStringLiteral("LB001"), QStringLiteral("DEPT1"),
                    QStringLiteral("REQ1"), QStringLiteral("c12"), QStringLiteral("4-01-200"),
                    QStringLiteral("SC"), money(220), QStringLiteral("1001"),
                    QStringLiteral("12.5"), QStringLiteral("1"), debitDeposit,
                    QStringLiteral("12/21/2026 09:15AM"));
        };
        // Value 3 is not an argument: it is the state's cut-off date 12/1/2026 with the day filled
        // to two digits. The 1.5f goes as 1.50, and "12.5", passed as text, is left as it is.
        const QStringList head {"T:LB",     "T:OR1",  "T:12/01/2026", "T:250.00",
                                "T:1.50",   "T:0007", "T:LB001",      "T:DEPT1",
                                "T:REQ1",   "T:c12",  "T:4-01-200",   "T:SC",
                                "T:220.00", "T:1001", "T:12.5",       "T:1"};
        // The flag goes as the word True or False, where BuildSaveToStockCardSql() sends 1 or 0.
        addRow("debit deposit", build(true), procedure,
               head + QStringList {"T:True", "T:12/21/2026 09:15AM"});
        addRow("cash line", build(false), procedure,
               head + QStringList {"T:False", "T:12/21/2026 09:15AM"});
    }
    void saveToCashTrans() { check(); }

    void saveDepartmentMaster_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("procedure");
        // Codes are matched exactly, so lower case (us, Lb) and a trailing blank get no procedure,
        // the same as PH and the empty code. XR, CT, US and NY share one procedure.
        const char *rows[][2] = {
                {"LB", "BILLING..sp_Cash_SaveLabMaster"},
                {"XR", "BILLING..spCash_SaveRadioMaster"},
                {"CT", "BILLING..spCash_SaveRadioMaster"},
                {"US", "BILLING..spCash_SaveRadioMaster"},
                {"NY", "BILLING..spCash_SaveRadioMaster"},
                {"PA", "BILLING..sp_Cash_SavePulmoMaster"},
                {"NU", "BILLING..sp_Cash_SaveNuclearMaster"},
                {"HS", "BILLING..spCash_SaveCardioMaster"},
                {"PT", "BILLING..spCash_SavePTLogbook"},
                {"NE", "BILLING..sp_Cash_SaveNeuroMaster"},
                {"EL", "BILLING..spCash_SaveECGMaster"},
                {"EY", "BILLING..spCash_SaveEndoMaster"},
                {"MM", "BILLING..spCash_SaveMammoMaster"},
                {"WC", "BILLING..spCash_SaveCenterForWomenMaster"},
                {"MI", "BILLING..spCash_SaveMRI"},
                {"us", ""},
                {"Lb", ""},
                {"PH", ""},
                {"US ", ""},
                {"", ""},
        };
        // A row needs a name to be told apart in the output, so the empty code is shown as
        // "(empty)".
        for (const auto &row : rows)
            QTest::addRow("%s", *row[0] ? row[0] : "(empty)")
                    << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void saveDepartmentMaster()
    {
        QFETCH(QString, department);
        QFETCH(QString, procedure);
        const ProcedureCall call
                = StoredProcs::BuildSaveDepartmentMasterSql(department, QStringLiteral("REF'7"));
        QCOMPARE(call.Name(), procedure);
        // An unknown code gives a call without name or values, and IsEmpty() is how a caller can
        // see that there is nothing to execute.
        QCOMPARE(call.IsEmpty(), procedure.isEmpty());
        QCOMPARE(values(call), procedure.isEmpty() ? QStringList() : QStringList {"T:REF'7"});
    }

    void savePaymentDiscount_data()
    {
        columns();
        const QString procedure = QStringLiteral("billing..spCash_SavePayment_Discount_MOD");
        // t29, t30 and t31 are named after their places in the list of 33, so a swap would show.
        // Value 4, the amount, is text written as short as it goes (-30), while values 19 and 21
        // are numbers with two decimals.
        addRow("discount line of a slip",
               StoredProcs::BuildSavePaymentDiscountSql(
                       QStringLiteral("O'Neil, Mary"), QString(), QString(), -30,
                       QStringLiteral("0007"), QStringLiteral("D"), QString(), QString(), QString(),
                       QStringLiteral("0"), QStringLiteral("12/21/2026"), QStringLiteral("CASH"),
                       QStringLiteral("SC"), QString(), QStringLiteral("I"), QStringLiteral("OR1"),
                       QStringLiteral("SRC1"), QStringLiteral("CS-1"), 0, QString(), Currency(),
                       QStringLiteral("C"), QString(), QStringLiteral("1001"), QStringLiteral("N"),
                       QStringLiteral("N"), QStringLiteral("12.5"), QStringLiteral("C001"),
                       QStringLiteral("t29"), QStringLiteral("t30"), QStringLiteral("t31"), false,
                       QString()),
               procedure,
               {"T:O'Neil, Mary",
                "T:",
                "T:",
                "T:-30",
                "T:0007",
                "T:D",
                "T:",
                "T:",
                "T:",
                "T:0",
                "T:12/21/2026",
                "T:CASH",
                "T:SC",
                "T:",
                "T:I",
                "T:OR1",
                "T:SRC1",
                "T:CS-1",
                "N:0.00",
                "T:",
                "N:0.00",
                "T:C",
                "T:",
                "T:1001",
                "T:N",
                "T:N",
                "T:12.5",
                "T:C001",
                "T:t29",
                "T:t30",
                "T:t31",
                "T:False",
                "T:"});
        // 1500.125 keeps its third decimal because value 4 is not rounded; 1 and 2.5 in the number
        // places become 1.00 and 2.50.
        addRow("refund line",
               StoredProcs::BuildSavePaymentDiscountSql(
                       QStringLiteral("SANTIAGO, ANTONIO"), QString(), QString(), 1500.125,
                       QStringLiteral("0007"), QStringLiteral("C"), QString(), QString(), QString(),
                       QStringLiteral("4-01-200"), QStringLiteral("12/21/2026"),
                       QStringLiteral("1001"), QStringLiteral("DO"), QString(), QStringLiteral("I"),
                       QStringLiteral("OR2"), QString(), QString(), 1, QString(), money(2.5),
                       QStringLiteral("C"), QString(), QStringLiteral("1001"), QStringLiteral("N"),
                       QStringLiteral("N"), QStringLiteral("0"), QString(), QString(), QString(),
                       QString(), true, QStringLiteral("12/21/2026 09:15AM")),
               procedure,
               {"T:SANTIAGO, ANTONIO",
                "T:",
                "T:",
                "T:1500.125",
                "T:0007",
                "T:C",
                "T:",
                "T:",
                "T:",
                "T:4-01-200",
                "T:12/21/2026",
                "T:1001",
                "T:DO",
                "T:",
                "T:I",
                "T:OR2",
                "T:",
                "T:",
                "N:1.00",
                "T:",
                "N:2.50",
                "T:C",
                "T:",
                "T:1001",
                "T:N",
                "T:N",
                "T:0",
                "T:",
                "T:",
                "T:",
                "T:",
                "T:True",
                "T:12/21/2026 09:15AM"});
    }
    void savePaymentDiscount() { check(); }

    void appendDrugStockCard_data()
    {
        columns();
        // Ten arguments give 25 values. Value 8 is -3 for a quantity of 3, because the amount is
        // negative; value 5 is the state's server time; PC turns into the location PH in values 1
        // and 6. The values that match no argument, such as D, OPD and O, are the builder's own.
        addRow("posting a temporary receipt's line",
               StockCard::BuildAppendDrugStockCardSql(
                       QStringLiteral("PC"), QStringLiteral("MED1"), QStringLiteral("PR0000012A"),
                       3, -150, QStringLiteral("PARACETAMOL 500MG"), QStringLiteral("PHARM-1"),
                       QStringLiteral("c9"), QStringLiteral("CASH"), QStringLiteral("c18")),
               QStringLiteral("INVENTORY..Drug_AppendStockCard"),
               {"T:PH",
                "T:CASH",
                "T:CASH",
                "T:MED1",
                "T:12/21/2026 02:05PM",
                "T:PH",
                "T:PR0000012A",
                "T:-3",
                "T:0",
                "T:-150",
                "T:PARACETAMOL 500MG",
                "T:",
                "T:c9",
                "T:D",
                "T:",
                "T:PHARM-1",
                "T:",
                "T:OPD",
                "T:",
                "T:c18",
                "T:O",
                "T:0",
                "T:1",
                "T:",
                "T:0"});
    }
    void appendDrugStockCard() { check(); }

    // Values 1 and 6 (location) and 8 (signed quantity) of the drug stock-card entry.
    void drugLocationAndQuantity_data()
    {
        // The call is built in the slot, from plain values, so no columns() is needed: init() has
        // set the state by then.
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("sent");
        QTest::newRow("PC, negative amount") << "PC" << 3.0 << -150.0 << "PH"
                                             << "-3";
        // The sign comes from the amount alone: the quantity loses its own sign and gets a minus
        // when the amount is below zero. So 3 with 0 gives 3, -3 with 150 gives 3, and -2.5 with
        // -0.01 gives -2.5.
        QTest::newRow("PH, zero amount") << "PH" << 3.0 << 0.0 << "PH"
                                         << "3";
        QTest::newRow("pc is not pharmacy") << "pc" << -3.0 << 150.0 << "CS"
                                            << "3";
        QTest::newRow("LB") << "LB" << -2.5 << -0.01 << "CS"
                            << "-2.5";
        // Zero with a negative amount must read "0", not "-0" as a negated double might print.
        QTest::newRow("empty") << "" << 0.0 << -1.0 << "CS"
                               << "0";
    }
    void drugLocationAndQuantity()
    {
        QFETCH(QString, revenue);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QString, location);
        QFETCH(QString, sent);
        const QStringList v = values(StockCard::BuildAppendDrugStockCardSql(
                revenue, QString(), QString(), quantity, amount, QString(), QString(), QString(),
                QString(), QString()));
        // Indexes start at 0, so 0, 5 and 7 are values 1, 6 and 8. value() returns an empty string
        // past the end, and a list that is too short then fails the comparison instead of
        // crashing.
        QCOMPARE(v.value(0), "T:" + location);
        QCOMPARE(v.value(5), "T:" + location);
        QCOMPARE(v.value(7), "T:" + sent);
    }

    void addPackageToStockCard_data()
    {
        columns();
        const QString procedure = QStringLiteral("BILLING..spCash_AddPackageToStockcard2");
        auto build = [](const QString &department, bool flag) {
            return StockCard::BuildAddPackageToStockCardSql(
                    QStringLiteral("PKG01P"), QStringLiteral("OR1"), QStringLiteral("1001"),
                    department, QStringLiteral("PHARM-1"), QStringLiteral("4-03-100"),
                    QStringLiteral("c23"), flag);
        };
        // The location stands in values 2 and 5, and the last value is the flag as 1 or 0. PH
        // stays PH, and the laboratory's LB becomes CS.
        auto expected = [](const char *location, const char *flag) {
            return QStringList {"T:PKG01P",
                                QString("T:") + location,
                                "T:",
                                "T:1001",
                                QString("T:") + location,
                                "T:OR1",
                                "T:c23",
                                "T:4-03-100",
                                "T:D",
                                "T:",
                                "T:PHARM-1",
                                "T:",
                                "N:0",
                                "T:",
                                "N:0",
                                "T:",
                                "T:",
                                "T:OPD",
                                "T:",
                                "N:1",
                                QString("T:") + flag};
        };
        addRow("pharmacy package, flag true", build(QStringLiteral("PH"), true), procedure,
               expected("PH", "1"));
        addRow("laboratory package, flag false", build(QStringLiteral("LB"), false), procedure,
               expected("CS", "0"));
    }
    void addPackageToStockCard() { check(); }

    void saveToStockCard_data()
    {
        columns();
        const QString procedure = QStringLiteral("BILLING..spCash_SaveToStockCard_MOD");
        auto build = [](const QString &department, double quantity, double amount, bool flag) {
            // The text "not sent" must be missing from the result: value 11, where the drug entry
            // has the item's description, holds the signed-in user here.
            return StockCard::BuildSaveToStockCardSql(
                    department, QStringLiteral("MED1"), QStringLiteral("OR1"), quantity, amount,
                    QStringLiteral("not sent"), QStringLiteral("PHARM-1"), QStringLiteral("SC"),
                    QStringLiteral("CASH"), flag, QStringLiteral("CS-1"), 12.5,
                    QStringLiteral("12/21/2026 09:15AM"));
        };
        auto expected = [](const QString &revenue, const QString &quantity, const QString &amount,
                           const QString &flag) {
            // The code stands in values 1 and 6, and 12.5 goes as the text 12.50.
            return QStringList {"T:" + revenue,
                                "T:",
                                "T:CASH",
                                "T:MED1",
                                "T:12/21/2026 02:05PM",
                                "T:" + revenue,
                                "T:OR1",
                                "T:" + quantity,
                                "T:0",
                                "T:" + amount,
                                "T:0001",
                                "T:",
                                "T:SC",
                                "T:D",
                                "T:",
                                "T:PHARM-1",
                                "T:",
                                "T:OPD",
                                "T:",
                                "T:CS-1",
                                "T:O",
                                "T:0",
                                "T:1",
                                "T:",
                                "T:0",
                                "T:" + flag,
                                "T:12.50",
                                "T:12/21/2026 09:15AM"};
        };
        // The look-up reads the login component's connection, not the common one.
        State().DbConnection.reset();
        // Unlike the drug entry, a stocked code is sent as it is: PC stays PC. The quantity again
        // takes its sign from the amount, 2 with -90.5 giving -2.
        addRow("stocked code, credit", build(QStringLiteral("PC"), 2, -90.5, true), procedure,
               expected("PC", "-2", "-90.5", "1"));
        addRow("central supply", build(QStringLiteral("CS"), -2, 90.5, false), procedure,
               expected("CS", "2", "90.5", "0"));
        // LB is on file with a NULL LocationID, and ZZ in the next row has no record at all; both
        // fall back to PH.
        addRow("code without stock: PH", build(QStringLiteral("LB"), 1, 0, false), procedure,
               expected("PH", "1", "0", "0"));
        addRow("code not on file: PH", build(QStringLiteral("ZZ"), 1, 0, false), procedure,
               expected("PH", "1", "0", "0"));
    }
    void saveToStockCard() { check(); }

    void saveToStockCardLookupErrorRises()
    {
        // This connection is never opened, so the look-up fails. The error has to reach the
        // caller: taking it for a code that is not on file would quietly send PH instead.
        auto closed = std::make_shared<db::Connection>();
        State().CurrentUser->SignInAs(closed, QStringLiteral("0001"));
        QVERIFY_THROWS_EXCEPTION(
                db::DbError,
                StockCard::BuildSaveToStockCardSql(QStringLiteral("PC"), QString(), QString(), 1, 1,
                                                   QString(), QString(), QString(), QString(),
                                                   false, QString(), 0, QString()));
    }

    void saveOPDTransSlip_data()
    {
        columns();
        const QString procedure = QStringLiteral("billing..spCash_SaveOPDTrans_Slip");
        auto build
                = [](const QDateTime &date, double netAmount, const QString &number17, bool flag) {
                      // The revenue code is sent in upper case, lb as LB, and the 2 stays positive
                      // beside -250: the amount does not set the sign here as it does on the stock
                      // cards. Value 17 is passed as text but sent as a number, exactly as
                      // written, so 1.50 keeps its zero.
                      return StockCard::BuildSaveOPDTransSlipSql(
                              QStringLiteral("lb"), QStringLiteral("OR1"), QStringLiteral("LB001"),
                              2, QStringLiteral("DR"), QStringLiteral("O'Neil, Mary"), -250,
                              QStringLiteral("0007"), date, QStringLiteral("4-01-200"), 0,
                              QStringLiteral("CS-1"), QStringLiteral("C"), QStringLiteral("c22"),
                              QStringLiteral("c23"), netAmount, number17, flag);
                  };
        auto expected = [](const QString &date, const QString &net, const QString &number17,
                           const QString &flag) {
            return QStringList {"T:LB",          "T:OR1",          "T:LB001", "T:2",
                                "T:DR",          "T:O'Neil, Mary", "T:-250",  "T:0007",
                                "T:" + date,     "T:4-01-200",     "T:0",     "T:CS-1",
                                "T:C",           "T:c22",          "T:c23",   "N:" + net,
                                "N:" + number17, "T:" + flag};
        };
        // At midnight only the date is sent. With a time, as in the next row, the 12-hour clock
        // with seconds follows, and month, day and hour get no leading zero: 1/5/2026 2:30:05 PM.
        addRow("cut-off date at midnight",
               build(QDateTime(QDate(2026, 12, 21), QTime(0, 0)), 220.5, "0", false), procedure,
               expected("12/21/2026", "220.5", "0", "False"));
        addRow("date with a time",
               build(QDateTime(QDate(2026, 1, 5), QTime(14, 30, 5)), -250, "1.50", true), procedure,
               expected("1/5/2026 2:30:05 PM", "-250", "1.50", "True"));
    }
    void saveOPDTransSlip() { check(); }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the program would not link.
QTEST_GUILESS_MAIN(tst_builders)
#include "tst_builders.moc"
