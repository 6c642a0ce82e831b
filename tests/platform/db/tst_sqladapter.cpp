/*
 * Checks how T-SQL texts are rewritten into steps for SQLite, and how the SQL functions and the CI
 * collation registered on a connection behave. The adapt and refuse tables look only at the
 * rewritten text or at the DbError raised, so the tables they name need not exist. The remaining
 * tests mostly execute against in-memory databases that init() builds anew and cleanup() closes,
 * with run() adapting a text first and runNative() bypassing the adapter. Both end in runSteps(),
 * which returns the rows and leaves the error text and column names in members for the test to
 * check afterwards.
 */
#include "platform/db/DbError.h"
#include "platform/db/ServerClock.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/SqlFunctions.h"

#include <QSysInfo>
#include <QtTest>
#include <sqlite3.h>

using db::AdaptedStatement;

namespace {

// Flattens the steps into one text per step, so a whole adaptation is compared as a string list
// and a mismatch in kind, order or wording shows up in a single QCOMPARE. A write lock on
// billing's tbA, for example, reads "lock billing.tbA".
QStringList describe(const QList<AdaptedStatement> &steps)
{
    QStringList out;
    for (const AdaptedStatement &s : steps) {
        switch (s.kind) {
        case AdaptedStatement::Kind::Sql:
            out << QStringLiteral("sql ") + s.sql;
            break;
        case AdaptedStatement::Kind::TakeWriteLock:
            // The multi-argument arg() fills the places in one pass, so a percent sign inside a
            // name is not taken for another place marker.
            out << QStringLiteral("lock %1.%2").arg(s.database, s.table);
            break;
        case AdaptedStatement::Kind::AddColumnIfMissing:
            // columnType holds everything after the column name, including NOT NULL, DEFAULT and
            // COLLATE, so the expected texts of the schema checks cover those clauses too.
            out << QStringLiteral("add %1.%2 %3 %4")
                            .arg(s.database, s.table, s.column, s.columnType);
            break;
        }
    }
    return out;
}

// The name fills both places marked %1, so the column looked up and the column added agree; a
// mismatch is refused, as a row in refuse_data() shows. The table is spelled differently in
// OBJECT_ID and in ALTER TABLE, so the adapter has to match the two without regard to case, and
// the expected step carries the ALTER TABLE spelling.
QString schemaCheck(const QString &column)
{
    return QStringLiteral(
                   "USE BILLING;IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'%1' AND "
                   "OBJECT_ID = OBJECT_ID(N'Billing..TbhospitalInfo')) BEGIN ALTER TABLE "
                   "BILLING..tbHospitalInfo ADD %1 varchar(10) NULL END")
            .arg(column);
}

} // namespace

// Qt Test calls the private slots in declaration order and feeds a test from the slot of the same
// name ending in _data. init() and cleanup() surround each data row as well as each plain test, so
// rows written by one test are not seen by the next. The members belong to one object that lives
// through the whole run.
class tst_SqlAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void adapt_data();
    void adapt();
    void refuse_data();
    void refuse();
    void exactStatements();

    void functions_data();
    void functions();
    void functionErrors_data();
    void functionErrors();
    void programTexts();
    void collation();
    void sequenceDraw();

private:
    // Runs a T-SQL text through the adapter on the embedded layout; the last result's
    // rows as texts ("NULL" for NULL). Sets m_error on failure.
    QList<QStringList> run(const QString &tsql, const QVariantList &params = {});
    // Runs SQLite text as it stands.
    QList<QStringList> runNative(const QString &sql);
    QList<QStringList> runSteps(const QList<AdaptedStatement> &steps, const QVariantList &params);

    // Owned by this object from init() to cleanup(), and null outside that span.
    sqlite3 *m_db = nullptr;
    // Empty after a successful run, because runSteps() clears it on entry. A text the adapter
    // refuses does not end up here: AdaptToSqlite() throws before runSteps() is reached.
    QString m_error;
    // Column names of the last executed statement that had result columns. An INSERT or UPDATE
    // leaves the previous names in place.
    QStringList m_columns;
};

void tst_SqlAdapter::init()
{
    QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK);
    // Has to come before the schema: CI is not one of SQLite's built-in collations, and CREATE
    // TABLE fails on a collation the connection does not know.
    db::RegisterEmbeddedFunctions(m_db);
    // attached in the back end's order, BILLING first, so unqualified names resolve there
    for (const char *name : {"billing", "patient_data", "build_file", "password", "station",
                             "inventory", "accounting"}) {
        // Each ':memory:' attachment is a separate, empty database. The seven stay below SQLite's
        // default limit of ten attached databases, and main gets no tables, so a bare tbCashShift
        // is not found there and the search goes on to billing.
        const QByteArray attach = QByteArray("ATTACH DATABASE ':memory:' AS ") + name;
        QCOMPARE(sqlite3_exec(m_db, attach.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Several tests rely on these values. 'Morning  ' has trailing blanks and the shifts mix upper
    // and lower case for the collation checks, the BeginHour values 6, 14 and 22 fix the order for
    // TOP, and tbCashrefNumSequence starts empty so that a draw without a row can be checked.
    const char *schema
            = "CREATE TABLE patient_data.tbHospitalInfo (Company TEXT, ClientName TEXT COLLATE CI);"
              "CREATE TABLE billing.tbCashShift (ShiftNum INTEGER, ShiftSched TEXT COLLATE CI,"
              " BeginHour INTEGER);"
              "CREATE TABLE billing.tbCashrefNumSequence (Refnum INTEGER);"
              "INSERT INTO patient_data.tbHospitalInfo VALUES ('General Hospital', 'DEMO');"
              "INSERT INTO billing.tbCashShift VALUES (1, 'Morning  ', 6), (2, 'AFTERNOON', 14),"
              " (3, 'Night', 22);";
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, schema, nullptr, nullptr, &error);
    // The text is copied and SQLite's buffer freed before the check, because a failing QVERIFY2
    // returns from the function at once. On success error stays null, which the fallback to "" and
    // sqlite3_free() both accept.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    m_error.clear();
}

// Runs even when a failed check has left the test early, so a clock pinned by programTexts() does
// not carry over into later tests. sqlite3_close() refuses to close while a prepared statement is
// still open, which is why runSteps() finalizes before it returns.
void tst_SqlAdapter::cleanup()
{
    sqlite3_close(m_db);
    m_db = nullptr;
    db::ServerClock::Reset();
}

QList<QStringList> tst_SqlAdapter::run(const QString &tsql, const QVariantList &params)
{
    return runSteps(db::AdaptToSqlite(tsql), params);
}

// Sets only the text and leaves kind at its default. runSteps() executes nothing but Sql steps, so
// this depends on that default being Sql.
QList<QStringList> tst_SqlAdapter::runNative(const QString &sql)
{
    AdaptedStatement step;
    step.sql = sql;
    return runSteps({step}, {});
}

// Executes the Sql steps in order and returns the rows of the last one that has result columns. At
// the first error it stops, fills m_error and returns no rows, so an empty list alone does not
// tell failure from an empty result; callers check m_error for that.
QList<QStringList> tst_SqlAdapter::runSteps(const QList<AdaptedStatement> &steps,
                                            const QVariantList &params)
{
    m_error.clear();
    QList<QStringList> rows;
    // Counts through params across all steps, not per statement, since one T-SQL text with a
    // single parameter list may be split into several statements. With {41} and two UPDATEs of
    // which only the first has a placeholder, the first takes 41 and the second takes nothing.
    int next = 0;
    for (const AdaptedStatement &step : steps) {
        // Lock and add-column steps are passed over, so they have no effect here. The tests that
        // care about them inspect the step list itself.
        if (step.kind != AdaptedStatement::Kind::Sql)
            continue;
        const QByteArray sql = step.sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        // Compiles only the first statement in the text and ignores any tail, which suffices
        // because the adapter delivers one statement per step. After a failure stmt is null, so
        // the early return leaves nothing to finalize.
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr)
            != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return {};
        }
        // SQLite numbers parameters from 1. Values are bound as text whatever their type, and an
        // INTEGER column converts '41' to a number when it is stored. A placeholder beyond the end
        // of params gets empty text, not NULL.
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const QByteArray value = params.value(next++).toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because value is destroyed
            // at the end of this pass while the statement runs later.
            sqlite3_bind_text(stmt, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(stmt);
        // Clearing happens once per statement with columns, before its rows are read, so a final
        // SELECT that finds nothing returns an empty list and not the rows of an earlier one.
        if (columns > 0) {
            rows.clear();
            m_columns.clear();
            for (int c = 0; c < columns; ++c)
                m_columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            // The type is asked before the text, because sqlite3_column_text() may convert the
            // value and the type is undefined after that. Numbers come back as text, so an hour of
            // 14 is compared as "14".
            for (int c = 0; c < columns; ++c)
                row << (sqlite3_column_type(stmt, c) == SQLITE_NULL
                                ? QStringLiteral("NULL")
                                : QString::fromUtf8(reinterpret_cast<const char *>(
                                        sqlite3_column_text(stmt, c))));
            rows << row;
        }
        // An error raised by an SQL function while it runs arrives here, as the code that ended
        // the stepping loop. The message is taken before any further SQLite call can replace it.
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        // Comes before the error return so that the statement is released on both paths.
        sqlite3_finalize(stmt);
        if (!m_error.isEmpty())
            return {};
    }
    return rows;
}

void tst_SqlAdapter::adapt_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("db..object") << "select * from billing..tbCashOptions"
                                << QStringList {"sql select * from billing.tbCashOptions"};
    // The database name becomes the lower-case name of the attached database and the dbo part
    // goes, while the object keeps its spelling. A.LastName must not be mistaken for a database
    // and a table.
    QTest::newRow("db.dbo.object, alias.column kept")
            << "SELECT A.LastName FROM PATIENT_DATA.dbo.tbMaster A WHERE A.HospNum = ?"
            << QStringList {
                       "sql SELECT A.LastName FROM patient_data.tbMaster A WHERE A.HospNum = ?"};
    // SQLite functions belong to the connection and not to a schema, so the qualifier is dropped
    // and the bare name is called.
    QTest::newRow("the patient database's age function")
            << "select Patient_data.dbo.fn_computeAgeInYear(BirthDate, Getdate()) as Age from "
               "Patient_data..tbmaster where HospNum = ?"
            << QStringList {"sql select fn_computeAgeInYear(BirthDate, getdate()) as Age from "
                            "patient_data.tbmaster where HospNum = ?"};
    // The call turns into a lookup subquery with the argument placed inside it. One placeholder
    // remains one placeholder in the same position, so the caller's parameter list still fits.
    QTest::newRow("the billing database's debit/credit function")
            << "SELECT Billing.dbo.fn_GetDrCr(?) AS DrCr"
            << QStringList {"sql SELECT (SELECT DRCR FROM build_file.tbCoRevenueCode WHERE "
                            "RevenueID = (?)) AS DrCr"};
    QTest::newRow("the billing database's withholding-tax function")
            << "SELECT Billing.dbo.fn_GetWithHoldingTax(?) AS WTax"
            << QStringList {"sql SELECT (SELECT WRate FROM build_file.tbCoDoctor WHERE "
                            "DoctorID = (?)) AS WTax"};
    QTest::newRow("the billing database's receipt functions")
            << "SELECT Billing.dbo.fn_GetORHospital(?) AS Amount, "
               "Billing.dbo.fn_CheckPHRevenue(?) AS isPharmacy"
            << QStringList {"sql SELECT fn_GetORHospital(?) AS Amount, fn_CheckPHRevenue(?) AS "
                            "isPharmacy"};
    QTest::newRow("the loyalty-points function under dbo alone")
            << "SELECT dbo.fn_RevenueForLoyaltyPoints(?) AS WithLoyalty FROM "
               "PATIENT_DATA..tbHospitalInfo"
            << QStringList {"sql SELECT fn_RevenueForLoyaltyPoints(?) AS WithLoyalty FROM "
                            "patient_data.tbHospitalInfo"};
    // A bracketed object name comes out in double quotes, whereas a bracketed database name is
    // mapped like a plain one. The three-part column reference has to shrink along with the table
    // name, or SQLite could not resolve it.
    QTest::newRow("four-part column, dbo alone")
            << "select Billing.DBO.tbA.Code, dbo.tbB.X from [Billing]..[tbA], dbo.tbB"
            << QStringList {"sql select billing.tbA.Code, tbB.X from billing.\"tbA\", tbB"};
    QTest::newRow("unqualified names left alone")
            << "select * from tbCashShift Order by ShiftNum"
            << QStringList {"sql select * from tbCashShift Order by ShiftNum"};
    QTest::newRow("terminal row: Left, Host_Name, [alias]")
            << "select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo"
            << QStringList {"sql select substr(host_name(), 1, 20) \"TerminalID\", * from "
                            "patient_data.tbHospitalInfo"};
    QTest::newRow("ISNULL switches")
            << "SELECT ISNULL(ActivateShowCompanyWT,0) AS ActivateShowCompanyWT, "
               "ISNULL(ActivateORVersion2,0) as ActivateORVersion2 FROM BILLING..TBHOSPITALINFO"
            << QStringList {"sql SELECT IFNULL(ActivateShowCompanyWT,0) AS ActivateShowCompanyWT, "
                            "IFNULL(ActivateORVersion2,0) as ActivateORVersion2 FROM "
                            "billing.TBHOSPITALINFO"};
    QTest::newRow("server date")
            << "Select GetDate() As CurDate from patient_Data..tbHospitalInfo"
            << QStringList {"sql Select getdate() As CurDate from patient_data.tbHospitalInfo"};
    // The bare word hour becomes a string literal, because SQLite would otherwise read it as a
    // column name.
    QTest::newRow("server hour")
            << "select getdate() ServerDate, datepart(hour, getdate()) ServerHour"
            << QStringList {
                       "sql select getdate() ServerDate, datepart('hour', getdate()) ServerHour"};
    // Style 108 gives eight characters, such as 14:07:09, which fit varchar(10), so no cutting
    // with substr() is needed. The abbreviation hh comes out as 'hour'.
    QTest::newRow("clearance time") << "Select convert(varchar(10), dateadd(hh, 1, cast(getdate() "
                                       "as datetime)),108) as Time"
                                    << QStringList {"sql Select convertdate(dateadd('hour', 1, "
                                                    "todatetime(getdate())), 108) as Time"};
    QTest::newRow("date parts and LEN")
            << "select len(Name) n, datepart(dw, D) w, DATEPART(yyyy, D) y, datepart(mi, D) m, "
               "dateadd(dd, -1, D) d, DateAdd(month, ?, D) e from billing..tbA"
            << QStringList {
                       "sql select len(Name) n, datepart('weekday', D) w, datepart('year', D) y, "
                       "datepart('minute', D) m, dateadd('day', -1, D) d, dateadd('month', ?, D) e "
                       "from billing.tbA"};
    // A cut is added only where the target is narrower than the text. Style 101 fills varchar(10)
    // exactly and style 112 fills char(8), but style 103 also yields ten characters, so varchar(5)
    // takes the first five: 05/03/2024 becomes 05/03. Plain text is cut to its declared width, and
    // nvarchar(max) is not cut at all. Converting to datetime drops the style, since todatetime()
    // is called without one.
    QTest::newRow("CAST and CONVERT")
            << "select cast(Amount as int) a, convert(varchar(10), D, 101) b, CONVERT(char(8), D, "
               "112) c, "
               "convert(varchar(5), D, 103) d, cast(Code as varchar(5)) e, convert(float, Qty) f, "
               "cast(Code as nvarchar(max)) g, convert(datetime, ?, 101) h from billing..tbA"
            << QStringList {
                       "sql select CAST(Amount AS INTEGER) a, convertdate(D, 101) b, "
                       "convertdate(D, 112) c, "
                       "substr(convertdate(D, 103), 1, 5) d, substr(CAST(Code AS TEXT), 1, 5) e, "
                       "CAST(Qty AS REAL) f, CAST(Code AS TEXT) g, todatetime(?) h from "
                       "billing.tbA"};
    // CURRENT_TIMESTAMP has to be replaced even though SQLite knows the word: SQLite's own gives
    // UTC without milliseconds and would not follow the clock that getdate() uses.
    QTest::newRow("whitelisted functions, SUBSTRING, CURRENT_TIMESTAMP")
            << "select Count(*) [RecCount], sum(Amount), upper(rtrim(Name)), substring(Name, 2, "
               "3), "
               "CURRENT_TIMESTAMP from BILLING..tbCashCardBatch"
            << QStringList {"sql select Count(*) \"RecCount\", sum(Amount), upper(rtrim(Name)), "
                            "substr(Name, 2, 3), "
                            "getdate() from billing.tbCashCardBatch"};
    // The literal contains pieces that would be rewritten or refused outside quotes, so it shows
    // that quoted text is carried over untouched. Only the N prefix goes, and the doubled quote
    // stays doubled.
    QTest::newRow("N'...' and literals untouched")
            << "select 'billing..x ISNULL( GetDate() + [a]' as T from billing..tbA where Name = "
               "N'O''Brien'"
            << QStringList {"sql select 'billing..x ISNULL( GetDate() + [a]' as T from billing.tbA "
                            "where Name = 'O''Brien'"};
    // T-SQL comments nest and SQLite's do not, so the text after the inner end mark still belongs
    // to the comment. The block leaves one blank behind, which together with the blanks around it
    // makes the three in the result.
    QTest::newRow("comments dropped")
            << "select 1 /* GetDate() /* nested */ */ from billing..tbA -- ISNULL("
            << QStringList {"sql select 1   from billing.tbA"};
    QTest::newRow("+ between columns is arithmetic")
            << "UPDATE billing..tbCashrefNumSequence set Refnum = Refnum + 1"
            << QStringList {"sql UPDATE billing.tbCashrefNumSequence set Refnum = Refnum + 1"};
    // LIMIT has to follow ORDER BY, so the count moves from the front of the query to its end.
    QTest::newRow("TOP becomes LIMIT")
            << "SELECT TOP 500 * FROM billing..tbCashORMaster ORDER BY RefNum DESC"
            << QStringList {
                       "sql SELECT * FROM billing.tbCashORMaster ORDER BY RefNum DESC LIMIT 500"};
    // The limit belongs to the subquery and must land before its closing parenthesis; outside, it
    // would cut the outer result instead.
    QTest::newRow("TOP in a subquery")
            << "select * from billing..tbA where RefNum in (select distinct top (1) RefNum from "
               "billing..tbB "
               "order by RefNum)"
            << QStringList {"sql select * from billing.tbA where RefNum in (select distinct RefNum "
                            "from billing.tbB "
                            "order by RefNum LIMIT 1)"};
    // The lock step precedes the read. If the number were read first, another connection could
    // read the same one before the lock was held.
    QTest::newRow("sequence draw takes the write lock first")
            << "SELECT isnull(Refnum,0) as Refnum FROM billing..tbCashrefNumSequence WITH "
               "(TABLOCKX, HOLDLOCK)"
            << QStringList {
                       "lock billing.tbCashrefNumSequence",
                       "sql SELECT IFNULL(Refnum,0) as Refnum FROM billing.tbCashrefNumSequence"};
    // The lock step needs an explicit database, so the bare name is completed with billing, while
    // the statement itself keeps it bare.
    QTest::newRow("UPDLOCK on an unqualified table")
            << "UPDATE tbCashShift WITH (UPDLOCK) SET ShiftSched = ? WHERE ShiftNum = ?"
            << QStringList {"lock billing.tbCashShift",
                            "sql UPDATE tbCashShift SET ShiftSched = ? WHERE ShiftNum = ?"};
    // The lock goes to the table carrying the hint, the second one here, and not to the first
    // table of the query.
    QTest::newRow("hint after an alias, in a join")
            << "select A.* from billing..tbA A join Station..tbNotice N with (tablockx) on A.x = "
               "N.x"
            << QStringList {
                       "lock station.tbNotice",
                       "sql select A.* from billing.tbA A join station.tbNotice N on A.x = N.x"};
    QTest::newRow("NOLOCK and HOLDLOCK alone are dropped")
            << "select * from BUILD_FILE..tbCoCard WITH (NOLOCK) where Status = 1 and X in "
               "(select X from inventory..tbStock (holdlock))"
            << QStringList {"sql select * from build_file.tbCoCard where Status = 1 and X in "
                            "(select X from inventory.tbStock)"};
    // T-SQL lets INTO and FROM be left out in these places, but SQLite requires them, so they are
    // inserted. The semicolon starts a second step.
    QTest::newRow("INSERT without INTO, DELETE without FROM")
            << "insert billing..tbA values (?); delete billing..tbA where X = ?"
            << QStringList {"sql insert INTO billing.tbA values (?)",
                            "sql delete FROM billing.tbA where X = ?"};
    QTest::newRow("INSERT with columns and SELECT")
            << "INSERT INTO billing..tbA (X, Y) SELECT X, isnull(Y, '') FROM accounting..tbB"
            << QStringList {"sql INSERT INTO billing.tbA (X, Y) SELECT X, IFNULL(Y, '') FROM "
                            "accounting.tbB"};
    // The semicolon inside quotes does not split, and the one at the very end does not produce an
    // empty step.
    QTest::newRow("several statements, never split in a literal")
            << "UPDATE billing..tbA set X = ';'; INSERT INTO billing..tbB VALUES (?);"
            << QStringList {"sql UPDATE billing.tbA set X = ';'",
                            "sql INSERT INTO billing.tbB VALUES (?)"};
    QTest::newRow("CASE ... END in a statement list")
            << "select case when X = 1 then 'a' else 'b' end from billing..tbA; select 2"
            << QStringList {"sql select case when X = 1 then 'a' else 'b' end from billing.tbA",
                            "sql select 2"};
    QTest::newRow("USE BILLING dropped") << "use Billing; select 1" << QStringList {"sql select 1"};
    // The leading USE, the catalogue query and the ALTER TABLE collapse into a single step. The
    // explicit NULL is dropped, and a text column gains COLLATE CI so that it compares like the
    // existing key columns.
    QTest::newRow("start-up schema check")
            << schemaCheck(QStringLiteral("ActivateShowCompanyWT"))
            << QStringList {
                       "add billing.tbHospitalInfo ActivateShowCompanyWT varchar(10) COLLATE CI"};
    // The conditions may come in either order and with bracketed names. An int column gets no
    // collation, and NOT NULL DEFAULT 0 is carried over.
    QTest::newRow("schema check, other database and order")
            << "IF NOT EXISTS (SELECT * FROM sys.columns WHERE [object_id] = "
               "OBJECT_ID('patient_data.dbo.tbMaster') "
               "AND Name = 'Flag') BEGIN ALTER TABLE PATIENT_DATA.dbo.tbMaster ADD [Flag] int NOT "
               "NULL DEFAULT 0 END"
            << QStringList {"add patient_data.tbMaster Flag int NOT NULL DEFAULT 0"};
    QTest::newRow("schema check without BEGIN ... END")
            << "IF NOT EXISTS(SELECT name FROM sys.columns WHERE name = 'Note' AND object_id = "
               "OBJECT_ID('tbCashOptions')) ALTER TABLE tbCashOptions ADD Note nvarchar(max)"
            << QStringList {"add billing.tbCashOptions Note nvarchar(max) COLLATE CI"};
}

void tst_SqlAdapter::adapt()
{
    QFETCH(QString, tsql);
    QFETCH(QStringList, steps);
    QCOMPARE(describe(db::AdaptToSqlite(tsql)), steps);
}

// The second column is only a fragment that the error description must contain, so the rest of the
// message can be reworded without touching these rows.
void tst_SqlAdapter::refuse_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("form");

    QTest::newRow("unknown function") << "select CHARINDEX('a', Name) from billing..tbA"
                                      << "CHARINDEX(";
    // The same function is accepted under Patient_data in adapt_data(), so its database is checked
    // along with its name.
    QTest::newRow("qualified function of another database")
            << "select Billing.dbo.fn_computeAgeInYear(BirthDate, Getdate()) as Age from "
               "Patient_data..tbmaster"
            << "fn_computeAgeInYear(";
    QTest::newRow("unknown qualified function")
            << "select Patient_data.dbo.fn_Other(BirthDate) from Patient_data..tbmaster"
            << "fn_Other(";
    QTest::newRow("debit/credit function with two arguments")
            << "select Billing.dbo.fn_GetDrCr(RevenueID, 1) from Billing..tbA"
            << "with 2 argument";
    QTest::newRow("withholding-tax function with two arguments")
            << "select Billing.dbo.fn_GetWithHoldingTax(DoctorID, 1) from Billing..tbA"
            << "with 2 argument";
    QTest::newRow("receipt total function with two arguments")
            << "select Billing.dbo.fn_GetORHospital(RefNum, 1) from Billing..tbA"
            << "with 2 argument";
    QTest::newRow("age function with one argument")
            << "select Patient_data.dbo.fn_computeAgeInYear(BirthDate) from Patient_data..tbmaster"
            << "with 1 argument";
    QTest::newRow("EXEC") << "EXEC billing..spCash_X ?"
                          << "EXEC";
    // The second statement alone would be adaptable, yet the text is refused as a whole and no
    // partial list of steps is returned.
    QTest::newRow("SET NOCOUNT") << "SET NOCOUNT ON; select 1"
                                 << "SET NOCOUNT";
    QTest::newRow("BEGIN TRAN") << "BEGIN TRAN; UPDATE billing..tbA SET x = 1; COMMIT"
                                << "BEGIN TRAN";
    QTest::newRow("COMMIT later") << "UPDATE billing..tbA SET x = 1; COMMIT TRAN"
                                  << "COMMIT TRAN";
    // Passed through unchanged, + would make SQLite turn both texts into numbers: 'a' + 'b' gives
    // 0 and not 'ab'.
    QTest::newRow("+ next to a literal")
            << "select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') as CardHolder from "
               "Patient_data..tbmaster A"
            << "+ between texts";
    QTest::newRow("+ between text functions")
            << "select rtrim(LastName) + isnull(FirstName, '') from patient_data..tbMaster"
            << "+ between texts";
    // getdate() yields text here, and SQLite would read only its leading number, so a date in 2024
    // minus 1 would give 2023 and not the day before.
    QTest::newRow("date arithmetic") << "select getdate() - 1"
                                     << "date arithmetic";
    QTest::newRow("TOP PERCENT") << "select TOP 10 PERCENT * from billing..tbA"
                                 << "TOP";
    // As a LIMIT the placeholder would move to the end of the query, behind any others, and the
    // values would no longer match their positions.
    QTest::newRow("TOP parameter") << "select top (?) * from billing..tbA"
                                   << "TOP";
    // In SQLite a LIMIT at the end applies to the whole union, while TOP limits only its own
    // SELECT.
    QTest::newRow("TOP with UNION")
            << "select X from billing..tbA union select top 1 X from billing..tbB"
            << "TOP with UNION";
    QTest::newRow("TOP in UPDATE") << "update top (1) billing..tbA set X = 1"
                                   << "TOP";
    QTest::newRow("unknown hint") << "select * from billing..tbA with (READPAST)"
                                  << "READPAST";
    QTest::newRow("unknown database") << "select * from master..sysobjects"
                                      << "database master";
    // The catalogue is accepted only within the add-column check that adapt_data() shows, not as a
    // query of its own.
    QTest::newRow("system catalog") << "SELECT 1 FROM SYS.columns"
                                    << "system catalog";
    QTest::newRow("date part") << "select datepart(quarter, D) from billing..tbA"
                               << "DATEPART with the part quarter";
    QTest::newRow("CONVERT style") << "select convert(varchar(20), D, 120) from billing..tbA"
                                   << "CONVERT(varchar(20), ..., 120)";
    QTest::newRow("money cast") << "select cast(Amount as money) from billing..tbA"
                                << "money";
    QTest::newRow("date to text without style") << "select cast(getdate() as varchar(20))"
                                                << "without a style";
    QTest::newRow("ROUND truncating") << "select round(Amount, 2, 1) from billing..tbA"
                                      << "ROUND( with 3";
    QTest::newRow("USE another database") << "USE PATIENT_DATA; select * from tbMaster"
                                          << "USE PATIENT_DATA";
    QTest::newRow("USE later") << "select 1; use billing"
                               << "USE after";
    QTest::newRow("unterminated literal") << "select 'abc"
                                          << "unterminated string literal";
    QTest::newRow("variable") << "select @x"
                              << "variable @x";
    QTest::newRow("SELECT INTO") << "select * into #t from billing..tbA"
                                 << "SELECT ... INTO";
    // SQLite would take this for a comparison and return 0 or 1 instead of naming the column
    // Total.
    QTest::newRow("alias = expression") << "select Total = Amount + 1 from billing..tbA"
                                        << "alias = expression";
    QTest::newRow("UPDATE FROM") << "UPDATE A SET x = 1 FROM billing..tbA A"
                                 << "UPDATE ... FROM";
    QTest::newRow("other IF") << "IF EXISTS(SELECT 1 FROM billing..tbA) DELETE billing..tbA"
                              << "IF (only";
    // Looking for A while adding B cannot be expressed as one add-if-missing step, which holds a
    // single column name.
    QTest::newRow("schema check naming two columns")
            << "IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'A' AND OBJECT_ID = "
               "OBJECT_ID(N'Billing..tbHospitalInfo')) BEGIN ALTER TABLE BILLING..tbHospitalInfo "
               "ADD B int END"
            << "different columns";
    QTest::newRow("schema check adding money")
            << "IF NOT EXISTS(SELECT 1 FROM SYS.columns WHERE name = N'A' AND OBJECT_ID = "
               "OBJECT_ID(N'tbHospitalInfo')) BEGIN ALTER TABLE tbHospitalInfo ADD A money NULL END"
            << "money";
    QTest::newRow("empty text") << " -- nothing\n"
                                << "empty statement";
    QTest::newRow("unbalanced") << "select (1 from billing..tbA"
                                << "unbalanced";
}

// Success of the adapter is the failure case, and its output goes into the message. A refusal must
// carry the UnsupportedForm number and the source Embedded, in addition to the expected fragment.
void tst_SqlAdapter::refuse()
{
    QFETCH(QString, tsql);
    QFETCH(QString, form);
    try {
        const QStringList steps = describe(db::AdaptToSqlite(tsql));
        QFAIL(qPrintable(QStringLiteral("adapted to: ") + steps.join(QStringLiteral(" | "))));
    } catch (const db::DbError &e) {
        QCOMPARE(e.Number(), db::errors::UnsupportedForm);
        QCOMPARE(e.Source(), QStringLiteral("Embedded"));
        QVERIFY2(e.Description().contains(form), qPrintable(e.Description()));
    }
}

// The order matters: the text must be refused before it is registered and accepted after.
// Registration takes no connection and is not undone here, so it is not tied to the database that
// cleanup() closes. The replacement joins the texts with ||, and its IFNULL calls keep a missing
// name from turning the whole result into NULL.
void tst_SqlAdapter::exactStatements()
{
    const QString tsql
            = QStringLiteral("select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') as "
                             "CardHolder from Patient_data..tbmaster A where CardNumber = ?");
    const QString sqlite
            = QStringLiteral("select IFNULL(A.LastName,'') || ', ' || IFNULL(A.FirstName,'') as "
                             "CardHolder from patient_data.tbmaster A where CardNumber = ?");
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::AdaptToSqlite(tsql));
    db::RegisterExactStatement(tsql, sqlite);
    QCOMPARE(describe(db::AdaptToSqlite(tsql)), QStringList {"sql " + sqlite});
    // only the exact text: one more blank is another statement
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::AdaptToSqlite(tsql + QLatin1Char(' ')));
}

void tst_SqlAdapter::functions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");

    QTest::newRow("hour, US general form") << "datepart('hour', '3/5/2024 2:07:09 PM')"
                                           << "14";
    QTest::newRow("hour, US short form") << "datepart('hour', '03/05/2024 02:07PM')"
                                         << "14";
    // In the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, so adding 12 for every PM would be
    // wrong.
    QTest::newRow("hour, 12 AM") << "datepart('hour', '3/5/2024 12:30:00 AM')"
                                 << "0";
    QTest::newRow("hour, 12 PM") << "datepart('hour', '3/5/2024 12:30 PM')"
                                 << "12";
    QTest::newRow("minute, ISO") << "datepart('minute', '2024-03-05 14:07:09.250')"
                                 << "7";
    QTest::newRow("second, ISO T") << "datepart('ss', '2024-03-05T14:07:09')"
                                   << "9";
    // Weekdays count from Sunday as 1 to Saturday as 7; 3 March 2024 was a Sunday.
    QTest::newRow("weekday Sunday") << "datepart('weekday', '2024-03-03')"
                                    << "1";
    QTest::newRow("weekday Saturday") << "datepart('dw', '03/09/2024')"
                                      << "7";
    QTest::newRow("year") << "datepart('year', '03/05/2024')"
                          << "2024";
    QTest::newRow("day of NULL") << "datepart('day', NULL)"
                                 << "NULL";
    QTest::newRow("day into leap day") << "dateadd('day', 1, '02/28/2024')"
                                       << "2024-02-29 00:00:00.000";
    QTest::newRow("day back over a month") << "dateadd('day', -1, '2024-03-01 08:00')"
                                           << "2024-02-29 08:00:00.000";
    // February has no 31st, so the day is pulled back to the last day of the month, the 29th in
    // the leap year 2024.
    QTest::newRow("month clamps") << "dateadd('month', 1, '2024-01-31')"
                                  << "2024-02-29 00:00:00.000";
    QTest::newRow("year from leap day") << "dateadd('year', 1, '2/29/2024')"
                                        << "2025-02-28 00:00:00.000";
    QTest::newRow("hour over new year") << "dateadd('hour', 1, '12/31/2024 11:30:00 PM')"
                                        << "2025-01-01 00:30:00.000";
    // Ninety minutes before 01:00 is 23:30 on the previous day, and the half second survives the
    // calculation.
    QTest::newRow("minutes back") << "dateadd('minute', -90, '2024-03-05 01:00:00.500')"
                                  << "2024-03-04 23:30:00.500";
    QTest::newRow("add NULL") << "dateadd('day', NULL, '2024-03-05')"
                              << "NULL";
    QTest::newRow("datetime of US text") << "todatetime('3/5/2024 2:07:09 PM')"
                                         << "2024-03-05 14:07:09.000";
    QTest::newRow("datetime of yyyyMMdd") << "todatetime('20240305')"
                                          << "2024-03-05 00:00:00.000";
    // A time without a date falls on 1 January 1900, and so does empty text. A number counts days
    // from that same date, so 1.5 is one day and twelve hours later: noon on 2 January 1900.
    QTest::newRow("datetime of a time") << "todatetime('14:30')"
                                        << "1900-01-01 14:30:00.000";
    QTest::newRow("datetime of empty text") << "todatetime('')"
                                            << "1900-01-01 00:00:00.000";
    QTest::newRow("datetime of a number") << "todatetime(1.5)"
                                          << "1900-01-02 12:00:00.000";
    QTest::newRow("datetime of NULL") << "todatetime(NULL)"
                                      << "NULL";
    QTest::newRow("style 101") << "convertdate('2024-03-05 14:07:09', 101)"
                               << "03/05/2024";
    QTest::newRow("style 103") << "convertdate('2024-03-05 14:07:09', 103)"
                               << "05/03/2024";
    QTest::newRow("style 108") << "convertdate('3/5/2024 2:07:09 PM', 108)"
                               << "14:07:09";
    QTest::newRow("style 112") << "convertdate('03/05/2024', 112)"
                               << "20240305";
    QTest::newRow("age on the birthday") << "fn_computeAgeInYear('1966-03-05', '2026-03-05')"
                                         << "60";
    QTest::newRow("age the day before") << "fn_computeAgeInYear('1966-03-05', '3/4/2026 11:59 PM')"
                                        << "59";
    // The years differ by 60, but December has not been reached by March, so one is taken off.
    QTest::newRow("age, later month not reached")
            << "fn_computeAgeInYear('1966-12-01', '2026-03-05')"
            << "59";
    QTest::newRow("age of NULL") << "fn_computeAgeInYear(NULL, '2026-03-05')"
                                 << "NULL";
    QTest::newRow("len without trailing blanks") << "len('ab  ')"
                                                 << "2";
    QTest::newRow("len keeps leading blanks") << "len('  ab')"
                                              << "4";
    // Characters are counted, not bytes: the two letters take four bytes in UTF-8, and the
    // trailing blank is ignored.
    QTest::newRow("len of non-ASCII") << "len('ñá ')"
                                      << "2";
    QTest::newRow("len of NULL") << "len(NULL)"
                                 << "NULL";
    QTest::newRow("isnumeric: admission number") << "ISNUMERIC('1001')"
                                                 << "1";
    QTest::newRow("isnumeric: signs, commas, decimals")
            << "ISNUMERIC(' -1,234.5e2 ') + ISNUMERIC('$12') + ISNUMERIC('.5')"
            << "3";
    // The sum also shows that NULL gives 0 and not NULL, because a single NULL term would make the
    // whole sum NULL.
    QTest::newRow("isnumeric: out-patient, blank, NULL")
            << "ISNUMERIC('O2002') + ISNUMERIC('') + ISNUMERIC(NULL) + ISNUMERIC('1.2.3')"
            << "0";
    QTest::newRow("CI: case and trailing blanks") << "'abc  ' = 'ABC' COLLATE CI"
                                                  << "1";
    QTest::newRow("CI: different texts") << "'abc' = 'abd' COLLATE CI"
                                         << "0";
    QTest::newRow("CI: leading blanks count") << "' abc' = 'abc' COLLATE CI"
                                              << "0";
    // Compared by bytes, 'a' (97) would sort after 'B' (66), so the result is 1 only if case is
    // ignored in ordering as well as in equality.
    QTest::newRow("CI: order ignores case") << "'a' < 'B' COLLATE CI"
                                            << "1";
    // SQLite's built-in NOCASE folds only the ASCII letters and would treat these two as
    // different.
    QTest::newRow("CI: beyond ASCII") << "'Ñandú ' = 'ñANDÚ' COLLATE CI"
                                      << "1";
}

// The error is checked first so that a failing function shows SQLite's message and not just an
// empty list. The expected value is one row with one column.
void tst_SqlAdapter::functions()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    const QList<QStringList> rows = runNative(QStringLiteral("select ") + expression);
    QVERIFY2(m_error.isEmpty(), qPrintable(m_error));
    QCOMPARE(rows, QList<QStringList> {{result}});
}

void tst_SqlAdapter::functionErrors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("no such day") << "todatetime('2/30/2024')";
    QTest::newRow("not a date") << "dateadd('day', 1, 'soon')";
    QTest::newRow("hour past 12 with PM") << "todatetime('3/5/2024 13:00 PM')";
    QTest::newRow("unknown part") << "datepart('quarter', '2024-03-05')";
    QTest::newRow("unknown style") << "convertdate('2024-03-05', 120)";
    // The result would be the year 11024, past the last four-digit year.
    QTest::newRow("out of range") << "dateadd('year', 9000, '2024-03-05')";
}

// The returned rows do not matter. runNative() clears m_error first, so a non-empty text comes
// from this expression.
void tst_SqlAdapter::functionErrors()
{
    QFETCH(QString, expression);
    runNative(QStringLiteral("select ") + expression);
    QVERIFY(!m_error.isEmpty());
}

// Takes texts through adapter, functions and tables together. The clock is pinned so that results
// depending on the current time can be compared exactly, down to the milliseconds.
void tst_SqlAdapter::programTexts()
{
    db::ServerClock::Pin(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250)));
    QCOMPARE(run(QStringLiteral("Select GetDate() As CurDate from patient_Data..tbHospitalInfo")),
             QList<QStringList> {{"2024-03-05 14:07:09.250"}});
    QCOMPARE(m_columns, QStringList {"CurDate"});

    QCOMPARE(run(QStringLiteral(
                     "select getdate() ServerDate, datepart(hour, getdate()) ServerHour")),
             (QList<QStringList> {{"2024-03-05 14:07:09.250", "14"}}));

    // the clearance slip's time one hour ahead wraps past midnight
    db::ServerClock::Pin(QDateTime(QDate(2024, 3, 5), QTime(23, 30, 15)));
    const QString clearance = QStringLiteral(
            "Select convert(varchar(10), dateadd(hh, 1, cast(getdate() as datetime)),108) as Time");
    // 23:30:15 plus one hour is 00:30:15 on the next day, and style 108 leaves the date out.
    QCOMPARE(run(clearance), QList<QStringList> {{"00:30:15"}});
    QCOMPARE(m_columns, QStringList {"Time"});

    const QList<QStringList> terminal = run(QStringLiteral(
            "select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo"));
    QVERIFY2(m_error.isEmpty(), qPrintable(m_error));
    // The host name differs from machine to machine, so the expected value is computed here and
    // cut to 20 characters as the query does.
    QCOMPARE(terminal,
             (QList<QStringList> {
                     {QSysInfo::machineHostName().left(20), "General Hospital", "DEMO"}}));
    QCOMPARE(m_columns.first(), QStringLiteral("TerminalID"));

    // unqualified names resolve in BILLING; TOP keeps its order
    QCOMPARE(run(QStringLiteral("select top 2 ShiftNum from tbCashShift order by BeginHour desc")),
             (QList<QStringList> {{"3"}, {"2"}}));

    // An aggregate over no rows still returns one row holding NULL, which isnull() turns into 0.
    // Without max() there would be no row at all.
    QCOMPARE(
            run(QStringLiteral(
                    "select isnull(max(BeginHour), 0) as H from billing..tbCashShift where 1 = 0")),
            QList<QStringList> {{"0"}});
}

// A bound parameter has no collation of its own, so the comparison uses the one declared for the
// column. MORNING therefore finds the stored 'Morning  ' despite its case and trailing blanks,
// while the results keep the stored spelling.
void tst_SqlAdapter::collation()
{
    // key text columns are declared COLLATE CI, as the server's default collation compares
    QCOMPARE(run(QStringLiteral("select ShiftNum from billing..tbCashShift where ShiftSched = ?"),
                 {"MORNING"}),
             QList<QStringList> {{"1"}});
    QCOMPARE(run(QStringLiteral(
                     "select ShiftNum from billing..tbCashShift where ShiftSched = N'night   '")),
             QList<QStringList> {{"3"}});
    QCOMPARE(run(QStringLiteral("select ShiftSched from billing..tbCashShift order by ShiftSched")),
             (QList<QStringList> {{"AFTERNOON"}, {"Morning  "}, {"Night"}}));
    QCOMPARE(run(QStringLiteral("select ClientName from patient_data..tbHospitalInfo where "
                                "ClientName = 'demo'")),
             QList<QStringList> {{"DEMO"}});
}

// runSteps() skips the lock step, so its presence and position are checked on the step list first.
// The draw is then executed on the empty table and again once a number has been stored.
void tst_SqlAdapter::sequenceDraw()
{
    const QString draw = QStringLiteral("SELECT isnull(Refnum,0) as Refnum FROM "
                                        "billing..tbCashrefNumSequence WITH (TABLOCKX, HOLDLOCK)");
    const QList<AdaptedStatement> steps = db::AdaptToSqlite(draw);
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.first().kind, AdaptedStatement::Kind::TakeWriteLock);
    QCOMPARE(steps.first().database, QStringLiteral("billing"));

    // With no row in the table isnull() has nothing to act on, so the draw gives an empty result
    // and not 0.
    QVERIFY(run(draw).isEmpty());
    QVERIFY2(m_error.isEmpty(), qPrintable(m_error));
    run(QStringLiteral("INSERT INTO billing..tbCashrefNumSequence VALUES (?)"), {1});
    QVERIFY2(m_error.isEmpty(), qPrintable(m_error));
    // The single value goes to the first statement, which sets 41; the second has no placeholder
    // and raises it to 42, the number drawn next.
    run(QStringLiteral("UPDATE billing..tbCashrefNumSequence set Refnum = ?; UPDATE "
                       "billing..tbCashrefNumSequence "
                       "set Refnum = Refnum + 1"),
        {41});
    QVERIFY2(m_error.isEmpty(), qPrintable(m_error));
    QCOMPARE(run(draw), QList<QStringList> {{"42"}});
}

// Supplies main() with an application object that needs no display. Because the class with
// Q_OBJECT is defined in a source file, its generated moc code has to be included after it.
QTEST_GUILESS_MAIN(tst_SqlAdapter)
#include "tst_sqladapter.moc"
