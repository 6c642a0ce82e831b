// The embedded loyalty procedures: a bill's loyalty figures, and the points a receipt
// records, redeems and clears on patients' and doctors' cards as the card readers sum them.
#include "platform/db/Connection.h"
#include "server/Server.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;

// Checks the loyalty procedures by calling them and then reading the tables they write, on one
// embedded demo database shared by all slots. Points are kept as signed rows, and a balance is the
// sum of a card's rows. The card test therefore notes the sums before it starts and compares the
// changes, whatever the demo data already holds.
class tst_loyaltyprocs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    Connection c;

    // The query must have one placeholder, for the key, and name its result S. A sum without GROUP
    // BY returns one row even if nothing matches, so there is no check for Eof.
    double sum(const QString &sql, const QString &key)
    {
        return c.OpenRecordset(sql, {key}).Number(QStringLiteral("S"));
    }
    // Adds up the card's rows over all receipts: earned points count as positive, redeemed ones as
    // negative.
    double cardPoints(const QString &card)
    {
        return sum(QStringLiteral("SELECT sum(Points) AS S FROM BILLING..CardTransaction "
                                  "WHERE CardNumber = ?"),
                   card);
    }

private slots:
    // Opens the demo data in a fresh temporary directory, so points written here never reach a
    // later run.
    void initTestCase()
    {
        server::Install();
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
    }

    // Services leave out doctors' fees; payments and deposits are no discounts.
    void billLoyalty_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("services");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("loyalty");
        QTest::newRow("in-patient with a deposit") << "1001" << true << 8200.0 << 0.0 << 8200.0;
        // Loyalty is what remains of the services after the discount: 10800 - 800 = 10000. In the
        // row above nothing is taken off for the deposit, and all 8200 count.
        QTest::newRow("in-patient with a discount")
                << "1002" << true << 10800.0 << 800.0 << 10000.0;
        QTest::newRow("out-patient with a fee") << "O2001" << true << 350.0 << 0.0 << 350.0;
        // No row is expected for this number, so the three zeros are never compared.
        QTest::newRow("not admitted") << "9999" << false << 0.0 << 0.0 << 0.0;
    }

    void billLoyalty()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, found);
        QFETCH(double, services);
        QFETCH(double, discount);
        QFETCH(double, loyalty);
        const Recordset rs
                = c.Execute(ProcedureCall(
                                    QStringLiteral("BILLING..sp_KOLP_ComputeHospitalBill_Loyalty"))
                                    .Text(idNum))
                          .First();
        // Whether a row came back is checked first; for an unknown number the test ends here, as
        // there are no figures to read.
        QCOMPARE(!rs.Eof(), found);
        if (!found)
            return;
        QCOMPARE(rs.Number(QStringLiteral("Services")), services);
        QCOMPARE(rs.Number(QStringLiteral("Discount")), discount);
        QCOMPARE(rs.Number(QStringLiteral("Loyalty")), loyalty);
    }

    // The revenue flag typed lines carry: laboratory and x-ray earn points.
    void revenueForLoyaltyPoints_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("flag");
        QTest::newRow("laboratory") << "LB" << "Y";
        QTest::newRow("x-ray, lower case") << "xr" << "Y";
        QTest::newRow("hospital bill") << "HB" << "";
        QTest::newRow("not on file") << "ZZ" << "";
    }

    void revenueForLoyaltyPoints()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, flag);
        // The function is worked out once for each row of tbHospitalInfo, so that table must hold
        // a row for any answer to come back, even for a code that is not on file.
        const Recordset rs = c.OpenRecordset(
                QStringLiteral("SELECT dbo.fn_RevenueForLoyaltyPoints(?) AS WithLoyalty FROM "
                               "PATIENT_DATA..tbHospitalInfo"),
                {revenue});
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Text(QStringLiteral("WithLoyalty")), flag);
    }

    // A receipt earns, redeems and is cleared under its number; the doctor's card loses the
    // points redeemed on it.
    void cardRows()
    {
        const double patientBefore = cardPoints(QStringLiteral("100001"));
        const double doctorBefore = sum(QStringLiteral("SELECT sum(HospitalPoints) AS S FROM "
                                                       "BILLING..DoctorsLoyaltyTrans WHERE "
                                                       "DoctorID = ?"),
                                        QStringLiteral("D001"));
        // Earns 120.50 points on card 100001 under receipt OR777100A. The redemption below uses
        // the same receipt number, so that both rows can be cleared together later.
        c.Execute(ProcedureCall(QStringLiteral("BILLING..spCash_Insert_CardTransaction"))
                          .Text(QStringLiteral("100001"))
                          .Text(QStringLiteral("1001"))
                          .Text(QStringLiteral("0001"))
                          .Number(QStringLiteral("120.50"))
                          .Text(QStringLiteral("OR777100A"))
                          .Text(QStringLiteral("100001")));
        // The 1500 points are passed as a positive number, and the procedure stores them as
        // negative.
        c.Execute(ProcedureCall(QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct"))
                          .Text(QStringLiteral("100001"))
                          .Text(QStringLiteral("1001"))
                          .Text(QStringLiteral("0001"))
                          .Text(QStringLiteral("OR777100A"))
                          .Text(QStringLiteral("100001"))
                          .Number(QStringLiteral("1500.00")));
        // A card that held 2000 points would now stand at 2000 + 120.5 - 1500 = 620.5.
        QCOMPARE(cardPoints(QStringLiteral("100001")), patientBefore + 120.5 - 1500);
        // Both rows carry this receipt number; Points < 0 picks the redemption.
        const Recordset row = c.OpenRecordset(QStringLiteral(
                "SELECT HospNum, IDNum, UserID, TransDate FROM billing.CardTransaction "
                "WHERE RefNum = 'OR777100A' AND Points < 0"));
        // Joins the three fields so that one comparison covers them: 100001, 1001 and 0001.
        QCOMPARE(row.Text(QStringLiteral("HospNum")) + row.Text(QStringLiteral("IDNum"))
                         + row.Text(QStringLiteral("UserID")),
                 QStringLiteral("10000110010001"));
        // None of the values passed was a date, so the procedure must have filled this in itself.
        QVERIFY(!row.Fields(QStringLiteral("TransDate")).IsNull());

        // Redeems 300 hospital points of doctor D001, again given as a positive number and stored
        // as negative.
        c.Execute(ProcedureCall(QStringLiteral("BILLING..spDoctors_LoyaltyRedeem"))
                          .Text(QStringLiteral("D001"))
                          .Text(QStringLiteral("1001"))
                          .Text(QStringLiteral("I"))
                          .Text(QStringLiteral("OR777100A"))
                          .Text(QStringLiteral("DL"))
                          .Number(QStringLiteral("300.00"))
                          .Number(QStringLiteral("0.00")));
        QCOMPARE(sum(QStringLiteral("SELECT sum(HospitalPoints) AS S FROM "
                                    "BILLING..DoctorsLoyaltyTrans WHERE RefNum = ?"),
                     QStringLiteral("OR777100A")),
                 -300.0);
        // The sum by receipt shows that the row carries the receipt's number, and this one that it
        // counts against the right doctor.
        QCOMPARE(sum(QStringLiteral("SELECT sum(HospitalPoints) AS S FROM "
                                    "BILLING..DoctorsLoyaltyTrans WHERE DoctorID = ?"),
                     QStringLiteral("D001")),
                 doctorBefore - 300);

        // Clearing the receipt's number leaves the card's other rows.
        c.Execute(ProcedureCall(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct"))
                          .Text(QStringLiteral("OR777100A")));
        // The sum is back at its starting value, so the call has removed the earned 120.5 as well
        // as the redeemed 1500, although its name speaks only of the deduction.
        QCOMPARE(cardPoints(QStringLiteral("100001")), patientBefore);
    }
};

QTEST_MAIN(tst_loyaltyprocs)
#include "tst_loyaltyprocs.moc"
