// The doctors' report launchers: which picker each shows, which file it opens with which
// values and title, Cancel, the quarter and year pickers' periods, and the screens the
// other items open by name.
#include "app/frmMainCashier.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/Screens.h"
#include "reports/frmPerDoctorPerOR.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInReport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Picks the doctors' report menu items one by one, answers the dialog each shows, and checks the
// report file, its parameter values and the viewer that results. For every test the state is
// filled with fixed dates and names and a new directory of small report files is written, so the
// launchers find a file to open. A launcher leaves its report in State().CurrentReport and its
// viewer in the main window's MDI area, and the tests read both. Other tests cover the preselected
// quarter, the doctor box and screens opened by name.
const QString Name = QStringLiteral("Riverside General Hospital");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Officer = QStringLiteral("Ana Villanueva");

// init writes one file for each name, so a launcher that opens a further report needs its file
// added here.
const QStringList ReportFiles = {
        "MonthWithholdingTaxSummary.rpt",
        "DoctorsReportSummary.rpt",
        "ListOfMedicalPractitioner.rpt",
        "WithholdingTaxPerQuarter.rpt",
        "YearEndAlphalist.rpt",
        "YearEndQuarterlyAlphalist.rpt",
        "DoctorsCopyReport.rpt",
        "PerDoctors.rpt",
        "PerDoctorsReport.rpt",
        "PerORDoctorsReport.rpt",
        "PerORDoctorsReport_ByDoctor.rpt",
};

// Used both to build the files and to read the values back, which keeps the two in step.
const QStringList SubreportNames = {"WithoutBankAccount", "WithBankAccount"};

// Stands in for a shipped report: ten text parameters and the doctors' subreports, so the
// values can be read back.
QByteArray minimalReport(const QString &name)
{
    // Ten parameters fit the longest list expected below, that of the subreports with tax and
    // doctor. The expression is XML, so its ampersand has to be escaped.
    return StandInReport(name, 10, SubreportNames,
                         QStringLiteral("<detail height=\"14pt\"><text width=\"540pt\" "
                                        "value=\"'Values ' &amp; ?P1\"/></detail>"));
}

QStringList givenSubreports(const report::Report &rpt)
{
    return GivenSubreports(rpt, SubreportNames);
}

// How the user answers the picker: "" takes what it shows; "collector:ID" picks an
// encoder; "quarter:N:YYYY" and "year:YYYY" pick a period; "range:start:end" (MM/dd/yyyy).
void answer(QWidget *d, const QString &how)
{
    // "quarter:4:2025" splits into quarter, 4 and 2025. An empty string still splits into one
    // empty part, so first() is valid; no branch matches it and the picker is viewed unchanged.
    const QStringList parts = how.split(QLatin1Char(':'));
    const QString kind = parts.first();
    if (kind == QLatin1String("collector")) {
        Control<QRadioButton>(d, QStringLiteral("optReportOption(1)"))->click();
        Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->setText(parts[1]);
    } else if (kind == QLatin1String("quarter")) {
        // The combo box counts from 0, so quarter 4 is index 3.
        Control<QComboBox>(d, QStringLiteral("cboQuarter"))->setCurrentIndex(parts[1].toInt() - 1);
        // Just the year matters here. With 15 June 2025 and quarter 4 the report still has to run
        // from 10/01/2025 to 12/31/2025.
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

// Gives the picker that a launcher must show. The prefix covers both year-end items, and whatever
// is not matched falls through to the quarter picker, so a new launcher with another picker needs
// its own branch.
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

// The same for the payment items; the fall-through serves both mnuPO and mnuPOByDoctor.
QString dialogOfPayments(const QString &item)
{
    if (item == QLatin1String("mnuByDoc"))
        return QStringLiteral("frmDoctorsCopy");
    if (item == QLatin1String("mnuPerDoc"))
        return QStringLiteral("frmPerDoctorPerOR");
    return QStringLiteral("frmSortedPerOR");
}

} // namespace

class tst_doctorslaunchers : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Replaced in init for every test and data row, which also deletes the previous files.
    std::unique_ptr<QTemporaryDir> m_reports;

    // Each opened viewer is one subwindow. Tests build their own main window, so the list starts
    // empty and its size counts the reports run.
    QList<QMdiSubWindow *> viewers(frmMainCashier &w) { return w.MdiArea()->subWindowList(); }

private slots:
    void initTestCase() { db.Open(true); }

    void init()
    {
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        // The cut-off date and the server date lie a day apart on purpose of telling them apart:
        // the summary and payment rows expect 03/04/2027, so a picker that took the server date
        // would show 03/05/2027.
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
        // The launchers look for their files here, so it has to point to the directory just
        // filled.
        st.ReportPath = m_reports->path();
    }

    // paymentDialogsCancelRunNothing expects no current report, which relies on the earlier tests'
    // reports being cleared.
    void cleanup() { ResetState(); }

    void launchers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        // Listed in parameter order, because the comparison is by position.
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
        // The middle initial shows where the name comes from. The user is signed in as "Maria
        // Reyes", so "Maria S. Reyes" must have been looked up for ID 0001.
        QTest::newRow("summary, one encoder with the name")
                << "mnuDoctorsSummary"
                << "collector:0001"
                << "DoctorsReportSummary.rpt"
                << QStringList {"03/04/2027", "03/04/2027", "0001", Name, Address, "Maria S. Reyes"}
                << "Doctors Report Summary";
        // The year differs from the server date's, so both bounds have to follow the picker; the
        // quarter number is passed as text after them.
        QTest::newRow("quarterly list, 4th of another year")
                << "mnuQuarterlyList"
                << "quarter:4:2025"
                << "ListOfMedicalPractitioner.rpt"
                << QStringList {"10/01/2025", "12/31/2025", Address, "4", Officer}
                << "List of Medical Practitioner";
        // Nothing is picked: the server date of 3/5/2027 preselects the first quarter, giving
        // 01/01/2027 to 03/31/2027 and "1".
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
        // Despite the quarterly report the period is the whole year, and no quarter number is
        // passed.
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
        // Queued before the trigger, which runs the picker and returns after it has closed. That
        // is also why the lambda may capture the row's locals by reference.
        script.ExpectDialog(dialogOf(item), [&](QWidget *d) { answer(d, how); });
        w.MenuItem(item)->trigger();
        QVERIFY(script.Done());
        const auto rpt = State().CurrentReport;
        // Stops the test before the pointer is used if no report was opened.
        QVERIFY(rpt);
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), file);
        QCOMPARE(GivenValues(*rpt), values);
        // Exactly one, so a launcher that opened its report twice would fail.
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
        // One window serves both passes, so anything the first pass leaves behind is there for the
        // second to trip over.
        frmMainCashier w;
        // A View before the Cancel must not leave its period behind.
        for (bool view : {true, false}) {
            // A new script for each pass, so Done() speaks for that pass alone.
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
        // The single viewer is from the View pass. A Cancel that reused the earlier period would
        // have made it two.
        QCOMPARE(viewers(w).size(), 1);
    }

    // The rows sit on the edges of the quarters, some within a second of midnight. A time rounded
    // up to the next day would turn 3/31/2027 11:59:59 PM into the 2nd quarter, and a month
    // miscounted by one would move 6/30 or 7/1.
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
        // Overrides the date from init and has to come before the picker opens, because the
        // quarter is chosen on opening.
        State().ServerDate = serverDate;
        frmMainCashier w;
        // Stays empty if the picker never opens, which matches no row.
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

    // The doctors' payment dialogs run their report themselves on View.
    void paymentDialogs_data()
    {
        QTest::addColumn<QString>("client");
        // Decides which report mnuByDoc runs: 30 gives the doctor's copy, 0 the list of payments.
        QTest::addColumn<double>("share2");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("clicks"); // options clicked in order
        // Taken before the clicks, so it describes the dialog as it opens. The entries must stand
        // in the order in which paymentDialogs looks: the criteria frame, then the doctor option.
        QTest::addColumn<QStringList>("layout"); // enabled criteria, shown doctor option
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QString>("title");

        const QString day = QStringLiteral("03/04/2027");
        const QString user = QStringLiteral("Maria Reyes");
        const QString list = QStringLiteral("List of Payments - Per Doctor");
        const QString perOR = QStringLiteral("Per OR Doctor's Report");
        // Builds the text expected for both subreports, which get the same values joined by bars.
        // For subs("", "W", true) the part after the user name reads "|||W|": two empty values,
        // the tax letter and the empty doctor.
        auto subs = [&](const QString &collector, const QString &tax, bool withDoctor) {
            QStringList v {day, day, collector, Name, Address, user, "", "", tax};
            // The per-doctor report's subreports take one value more. It is empty in these rows,
            // so it shows just as a closing bar.
            if (withDoctor)
                v << QString();
            const QString common = v.join(QLatin1Char('|'));
            return QStringList {"WithoutBankAccount: " + common, "WithBankAccount: " + common};
        };

        QTest::newRow("doctor's copy with a share: upper-case name, group tree")
                << "DEMO" << 30.0 << "mnuByDoc" << QStringList {"optOptions(1)"} << QStringList()
                << "DoctorsCopyReport.rpt"
                << QStringList {day, day, "0001", Name, Address, "MARIA REYES"} << QStringList()
                << true << "Doctor's Copy";
        // The click on optOptions(1) has no effect on the value here: it stays "W", while the same
        // click in the next row gives "O".
        QTest::newRow("doctor's copy without a share: the list, always with tax")
                << "DEMO" << 0.0 << "mnuByDoc" << QStringList {"optOptions(1)"} << QStringList()
                << "PerDoctorsReport.rpt"
                << QStringList {day, day, "0001", Name, Address, user, "W", ""}
                << subs("0001", "W", false) << false << list;
        // Choosing all encoders empties the collector, in the main report and in both subreports.
        QTest::newRow("per doctor list, all encoders without tax")
                << "DEMO" << 0.0 << "mnuPerDoc"
                << QStringList {"optReportOption(0)", "optOptions(1)"}
                << QStringList {"fraCriteria"} << "PerDoctorsReport.rpt"
                << QStringList {day, day, "", Name, Address, user, "O", ""} << subs("", "O", false)
                << false << list;
        // An empty doctor box is accepted and passed on as an empty eighth value.
        QTest::newRow("ZENT per doctor with an empty box")
                << "ZENT" << 0.0 << "mnuPerDoc" << QStringList {"optReportOption(2)"}
                << QStringList {"fraCriteria", "optReportOption(2)"} << "PerDoctors.rpt"
                << QStringList {day, day, "", Name, Address, user, "W", ""} << subs("", "W", true)
                << false << list;
        // Going back from the doctor option must undo it completely: the file is the per-encoder
        // one again and the collector 0001 returns. The layout still names the doctor option
        // because that depends on the client, not on the clicks.
        QTest::newRow("ZENT per encoder after per doctor")
                << "ZENT" << 0.0 << "mnuPerDoc"
                << QStringList {"optReportOption(2)", "optReportOption(1)"}
                << QStringList {"fraCriteria", "optReportOption(2)"} << "PerDoctorsReport.rpt"
                << QStringList {day, day, "0001", Name, Address, user, "W", ""}
                << subs("0001", "W", false) << false << list;
        QTest::newRow("sorted per OR")
                << "DEMO" << 0.0 << "mnuPO" << QStringList() << QStringList()
                << "PerORDoctorsReport.rpt" << QStringList {day, day, "0001", Name, Address, "W"}
                << QStringList() << false << perOR;
        // Sorted by doctor, the report takes the same six values as the row before; the file
        // differs, and here the collector is empty for all encoders.
        QTest::newRow("sorted per OR by doctor")
                << "ZENT" << 0.0 << "mnuPOByDoctor" << QStringList {"optReportOption(0)"}
                << QStringList() << "PerORDoctorsReport_ByDoctor.rpt"
                << QStringList {day, day, "", Name, Address, "W"} << QStringList() << false
                << perOR;
    }

    void paymentDialogs()
    {
        QFETCH(QString, client);
        QFETCH(double, share2);
        QFETCH(QString, item);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, layout);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QStringList, subreports);
        QFETCH(bool, groupTree);
        QFETCH(QString, title);
        // Client and share are set before the window and the dialog exist, since the dialog's
        // layout and its choice of report depend on them.
        State().ClientName = client;
        State().Share2 = share2;
        frmMainCashier w;
        QStringList shown;
        // Starts false, so a dialog that was never driven fails the check as well.
        bool closedFirst = false;
        UiScript script;
        script.ExpectDialog(dialogOfPayments(item), [&](QWidget *d) {
            // Recorded before the clicks below can change anything.
            if (Control<QGroupBox>(d, QStringLiteral("fraCriteria"))->isEnabled())
                shown << QStringLiteral("fraCriteria");
            // Looked up with findChild because not every payment dialog has this option, and a
            // null result simply means it is not shown. isHidden() asks about the button itself,
            // whatever the state of its parents.
            if (auto *o = d->findChild<QRadioButton *>(QStringLiteral("optReportOption(2)"));
                o && !o->isHidden())
                shown << o->objectName();
            // Order matters: "ZENT per encoder after per doctor" relies on the second click
            // replacing the first.
            for (const QString &name : clicks)
                Control<QRadioButton>(d, name)->click();
            Press(d, QStringLiteral("cmdView"));
            // Read as soon as the press returns, to show that View itself puts the dialog away.
            closedFirst = !d->isVisible();
        });
        w.MenuItem(item)->trigger();
        QVERIFY(script.Done());
        QCOMPARE(shown, layout);
        QVERIFY(closedFirst);
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), file);
        QCOMPARE(GivenValues(*rpt), values);
        // Reports without subreports are expected to give an empty list here.
        QCOMPARE(givenSubreports(*rpt), subreports);
        QCOMPARE(viewers(w).size(), 1);
        // The real viewer type is needed to reach the group tree setting, which the plain widget
        // does not offer.
        auto *viewer = qobject_cast<frmReportViewer *>(viewers(w).first()->widget());
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), title);
        QCOMPARE(viewer->CRViewer1()->DisplayGroupTree(), groupTree);
    }

    void paymentDialogsCancelRunNothing()
    {
        State().ClientName = QStringLiteral("ZENT");
        frmMainCashier w;
        // The three dialogs share one window, so the checks after the loop hold for all of them
        // together.
        for (const QString item : {"mnuByDoc", "mnuPerDoc", "mnuPO"}) {
            UiScript script;
            script.ExpectDialog(dialogOfPayments(item),
                                [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
            w.MenuItem(item)->trigger();
            // The items are not data rows, so the message has to say which one failed.
            QVERIFY2(script.Done(), qPrintable(item));
        }
        QVERIFY(!State().CurrentReport);
        // Checked besides the current report, since a viewer could be opened without one being
        // kept.
        QVERIFY(viewers(w).isEmpty());
    }

    // The doctor box: apostrophes dropped, upper case; the doctor looked up on leaving
    // reaches the report as its code.
    void doctorBox()
    {
        // Put in place before the dialog opens, because leaving the doctor box looks the doctor
        // up.
        UseSearchComponents(db.connection);
        // The client for which the dialog shows the doctor option, as the layouts in
        // paymentDialogs_data record.
        State().ClientName = QStringLiteral("ZENT");
        frmMainCashier w;
        QString name;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPerDoctorPerOR"), [&](QWidget *d) {
            auto *id = Control<QLineEdit>(d, QStringLiteral("txtDoctorID"));
            // The doctor and collector boxes take turns: the doctor option enables one and
            // disables the other.
            QVERIFY(!id->isEnabled());
            Control<QRadioButton>(d, QStringLiteral("optReportOption(2)"))->click();
            QVERIFY(id->isEnabled());
            QVERIFY(!Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->isEnabled());
            // Typed as keystrokes, so the box can treat the characters as they come in: "d001'"
            // has to end up as "D001".
            ui::testing::Type(d, QStringLiteral("txtDoctorID"), QStringLiteral("d001'"));
            QCOMPARE(id->text(), QStringLiteral("D001"));
            // Any other control would do; moving the focus away is what starts the lookup.
            Control<QDateEdit>(d, QStringLiteral("dtpReportDate(0)"))->setFocus();
            // Kept in a local while the dialog is open and compared after it has closed.
            name = Control<QLineEdit>(d, QStringLiteral("txtDoctorName"))->text();
            Press(d, QStringLiteral("cmdView"));
        });
        w.MenuItem(QStringLiteral("mnuPerDoc"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(name, QStringLiteral("DR. Aquino, Ramon"));
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(), QStringLiteral("PerDoctors.rpt"));
        // Index 7 is the eighth value, the one that stays empty in the payment rows. value() gives
        // an empty string for a list that is too short, so the comparison fails instead of the
        // test crashing.
        QCOMPARE(GivenValues(*rpt).value(7), QStringLiteral("D001"));
        // The dialog is closed by now, so its instance must keep the chosen code for later
        // readers.
        QCOMPARE(frmPerDoctorPerOR::Instance().SelectedDoctor(), QStringLiteral("D001"));
    }

    // Two items share each screen, so every item gets a row of its own to show that it asks for
    // the right name.
    void screensOpenedByName_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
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
        // The box must name the screen asked for, which is how a wrongly wired item would be
        // noticed.
        script.ExpectBox(
                QStringLiteral("This screen (%1) is not part of this build yet.").arg(screen),
                ui::Answer::OK);
        w.MenuItem(item)->trigger();
        QVERIFY(script.Done());
    }

    // The utilization dialog opens by name, not modal, as a "Per Section" report.
    void utilizationDialog()
    {
        // Registered here and not in init. Qt Test runs slots in declaration order, so in a full
        // run screensOpenedByName has finished by then.
        RegisterReportsScreens();
        frmMainCashier w;
        w.MenuItem(QStringLiteral("mnuDoctorsUtilizationReport"))->trigger();
        // A guarded pointer, because the dialog destroys itself after closing; a plain pointer
        // could not show that and would be left dangling.
        QPointer<QWidget> dlg
                = ScreenRegistry::Instance().Existing(QStringLiteral("frmDoctorsReport"));
        QVERIFY(dlg && dlg->isVisible() && !dlg->isModal());
        // The property tells which kind of report the menu item asked for, and the label shows
        // that the dialog took it up.
        QCOMPARE(dlg->property("ReportType").toString(), QStringLiteral("PERSECTION"));
        QCOMPARE(Control<QLabel>(dlg, QStringLiteral("lblReportName"))->text(),
                 QStringLiteral("Doctors Utilization of Ancillary Services"));
        dlg->close();
        // The deletion is left to the event loop, so the test waits for the pointer to turn null.
        // This also sees the dialog gone before its main window.
        QTRY_VERIFY(!dlg);
    }
};

QTEST_MAIN(tst_doctorslaunchers)
#include "tst_doctorslaunchers.moc"
