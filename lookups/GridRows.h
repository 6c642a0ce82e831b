#pragma once

#include <QStringList>

class ctlGrid;
namespace db {
class ProcedureCall;
class Recordset;
} // namespace db

namespace lookups {

// The first result set of a call on the common connection; on a database error the error
// is shown and the result is a closed record set.
db::Recordset OpenOrShowError(const db::ProcedureCall &call);

// Fills a locked list grid with the rows of a call: the header row and one data row to
// begin with, then row n for the n-th result row, its columns 1, 2, ... from `fields`.
// No row (or a failed call, whose error is shown) leaves one blank data row, row 1
// current.
void FillGridFromCall(ctlGrid *grid, const db::ProcedureCall &call, const QStringList &fields);

// Sets up a grid whose columns are all locked: the headers and the widths in twips.
void SetUpListGrid(ctlGrid *grid, const QStringList &headers, const QList<int> &widths);

} // namespace lookups
