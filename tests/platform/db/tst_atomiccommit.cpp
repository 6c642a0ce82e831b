// Commits over several database files are atomic: a program killed at any moment
// leaves every transaction wholly there or wholly absent, and every file sound. Also:
// the program's own readers never wait on a large open save.
#include "platform/db/Connection.h"
#include "platform/db/SqliteBackend.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace db;

namespace {

QString connectionString(const QString &folder)
{
    return QStringLiteral("Provider=Embedded;Data Source=%1").arg(folder);
}

SqliteBackend &embedded(Connection &c)
{
    return *dynamic_cast<SqliteBackend *>(c.backend());
}

QStringList databases(int files)
{
    return SqliteBackend::DatabaseNames().mid(0, files);
}

void createTables(Connection &c, int files)
{
    for (const QString &name : databases(files))
        embedded(c).runNative(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.tbCommitLoop (K "
                                             "INTEGER, Pad TEXT)")
                                      .arg(name.toLower()));
}

// The child: one transaction after another, each writing one row (numbered on from the
// last one kept) to each of the files, until it is killed.
int commitLoop(const QString &folder, int files)
{
    Connection c;
    c.Open(connectionString(folder));
    const QString pad(300, QLatin1Char('x'));
    const qint64 first
            = c.Execute(QStringLiteral("SELECT COALESCE(MAX(K), 0) FROM BILLING..tbCommitLoop"))
                      .Fields(0)
                      .AsInt()
            + 1;
    for (qint64 k = first;; ++k) {
        c.BeginTrans();
        for (const QString &name : databases(files))
            c.Execute(
                    QStringLiteral("INSERT INTO %1..tbCommitLoop (K, Pad) VALUES (?, ?)").arg(name),
                    {k, pad});
        c.CommitTrans();
        if (k == first) {
            fputs("committing\n", stdout);
            fflush(stdout);
        }
    }
}

} // namespace

class tst_atomiccommit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void killedDuringCommits_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("two files") << 2;
        QTest::newRow("seven files") << 7;
    }

    void killedDuringCommits()
    {
        QFETCH(int, files);
        const QString folder = m_dir.filePath(QStringLiteral("kill-%1").arg(files));
        {
            Connection c;
            c.Open(connectionString(folder));
            createTables(c, files);
        }
        qint64 committed = 0;
        for (int kill = 0; kill < 20; ++kill) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--commit-loop"), folder, QString::number(files)});
            QVERIFY2(child.waitForReadyRead(20000), "the child did not start committing");
            std::this_thread::sleep_for(
                    std::chrono::milliseconds(QRandomGenerator::global()->bounded(5, 60)));
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished(10000));

            Connection c;
            c.Open(connectionString(folder));
            QList<qint64> counts;
            for (const QString &name : databases(files)) {
                const QString lower = name.toLower();
                QCOMPARE(embedded(c)
                                 .runNative(QStringLiteral("PRAGMA %1.integrity_check").arg(lower))
                                 .Fields(0)
                                 .AsString(),
                         QStringLiteral("ok"));
                // Transactions 1 to n, each once: none half there, none lost.
                Recordset rs = c.Execute(
                        QStringLiteral("SELECT COUNT(*) AS N, COUNT(DISTINCT K) AS D, "
                                       "COALESCE(MAX(K), 0) AS High FROM %1..tbCommitLoop")
                                .arg(name));
                const qint64 n = rs.Fields(QStringLiteral("N")).AsInt();
                QCOMPARE(rs.Fields(QStringLiteral("D")).AsInt(), n);
                QCOMPARE(rs.Fields(QStringLiteral("High")).AsInt(), n);
                QVERIFY(n > committed);
                counts << n;
            }
            for (qint64 n : counts)
                QVERIFY2(n == counts.first(),
                         qPrintable(QStringLiteral("kill %1: rows per file differ").arg(kill + 1)));
            committed = counts.first();
        }
        QVERIFY(committed > 0);
    }

    // The save keeps a transaction of several megabytes open (more than the page cache);
    // the common connection reads the same files without waiting at all.
    void readsNeverWaitOnALargeOpenSave()
    {
        const QString folder = m_dir.filePath(QStringLiteral("large"));
        Connection common;
        common.Open(connectionString(folder));
        createTables(common, 2);
        common.Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbCommitLoop (K) VALUES (0)"));
        embedded(common).setBusyTimeout(0); // any wait fails the read at once

        auto save = OpenLike(common);
        save->BeginTrans();
        const QString pad(4000, QLatin1Char('p'));
        for (int k = 1; k <= 2500; ++k) // about 10 MB
            save->Execute(
                    QStringLiteral("INSERT INTO BILLING..tbCommitLoop (K, Pad) VALUES (?, ?)"),
                    {k, pad});
        save->Execute(QStringLiteral("UPDATE PATIENT_DATA..tbCommitLoop SET K = 1"));

        // What the common connection sees: BILLING's row count and PATIENT_DATA's value.
        auto seen = [&common] {
            return QPair<qint64, qint64>(
                    common.Execute(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCommitLoop"))
                            .Fields(0)
                            .AsInt(),
                    common.Execute(QStringLiteral("SELECT K FROM PATIENT_DATA..tbCommitLoop"))
                            .Fields(0)
                            .AsInt());
        };
        QCOMPARE(seen(), (QPair<qint64, qint64>(0, 0)));
        save->CommitTrans();
        QCOMPARE(seen(), (QPair<qint64, qint64>(2500, 1)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--commit-loop") == 0)
        return commitLoop(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    QCoreApplication app(argc, argv);
    tst_atomiccommit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomiccommit.moc"
