#include "receiptitems.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// The receipt's paid items with what the refund needs of each: the discount and type of a
// walk-in's item are on its cash-transaction line, the stock location on the revenue code.
const QString PaidItems = QStringLiteral(
        "FROM billing.tbCashAssessment a "
        "LEFT JOIN billing.tbCashTrans t ON t.AssessID = a.AssessID AND t.RefNum = a.PaidORNumber "
        "AND t.RevenueID = a.RevenueID "
        "LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = a.RevenueID "
        "WHERE a.Recordstatus = 'P' AND a.PaidORNumber = ?");

const QString Discount = QStringLiteral(
        "ifnull(a.Discount, ifnull(t.Amount, 0) - ifnull(t.NetAmount, ifnull(t.Amount, 0)))");

// billing..spCash_SearchReceiptDetails (mode, receipt, key): mode "2" the count of the
// receipt's paid items (RecCount), "0" their list, "1" the item with that key.
void searchReceiptDetails(db::ProcedureContext &ctx)
{
    const QString mode = ctx.Text(0).trimmed();
    const QString receipt = ctx.Text(1).trimmed();
    if (mode == QLatin1String("2")) {
        ctx.AddRecordset(
                ctx.Query(QStringLiteral("SELECT count(*) AS RecCount ") + PaidItems, {receipt}));
        return;
    }
    if (mode == QLatin1String("0")) {
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT a.AssessID, a.RefNum AS [Charge Slip], a.Description, "
                               "ifnull(a.Amount, 0) AS Amount, %1 AS Discount, "
                               "ifnull(a.Amount, 0) - %1 AS [Net Amount] ")
                                .arg(Discount)
                        + PaidItems + QStringLiteral(" ORDER BY a.RefNum, a.rowid"),
                {receipt}));
        return;
    }
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT a.AssessID, a.RefNum AS ChargeSlip, a.RevenueID, a.ItemID, "
                           "a.Description AS ExamName, a.Amount, "
                           "ifnull(nullif(a.DiscountType, ''), t.DiscountType) AS DiscountType, "
                           "%1 AS DiscountAmount, a.Amount - %1 AS NetAmount, a.IDNum, "
                           "a.Quantity, a.DepartmentID AS SourceID, a.RequestDocID, "
                           "ifnull(nullif(a.AccountCode, ''), t.AccountCode) AS ReferenceCode, "
                           "r.LocationID ")
                            .arg(Discount)
                    + PaidItems + QStringLiteral(" AND a.AssessID = ?"),
            {receipt, ctx.Text(2).trimmed()}));
}

// BILLING..spCash_RevokePaidItem (key, receipt): the refunded item is no longer paid.
void revokePaidItem(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashAssessment SET Recordstatus = 'R' "
                            "WHERE AssessID = ? AND PaidORNumber = ? AND Recordstatus = 'P'"),
             {ctx.Text(0).trimmed(), ctx.Text(1).trimmed()});
}

// BILLING..spCash_DeductChargeSlips (receipt, slip, amount, discount, net): the receipt's
// line of that slip lowered by the refunded sums.
void deductChargeSlips(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashChargeSlips SET Amount = ifnull(Amount, 0) - ?, "
                            "DiscountAmount = ifnull(DiscountAmount, 0) - ?, "
                            "NetAmount = ifnull(NetAmount, 0) - ? "
                            "WHERE refnum = ? AND Reference = ? AND LineNo = (SELECT min(LineNo) "
                            "FROM billing.tbCashChargeSlips WHERE refnum = ? AND Reference = ?)"),
             {ctx.Number(2), ctx.Number(3), ctx.Number(4), ctx.Text(0).trimmed(),
              ctx.Text(1).trimmed(), ctx.Text(0).trimmed(), ctx.Text(1).trimmed()});
}

// BILLING..spCash_DeductORMaster (receipt, total): the header's amount and cash lowered.
void deductORMaster(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Amount = ifnull(Amount, 0) - ?, "
                            "CashAmount = ifnull(CashAmount, 0) - ? WHERE RefNum = ?"),
             {ctx.Number(1), ctx.Number(1), ctx.Text(0).trimmed()});
}

} // namespace

void RegisterReceiptItemProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SearchReceiptDetails"), 3,
                      searchReceiptDetails);
    registry.Register(QStringLiteral("BILLING..spCash_RevokePaidItem"), 2, revokePaidItem);
    registry.Register(QStringLiteral("BILLING..spCash_DeductChargeSlips"), 5, deductChargeSlips);
    registry.Register(QStringLiteral("BILLING..spCash_DeductORMaster"), 2, deductORMaster);
}

} // namespace server
