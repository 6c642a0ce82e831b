#include "receiptinquiry.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// (cut-off date "MM/dd/yyyy", search text, "1" for past issuances): the receipts whose
// number begins with the text or whose payor holds it, of that report date or, with past
// issuances, of it and every earlier one; newest first.
void inquiryList(db::ProcedureContext &ctx)
{
    QDate cutOff = QDate::fromString(ctx.Text(0).trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!cutOff.isValid())
        if (const std::optional<QDateTime> parsed = db::ParseDateText(ctx.Text(0)))
            cutOff = parsed->date();
    if (!cutOff.isValid())
        ctx.Raise(QStringLiteral("Conversion failed when converting date and/or time from "
                                 "character string."),
                  241);
    const bool past = ctx.Text(2).trimmed() == QLatin1String("1");
    const QString text = search::LikeLiteral(ctx.Text(1).trimmed());
    ctx.AddRecordset(ctx.Query(
            QStringLiteral(
                    "SELECT o.RefNum AS [Receipt #], ifnull(o.PaymentFrom, '') AS [Payment "
                    "From], ifnull(strftime('%m/%d/%Y', o.CutOffDate), '') AS [Report Date], "
                    "CASE WHEN o.Status = 'C' THEN 'CANCELLED' ELSE '' END AS [Status], "
                    "CASE WHEN p.EmployeeID IS NULL THEN ifnull(o.UserID, '') ELSE "
                    "trim(ifnull(p.FirstName, '') || ' ' || ifnull(p.LastName, '')) END AS "
                    "[Cashier], "
                    "ifnull(o.Shift, '') AS [Shift] "
                    "FROM billing.tbCashORMaster o "
                    "LEFT JOIN password.tbPasswordMain p ON p.EmployeeID = o.UserID "
                    "WHERE (o.RefNum LIKE ? ESCAPE '\\' OR o.PaymentFrom LIKE ? ESCAPE '\\') "
                    "AND date(o.CutOffDate) %1 ? "
                    "ORDER BY o.CutOffDate DESC, o.TransDate DESC, o.RefNum DESC")
                    .arg(past ? QStringLiteral("<=") : QStringLiteral("=")),
            {text + QLatin1Char('%'), QLatin1Char('%') + text + QLatin1Char('%'),
             cutOff.toString(QStringLiteral("yyyy-MM-dd"))}));
}

// (receipt number): its lines in their order, the net amount of each. The line's own
// particulars name it (the item as it was sold), else its revenue's name.
void inquiryDetail(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT s.Code AS Code, "
                           "coalesce(nullif(trim(s.Particulars), ''), r.ItemName) AS Description, "
                           "ifnull(s.NetAmount, s.Amount) AS Amount "
                           "FROM billing.tbCashChargeSlips s "
                           "LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = s.Code "
                           "WHERE s.refnum = ? ORDER BY s.LineNo"),
            {ctx.Text(0).trimmed()}));
}

} // namespace

void RegisterReceiptInquiryProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_InquiryList"), 3, inquiryList);
    registry.Register(QStringLiteral("BILLING..spCash_InquiryDetail"), 1, inquiryDetail);
}

} // namespace server
