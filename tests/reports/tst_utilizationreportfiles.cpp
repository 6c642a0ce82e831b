// The doctors' utilization report files on the demo items of 07/20/2027: each opened with
// the six values the dialog passes and printed; the PDF shows the requesting doctors, their
// items and totals, and leaves out the cancelled receipt, the items nobody requested, the
// other patient type and, for one section, the other sections.
#include "../support/PdfText.h"
#include "../support/SignedInFixture.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QtTest>

namespace {

// Name and Address serve twice: they are passed to the report as its last two values, and the
// first data row looks for them in the printed text. Day is both ends of the period, which the
// report prints as "07/20/2027 to 07/20/2027".
const QString Name = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Day = QStringLiteral("07/20/2027");

} // namespace

// files_data() feeds files(), which runs once per row: it opens a report through ReportRunner,
// takes the result from the shared State().CurrentReport, turns it into text and searches that
// text. otherDays() takes the same path with a later period. Both rely on the database, sign-in
// and report folder that initTestCase() sets up.
class tst_utilizationreportfiles : public QObject
{
    Q_OBJECT

    SignedInFixture db;

private slots:
    void initTestCase()
    {
        // QSKIP here skips the whole test class, since every check below reads the PDF as text.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        db.Open(true);
        db.SignIn(QStringLiteral("0001"));
        // CLIENT_REPORTS has to be a macro that expands to a string literal, or QStringLiteral
        // will not compile. The tests append a backslash and the file name to this folder.
        State().ReportPath = QStringLiteral(CLIENT_REPORTS);
    }

    // Each row must stream its values in the order and with the types of the columns added here.
    // The single-section file is given patient type 1 or 3, the two all-sections files 2 or 4; 1
    // and 2 print as In-Patient, 3 and 4 as Out-Patient.
    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QStringList>("shown"); // each found in the text
        QTest::addColumn<QStringList>("left"); // none of them found

        // Joined to the row's own list in three of the in-patient rows; the other rows spell out
        // their whole list.
        const QStringList neverShown = {"OR0995003A", "MEDICAL CERTIFICATE"};
        // The grand total is 250.00 + 120.00 = 370.00. CHEST PA belongs to the XR section and
        // SANTOS is an out-patient, so neither may appear under LB in-patients.
        QTest::newRow("one section, in-patients")
                << "DoctorsUtilizationReport.rpt"
                << "LB"
                << "1"
                << QStringList {Name,
                                Address,
                                "DOCTORS UTILIZATION OF ANCILLARY SERVICES",
                                "07/20/2027 to 07/20/2027 In-Patient",
                                "Section: LB - LABORATORY",
                                "D001 DR. AQUINO, RAMON",
                                "07/20/2027 OR0995001A NAVARRO, PAOLO LB COMPLETE BLOOD COUNT "
                                "(CBC) 1 250.00",
                                "Doctor Total (1 items) 250.00",
                                "D002 DR. BERNARDO, ELENA",
                                "LB URINALYSIS 1 120.00",
                                "Grand Total (2 items) 370.00"}
                << neverShown + QStringList {"CHEST PA", "SANTOS"};
        // FASTING BLOOD SUGAR is also an out-patient item but belongs to LB, so only the 700.00
        // skull film counts here.
        QTest::newRow("one section, out-patients")
                << "DoctorsUtilizationReport.rpt"
                << "XR"
                << "3"
                << QStringList {"07/20/2027 to 07/20/2027 Out-Patient", "Section: XR - X-RAY",
                                "D002 DR. BERNARDO, ELENA",
                                "OR0995002A SANTOS, RICARDO GO XR SKULL AP/LATERAL 1 700.00",
                                "Grand Total (1 items) 700.00"}
                << QStringList {"AQUINO", "FASTING BLOOD SUGAR", "NAVARRO"};
        // A one-letter code goes with its blank: no section matches it.
        QTest::newRow("one section, a one-letter code")
                << "DoctorsUtilizationReport.rpt"
                << "X "
                << "1" << QStringList {"Section: X", "Grand Total (0 items) 0.00"}
                << QStringList {"AQUINO", "BERNARDO"};
        // The disabled box's code still comes: every section shows.
        QTest::newRow("all sections, in-patients")
                << "DoctorsUtilizationReportOverAll.rpt"
                << "LB"
                << "2"
                << QStringList {"All Sections",
                                "D001 DR. AQUINO, RAMON",
                                "LB - LABORATORY",
                                "LB COMPLETE BLOOD COUNT (CBC) 1 250.00",
                                "Section Total (1 items) 250.00",
                                "XR - X-RAY",
                                "XR CHEST PA 1 450.00",
                                "Section Total (1 items) 450.00",
                                "Doctor Total (2 items) 700.00",
                                "D002 DR. BERNARDO, ELENA",
                                "LB URINALYSIS 1 120.00",
                                "Doctor Total (1 items) 120.00",
                                "Grand Total (3 items) 820.00"}
                << neverShown + QStringList {"SANTOS"};
        // D001 has 250.00 + 450.00 = 700.00. He is the only doctor in his department, so the
        // department total repeats his; finding both in one string also proves that they print
        // next to each other.
        QTest::newRow("by department, in-patients")
                << "DoctorsUtilizationReportGroupDept.rpt"
                << ""
                << "2"
                << QStringList {"All Sections by Department",
                                "Department: Internal Medicine D001 DR. AQUINO, RAMON",
                                "XR CHEST PA 1 450.00",
                                "Doctor Total (2 items) 700.00 Department Total (2 items) 700.00",
                                "Department: Pediatrics D002 DR. BERNARDO, ELENA",
                                "Department Total (1 items) 120.00",
                                "Grand Total (3 items) 820.00"}
                << neverShown + QStringList {"SANTOS"};
        // Both sections add up for the one doctor: 180.50 + 700.00 = 880.50. A department without
        // out-patient items must not print even its heading.
        QTest::newRow("by department, out-patients")
                << "DoctorsUtilizationReportGroupDept.rpt"
                << ""
                << "4" << QStringList {"07/20/2027 to 07/20/2027 Out-Patient",
                                       "Department: Pediatrics D002 DR. BERNARDO, ELENA",
                                       "LB FASTING BLOOD SUGAR 1 180.50",
                                       "XR SKULL AP/LATERAL 1 700.00",
                                       "Department Total (2 items) 880.50",
                                       "Grand Total (2 items) 880.50"}
                << QStringList {"AQUINO", "NAVARRO", "Internal Medicine"};
    }

    void files()
    {
        QFETCH(QString, file);
        QFETCH(QString, revenue);
        QFETCH(QString, patientType);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        // The values go by position: first day, last day, section code, patient type, hospital
        // name, address. The report comes back through State(), not as a return value.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\") + file,
                                 {Day, Day, revenue, patientType, Name, Address});
        const auto rpt = State().CurrentReport;
        // Stops the row with a failure before the pointer is dereferenced below.
        QVERIFY(rpt);
        const QString text = testsupport::ReportPdfText(*rpt);
        // The match is exact, including case and single blanks, so a changed layout can fail it.
        // The message carries the whole text to show what was printed instead.
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
        // Never put an empty string in this list: contains() finds it in any text, so the row
        // would fail.
        for (const QString &s : left)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
    }

    // Another day's items are not the period's.
    void otherDays()
    {
        // The period starts the day after the demo items. The section code is left empty, as this
        // file covers all sections.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath
                                         + QStringLiteral("\\DoctorsUtilizationReportOverAll.rpt"),
                                 {QStringLiteral("07/21/2027"), QStringLiteral("08/31/2027"),
                                  QString(), QStringLiteral("2"), Name, Address});
        const QString text = testsupport::ReportPdfText(*State().CurrentReport);
        // Looking for the zero total, not just for missing items, proves that the report still
        // prints when nothing matches.
        QVERIFY2(text.contains(QStringLiteral("Grand Total (0 items) 0.00")), qPrintable(text));
    }
};

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_utilizationreportfiles)
#include "tst_utilizationreportfiles.moc"
