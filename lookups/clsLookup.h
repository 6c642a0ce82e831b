#pragma once

#include "SearchQuery.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;
class frmSearch;

namespace db {
class Recordset;
}

// What the lookup classes share: a code typed into an entry field is tried as an exact
// key; failing that, the records that partly match it are offered in frmSearch; the
// record found is kept in the class's properties. A look-up that finds nothing, is
// cancelled or fails leaves the properties as they were. A statement that fails shows the
// database error and counts as no record.
class clsLookup
{
public:
    virtual ~clsLookup() = default;

    // The message when nothing matches the code.
    static const QString NotFoundMessage;

protected:
    // The statements of a class: 0 the list (frmSearch's Query), 1 the exact look-up, 2
    // the count (one row, RecCount), 3 the look-up of Search; First, the partial match the
    // partial-first form starts with.
    enum class Kind { List = 0, Exact = 1, Count = 2, Search = 3, First = 4 };

    virtual SearchQuery Statement(Kind kind, const QString &code) const = 0;
    virtual QString ListCaption() const { return QString(); }
    // The list the partial matches are offered in: frmSearch unless the class lists
    // through a variant of its own.
    virtual std::unique_ptr<frmSearch> NewList(QWidget *parent) const;
    // Takes the columns of the record set's current row into the properties. It reads
    // every column before it changes a property, so a missing column changes nothing.
    virtual void Fill(const db::Recordset &row) = 0;

    // The exact key, then the count and the list; "Item does not exists." when nothing
    // partly matches.
    bool ValidateMain(const QString &code);
    // The partial match first; the list whenever it finds anything, even one row.
    bool ValidatePartialFirst(const QString &code);
    // The exact key only, with no message.
    bool ValidateExactOnly(const QString &code);
    // The statement of kind Search alone, with no list and no message: true when it found
    // a row, whose columns are then in the properties.
    bool SearchOnly(const QString &code);

    // The texts of these columns of the current row (NULL as empty text); raises
    // db::DbError when one is missing.
    static QStringList Columns(const db::Recordset &row, const QStringList &names);

    // A call of a procedure that takes the kind and then the code (the list: the kind and
    // the search text).
    static SearchQuery KindCall(const QString &procedure, Kind kind, const QString &code);

private:
    // The statement's rows; nullopt when it failed (the error has been shown).
    std::optional<db::Recordset> open(const SearchQuery &query, const QString &searchText = {});
    bool fill(const db::Recordset &row);
    // Opens the list on the code; the picked code, or nullopt when cancelled.
    std::optional<QString> pick(const QString &code);
    // Looks the picked code up again with the exact statement.
    bool takePicked(const QString &code);
    static void notFound();
};
