// The cash and card discount dialog from the main window's toolbar, on the demo database:
// it opens without a wait and shows the patient an entry screen gave last.
#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

// Opens the discount dialog three times on one main window: from the toolbar without a patient,
// modally with a patient as an entry screen would, and from the toolbar again. The last opening
// must show the patient given in the second, so the steps build on each other and their order
// matters. One script covers the whole run and is checked at the end.
class tst_discounttoolbar : public QObject
{
    Q_OBJECT

    SignedInFixture m_db;

private slots:
    void initTestCase()
    {
        RegisterScreens();
        // A no-op, so that the main window cannot end the test process.
        frmMainCashier::EndProcess = [](int) {};
        // The settings files are redirected before the database is opened and the window built, so
        // the user's own files stay out of the test.
        settings::UseUserSettingsFile(m_db.dir.filePath(QStringLiteral("user.ini")));
        qputenv("CASHIER_INI", m_db.dir.filePath(QStringLiteral("cashier.ini")).toUtf8());
        m_db.Open(true);
        m_db.SignIn(QStringLiteral("0001"));
    }

    void cleanupTestCase() { ResetState(); }

    void toolbarOpensTheDialogWithTheLastPatient()
    {
        frmMainCashier w;
        UiScript script;
        w.ToolbarButton(11)->trigger();
        auto *discount = qobject_cast<QDialog *>(
                ScreenRegistry::Instance().Existing(QStringLiteral("frmDiscount")));
        QVERIFY(discount);
        QVERIFY(discount->isVisible());
        // Being non-modal, the dialog lets trigger() return at once, and the test can work it
        // directly instead of through the script.
        QVERIFY(!discount->isModal());
        QCOMPARE(discount->windowTitle(), QStringLiteral("Cash and Card Discount"));
        // Before any entry screen gave a patient: nothing to save for.
        QCOMPARE(Control<QLineEdit>(discount, QStringLiteral("txtIDNum"))->text(), QString());
        script.ExpectBox(QStringLiteral("Please Indicate patient's Number."),
                         ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"), ui::Answer::OK);
        Press(discount, QStringLiteral("cmdSave"));
        // A refused save leaves the dialog open, so Cancel is needed to hide it.
        QVERIFY(discount->isVisible());
        Press(discount, QStringLiteral("cmdCancel"));
        QVERIFY(!discount->isVisible());

        // F11 of an entry screen: the patient given, shown modally.
        script.ExpectDialog(QStringLiteral("frmDiscount"), [](QWidget *d) {
            // The caller passes no amount, so 250 has to be loaded by the dialog for patient 1001.
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtAmount"))->text(),
                     QStringLiteral("250"));
            Press(d, QStringLiteral("cmdCancel"));
        });
        // The patient travels as dynamic properties, set by the callback that ShowModal is given
        // for preparing the screen.
        QVERIFY(ScreenRegistry::Instance().ShowModal(
                QStringLiteral("frmDiscount"), &w, [](QWidget *screen) {
                    screen->setProperty("IDNum", QStringLiteral("1001"));
                    screen->setProperty("PxName", QStringLiteral("SANTIAGO, ANTONIO LIM"));
                    screen->setProperty("AccountNum", QString());
                }));

        // The pointer from the first opening is used again: Cancel hides the dialog without
        // destroying it, and that is how the patient survives.
        w.ToolbarButton(11)->trigger();
        QVERIFY(discount->isVisible());
        QCOMPARE(Control<QLineEdit>(discount, QStringLiteral("txtIDNum"))->text(),
                 QStringLiteral("1001"));
        QCOMPARE(Control<QLineEdit>(discount, QStringLiteral("txtPxName"))->text(),
                 QStringLiteral("SANTIAGO, ANTONIO LIM"));
        QCOMPARE(Control<QLineEdit>(discount, QStringLiteral("txtAmount"))->text(),
                 QStringLiteral("250"));
        Press(discount, QStringLiteral("cmdCancel"));
        QVERIFY(script.Done());
    }
};

QTEST_MAIN(tst_discounttoolbar)
#include "tst_discounttoolbar.moc"
