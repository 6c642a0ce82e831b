// The embedded server: its tables on every open, demo data in a new folder, and the
// start-up statements that extend a table.
#include "platform/db/Connection.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqliteBackend.h"
#include "platform/settings/InstallationSettings.h"
#include "server/Server.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using namespace db;

// Each test works on a temporary folder of its own, so the tests do not depend on one another;
// what they share is the single Install() call before them. Reopening is tested by letting a
// connection go out of scope and opening another on the same folder, and files are changed through
// plain SQLite handles where a test needs a state the server would not write itself.
class tst_server : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { server::Install(); }

    void newFolderWithoutDemoHasEmptyTables()
    {
        QTemporaryDir dir;
        Connection c;
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
        for (const char *table :
             {"patient_data..tbHospitalInfo", "BILLING..tbHospitalInfo", "billing..tbCashOptions",
              "billing..tbCashShift", "billing..tbCashReceiptTerminal",
              "billing..tbCashPrincipalOR", "billing..tbCashrefNumSequence",
              "BILLING..tbFinancialUserSettings", "PASSWORD..tbPasswordMain"}) {
            // count(*) gives one row even for an empty table and an error for a missing one, so a
            // 0 shows both that the table exists and that it is empty.
            Recordset rs = c.Execute(
                    QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
            QVERIFY2(rs.Fields(0).AsInt() == 0, table);
        }
    }

    void demoFolderAndStartupStatements()
    {
        QTemporaryDir dir;
        const QString cs
                = QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path());
        {
            Connection c;
            c.Open(cs);
            // Host_Name(), Left() and the [TerminalID] alias are SQL Server forms that must work
            // on the embedded database just as they stand.
            Recordset rs = c.Execute(QStringLiteral("select Left(Host_Name(), 20) [TerminalID], * "
                                                    "from patient_data..tbHospitalInfo"));
            QVERIFY(!rs.Eof());
            QVERIFY(!rs.Text(QStringLiteral("Company")).isEmpty());
            QVERIFY(!rs.Text(QStringLiteral("ClientName")).isEmpty());
            rs = c.Execute(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
            QCOMPARE(rs.RowCount(), 3);
            QCOMPARE(rs.Fields(QStringLiteral("BeginHour")).AsInt(), 6);

            // The start-up schema statements add the columns once and can run at every start.
            for (int run = 0; run < 2; ++run) {
                for (const char *col : {"ActivateShowCompanyWT", "ActivateCashierMultipleDiscount",
                                        "ActivateCashierUserNameSubreport",
                                        "ActivateCashierSeqORNumber", "ActivateORVersion2"}) {
                    // QString::arg fills both %1 places with the column name. The first run adds
                    // the column; in the second SYS.columns must already list it, since SQLite
                    // refuses to add the same column twice.
                    c.Execute(QStringLiteral("USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns "
                                             "WHERE name = N'%1' AND "
                                             "OBJECT_ID = OBJECT_ID(N'Billing..TbhospitalInfo')) "
                                             "BEGIN ALTER TABLE "
                                             "BILLING..tbHospitalInfo ADD %1 varchar(10) NULL END")
                                      .arg(QLatin1String(col)));
                }
            }
            // The hospital row is older than the columns, so they are NULL in it and ISNULL turns
            // that into 0.
            rs = c.Execute(QStringLiteral(
                    "SELECT ISNULL(ActivateShowCompanyWT,0) AS ActivateShowCompanyWT, "
                    "ISNULL(ActivateCashierMultipleDiscount,0) "
                    "as ActivateCashierMultipleDiscount, "
                    "ISNULL(ActivateCashierUserNameSubreport,0) as "
                    "ActivateCashierUserNameSubreport, ISNULL(ActivateCashierSeqORNumber,0) as "
                    "ActivateCashierSeqORNumber, "
                    "ISNULL(ActivateORVersion2,0) as ActivateORVersion2 FROM "
                    "BILLING..TBHOSPITALINFO"));
            QCOMPARE(rs.RowCount(), 1);
            QCOMPARE(rs.Fields(QStringLiteral("ActivateCashierSeqORNumber")).AsInt(), 0);
            c.Execute(QStringLiteral(
                    "update billing..tbHospitalInfo set ActivateCashierSeqORNumber = '1'"));
        }
        // Reopening keeps the data (no second demo load) and the added column.
        Connection again;
        again.Open(cs);
        QCOMPARE(again.Execute(QStringLiteral("select count(*) from billing..tbCashShift"))
                         .Fields(0)
                         .AsInt(),
                 3);
        QCOMPARE(again
                         .Execute(QStringLiteral(
                                 "select ActivateCashierSeqORNumber from billing..tbHospitalInfo"))
                         .Fields(0)
                         .AsInt(),
                 1);
    }

    // A data folder made by an older program gets the columns a newer schema declares.
    void olderFolderGetsNewColumns()
    {
        QTemporaryDir dir;
        const QString cs
                = QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path());
        {
            Connection c;
            c.Open(cs);
        }
        sqlite3 *raw = nullptr;
        QCOMPARE(
                sqlite3_open(dir.filePath(QStringLiteral("BILLING.db")).toUtf8().constData(), &raw),
                SQLITE_OK);
        db::RegisterEmbeddedFunctions(raw); // the indexes' CI collation
        // Takes away a column the current schema declares and empties tbEmbeddedSchema, so the
        // next open meets a file that has neither the column nor those records.
        QCOMPARE(sqlite3_exec(raw,
                              "ALTER TABLE tbCashOptions DROP COLUMN ViewReceipt; DELETE FROM "
                              "tbEmbeddedSchema",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        Connection again;
        again.Open(cs);
        Recordset rs = again.Execute(
                QStringLiteral("select ViewReceipt, RowLimit from billing..tbCashOptions"));
        QCOMPARE(rs.RowCount(), 1);
        // The column is back and reads false in a row that was there before it; RowLimit still 10
        // shows that the row itself was kept.
        QCOMPARE(rs.Fields(QStringLiteral("ViewReceipt")).AsBool(), false);
        QCOMPARE(rs.Fields(QStringLiteral("RowLimit")).AsInt(), 10);
    }

    // A folder an older build wrote in WAL mode keeps its data and moves to the rollback
    // journal, which commits across the files atomically.
    void walFolderMovesToTheRollbackJournal()
    {
        QTemporaryDir dir;
        const QString cs = QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path());
        {
            Connection c;
            c.Open(cs);
        }
        sqlite3 *raw = nullptr;
        QCOMPARE(
                sqlite3_open(dir.filePath(QStringLiteral("Station.db")).toUtf8().constData(), &raw),
                SQLITE_OK);
        // WAL mode is stored in the database file and outlasts the handle, so the server meets it
        // at the next open. The row in tbOld is what must survive the change of journal.
        QCOMPARE(sqlite3_exec(raw,
                              "PRAGMA journal_mode=WAL; CREATE TABLE tbOld (x); INSERT INTO "
                              "tbOld VALUES (1)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        Connection c;
        // SQLite cannot leave WAL mode while another connection has the file open, so the first
        // try must end in an error. Its text is compared word for word, and a new wording has to
        // be changed here too.
        try {
            c.Open(cs); // the other program still has it open
            QFAIL("the open should have been refused");
        } catch (const DbError &e) {
            QCOMPARE(e.Description(),
                     QStringLiteral("Station.db is open in another program that "
                                    "uses an older journal. Close that program "
                                    "and try again."));
        }
        sqlite3_close(raw);
        // The same Connection object is used again, so a refused open must leave it fit for
        // another try.
        c.Open(cs);
        auto &reopened = *dynamic_cast<SqliteBackend *>(c.backend());
        for (const QString &name : SqliteBackend::DatabaseNames())
            QCOMPARE(
                    reopened.runNative(QStringLiteral("PRAGMA %1.journal_mode").arg(name.toLower()))
                            .Fields(0)
                            .AsString(),
                    QStringLiteral("delete"));
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from Station..tbOld")).Fields(0).AsInt(),
                 1);
    }

    // The server's own transactions meet the in-process wait check; opening never does.
    void serverTransactionsMeetTheWaitCheck()
    {
        QTemporaryDir dir;
        Connection common;
        common.Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
        auto save = OpenLike(common);
        save->BeginTrans();
        // The table is empty here, but the DELETE still takes SQLite's write lock, and save keeps
        // it until the rollback.
        save->Execute(QStringLiteral("DELETE FROM billing..tbCashShift"));
        auto stand = OpenLike(common);
        QVERIFY(stand->IsOpen());
        // Both connections belong to this one thread, so waiting for the lock could not end: the
        // holder would get no chance to roll back. The call must fail with an error number of its
        // own instead.
        try {
            server::LoadDemoData(*stand);
            QFAIL("loading demo data should have been refused");
        } catch (const DbError &e) {
            QCOMPARE(e.Number(), errors::WouldWaitInProcess);
        }
        save->RollbackTrans();
        server::LoadDemoData(*stand);
    }

    // Texts the adapter cannot adapt by tokens have their SQLite form written beside them;
    // every such form must run on the embedded server's tables.
    void exactStatementsPrepare()
    {
        QTemporaryDir dir;
        Connection c;
        c.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(dir.path()));
        auto *embedded = dynamic_cast<SqliteBackend *>(c.backend());
        QVERIFY(embedded);
        for (const auto &[tsql, sqlite] : ExactStatements()) {
            sqlite3_stmt *stmt = nullptr;
            const QByteArray text = sqlite.toUtf8();
            // Preparing compiles the text against the real tables, so an unknown table or column
            // shows up, but runs nothing and needs no parameter values.
            const int rc
                    = sqlite3_prepare_v2(embedded->handle(), text.constData(), -1, &stmt, nullptr);
            // Comes before the check because QVERIFY2 leaves the function when it fails; after a
            // failed prepare stmt is null, which sqlite3_finalize accepts.
            sqlite3_finalize(stmt);
            QVERIFY2(rc == SQLITE_OK, qPrintable(tsql + QStringLiteral(" -> ") + sqlite));
        }
    }

    void installationSettings()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("cashier.ini"));
        {
            // The braces close the file, and so write it out, before LoadFrom() reads it.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Database]\nBackend=embedded\nDataFolder=data\nDemo=true\n");
        }
        auto s = settings::InstallationSettings::LoadFrom(ini);
        QVERIFY(s.IsEmbedded());
        // A relative DataFolder counts from the folder of the ini file, not from the working
        // directory.
        QCOMPARE(s.DataFolder(), dir.filePath(QStringLiteral("data")));
        QCOMPARE(s.ConnectionString(),
                 QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                         .arg(dir.filePath(QStringLiteral("data"))));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The quotes hold the semicolons together as one value and are not part of the string
            // read back.
            f.write("[Database]\nBackend=ODBC\nConnectionString=\"DRIVER={FreeTDS};SERVER=db;UID="
                    "cashier;PWD=x\"\n");
        }
        s = settings::InstallationSettings::LoadFrom(ini);
        QVERIFY(!s.IsEmbedded());
        QCOMPARE(s.ConnectionString(),
                 QStringLiteral("DRIVER={FreeTDS};SERVER=db;UID=cashier;PWD=x"));
    }
};

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(tst_server)
#include "tst_server.moc"
