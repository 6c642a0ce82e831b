/*
 * Stores the rows that a receipt's items leave in the stock card, the assessments, the cash
 * transactions and the discount cards' stock card. Handlers map the caller's values by position,
 * counted from 0, onto the columns of a single INSERT, so a shifted index puts data in the wrong
 * column without an SQL error. A walk-in's item takes two calls in order: the first inserts the
 * assessment, the second finds its ID again by receipt, patient and item.
 */
#include "assessmentwriters.h"
#include "slipwriters.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// BILLING..spCash_AddPackageToStockcard2: the package item leaves the stock of the
// location the caller names (value 2), once per receipt line.
void addPackageToStockCard(db::ProcedureContext &ctx)
{
    // A blank quantity means one package, while a typed 0 stays 0. The insert negates it because
    // stock leaves the location: "3" is stored as -3 and blank as -1.
    const double quantity = ctx.Text(19).trimmed().isEmpty() ? 1 : ctx.Number(19);
    // The first value fills both ITEMID and PACKAGEID, as the package itself is the stock item.
    // The row carries no amount and an empty slip reference.
    ctx.Exec(QStringLiteral("INSERT INTO inventory.TBINVSTOCKCARD (REVENUEID, IDNUM, ITEMID, "
                            "TRANSDATE, REFNUM, QUANTITY, AMOUNT, USERID, LOCATIONID, SLIPREF, "
                            "PACKAGEID) VALUES (?, ?, ?, getdate(), ?, ?, 0, ?, ?, '', ?)"),
             {ctx.Text(4), ctx.Text(3), ctx.Text(0), ctx.Text(5), -quantity, ctx.Text(6),
              ctx.Text(1), ctx.Text(0)});
}

QVariant amount(db::ProcedureContext &ctx, int i)
{
    return WriterAmount(ctx, i);
}

// Patient_Data..spPatient_data_Assessment: a walk-in's item becomes an open assessment of
// the patient under a fresh ID, the receipt standing as its slip.
void patientAssessment(db::ProcedureContext &ctx)
{
    // The cast makes max compare numbers instead of text: with IDs "9" and "10" the next is 11,
    // where a text comparison would take "9" as the highest. An empty table gives 1.
    const QString id = ctx.Query(QStringLiteral("SELECT ifnull(max(CAST(AssessID AS INTEGER)), "
                                                "0) + 1 AS NextID FROM billing.tbCashAssessment"))
                               .Text(QStringLiteral("NextID"));
    // The empty Recordstatus marks the assessment as open, which the lookup by receipt requires.
    // Receipt, item and revenue are trimmed here and in that lookup, but the hospital and ID
    // numbers in neither; both sides must treat them alike or the new row is not found.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, TransDate, "
                            "Recordstatus, Name, Hospnum, IDNum, DepartmentID, ItemID, RevenueID, "
                            "Quantity, Amount, AssessID, AssessUserID) "
                            "VALUES (?, getdate(), '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ctx.Text(0).trimmed(), ctx.Text(1).trimmed(), ctx.Text(9), ctx.Text(8),
              ctx.Text(6).trimmed(), ctx.Text(2).trimmed(), ctx.Text(3).trimmed(), amount(ctx, 4),
              amount(ctx, 5), id, ctx.Text(7)});
}

// BILLING..spCash_LoadCashAssessmentID (receipt, hospital number, ID number, department,
// item): the open assessment the walk-in's item just became.
void loadCashAssessmentID(db::ProcedureContext &ctx)
{
    // The department value is compared with RevenueID. If the same item was added twice to the
    // receipt, both open rows come back, the newest first, so the first row belongs to the latest
    // insert.
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT AssessID FROM billing.tbCashAssessment WHERE RefNum = ? "
                           "AND Hospnum = ? AND IDNum = ? AND RevenueID = ? AND ItemID = ? "
                           "AND ifnull(Recordstatus, '') = '' ORDER BY rowid DESC"),
            {ctx.Text(0).trimmed(), ctx.Text(1), ctx.Text(2), ctx.Text(3).trimmed(),
             ctx.Text(4).trimmed()}));
}

// BILLING..spCash_SaveToCashTrans2_MOD: one cash or pharmacy item of a receipt.
void saveToCashTrans(db::ProcedureContext &ctx)
{
    // Positions 2, 15 and 16 are passed over, so the indexes after a gap must not be closed up.
    // The date comes from the caller's value at position 17 instead of the current time the other
    // inserts use.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashTrans (RevenueID, RefNum, Amount, "
                            "Quantity, UserID, ItemID, DepartmentID, RequestDocID, AssessID, "
                            "AccountCode, DiscountType, NetAmount, IDNum, WithholdingTax, "
                            "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ctx.Text(0), ctx.Text(1), amount(ctx, 3), amount(ctx, 4), ctx.Text(5), ctx.Text(6),
              ctx.Text(7), ctx.Text(8), ctx.Text(9), ctx.Text(10), ctx.Text(11), amount(ctx, 12),
              ctx.Text(13), ctx.Text(14), WriterTransDate(ctx, 17)});
}

// Billing..spCash_SaveTotbPharmaCardStockcard: a carded item of a pharmacy receipt (12
// values), or a returned stock item of a credit memo (11 values: the kind and the number
// last, no cash price).
void savePharmaCardStockcard(db::ProcedureContext &ctx)
{
    // The count alone tells the two layouts apart. Positions 0 to 8 mean the same in both; here 9
    // and 10 are the kind and the credit memo's number, and CashPrice is left out of the insert.
    if (ctx.ValueCount() == 11) {
        ctx.Exec(QStringLiteral("INSERT INTO billing.tbPharmaCardStockcard (CardNum, ItemID, "
                                "RefNum, Quantity, CardTypeID, Amount, Discount, NetAmount, "
                                "DiscountRate, TransType, CMNumber, TransDate) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
                 {ctx.Text(0), ctx.Text(1), ctx.Text(2), amount(ctx, 3), ctx.Text(4),
                  amount(ctx, 5), amount(ctx, 6), amount(ctx, 7), ctx.Text(8), ctx.Text(9),
                  ctx.Text(10)});
        return;
    }
    // The procedure is registered without a fixed count, so a wrong one, such as 10 or 13, has to
    // be caught here.
    if (ctx.ValueCount() != 12)
        ctx.Raise(QStringLiteral("Procedure or function %1 expects 11 or 12 values, %2 given.")
                          .arg(ctx.call().Name())
                          .arg(ctx.ValueCount()),
                  8144);
    // In this layout the cash price is at position 11, and TransType and CMNumber are not set.
    ctx.Exec(QStringLiteral(
                     "INSERT INTO billing.tbPharmaCardStockcard (CardNum, ItemID, RefNum, "
                     "Quantity, CardTypeID, Amount, Discount, NetAmount, DiscountRate, "
                     "CashPrice, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), amount(ctx, 3), ctx.Text(4), amount(ctx, 5),
              amount(ctx, 6), amount(ctx, 7), ctx.Text(8), amount(ctx, 11)});
}

} // namespace

void RegisterAssessmentWriterProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_AddPackageToStockcard2"), 21,
                      addPackageToStockCard);
    registry.Register(QStringLiteral("Patient_Data..spPatient_data_Assessment"), 12,
                      patientAssessment);
    registry.Register(QStringLiteral("BILLING..spCash_LoadCashAssessmentID"), 5,
                      loadCashAssessmentID);
    registry.Register(QStringLiteral("BILLING..spCash_SaveToCashTrans2_MOD"), 18, saveToCashTrans);
    // -1 leaves the count of values open, because the handler accepts two layouts and checks the
    // count itself.
    registry.Register(QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard"), -1,
                      savePharmaCardStockcard);
}

} // namespace server
