/*
 * Checks with a first query that there is something to choose, then opens frmAssess with a query
 * of its own for the choice. Both public methods clear ResultCode before they touch the database,
 * so a failed check, an empty result or a cancelled list leaves it empty.
 */
#include "clsAssess.h"

#include "frmAssess.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/MainWindow.h"
#include "shell/ServiceConnections.h"

namespace {

const QString SearchAssess = QStringLiteral("billing..spCash_SearchAssess");
const QString SearchFees = QStringLiteral("billing..spCash_SearchProfCharges");

// Used for both the check and the list, so the two run with the same parameters in the same order.
SearchQuery feeList(const QString &accountNum)
{
    return SearchQuery::Procedure(SearchFees)
            .SearchText()
            .Value(QString())
            .Value(QString())
            .Value(QStringLiteral("1"))
            .Value(accountNum);
}

// The first result of the statement; false (the error shown) when it fails.
bool openFirst(const SearchQuery &query, const QString &text, db::Recordset &rows)
{
    try {
        // rows is replaced only when Open succeeds; after a DbError it is still the caller's empty
        // record set.
        rows = query.Open(shell::CommonConnection(), text);
        return true;
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return false;
    }
}

// Shows the list; the dialog's pick when it ended with Select.
bool pick(const QString &caption, const QString &criteria, const SearchQuery &query,
          QString &resultCode, QString *revenueCode)
{
    frmAssess list(shell::ActiveOwner());
    list.SetSearchCaption(caption);
    list.SetCriteria(criteria);
    list.SetQuery(query);
    ui::ShowModal(&list);
    // On cancel neither output is written. The assessment list passes a null revenueCode because
    // it has no use for one.
    if (!list.Valid())
        return false;
    resultCode = list.ResultCode();
    if (revenueCode)
        *revenueCode = list.RevenueCode();
    return true;
}

} // namespace

bool clsAssess::ShowForm()
{
    ResultCode.clear();
    db::Recordset count;
    if (!openFirst(SearchQuery::Procedure(SearchAssess).Value(QStringLiteral("2")).SearchText(),
                   PatientName, count))
        return false;
    // Eof is tested first because without a row there is no RecCount to read. A count of 0 ends
    // with the message; a count of 1 already opens the list.
    if (count.Eof() || count.Fields(QStringLiteral("RecCount")).AsDouble() <= 0) {
        ui::MsgBox(QStringLiteral("No more pending assessments."), ui::OKOnly | ui::Exclamation);
        return false;
    }
    return pick(QStringLiteral("Assessment Entries"), PatientName,
                SearchQuery::Procedure(SearchAssess).Value(QStringLiteral("0")).SearchText(),
                ResultCode, nullptr);
}

bool clsAssess::ShowPFForm()
{
    ResultCode.clear();
    db::Recordset fees;
    // Here the check runs the list's own statement instead of a count, so one row is enough to go
    // on.
    if (!openFirst(feeList(AccountNum), PatientName, fees))
        return false;
    if (fees.Eof()) {
        ui::MsgBox(QStringLiteral("No professional fees found."), ui::OKOnly | ui::Exclamation);
        return false;
    }
    return pick(QStringLiteral("List of Professional Fees"), PatientName, feeList(AccountNum),
                ResultCode, &RevenueCode);
}
