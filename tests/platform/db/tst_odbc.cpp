// The ODBC back end, for real, on Debian's SQLite ODBC driver: statement texts go
// unchanged, values are bound, transactions and the error list work.
#include "platform/db/Connection.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using namespace db;

class tst_odbc : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_cs;

private slots:
    void initTestCase()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed (libqt6sql6-odbc)");
        if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so")))
            QSKIP("The SQLite ODBC driver is not installed (libsqliteodbc)");
        m_cs = QStringLiteral(
                       "DRIVER=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=%1;")
                       .arg(m_dir.filePath(QStringLiteral("odbc.db")));
    }

    void bindingAndRecordsets()
    {
        Connection c;
        c.Open(m_cs);
        QVERIFY(!c.IsEmbedded());
        c.Execute(QStringLiteral(
                "CREATE TABLE tbPeople (Code varchar(10), Name varchar(50), Amount numeric)"));
        // A value with an apostrophe and a would-be injection goes in as data.
        c.Execute(
                QStringLiteral("INSERT INTO tbPeople (Code, Name, Amount) VALUES (?, ?, ?)"),
                {QStringLiteral("1"), QStringLiteral("O'Brien'); DROP TABLE tbPeople; --"), 12.5});
        c.Execute(QStringLiteral("INSERT INTO tbPeople (Code, Name, Amount) VALUES (?, ?, ?)"),
                  {QStringLiteral("2"), QVariant(QMetaType(QMetaType::QString)), 0});
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT * FROM tbPeople WHERE Code = ?"),
                                       {QStringLiteral("1")});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Text(QStringLiteral("name")),
                 QStringLiteral("O'Brien'); DROP TABLE tbPeople; --"));
        QCOMPARE(rs.Number(QStringLiteral("AMOUNT")), 12.5);
        rs = c.OpenRecordset(QStringLiteral("SELECT * FROM tbPeople ORDER BY Code"));
        QCOMPARE(rs.RecordCount(), 2);
        rs.MoveNext();
        QCOMPARE(rs.Text(QStringLiteral("Name")), QString());
        rs.MoveNext();
        QVERIFY(rs.Eof());
    }

    void transactions()
    {
        Connection c;
        c.Open(m_cs);
        c.Execute(QStringLiteral("CREATE TABLE tbTrans (Code varchar(10))"));
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO tbTrans VALUES (?)"), {QStringLiteral("gone")});
        c.RollbackTrans();
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO tbTrans VALUES (?)"), {QStringLiteral("kept")});
        c.CommitTrans();
        Recordset rs = c.Execute(QStringLiteral("SELECT Code FROM tbTrans"));
        QCOMPARE(rs.RowCount(), 1);
        QCOMPARE(rs.Text(QStringLiteral("Code")), QStringLiteral("kept"));
    }

    void errorList()
    {
        Connection c;
        c.Open(m_cs);
        QVERIFY_THROWS_EXCEPTION(DbError, c.Execute(QStringLiteral("SELECT * FROM tbMissing")));
        QCOMPARE(c.Errors().size(), 1);
        QCOMPARE(c.Errors().first().Source, QStringLiteral("ODBC"));
        QVERIFY(c.Errors().first().Description.contains(QLatin1String("tbMissing")));
        c.Execute(QStringLiteral("SELECT 1"));
        QVERIFY(c.Errors().isEmpty());

        Connection bad;
        QVERIFY_THROWS_EXCEPTION(
                DbError, bad.Open(QStringLiteral("DRIVER=/nonexistent/driver.so;PWD=secret")));
        QVERIFY(!bad.IsOpen());
        QVERIFY(!bad.Errors().first().Description.contains(QLatin1String("secret")));
    }
};

QTEST_GUILESS_MAIN(tst_odbc)
#include "tst_odbc.moc"
