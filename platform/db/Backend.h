#pragma once

#include "Connection.h"

namespace db {

// What a connection needs of a database engine.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual QString sourceName() const = 0;
    virtual void open(const QString &connectionString) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Runs a statement in the program's dialect (T-SQL); the last result set, if any.
    virtual Recordset execute(const QString &sql, const QVariantList &params,
                              qint64 *recordsAffected)
            = 0;
    virtual ProcedureResult call(Connection &owner, const ProcedureCall &call) = 0;
    virtual void begin() = 0;
    // A transaction that takes its locks as it writes; where the engine does so anyway,
    // the plain one.
    virtual void beginLockingAsWritten() { begin(); }
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void setDefaultDatabase(const QString &name) = 0;
};

std::unique_ptr<Backend> makeSqliteBackend();
std::unique_ptr<Backend> makeOdbcBackend();

} // namespace db
