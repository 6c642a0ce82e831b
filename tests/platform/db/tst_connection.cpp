// The database layer on the embedded back end: statements, record sets, procedure
// calls, transactions across two connections and the in-process wait check.
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/WriteFault.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <thread>

using namespace db;

// Nearly all tests open the same data folder through m_cs and call createFixture() first, which
// gives them an empty tbItems whatever ran before. Tests about locking open a second connection
// with OpenLike() for the program's own save, or a raw sqlite3 handle to play another program. The
// two cases differ: a clash inside the program fails at once, while a foreign lock is waited for
// up to a timeout.
class tst_connection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once by initTestCase(); the folder it names goes away with m_dir.
    QString m_cs;

    // Tables are the server's business: created in SQLite's own dialect, as the schema files do.
    void createFixture(Connection &c)
    {
        // runNative() belongs to the SQLite back end alone, hence the cast; on any other back end
        // it gives null and the check stops here.
        auto *embedded = dynamic_cast<SqliteBackend *>(c.backend());
        QVERIFY(embedded);
        // IF NOT EXISTS is needed because the table stays in the shared folder from one test to
        // the next. The CI collation on Code and DT on PostDate carry the comparison rules that
        // later tests rely on.
        embedded->runNative(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS billing.tbItems (Code varchar(10) COLLATE CI "
                "PRIMARY KEY, Name varchar(50), Amount DECIMAL(19,4), Posted BIT, "
                "PostDate DATETIME COLLATE DT)"));
        // Rows left by earlier tests would upset the counts and clash with reused codes such as
        // T1.
        c.Execute(QStringLiteral("DELETE FROM billing..tbItems"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cs = QStringLiteral("Provider=Embedded;Data Source=%1")
                       .arg(m_dir.filePath(QStringLiteral("data")));
        // The 3 is the number of arguments a call must bring; procedureCalls() tries one fewer
        // than needed and one too many. The handler stays registered for the whole run.
        ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spTest_AddItem"), 3, [](ProcedureContext &ctx) {
                    // Inside a handler the SQL uses SQLite's own database.table form, with one dot
                    // instead of the server's two.
                    ctx.Exec(QStringLiteral("INSERT INTO billing.tbItems (Code, Name, Amount) "
                                            "VALUES (?, ?, ?)"),
                             {ctx.Text(0), ctx.Text(1), ctx.Number(2)});
                    ctx.AddRecordset(
                            ctx.Query(QStringLiteral("SELECT COUNT(*) AS N FROM billing.tbItems")));
                    // The output and the return value are fixed numbers, 1 and 7, so the caller
                    // can tell them from each other.
                    ctx.SetOutput(QStringLiteral("@Count"), 1);
                    ctx.SetReturnValue(7);
                });
    }

    // Runs first on the shared folder, so the files it finds were made by this Open.
    void openCreatesTheSevenDatabases()
    {
        Connection c;
        c.Open(m_cs);
        QVERIFY(c.IsOpen());
        QVERIFY(c.IsEmbedded());
        QCOMPARE(c.DefaultDatabase(), QStringLiteral("BILLING"));
        // The mixed case of the names matters on file systems that tell "Station.db" from
        // "STATION.db".
        for (const char *name : {"BILLING", "PATIENT_DATA", "BUILD_FILE", "PASSWORD", "Station",
                                 "INVENTORY", "accounting"})
            QVERIFY2(QFile::exists(
                             m_dir.filePath(QStringLiteral("data/%1.db").arg(QLatin1String(name)))),
                     name);
        c.Close();
        QVERIFY(!c.IsOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("select 1")));
        // value(0) gives a default entry when the list is empty, so a missing error fails the
        // comparison instead of reading past the end.
        QCOMPARE(c.Errors().value(0).Number, errors::NotOpen);
    }

    void statementsRecordsetsAndFields()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // Unqualified names resolve in BILLING; names and key texts compare as the server does.
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code, Name, Amount, Posted, PostDate) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {QStringLiteral("a1"), QStringLiteral("O'Brien"), 12.5, true,
                   QDateTime(QDate(2026, 12, 21), QTime(14, 5))});
        // The upper-case table name must reach the same table. The empty QVariant stores NULL,
        // which is read back further down.
        c.Execute(QStringLiteral("INSERT INTO TBITEMS (Code, Name, Amount) VALUES (?, ?, ?)"),
                  {QStringLiteral("b2"), QVariant(), 0.1});
        QCOMPARE(c.RecordsAffected(), 1);

        // The row was stored as "a1", yet "A1  " finds it: letter case and trailing blanks do not
        // count in a key.
        Recordset rs = c.OpenRecordset(
                QStringLiteral("select * from BILLING..tbItems where Code = ? order by Code"),
                {QStringLiteral("A1  ")});
        QCOMPARE(rs.RecordCount(), 1);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(QStringLiteral("name")).AsString(), QStringLiteral("O'Brien"));
        QCOMPARE(rs.Fields(QStringLiteral("Amount")).AsDouble(), 12.5);
        QCOMPARE(rs.Fields(QStringLiteral("Posted")).AsBool(), true);
        // A BIT column reads as the word "True" when taken as text, not as "1".
        QCOMPARE(rs.Fields(QStringLiteral("Posted")).AsString(), QStringLiteral("True"));
        QVERIFY(rs.Fields(QStringLiteral("PostDate")).IsDate());
        // Stored as 14:05, shown month first on a 12-hour clock and without leading zeros in the
        // hour.
        QCOMPARE(rs.Fields(QStringLiteral("PostDate")).AsString(),
                 QStringLiteral("12/21/2026 2:05:00 PM"));
        // A wrong column name throws; it does not read as an empty value.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.Fields(QStringLiteral("NoSuchColumn")));
        rs.MoveNext();
        QVERIFY(rs.Eof());

        // NULL reads as the empty text, 0 and false.
        rs = c.OpenRecordset(QStringLiteral("select * from tbItems where Code = 'B2'"));
        QCOMPARE(rs.Fields(QStringLiteral("Name")).AsString(), QString());
        QCOMPARE(rs.Fields(QStringLiteral("Posted")).AsBool(), false);
        QCOMPARE(rs.Fields(QStringLiteral("PostDate")).AsDouble(), 0.0);

        // Money sums are exact to ten-thousandths.
        for (int i = 0; i < 9; ++i)
            c.Execute(QStringLiteral("INSERT INTO tbItems (Code, Amount) VALUES (?, ?)"),
                      {QStringLiteral("c%1").arg(i), 0.1});
        // Nine rows c0 to c8 and b2 make ten times 0.1. Plain double addition gives
        // 0.9999999999999999, so the text "1" needs exact decimal sums. Row a1 with its 12.5 stays
        // outside the condition.
        rs = c.Execute(QStringLiteral(
                "select SUM(Amount) AS Total from tbItems where Code like 'c%' or Code = 'b2'"));
        QCOMPARE(rs.Fields(QStringLiteral("Total")).AsString(), QStringLiteral("1"));

        // A server-side cursor does not know its count.
        rs = c.OpenRecordset(QStringLiteral("select * from tbItems"), {}, CursorLocation::Server);
        // -1 stands for "unknown" here, though the table has 11 rows by now; code that loops up to
        // RecordCount() needs a client cursor.
        QCOMPARE(rs.RecordCount(), -1);

        // Errors carry number, source and description; the list clears on the next command.
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("select * from tbNoSuchTable")));
        QCOMPARE(c.Errors().size(), 1);
        QCOMPARE(c.Errors().first().Source, QStringLiteral("Embedded"));
        QVERIFY(c.Errors().first().Description.contains(QLatin1String("tbNoSuchTable")));
        // Any command that succeeds empties the list, so errors must be read before the next
        // statement.
        c.Execute(QStringLiteral("select 1"));
        QVERIFY(c.Errors().isEmpty());
        // Parameters must match the markers.
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("select ?"), {1, 2}));
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("select ?, ?"), {1}));
        // The reason is the server's alone; the statement goes with the error apart.
        try {
            // The key a1 is taken by the first insert. A try block is used because both parts of
            // the exception are looked at, and QFAIL leaves the test if no exception comes.
            c.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES (?)"), {QStringLiteral("a1")});
            QFAIL("a second a1 was taken");
        } catch (const DbError &e) {
            QVERIFY2(e.Description().startsWith(QLatin1String("UNIQUE constraint failed")),
                     qPrintable(e.Description()));
            QVERIFY2(!e.Description().contains(QLatin1String("INSERT")), qPrintable(e.Description()));
            QVERIFY2(e.Statement().startsWith(QLatin1String("INSERT INTO")), qPrintable(e.Statement()));
        }
    }

    // A connection lost while its data folder is out of reach opens again once it is back,
    // to the same data: the folder is never made afresh in its absence.
    void aLostConnectionReopensToTheSameData()
    {
        // A folder of its own, because it is moved away while the test runs.
        const QString folder = m_dir.filePath(QStringLiteral("away"));
        const QString moved = m_dir.filePath(QStringLiteral("moved"));
        const QString cs = QStringLiteral("Provider=Embedded;Data Source=%1").arg(folder);
        Connection c;
        c.Open(cs);
        createFixture(c);
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('KEPT')"));
        // Makes the next write fail as if the server were lost. The DELETE is that write, so it
        // must leave the row KEPT in place.
        testing::WriteFault::FailAt(1, testing::FaultKind::LostServer);
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("DELETE FROM tbItems")));
        // Disarmed before the folder moves, so that the failures below come from the missing
        // folder and not from the injected fault.
        testing::WriteFault::Disarm();
        QVERIFY(QDir().rename(folder, moved));
        // The statement first tries to open the lost connection again, and that fails while the
        // folder is away.
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("select 1")));
        QVERIFY_THROWS_EXCEPTION(DbError, OpenLike(c));
        // An ordinary Open creates a missing folder. Doing that here would leave a new, empty
        // database in the way when the real folder is moved back.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(c.IsOpen()); // still to be opened again
        QVERIFY(QDir().rename(moved, folder));
        // No Open is called: the statement itself reopens the connection. Finding KEPT shows both
        // that this is the old data and that the failed DELETE removed nothing.
        QCOMPARE(c.Execute(QStringLiteral("select Code from tbItems")).Fields(0).AsString(),
                 QStringLiteral("KEPT"));
    }

    void datesCompareAsDatesInAnyTextForm()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // The three rows take three forms on purpose: a QDateTime, a month-first text and an ISO
        // text with a time.
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code, PostDate) VALUES (?, ?)"),
                  {QStringLiteral("D1"), QDateTime(QDate(2026, 12, 21), QTime(0, 0))});
        // The program writes dates as "mm/dd/yyyy" texts too.
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code, PostDate) VALUES (?, ?)"),
                  {QStringLiteral("D2"), QStringLiteral("01/05/2027")});
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code, PostDate) VALUES (?, ?)"),
                  {QStringLiteral("D3"), QStringLiteral("2026-12-30 08:00:00")});
        // A month-first text has to equal the value that was stored from a QDateTime at midnight.
        Recordset rs = c.Execute(QStringLiteral("select Code from tbItems where PostDate = ?"),
                                 {QStringLiteral("12/21/2026")});
        QCOMPARE(rs.RowCount(), 1);
        QCOMPARE(rs.Text(QStringLiteral("Code")), QStringLiteral("D1"));
        // The upper bound is written without a leading zero and must still be understood.
        rs = c.Execute(QStringLiteral("select Code, PostDate from tbItems where PostDate between ? "
                                      "and ? order by PostDate"),
                       {QStringLiteral("12/21/2026"), QStringLiteral("1/31/2027")});
        QCOMPARE(rs.RowCount(), 3);
        QStringList order;
        for (; !rs.Eof(); rs.MoveNext())
            order << rs.Text(QStringLiteral("Code"));
        // In order of time: 12/21/2026, 12/30/2026, 01/05/2027. Compared as plain text,
        // "01/05/2027" would come before "2026-12-30".
        QCOMPARE(order,
                 (QStringList {QStringLiteral("D1"), QStringLiteral("D3"), QStringLiteral("D2")}));
        rs = c.Execute(QStringLiteral("select PostDate from tbItems where Code = 'D2'"));
        // Month first: "01/05/2027" is the 5th of January, not the 1st of May.
        QCOMPARE(rs.Fields(QStringLiteral("PostDate")).AsDate(),
                 QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
    }

    void writingThroughARecordset()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // A query that finds nothing still gives a record set that can take a new row, provided it
        // is opened with an optimistic lock.
        Recordset rs = c.OpenRecordset(
                QStringLiteral("select * from billing..tbItems where Code = ?"),
                {QStringLiteral("N1")}, CursorLocation::Client, LockType::Optimistic);
        QVERIFY(rs.Eof());
        // AddNew starts the row, SetField fills it and Update stores it; columns not set, such as
        // Name, are left out.
        rs.AddNew();
        rs.SetField(QStringLiteral("Code"), QStringLiteral("N1"));
        rs.SetField(QStringLiteral("Amount"), 5);
        rs.Update();
        rs = c.OpenRecordset(QStringLiteral("select * from billing..tbItems where Code = ?"),
                             {QStringLiteral("n1")}, CursorLocation::Client, LockType::Optimistic);
        QVERIFY(!rs.Eof());
        // Without AddNew before it, SetField changes the current row, so Update alters N1 and adds
        // nothing.
        rs.SetField(QStringLiteral("Name"), QStringLiteral("changed"));
        rs.Update();
        // Read back with a separate statement, to check the database and not the record set's own
        // copy.
        QCOMPARE(c.Execute(QStringLiteral("select Name from tbItems where Code = 'N1'"))
                         .Text(QStringLiteral("Name")),
                 QStringLiteral("changed"));
        // Opened without a lock type, a record set is read-only.
        Recordset ro = c.OpenRecordset(QStringLiteral("select * from tbItems"));
        QVERIFY_THROWS_EXCEPTION(DbError, ro.AddNew());
    }

    void procedureCalls()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        ProcedureRegistry::Instance().StartRecording();
        // Spelled with another case and with "dbo", the name must still find the procedure
        // registered as BILLING..spTest_AddItem.
        ProcedureCall call(QStringLiteral("billing.dbo.SPTEST_ADDITEM"));
        // Arguments go by position: the handler reads them as 0, 1 and 2 in the order they are
        // added here.
        call.Text(QStringLiteral("P1")).Text(QStringLiteral("x")).Number(QStringLiteral("2.50"));
        ProcedureResult r = c.Execute(call);
        QCOMPARE(r.First().Fields(QStringLiteral("N")).AsInt(), 1);
        // The handler set "@Count"; the lookup ignores both the "@" and the letter case.
        QCOMPARE(r.Output(QStringLiteral("count")).toInt(), 1);
        QCOMPARE(r.ReturnValue.toInt(), 7);

        // Wrong counts fail as the server would, and unknown names too.
        ProcedureCall few(QStringLiteral("BILLING..spTest_AddItem"));
        // One argument where three are required.
        few.Text(QStringLiteral("P2"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(few));
        QCOMPARE(c.Errors().first().Number, errors::ParameterMissing);
        ProcedureCall many(QStringLiteral("BILLING..spTest_AddItem"));
        many.Text(QStringLiteral("a"))
                .Text(QStringLiteral("b"))
                .Text(QStringLiteral("c"))
                .Text(QStringLiteral("d"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(many));
        QCOMPARE(c.Errors().first().Number, errors::TooManyArguments);
        // A name that was never registered gets an error number of its own, apart from those for
        // wrong argument counts.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 c.Execute(ProcedureCall(QStringLiteral("BILLING..spNothing"))));
        QCOMPARE(c.Errors().first().Number, errors::NoSuchProcedure);

        // Recording keeps every call, in order, with its values and their kinds.
        const QList<RecordedCall> calls = ProcedureRegistry::Instance().StopRecording();
        // One call that worked and three that failed: a call is recorded even when it is refused.
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[0].Name, QStringLiteral("billing.dbo.SPTEST_ADDITEM"));
        // A number is kept as the text it was given, so "2.50" does not turn into 2.5. The name
        // above is likewise kept as written.
        QCOMPARE(calls[0].Values,
                 (QList<ProcValue> {{ValueKind::Text, QStringLiteral("P1")},
                                    {ValueKind::Text, QStringLiteral("x")},
                                    {ValueKind::Number, QStringLiteral("2.50")}}));
        // The normalised form drops the database and the letter case, which is what lets differing
        // spellings meet.
        QCOMPARE(ProcedureRegistry::NormalisedName(QStringLiteral("BILLING..spX")),
                 ProcedureRegistry::NormalisedName(QStringLiteral("spx")));
    }

    // Group commas and outer blanks are dropped, and a text that is not wholly a number gives 0,
    // so "12abc" is 0 and not 12. The last row is 77 characters long, to show that length does not
    // cut a number short.
    void numbersInACall_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("grouped") << "1,234.50" << 1234.5;
        QTest::newRow("blanks around") << " 2.5 " << 2.5;
        QTest::newRow("signs") << "+5" << 5.0;
        QTest::newRow("negative fraction") << "-.25" << -0.25;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "12abc" << 0.0;
        QTest::newRow("two signs") << "+-5" << 0.0;
        QTest::newRow("long") << QString(70, QLatin1Char('0')) + QStringLiteral("1,001.5")
                              << 1001.5;
    }

    void numbersInACall()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        // Registered again for each data row, so registering a name twice must be allowed. The
        // handler merely hands its argument back as an output.
        ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spTest_Number"), 1, [](ProcedureContext &ctx) {
                    ctx.SetOutput(QStringLiteral("Value"), ctx.Number(0));
                });
        Connection c;
        c.Open(m_cs);
        ProcedureCall call(QStringLiteral("BILLING..spTest_Number"));
        call.Number(text);
        QCOMPARE(c.Execute(call).Output(QStringLiteral("Value")).toDouble(), number);
    }

    void rollbackAcrossTwoConnections()
    {
        Connection common;
        common.Open(m_cs);
        createFixture(common);
        // Opens a second connection to the same data, as the program does for a save.
        auto save = OpenLike(common);
        save->BeginTrans();
        save->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('T1')"));
        // The other connection reads without waiting and does not see the open work.
        QCOMPARE(common.Execute(QStringLiteral("select count(*) as N from tbItems"))
                         .Fields(0)
                         .AsInt(),
                 0);
        // A write of the common connection would wait on the save's transaction: it fails at once,
        // naming the statement, and writes nothing.
        try {
            // Both connections live on this one thread. Waiting here would block the very code
            // that has to end the save's transaction, so refusing at once is the only way out.
            common.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('ORPHAN')"));
            QFAIL("the write should have been refused");
        } catch (const DbError &e) {
            QCOMPARE(e.Number(), errors::WouldWaitInProcess);
            QVERIFY(e.Description().contains(QLatin1String("ORPHAN")));
        }
        // Starting a transaction needs the same lock, so it is refused like the write.
        QVERIFY_THROWS_EXCEPTION(DbError, common.BeginTrans());
        save->RollbackTrans();
        QCOMPARE(common.Execute(QStringLiteral("select count(*) as N from tbItems"))
                         .Fields(0)
                         .AsInt(),
                 0);

        save->BeginTrans();
        save->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('T2')"));
        save->CommitTrans();
        // Just T2 is there: T1 was rolled back and ORPHAN was never written.
        QCOMPARE(common.Execute(QStringLiteral("select count(*) as N from tbItems"))
                         .Fields(0)
                         .AsInt(),
                 1);
        // Now the common connection writes again.
        common.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('T3')"));
        // The transaction ended with the first commit; a second one has nothing to commit and
        // throws.
        QVERIFY_THROWS_EXCEPTION(DbError, save->CommitTrans());
    }

    // A transaction that locks as it writes holds only the files it wrote: another
    // connection of the program writes any other file meanwhile, never one it wrote.
    void transactionLockingAsWritten_data()
    {
        // The enum travels as an int, which QtTest can hold in a column as it is, and is cast back
        // at BeginTrans.
        QTest::addColumn<int>("locks");
        QTest::addColumn<bool>("otherFileWritten");
        QTest::newRow("every file at once") << int(Connection::Locks::AllAtOnce) << false;
        QTest::newRow("as written") << int(Connection::Locks::AsWritten) << true;
    }
    void transactionLockingAsWritten()
    {
        QFETCH(int, locks);
        QFETCH(bool, otherFileWritten);
        Connection common;
        common.Open(m_cs);
        createFixture(common);
        // The probe table sits in PASSWORD, a different file from the BILLING one that holds
        // tbItems.
        dynamic_cast<SqliteBackend *>(common.backend())
                ->runNative(QStringLiteral("CREATE TABLE IF NOT EXISTS password.tbLockProbe (Code "
                                           "varchar(10))"));
        // The table outlives the first data row, so it is emptied for the second.
        common.Execute(QStringLiteral("DELETE FROM PASSWORD..tbLockProbe"));
        auto save = OpenLike(common);
        save->BeginTrans(Connection::Locks(locks));
        save->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('T1')"));
        // True only for the in-process refusal. Any other database error counts as not refused,
        // which is why the probe's rows are also counted after the commit.
        auto refused = [&](const QString &sql) {
            try {
                common.Execute(sql);
                return false;
            } catch (const DbError &e) {
                return e.Number() == errors::WouldWaitInProcess;
            }
        };
        // The save has written to BILLING, so this is refused in both modes.
        QVERIFY(refused(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('ORPHAN')")));
        // PASSWORD was not touched by the save: it is locked under AllAtOnce and free under
        // AsWritten.
        QCOMPARE(!refused(QStringLiteral("INSERT INTO PASSWORD..tbLockProbe (Code) VALUES ('P')")),
                 otherFileWritten);
        save->CommitTrans();
        QCOMPARE(common.Execute(QStringLiteral("select count(*) as N from tbItems")).Fields(0).AsInt(),
                 1);
        QCOMPARE(common.Execute(QStringLiteral("select count(*) as N from PASSWORD..tbLockProbe"))
                         .Fields(0)
                         .AsInt(),
                 otherFileWritten ? 1 : 0);
    }

    void closingRollsBackAnOpenTransaction()
    {
        Connection common;
        common.Open(m_cs);
        createFixture(common);
        {
            // The inner block destroys the connection with its transaction still open, without a
            // Close or a RollbackTrans.
            auto save = OpenLike(common);
            save->BeginTrans();
            save->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('LOST')"));
        }
        QCOMPARE(common.Execute(QStringLiteral("select count(*) from tbItems")).Fields(0).AsInt(),
                 0);
        // Succeeds only if the lock was released too, not merely the row undone.
        common.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('FREE')"));
    }

    void anotherProgramsWriterIsWaitedFor()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // Another program (a raw SQLite connection) holds the write lock for a moment.
        sqlite3 *other = nullptr;
        // A raw handle is unknown to the program's in-process check, so it behaves as another
        // program would.
        QCOMPARE(
                sqlite3_open(m_dir.filePath(QStringLiteral("data/BILLING.db")).toUtf8().constData(),
                             &other),
                SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock straight away. The table is a plain one because
        // collations such as CI are registered for each connection, and this handle has none.
        QCOMPARE(sqlite3_exec(other,
                              "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS tbOther (x); INSERT "
                              "INTO tbOther VALUES (1)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // The commit has to come from another thread, as this one is blocked in the INSERT below.
        // The default busy timeout must be longer than these 300 ms.
        std::thread releaser([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('MINE')"));
        // Joined before the handle is closed, since the thread still uses it; a std::thread
        // destroyed while joinable would also end the program.
        releaser.join();
        sqlite3_close(other);
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from tbItems")).Fields(0).AsInt(), 1);
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from tbOther")).Fields(0).AsInt(), 1);
    }

    void aWriterHeldPastTheTimeoutSaysAnotherProgramIsSaving()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // Cut to 200 ms so the test need not sit through the default wait.
        dynamic_cast<SqliteBackend *>(c.backend())->setBusyTimeout(200);
        sqlite3 *other = nullptr;
        QCOMPARE(
                sqlite3_open(m_dir.filePath(QStringLiteral("data/BILLING.db")).toUtf8().constData(),
                             &other),
                SQLITE_OK);
        // Nothing releases this lock while the INSERT waits, so the wait is bound to run out.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            c.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('LATE')"));
            QFAIL("the write should have timed out");
        } catch (const DbError &e) {
            // LockTimeout and not WouldWaitInProcess: the holder is no connection of the program,
            // so waiting was worthwhile and a retry may succeed.
            QCOMPARE(e.Number(), errors::LockTimeout);
            QCOMPARE(
                    e.Description(),
                    QStringLiteral("Another program is saving to the database. Please try again."));
        }
        // Reading still works while the other program has not committed.
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from tbItems")).Fields(0).AsInt(), 0);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The same statement goes through once the lock is gone: a timeout does not spoil the
        // connection.
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('LATE')"));
    }

    // The save's own connection (and any other) opens and reads while a transaction of the
    // program is open; only its writes are refused.
    void openingWhileATransactionIsOpen()
    {
        Connection common;
        common.Open(m_cs);
        createFixture(common);
        auto save = OpenLike(common);
        save->BeginTrans();
        save->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('OPEN')"));
        // Opening must not need a write lock, or it would fail here while the save holds every
        // file.
        auto second = OpenLike(common);
        QVERIFY(second->IsOpen());
        // The uncommitted row OPEN stays invisible to the other connection.
        QCOMPARE(second->Execute(QStringLiteral("select count(*) from tbItems")).Fields(0).AsInt(),
                 0);
        QVERIFY_THROWS_EXCEPTION(
                DbError,
                second->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('X')")));
        QCOMPARE(second->Errors().value(0).Number, errors::WouldWaitInProcess);
        save->CommitTrans();
        // The statement refused above now works, on the same connection and without reopening it.
        second->Execute(QStringLiteral("INSERT INTO tbItems (Code) VALUES ('X')"));
    }

    // A text is bound whole: a NUL inside it is part of the value, never its end.
    void textWithANulIsBoundWhole()
    {
        Connection c;
        c.Open(m_cs);
        createFixture(c);
        // Six characters: "0001", the NUL and "X". Cut at the NUL, it would equal the stored code.
        const QString withNul = QStringLiteral("0001") + QChar(0) + QStringLiteral("X");
        c.Execute(QStringLiteral("INSERT INTO tbItems (Code, Name) VALUES (?, ?)"),
                  {QStringLiteral("0001"), withNul});
        // Expects no match; a value bound only up to the NUL would find the row 0001.
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from tbItems where Code = ?"), {withNul})
                         .Fields(0)
                         .AsInt(),
                 0);
        // The pattern asks for a NUL as the third character, where the code has a "0".
        QCOMPARE(c.Execute(QStringLiteral("select count(*) from tbItems where Code like ?"),
                           {QStringLiteral("00") + QChar(0) + QStringLiteral("%")})
                         .Fields(0)
                         .AsInt(),
                 0);
        // All six characters come back, so reading keeps the NUL as well as binding does.
        QCOMPARE(c.Execute(QStringLiteral("select Name from tbItems")).Fields(0).AsString(),
                 withNul);
    }

    // LIKE folds letter case for all of Unicode, as the CI collation compares.
    void likeFoldsCaseBeyondAscii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Spanish") << QStringLiteral("ÑOÑO") << QStringLiteral("ñoño") << true;
        QTest::newRow("Cyrillic prefix")
                << QStringLiteral("ИВАНОВ") << QStringLiteral("иван%") << true;
        QTest::newRow("Greek inside") << QStringLiteral("ΣΟΦΙΑ") << QStringLiteral("%οφ%") << true;
        // "Ñ" takes two bytes in UTF-8, yet "_" has to stand for the whole letter.
        QTest::newRow("one letter, two bytes")
                << QStringLiteral("PEÑA") << QStringLiteral("pe_a") << true;
        QTest::newRow("other letter") << QStringLiteral("PENA") << QStringLiteral("peña") << false;
        // In the pattern this is 10\%, so the percent sign must be matched literally; the next row
        // shows that "100" no longer fits.
        QTest::newRow("escaped percent") << QStringLiteral("10%") << QStringLiteral("10\\%") << true;
        QTest::newRow("escaped percent is literal")
                << QStringLiteral("100") << QStringLiteral("10\\%") << false;
        QTest::newRow("escaped underscore")
                << QStringLiteral("A_B") << QStringLiteral("a\\_b") << true;
        QTest::newRow("escaped underscore is literal")
                << QStringLiteral("AXB") << QStringLiteral("a\\_b") << false;
        // The first "%" takes nothing, "san" takes SAN, and the second "%" must swallow "TOS SANT"
        // before "iago" fits the end.
        QTest::newRow("backtracking")
                << QStringLiteral("SANTOS SANTIAGO") << QStringLiteral("%san%iago") << true;
        // The text runs out after "san"; a "%" at the end cannot make up for the missing "to".
        QTest::newRow("longer pattern")
                << QStringLiteral("SAN") << QStringLiteral("santo%") << false;
    }

    void likeFoldsCaseBeyondAscii()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        Connection c;
        c.Open(m_cs);
        // Run with an escape clause first, which all rows can take, as patterns without a
        // backslash are not changed by it.
        Recordset rs = c.Execute(
                QStringLiteral("select case when ? like ? escape '\\' then 1 else 0 end"),
                {text, pattern});
        QCOMPARE(rs.Fields(0).AsInt() == 1, matches);
        rs = c.Execute(QStringLiteral("select case when ? like ? then 1 else 0 end"),
                       {text, pattern});
        // Without the clause a backslash no longer escapes, so the expected results of those rows
        // do not apply.
        if (!pattern.contains(QLatin1Char('\\')))
            QCOMPARE(rs.Fields(0).AsInt() == 1, matches);
        // A NULL operand gives NULL, neither true nor false, as SQL requires.
        QVERIFY(c.Execute(QStringLiteral("select ? like ?"), {QVariant(), pattern})
                        .Fields(0)
                        .IsNull());
    }

    void serverClock()
    {
        Connection c;
        c.Open(m_cs);
        // The pin is static, so it holds for every connection in the process and not for c alone.
        ServerClock::Pin(QDateTime(QDate(2026, 3, 4), QTime(21, 30)));
        // getdate and datepart are the server's functions, which SQLite lacks, and the column
        // names come without AS; the layer must handle both.
        Recordset rs = c.Execute(QStringLiteral(
                "select getdate() ServerDate, datepart(hour, getdate()) ServerHour"));
        QCOMPARE(rs.Fields(QStringLiteral("ServerDate")).AsDate(),
                 QDateTime(QDate(2026, 3, 4), QTime(21, 30)));
        QCOMPARE(rs.Fields(QStringLiteral("ServerHour")).AsInt(), 21);
        // Lets the clock run again for whatever follows in the same process.
        ServerClock::Reset();
    }
};

// The guiless main sets up a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_connection)
#include "tst_connection.moc"
