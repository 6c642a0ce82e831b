#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace db {
class Connection;
class Recordset;
} // namespace db

// The statement that fills a search list: a stored-procedure call or a statement with "?"
// places, and its values in order. A value is the caller's own text or the search text of
// the fill (the "##" of the list), as typed or as a "begins with" pattern. Every value is
// bound; the statement text itself never changes, whatever the cashier types.
class SearchQuery
{
public:
    SearchQuery() = default; // no statement

    static SearchQuery Procedure(const QString &qualifiedName);
    static SearchQuery Statement(const QString &sql);

    // The caller's own value, bound as it stands (a typed "##" stays "##").
    SearchQuery &Value(const QString &text);
    // The search text of the fill.
    SearchQuery &SearchText();
    // The search text as a LIKE pattern matching texts that begin with it
    // (escape character "\"); only for statements.
    SearchQuery &SearchTextPrefix();

    // A copy in which each of the caller's own values that is a place ("#1") holds that
    // place's text instead. Each value is replaced once: a text that reads like a place
    // stays as it is.
    SearchQuery WithPlaces(const QList<std::pair<QString, QString>> &places) const;

    bool IsEmpty() const { return m_text.isEmpty(); }
    bool IsProcedure() const { return m_procedure; }
    const QString &Text() const { return m_text; }
    // Whether a fill depends on the search text at all.
    bool UsesSearchText() const;
    // The values bound for this search text.
    QStringList Values(const QString &searchText) const;

    // Runs it on the connection; its first result set. Database errors are raised as
    // db::DbError.
    db::Recordset Open(db::Connection &connection, const QString &searchText = QString()) const;

private:
    enum class Kind { Fixed, Search, SearchPrefix };
    struct BoundValue
    {
        Kind kind;
        QString text;
    };

    bool m_procedure = false;
    QString m_text;
    QList<BoundValue> m_values;
};

// A LIKE pattern for texts that begin with `text` (its wildcards escaped with "\").
QString BeginsWithPattern(const QString &text);
