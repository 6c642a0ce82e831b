#include "trposting.h"

#include "cancellation.h"
#include "slipwriters.h"
#include "values.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// billing..spCash_PostTR_Slip, the sixteen values of a posted line: revenue, receipt,
// request, ID, amount, DrCr, discount code, percent and amount, account, user, date,
// principal receipt, item, from-charge mark, charge slip. The line goes under the receipt
// after its other lines, and the patient's bill is credited with it under the receipt.
void postTRSlip(db::ProcedureContext &ctx)
{
    const double amount = ctx.Number(4);
    const double discount = ctx.Number(8);
    ctx.Exec(QStringLiteral(
                     "INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, "
                     "Amount, DiscountCode, DiscountPercent, DiscountAmount, NetAmount, "
                     "AccountCode, PrincipalOR, UserID, DrCr, FromCharge, IDNum, LineNo) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT "
                     "ifnull(max(LineNo), 0) + 1 FROM billing.tbCashChargeSlips WHERE refnum = "
                     "?))"),
             {ctx.Text(1).trimmed(), ctx.Text(15), ctx.Text(0), ctx.Text(13), amount, ctx.Text(6),
              NumberOrNull(ctx, 7), NumberOrNull(ctx, 8), amount - discount, ctx.Text(9),
              ctx.Text(12), ctx.Text(10), ctx.Text(5), ctx.Text(14), ctx.Text(3),
              ctx.Text(1).trimmed()});
    LineBillCredit credit;
    credit.IDNum = ctx.Text(3);
    credit.Date = ctx.Text(11);
    credit.RevenueID = ctx.Text(0);
    credit.ItemID = ctx.Text(13);
    credit.Amount = amount;
    credit.RefNum = ctx.Text(1);
    credit.UserID = ctx.Text(10);
    ReverseLineBillCredit(ctx, credit);
}

// Billing..spCash_SaveChargeSlipPRtoOR (temporary receipt, official receipt, employee):
// the official receipt's header from the temporary one's (payor, modes of payment, ID,
// report date), open; the temporary receipt posted ("P") and applied to it; its lines
// under the official receipt take the particulars they were sold with; the charge slips
// and assessments it paid are paid by the official receipt.
void saveChargeSlipPRtoOR(db::ProcedureContext &ctx)
{
    const QString pr = ctx.Text(0).trimmed();
    const QString orNumber = ctx.Text(1).trimmed();
    const qint64 copied = ctx.Exec(
            QStringLiteral(
                    "INSERT INTO billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                    "CashAmount, CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, "
                    "Hospnum, PaymentFrom, PatientType, PaymentType, PaymentFor, Shift, Batch, "
                    "EncodedBy, Particulars, PrintType, CheckDate, CardName, CardApproval, "
                    "CardDate, CardAmount, CashTendered, ChangeAmount, ManualOR, Tin, Business, "
                    "PWDID, Status) "
                    "SELECT ?, getdate(), CutOffDate, Amount, CashAmount, CheckNum, Bank, "
                    "CheckAmount, PMO, PMOAmount, ?, IDNum, Hospnum, PaymentFrom, PatientType, "
                    "PaymentType, PaymentFor, Shift, Batch, ?, Particulars, 'OR', CheckDate, "
                    "CardName, CardApproval, CardDate, CardAmount, CashTendered, ChangeAmount, 0, "
                    "Tin, Business, PWDID, '' FROM billing.tbCashORMaster WHERE RefNum = ? AND "
                    "ifnull(Status, '') NOT IN ('C', 'P')"),
            {orNumber, ctx.Text(2), ctx.Text(2), pr});
    if (copied == 0)
        ctx.Raise(QStringLiteral("Temporary receipt %1 is not on file or no longer open.").arg(pr));
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Status = 'P', AppliedORNumber = ? "
                            "WHERE RefNum = ?"),
             {orNumber, pr});
    ctx.Exec(QStringLiteral(
                     "UPDATE billing.tbCashChargeSlips SET Particulars = (SELECT p.Particulars "
                     "FROM billing.tbCashChargeSlips p WHERE p.refnum = ? AND p.Code = "
                     "tbCashChargeSlips.Code AND ifnull(p.ItemID, '') = "
                     "ifnull(tbCashChargeSlips.ItemID, '') AND ifnull(p.Reference, '') = "
                     "ifnull(tbCashChargeSlips.Reference, '') ORDER BY p.LineNo LIMIT 1) "
                     "WHERE refnum = ? AND Particulars IS NULL"),
             {pr, orNumber});
    for (const QString &table :
         {QStringLiteral("billing.tbCashAssessment"), QStringLiteral("billing.tbChargeSlipItem")})
        ctx.Exec(QStringLiteral("UPDATE %1 SET PaidORNumber = ? WHERE PaidORNumber = ?").arg(table),
                 {orNumber, pr});
}

// INVENTORY..Drug_AppendStockCard, 25 values: one stock-card row of a drug. The item is
// the eleventh value (the fourth when that is empty); the quantity is signed as the amount.
void drugAppendStockCard(db::ProcedureContext &ctx)
{
    const QString item = ctx.Text(10).trimmed().isEmpty() ? ctx.Text(3) : ctx.Text(10);
    ctx.Exec(QStringLiteral("INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, "
                            "TRANSDATE, REFNUM, QUANTITY, AMOUNT, USERID, LOCATIONID, SLIPREF, "
                            "PACKAGEID) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, '')"),
             {ctx.Text(0), ctx.Text(2), item, WriterTransDate(ctx, 4), ctx.Text(6).trimmed(),
              WriterAmount(ctx, 7), WriterAmount(ctx, 9), ctx.Text(15), ctx.Text(19)});
}

} // namespace

void RegisterTRPostingProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_PostTR_Slip"), 16, postTRSlip);
    registry.Register(QStringLiteral("Billing..spCash_SaveChargeSlipPRtoOR"), 3,
                      saveChargeSlipPRtoOR);
    registry.Register(QStringLiteral("INVENTORY..Drug_AppendStockCard"), 25, drugAppendStockCard);
}

} // namespace server
