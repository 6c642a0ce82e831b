/*
 * Works out the discount on an ID's pending pharmacy lines and stores discounts the caller has
 * settled on. The calculation only reads; the two save procedures each append one row, as discount
 * details and as a charge entry, from values passed in by the caller. They do not recompute or
 * compare the amounts, so the caller carries the figures from one call to the next.
 */
#include "discounts.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// The pending pharmacy assessment lines of the ID at the pharmacy rate of the discount
// type; no row when the type has no pharmacy rate or the ID has no such lines.
void getPharmaDiscount(db::ProcedureContext &ctx)
{
    // The rate is a percentage: pending lines of 250 and 150 at rate 20 give a gross of 400 and a
    // discount of 80. The GROUP BY is what yields no row when nothing matches; a bare SUM would
    // return one row of NULLs. The type is bound before the ID, the reverse of the order they are
    // passed in, because the join's question mark comes first.
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT ROUND(SUM(A.Amount) * R.Rate / 100, 2) AS DiscAmount, "
                                     "0 AS PHIC, SUM(A.Amount) AS GrossAmount "
                                     "FROM billing.tbCashAssessment A "
                                     "JOIN build_file.tbcoDiscountRates R "
                                     "ON R.RevenueID = A.RevenueID AND R.DiscountType = ? "
                                     "WHERE A.IDNum = ? AND A.RevenueID = 'PH' "
                                     "AND IFNULL(A.Recordstatus, '') = '' "
                                     "GROUP BY R.Rate"),
                      {db::TrimBlanks(ctx.Text(1)), db::TrimBlanks(ctx.Text(0))}));
}

void saveDiscountDetails(db::ProcedureContext &ctx)
{
    // The values follow the column order, and the server adds the date. The amounts arrive as text
    // and the casts store them as numbers; SQLite casts text that does not start with a number to
    // 0 and raises no error.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbBillDiscountDetails (IDNum, DiscountType, "
                            "Department, DiscAmount, GrossAmount, ControlNum, PHIC, RevenueID, "
                            "Remarks1, Remarks2, TransDate) "
                            "VALUES (?, ?, ?, CAST(? AS REAL), CAST(? AS REAL), ?, "
                            "CAST(? AS REAL), ?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), ctx.Text(3), ctx.Text(4), ctx.Text(5),
              ctx.Text(6), ctx.Text(7), ctx.Text(8), ctx.Text(9)});
}

void saveChargesDiscount(db::ProcedureContext &ctx)
{
    // A column named Value and a number holds the value at that position counted from 1, so Value3
    // is Text(2) and Value12 is Text(11). DrCr and the signs of quantity and amount are stored as
    // the caller chose them.
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbKolpChargesDiscount (PatientType, IDNum, "
                            "Value3, RefNum, RevenueID, Value6, Quantity, Amount, UserID, "
                            "Value10, DrCr, Value12, Value13, TransDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, CAST(? AS REAL), CAST(? AS REAL), ?, ?, "
                            "?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), ctx.Text(3), ctx.Text(4), ctx.Text(5),
              ctx.Text(6), ctx.Text(7), ctx.Text(8), ctx.Text(9), ctx.Text(10), ctx.Text(11),
              ctx.Text(12)});
}

} // namespace

void RegisterDiscountProcedures(db::ProcedureRegistry &registry)
{
    // The patient's ID is value 0 and the discount type value 1.
    registry.Register(QStringLiteral("Billing..sp_GetPharmaDiscount"), 2, getPharmaDiscount);
    registry.Register(QStringLiteral("BILLING..sp_BILLING_SaveDiscountDetails_New"), 10,
                      saveDiscountDetails);
    registry.Register(QStringLiteral("BILLING..sp_KOLP_SaveCharges_Discount"), 13,
                      saveChargesDiscount);
}

} // namespace server
