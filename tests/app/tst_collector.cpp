// The collector and head-cashier dialogs and the "Deposit Entry" procedure on a demo
// database.
#include "app/CashierSettings.h"
#include "app/DepositEntry.h"
#include "app/Screens.h"
#include "app/frmCollectorEntry.h"
#include "app/frmHeadCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

// Plays a user at the collector and head-cashier dialogs and runs the deposit procedure, with a
// new demo database in a temporary directory for each test. The set-up before a test signs in
// employee 0001 and fixes the server date; the tests then compare the shared State() with what the
// dialog left there. Expected dialogs and message boxes are queued in a UiScript before the action
// that raises them, and Done() confirms afterwards that they came. The screens are registered
// once, before the first test, because they are opened by name.
class tst_collector : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Handed to SignInOn, so the code under test works on the same connection that the tests query
    // and open transactions on.
    std::shared_ptr<db::Connection> m_conn;

    // Opens a registered screen modally; `drive` works it and closes it.
    void open(UiScript &script, const QString &screen, std::function<void(QWidget *)> drive)
    {
        // The expectation has to be queued first, because ShowModal does not return until the
        // dialog has closed. For the same reason drive must end by pressing a button that closes
        // it.
        script.ExpectDialog(screen, std::move(drive));
        // A failing QVERIFY leaves this helper, not the calling test, so the failure is recorded
        // while the caller goes on to its own checks.
        QVERIFY(ScreenRegistry::Instance().ShowModal(screen, nullptr));
    }

    static QString text(QWidget *dialog, const char *name)
    {
        // A missing box gives a marker instead of a null dereference. It also stays distinct from
        // an empty box, which several rows expect as "".
        auto *box = Control<QLineEdit>(dialog, QLatin1String(name));
        return box ? box->text() : QStringLiteral("<missing>");
    }

    // False for a missing button as well as a disabled one, so a test that expects false should
    // first have seen it true, as idCheck does.
    static bool proceedEnabled(QWidget *dialog)
    {
        auto *button = Control<QPushButton>(dialog, QStringLiteral("cmdProceed"));
        return button && button->isEnabled();
    }

private slots:
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    void init()
    {
        ResetState();
        // Assigning the new directory removes the previous test's one from disk; cleanup has
        // already let go of the connection by then.
        m_dir = std::make_unique<QTemporaryDir>();
        m_conn = std::make_shared<db::Connection>();
        m_conn->Open(
                QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir->path()));
        // This sign-in is why the cancelled and refused cases expect CollectorID to be 0001 still.
        SignInOn(m_conn, QStringLiteral("0001"));
        State().ServerDate = QStringLiteral("3/5/2024 3:30:00 PM");
        // With an empty override the real settings dialog runs, which collectorThenSettingsDialog
        // depends on.
        OverrideCashierSettings({});
    }

    void cleanup()
    {
        // An override may capture a test's locals by reference, so it must not outlive that test,
        // even when a failed check returned early.
        OverrideCashierSettings({});
        ResetState();
        m_conn.reset();
    }

    // Both dialogs check the ID when the focus leaves it; "0101" is an employee without
    // cashier rights.
    void idCheck_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("id");
        // An empty name means that the ID must be refused; idCheck derives the message box, the
        // button state and the focus from it.
        QTest::addColumn<QString>("name");
        const QString collectorMissing = QStringLiteral("Collector not found on file.");
        const QString cashierMissing = QStringLiteral("Cashier not found on file.");
        QTest::newRow("collector on file") << "frmCollectorEntry"
                                           << "0002"
                                           << "Dina C. Lopez";
        QTest::newRow("collector without rights") << "frmCollectorEntry"
                                                  << "0101"
                                                  << "";
        QTest::newRow("collector unknown") << "frmCollectorEntry"
                                           << "9999"
                                           << "";
        QTest::newRow("empty collector") << "frmCollectorEntry"
                                         << ""
                                         << "";
        QTest::newRow("cashier on file") << "frmHeadCashier"
                                         << "0001"
                                         << "Maria S. Reyes";
        QTest::newRow("cashier unknown") << "frmHeadCashier"
                                         << "0101"
                                         << "";
        QTest::newRow("empty cashier") << "frmHeadCashier"
                                       << ""
                                       << "";
    }

    void idCheck()
    {
        QFETCH(QString, screen);
        QFETCH(QString, id);
        QFETCH(QString, name);
        const bool found = !name.isEmpty();
        const QString missing = screen == QLatin1String("frmCollectorEntry")
                ? QStringLiteral("Collector not found on file.")
                : QStringLiteral("Cashier not found on file.");
        UiScript script;
        open(script, screen, [&](QWidget *d) {
            // Proceed starts enabled, so finding it disabled later is the work of the ID check.
            QVERIFY(proceedEnabled(d));
            // Nothing is typed for the empty rows, so the box has to be cleared for them to test
            // an empty ID.
            Control<QLineEdit>(d, QStringLiteral("txtCollectorID"))->clear();
            if (!id.isEmpty())
                Type(d, QStringLiteral("txtCollectorID"), id);
            // A refused ID must end with an empty name. Without this old text, a box that was
            // blank from the start would pass even if the check never touched it.
            Control<QLineEdit>(d, QStringLiteral("txtCollectorName"))
                    ->setText(QStringLiteral("old"));
            if (!found)
                script.ExpectBox(missing, ui::OKOnly, QStringLiteral("Cashier System"),
                                 ui::Answer::OK);
            // Enter acts as Tab, which runs the check.
            QTest::keyClick(Control(d, QStringLiteral("txtCollectorID")), Qt::Key_Return);
            // The check hangs on a focus change that the event loop may deliver later, so the name
            // is polled instead of read once.
            QTRY_COMPARE(text(d, "txtCollectorName"), name);
            QVERIFY(script.Done());
            QCOMPARE(proceedEnabled(d), found);
            auto *box = Control<QLineEdit>(d, QStringLiteral("txtCollectorID"));
            // A refused ID keeps the focus.
            if (!found)
                QVERIFY(box->hasFocus());
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        // Holds for the accepted IDs too: 0002 is found and named, yet Cancel leaves the collector
        // at 0001.
        QCOMPARE(State().CollectorID, QStringLiteral("0001"));
    }

    // Proceed sets the collector first; a cancelled settings dialog keeps it.
    void collectorProceedRunsTheSettings()
    {
        int settingsRuns = 0;
        QString collectorAtRun;
        // Starts true so that the final check fails if the settings never run. The callback clears
        // it before it looks at the windows.
        bool dialogShownAtRun = true;
        OverrideCashierSettings([&] {
            ++settingsRuns;
            collectorAtRun = State().CollectorID;
            dialogShownAtRun = false;
            // The callback has no pointer to the dialog, so it searches the top-level windows for
            // a visible one of that name. This shows that the dialog is already hidden when the
            // settings start.
            for (QWidget *w : QApplication::topLevelWidgets())
                dialogShownAtRun
                        |= w->objectName() == QLatin1String("frmCollectorEntry") && w->isVisible();
            // False plays the cancelled settings dialog.
            return false;
        });
        UiScript script;
        open(script, QStringLiteral("frmCollectorEntry"), [&](QWidget *d) {
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            Press(d, QStringLiteral("cmdProceed"));
            QVERIFY(!d->isVisible());
        });
        QVERIFY(script.Done());
        QCOMPARE(settingsRuns, 1);
        QCOMPARE(collectorAtRun, QStringLiteral("0002"));
        QVERIFY(!dialogShownAtRun);
        QCOMPARE(State().CollectorID, QStringLiteral("0002"));
    }

    // The real settings dialog follows the collector dialog.
    void collectorThenSettingsDialog()
    {
        UiScript script;
        open(script, QStringLiteral("frmCollectorEntry"), [&](QWidget *d) {
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            // Queued from inside the collector dialog, just before the Proceed press that brings
            // the options up.
            script.ExpectDialog(QStringLiteral("frmOptions"), [&script](QWidget *options) {
                // Still the signed-in employee's terminal and name.
                QCOMPARE(text(options, "txtCashier"), QStringLiteral("Maria S. Reyes"));
                // The collector is 0002 by now, so a cashier name or receipt number taken from the
                // collector would show up here.
                QCOMPARE(text(options, "mskORNumber"), QStringLiteral("1001"));
                script.ExpectBox(QStringLiteral("Please Double Check your Shifting Schedule. Are "
                                                "you sure it is correct?"),
                                 ui::Answer::Yes);
                Press(options, QStringLiteral("cmdOR(0)"));
            });
            Press(d, QStringLiteral("cmdProceed"));
        });
        QVERIFY(script.Done());
        QCOMPARE(State().CollectorID, QStringLiteral("0002"));
    }

    // Goes straight from typing to Proceed, so the button has to refuse the ID itself. The dialog
    // stays open for a correction, and Cancel then leaves the signed-in collector in place
    // although the second ID was valid.
    void collectorProceedWithAnUnknownIdIsRefused()
    {
        UiScript script;
        open(script, QStringLiteral("frmCollectorEntry"), [&](QWidget *d) {
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0101"));
            script.ExpectBox(QStringLiteral("Collector not found on file."), ui::Answer::OK);
            Press(d, QStringLiteral("cmdProceed"));
            QVERIFY(d->isVisible());
            QVERIFY(!proceedEnabled(d));
            // Editing the ID enables it again, and moving on checks the new ID.
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0002"));
            QVERIFY(proceedEnabled(d));
            // A plain Tab this time, where idCheck uses Enter.
            QTest::keyClick(Control(d, QStringLiteral("txtCollectorID")), Qt::Key_Tab);
            QTRY_COMPARE(text(d, "txtCollectorName"), QStringLiteral("Dina C. Lopez"));
            QVERIFY(proceedEnabled(d));
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        QCOMPARE(State().CollectorID, QStringLiteral("0001"));
    }

    void headCashierOpensOnTheCurrentOne_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("set") << "0002"
                             << "Dina C. Lopez";
        QTest::newRow("none") << ""
                              << "";
    }

    void headCashierOpensOnTheCurrentOne()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        // Set after the reset in init and before the dialog opens, since the dialog fills its
        // boxes from this value.
        State().HeadCashierID = id;
        UiScript script;
        open(script, QStringLiteral("frmHeadCashier"), [&](QWidget *d) {
            QCOMPARE(text(d, "txtCollectorID"), id);
            QCOMPARE(text(d, "txtCollectorName"), name);
            // No control box: closing the window does nothing.
            QVERIFY(!d->close());
            // The refused close leaves the dialog running, so Cancel is what ends the modal call.
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        QCOMPARE(State().HeadCashierID, id);
    }

    void headCashierUpdatesEveryOptionsRow()
    {
        // Adds a second row with another cashier. With one row alone, an update that reached just
        // the first row would look the same as one that reached them all.
        m_conn->Execute(QStringLiteral(
                "insert into billing..tbCashOptions (HeadCashierID) values ('0009')"));
        // Starts from a different cashier than the one typed, so the change can be seen in State()
        // as well as in the table.
        State().HeadCashierID = QStringLiteral("0002");
        UiScript script;
        open(script, QStringLiteral("frmHeadCashier"), [&](QWidget *d) {
            Type(d, QStringLiteral("txtCollectorID"), QStringLiteral("0001"));
            script.ExpectBox(QStringLiteral("Head cashier has been updated."),
                             ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                             ui::Answer::OK);
            Press(d, QStringLiteral("cmdProceed"));
            QVERIFY(!d->isVisible());
        });
        QVERIFY(script.Done());
        QCOMPARE(State().HeadCashierID, QStringLiteral("0001"));
        // n counts the rows and m those that hold 0001. Both must be 2, the demo row and the
        // inserted one; had one row been left out, m would be 1.
        db::Recordset rs = m_conn->Execute(
                QStringLiteral("select count(*) n, sum(case when HeadCashierID = '0001' then 1 "
                               "else 0 end) m from billing..tbCashOptions"));
        QCOMPARE(rs.Number(QStringLiteral("n")), 2.0);
        QCOMPARE(rs.Number(QStringLiteral("m")), 2.0);
    }

    // The item never commits: whatever the procedure returns, its transaction is rolled
    // back and the error reported.
    void depositEntryRollsBack()
    {
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        // The message quotes procedure code 0, so a zero return code does not count as success
        // here.
        script.ExpectBox(
                QStringLiteral("Deposit Entry failed with error -2147221503 (procedure code 0). "
                               "Nothing was saved."),
                ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"), ui::Answer::OK);
        RunDepositEntry();
        QVERIFY(script.Done());
        QVERIFY(!m_conn->InTransaction());
        // One recorded call also shows that the procedure was not tried again after the error.
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].Name, QStringLiteral("accounting..sp_dummy"));
    }

    // A transaction already open is not the item's to end.
    void depositEntryLeavesAnotherTransaction()
    {
        // Occupies the connection first, so the item's own attempt to begin a transaction fails
        // with error 50003.
        m_conn->BeginTrans();
        UiScript script;
        script.ExpectBox(
                QStringLiteral("Deposit Entry failed and nothing was saved.\nError 50003 "
                               "(Connection): A transaction is already open on this connection."),
                ui::Answer::OK);
        RunDepositEntry();
        QVERIFY(script.Done());
        QVERIFY(m_conn->InTransaction());
        // Ends the transaction that this test began, before cleanup drops the connection.
        m_conn->RollbackTrans();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_collector)
#include "tst_collector.moc"
