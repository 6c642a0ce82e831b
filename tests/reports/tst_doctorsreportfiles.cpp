// The doctors' fee report files on the demo fees of 02/15/2027 (tax on the fee records) and
// 05/14/2027 (typed fees whose tax is a record of its own): each opened with the values its
// launcher passes and printed; the PDF shows the doctors, fees, tax and totals in order, and
// leaves out the cancelled receipt, other periods and the other side of the bank split.
#include "../support/PdfText.h"
#include "../support/SignedInFixture.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QtTest>

namespace {

// Most rows pass the name as a value, but the withholding tax report by period gets only the
// address and still has to print the name in its heading.
const QString Name = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
// Start and end of the one-day rows; together with TypedDay it also forms the range that takes in
// both days of fees.
const QString Day = QStringLiteral("02/15/2027");
const QString TypedDay = QStringLiteral("05/14/2027");
// Given in mixed case, while the reports that print the officer are expected to show it in
// capitals.
const QString Officer = QStringLiteral("Ana Villanueva");

} // namespace

// files_data() describes each report as a file, its values and the text to find or miss; files()
// runs one row by opening the report through ReportRunner, which leaves it in
// State().CurrentReport, and searching the text of its PDF. A new report needs only a new row, as
// long as its values stand in the order its file takes them. The figures rest on the demo data, so
// a change to those fees changes rows throughout.
class tst_doctorsreportfiles : public QObject
{
    Q_OBJECT

    SignedInFixture db;

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so a machine without the tool reports no
        // failures.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        db.Open(true);
        // Most rows for a single collector pass this same user code as the encoder, but always as
        // an explicit value of the row.
        db.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        // CLIENT_REPORTS is a macro that the build has to define as the directory of the report
        // files; files() puts it in front of each file name.
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
    }

    // Fee lines read fee, tax, net, so "2,000.00 200.00 1,800.00" is 2,000 less 200. Expected
    // strings use single blanks between columns, and must match the extracted text to the
    // character.
    void files_data()
    {
        QTest::addColumn<QString>("file");
        // Order and number vary by file: the summary takes six values, the year end lists three.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subValues"); // for both subreports, when any
        QTest::addColumn<QStringList>("shown"); // found in the text in this order
        QTest::addColumn<QStringList>("left"); // none of them found

        // An empty third value means every encoder, and the heading says so. The total is the sum
        // of the three lines: fees 2,000 + 1,500 + 2,000 = 5,500, tax 200 + 0 + 300 = 500, net
        // 5,000.
        QTest::newRow("summary, all encoders")
                << "DoctorsReportSummary.rpt" << QStringList {Day, Day, "", Name, Address, ""}
                << QStringList()
                << QStringList {Name,
                                Address,
                                "02/15/2027 to 02/15/2027 All Encoders",
                                "D001 DR. AQUINO, RAMON 2,000.00 200.00 1,800.00",
                                "D002 DR. BERNARDO, ELENA 1,500.00 0.00 1,500.00",
                                "D003 DR. CASTILLO, MIGUEL 2,000.00 300.00 1,700.00",
                                "Grand Total 5,500.00 500.00 5,000.00"}
                << QStringList {"900.00"};
        // With no fee to show the report still prints its heading and a total of zeros. The sixth
        // value is the encoder's name for that heading.
        QTest::newRow("summary, another encoder: nothing")
                << "DoctorsReportSummary.rpt"
                << QStringList {Day, Day, "0009", Name, Address, "Juan Cruz"} << QStringList()
                << QStringList {"Encoder: Juan Cruz", "Grand Total 0.00 0.00 0.00"}
                << QStringList {"AQUINO"};
        // Index 6 is the tax mode, W for net of tax and O for gross; index 7 is the doctor's code,
        // empty for all doctors.
        const QStringList list = {Day, Day, "0001", Name, Address, "Maria Reyes", "W", ""};
        // The subreports take their own layout: the mode is at index 8, not 6. The rows below copy
        // these two lists and change them by index, so a value inserted here shifts them all.
        const QStringList subs = {Day, Day, "0001", Name, Address, "Maria Reyes", "", "", "W"};
        // The doctors are sorted within each side, so D002 without an account comes before D001
        // with one. The sides add up to the summary of the same day: 1,500 + 4,000 = 5,500 in fees
        // and 0 + 500 in tax.
        QTest::newRow("list net of tax, split by bank account")
                << "PerDoctorsReport.rpt" << list << subs
                << QStringList {"LIST OF PAYMENTS - PER DOCTOR",
                                "(Net of Tax) Encoder: 0001",
                                "WITHOUT BANK ACCOUNT",
                                "D002 DR. BERNARDO, ELENA",
                                "OR0950001A 02/15/2027 QUIMPO, ERNESTO LIM 1,500.00 0.00 1,500.00",
                                "Total (1 fees) 1,500.00 0.00 1,500.00",
                                "WITH BANK ACCOUNT",
                                "D001 DR. AQUINO, RAMON UB0012-3456",
                                "OR0950001A 02/15/2027 QUIMPO, ERNESTO LIM 2,000.00 200.00 "
                                "1,800.00",
                                "D003 DR. CASTILLO, MIGUEL UB0098-7654",
                                "Total (2 fees) 4,000.00 500.00 3,500.00",
                                "Prepared by: Maria Reyes"}
                << QStringList {"OR0950003A"};
        // A copy, so the edits below leave the net of tax list as it was for the rows that still
        // build on it.
        QStringList gross = list;
        gross[6] = QStringLiteral("O");
        QStringList grossSubs = subs;
        grossSubs[8] = QStringLiteral("O");
        // Adds a tenth value, the doctor's code at index 9; the list for all doctors ends at index
        // 8.
        grossSubs << QStringLiteral("D003");
        gross[7] = QStringLiteral("D003");
        // Gross leaves the tax out altogether: D003 has 300.00 withheld on this fee, yet the line
        // shows 0.00 and a net equal to the fee. The side without an account has no fee of this
        // doctor and must still print its heading and a zero total.
        QTest::newRow("one doctor, gross")
                << "PerDoctors.rpt" << gross << grossSubs
                << QStringList {"(Gross)",
                                "WITHOUT BANK ACCOUNT",
                                "Total (0 fees) 0.00 0.00 0.00",
                                "WITH BANK ACCOUNT",
                                "D003 DR. CASTILLO, MIGUEL",
                                "OR0950002A 02/15/2027 QUIMPO, ERNESTO LIM 2,000.00 0.00 2,000.00",
                                "Total (1 fees) 2,000.00 0.00 2,000.00"}
                << QStringList {"AQUINO", "BERNARDO"};

        // Starts from the gross list, so mode O carries over and the 100.00 tax on this fee prints
        // as 0.00.
        QStringList noAccount = gross;
        noAccount[0] = noAccount[1] = TypedDay;
        noAccount[7] = QStringLiteral("D002");
        // Must come from grossSubs, not subs: index 9, set below, exists only after the doctor's
        // code was appended there.
        QStringList noAccountSubs = grossSubs;
        noAccountSubs[0] = noAccountSubs[1] = TypedDay;
        noAccountSubs[9] = QStringLiteral("D002");
        // The mirror of the row before, with the empty side printed last. D003 has a fee on the
        // same day, so the missing CASTILLO shows that the doctor's code filters.
        QTest::newRow("one doctor without an account: the other side empty")
                << "PerDoctors.rpt" << noAccount << noAccountSubs
                << QStringList {"WITHOUT BANK ACCOUNT",
                                "D002 DR. BERNARDO, ELENA",
                                "OR0957001A 05/14/2027 FLORES, GRACE UY 1,000.00 0.00 1,000.00",
                                "Total (1 fees) 1,000.00 0.00 1,000.00",
                                "WITH BANK ACCOUNT",
                                "Total (0 fees) 0.00 0.00 0.00"}
                << QStringList {"CASTILLO"};

        // A typed fee's tax is the receipt's cash-side "66"/"WT" record: no fee of its own,
        // and the company path's patient-side twin takes nothing off.
        QTest::newRow("summary of typed fees")
                << "DoctorsReportSummary.rpt"
                << QStringList {TypedDay, TypedDay, "", Name, Address, ""} << QStringList()
                << QStringList {"D002 DR. BERNARDO, ELENA 1,000.00 100.00 900.00",
                                "D003 DR. CASTILLO, MIGUEL 3,000.00 450.00 2,550.00",
                                "Grand Total 4,000.00 550.00 3,450.00"}
                << QStringList {"AQUINO", "-100.00", "-450.00"};
        // Starts from the net of tax list for all doctors, so only the dates differ from the
        // February row.
        QStringList typed = list;
        typed[0] = typed[1] = TypedDay;
        QStringList typedSubs = subs;
        typedSubs[0] = typedSubs[1] = TypedDay;
        // The tax record is taken off its fee, 1,000 less 100 and 3,000 less 450, and the count
        // stays at 1 fee a side. A negative amount in the text would mean that it was listed as a
        // fee of its own.
        QTest::newRow("list of typed fees")
                << "PerDoctorsReport.rpt" << typed << typedSubs
                << QStringList {"WITHOUT BANK ACCOUNT",
                                "D002 DR. BERNARDO, ELENA",
                                "OR0957001A 05/14/2027 FLORES, GRACE UY 1,000.00 100.00 900.00",
                                "Total (1 fees) 1,000.00 100.00 900.00",
                                "WITH BANK ACCOUNT",
                                "D003 DR. CASTILLO, MIGUEL UB0098-7654",
                                "OR0957001A 05/14/2027 FLORES, GRACE UY 3,000.00 450.00 2,550.00",
                                "Total (1 fees) 3,000.00 450.00 2,550.00"}
                << QStringList {"-100.00", "-450.00", "QUIMPO"};

        // The period and quarter reports: every collector, both days.
        QTest::newRow("withholding tax by period")
                << "MonthWithholdingTaxSummary.rpt"
                << QStringList {"02/01/2027", "05/31/2027", Address, Officer} << QStringList()
                << QStringList {Name,
                                Address,
                                "WITHHOLDING TAX ON PROFESSIONAL FEES",
                                "For the period 02/01/2027 to 05/31/2027",
                                "D001 DR. AQUINO, RAMON 2,000.00 200.00 1,800.00",
                                "D002 DR. BERNARDO, ELENA 2,500.00 100.00 2,400.00",
                                "D003 DR. CASTILLO, MIGUEL 5,000.00 750.00 4,250.00",
                                "Grand Total 9,500.00 1,050.00 8,450.00",
                                "Certified correct: ANA VILLANUEVA Finance Officer"}
                << QStringList {"2,900.00", "DELA ROSA"};
        // The quarter number and the period are separate values and have to agree: 2 goes with
        // 04/01 to 06/30. D001 has only a February fee, so the name must be missing here.
        QTest::newRow("withholding tax of the 2nd quarter")
                << "WithholdingTaxPerQuarter.rpt"
                << QStringList {"04/01/2027", "06/30/2027", Address, "2"} << QStringList()
                << QStringList {"2nd Quarter of 2027 (04/01/2027 to 06/30/2027)",
                                "D002 DR. BERNARDO, ELENA 1,000.00 100.00 900.00",
                                "D003 DR. CASTILLO, MIGUEL 3,000.00 450.00 2,550.00",
                                "Grand Total 4,000.00 550.00 3,450.00"}
                << QStringList {"AQUINO", "Finance Officer"};
        // The two amounts left out would show May fees leaking into the first quarter: D002 would
        // come to 1,500 + 1,000 = 2,500, and 3,000 is the May fee of D003.
        QTest::newRow("medical practitioners of the 1st quarter")
                << "ListOfMedicalPractitioner.rpt"
                << QStringList {"01/01/2027", "03/31/2027", Address, "1", Officer} << QStringList()
                << QStringList {"QUARTERLY LIST OF MEDICAL PRACTITIONERS",
                                "1st Quarter of 2027 (01/01/2027 to 03/31/2027)",
                                "D001 DR. AQUINO, RAMON 2,000.00 200.00 1,800.00",
                                "D002 DR. BERNARDO, ELENA 1,500.00 0.00 1,500.00",
                                "D003 DR. CASTILLO, MIGUEL 2,000.00 300.00 1,700.00",
                                "Grand Total 5,500.00 500.00 5,000.00",
                                "ANA VILLANUEVA"}
                << QStringList {"2,500.00", "3,000.00"};
        // The year 2026 has the December fees of other demo receipts: 2027 shows none.
        QTest::newRow("year end alphalist")
                << "YearEndAlphalist.rpt" << QStringList {"01/01/2027", "12/31/2027", Address}
                << QStringList()
                << QStringList {"YEAR END ALPHALIST OF PHYSICIANS ON PROFESSIONAL FEES",
                                "For the year 2027 (01/01/2027 to 12/31/2027)",
                                "D001 DR. AQUINO, RAMON 2,000.00 200.00 1,800.00",
                                "D002 DR. BERNARDO, ELENA 2,500.00 100.00 2,400.00",
                                "D003 DR. CASTILLO, MIGUEL 5,000.00 750.00 4,250.00",
                                "Grand Total 9,500.00 1,050.00 8,450.00"}
                << QStringList {"DELA ROSA", "(QUARTERLY)"};
        // Each line holds a fee and tax pair for each quarter, then one for the year. D002 has
        // 1,500 and 0 in the first quarter, 1,000 and 100 in the second, and so 2,500 and 100 for
        // the year; quarters without fees print zeros and do not drop their columns.
        QTest::newRow("year end alphalist per quarter")
                << "YearEndQuarterlyAlphalist.rpt"
                << QStringList {"01/01/2027", "12/31/2027", Address} << QStringList()
                << QStringList {"(QUARTERLY)",
                                "1st Quarter 2nd Quarter 3rd Quarter 4th Quarter Year",
                                "D001 DR. AQUINO, RAMON 2,000.00 200.00 0.00 0.00 0.00 0.00 0.00 "
                                "0.00 2,000.00 200.00",
                                "D002 DR. BERNARDO, ELENA 1,500.00 0.00 1,000.00 100.00 0.00 0.00 "
                                "0.00 0.00 2,500.00 100.00",
                                "D003 DR. CASTILLO, MIGUEL 2,000.00 300.00 3,000.00 450.00 0.00 "
                                "0.00 0.00 0.00 5,000.00 750.00",
                                "Grand Total 5,500.00 500.00 4,000.00 550.00 0.00 0.00 0.00 0.00 "
                                "9,500.00 1,050.00"}
                << QStringList {"DELA ROSA"};

        // The per-receipt reports and the doctor's copy: one collector's, or every one.
        QTest::newRow("doctor's copy: the share of each fee")
                << "DoctorsCopyReport.rpt"
                << QStringList {Day, Day, "0001", Name, Address, "MARIA REYES"} << QStringList()
                << QStringList {"DOCTOR'S COPY",
                                "02/15/2027 to 02/15/2027 Encoder: 0001",
                                "Share (10.00%)",
                                "D001 DR. AQUINO, RAMON",
                                "OR0950001A 02/15/2027 QUIMPO, ERNESTO LIM 2,000.00 200.00",
                                "Doctor Total 2,000.00 200.00",
                                "D002 DR. BERNARDO, ELENA",
                                "Doctor Total 1,500.00 150.00",
                                "D003 DR. CASTILLO, MIGUEL",
                                "OR0950002A 02/15/2027 QUIMPO, ERNESTO LIM 2,000.00 200.00",
                                "Grand Total 5,500.00 550.00",
                                "Prepared by: MARIA REYES"}
                << QStringList {"OR0950003A", "900.00"};
        // The patient of the February receipts, as printed; f is the patient of the May one. Both
        // are only shorthand for the two rows below.
        const QString q = QStringLiteral("QUIMPO, ERNESTO LIM");
        const QString f = QStringLiteral("FLORES, GRACE UY");
        // A receipt prints one line for each doctor on it: two for OR0950001A, one for OR0950002A
        // and two for OR0957001A, which makes the 5 fees. The tax is 200 + 0 + 300 + 100 + 450 =
        // 1,050, and 9,500 less that is 8,450.
        QTest::newRow("per receipt, net of tax")
                << "PerORDoctorsReport.rpt" << QStringList {Day, TypedDay, "", Name, Address, "W"}
                << QStringList()
                << QStringList {"DOCTORS' REPORT PER OFFICIAL RECEIPT",
                                "02/15/2027 to 05/14/2027 (Net of Tax) All Encoders",
                                "OR0950001A 02/15/2027 " + q
                                        + " D001 DR. AQUINO, RAMON 2,000.00 "
                                          "200.00 1,800.00",
                                "OR0950001A 02/15/2027 " + q
                                        + " D002 DR. BERNARDO, ELENA 1,500.00 "
                                          "0.00 1,500.00",
                                "OR0950002A 02/15/2027 " + q
                                        + " D003 DR. CASTILLO, MIGUEL "
                                          "2,000.00 300.00 1,700.00",
                                "OR0957001A 05/14/2027 " + f
                                        + " D002 DR. BERNARDO, ELENA 1,000.00 "
                                          "100.00 900.00",
                                "OR0957001A 05/14/2027 " + f
                                        + " D003 DR. CASTILLO, MIGUEL "
                                          "3,000.00 450.00 2,550.00",
                                "Total (5 fees) 9,500.00 1,050.00 8,450.00"}
                << QStringList {"OR0950003A", "BY DOCTOR"};
        // The same five fees grouped by doctor. D003 totals 2,000 + 3,000 = 5,000 across both
        // days, and no tax is taken off, so 200.00, the tax of D001, may not appear anywhere.
        QTest::newRow("per receipt by doctor, gross")
                << "PerORDoctorsReport_ByDoctor.rpt"
                << QStringList {Day, TypedDay, "0001", Name, Address, "O"} << QStringList()
                << QStringList {"DOCTORS' REPORT PER OFFICIAL RECEIPT - BY DOCTOR",
                                "(Gross) Encoder: 0001",
                                "D001 DR. AQUINO, RAMON UB0012-3456",
                                "Doctor Total 2,000.00 0.00 2,000.00",
                                "D002 DR. BERNARDO, ELENA",
                                "OR0950001A 02/15/2027 " + q + " 1,500.00 0.00 1,500.00",
                                "OR0957001A 05/14/2027 " + f + " 1,000.00 0.00 1,000.00",
                                "Doctor Total 2,500.00 0.00 2,500.00",
                                "D003 DR. CASTILLO, MIGUEL UB0098-7654",
                                "Doctor Total 5,000.00 0.00 5,000.00",
                                "Total (5 fees) 9,500.00 0.00 9,500.00"}
                << QStringList {"OR0950003A", "200.00"};
    }

    void files()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subValues);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        // ReportRunner takes variants, so the strings of the row are converted one by one in their
        // order.
        QVariantList params;
        for (const QString &v : values)
            params << v;
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\") + file, params);
        // The main report has to be open first: the subreport call names only the subreport, not
        // the report it belongs to. Rows without subreport values skip this step.
        if (!subValues.isEmpty()) {
            QVariantList subParams;
            for (const QString &v : subValues)
                subParams << v;
            // Both subreports get the same values; which side of the bank split each one lists
            // follows from the subreport itself.
            for (const char *sub : {"WithoutBankAccount", "WithBankAccount"})
                ReportRunner::OpenSubreportWithLogOn(QString::fromLatin1(sub), subParams);
        }
        const auto rpt = State().CurrentReport;
        // Stops the row when nothing was opened, before the report is dereferenced for its PDF.
        QVERIFY(rpt);
        const QString text = testsupport::ReportPdfText(*rpt);
        // Each search starts where the last match ended, so the strings must follow one another.
        // That ties a repeated kind of line to its section: "Total (1 fees)" listed after "WITH
        // BANK ACCOUNT" cannot be met by the total of the side before it.
        qsizetype at = 0;
        for (const QString &s : shown) {
            const qsizetype found = text.indexOf(s, at);
            QVERIFY2(found >= 0,
                     qPrintable(s + QStringLiteral("\n not found in order in: ") + text));
            at = found + s.size();
        }
        // Searches the whole text for a plain substring, whatever the position: "900.00" would
        // also be found inside "2,900.00". An entry must therefore not be part of any figure the
        // report rightly prints.
        for (const QString &s : left)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
    }

    // The doctor's copy shows its group tree: one entry per doctor, in the order of the names.
    void copyGroupTree()
    {
        // An empty third value takes every encoder, over the range of both days. The sixth value
        // is the name for the "Prepared by" line, which has no part in the group tree.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\DoctorsCopyReport.rpt"),
                                 {Day, TypedDay, QString(), Name, Address, QStringLiteral("X")});
        QStringList captions;
        for (const report::GroupTreeEntry &g : State().CurrentReport->Render().groups)
            captions << g.caption;
        // D002 and D003 have fees on both days but appear once each, so the groups are by doctor
        // and not by receipt or date. The caption leaves out the "DR." that the printed lines show
        // and puts the code last.
        QCOMPARE(captions,
                 QStringList({"AQUINO, RAMON - D001", "BERNARDO, ELENA - D002",
                              "CASTILLO, MIGUEL - D003"}));
    }
};

QTEST_MAIN(tst_doctorsreportfiles)
#include "tst_doctorsreportfiles.moc"
