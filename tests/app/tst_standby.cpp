// The stand-by lock screen: only the employee of the start-up sign-in unlocks it.
#include "app/Screens.h"
#include "app/frmStandBy.h"
#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/report/Report.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "services/ReportRunner.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

// Drives the lock screen with a scripted user on an embedded demo database that init() sets up
// anew before a test. A test queues the dialogs it expects in a UiScript and only then opens the
// lock, because the modal call returns after the queued handler has unlocked it. The handler in
// turn queues the login dialogs before it presses OK. The outcome is read from the global State(),
// compared with the connection and the user that init() put there.
class tst_standby : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Compared by pointer with State().DbConnection. The viewer test gives it up early, to see
    // whether the program lets go of it too.
    std::shared_ptr<db::Connection> m_db;
    // Holding the start-up user here keeps that object alive, so a user made by an unlock can't
    // have the same address and pass for it.
    std::shared_ptr<clsCurrentUser> m_startUser;

    // The login dialog of an unlock attempt, answered with this sign-in (an empty ID
    // cancels it).
    static void expectLogin(UiScript &script, const QString &id, const QString &password)
    {
        // The ID and password are captured by value because the handler runs later, when this
        // function has returned.
        script.ExpectDialog(QStringLiteral("frmLogin"), [id, password](QWidget *dialog) {
            if (id.isEmpty()) {
                ui::testing::Press(dialog, QStringLiteral("cmdCancel"));
                return;
            }
            ui::testing::Type(dialog, QStringLiteral("txtEmployeeID"), id);
            ui::testing::Type(dialog, QStringLiteral("txtPassword"), password);
            ui::testing::Press(dialog, QStringLiteral("cmdOK"));
        });
    }

    // A sign-in counts as open while its LogOutDate is NULL, so 0 means the employee has signed
    // out or never signed in.
    int openLoginRows(const QString &id)
    {
        // COUNT(*) gives one row even when nothing matches, so N can be read without an Eof()
        // test.
        db::Recordset rs = m_db->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) AS N FROM Billing..tbBilling_UserLogin "
                               "WHERE EmployeeID = ? AND LogOutDate IS NULL"),
                {id});
        return rs.Fields(QStringLiteral("N")).AsInt();
    }

    // The state as start-up leaves it, before the lock.
    void assertStartState()
    {
        // The shared pointers are compared by identity: an equal but newly made user or connection
        // would fail here.
        const RuntimeState &st = State();
        QCOMPARE(st.CurrentUser, m_startUser);
        QCOMPARE(st.DbConnection, m_db);
        // The search objects have connections of their own, which could move while
        // State().DbConnection stays, so they are checked separately.
        QCOMPARE(st.CodeSearch->Connection(), m_db);
        QCOMPARE(st.CashierSearch->InitConnection(), m_db);
    }

private slots:
    // Runs once, before the first init(). The tests open the lock by name through ScreenRegistry,
    // so the screens must be registered by then.
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    void init()
    {
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        const QString data = m_dir->filePath(QStringLiteral("data"));
        const QString ini = m_dir->filePath(QStringLiteral("cashier.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                        .arg(data)
                        .toUtf8());
        {
            // The scrambler's values of the demo data, as `make run` writes them.
            QFile security(server::DemoSecurityFile());
            QVERIFY(security.open(QIODevice::ReadOnly));
            // The ini file is still open, so these values land below the [Database] lines in the
            // same file.
            f.write(security.readAll());
        }
        // Closing flushes the text to disk before CASHIER_INI points a reader to it.
        f.close();
        qputenv("CASHIER_INI", ini.toUtf8());
        m_db = std::make_shared<db::Connection>();
        // The same folder as DataFolder in the ini file, so connections made from either see the
        // same rows.
        m_db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(data));

        RuntimeState &st = State();
        m_startUser = SignInOn(m_db, QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        st.CodeSearch = std::make_shared<clsCodeSearch>();
        st.CodeSearch->SetConnection(m_db);
        st.CashierSearch = std::make_shared<clsCashierSearch>();
        st.CashierSearch->SetInitConnection(m_db);
    }

    // The state, the user and the connection go before the folder: QTemporaryDir deletes its files
    // when destroyed, and a database file still open can block that on some platforms.
    void cleanup()
    {
        ResetState();
        m_startUser.reset();
        m_db.reset();
        m_dir.reset();
    }

    void onlyTheStartupEmployeeUnlocks()
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmStandBy"), [this, &script](QWidget *lock) {
            // The title is one space, not an empty string.
            QCOMPARE(lock->windowTitle(), QStringLiteral(" "));
            // Cancelled, then another employee: locked still, and nothing changed.
            expectLogin(script, QString(), QString());
            // The press leads straight into the login dialog, so its answer has to be queued
            // before this line.
            ui::testing::Press(lock, QStringLiteral("cmdOK"));
            QVERIFY(lock->isVisible());
            assertStartState();
            expectLogin(script, QStringLiteral("0002"), QStringLiteral("supervisor"));
            ui::testing::Press(lock, QStringLiteral("cmdOK"));
            QVERIFY(lock->isVisible());
            assertStartState();
            // The other employee's sign-in left no open login row behind.
            QCOMPARE(openLoginRows(QStringLiteral("0002")), 0);

            expectLogin(script, QStringLiteral("0001"), QStringLiteral("cashier"));
            // This attempt closes the lock, so the new state is checked after ShowModal() has
            // returned.
            ui::testing::Press(lock, QStringLiteral("cmdOK"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmStandBy"), nullptr));
        // Done() also catches a handler that never ran, whose checks would otherwise be skipped in
        // silence.
        QVERIFY(script.Done());

        // The new sign-in's component and connection serve from now on; the state of
        // start-up stays.
        const RuntimeState &st = State();
        QVERIFY(st.CurrentUser != m_startUser);
        QVERIFY(st.CurrentUser->Connected());
        QCOMPARE(st.CurrentUser->EmployeeCode(), QStringLiteral("0001"));
        QVERIFY(st.DbConnection != m_db);
        QCOMPARE(st.DbConnection, st.CurrentUser->SQLConnection());
        QCOMPARE(st.DbConnection->DefaultDatabase(), QStringLiteral("BILLING"));
        QCOMPARE(st.CodeSearch->Connection(), st.DbConnection);
        QCOMPARE(st.CashierSearch->InitConnection(), st.DbConnection);
        QCOMPARE(st.EmployeeCode, QStringLiteral("0001"));
        QCOMPARE(st.CollectorID, QStringLiteral("0001"));
        // Counted through m_db, which this test still holds although the program has moved to
        // another connection.
        QCOMPARE(openLoginRows(QStringLiteral("0001")), 1);
    }

    // A viewer opened before the lock prints and exports after the unlock: the report
    // reads on the connection of that moment, not on the one the unlock let go.
    void viewerOutlivesTheReplacedConnection()
    {
        const QString rpt = m_dir->filePath(QStringLiteral("Payments.rpt"));
        QFile f(rpt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"(<report name="Payments"><tables>
            <table name="m" location="BILLING.dbo.tbCashORMaster"/></tables>
            <data>select top 3 RefNum from {m} order by RefNum</data>
            <detail><text width="200pt" field="RefNum"/></detail></report>)");
        f.close();
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), rpt, {});
        ReportRunner::ShowReport(false, QStringLiteral("Payments"), false, false);
        // QPointer turns null when the viewer is deleted, which the last check of this test waits
        // for.
        QPointer<frmReportViewer> viewer;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *v = qobject_cast<frmReportViewer *>(w))
                viewer = v;
        }
        QVERIFY(viewer);
        QCOMPARE(viewer->ShownReport()->Render().pages.size(), 1);

        // Only the program's state holds the start-up connection from here on.
        m_startUser.reset();
        // A weak pointer watches the connection without owning it. With m_startUser or m_db still
        // set, expired() below could not become true.
        std::weak_ptr<db::Connection> old = m_db;
        m_db.reset();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmStandBy"), [&script](QWidget *lock) {
            expectLogin(script, QStringLiteral("0001"), QStringLiteral("cashier"));
            ui::testing::Press(lock, QStringLiteral("cmdOK"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmStandBy"), nullptr));
        QVERIFY(script.Done());
        // Proves that the open viewer doesn't keep the old connection alive either.
        QVERIFY(old.expired());

        const QString xls = m_dir->filePath(QStringLiteral("after-unlock.xls"));
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("cmdMore")));
        script.ExpectDialog(QStringLiteral("dlgOpen1"), [xls](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(xls);
            // The handler gets a plain QWidget, so the accept slot is called by its name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("imgExcel")));
        QVERIFY(QFileInfo(xls).size() > 0);

        const QString pdf = m_dir->filePath(QStringLiteral("after-unlock.pdf"));
        script.ExpectDialog(QString(), [pdf](QWidget *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            QVERIFY(print);
            // Accepting can write the dialog's own choices to the printer, so the PDF format and
            // file name are set after it, not before.
            print->accept();
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
        });
        QVERIFY(ui::testing::Press(viewer, QStringLiteral("cmdPrint")));
        QVERIFY(script.Done());
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Keeps the event loop running until the viewer is gone, as its deletion may come after
        // Press() has returned.
        QTRY_VERIFY(!viewer);
    }

    void nothingButAnUnlockClosesIt()
    {
        // Made here rather than through the registry, so that Unlocked() can still be asked after
        // the dialog has closed.
        frmStandBy lock;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmStandBy"), [&script](QWidget *w) {
            // The title bar's close, Alt+F4 and Escape all arrive as these.
            QVERIFY(!w->close());
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
            QTest::keyClick(ui::testing::Control(w, QStringLiteral("cmdOK")), Qt::Key_Escape);
            // Calls reject() directly, the path that needs neither a key nor a close event.
            static_cast<QDialog *>(w)->reject();
            QVERIFY(w->isVisible());
            QVERIFY(!static_cast<frmStandBy *>(w)->Unlocked());
            expectLogin(script, QStringLiteral("0001"), QStringLiteral("cashier"));
            ui::testing::Press(w, QStringLiteral("cmdOK"));
        });
        QCOMPARE(ui::ShowModal(&lock), int(QDialog::Accepted));
        QVERIFY(lock.Unlocked());
        QVERIFY(script.Done());
    }
};

// Makes the main() that runs the private slots. The moc include must follow because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_standby)
#include "tst_standby.moc"
