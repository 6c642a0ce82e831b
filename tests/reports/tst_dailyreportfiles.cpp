// The daily report files on the demo cashier day of 03/04/2027: each opened with its
// launcher's values in order (and its subreports with theirs) and printed to PDF.
#include "../support/EntryScreen.h"
#include "../support/PdfText.h"
#include "../support/ReceiptDay.h"
#include "../support/SignedInFixture.h"
#include "../support/TypedLines.h"
#include "../support/XlsCells.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "services/ReportRunner.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Passed to the reports as a value and also looked for in their text, which shows that the value
// reached the page.
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");

// A subreport to open after the main report: its name, then its values.
using Subreports = QList<QVariantList>;

} // namespace

// addColumn and QFETCH carry the value in a QVariant, which needs the type registered. The macro
// has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Subreports)

class tst_dailyreportfiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // The report file opened with its launcher's values, then its subreports with theirs.
    static void open(const QString &file, const QVariantList &values, const Subreports &subreports)
    {
        // The main report comes first, since the subreport calls name no report and work on the
        // one just opened. Values are matched by position, so their order in the data rows
        // matters.
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"),
                                         State().ReportPath + QStringLiteral("\\") + file, values);
        // Taken by copy because takeFirst() removes the name. From {"CHECKS", day, "", "", "0001"}
        // the name is "CHECKS", and the four values left go to the subreport in that order.
        for (QVariantList sub : subreports) {
            const QString name = sub.takeFirst().toString();
            ReportRunner::OpenSubreportWithLogOn(name, sub);
        }
    }

private slots:
    void initTestCase()
    {
        // A skip here skips all the tests of the class, as nearly all of them read the printed
        // text.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext is not installed");
    }
    void init()
    {
        // Runs for each data row too, so receipts added by one test or row do not reach the next
        // one's totals.
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
        State().HospitalName = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
        State().HospitalAddress = Address;
        State().ReportPath = QStringLiteral(CLIENT_REPORTS);
    }
    void cleanup()
    {
        // The report is released before the fixture and its database. ResetState comes last and
        // clears the names and paths set in init.
        State().CurrentReport.reset();
        m_db.reset();
        ResetState();
    }

    // What each file prints on the demo day: texts that must show and texts that must
    // not. The day: 8 receipts kept (17,070.00: cash 11,570.00, check 3,000.00, card
    // 2,500.00), OR0000804A cancelled, OR0000805A adjusted from 1,200.00 to 1,020.00.
    void renders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<Subreports>("subreports");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");

        // Reports take dates as MM/dd/yyyy text. It is also the form in which they print them, so
        // the same string serves as value and as expected text.
        const QString day = QStringLiteral("03/04/2027");
        const QString all = QStringLiteral("All Shifts");
        // The second and third values narrow the report to an encoder and a shift; left empty they
        // mean all, printed as "All Encoders All Shifts". The sixth is only the caption of the
        // shift, so it has to be given to match the third.
        const QVariantList summary {day, "", "", Address, "0001", all, day};
        const QVariantList detailed {day, "", "", Address, "0001", all};
        // The fifth week is split off: four amounts, then five captions, then the fifth amount at
        // the very end. So "Week 1" prints 100.50 and "Week 5" prints 500.00; moving the 500 next
        // to the 400 would shift all the captions.
        const QVariantList month {"03/01/2027", "",       "",       "0001",   "03/31/2027",
                                  100.5,        200,      300,      400,      "Week 1",
                                  "Week 2",     "Week 3", "Week 4", "Week 5", 500};
        // Each list starts with the subreport's name. The order of values differs between them:
        // the first two take the day first, Summary takes it last.
        const Subreports perDept {{"CHECKS", day, "", "", "0001"},
                                  {"CREDIT CARD", day, "", "", "0001"},
                                  {"Summary", "", "", "0001", day}};
        // As perDept with the end date added at the end of each list.
        const Subreports perRange {{"CHECKS", "03/01/2027", "", "", "0001", "03/31/2027"},
                                   {"CREDIT CARD", "03/01/2027", "", "", "0001", "03/31/2027"},
                                   {"Summary", "", "", "0001", "03/01/2027", "03/31/2027"}};
        // The cancelled payor and the amount before the adjustment. Usable only where 1,200.00 has
        // no other reason to appear: the detailed reports print it as the gross of 1,020.00, so
        // their rows rule out the name alone.
        const QStringList cancelled {"MARCELO", "1,200.00"};

        // The collectors' totals must add up to the grand total: cash 2,570.00 + 9,000.00 =
        // 11,570.00, and overall 5,570.00 + 11,500.00 = 17,070.00. The adjusted receipt appears
        // with its new 1,020.00. No Month subreport is opened, so its heading must be missing.
        QTest::newRow("summary")
                << "DailyCollectionReport.rpt" << summary << Subreports {}
                << QStringList {"DAILY COLLECTION REPORT",
                                Address,
                                "03/04/2027 All Encoders All Shifts",
                                "Collector: 0001 Maria Reyes",
                                "OR0000801A BAUTISTA, LORNA 950.00 0.00 0.00 950.00",
                                "OR0000802A VILLANUEVA, CARMEN TAN 0.00 3,000.00",
                                "OR0000805A TORRES, ELMER 1,020.00 0.00 0.00 1,020.00",
                                "Total of 0001 2,570.00 3,000.00 0.00 5,570.00",
                                "Total of 0002 9,000.00 0.00 2,500.00 11,500.00",
                                "GRAND TOTAL (8 receipts) 11,570.00 3,000.00 "
                                "2,500.00 17,070.00"}
                << cancelled + QStringList {"MONTH TO DATE"};
        // Encoder 0002 in shift 2 leaves two receipts, 2,500.00 by card and 700.00, which make
        // 3,200.00.
        QTest::newRow("summary, one collector and shift")
                << "DailyCollectionReport.rpt"
                << QVariantList {day, "0002", "2", Address, "0001", "Shift 2", day} << Subreports {}
                << QStringList {"Encoder 0002 Shift 2", "FLORES", "CRUZ, DANTE",
                                "GRAND TOTAL (2 receipts)", "3,200.00"}
                << cancelled + QStringList {"BAUTISTA", "SANTIAGO", "NAVARRO"};
        // The overnight shift's evening and morning halves.
        QTest::newRow("summary, evening half")
                << "DailyCollectionReport.rpt"
                << QVariantList {day, "", "P", Address, "0001", "10:00 PM - 12:00 AM", day}
                << Subreports {}
                << QStringList {"SANTIAGO, ANTONIO LIM", "GRAND TOTAL (1 receipts)"}
                << QStringList {"NAVARRO", "BAUTISTA"};
        // "A" selects the part after midnight. The report is still asked for 03/04, as a receipt
        // of the overnight shift belongs to the day the shift began.
        QTest::newRow("summary, morning half")
                << "DailyCollectionReport.rpt"
                << QVariantList {day, "", "A", Address, "0001", "12:00 AM - 06:00 AM", day}
                << Subreports {} << QStringList {"NAVARRO, PIA 300.00", "GRAND TOTAL (1 receipts)"}
                << QStringList {"SANTIAGO", "BAUTISTA"};
        // The subreport's name is put in front of the fifteen values, in the shape open() takes
        // apart. The month's total equals the day's here.
        QTest::newRow("summary with the month")
                << "DailyCollectionReport.rpt" << summary
                << Subreports {QVariantList {"Month"} + month}
                << QStringList {"MONTH TO DATE 03/01/2027 - 03/31/2027 17,070.00", "Week 1 100.50",
                                "Week 4 400.00", "Week 5 500.00"}
                << cancelled;
        // 1,800.00 of the 8,000.00 receipt is listed as over-deposit. The grand total still counts
        // 8 receipts, so the section adds information and no ninth receipt.
        QTest::newRow("summary with over-deposits")
                << "DailyCollectionReport_withOD.rpt" << summary << Subreports {}
                << QStringList {"GRAND TOTAL (8 receipts)", "OVER DEPOSITS",
                                "OR0000806A SANTIAGO, ANTONIO LIM 8,000.00 1,800.00",
                                "Total Over Deposits 1,800.00"}
                << cancelled + QStringList {"MONTH TO DATE"};

        // Common to the detailed layouts. Lines read gross, discount, net: 500.00 - 50.00 = 450.00
        // and 1,200.00 - 180.00 = 1,020.00. Those two discounts make the 230.00 between 17,300.00
        // and 17,070.00, so the net total agrees with the summary.
        const QStringList lines {"OR0000801A BAUTISTA, LORNA CASH TRANS Cash 950.00",
                                 "XR CHEST PA 500.00 50.00 450.00",
                                 "OR0000803A FLORES, GRACE UY CASH TRANS Card 2,500.00",
                                 "US WHOLE ABDOMEN ULTRASOUND 1,200.00 180.00 1,020.00",
                                 "GRAND TOTAL 17,300.00 230.00 17,070.00"};
        // Collector 0001 has both discounts: 5,800.00 - 230.00 = 5,570.00, the same figure as in
        // the summary.
        QTest::newRow("detailed") << "DailyCollectionReportDetailed.rpt" << detailed
                                  << Subreports {}
                                  << lines + QStringList {"Total of 0001 5,800.00 230.00 5,570.00"}
                                  << QStringList {"MARCELO", "SKULL"};
        QTest::newRow("detailed with over-deposits")
                << "DailyCollectionReportDetailed_withOD.rpt" << detailed << Subreports {}
                << lines + QStringList {"OR0000806A SANTIAGO, ANTONIO LIM 8,000.00 1,800.00"}
                << QStringList {"MARCELO"};
        // Groups the lines under the kind of payment, hence a subtotal for INPATIENT-BILL.
        QTest::newRow("detailed per payment")
                << "DailyCollectionReportDetailed_Fanduro.rpt" << detailed << Subreports {}
                << lines + QStringList {"Subtotal INPATIENT-BILL 3,000.00 0.00 3,000.00"}
                << QStringList {"MARCELO"};
        // The same lines without grouping by collector, so the group heading must not appear.
        QTest::newRow("detailed by receipt")
                << "DailyCollectionReportDetailedByOR_Fanduro.rpt" << detailed << Subreports {}
                << lines << QStringList {"MARCELO", "Collector:"};

        // The letter that picks the series goes in front of these five values. The three rows
        // below split the day's 8 receipts between them.
        const QVariantList series {day, "", "", Address, "0001"};
        // Picks the receipt whose number ends in V.
        QTest::newRow("VAT series")
                << "DailyCollectionReportVatNonVat.rpt" << QVariantList {"V"} + series
                << Subreports {}
                << QStringList {"DAILY COLLECTION REPORT - VAT", "OR0000808V SALAZAR, IRMA 600.00"}
                << QStringList {"BAUTISTA", "CRUZ"};
        // Picks the receipt whose number ends in M.
        QTest::newRow("sponsor series") << "DailyCollectionReportVatNonVat.rpt"
                                        << QVariantList {"M"} + series << Subreports {}
                                        << QStringList {"DAILY COLLECTION REPORT - MIRVANE",
                                                        "OR0000809M CRUZ, DANTE 700.00"}
                                        << QStringList {"BAUTISTA", "SALAZAR"};
        // An empty letter means the receipts of neither series: 8 - 2 = 6 of them, and 17,070.00 -
        // 600.00 - 700.00 = 15,770.00.
        QTest::newRow("neither series")
                << "DailyCollectionReportVatNonVat.rpt" << QVariantList {""} + series
                << Subreports {}
                << QStringList {"DAILY COLLECTION REPORT - NON-VAT", "BAUTISTA",
                                "GRAND TOTAL (6 receipts)", "15,770.00"}
                << QStringList {"SALAZAR", "CRUZ", "MARCELO"};

        // Limited to collector 0001, whose 4 receipts give the same 5,570.00 as his total in the
        // summary. Here the collector is the second value, the shift caption is not passed and the
        // last value stays empty.
        QTest::newRow("tabular")
                << "DailyCollection.rpt" << QVariantList {day, "0001", "", Address, ""}
                << Subreports {}
                << QStringList {"TOTAL COLLECTION OF THE DAY",
                                "OR0000802A VILLANUEVA, CARMEN TAN INPATIENT-BILL "
                                "0.00 3,000.00 0.00 3,000.00",
                                "TOTAL (4 receipts) 2,570.00 3,000.00 0.00 5,570.00"}
                << cancelled + QStringList {"FLORES"};
        // This list keeps cancelled receipts in sequence, so OR0000805A stands twice: once as
        // ADJUSTED with 1,200.00, once with its new 1,020.00. That makes 10 lines, of which 2 are
        // not summed, and the total stays 17,070.00. `cancelled` can't be used here, because both
        // of its texts must show.
        QTest::newRow("by receipt sequence")
                << "DailyCollectionPerORSequence.rpt"
                << QVariantList {day, "", "", "RIVERSIDE GENERAL HOSPITAL", Address}
                << Subreports {{"CHECKS", day, "", "", ""}, {"CREDIT CARD", day, "", "", ""}}
                << QStringList {"OR0000804A MARCELO, RENE 0002 CANCELLED 800.00 0.00 0.00 800.00",
                                "OR0000805A TORRES, ELMER 0001 ADJUSTED 1,200.00 0.00 0.00 "
                                "1,200.00",
                                "OR0000805A TORRES, ELMER 0001 1,020.00 0.00 0.00 1,020.00",
                                "TOTAL (10 receipts, 2 cancelled) 11,570.00 3,000.00 2,500.00 "
                                "17,070.00",
                                "CHECKS",
                                "OR0000802A 556677 HARBOR BANK 03/04/2027 3,000.00",
                                "Total Checks (1) 3,000.00",
                                "CREDIT CARD",
                                "OR0000803A VISA 990011 2,500.00",
                                "Total Cards (1) 2,500.00"}
                << QStringList {};

        // The hospital's name and address lead here, ahead of the day, unlike in the collection
        // reports.
        const QVariantList cash {
                "RIVERSIDE GENERAL HOSPITAL", Address, day, "", "", "0001", all, day};
        // Counts and amounts per kind of payment. Beside the 6 and the 1 shown, the eighth receipt
        // is the 3,000.00 bill: 6,070.00 + 8,000.00 + 3,000.00 = 17,070.00.
        QTest::newRow("daily cash")
                << "DailySummary.rpt" << cash << Subreports {}
                << QStringList {"DAILY CASH REPORT", "CASH TRANS 6 3,570.00 0.00 2,500.00 6,070.00",
                                "DEPOSIT 1 8,000.00 0.00 0.00 8,000.00",
                                "TOTAL COLLECTIONS 8 11,570.00 3,000.00 "
                                "2,500.00 17,070.00"}
                << cancelled;
        // The same values, broken down by department with discount and net. Ultrasound is 2,820.00
        // after its 180.00 discount, and the total is again 17,070.00.
        QTest::newRow("daily cash per revenue")
                << "DailySummary_PerRevenue.rpt" << cash << Subreports {}
                << QStringList {"US ULTRASOUND 180.00 2,820.00", "PP DEPOSITS 0.00 8,000.00",
                                "TOTAL COLLECTIONS 230.00 17,070.00"}
                << QStringList {"SKULL"};

        // Cancelled and adjusted receipts are listed with their old amounts but not summed: 10
        // lines, 2 of them cancelled, and 17,070.00 as elsewhere.
        QTest::newRow("list of payments")
                << "IssuedORAll.rpt" << QVariantList {day, "", Address} << Subreports {}
                << QStringList {"LIST OF PAYMENTS",
                                "MARCELO, RENE CASH TRANS 0002 CANCELLED 800.00",
                                "TORRES, ELMER CASH TRANS 0001 ADJUSTED 1,200.00", "NAVARRO, PIA",
                                "TOTAL (10 receipts, 2 cancelled) 17,070.00"}
                << QStringList {};
        // To the end date and time: the receipt after midnight is left out.
        QTest::newRow("list of payments to a time")
                << "IssuedORAll_GAVREN.rpt"
                << QVariantList {day, "0002", Address, "03/04/2027 23:59:59.99"} << Subreports {}
                << QStringList {"03/04/2027 to 03/04/2027 11:59 PM Encoder 0002",
                                "SANTIAGO, ANTONIO LIM",
                                "TOTAL (4 receipts, 1 cancelled) 11,200.00"}
                << QStringList {"NAVARRO", "BAUTISTA"};

        // Only the two withdrawn receipts, at their old amounts: 1,200.00 + 800.00 = 2,000.00. The
        // 1,020.00 that replaced the first one is a valid receipt and must not show.
        QTest::newRow("cancelled receipts")
                << "RefnumCancellationReport.rpt"
                << QVariantList {"RIVERSIDE GENERAL HOSPITAL", Address, day, day, ""}
                << Subreports {}
                << QStringList {"LIST OF CANCELLED RECEIPTS",
                                "OR0000805A 03/04/2027 11:30 AM TORRES, ELMER 1,200.00 0001 0002 "
                                "ADJUSTED SENIOR DISCOUNT LEFT OUT",
                                "OR0000804A 03/04/2027 04:30 PM MARCELO, RENE 800.00 0002 0002 "
                                "WRONG PAYOR",
                                "TOTAL (2 receipts) 2,000.00"}
                << QStringList {"BAUTISTA", "1,020.00"};
        // Both receipts carry 0002 as the second number on their line, but only MARCELO's has it
        // as the first. TORRES drops out, so the filter goes by the first. The wider dates add no
        // other cancellation.
        QTest::newRow("cancelled receipts of a collector")
                << "RefnumCancellationReport.rpt"
                << QVariantList {"RIVERSIDE GENERAL HOSPITAL", Address, "03/01/2027", "03/05/2027",
                                 "0002"}
                << Subreports {} << QStringList {"MARCELO", "TOTAL (1 receipts) 800.00"}
                << QStringList {"TORRES"};

        // What the three subreports print. The texts are the same for a day and for the whole
        // month, so all the department rows share them.
        const QStringList subreports {"Total Checks (1) 3,000.00", "Total Cards (1) 2,500.00",
                                      "SUMMARY OF COLLECTIONS",
                                      "Total Collections (8 receipts) 17,070.00"};
        // The plain layout, which has no share of card payments; "Card %" must be missing.
        QTest::newRow("per department") << "CollectionSummaryperDept_New.rpt" << detailed << perDept
                                        << subreports
                        + QStringList {"DAILY COLLECTION PER DEPARTMENT",
                                       "LB LABORATORY 1,800.00 0.00 1,800.00",
                                       "US ULTRASOUND 3,000.00 180.00 2,820.00",
                                       "TOTAL COLLECTIONS 17,300.00 230.00 17,070.00"}
                                        << QStringList {"SKULL", "Card %"};
        // The last figures are the card amount and its share of the net: 1,800.00 of 2,820.00 is
        // 63.83%, and 700.00 of 1,800.00 is 38.89%. The share is taken after the discount; of the
        // gross 3,000.00 it would be 60%.
        QTest::newRow("per department, cards")
                << "CollectionSummaryperDept_Card.rpt" << detailed << perDept
                << subreports
                        + QStringList {"US ULTRASOUND 3,000.00 180.00 2,820.00 1,800.00 63.83% "
                                       "0.00",
                                       "LB LABORATORY 1,800.00 0.00 1,800.00 700.00 38.89%"}
                << QStringList {"SKULL"};
        // The receipts' lines stand under their department, and the department's total repeats the
        // figures of the summary layout, 63.83% included.
        QTest::newRow("per department, detailed")
                << "CollectionDetailedperDept_Card.rpt" << detailed << perDept
                << subreports
                        + QStringList {"US ULTRASOUND",
                                       "OR0000803A FLORES, GRACE UY - WHOLE ABDOMEN ULTRASOUND "
                                       "1,800.00 0.00 1,800.00 1,800.00",
                                       "Total ULTRASOUND 3,000.00 180.00 2,820.00 1,800.00 63.83%",
                                       "PP DEPOSITS"}
                << QStringList {"MARCELO"};
        // Like `detailed` with the first day of the month in front and the last day as a seventh
        // value. The subreports must get the same range, hence perRange.
        const QVariantList range {"03/01/2027", "", "", Address, "0001", all, "03/31/2027"};
        QTest::newRow("per department, range")
                << "CollectionSummaryperDept_New_WithRange.rpt" << range << perRange
                << subreports
                        + QStringList {"MONTHLY COLLECTION PER DEPARTMENT",
                                       "03/01/2027 to 03/31/2027",
                                       "TOTAL COLLECTIONS 17,300.00 230.00 17,070.00"}
                << QStringList {"SKULL"};
        QTest::newRow("per department, detailed range")
                << "CollectionDetailedperDept_Card_WithRange.rpt" << range << perRange
                << subreports + QStringList {"03/01/2027 to 03/31/2027", "OR0000807A NAVARRO, PIA"}
                << QStringList {"MARCELO"};
        // Only receipts with a discount: 500.00 + 1,200.00 gross, 230.00 off, 1,470.00 net. FLORES
        // paid in full and is left out. No subreports are opened, so the summary heading must be
        // missing.
        QTest::newRow("departmental discounts")
                << "CollectionSummaryperDept_Discount.rpt" << detailed << Subreports {}
                << QStringList {"DEPARTMENTAL DISCOUNTS",
                                "OR0000801A BAUTISTA, LORNA EMP 500.00 50.00 450.00",
                                "OR0000805A TORRES, ELMER SC 1,200.00 180.00 1,020.00",
                                "TOTAL COLLECTIONS 1,700.00 230.00 1,470.00"}
                << QStringList {"FLORES", "SUMMARY OF COLLECTIONS"};

        // What collector 0001 has to bank: 2,570.00 cash and the 3,000.00 check, together
        // 5,570.00. The check is listed by payor, the cash as one sum, so BAUTISTA's cash receipt
        // is not named.
        QTest::newRow("bank instruction")
                << "BankInstruction.rpt"
                << QVariantList {day, "0001", "", Address, "", "Maria Reyes"} << Subreports {}
                << QStringList {"BANK INSTRUCTION",
                                "Shift 1 06:00 AM - 02:00 PM",
                                "OR0000802A VILLANUEVA, CARMEN TAN 556677 HARBOR BANK 3,000.00",
                                "Cash 2,570.00",
                                "TOTAL TO DEPOSIT 5,570.00",
                                "Maria Reyes (0001)"}
                << QStringList {"FLORES", "BAUTISTA"};
    }
    void renders()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(Subreports, subreports);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);

        QString text;
        // Opening or printing a bad report throws. Caught here, the error text becomes the failure
        // message of this one data row, and the rows after it still run.
        try {
            open(file, values, subreports);
            text = testsupport::ReportPdfText(*State().CurrentReport);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // The failure message carries the whole printed text, so the expected line can be compared
        // with what was laid out instead. Amounts are matched with the spaces between columns as
        // the text tool gives them.
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" is missing in: ") + text));
        for (const QString &s : notShown)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" is shown in: ") + text));
    }

    // The table export (.xls) of a report heads each column with the column's caption, not
    // with the report's title that spans them all.
    void tableExportCaptions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("captions");
        const QString day = QStringLiteral("03/04/2027");
        QTest::newRow("daily collection")
                << "DailyCollectionReport.rpt"
                << QVariantList {day, "", "", Address, "0001", "All Shifts", day}
                << QStringList {"OR Number", "Payor", "Cash", "Check", "Card", "Total"};
        // This report takes a first and a last day in front, the same day twice for one day.
        QTest::newRow("checks")
                << "WithChecksReports.rpt"
                << QVariantList {day, day, "", "RIVERSIDE GENERAL HOSPITAL", Address}
                << QStringList {"Date",       "OR Number",  "Payor", "Check No.",
                                "Bank",       "Check Date", "Amount"};
    }
    void tableExportCaptions()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, captions);
        if (!testsupport::HaveXlrd())
            QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
        // Removed with the exported file when the function ends, on a failed check as well.
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("table.xls"));
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"),
                                         State().ReportPath + QStringLiteral("\\") + file,
                                         values);
        report::Report &rpt = *State().CurrentReport;
        // Format, destination and file name must be set before Export, which takes them from the
        // report's options.
        rpt.ExportOptions().FormatType = report::ExportFormat::Excel8Tabular;
        rpt.ExportOptions().DestinationType = report::ExportDestination::DiskFile;
        rpt.ExportOptions().DiskFileName = xls;
        rpt.Export(false);
        const QStringList cells = testsupport::XlsCells(xls);
        // The first entry is stepped over and the next ones must be the captions in order. A title
        // spanning the columns would take their place and break the match.
        QCOMPARE(cells.mid(1, captions.size()), captions);
    }

    // Each daily report's table export (.xls), as the viewer writes it, reads back as a
    // table: one caption per column, each printed on the report, and under them only the
    // figures the print shows. The daily cash register, a form of labels and figures,
    // gives a column per figure captioned by the label printed beside it.
    void tableExportAsPrinted_data()
    {
        // Reuses the rows of renders(), so a report added there is tested for its export as well.
        // The row added below must fill the same five columns, including notShown, which this test
        // does not read.
        renders_data();
        const QString register_ = QStringLiteral("cash register");
        QTest::newRow(qPrintable(register_))
                << "DailyRegisterReport.rpt"
                << QVariantList {"03/15/2027", "0001", "1", "RIVERSIDE GENERAL HOSPITAL", Address,
                                 "Maria Reyes", "Dina C. Lopez"}
                << Subreports {}
                << QStringList {"Currencies in Peso", "Checks Dated", "Total Collection",
                                "Reasons why undeposited"}
                << QStringList {};
    }
    void tableExportAsPrinted()
    {
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(Subreports, subreports);
        QFETCH(QStringList, shown);
        if (!testsupport::HaveXlrd())
            QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
        // The register is the one report here laid out as a form; this switches on the stricter
        // checks further down.
        const bool form = file == QLatin1String("DailyRegisterReport.rpt");
        // Inserted before the report is opened, with the day, user and shift of the data row, or
        // the form would find nothing. The printed amount is cash plus checks: 18,606.50 +
        // 1,300.00 = 19,906.50.
        if (form)
            m_db->Exec(QStringLiteral(
                    "INSERT INTO billing.tbCashDailyRegister (ReportDate, UserID, Shift, "
                    "PrintedAmt, ManualAmt, PrintedReceipt, ManualReceipt, CashAmt, ChecksAmt, "
                    "CardAmt, BankAmt, Dollar, DollarRate, BankOtherA, BankOtherAmtA, "
                    "UndepositedAmt, Remarks, CashOnHand, Replenishment) VALUES ('2027-03-15 "
                    "00:00:00', '0001', '1', 19906.5, 0, 'OR0000501A - OR0000502A', ' - ', "
                    "18606.5, 1300, 0, 100, 10, 50, 'Fund', 5, 200, 'Late', 1000, 250)"));
        open(file, values, subreports);
        report::Report &rpt = *State().CurrentReport;
        // Line breaks and runs of spaces become single spaces, so a caption wrapped over two lines
        // on the page still matches.
        const QString printed = testsupport::ReportPdfText(rpt).simplified();
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("table.xls"));
        rpt.ExportOptions().FormatType = report::ExportFormat::Excel8Tabular;
        rpt.ExportOptions().DestinationType = report::ExportDestination::DiskFile;
        rpt.ExportOptions().DiskFileName = xls;
        rpt.Export(false);
        const QList<QStringList> rows = testsupport::XlsRows(xls);
        // Checked before rows.first(), which must not be called on an empty list.
        QVERIFY2(!rows.isEmpty(), "the export does not read back");
        const QStringList captions = rows.first();
        // An empty caption would be found in any text, so it is ruled out separately.
        for (const QString &caption : captions)
            QVERIFY2(!caption.isEmpty() && printed.contains(caption),
                     qPrintable(QStringLiteral("caption \"%1\" of %2 is not printed in: %3")
                                        .arg(caption, captions.join(QLatin1Char('|')), printed)));
        // A cell may hold several spellings of one value, separated by "|", and one found in the
        // print is enough. With `before` given, the spelling must follow that text after a single
        // space. The loop variable hides the outer `form` flag inside this lambda.
        auto inPrint = [&](const QString &cell, const QString &before) {
            for (const QString &form : cell.split(QLatin1Char('|')))
                if (printed.contains(before.isEmpty() ? form : before + QLatin1Char(' ') + form))
                    return true;
            return false;
        };
        int figures = 0;
        for (int r = 1; r < rows.size(); ++r) {
            // A row may be shorter than the captions but not longer; this also keeps
            // captions.at(c) within range below.
            QCOMPARE(rows.at(r).size() <= captions.size(), true);
            for (int c = 0; c < rows.at(r).size(); ++c) {
                const QString &cell = rows.at(r).at(c);
                // Only cells that start with a digit are compared: amounts and counts, and dates
                // too. Names and receipt numbers such as OR0000801A are passed over.
                if (cell.isEmpty() || !cell.at(0).isDigit())
                    continue;
                ++figures;
                // A form's figure stands beside its caption on the print.
                QVERIFY2(inPrint(cell, form ? captions.at(c) : QString()),
                         qPrintable(QStringLiteral("%1 under \"%2\" is not printed in: %3")
                                            .arg(cell, captions.at(c), printed)));
            }
        }
        if (form) {
            for (const QString &label : shown)
                QVERIFY2(captions.contains(label), qPrintable(label));
            // The caption row and one row of values. A form exported line by line would give more.
            QCOMPARE(rows.size(), 2); // one register
            // Without a minimum, an export with no figures would pass, since the loop above would
            // have had nothing to compare.
            QVERIFY(figures >= 10);
        }
    }

    // A receipt saved without lines still counts in the detailed report: one line of its
    // amount, and the totals agree with the summary.
    void detailedReceiptWithoutLines()
    {
        // Only the receipt's master row is inserted. A report that joined the receipt to its lines
        // and needed a match would drop it.
        m_db->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "CashAmount, UserID, PaymentFrom, PaymentFor, Shift) VALUES ('OR0000811A', "
                "'2027-03-05 09:00:00', '2027-03-05 00:00:00', 750, 750, '0001', "
                "'ROXAS, ANA', 'DEPOSIT', '1')"));
        ReportRunner::OpenReportNoExport(
                QStringLiteral("Billing"),
                State().ReportPath + QStringLiteral("\\DailyCollectionReportDetailed.rpt"),
                {"03/05/2027", "", "", Address, "0001", "All Shifts"});
        const QString text = testsupport::ReportPdfText(*State().CurrentReport);
        // The receipt's own data come first, then the line standing in for the missing ones: it is
        // named after PaymentFor, with 750.00 gross, no discount and 750.00 net.
        QVERIFY2(text.contains(QStringLiteral("OR0000811A ROXAS, ANA DEPOSIT Cash 750.00 DEPOSIT "
                                              "750.00 0.00 750.00")),
                 qPrintable(text));
        // The only receipt of 03/05, so the grand total must equal its amount.
        QVERIFY2(text.contains(QStringLiteral("GRAND TOTAL 750.00 0.00 750.00")), qPrintable(text));
    }

    // A receipt saved on the sequenced-number screen under its seven-digit number is listed
    // in the day's detailed report with its lines' total.
    void receiptOfTheSequencedScreen()
    {
        SignInForReceipts(*m_db);
        // The receipt is counted on this day, and the report below is opened for the same one. No
        // other receipt of this test falls on it, which lets the grand total be compared directly.
        State().CutOffDate = QStringLiteral("03/06/2027");
        State().ReportPath = QStringLiteral(CLIENT_REPORTS);
        {
            // The screen goes away at the end of the block, so the report reads what was saved and
            // not what the screen still holds.
            auto entry = MakeEntryScreen(QStringLiteral("frmDataEntryNew"));
            QVERIFY(entry);
            SelectPaymentCode(*entry, QStringLiteral("CA"));
            // Two lines of 500.00 and 300.00. Their sum is the 800.00 put into the four amount
            // fields below; cash tendered equals the amount due, so there is no change.
            testsupport::PutSlipLines(
                    *entry,
                    {testsupport::TypedLine(QStringLiteral("CS-1"), QStringLiteral("CBC"),
                                            QStringLiteral("500.00")),
                     testsupport::TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                                            QStringLiteral("300.00"))});
            for (QLineEdit *f : {entry->txtTotalAmount, entry->txtTotalPayment,
                                 entry->txtCashAmount, entry->txtCashTendered})
                f->setText(QStringLiteral("800.00"));
            entry->txtPatientName->setText(QStringLiteral("ROXAS, ANA"));
            entry->txtIDNum->setText(QStringLiteral("CASH"));
            // Replaces the printing of the receipt with nothing, so that saving needs no printer.
            entry->PrintReceiptOverride = [](clsReceiptPrinting &) {};
            ui::testing::UiScript script;
            // Set up before SaveReceipt, because the dialog opens during that call and waits for
            // its answer.
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
            const ReceiptSaveResult saved = entry->SaveReceipt();
            QVERIFY(script.Done());
            // The seven digits are 0020001, followed by the letter A; the report must print the
            // number in just this form.
            QCOMPARE(saved.Numbers, QStringList {QStringLiteral("OR0020001A")});
        }
        ReportRunner::OpenReportNoExport(
                QStringLiteral("Billing"),
                State().ReportPath + QStringLiteral("\\DailyCollectionReportDetailed.rpt"),
                {"03/06/2027", "", "", Address, "0001", "All Shifts"});
        const QString text = testsupport::ReportPdfText(*State().CurrentReport);
        QVERIFY2(text.contains(QStringLiteral("OR0020001A ROXAS, ANA")), qPrintable(text));
        // The total of the two lines, equal to the receipt's amount.
        QVERIFY2(text.contains(QStringLiteral("GRAND TOTAL 800.00")), qPrintable(text));
    }

    // Temporary receipts counted once, on 03/08/2027: a posted one as its official receipt;
    // one applied to a payment of its own day in that payment's cash; one of the day before
    // in the payment's total only. The summary, the detailed report, the cash report and the
    // register agree.
    void temporaryReceiptsCountedOnce_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("prDay");
        QTest::addColumn<int>("amount"); // the official receipt's, of 300.00 of the PR
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("total");
        // The temporary receipt was turned into the official one, so 300.00 counts once. Counting
        // both would give 600.00.
        QTest::newRow("posted") << "P" << "2027-03-08" << 300 << "300.00" << "300.00";
        // The payment of 400.00 includes the 300.00 received earlier that day. All of it came in
        // on this day, so cash and total are both 400.00.
        QTest::newRow("applied, same day") << "C" << "2027-03-08" << 400 << "400.00" << "400.00";
        // The 300.00 was already cash of 03/07, so only 400.00 - 300.00 = 100.00 is new cash,
        // while the payment's total remains 400.00.
        QTest::newRow("applied, day before") << "C" << "2027-03-07" << 400 << "100.00" << "400.00";
    }
    void temporaryReceiptsCountedOnce()
    {
        QFETCH(QString, status);
        QFETCH(QString, prDay);
        QFETCH(int, amount);
        QFETCH(QString, cash);
        QFETCH(QString, total);
        const QString insert = QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "CashAmount, UserID, PaymentFrom, PaymentFor, Shift, Status, AppliedORNumber) "
                "VALUES (?, ?, ?, ?, ?, '0001', 'ROXAS, ANA', 'DEPOSIT', '1', ?, ?)");
        // AppliedORNumber ties the temporary receipt to the official one inserted next. Its day
        // varies with the row; its amount is 300.00 in all three.
        m_db->Exec(insert, {"PR0000901A", prDay + " 09:00:00", prDay + " 00:00:00", 300, 300,
                            status, "OR0000901A"});
        // Status and applied number are null for an official receipt. Its CashAmount is the full
        // amount even in the day-before case, so the 100.00 expected there has to be worked out by
        // the reports.
        m_db->Exec(insert, {"OR0000901A", "2027-03-08 10:00:00", "2027-03-08 00:00:00", amount,
                            amount, QVariant(), QVariant()});
        const QString day = QStringLiteral("03/08/2027");
        // Releases each report once its text is taken, so the next one starts with none open.
        const auto printed = [](const QString &file, const QVariantList &values) {
            ReportRunner::OpenReportNoExport(QStringLiteral("Billing"),
                                             State().ReportPath + QStringLiteral("\\") + file,
                                             values);
            const QString text = testsupport::ReportPdfText(*State().CurrentReport);
            State().CurrentReport.reset();
            return text;
        };
        // The three printed texts, in the same order as the line looked for in each below; the
        // loop pairs them by index.
        const QStringList expected {
                printed("DailyCollectionReport.rpt", {day, "", "", Address, "0001", "", day}),
                printed("DailySummary.rpt", {"H", Address, day, "", "", "0001", "", day}),
                printed("DailyCollectionReportDetailed.rpt", {day, "", "", Address, "0001", ""})};
        // "1 receipts" and the count of 1 show that the temporary receipt is not counted beside
        // the official one. The detailed report is held to the cash figure only.
        const QStringList lines {"GRAND TOTAL (1 receipts) " + cash + " 0.00 0.00 " + total,
                                 "TOTAL COLLECTIONS 1 " + cash + " 0.00 0.00 " + total,
                                 "OR0000901A ROXAS, ANA DEPOSIT Cash " + cash};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(expected[i].contains(lines[i]), qPrintable(lines[i] + " in " + expected[i]));
            QVERIFY2(!expected[i].contains(QLatin1String("PR0000901A")), qPrintable(expected[i]));
        }
        // The register summary takes the signed-in user and the day from the state rather than as
        // values, so both are set before the call.
        SignInForReceipts(*m_db);
        State().CutOffDate = day;
        db::Recordset reg = DayRegisterSummary(*m_db->connection);
        // The register keeps the two figures apart: the printed amount is the payment's total, the
        // cash amount only what came in that day.
        QCOMPARE(QString::number(reg.Number(QStringLiteral("Printed")), 'f', 2), total);
        QCOMPARE(QString::number(reg.Number(QStringLiteral("CashAmount")), 'f', 2), cash);
        // Both ends of the receipt range name the official receipt, so the temporary number does
        // not stretch it.
        QCOMPARE(reg.Text(QStringLiteral("PrintedReceiptB")), QStringLiteral("OR0000901A"));
        QCOMPARE(reg.Text(QStringLiteral("PrintedReceipt")), QStringLiteral("OR0000901A"));
    }

    // A long list of checks runs on in its own band: every check, its total, and only then
    // the card payments.
    void longListOfChecks()
    {
        // Forty checks of 100.00 make the 4,000.00 below. The padding gives OR0000001B with CHK001
        // up to OR0000040B with CHK040. All are on 03/05, away from the demo day's own check.
        for (int i = 1; i <= 40; ++i)
            m_db->Exec(QStringLiteral("INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, "
                                      "CutOffDate, Amount, CheckAmount, CheckNum, Bank, UserID, "
                                      "PaymentFrom, Shift) VALUES (?, '2027-03-05 09:00:00', "
                                      "'2027-03-05 00:00:00', 100, 100, ?, 'HARBOR BANK', '0001', "
                                      "'ROXAS, ANA', '1')"),
                       {QStringLiteral("OR%1B").arg(i, 7, 10, QLatin1Char('0')),
                        QStringLiteral("CHK%1").arg(i, 3, 10, QLatin1Char('0'))});
        const QString day = QStringLiteral("03/05/2027");
        ReportRunner::OpenReportNoExport(
                QStringLiteral("Billing"),
                State().ReportPath + QStringLiteral("\\DailyCollectionPerORSequence.rpt"),
                {day, "", "", "RIVERSIDE GENERAL HOSPITAL", Address});
        // Both subreports are opened after the main report and for the same day, checks before
        // cards, though no card payment is added here.
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("CHECKS"), {day, "", "", ""});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("CREDIT CARD"), {day, "", "", ""});
        const QString text = testsupport::ReportPdfText(*State().CurrentReport);
        // Holds the position as well as the figures: the check below needs it to tell what comes
        // after the total. A missing total gives -1 and fails at once.
        const qsizetype total = text.indexOf(QStringLiteral("Total Checks (40) 4,000.00"));
        QVERIFY2(total > 0, qPrintable(text));
        QVERIFY(text.indexOf(QStringLiteral("OR0000040B CHK040 HARBOR BANK")) < total);
        // Looks for the section heading together with its first column caption. If it is missing,
        // indexOf gives -1, which cannot exceed the total's position, so that fails too.
        QVERIFY(text.indexOf(QStringLiteral("CREDIT CARD OR Number")) > total);
    }
};

QTEST_MAIN(tst_dailyreportfiles)
#include "tst_dailyreportfiles.moc"
