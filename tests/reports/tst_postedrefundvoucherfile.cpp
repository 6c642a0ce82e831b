// The posted refund vouchers of one batch, printed from rows the test saves in two
// batches: only the asked batch's vouchers, each with its doctor, and the batch's totals.
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/SignedInFixture.h"

#include <QtTest>

// Prints the posted refund voucher report for a batch number and checks the text of its PDF.
// initTestCase() saves four vouchers once, three in batch 2027031 and one in 2027032, and the
// tests only read them. Both tests go through print(), which opens the report and returns its
// text, so they differ just in the batch they ask for.
class tst_postedrefundvoucherfile : public QObject
{
    Q_OBJECT

    SignedInFixture db;

    // The batch is the last of the four positional values, after the hospital's name, its address
    // and the preparer. Needs the report folder that initTestCase() puts into State().
    QString print(const QString &batch)
    {
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath
                                         + QStringLiteral("\\rptPostedRefundVoucher.rpt"),
                                 {QStringLiteral("Riverside General Hospital"),
                                  QStringLiteral("1200 Harbor Road, Riverside City"),
                                  QStringLiteral("Maria Reyes"), batch});
        return testsupport::ReportPdfText(*State().CurrentReport);
    }

private slots:
    void initTestCase()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        db.Open(true);
        db.SignIn(QStringLiteral("0001"));
        // There is no init() here, so this one setting has to last for both tests.
        State().ReportPath = QStringLiteral(CLIENT_REPORTS);
        // D099 is no doctor on file: the voucher still prints, under its code.
        db.Exec(QStringLiteral(
                "INSERT INTO billing.tbRefundVoucher (VoucherNum, DoctorID, IDNum, RefundAmount, "
                "AccountNum, WTaxAmount, WTaxRate, VATRate, DateIssue, BatchNo) VALUES "
                "('RV0990001', 'D001', 'O9901', 1500, '1001-2233', 150, 10, 0, "
                "'2027-03-02 00:00:00', '2027031'), "
                "('RV0990002', 'D003', '9902', 2000.5, '1001-4455', 300.08, 15, 0.12, "
                "'2027-03-03 00:00:00', '2027031'), "
                "('RV0990003', 'D099', 'O9903', 750, NULL, NULL, NULL, NULL, "
                "'2027-03-04 00:00:00', '2027031'), "
                "('RV0990004', 'D002', 'O9904', 9999, '1001-6677', 999.9, 10, 0, "
                "'2027-03-05 00:00:00', '2027032')"));
    }

    // The last column is the refund less the tax: 1,500 - 150 = 1,350 and 2,000.50 - 300.08 =
    // 1,700.42. The VAT rate of 0.12 is printed but does not change the net. The NULL tax and
    // rates of RV0990003 print as 0.00 and leave its 750 whole, so the nets add up to 3,800.42.
    void oneBatch()
    {
        const QString text = print(QStringLiteral("2027031"));
        const QStringList shown = {
                "Riverside General Hospital",
                "1200 Harbor Road, Riverside City",
                "POSTED REFUND VOUCHERS",
                "Batch No. 2027031",
                "RV0990001 03/02/2027 D001 DR. AQUINO, RAMON O9901 1001-2233 1,500.00 10.00 150.00 "
                "0.00 1,350.00",
                "RV0990002 03/03/2027 D003 DR. CASTILLO, MIGUEL 9902 1001-4455 2,000.50 15.00 "
                "300.08 0.12 1,700.42",
                "RV0990003 03/04/2027 D099 O9903 750.00 0.00 0.00 0.00 750.00",
                "Total (3 vouchers) 4,250.50 450.08 3,800.42",
                "Prepared by: Maria Reyes",
        };
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
        // RV0990004 is the voucher of the other batch, and its 9,999 would also spoil the total.
        for (const char *s : {"RV0990004", "RV0900001", "BERNARDO"})
            QVERIFY2(!text.contains(QLatin1String(s)), s);
    }

    // A batch text that names no batch prints the headings and a zero total.
    void unknownBatch()
    {
        // 2027 is the beginning of both saved batch numbers, so a report that matched by prefix
        // would print vouchers here. The batch must match as a whole.
        const QString text = print(QStringLiteral("2027"));
        QVERIFY(text.contains(QStringLiteral("Batch No. 2027")));
        QVERIFY(text.contains(QStringLiteral("Total (0 vouchers)")));
        // This prefix is common to the four vouchers saved above, so one check rules them all out.
        QVERIFY(!text.contains(QStringLiteral("RV09900")));
    }
};

QTEST_MAIN(tst_postedrefundvoucherfile)
#include "tst_postedrefundvoucherfile.moc"
