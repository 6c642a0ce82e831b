#include "loyalty.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// Hospital number, ID number, employee, points, receipt number, card number: the points a
// receipt earns on a card (0 when it earns none; the row is written all the same).
void insertCardTransaction(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.CardTransaction (HospNum, IDNum, UserID, "
                            "Points, RefNum, CardNumber, TransDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), ctx.Number(3), ctx.Text(4), ctx.Text(5)});
}

// Hospital number, ID number, employee, receipt number, card number, points redeemed: the
// redeemed points leave the card, so its sum of Points drops by them.
void insertCardTransactionDeduct(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.CardTransaction (HospNum, IDNum, UserID, "
                            "RefNum, CardNumber, Points, TransDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), ctx.Text(3), ctx.Text(4), -ctx.Number(5)});
}

// Receipt number: the card rows of that receipt go, so a receipt saved again under its
// number records its points once.
void initCardTransactionDeduct(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("DELETE FROM billing.CardTransaction WHERE RefNum = ?"), {ctx.Text(0)});
}

// Doctor's card, ID number, patient kind ("C" cash, "I" in-, "O" out-patient), receipt
// number, reference ("DL"), points redeemed, a zero: the points leave the doctor's card.
// The embedded tables keep no patient kind.
void doctorsLoyaltyRedeem(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.DoctorsLoyaltyTrans (DoctorID, IDNum, RefNum, "
                            "HospitalPoints, TransDate) VALUES (?, ?, ?, ?, getdate())"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(3), -ctx.Number(5)});
}

// ID number: one row of the admission's or visit's bill, none for an ID that is neither.
// Services: the hospital charges ("D"; doctors' fees are "P" and stay out). Discount: the
// credits other than payments ("PY") and deposits ("PP"). Loyalty: the points the bill
// earns, by this server's rule one point per peso of Services less Discount, to two
// decimals and never below 0 (as a cash line earns its amount less its discount).
void computeHospitalBillLoyalty(db::ProcedureContext &ctx)
{
    const QString idNumber = ctx.Text(0);
    QString ledger;
    if (!ctx.Query(QStringLiteral("SELECT 1 FROM patient_data.tbPatient WHERE IDNum = ?"),
                   {idNumber})
                 .Eof())
        ledger = QStringLiteral("billing.tbBillDailyBill");
    else if (!ctx.Query(QStringLiteral("SELECT 1 FROM patient_data.tbOutpatient WHERE IDNum = ?"),
                        {idNumber})
                      .Eof())
        ledger = QStringLiteral("billing.tbBillOPDailyOut");
    if (ledger.isEmpty()) {
        ctx.AddRecordset(
                db::Recordset(QStringList {QStringLiteral("Services"), QStringLiteral("Discount"),
                                           QStringLiteral("Loyalty")},
                              {}));
        return;
    }
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT Services, Discount, "
                                     "max(round(Services - Discount, 2), 0) AS Loyalty FROM ("
                                     "SELECT round(ifnull(sum(CASE WHEN upper(trim(DRCR)) = 'D' "
                                     "THEN Amount END), 0), 4) AS Services, "
                                     "round(ifnull(sum(CASE WHEN upper(trim(DRCR)) = 'C' AND "
                                     "upper(trim(ifnull(RevenueID, ''))) NOT IN ('PY', 'PP') "
                                     "THEN Amount END), 0), 4) AS Discount "
                                     "FROM %1 WHERE IDNum = ?)")
                              .arg(ledger),
                      {idNumber}));
}

} // namespace

void RegisterLoyaltyProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_Insert_CardTransaction"), 6,
                      insertCardTransaction);
    registry.Register(QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct"), 6,
                      insertCardTransactionDeduct);
    registry.Register(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct"), 1,
                      initCardTransactionDeduct);
    registry.Register(QStringLiteral("BILLING..spDoctors_LoyaltyRedeem"), 7, doctorsLoyaltyRedeem);
    registry.Register(QStringLiteral("BILLING..sp_KOLP_ComputeHospitalBill_Loyalty"), 1,
                      computeHospitalBillLoyalty);
}

} // namespace server
