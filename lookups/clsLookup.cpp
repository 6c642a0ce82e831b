/*
 * Runs the look-up forms that derived classes choose from: each asks the class for a Statement,
 * runs it through open and passes a matching row to fill. Those two helpers turn exceptions into a
 * shown error and a failed result, so the return value alone does not tell a failure from a
 * missing record. A pick in the list yields only a code, and the record is read afresh before the
 * properties change.
 */
#include "clsLookup.h"

#include "frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QApplication>

const QString clsLookup::NotFoundMessage = QStringLiteral("Item does not exists.");

std::optional<db::Recordset> clsLookup::open(const SearchQuery &query, const QString &searchText)
{
    try {
        db::Recordset rs = query.Open(shell::CommonConnection(), searchText);
        // Puts the record set on the row that Fill will read; an empty one is not moved.
        if (rs.IsOpen() && rs.RowCount() > 0)
            rs.MoveFirst();
        return rs;
    } catch (...) {
        CommandGuard::ShowCurrentError();
        return std::nullopt;
    }
}

bool clsLookup::fill(const db::Recordset &row)
{
    // Columns raises an error when a column is missing; caught here, it becomes a plain false.
    try {
        Fill(row);
        return true;
    } catch (...) {
        CommandGuard::ShowCurrentError();
        return false;
    }
}

std::unique_ptr<frmSearch> clsLookup::NewList(QWidget *parent) const
{
    return std::make_unique<frmSearch>(parent);
}

std::optional<QString> clsLookup::pick(const QString &code)
{
    // The parent may be null, as Qt reports no active window when none has the focus.
    const std::unique_ptr<frmSearch> dlg = NewList(QApplication::activeWindow());
    dlg->SetSearchCaption(ListCaption());
    dlg->SetCriteria(code);
    dlg->SetQuery(Statement(Kind::List, code));
    ui::ShowModal(dlg.get());
    if (!dlg->Valid())
        return std::nullopt;
    return dlg->ResultCode();
}

bool clsLookup::takePicked(const QString &code)
{
    const std::optional<db::Recordset> rs = open(Statement(Kind::Exact, code));
    // The first row is enough here, while ValidateMain insists on exactly one.
    if (!rs || !rs->IsOpen() || rs->Eof())
        return false;
    return fill(*rs);
}

void clsLookup::notFound()
{
    ui::MsgBox(NotFoundMessage, ui::OKOnly | ui::Exclamation);
}

bool clsLookup::ValidateMain(const QString &code)
{
    const std::optional<db::Recordset> exact = open(Statement(Kind::Exact, code));
    if (!exact)
        return false;
    // Only a single row is taken without asking. With 0 or 2 rows the code goes on to the count,
    // and the user decides in the list.
    if (exact->IsOpen() && exact->RowCount() == 1)
        return fill(*exact);

    const std::optional<db::Recordset> count = open(Statement(Kind::Count, code));
    if (!count)
        return false;
    qint64 records = 0;
    try {
        // No row leaves records at 0, which ends as not found. Reading the field needs its own try
        // because open covers only the running of the statement.
        if (count->IsOpen() && !count->Eof())
            records = count->Fields(QStringLiteral("RecCount")).AsLong();
    } catch (...) {
        CommandGuard::ShowCurrentError();
        return false;
    }
    if (records <= 0) {
        notFound();
        return false;
    }
    const std::optional<QString> picked = pick(code);
    return picked && takePicked(*picked);
}

bool clsLookup::ValidatePartialFirst(const QString &code)
{
    const std::optional<db::Recordset> first = open(Statement(Kind::First, code));
    if (!first)
        return false;
    // This result only shows that something matches; its columns are not read, and the picked row
    // comes from takePicked.
    if (!first->IsOpen() || first->Eof()) {
        notFound();
        return false;
    }
    const std::optional<QString> picked = pick(code);
    return picked && takePicked(*picked);
}

bool clsLookup::ValidateExactOnly(const QString &code)
{
    const std::optional<db::Recordset> exact = open(Statement(Kind::Exact, code));
    if (!exact || !exact->IsOpen() || exact->Eof())
        return false;
    return fill(*exact);
}

bool clsLookup::SearchOnly(const QString &code)
{
    const std::optional<db::Recordset> rs = open(Statement(Kind::Search, code));
    if (!rs || !rs->IsOpen() || rs->Eof())
        return false;
    return fill(*rs);
}

QStringList clsLookup::Columns(const db::Recordset &row, const QStringList &names)
{
    QStringList texts;
    // The texts keep the order of names, which lets each Fill address them by index.
    for (const QString &name : names)
        texts << row.Text(name);
    return texts;
}

SearchQuery clsLookup::KindCall(const QString &procedure, Kind kind, const QString &code)
{
    // The enum's number goes out as text, so renumbering Kind would change the calls. Exact with
    // code A1 sends "1" and "A1"; List sends "0" and the search text.
    SearchQuery q = SearchQuery::Procedure(procedure).Value(QString::number(int(kind)));
    if (kind == Kind::List)
        q.SearchText();
    else
        q.Value(code);
    return q;
}
