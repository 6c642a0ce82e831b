// The period report files on the demo rows of June 2025: each opened as its launcher opens
// it and printed; the PDF shows the rows that belong and the totals, and leaves out the
// rows that do not.
#include "../support/PdfText.h"
#include "../support/SignedInFixture.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens report files through ReportRunner, turns them into PDF text and searches that text for
// lines that must appear and lines that must not. files_data() supplies the cases: report file,
// database, parameters by position and the two lists of texts; files() runs the same steps on each
// of them. The database is opened and filled once, in initTestCase(), and the cases only read it.
// The expected totals therefore rest on the demo rows plus those of addOwnRows(), and one more
// June 2025 row can change several of them. init() sets the hospital and the report folder again
// before each case.
const QString Name = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");

} // namespace

class tst_periodreportfiles : public QObject
{
    Q_OBJECT

    SignedInFixture db;

    // Rows other tests count across the whole demo database stay with this test: the paid
    // assessment of OR0900001A, a credit memo returned on OR0900002A, a deposit request and a
    // discount-card pharmacy sale.
    void addOwnRows()
    {
        // The two lines of AS0900001 add up to its receipt: 250 + 530 = 780. AS0900002 has no
        // PaidORNumber, so its URINALYSIS line is the one the paid assessments report must leave
        // out.
        db.Exec(QStringLiteral(
                "INSERT INTO billing.tbCashAssessment (RefNum, TransDate, Recordstatus, Name, "
                "IDNum, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, "
                "PaidORNumber) VALUES ('AS0900001', '2025-06-10 08:30:00', 'P', 'DELA PAZ, "
                "ROMEO', 'O9001', 'LB', 'LB', 'LB001', 'COMPLETE BLOOD COUNT (CBC)', 1, 250, "
                "'OR0900001A'), ('AS0900001', '2025-06-10 08:30:00', 'P', 'DELA PAZ, ROMEO', "
                "'O9001', 'XR', 'XR', 'XR001', 'CHEST PA', 1, 530, 'OR0900001A'), ('AS0900002', "
                "'2025-06-10 08:45:00', NULL, 'DELA PAZ, ROMEO', 'O9001', 'LB', 'LB', 'LB002', "
                "'URINALYSIS', 1, 120, NULL)"));
        // The time of 16:45 matters: a period that ended at midnight at the start of June 30 would
        // lose this memo.
        db.Exec(QStringLiteral(
                "INSERT INTO billing.tbCashCreditAdvise (AdviseNo, ORNumber, Payee, RevenueID, "
                "RecordStatus, AdviseDate, Amount) VALUES ('CM0900001', 'OR0900002A', 'MACARAEG, "
                "LUZ', 'PH', 'R', '2025-06-30 16:45:00', 375.5)"));
        // ORNumber is NULL because this is a request without a receipt; the day's deposits list it
        // under its request number 901 instead.
        db.Exec(QStringLiteral(
                "INSERT INTO billing.tbCashAdvanceDeposit (IDNum, PatientName, Amount, ORNumber, "
                "TransDate, PaymentType, RequestNum, Status, RequestStatus, UserID) VALUES "
                "('9005', 'GALVEZ, MYRNA', 10000, NULL, '2025-06-13 11:00:00', 'CASH', 901, 0, "
                "NULL, '0001')"));
        // Two pieces at 100 give 200, less 20 is 180. With the demo sale of 500, 100 and 400, the
        // pharmacy discount reports total 700, 120 and 580.
        db.Exec(QStringLiteral(
                "INSERT INTO billing.tbPharmaCardStockcard (CardNum, ItemID, RefNum, Quantity, "
                "CardTypeID, Amount, Discount, NetAmount, DiscountRate, CashPrice, TransDate) "
                "VALUES ('PC-0901', 'PH0901', 'OR0900006A', 2, 'GOLD', 200, 20, 180, '10%', 100, "
                "'2025-06-14 10:00:00')"));
    }

private slots:
    // A QSKIP here skips the whole class, so the tool is looked for before any database work. The
    // rows go in last, through the opened connection.
    void initTestCase()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        db.Open(true);
        db.SignIn(QStringLiteral("0001"));
        addOwnRows();
    }

    // Qt calls this before each data row, not just once per test function, so a report cannot
    // start with state changed by the row before it.
    void init()
    {
        RuntimeState &st = State();
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        // CLIENT_REPORTS comes from the build and must be a string literal, because QStringLiteral
        // accepts nothing else.
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
    }

    // The parameter lists are positional and their length differs from report to report, so a
    // value added or dropped shifts the ones after it.
    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("shown"); // each found in the text
        QTest::addColumn<QStringList>("left"); // none of them found

        // The third value is the collector: this list makes the assessments report print "All
        // Encoders", while 0009 in the same place prints "Encoder: 0009".
        const QStringList june = {"06/01/2025", "06/30/2025", "", Name, Address};
        // The end carries a time so that rows of June 30 itself belong to the period. This list
        // has no collector, so name and address move up one place.
        const QStringList juneToEndOfDay = {"06/01/2025", "06/30/2025 23:59:59.99", Name, Address};
        // Both paid lines come under collector 0001: 530 + 250 = 780, counted as two lines.
        QTest::newRow("cash assessments paid, by collector")
                << "CashAssessmentReport.rpt"
                << "Billing" << june
                << QStringList {Name,
                                Address,
                                "06/01/2025 to 06/30/2025",
                                "All Encoders",
                                "OR0900001A AS0900001 DELA PAZ, ROMEO CHEST PA 530.00",
                                "Total 0001 780.00",
                                "Grand Total (2 lines) 780.00"}
                << QStringList {"URINALYSIS", "OR0000998A"};
        // The receipt belongs to 0001, so asking for 0009 must still print a report, with zero
        // lines and a total of 0.00.
        QTest::newRow("another collector: nothing")
                << "CashAssessmentReport.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/30/2025", "0009", Name, Address}
                << QStringList {"Encoder: 0009", "Grand Total (0 lines) 0.00"}
                << QStringList {"OR0900001A"};
        // Only the 4,200.00 paid by check belongs here; OR0900001A was paid in cash and stays out.
        QTest::newRow("checks")
                << "WithChecksReports.rpt"
                << "Billing" << june
                << QStringList {"OR0900002A MACARAEG, LUZ 118822 EASTPORT BANK 06/11/2025 4,200.00",
                                "Grand Total (1 checks) 4,200.00"}
                << QStringList {"OR0900001A"};
        QTest::newRow("credit memos to the last second of the period")
                << "CreditMemoReport.rpt"
                << "Billing" << juneToEndOfDay
                << QStringList {"CM0900001 OR0900002A MACARAEG, LUZ 06/30/2025 375.50",
                                "Grand Total (1 memos) 375.50"}
                << QStringList();
        // The same memo as in the row above with the end one day earlier, which shows that the end
        // date does the filtering.
        QTest::newRow("credit memos: the memo of the 30th falls outside a period to the 29th")
                << "CreditMemoReport.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/29/2025 23:59:59.99", Name, Address}
                << QStringList {"Grand Total (0 memos) 0.00"} << QStringList {"CM0900001"};
        QTest::newRow("refund vouchers")
                << "RefundVoucherReport.rpt"
                << "Billing" << juneToEndOfDay
                << QStringList {"RV0900001 06/15/2025 D0901 O9002 0099-1234-56 2025061 2,500.00 "
                                "250.00",
                                "Grand Total (1 vouchers) 2,500.00 250.00"}
                << QStringList();
        // The one row that reads the Inventory database. Its report takes a single day instead of
        // a period.
        QTest::newRow("pharmacy cash sales from the inventory's stock card")
                << "CashDailyIncomeSumm.rpt"
                << "Inventory" << QStringList {"06/10/2025"}
                << QStringList {"DAILY PHARMACY CASH SALES", "06/10/2025",
                                "OR0900003A PH0901 06/10/2025 2 96.25",
                                "Grand Total (1 sales) 96.25"}
                << QStringList();
        // The columns add up across and down: cash 780 + 3,000 = 3,780, checks 4,200, together
        // 7,980. The temporary receipt PR0900001A is not counted.
        QTest::newRow("cash register per day")
                << "DailyReportDetail_Kelb.rpt"
                << "Billing" << june
                << QStringList {"Date: 06/11/2025",
                                "OR0900002A MACARAEG, LUZ 0.00 4,200.00 0.00 4,200.00",
                                "Grand Total (3 receipts) 3,780.00 4,200.00 0.00 7,980.00"}
                << QStringList {"PR0900001A"};
        // Counts receipt lines, not receipts: 250 + 530 on the first and 4,200 on the second make
        // three lines and 4,980. The deposit receipt OR0900004A is left out.
        QTest::newRow("out-patient receipts with their lines")
                << "Issued_ORAll_OPD_Kelb.rpt"
                << "Billing" << june
                << QStringList {"OR Number: OR0900001A",
                                "DELA PAZ, ROMEO XR XR001 AS0900001 530.00",
                                "Total OR0900001A 780.00", "Grand Total (3 lines) 4,980.00"}
                << QStringList {"OR0900004A"};
        // Here the deposit does count, so the total is 780 + 4,200 + 3,000 = 7,980, against 4,980
        // in the out-patient list.
        QTest::newRow("official receipts in number order")
                << "Issued_ORAll_Kelb.rpt"
                << "Billing" << june
                << QStringList {"OR0900001A 06/10/2025 DELA PAZ, ROMEO CASH TRANS 0001 780.00",
                                "OR0900004A 06/13/2025 ESPIRITU, DANILO DEPOSIT 0001 3,000.00",
                                "Grand Total (3 receipts) 7,980.00"}
                << QStringList {"PR0900002A"};
        // The two lines of OR0900001A fall under different departments, LB with 250 and XR with
        // 530; with 4,200 of MS the total is 4,980.
        QTest::newRow("receipt lines by department")
                << "Issued_ORAll_Kelb_Departmental.rpt"
                << "Billing" << june
                << QStringList {"Department: LB", "OR0900001A DELA PAZ, ROMEO LB001 250.00",
                                "Total MS 4,200.00", "Grand Total (3 lines) 4,980.00"}
                << QStringList();
        QTest::newRow("payment records")
                << "ListofTransactions.rpt"
                << "Billing" << june
                << QStringList {"OR0900002A 06/11/2025 MACARAEG, LUZ MS C 0001 4,200.00",
                                "Grand Total (2 records) 4,980.00"}
                << QStringList {"OR0000999A"};
        // OR0900001A pays an assessment and OR0900004A is a deposit, so of the three receipts just
        // OR0900002A remains.
        QTest::newRow("other payments: no bill, deposit or assessment")
                << "OtherPayments.rpt"
                << "Billing" << june
                << QStringList {"OR0900002A 06/11/2025 MACARAEG, LUZ", "4,200.00",
                                "Grand Total (1 receipts) 4,200.00"}
                << QStringList {"OR0900001A", "OR0900004A"};
        // The detail adds up to 120.00 + 45.50 = 165.50. The totals by expense come from a
        // subreport, which files() has to open separately for this file.
        QTest::newRow("petty cash with its totals by expense")
                << "PettyCashReport.rpt"
                << "Billing" << june
                << QStringList {"PC-0901 06/12/2025 CITY SUPPLY BOND PAPER MS 120.00",
                                "Grand Total (2 lines) 165.50", "Totals by expense",
                                "Expense TR 45.50"}
                << QStringList {"PC-0001"};
        // The net is the gross less the discount: 5,250 - 1,050 = 4,200. The undiscounted LB001
        // line must not appear.
        QTest::newRow("schedule of discounts")
                << "ScheduleofDiscounts.rpt"
                << "Billing" << june
                << QStringList {"OR0900002A 06/11/2025 MACARAEG, LUZ MS001 SC 5,250.00 1,050.00 "
                                "4,200.00",
                                "Grand Total (1 lines) 5,250.00 1,050.00 4,200.00"}
                << QStringList {"LB001"};
        // The same discount grouped by code, so the count in the total is of codes and not of
        // receipt lines.
        QTest::newRow("summary of discounts")
                << "SummaryofDiscounts.rpt"
                << "Billing" << june
                << QStringList {"SC 1 5,250.00 1,050.00 4,200.00",
                                "Grand Total (1 codes) 5,250.00 1,050.00 4,200.00"}
                << QStringList();
        // The last four values are two ranges, OR0900001A to OR0900002A and OR0900004A alone. The
        // first gives NON-VAT 780 + 4,200 = 4,980, the second VAT 3,000. The receipts of 0001 are
        // expected although 0009 is passed, so the ranges decide what prints.
        QTest::newRow("two receipt ranges, totals per series")
                << "DailyCollectionReport_WithRangeOR.rpt"
                << "Billing" << QStringList {"",           "",           "0009",      "OR0900001A",
                                             "OR0900002A", "OR0900004A", "OR0900004A"}
                << QStringList {"Series: NON-VAT", "OR0900002A 06/11/2025 MACARAEG, LUZ 4,200.00",
                                "Total NON-VAT 4,980.00", "Total VAT 3,000.00",
                                "Grand Total (3 receipts) 7,980.00"}
                << QStringList();
        // Three kinds of entry share one total: a receipt of 3,000, the request of 10,000 that has
        // no receipt yet, and 800 for DC-0901, together 13,800.
        QTest::newRow("the day's deposits")
                << "ReportListOfDeposit.rpt"
                << "Billing" << QStringList {"06/13/2025", "Maria Reyes", Address}
                << QStringList {"Prepared by Maria Reyes", "OR0900004A ESPIRITU, DANILO 3,000.00",
                                "901 GALVEZ, MYRNA 10,000.00", "OR0900005A DC-0901 800.00",
                                "Grand Total (3 deposits) 13,800.00"}
                << QStringList();
        QTest::newRow("pharmacy discounts, detailed")
                << "Cashier_PharmaDiscount_Detail.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/30/2025", Name, Address}
                << QStringList {"Discount: 10%", "OR0900006A PH0901 06/14/2025 200.00 20.00 180.00",
                                "OR0900007A PH0902 06/14/2025 500.00 100.00 400.00",
                                "Grand Total (2 lines) 700.00 120.00 580.00"}
                << QStringList();
        // The total covers both discounts while the SC line shows one of them; the remaining 200,
        // 20 and 180 are those of the 10% sale.
        QTest::newRow("pharmacy discounts, summary")
                << "Cashier_PharmaDiscount_Summary.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/30/2025", Name, Address}
                << QStringList {"SC 1 500.00 100.00 400.00",
                                "Grand Total (2 discounts) 700.00 120.00 580.00"}
                << QStringList();
        // This row and the next are complements: PR0900001A is posted to OR0900002A and PR0900002A
        // is not, so each report must leave out the receipt that the other one shows.
        QTest::newRow("outstanding temporary receipts")
                << "OutstandingTR.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/30/2025", Address}
                << QStringList {"PR0900002A BAUTISTA, NOEL 0001 650.00",
                                "Grand Total (1 receipts) 650.00"}
                << QStringList {"PR0900001A"};
        QTest::newRow("posted temporary receipts")
                << "PostedTR.rpt"
                << "Billing" << QStringList {"06/01/2025", "06/30/2025", Address}
                << QStringList {"PR0900001A MACARAEG, LUZ OR0900002A 1,500.00",
                                "Grand Total (1 receipts) 1,500.00"}
                << QStringList {"PR0900002A"};
    }

    void files()
    {
        QFETCH(QString, file);
        QFETCH(QString, database);
        QFETCH(QStringList, values);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        // The values go to the report as text, dates included, in the order of the row.
        QVariantList params;
        for (const QString &v : values)
            params << v;
        ReportRunner::OpenReport(database, State().ReportPath + QStringLiteral("\\") + file,
                                 params);
        // The subreport takes just the two dates and the collector, the first three values,
        // without name and address. The call names no report file, so it has to follow OpenReport,
        // and it has to come before the text is taken.
        if (file == QLatin1String("PettyCashReport.rpt"))
            ReportRunner::OpenSubreportWithLogOn(QStringLiteral("PettyCashSub"), params.mid(0, 3));
        const auto rpt = State().CurrentReport;
        // Stops the row here if no report was opened, since the next line dereferences it.
        QVERIFY(rpt);
        const QString text = testsupport::ReportPdfText(*rpt);
        // The search is by substring, so an unexpected extra row would not fail these lines by
        // itself; the counts and sums in the "Grand Total" texts catch it. On failure the message
        // carries the whole report text.
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
        for (const QString &s : left)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
    }
};

QTEST_MAIN(tst_periodreportfiles)
#include "tst_periodreportfiles.moc"
