#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {

// One step the embedded back end runs for a T-SQL text.
struct AdaptedStatement
{
    enum class Kind {
        Sql, // run `sql` (SQLite dialect)
        AddColumnIfMissing, // ALTER TABLE database.table ADD column columnType, when absent
        TakeWriteLock, // take the write lock on `database` now (table hints TABLOCKX)
    };
    Kind kind = Kind::Sql;
    QString sql;
    QString database; // attached name in lower case ("billing")
    QString table;
    QString column;
    QString columnType;

    bool operator==(const AdaptedStatement &) const = default;
};

// Turns one T-SQL text of the program into the steps the embedded back end runs.
// Raises DbError (errors::UnsupportedForm) naming a form it does not know.
QList<AdaptedStatement> AdaptToSqlite(const QString &tsql);

// Statements that cannot be adapted by tokens (T-SQL's "+" between texts): the exact
// program text and its SQLite form.
// The embedded server registers them (server::Install); a test prepares every one.
void RegisterExactStatement(const QString &tsql, const QString &sqlite);
QList<QPair<QString, QString>> ExactStatements();

} // namespace db
