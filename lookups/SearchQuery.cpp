/*
 * Builds a search list's query step by step and runs it with the text typed for that fill.
 * Procedure or Statement starts it, the chained value calls add the parameters, and Open turns
 * them into bound values. The search text is kept as a marker until then, so one query object can
 * serve many fills.
 */
#include "SearchQuery.h"

#include "platform/db/Connection.h"
#include "platform/search/SearchListings.h"

SearchQuery SearchQuery::Procedure(const QString &qualifiedName)
{
    SearchQuery q;
    q.m_procedure = true;
    q.m_text = qualifiedName;
    return q;
}

SearchQuery SearchQuery::Statement(const QString &sql)
{
    SearchQuery q;
    q.m_text = sql;
    return q;
}

// The order of these chained calls is the order of the parameters, so it must match the
// procedure's or the "?" places.
SearchQuery &SearchQuery::Value(const QString &text)
{
    m_values.append({Kind::Fixed, text});
    return *this;
}

SearchQuery &SearchQuery::SearchText()
{
    m_values.append({Kind::Search, QString()});
    return *this;
}

SearchQuery &SearchQuery::SearchTextPrefix()
{
    m_values.append({Kind::SearchPrefix, QString()});
    return *this;
}

SearchQuery SearchQuery::WithPlaces(const QList<std::pair<QString, QString>> &places) const
{
    SearchQuery filled = *this;
    for (BoundValue &p : filled.m_values) {
        if (p.kind != Kind::Fixed)
            continue;
        for (const auto &[place, text] : places) {
            if (p.text == place) {
                p.text = text;
                // Stops after the first match. With #1 standing for "#2" and #2 for "X", a value
                // "#1" becomes "#2" and is not turned into "X".
                break;
            }
        }
    }
    return filled;
}

bool SearchQuery::UsesSearchText() const
{
    for (const BoundValue &p : m_values)
        if (p.kind != Kind::Fixed)
            return true;
    return false;
}

// Gives one entry for each stored value, in the same order, so positions still fit the statement.
QStringList SearchQuery::Values(const QString &searchText) const
{
    QStringList values;
    for (const BoundValue &p : m_values) {
        switch (p.kind) {
        case Kind::Fixed:
            values << p.text;
            break;
        case Kind::Search:
            values << searchText;
            break;
        case Kind::SearchPrefix:
            values << BeginsWithPattern(searchText);
            break;
        }
    }
    return values;
}

db::Recordset SearchQuery::Open(db::Connection &connection, const QString &searchText) const
{
    // A query without a statement never reaches the connection.
    if (IsEmpty())
        return db::Recordset();
    const QStringList values = Values(searchText);
    if (m_procedure) {
        db::ProcedureCall call(m_text);
        for (const QString &v : values)
            call.Text(v);
        return connection.Execute(call).First();
    }
    QVariantList params;
    for (const QString &v : values)
        params << v;
    return connection.OpenRecordset(m_text, params);
}

QString BeginsWithPattern(const QString &text)
{
    // The typed text is escaped before the wildcard is added: "50%" becomes "50\%%", which matches
    // texts beginning with "50%". An empty text gives "%", which matches every non-NULL value.
    return search::LikeLiteral(text) + QLatin1Char('%');
}
