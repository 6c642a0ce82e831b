// The embedded procedures the receipt save writes through: the header of client LOPX and a
// number already on file, the paid lines' numbering, the payment ledger and the bills it
// credits, the take-over of temporary receipts, and a procedure failing part-way keeping
// none of its writes.
#include "platform/db/Connection.h"
#include "server/Server.h"
#include "tests/support/ServerFailures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

// Calls the procedures that save a receipt, then reads the tables to see what they stored or
// refused. All slots share one embedded demo database, so each test uses receipt numbers of its
// own and finds its rows by them. Most calls pass long lists of values by position; the last test
// also makes a write fail inside the server and checks what is left.
class tst_receiptsaveprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    Connection c;

    // Binds the values by position. The lists in the tests count from 0, so what a comment or a
    // row name calls value 13 is values[12]. A refused call throws DbError, which the tests for
    // refusals expect.
    void call(const QString &procedure, const QStringList &values)
    {
        ProcedureCall pc(procedure);
        for (const QString &v : values)
            pc.Text(v);
        c.Execute(pc);
    }

    // The query must name its result N. Number returns a double, hence the conversion to int.
    int count(const QString &sql, const QVariantList &params)
    {
        return int(c.OpenRecordset(sql, params).Number(QStringLiteral("N")));
    }

private slots:
    void initTestCase()
    {
        server::Install();
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    // LOPX's 31 values end with the bank and the back-date time; a number on file is refused.
    void headerOfLopx()
    {
        // Starts with 31 null strings and fills only the positions that are checked below; the
        // number of values must stay at 31 for this client.
        QStringList values(31);
        values[0] = QStringLiteral("OR777001A");
        // The cut-off date, written month first; it is read back below from CutOffDate.
        values[1] = QStringLiteral("12/21/2026");
        values[2] = QStringLiteral("150.5");
        values[12] = QStringLiteral("O`NEIL");
        values[29] = QStringLiteral("MB");
        // The back-date time in year-month-day order. It replaces the current time as the
        // receipt's TransDate.
        values[30] = QStringLiteral("2019-03-04 10:11:12");
        call(QStringLiteral("billing..spCash_SaveOR_Master_MOD"), values);
        Recordset rs = c.OpenRecordset(QStringLiteral(
                "SELECT Amount, PaymentFrom, DepositBank, TransDate, Status, CutOffDate "
                "FROM billing.tbCashORMaster WHERE RefNum = 'OR777001A'"));
        QCOMPARE(rs.Number(QStringLiteral("Amount")), 150.5);
        // The backquote is stored as it was passed and not turned into an apostrophe.
        QCOMPARE(rs.Text(QStringLiteral("PaymentFrom")), QStringLiteral("O`NEIL"));
        QCOMPARE(rs.Text(QStringLiteral("DepositBank")), QStringLiteral("MB"));
        // Dates read back as month/day/year without leading zeros, so 2019-03-04 becomes 3/4/2019.
        // Only the start is compared, which leaves the time part out.
        QVERIFY(rs.Text(QStringLiteral("TransDate")).startsWith(QStringLiteral("3/4/2019")));
        QCOMPARE(rs.Text(QStringLiteral("Status")), QString());
        QVERIFY(rs.Text(QStringLiteral("CutOffDate")).startsWith(QStringLiteral("12/21/2026")));
        // The same values a second time: OR777001A is on file by now, so the call must throw.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 call(QStringLiteral("billing..spCash_SaveOR_Master_MOD"), values));
        values.removeLast();
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 call(QStringLiteral("billing..spCash_SaveOR_Master_MOD"), values));
    }

    // Each receipt numbers its own lines from 1.
    void lineNumbers()
    {
        // Only the receipt number changes between the calls and the other 21 values stay the same,
        // so the line numbers can come only from the procedure.
        QStringList values(22, QStringLiteral("0"));
        // Two lines for the first receipt and one for the second should give 1 and 2, then 1
        // again. A count running over all receipts would give the last one 3.
        for (const char *number : {"OR777002A", "OR777002A", "OR777003A"}) {
            values[0] = QLatin1String(number);
            call(QStringLiteral("BILLING..spCash_SaveChargeSlips4"), values);
        }
        Recordset rs = c.OpenRecordset(QStringLiteral(
                "SELECT refnum, LineNo FROM billing.tbCashChargeSlips WHERE refnum LIKE 'OR7770%' "
                "ORDER BY refnum, LineNo"));
        QStringList lines;
        for (; !rs.Eof(); rs.MoveNext())
            lines << rs.Text(QStringLiteral("refnum")) + QLatin1Char('/')
                            + rs.Text(QStringLiteral("LineNo"));
        QCOMPARE(lines, (QStringList {"OR777002A/1", "OR777002A/2", "OR777003A/1"}));
    }

    // A payment against a patient's account credits the bill of the patient's kind; cash
    // and slip records leave the bills alone.
    void paymentsCreditTheBill_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("kind");
        // When filled, this takes the place of value 13 as the revenue: the out-patient row passes
        // PY here and CP there, and the bill shows PY.
        QTest::addColumn<QString>("value8");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("bill"); // the table credited, empty for none
        QTest::addColumn<QString>("revenue");
        QTest::newRow("in-patient, revenue from value 13") << "1001"
                                                           << "I"
                                                           << ""
                                                           << ""
                                                           << "billing.tbBillDailyBill"
                                                           << "CP";
        QTest::newRow("out-patient, revenue from value 8") << "O2001"
                                                           << "O"
                                                           << "PY"
                                                           << ""
                                                           << "billing.tbBillOPDailyOut"
                                                           << "PY";
        // The kind is O, as for the out-patient, yet no bill is credited: the account CASH decides
        // it.
        QTest::newRow("cash") << "CASH"
                              << "O"
                              << ""
                              << ""
                              << ""
                              << "";
        // The same patient and kind as in the first row. Only the source LB differs, and that
        // alone keeps the bill untouched.
        QTest::newRow("a slip's record") << "1001"
                                         << "I"
                                         << ""
                                         << "LB"
                                         << ""
                                         << "";
    }

    void paymentsCreditTheBill()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, kind);
        QFETCH(QString, value8);
        QFETCH(QString, source);
        QFETCH(QString, bill);
        QFETCH(QString, revenue);
        // Takes the first letter of the row's name into the number, which gives OR7771iA for the
        // in-patient. The four names start with i, o, c and a; a new row needs another first
        // letter, or two rows would share a receipt number.
        const QString number = QStringLiteral("OR7771%1A").arg(QTest::currentDataTag()[0]);
        // Positions not set stay null. Those checked later are 3 for the amount, 7 and 12 for the
        // revenue, 11 for the patient's account, 13 for the item, 15 for the receipt number, 27
        // for the account number and 31 for the debit deposit flag.
        QStringList values(33);
        values[3] = QStringLiteral("250.5");
        values[5] = QStringLiteral("C");
        values[7] = value8;
        values[10] = QStringLiteral("12/21/2026");
        values[11] = idNum;
        values[12] = QStringLiteral("CP");
        values[13] = QStringLiteral("ITEM1");
        values[14] = kind;
        values[15] = number;
        values[16] = source;
        values[27] = QStringLiteral("C001");
        values[31] = QStringLiteral("True");
        call(QStringLiteral("billing..spCash_SavePayment_Discount_MOD"), values);
        // The ledger row is expected in all four cases, also where no bill is credited.
        Recordset row
                = c.OpenRecordset(QStringLiteral("SELECT Amount, IsDebitDeposit, TransDate FROM "
                                                 "billing.tbCashPaymentDetail WHERE RefNum = ?"),
                                  {number});
        QCOMPARE(row.Number(QStringLiteral("Amount")), 250.5);
        // The flag goes in as the text True and reads back as 1.
        QCOMPARE(row.Number(QStringLiteral("IsDebitDeposit")), 1.0);
        QVERIFY(!row.Text(QStringLiteral("TransDate")).isEmpty());
        // Looks in both bill tables, so that a credit written to the wrong one is noticed as well.
        for (const char *table : {"billing.tbBillDailyBill", "billing.tbBillOPDailyOut"}) {
            Recordset rs = c.OpenRecordset(
                    QStringLiteral("SELECT IDNum, RevenueID, ItemID, DRCR, Amount, AccountNum "
                                   "FROM %1 WHERE RefNum = ?")
                            .arg(QLatin1String(table)),
                    {number});
            // A table that is not the expected one must hold nothing for this receipt. For cash
            // and slip records this applies to both tables.
            if (bill != QLatin1String(table)) {
                QVERIFY(rs.Eof());
                continue;
            }
            QCOMPARE(rs.Text(QStringLiteral("IDNum")), idNum);
            QCOMPARE(rs.Text(QStringLiteral("RevenueID")), revenue);
            QCOMPARE(rs.Text(QStringLiteral("ItemID")), QStringLiteral("ITEM1"));
            QCOMPARE(rs.Text(QStringLiteral("DRCR")), QStringLiteral("C"));
            QCOMPARE(rs.Number(QStringLiteral("Amount")), 250.5);
            QCOMPARE(rs.Text(QStringLiteral("AccountNum")), QStringLiteral("C001"));
        }
    }

    // A temporary receipt is taken over once; an unknown one is refused.
    void temporaryReceiptTakenOver()
    {
        c.Execute(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Status) "
                                 "VALUES ('PR7770001A', '')"));
        // The number is passed with blanks around it and must still find the receipt stored
        // without them.
        call(QStringLiteral("Billing..spCash_CancelPR"),
             {QStringLiteral(" PR7770001A "), QStringLiteral("0001"), QStringLiteral("OR777009A")});
        // One query checks the whole take-over: status C, the number of the receipt that replaces
        // it, and a cancel date.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashORMaster WHERE "
                                      "RefNum = ? AND Status = 'C' AND AppliedORNumber = ? "
                                      "AND CancelDate IS NOT NULL"),
                       {QStringLiteral("PR7770001A"), QStringLiteral("OR777009A")}),
                 1);
        // The first number was taken over just above, the second was never on file; both calls
        // must throw.
        for (const char *pr : {"PR7770001A", "PR9999999Z"})
            QVERIFY_THROWS_EXCEPTION(
                    DbError,
                    call(QStringLiteral("Billing..spCash_CancelPR"),
                         {QLatin1String(pr), QStringLiteral("0001"), QStringLiteral("OR777010A")}));
    }

    // A statement failing inside the server after a procedure's first write: the procedure
    // keeps none of its writes, called alone or inside the caller's transaction, whose own
    // writes stay for its commit.
    void aProcedureKeepsAllItsWritesOrNone_data()
    {
        QTest::addColumn<bool>("payment"); // the payment ledger, else a receipt's adjustment
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("payment crediting the bill") << true << false;
        QTest::newRow("payment crediting the bill, in a transaction") << true << true;
        QTest::newRow("receipt number adjusted") << false << false;
        QTest::newRow("receipt number adjusted, in a transaction") << false << true;
    }

    void aProcedureKeepsAllItsWritesOrNone()
    {
        QFETCH(bool, payment);
        QFETCH(bool, inTransaction);
        // The two flags go into the number as 1 or 0, so each case has its own rows: a payment
        // outside a transaction is OR777310A.
        const QString number = QStringLiteral("OR7773%1%2A").arg(int(payment)).arg(int(inTransaction));
        ProcedureCall pc(payment ? QStringLiteral("billing..spCash_SavePayment_Discount_MOD")
                                 : QStringLiteral("billing..spCash_AdjustORNumber"));
        if (payment) {
            // An in-patient's payment: its ledger row, then the credit in the bill.
            QStringList values(33);
            values[3] = QStringLiteral("100");
            values[10] = QStringLiteral("12/21/2026");
            values[11] = QStringLiteral("1001");
            values[14] = QStringLiteral("I");
            values[15] = number;
            for (const QString &v : values)
                pc.Text(v);
            FailInsideServer(c, QStringLiteral("billing.tbBillDailyBill"), QStringLiteral("INSERT"));
        } else {
            // The header is renamed first, then the lines.
            c.Execute(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, Status) VALUES "
                                     "(?, '')"),
                      {number});
            c.Execute(QStringLiteral("INSERT INTO billing.tbCashChargeSlips (refnum, LineNo) "
                                     "VALUES (?, 1)"),
                      {number});
            pc.Text(number);
            // The lines are updated after the header, so the header's new number has already been
            // written when this fails.
            FailInsideServer(c, QStringLiteral("billing.tbCashChargeSlips"),
                             QStringLiteral("UPDATE"));
        }
        // Marks the caller's own write, made before the call and in the same transaction, to show
        // that undoing the procedure leaves it alone.
        const QString marker = number + QStringLiteral("-M");
        if (inTransaction) {
            c.BeginTrans();
            c.Execute(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum) VALUES (?)"),
                      {marker});
        }
        try {
            c.Execute(pc);
            QFAIL("The failure inside the server did not fail the call.");
        } catch (const DbError &e) {
            // Any other DbError, such as a wrong number of values, would also end up here, so the
            // text must show that it is the planned failure.
            QVERIFY2(e.Description().startsWith(InsideServerFailure), qPrintable(e.Description()));
        }
        // Commits although the call failed: the caller's transaction must still be open and usable
        // after the procedure's writes are undone.
        if (inTransaction)
            c.CommitTrans();
        // Has to come before the second call below, which would otherwise fail in the same way.
        StopFailingInsideServer(c);
        // For a payment the ledger row must be gone. For an adjusted number the header must be
        // found under its old number, which shows that the renaming was undone.
        if (payment)
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashPaymentDetail "
                                          "WHERE RefNum = ?"),
                           {number}),
                     0);
        else
            QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashORMaster "
                                          "WHERE RefNum = ?"),
                           {number}),
                     1);
        // The marker is there only if it was inserted, that is, in the cases with a transaction.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS N FROM billing.tbCashORMaster WHERE "
                                      "RefNum = ?"),
                       {marker}),
                 inTransaction ? 1 : 0);
        // Without the failure the same call keeps all its writes.
        c.Execute(pc);
        // Looks at the write that failed before: the credit in the bill, or the line under its
        // adjusted number. Adjusting puts an @ in front, so OR777300A becomes @OR777300A.
        QCOMPARE(count(payment ? QStringLiteral("SELECT count(*) AS N FROM billing.tbBillDailyBill "
                                                "WHERE RefNum = ?")
                               : QStringLiteral("SELECT count(*) AS N FROM "
                                                "billing.tbCashChargeSlips WHERE refnum = '@' || ?"),
                       {number}),
                 1);
    }
};

QTEST_MAIN(tst_receiptsaveprocs)
#include "tst_receiptsaveprocs.moc"
