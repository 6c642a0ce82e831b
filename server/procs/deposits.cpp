#include "deposits.h"

#include "platform/db/Currency.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// Billing..spCash_SaveAdvanceDeposit (ID, name, amount, receipt number, status, payment
// type, user): a new request under the next request number, dated by the server. No result.
void saveAdvanceDeposit(db::ProcedureContext &ctx)
{
    const QString amountText = ctx.Text(2);
    const std::optional<db::Currency> amount = db::Currency::FromText(amountText);
    // The form prints the amount as a number, so text that is none is never stored.
    if (!amount)
        ctx.Raise(QStringLiteral("The amount '%1' is not a number.").arg(amountText));
    const QString idNum = db::TrimBlanks(ctx.Text(0));
    if (idNum.isEmpty())
        ctx.Raise(QStringLiteral("A deposit request needs an ID number."));
    db::Recordset next = ctx.Query(QStringLiteral(
            "SELECT ifnull(max(RequestNum), 0) + 1 FROM billing.tbCashAdvanceDeposit"));
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashAdvanceDeposit (IDNum, PatientName, "
                            "Amount, ORNumber, TransDate, PaymentType, RequestNum, Status, "
                            "RequestStatus, UserID) "
                            "VALUES (?, ?, ?, ?, getdate(), ?, ?, ?, '', ?)"),
             {idNum, db::TrimBlanks(ctx.Text(1)), amount->Plain(), db::TrimBlanks(ctx.Text(3)),
              db::TrimBlanks(ctx.Text(5)), next.Fields(0).Value(), ctx.Integer(4),
              db::TrimBlanks(ctx.Text(6))});
}

// Billing..spCash_SearchDepositPatient (text, status "1" or "0"): the requests of that
// status, not revoked, whose ID number or patient name begins with the text.
void searchDepositPatient(db::ProcedureContext &ctx)
{
    const QString pattern = search::LikeLiteral(db::TrimBlanks(ctx.Text(0))) + QLatin1Char('%');
    const QString sql
            = QStringLiteral(
                      "SELECT IDNum, PatientName, printf('%.2f', ifnull(Amount, 0)) AS Amount, "
                      "ifnull(ORNumber, '') AS ORNumber, "
                      "ifnull(strftime('%m/%d/%Y', TransDate), '') AS TransDate, "
                      "ifnull(PaymentType, '') AS PaymentType, RequestNum "
                      "FROM billing.tbCashAdvanceDeposit "
                      "WHERE Status = ? AND ifnull(RequestStatus, '') <> 'R' AND (%1 OR %2) "
                      "ORDER BY PatientName, TransDate, RequestNum LIMIT %3")
                      .arg(search::IndexedLike(QStringLiteral("IDNum")),
                           search::IndexedLike(QStringLiteral("PatientName")))
                      .arg(search::MaxListRows);
    ctx.AddRecordset(
            ctx.Query(sql, {ctx.Integer(1), pattern, pattern, pattern, pattern, pattern, pattern}));
}

} // namespace

void RegisterDepositProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_SaveAdvanceDeposit"), 7, saveAdvanceDeposit);
    registry.Register(QStringLiteral("Billing..spCash_SearchDepositPatient"), 2,
                      searchDepositPatient);
}

} // namespace server
