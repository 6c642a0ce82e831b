// "Credit Memo " of the main window on the demo database: the real screen opens with the
// menu's set-up, loads the demo receipt and advice, and the picker lists the receipt's lines.
#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "controls/ctlGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/login/modEncryption.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

// Opens the credit memo screen from the main window's menu and works it as a user would, noting
// what it shows at each step in one list that is compared at the end. The receipt picker opens
// while the credit memo dialog is still being driven, so both dialogs are queued before the menu
// item is triggered. The order of the notes is therefore the order of the steps.
class tst_creditmemomenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        // Replaced by a no-op so that the main window cannot end the test process.
        frmMainCashier::EndProcess = [](int) {};
    }

    void opensOnTheDemoDatabase()
    {
        SignedInFixture f;
        f.Open(true);
        f.SignIn(QStringLiteral("0002"), QStringLiteral("Dina Lopez"), QStringLiteral("S"));
        // Both settings files are pointed into the fixture's directory before the window is built,
        // so the run neither reads nor changes the user's own.
        settings::UseUserSettingsFile(f.dir.filePath(QStringLiteral("user.ini")));
        qputenv("CASHIER_INI", f.dir.filePath(QStringLiteral("cashier.ini")).toUtf8());
        ScreenRegistry::Instance().Clear();
        RegisterScreens();
        frmMainCashier w;
        UiScript script;
        QStringList seen;
        script.ExpectDialog(QStringLiteral("frmCreditMemo"), [&seen](QWidget *d) {
            auto *s = static_cast<frmCreditMemo *>(d);
            seen << s->windowTitle() << s->Frame1->title() << s->txtORNumber->text();
            // Loading hangs on leaving the number box, so the focus goes in, the text is set, and
            // the focus moves on to another box.
            auto leave = [s](const QString &number) {
                s->txtORNumber->setFocus();
                s->txtORNumber->setText(number);
                s->txtCollectorID->setFocus();
            };
            s->optOR->click();
            leave(QStringLiteral("OR0000990A"));
            seen << s->txtReceivedFrom->text();
            // The picker takes its receipt number from here, so it must be set before ShowFor.
            frmPostedOR::Instance().ORNum = s->txtORNumber->text();
            frmPostedOR::Instance().ShowFor(s);
            // Focus changes need an active window, and the picker has just taken the activation;
            // the next leave() would otherwise load nothing.
            QVERIFY(QTest::qWaitForWindowActive(s));
            s->optCreditAdvise->click();
            leave(QStringLiteral("CA0000101"));
            seen << s->grdCreditMemo->GetText(1, 4);
            Press(s, QStringLiteral("cmdClose"));
        });
        script.ExpectDialog(QStringLiteral("frmPostedOR"), [&seen](QWidget *p) {
            seen << static_cast<frmPostedOR *>(p)->TotalCharges();
            Press(p, QStringLiteral("cmdCancel"));
        });
        w.MenuItem(QStringLiteral("mnuCreditMemo"))->trigger();
        QVERIFY(script.Done());
        // The third entry is the empty number box on opening; "1,234.50" comes from the picker and
        // "PH001" from the advice's grid.
        QCOMPARE(seen,
                 (QStringList {"Credit Memo", "Header", "", "SANTIAGO, ANTONIO LIM", "1,234.50",
                               "PH001"}));
        ScreenRegistry::Instance().Clear();
    }
};

QTEST_MAIN(tst_creditmemomenu)
#include "tst_creditmemomenu.moc"
