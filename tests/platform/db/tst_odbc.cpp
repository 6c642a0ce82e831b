// The ODBC back end, for real, on Debian's SQLite ODBC driver: statement texts go
// unchanged, values are bound, transactions and the error list work.
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using namespace db;

// The tests share one database file, and tables made by one are still there for the next. Each
// test therefore opens its own Connection and creates a table under a name no other test uses.
class tst_odbc : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled by initTestCase, which Qt Test runs before the other slots. It points into m_dir,
    // whose folder is removed with the test object.
    QString m_cs;

private slots:
    // A QSKIP in this slot skips the whole class, so a machine without the drivers reports skipped
    // tests and not failures.
    void initTestCase()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed (libqt6sql6-odbc)");
        // Qt's plugin is only the upper layer. The SQLite driver below it is looked up at this
        // fixed x86_64 path, so other architectures skip too.
        if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so")))
            QSKIP("The SQLite ODBC driver is not installed (libsqliteodbc)");
        // DRIVER names the library file itself, so no data source or driver entry has to be
        // registered on the machine.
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
        // The name is a null variant that still carries the string type, so the binding knows its
        // type even without a value.
        c.Execute(QStringLiteral("INSERT INTO tbPeople (Code, Name, Amount) VALUES (?, ?, ?)"),
                  {QStringLiteral("2"), QVariant(QMetaType(QMetaType::QString)), 0});
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT * FROM tbPeople WHERE Code = ?"),
                                       {QStringLiteral("1")});
        QCOMPARE(rs.RecordCount(), 1);
        // Column lookup ignores case: the table has Name and Amount, asked for here as name and
        // AMOUNT.
        QCOMPARE(rs.Text(QStringLiteral("name")),
                 QStringLiteral("O'Brien'); DROP TABLE tbPeople; --"));
        QCOMPARE(rs.Number(QStringLiteral("AMOUNT")), 12.5);
        rs = c.OpenRecordset(QStringLiteral("SELECT * FROM tbPeople ORDER BY Code"));
        // Both rows are still there, so the DROP TABLE inside the first name was stored as text
        // and not run.
        QCOMPARE(rs.RecordCount(), 2);
        // A new recordset stands on its first row, so one step reaches code 2, whose null name
        // reads as an empty string. The next step passes the last row and sets Eof.
        rs.MoveNext();
        QCOMPARE(rs.Text(QStringLiteral("Name")), QString());
        rs.MoveNext();
        QVERIFY(rs.Eof());
    }

    // Each value goes with its own type: Currency as its exact decimal, numbers as
    // numbers, dates as dates, Booleans as bits; a text whole, NUL and all.
    void valuesAreBoundByType()
    {
        Connection c;
        c.Open(m_cs);
        c.Execute(QStringLiteral("CREATE TABLE tbTyped (Amount numeric, Rate float, Qty integer, "
                                 "Stamp timestamp, Flag bit, Code varchar(10))"));
        // Cut at the NUL, this text would become 0001, exactly the Code stored below, and the
        // later count would silently match a row it should not.
        const QString withNul = QStringLiteral("0001") + QChar(0) + QStringLiteral("X");
        c.Execute(QStringLiteral("INSERT INTO tbTyped VALUES (?, ?, ?, ?, ?, ?)"),
                  {QVariant::fromValue(Currency::FromRaw(12345678)), 2.5, 7,
                   QDateTime(QDate(2026, 12, 21), QTime(14, 5)), true, QStringLiteral("0001")});
        // SQLite's typeof reports how a value is stored, which shows more than reading the value
        // back.
        Recordset rs = c.Execute(
                QStringLiteral("SELECT Amount, typeof(Amount) AS AmountType, typeof(Rate) AS "
                               "RateType, typeof(Qty) AS QtyType, Stamp, Flag FROM tbTyped"));
        QCOMPARE(rs.Text(QStringLiteral("Amount")), QStringLiteral("1234.5678"));
        // A numeric column in SQLite turns a decimal text into a real, so real is expected here
        // even if the amount travels as text.
        QCOMPARE(rs.Text(QStringLiteral("AmountType")), QStringLiteral("real"));
        QCOMPARE(rs.Text(QStringLiteral("RateType")), QStringLiteral("real"));
        QCOMPARE(rs.Text(QStringLiteral("QtyType")), QStringLiteral("integer"));
        QCOMPARE(rs.Fields(QStringLiteral("Stamp")).AsDate(),
                 QDateTime(QDate(2026, 12, 21), QTime(14, 5)));
        QCOMPARE(rs.Fields(QStringLiteral("Flag")).AsBool(), true);
        // Drivers may cut a bound text at a NUL: such a text is refused, never cut.
        QVERIFY_THROWS_EXCEPTION(
                DbError,
                c.Execute(QStringLiteral("SELECT COUNT(*) FROM tbTyped WHERE Code = ?"),
                          {withNul}));
        // value(0) gives a default entry when the list is empty, so a missing error fails the
        // check instead of crashing.
        QVERIFY(c.Errors().value(0).Description.contains(QLatin1String("NUL")));
    }

    void transactions()
    {
        Connection c;
        c.Open(m_cs);
        // Created before BeginTrans, so the rollback undoes the first insert but leaves the table
        // for the second.
        c.Execute(QStringLiteral("CREATE TABLE tbTrans (Code varchar(10))"));
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO tbTrans VALUES (?)"), {QStringLiteral("gone")});
        c.RollbackTrans();
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO tbTrans VALUES (?)"), {QStringLiteral("kept")});
        c.CommitTrans();
        Recordset rs = c.Execute(QStringLiteral("SELECT Code FROM tbTrans"));
        // One row proves both halves: the rolled back insert is gone and the committed one stayed.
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
        // A statement that succeeds empties the list, so Errors describes the latest call and not
        // earlier failures.
        c.Execute(QStringLiteral("SELECT 1"));
        QVERIFY(c.Errors().isEmpty());

        Connection bad;
        // The driver path does not exist, so Open must throw. The password is there to check that
        // the connection string does not leak into the error text.
        QVERIFY_THROWS_EXCEPTION(
                DbError, bad.Open(QStringLiteral("DRIVER=/nonexistent/driver.so;PWD=secret")));
        QVERIFY(!bad.IsOpen());
        QVERIFY(!bad.Errors().first().Description.contains(QLatin1String("secret")));
    }
};

// No GUI is needed, but QSqlDatabase relies on the QCoreApplication this macro creates to load its
// driver plugins.
QTEST_GUILESS_MAIN(tst_odbc)
#include "tst_odbc.moc"
