/*
 * Runs stored-procedure calls for the list grids and copies their rows into the cells. A failed
 * call is shown to the user and turned into a closed record set, so filling goes on without an
 * exception and ends with an empty list.
 */
#include "GridRows.h"

#include "controls/ctlGrid.h"
#include "platform/db/Connection.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

namespace lookups {

db::Recordset OpenOrShowError(const db::ProcedureCall &call)
{
    try {
        return shell::CommonConnection().Execute(call).First();
    } catch (const db::DbError &) {
        // Called inside the handler, while the exception is still the current one; it takes no
        // argument to tell it which error to show.
        CommandGuard::ShowCurrentError();
        return db::Recordset();
    }
}

void FillGridFromCall(ctlGrid *grid, const db::ProcedureCall &call, const QStringList &fields)
{
    grid->SetRows(2);
    grid->RemoveRow(1);
    grid->SetRow(1);
    db::Recordset rs = OpenOrShowError(call);
    int n = 0;
    // IsOpen comes first because a failed call hands back a closed record set. With two rows at
    // the start, result row 1 fits and result row 2 makes the grid grow to three.
    for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
        ++n;
        if (n >= grid->Rows())
            grid->SetRows(grid->Rows() + 1);
        for (int i = 0; i < fields.size(); ++i)
            grid->SetText(n, i + 1, rs.Text(fields[i]));
    }
    grid->SetRow(1);
}

void SetUpListGrid(ctlGrid *grid, const QStringList &headers, const QList<int> &widths)
{
    grid->SetCols(int(headers.size()));
    grid->SetRows(2);
    for (int col = 0; col < headers.size(); ++col) {
        grid->SetText(0, col, headers[col]);
        // value() gives 0 for a column beyond the end of the widths list, where indexing would be
        // out of range.
        grid->SetColWidth(col, widths.value(col));
        if (col > 0)
            grid->SetColumnLock(col, true);
    }
}

} // namespace lookups
