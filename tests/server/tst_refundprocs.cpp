// The embedded procedures of the refunds to doctors.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/Server.h"
#include "server/procs/refunds.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

using namespace db;

// The tests share one demo database in a temporary folder, opened once, so rows that one test
// inserts are still there for the next. The tests that list fees stay apart by date: the demo week
// of December 2026, 10 March 2024 and 2 April 2024. A new test that adds fees needs dates of its
// own, or the exact lists expected here change.
class tst_refundprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it: the connection closes its files before
    // QTemporaryDir removes them.
    Connection c;

    // Sends every value as text in the order given, which is the order of the procedure's
    // parameters, and hands back the first recordset of the result.
    Recordset call(const QString &procedure, const QStringList &values)
    {
        ProcedureCall pc(procedure);
        for (const QString &v : values)
            pc.Text(v);
        return c.Execute(pc).First();
    }

    // "date|patient|name|fee|tax|net|class|doctor name|doctor" per listed line.
    QStringList pending(const QString &from, const QString &to, const QString &doctor = {},
                        const QString &patient = {})
    {
        QStringList out;
        Recordset rs = call(QStringLiteral("billing..sp_Bill_xDoctorsReport"),
                            {from, to, doctor, patient});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells {rs.Fields("TransDate").AsDate().date().toString("MM/dd/yyyy")};
            for (const char *f : {"IDNum", "PxName", "Amount", "WithHoldingTax", "NetAmount",
                                  "PatientClass", "DoctorName", "ItemID"})
                cells << rs.Text(QString::fromLatin1(f));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        server::Install();
        // Demo=True brings the fees of the December week and the counter value RF00000123 that the
        // tests below start from.
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    // The demo week's pending fees: not the numbered one, the cancelled receipt's or the
    // hospital's own lines; by date. The over-deposit refund's fees count; an item that is
    // no doctor does not.
    void pendingLinesAndFilters()
    {
        const QString from = QStringLiteral("12/14/2026");
        const QString to = QStringLiteral("12/21/2026");
        // Net is the fee less the tax: 4000 - 400 = 3600, 2500 - 375 = 2125 and 3000 - 300 = 2700.
        // The third line has no patient class, which leaves two bars side by side.
        const QStringList week {
                "12/20/2026|1002|VILLANUEVA, CARMEN TAN|4000|400|3600|House Case|"
                "Bernardo, Elena Castro|D002",
                "12/20/2026|1002|VILLANUEVA, CARMEN TAN|2500|375|2125|Private Case|"
                "Castillo, Miguel Diaz|D003",
                "12/21/2026|1001|SANTIAGO, ANTONIO LIM|3000|300|2700||Aquino, Ramon Bautista|D001"};
        QCOMPARE(pending(from, to), week);
        // The doctor filter ignores case and, on the next line, the patient filter ignores blanks
        // around the number.
        QCOMPARE(pending(from, to, "d001"), QStringList {week.at(2)});
        QCOMPARE(pending(from, to, "", " 1002 "), week.mid(0, 2));
        QCOMPARE(pending(from, to, "D003", "1002"), QStringList {week.at(1)});
        // Both ends of the range count, so the same date twice lists that one day.
        QCOMPARE(pending("12/21/2026", "12/21/2026"), QStringList {week.at(2)});
        QVERIFY(pending("12/22/2026", "12/31/2026").isEmpty());
        // Month 13 must raise an error; an empty list would look like a period without fees.
        QVERIFY_THROWS_EXCEPTION(DbError, pending("13/45/2024", to));

        // The two rows differ only in ItemID, so what keeps XX99 out of the list is that it is no
        // doctor. The insert gives no tax, yet the D002 line must show 80 and a net of 720.
        for (const char *item : {"D002", "XX99"})
            c.Execute(QStringLiteral("INSERT INTO billing..tbCashPaymentDetail (Amount, DrCr, "
                                     "CutOffDate, IDNum, RevenueID, ItemID, RefNum, TransDate) "
                                     "VALUES (800, 'P', '2026-12-21', '1001', 'PO', ?, "
                                     "'OR0000994A', '2026-12-21 15:00:00')"),
                      {QString::fromLatin1(item)});
        QCOMPARE(pending("12/21/2026", "12/21/2026"),
                 QStringList({week.at(2),
                              "12/21/2026|1001|SANTIAGO, ANTONIO LIM|800|80|720||"
                              "Bernardo, Elena Castro|D002"}));
    }

    // Two fees of one day, patient and doctor take one number each and leave the list; a
    // third call finds no line and says so.
    void voucherPerLine()
    {
        // The rows are alike in everything the insert sets, so the procedure cannot tell them
        // apart by its filter values and must still number just one per call.
        for (int k = 0; k < 2; ++k)
            c.Execute(QStringLiteral(
                    "INSERT INTO billing..tbCashPaymentDetail (Amount, DrCr, CutOffDate, IDNum, "
                    "ItemID, RefNum, TransDate) VALUES (700, 'P', '2024-03-10', '1003', 'D004', "
                    "'OR0000990A', '2024-03-10 10:00:00')"));
        QCOMPARE(pending("03/10/2024", "03/10/2024").size(), 2);
        for (const QString number : {"RF00000500", "RF00000501"})
            call(QStringLiteral("Billing..spCash_UpdateVoucherNo"),
                 {number, "03/10/2024", "03/10/2024", "1003", "D004", "03/15/2024"});
        QVERIFY(pending("03/10/2024", "03/10/2024").isEmpty());
        Recordset rs = c.OpenRecordset(
                QStringLiteral("SELECT VoucherNo, VoucherDate FROM billing..tbCashPaymentDetail "
                               "WHERE IDNum = '1003' AND ItemID = 'D004' ORDER BY VoucherNo"));
        QCOMPARE(rs.Text("VoucherNo"), QStringLiteral("RF00000500"));
        QCOMPARE(rs.Fields("VoucherDate").AsDate().date(), QDate(2024, 3, 15));
        rs.MoveNext();
        QCOMPARE(rs.Text("VoucherNo"), QStringLiteral("RF00000501"));
        QVERIFY_THROWS_EXCEPTION(
                DbError,
                call(QStringLiteral("Billing..spCash_UpdateVoucherNo"),
                     {"RF00000502", "03/10/2024", "03/10/2024", "1003", "D004", "03/15/2024"}));
    }

    // The tax withheld from a fee: an assessment line carries it; a typed line's tax is a
    // cash-side "66" record of the receipt, which counts once, on the doctor's first line,
    // and is itself no fee line.
    void feeTax()
    {
        // Both D001 fees are stored with a tax of 0, while D002 carries its 120 in the row. The
        // two "66" records hold -150 and 150, which would cancel out if both were added; the
        // expected tax is 150, on the 2000 line only.
        const char *rows[] = {
                "(2000, 'P', 'LB', '1003', 'D001', 0, 'OR0000980A', '2024-04-02', '2024-04-02 "
                "09:00:00')",
                "(500, 'P', 'LB', '1003', 'D001', 0, 'OR0000980A', '2024-04-02', '2024-04-02 "
                "09:00:00')",
                "(-150, 'P', '66', 'CASH', 'D001', 0, 'OR0000980A', '2024-04-02', '2024-04-02 "
                "09:00:00')",
                "(150, 'P', '66', '1003', 'D001', 0, 'OR0000980A', '2024-04-02', '2024-04-02 "
                "09:00:00')",
                "(1200, 'P', 'LB', '1003', 'D002', 120, 'OR0000980A', '2024-04-02', '2024-04-02 "
                "09:00:00')",
        };
        for (const char *r : rows)
            c.Execute(QStringLiteral("INSERT INTO billing..tbCashPaymentDetail (Amount, DrCr, "
                                     "RevenueID, IDNum, ItemID, WithholdingTax, RefNum, "
                                     "CutOffDate, TransDate) VALUES %1")
                              .arg(QLatin1String(r)));
        // The query is the embedded server's own text: it runs inside a procedure.
        ProcedureRegistry::Instance().Register(
                QStringLiteral("test..feeLines"), 1, [](ProcedureContext &ctx) {
                    // The fee query goes in as a sub-select, so the receipt number can be bound as
                    // a parameter and the lines sorted by LineID, which follows the order of the
                    // inserts above.
                    ctx.AddRecordset(
                            ctx.Query(QStringLiteral("SELECT ItemID, Amount, FeeTax FROM (%1) AS f "
                                                     "WHERE f.RefNum = ? ORDER BY f.LineID")
                                              .arg(server::DoctorsFeeLines()),
                                      {ctx.Text(0)}));
                });
        QStringList lines;
        for (Recordset rs = call(QStringLiteral("test..feeLines"), {"OR0000980A"}); !rs.Eof();
             rs.MoveNext())
            lines << rs.Text("ItemID") + '|' + rs.Text("Amount") + '|' + rs.Text("FeeTax");
        QCOMPARE(lines, QStringList({"D001|2000|150", "D001|500|0", "D002|1200|120"}));
        QCOMPARE(pending("04/02/2024", "04/02/2024").size(), 3);
    }

    // The counter keeps one row, made when the table is empty.
    void counterRow()
    {
        // Returns every row of the table, so comparing with a list of one also proves that no
        // second row was added.
        auto stored = [this] {
            QStringList out;
            for (Recordset rs = c.OpenRecordset(
                         QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"));
                 !rs.Eof(); rs.MoveNext())
                out << rs.Text("NextVoucherNo");
            return out;
        };
        QCOMPARE(stored(), QStringList {"RF00000123"});
        call(QStringLiteral("Billing..spCash_UpdatNextVoucher"), {"RF00000126"});
        QCOMPARE(stored(), QStringList {"RF00000126"});
        // With the table empty an UPDATE alone would change nothing, so the call has to insert the
        // row.
        c.Execute(QStringLiteral("DELETE FROM billing..tbCashNextVoucher"));
        call(QStringLiteral("Billing..spCash_UpdatNextVoucher"), {"RF00000001"});
        QCOMPARE(stored(), QStringList {"RF00000001"});
    }
};

QTEST_MAIN(tst_refundprocs)
#include "tst_refundprocs.moc"
