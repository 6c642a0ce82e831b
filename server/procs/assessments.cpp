#include "assessments.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// Kind "2": one row, RecCount, the pending slips whose payee name begins with the text.
// Any other kind: one row per pending slip, its first line's revenue code, the slip number,
// the payee ("*" before an emergency-room slip), the revenue's name (blank for a line
// without a revenue code), the date and the slip's total. A leading "*" of the text is the
// list's own mark, copied into the search box with the name, and is not searched for.
void searchAssess(db::ProcedureContext &ctx)
{
    const QString kind = ctx.Text(0).trimmed();
    QString text = ctx.Text(1).trimmed();
    if (text.startsWith(QLatin1Char('*')))
        text = text.mid(1).trimmed();
    const QString pattern = search::LikeLiteral(text) + QLatin1Char('%');

    const QString pending = QStringLiteral("FROM billing.tbCashAssessment WHERE "
                                           "ifnull(Recordstatus, '') = '' AND %1 ")
                                    .arg(search::IndexedLike(QStringLiteral("Name")));
    const QVariantList patterns {pattern, pattern, pattern};
    if (kind == QLatin1String("2")) {
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT count(DISTINCT RefNum) AS RecCount ") + pending, patterns));
        return;
    }
    const QString sql
            = QStringLiteral(
                      "WITH slip AS (SELECT RefNum, min(rowid) AS FirstLine, "
                      "sum(ifnull(Amount, 0)) AS Total %1GROUP BY RefNum) "
                      "SELECT ifnull(a.RevenueID, '') AS RevenueID, a.RefNum AS [Slip #], "
                      "CASE WHEN a.DepartmentID = 'ER' THEN '*' ELSE '' END || ifnull(a.Name, '') "
                      "AS [Patient Name], ifnull(r.ItemName, '') AS Revenue, "
                      "ifnull(strftime('%m/%d/%Y', a.TransDate), '') AS [Date], "
                      "printf('%.2f', s.Total) AS Amount "
                      "FROM slip s JOIN billing.tbCashAssessment a ON a.rowid = s.FirstLine "
                      "LEFT JOIN build_file.tbCoRevenueCode r "
                      "ON r.RevenueID = a.RevenueID AND ifnull(a.RevenueID, '') <> '' "
                      "ORDER BY a.Name, a.RefNum LIMIT %2")
                      .arg(pending)
                      .arg(search::MaxListRows);
    ctx.AddRecordset(ctx.Query(sql, patterns));
}

// One row: the slip's total and the totals of its rows pending, revoked ("R"), expired
// ("X") and paid ("P"); no row for an unknown slip. Charge slips and assessments keep
// their states in the same codes.
void slipStatus(db::ProcedureContext &ctx, const QString &table)
{
    const QString sql
            = QStringLiteral(
                      "SELECT sum(ifnull(Amount, 0)) AS Amount, "
                      "sum(CASE WHEN ifnull(Recordstatus, '') = '' THEN ifnull(Amount, 0) ELSE 0 "
                      "END) "
                      "AS Available, "
                      "sum(CASE WHEN Recordstatus = 'R' THEN ifnull(Amount, 0) ELSE 0 END) AS "
                      "Revoked, "
                      "sum(CASE WHEN Recordstatus = 'X' THEN ifnull(Amount, 0) ELSE 0 END) AS "
                      "Expired, "
                      "sum(CASE WHEN Recordstatus = 'P' THEN ifnull(Amount, 0) ELSE 0 END) AS Paid "
                      "FROM %1 WHERE RefNum = ? HAVING count(*) > 0")
                      .arg(table);
    ctx.AddRecordset(ctx.Query(sql, {ctx.Text(0)}));
}

// The assessment's lines in the order they were assessed.
void loadAssessment(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT Name, AccountCode, Hospnum, IDNum, DepartmentID, CreditTrans, "
                           "OriginalSlip, PackageCode, CheckerID, AssessUserID, CardNum, "
                           "CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, "
                           "Description, Quantity, Amount, DRCR, LGRP, RWith, AssessID, "
                           "RequestDocID, LocationID, Communication, QFSProc, CardDiscount, "
                           "CashPrice, VatExempt, WithLoyaltyPoints, WithLoyaltyPointsDr, "
                           "PackageAmount, ManuGross, ManuDiscount, Discount, DiscountRate "
                           "FROM billing.tbCashAssessment WHERE RefNum = ? ORDER BY rowid"),
            {ctx.Text(0)}));
}

// The charge slip's items in the order the cost centre wrote them.
void loadChargeSlip(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT Name, Description, AccountCode, IDNum, DepartmentID, "
                           "RevenueID, ItemID, Quantity, Amount, DRCR, LGRP, RWith, "
                           "RequestDocID, LocationID, Communication, Hospnum, QFSProc, "
                           "WithLoyaltyPoints, WithLoyaltyPointsDr "
                           "FROM billing.tbChargeSlipItem WHERE RefNum = ? ORDER BY rowid"),
            {ctx.Text(0)}));
}

// The listed name of a revenue's item; no row when the item is not listed.
void itemName(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT Description FROM billing.tbBillExamlisting "
                                              "WHERE RevenueID = ? AND ItemID = ?"),
                               {ctx.Text(0), ctx.Text(1)}));
}

} // namespace

void RegisterAssessmentProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SearchAssess"), 2, searchAssess);
    registry.Register(QStringLiteral("billing..spCash_AssessStatus"), 1,
                      [](db::ProcedureContext &ctx) {
                          slipStatus(ctx, QStringLiteral("billing.tbCashAssessment"));
                      });
    registry.Register(QStringLiteral("billing..spCash_ChargeStatus"), 1,
                      [](db::ProcedureContext &ctx) {
                          slipStatus(ctx, QStringLiteral("billing.tbChargeSlipItem"));
                      });
    registry.Register(QStringLiteral("billing..spCash_LoadAssessment"), 1, loadAssessment);
    registry.Register(QStringLiteral("billing..spCash_LoadAssessment_New"), 1, loadAssessment);
    registry.Register(QStringLiteral("billing..spCash_LoadChargeSlip"), 1, loadChargeSlip);
    registry.Register(QStringLiteral("billing..spCash_ItemName"), 2, itemName);
}

} // namespace server
