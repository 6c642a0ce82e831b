// The main window's menus and toolbar: rights, visibility rules, check marks, what each item
// opens and how, the activity log, help, calculator.
#include "app/CashierSettings.h"
#include "app/HelpViewer.h"
#include "app/frmMainCashier.h"
#include "lookups/clsCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "services/CommandGuard.h"
#include "platform/report/ReportViewer.h"
#include "services/frmReportViewer.h"
#include "shell/Calculator.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// Shared by the fake screens, the clearance command in init() and the tests. Tests mostly compare
// the whole list, so a screen too many, one missing and a wrong order all fail alike. A test that
// opens screens as preparation has to clear the list before the action it wants to measure.
QStringList g_events; // "open X" (modeless), "modal X", "close X", in order

// Stands in for the screens of other areas: it has the controls the main window sets up,
// in their design states, and notes what was set when it is shown.
class FakeScreen : public QDialog
{
public:
    // The name is both the object name, by which a UiScript expects the dialog, and the word
    // written to g_events. The starting states are chosen to differ from what the main window
    // sets: cmdCancel(0) and chkLogo are hidden, txtORNumber is locked, Frame1 reads "Receipt". A
    // set-up step that is left out therefore shows up as the design value. The children belong to
    // the dialog and go with it.
    FakeScreen(const QString &name, QWidget *owner)
        : QDialog(owner)
    {
        setObjectName(name);
        auto *cancel = new QPushButton(this);
        cancel->setObjectName(QStringLiteral("cmdCancel(0)"));
        cancel->hide();
        auto *frame = new QGroupBox(QStringLiteral("Receipt"), this);
        frame->setObjectName(QStringLiteral("Frame1"));
        auto *number = new QLineEdit(this);
        number->setObjectName(QStringLiteral("txtORNumber"));
        number->setReadOnly(true);
        auto *logo = new QCheckBox(this);
        logo->setObjectName(QStringLiteral("chkLogo"));
        logo->hide();
        auto *label = new QLabel(QStringLiteral("OR Number:"), this);
        label->setObjectName(QStringLiteral("Label3(0)"));
    }

    // Empty until the first showing and overwritten by a later one. A test that needs it from a
    // modal screen has to copy it while the screen is open.
    QVariantMap SetUp; // as it was when the screen was shown

protected:
    // Takes the snapshot at the moment of showing, so a property or text that the main window sets
    // after the call to show is not in it. A dynamic property that nobody set reads as an invalid
    // QVariant, which the "sets nothing" row of screensAreSetUpBeforeShowing relies on. The
    // controls are asked with isHidden(), the control's own flag, which does not depend on whether
    // the parent is on the screen.
    void showEvent(QShowEvent *event) override
    {
        SetUp = {
                {QStringLiteral("title"), windowTitle()},
                {QStringLiteral("CancelMode"), property("CancelMode")},
                {QStringLiteral("Caller"), property("Caller")},
                {QStringLiteral("ReportType"), property("ReportType")},
                {QStringLiteral("FormType"), property("FormType")},
                {QStringLiteral("cmdCancel(0)"),
                 !findChild<QPushButton *>(QStringLiteral("cmdCancel(0)"))->isHidden()},
                {QStringLiteral("Frame1"),
                 findChild<QGroupBox *>(QStringLiteral("Frame1"))->title()},
                {QStringLiteral("txtORNumber"),
                 findChild<QLineEdit *>(QStringLiteral("txtORNumber"))->text()},
                {QStringLiteral("txtORNumber.locked"),
                 findChild<QLineEdit *>(QStringLiteral("txtORNumber"))->isReadOnly()},
                {QStringLiteral("chkLogo"),
                 !findChild<QCheckBox *>(QStringLiteral("chkLogo"))->isHidden()},
                {QStringLiteral("Label3(0)"),
                 findChild<QLabel *>(QStringLiteral("Label3(0)"))->text()},
        };
        // The prefix comes from the modality at this moment. A dialog run modally already has it
        // when the show event arrives, so "modal " and "open " tell the two ways of opening a
        // screen apart.
        g_events << (isModal() ? QStringLiteral("modal ") : QStringLiteral("open ")) + objectName();
        QDialog::showEvent(event);
    }
    // Notes a screen that is closed while it is open. Ending a modal screen with reject() leaves
    // no entry: the expected lists hold "modal X" with no "close X" behind it.
    void closeEvent(QCloseEvent *event) override
    {
        g_events << QStringLiteral("close ") + objectName();
        QDialog::closeEvent(event);
    }
};

// init() registers a FakeScreen under each of these names, and toolbarKeys() closes them all
// between its rounds. A menu item that opens a further screen needs that screen's name here, or
// the tests cannot note it. modClearanceSlip is not in the list because it is registered as a
// command that returns no widget.
const char *const ScreenNames[] = {
        "frmDataEntry",
        "frmDataEntryNew",
        "frmTemporaryReceipt",
        "frmManualOREntry",
        "frmTRPosting",
        "frmORDisplay",
        "frmReceiptInquiry",
        "frmReceiptUpdate",
        "frmReceiptEntry",
        "frmReceiptAdjustment",
        "frmReprintSlip",
        "frmCardCancel",
        "frmOPDClearance",
        "frmCreditMemo",
        "frmCreditMemoDeposit",
        "frmRefund",
        "frmDoctorsRefund",
        "frmPettyCashEntry",
        "frmAdvanceDeposit",
        "frmDebitCardInquiry",
        "frmLoyaltyCardCompany",
        "frmLoyaltyCardInquiry",
        "frmCard",
        "frmDiscount",
        "frmCollectorEntry",
        "frmHeadCashier",
        "frmUserSettings",
        "frmStandBy",
};

// The items that the rights row enables, and the toolbar buttons ("button N").
const QStringList RightsItems = {
        QStringLiteral("mnuReports"),
        QStringLiteral("mnuHeadCashier"),
        QStringLiteral("mnuClearanceSlip"),
        QStringLiteral("button 9"),
        QStringLiteral("mnuCancel"),
        QStringLiteral("button 6"),
        QStringLiteral("mnuOverDepositRefund"),
        QStringLiteral("mnuDataEntry"),
        QStringLiteral("button 1"),
        QStringLiteral("mnuManualEntry"),
        QStringLiteral("button 4"),
        QStringLiteral("mnuTemporaryReceipt"),
        QStringLiteral("button 2"),
        QStringLiteral("mnuMainCM"),
        QStringLiteral("mnuAdjust"),
};

// The order matters twice. rightsEnableTheirItems_data() pairs column i with entry i of its own
// list of items, and rightsEnableTheirItems() joins the names into an INSERT whose values are
// built in the same order. A new column needs its items at the same position there. DoctorRefund
// is left out since it enables none of these items; CanRefundDoctors() reads it.
const QStringList RightsColumns = {
        QStringLiteral("Reports"),       QStringLiteral("BuildFile"),
        QStringLiteral("ClearanceSlip"), QStringLiteral("ORCancellation"),
        QStringLiteral("Refund"),        QStringLiteral("ComputerizedOR"),
        QStringLiteral("ManualOR"),      QStringLiteral("TemporaryOR"),
        QStringLiteral("CreditMemo"),    QStringLiteral("UpdateReceipt"),
};

} // namespace

// Qt Test calls initTestCase() once, then init(), the test and cleanup() for each test function
// and again for each of its data rows. A row thus starts with its own copy of the database, fresh
// runtime state, newly registered fake screens and a signed-in user 0001 without rights. Most
// tests then set State() or a table, build a frmMainCashier, tell a UiScript which dialogs to
// expect, trigger an action and compare g_events.
class tst_menus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_template;
    // Holds this row's data folder, user.ini and cashier.ini. It is replaced in the next init(),
    // which deletes the old folder. cleanup() has let go of the test's connection by then, so the
    // files are no longer held by m_db when they are removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cs;
    std::shared_ptr<db::Connection> m_db;

    // Runs on m_db, the same connection that signIn() hands to the application, so a change made
    // here is there for the main window without reopening anything.
    void sql(const QString &statement, const QVariantList &params = {})
    {
        m_db->Execute(statement, params);
    }

    // Looks at the login that is still open, that is, the one whose LogOutDate is NULL. The text
    // "<no row>" keeps a missing record apart from one with empty remarks. There is no filter on
    // SystemName, so a test that uses this should keep one open login per employee; with several,
    // the first row returned is read.
    QString remarks(const QString &employee)
    {
        db::Recordset rs
                = m_db->Execute(QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin "
                                               "WHERE EmployeeID = ? AND LogOutDate IS NULL"),
                                {employee});
        return rs.Eof() ? QStringLiteral("<no row>")
                        : rs.Fields(QStringLiteral("Remarks")).AsString();
    }

    // The employee stays the same and the rights letters vary. It may be called again in the
    // middle of a test, as userSettingsNeedTheRight() does, to change the rights of the current
    // user under a window that already exists.
    void signIn(const QString &rights = QString())
    {
        SignInOn(m_db, QStringLiteral("0001"), QStringLiteral("Maria Reyes"), rights);
    }

    // The item or button by its name in the tables.
    static QAction *item(frmMainCashier &w, const QString &name)
    {
        // The number starts behind the seven characters of "button ", so "button 13" gives 13.
        // Toolbar positions count from 1.
        if (name.startsWith(QLatin1String("button ")))
            return w.ToolbarButton(name.mid(7).toInt());
        // This entry is not found through MenuItem(): it sits in the drop-down menu of the
        // toolbar's sixth button, OR Cancellation.
        if (name == QLatin1String("IndividualAdjustment"))
            return w.ToolbarButton(6)->menu()->findChild<QAction *>(name);
        QAction *a = w.MenuItem(name);
        // Several callers use the result at once, without a null check. The warning puts the
        // misspelt or removed name into the test log before that.
        if (!a)
            qWarning("no item %s", qPrintable(name));
        return a;
    }

    // A modal screen is expected next; the test closes it.
    static void expectScreen(UiScript &script, const QString &name)
    {
        // Has to be called before the action is triggered. A modal screen keeps trigger() from
        // returning until it is closed, so the test itself gets no chance to close it afterwards;
        // the script does that from inside. Expectations are queued in the order in which the
        // dialogs will come.
        script.ExpectDialog(name, [](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
    }

    // The cast is unchecked. It holds for the names in ScreenNames, because init() registers
    // nothing but FakeScreen under them.
    static FakeScreen *screen(const QString &name)
    {
        return static_cast<FakeScreen *>(ScreenRegistry::Instance().Existing(name));
    }

private slots:
    void initTestCase()
    {
        // Done once for the whole run and before the first connection is opened below.
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        // The hook is replaced by one that does nothing, so a main window that ends the
        // application leaves the test process running. It is not put back and holds for all the
        // tests.
        frmMainCashier::EndProcess = [](int) {};
        // One demo database, copied for every test.
        QVERIFY(m_template.isValid());
        // This connection string alone carries Demo=True; init() opens the copies without it.
        // Building the demo data once and copying its files saves doing it for each data row. The
        // connection is closed before the first copy is made, so no copy is taken from a database
        // still in use.
        db::Connection c;
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                       .arg(m_template.filePath(QStringLiteral("data"))));
        c.Close();
    }

    // Drops the old state first, then builds the new one from the bottom up: folder, database
    // files, connection, settings files, signed-in user, screens. signIn() needs the open
    // connection, so it has to come after it.
    void init()
    {
        ResetState();
        g_events.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        const QDir demo(m_template.filePath(QStringLiteral("data")));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("data"))));
        // Copies the plain files of the folder; subfolders would not be taken along. QFile::copy()
        // does not overwrite, which is no trouble in a folder just made.
        for (const QString &name : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(name),
                                m_dir->filePath(QStringLiteral("data/") + name)));
        m_cs = QStringLiteral("Provider=Embedded;Data Source=%1")
                       .arg(m_dir->filePath(QStringLiteral("data")));
        m_db = std::make_shared<db::Connection>();
        m_db->Open(m_cs);
        // Both settings files lie in the row's own folder, so a printer chosen in one test is not
        // found by the next. Neither is written here: a test that needs cashier.ini writes it
        // itself under this same name, as calculatorProgram() does.
        settings::UseUserSettingsFile(m_dir->filePath(QStringLiteral("user.ini")));
        qputenv("CASHIER_INI", m_dir->filePath(QStringLiteral("cashier.ini")).toUtf8());
        signIn();

        // The old factories are cleared before the new ones are registered.
        ScreenRegistry::Instance().Clear();
        for (const char *name : ScreenNames) {
            const QString screenName = QLatin1String(name);
            // The factory runs long after this loop has ended, so it captures the name by value. A
            // reference to screenName would dangle.
            ScreenRegistry::Instance().Register(screenName, [screenName](QWidget *owner) {
                return new FakeScreen(screenName, owner);
            });
        }
        // The clearance slip is a command: it runs and leaves nothing open.
        ScreenRegistry::Instance().Register(QStringLiteral("modClearanceSlip"),
                                            [](QWidget *) -> QWidget * {
                                                // The prefix "run " keeps a command apart from a
                                                // screen that was opened. Returning nullptr tells
                                                // the registry that there is no window to manage.
                                                g_events << QStringLiteral("run modClearanceSlip");
                                                return nullptr;
                                            });
        // The settings dialog is accepted unless a test says otherwise.
        OverrideCashierSettings([] { return true; });
    }

    // Qt Test calls this after a failed test as well, so what a test overrides through the
    // registry, the settings dialog or State() does not reach the next one. The connection is
    // released last, after the state that was signed in on it has been reset.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        OverrideCashierSettings({});
        ResetState();
        m_db.reset();
    }

    // ---- Rights ----

    void rightsEnableTheirItems_data()
    {
        // Any other text than "none", "nulls" or "form 2" is taken as the name of the single
        // column set to 1.
        QTest::addColumn<QString>("row"); // "none", "nulls", or the one granted column
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("no rights row") << QStringLiteral("none") << QStringList();
        QTest::newRow("every column NULL") << QStringLiteral("nulls") << QStringList();
        // Here user T1 has all ten columns set to 1, but in a row for FormType 2.
        // ApplyUserRights() is asked for form type 1, so nothing may be enabled.
        QTest::newRow("only another form type") << QStringLiteral("form 2") << QStringList();
        const QList<QStringList> items = {
                {QStringLiteral("mnuReports")},
                {QStringLiteral("mnuHeadCashier")},
                {QStringLiteral("mnuClearanceSlip"), QStringLiteral("button 9")},
                {QStringLiteral("mnuCancel"), QStringLiteral("button 6")},
                {QStringLiteral("mnuOverDepositRefund")},
                {QStringLiteral("mnuDataEntry"), QStringLiteral("button 1")},
                {QStringLiteral("mnuManualEntry"), QStringLiteral("button 4")},
                {QStringLiteral("mnuTemporaryReceipt"), QStringLiteral("button 2")},
                {QStringLiteral("mnuMainCM")},
                {QStringLiteral("mnuAdjust")},
        };
        // The rows are paired by position: index 2 gives column ClearanceSlip with
        // mnuClearanceSlip and "button 9". Both lists must keep the same length and order.
        for (int i = 0; i < RightsColumns.size(); ++i)
            QTest::newRow(qPrintable(RightsColumns.at(i))) << RightsColumns.at(i) << items.at(i);
    }

    // Gives user T1 one rights row, or none, and checks all fifteen items against it. For the
    // column ClearanceSlip the values become 0, 0, 1 and seven more zeros; mnuClearanceSlip and
    // "button 9" must then be enabled and the other thirteen disabled. Checking the whole list
    // also catches a right that enables too much.
    void rightsEnableTheirItems()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, enabled);
        sql(QStringLiteral("DELETE FROM BILLING..tbFinancialUserSettings WHERE UserID = 'T1'"));
        if (row == QLatin1String("nulls")) {
            // Columns not named in the INSERT stay NULL, and a NULL right has to count as not
            // granted.
            sql(QStringLiteral("INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType) "
                               "VALUES ('T1', '1')"));
        } else if (row == QLatin1String("form 2")) {
            sql(QStringLiteral(
                    "INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType, Reports, "
                    "BuildFile, "
                    "ClearanceSlip, ORCancellation, Refund, ComputerizedOR, ManualOR, TemporaryOR, "
                    "CreditMemo, UpdateReceipt) VALUES ('T1', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"));
        } else if (row != QLatin1String("none")) {
            QStringList values;
            for (const QString &column : RightsColumns)
                values << (column == row ? QStringLiteral("1") : QStringLiteral("0"));
            // DoctorRefund is 1 in each of these rows, although no item in the list depends on it.
            // If it ever enabled one, the row would fail.
            sql(QStringLiteral("INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType, "
                               "%1, DoctorRefund) "
                               "VALUES ('T1', '1', %2, 1)")
                        .arg(RightsColumns.join(QStringLiteral(", ")),
                             values.join(QStringLiteral(", "))));
        }
        frmMainCashier w;
        // Everything granted first, so that a disabled item shows the row took it away.
        for (const QString &name : RightsItems)
            item(w, name)->setEnabled(true);
        // The rights are applied without the rules of visibility. Some of these items, such as
        // mnuHeadCashier, can be hidden by those rules, so calling them here would spoil the
        // visibility check below.
        w.ApplyUserRights(QStringLiteral("T1"), QStringLiteral("1"));
        for (const QString &name : RightsItems) {
            QVERIFY2(item(w, name)->isEnabled() == enabled.contains(name), qPrintable(name));
            // Rights never hide.
            QVERIFY2(item(w, name)->isVisible(), qPrintable(name));
        }
    }

    // Goes through the real start with Load() instead of calling the rule methods one by one: it
    // reads the settings file, logs in through the dialog, applies rights and client rules and
    // opens the entry screen. It shows that a missing rights row disables the menu item and button
    // but does not stop the screen opened at start-up.
    void aUserWithoutRightsKeepsTheEntryScreenOfStartup()
    {
        sql(QStringLiteral("DELETE FROM BILLING..tbFinancialUserSettings WHERE UserID = '0001'"));
        // The table holds the password in scrambled form. Writing the scrambled value of "cashier"
        // lets the script type the plain word into the login dialog.
        const auto scrambled = modEncryption::ScramblePassword(QStringLiteral("cashier"));
        QVERIFY(scrambled);
        sql(QStringLiteral(
                    "update PASSWORD..tbPasswordMain set Password = ? where EmployeeID = '0001'"),
            {*scrambled});
        // These two values make the later checks possible: BEXUT brings up mnuPettyCashEntry, and
        // the loyalty flag brings up toolbar button 13. Both can come only from rules applied
        // during Load().
        sql(QStringLiteral(
                "update patient_data..tbHospitalInfo set ClientName = 'BEXUT', isLoyaltyCard = 1"));
        QFile ini(m_dir->filePath(QStringLiteral("cashier.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                          .arg(m_dir->filePath(QStringLiteral("data")))
                          .toUtf8());
        {
            // The scrambler's values of the demo data, as `make run` writes them.
            QFile security(server::DemoSecurityFile());
            QVERIFY(security.open(QIODevice::ReadOnly));
            ini.write(security.readAll());
        }
        // Closing writes the buffered text to disk; Load() has to find the file complete.
        ini.close();
        // Drops the user signed in by init(), so that Load() has to go through the login dialog.
        ResetState();

        UiScript script;
        // The expectation has to stand before Load() is called, since the login dialog comes up
        // inside it.
        script.ExpectDialog(QStringLiteral("frmLogin"), [](QWidget *dialog) {
            ui::testing::Type(dialog, QStringLiteral("txtEmployeeID"), QStringLiteral("0001"));
            ui::testing::Type(dialog, QStringLiteral("txtPassword"), QStringLiteral("cashier"));
            ui::testing::Press(dialog, QStringLiteral("cmdOK"));
        });
        frmMainCashier w;
        QVERIFY(w.Load());
        QVERIFY(script.Done());
        QVERIFY(w.MenuItem(QStringLiteral("mnuDataEntry"))->isVisible());
        // Visible yet disabled: taking away a right greys the item out and does not hide it.
        QVERIFY(!w.MenuItem(QStringLiteral("mnuDataEntry"))->isEnabled());
        QVERIFY(!w.ToolbarButton(1)->isEnabled());
        QVERIFY(ScreenRegistry::Instance().IsShown(QStringLiteral("frmDataEntry")));
        // The client and flag rules ran after the rights.
        QVERIFY(w.MenuItem(QStringLiteral("mnuPettyCashEntry"))->isVisible());
        QVERIFY(w.ToolbarButton(13)->isVisible());
        // Ctrl+C does nothing while the item is disabled.
        g_events.clear();
        // The opening at start-up is in g_events and has just been cleared. trigger() on a
        // disabled action does nothing, so the list must stay empty. Pressing the shortcut is left
        // out here; triggering the item stands for it.
        w.MenuItem(QStringLiteral("mnuDataEntry"))->trigger();
        QCOMPARE(g_events, QStringList());
        w.hide();
    }

    void canRefundDoctors_data()
    {
        QTest::addColumn<QString>("client");
        // The text is put into the INSERT as it is, so "NULL" becomes an SQL NULL and an empty
        // text means that no row is inserted.
        QTest::addColumn<QString>("doctorRefund"); // "" for no row
        QTest::addColumn<bool>("allowed");
        QTest::newRow("GAVREN granted") << "GAVREN"
                                        << "1" << true;
        QTest::newRow("OSKEV granted") << "OSKEV"
                                       << "1" << true;
        QTest::newRow("GAVREN not granted") << "GAVREN"
                                            << "0" << false;
        QTest::newRow("GAVREN NULL") << "GAVREN"
                                     << "NULL" << false;
        QTest::newRow("GAVREN no row") << "GAVREN"
                                       << "" << false;
        QTest::newRow("other client granted") << "ABC"
                                              << "1" << false;
        // Client names are compared with their case, so "gavren" is a different client and is
        // refused even with the right granted.
        QTest::newRow("gavren in lower case") << "gavren"
                                              << "1" << false;
    }

    // Both conditions must hold, the client and the right. "ABC" with DoctorRefund 1 is refused,
    // and so is "GAVREN" with 0, with NULL or without a row. Whether the menu item is visible is a
    // separate rule: visibilityRules has a row in which the item shows for client ABC because of a
    // flag.
    void canRefundDoctors()
    {
        QFETCH(QString, client);
        QFETCH(QString, doctorRefund);
        QFETCH(bool, allowed);
        sql(QStringLiteral("DELETE FROM BILLING..tbFinancialUserSettings WHERE UserID = '0001'"));
        if (!doctorRefund.isEmpty())
            sql(QStringLiteral("INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType, "
                               "DoctorRefund) "
                               "VALUES ('0001', '1', %1)")
                        .arg(doctorRefund));
        State().ClientName = client;
        frmMainCashier w;
        QCOMPARE(w.CanRefundDoctors(), allowed);
    }

    // ---- Visibility ----

    void visibilityRules_data()
    {
        // The lists "shown" and "hidden" name what a row is about and need not cover the whole
        // menu. The "plain client" row is the long one and gives the base state; the others mostly
        // name what one client, flag or right changes against it.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("flags"); // letters: V IsSepORVAT, L IsLoyaltyCard, M
                                            // IsMirvaneOR, D IsAllowDebitCard
        QTest::addColumn<QString>("defaultProcess");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // One list serves three rows: hidden for the plain client, shown for BEXUT, hidden again
        // for "bexut". The separators are in it too, since they have to come and go with the items
        // they divide.
        const QStringList bexutOnly = {"mnuSep12",
                                       "mnuPettyCashEntry",
                                       "mnuListofReceipts",
                                       "mnuReportsDeposits",
                                       "mnuOtherPaymentsReport",
                                       "mnuSep1",
                                       "mnuDailyCashRegister",
                                       "mnuCashRegisterSummary",
                                       "mnuDailyOPDCashCollection",
                                       "mnuCashAssessmentReport",
                                       "mnuPettyCashReport",
                                       "mnuSep2",
                                       "mnuScheduleofDiscounts",
                                       "mnuSummaryOfDiscounts",
                                       "mnuSep3",
                                       "mnuDoctorsUtilizationReport"};
        // Used the same way as the list above: hidden for the plain client and shown for IPU. It
        // mixes report items with a toolbar button, because one client rule covers both.
        const QStringList ipuOnly = {"mnuPerDept", "mnuMonthlyCollection", "mnuPharmaDiscount",
                                     "mnuSep11", "button 11"};

        QTest::newRow("plain client")
                << "ABC"
                << ""
                << "False"
                << "" << QStringList {"mnuDailyORRange", "IndividualAdjustment",
                                      "mnuListofTrans",  "mnuCancel",
                                      "mnuDataEntry",    "button 1",
                                      "button 6",        "button 9",
                                      "button 10"}
                << QStringList {"mnuRefundtoDoctors",
                                "mnuDebitCardInquiry",
                                "mnuSep",
                                "mnuLoyaltyCompany",
                                "button 13",
                                "mnuAdvanceDeposit",
                                "mnuDeptDiscount",
                                "mnuMirvane",
                                "mnuDailyCollectionVat",
                                "mnuDailyCollectionNonVat",
                                "mnuDailyCollectionRangeOR",
                                "mnuPharmacyCash",
                                "mnuReportsDailyCollection",
                                "mnuORDetailed",
                                "mnuCollector",
                                "mnuHeadCashier",
                                "button 3",
                                "button 12"}
                        + bexutOnly + ipuOnly;
        QTest::newRow("GAVREN sees Refund to Doctors")
                << "GAVREN"
                << ""
                << "False"
                << "" << QStringList {"mnuRefundtoDoctors"} << QStringList();
        QTest::newRow("OSKEV sees Refund to Doctors")
                << "OSKEV"
                << ""
                << "False"
                << "" << QStringList {"mnuRefundtoDoctors"} << QStringList();
        // The flag swaps reports: mnuDailyORRange goes and the two VAT lists and the range by OR
        // come in its place. It also shows Refund to Doctors for a client that would not see it
        // otherwise.
        QTest::newRow("IsSepORVAT shows VAT reports and Refund to Doctors")
                << "ABC"
                << "V"
                << "False"
                << ""
                << QStringList {"mnuRefundtoDoctors", "mnuDailyCollectionVat",
                                "mnuDailyCollectionNonVat", "mnuDailyCollectionRangeOR"}
                << QStringList {"mnuDailyORRange"};
        QTest::newRow("JEB hides Individual Adjustment")
                << "JEB"
                << ""
                << "False"
                << "" << QStringList() << QStringList {"IndividualAdjustment"};
        QTest::newRow("ZUVO hides Individual Adjustment")
                << "ZUVO"
                << ""
                << "False"
                << "" << QStringList() << QStringList {"IndividualAdjustment"};
        QTest::newRow("PENUX hides Individual Adjustment")
                << "PENUX"
                << ""
                << "False"
                << "" << QStringList() << QStringList {"IndividualAdjustment"};
        // The counterpart to the JEB row: a name in another case gets the treatment of any other
        // client, so the item stays.
        QTest::newRow("jeb in lower case is another client")
                << "jeb"
                << ""
                << "False"
                << "" << QStringList {"IndividualAdjustment"} << QStringList();
        QTest::newRow("default process True hides Individual Adjustment")
                << "ABC"
                << "True"
                << "True"
                << "" << QStringList() << QStringList {"IndividualAdjustment"};
        // The setting is a text, and both "True" and "1" count as on. "False" and "0" leave the
        // item visible, as the next row and the plain client show.
        QTest::newRow("default process 1 hides Individual Adjustment")
                << "ABC"
                << ""
                << "1"
                << "" << QStringList() << QStringList {"IndividualAdjustment"};
        QTest::newRow("default process 0 keeps it")
                << "ABC"
                << ""
                << "0"
                << "" << QStringList {"IndividualAdjustment"} << QStringList();
        QTest::newRow("BEXUT sees petty cash and its reports") << "BEXUT"
                                                               << ""
                                                               << "False"
                                                               << "" << bexutOnly << QStringList();
        QTest::newRow("bexut in lower case does not") << "bexut"
                                                      << ""
                                                      << "False"
                                                      << "" << QStringList() << bexutOnly;
        QTest::newRow("LOPX") << "LOPX"
                              << ""
                              << "False"
                              << "" << QStringList {"mnuPharmacyCash", "mnuReportsDailyCollection"}
                              << QStringList();
        QTest::newRow("FURDIL") << "FURDIL"
                                << ""
                                << "False"
                                << "" << QStringList {"mnuORDetailed", "mnuListofTrans"}
                                << QStringList();
        QTest::newRow("AVU") << "AVU"
                             << ""
                             << "False"
                             << "" << QStringList {"mnuAdvanceDeposit"} << QStringList();
        // mnuDeptDiscount stays hidden even though this client sees the other discount item,
        // mnuPharmaDiscount. The QENDAROV row below is the one that shows it.
        QTest::newRow("IPU") << "IPU"
                             << ""
                             << "False"
                             << "" << ipuOnly << QStringList {"mnuDeptDiscount"};
        QTest::newRow("QENDAROV") << "QENDAROV"
                                  << ""
                                  << "False"
                                  << "" << QStringList {"mnuDeptDiscount"} << QStringList();
        QTest::newRow("loyalty cards")
                << "ABC"
                << "L"
                << "False"
                << "" << QStringList {"mnuSep", "mnuLoyaltyCompany", "button 13"} << QStringList();
        QTest::newRow("Mirvane receipts") << "ABC"
                                          << "M"
                                          << "False"
                                          << "" << QStringList {"mnuMirvane"} << QStringList();
        QTest::newRow("debit cards") << "ABC"
                                     << "D"
                                     << "False"
                                     << "" << QStringList {"mnuDebitCardInquiry"} << QStringList();
        QTest::newRow("supervisor")
                << "ABC"
                << ""
                << "False"
                << "AS" << QStringList {"mnuCollector", "mnuHeadCashier"} << QStringList();
        // The right is the letter S, found anywhere in the text and in either case: "AS" and "s"
        // both count. This differs from client names, where the case matters.
        QTest::newRow("supervisor in lower case")
                << "ABC"
                << ""
                << "False"
                << "s" << QStringList {"mnuCollector", "mnuHeadCashier"} << QStringList();
    }

    // Builds the state from the row and applies the rules in a fixed order: supervisor items,
    // start-up rules, client rules. The flags "L", for example, set IsLoyaltyCard and leave the
    // other three false. The rights go straight into the window through SetCurrentUserRights(), so
    // no new sign-in is needed.
    void visibilityRules()
    {
        QFETCH(QString, client);
        QFETCH(QString, flags);
        QFETCH(QString, defaultProcess);
        QFETCH(QString, rights);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        RuntimeState &st = State();
        st.ClientName = client;
        st.IsSepORVAT = flags.contains(QLatin1Char('V'));
        st.IsLoyaltyCard = flags.contains(QLatin1Char('L'));
        st.IsMirvaneOR = flags.contains(QLatin1Char('M'));
        st.IsAllowDebitCard = flags.contains(QLatin1Char('D'));
        st.IsAllowedDefaultProcess = defaultProcess;
        frmMainCashier w;
        w.SetCurrentUserRights(rights);
        w.ApplySupervisorMenuItems();
        w.ApplyStartupMenuRules();
        w.ApplyClientMenuRules();
        // QAction::isVisible() gives the action's own flag, so the window need not be shown. The
        // first half of the condition turns an unknown name into a failed check instead of a
        // crash.
        for (const QString &name : shown)
            QVERIFY2(item(w, name) && item(w, name)->isVisible(),
                     qPrintable(name + " should be shown"));
        for (const QString &name : hidden)
            QVERIFY2(item(w, name) && !item(w, name)->isVisible(),
                     qPrintable(name + " should be hidden"));
    }

    // ---- Check marks ----

    void printChecksFollowTheSettings_data()
    {
        QTest::addColumn<bool>("directPrint");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("printMark");
        QTest::addColumn<QString>("printerMark");
        // "False" is the value of PrinterName when no printer has been chosen, and it marks
        // mnuOtherPrinter, just as the stored value "OtherPrinter" does.
        QTest::newRow("defaults") << true << "False"
                                  << "mnuDirectPrint"
                                  << "mnuOtherPrinter";
        QTest::newRow("LX300, view first") << false << "EpsonLX300+"
                                           << "mnuViewBeforePrinting"
                                           << "mnuPrintEpsonLX300";
        QTest::newRow("LQ580") << true << "EpsonLQ580+"
                               << "mnuDirectPrint"
                               << "mnuPrintEpsonLQ580";
        QTest::newRow("stored other printer") << true << "OtherPrinter"
                                              << "mnuDirectPrint"
                                              << "mnuOtherPrinter";
        // A name that differs in case alone matches neither Epson and falls back to
        // mnuOtherPrinter.
        QTest::newRow("printer names are exact") << true << "epsonlx300+"
                                                 << "mnuDirectPrint"
                                                 << "mnuOtherPrinter";
    }

    // The five items form two independent groups, direct or view first and the printer. Exactly
    // one mark per group is expected, so two of the five are checked and the loop makes sure that
    // the other three are not.
    void printChecksFollowTheSettings()
    {
        QFETCH(bool, directPrint);
        QFETCH(QString, printer);
        QFETCH(QString, printMark);
        QFETCH(QString, printerMark);
        State().DirectPrint = directPrint;
        State().PrinterName = printer;
        frmMainCashier w;
        w.ApplyPrintMenuChecks();
        for (const char *name : {"mnuDirectPrint", "mnuViewBeforePrinting", "mnuPrintEpsonLX300",
                                 "mnuPrintEpsonLQ580", "mnuOtherPrinter"})
            QVERIFY2(w.MenuItem(QLatin1String(name))->isChecked()
                             == (printMark == QLatin1String(name)
                                 || printerMark == QLatin1String(name)),
                     name);
    }

    void printItemsStoreTheirChoice_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<bool>("directPrint");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QStringList>("marked");
        // This item is already marked when it is triggered. A plain checkable action would switch
        // itself off then; the mark has to stay.
        QTest::newRow("Direct Print") << "mnuDirectPrint" << true << "False"
                                      << QStringList {"mnuDirectPrint", "mnuOtherPrinter"};
        QTest::newRow("View Before Printing")
                << "mnuViewBeforePrinting" << false << "False"
                << QStringList {"mnuViewBeforePrinting", "mnuOtherPrinter"};
        QTest::newRow("Epson LX300+") << "mnuPrintEpsonLX300" << true << "EpsonLX300+"
                                      << QStringList {"mnuDirectPrint", "mnuPrintEpsonLX300"};
        QTest::newRow("Epson LQ580+") << "mnuPrintEpsonLQ580" << true << "EpsonLQ580+"
                                      << QStringList {"mnuDirectPrint", "mnuPrintEpsonLQ580"};
        // Choosing it stores "OtherPrinter" in place of "False". The mark looks the same before
        // and after, so the stored name is the part that shows the choice was taken.
        QTest::newRow("Other Printer") << "mnuOtherPrinter" << true << "OtherPrinter"
                                       << QStringList {"mnuDirectPrint", "mnuOtherPrinter"};
    }

    // Starts from direct printing and no chosen printer, then triggers one item. Both settings and
    // all five marks are checked, so an item that also changes the other group is caught: View
    // Before Printing, for instance, must leave the printer at "False".
    void printItemsStoreTheirChoice()
    {
        QFETCH(QString, itemName);
        QFETCH(bool, directPrint);
        QFETCH(QString, printer);
        QFETCH(QStringList, marked);
        State().DirectPrint = true;
        State().PrinterName = QStringLiteral("False");
        frmMainCashier w;
        w.ApplyPrintMenuChecks();
        w.MenuItem(itemName)->trigger();
        QCOMPARE(State().DirectPrint, directPrint);
        QCOMPARE(State().PrinterName, printer);
        for (const char *name : {"mnuDirectPrint", "mnuViewBeforePrinting", "mnuPrintEpsonLX300",
                                 "mnuPrintEpsonLQ580", "mnuOtherPrinter"})
            QVERIFY2(w.MenuItem(QLatin1String(name))->isChecked()
                             == marked.contains(QLatin1String(name)),
                     name);
    }

    // ---- What the items open ----

    void itemsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<int>("sequenceMode");
        QTest::addColumn<QStringList>("events");
        // The sequence mode comes last with 0 as its default, so the rows that do not depend on it
        // can leave it out.
        auto row = [](const char *name, const char *itemName, const QStringList &events,
                      int seq = 0) {
            QTest::newRow(name) << QString::fromLatin1(itemName) << seq << events;
        };
        row("Debit Card Inquiry", "mnuDebitCardInquiry", {"modal frmDebitCardInquiry"});
        row("Receipt Inquiry", "mnuReceiptInquiry", {"modal frmReceiptInquiry"});
        row("Receipt Cancellation", "mnuCancel", {"modal frmORDisplay"});
        row("Receipt Info Update", "mnuAdjust", {"modal frmReceiptUpdate"});
        row("Receipt Reprinting", "mnuReprint", {"modal frmReceiptEntry"});
        row("Reprint Assessment Slip", "mnuReprintSlip", {"modal frmReprintSlip"});
        row("Per Item Adjustment", "mnuItem", {"modal frmReceiptAdjustment"});
        row("Credit Memo", "mnuCreditMemo", {"modal frmCreditMemo"});
        row("Credit Memo (Apply as Deposit)", "mnuCreditMemoDeposit",
            {"modal frmCreditMemoDeposit"});
        row("Credit memo reprinting", "mnuReprinting", {"modal frmReprintSlip"});
        row("Over Deposit Refund", "mnuOverDepositRefund", {"modal frmRefund"});
        row("Refund to Doctors", "mnuRefundtoDoctors", {"open frmDoctorsRefund"});
        row("Card Transaction Maintenance", "mnuCardTrans", {"modal frmCardCancel"});
        row("Log In as Different Collector", "mnuCollector", {"modal frmCollectorEntry"});
        row("Update Head Cashier", "mnuHeadCashier", {"modal frmHeadCashier"});
        row("Card Build File", "mnuCard", {"modal frmCard"});
        row("Clearance Slip", "mnuClearanceSlip", {"run modClearanceSlip"});
        row("Cash Transactions", "mnuDataEntry", {"open frmDataEntry"});
        // With the mode at 1 the same item opens frmDataEntryNew in place of frmDataEntry. The
        // rows that close and reopen the entry screen come in both forms for this reason.
        row("Cash Transactions in sequence mode", "mnuDataEntry", {"open frmDataEntryNew"}, 1);
        row("Temporary Receipt Entry", "mnuTemporaryReceipt", {"open frmTemporaryReceipt"});
        row("Manual Entry", "mnuManualEntry", {"open frmManualOREntry"});
        // Both entry screens are closed before posting and neither comes back afterwards.
        row("TR Posting closes the entry screens first", "mnuTRPosting",
            {"close frmDataEntry", "close frmTemporaryReceipt", "modal frmTRPosting"});
        row("Petty Cash", "mnuPettyCashEntry", {"open frmPettyCashEntry"});
        row("Loyalty for Company-sponsored Patients", "mnuLoyaltyCompany",
            {"modal frmLoyaltyCardCompany"});
        row("Advance Deposit Entry", "mnuAdvanceDeposit", {"modal frmAdvanceDeposit"});
        // After the settings are accepted the data entry screen opens again, but the temporary
        // receipt screen stays closed. settingsCancelledLeaveTheEntryScreensClosed() covers the
        // other answer.
        row("Update Cashier Settings", "mnuFileSettings",
            {"close frmDataEntry", "close frmTemporaryReceipt", "open frmDataEntry"});
        row("Update Cashier Settings in sequence mode", "mnuFileSettings",
            {"close frmDataEntryNew", "close frmTemporaryReceipt", "open frmDataEntryNew"}, 1);
        row("toolbar Data Entry", "button 1", {"open frmDataEntry"});
        row("toolbar TR Entry", "button 2", {"open frmTemporaryReceipt"});
        // An empty list is a check too: the trigger must open, close and run nothing.
        row("toolbar Principal OR does nothing", "button 3", {});
        row("toolbar Manual Entry", "button 4", {"open frmManualOREntry"});
        row("toolbar TR Posting", "button 5",
            {"close frmDataEntry", "close frmTemporaryReceipt", "modal frmTRPosting"});
        // The toolbar button does more than the menu item mnuCancel: it closes the data entry
        // screen first and opens it again after the cancellation. frmTemporaryReceipt is open in
        // this row as well and, having no entry in the list, must stay open.
        row("toolbar OR Cancellation reopens the entry screen", "button 6",
            {"close frmDataEntry", "modal frmORDisplay", "open frmDataEntry"});
        row("toolbar OR Cancellation in sequence mode", "button 6",
            {"close frmDataEntryNew", "modal frmORDisplay", "open frmDataEntryNew"}, 1);
        row("toolbar Cancel/Adjust entry", "CancelOR",
            {"close frmDataEntry", "modal frmORDisplay", "open frmDataEntry"});
        row("toolbar Inquiry", "button 7", {"modal frmReceiptInquiry"});
        row("toolbar Reprint", "button 8", {"modal frmReceiptEntry"});
        row("toolbar Clearance Slip", "button 9", {"run modClearanceSlip"});
        row("toolbar OPD Clearance entry", "OPDCLEARANCE", {"modal frmOPDClearance"});
        row("toolbar Cash and Card Discount", "button 11", {"open frmDiscount"});
        row("toolbar Mirvane Data Entry does nothing", "button 12", {});
        row("toolbar Card Inquiry", "button 13", {"modal frmLoyaltyCardInquiry"});
        row("stand-by button", "Command1", {"modal frmStandBy"});
    }

    // Reads the expected events in three ways: a "close " entry decides whether the entry screens
    // are opened beforehand, each "modal " entry becomes a dialog for the script to dismiss, and
    // the whole list is compared at the end. A row without a "close " entry therefore runs with no
    // entry screen open.
    void itemsOpenTheirScreens()
    {
        QFETCH(QString, itemName);
        QFETCH(int, sequenceMode);
        QFETCH(QStringList, events);
        State().ActivateCashierSeqORNumber = qint16(sequenceMode);
        frmMainCashier w;
        // The entry screens are open, as after start-up, where the item closes them.
        if (events.join(QLatin1Char(',')).contains(QLatin1String("close "))) {
            ScreenRegistry::Instance().ShowModeless(sequenceMode ? QStringLiteral("frmDataEntryNew")
                                                                 : QStringLiteral("frmDataEntry"),
                                                    &w);
            ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmTemporaryReceipt"), &w);
            // The two openings just made are preparation and must not count as the item's own
            // events.
            g_events.clear();
        }

        UiScript script;
        // The name starts behind the six characters of "modal ", so "modal frmCard" gives
        // "frmCard".
        for (const QString &event : events)
            if (event.startsWith(QLatin1String("modal ")))
                expectScreen(script, event.mid(6));
        if (itemName == QLatin1String("Command1")) {
            // The stand-by control is a button placed in the toolbar and is no menu item, so it is
            // clicked and not looked up through item().
            w.findChild<QToolButton *>(itemName)->click();
        } else if (itemName == QLatin1String("CancelOR")
                   || itemName == QLatin1String("OPDCLEARANCE")) {
            // These two are entries of the drop-down menus of buttons 6 and 9 and are found by
            // object name.
            QAction *entry = w.findChild<QAction *>(itemName);
            QVERIFY(entry);
            entry->trigger();
        } else {
            QAction *a = item(w, itemName);
            QVERIFY(a);
            // trigger() does nothing on an action that was disabled. Enabling it first keeps this
            // test free of the rights rules, which have tests of their own.
            a->setEnabled(true);
            a->trigger();
        }
        QCOMPARE(g_events, events);
        QVERIFY(script.Done());
    }

    // Until its report is built, an item of the Reports menu says so, by its caption.
    void reportItemsSayTheyAreNotBuiltYet()
    {
        frmMainCashier w;
        QMenu *reports = w.findChild<QMenu *>(QStringLiteral("mnuReports"));
        QVERIFY(reports);
        int visited = 0;
        QList<QAction *> actions = reports->actions();
        // Walks the menu without recursion: an action with a submenu is replaced by that submenu's
        // actions at the end of the list, until none are left. Items at any depth are reached this
        // way.
        while (!actions.isEmpty()) {
            QAction *a = actions.takeFirst();
            if (a->menu()) {
                actions << a->menu()->actions();
                continue;
            }
            // Counted before separators and connected items are skipped, so the final check still
            // holds once no item is left to ask.
            ++visited;
            // A connected item opens its screen instead.
            if (a->isSeparator() || a->property("hasHandler").toBool())
                continue;
            UiScript script;
            // The message carries the caption without its access key mark, in the way "Re&print"
            // would read "Reprint". text() returns a copy, so removing the mark here leaves the
            // menu item as it is.
            script.ExpectBox(QStringLiteral("This report (%1) is not part of this build yet.")
                                     .arg(a->text().remove(QLatin1Char('&')).trimmed()),
                             ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                             ui::Answer::OK);
            a->trigger();
            QVERIFY2(script.Done(), qPrintable(a->objectName()));
        }
        // Every item may have its handler by now; the walk must still have reached them.
        QVERIFY(visited > 0);
    }

    void toolbarKeysAreComparedUpperCased_data()
    {
        // Chooses the handler: the one for the buttons themselves or the one for the entries of
        // their drop-down menus.
        QTest::addColumn<bool>("menuEntry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("ENTRY") << false << "ENTRY" << QStringList {"open frmDataEntry"};
        QTest::newRow("Entry") << false << "Entry" << QStringList {"open frmDataEntry"};
        QTest::newRow("temporary")
                << false << "temporary" << QStringList {"open frmTemporaryReceipt"};
        QTest::newRow("CARD") << false << "CARD" << QStringList {"modal frmLoyaltyCardInquiry"};
        QTest::newRow("unknown key") << false << "nothing" << QStringList();
        // The two handlers know different keys. OPDCLEARANCE belongs to a menu entry, so the
        // button handler ignores it; the last row shows the same the other way round with "entry".
        QTest::newRow("a menu key on the button does nothing")
                << false << "OPDCLEARANCE" << QStringList();
        QTest::newRow("opdclearance")
                << true << "opdclearance" << QStringList {"modal frmOPDClearance"};
        // No entry screen is open here, so no "close frmDataEntry" comes first. The screen is
        // opened after the cancellation all the same, which shows that the reopening does not
        // depend on its having been open.
        QTest::newRow("cancelor") << true << "cancelor"
                                  << QStringList {"modal frmORDisplay", "open frmDataEntry"};
        QTest::newRow("a button key in the menu does nothing") << true << "entry" << QStringList();
    }

    // Calls the handlers directly with the key, because the toolbar's own keys have one fixed
    // spelling each and could not show that the case is ignored.
    void toolbarKeysAreComparedUpperCased()
    {
        QFETCH(bool, menuEntry);
        QFETCH(QString, key);
        QFETCH(QStringList, events);
        frmMainCashier w;
        UiScript script;
        for (const QString &event : events)
            if (event.startsWith(QLatin1String("modal ")))
                expectScreen(script, event.mid(6));
        if (menuEntry)
            w.tlbCashier_ButtonMenuClick(key);
        else
            w.tlbCashier_ButtonClick(key);
        QCOMPARE(g_events, events);
        QVERIFY(script.Done());
    }

    // The position is what the other tests and the rules use to name a button, so inserting one in
    // the middle shifts the meaning of "button N" everywhere. Captions and keys are checked
    // together here to pin the order down.
    void toolbarButtonsByPosition()
    {
        frmMainCashier w;
        const QStringList captions = {"&Data Entry",
                                      "TR Entry",
                                      "&Principal OR",
                                      "Manual Entry",
                                      "TR Posting",
                                      "OR Cancellation",
                                      "&Inquiry",
                                      "Re&print",
                                      "Clearance Slip",
                                      "E&xit",
                                      "Cash and Card Discount",
                                      "Mirvane Data Entry",
                                      "Card Inquiry"};
        const QStringList keys
                = {"entry",    "Temporary", "prin",    "ManualEntry",      "TRPosting",
                   "cancel",   "inquiry",   "reprint", "keyClearanceSlip", "exit",
                   "Discount", "Mirvane",   "Card"};
        // Buttons count from 1 and the lists from 0, hence i - 1. Button 6 is "OR Cancellation"
        // with the key "cancel".
        for (int i = 1; i <= 13; ++i) {
            QCOMPARE(w.ToolbarButton(i)->text(), captions.at(i - 1));
            QCOMPARE(w.ToolbarButton(i)->data().toString(), keys.at(i - 1));
        }
        // A position behind the last button gives null and is no error.
        QVERIFY(!w.ToolbarButton(14));
        // The two drop-down buttons and their entries.
        for (int i : {6, 9}) {
            auto *tool
                    = qobject_cast<QToolButton *>(w.Toolbar()->widgetForAction(w.ToolbarButton(i)));
            QVERIFY(tool);
            // In this mode a click on the button runs its own action and the arrow beside it opens
            // the menu. The other popup modes would not keep the two apart in this way.
            QCOMPARE(tool->popupMode(), QToolButton::MenuButtonPopup);
        }
        QStringList entries;
        for (int i : {6, 9})
            for (QAction *a : w.ToolbarButton(i)->menu()->actions())
                entries << a->text() + QLatin1Char('=') + a->data().toString();
        QCOMPARE(entries,
                 (QStringList {"&Cancel/Adjust=CancelOR",
                               "Individual Adjustment=IndividualAdjustment",
                               "OPD Clearance=OPDCLEARANCE"}));
        // The stand-by button sits at the right end.
        QCOMPARE(w.Toolbar()->widgetForAction(w.Toolbar()->actions().last())->objectName(),
                 QStringLiteral("Command1"));
    }

    void screensAreSetUpBeforeShowing_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QVariantMap>("setUp");
        // The part that OR cancellation and both credit memos share. The locked flag is false
        // because the design state is locked and the main window has to open the field for input.
        const QVariantMap cancellation = {{"CancelMode", true},
                                          {"Caller", "frmMainCashier"},
                                          {"cmdCancel(0)", true},
                                          {"Frame1", "Header"},
                                          {"txtORNumber.locked", false}};
        QVariantMap orDisplay = cancellation;
        orDisplay.insert("title", "OR Cancellation");
        // The cancellation screen starts with "OR" in the number field, while the credit memos
        // below start with an empty one.
        orDisplay.insert("txtORNumber", "OR");
        QTest::newRow("Receipt Cancellation") << "mnuCancel"
                                              << "frmORDisplay" << orDisplay;
        QTest::newRow("toolbar OR Cancellation") << "button 6"
                                                 << "frmORDisplay" << orDisplay;
        QVariantMap creditMemo = cancellation;
        creditMemo.insert("title", "Credit Memo");
        creditMemo.insert("txtORNumber", "");
        QTest::newRow("Credit Memo") << "mnuCreditMemo"
                                     << "frmCreditMemo" << creditMemo;
        // The row above has already stored its own copy of the map, so changing the title here
        // affects the following row alone.
        creditMemo.insert("title", "Credit Memo (Apply as Deposit)");
        QTest::newRow("Credit Memo (Apply as Deposit)") << "mnuCreditMemoDeposit"
                                                        << "frmCreditMemoDeposit" << creditMemo;
        QTest::newRow("credit memo reprinting")
                << "mnuReprinting"
                << "frmReprintSlip"
                << QVariantMap {{"ReportType", QVariant::fromValue<qint16>(1)},
                                {"Label3(0)", "CM Number:"}};
        // Uses the same screen as the row before. An invalid QVariant means that the property was
        // never set, and the label still has its design text, so nothing from credit memo
        // reprinting may show up here.
        QTest::newRow("assessment slip reprinting sets nothing")
                << "mnuReprintSlip"
                << "frmReprintSlip"
                << QVariantMap {{"ReportType", QVariant()}, {"Label3(0)", "OR Number:"}};
        QTest::newRow("Receipt Reprinting shows the logo box")
                << "mnuReprint"
                << "frmReceiptEntry" << QVariantMap {{"chkLogo", true}};
    }

    // Compares the keys named in the row and ignores the rest. For Receipt Reprinting that is
    // chkLogo alone out of the eleven values in the snapshot.
    void screensAreSetUpBeforeShowing()
    {
        QFETCH(QString, itemName);
        QFETCH(QString, screenName);
        QFETCH(QVariantMap, setUp);
        frmMainCashier w;
        QVariantMap seen;
        UiScript script;
        script.ExpectDialog(screenName, [&seen](QWidget *d) {
            // The snapshot is copied before the dialog is dismissed, since the screen may be gone
            // by the time trigger() returns.
            seen = static_cast<FakeScreen *>(d)->SetUp;
            static_cast<QDialog *>(d)->reject();
        });
        item(w, itemName)->trigger();
        QVERIFY(script.Done());
        for (auto it = setUp.cbegin(); it != setUp.cend(); ++it)
            QVERIFY2(seen.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key(),
                                                             seen.value(it.key()).toString())));
    }

    // The window is built before either sign-in, so the test also shows that the right is read
    // when the item is clicked and not when the window is made. "A" is refused with a message and
    // no screen; "s" is accepted in lower case.
    void userSettingsNeedTheRight()
    {
        frmMainCashier w;
        {
            signIn(QStringLiteral("A"));
            UiScript script;
            script.ExpectBox(QStringLiteral("You are not authorized to edit USER SETTINGS."),
                             ui::OKOnly | ui::Information, QStringLiteral("Message"),
                             ui::Answer::OK);
            w.MenuItem(QStringLiteral("mnuUserSettings"))->trigger();
            QVERIFY(script.Done());
            QCOMPARE(g_events, QStringList());
        }
        signIn(QStringLiteral("s"));
        w.MenuItem(QStringLiteral("mnuUserSettings"))->trigger();
        QCOMPARE(g_events, QStringList {"open frmUserSettings"});
        // The screen is modeless and still exists after the click, so its snapshot can be read
        // directly.
        QCOMPARE(screen(QStringLiteral("frmUserSettings"))->SetUp.value("FormType"),
                 QVariant("CASHIER"));
    }

    void individualAdjustmentNeedsTheSupervisorRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::newRow("no rights") << "";
        QTest::newRow("other rights") << "AC";
    }

    // Checks the refusal: the message comes up and g_events stays empty, so no screen was opened,
    // closed or reopened before the right was asked for. "AC" shows that having some rights is not
    // enough when S is missing.
    void individualAdjustmentNeedsTheSupervisorRight()
    {
        QFETCH(QString, rights);
        signIn(rights);
        frmMainCashier w;
        UiScript script;
        script.ExpectBox(
                QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"),
                ui::OKOnly | ui::Information, QStringLiteral("Cashier System"), ui::Answer::OK);
        w.ToolbarButton(6)
                ->menu()
                ->findChild<QAction *>(QStringLiteral("IndividualAdjustment"))
                ->trigger();
        QVERIFY(script.Done());
        QCOMPARE(g_events, QStringList());
    }

    // The order matters here: the entry screens are closed before the settings are asked for.
    // Cancelling therefore leaves them closed, while accepting would open the data entry screen
    // again.
    void settingsCancelledLeaveTheEntryScreensClosed()
    {
        int asked = 0;
        // The counter shows that the question was asked exactly once. An item that closed the
        // screens and then asked nothing would give the same events.
        OverrideCashierSettings([&asked] {
            ++asked;
            return false;
        });
        frmMainCashier w;
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDataEntry"), &w);
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmTemporaryReceipt"), &w);
        g_events.clear();
        w.MenuItem(QStringLiteral("mnuFileSettings"))->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(g_events, (QStringList {"close frmDataEntry", "close frmTemporaryReceipt"}));
        QVERIFY(!ScreenRegistry::Instance().IsShown(QStringLiteral("frmDataEntry")));
    }

    void exitAndAbout()
    {
        frmMainCashier w;
        // The window has to be on the screen, because staying visible after Cancel is what is
        // checked at the end.
        w.show();
        UiScript script;
        script.ExpectBox(QStringLiteral("Version 1.0.0"), ui::OKOnly,
                         QStringLiteral("Cashier System"), ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuHelpAbout"))->trigger();
        // Exit and the toolbar's exit both ask; Cancel keeps the window.
        script.ExpectBox(QStringLiteral("Exit Cashier System??"), ui::Answer::Cancel);
        w.MenuItem(QStringLiteral("mnuFileExit"))->trigger();
        script.ExpectBox(QStringLiteral("Exit Cashier System??"), ui::Answer::Cancel);
        w.ToolbarButton(10)->trigger();
        QVERIFY(script.Done());
        QVERIFY(w.isVisible());
        w.hide();
    }

    // ---- Shortcuts ----

    void shortcutsActOnlyInTheMainWindow()
    {
        frmMainCashier w;
        QCOMPARE(w.MenuItem(QStringLiteral("mnuDebitCardInquiry"))->shortcut(),
                 QKeySequence(Qt::Key_F6));
        QCOMPARE(w.MenuItem(QStringLiteral("mnuFileExit"))->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(w.MenuItem(QStringLiteral("mnuDataEntry"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(w.MenuItem(QStringLiteral("mnuCreditCard"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_D));
        w.show();
        w.activateWindow();
        // Shortcuts are matched against the active window. Without this wait the key could arrive
        // before the window is active and be lost.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(g_events, QStringList {"open frmDataEntry"});
        g_events.clear();

        // In a text box of another window, Ctrl+C copies.
        QWidget other;
        // The second window has no parent, so it is not one of the main window's own. If the
        // shortcut of mnuDataEntry reached it, Ctrl+C would open the entry screen in place of
        // copying.
        auto *box = new QLineEdit(QStringLiteral("4711"), &other);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        box->selectAll();
        // Emptied first, so that "4711" can come from this key press alone.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));
        QCOMPARE(g_events, QStringList());
        w.hide();
    }

    // Each toolbar button that acts has a key of its own, in the main window and in the
    // screens it opens (windows of their own), but not past a modal dialog; a hidden
    // button's key does nothing.
    void toolbarKeys_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QStringList>("events");
        // All the keys use Ctrl+Shift, which keeps them apart from the menu shortcuts: Ctrl+C
        // opens data entry, Ctrl+Shift+C the card inquiry.
        auto row = [](const char *name, Qt::Key key, const QStringList &events) {
            QTest::newRow(name) << QKeySequence(Qt::CTRL | Qt::SHIFT | key) << events;
        };
        row("Data Entry", Qt::Key_E, {"open frmDataEntry"});
        row("TR Entry", Qt::Key_T, {"open frmTemporaryReceipt"});
        row("Manual Entry", Qt::Key_M, {"open frmManualOREntry"});
        row("TR Posting", Qt::Key_P, {"modal frmTRPosting"});
        // Since no entry screen is open beforehand, the list has no "close " entry, though the
        // screen is opened afterwards.
        row("OR Cancellation", Qt::Key_O, {"modal frmORDisplay", "open frmDataEntry"});
        row("Inquiry", Qt::Key_I, {"modal frmReceiptInquiry"});
        row("Reprint", Qt::Key_R, {"modal frmReceiptEntry"});
        row("Clearance Slip", Qt::Key_L, {"run modClearanceSlip"});
        row("OPD Clearance", Qt::Key_K, {"modal frmOPDClearance"});
        row("Cash and Card Discount", Qt::Key_D, {"open frmDiscount"});
        row("Card Inquiry", Qt::Key_C, {"modal frmLoyaltyCardInquiry"});
    }

    // Presses the same key in four situations: in the main window, in a text box of a second
    // window, with a modal dialog in front, and in the main window again after two of the buttons
    // were hidden. The first two must give the row's events, the last two nothing.
    void toolbarKeys()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QStringList, events);
        frmMainCashier w;
        // A disabled button ignores its key, so all thirteen are enabled first and the rights play
        // no part.
        for (int i = 1; i <= 13; ++i)
            w.ToolbarButton(i)->setEnabled(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A key sequence can hold several strokes; these have one. It is split into key and
        // modifiers because keyClick() takes them separately.
        const QKeyCombination combination = key[0];
        auto press = [&](QWidget *where) {
            QTest::keyClick(where, combination.key(), combination.keyboardModifiers());
        };
        for (const bool fromOtherWindow : {false, true}) {
            g_events.clear();
            // Being a child of the main window with the Qt::Window flag, it is a top-level window
            // that belongs to it, like the screens the buttons open. It is created in both rounds
            // but shown in the second alone.
            QWidget other(&w, Qt::Window);
            auto *box = new QLineEdit(&other);
            QWidget *where = &w;
            if (fromOtherWindow) {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                box->setFocus();
                where = box;
            }
            UiScript script;
            for (const QString &event : events)
                if (event.startsWith(QLatin1String("modal ")))
                    expectScreen(script, event.mid(6));
            press(where);
            QCOMPARE(g_events, events);
            QVERIFY(script.Done());
            // Each round has to start without open screens. If frmDataEntry stayed open, the OR
            // Cancellation key would give "close frmDataEntry" first in the second round. The
            // events written by this closing are cleared before the next comparison.
            for (const char *name : ScreenNames)
                ScreenRegistry::Instance().Close(QLatin1String(name));
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }

        // Past a modal dialog the keys do nothing.
        g_events.clear();
        // Shown with show() and not exec(), so the test keeps control and can send the key itself
        // while the dialog blocks the main window.
        QDialog modal(&w);
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        press(&modal);
        QCOMPARE(g_events, QStringList());
        modal.hide();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // Hidden, a button's key is gone with it.
        w.ToolbarButton(13)->setVisible(false);
        // Entry 0 of this menu is Cancel/Adjust and entry 1 Individual Adjustment. The keys tried
        // below are C and A, for the hidden button 13 and this hidden entry.
        w.ToolbarButton(6)->menu()->actions().at(1)->setVisible(false);
        for (Qt::Key hidden : {Qt::Key_C, Qt::Key_A})
            QTest::keyClick(&w, hidden, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g_events, QStringList());
    }

    // ---- Activity log ----

    void updateLogFileAppendsToTheOpenRecord()
    {
        const QString opened = QStringLiteral("2024-03-01T08:00:00");
        // Removes whatever demo data and signing in may have left, so the three records inserted
        // next are the only ones.
        sql(QStringLiteral("DELETE FROM Billing..tbBilling_UserLogin"));
        // A closed cashier login, another program's open login and the open cashier login.
        sql(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, SystemName, "
                           "LoginDate, LogOutDate, "
                           "Remarks) VALUES ('0001', 'CASHIER', '2024-02-01T08:00:00', "
                           "'2024-02-01T17:00:00', 'old;'), "
                           "('0001', 'BILLING', '2024-03-01T07:00:00', NULL, 'billing;'), "
                           "('0001', 'CASHIER', ?, NULL, 'first;')"),
            {opened});
        // Among the three records just one meets all the conditions: employee 0001, system
        // CASHIER, no logout date. The other two each miss one of them and must keep their text.
        CashierLog().Update_LogFile(QStringLiteral("0001"), QStringLiteral("second;"));
        // Finds a record by system and login date, which tell the three apart. The helper
        // remarks() could not do so, as two of them are open.
        auto text = [this](const char *system, const char *loginDate) {
            db::Recordset rs = m_db->Execute(
                    QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE "
                                   "EmployeeID = '0001' AND SystemName = ? AND LoginDate = ?"),
                    {QLatin1String(system), QLatin1String(loginDate)});
            return rs.Fields(QStringLiteral("Remarks")).AsString();
        };
        // The new text is put directly behind the old one. The semicolon belongs to the text the
        // caller passes; none is added in between.
        QCOMPARE(text("CASHIER", "2024-03-01T08:00:00"), QStringLiteral("first;second;"));
        QCOMPARE(text("CASHIER", "2024-02-01T08:00:00"), QStringLiteral("old;"));
        QCOMPARE(text("BILLING", "2024-03-01T07:00:00"), QStringLiteral("billing;"));

        // NULL remarks count as empty text.
        sql(QStringLiteral("UPDATE Billing..tbBilling_UserLogin SET Remarks = NULL WHERE "
                           "SystemName = 'CASHIER' "
                           "AND LogOutDate IS NULL"));
        CashierLog().Update_LogFile(QStringLiteral("0001"), QStringLiteral("third;"));
        QCOMPARE(text("CASHIER", "2024-03-01T08:00:00"), QStringLiteral("third;"));
        // One shared instance.
        QCOMPARE(&CashierLog(), State().CashierLog.get());
    }

    // The old remarks are read from the open record before the new ones are written. Without such
    // a record there is nothing to append to, and the test pins down what happens then: one
    // procedure call with empty remarks, the passed text dropped and the closed record unchanged.
    void updateLogFileWithoutAnOpenRecord()
    {
        sql(QStringLiteral("DELETE FROM Billing..tbBilling_UserLogin"));
        sql(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, SystemName, "
                           "LoginDate, LogOutDate, "
                           "Remarks) VALUES ('0001', 'CASHIER', '2024-02-01T08:00:00', "
                           "'2024-02-01T17:00:00', 'old;')"));
        // Records the procedure calls made up to StopRecording(), so the values passed can be
        // checked even though the table shows no change.
        db::ProcedureRegistry::Instance().StartRecording();
        CashierLog().Update_LogFile(QStringLiteral("0001"),
                                    QStringLiteral("User Click Cancel/Adjust OR#;"));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        // The procedure still runs, with empty remarks, and changes nothing.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).Name, QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"));
        // The values are the employee, the complete new remarks and the system name, in this
        // order. The middle one is empty here.
        QCOMPARE(calls.at(0).Values.size(), 3);
        QCOMPARE(calls.at(0).Values.at(0).Text, QStringLiteral("0001"));
        QCOMPARE(calls.at(0).Values.at(1).Text, QString());
        QCOMPARE(calls.at(0).Values.at(2).Text, QStringLiteral("CASHIER"));
        db::Recordset rs
                = m_db->Execute(QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin"));
        QCOMPARE(rs.Fields(QStringLiteral("Remarks")).AsString(), QStringLiteral("old;"));
    }

    // The collector is 0007 and the signed-in user 0001, each with an open record, so the test can
    // tell to whose record the remark goes.
    void receiptCancellationIsLoggedAfterItCloses()
    {
        sql(QStringLiteral("DELETE FROM Billing..tbBilling_UserLogin"));
        sql(QStringLiteral(
                "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, SystemName, LoginDate, "
                "LogOutDate, "
                "Remarks) VALUES ('0007', 'CASHIER', '2024-03-01T08:00:00', NULL, 'Login;'), "
                "('0001', 'CASHIER', '2024-03-01T08:00:00', NULL, '')"));
        // The remark goes to the collector's record.
        State().CollectorID = QStringLiteral("0007");
        frmMainCashier w;
        UiScript script;
        QString whileOpen;
        script.ExpectDialog(QStringLiteral("frmORDisplay"), [&](QWidget *d) {
            // Read while the cancellation screen is still open: the remark must not be there yet.
            // It is written once the screen has closed.
            whileOpen = remarks(QStringLiteral("0007"));
            static_cast<QDialog *>(d)->reject();
        });
        w.MenuItem(QStringLiteral("mnuCancel"))->trigger();
        QVERIFY(script.Done());
        QCOMPARE(whileOpen, QStringLiteral("Login;"));
        QCOMPARE(remarks(QStringLiteral("0007")),
                 QStringLiteral("Login;User Click Cancel/Adjust OR#;"));
        QCOMPARE(remarks(QStringLiteral("0001")), QString());

        // The toolbar's OR Cancellation writes nothing.
        expectScreen(script, QStringLiteral("frmORDisplay"));
        w.ToolbarButton(6)->trigger();
        QVERIFY(script.Done());
        QCOMPARE(remarks(QStringLiteral("0007")),
                 QStringLiteral("Login;User Click Cancel/Adjust OR#;"));
    }

    // The failure is first provoked directly to learn its text and then once more through the
    // menu, where the command guard has to turn it into a message box. This way the test does not
    // depend on the wording of the database error.
    void aFailedLogWriteIsReported()
    {
        // The login component's connection is not open.
        auto user = std::make_shared<clsCurrentUser>();
        // The connection handed over was never opened, so the log write throws, while m_db goes on
        // working for the rest of the window.
        user->SignInAs(std::make_shared<db::Connection>(), QStringLiteral("0001"));
        State().CurrentUser = user;
        QString expected;
        try {
            CashierLog().Update_LogFile(QStringLiteral("0001"), QStringLiteral("x"));
            // Reached when nothing was thrown. It ends the test, since there would be no text to
            // compare the box with.
            QFAIL("the log write should fail");
        } catch (const db::DbError &e) {
            expected = CommandGuard::ErrorText(e);
        }
        frmMainCashier w;
        UiScript script;
        // The screen comes first and the box second, as the log is written after the screen has
        // closed. A failed log write therefore does not keep the user from the cancellation.
        expectScreen(script, QStringLiteral("frmORDisplay"));
        script.ExpectBox(expected, ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuCancel"))->trigger();
        QVERIFY(script.Done());
    }

    // The hidden item runs the deposit entry under the command guard.
    void depositEntryItem_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        QTest::newRow("its own message")
                << true
                << "Deposit Entry failed with error -2147221503 (procedure code 0). Nothing was "
                   "saved.";
        QTest::newRow("no connection: the guard's")
                << false << "Error 3704 (Cashier): There is no common connection.";
    }

    void depositEntryItem()
    {
        QFETCH(bool, connected);
        QFETCH(QString, message);
        // Takes away the connection the application uses. m_db still holds its own reference, so
        // the transaction check at the end works in both rows.
        if (!connected)
            State().DbConnection.reset();
        frmMainCashier w;
        QAction *remit = w.MenuItem(QStringLiteral("mnuRemit"));
        QVERIFY(!remit->isVisible());
        // trigger() works on a hidden action but not on one that was disabled, so the item is
        // enabled first.
        remit->setEnabled(true);
        UiScript script;
        script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        remit->trigger();
        QVERIFY(script.Done());
        // A deposit entry that fails must not leave a transaction open, or later work on the same
        // connection would end up inside it.
        QVERIFY(!m_db->InTransaction());
    }

    // ---- Help ----

    void helpOpensTheContentsAndTheIndex()
    {
        // Looks for the help file in the source tree, relative to this test's source file, so the
        // shipped file itself is tested.
        const QString file = QFINDTESTDATA("../../app/Cashier.hlp");
        QVERIFY(!file.isEmpty());
        frmMainCashier w;
        w.SetHelpFile(file);
        w.MenuItem(QStringLiteral("mnuHelpContents"))->trigger();
        auto *viewer = w.findChild<HelpViewer *>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        // The viewer is a child of the main window, which is how it was found, and still a window
        // of its own.
        QVERIFY(viewer->isWindow());
        QCOMPARE(viewer->CurrentTopic(), QStringLiteral("contents"));

        w.MenuItem(QStringLiteral("mnuHelpSearchForHelpOn"))->trigger();
        // The index opens in the viewer that is already there; a second one must not appear.
        QCOMPARE(w.findChildren<HelpViewer *>().size(), 1);
        QCOMPARE(viewer->findChild<QLineEdit *>(QStringLiteral("txtKeyword"))->text(), QString());
        const QStringList keywords = viewer->Keywords();
        for (const char *keyword :
             {"Receipt Cancellation", "Cash Transactions", "Update Cashier Settings",
              "Direct Print", "Calculator", "Individual Adjustment", "Exit"})
            QVERIFY2(keywords.contains(QLatin1String(keyword)), keyword);
        viewer->hide();
    }

    // Reads the help file as HTML and collects the named places and the links in one pass. A link
    // passes if it starts with "#" and the rest is a known name: "#index" needs a place called
    // "index". Links to other files or to the outside fail as well.
    void helpFileLinksReachTheirTopics()
    {
        QFile file(QFINDTESTDATA("../../app/Cashier.hlp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(file.readAll()));
        QSet<QString> anchors;
        QStringList links;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // A fragment is a run of text with one format. It can name a place, be a link or
                // both, so the two are looked at independently.
                const QTextCharFormat f = it.fragment().charFormat();
                for (const QString &name : f.anchorNames())
                    anchors.insert(name);
                if (f.isAnchor() && !f.anchorHref().isEmpty())
                    links << f.anchorHref();
            }
        QVERIFY(anchors.contains(QStringLiteral("contents")));
        QVERIFY(anchors.contains(QStringLiteral("index")));
        // Guards the loop below, which would pass without checking anything if no links were
        // found.
        QVERIFY(links.size() > 30);
        for (const QString &link : links)
            QVERIFY2(link.startsWith(QLatin1Char('#')) && anchors.contains(link.mid(1)),
                     qPrintable(link));
    }

    void missingHelpFileIsReported()
    {
        frmMainCashier w;
        // The path points into this row's own folder, where no such file has been made. The
        // message must name the full path, and no empty viewer may be left behind.
        w.SetHelpFile(m_dir->filePath(QStringLiteral("Cashier.hlp")));
        UiScript script;
        script.ExpectBox(QStringLiteral("The help file \"%1\" cannot be read.").arg(w.HelpFile()),
                         ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuHelpContents"))->trigger();
        QVERIFY(script.Done());
        QVERIFY(!w.findChild<HelpViewer *>());
    }

    // ---- Calculator ----

    void calculatorProgram_data()
    {
        QTest::addColumn<QString>("setting"); // Programs/Calculator; "" for none
        QTest::addColumn<QStringList>("installed"); // programs on the PATH
        QTest::addColumn<bool>("starts"); // the start succeeds
        QTest::addColumn<QString>("started"); // the program's file name, "" for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("arguments"); // what the program is started with
        const QStringList none;
        const QStringList iconic {QStringLiteral("-iconic")};
        // xcalc is listed first but kcalc is started: the order is the application's own and not
        // that of the installed programs. Likewise the next row puts gnome-calculator before
        // galculator.
        QTest::newRow("first of the usual ones")
                << "" << QStringList {"xcalc", "kcalc"} << true << "kcalc"
                << "" << none;
        QTest::newRow("gnome first") << "" << QStringList {"galculator", "gnome-calculator"} << true
                                     << "gnome-calculator"
                                     << "" << none;
        // The argument is expected for xcalc and not for the others, whether the program was found
        // by searching or named in the settings, as the row for a known one shows.
        QTest::newRow("minimised where it can be") << "" << QStringList {"xcalc"} << true << "xcalc"
                                                   << "" << iconic;
        QTest::newRow("none installed") << "" << QStringList {"calc"} << true << ""
                                        << "No calculator program is installed." << none;
        QTest::newRow("the installation's own")
                << "mycalc" << QStringList {"mycalc", "kcalc"} << true << "mycalc"
                << "" << none;
        QTest::newRow("the installation's own, a known one")
                << "xcalc" << QStringList {"xcalc", "kcalc"} << true << "xcalc"
                << "" << iconic;
        // A program named in the settings is binding. If it is missing, the user is told so, and
        // kcalc is not started in its place although it is installed.
        QTest::newRow("the installation's own is missing")
                << "mycalc" << QStringList {"kcalc"} << true << ""
                << "The calculator program \"mycalc\" of the installation settings was not found."
                << none;
        // The start is attempted, so the program counts as started here, but it reports failure.
        // The %1 is filled with the full path, which is not known until the test runs.
        QTest::newRow("it does not start")
                << "" << QStringList {"xcalc"} << false << "xcalc"
                << "The calculator program \"%1\" could not be started." << iconic;
    }

    // Puts empty programs into a folder that becomes the whole PATH, so what is installed on the
    // machine cannot affect the result, and replaces the function that starts programs by one that
    // takes notes. No program is ever run.
    void calculatorProgram()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, installed);
        QFETCH(bool, starts);
        QFETCH(QString, started);
        QFETCH(QString, message);
        QFETCH(QStringList, arguments);
        QTemporaryDir bin;
        for (const QString &name : installed) {
            QFile f(bin.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            f.close();
            // Without the execute permission the file would not count as a program when the PATH
            // is searched.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QFile ini(m_dir->filePath(QStringLiteral("cashier.ini")));
        // Opened for writing even when there is no setting, so the application finds an empty
        // file. CASHIER_INI has pointed to this path since init().
        QVERIFY(ini.open(QIODevice::WriteOnly));
        if (!setting.isEmpty())
            ini.write(QStringLiteral("[Programs]\nCalculator=%1\n").arg(setting).toUtf8());
        ini.close();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        QStringList programs;
        QList<QStringList> startedWith;
        const auto startProgram = shell::StartProgram;
        // The replacement refers to local variables of this test and must not outlive it. Its
        // return value is what the row says about the start.
        shell::StartProgram = [&programs, &startedWith, starts](const QString &program,
                                                                const QStringList &arguments) {
            programs << program;
            startedWith << arguments;
            return starts;
        };
        frmMainCashier w;
        UiScript script;
        // The full path in the temporary folder. It stays empty when nothing is to be started, and
        // the list of programs must then be empty too.
        const QString expected = started.isEmpty() ? QString() : bin.filePath(started);
        if (!message.isEmpty())
            script.ExpectBox(message.contains(QLatin1String("%1")) ? message.arg(expected)
                                                                   : message,
                             ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuCalculator"))->trigger();
        // PATH and the start function are put back before the first check that follows. A failed
        // check leaves the test at once, and the later tests would then run with a folder that is
        // gone and a function that refers to dead variables.
        qputenv("PATH", path);
        shell::StartProgram = startProgram;
        QVERIFY(script.Done());
        QCOMPARE(programs, expected.isEmpty() ? QStringList() : QStringList {expected});
        if (!expected.isEmpty())
            QCOMPARE(startedWith, QList<QStringList> {arguments});
    }
    // The menus by keys, with the main window alone and with a report viewer maximized in
    // it: Alt+F opens File on its first item, Down walks to "Credit Memo", Right opens its
    // submenu, Escape closes them one by one, and Left and Right go from menu to menu.
    void menusByKeys()
    {
        frmMainCashier w;
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The second round runs in the same window, with the viewer added. It has to give the same
        // result although the focus is now inside another widget.
        for (const bool viewer : {false, true}) {
            if (viewer) {
                auto *shown = new frmReportViewer;
                // The sub-window takes over the viewer, and the MDI area the sub-window, so
                // neither is deleted here.
                QMdiSubWindow *sub = w.MdiArea()->addSubWindow(shown);
                sub->showMaximized();
                shown->CRViewer1()->setFocus();
                // The focus may land on a child of the viewer and may take a moment, so the test
                // waits until the focused widget lies anywhere inside it.
                QTRY_VERIFY(shown->isAncestorOf(QApplication::focusWidget()));
            }
            const QString where = viewer ? QStringLiteral("viewer") : QStringLiteral("alone");
            // Keys are sent to where a user's typing would go. Without a focused widget they go to
            // the main window.
            QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QTest::keyClick(from, Qt::Key_F, Qt::AltModifier);
            QMenu *file = w.Menu(QStringLiteral("mnuFile"));
            QTRY_VERIFY2(file->isVisible(), qPrintable(where));
            QMenu *creditMemo = w.Menu(QStringLiteral("mnuMainCM"));
            // Walks down until the Credit Memo submenu is the active item. The limit of 20 steps
            // keeps a missing item from looping for ever; the comparison below then fails.
            for (int i = 0; i < 20 && file->activeAction() != creditMemo->menuAction(); ++i)
                QTest::keyClick(file, Qt::Key_Down);
            QCOMPARE(file->activeAction(), creditMemo->menuAction());
            QTest::keyClick(file, Qt::Key_Right);
            QTRY_VERIFY2(creditMemo->isVisible(), qPrintable(where));
            QTest::keyClick(creditMemo, Qt::Key_Escape);
            QTRY_VERIFY(!creditMemo->isVisible());
            // Escape closes one level at a time: the submenu is gone and File must still be open.
            QVERIFY(file->isVisible());
            // From an item without a submenu, Right goes on to the next menu.
            QTest::keyClick(file, Qt::Key_Up);
            QTest::keyClick(file, Qt::Key_Right);
            QMenu *cash = w.Menu(QStringLiteral("mnuCash"));
            QTRY_VERIFY2(cash->isVisible(), qPrintable(where));
            // Reports: one more Right, as README gives the way.
            QTest::keyClick(cash, Qt::Key_Right);
            QMenu *reports = w.Menu(QStringLiteral("mnuReports"));
            QTRY_VERIFY2(reports->isVisible(), qPrintable(where));
            QTest::keyClick(reports, Qt::Key_Escape);
            QTRY_VERIFY(!reports->isVisible());
            // Closes a popup that may still be open, so the next key starts from the window and
            // not from a menu.
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            // "&Payment Entry" and "Re&ports" share Alt+P: pressed again, it goes on.
            from = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QTest::keyClick(from, Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY2(cash->isVisible(), qPrintable(where));
            // Sent to the open menu, as it holds the keyboard while it is shown. The second press
            // goes from Payment Entry to Reports because both captions answer to P.
            QTest::keyClick(cash, Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY2(reports->isVisible(), qPrintable(where));
            QTest::keyClick(reports, Qt::Key_Escape);
            QTRY_VERIFY(!reports->isVisible());
            cash = reports;
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        }
    }

};

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_menus)
#include "tst_menus.moc"
