// Start-up and exit of the main window on a demo database.
#include "app/CashierSettings.h"
#include "app/frmMainCashier.h"
#include "app/frmSplash.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteBackend.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/settings/SingleInstance.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

// Notes the boxes that came while the splash window was still up.
struct SplashWatch : UiScript
{
    // Texts of the boxes that met a visible splash window. It stays empty when the splash closed
    // before the first box.
    QStringList OverSplash;
    // Looks at the windows first and then leaves the answer to UiScript, so the queued
    // expectations work as they do without the watch.
    ui::Answer AnswerMessage(const ui::ShownBox &box) override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmSplash *>(w) && w->isVisible())
                OverSplash << box.Text;
        return UiScript::AnswerMessage(box);
    }
};

// A test prepares rows with sql(), queues the sign-in and the message boxes in the order they will
// appear, and calls Load() on a new main window. True means the program is up, false that start-up
// ended. What happened on the way is read from State(), m_opened and m_ended.
class tst_startup : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The helpers open connections of their own with this string, so they work before a sign-in
    // has given the program one.
    QString m_cs;
    // Names of the entry screens in the order they were opened, added by the factories that init()
    // registers.
    QStringList m_opened;
    // The exit code given to EndProcess. It is -1 until then, so a normal end with 0 differs from
    // no end at all.
    int m_ended = -1;

    // Direct access to the demo database, as the server's administrator.
    void sql(const QString &statement, const QVariantList &params = {})
    {
        db::Connection c;
        c.Open(m_cs);
        c.Execute(statement, params);
    }

    // The switch columns, as a first start adds them, for a test that sets them before one.
    void addSwitchColumns()
    {
        // A column that is already there is left alone with its values. arg() fills both places of
        // %1, the name looked up and the name added.
        for (const QString &column : switchColumns())
            sql(QStringLiteral("USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = "
                               "N'%1' AND OBJECT_ID = "
                               "OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE "
                               "BILLING..tbHospitalInfo ADD %1 "
                               "varchar(10) NULL END")
                        .arg(column));
    }

    // Shared by addSwitchColumns() and the test of the added columns: a switch left out here is
    // neither prepared nor checked.
    static QStringList switchColumns()
    {
        return {QStringLiteral("ActivateShowCompanyWT"),
                QStringLiteral("ActivateCashierMultipleDiscount"),
                QStringLiteral("ActivateCashierUserNameSubreport"),
                QStringLiteral("ActivateCashierSeqORNumber"), QStringLiteral("ActivateORVersion2")};
    }

    QStringList columnsOf(const QString &database, const QString &table)
    {
        db::Connection c;
        c.Open(m_cs);
        db::Recordset rs
                = dynamic_cast<db::SqliteBackend *>(c.backend())
                          ->runNative(
                                  QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
        QStringList names;
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text(QStringLiteral("name"));
        return names;
    }

    // Rebuilds a table without its NOT NULL rules, as a server's table may be, keeping its rows.
    void allowNulls(const QString &database, const QString &table)
    {
        db::Connection c;
        c.Open(m_cs);
        auto *embedded = dynamic_cast<db::SqliteBackend *>(c.backend());
        // SQLite keeps the text of each CREATE TABLE in sqlite_master, so the table can be made
        // again with the same columns in the same order.
        QString create = embedded->runNative(QStringLiteral("SELECT sql FROM %1.sqlite_master "
                                                            "WHERE type = 'table' AND name = ?")
                                                     .arg(database),
                                             {table})
                                 .Text(QStringLiteral("sql"));
        // The edits below count on this exact beginning. A failed check leaves only this helper,
        // but the test is marked as failed.
        QVERIFY(create.startsWith(QLatin1String("CREATE TABLE ") + table));
        create.replace(QLatin1String(" NOT NULL"), QString(), Qt::CaseInsensitive);
        // The stored text has no database name, and without one the table would be made in the
        // main database. "CREATE TABLE tbCashOptions" becomes "CREATE TABLE
        // billing.tbCashOptions".
        create.insert(int(qstrlen("CREATE TABLE ")), database + QLatin1Char('.'));
        // Renaming comes first, because the new table needs the old name while the rows still wait
        // in the old table. The new name takes no database prefix: a rename stays within its
        // database.
        embedded->runNative(
                QStringLiteral("ALTER TABLE %1.%2 RENAME TO %2_strict").arg(database, table));
        embedded->runNative(create);
        // SELECT * is enough here, as both tables come from the same text and have their columns
        // in the same order.
        embedded->runNative(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %1.%2_strict")
                                    .arg(database, table));
        // Indexes made by statements of their own follow the renamed table and are dropped with
        // it.
        embedded->runNative(QStringLiteral("DROP TABLE %1.%2_strict").arg(database, table));
    }

    // To be called before Load(), which brings up the login dialog, and before the boxes that
    // follow the sign-in are queued. The password is the one init() stores for employee 0001.
    void expectSignIn(UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmLogin"), [](QWidget *dialog) {
            ui::testing::Type(dialog, QStringLiteral("txtEmployeeID"), QStringLiteral("0001"));
            ui::testing::Type(dialog, QStringLiteral("txtPassword"), QStringLiteral("cashier"));
            ui::testing::Press(dialog, QStringLiteral("cmdOK"));
        });
    }

private slots:
    void initTestCase()
    {
        server::Install();
        // The exit code is noted and the process goes on, so a test can close the main window and
        // still check what it left behind.
        frmMainCashier::EndProcess = [this](int code) { m_ended = code; };
    }

    // Every test gets its own data folder, ini file and user settings, so rows changed or settings
    // saved by one can't reach the next.
    void init()
    {
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        const QString ini = m_dir->filePath(QStringLiteral("cashier.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                        .arg(m_dir->filePath(QStringLiteral("data")))
                        .toUtf8());
        {
            // The scrambler's values of the demo data, as `make run` writes them.
            QFile security(server::DemoSecurityFile());
            QVERIFY(security.open(QIODevice::ReadOnly));
            f.write(security.readAll());
        }
        f.close();
        qputenv("CASHIER_INI", ini.toUtf8());
        // Must point into the new folder before a window loads: the tests count on finding no
        // saved print settings.
        settings::UseUserSettingsFile(m_dir->filePath(QStringLiteral("user.ini")));
        m_cs = QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                       .arg(m_dir->filePath(QStringLiteral("data")));
        // Comes after CASHIER_INI is set, since the scrambler's values are in that file. The
        // result can be empty, so it is checked before it is used.
        const auto scrambled = modEncryption::ScramblePassword(QStringLiteral("cashier"));
        QVERIFY(scrambled);
        sql(QStringLiteral(
                    "update PASSWORD..tbPasswordMain set Password = ? where EmployeeID = '0001'"),
            {*scrambled});
        // One test object serves all the tests, so its members keep their values until they are
        // cleared here.
        m_opened.clear();
        m_ended = -1;
        ScreenRegistry::Instance().Clear();
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"}) {
            const QString screen = QLatin1String(name);
            // Opening an entry screen only notes its name and returns an empty widget. The name is
            // captured by value because the factory runs long after this loop.
            ScreenRegistry::Instance().Register(screen, [this, screen](QWidget *) {
                m_opened << screen;
                auto *w = new QWidget;
                w->setObjectName(screen);
                return w;
            });
        }
        // The settings dialog has tests of its own: here the cashier completes it.
        OverrideCashierSettings([] { return true; });
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        // One test's override refers to its local window, so it must not stay in place once that
        // test is over.
        OverrideCashierSettings({});
        ResetState();
    }

    void signInFillsTheStateAndOpensTheEntryScreen()
    {
        // With no last number stored, counting starts at 1: NULL is taken as 0 and one is added.
        sql(QStringLiteral("update billing..tbCashOptions set TransNum = NULL"));
        UiScript script;
        expectSignIn(script);
        frmMainCashier w;
        QVERIFY(w.Load());
        QVERIFY(script.Done());
        const RuntimeState &st = State();
        // No saved settings: direct printing, printer "False".
        QCOMPARE(st.DirectPrint, true);
        QCOMPARE(st.PrinterName, QStringLiteral("False"));
        QCOMPARE(st.EmployeeCode, QStringLiteral("0001"));
        QCOMPARE(st.CollectorID, QStringLiteral("0001"));
        QCOMPARE(st.PasswordDeptCode, QStringLiteral("47"));
        QVERIFY(!st.HospitalName.isEmpty());
        QVERIFY(st.ReportPath.endsWith(QStringLiteral("/Reports_") + st.ClientName));
        QVERIFY(!st.ServerDate.isEmpty());
        QCOMPARE(st.DbConnection->DefaultDatabase(), QStringLiteral("BILLING"));
        QCOMPARE(st.NextTransNum, 1.0);
        QCOMPARE(st.MaxReceiptEntries, qint16(10));
        // A NULL switch reads 0: the ordinary entry screen.
        QCOMPARE(st.ActivateCashierSeqORNumber, qint16(0));
        // Comparing the whole list shows that one screen was opened, once, and that it was not
        // frmDataEntryNew.
        QCOMPARE(m_opened, QStringList {QStringLiteral("frmDataEntry")});
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvix: %1 ver.1.0.0").arg(st.HospitalName));
        QVERIFY(!w.IsLoading());

        // Exit: Cancel keeps everything; OK closes and writes the print settings back.
        script.ExpectBox(QStringLiteral("Exit Cashier System??"), ui::OKCancel | ui::Question,
                         QStringLiteral("Cashier System"), ui::Answer::Cancel);
        // close() returns false when the window refuses, here because the box was answered with
        // Cancel.
        QVERIFY(!w.close());
        QCOMPARE(m_ended, -1);
        QVERIFY(st.DbConnection->IsOpen());
        // Start-up had set this to true, so the "False" read back below can only come from the
        // state at exit.
        State().DirectPrint = false;
        script.ExpectBox(QStringLiteral("Exit Cashier System??"), ui::Answer::OK);
        QVERIFY(w.close());
        QCOMPARE(m_ended, 0);
        // The state still holds the connection object after the exit. It is closed, not null.
        QVERIFY(!st.DbConnection->IsOpen());
        QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing")),
                 QStringLiteral("False"));
        QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName")),
                 QStringLiteral("False"));
        QVERIFY(script.Done());
    }

    void switchesCashOptionsAndStartsInARow()
    {
        // Two rows: the last one read decides. TransNum 41 gives 42.
        sql(QStringLiteral("insert into billing..tbHospitalInfo (HospitalCode) values ('SECOND')"));
        sql(QStringLiteral("update billing..tbCashOptions set TransNum = 41"));
        for (int run = 0; run < 2; ++run) {
            // The switch columns don't exist until the first start has added them, so this update
            // has to wait for the second run. The second row gets 7 and the other 3, which shows
            // whose value wins.
            if (run == 1)
                sql(QStringLiteral("update billing..tbHospitalInfo set ActivateORVersion2 = "
                                   "case when HospitalCode = 'SECOND' then '7' else '3' end"));
            UiScript script;
            expectSignIn(script);
            frmMainCashier w;
            QVERIFY(w.Load());
            QCOMPARE(State().ActivateORVersion2, qint16(run == 0 ? 0 : 7));
            // Both runs give 42, so starting alone doesn't use up a number: TransNum is still 41
            // in the table.
            QCOMPARE(State().NextTransNum, 42.0);
            // Hidden, not closed: closing would ask the exit question, and the script has no
            // answer queued for it.
            w.hide();
            ResetState();
        }
    }

    void sequenceModeNeedsASequenceRow()
    {
        // A new data folder lacks the switch columns, and the update below would fail without
        // them.
        addSwitchColumns();
        sql(QStringLiteral("update billing..tbHospitalInfo set ActivateCashierSeqORNumber = '1'"),
            {});
        sql(QStringLiteral("delete from billing..tbCashrefNumSequence"));
        {
            SplashWatch script;
            expectSignIn(script);
            script.ExpectBox(
                    QStringLiteral(
                            "Please contact IT Department. Cashier Sequence Number not set!"),
                    ui::OKOnly, QStringLiteral("Cashier System"), ui::Answer::OK);
            frmMainCashier w;
            QVERIFY(!w.Load());
            // The entry screen was already open when the message came.
            QCOMPARE(m_opened, QStringList {QStringLiteral("frmDataEntryNew")});
            QVERIFY(script.Done());
            QVERIFY(script.OverSplash.isEmpty()); // the splash had closed
        }
        // Also after a cancelled settings dialog.
        ResetState();
        // The name noted by the first start would otherwise make the check for an empty list fail.
        m_opened.clear();
        // With the settings refused no entry screen opens, yet the missing sequence row is still
        // reported.
        OverrideCashierSettings([] { return false; });
        SplashWatch script;
        expectSignIn(script);
        script.ExpectBox(
                QStringLiteral("Please contact IT Department. Cashier Sequence Number not set!"),
                ui::Answer::OK);
        frmMainCashier w;
        QVERIFY(!w.Load());
        QVERIFY(m_opened.isEmpty());
        QVERIFY(script.Done());
        QVERIFY(script.OverSplash.isEmpty());
    }

    // Three ways for start-up to end early. Each has its own script and window, so an answer left
    // over from one case can't serve another.
    void startupExits()
    {
        // Cancelled settings: the program ends without a question.
        OverrideCashierSettings([] { return false; });
        {
            UiScript script;
            // The sign-in is still expected, as the settings dialog comes after it. No box is
            // queued, so a question would have nobody to answer it.
            expectSignIn(script);
            frmMainCashier w;
            QVERIFY(!w.Load());
            QVERIFY(script.Done());
        }
        // Accepts the settings again, so that the next cases end for their own reason and not for
        // this one.
        OverrideCashierSettings([] { return true; });
        // Cancelled sign-in.
        {
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmLogin"), [](QWidget *dialog) {
                ui::testing::Press(dialog, QStringLiteral("cmdCancel"));
            });
            frmMainCashier w;
            QVERIFY(!w.Load());
            QVERIFY(script.Done());
        }
        // A second copy is refused before anything else.
        {
            // Holds the single-instance mark for the rest of this block, so the window below finds
            // the program already running. No sign-in is queued because the refusal comes before
            // the login dialog.
            settings::SingleInstance first;
            QVERIFY(!first.AlreadyRunning());
            UiScript script;
            script.ExpectBox(QStringLiteral("Application is already running"), ui::OKOnly,
                             QStringLiteral("Cashier System"), ui::Answer::OK);
            frmMainCashier w;
            QVERIFY(!w.Load());
            QVERIFY(script.Done());
        }
    }

    // QtTest calls this to feed faultsEndWithAMessage() and doesn't run it as a test. A row breaks
    // one value in the database and gives the full text of the box that must follow.
    void faultsEndWithAMessage_data()
    {
        QTest::addColumn<QString>("laxTable"); // "database.table" whose NOT NULL rules go first
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        // An empty laxTable makes the test skip allowNulls(), since this fault needs no NULL.
        QTest::newRow("switch not a number")
                << QString()
                << QStringLiteral("update billing..tbHospitalInfo set ActivateShowCompanyWT = 'x'")
                << QStringLiteral("The program cannot start: The switch ActivateShowCompanyWT of "
                                  "BILLING..tbHospitalInfo "
                                  "is \"x\", not a whole number.");
        // The client code becomes the end of the report folder's name, "/Reports_" and the code,
        // so path characters in it are refused.
        QTest::newRow("client code not a folder name")
                << QString()
                << QStringLiteral("update patient_data..tbHospitalInfo set ClientName = '../x'")
                << QStringLiteral("The program cannot start: The client code \"../x\" of "
                                  "patient_data..tbHospitalInfo "
                                  "is not a plain folder name.");
        QTest::newRow("default process not a truth value")
                << QString()
                << QStringLiteral("update patient_data..tbHospitalInfo set isAllowedDefaultProcess "
                                  "= 'maybe'")
                << QStringLiteral("The program cannot start: The column isAllowedDefaultProcess of "
                                  "patient_data..tbHospitalInfo is \"maybe\", not a truth value.");
        // NULLs where the program needs a value: the hospital row, then the cash options
        // (read after the settings dialog).
        const struct
        {
            const char *table, *column;
        } nulls[] = {{"patient_data.tbHospitalInfo", "Company"},
                     {"patient_data.tbHospitalInfo", "isLoyaltyCard"},
                     {"billing.tbCashOptions", "SaveReading"},
                     {"billing.tbCashOptions", "RowLimit"},
                     {"billing.tbCashOptions", "ShiftReports"}};
        for (const auto &n : nulls) {
            const QString table = QLatin1String(n.table);
            const QString column = QLatin1String(n.column);
            // Works on a copy, because replace() changes the string itself.
            // "billing.tbCashOptions" gives "billing..tbCashOptions" for the statement and the
            // message, while the single dot stays in the table column for the test to split at.
            const QString shown = QString(table).replace(QLatin1Char('.'), QLatin1String(".."));
            // addRow() formats like printf, giving names such as "NULL RowLimit". The listed
            // columns all differ, so no two rows share a name.
            QTest::addRow("NULL %s", n.column)
                    << table << QStringLiteral("update %1 set %2 = NULL").arg(shown, column)
                    << QStringLiteral("The program cannot start: The column %1 of %2 is empty "
                                      "(NULL).")
                               .arg(column, shown);
        }
    }

    void faultsEndWithAMessage()
    {
        QFETCH(QString, laxTable);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        // Needed before the statement, because the row with the bad switch updates a column that a
        // new folder doesn't have.
        addSwitchColumns();
        // Splits at the dot: "billing.tbCashOptions" gives the database "billing" and the table
        // "tbCashOptions". It has to come before the statement, which writes a NULL that the
        // strict table would refuse.
        if (!laxTable.isEmpty())
            allowNulls(laxTable.section(QLatin1Char('.'), 0, 0),
                       laxTable.section(QLatin1Char('.'), 1));
        sql(statement);
        UiScript script;
        expectSignIn(script);
        // Queued after the sign-in, as these faults are found only once an employee has signed in.
        script.ExpectBox(message, ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        frmMainCashier w;
        QVERIFY(!w.Load());
        QVERIFY(script.Done());
    }

    // No hospital row at all is accepted and start-up goes on with empty names, unlike a row whose
    // Company is NULL, which ends it with a message.
    void noHospitalRowKeepsTheEmployee()
    {
        sql(QStringLiteral("delete from patient_data..tbHospitalInfo"));
        UiScript script;
        expectSignIn(script);
        frmMainCashier w;
        QVERIFY(w.Load());
        QCOMPARE(State().HospitalName, QString());
        QCOMPARE(State().EmployeeCode, QStringLiteral("0001"));
        QCOMPARE(State().CollectorID, QStringLiteral("0001"));
        // The client code is empty without a hospital row, so nothing follows the underscore.
        QVERIFY(State().ReportPath.endsWith(QStringLiteral("/Reports_")));
        w.hide();
    }

    // An item is found only under its own revenue. MS001 has a name under MS, but the same code
    // asked for under LB must give an empty one.
    void readingItemName_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("found") << "MS"
                               << "MS001"
                               << "MEDICAL CERTIFICATE";
        QTest::newRow("unknown item") << "MS"
                                      << "MS999"
                                      << "";
        QTest::newRow("item of another revenue") << "LB"
                                                 << "MS001"
                                                 << "";
    }

    void readingItemName()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(QString, name);
        sql(QStringLiteral("update billing..tbCashOptions set SaveReading = 'Y', ReadingRevenue = "
                           "?, ReadingItem = ?"),
            {revenue, item});
        // Start-up searches without a list: no pick list comes up for a missing item.
        UiScript script;
        expectSignIn(script);
        frmMainCashier w;
        // A missing item is no fault: the program starts in all three cases and just leaves the
        // name empty.
        QVERIFY(w.Load());
        QVERIFY(script.Done());
        QCOMPARE(State().SaveReading, true);
        QCOMPARE(State().ReadingItem, item);
        QCOMPARE(State().ReadingItemName, name);
        // Whatever start-up does for its own lookup, the search mode must be on when the program
        // is ready.
        QCOMPARE(State().CodeSearch->SearchMode(), true);
        w.hide();
    }

    // The close comes from inside the settings step, in the middle of Load(), the one moment a
    // test can act while loading.
    void closingWhileLoadingEndsWithoutTheQuestion()
    {
        // Declared before the override, which keeps a reference to it.
        frmMainCashier w;
        OverrideCashierSettings([&w] {
            w.close(); // no exit question during start-up
            // Returning true accepts the settings, so it is the closed window that makes Load()
            // fail and not a cancelled dialog.
            return true;
        });
        UiScript script;
        expectSignIn(script);
        QVERIFY(!w.Load());
        QVERIFY(script.Done());
        // Start-up stopped there: no entry screen, no exit sequence, no settings written.
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!w.isVisible());
        // EndProcess was not called: Load() returning false is the only sign that start-up ended.
        QCOMPARE(m_ended, -1);
        // The default comes back only when the key is missing, which tells "never written" from a
        // stored value.
        QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                      QStringLiteral("unset")),
                 QStringLiteral("unset"));
    }

    // Leaves out addSwitchColumns() on purpose of the check: the columns must be missing before
    // Load() and present after it. QVERIFY2 prints the name of the column that fails.
    void startUpAddsTheSwitchColumns()
    {
        // A new data folder has none of them.
        for (const QString &column : switchColumns())
            QVERIFY2(!columnsOf(QStringLiteral("billing"), QStringLiteral("tbHospitalInfo"))
                              .contains(column),
                     qPrintable(column));
        UiScript script;
        expectSignIn(script);
        frmMainCashier w;
        QVERIFY(w.Load());
        const QStringList columns
                = columnsOf(QStringLiteral("billing"), QStringLiteral("tbHospitalInfo"));
        for (const QString &column : switchColumns())
            QVERIFY2(columns.contains(column), qPrintable(column));
        // A column just added holds NULL, which reads as 0.
        QCOMPARE(State().ActivateORVersion2, qint16(0));
        w.hide();
    }
};

// Runs the tests in the order they are declared, with init() and cleanup() around each one and
// around each data row.
QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
