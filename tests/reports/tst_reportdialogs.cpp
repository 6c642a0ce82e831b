// The report criteria dialogs on a demo database, driven through their real widgets.
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/Report.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportDateRangeShift.h"
#include "reports/frmReportDateShift.h"
#include "reports/frmReportRangeORShift.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateRange.h"
#include "reports/frmSelectMonth.h"
#include "reports/frmSelectMonthCollector.h"
#include "reports/frmTotalMonthlyCollection.h"
#include "server/Procedures.h"
#include "server/Server.h"
#include "services/CommandGuard.h"
#include "services/LoadShifts.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/StandInMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// Shows the dialog through `show`; `drive` works it and must close it.
template<class D>
void run(D &dialog, std::function<void(QWidget *)> drive, std::function<void(D &)> setUp = {})
{
    // The script is armed before Show() because the dialog is worked while Show() is still
    // running. The expectation is matched on the dialog's object name, and callers read the
    // results once run() has returned.
    UiScript script;
    script.ExpectDialog(dialog.objectName(), std::move(drive));
    // setUp reaches the dialog through Show() and is not applied to it here, so its changes belong
    // to this one showing. A caller that passes a lambda for it has to write run<D>(...), since D
    // cannot be deduced from a lambda against std::function<void(D &)>.
    dialog.Show(nullptr, setUp);
    // Done() fails the test when the expected dialog did not appear or part of the script was left
    // over.
    QVERIFY(script.Done());
}

void view(QWidget *d)
{
    Press(d, QStringLiteral("cmdView"));
}
void cancel(QWidget *d)
{
    Press(d, QStringLiteral("cmdCancel"));
}
// close() goes through the close event, as the title bar's box does, so a dialog can refuse it and
// stay open; orRange() relies on that difference from cmdCancel.
void closeBox(QWidget *d)
{
    d->close();
}

// Selects a radio button by its object name, such as "optReportOption(2)". click() emits clicked()
// as a user's click does, so the enabling of the ID box and the shift list can react to it;
// setChecked() would not emit that signal.
void choose(QWidget *d, const QString &option)
{
    Control<QRadioButton>(d, option)->click();
}

} // namespace

// Each test follows one path: set RuntimeState and the tables, show a dialog with run(), work its
// widgets by object name, close it, then compare the results the dialog object still holds. The
// dialogs are shared instances reached through Instance(), so they outlive a showing and a test,
// and several tests show one twice to prove what is reset. Qt Test calls init() and cleanup()
// around every data row, which gives each row its own database and state.
class tst_reportdialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with RuntimeState and the signed-in user, which is why cleanup() resets the state
    // before letting go of it.
    std::shared_ptr<db::Connection> m_conn;

    // Runs a statement on the test's own connection, with params bound to the question marks in
    // order. The dialogs work on the same connection through State().DbConnection, so they see
    // these changes.
    void sql(const QString &text, const QVariantList &params = {})
    {
        m_conn->Execute(text, params);
    }

    // Replaces the whole shift table. Rows are number, begin hour, end hour and name; the old rows
    // go first so that list positions in the tests depend on the given rows and not on the demo
    // data.
    void setShifts(const QList<std::tuple<QString, int, int, QString>> &rows)
    {
        sql(QStringLiteral("delete from billing..tbCashShift"));
        for (const auto &[num, begin, end, name] : rows)
            sql(QStringLiteral("insert into billing..tbCashShift (ShiftNum, BeginHour, EndHour, "
                               "ShiftSched) values (?, ?, ?, ?)"),
                {num, begin, end, name});
    }

    // The three shifts most shift tests count on: list index 0 is "1", index 1 is "2" and index 2
    // is "3". Night runs from 22 to 6, so its end hour is below its begin hour, which is what
    // makes it an overnight shift.
    void dayShifts()
    {
        setShifts({{QStringLiteral("1"), 6, 14, QStringLiteral("Morning")},
                   {QStringLiteral("2"), 14, 22, QStringLiteral("Afternoon")},
                   {QStringLiteral("3"), 22, 6, QStringLiteral("Night")}});
    }

private slots:
    // The server side is installed once for the whole run, before the first init() opens a
    // connection. databaseErrors() replaces one of its procedures and therefore has to put it
    // back.
    void initTestCase() { server::Install(); }

    // Builds a fresh demo database in a temporary directory and signs employee 0001 in on it. The
    // order matters: the state is cleared first, the connection must be open before SignInAs()
    // uses it, and the state is filled last.
    void init()
    {
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        m_conn = std::make_shared<db::Connection>();
        m_conn->Open(
                QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir->path()));
        auto user = std::make_shared<clsCurrentUser>();
        user->SignInAs(m_conn, QStringLiteral("0001"));
        RuntimeState &st = State();
        st.CurrentUser = user;
        st.DbConnection = m_conn;
        st.EmployeeCode = QStringLiteral("0001");
        // The server date and the cut-off date are years apart on purpose of the checks: a result
        // of 03/05/2024 shows that a dialog starts from the server date, one of 03/04/2027 that it
        // starts from the cut-off date.
        st.ServerDate = QStringLiteral("3/5/2024 3:30:00 PM");
        st.CutOffDate = QStringLiteral("3/4/2027");
        st.CashierName = QStringLiteral("Maria S. Reyes");
        // Differs from EmployeeCode, so a dialog that starts with the head cashier can be told
        // from one that starts with the current user.
        st.HeadCashierID = QStringLiteral("0002");
        st.ClientName = QStringLiteral("DEMO");
        st.Shift = QStringLiteral("1");
    }

    // Takes things down in reverse: the state gives up its hold on the connection, then the test
    // does, and the directory with the database is removed last, when the connection no longer
    // needs it.
    void cleanup()
    {
        ResetState();
        m_conn.reset();
        m_dir.reset();
    }

    // View at once: the dates, the collector, no shift, and the per-client defaults.
    void reportDateViewAtOnce_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("other client") << "DEMO";
        QTest::newRow("GAVREN") << "GAVREN";
    }

    void reportDateViewAtOnce()
    {
        QFETCH(QString, client);
        State().ClientName = client;
        auto &dlg = frmReportDate::Instance();
        // The end date and time are shown for client GAVREN and hidden for the other row, yet both
        // rows expect the same results below. Hidden pickers still deliver their values.
        run(dlg, [&](QWidget *d) {
            const bool gavren = client == QLatin1String("GAVREN");
            QCOMPARE(Control(d, QStringLiteral("dtpEndDate"))->isVisible(), gavren);
            QCOMPARE(Control(d, QStringLiteral("dtpEndTime"))->isVisible(), gavren);
            QCOMPARE(Control(d, QStringLiteral("Label2"))->isVisible(), gavren);
            QVERIFY(Control<QRadioButton>(d, QStringLiteral("optReportOption(1)"))->isChecked());
            QVERIFY(!Control(d, QStringLiteral("cmbShift"))->isEnabled());
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtCollectorName"))->text(),
                     QStringLiteral("Maria S. Reyes"));
            view(d);
        });
        QCOMPARE(dlg.SelectedDate(), QStringLiteral("03/05/2024"));
        QCOMPARE(dlg.EndDate(), QStringLiteral("03/05/2024"));
        // The untouched time picker gives the end of the day, the same text that endTime() expects
        // for midnight.
        QCOMPARE(dlg.EndTime(), QStringLiteral("23:59:59.99"));
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0001"));
        // A null QString compares equal to an empty one, so this and the similar checks accept
        // either.
        QCOMPARE(dlg.Shift(), QString());
        QCOMPARE(dlg.ShiftName(), QString());
    }

    // A launcher's changes last for one showing.
    void setUpLastsOneShowing()
    {
        auto &dlg = frmReportDate::Instance();
        // The test client is DEMO, for which the end date is normally hidden and option 2 normally
        // shown. The launcher's function reverses both, so each change can be seen here and its
        // undoing can be seen in the second showing.
        run<frmReportDate>(
                dlg,
                [](QWidget *d) {
                    QVERIFY(Control(d, QStringLiteral("dtpEndDate"))->isVisible());
                    QVERIFY(!Control(d, QStringLiteral("optReportOption(2)"))->isVisible());
                    view(d);
                },
                [](frmReportDate &f) {
                    f.Label2->show();
                    f.dtpEndDate->show();
                    f.optReportOption[2]->hide();
                });
        // Same instance, no launcher function: the widgets must be back in their normal state, or
        // one launcher's layout would leak into the next report's dialog.
        run(dlg, [](QWidget *d) {
            QVERIFY(!Control(d, QStringLiteral("dtpEndDate"))->isVisible());
            QVERIFY(Control(d, QStringLiteral("optReportOption(2)"))->isVisible());
            view(d);
        });
    }

    void reportDateOptions_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("shiftName");
        QTest::newRow("All Encoders") << 0 << ""
                                      << ""
                                      << "";
        QTest::newRow("Per Encoder") << 1 << "0002"
                                     << ""
                                     << "";
        QTest::newRow("Per Shift, the ID still typed") << 2 << ""
                                                       << "2"
                                                       << "Afternoon";
    }

    // The three options exclude each other in the results: option 0 gives neither collector nor
    // shift, option 1 the collector alone, option 2 the shift alone. The ID is typed and a shift
    // is picked in every row, so an empty result proves that the option discards the value, not
    // that it was missing.
    void reportDateOptions()
    {
        QFETCH(int, option);
        QFETCH(QString, collector);
        QFETCH(QString, shift);
        QFETCH(QString, shiftName);
        dayShifts();
        auto &dlg = frmReportDate::Instance();
        run(dlg, [&](QWidget *d) {
            // The blanks around the ID must be gone from the result: " 0002 " is expected back as
            // "0002" in the Per Encoder row.
            Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))
                    ->setText(QStringLiteral(" 0002 "));
            choose(d, QStringLiteral("optReportOption(%1)").arg(option));
            QCOMPARE(Control(d, QStringLiteral("txtCollectorID"))->isEnabled(), option == 1);
            QCOMPARE(Control(d, QStringLiteral("cmbShift"))->isEnabled(), option == 2);
            // Set in the rows where the list is disabled too; index 1 is Afternoon, code "2", and
            // just the Per Shift row may report it.
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(1);
            view(d);
        });
        QCOMPARE(dlg.SelectedCollector(), collector);
        QCOMPARE(dlg.Shift(), shift);
        QCOMPARE(dlg.ShiftName(), shiftName);
    }

    // Two times have a text of their own: midnight becomes 23:59:59.99, so that the day is covered
    // to its end, and exact noon becomes 12:00:00. The rest come out as hours and minutes, which
    // 12:30 shows for the noon hour, and seconds are dropped, so 23:59:30 gives 23:59.
    void endTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("midnight") << QTime(0, 0) << "23:59:59.99";
        QTest::newRow("noon") << QTime(12, 0) << "12:00:00";
        QTest::newRow("17:45") << QTime(17, 45) << "17:45";
        QTest::newRow("12:30") << QTime(12, 30) << "12:30";
        QTest::newRow("23:59:30") << QTime(23, 59, 30) << "23:59";
    }

    void endTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        // GAVREN is the client for which the time picker is visible, as reportDateViewAtOnce()
        // checks.
        State().ClientName = QStringLiteral("GAVREN");
        auto &dlg = frmReportDate::Instance();
        run(dlg, [&](QWidget *d) {
            Control<QTimeEdit>(d, QStringLiteral("dtpEndTime"))->setTime(time);
            view(d);
        });
        QCOMPARE(dlg.EndTime(), expected);
    }

    // The shift list of both kinds, with the overnight rule of client IPU.
    void shiftList_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("equalHours");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("codes");
        // The kinds travel through the data table as int and are cast back to ShiftListKind in the
        // test.
        const int overnight = int(ShiftListKind::OvernightHalves);
        const int plain = int(ShiftListKind::Plain);
        const QStringList three {"Morning", "Afternoon", "Night"};
        // A shift that passes midnight becomes two entries, "(PM)" and "(AM)", whose codes are P
        // and A in place of the shift number. It takes both the client IPU and the OvernightHalves
        // kind; the next two rows each drop one of them and get the plain three.
        QTest::newRow("IPU") << "IPU" << overnight << false
                             << QStringList {"Morning", "Afternoon", "Night (PM)", "Night (AM)"}
                             << QStringList {"1", "2", "P", "A"};
        QTest::newRow("other client")
                << "DEMO" << overnight << false << three << QStringList {"1", "2", "3"};
        QTest::newRow("IPU, plain kind")
                << "IPU" << plain << false << three << QStringList {"1", "2", "3"};
        // Morning is changed to run from 6 to 6. Equal hours count as overnight, so the split
        // applies when the end hour is not later than the begin hour. With two split shifts the
        // codes P and A occur twice, so a code alone does not tell which shift was picked; the
        // name does.
        QTest::newRow("IPU, equal hours split")
                << "IPU" << overnight << true
                << QStringList {"Morning (PM)", "Morning (AM)", "Afternoon", "Night (PM)",
                                "Night (AM)"}
                << QStringList {"P", "A", "2", "P", "A"};
    }

    void shiftList()
    {
        QFETCH(QString, client);
        QFETCH(int, kind);
        QFETCH(bool, equalHours);
        QFETCH(QStringList, names);
        QFETCH(QStringList, codes);
        State().ClientName = client;
        dayShifts();
        if (equalHours)
            sql(QStringLiteral("update billing..tbCashShift set EndHour = 6 where ShiftNum = '1'"));
        QComboBox list;
        // The leftover entry proves that LoadShifts() replaces the code list and does not append
        // to it. Names and codes must stay in step, since a list index is used to find the code.
        QStringList shiftCodes {QStringLiteral("stale")};
        LoadShifts(&list, shiftCodes, ShiftListKind(kind));
        QStringList shown;
        for (int i = 0; i < list.count(); ++i)
            shown << list.itemText(i);
        QCOMPARE(shown, names);
        QCOMPARE(shiftCodes, codes);
        // Nothing is preselected after loading; a dialog that wants a shift selected has to do so
        // itself, as frmReportDateRangeShift does.
        QCOMPARE(list.currentIndex(), -1);
    }

    // More overnight shifts than the original room for them.
    void manyOvernightShifts()
    {
        State().ClientName = QStringLiteral("IPU");
        // All four shifts end at an earlier hour than they begin, for example 20 to 4, so each
        // yields two entries and the list has 4 x 2 = 8.
        setShifts({{"1", 20, 4, "A"}, {"2", 21, 5, "B"}, {"3", 22, 6, "C"}, {"4", 23, 7, "D"}});
        QCOMPARE(ReadShifts(ShiftListKind::OvernightHalves).size(), 8);
    }

    // Checks that a half picked in the list arrives as its code and its full name. For client IPU
    // the entries are Morning, Afternoon, Night (PM) and Night (AM), so index 3 must give "A" and
    // index 2 must give "P".
    void perShiftOnMorningHalf()
    {
        State().ClientName = QStringLiteral("IPU");
        dayShifts();
        auto &dlg = frmReportDate::Instance();
        run(dlg, [](QWidget *d) {
            choose(d, QStringLiteral("optReportOption(2)"));
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(3);
            view(d);
        });
        QCOMPARE(dlg.Shift(), QStringLiteral("A"));
        QCOMPARE(dlg.ShiftName(), QStringLiteral("Night (AM)"));
        // The receipt range dialog turns its shift list on with optShift(1), not with
        // optReportOption(2), but must fill it with the same halves.
        auto &range = frmReportRangeORShift::Instance();
        run(range, [](QWidget *d) {
            choose(d, QStringLiteral("optShift(1)"));
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(2);
            view(d);
        });
        QCOMPARE(range.Shift(), QStringLiteral("P"));
        QCOMPARE(range.ShiftName(), QStringLiteral("Night (PM)"));
    }

    // With no shifts the list has no entry and no current index. View must still close the dialog
    // and give the date, with an empty shift code and name, even though Per Shift is chosen.
    void emptyShiftTable()
    {
        sql(QStringLiteral("delete from billing..tbCashShift"));
        auto &dlg = frmReportDate::Instance();
        run(dlg, [](QWidget *d) {
            choose(d, QStringLiteral("optReportOption(2)"));
            view(d);
        });
        QCOMPARE(dlg.SelectedDate(), QStringLiteral("03/05/2024"));
        QCOMPARE(dlg.Shift(), QString());
        QCOMPARE(dlg.ShiftName(), QString());
    }

    // Leaving the ID box: empty passes without a look-up, unknown is refused and keeps the
    // focus, known is named; typing empties the name.
    void collectorCheck()
    {
        auto &dlg = frmReportDate::Instance();
        auto &registry = db::ProcedureRegistry::Instance();
        run(dlg, [&](QWidget *d) {
            auto *id = Control<QLineEdit>(d, QStringLiteral("txtCollectorID"));
            auto *name = Control<QLineEdit>(d, QStringLiteral("txtCollectorName"));
            auto *cancelButton = Control(d, QStringLiteral("cmdView"));
            id->setFocus();
            id->clear();
            QCOMPARE(name->text(), QString()); // any change empties the name
            // Recording starts after the box was emptied and just before the focus moves, so what
            // it catches is the calls made by leaving the box. An empty record means that no
            // procedure ran for an empty ID.
            registry.StartRecording();
            // The focus goes to cmdView, without a click, so leaving the ID box is tested apart
            // from View's own check.
            cancelButton->setFocus();
            QTRY_VERIFY(cancelButton->hasFocus());
            QVERIFY(registry.StopRecording().isEmpty());

            // A second script is needed because the message box opens while the outer script is
            // still busy with the dialog.
            UiScript inner;
            inner.ExpectBox(QStringLiteral("Collector not found on file."), ui::OKOnly,
                            QStringLiteral("Cashier System"), ui::Answer::OK);
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("9999"));
            // Typing has already emptied the name, so a text is put back to prove that the refusal
            // itself empties it.
            name->setText(QStringLiteral("stale"));
            QTest::keyClick(id, Qt::Key_Return);
            // The QTRY_ macros keep processing events until the condition holds or time runs out,
            // so the check need not have finished inside keyClick().
            QTRY_VERIFY(inner.Done());
            QVERIFY(id->hasFocus());
            QCOMPARE(name->text(), QString());

            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            // Return in the box starts the check, as leaving it does. For a known ID the name is
            // filled in and the focus moves on; for the unknown one above it stayed.
            QTest::keyClick(id, Qt::Key_Return);
            QTRY_COMPARE(name->text(), QStringLiteral("Dina C. Lopez"));
            QVERIFY(!id->hasFocus());
            view(d);
        });
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0002"));
    }

    // A failed look-up is shown and the dialog stays usable.
    void databaseErrors()
    {
        // Runs a command that is meant to fail and returns the text CommandGuard makes of the
        // exception, or an empty string if nothing was thrown. The expected messages are obtained
        // this way so that the test does not depend on the wording of the database layer.
        auto errorOf = [](const std::function<void()> &command) {
            try {
                command();
            } catch (const std::exception &e) {
                return CommandGuard::ErrorText(e);
            }
            return QString();
        };
        // Renaming the table makes the shift list fail to load. The statement goes to the backend
        // natively, in SQLite's own syntax with one dot, and the cast holds because the embedded
        // provider uses the SQLite backend.
        static_cast<db::SqliteBackend *>(m_conn->backend())
                ->runNative(QStringLiteral("ALTER TABLE billing.tbCashShift RENAME TO tbGone"));
        const QString shiftError = errorOf([this] {
            m_conn->OpenRecordset(
                    QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
        });
        QVERIFY(!shiftError.isEmpty());

        auto &registry = db::ProcedureRegistry::Instance();
        // Replaces the collector check with one that raises an error, which stands for a server
        // that cannot be reached. The registry is one shared instance, so the real procedure must
        // be registered again before other tests run.
        registry.Register(QStringLiteral("BILLING..spCash_CollectorValidate"), 1,
                          [](db::ProcedureContext &ctx) { ctx.Raise(QStringLiteral("offline")); });
        const QString checkError = errorOf([this] {
            m_conn->Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_CollectorValidate"))
                                    .Text("0002"));
        });
        QVERIFY(!checkError.isEmpty());

        UiScript script;
        // The expectations are in the order of appearance: the shift list is loaded while the
        // dialog is being shown, so its error box comes before the dialog. That is why this test
        // calls Show() itself; run() arms a script for the dialog alone.
        script.ExpectBox(shiftError, ui::Answer::OK);
        script.ExpectDialog(QStringLiteral("frmReportDate"), [&](QWidget *d) {
            auto *id = Control<QLineEdit>(d, QStringLiteral("txtCollectorID"));
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            // Added while the script is already running, since the box belongs to the key press
            // below and not to the opening of the dialog.
            script.ExpectBox(checkError, ui::Answer::OK);
            QTest::keyClick(id, Qt::Key_Return);
            QTRY_VERIFY(script.Done());
            // A look-up that fails is treated like an unknown ID as far as the focus goes: it
            // stays in the box so that the user can try again.
            QVERIFY(id->hasFocus());
            server::RegisterProcedures(registry); // back on line: View checks the ID again
            view(d);
        });
        frmReportDate::Instance().Show();
        // Repeated outside the callback: a failing check in there returns early from the callback
        // and would skip the first restoration, leaving the failing procedure to the tests that
        // follow.
        server::RegisterProcedures(registry);
        QVERIFY(script.Done());
        QCOMPARE(frmReportDate::Instance().SelectedDate(), QStringLiteral("03/05/2024"));
        QCOMPARE(frmReportDate::Instance().SelectedCollector(), QStringLiteral("0002"));
    }

    // The month-and-collector picker looks up an empty ID too and keeps the name on typing.
    void monthCollectorCheck()
    {
        auto &dlg = frmSelectMonthCollector::Instance();
        // Two differences from collectorCheck(): emptying the ID leaves the old name standing, and
        // Return on the empty box does look it up, so the "not found" box appears.
        run(dlg, [&](QWidget *d) {
            auto *id = Control<QLineEdit>(d, QStringLiteral("txtCollectorID"));
            auto *name = Control<QLineEdit>(d, QStringLiteral("txtCollectorName"));
            id->setFocus();
            id->clear();
            QCOMPARE(name->text(), QStringLiteral("Maria S. Reyes"));
            UiScript inner;
            inner.ExpectBox(QStringLiteral("Collector not found on file."), ui::Answer::OK);
            QTest::keyClick(id, Qt::Key_Return);
            QTRY_VERIFY(inner.Done());
            QVERIFY(id->hasFocus());
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            QTest::keyClick(id, Qt::Key_Return);
            QTRY_COMPARE(name->text(), QStringLiteral("Dina C. Lopez"));
            view(d);
        });
        // The picker starts on the server date, 3/5/2024, and the result is the first day of that
        // month.
        QCOMPARE(dlg.SelectedDate(), QStringLiteral("03/01/2024"));
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0002"));
    }

    void dateShiftViewAtOnce_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("other client") << "DEMO";
        QTest::newRow("IPU") << "IPU";
        QTest::newRow("FURDIL") << "FURDIL";
    }

    void dateShiftViewAtOnce()
    {
        QFETCH(QString, client);
        State().ClientName = client;
        auto &dlg = frmReportDateShift::Instance();
        const bool furdil = client == QLatin1String("FURDIL");
        run(dlg, [&](QWidget *d) {
            // The weekly frame is put out of reach by the dialog's height and not by hiding it:
            // for FURDIL the dialog is tall enough to include it, for the other clients the frame
            // reaches past the bottom edge. A change to the height or to the frame's place
            // therefore has to keep the two in step.
            const int height = ui::TwipsToPixels(furdil ? 7620 : 3750);
            QCOMPARE(d->height(), height);
            auto *weekly = Control(d, QStringLiteral("frmFurdil"));
            QCOMPARE(weekly->geometry().bottom() < height, furdil);
            QVERIFY(!Control(d, QStringLiteral("chkCard"))->isVisible());
            QVERIFY(Control(d, QStringLiteral("chkDetail"))->isVisible());
            view(d);
        });
        const QString cutOff = QStringLiteral("03/04/2027");
        // This dialog starts from the cut-off date, not the server date. The month results carry
        // the full date too, with the day left as it is.
        QCOMPARE(dlg.SelectedDate(), cutOff);
        QCOMPARE(dlg.EndDate(), cutOff);
        QCOMPARE(dlg.StartMonth(), cutOff);
        QCOMPARE(dlg.EndMonth(), cutOff);
        // Card() follows the client: it is true for IPU although chkCard is hidden in all three
        // rows and cannot have been ticked.
        QCOMPARE(dlg.Card(), client == QLatin1String("IPU"));
        QCOMPARE(dlg.Detailed(), false);
        QCOMPARE(dlg.withOD(), false);
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0001"));
        QCOMPARE(dlg.Shift(), QString());
        // Week1 to Week4 and Week10 are amounts, while Week5 to Week9 are the captions that go
        // with the weeks, so the numbers do not run in one series.
        for (double amount : {dlg.Week1(), dlg.Week2(), dlg.Week3(), dlg.Week4(), dlg.Week10()})
            QCOMPARE(amount, 0.0);
        QCOMPARE((QStringList {dlg.Week5(), dlg.Week6(), dlg.Week7(), dlg.Week8(), dlg.Week9()}),
                 (QStringList {"1st Week", "2nd Week", "3rd Week", "4th Week", "5th Week"}));
    }

    // The two option groups are independent.
    void dateShiftEncoderAndShift()
    {
        dayShifts();
        auto &dlg = frmReportDateShift::Instance();
        // The first showing leaves the encoder option alone and picks a specific shift; index 2 is
        // Night, code "3". The collector must still be the current user, as choosing a shift does
        // not touch the encoder group.
        run<frmReportDateShift>(
                dlg,
                [](QWidget *d) {
                    QVERIFY(!Control(d, QStringLiteral("cmbShift"))->isEnabled());
                    choose(d, QStringLiteral("optShift(1)"));
                    Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(2);
                    Control<QCheckBox>(d, QStringLiteral("chkWithOD"))->setChecked(true);
                    QCOMPARE(Control<QCheckBox>(d, QStringLiteral("chkDetail"))->text(),
                             QStringLiteral("Summary"));
                    view(d);
                },
                [](frmReportDateShift &f) {
                    f.chkWithOD->show();
                    f.chkDetail->setText(QStringLiteral("Summary"));
                });
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0001"));
        QCOMPARE(dlg.Shift(), QStringLiteral("3"));
        QCOMPARE(dlg.ShiftName(), QStringLiteral("Night"));
        QVERIFY(dlg.withOD());
        // The second showing proves what is reset: the caption is back to "Detailed", the OD box
        // no longer counts and the shift picked before is gone. Choosing option 0 here empties the
        // collector.
        run(dlg, [](QWidget *d) {
            QCOMPARE(Control<QCheckBox>(d, QStringLiteral("chkDetail"))->text(),
                     QStringLiteral("Detailed"));
            choose(d, QStringLiteral("optReportOption(0)"));
            QVERIFY(!Control(d, QStringLiteral("txtCollectorID"))->isEnabled());
            view(d);
        });
        QCOMPARE(dlg.SelectedCollector(), QString());
        QCOMPARE(dlg.Shift(), QString());
        QVERIFY(!dlg.withOD());
    }

    // The weekly amounts: digits and points kept, the text selected on entry, and a text
    // that is no number reads 0.
    void weeklyAmounts()
    {
        State().ClientName = QStringLiteral("FURDIL");
        auto &dlg = frmReportDateShift::Instance();
        run(dlg, [](QWidget *d) {
            // The letter is dropped as it is typed, so "12a.5" leaves "12.5". Backspace then gives
            // "12." and the added digits "12.75", which Week1() returns as a number.
            Type(d, QStringLiteral("txtWeek(0)"), QStringLiteral("12a.5"));
            auto *first = Control<QLineEdit>(d, QStringLiteral("txtWeek(0)"));
            QCOMPARE(first->text(), QStringLiteral("12.5"));
            QTest::keyClick(first, Qt::Key_Backspace);
            QCOMPARE(first->text(), QStringLiteral("12."));
            QTest::keyClicks(first, QStringLiteral("75"));
            // Entering a box selects its text, so typing replaces it.
            auto *second = Control<QLineEdit>(d, QStringLiteral("txtWeek(1)"));
            second->setFocus();
            QTRY_COMPARE(second->selectedText(), QStringLiteral("0"));
            // The filter works on single characters and does not count the points, so "1.2.3" can
            // be typed. It is no number as a whole, and Week2() reads 0 for it.
            QTest::keyClicks(second, QStringLiteral("1.2.3"));
            QCOMPARE(second->text(), QStringLiteral("1.2.3"));
            // An emptied box must read as 0 as well, not as an error.
            Control<QLineEdit>(d, QStringLiteral("txtWeek(4)"))->clear();
            Type(d, QStringLiteral("txtWeek(3)"), QStringLiteral("300"));
            // The captions are boxes of their own, txtWeek1(n), and the one numbered 8 comes back
            // as Week9().
            Type(d, QStringLiteral("txtWeek1(8)"), QStringLiteral("Last"));
            view(d);
        });
        QCOMPARE(dlg.Week1(), 12.75);
        QCOMPARE(dlg.Week2(), 0.0);
        QCOMPARE(dlg.Week4(), 300.0);
        QCOMPARE(dlg.Week10(), 0.0);
        QCOMPARE(dlg.Week9(), QStringLiteral("Last"));
    }

    void dateRangeShift()
    {
        // The cut-off date is moved close to the server date but kept different, so 03/15/2024 in
        // the results still shows which of the two was used.
        State().CutOffDate = QStringLiteral("3/15/2024");
        State().Shift = QStringLiteral("2");
        dayShifts();
        auto &dlg = frmReportDateRangeShift::Instance();
        run(dlg, [](QWidget *d) {
            QVERIFY(Control<QRadioButton>(d, QStringLiteral("optReportOption(0)"))->isChecked());
            QVERIFY(Control(d, QStringLiteral("txtCollectorID"))->isEnabled());
            auto *list = Control<QComboBox>(d, QStringLiteral("cmbShift"));
            // The current shift "2" is the second row, so index 1 is preselected, unlike the other
            // dialogs, whose lists start with no selection.
            QCOMPARE(list->currentIndex(), 1);
            QCOMPARE(list->count(), 3);
            // The shift frame lies below the dialog's visible area, so a user cannot reach it. The
            // test checks the option from code, and the results must still report no shift
            // although one is selected in the list.
            QVERIFY(Control(d, QStringLiteral("fraShift"))->y() >= d->height());
            Control<QRadioButton>(d, QStringLiteral("optShift(1)"))->setChecked(true);
            view(d);
        });
        QCOMPARE(dlg.StartDate(), QStringLiteral("03/15/2024"));
        QCOMPARE(dlg.EndDate(), QStringLiteral("03/15/2024"));
        QCOMPARE(dlg.SelectedCollector(), QString());
        QCOMPARE(dlg.Shift(), QString());
        QCOMPARE(dlg.ShiftName(), QString());
        // Dates are not compared; an emptied ID gives "" without a look-up.
        run(dlg, [](QWidget *d) {
            // The start is moved to April while the end stays on 03/15/2024, so the range runs
            // backwards; View must accept it and return the dates as they are.
            Control<QDateEdit>(d, QStringLiteral("dtpReportDate(0)"))->setDate(QDate(2024, 4, 1));
            choose(d, QStringLiteral("optReportOption(1)"));
            Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->clear();
            view(d);
        });
        QCOMPARE(dlg.StartDate(), QStringLiteral("04/01/2024"));
        QCOMPARE(dlg.SelectedCollector(), QString());
    }

    void orRange()
    {
        auto &dlg = frmReportRangeORShift::Instance();
        // The window is made without a close button, and a close request that arrives in another
        // way is refused further down.
        QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
        run<frmReportRangeORShift>(
                dlg, [](QWidget *d) { view(d); },
                [](frmReportRangeORShift &f) {
                    // Receipt numbers come back exactly as typed, with the leading blank kept,
                    // whereas frmReportDate trims the collector ID.
                    f.txtStartORVat->setText(QStringLiteral(" 0100"));
                    f.txtEndORVat->setText(QStringLiteral("0200"));
                    f.txtStartORNonVat->setText(QStringLiteral(""));
                    f.txtEndORNonVat->setText(QStringLiteral("9"));
                });
        QCOMPARE(dlg.SelectedStartORVat(), QStringLiteral(" 0100"));
        QCOMPARE(dlg.SelectedEndORVat(), QStringLiteral("0200"));
        QCOMPARE(dlg.SelectedStartORNonVat(), QString());
        QCOMPARE(dlg.SelectedEndORNonVat(), QStringLiteral("9"));
        QCOMPARE(dlg.SelectedCollector(), QStringLiteral("0001"));
        // The close box does nothing here.
        run(dlg, [](QWidget *d) {
            // Were the close request accepted, the dialog would be gone and the View below would
            // have nothing to act on; View and Cancel are the ways out.
            d->close();
            QVERIFY(d->isVisible());
            view(d);
        });
    }

    // Boxes are in the order start and end VAT, then start and end non-VAT. Messages are listed in
    // the order they must appear, with their trailing blank, since the box text is compared as it
    // is.
    void validateORRange_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("messages");
        const QString blank = QStringLiteral("OR Start and End range should not be blank.");
        const QString vat = QStringLiteral("OR Start Vat should be lower than OR End Vat ");
        const QString nonVat
                = QStringLiteral("OR Start Non-Vat should be lower than OR End Non-Vat ");
        QTest::newRow("in order") << QStringList {"100", "200", "300", "400"} << QStringList {};
        // One blank box gives two messages: the blank one, and the VAT one because "100" sorts
        // after the empty end text.
        QTest::newRow("blank") << QStringList {"100", "", "300", "400"} << QStringList {blank, vat};
        // The numbers are compared as texts, where "9" sorts after "10", so the warning comes
        // although 9 is lower. Equal ends, "300" and "300", bring no message.
        QTest::newRow("texts, not numbers")
                << QStringList {"9", "10", "300", "300"} << QStringList {vat};
        QTest::newRow("both reversed")
                << QStringList {"2", "1", "4", "3"} << QStringList {vat, nonVat};
    }

    void validateORRange()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, messages);
        auto &dlg = frmReportRangeORShift::Instance();
        run(dlg, [&](QWidget *d) {
            const char *names[]
                    = {"txtStartORVat", "txtEndORVat", "txtStartORNonVat", "txtEndORNonVat"};
            for (int i = 0; i < 4; ++i)
                Control<QLineEdit>(d, QLatin1String(names[i]))->setText(boxes[i]);
            view(d);
        });
        // The dialog has been closed by View before the check is called, so the message boxes come
        // from ValidateORRange() and not from View.
        UiScript script;
        for (const QString &message : messages)
            script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Warning"),
                             ui::Answer::OK);
        // The result is true in every row, also after messages: the check warns and leaves it to
        // the user, so a caller cannot use the result to detect a wrong range.
        QVERIFY(dlg.ValidateORRange());
        QVERIFY(script.Done());
    }

    // Cancel and the close box: which results empty and which keep the last View.
    void cancelAndCloseBox_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("useCloseBox");
        // These three have a Cancel row and no close box row; frmReportRangeORShift ignores the
        // close box, as orRange() checks. The six below are left in both ways and must give the
        // same results.
        for (const char *name : {"frmReportDate", "frmReportDateShift", "frmReportRangeORShift"})
            QTest::newRow(name) << name << false;
        for (const char *name :
             {"frmReportDateRangeShift", "frmSelectDate", "frmSelectDateRange", "frmSelectMonth",
              "frmSelectMonthCollector", "frmTotalMonthlyCollection"}) {
            QTest::addRow("%s Cancel", name) << name << false;
            QTest::addRow("%s close box", name) << name << true;
        }
    }

    void cancelAndCloseBox()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, useCloseBox);
        dayShifts();
        auto leave = useCloseBox ? closeBox : cancel;
        // Each: the View, then the results after leaving (empty, and kept from the View).
        auto check = [&](auto &dlg, auto prepare, QStringList emptied, QStringList kept) {
            // The first showing ends with View to give the results a value; the second is left
            // without View, and what changed between the two is the effect of leaving. The lambda
            // is generic because the dialogs share no type here, and the results are read as Qt
            // properties by name.
            run(dlg, [&](QWidget *d) {
                prepare(d);
                view(d);
            });
            QStringList keptValues;
            for (const QString &p : kept)
                keptValues << dlg.property(p.toLatin1()).toString();
            // Asked before leaving, so that an empty value afterwards means it was emptied. It
            // also catches a misspelled name, since an unknown property reads as an empty text.
            for (const QString &p : emptied)
                QVERIFY2(!dlg.property(p.toLatin1()).toString().isEmpty(), qPrintable(p));
            run(dlg, [&](QWidget *d) { leave(d); });
            for (const QString &p : emptied)
                QVERIFY2(dlg.property(p.toLatin1()).toString().isEmpty(), qPrintable(p));
            QStringList after;
            for (const QString &p : kept)
                after << dlg.property(p.toLatin1()).toString();
            // Compares the kept results with their own earlier values, so two empty texts would
            // pass too; this is why the shift is checked against "2" separately for two of the
            // dialogs.
            QCOMPARE(after, keptValues);
        };
        auto perShift = [](QWidget *d) {
            choose(d, QStringLiteral("optReportOption(2)"));
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(1);
        };
        auto specificShift = [](QWidget *d) {
            choose(d, QStringLiteral("optShift(1)"));
            Control<QComboBox>(d, QStringLiteral("cmbShift"))->setCurrentIndex(1);
        };
        auto nothing = [](QWidget *) {};
        if (dialog == QLatin1String("frmReportDate")) {
            // Cancel empties the date alone, so a caller has to test SelectedDate() to learn of
            // it; the collector or the shift may still hold the values of the last View.
            check(frmReportDate::Instance(), perShift, {"SelectedDate"},
                  {"SelectedCollector", "Shift", "ShiftName", "EndDate", "EndTime"});
            QCOMPARE(frmReportDate::Instance().Shift(), QStringLiteral("2"));
        } else if (dialog == QLatin1String("frmReportDateShift")) {
            check(frmReportDateShift::Instance(), specificShift, {"SelectedDate"},
                  {"EndDate", "SelectedCollector", "Shift", "ShiftName", "StartMonth"});
        } else if (dialog == QLatin1String("frmReportRangeORShift")) {
            // The receipt boxes are filled because check() wants each result that is to be emptied
            // to have a value first. This dialog has no date, and Cancel empties the four numbers
            // and the collector.
            check(frmReportRangeORShift::Instance(),
                  [&](QWidget *d) {
                      specificShift(d);
                      for (const char *n :
                           {"txtStartORVat", "txtEndORVat", "txtStartORNonVat", "txtEndORNonVat"})
                          Control<QLineEdit>(d, QLatin1String(n))->setText(QStringLiteral("1"));
                  },
                  {"SelectedStartORVat", "SelectedEndORVat", "SelectedStartORNonVat",
                   "SelectedEndORNonVat", "SelectedCollector"},
                  {"Shift", "ShiftName"});
            QCOMPARE(frmReportRangeORShift::Instance().Shift(), QStringLiteral("2"));
        } else if (dialog == QLatin1String("frmReportDateRangeShift")) {
            check(frmReportDateRangeShift::Instance(),
                  [](QWidget *d) { choose(d, QStringLiteral("optReportOption(1)")); },
                  {"StartDate"}, {"EndDate", "SelectedCollector"});
        } else if (dialog == QLatin1String("frmSelectDate")) {
            check(frmSelectDate::Instance(), nothing, {"SelectedDate"}, {});
        } else if (dialog == QLatin1String("frmSelectDateRange")) {
            check(frmSelectDateRange::Instance(), nothing, {"StartDate", "EndDate"}, {});
        } else if (dialog == QLatin1String("frmSelectMonth")) {
            check(frmSelectMonth::Instance(), nothing, {"SelectedDate"}, {"StartDate", "EndDate"});
        } else if (dialog == QLatin1String("frmSelectMonthCollector")) {
            check(frmSelectMonthCollector::Instance(), nothing, {"SelectedDate"},
                  {"SelectedCollector"});
        } else if (dialog == QLatin1String("frmTotalMonthlyCollection")) {
            // View in this dialog opens a report, so it needs a main window to show it in and the
            // folder of the report files. The window has to live until check() is done.
            StandInMainWindow main;
            State().ReportPath = QStringLiteral(CLIENT_REPORTS);
            check(frmTotalMonthlyCollection::Instance(), nothing, {"SelectedDate"}, {});
        }
    }

    // The last day is the case to get right: 29 in the leap year 2024, 28 in 2023, and 31
    // December, where going by way of the next month crosses into another year. The day picked
    // within the month must not matter.
    void selectMonth_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("February 2024") << QDate(2024, 2, 17) << "02/01/2024"
                                       << "02/29/2024";
        QTest::newRow("February 2023") << QDate(2023, 2, 28) << "02/01/2023"
                                       << "02/28/2023";
        QTest::newRow("December") << QDate(2026, 12, 1) << "12/01/2026"
                                  << "12/31/2026";
    }

    void selectMonth()
    {
        QFETCH(QDate, date);
        QFETCH(QString, first);
        QFETCH(QString, last);
        auto &dlg = frmSelectMonth::Instance();
        run(dlg, [&](QWidget *d) {
            auto *picker = Control<QDateEdit>(d, QStringLiteral("dtpReportDate"));
            QCOMPARE(picker->date(), QDate(2024, 3, 5));
            // The picker shows month and year but holds a full date, here the server date with its
            // day; the results are what bring it to the first and last of the month.
            QCOMPARE(picker->displayFormat(), QStringLiteral("MM/yyyy"));
            picker->setDate(date);
            view(d);
        });
        QCOMPARE(dlg.SelectedDate(), first);
        QCOMPARE(dlg.StartDate(), first);
        QCOMPARE(dlg.EndDate(), last);
    }

    void selectDateAndRange()
    {
        // The two dates differ so that the results tell the sources apart: the single date starts
        // from the server date, 03/05/2024, and the range from the cut-off date, 03/15/2024.
        State().CutOffDate = QStringLiteral("3/15/2024");
        auto &date = frmSelectDate::Instance();
        // Enter anywhere presses View; the refund screen's captions last one showing.
        run<frmSelectDate>(
                date,
                [](QWidget *d) {
                    QCOMPARE(Control<QPushButton>(d, QStringLiteral("cmdView"))->text(),
                             QStringLiteral("Proceed"));
                    // The key goes to the date picker and not to the button, so the dialog closes
                    // only if Enter is passed on to View.
                    QTest::keyClick(Control(d, QStringLiteral("dtpReportDate")), Qt::Key_Return);
                },
                [](frmSelectDate &f) {
                    f.Label1->setText(QStringLiteral("Select Process Date"));
                    f.cmdView->setText(QStringLiteral("Proceed"));
                });
        QCOMPARE(date.SelectedDate(), QStringLiteral("03/05/2024"));
        run(date, [](QWidget *d) {
            QCOMPARE(Control<QPushButton>(d, QStringLiteral("cmdView"))->text(),
                     QStringLiteral("&View Report"));
            view(d);
        });
        auto &range = frmSelectDateRange::Instance();
        run(range, [](QWidget *d) { view(d); });
        QCOMPARE(range.StartDate(), QStringLiteral("03/15/2024"));
        QCOMPARE(range.EndDate(), QStringLiteral("03/15/2024"));
    }

    // The receipts used: filled from the server each time the picker loses the focus,
    // per connection.
    void monthlyReceipts()
    {
        // Three receipts fall in December 2026 and one in January 2027, with numbers ending in A
        // or V. The expected text has one range for each ending, V before A, each from the lowest
        // to the highest number of the month.
        sql(QStringLiteral("insert into billing..tbCashORMaster (RefNum, CutOffDate, Amount, "
                           "CashAmount, CheckAmount, CardAmount, Status) values "
                           "('OR0001001A', '2026-12-22 00:00:00', 100, 100, 0, 0, NULL), "
                           "('OR0000001V', '2026-12-22 00:00:00', 50, 50, 0, 0, NULL), "
                           "('OR0000002V', '2026-12-23 00:00:00', 70, 0, 70, 0, NULL), "
                           "('OR0002000A', '2027-01-02 00:00:00', 900, 900, 0, 0, NULL)"));
        State().ServerDate = QStringLiteral("12/5/2026 9:00:00 AM");
        auto &dlg = frmTotalMonthlyCollection::Instance();
        run(dlg, [&](QWidget *d) {
            auto *receipts = Control<QLineEdit>(d, QStringLiteral("txtReceipt"));
            QCOMPARE(receipts->text(), QString());
            // This dialog starts with the head cashier, 0002, and not with the signed-in user.
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtCollectorName"))->text(),
                     QStringLiteral("Dina C. Lopez"));
            Control(d, QStringLiteral("dtpReportDate"))->setFocus();
            // Return moves the focus from the picker to the receipts box, and losing the focus is
            // what fills it; until then it was empty.
            QTest::keyClick(Control(d, QStringLiteral("dtpReportDate")), Qt::Key_Return);
            QTRY_VERIFY(receipts->hasFocus());
            // OR0000999A is not among the rows added above; it comes from the demo data and is the
            // lowest December number ending in A.
            QTRY_COMPARE(receipts->text(),
                         QStringLiteral("OR0000001V - OR0000002V; OR0000999A - OR0001001A"));
            // Read while the dialog is still open: leaving the picker already sets the date to the
            // first of the month, before View is pressed.
            QCOMPARE(dlg.SelectedDate(), QStringLiteral("12/01/2026"));
            // A text typed by hand is lost when the picker is left again. The one receipt of
            // January then makes a range whose two ends are the same number.
            Type(d, QStringLiteral("txtReceipt"), QStringLiteral("typed"));
            Control<QDateEdit>(d, QStringLiteral("dtpReportDate"))->setDate(QDate(2027, 1, 9));
            Control(d, QStringLiteral("dtpReportDate"))->setFocus();
            Control(d, QStringLiteral("txtReceipt"))->setFocus();
            QTRY_COMPARE(receipts->text(), QStringLiteral("OR0002000A - OR0002000A"));
            cancel(d);
        });
        // Another connection has no row of its own yet.
        auto other = db::OpenLike(*m_conn);
        QVERIFY(other->Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_GetReceipts")))
                        .First()
                        .Eof());
    }

    // A report that cannot be opened is shown, and the dialog stays open.
    void missingReportFile()
    {
        QTemporaryDir empty;
        State().ReportPath = empty.path();
        QString expected;
        // Makes the report fail once outside the dialog to learn the text to expect. The path is
        // put together with the same backslash the dialog uses, as the message may contain it.
        try {
            ReportRunner::OpenReport(
                    QStringLiteral("Billing"),
                    empty.path() + QStringLiteral("\\ReportTotalMonthlyCollection.rpt"), {});
        } catch (const std::exception &e) {
            expected = CommandGuard::ErrorText(e);
        }
        QVERIFY(!expected.isEmpty());
        auto &dlg = frmTotalMonthlyCollection::Instance();
        run(dlg, [&](QWidget *d) {
            UiScript inner;
            inner.ExpectBox(expected, ui::Answer::OK);
            view(d);
            QVERIFY(inner.Done());
            // After the error the dialog is still open for another try. Leaving by Cancel then
            // gives an empty date, so the caller does not take the failed View for a result.
            QVERIFY(d->isVisible());
            cancel(d);
        });
        QCOMPARE(dlg.SelectedDate(), QString());
    }

    // View hands the five values to the report, which renders the month day by day.
    void totalMonthlyCollectionReport()
    {
        // Adds one cash receipt of 250 on 12/21/2026, which is looked for again in that day's row
        // and in the grand total of the printed report.
        sql(QStringLiteral("insert into billing..tbCashORMaster (RefNum, CutOffDate, Amount, "
                           "CashAmount, CheckAmount, CardAmount, Status) values "
                           "('OR0001001A', '2026-12-21 00:00:00', 250, 250, 0, 0, NULL)"));
        RuntimeState &st = State();
        st.ServerDate = QStringLiteral("12/5/2026 9:00:00 AM");
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("12 River Road");
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
        StandInMainWindow main;
        QMdiArea *mdi = main.MdiArea();
        main.show();
        // The opening text is 25 characters long and is filled up with 275 more to 300, which is
        // longer than the report parameter takes.
        const QString receipts
                = QStringLiteral("OR0000999A - OR0001001A; ") + QString(300 - 25, QLatin1Char('x'));
        auto &dlg = frmTotalMonthlyCollection::Instance();
        run(dlg, [&](QWidget *d) {
            // After the picker has lost the focus, which refills the box.
            Type(d, QStringLiteral("txtReceipt"), receipts);
            view(d);
        });
        QCOMPARE(dlg.SelectedDate(), QStringLiteral("12/01/2026"));
        // A View that succeeds closes the dialog and leaves the report as the single child window
        // of the main window.
        QVERIFY(!dlg.isVisible());
        QCOMPARE(mdi->subWindowList().size(), 1);
        QCOMPARE(mdi->subWindowList().at(0)->windowTitle(),
                 QStringLiteral("Total Monthly Collection"));
        auto report = State().CurrentReport;
        QVERIFY(report);
        QVariantList values;
        for (const report::ParameterField *field : report->ParameterFields())
            values << field->Value();
        // The values are in the order of the report's parameters: the hospital name, in capitals,
        // is at 0, the first of the month at 2, the collector's name at 3 and the receipts at 4.
        QCOMPARE(values.value(0).toString(), QStringLiteral("RIVERSIDE GENERAL HOSPITAL"));
        QCOMPARE(values.value(2).toDate(), QDate(2026, 12, 1));
        QCOMPARE(values.value(3).toString(), QStringLiteral("Dina C. Lopez"));
        // The receipts are cut to 254 of the 300 characters before they reach the report.
        QCOMPARE(values.value(4).toString(), receipts.left(254));

        // What needs no PDF has been checked by now, so a machine without the tool still tests the
        // dialog and the parameters before the rest is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir pdfs;
        const QString pdf = pdfs.filePath(QStringLiteral("monthly.pdf"));
        // The variable sends the printout to a file. It is set just for this call and removed
        // right after it, since it would otherwise redirect the printing of later tests in the
        // same process.
        qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
        ReportRunner::PrintReportCopies(false, 1);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        // simplified() turns each run of blanks and line breaks into one blank, so the rows can be
        // compared without regard to the column spacing of the PDF.
        const QString text = testsupport::PdfFileText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("RIVERSIDE GENERAL HOSPITAL")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("For the month of December 2026")));
        // 12/20: 12,000 less the cancelled receipt; 12/21: the deposit and the new receipt.
        QVERIFY2(text.contains(QStringLiteral("12/20/2026 2,000.00 7,000.00 3,000.00 12,000.00")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("12/21/2026 5,250.00 0.00 0.00 5,250.00")));
        // The totals add up the days: cash 2,000 + 5,250 = 7,250 and overall 12,000 + 5,250 =
        // 17,250, while the other two columns come from 12/20 alone.
        QVERIFY(text.contains(QStringLiteral("Grand Total 7,250.00 7,000.00 3,000.00 17,250.00")));
        QVERIFY(text.contains(QStringLiteral("Receipts Used: OR0000999A - OR0001001A;")));
        QVERIFY(text.contains(QStringLiteral("Dina C. Lopez Head Cashier")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_reportdialogs)
#include "tst_reportdialogs.moc"
