#include "creditmemo.h"

#include "values.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// The quantity of a receipt line that earlier credit memos ("R" rows) returned.
const QString Returned = QStringLiteral(
        "(SELECT ifnull(sum(rd.Quantity), 0) FROM billing.tbCashCreditAdvise r "
        "JOIN billing.tbCashCreditAdviseDetail rd ON rd.AdviseNo = r.AdviseNo "
        "WHERE r.RecordStatus = 'R' AND r.ORNumber = c.RefNum AND rd.ItemID = c.ItemID "
        "AND ifnull(rd.ChargeSlip, '') = ifnull(c.AssessID, ''))");

// The columns of a posted line after its amounts: the receipt header's patient and date,
// the discount's code and name, the line's doctor, the issuing cashier and what is left
// to return. Columns the line writers do not store read empty.
const QString LineTail = QStringLiteral(
        "ifnull(m.IDNum, '') AS IDNum, ifnull(m.Hospnum, '') AS HospNum, '' AS DrCr, "
        "'' AS TransType, '' AS ARCode, '' AS RoomID, ifnull(c.DiscountType, '') AS \"Disc. "
        "Revenue\", "
        "ifnull(dr.ItemName, '') AS \"Disc. Desc.\", m.CutOffDate AS ReportDate, "
        "ifnull(m.PatientType, '') AS PxType, '' AS SummaryCode, "
        "ifnull(c.RequestDocID, '') AS RequestDocID, '' AS TaxWithheld, '' AS PFTaken, '' AS vTax, "
        "'' AS AccountNum, '' AS CashIDNum, '' AS \"Cash Type\", '' AS LGRP, "
        "ifnull(m.UserID, '') AS UserID, ifnull(c.Qty, 0) - %1 AS Status, ");

// The whole receipt line.
const QString OrigColumns
        = QStringLiteral("ifnull(c.Amount, 0) AS AmountOrig, "
                         "round(ifnull(c.Amount, 0) - ifnull(c.NetAmount, 0), 4) AS DiscountOrig, "
                         "ifnull(c.NetAmount, 0) AS \"Net AmountOrig\" ");

const QString LineJoins = QStringLiteral(
        "LEFT JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum "
        "LEFT JOIN billing.tbBillExamlisting e ON e.RevenueID = c.DepartmentCode AND e.ItemID = "
        "c.ItemID "
        "LEFT JOIN build_file.tbCoRevenueCode dr ON dr.RevenueID = c.DiscountType ");

// Every line of a receipt, in the order the save wrote them.
db::Recordset receiptLines(db::ProcedureContext &ctx, const QString &number)
{
    const QString sql
            = QStringLiteral(
                      "SELECT c.RefNum AS RefNum, ifnull(c.DepartmentCode, '') AS RevenueID, "
                      "ifnull(c.AssessID, '') AS ChargeSlip, ifnull(c.ItemID, '') AS ItemID, "
                      "coalesce(e.Description, c.ItemID, '') AS \"Item Description\", "
                      "ifnull(c.Qty, 0) AS Quantity, ifnull(c.Amount, 0) AS Amount, "
                      "round(ifnull(c.Amount, 0) - ifnull(c.NetAmount, 0), 4) AS Discount, "
                      "ifnull(c.NetAmount, 0) AS \"Net Amount\", ")
            + LineTail.arg(Returned)
            + QStringLiteral("c.RefNum AS ORNumber, ifnull(c.Qty, 0) AS QuantityRec, ")
            + OrigColumns + QStringLiteral("FROM billing.tbcashcommunication c ") + LineJoins
            + QStringLiteral("WHERE c.RefNum = ? ORDER BY c.rowid");
    return ctx.Query(sql, {number});
}

// Every line of an advice: the advised quantity and its share of the receipt line's
// amounts, the whole receipt line in the Orig columns.
db::Recordset adviceLines(db::ProcedureContext &ctx, const QString &number)
{
    // The share of the line the advised quantity stands for (all of it when the line has
    // no quantity).
    const QString share = QStringLiteral("(CASE WHEN ifnull(c.Qty, 0) = 0 THEN 1.0 ELSE "
                                         "ifnull(d.Quantity, 0) * 1.0 / c.Qty END)");
    const QString sql
            = QStringLiteral(
                      "SELECT ifnull(a.ORNumber, '') AS RefNum, "
                      "coalesce(c.DepartmentCode, a.RevenueID, '') AS RevenueID, "
                      "ifnull(d.ChargeSlip, '') AS ChargeSlip, ifnull(d.ItemID, '') AS ItemID, "
                      "coalesce(e.Description, d.ItemID, '') AS \"Item Description\", "
                      "ifnull(d.Quantity, 0) AS Quantity, "
                      "round(ifnull(c.Amount, 0) * %1, 2) AS Amount, "
                      "round(ifnull(c.Amount, 0) * %1, 2) - round(ifnull(c.NetAmount, 0) * %1, 2) "
                      "AS Discount, round(ifnull(c.NetAmount, 0) * %1, 2) AS \"Net Amount\", ")
                      .arg(share)
            + LineTail.arg(Returned)
            + QStringLiteral(
                      "ifnull(a.ORNumber, '') AS ORNumber, ifnull(c.Qty, 0) AS QuantityRec, ")
            + OrigColumns
            + QStringLiteral("FROM billing.tbCashCreditAdvise a "
                             "JOIN billing.tbCashCreditAdviseDetail d ON d.AdviseNo = a.AdviseNo "
                             // The receipt's first line of that item and charge slip.
                             "LEFT JOIN billing.tbcashcommunication c ON c.rowid = "
                             "(SELECT min(x.rowid) FROM billing.tbcashcommunication x "
                             "WHERE x.RefNum = a.ORNumber AND x.ItemID = d.ItemID "
                             "AND ifnull(x.AssessID, '') = ifnull(d.ChargeSlip, '')) ")
            + LineJoins
            + QStringLiteral("WHERE a.AdviseNo = ? AND ifnull(a.RecordStatus, '') <> 'R' "
                             "ORDER BY d.rowid");
    return ctx.Query(sql, {number});
}

// The posted lines of a receipt, or of an advice when no receipt has that number.
void orDetailCredit(db::ProcedureContext &ctx)
{
    const QString number = ctx.Text(0).trimmed();
    const bool receipt = !ctx.Query(QStringLiteral("SELECT 1 FROM billing.tbCashORMaster "
                                                   "WHERE RefNum = ?"),
                                    {number})
                                  .Eof();
    ctx.AddRecordset(receipt ? receiptLines(ctx, number) : adviceLines(ctx, number));
}

void loadCMNumber(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT RecordStatus, Payee, RevenueID "
                                              "FROM billing.tbCashCreditAdvise WHERE AdviseNo = ? "
                                              "AND ifnull(RecordStatus, '') <> 'R' ORDER BY rowid"),
                               {ctx.Text(0).trimmed()}));
}

// The schedule of the shift the employee's terminal is set to.
void getShiftName(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT s.ShiftSched AS Shift "
                                              "FROM billing.tbCashReceiptTerminal t "
                                              "JOIN billing.tbCashShift s ON s.ShiftNum = t.Shift "
                                              "WHERE t.TerminalID = ?"),
                               {ctx.Text(0).trimmed()}));
}

// Billing..spCash_ProcessCMAdvise: one returned line of a credit memo (28 values; the
// deposit screen sends the first 26). The line is kept as sent, its quantity comes off
// what the receipt line has left, the advices of the receipt listing the item are posted,
// and the credit memo of that receipt (the "R" advice the cancellation and the period
// report read) carries the sum of its nets.
void processCMAdvise(db::ProcedureContext &ctx)
{
    const int count = ctx.ValueCount();
    if (count != 26 && count != 28)
        ctx.Raise(QStringLiteral("Procedure or function %1 expects 26 or 28 values, %2 given.")
                          .arg(ctx.call().Name())
                          .arg(count),
                  8144);
    const auto text = [&](int i) { return QVariant(ctx.Text(i).trimmed()); };
    const QString number = ctx.Text(1).trimmed();
    const QString receipt = ctx.Text(25).trimmed();
    const QString item = ctx.Text(13).trimmed();
    const QVariant net = NumberOrNull(ctx, 4);
    ctx.Exec(
            QStringLiteral(
                    "INSERT INTO billing.tbCashCreditMemo (RevenueID, CMNumber, IDNum, HospNum, "
                    "NetAmount, UserID, DrCr, TransType, ARCode, RoomID, DiscountRevenue, "
                    "ReportDate, PatientType, ItemID, RequestDocID, ChargeSlip, TaxWithheld, "
                    "PFTaken, VTax, AccountNum, CashIDNum, CashType, Quantity, CutOffDate, Shift, "
                    "ORNumber, CollectorID, CollectorShift, TransDate) VALUES (?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
            {text(0),
             number,
             text(2),
             text(3),
             net,
             text(5),
             text(6),
             text(7),
             text(8),
             text(9),
             text(10),
             DateOrNull(ctx.Text(11)),
             text(12),
             item,
             text(14),
             text(15),
             text(16),
             text(17),
             NumberOrNull(ctx, 18),
             text(19),
             text(20),
             text(21),
             NumberOrNull(ctx, 22),
             DateOrNull(ctx.Text(23)),
             text(24),
             receipt,
             count == 28 ? text(26) : QVariant(),
             count == 28 ? text(27) : QVariant()});
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashCreditAdviseDetail (AdviseNo, ItemID, "
                            "ChargeSlip, Quantity) VALUES (?, ?, ?, ?)"),
             {number, item, text(15), NumberOrNull(ctx, 22)});
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashCreditAdvise SET RecordStatus = 'P' "
                            "WHERE ORNumber = ? AND AdviseNo <> ? "
                            "AND ifnull(RecordStatus, '') NOT IN ('R', 'P') "
                            "AND EXISTS (SELECT 1 FROM billing.tbCashCreditAdviseDetail d "
                            "WHERE d.AdviseNo = tbCashCreditAdvise.AdviseNo AND d.ItemID = ?)"),
             {receipt, number, item});
    const double amount = ctx.Number(4);
    if (ctx.Exec(QStringLiteral("UPDATE billing.tbCashCreditAdvise SET Amount = "
                                "ifnull(Amount, 0) + ? WHERE AdviseNo = ? AND ORNumber = ? "
                                "AND RecordStatus = 'R'"),
                 {amount, number, receipt})
        == 0)
        ctx.Exec(QStringLiteral(
                         "INSERT INTO billing.tbCashCreditAdvise (AdviseNo, ORNumber, Payee, "
                         "RevenueID, RecordStatus, AdviseDate, Amount) "
                         "SELECT ?, ?, (SELECT PaymentFrom FROM billing.tbCashORMaster "
                         "WHERE RefNum = ?), ?, 'R', substr(getdate(), 1, 10) || ' 00:00:00', ?"),
                 {number, receipt, receipt, text(0), amount});
}

} // namespace

void RegisterCreditMemoProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_ORDetailCredit"), 2, orDetailCredit);
    registry.Register(QStringLiteral("billing..sp_Cash_Load_CMNumber"), 1, loadCMNumber);
    registry.Register(QStringLiteral("Billing..spCash_GetShiftName"), 1, getShiftName);
    registry.Register(QStringLiteral("Billing..spCash_ProcessCMAdvise"), -1, processCMAdvise);
}

} // namespace server
