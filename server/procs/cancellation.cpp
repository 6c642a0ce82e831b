#include "cancellation.h"
#include "receiptsave.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// (receipt number, patient type): the receipt's lines in their order. The screen reads
// them by position, so the order of the columns is the contract. Quantity and request come
// from the line's first item in the departments' copy of the receipt; the request is the
// assessment when the item names no request document.
void orDetail(db::ProcedureContext &ctx)
{
    static const QString item = QStringLiteral(
            "(SELECT %1 FROM billing.tbcashcommunication c WHERE c.RefNum = s.refnum AND "
            "c.DepartmentCode = s.Code AND (ifnull(s.ItemID, '') = '' OR c.ItemID = s.ItemID) "
            "ORDER BY c.rowid LIMIT 1)");
    ctx.AddRecordset(ctx.Query(
            QStringLiteral(
                    "SELECT ifnull(s.Reference, '') AS Reference, ifnull(s.Code, '') AS "
                    "RevenueID, ifnull(s.DrCr, '') AS DrCr, printf('%.2f', ifnull(s.Amount, "
                    "0)) AS Amount, ifnull(%1, '') AS RequestID, ifnull(s.IDNum, '') AS IDNum, "
                    "ifnull(s.DiscountCode, '') AS DiscountCode, ifnull(s.DiscountPercent, 0) "
                    "AS DiscountPercent, ifnull(s.DiscountAmount, 0) AS DiscountAmount, "
                    "ifnull(s.AccountCode, '') AS AccountCode, ifnull(s.UserID, '') AS UserID, "
                    "ifnull(strftime('%m/%d/%Y', m.TransDate), '') AS TransDate, "
                    "coalesce(nullif(s.ItemID, ''), %2, '') AS ItemID, ifnull(%3, 1) AS "
                    "Quantity, ifnull(s.PrincipalOR, '') "
                    "AS PrincipalOR, ifnull(s.LineGroup, '') AS LineGroup, "
                    "ifnull(s.FromCharge, '') AS FromCharge, ifnull(s.Reference, '') AS "
                    "ChargeSlip, ifnull(s.SourceID, '') AS SourceID, ifnull(s.MSS, '') AS MSS, "
                    "s.LineNo AS LineNo, ifnull(s.Particulars, '') AS Particulars, ? AS "
                    "PatientType, '' AS Spare, ifnull(s.NetAmount, 0) AS NetAmount "
                    "FROM billing.tbCashChargeSlips s "
                    "LEFT JOIN billing.tbCashORMaster m ON m.RefNum = s.refnum "
                    "WHERE s.refnum = ? ORDER BY s.LineNo")
                    .arg(item.arg(QStringLiteral("coalesce(nullif(c.RequestDocID, ''), "
                                                 "c.AssessID)")),
                         item.arg(QStringLiteral("c.ItemID")), item.arg(QStringLiteral("c.Qty"))),
            {ctx.Text(1), ctx.Text(0).trimmed()}));
}

// (request, receipt, department, item): the department's rows of the receipt's item under
// that request, with their result status ("W" with result, "Y" verified).
void checkIfWithResult(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT r.RequestStatus, r.DepartmentCode, r.AssessID "
                           "FROM billing.tbCashDepartmentRequest r "
                           "JOIN billing.tbcashcommunication c ON c.AssessID = r.AssessID "
                           "WHERE c.RefNum = ? AND (c.RequestDocID = ? OR c.AssessID = ?) "
                           "AND c.DepartmentCode = ? AND ifnull(c.ItemID, '') = ? "
                           "ORDER BY r.rowid"),
            {ctx.Text(1).trimmed(), ctx.Text(0), ctx.Text(0), ctx.Text(2), ctx.Text(3)}));
}

// (receipt number): the assessments and charge slips the receipt paid wait for payment
// again.
void cancelAssessReceipt(db::ProcedureContext &ctx)
{
    const QString number = ctx.Text(0).trimmed();
    for (const QString &table :
         {QStringLiteral("billing.tbCashAssessment"), QStringLiteral("billing.tbChargeSlipItem")})
        ctx.Exec(QStringLiteral("UPDATE %1 SET Recordstatus = NULL, PaidORNumber = NULL WHERE "
                                "PaidORNumber = ?")
                         .arg(table),
                 {number});
}

// The header cancelled, and what its payments against an account credited taken back; its
// lines' own credits go back with each line.
void cancelHeader(db::ProcedureContext &ctx, bool adjusted)
{
    CancelReceiptHeader(ctx, ctx.Text(0), ctx.Text(1), adjusted);
    ReversePaymentBillCredits(ctx, ctx.Text(0), ctx.Text(1));
}

// The 23 values of a cancelled line, or the first 16 of them from a temporary receipt's
// posting; the 5th is the line's amount negated, a credit under the receipt's number in
// the patient's bill (the in-patient bill for a numeric ID).
void cancelORDetailSlip(db::ProcedureContext &ctx)
{
    if (ctx.ValueCount() != 16 && ctx.ValueCount() != 23)
        ctx.Raise(QStringLiteral("The receipt line takes 16 or 23 values, not %1.")
                          .arg(ctx.ValueCount()));
    ReverseLineBillCredit(ctx,
                          {ctx.Text(3), ctx.Text(11), ctx.Text(0), ctx.Text(13), ctx.Number(4),
                           ctx.Text(1), ctx.Text(10)});
}

// (receipt number): "@" in front of the number in header and lines, so it can be saved
// again.
void adjustORNumber(db::ProcedureContext &ctx)
{
    const QString number = ctx.Text(0).trimmed();
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET RefNum = '@' || RefNum WHERE "
                            "RefNum = ?"),
             {number});
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashChargeSlips SET refnum = '@' || refnum WHERE "
                            "refnum = ?"),
             {number});
}

} // namespace

void CancelReceiptHeader(db::ProcedureContext &ctx, const QString &number,
                         const QString &cancelledBy, bool adjusted)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Status = 'C', CancelDate = "
                            "GetDate(), CancelledBy = ?, Adjusted = ? WHERE RefNum = ?"),
             {cancelledBy, adjusted ? QStringLiteral("Y") : QString(), number.trimmed()});
}

void ReverseLineBillCredit(db::ProcedureContext &ctx, const LineBillCredit &line)
{
    const QString idNum = line.IDNum.trimmed();
    if (idNum.isEmpty())
        return;
    bool numeric = false;
    idNum.toLongLong(&numeric);
    const std::optional<QDateTime> date = db::ParseDateText(line.Date);
    ctx.Exec(QStringLiteral("INSERT INTO billing.%1 (IDNum, TransDate, RevenueID, ItemID, "
                            "DRCR, Amount, RefNum, UserID) VALUES (?, ?, ?, ?, 'C', ?, ?, ?)")
                     .arg(numeric ? QStringLiteral("tbBillDailyBill")
                                  : QStringLiteral("tbBillOPDailyOut")),
             {idNum, date ? date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QVariant(),
              line.RevenueID, line.ItemID, line.Amount, line.RefNum.trimmed(), line.UserID});
}

void RegisterCancellationProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_ORDetail"), 2, orDetail);
    registry.Register(QStringLiteral("Billing..spOPD_CheckIfWithResult"), 4, checkIfWithResult);
    registry.Register(QStringLiteral("billing..spCash_CancelAssessReceipt"), 1,
                      cancelAssessReceipt);
    registry.Register(QStringLiteral("billing..spCash_CancelORHeader"), 2,
                      [](db::ProcedureContext &ctx) { cancelHeader(ctx, false); });
    registry.Register(QStringLiteral("billing..spCash_AdjustORHeader"), 2,
                      [](db::ProcedureContext &ctx) { cancelHeader(ctx, true); });
    registry.Register(QStringLiteral("billing..spCash_CancelORDetail_Slip"), -1,
                      cancelORDetailSlip);
    registry.Register(QStringLiteral("billing..spCash_AdjustORNumber"), 1, adjustORNumber);
}

} // namespace server
