// The refund-to-doctors screen by keys alone, a child window of a main window whose menus
// have Alt+P of their own: the pages, and each command of the processed vouchers.
#include "../support/ReportScreens.h"
#include "../support/StandInMainWindow.h"
#include "controls/FlexGrid.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "shell/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using ui::testing::UiScript;

class tst_refundkeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;
    std::unique_ptr<StandInMainWindow> m_main;
    QStringList m_mainMenus; // the main window's menus opened, by title

    frmDoctorsRefund *open()
    {
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDoctorsRefund"), m_main.get());
        auto *screen = m_main->findChild<frmDoctorsRefund *>();
        if (screen)
            QTest::qWait(0);
        return screen;
    }

    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
        QApplication::processEvents();
    }

private slots:
    void initTestCase() { RegisterRefundsScreens(); }

    void init()
    {
        m_db = SignInWithReports(QStringLiteral(CLIENT_REPORTS));
        m_main = std::make_unique<StandInMainWindow>();
        m_mainMenus.clear();
        for (const char *title : {"&Payment Entry", "Re&ports", "&Calculator"}) {
            QMenu *menu = m_main->menuBar()->addMenu(QString::fromLatin1(title));
            menu->addAction(QStringLiteral("Item"));
            connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                m_mainMenus << menu->title();
                QTimer::singleShot(0, menu, &QMenu::close);
            });
        }
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_db.reset();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void processedVouchersByKeys()
    {
        frmDoctorsRefund *screen = open();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isAncestorOf(QApplication::focusWidget()));

        // Ctrl+PgDn: the processed vouchers, the focus on the page.
        key(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(screen->SSTabRefunds->currentIndex(), 1);
        QVERIFY(screen->SSTabRefunds->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        screen->DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen->DTPickerEnd2->setDate(QDate(2026, 12, 21));

        // Alt+R: this page's Refresh, not the other page's nor the window's own Reports menu.
        key(Qt::Key_R, Qt::AltModifier);
        QCOMPARE(screen->flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000123"));
        QCOMPARE(screen->SSTabRefunds->currentIndex(), 1);
        screen->flexProcessedTrans->setFocus();
        screen->flexProcessedTrans->selectRow(1);

        // Each command of the page by its key, the dialog it opens left by Escape or Cancel.
        struct Command
        {
            Qt::Key key;
            const char *dialog;
            const char *ok; // the dialog's OK caption, when it has the voucher range
        };
        const Command commands[] = {
                {Qt::Key_P, "frmReportViewervbModal", nullptr}, // Print
                {Qt::Key_C, "frmRecallVoucherNo", "Recall"},     // Re&call
                {Qt::Key_E, "frmRecallVoucherNo", "Release"},    // R&elease
                {Qt::Key_T, "frmRecallVoucherNo", "Change"},     // Change Da&te
                {Qt::Key_B, "frmSelectDateRange", nullptr},      // &Bank Copy
        };
        for (const Command &c : commands) {
            UiScript script;
            QString ok;
            script.ExpectDialog(QLatin1String(c.dialog), [&ok](QWidget *d) {
                if (auto *button = d->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                    ok = button->text();
                if (auto *cancel = d->findChild<QPushButton *>(QStringLiteral("cmdCancel")))
                    cancel->click();
                else
                    d->close();
            });
            key(c.key, Qt::AltModifier);
            QVERIFY2(script.Done(), c.dialog);
            if (c.ok)
                QCOMPARE(ok, QLatin1String(c.ok));
        }
        QVERIFY(m_mainMenus.isEmpty());

        // Ctrl+PgUp back to the pending fees; Alt+R there is that page's Refresh.
        screen->flexProcessedTrans->setFocus();
        key(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(screen->SSTabRefunds->currentIndex(), 0);
        QVERIFY(screen->SSTabRefunds->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        key(Qt::Key_PageDown, Qt::ControlModifier);
        key(Qt::Key_PageDown, Qt::ControlModifier); // round the end
        QCOMPARE(screen->SSTabRefunds->currentIndex(), 0);

        // A key the window has no control of goes on to the main window's menus.
        key(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(m_mainMenus, QStringList {QStringLiteral("&Calculator")});
    }
};

QTEST_MAIN(tst_refundkeys)
#include "tst_refundkeys.moc"
