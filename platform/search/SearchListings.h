#pragma once

#include "SearchRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace search {

// One row of a pick list: the cells shown and the record it stands for.
struct PickRow
{
    QStringList Cells;
    SearchRecord Record;
};

struct PickColumn
{
    QString Header;
    int Width = 100; // pixels
};

// The most rows one fill shows; typing more narrows the list.
inline constexpr int MaxListRows = 500;

// One listing of a search component: where its rows come from, how a typed text
// filters them, the record a row gives and the columns the pick list shows.
struct Listing
{
    int Number = 0;
    QString Caption;
    QString Columns; // select list
    QString From; // table or join
    QString KeyColumn; // the exact look-up compares this with the criteria
    QStringList Prefix; // the typed text matches the beginning of these...
    QStringList Contains; // ...or any part of these
    QString SectionColumn; // when set, only rows whose column equals the section:
    QString FixedSection; // this one, or when empty the one the caller names
    QString OrderBy;
    // The prefix columns compare by the CI collation on the embedded server, so a range
    // of their index finds a prefix.
    bool CiColumns = true;
    QList<PickColumn> Shown;
    std::function<QStringList(const db::Recordset &)> Cells;
    std::function<SearchRecord(const db::Recordset &)> ToRecord;
};

// The listings of the code-search component (1, 3, 21 and the nine examination
// sections) and of the patient and revenue search (101, 104, 105, 106); nullptr for a
// number that is not one of them.
const Listing *FindListing(int number);

// The rows whose key equals the code (exact look-up), and the rows a typed text
// selects (the pick list), within the section where the listing has one. Every value
// goes to the server as a bound parameter. Database errors are raised as db::DbError.
QList<PickRow> ExactRows(db::Connection &connection, const Listing &listing, const QString &code,
                         const QString &section = QString());
QList<PickRow> ListRows(db::Connection &connection, const Listing &listing, const QString &text,
                        const QString &section = QString());

// A statement and its bound values.
struct ListStatement
{
    QString Sql;
    QVariantList Params;
};

// The statements ListRows sends for a typed text. On the embedded server a prefix is
// searched through the column's index. PrefixQuery: the first rows (or their keys)
// whose column begins with the text in the column's order (the list's order where it
// begins with the column), shown in list order. ListQuery: the first rows of the
// listing that the text selects.
ListStatement PrefixQuery(const Listing &listing, const QString &column, const QString &text,
                          const QString &section, bool embedded, bool keysOnly);
ListStatement ListQuery(const Listing &listing, const QString &text, const QString &section,
                        bool embedded);

// For the embedded server's own SQL: "column LIKE pattern" (escape "\") that reads only
// the pattern's range of a CI index on the column. The pattern is bound three times.
QString IndexedLike(const QString &column);

// A LIKE pattern that matches the text literally (escape character "\").
QString LikeLiteral(const QString &text);

} // namespace search
