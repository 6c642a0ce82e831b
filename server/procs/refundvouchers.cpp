#include "refundvouchers.h"

#include "refunds.h"
#include "values.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

#include <QDateTime>

namespace server {

namespace {

// billing..sp_Bill_DoctorsRefundByOrder (start, end, doctor, unused, "V" or "D"): the
// numbered fee lines dated start to end, released ones among them, of one doctor or all,
// by doctor then voucher. "D" adds the doctor's names and bank account for the bank copy.
void doctorsRefundByOrder(db::ProcedureContext &ctx)
{
    const bool forBank
            = db::TrimBlanks(ctx.Text(4)).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral(
                          "SELECT f.VoucherDate, f.ReleaseDate AS voucherdater, f.VoucherNo, "
                          "f.DoctorName, f.PxName, f.CaseType, f.ItemID, f.IDNum, f.Amount AS pf, "
                          "f.Amount AS PFFee, f.PFDiscount AS pfdiscount, f.PHICPF, "
                          "doc.VATRate AS vat, f.WRate / 100.0 AS WithHoldingTax, "
                          "doc.CapitalStock AS capitalstock%1 "
                          "FROM (%2) AS f JOIN build_file.tbCoDoctor AS doc "
                          "ON doc.DoctorID = trim(f.ItemID) "
                          "WHERE ifnull(trim(f.VoucherNo), '') <> '' "
                          "AND f.VoucherDate COLLATE DT >= ? AND f.VoucherDate COLLATE DT < ?")
                          .arg(forBank ? QStringLiteral(", doc.LastName, doc.FirstName, "
                                                        "doc.DoctorCode AS BankAccount")
                                       : QString(),
                               DoctorsFeeLines());
    QVariantList params {DayStart(ctx, 0), DayStart(ctx, 1, 1)};
    const QString doctor = db::TrimBlanks(ctx.Text(2));
    if (!doctor.isEmpty()) {
        sql += QStringLiteral(" AND trim(f.ItemID) = ? COLLATE CI");
        params << doctor;
    }
    sql += QStringLiteral(" ORDER BY trim(f.ItemID) COLLATE CI, f.VoucherNo, f.LineID");
    ctx.AddRecordset(ctx.Query(sql, params));
}

// The vouchers numbered start to end, compared as the column's text.
const QString InRange = QStringLiteral(" WHERE ifnull(VoucherNo, '') <> '' "
                                       "AND VoucherNo >= ? AND VoucherNo <= ?");

// Billing..spCash_RecallVoucherNo (start, end): the lines lose their number and dates, so
// they wait for a voucher again.
void recallVoucherNo(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherNo = NULL, "
                            "VoucherDate = NULL, ReleaseDate = NULL")
                     + InRange,
             {ctx.Text(0), ctx.Text(1)});
}

// Billing..spCash_ReleaseVoucherNo (start, end, date).
void releaseVoucherNo(db::ProcedureContext &ctx)
{
    const QString day = DayStart(ctx, 2);
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET ReleaseDate = ?") + InRange,
             {day, ctx.Text(0), ctx.Text(1)});
}

// Billing..spCash_ChangeVoucherDate (start, end, date).
void changeVoucherDate(db::ProcedureContext &ctx)
{
    const QString day = DayStart(ctx, 2);
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherDate = ?") + InRange,
             {day, ctx.Text(0), ctx.Text(1)});
}

} // namespace

void RegisterRefundVoucherProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder"), 5,
                      doctorsRefundByOrder);
    registry.Register(QStringLiteral("Billing..spCash_RecallVoucherNo"), 2, recallVoucherNo);
    registry.Register(QStringLiteral("Billing..spCash_ReleaseVoucherNo"), 3, releaseVoucherNo);
    registry.Register(QStringLiteral("Billing..spCash_ChangeVoucherDate"), 3, changeVoucherDate);
}

} // namespace server
