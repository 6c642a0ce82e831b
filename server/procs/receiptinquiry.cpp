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
    const QString day = cutOff.toString(QStringLiteral("yyyy-MM-dd"));
    // A number is found through the number's index. The payors of one report date through
    // the date's index (its range in the column's own collation); with past issuances every
    // payor is read (a contained text has no index), the date taken as a plain date.
    QVariantList values {text + QLatin1Char('%'), text + QLatin1Char('%'), text + QLatin1Char('%'),
                         day, QLatin1Char('%') + text + QLatin1Char('%')};
    QString payors;
    if (past) {
        payors = QStringLiteral("PaymentFrom LIKE ? ESCAPE '\\' AND date(CutOffDate) <= ?");
        values << day;
    } else {
        payors = QStringLiteral("CutOffDate >= ? AND CutOffDate < ? AND PaymentFrom LIKE ? "
                                "ESCAPE '\\'");
        values.insert(4, cutOff.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        values.insert(4, cutOff.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    }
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
                    "WHERE o.rowid IN (SELECT rowid FROM billing.tbCashORMaster WHERE ")
                    + search::IndexedLike(QStringLiteral("RefNum"))
                    + QStringLiteral(" AND date(CutOffDate) %1 ? UNION SELECT rowid FROM "
                                     "billing.tbCashORMaster WHERE %2) "
                                     "ORDER BY o.CutOffDate DESC, o.TransDate DESC, "
                                     "o.RefNum DESC")
                              .arg(past ? QStringLiteral("<=") : QStringLiteral("="), payors),
            values));
}

// (receipt number): its lines in their order, the net amount of each. The line's own
// particulars name it (the item as it was sold), else its revenue's name. The reprint also
// reads each line's slip, item and quantity: the quantity its item was sold in, from the
// departments' copy of the receipt or, for a receipt a temporary one was posted under, of
// that temporary receipt; 1 where the line has no item there.
void inquiryDetail(db::ProcedureContext &ctx)
{
    static const QString sold = QStringLiteral(
            "(SELECT c.Qty FROM billing.tbcashcommunication c WHERE c.RefNum = %1 AND "
            "c.DepartmentCode = s.Code AND (ifnull(s.ItemID, '') = '' OR c.ItemID = s.ItemID) "
            "ORDER BY c.rowid LIMIT 1)");
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT s.Code AS Code, "
                           "coalesce(nullif(trim(s.Particulars), ''), r.ItemName) AS Description, "
                           "ifnull(s.NetAmount, s.Amount) AS Amount, "
                           "ifnull(s.Reference, '') AS Reference, ifnull(s.ItemID, '') AS ItemID, "
                           "coalesce(%1, %2, 1) AS Qty "
                           "FROM billing.tbCashChargeSlips s "
                           "LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = s.Code "
                           "WHERE s.refnum = ? ORDER BY s.LineNo")
                    .arg(sold.arg(QStringLiteral("s.refnum")),
                         sold.arg(QStringLiteral("(SELECT p.RefNum FROM billing.tbCashORMaster p "
                                                 "WHERE p.AppliedORNumber = s.refnum AND "
                                                 "p.Status = 'P' LIMIT 1)"))),
            {ctx.Text(0).trimmed()}));
}

// (receipt number): what the reprint and the posting need of the receipt's payment: the
// payor, the amounts of each form, the check, the card and the payor's ID number. No row
// for a receipt not on file.
void getORInfo(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral(
                    "SELECT o.PaymentFrom AS PaymentFrom, ifnull(o.CashAmount, 0) AS CashAmount, "
                    "ifnull(o.CheckAmount, 0) AS CheckAmount, "
                    "ifnull(o.CardAmount, 0) AS CardAmount, o.CheckNum AS CheckNum, "
                    "o.CardApproval AS ApprovalNum, o.IDNum AS IDNum, o.Bank AS Bank, "
                    "o.TransDate AS TransDate, coalesce((SELECT c.CardName FROM "
                    "billing.tbCashCardMaster c WHERE c.RefNum = o.RefNum LIMIT 1), o.CardName) "
                    "AS CardName FROM billing.tbCashORMaster o WHERE o.RefNum = ?"),
            {ctx.Text(0).trimmed()}));
}

// (receipt number, employee code): one entry of the reprint log, of the second layout.
void saveChargeSlipReprintingVer2(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashChargeSlipReprinting (RefNum, UserID, "
                            "ReprintDate, ORVersion) VALUES (?, ?, datetime('now', 'localtime'), "
                            "2)"),
             {ctx.Text(0), ctx.Text(1)});
}

// (receipt number): the discount of the receipt, its first discounted line's code as
// RevenueID and that line's slip as AssessmentNum; no row when no line has a discount.
void getDiscountRevenue(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT DiscountCode AS RevenueID, ifnull(Reference, '') AS "
                           "AssessmentNum FROM billing.tbCashChargeSlips WHERE refnum = ? AND "
                           "trim(ifnull(DiscountCode, '')) <> '' ORDER BY LineNo LIMIT 1"),
            {ctx.Text(0).trimmed()}));
}

} // namespace

void RegisterReceiptInquiryProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_InquiryList"), 3, inquiryList);
    registry.Register(QStringLiteral("BILLING..spCash_InquiryDetail"), 1, inquiryDetail);
    registry.Register(QStringLiteral("Billing..spCash_GetORInfo"), 1, getORInfo);
    registry.Register(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting_Ver2"), 2,
                      saveChargeSlipReprintingVer2);
    registry.Register(QStringLiteral("Billing..sp_Cash_GetDiscountRevenue"), 1, getDiscountRevenue);
}

} // namespace server
