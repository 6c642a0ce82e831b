#pragma once

#include "DbError.h"
#include "ProcedureCall.h"
#include "Recordset.h"

#include <QMap>
#include <QVariantList>
#include <memory>
#include <optional>

namespace db {

class Backend;
namespace testing {
enum class WriteKind;
}

struct ProcedureResult
{
    QList<Recordset> Recordsets;
    QMap<QString, QVariant> Outputs; // keys without "@", upper case
    QVariant ReturnValue;

    QVariant Output(const QString &name) const;
    Recordset First() const { return Recordsets.value(0); }
};

// The one database connection type: all data access goes through it. The connection
// string names the back end:
//   "Provider=Embedded;Data Source=<data folder>"   the embedded SQLite server
//   anything else                                   an ODBC connection string
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void Open(const QString &connectionString);
    // As Open, but to data that is there already: an embedded data folder or file that
    // cannot be found fails the open instead of being made afresh.
    void OpenExisting(const QString &connectionString);
    void Close();
    bool IsOpen() const;
    const QString &ConnectionString() const { return m_connectionString; }
    bool IsEmbedded() const;

    QString DefaultDatabase() const { return m_defaultDatabase; }
    void SetDefaultDatabase(const QString &name);

    // A statement for its effect (or its first result); "?" marks bound parameters.
    Recordset Execute(const QString &sql, const QVariantList &params = {});
    // A stored-procedure call.
    ProcedureResult Execute(const ProcedureCall &call);
    Recordset OpenRecordset(const QString &sql, const QVariantList &params = {},
                            CursorLocation location = CursorLocation::Client,
                            LockType lock = LockType::ReadOnly);
    // Rows affected by the last statement Execute ran.
    qint64 RecordsAffected() const { return m_recordsAffected; }

    // Every file the transaction may write is locked at once, so a save never fails
    // half-way for a writer that came in between. AsWritten locks each file at its first
    // write instead (on the embedded database a commit of one file then needs no journal
    // across all seven): for a short unit whose first statement writes.
    enum class Locks { AllAtOnce, AsWritten };
    void BeginTrans(Locks locks = Locks::AllAtOnce);
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }

    // The errors of the last command; empty when it succeeded.
    const QList<Error> &Errors() const { return m_errors; }
    // Raises the first entry of the error list, if any.
    void RaiseFirstError() const;

    // The back end, for the embedded server's procedures and for tests.
    Backend *backend() const { return m_backend.get(); }

private:
    template<typename F> auto guarded(F &&f) -> decltype(f());
    // The write-fault hook (WriteFault.h) at a write about to be sent.
    void beforeWrite(testing::WriteKind kind, const QString &text, const QVariantList &params);
    void open(const QString &connectionString, bool mayCreate);
    void lose(const Error &e);
    void reopen();

    std::unique_ptr<Backend> m_backend;
    QString m_connectionString;
    QString m_defaultDatabase = QStringLiteral("BILLING");
    QList<Error> m_errors;
    qint64 m_recordsAffected = 0;
    bool m_inTransaction = false;
    // A lost server inside a transaction: its commands fail until the rollback ends it.
    std::optional<Error> m_lost;
    bool m_reopen = false; // lost outside a transaction: the next command opens it again
};

// Opens a second, independent connection with the same connection string (the saves
// run their transaction on one of these).
std::unique_ptr<Connection> OpenLike(const Connection &connection);

} // namespace db
