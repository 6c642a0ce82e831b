// The write-fault hook and its runner on a small save: a receipt head and its lines in
// two tables, and the series it advances.
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/WriteFault.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace db;
using namespace db::testing;

// Lets the fault kind be a column type, so that one test can run for a full disk and for a lost
// server.
Q_DECLARE_METATYPE(db::testing::FaultKind)

class tst_writefault : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_cs;
    // The outside view: it stays open for all tests and takes no part in a save. What it counts is
    // therefore what has been committed, and a write through it shows whether a lock was left.
    std::unique_ptr<Connection> m_common;

    // A table name cannot be bound as a parameter, so it is put into the text. The callers pass
    // fixed names.
    int count(const QString &table)
    {
        return m_common->Execute(QStringLiteral("select count(*) from %1").arg(table))
                .Fields(0)
                .AsInt();
    }
    int nextNumber()
    {
        return m_common->Execute(QStringLiteral("select NextOR from billing..tbFaultSeries"))
                .Fields(0)
                .AsInt();
    }

    // Five writes: the head, two line calls, the series, the commit.
    static void writeReceipt(Connection &c)
    {
        // Reading the number is not a write, so it does not count among the five.
        const int number = c.Execute(QStringLiteral("select NextOR from billing..tbFaultSeries"))
                                   .Fields(0)
                                   .AsInt();
        const QString orNumber = QStringLiteral("OR%1").arg(number);
        c.Execute(
                QStringLiteral("insert into billing..tbFaultHead (ORNumber, Total) values (?, 0)"),
                {orNumber});
        // The amounts travel as text, so 25.50 reaches the call with both decimals and without
        // passing through a double.
        for (const char *amount : {"100.00", "25.50"}) {
            ProcedureCall call(QStringLiteral("BILLING..spFault_SaveLine"));
            call.Text(orNumber).Number(QLatin1String(amount));
            c.Execute(call);
        }
        // The series moves after the lines, inside the caller's transaction. If the save is rolled
        // back, the number goes back with it and is used again.
        c.Execute(QStringLiteral("update billing..tbFaultSeries set NextOR = NextOR + 1"));
    }

    // The sound save: one transaction on its own connection; any failure is rolled back
    // and its message kept, even when the rollback fails too.
    bool save(QString *message)
    {
        // A fresh connection for each save, so that a connection broken by a fault is not carried
        // into the next attempt.
        auto c = OpenLike(*m_common);
        try {
            c->BeginTrans();
            writeReceipt(*c);
            // The commit stands inside the try because it can fail like any other write, and is
            // then handled in the same way.
            c->CommitTrans();
            return true;
        } catch (const DbError &e) {
            // The rollback can throw as well, on a lost server for example. Its error is swallowed
            // so that the caller gets the first one, which says why the save failed.
            try {
                if (c->InTransaction())
                    c->RollbackTrans();
            } catch (const DbError &) {
            }
            *message = e.Description();
            return false;
        }
    }

    void clearTables()
    {
        m_common->Execute(QStringLiteral("delete from billing..tbFaultHead"));
        m_common->Execute(QStringLiteral("delete from billing..tbFaultLines"));
        // The series row is set back, not deleted. It is inserted once in initTestCase, and the
        // reads of NextOR need it to be there.
        m_common->Execute(QStringLiteral("update billing..tbFaultSeries set NextOR = 1"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cs = QStringLiteral("Provider=Embedded;Data Source=%1").arg(m_dir.path());
        m_common = std::make_unique<Connection>();
        m_common->Open(m_cs);
        // The tables are created in the backend's own SQL, with billing.name, while the saves use
        // billing..name through Execute. The cast fails if the connection string led to another
        // backend.
        auto *embedded = dynamic_cast<SqliteBackend *>(m_common->backend());
        QVERIFY(embedded);
        embedded->runNative(QStringLiteral(
                "CREATE TABLE billing.tbFaultHead (ORNumber varchar(20) PRIMARY KEY, "
                "Total DECIMAL(19,4))"));
        embedded->runNative(QStringLiteral("CREATE TABLE billing.tbFaultLines (ORNumber "
                                           "varchar(20), Line int, Amount DECIMAL(19,4))"));
        embedded->runNative(QStringLiteral("CREATE TABLE billing.tbFaultSeries (NextOR int)"));
        embedded->runNative(QStringLiteral("INSERT INTO billing.tbFaultSeries VALUES (1)"));
        // Two statements inside the server: still one write of the caller.
        ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spFault_SaveLine"), 2, [](ProcedureContext &ctx) {
                    // The line number is the count of lines the receipt already has plus one, so
                    // the two calls give 1 and 2. The receipt number is passed twice because each
                    // marker takes its own value.
                    ctx.Exec(QStringLiteral("INSERT INTO billing.tbFaultLines (ORNumber, Line, "
                                            "Amount) SELECT ?, COUNT(*) + 1, ? FROM "
                                            "billing.tbFaultLines WHERE ORNumber = ?"),
                             {ctx.Text(0), ctx.Number(1), ctx.Text(0)});
                    // Adds to the head row, so the head must be inserted before its lines, or this
                    // update matches nothing. Starting from 0, the total goes to 100 and then to
                    // 125.5.
                    ctx.Exec(QStringLiteral("UPDATE billing.tbFaultHead SET Total = Total + ? "
                                            "WHERE ORNumber = ?"),
                             {ctx.Number(1), ctx.Text(0)});
                });
    }

    // Qt Test calls this before every test function and every data row, so each starts with empty
    // tables and NextOR at 1.
    void init() { clearTables(); }
    // The fault belongs to the process and not to a connection. Disarming here, which also happens
    // after a failed check, keeps it from striking in the next test.
    void cleanup() { WriteFault::Disarm(); }
    // Closes the connection while the temporary directory still exists.
    void cleanupTestCase() { m_common.reset(); }

    // Each statement is judged by its text alone. The rows go from plain verbs to texts where such
    // a verb is present but means nothing.
    void whatIsAWrite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("writes");
        QTest::newRow("select") << "select * from tbItems where Code = ?" << false;
        QTest::newRow("insert") << "INSERT INTO tbItems (Code) VALUES (?)" << true;
        QTest::newRow("update, lower case") << "update tbItems set Name = ?" << true;
        QTest::newRow("delete") << "Delete From tbItems" << true;
        // Starts like a read but creates a table, so looking at the first word is not enough.
        QTest::newRow("select into") << "SELECT * INTO #tmp FROM tbItems" << true;
        // The text does not tell what a procedure does, so running one counts as a write.
        QTest::newRow("procedure by text") << "exec BILLING..spX ?" << true;
        // The changing verb stands deep inside a batch, behind a condition, and must still be
        // found.
        QTest::newRow("schema change") << "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns "
                                          "WHERE name = N'X') BEGIN ALTER TABLE BILLING..tbA ADD "
                                          "X varchar(10) NULL END"
                                       << true;
        // The doubled quote in 'it''s an insert' stays inside the string. A scanner that ended the
        // string there would take insert for a command.
        QTest::newRow("word in a string")
                << "select 'delete', 'it''s an insert' from tbItems where x = 'update'" << false;
        // Names in brackets or double quotes are skipped like strings.
        QTest::newRow("quoted names") << "select [Update], \"Drop\" from tbItems" << false;
        QTest::newRow("comments") << "-- insert\nselect 1 /* drop table x */" << false;
        // Verbs count as whole words only, so LastUpdate and DeletedBy are names.
        QTest::newRow("part of a name") << "select LastUpdate, DeletedBy from tbItems" << false;
    }

    void whatIsAWrite()
    {
        QFETCH(QString, sql);
        QFETCH(bool, writes);
        QCOMPARE(IsDataChanging(sql), writes);
    }

    void writesAreCountedAndRecordedInOrder()
    {
        auto c = OpenLike(*m_common);
        ProcedureRegistry::Instance().StartRecording();
        // Counts the writes without making one fail, so the save runs to its end.
        WriteFault::CountOnly();
        c->BeginTrans();
        writeReceipt(*c);
        // A read between the writes, with a changing verb in a string. It must leave the count at
        // 5, and so must the start of the transaction.
        c->Execute(QStringLiteral("select 'insert' from billing..tbFaultHead"));
        c->CommitTrans();
        QCOMPARE(WriteFault::Writes(), 5);
        QVERIFY(!WriteFault::Fired());
        ProcedureRegistry::Instance().StopRecording();

        // The list can still be read after the recording has stopped.
        const QList<WriteInfo> writes = ProcedureRegistry::Instance().RecordedWrites();
        QCOMPARE(writes.size(), 5);
        // The order of writeReceipt: head, two lines, series, commit. The two statements inside
        // each procedure call do not show up on their own.
        const QList<WriteKind> kinds {WriteKind::Statement, WriteKind::Procedure,
                                      WriteKind::Procedure, WriteKind::Statement,
                                      WriteKind::Commit};
        for (int i = 0; i < writes.size(); ++i) {
            QCOMPARE(writes[i].What, kinds[i]);
            // Writes are numbered from 1, the same numbers that FailAt and CallAt take.
            QCOMPARE(writes[i].Index, i + 1);
        }
        QVERIFY(writes[0].Text.startsWith(QLatin1String("insert into billing..tbFaultHead")));
        QCOMPARE(writes[0].Params, QVariantList {QStringLiteral("OR1")});
        QCOMPARE(writes[2].Text, QStringLiteral("BILLING..spFault_SaveLine"));
        QCOMPARE(writes[2].Params, (QVariantList {QStringLiteral("OR1"), QStringLiteral("25.50")}));
        QCOMPARE(writes[4].Text, QStringLiteral("COMMIT TRANSACTION"));
        // The effect is the save's, nothing more: the hook only counted.
        QCOMPARE(count(QStringLiteral("billing..tbFaultLines")), 2);
        // 100.00 and 25.50, added once each by the procedure.
        QCOMPARE(m_common->Execute(QStringLiteral("select Total from billing..tbFaultHead"))
                         .Fields(0)
                         .AsDouble(),
                 125.5);
    }

    void aSoundSaveLeavesNothingAtAnyFault_data()
    {
        QTest::addColumn<FaultKind>("kind");
        QTest::newRow("full disk") << FaultKind::DiskFull;
        QTest::newRow("lost server") << FaultKind::LostServer;
    }

    void aSoundSaveLeavesNothingAtAnyFault()
    {
        QFETCH(FaultKind, kind);
        bool saved = false;
        QString message;
        QList<int> failedWrites;
        FaultRunOptions options;
        options.Kind = kind;
        // The start for an attempt: empty tables, the series at 1, and no message left from an
        // earlier failure that a check could mistake for a new one.
        options.Prepare = [&] {
            clearTables();
            message.clear();
        };
        // A failed QVERIFY inside a lambda leaves only that lambda. The runner has to ask whether
        // the test has failed, or it would go on with the remaining faults.
        options.Stop = [] { return QTest::currentTestFailed(); };
        const int writes = RunFailingEachWrite(
                [&] { saved = save(&message); },
                [&](const FaultRun &run) {
                    QVERIFY(!run.Escaped);
                    // Nothing holds a lock: the common connection writes at once.
                    m_common->Execute(QStringLiteral("update billing..tbFaultSeries set NextOR "
                                                     "= NextOR"));
                    // Two outcomes and nothing between: after a fault no row exists and the number
                    // is unchanged, without one the whole receipt is there.
                    if (run.Faulted()) {
                        failedWrites << run.Write;
                        QVERIFY(!saved);
                        QVERIFY(run.Raised);
                        // The message kept by save must be that of the injected fault, not that of
                        // a rollback that failed after it.
                        QCOMPARE(message, run.Raised->Description);
                        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 0);
                        QCOMPARE(count(QStringLiteral("billing..tbFaultLines")), 0);
                        QCOMPARE(nextNumber(), 1);
                    } else {
                        QVERIFY(saved);
                        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 1);
                        QCOMPARE(count(QStringLiteral("billing..tbFaultLines")), 2);
                        QCOMPARE(nextNumber(), 2);
                    }
                },
                options);
        QCOMPARE(writes, 5);
        // Every write had its turn to fail, once and in order, the commit included.
        QCOMPARE(failedWrites, (QList<int> {1, 2, 3, 4, 5}));
        QCOMPARE(WriteFault::Armed(), false);
    }

    void theRunnerFindsASaveThatLeavesWorkBehind()
    {
        // Without a transaction every write stays: from the second fault on, the head
        // and lines written before it are left behind, and the error escapes.
        QList<int> leftBehind;
        FaultRunOptions options;
        options.Prepare = [&] { clearTables(); };
        const int writes = RunFailingEachWrite(
                [&] {
                    auto c = OpenLike(*m_common);
                    writeReceipt(*c);
                },
                [&](const FaultRun &run) {
                    // The attempt without a fault saves everything here too, so it says nothing
                    // about leftovers.
                    if (!run.Faulted())
                        return;
                    // Nothing in this save catches the error, so it reaches the runner, with the
                    // same number as the one raised.
                    QVERIFY(run.Escaped);
                    QCOMPARE(run.Escaped->Number, run.Raised->Number);
                    QCOMPARE(run.Escaped->Source, QStringLiteral("Embedded"));
                    if (count(QStringLiteral("billing..tbFaultHead")) > 0)
                        leftBehind << run.Write;
                },
                options);
        // Four and not five, because without a transaction there is no commit.
        QCOMPARE(writes, 4);
        // Fault 1 hits the insert of the head itself, so nothing is left. From fault 2 on the head
        // is already stored, and it stays.
        QCOMPARE(leftBehind, (QList<int> {2, 3, 4}));
    }

    void aLostServerFailsEveryLaterCommand()
    {
        auto c = OpenLike(*m_common);
        c->BeginTrans();
        // Counting starts here, so the insert of A is write 1 and passes, and the insert of B is
        // write 2 and fails.
        WriteFault::FailAt(2, FaultKind::LostServer);
        c->Execute(QStringLiteral("insert into billing..tbFaultHead (ORNumber) values ('A')"));
        QVERIFY_THROWS_EXCEPTION(
                DbError,
                c->Execute(QStringLiteral("insert into billing..tbFaultHead (ORNumber) "
                                          "values ('B')")));
        // Kept for comparison, because the failed read below must report the same loss.
        const Error lost = c->Errors().value(0);
        QCOMPARE(lost.Number,
                 WriteFault::ErrorFor(FaultKind::LostServer, QStringLiteral("Embedded")).Number);
        // Disarming ends the fault but does not repair this connection. It stays lost until it is
        // opened again.
        WriteFault::Disarm();
        // Reads and the rollback fail too; the server has dropped the transaction, so the
        // common connection writes at once and sees nothing of it.
        QVERIFY_THROWS_EXCEPTION(DbError, c->Execute(QStringLiteral("select 1")));
        QCOMPARE(c->Errors().value(0).Description, lost.Description);
        QVERIFY_THROWS_EXCEPTION(DbError, c->RollbackTrans());
        m_common->Execute(
                QStringLiteral("insert into billing..tbFaultHead (ORNumber) values ('C')"));
        // Only C is there: A was in the dropped transaction and B was never written.
        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 1);
        // Opened again, the connection works.
        c->Open(m_cs);
        QCOMPARE(c->Execute(QStringLiteral("select count(*) from billing..tbFaultHead"))
                         .Fields(0)
                         .AsInt(),
                 1);
    }

    // Files out of reach from a write on: every connection's commands and every open fail,
    // the rollback too, until they are back; then each connection works again at its next
    // command, without being opened by hand, and the failed transaction left nothing.
    void unreachableFilesLastUntilTheyAreBack()
    {
        auto c = OpenLike(*m_common);
        c->BeginTrans();
        WriteFault::FailAt(2, FaultKind::Unreachable);
        c->Execute(QStringLiteral("insert into billing..tbFaultHead (ORNumber) values ('A')"));
        QVERIFY_THROWS_EXCEPTION(
                DbError,
                c->Execute(QStringLiteral("insert into billing..tbFaultHead (ORNumber) "
                                          "values ('B')")));
        // Files out of reach are reported with the same error as a lost server, so callers need no
        // second case for them.
        const Error lost = WriteFault::ErrorFor(FaultKind::LostServer, QStringLiteral("Embedded"));
        QVERIFY_THROWS_EXCEPTION(DbError, c->RollbackTrans());
        // The rollback threw, yet the connection no longer counts itself in a transaction.
        // Otherwise it could not be used again once the files are back.
        QVERIFY(!c->InTransaction());
        QVERIFY_THROWS_EXCEPTION(DbError, m_common->Execute(QStringLiteral("select 1")));
        QCOMPARE(m_common->Errors().value(0).Description, lost.Description);
        // Asked a second time to show that the state lasts and is not used up by the first
        // failure.
        QVERIFY_THROWS_EXCEPTION(DbError, m_common->Execute(QStringLiteral("select 1")));
        QVERIFY_THROWS_EXCEPTION(DbError, OpenLike(*m_common));
        // A connection that was never open before takes the same path through Open and must fail
        // too.
        Connection fresh;
        QVERIFY_THROWS_EXCEPTION(DbError, fresh.Open(m_cs));

        WriteFault::MakeReachable();
        // The insert of A was part of the transaction that broke, so the table is empty.
        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 0);
        c->Execute(QStringLiteral("insert into billing..tbFaultHead (ORNumber) values ('C')"));
        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 1);

        // Taken away between two commands, and back.
        WriteFault::MakeUnreachable();
        QVERIFY_THROWS_EXCEPTION(DbError, c->Execute(QStringLiteral("select 1")));
        // A failed start opens no transaction, so there is nothing to roll back afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, c->BeginTrans());
        WriteFault::MakeReachable();
        QString message;
        QVERIFY(save(&message));
        // C from above and the receipt just saved.
        QCOMPARE(count(QStringLiteral("billing..tbFaultHead")), 2);
    }

    void aTestFunctionRunsAtTheChosenWrite()
    {
        // At the third write (the second line) the first two are in the open transaction
        // only; when the function returns, the save goes on.
        WriteInfo seen;
        // Starts at -1, a value that no count can give, so a function that was not called cannot
        // pass for a count of 0.
        int headsSeenOutside = -1;
        // Runs in the middle of the save, while its transaction is open. The count goes through
        // the common connection, which must be able to read then without waiting for the save.
        WriteFault::CallAt(3, [&](const WriteInfo &info) {
            seen = info;
            headsSeenOutside = count(QStringLiteral("billing..tbFaultHead"));
        });
        QString message;
        QVERIFY2(save(&message), qPrintable(message));
        QVERIFY(WriteFault::Fired());
        // The hook did its work, but calling a function is not a fault, so no error is recorded
        // and save returns true.
        QVERIFY(!WriteFault::Raised());
        QCOMPARE(seen.What, WriteKind::Procedure);
        QCOMPARE(seen.Index, 3);
        QCOMPARE(seen.Params, (QVariantList {QStringLiteral("OR1"), QStringLiteral("25.50")}));
        // The head was already inserted at that moment but not committed, so another connection
        // saw none.
        QCOMPARE(headsSeenOutside, 0);
        // The write at which the function was called still took place after it: both lines are
        // stored.
        QCOMPARE(count(QStringLiteral("billing..tbFaultLines")), 2);
        QCOMPARE(nextNumber(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_writefault)
#include "tst_writefault.moc"
