// The doctors' utilization dialog, opened by name as the menu opens it: the codes and file
// each choice gives, the revenue box and its look-up, the refusals, the viewers it opens
// while it stays open, and its keys.
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/Screens.h"
#include "reports/frmDoctorsReport.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/ReportScreens.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/StandInReport.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// initTestCase sets the address but not the name, so this text has to match the hospital name
// already in place after the sign-in; codes() expects it as the fifth value.
const QString Name = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");
const QString Title = QStringLiteral("Doctors Utilization of Ancillary Services");
// Kept in the order of the report type buttons: optReportType[i] opens Files[i]. codes_data() and
// the two file failure tests index by that pairing, so a reordered list breaks them.
const QStringList Files = {"DoctorsUtilizationReport.rpt", "DoctorsUtilizationReportOverAll.rpt",
                           "DoctorsUtilizationReportGroupDept.rpt"};

} // namespace

// Each test opens the dialog through the registry, sets its controls, presses a button by name,
// and then reads the outcome from two places outside the dialog: State().CurrentReport for the
// file and values, and OpenReportViewers() for the windows. Both outlive the dialog, so cleanup()
// has to empty them between tests.
class tst_doctorsreport : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> db;
    QTemporaryDir reports;
    // Turns null when the dialog is destroyed, so !dlg proves that it was deleted and not merely
    // hidden.
    QPointer<frmDoctorsReport> dlg;

    // As the menu opens it.
    frmDoctorsReport *open()
    {
        // The callback marks the screen with the ReportType property, as the menu entry does; the
        // screen name alone does not carry it.
        QWidget *w = ScreenRegistry::Instance().ShowModeless(
                QStringLiteral("frmDoctorsReport"), nullptr,
                [](QWidget *s) { s->setProperty("ReportType", QStringLiteral("PERSECTION")); });
        // Null if the registry gives no window or one of another class, so QVERIFY(open()) stops
        // the test before any control is touched.
        dlg = qobject_cast<frmDoctorsReport *>(w);
        if (dlg)
            dlg->activateWindow();
        return dlg;
    }

    // With no current report the list is empty, so a comparison fails with a readable difference
    // instead of dereferencing null.
    QStringList shownValues() const
    {
        return State().CurrentReport ? GivenValues(*State().CurrentReport) : QStringList();
    }

private slots:
    void initTestCase()
    {
        for (const QString &file : Files) {
            QFile f(reports.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The count of 6 agrees with the six values that codes() compares.
            f.write(StandInReport(QFileInfo(file).completeBaseName(), 6, {}));
        }
        db = SignInWithReports(reports.path());
        RuntimeState &st = State();
        st.HospitalAddress = Address;
        // Month first and without padding; loading() expects both date boxes to read it as 20
        // January 2027.
        st.CutOffDate = QStringLiteral("1/20/2027");
        UseSearchComponents(db->connection);
        // The registry is one object for the whole process, so it is emptied before the report
        // screens are registered under the names open() asks for.
        ScreenRegistry::Instance().Clear();
        RegisterReportsScreens();
    }

    // Qt Test runs this after every test and every data row, also after a failed one. dlg is
    // already null where the test itself closed the dialog.
    void cleanup()
    {
        if (dlg)
            dlg->close();
        // The dialog is destroyed some time after close() returns, so this keeps the event loop
        // running until the pointer clears.
        QTRY_VERIFY(!dlg);
        // Viewers stay open on their own; one left behind would spoil the counts of 1 and 2 in
        // later tests.
        qDeleteAll(OpenReportViewers());
        // The refusal tests check that no report was made, which means nothing if an earlier one
        // is still there.
        State().CurrentReport.reset();
    }

    void loading()
    {
        QVERIFY(open());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Report Date"));
        QCOMPARE(dlg->lblReportName->text(), Title);
        QCOMPARE(dlg->dtpRepDate->date(), QDate(2027, 1, 20));
        QCOMPARE(dlg->dtpEndDate->date(), QDate(2027, 1, 20));
        QVERIFY(dlg->optPatientType[0]->isChecked());
        QVERIFY(dlg->optReportType[0]->isChecked());
        QVERIFY(dlg->txtRevenue->isEnabled());
    }

    // The patient type code depends on both groups of buttons: Per Section gives 1 for in and 3
    // for out, the other two types give 2 and 4. The revenue value is the first two characters of
    // the box, so "LB - LABORATORY" gives "LB", while "l" stays "l" with no padding or change of
    // case.
    void codes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("patient");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("patientType");
        QTest::newRow("per section, in") << 0 << 0 << "LB - LABORATORY" << Files[0] << "LB"
                                         << "1";
        QTest::newRow("per section, out") << 0 << 1 << "XR - X-RAY" << Files[0] << "XR"
                                          << "3";
        // Typed, not picked: the first two characters all the same.
        QTest::newRow("per section, typed") << 0 << 0 << "l" << Files[0] << "l"
                                            << "1";
        QTest::newRow("all, in, empty box") << 1 << 0 << "" << Files[1] << ""
                                            << "2";
        // The box is disabled for this type but keeps its text, and its code is still passed:
        // "XR", not an empty value.
        QTest::newRow("all, out, after a pick") << 1 << 1 << "XR - X-RAY" << Files[1] << "XR"
                                                << "4";
        QTest::newRow("by dept, in, empty box") << 2 << 0 << "" << Files[2] << ""
                                                << "2";
        QTest::newRow("by dept, out") << 2 << 1 << "LB - LABORATORY" << Files[2] << "LB"
                                      << "4";
    }

    // Six values in order; the viewer titled, and the dialog still open.
    void codes()
    {
        QFETCH(int, type);
        QFETCH(int, patient);
        QFETCH(QString, box);
        QFETCH(QString, file);
        QFETCH(QString, revenue);
        QFETCH(QString, patientType);
        QVERIFY(open());
        // Filled before the type is chosen, so the rows of type 1 and 2 also show that disabling
        // the box does not clear it.
        dlg->txtRevenue->setText(box);
        dlg->optReportType[type]->click();
        QCOMPARE(dlg->txtRevenue->isEnabled(), type == 0);
        dlg->optPatientType[patient]->click();
        dlg->dtpRepDate->setDate(QDate(2027, 1, 31));
        dlg->dtpEndDate->setDate(QDate(2027, 1, 2)); // before the start: passed as it is
        // No box is scripted, because a valid choice goes to the viewer without a message.
        UiScript script;
        Press(dlg, QStringLiteral("cmdReport(0)"));
        QVERIFY(script.Done());
        QVERIFY(State().CurrentReport);
        QCOMPARE(QFileInfo(State().CurrentReport->FileName()).fileName(), file);
        // Dates go out as MM/dd/yyyy with leading zeros, and the end date is neither swapped nor
        // raised to the start: 01/31 is followed by 01/02.
        QCOMPARE(shownValues(),
                 (QStringList {"01/31/2027", "01/02/2027", revenue, patientType, Name, Address}));
        const auto viewers = OpenReportViewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), Title);
        QVERIFY(dlg && dlg->isVisible());
    }

    // Per Section needs a revenue centre; All Section runs without one.
    void emptyRevenueBox()
    {
        QVERIFY(open());
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check at the end depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // Starts the focus away from the revenue box, so finding it there afterwards shows that
        // the refusal moved it.
        dlg->cmdReport[0]->setFocus();
        UiScript script;
        // The answer has to be in place before the press, because the box comes up while the press
        // is being handled.
        script.ExpectBox(QStringLiteral("Please select revenue center code."), ui::Information,
                         QStringLiteral("Message"), ui::Answer::OK);
        Press(dlg, QStringLiteral("cmdReport(0)"));
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(OpenReportViewers().isEmpty());
        QCOMPARE(QApplication::focusWidget(), dlg->txtRevenue);
    }

    // Enter looks the typed code up; a one-letter code goes with the blank after it. The
    // box is coloured while it has the focus.
    void revenueLookUp()
    {
        db->Exec(QStringLiteral("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, "
                                "RWith, DRCR, LocationID, AccountCode, LGRP, isVAT, vat, "
                                "cashieractive) VALUES ('E', 'EEG', 'Y', 'DR', '', '', 'D', 0, "
                                "0, 'Y')"));
        QVERIFY(open());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // The dialog opens with the focus in the revenue box; it arrives through the event loop,
        // hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), dlg->txtRevenue);
        QCOMPARE(ui::BackColor(dlg->txtRevenue), ui::Color(0x00C0FFFF));
        // Lower case on purpose: "e" has to find the record with code E.
        QTest::keyClicks(dlg->txtRevenue, QStringLiteral("e"));
        QTest::keyClick(dlg->txtRevenue, Qt::Key_Return);
        QCOMPARE(dlg->txtRevenue->text(), QStringLiteral("E - EEG"));
        dlg->cmdReport[0]->setFocus();
        QVERIFY(ui::BackColor(dlg->txtRevenue) != ui::Color(0x00C0FFFF));
        Press(dlg, QStringLiteral("cmdReport(0)"));
        // Index 2 is the revenue code. The first two characters of "E - EEG" are "E" and the
        // blank, and the blank is not trimmed.
        QCOMPARE(shownValues().value(2), QStringLiteral("E "));

        // Nothing picked: the box keeps its text.
        UiScript script;
        // "zz" matches no code, so Enter brings up the pick list, and it is cancelled here.
        CancelNextPickList(script);
        dlg->txtRevenue->setText(QStringLiteral("zz"));
        QTest::keyClick(dlg->txtRevenue, Qt::Key_Return);
        QVERIFY(script.Done());
        QCOMPARE(dlg->txtRevenue->text(), QStringLiteral("zz"));
    }

    void missingFile()
    {
        const QString file = reports.filePath(Files[1]);
        QFile::rename(file, file + QStringLiteral(".away"));
        QVERIFY(open());
        dlg->optReportType[1]->click();
        // Joined with a backslash, since the message must show the path exactly as the dialog
        // builds it.
        const QString path = State().ReportPath + QStringLiteral("\\") + Files[1];
        UiScript script;
        script.ExpectBox(QStringLiteral("File does not exists ") + path + QStringLiteral("."),
                         ui::Critical, settings::ApplicationTitle(), ui::Answer::OK);
        Press(dlg, QStringLiteral("cmdReport(0)"));
        // Put back before the outcome is checked: a failing QVERIFY leaves the function at once,
        // and the file would stay away for later tests.
        QFile::rename(file + QStringLiteral(".away"), file);
        QVERIFY(script.Done());
        QVERIFY(!State().CurrentReport);
        QVERIFY(dlg && dlg->isVisible());
    }

    // A file the engine refuses: its message, and the dialog goes on.
    void unreadableFile()
    {
        const QString file = reports.filePath(Files[2]);
        QFile::rename(file, file + QStringLiteral(".away"));
        {
            // The inner block closes the broken file, so its content is on disk before the dialog
            // tries to open it.
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("<report name=\"Broken\"><detail algn=\"x\"/></report>");
        }
        QVERIFY(open());
        dlg->optReportType[2]->click();
        UiScript script;
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        Press(dlg, QStringLiteral("cmdReport(0)"));
        // QFile::rename does not overwrite, so the broken file must go before the good one can
        // take its name back.
        QFile::remove(file);
        QFile::rename(file + QStringLiteral(".away"), file);
        QVERIFY(script.Done());
        QVERIFY(OpenReportViewers().isEmpty());
        // The same dialog, with the same choice, now succeeds, so the failed attempt left nothing
        // behind that blocks a second one.
        Press(dlg, QStringLiteral("cmdReport(0)"));
        QCOMPARE(OpenReportViewers().size(), 1);
    }

    // Every Show opens a viewer of its own; Exit unloads the dialog.
    void showTwiceThenExit()
    {
        QVERIFY(open());
        // Per Section is the type at opening, and it would refuse an empty box.
        dlg->txtRevenue->setText(QStringLiteral("LB"));
        Press(dlg, QStringLiteral("cmdReport(0)"));
        Press(dlg, QStringLiteral("cmdReport(0)"));
        QCOMPARE(OpenReportViewers().size(), 2);
        Press(dlg, QStringLiteral("cmdReport(1)"));
        QTRY_VERIFY(!dlg);
    }

    // Down goes to the chosen patient type, Up to Show, the date unchanged; Escape closes
    // only while no control has the focus.
    void keys()
    {
        QVERIFY(open());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // Out is the second button; had the default stayed chosen, a Down that went to the first
        // button regardless would also pass.
        dlg->optPatientType[1]->click();
        dlg->dtpRepDate->setFocus();
        QTest::keyClick(dlg->dtpRepDate, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), dlg->optPatientType[1]);
        // Down took the focus off the date, so it is set again for the Up key.
        dlg->dtpRepDate->setFocus();
        QTest::keyClick(dlg->dtpRepDate, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), dlg->cmdReport[0]);
        // A QDateEdit normally steps its date on Up and Down; here the two keys only move the
        // focus.
        QCOMPARE(dlg->dtpRepDate->date(), QDate(2027, 1, 20));

        dlg->txtRevenue->setFocus();
        QTest::keyClick(dlg->txtRevenue, Qt::Key_Escape);
        QVERIFY(dlg && dlg->isVisible());
        // Gives the focus to the dialog itself, so that none of its controls holds it when Escape
        // comes.
        dlg->setFocus();
        QTest::keyClick(dlg, Qt::Key_Escape);
        QTRY_VERIFY(!dlg);
    }
};

QTEST_MAIN(tst_doctorsreport)
#include "tst_doctorsreport.moc"
