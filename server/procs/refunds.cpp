#include "refunds.h"

#include "values.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

#include <QDateTime>

namespace server {

namespace {

// "Last, First Middle" from three name columns, without blanks for missing parts.
QString fullName(const QString &last, const QString &first, const QString &middle)
{
    return QStringLiteral("nullif(trim(trim(ifnull(%1, '')) || ', ' || trim(ifnull(%2, '')) || "
                          "' ' || trim(ifnull(%3, '')), ', '), '')")
            .arg(last, first, middle);
}

// billing..sp_Bill_xDoctorsReport (start, end, doctor, patient): the fee lines without a
// voucher collected from start to end, of the doctor and patient when given, by date.
void doctorsReport(db::ProcedureContext &ctx)
{
    QString sql = QStringLiteral(
                          "SELECT f.TransDate, f.IDNum, f.PxName, f.Amount, "
                          "round(ifnull(f.Amount, 0) * f.WRate / 100, 2) AS WithHoldingTax, "
                          "round(ifnull(f.Amount, 0) - round(ifnull(f.Amount, 0) * f.WRate / 100, "
                          "2), 2) AS NetAmount, f.CaseType AS PatientClass, f.DoctorName, "
                          "f.ItemID FROM (%1) AS f WHERE ifnull(f.VoucherNo, '') = '' "
                          "AND f.CutOffDate COLLATE DT >= ? AND f.CutOffDate COLLATE DT < ?")
                          .arg(DoctorsFeeLines());
    QVariantList params {DayStart(ctx, 0), DayStart(ctx, 1, 1)};
    const QString doctor = db::TrimBlanks(ctx.Text(2));
    if (!doctor.isEmpty()) {
        sql += QStringLiteral(" AND trim(f.ItemID) = ? COLLATE CI");
        params << doctor;
    }
    const QString patient = db::TrimBlanks(ctx.Text(3));
    if (!patient.isEmpty()) {
        sql += QStringLiteral(" AND trim(f.IDNum) = ? COLLATE CI");
        params << patient;
    }
    sql += QStringLiteral(" ORDER BY f.TransDate COLLATE DT, f.LineID");
    ctx.AddRecordset(ctx.Query(sql, params));
}

// Billing..spCash_UpdateVoucherNo (voucher, date, date, patient, doctor, process date): the
// first unnumbered fee line of that day, patient and doctor takes the number, so two such
// lines take one number each. No such line is an error: the voucher would be lost.
void updateVoucherNo(db::ProcedureContext &ctx)
{
    const auto processDate = db::ParseDateText(ctx.Text(5));
    if (!processDate)
        ctx.Raise(QStringLiteral("The process date '%1' is not a date.").arg(ctx.Text(5)));
    const db::Recordset line = ctx.Query(
            QStringLiteral("SELECT f.LineID FROM (%1) AS f WHERE ifnull(f.VoucherNo, '') = '' "
                           "AND f.TransDate COLLATE DT >= ? AND f.TransDate COLLATE DT < ? "
                           "AND trim(f.IDNum) = ? COLLATE CI AND trim(f.ItemID) = ? COLLATE CI "
                           "ORDER BY f.TransDate COLLATE DT, f.LineID LIMIT 1")
                    .arg(DoctorsFeeLines()),
            {DayStart(ctx, 1), DayStart(ctx, 2, 1), db::TrimBlanks(ctx.Text(3)),
             db::TrimBlanks(ctx.Text(4))});
    if (line.Eof())
        ctx.Raise(QStringLiteral("No doctor's fee line of patient %1 and doctor %2 on %3 is "
                                 "waiting for a refund voucher.")
                          .arg(db::TrimBlanks(ctx.Text(3)), db::TrimBlanks(ctx.Text(4)),
                               ctx.Text(1)));
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherNo = ?, "
                            "VoucherDate = ? WHERE rowid = ?"),
             {ctx.Text(0), processDate->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              line.Fields(QStringLiteral("LineID")).Value()});
}

// Billing..spCash_UpdatNextVoucher (number): the one row of the counter, made when missing.
void updateNextVoucher(db::ProcedureContext &ctx)
{
    if (ctx.Exec(QStringLiteral("UPDATE billing.tbCashNextVoucher SET NextVoucherNo = ?"),
                 {ctx.Text(0)})
        == 0)
        ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashNextVoucher (NextVoucherNo) VALUES (?)"),
                 {ctx.Text(0)});
}

} // namespace

QString DoctorsFeeLines()
{
    // A fee line's tax is its own WithholdingTax (assessment lines) plus the receipt's
    // cash-side "WT"/"66" records of that doctor (typed and company lines), counted once,
    // on the doctor's first fee line of the receipt. Those tax records are no fee lines.
    return QStringLiteral(
                   "SELECT d.rowid AS LineID, d.*, coalesce(%1, d.PaymentFrom) AS PxName, "
                   "%2 AS DoctorName, ifnull(doc.WRate, 0) AS WRate, doc.DoctorCode, "
                   "ifnull(d.WithholdingTax, 0) + CASE WHEN d.rowid = (SELECT min(x.rowid) "
                   "FROM billing.tbCashPaymentDetail AS x WHERE x.RefNum = d.RefNum "
                   "AND trim(x.ItemID) = trim(d.ItemID) AND upper(trim(x.DrCr)) = 'P' "
                   "AND upper(trim(ifnull(x.RevenueID, ''))) NOT IN ('WT', '66')) "
                   "THEN ifnull((SELECT -sum(t.Amount) FROM billing.tbCashPaymentDetail AS t "
                   "WHERE t.RefNum = d.RefNum AND trim(t.ItemID) = trim(d.ItemID) "
                   "AND upper(trim(t.RevenueID)) IN ('WT', '66') "
                   "AND upper(trim(t.IDNum)) = 'CASH'), 0) ELSE 0 END AS FeeTax "
                   "FROM billing.tbCashPaymentDetail AS d "
                   "JOIN build_file.tbCoDoctor AS doc ON doc.DoctorID = trim(d.ItemID) "
                   "LEFT JOIN billing.tbCashORMaster AS m ON m.RefNum = trim(d.RefNum) "
                   "LEFT JOIN patient_data.tbPatient AS ip ON ip.IDNum = trim(d.IDNum) "
                   "LEFT JOIN patient_data.tbOutpatient AS op ON op.IDNum = trim(d.IDNum) "
                   "AND ip.IDNum IS NULL "
                   "LEFT JOIN patient_data.tbMaster AS pm "
                   "ON pm.HospNum = coalesce(ip.HospNum, op.HospNum) "
                   "WHERE upper(trim(d.DrCr)) = 'P' AND ifnull(m.Status, '') <> 'C' "
                   "AND upper(trim(ifnull(d.RevenueID, ''))) NOT IN ('WT', '66')")
            .arg(fullName(QStringLiteral("pm.LastName"), QStringLiteral("pm.FirstName"),
                          QStringLiteral("pm.MiddleName")),
                 fullName(QStringLiteral("doc.LastName"), QStringLiteral("doc.FirstName"),
                          QStringLiteral("doc.MiddleName")));
}

void RegisterRefundProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..sp_Bill_xDoctorsReport"), 4, doctorsReport);
    registry.Register(QStringLiteral("Billing..spCash_UpdateVoucherNo"), 6, updateVoucherNo);
    registry.Register(QStringLiteral("Billing..spCash_UpdatNextVoucher"), 1, updateNextVoucher);
}

} // namespace server
