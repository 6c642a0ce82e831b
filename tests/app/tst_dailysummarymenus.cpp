// The daily cash summaries' menu items open their dialogs on the demo database: modal or
// not, and the client's variant of the cashier report summary.
#include "app/frmMainCashier.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/Screens.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QAction>
#include <QtTest>

using ui::testing::UiScript;

// Triggers the daily cash menu items for a given client and checks which dialog appears and
// whether it is modal. The database is opened and the report screens are registered once; the
// sign-in is repeated for every row. A modal dialog has to be queued in the script and closed from
// there, while a non-modal one is looked up in the registry after the trigger has returned.
class tst_dailysummarymenus : public QObject
{
    Q_OBJECT

    SignedInFixture db;

private slots:
    void initTestCase()
    {
        db.Open(true);
        RegisterReportsScreens();
    }

    void init()
    {
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        State().CutOffDate = QStringLiteral("12/20/2026");
    }

    void items_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("modal");
        QTest::newRow("summary") << "DEMO"
                                 << "mnuDailyCashReportSummary"
                                 << "frmDailySummary" << true;
        // The same menu item as the row above: the client name alone changes both the screen and
        // its modality.
        QTest::newRow("summary, OZU") << "OZU"
                                      << "mnuDailyCashReportSummary"
                                      << "frmDailySummary_OZU" << false;
        QTest::newRow("collection") << "DEMO"
                                    << "mnuDailyCashCollection"
                                    << "frmDailyCashSummary" << false;
        QTest::newRow("by range") << "DEMO"
                                  << "MnuDailyReportSummabyByORRange"
                                  << "frmReportByORRange" << false;
    }

    void items()
    {
        QFETCH(QString, client);
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(bool, modal);
        // Set before the main window is built, so the window and its menu work for this client
        // from the start.
        State().ClientName = client;
        frmMainCashier w;
        UiScript script;
        if (modal)
            script.ExpectDialog(screen, [](QWidget *d) {
                // This button has to close the dialog, because trigger() is held up until the
                // modal screen ends.
                ui::testing::Press(d, QStringLiteral("cmdReport(1)"));
            });
        QAction *a = w.MenuItem(item);
        QVERIFY(a);
        a->trigger();
        QVERIFY(script.Done());
        if (!modal) {
            // Existing() finds a screen that is already there, so a non-null result means the menu
            // item created it.
            QWidget *open = ScreenRegistry::Instance().Existing(screen);
            QVERIFY(open);
            QVERIFY(open->isVisible());
            // Closed here so that it does not stay open after its main window is gone.
            open->close();
        }
    }
};

QTEST_MAIN(tst_dailysummarymenus)
#include "tst_dailysummarymenus.moc"
