#pragma once

#include "Connection.h"
#include "WriteFault.h"

#include <QHash>
#include <functional>
#include <memory>
#include <mutex>

namespace db {

class SqliteBackend;

// What an embedded procedure sees: the caller's connection (inside the caller's
// transaction), the positional values and the named parameters.
class ProcedureContext
{
public:
    ProcedureContext(Connection &connection, SqliteBackend &backend, const ProcedureCall &call);

    Connection &connection() { return m_connection; }
    const ProcedureCall &call() const { return m_call; }
    int ValueCount() const { return m_call.Values().size(); }
    // Value i (0-based) as text, number (0 when not a number) or Currency.
    QString Text(int i) const;
    double Number(int i) const;
    qint64 Integer(int i) const;
    // A named input value; names compared without "@" and case.
    QVariant Named(const QString &name) const;

    // Statements in SQLite's own dialect, bound with "?" parameters.
    Recordset Query(const QString &sql, const QVariantList &params = {});
    qint64 Exec(const QString &sql, const QVariantList &params = {});

    void AddRecordset(Recordset rs) { m_result.Recordsets.append(std::move(rs)); }
    void SetOutput(const QString &name, const QVariant &value);
    void SetReturnValue(const QVariant &value) { m_result.ReturnValue = value; }
    // Raises a server error from inside a procedure (RAISERROR).
    [[noreturn]] void Raise(const QString &message, long number = 50000);

    ProcedureResult takeResult() { return std::move(m_result); }

private:
    Connection &m_connection;
    SqliteBackend &m_backend;
    const ProcedureCall &m_call;
    ProcedureResult m_result;
};

using ProcedureFn = std::function<void(ProcedureContext &)>;

struct RecordedCall
{
    QString Name; // as the caller gave it
    QList<ProcValue> Values;
    QList<NamedParam> Named;
};

// The embedded server's stored procedures, by qualified name (case-insensitive;
// "db..name", "db.dbo.name" and an unqualified name in BILLING are one name).
class ProcedureRegistry
{
public:
    static ProcedureRegistry &Instance();

    // valueCount: the exact number of positional values; -1 for any.
    void Register(const QString &qualifiedName, int valueCount, ProcedureFn fn);
    bool Contains(const QString &qualifiedName) const;
    static QString NormalisedName(const QString &qualifiedName);

    // Runs a call as the server would: unknown names and wrong counts fail.
    ProcedureResult Run(Connection &connection, SqliteBackend &backend, const ProcedureCall &call);

    // Recording mode keeps every call with its values (the contract tests read them).
    void StartRecording();
    QList<RecordedCall> StopRecording();
    QList<RecordedCall> Recorded() const;
    // It also keeps every write the program sends on any back end (data-changing
    // statements with their values, calls, commits; WriteFault.h), in order; readable
    // after StopRecording until the next StartRecording.
    QList<testing::WriteInfo> RecordedWrites() const;

private:
    struct Entry
    {
        QString name;
        int valueCount = -1;
        ProcedureFn fn;
    };
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<const Entry>> m_entries; // by normalised name
    QHash<QString, std::shared_ptr<const Entry>> m_byCallName; // by the name as called
    bool m_recording = false;
    QList<RecordedCall> m_recorded;
};

// Called once for every embedded connection opened, after the data folder is attached:
// the embedded server creates its tables (and, for a new folder, what else it wants).
using EmbeddedInitializer = std::function<void(Connection &connection, bool newFolder)>;
void SetEmbeddedInitializer(EmbeddedInitializer init);
EmbeddedInitializer GetEmbeddedInitializer();

} // namespace db
