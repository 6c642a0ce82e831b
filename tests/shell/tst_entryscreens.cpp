// The entry screens' F9 and the menu's "Update Cashier Settings": close, settings, reopen.
#include "platform/ui/testing/UiScript.h"
#include "shell/EntryScreens.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/StandInMainWindow.h"

#include <QtTest>

// Drives the cashier settings update against plain widgets registered under the entry screens'
// names, so the tests check which screens are open rather than what they contain. The data-driven
// test opens the entry screen of the mode and the temporary-receipt screen, runs the update, then
// checks which screen is back. The second test runs the update with no main window. The registry
// and the runtime state outlive a single test, so both are reset before and after each one.
class tst_entryscreens : public QObject
{
    Q_OBJECT

    ScreenRegistry &screens = ScreenRegistry::Instance();

    void registerScreen(const QString &name)
    {
        // The lambda copies the name because it is called later, when the reference parameter is
        // no longer valid.
        screens.Register(name, [name](QWidget *owner) -> QWidget * {
            auto *screen = new QWidget(owner);
            screen->setObjectName(name);
            return screen;
        });
    }

private slots:
    void init()
    {
        ResetState();
        screens.Clear();
        for (const char *name : {"frmDataEntry", "frmDataEntryNew", "frmTemporaryReceipt"})
            registerScreen(QLatin1String(name));
    }
    void cleanup()
    {
        screens.Clear();
        ResetState();
    }

    void settingsReopenTheEntryScreenOfTheMode_data()
    {
        QTest::addColumn<int>("sequenceMode"); // ActivateCashierSeqORNumber
        QTest::addColumn<bool>("accepted"); // the settings dialog was completed
        QTest::addColumn<QString>("reopened"); // "" for none
        QTest::newRow("plain, completed") << 0 << true << "frmDataEntry";
        QTest::newRow("sequence, completed") << 1 << true << "frmDataEntryNew";
        QTest::newRow("other switch value") << 2 << true << "frmDataEntry";
        QTest::newRow("cancelled") << 1 << false << "";
    }

    void settingsReopenTheEntryScreenOfTheMode()
    {
        QFETCH(int, sequenceMode);
        QFETCH(bool, accepted);
        QFETCH(QString, reopened);
        StandInMainWindow main;
        main.SettingsAccepted = accepted;
        // Set the mode before the first PaymentEntryScreen() call, since the screen it names
        // depends on this value.
        State().ActivateCashierSeqORNumber = qint16(sequenceMode);
        // The screen of the mode and the temporary-receipt screen are open.
        QVERIFY(screens.ShowModeless(shell::PaymentEntryScreen(), &main));
        QVERIFY(screens.ShowModeless(QStringLiteral("frmTemporaryReceipt"), &main));

        shell::UpdateCashierSettings();

        QCOMPARE(main.SettingsShown, 1);
        QVERIFY(!screens.IsShown(QStringLiteral("frmTemporaryReceipt")));
        // The entry screen of the opposite mode: with mode 1 this is frmDataEntry, which must not
        // appear.
        const QString other = shell::PaymentEntryScreen() == QLatin1String("frmDataEntry")
                ? QStringLiteral("frmDataEntryNew")
                : QStringLiteral("frmDataEntry");
        QVERIFY(!screens.IsShown(other));
        QCOMPARE(screens.IsShown(shell::PaymentEntryScreen()), !reopened.isEmpty());
        if (!reopened.isEmpty()) {
            QCOMPARE(shell::PaymentEntryScreen(), reopened);
            QWidget *screen = screens.Existing(reopened);
            // The factory makes a plain child widget, which Qt would embed in its parent without a
            // window flag.
            QVERIFY(screen->isWindow());
            QCOMPARE(screen->parentWidget(), &main); // beside the main window
        }
    }

    void withoutAMainWindowNothingHappens()
    {
        // No StandInMainWindow exists here, so the screen is opened without an owner and must stay
        // open.
        QVERIFY(screens.ShowModeless(QStringLiteral("frmDataEntry"), nullptr));
        shell::UpdateCashierSettings();
        QVERIFY(screens.IsShown(QStringLiteral("frmDataEntry")));
    }
};

QTEST_MAIN(tst_entryscreens)
#include "tst_entryscreens.moc"
