// The doctors' fee report files on the demo fees of 02/15/2027: each opened with the values
// its launcher passes and printed; the PDF shows the doctors, fees, tax and totals, and
// leaves out the cancelled receipt and the other side of the bank split.
#include "../support/PdfText.h"
#include "../support/SignedInFixture.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QtTest>

namespace {

const QString Name = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Day = QStringLiteral("02/15/2027");

} // namespace

class tst_doctorsreportfiles : public QObject
{
    Q_OBJECT

    SignedInFixture db;

private slots:
    void initTestCase()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        db.Open(true);
        db.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
    }

    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subValues"); // for both subreports, when any
        QTest::addColumn<QStringList>("shown"); // each found in the text
        QTest::addColumn<QStringList>("left"); // none of them found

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
        QTest::newRow("summary, another encoder: nothing")
                << "DoctorsReportSummary.rpt"
                << QStringList {Day, Day, "0009", Name, Address, "Juan Cruz"} << QStringList()
                << QStringList {"Encoder: Juan Cruz", "Grand Total 0.00 0.00 0.00"}
                << QStringList {"AQUINO"};
        const QStringList list = {Day, Day, "0001", Name, Address, "Maria Reyes", "W", ""};
        const QStringList subs = {Day, Day, "0001", Name, Address, "Maria Reyes", "", "", "W"};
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
        QStringList gross = list;
        gross[6] = QStringLiteral("O");
        QStringList grossSubs = subs;
        grossSubs[8] = QStringLiteral("O");
        grossSubs << QStringLiteral("D003");
        gross[7] = QStringLiteral("D003");
        QTest::newRow("one doctor, gross")
                << "PerDoctors.rpt" << gross << grossSubs
                << QStringList {"(Gross)", "D003 DR. CASTILLO, MIGUEL",
                                "OR0950002A 02/15/2027 QUIMPO, ERNESTO LIM 2,000.00 0.00 2,000.00",
                                "Total (0 fees) 0.00 0.00 0.00",
                                "Total (1 fees) 2,000.00 0.00 2,000.00"}
                << QStringList {"AQUINO", "BERNARDO"};
    }

    void files()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subValues);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        QVariantList params;
        for (const QString &v : values)
            params << v;
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\") + file, params);
        if (!subValues.isEmpty()) {
            QVariantList subParams;
            for (const QString &v : subValues)
                subParams << v;
            for (const char *sub : {"WithoutBankAccount", "WithBankAccount"})
                ReportRunner::OpenSubreportWithLogOn(QString::fromLatin1(sub), subParams);
        }
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        const QString text = testsupport::ReportPdfText(*rpt);
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
        for (const QString &s : left)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral("\n in: ") + text));
    }
};

QTEST_MAIN(tst_doctorsreportfiles)
#include "tst_doctorsreportfiles.moc"
