#include "Connection.h"

#include "Backend.h"
#include "ProcedureRegistry.h"
#include "SqliteBackend.h"
#include "WriteFault.h"

#include <QRegularExpression>

namespace db {

namespace {
// Inside a procedure call: what the procedure sends is part of its one write.
thread_local int t_inProcedure = 0;
} // namespace

QVariant ProcedureResult::Output(const QString &name) const
{
    QString key = name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
    return Outputs.value(key.toUpper());
}

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        Close();
    } catch (...) {
    }
}

bool Connection::IsEmbedded() const
{
    return m_connectionString.trimmed().startsWith(QLatin1String("Provider=Embedded"),
                                                   Qt::CaseInsensitive);
}

template<typename F> auto Connection::guarded(F &&f) -> decltype(f())
{
    m_errors.clear();
    if (m_lost && !m_inTransaction) {
        // The transaction the server dropped is over: work again on a new connection.
        m_lost.reset();
        m_reopen = true;
    }
    if (m_reopen)
        reopen();
    if (m_lost) {
        m_errors.append(*m_lost);
        throw DbError(*m_lost);
    }
    if (!m_backend || !m_backend->isOpen()) {
        Error e {errors::NotOpen, QStringLiteral("Connection"),
                 QStringLiteral("Operation is not allowed when the object is closed.")};
        m_errors.append(e);
        throw DbError(e);
    }
    if (detail::Unreachable()) {
        const Error e = testing::WriteFault::ErrorFor(testing::FaultKind::LostServer,
                                                      m_backend->sourceName());
        m_errors.append(e);
        lose(e);
        throw DbError(e);
    }
    try {
        return f();
    } catch (const DbError &e) {
        m_errors.append(e.error());
        if (IsLostConnection(e.error()))
            lose(e.error());
        throw;
    }
}

// A lost server: the link is closed now; a transaction it held is gone, so its later
// commands (its rollback too) fail with the same error, and the first command after it
// opens the connection again.
void Connection::lose(const Error &e)
{
    if (m_inTransaction)
        m_lost = e;
    else
        m_reopen = true;
    try {
        m_backend->close();
    } catch (...) {
    }
}

void Connection::reopen()
{
    m_reopen = false;
    const QString cs = m_connectionString;
    try {
        // Files out of reach are not made afresh in their place.
        open(cs, false);
    } catch (const DbError &) {
        // Still unreachable: the next command tries again.
        m_reopen = true;
        throw;
    }
}

void Connection::Open(const QString &connectionString)
{
    open(connectionString, true);
}

void Connection::OpenExisting(const QString &connectionString)
{
    open(connectionString, false);
}

void Connection::open(const QString &connectionString, bool mayCreate)
{
    Close();
    m_errors.clear();
    m_connectionString = connectionString;
    m_backend = IsEmbedded() ? makeSqliteBackend() : makeOdbcBackend();
    try {
        if (detail::Unreachable())
            throw DbError(testing::WriteFault::ErrorFor(testing::FaultKind::LostServer,
                                                        m_backend->sourceName()));
        if (auto *embedded = dynamic_cast<SqliteBackend *>(m_backend.get()))
            embedded->setMayCreate(mayCreate);
        m_backend->open(connectionString);
        m_backend->setDefaultDatabase(m_defaultDatabase);
        if (auto *embedded = dynamic_cast<SqliteBackend *>(m_backend.get())) {
            if (auto init = GetEmbeddedInitializer())
                init(*this, embedded->createdNewFolder());
        }
    } catch (const DbError &e) {
        m_errors.append(e.error());
        m_backend.reset();
        throw;
    }
}

void Connection::Close()
{
    m_lost.reset();
    m_reopen = false;
    if (!m_backend)
        return;
    if (m_inTransaction && m_backend->isOpen()) {
        try {
            m_backend->rollback();
        } catch (...) {
        }
    }
    m_inTransaction = false;
    m_backend->close();
    m_backend.reset();
}

bool Connection::IsOpen() const
{
    // A lost connection counts as open: its next command opens it again.
    return (m_backend && m_backend->isOpen()) || m_reopen || m_lost;
}

void Connection::SetDefaultDatabase(const QString &name)
{
    m_defaultDatabase = name;
    if (IsOpen())
        guarded([&] { m_backend->setDefaultDatabase(name); });
}

void Connection::beforeWrite(testing::WriteKind kind, const QString &text,
                             const QVariantList &params)
{
    if (t_inProcedure > 0)
        return;
    const auto fault = detail::BeforeWrite(kind, text, params, m_backend->sourceName());
    if (!fault)
        return;
    // A lost server's error closes the connection where the command fails (guarded).
    throw DbError(fault->Raised);
}

Recordset Connection::Execute(const QString &sql, const QVariantList &params)
{
    return guarded([&] {
        m_recordsAffected = 0;
        if (detail::WatchingWrites() && testing::IsDataChanging(sql))
            beforeWrite(testing::WriteKind::Statement, sql, params);
        return m_backend->execute(sql, params, &m_recordsAffected);
    });
}

ProcedureResult Connection::Execute(const ProcedureCall &call)
{
    return guarded([&] {
        if (call.IsEmpty())
            throw DbError(errors::NoSuchProcedure, QStringLiteral("Connection"),
                          QStringLiteral("No procedure named in the call."));
        if (detail::WatchingWrites()) {
            QVariantList values;
            for (const ProcValue &v : call.Values())
                values << v.Text;
            beforeWrite(testing::WriteKind::Procedure, call.Name(), values);
        }
        ++t_inProcedure;
        struct Leave
        {
            ~Leave() { --t_inProcedure; }
        } leave;
        return m_backend->call(*this, call);
    });
}

namespace {

// The table of a plain "select ... from <table> [where ...]", for sets that write back.
QString sourceTable(const QString &sql)
{
    static const QRegularExpression re(
            QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+([A-Za-z0-9_\\.\\[\\]]+)\\s*(?:where\\b.*"
                           "|order\\s+by\\b.*)?$"),
            QRegularExpression::CaseInsensitiveOption
                    | QRegularExpression::DotMatchesEverythingOption);
    auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

Recordset Connection::OpenRecordset(const QString &sql, const QVariantList &params,
                                    CursorLocation location, LockType lock)
{
    Recordset rs = Execute(sql, params);
    if (!rs.IsOpen())
        rs = Recordset(QStringList(), {}, location);
    rs.setLocation(location);
    if (lock != LockType::ReadOnly)
        rs.bindSource(this, sourceTable(sql), lock);
    return rs;
}

void Connection::BeginTrans(Locks locks)
{
    guarded([&] {
        if (m_inTransaction)
            throw DbError(errors::Transaction, QStringLiteral("Connection"),
                          QStringLiteral("A transaction is already open on this connection."));
        if (locks == Locks::AsWritten)
            m_backend->beginLockingAsWritten();
        else
            m_backend->begin();
        m_inTransaction = true;
    });
}

void Connection::CommitTrans()
{
    guarded([&] {
        if (!m_inTransaction)
            throw DbError(errors::Transaction, QStringLiteral("Connection"),
                          QStringLiteral("No transaction is active."));
        // A commit that fails leaves the transaction open, for the caller's rollback.
        if (detail::WatchingWrites())
            beforeWrite(testing::WriteKind::Commit, QStringLiteral("COMMIT TRANSACTION"), {});
        m_backend->commit();
        m_inTransaction = false;
    });
}

void Connection::RollbackTrans()
{
    // After a lost server the transaction is gone: the rollback fails, and ends it.
    if (m_lost)
        m_inTransaction = false;
    try {
        guarded([&] {
            if (!m_inTransaction)
                throw DbError(errors::Transaction, QStringLiteral("Connection"),
                              QStringLiteral("No transaction is active."));
            m_inTransaction = false;
            m_backend->rollback();
        });
    } catch (const DbError &e) {
        // The server lost at the rollback itself has dropped the transaction too.
        if (m_lost && IsLostConnection(e.error())) {
            m_lost.reset();
            m_inTransaction = false;
            m_reopen = true;
        }
        throw;
    }
}

void Connection::RaiseFirstError() const
{
    if (!m_errors.isEmpty())
        throw DbError(m_errors.first());
}

std::unique_ptr<Connection> OpenLike(const Connection &connection)
{
    auto c = std::make_unique<Connection>();
    c->OpenExisting(connection.ConnectionString());
    c->SetDefaultDatabase(connection.DefaultDatabase());
    return c;
}

} // namespace db
