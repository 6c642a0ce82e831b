// The saved-receipt record, the balance computation, the revenue and examination look-ups
// and the hospital-bill queries, on the embedded server and its procedures; and the demo
// rows behind them.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/testing/UiScript.h"
#include "server/procs/receipts.h"
#include "services/Module1.h"
#include "services/clsBalance.h"
#include "services/clsMain.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsRevenue.h"
#include "tests/support/SignedInFixture.h"

#include <QPushButton>

using db::Currency;
using ui::testing::UiScript;

namespace {

// Expected amounts go through the same conversion to Currency as a double would, so comparisons
// are made between two Currency values and not between a Currency and a raw double.
Currency money(double value)
{
    return Currency::FromDouble(value);
}

// Queues one answer for one pick list: when a dialog named frmPickList comes up, its cancel button
// is clicked. It has to be called before the look-up that opens the dialog, and once for each
// look-up that is expected to open one.
void cancelPickList(UiScript &script)
{
    script.ExpectDialog(QStringLiteral("frmPickList"), [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
}

} // namespace

// The rows written by initTestCase stay in the database for the whole run, while the runtime state
// is set up and reset around each test. Tests that add ledger rows or receipts therefore use
// numbers of their own (B1 to B4, ORB plus the client name), so that the sums and look-ups of the
// other tests keep their expected values.
class tst_receiptservices : public QObject
{
    Q_OBJECT

    SignedInFixture db;

    // The list must hold exactly five amounts, in the order total, cash, card, check, PMO. They
    // are spliced between the receipt number and the principal receipt, and 1 + 5 + 2 values fill
    // the eight marks. An empty QVariant stores NULL, which the tests keep apart from a stored
    // zero. Columns not named here, such as TransDate and CheckNum, are left unset and are
    // expected to read back as empty text.
    void addReceipt(const QString &refNum, const QVariantList &amounts, const QString &principal,
                    const QString &status = QString())
    {
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashORMaster (RefNum, Amount, CashAmount, "
                               "CardAmount, CheckAmount, PMOAmount, PrincipalOR, Status, UserID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0001')"),
                QVariantList {refNum} + amounts + QVariantList {principal, status});
    }

private slots:
    void initTestCase()
    {
        // The server must be open before the rows below can be inserted.
        db.Open();
        // P001 is the one principal receipt put on file here. A remit date can therefore be found
        // only for receipts that name P001; P404, used further down, is left out on purpose.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashPrincipalOR (PrincipalOR, RemitDate) VALUES "
                "('P001', '2026-12-20 17:30:00')"));
        // The one fully described receipt. Its text values differ from each other, so a property
        // filled from the wrong column shows up. Cash, check and PMO amounts are NULL although a
        // check number and a PMO number are present, which leaves the card amount of 200.25 as the
        // only part paid.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "CashAmount, CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, "
                "PaymentFrom, PaymentType, PrintType, PaymentFor, Status, CancelDate, Shift, "
                "PrincipalOR, Batch, CardAmount) VALUES "
                "('OR0001000A', '2026-12-21 09:15:00', '12/21/2026', 1234.5, NULL, 'CHK-1', "
                "'HARBOR BANK', NULL, 'PMO-7', NULL, '0001', '1001', '100001', 'SANTIAGO, "
                "ANTONIO', "
                "'I', 'IN', 'INPATIENT-BILL', NULL, NULL, '2', 'P001', '3', 200.25)"));
        // Cancelled, its principal receipt not on file; no principal receipt, no total.
        addReceipt(QStringLiteral("OR0000999A"), {100, 100, QVariant(), 50, QVariant()},
                   QStringLiteral("P404"), QStringLiteral("C"));
        // addReceipt does not write CancelDate, so it is added afterwards.
        db.Exec(QStringLiteral("UPDATE BILLING..tbCashORMaster SET CancelDate = "
                               "'2026-12-20 08:20:00' WHERE RefNum = 'OR0000999A'"));
        // Four amounts are NULL and the PMO amount is zero. The receipt must be found with zero
        // amounts, and its payment mode must come out empty.
        addReceipt(QStringLiteral("OR0000998A"),
                   {QVariant(), QVariant(), QVariant(), QVariant(), 0}, QString());
        // An apostrophe in the key would end a quoted SQL literal early, so this row shows whether
        // the look-up copes with one.
        addReceipt(QStringLiteral("OR'0001"), {75, 75, 0, 0, 0}, QString());

        // Bills: H1 with entries on two accounts, H2 admitted without entries, O1 an
        // out-patient.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum) VALUES "
                               "('H1', 'HN1'), ('H2', 'HN2')"));
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum) VALUES "
                               "('O1', 'HN3')"));
        // The kinds and accounts are chosen so that each way of summing gives another result. All
        // entries: 1000 + 500 + 300 - 200 = 1600. Without the P entry: 1300. Entries with an empty
        // or NULL account: 1000 + 300 - 200 = 1100. Account C9 alone: 500.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DRCR, Amount, AccountNum) "
                "VALUES ('H1', 'RB', 'D', 1000, ''), ('H1', 'LB', 'D', 500, 'C9'), "
                "('H1', 'MD', 'P', 300, NULL), ('H1', 'PY', 'C', 200, '')"));
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, DRCR, "
                               "Amount) VALUES ('O1', 'HS', 'D', 350)"));

        // PH and XR differ in RWith and in whether they have a location, so a value left over from
        // one look-up is visible in the next.
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, RWith, DRCR, LocationID) "
                "VALUES ('PH', 'N', 'DR', 'PH'), ('XR', 'Y', 'DR', NULL)"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) "
                               "VALUES ('D001', 'AQUINO', 'RAMON'), ('D002', 'BERNARDO', NULL)"));
        // XR001 has five different rates, so the rate returned tells which column was read. LB001
        // has a rate with three decimals for the rounding case and a zero rate for the editable
        // case, and HS001 has a zero RateA.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillExamlisting (RevenueID, ItemID, Description, RateA, "
                "RateB, RateC, RateD, RateE) VALUES "
                "('XR', 'XR001', 'CHEST PA', 450, 500, 550, 600, 650), "
                "('LB', 'LB001', 'CBC', 1234.567, 0, 300, 325, 350), "
                "('HS', 'HS001', 'ECG', 0, 400, 450, 500, 550), "
                "('MS', 'MS001', 'MEDICAL CERTIFICATE', 100, 100, 100, 100, 100)"));
    }

    // Qt Test runs this before each test and again before each data row, so every row starts
    // signed in as 0001 with a new code search. The search needs the connection before
    // ValidateExams or ValidateDoctor can look anything up through State().
    void init()
    {
        db.SignIn(QStringLiteral("0001"));
        auto search = std::make_shared<clsCodeSearch>();
        search->SetConnection(db.connection);
        State().CodeSearch = search;
    }

    // Runs after each test and each data row, so that settings such as the client name do not
    // carry over into the next one. The database rows are not touched.
    void cleanup() { ResetState(); }

    // ---- clsOfficialReceipt ----------------------------------------------------------

    void retrieveReceiptFillsEveryProperty()
    {
        clsOfficialReceipt r;
        // The summary is not a column of the receipt. It is set before the retrieval to show that
        // loading a record leaves it alone.
        r.SetReceiptSummary(QStringLiteral("kept"));
        // The number is given in lower case and still finds the row; RefNum must then return the
        // number as stored, not as typed.
        r.RetrieveReceipt(QStringLiteral("or0001000a"));
        QVERIFY(r.ReceiptFound());
        QCOMPARE(r.RefNum(), QStringLiteral("OR0001000A"));
        QCOMPARE(r.TransDate(), QStringLiteral("12/21/2026 9:15:00 AM"));
        QCOMPARE(r.CutOffDate(), QStringLiteral("12/21/2026"));
        QCOMPARE(r.Amount(), money(1234.5));
        // A NULL amount reads as a zero Currency, the same as a stored zero.
        QCOMPARE(r.CashAmount(), Currency());
        QCOMPARE(r.CardAmount(), money(200.25));
        QCOMPARE(r.CheckAmount(), Currency());
        QCOMPARE(r.PMOAmount(), Currency());
        QCOMPARE(r.CheckNum(), QStringLiteral("CHK-1"));
        QCOMPARE(r.Bank(), QStringLiteral("HARBOR BANK"));
        QCOMPARE(r.PMO(), QStringLiteral("PMO-7"));
        QCOMPARE(r.UserID(), QStringLiteral("0001"));
        QCOMPARE(r.IDNum(), QStringLiteral("1001"));
        QCOMPARE(r.Hospnum(), QStringLiteral("100001"));
        QCOMPARE(r.PaymentFrom(), QStringLiteral("SANTIAGO, ANTONIO"));
        QCOMPARE(r.PaymentType(), QStringLiteral("I"));
        QCOMPARE(r.PaymentCode(), QStringLiteral("IN")); // the column PrintType
        QCOMPARE(r.PaymentFor(), QStringLiteral("INPATIENT-BILL"));
        // NULL text and NULL dates read as empty strings.
        QCOMPARE(r.Status(), QString());
        QCOMPARE(r.CancelDate(), QString());
        QCOMPARE(r.Shift(), QStringLiteral("2"));
        QCOMPARE(r.PrincipalOR(), QStringLiteral("P001"));
        QCOMPARE(r.Batch(), QStringLiteral("3"));
        // The remit date is not in the receipt's own row. It comes from the principal receipt
        // P001.
        QCOMPARE(r.RemitDate(), QStringLiteral("12/20/2026 5:30:00 PM"));
        QCOMPARE(r.ReceiptSummary(), QVariant(QStringLiteral("kept")));
    }

    // Each number is retrieved on an object that holds the full receipt first: nothing of
    // it may survive.
    void retrieveReceiptOverwritesTheLastOne_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Currency>("amount");
        QTest::addColumn<Currency>("cash");
        QTest::addColumn<Currency>("check");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cancelDate");
        QTest::addColumn<QString>("principal");

        // For a number not on file everything is expected to be cleared, including RefNum, which
        // the test derives from the found flag.
        QTest::newRow("missing") << "OR7777777A" << false << Currency() << Currency() << Currency()
                                 << ""
                                 << ""
                                 << "";
        // The receipt names a principal that has no row. It must still be found and keep P404 as
        // its principal, with an empty remit date.
        QTest::newRow("cancelled, principal not on file")
                << "OR0000999A" << true << money(100) << money(100) << money(50) << "C"
                << "12/20/2026 8:20:00 AM"
                << "P404";
        QTest::newRow("no principal, NULL total")
                << "OR0000998A" << true << Currency() << Currency() << Currency() << ""
                << ""
                << "";
        QTest::newRow("apostrophe")
                << "OR'0001" << true << money(75) << money(75) << Currency() << ""
                << ""
                << "";
    }

    void retrieveReceiptOverwritesTheLastOne()
    {
        QFETCH(QString, number);
        QFETCH(bool, found);
        clsOfficialReceipt r;
        r.RetrieveReceipt(QStringLiteral("OR0001000A"));
        // Proves that the first retrieval filled the remit date; without this, the check for an
        // empty one below could pass for the wrong reason.
        QVERIFY(!r.RemitDate().isEmpty());
        r.RetrieveReceipt(number);
        QCOMPARE(r.ReceiptFound(), found);
        QCOMPARE(r.RefNum(), found ? number : QString());
        QTEST(r.Amount(), "amount");
        QTEST(r.CashAmount(), "cash");
        QTEST(r.CheckAmount(), "check");
        // From here on, the values without a data column are the same for all four rows: card and
        // PMO amounts are NULL, zero or absent, and no row has a transaction date, check number,
        // print type, hospital number or shift.
        QCOMPARE(r.CardAmount(), Currency());
        QCOMPARE(r.PMOAmount(), Currency());
        QTEST(r.Status(), "status");
        QTEST(r.CancelDate(), "cancelDate");
        QTEST(r.PrincipalOR(), "principal");
        // None of the four has a principal receipt on file, so the date of P001 from the first
        // retrieval has to disappear.
        QCOMPARE(r.RemitDate(), QString());
        QCOMPARE(r.TransDate(), QString());
        QCOMPARE(r.CheckNum(), QString());
        QCOMPARE(r.PaymentCode(), QString());
        QCOMPARE(r.Hospnum(), QString());
        QCOMPARE(r.Shift(), QString());
    }

    // What the header builder sends, written into the columns the save writes, reads back
    // through the record in the right properties.
    void headerSaveColumnsMatchTheBuilder_data()
    {
        // The client name decides how many values the builder sends. ORMasterSaveColumns picks its
        // column list from that number, so both lengths are tried against it.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("backDate");
        QTest::newRow("34 values, back-dated") << "DEMO"
                                               << "12/20/2026 11:05PM";
        QTest::newRow("31 values") << "LOPX"
                                   << "12/20/2026 07:30AM";
    }

    void headerSaveColumnsMatchTheBuilder()
    {
        QFETCH(QString, client);
        QFETCH(QString, backDate);
        // Shift, principal receipt and batch are not arguments of the builder. It takes them from
        // the runtime state, so they must be set before the call; the assertions at the end look
        // for these same values.
        RuntimeState &s = State();
        s.ClientName = client;
        s.Shift = QStringLiteral("3");
        s.PrincipalOR = QStringLiteral("P001");
        s.Batch = QStringLiteral("2");
        // Each client gets its own number, ORBDEMO and ORBLOPX, because the row of the first run
        // is still in the table during the second.
        const QString number = QStringLiteral("ORB%1").arg(client);
        // The amounts differ from each other so that swapped columns are noticed, and they add up:
        // 1000 cash + 300.25 check + 200.25 card = 1500.5. The user is 0007, not the signed-in
        // 0001, which shows that the argument is what gets stored.
        const db::ProcedureCall call = Module1::BuildSaveORMasterSql(
                number, QStringLiteral("12/20/2026"), 1500.5, 1000, QStringLiteral("CHK-9"),
                QStringLiteral("METRO"), 300.25, QStringLiteral("PMO-1"), 0, QStringLiteral("0007"),
                QStringLiteral("1001"), QStringLiteral("100001"), QStringLiteral("O'Neil, Mary"),
                QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("INPATIENT-BILL"),
                QStringLiteral("RB;"), QStringLiteral("IN"), QStringLiteral("12/19/2026"),
                QStringLiteral("VISA"), QStringLiteral("A1"), QStringLiteral("12/20/2026"), 200.25,
                2000, 499.5, QStringLiteral("MB"), 0, QStringLiteral("123"),
                QStringLiteral("Retail"), QStringLiteral("SC-9"), backDate);
        const QStringList columns = server::ORMasterSaveColumns(int(call.Values().size()));
        // Names and values are matched purely by position. With unequal lengths the insert below
        // would fail without saying which list is wrong.
        QCOMPARE(columns.size(), call.Values().size());
        QStringList marks;
        QVariantList values;
        // Each value is bound in its text form and in the order sent, so the value at position i
        // lands in column i. The column names have to be part of the SQL text, since a mark can
        // stand only for a value.
        for (const db::ProcValue &v : call.Values()) {
            marks << QStringLiteral("?");
            values << v.Text;
        }
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashORMaster (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);

        clsOfficialReceipt r;
        r.RetrieveReceipt(number);
        QVERIFY(r.ReceiptFound());
        QCOMPARE(r.RefNum(), number);
        QCOMPARE(r.CutOffDate(), QStringLiteral("12/20/2026"));
        // The back date, and not the current time, becomes the transaction date. It is compared in
        // the general date form that the record returns.
        QCOMPARE(r.TransDate(), db::GeneralDateText(backDate));
        QCOMPARE(r.Amount(), money(1500.5));
        QCOMPARE(r.CashAmount(), money(1000));
        QCOMPARE(r.CheckNum(), QStringLiteral("CHK-9"));
        QCOMPARE(r.Bank(), QStringLiteral("METRO"));
        QCOMPARE(r.CheckAmount(), money(300.25));
        QCOMPARE(r.PMO(), QStringLiteral("PMO-1"));
        QCOMPARE(r.UserID(), QStringLiteral("0007"));
        QCOMPARE(r.IDNum(), QStringLiteral("1001"));
        QCOMPARE(r.Hospnum(), QStringLiteral("100001"));
        // The name goes in with an apostrophe and comes back with a back quote. Binding a value
        // does not alter it, so the replacement is not the work of the insert.
        QCOMPARE(r.PaymentFrom(), QStringLiteral("O`Neil, Mary"));
        QCOMPARE(r.PaymentType(), QStringLiteral("I"));
        QCOMPARE(r.PaymentFor(), QStringLiteral("INPATIENT-BILL"));
        QCOMPARE(r.Shift(), QStringLiteral("3"));
        QCOMPARE(r.PrincipalOR(), QStringLiteral("P001"));
        QCOMPARE(r.Batch(), QStringLiteral("2"));
        QCOMPARE(r.PaymentCode(), QStringLiteral("IN"));
        QCOMPARE(r.CardAmount(), money(200.25));
        // Reached through the principal receipt P001 that was set in the runtime state.
        QCOMPARE(r.RemitDate(), QStringLiteral("12/20/2026 5:30:00 PM"));
    }

    // ---- clsBalance --------------------------------------------------------------------

    void balanceSumsASmallLedger()
    {
        // Kinds and codes in any case and with blanks; an unknown kind and a NULL amount.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DRCR, Amount) VALUES "
                "('B1', 'RB', 'D', 1000), ('B1', 'lb', ' d ', 250.5), ('B1', 'PY', 'C', 300), "
                "('B1', ' pp ', 'c', 200), ('B1', 'DS', 'C', 50), ('B1', 'md', 'P', 800), "
                "('B1', 'XX', ' p', 100), ('B1', 'RB', 'X', 999), ('B1', 'LB', 'D', NULL)"));
        clsBalance b;
        b.SetSQLConnection(db.connection);
        QVERIFY(b.ComputeDebitCreditAndBalance(QStringLiteral("B1"), true));
        // The D entries give 1000 + 250.5 = 1250.5, with NULL counted as nothing. The C entries
        // give 300 + 200 + 50 = 550. Of the two P entries, code MD counts as a fee debit of 800
        // and code XX as a fee credit of 100. The X entry of 999 belongs to no sum.
        QCOMPARE(b.Payment(), 300.0);
        QCOMPARE(b.Deposit(), 200.0);
        QCOMPARE(b.CreditWithoutPaymentAndDeposit(), 150.0); // the discount and the fee credit
        // The medical fee credit is the only difference between the two credit totals: 550 without
        // it, 650 with it.
        QCOMPARE(b.CreditWithoutMedicalFees(), 550.0);
        QCOMPARE(b.CreditWithMedicalFees(), 650.0);
        QCOMPARE(b.DebitWithoutMedicalFees(), 1250.5);
        QCOMPARE(b.DebitWithMedicalFees(), 2050.5);
        // Payments and deposits are credits, so leaving them out does not change the debit total.
        QCOMPARE(b.DebitWithoutPaymentAndDeposit(), 2050.5);
        QCOMPARE(b.MedicalFeeDebit(), 800.0);
        QCOMPARE(b.MedicalFeeCredit(), 100.0);
        QCOMPARE(b.MedicalFeeTotal(), 700.0);
        // With fees 2050.5 - 650 = 1400.5, without them 1250.5 - 550 = 700.5. The difference is
        // the fee total, 800 - 100 = 700.
        QCOMPARE(b.BalanceWithMedicalFees(), 1400.5);
        QCOMPARE(b.BalanceWithoutMedicalFees(), 700.5);
    }

    void balanceOfCentsIsExact()
    {
        // As doubles, 0.1 + 0.2 - 0.3 leaves 5.55e-17, and a ledger of cents drifts.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DRCR, Amount) VALUES "
                "('B4', 'RB', 'D', 0.3), ('B4', 'PY', 'C', 0.1), ('B4', 'PY', 'C', 0.2), "
                "('B4', 'LB', 'D', 1234567.89), ('B4', 'DS', 'C', 1234567.89)"));
        clsBalance b;
        b.SetSQLConnection(db.connection);
        QVERIFY(b.ComputeDebitCreditAndBalance(QStringLiteral("B4"), true));
        // These checks use == because QCOMPARE allows doubles a small relative difference: 0.1 +
        // 0.2 added as doubles gives 0.30000000000000004, which it would accept as 0.3.
        QVERIFY(b.BalanceWithMedicalFees() == 0.0);
        QVERIFY(b.BalanceWithoutMedicalFees() == 0.0);
        QVERIFY(b.Payment() == 0.3);
        QVERIFY(b.DebitWithMedicalFees() == 1234568.19);
    }

    void balanceOfAnOutpatientAndOfNoRows()
    {
        // B2 has only a payment and a deposit, and the single entry of B3 is of a kind that enters
        // no sum. Both are stored in the out-patient ledger alone.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, DRCR, Amount) VALUES "
                "('B2', 'PY', 'C', 100), ('B2', 'PP', 'C', 40), ('B3', 'RB', 'Z', 5)"));
        // The same ID number as an in-patient has nothing: the flag chooses the ledger.
        clsBalance b;
        b.SetSQLConnection(db.connection);
        QVERIFY(!b.ComputeDebitCreditAndBalance(QStringLiteral("B2"), true));
        QVERIFY(b.ComputeDebitCreditAndBalance(QStringLiteral("B2"), false));
        QCOMPARE(b.Payment(), 100.0);
        QCOMPARE(b.Deposit(), 40.0);
        QCOMPARE(b.CreditWithoutPaymentAndDeposit(), 0.0);
        // Payment and deposit together are 100 + 40 = 140. There are no medical fees, so the
        // totals with and without them agree, and with no debits both balances are 0 - 140.
        QCOMPARE(b.CreditWithMedicalFees(), 140.0);
        QCOMPARE(b.CreditWithoutMedicalFees(), 140.0);
        QCOMPARE(b.BalanceWithMedicalFees(), -140.0);
        QCOMPARE(b.BalanceWithoutMedicalFees(), -140.0);

        // No row: false, every figure as it was (also one set by hand).
        b.SetMedicalFeeDebit(12.5);
        // The hand-set 12.5 is not a figure that any ledger row here would produce, so finding it
        // unchanged shows that a call returning false leaves earlier figures alone, not that it
        // recomputed them.
        QVERIFY(!b.ComputeDebitCreditAndBalance(QStringLiteral("NOBODY"), false));
        QCOMPARE(b.Payment(), 100.0);
        QCOMPARE(b.BalanceWithMedicalFees(), -140.0);
        QCOMPARE(b.MedicalFeeDebit(), 12.5);

        // A row of another kind only: true, and the figures are its (zero) sums.
        QVERIFY(b.ComputeDebitCreditAndBalance(QStringLiteral("B3"), false));
        // The return value tells whether the patient has rows, not whether the sums differ from
        // zero. Because B3 has one, the figures of B2 and the 12.5 are replaced by zeros.
        QCOMPARE(b.Payment(), 0.0);
        QCOMPARE(b.MedicalFeeDebit(), 0.0);
        QCOMPARE(b.BalanceWithMedicalFees(), 0.0);
    }

    void balanceSendsThePatientKind()
    {
        clsBalance b;
        // The balance does not fall back on the signed-in connection: until SetSQLConnection is
        // called, computing throws.
        QVERIFY_THROWS_EXCEPTION(db::DbError, b.ComputeDebitCreditAndBalance("B1", true));
        b.SetSQLConnection(db.connection);
        // Recording starts after the failed attempt, so exactly the next two calls are counted.
        // Their results are ignored, and the test does not depend on the ledger rows that other
        // tests add.
        db::ProcedureRegistry::Instance().StartRecording();
        b.ComputeDebitCreditAndBalance(QStringLiteral("B1"), true);
        b.ComputeDebitCreditAndBalance(QStringLiteral("B2"), false);
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).Name,
                 QStringLiteral("billing..sp_transactions_with_doctor_related_entries"));
        // The flag is sent as the second value, after the ID number: 1 for an in-patient, 2 for an
        // out-patient.
        QCOMPARE(calls.at(0).Values.at(1).Text, QStringLiteral("1"));
        QCOMPARE(calls.at(1).Values.at(0).Text, QStringLiteral("B2"));
        QCOMPARE(calls.at(1).Values.at(1).Text, QStringLiteral("2"));
    }

    // ---- clsRevenue ---------------------------------------------------------------------

    void loadRevenueInfo()
    {
        clsRevenue r;
        QVERIFY(r.LoadRevenueInfo(QStringLiteral("PH")));
        // WithItems is read from the column RWith.
        QCOMPARE(r.WithItems(), QStringLiteral("N"));
        QCOMPARE(r.DRCR(), QStringLiteral("DR"));
        QCOMPARE(r.LocationID(), QStringLiteral("PH"));
        // The same object is used again. XR has no location, so the PH of the first look-up must
        // be cleared and not left standing.
        QVERIFY(r.LoadRevenueInfo(QStringLiteral("XR")));
        QCOMPARE(r.WithItems(), QStringLiteral("Y"));
        QCOMPARE(r.LocationID(), QString()); // NULL
        // An unknown code returns false and also empties the three properties, unlike
        // ValidateExams and ValidateDoctor, which keep the old values when nothing is chosen.
        QVERIFY(!r.LoadRevenueInfo(QStringLiteral("ZZ")));
        QCOMPARE(r.WithItems(), QString());
        QCOMPARE(r.DRCR(), QString());
        QCOMPARE(r.LocationID(), QString());
    }

    // The room class letter chooses among RateA to RateE. The rate is editable when it comes out
    // as zero or when the section is not an examination section.
    void validateExams_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("canEdit");

        QTest::newRow("lower-case section, class A") << "xr"
                                                     << "XR001"
                                                     << "A"
                                                     << "CHEST PA" << 450.0 << false;
        QTest::newRow("class C") << "XR"
                                 << "XR001"
                                 << "C"
                                 << "CHEST PA" << 550.0 << false;
        QTest::newRow("class E") << "XR"
                                 << "XR001"
                                 << "E"
                                 << "CHEST PA" << 650.0 << false;
        // The stored rate is 1234.567; the third decimal is rounded, not cut off, which would give
        // 1234.56.
        QTest::newRow("rounded to cents") << "LB"
                                          << "LB001"
                                          << "A"
                                          << "CBC" << 1234.57 << false;
        // The item is the same as in the row before, but RateB is zero, so the rate can be edited.
        QTest::newRow("no price is editable") << "LB"
                                              << "LB001"
                                              << "B"
                                              << "CBC" << 0.0 << true;
        QTest::newRow("section HS") << "HS"
                                    << "HS001"
                                    << "A"
                                    << "ECG" << 0.0 << true;
        // The price is 100, yet it stays editable, because MS is not one of the examination
        // sections.
        QTest::newRow("other revenue always editable") << "MS"
                                                       << "MS001"
                                                       << "A"
                                                       << "MEDICAL CERTIFICATE" << 100.0 << true;
        // The section may be in lower case but the class may not: "a" selects no rate column, the
        // rate is zero and so it becomes editable.
        QTest::newRow("lower-case class has no rate") << "XR"
                                                      << "XR001"
                                                      << "a"
                                                      << "CHEST PA" << 0.0 << true;
    }

    void validateExams()
    {
        QFETCH(QString, section);
        QFETCH(QString, criteria);
        QFETCH(QString, roomClass);
        clsRevenue r;
        UiScript script; // exact codes: no pick list
        QVERIFY(r.ValidateExams(section, criteria, roomClass));
        QCOMPARE(r.Code(), criteria);
        QTEST(r.Exam(), "exam");
        QTEST(r.Rate(), "rate");
        QTEST(r.CanEdit(), "canEdit");
        // No dialog was queued and none may have appeared, since an exact code has to be settled
        // without asking the user.
        QVERIFY(script.Shown().isEmpty());
    }

    void otherSectionGoesUnchangedToTheItemListing()
    {
        clsRevenue r;
        // Switched off first, so that finding it on afterwards shows that ValidateExams set it.
        State().CodeSearch->SetSearchMode(false);
        QVERIFY(r.ValidateExams(QStringLiteral("ms"), QStringLiteral("MS001"),
                                QStringLiteral("A")));
        // The section reaches the search as it was typed, in lower case, and the item is still
        // found.
        QCOMPARE(State().CodeSearch->OtherSectionID(), QStringLiteral("ms"));
        QVERIFY(State().CodeSearch->SearchMode());
        QCOMPARE(State().CodeSearch->OtherRevenueRecord().Field(QStringLiteral("ResultCode")),
                 QStringLiteral("MS001"));
        // An examination section is looked up in its own listing, whatever OtherSectionID says.
        QVERIFY(r.ValidateExams(QStringLiteral("xr"), QStringLiteral("XR001"),
                                QStringLiteral("A")));
        QCOMPARE(State().CodeSearch->XRayExamRecord().Field(QStringLiteral("ResultCode")),
                 QStringLiteral("XR001"));
        // The examination look-up left this value from the earlier call in place, so it says
        // nothing about which section was looked up last.
        QCOMPARE(State().CodeSearch->OtherSectionID(), QStringLiteral("ms"));
    }

    void doctorKeepsTheRateAndNothingChosenKeepsEverything()
    {
        clsRevenue r;
        // Class B gives a rate of 500 that is not editable. This is the starting point for the
        // doctor look-ups, which set no rate of their own.
        QVERIFY(r.ValidateExams(QStringLiteral("XR"), QStringLiteral("XR001"),
                                QStringLiteral("B")));
        // Choosing a doctor replaces the code and the description and makes the rate editable, but
        // the 500 from the examination stays.
        QVERIFY(r.ValidateDoctor(QStringLiteral("D001")));
        QCOMPARE(r.Code(), QStringLiteral("D001"));
        QCOMPARE(r.Exam(), QStringLiteral("DR. AQUINO, RAMON"));
        QCOMPARE(r.Rate(), 500.0);
        QVERIFY(r.CanEdit());
        QVERIFY(r.ValidateDoctor(QStringLiteral("D002"))); // no first name
        // The comma and the blank are kept even when the first name is NULL.
        QCOMPARE(r.Exam(), QStringLiteral("DR. BERNARDO, "));

        UiScript script;
        // Neither code exists, so each look-up opens the pick list. Its answer is queued just
        // before the call that needs it.
        cancelPickList(script);
        QVERIFY(!r.ValidateExams(QStringLiteral("LB"), QStringLiteral("NOTHING"),
                                 QStringLiteral("A")));
        cancelPickList(script);
        QVERIFY(!r.ValidateDoctor(QStringLiteral("NOBODY")));
        // Both queued dialogs must really have been shown; otherwise the look-ups could have
        // returned false without offering a choice.
        QVERIFY(script.Done());
        // After two cancelled choices the object still describes the last successful look-up,
        // D002, with the rate from the examination before it.
        QCOMPARE(r.Code(), QStringLiteral("D002"));
        QCOMPARE(r.Exam(), QStringLiteral("DR. BERNARDO, "));
        QCOMPARE(r.Rate(), 500.0);
        QVERIFY(r.CanEdit());
    }

    void isExamSection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("exam");
        // The codes that count as examination sections. ValidateExams gives each of the others
        // tried here, such as MS, to the item listing.
        for (const char *code : {"XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS"})
            QTest::newRow(code) << QString::fromLatin1(code) << true;
        // The comparison is exact, with no change of case and no trimming. ValidateExams accepts
        // "xr" all the same, so the change to upper case is not made in this function.
        QTest::newRow("lower case") << "xr" << false;
        QTest::newRow("blank around") << " LB" << false;
        QTest::newRow("other revenue") << "MS" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isExamSection()
    {
        QFETCH(QString, code);
        QTEST(modRevenue::IsExamSection(code), "exam");
    }

    // ---- clsMain ----------------------------------------------------------------------

    void hospitalBills_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("bill"); // GetPatientHospitalBill
        QTest::addColumn<QString>("billOnly"); // GetPatientHospitalBillOnly
        QTest::addColumn<QString>("hospBill"); // GetPatientHospBillOnly

        // 1000 + 500 + 300 - 200 = 1600. With no account given, the three queries agree.
        QTest::newRow("every account") << "DEMO"
                                       << "H1"
                                       << ""
                                       << "1600"
                                       << "1600"
                                       << "1600";
        // HN1 is the patient's own hospital number, and it selects the entries with an empty or
        // NULL account: 1000 + 300 - 200 = 1100. The other two queries take no account and stay at
        // 1600.
        QTest::newRow("personal account") << "DEMO"
                                          << "H1"
                                          << "HN1"
                                          << "1100"
                                          << "1600"
                                          << "1600";
        // The account is matched without regard to case: c9 finds the one entry stored under C9.
        QTest::newRow("company account") << "DEMO"
                                         << "H1"
                                         << "c9"
                                         << "500"
                                         << "1600"
                                         << "1600";
        // For this client the first query leaves out the P entry of 300, so 1600 becomes 1300. The
        // other two are not affected by the client name.
        QTest::newRow("JEB: hospital part only") << "JEB"
                                                 << "H1"
                                                 << ""
                                                 << "1300"
                                                 << "1600"
                                                 << "1600";
        // An admitted patient without entries gives "0", while an ID number without any admission
        // gives an empty string. Callers can tell the two apart.
        QTest::newRow("no entries: NULL") << "DEMO"
                                          << "H2"
                                          << ""
                                          << "0"
                                          << "0"
                                          << "0";
        QTest::newRow("JEB, no entries") << "JEB"
                                         << "H2"
                                         << ""
                                         << "0"
                                         << "0"
                                         << "0";
        QTest::newRow("out-patient") << "DEMO"
                                     << "O1"
                                     << ""
                                     << "350"
                                     << "350"
                                     << "350";
        QTest::newRow("no admission: no row") << "DEMO"
                                              << "NOPE"
                                              << ""
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("JEB, no admission") << "JEB"
                                           << "NOPE"
                                           << ""
                                           << ""
                                           << ""
                                           << "";
    }

    void hospitalBills()
    {
        QFETCH(QString, client);
        QFETCH(QString, id);
        QFETCH(QString, account);
        // The client name changes the result of GetPatientHospitalBill, so it has to be set before
        // the queries run.
        State().ClientName = client;
        QTEST(MainQueries().GetPatientHospitalBill(id, account), "bill");
        QTEST(MainQueries().GetPatientHospitalBillOnly(id), "billOnly");
        QTEST(MainQueries().GetPatientHospBillOnly(id), "hospBill");
    }

    void payMentMode_data()
    {
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QString>("mode");
        // This receipt also carries a check number and a PMO number, but those amounts are NULL.
        // The mode follows the amounts, so only CARD is named.
        QTest::newRow("card") << "OR0001000A"
                              << "CARD";
        // Cash of 100 and a check of 50 are both named, in that order and joined by a slash; the
        // NULL card amount adds nothing.
        QTest::newRow("cash and check") << "OR0000999A"
                                        << "CASH/CHECK";
        QTest::newRow("no amount: NULL") << "OR0000998A"
                                         << "";
        QTest::newRow("no row") << "OR0000001Z"
                                << "";
    }

    void payMentMode()
    {
        QFETCH(QString, refNum);
        QTEST(MainQueries().GetPayMentMode(refNum), "mode");
    }

    // ---- procedures ---------------------------------------------------------------------

    void dischargeListStampsTheClearance()
    {
        // Reads the whole list back as one line of text per row, sorted by ID number, so that a
        // single comparison covers both the number of rows and their contents.
        const auto listed = [this] {
            db::Recordset rs = db.connection->OpenRecordset(
                    QStringLiteral("SELECT IDNum, ListType, ClearanceDate, EmployeeID FROM "
                                   "BILLING..tbCashDischargeList ORDER BY IDNum"));
            QStringList rows;
            for (; !rs.Eof(); rs.MoveNext())
                rows << QStringList {rs.Text("IDNum"), rs.Text("ListType"),
                                     rs.Text("ClearanceDate"), rs.Text("EmployeeID")}
                                .join(QLatin1Char('|'));
            return rows;
        };
        // The procedure takes its values by position: ID number, list type, user.
        const auto save = [this](const QString &id, const QString &list, const QString &user) {
            db.connection->Execute(
                    db::ProcedureCall(QStringLiteral("BILLING..spCash_SaveCashierDischargeList"))
                            .Text(id)
                            .Text(list)
                            .Text(user));
        };
        // The clearance date comes from the server clock, so the clock is pinned to make it
        // predictable. The second save is pinned to the next day to show that the date is renewed.
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 21), QTime(23, 30)));
        save(QStringLiteral("H1"), QStringLiteral("0"), QStringLiteral("0001"));
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 22), QTime(8, 0)));
        save(QStringLiteral("h1"), QStringLiteral("0"), QStringLiteral("0002"));
        // Saving h1 again updates the existing row instead of adding one. The date and the user
        // are those of the second save, while the ID number keeps its first spelling.
        QCOMPARE(listed(), QStringList {QStringLiteral("H1|0|12/22/2026 8:00:00 AM|0002")});

        // An out-patient is not an admission; an ID number on no list is refused.
        try {
            save(QStringLiteral("O1"), QStringLiteral("0"), QStringLiteral("0001"));
            QFAIL("an out-patient was put on the in-patient list");
        } catch (const db::DbError &e) {
            QVERIFY2(e.Description().contains(QStringLiteral("O1")), qPrintable(e.Description()));
        }
        // The same out-patient is accepted with list type 1, so the refusal above depends on the
        // combination of patient and list.
        save(QStringLiteral("O1"), QStringLiteral("1"), QStringLiteral("0001"));
        // H1 and O1 are the two rows, which also shows that the refused save stored nothing.
        QCOMPARE(listed().size(), 2);
        // The pin is not tied to this test, so it has to be released for whatever runs next.
        db::ServerClock::Reset();
    }

    void demoRowsLoad()
    {
        // The demo rows are loaded into a separate database in a temporary directory, so they do
        // not mix with the rows of the other tests.
        QTemporaryDir dir;
        auto demo = std::make_shared<db::Connection>();
        demo->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
        // The receipt record and the main queries are given no connection here; they follow the
        // one in the runtime state, so replacing it points them at the demo database.
        State().DbConnection = demo;
        clsOfficialReceipt r;
        r.RetrieveReceipt(QStringLiteral("OR0000999A"));
        QVERIFY(r.ReceiptFound());
        // The fixture has a receipt with this number too, but its principal is not on file and its
        // remit date is empty. A date here shows that the demo row was read.
        QCOMPARE(r.RemitDate(), QStringLiteral("12/20/2026 5:30:00 PM"));
        r.RetrieveReceipt(QStringLiteral("OR0000998A"));
        QCOMPARE(r.Status(), QStringLiteral("C"));
        // The demo cashier's next receipt is not on file yet.
        r.RetrieveReceipt(QStringLiteral("OR0001001A"));
        QVERIFY(!r.ReceiptFound());

        QCOMPARE(MainQueries().GetPatientHospitalBill(QStringLiteral("1001"), QString()),
                 QStringLiteral("6200"));
        QCOMPARE(MainQueries().GetPayMentMode(QStringLiteral("OR0000999A")),
                 QStringLiteral("CASH/CHECK/CARD"));
        clsBalance b;
        // The balance takes its connection explicitly and does not follow the change in the
        // runtime state above.
        b.SetSQLConnection(demo);
        QVERIFY(b.ComputeDebitCreditAndBalance(QStringLiteral("1002"), true));
        QCOMPARE(b.Payment(), 12000.0);
        QCOMPARE(b.MedicalFeeDebit(), 4000.0);
    }
};

// The test drives widgets, so it needs the application object that this macro creates. The class
// is declared in a source file, not in a header, which is why the moc output is included after it.
QTEST_MAIN(tst_receiptservices)
#include "tst_receiptservices.moc"
