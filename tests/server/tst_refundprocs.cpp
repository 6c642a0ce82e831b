// The embedded procedures of the refunds to doctors.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "server/Server.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

using namespace db;

namespace {

QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

class tst_refundprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    Connection c;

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
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    // The demo week's pending fees: not the numbered one, the cancelled receipt's or the
    // hospital's own lines; the over-deposit refund's fee among them; by date.
    void pendingLinesAndFilters()
    {
        const QStringList week = pending(day(-7), day(0));
        QCOMPARE(week,
                 QStringList({day(-3)
                                      + "|1001|SANTIAGO, ANTONIO LIM|3000|300|2700|Private Case|"
                                        "Aquino, Ramon Bautista|D001",
                              day(-2)
                                      + "|1002|VILLANUEVA, CARMEN TAN|4000|400|3600|House Case|"
                                        "Bernardo, Elena Castro|D002",
                              day(-2)
                                      + "|1002|VILLANUEVA, CARMEN TAN|5000|750|4250|Private Case|"
                                        "Castillo, Miguel Diaz|D003",
                              day(-1)
                                      + "|O2001|FLORES, GRACE UY|500|50|450||"
                                        "Aquino, Ramon Bautista|D001",
                              day(0)
                                      + "|1002|VILLANUEVA, CARMEN TAN|1200|180|1020|Private Case|"
                                        "Castillo, Miguel Diaz|D003"}));
        QCOMPARE(pending(day(-7), day(0), "d001").size(), 2);
        QCOMPARE(pending(day(-7), day(0), "", " 1002 ").size(), 3);
        QCOMPARE(pending(day(-7), day(0), "D003", "1002").size(), 2);
        QCOMPARE(pending(day(-2), day(-2)).size(), 2);
        QCOMPARE(pending(day(1), day(7)).size(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, pending("13/45/2024", day(0)));
    }

    // Two fees of one day, patient and doctor take one number each and leave the list; a
    // third call finds no line and says so.
    void voucherPerLine()
    {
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

    // The counter keeps one row, made when the table is empty.
    void counterRow()
    {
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
        c.Execute(QStringLiteral("DELETE FROM billing..tbCashNextVoucher"));
        call(QStringLiteral("Billing..spCash_UpdatNextVoucher"), {"RF00000001"});
        QCOMPARE(stored(), QStringList {"RF00000001"});
    }
};

QTEST_MAIN(tst_refundprocs)
#include "tst_refundprocs.moc"
