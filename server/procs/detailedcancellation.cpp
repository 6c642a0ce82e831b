/*
 * Undoes receipts line by line and card transactions as a whole, and records late receivables. A
 * line adjustment is one call: it adds a negated copy of the line, takes the payment off the bill
 * through ReverseLineBillCredit and lowers the receipt's total. A card cancellation is split over
 * separate calls for the header, the bill credits and the stock, all keyed by the transaction
 * number. The line adjustment and the stock step leave earlier rows as they are and offset them
 * with rows of opposite sign. The procedures share no state but the tables.
 */
#include "detailedcancellation.h"

#include "cancellation.h"
#include "terminal.h"
#include "values.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// (receipt number): a row when the receipt is on file and not cancelled.
void checkRefNum(db::ProcedureContext &ctx)
{
    // A NULL status counts as not cancelled. An unknown and a cancelled receipt give the same
    // answer, an empty recordset, so the caller cannot tell them apart here.
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster WHERE "
                                              "RefNum = ? AND ifnull(Status, '') <> 'C'"),
                               {ctx.Text(0).trimmed()}));
}

// (receipt number): the receipt's lines in their order, by name. The lines keep no room,
// quantity, tax or fee marks of their own: the room is the admission's, the quantity 1.
void orDetail(db::ProcedureContext &ctx)
{
    // The left joins keep a line even when its header, revenue code or admission is not found; the
    // fields from there then come back empty. The line's own ID number wins over the receipt's,
    // and its own particulars over the revenue code's name. Amount is text with two decimals, so
    // 150 is returned as "150.00".
    ctx.AddRecordset(ctx.Query(
            QStringLiteral(
                    "SELECT coalesce(nullif(s.IDNum, ''), m.IDNum, '') AS IDNum, "
                    "ifnull(s.Code, '') AS RevenueID, ifnull(s.ItemID, '') AS ItemID, "
                    "ifnull(coalesce(nullif(trim(s.Particulars), ''), r.ItemName), '') AS "
                    "Description, printf('%.2f', ifnull(s.Amount, 0)) AS Amount, "
                    "ifnull(s.UserID, '') AS UserID, ifnull(p.RoomID, '') AS RoomID, "
                    "ifnull(m.PaymentType, '') AS TransType, ifnull(m.Hospnum, '') AS Hospnum, "
                    "ifnull(s.DiscountCode, '') AS DiscountType, ifnull(s.LineGroup, '') AS "
                    "GroupCode, 1 AS Quantity, ifnull(s.Reference, '') AS ChargeSlip, "
                    "ifnull(s.SourceID, '') AS CashIDNum, '' AS TaxWithHeld, '' AS PFTaken, "
                    "0 AS VTax, s.LineNo AS LineNo "
                    "FROM billing.tbCashChargeSlips s "
                    "LEFT JOIN billing.tbCashORMaster m ON m.RefNum = s.refnum "
                    "LEFT JOIN build_file.tbCoRevenueCode r ON r.RevenueID = s.Code "
                    "LEFT JOIN patient_data.tbPatient p ON p.IDNum = coalesce(nullif(s.IDNum, "
                    "''), m.IDNum) "
                    "WHERE s.refnum = ? ORDER BY s.LineNo"),
            {ctx.Text(0).trimmed()}));
}

// The 23 values of one adjusted line: its negated copy under the receipt (value 5 is the
// line's amount negated), its payment taken back from the patient's bill, and the
// receipt's amount lowered by it.
void cancelORDetailDetailed(db::ProcedureContext &ctx)
{
    const QString number = ctx.Text(1).trimmed();
    // The check comes before the first write: without it an unknown number would still get a
    // charge line, while the update of the receipt below would match no row and report nothing.
    if (ReceiptByNumber(ctx, number).Eof())
        ctx.Raise(QStringLiteral("Receipt %1 is not on file.").arg(number));
    // The value arrives already negated, so it is added everywhere below and its sign must not be
    // turned again. For a line of 150.00 it is -150, and a receipt of 500.00 ends at 500 + -150 =
    // 350.00.
    const double amount = ctx.Number(4);
    ctx.Exec(QStringLiteral(
                     "INSERT INTO billing.tbCashChargeSlips (refnum, Reference, Code, ItemID, "
                     "Amount, NetAmount, DiscountCode, UserID, DrCr, LineGroup, IDNum, SourceID, "
                     "Particulars, LineNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "(SELECT Particulars FROM billing.tbCashChargeSlips WHERE refnum = ? AND "
                     "Code = ? AND ifnull(ItemID, '') = ? ORDER BY LineNo LIMIT 1), "
                     "(SELECT ifnull(max(LineNo), 0) + 1 FROM billing.tbCashChargeSlips WHERE "
                     "refnum = ?))"),
             {number, ctx.Text(18), ctx.Text(0), ctx.Text(12), amount, amount, ctx.Text(10),
              ctx.Text(5), ctx.Text(6), ctx.Text(15), ctx.Text(2), ctx.Text(19), number,
              ctx.Text(0), ctx.Text(12), number});
    // The fields go in the order ID number, date, code, item, amount, receipt number, user. The
    // amount is passed negative for a payment taken back, as cardCancelDetail does too.
    ReverseLineBillCredit(
            ctx,
            {ctx.Text(2), ctx.Text(11), ctx.Text(0), ctx.Text(12), amount, number, ctx.Text(5)});
    // A NULL total counts as 0; without the ifnull the sum would stay NULL.
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Amount = ifnull(Amount, 0) + ? "
                            "WHERE RefNum = ?"),
             {amount, number});
}

// (transaction number): the header of a card transaction, a receipt of the "CC" series.
void cardHeader(db::ProcedureContext &ctx)
{
    // A number outside the "CC" series gives no row, even if such a receipt exists. Unlike
    // checkRefNum this does return a cancelled transaction, with its Status for the caller to
    // judge.
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT RefNum, ifnull(Status, '') AS Status, TransDate, "
                                     "PaymentFrom, CardName AS Card FROM billing.tbCashORMaster "
                                     "WHERE RefNum = ? AND RefNum LIKE 'CC%'"),
                      {ctx.Text(0).trimmed()}));
}

// (transaction number): each line's payment taken back from the patient's bill.
void cardCancelDetail(db::ProcedureContext &ctx)
{
    const QString number = ctx.Text(0).trimmed();
    // The inner join drops the lines when the receipt's header is missing, since the transaction
    // date comes from there. A line without an ID number of its own uses the receipt's.
    db::Recordset lines = ctx.Query(
            QStringLiteral("SELECT coalesce(nullif(s.IDNum, ''), m.IDNum) AS IDNum, "
                           "m.TransDate AS TransDate, s.Code AS Code, s.ItemID AS ItemID, "
                           "ifnull(s.Amount, 0) AS Amount, s.UserID AS UserID "
                           "FROM billing.tbCashChargeSlips s "
                           "JOIN billing.tbCashORMaster m ON m.RefNum = s.refnum "
                           "WHERE s.refnum = ? ORDER BY s.LineNo"),
            {number});
    // The stored amount is negated here, whereas cancelORDetailDetailed receives it negated. A
    // line of 150 and its earlier adjustment of -150 are passed as -150 and 150, which add up to
    // nothing, so an adjusted line is not taken back twice.
    for (; !lines.Eof(); lines.MoveNext())
        ReverseLineBillCredit(
                ctx,
                {lines.Text(QStringLiteral("IDNum")), lines.Text(QStringLiteral("TransDate")),
                 lines.Text(QStringLiteral("Code")), lines.Text(QStringLiteral("ItemID")),
                 -lines.Number(QStringLiteral("Amount")), number,
                 lines.Text(QStringLiteral("UserID"))});
}

// (transaction number): the stock the transaction took goes back, one negated stock-card
// row for each of its rows.
void cardCancelStockItems(db::ProcedureContext &ctx)
{
    // The new rows keep the reference number and differ in date and sign: a row with quantity 2
    // gets one with -2, and the quantities of the reference then sum to 0. The sum stays 0 if this
    // runs again, because the reversing rows are negated as well.
    ctx.Exec(QStringLiteral(
                     "INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, TRANSDATE, "
                     "REFNUM, QUANTITY, AMOUNT, USERID, LOCATIONID, SLIPREF, PACKAGEID) "
                     "SELECT REVENUEID, IDNUM, ITEMID, GetDate(), REFNUM, -QUANTITY, -AMOUNT, "
                     "USERID, LOCATIONID, SLIPREF, PACKAGEID FROM inventory.TBINVSTOCKCARD "
                     "WHERE REFNUM = ?"),
             {ctx.Text(0).trimmed()});
}

// (ID number): the out-patient visit an admission came from, when it has one.
void matchingOPDNumber(db::ProcedureContext &ctx)
{
    // An admission with a NULL or empty visit number gives no row, so a returned row has a number
    // in it.
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT OPDIdnum FROM patient_data.tbPatient "
                                              "WHERE IDNum = ? AND ifnull(OPDIdnum, '') <> ''"),
                               {ctx.Text(0).trimmed()}));
}

// (ID number, reference, hospital number, discharge date, kind).
void saveLateTransaction(db::ProcedureContext &ctx)
{
    // A plain insert with no conflict clause, so a repeated call is not merged with the earlier
    // row. The posting date is the server's, while the discharge date comes from the caller as
    // text.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbKolpLateReceivables (IDNum, Reference, "
                            "HospNum, DcrDate, Kind, PostedDate) VALUES (?, ?, ?, ?, ?, "
                            "GetDate())"),
             {ctx.Text(0).trimmed(), ctx.Text(1), ctx.Text(2), DateOrNull(ctx.Text(3)),
              ctx.Text(4)});
}

// (ID number, kind).
void updateLastUpdatedAR(db::ProcedureContext &ctx)
{
    // Keeps one row per ID number: the first call inserts it, later ones overwrite its kind and
    // time. The conflict clause needs a unique index on IDNum. Trimming the number keeps padded
    // and unpadded forms on the same row.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbKolpLastUpdatedAR (IDNum, Kind, "
                            "LastUpdatedAR) VALUES (?, ?, GetDate()) ON CONFLICT (IDNum) DO "
                            "UPDATE SET Kind = excluded.Kind, LastUpdatedAR = "
                            "excluded.LastUpdatedAR"),
             {ctx.Text(0).trimmed(), ctx.Text(1)});
}

} // namespace

// The number beside each name is its count of values, one more than the highest index a caller may
// fill; it has to change together with the procedure's value list.
void RegisterDetailedCancellationProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spcashcheckrefnum"), 1, checkRefNum);
    registry.Register(QStringLiteral("billing..sp_Cash_OR_Detail"), 1, orDetail);
    registry.Register(QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed"), 23,
                      cancelORDetailDetailed);
    registry.Register(QStringLiteral("BILLING..spCash_CardHeader"), 1, cardHeader);
    registry.Register(QStringLiteral("billing..spCash_CardCancelHeader"), 2,
                      [](db::ProcedureContext &ctx) {
                          // The header goes through the shared CancelReceiptHeader, with an empty
                          // text as its third argument. The flag is true for "1" alone; other
                          // text, an empty one included, gives false.
                          CancelReceiptHeader(ctx, ctx.Text(0), QString(),
                                              ctx.Text(1).trimmed() == QLatin1String("1"));
                      });
    registry.Register(QStringLiteral("billing..spCash_CardCancelDetail"), 1, cardCancelDetail);
    registry.Register(QStringLiteral("billing..spCash_CardCancelStockItems"), 1,
                      cardCancelStockItems);
    registry.Register(QStringLiteral("BILLING..sp_Billing_Search_Matching_OPDNumber_At_TbPatient"),
                      1, matchingOPDNumber);
    registry.Register(
            QStringLiteral("BILLING..sp_Kolp_Save_Late_Transactions_At_Receivable_Details"), 5,
            saveLateTransaction);
    registry.Register(QStringLiteral("BILLING..sp_Kolp_Update_LastUpdatedAR"), 2,
                      updateLastUpdatedAR);
}

} // namespace server
