#include "SqliteBackend.h"

#include "Currency.h"
#include "ProcedureRegistry.h"
#include "SqlAdapter.h"
#include "SqlFunctions.h"
#include "TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <QVarLengthArray>
#include <array>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace db {

namespace {

// Open embedded connections of this process, per data folder, for the in-process wait
// check. Never destroyed: connections held by other static objects close after it.
std::mutex &openMutex()
{
    static auto *m = new std::mutex;
    return *m;
}
QMultiHash<QString, const SqliteBackend *> &openConnections()
{
    static auto *open = new QMultiHash<QString, const SqliteBackend *>;
    return *open;
}

// Embedded connections of this process inside a transaction, in any folder: while only
// the asking connection's own counts, no write can wait on another one.
std::atomic<int> g_inTransaction {0};

void markTransaction(bool &flag, bool on)
{
    if (flag != on)
        g_inTransaction.fetch_add(on ? 1 : -1);
    flag = on;
}

QString parseDataSource(const QString &connectionString)
{
    for (const QString &part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("DataSource"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "yyyy-MM-dd", then optionally " HH:mm", ":ss" and ".z" to ".zzz": the ISO text SQLite's
// date functions give.
bool isIsoDateText(QStringView t)
{
    auto digits = [&](qsizetype from, qsizetype count) {
        if (from + count > t.size())
            return false;
        for (qsizetype i = from; i < from + count; ++i)
            if (!isDigit(t[i]))
                return false;
        return true;
    };
    if (t.size() < 10 || !digits(0, 4) || t[4] != u'-' || !digits(5, 2) || t[7] != u'-'
        || !digits(8, 2))
        return false;
    if (t.size() == 10)
        return true;
    if (t.size() < 16 || t[10] != u' ' || !digits(11, 2) || t[13] != u':' || !digits(14, 2))
        return false;
    if (t.size() == 16)
        return true;
    if (t.size() < 19 || t[16] != u':' || !digits(17, 2))
        return false;
    if (t.size() == 19)
        return true;
    return t[19] == u'.' && t.size() >= 21 && t.size() <= 23 && digits(20, t.size() - 20);
}

QString isoText(const QDateTime &dt)
{
    return dt.time().msec() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                            : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

enum class DeclKind { Other, Date, Money, Bit };
// Beside the kind: the column has a declared type.
constexpr unsigned char DeclaredType = 0x10;

DeclKind declKind(const char *decl)
{
    if (!decl)
        return DeclKind::Other;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return DeclKind::Date;
    if (d.contains("MONEY") || d.startsWith("DECIMAL") || d.startsWith("NUMERIC"))
        return DeclKind::Money;
    if (d == "BIT")
        return DeclKind::Bit;
    return DeclKind::Other;
}

// What a statement knows of one of its columns while its rows are read.
struct ColumnInfo
{
    DeclKind kind = DeclKind::Other; // of the declared type
    bool declared = false; // it has one
    // The last date read: a day's rows mostly repeat it, and making a date of a text
    // asks the system for the time zone each time.
    QString dateText;
    QVariant date;
};

QVariant columnValue(sqlite3_stmt *stmt, int i, ColumnInfo &column)
{
    const DeclKind kind = column.kind;
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, i);
        if (kind == DeclKind::Bit)
            return QVariant(v != 0);
        return QVariant(v);
    }
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(stmt, i);
        // Money is exact to ten-thousandths: drop the binary noise of the stored double.
        if (kind == DeclKind::Money)
            v = std::round(v * 10000.0) / 10000.0;
        return QVariant(v);
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                          sqlite3_column_bytes(stmt, i));
    default: {
        const QString t
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                    sqlite3_column_bytes(stmt, i));
        // Dates are stored as ISO text; a date column, or an expression (no declared type)
        // such as getdate(), reads back as a date.
        const bool dateColumn = kind == DeclKind::Date;
        const bool isoExpression = kind == DeclKind::Other && !column.declared && t.size() >= 10
                && t.at(4) == QLatin1Char('-') && isIsoDateText(t);
        if (dateColumn || isoExpression) {
            if (!column.date.isNull() && t == column.dateText)
                return column.date;
            if (auto dt = ParseDateText(t)) {
                column.dateText = t;
                column.date = *dt;
                return *dt;
            }
        }
        return t;
    }
    }
}

// With its full length: a text holding a NUL is that whole text, not its head.
void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The texts of one run of a statement in UTF-8, held until the statement is reset and its
// bindings cleared: SQLite reads them where they are, without a copy of its own.
using HeldTexts = QVarLengthArray<QByteArray, 32>;

void bindHeldText(sqlite3_stmt *stmt, int index, const QString &text, HeldTexts &held)
{
    held.append(text.toUtf8());
    const QByteArray &utf8 = held.back();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v, HeldTexts &held)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    case QMetaType::QDateTime:
        bindText(stmt, index, isoText(v.toDateTime()));
        return;
    case QMetaType::QDate:
        bindText(stmt, index, isoText(QDateTime(v.toDate(), QTime(0, 0))));
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QString:
        bindHeldText(stmt, index, *static_cast<const QString *>(v.constData()), held);
        return;
    default:
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            sqlite3_bind_double(stmt, index, v.value<Currency>().ToDouble());
            return;
        }
        bindText(stmt, index, v.toString());
    }
}

} // namespace

SqliteBackend::KeptStatement::~KeptStatement()
{
    sqlite3_finalize(stmt);
}

SqliteBackend::SqliteBackend() = default;

SqliteBackend::~SqliteBackend()
{
    close();
}

const QStringList &SqliteBackend::DatabaseNames()
{
    static const QStringList names {QStringLiteral("BILLING"),    QStringLiteral("PATIENT_DATA"),
                                    QStringLiteral("BUILD_FILE"), QStringLiteral("PASSWORD"),
                                    QStringLiteral("Station"),    QStringLiteral("INVENTORY"),
                                    QStringLiteral("accounting")};
    return names;
}

void SqliteBackend::raise(const QString &context) const
{
    const long code = m_handle ? sqlite3_extended_errcode(m_handle) : SQLITE_ERROR;
    if ((code & 0xff) == SQLITE_BUSY) {
        if (m_waitedOnOwn)
            throwWouldWait(context);
        throw DbError(errors::LockTimeout, sourceName(),
                      QStringLiteral("Another program is saving to the database. Please try "
                                     "again."));
    }
    const QString msg
            = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QStringLiteral("not open");
    // The statement goes with the error for the log and the tests, not into its reason.
    throw DbError(Error {code, sourceName(), msg, context});
}

void SqliteBackend::open(const QString &connectionString)
{
    close();
    const QString source = parseDataSource(connectionString);
    if (source.isEmpty())
        throw DbError(
                errors::Backend, sourceName(),
                QStringLiteral("The connection string names no data folder (Data Source=...)."));
    QDir dir(source);
    if (!m_mayCreate) {
        for (const QString &name : DatabaseNames())
            if (!QFileInfo::exists(dir.filePath(name + QStringLiteral(".db"))))
                throw DbError(SQLITE_CANTOPEN, sourceName(),
                              QStringLiteral("The database files in %1 cannot be reached.")
                                      .arg(QDir::toNativeSeparators(source)));
    }
    if (!dir.exists() && !QDir().mkpath(source))
        throw DbError(errors::Backend, sourceName(),
                      QStringLiteral("Cannot create the data folder %1.").arg(source));
    m_folder = QFileInfo(dir.absolutePath()).canonicalFilePath();
    m_newFolder = !QFileInfo::exists(dir.filePath(QStringLiteral("BILLING.db")));

    m_connectionName
            = QStringLiteral("embedded-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // The main database is a file (it holds no tables), so that a commit over several
    // attached files goes through a super-journal and is atomic across them.
    m_db.setDatabaseName(dir.filePath(QStringLiteral("EMBEDDED.db")));
    if (!m_db.open()) {
        const QString text = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(errors::Backend, sourceName(), text);
    }
    const QVariant h = m_db.driver()->handle();
    m_handle = (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            ? *static_cast<sqlite3 *const *>(h.data())
            : nullptr;
    if (!m_handle) {
        close();
        throw DbError(errors::Backend, sourceName(),
                      QStringLiteral("The SQLite driver gave no handle."));
    }
    sqlite3_busy_handler(m_handle, &SqliteBackend::onBusy, this);
    sqlite3_extended_result_codes(m_handle, 1);
    RegisterEmbeddedFunctions(m_handle);
    try {
        runNative(QStringLiteral("PRAGMA main.synchronous=FULL"));
        // A save's pages stay in memory until its commit: spilling them would lock every
        // reader out of the file for the rest of the transaction.
        runNative(QStringLiteral("PRAGMA cache_spill=OFF"));
        for (const QString &name : DatabaseNames()) {
            const QString lower = name.toLower();
            runNative(QStringLiteral("ATTACH DATABASE ? AS ") + lower,
                      {dir.filePath(name + QStringLiteral(".db"))});
            // A rollback journal: WAL commits each file on its own. A folder written in WAL
            // mode by an older build switches here.
            QString mode;
            try {
                mode = runNative(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(lower))
                               .Fields(0)
                               .AsString();
            } catch (const DbError &) {
            }
            if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                throw DbError(errors::Backend, sourceName(),
                              QStringLiteral("%1.db is open in another program that uses an "
                                             "older journal. Close that program and try again.")
                                      .arg(name));
            runNative(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(lower));
            // Room for the pages a look-up over a large table keeps coming back to (taken
            // only as pages are read).
            runNative(QStringLiteral("PRAGMA %1.cache_size=-32768").arg(lower));
        }
    } catch (...) {
        close();
        throw;
    }
    m_opened = true;
    std::lock_guard lock(openMutex());
    openConnections().insert(m_folder, this);
}

void SqliteBackend::close()
{
    if (!m_connectionName.isEmpty()) {
        {
            std::lock_guard lock(openMutex());
            openConnections().remove(m_folder, this);
        }
        clearStatements();
        if (m_inTransaction && m_handle)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        markTransaction(m_inTransaction, false);
        m_opened = false;
        m_handle = nullptr;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
}

Recordset SqliteBackend::runNative(const QString &sql, const QVariantList &params,
                                   qint64 *recordsAffected)
{
    int next = 0;
    Recordset rs = runFrom(sql, params, next, recordsAffected);
    if (next < params.size())
        throw DbError(errors::TooManyArguments, sourceName(),
                      QStringLiteral("The statement takes %1 parameter(s) and was given %2: %3")
                              .arg(next)
                              .arg(params.size())
                              .arg(sql.simplified()));
    return rs;
}

Recordset SqliteBackend::runFrom(const QString &sql, const QVariantList &params, int &nextParam,
                                 qint64 *recordsAffected)
{
    if (!m_handle)
        throw DbError(errors::NotOpen, sourceName(),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    Recordset result;
    qint64 affected = 0;
    // Binds, steps to the end and reads what the statement gives; a kept statement is
    // reset for its next call, any other finalized. What the columns are is read once
    // for a kept statement.
    auto run = [&](sqlite3_stmt *stmt, Columns *kept, auto statementText) {
        const bool keep = kept != nullptr;
        HeldTexts held; // outlives the release below
        struct Release
        {
            sqlite3_stmt *s;
            bool keep;
            ~Release()
            {
                if (keep) {
                    sqlite3_reset(s);
                    sqlite3_clear_bindings(s);
                } else {
                    sqlite3_finalize(s);
                }
            }
        } release {stmt, keep};
        // Only a statement that writes and finds a lock taken counts for the wait check;
        // the pragmas of an open change nothing.
        m_stepWrites = m_opened && !sqlite3_stmt_readonly(stmt);
        if (m_stepWrites && !m_procedures.empty())
            openProcedureSavepoints();
        m_waitedOnOwn = false;
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            if (nextParam >= params.size())
                throw DbError(
                        errors::ParameterMissing, sourceName(),
                        QStringLiteral("The statement expects %1 parameter(s) and was given %2: %3")
                                .arg(nextParam + count - i + 1)
                                .arg(params.size())
                                .arg(statementText()));
            bindValue(stmt, i, params[nextParam++], held);
        }
        const int columns = sqlite3_column_count(stmt);
        if (columns == 0) {
            // Nothing to read: no record set is built.
            const int rc = sqlite3_step(stmt);
            m_stepWrites = false;
            if (rc != SQLITE_DONE)
                raise(statementText());
            affected += sqlite3_changes(m_handle);
            return;
        }
        QList<QVector<QVariant>> rows;
        int rc = sqlite3_step(stmt);
        // After the first step: a statement SQLite prepared anew there may read other
        // columns.
        Columns described;
        Columns &what = kept ? *kept : described;
        const int prepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (what.describedAt != prepared || int(what.names.size()) != sqlite3_column_count(stmt)) {
            const int n = sqlite3_column_count(stmt);
            what.kinds.assign(size_t(n), 0);
            what.names.clear();
            what.names.reserve(n);
            for (int i = 0; i < n; ++i) {
                const char *decl = sqlite3_column_decltype(stmt, i);
                what.kinds[size_t(i)] = static_cast<unsigned char>(
                        int(declKind(decl)) | (decl ? DeclaredType : 0));
                what.names << QString::fromUtf8(sqlite3_column_name(stmt, i));
            }
            what.describedAt = prepared;
        }
        const int width = int(what.names.size());
        std::vector<ColumnInfo> info(static_cast<size_t>(width));
        for (int i = 0; i < width; ++i) {
            info[size_t(i)].kind = DeclKind(what.kinds[size_t(i)] & ~DeclaredType);
            info[size_t(i)].declared = (what.kinds[size_t(i)] & DeclaredType) != 0;
        }
        for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
            QVector<QVariant> row(width);
            for (int i = 0; i < width; ++i)
                row[i] = columnValue(stmt, i, info[size_t(i)]);
            rows.append(std::move(row));
        }
        m_stepWrites = false;
        if (rc != SQLITE_DONE)
            raise(statementText());
        result = Recordset(what.names, std::move(rows));
    };

    // A text of one statement is prepared once per connection and kept, found by its
    // text as given.
    sqlite3_stmt *stmt = nullptr;
    if (const std::shared_ptr<KeptStatement> kept = m_statements.value(sql)) {
        run(kept->stmt, &kept->columns, [&] { return sql.simplified(); });
    } else {
        const QByteArray text = sql.toUtf8();
        const char *tail = text.constData();
        const char *end = tail + text.size();
        while (tail < end) {
            const char *start = tail;
            m_stepWrites = false;
            m_waitedOnOwn = false;
            if (sqlite3_prepare_v2(m_handle, tail, int(end - tail), &stmt, &tail) != SQLITE_OK)
                raise(QString::fromUtf8(start, int(tail > start ? tail - start : end - start))
                              .simplified());
            if (!stmt)
                continue; // white space or a comment
            std::shared_ptr<KeptStatement> kept;
            if (start == text.constData()
                && QByteArray(tail, int(end - tail)).trimmed().isEmpty()) {
                if (m_statements.size() >= 256)
                    clearStatements();
                kept = std::make_shared<KeptStatement>(stmt);
                m_statements.insert(sql, kept);
            }
            run(stmt, kept ? &kept->columns : nullptr,
                [&] { return QString::fromUtf8(start, int(tail - start)).simplified(); });
        }
    }
    if (recordsAffected)
        *recordsAffected = affected;
    return result;
}

void SqliteBackend::clearStatements()
{
    m_statements.clear();
}

bool SqliteBackend::otherTransactionOpen() const
{
    if (g_inTransaction.load() <= (m_inTransaction ? 1 : 0))
        return false;
    std::lock_guard lock(openMutex());
    for (auto it = openConnections().constFind(m_folder);
         it != openConnections().cend() && it.key() == m_folder; ++it)
        if (it.value() != this && it.value()->m_inTransaction)
            return true;
    return false;
}

void SqliteBackend::checkWouldNotWait(const QString &statement) const
{
    if (otherTransactionOpen())
        throwWouldWait(statement);
}

void SqliteBackend::throwWouldWait(const QString &statement) const
{
    throw DbError(errors::WouldWaitInProcess, sourceName(),
                  QStringLiteral("This write would wait for a transaction that another connection "
                                 "of this program holds open: %1")
                          .arg(statement.simplified()));
}

int SqliteBackend::onBusy(void *self, int count)
{
    return static_cast<SqliteBackend *>(self)->busy(count);
}

// A write that finds a lock taken while another connection of this program holds a
// transaction would wait on that transaction, which this thread itself has to end: it
// fails at once. Anything else waits for the other program, up to the busy timeout.
int SqliteBackend::busy(int count)
{
    if (m_stepWrites && otherTransactionOpen()) {
        m_waitedOnOwn = true;
        return 0;
    }
    if (count == 0)
        m_busyClock.start();
    const qint64 left = m_busyTimeoutMs - m_busyClock.elapsed();
    if (left <= 0)
        return 0;
    std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<qint64>(left, count < 10 ? 2 : 20)));
    return 1;
}

void SqliteBackend::addColumnIfMissing(const QString &database, const QString &table,
                                       const QString &column, const QString &type)
{
    Recordset info = runNative(QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table), {});
    if (!info.IsOpen() || info.RowCount() == 0)
        throw DbError(errors::Backend, sourceName(),
                      QStringLiteral("Invalid object name '%1..%2'.").arg(database, table));
    for (info.MoveFirst(); !info.Eof(); info.MoveNext())
        if (info.Fields(QStringLiteral("name")).AsString().compare(column, Qt::CaseInsensitive)
            == 0)
            return;
    runNative(
            QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4").arg(database, table, column, type),
            {});
}

Recordset SqliteBackend::execute(const QString &sql, const QVariantList &params,
                                 qint64 *recordsAffected)
{
    const QList<AdaptedStatement> steps = AdaptToSqlite(sql);
    Recordset result;
    qint64 total = 0;
    int used = 0;
    for (const AdaptedStatement &step : steps) {
        switch (step.kind) {
        case AdaptedStatement::Kind::AddColumnIfMissing:
            addColumnIfMissing(step.database, step.table, step.column, step.columnType);
            break;
        case AdaptedStatement::Kind::TakeWriteLock:
            // Transactions begin IMMEDIATE, so an open transaction already holds the write
            // lock of every database; outside one the statement is atomic on its own.
            if (!m_inTransaction)
                checkWouldNotWait(sql);
            break;
        case AdaptedStatement::Kind::Sql: {
            qint64 affected = 0;
            Recordset rs = runFrom(step.sql, params, used, &affected);
            total += affected;
            if (rs.IsOpen())
                result = rs;
            break;
        }
        }
    }
    if (used < params.size())
        throw DbError(errors::TooManyArguments, sourceName(),
                      QStringLiteral("The statement takes %1 parameter(s) and was given %2: %3")
                              .arg(used)
                              .arg(params.size())
                              .arg(sql.simplified()));
    if (recordsAffected)
        *recordsAffected = total;
    return result;
}

ProcedureResult SqliteBackend::call(Connection &owner, const ProcedureCall &call)
{
    return ProcedureRegistry::Instance().Run(owner, *this, call);
}

void SqliteBackend::begin()
{
    checkWouldNotWait(QStringLiteral("BEGIN TRANSACTION"));
    // IMMEDIATE: the write lock of every attached database now, so a save never fails
    // half-way for a writer that came in between.
    runNative(QStringLiteral("BEGIN IMMEDIATE"), {});
    markTransaction(m_inTransaction, true);
}

void SqliteBackend::beginLockingAsWritten()
{
    checkWouldNotWait(QStringLiteral("BEGIN TRANSACTION"));
    runNative(QStringLiteral("BEGIN DEFERRED"), {});
    markTransaction(m_inTransaction, true);
}

void SqliteBackend::commit()
{
    runNative(QStringLiteral("COMMIT"), {});
    markTransaction(m_inTransaction, false);
}

void SqliteBackend::rollback()
{
    markTransaction(m_inTransaction, false);
    if (sqlite3_get_autocommit(m_handle) == 0)
        runNative(QStringLiteral("ROLLBACK"), {});
}

namespace {
QByteArray procedureSavepoint(size_t level)
{
    return "cashier_procedure" + QByteArray::number(qulonglong(level));
}

// The statement texts of a savepoint level, made once: a procedure call opens and
// releases one each time it writes.
QString savepointStatement(const char *verb, size_t level)
{
    constexpr size_t Made = 16;
    auto make = [](const char *v, size_t l) {
        return QString::fromLatin1(v + procedureSavepoint(l));
    };
    static const auto made = [&make] {
        std::array<std::array<QString, 2>, Made> texts;
        for (size_t l = 0; l < Made; ++l)
            texts[l] = {make("SAVEPOINT ", l), make("RELEASE ", l)};
        return texts;
    }();
    const bool release = verb[0] == 'R';
    return level < Made ? made[level][release ? 1 : 0] : make(verb, level);
}
} // namespace

void SqliteBackend::beginProcedure()
{
    m_procedures.push_back(false);
}

void SqliteBackend::openProcedureSavepoints()
{
    for (size_t i = 0; i < m_procedures.size(); ++i) {
        if (m_procedures[i])
            continue;
        // Outside a transaction the savepoint begins one (deferred: only the files the
        // procedure writes are locked).
        runNative(savepointStatement("SAVEPOINT ", i));
        m_procedures[i] = true;
    }
}

void SqliteBackend::endProcedure(bool succeeded)
{
    if (m_procedures.empty())
        return;
    const bool open = m_procedures.back();
    const size_t level = m_procedures.size() - 1;
    m_procedures.pop_back();
    if (!open || !m_handle)
        return;
    auto undo = [&] {
        // Nothing to undo when the failure has rolled the whole transaction back already.
        if (sqlite3_get_autocommit(m_handle))
            return;
        const QByteArray name = procedureSavepoint(level);
        sqlite3_exec(m_handle, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_handle, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    };
    if (!succeeded) {
        undo();
        return;
    }
    // Outside a transaction the release commits, and may fail.
    try {
        runNative(savepointStatement("RELEASE ", level));
    } catch (...) {
        undo();
        throw;
    }
}

void SqliteBackend::setDefaultDatabase(const QString &name)
{
    if (name.compare(QLatin1String("BILLING"), Qt::CaseInsensitive) != 0)
        throw DbError(
                errors::UnsupportedForm, sourceName(),
                QStringLiteral(
                        "The embedded server resolves unqualified names in BILLING only, not %1.")
                        .arg(name));
}

std::unique_ptr<Backend> makeSqliteBackend()
{
    return std::make_unique<SqliteBackend>();
}

} // namespace db
