#pragma once

#include "Backend.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The embedded server: seven SQLite files in one data folder, attached under their
// database names to an empty main database file (BILLING first, so unqualified names
// resolve there). Rollback journals with a super-journal: a commit over several files is
// atomic across them, also when the program is killed. A save keeps its pages in memory
// until it commits, so readers of this program never wait on it; a writer of another
// program waits its turn up to the busy timeout; a write that would wait on this
// program's own open transaction fails at once.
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
    void beginLockingAsWritten() override;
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
    // Whether the open may make the data folder and its files (else they must be there).
    void setMayCreate(bool mayCreate) { m_mayCreate = mayCreate; }
    // How long a statement waits for a lock another program holds (10 s unless set).
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }

    // A procedure's run: from its first write to its end it holds a savepoint of its own,
    // so it keeps all its writes or none, inside the caller's transaction or outside one.
    void beginProcedure();
    void endProcedure(bool succeeded);
    // Before a statement of the running procedures that may write.
    void openProcedureSavepoints();

private:
    Recordset runFrom(const QString &sql, const QVariantList &params, int &nextParam,
                      qint64 *recordsAffected);
    void checkWouldNotWait(const QString &statement) const;
    [[noreturn]] void throwWouldWait(const QString &statement) const;
    static int onBusy(void *self, int count);
    int busy(int count);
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
    bool m_mayCreate = true;
    bool m_inTransaction = false;
    bool m_opened = false; // the open's own statements are done
    bool m_stepWrites = false; // the statement being stepped writes
    bool m_waitedOnOwn = false; // it found a lock this program's own transaction holds
    int m_busyTimeoutMs = 10000;
    QElapsedTimer m_busyClock;
    // A text of one statement, prepared once and kept, with what its columns are: read at
    // its first run and again once SQLite has prepared it anew (a changed table). Shared,
    // so a statement still running outlives a cleared cache.
    struct Columns
    {
        int describedAt = -1; // SQLite's count of the statement's new preparations then
        std::vector<unsigned char> kinds; // of their declared types
        QStringList names;
    };
    struct KeptStatement
    {
        explicit KeptStatement(sqlite3_stmt *s)
            : stmt(s)
        {
        }
        ~KeptStatement();
        KeptStatement(const KeptStatement &) = delete;
        KeptStatement &operator=(const KeptStatement &) = delete;
        sqlite3_stmt *stmt;
        Columns columns;
    };
    QHash<QString, std::shared_ptr<KeptStatement>> m_statements;
    std::vector<bool> m_procedures; // the procedures running, outermost first: savepoint open
};

} // namespace db
