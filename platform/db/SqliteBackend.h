#pragma once

#include "Backend.h"

#include <QHash>
#include <QSqlDatabase>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The embedded server: seven SQLite files in one data folder, attached under their
// database names to an in-memory main database (BILLING first, so unqualified names
// resolve there). WAL mode: readers never wait; a writer of another program waits its
// turn; a write that would wait on this program's own open transaction fails at once.
class SqliteBackend final : public Backend
{
public:
    SqliteBackend();
    ~SqliteBackend() override;

    static const QStringList &DatabaseNames();

    QString sourceName() const override { return QStringLiteral("Embedded"); }
    void open(const QString &connectionString) override;
    void close() override;
    bool isOpen() const override { return m_handle != nullptr; }
    Recordset execute(const QString &sql, const QVariantList &params,
                      qint64 *recordsAffected) override;
    ProcedureResult call(Connection &owner, const ProcedureCall &call) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void setDefaultDatabase(const QString &name) override;

    // Statements in SQLite's own dialect ("?" parameters), on this connection.
    Recordset runNative(const QString &sql, const QVariantList &params = {},
                        qint64 *recordsAffected = nullptr);

    const QString &dataFolder() const { return m_folder; }
    bool createdNewFolder() const { return m_newFolder; }
    bool inTransaction() const { return m_inTransaction; }
    sqlite3 *handle() const { return m_handle; }

private:
    Recordset runFrom(const QString &sql, const QVariantList &params, int &nextParam,
                      qint64 *recordsAffected);
    void checkWouldNotWait(const QString &statement) const;
    bool otherTransactionOpen() const;
    void clearStatements();
    [[noreturn]] void raise(const QString &context) const;
    void addColumnIfMissing(const QString &database, const QString &table, const QString &column,
                            const QString &type);

    QString m_connectionName;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    QString m_folder;
    bool m_newFolder = false;
    bool m_inTransaction = false;
    QHash<QString, sqlite3_stmt *> m_statements;
};

} // namespace db
