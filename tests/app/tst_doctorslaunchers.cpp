// The doctors' report launchers: which picker each shows, which file it opens with which
// values and title, Cancel, the quarter and year pickers' periods, and the screens the
// other items open by name.
#include "app/frmMainCashier.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/RuntimeState.h"
#include "tests/support/GivenValues.h"
#include "tests/support/SignedInFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString Name = QStringLiteral("Riverside General Hospital");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Officer = QStringLiteral("Ana Villanueva");

const QStringList ReportFiles = {
        "MonthWithholdingTaxSummary.rpt", "DoctorsReportSummary.rpt",
        "ListOfMedicalPractitioner.rpt",  "WithholdingTaxPerQuarter.rpt",
        "YearEndAlphalist.rpt",           "YearEndQuarterlyAlphalist.rpt",
};

// Stands in for a shipped report: eight text parameters so the values can be read back.
QByteArray minimalReport(const QString &name)
{
    QString params;
    for (int i = 1; i <= 8; ++i)
        params += QStringLiteral("<parameter name=\"P%1\"/>").arg(i);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"%1\">"
                          "<parameters>%2</parameters><detail height=\"14pt\"><text "
                          "width=\"540pt\" value=\"'Values ' &amp; ?P1\"/></detail></report>\n")
            .arg(name, params)
            .toUtf8();
}

// How the user answers the picker: "" takes what it shows; "collector:ID" picks an
// encoder; "quarter:N:YYYY" and "year:YYYY" pick a period; "range:start:end" (MM/dd/yyyy).
void answer(QWidget *d, const QString &how)
{
    const QStringList parts = how.split(QLatin1Char(':'));
    const QString kind = parts.first();
    if (kind == QLatin1String("collector")) {
        Control<QRadioButton>(d, QStringLiteral("optReportOption(1)"))->click();
        Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->setText(parts[1]);
    } else if (kind == QLatin1String("quarter")) {
        Control<QComboBox>(d, QStringLiteral("cboQuarter"))->setCurrentIndex(parts[1].toInt() - 1);
        Control<QDateEdit>(d, QStringLiteral("dtpReportDate"))
                ->setDate(QDate(parts[2].toInt(), 6, 15));
    } else if (kind == QLatin1String("year")) {
        Control<QDateEdit>(d, QStringLiteral("dtpReportDate"))
                ->setDate(QDate(parts[1].toInt(), 6, 15));
    } else if (kind == QLatin1String("range")) {
        const QString f = QStringLiteral("MM/dd/yyyy");
        Control<QDateEdit>(d, QStringLiteral("dtpStartDate"))
                ->setDate(QDate::fromString(parts[1], f));
        Control<QDateEdit>(d, QStringLiteral("dtpEndDate"))
                ->setDate(QDate::fromString(parts[2], f));
    }
    Press(d, QStringLiteral("cmdView"));
}

QString dialogOf(const QString &item)
{
    if (item == QLatin1String("mnuMonthlyWT"))
        return QStringLiteral("frmSelectDateRange");
    if (item == QLatin1String("mnuDoctorsSummary"))
        return QStringLiteral("frmReportDateRangeShift");
    if (item.startsWith(QLatin1String("mnuYearEnd")))
        return QStringLiteral("frmSelectYear");
    return QStringLiteral("frmSelectQuarter");
}

} // namespace

class tst_doctorslaunchers : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    std::unique_ptr<QTemporaryDir> m_reports;

    QList<QMdiSubWindow *> viewers(frmMainCashier &w) { return w.MdiArea()->subWindowList(); }

private slots:
    void initTestCase() { db.Open(true); }

    void init()
    {
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        st.CutOffDate = QStringLiteral("3/4/2027");
        st.ServerDate = QStringLiteral("3/5/2027 9:00:00 AM");
        st.HospitalName = Name;
        st.HospitalAddress = Address;
        st.FinanceOfficer = Officer;
        st.ClientName = QStringLiteral("DEMO");
        m_reports = std::make_unique<QTemporaryDir>();
        for (const QString &file : ReportFiles) {
            QFile f(m_reports->filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(minimalReport(QFileInfo(file).completeBaseName()));
        }
        st.ReportPath = m_reports->path();
    }

    void cleanup() { ResetState(); }

    void launchers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("title");

        const QString wt = QStringLiteral("Withholding Tax on Professional Fees");
        const QString alpha = QStringLiteral("Alphalist of Physician on Professional Fees");
        // An end before the start passes as it is.
        QTest::newRow("withholding tax by period")
                << "mnuMonthlyWT"
                << "range:03/10/2027:03/01/2027"
                << "MonthWithholdingTaxSummary.rpt"
                << QStringList {"03/10/2027", "03/01/2027", Address, Officer} << wt;
        QTest::newRow("summary, all encoders: no collector, no name")
                << "mnuDoctorsSummary"
                << ""
                << "DoctorsReportSummary.rpt"
                << QStringList {"03/04/2027", "03/04/2027", "", Name, Address, ""}
                << "Doctors Report Summary";
        QTest::newRow("summary, one encoder with the name")
                << "mnuDoctorsSummary"
                << "collector:0001"
                << "DoctorsReportSummary.rpt"
                << QStringList {"03/04/2027", "03/04/2027", "0001", Name, Address, "Maria S. Reyes"}
                << "Doctors Report Summary";
        QTest::newRow("quarterly list, 4th of another year")
                << "mnuQuarterlyList"
                << "quarter:4:2025"
                << "ListOfMedicalPractitioner.rpt"
                << QStringList {"10/01/2025", "12/31/2025", Address, "4", Officer}
                << "List of Medical Practitioner";
        QTest::newRow("withholding tax per quarter, as preselected")
                << "mnuWithholdingTaxOnProfFee"
                << ""
                << "WithholdingTaxPerQuarter.rpt"
                << QStringList {"01/01/2027", "03/31/2027", Address, "1"} << wt;
        QTest::newRow("year-end alphalist")
                << "mnuYearEndAlphalist"
                << "year:2025"
                << "YearEndAlphalist.rpt" << QStringList {"01/01/2025", "12/31/2025", Address}
                << alpha;
        QTest::newRow("year-end alphalist per quarter, as preselected")
                << "mnuYearEndAlphalistQuarterly"
                << ""
                << "YearEndQuarterlyAlphalist.rpt"
                << QStringList {"01/01/2027", "12/31/2027", Address} << alpha;
    }

    void launchers()
    {
        QFETCH(QString, item);
        QFETCH(QString, how);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QString, title);
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(dialogOf(item), [&](QWidget *d) { answer(d, how); });
        w.MenuItem(item)->trigger();
        QVERIFY(script.Done());
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), file);
        QCOMPARE(GivenValues(*rpt), values);
        QCOMPARE(viewers(w).size(), 1);
        QCOMPARE(viewers(w).first()->widget()->windowTitle(), title);
    }

    void cancelRunsNothing_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *item :
             {"mnuMonthlyWT", "mnuDoctorsSummary", "mnuQuarterlyList", "mnuWithholdingTaxOnProfFee",
              "mnuYearEndAlphalist", "mnuYearEndAlphalistQuarterly"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }

    void cancelRunsNothing()
    {
        QFETCH(QString, item);
        frmMainCashier w;
        // A View before the Cancel must not leave its period behind.
        for (bool view : {true, false}) {
            UiScript script;
            script.ExpectDialog(dialogOf(item), [&](QWidget *d) {
                if (view)
                    answer(d, {});
                else
                    Press(d, QStringLiteral("cmdCancel"));
            });
            w.MenuItem(item)->trigger();
            QVERIFY(script.Done());
        }
        QCOMPARE(viewers(w).size(), 1);
    }

    void quarterPreselected_data()
    {
        QTest::addColumn<QString>("serverDate");
        QTest::addColumn<QString>("quarter");
        QTest::newRow("first day of the year") << "1/1/2027 12:00:00 AM"
                                               << "1st";
        QTest::newRow("end of March, late") << "3/31/2027 11:59:59 PM"
                                            << "1st";
        QTest::newRow("end of June") << "6/30/2027 8:00:00 AM"
                                     << "2nd";
        QTest::newRow("first of July") << "7/1/2027 8:00:00 AM"
                                       << "3rd";
        QTest::newRow("end of September") << "9/30/2027 11:00:00 PM"
                                          << "3rd";
        QTest::newRow("last day of the year") << "12/31/2027 11:59:59 PM"
                                              << "4th";
    }

    void quarterPreselected()
    {
        QFETCH(QString, serverDate);
        QFETCH(QString, quarter);
        State().ServerDate = serverDate;
        frmMainCashier w;
        QString shown;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSelectQuarter"), [&](QWidget *d) {
            shown = Control<QComboBox>(d, QStringLiteral("cboQuarter"))->currentText();
            Press(d, QStringLiteral("cmdCancel"));
        });
        w.MenuItem(QStringLiteral("mnuQuarterlyList"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(shown, quarter);
    }

    void screensOpenedByName_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::newRow("per doctor") << "mnuPerDoc"
                                    << "frmPerDoctorPerOR";
        QTest::newRow("doctor's copy") << "mnuByDoc"
                                       << "frmDoctorsCopy";
        QTest::newRow("sorted per OR") << "mnuPO"
                                       << "frmSortedPerOR";
        QTest::newRow("sorted per OR by doctor") << "mnuPOByDoctor"
                                                 << "frmSortedPerOR";
        QTest::newRow("utilization") << "mnuDoctorsUtilizationReport"
                                     << "frmDoctorsReport";
        QTest::newRow("uploads detailed") << "mnuUBDetail"
                                          << "frmDozurOzud";
        QTest::newRow("uploads summary") << "mnuUBSummary"
                                         << "frmDozurOzud";
        QTest::newRow("uploaded report") << "mnuUploadView"
                                         << "frmDVNumber";
        QTest::newRow("refund vouchers") << "mnuRefund"
                                         << "frmDVNumber";
    }

    // Until their screens land each says so, whether its item is shown or hidden.
    void screensOpenedByName()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        frmMainCashier w;
        UiScript script;
        script.ExpectBox(
                QStringLiteral("This screen (%1) is not part of this build yet.").arg(screen),
                ui::Answer::OK);
        w.MenuItem(item)->trigger();
        QVERIFY(script.Done());
    }
};

QTEST_MAIN(tst_doctorslaunchers)
#include "tst_doctorslaunchers.moc"
