#include "doctorsupload.h"

#include "refunds.h"
#include "values.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// One row per doctor of the fee lines collected from start to end (values 0 and 1), by
// the receipt's collector when value 2 is not empty. Tax option "O" (value 3) withholds
// nothing; so does a line whose bill line is excluded from the tax (WTaxYN "1").
// `accountFilter` narrows to doctors without ("N") or with ("Y") a bank account.
db::Recordset doctorsPayments(db::ProcedureContext &ctx, const QString &accountFilter)
{
    QString sql
            = QStringLiteral("SELECT trim(f.ItemID) AS DoctorID, ifnull(max(f.DoctorName), '') AS "
                             "DoctorName, "
                             "ifnull(max(trim(f.DoctorCode)), '') AS BankAccount, "
                             "ifnull(max(doc.VATRate), 0) AS VATRate, "
                             "round(sum(ifnull(f.Amount, 0)), 2) AS GrossAmount, "
                             "round(sum(CASE WHEN ? = 'O' OR EXISTS (SELECT 1 FROM "
                             "billing.tbBillDailyBill b "
                             "WHERE b.IDNum = trim(f.IDNum) AND b.RefNum = trim(f.RefNum) "
                             "AND trim(b.ItemID) = trim(f.ItemID) AND b.WTaxYN = '1') "
                             "OR EXISTS (SELECT 1 FROM billing.tbBillOPDailyOut o WHERE o.IDNum = "
                             "trim(f.IDNum) "
                             "AND o.RefNum = trim(f.RefNum) AND trim(o.ItemID) = trim(f.ItemID) "
                             "AND o.WTaxYN = '1') THEN 0 ELSE f.FeeTax END), 2) AS TaxAmount, "
                             "count(*) AS Lines "
                             "FROM (%1) AS f JOIN build_file.tbCoDoctor AS doc ON doc.DoctorID = "
                             "trim(f.ItemID) "
                             "LEFT JOIN billing.tbCashORMaster AS r ON r.RefNum = trim(f.RefNum) "
                             "WHERE f.CutOffDate COLLATE DT >= ? AND f.CutOffDate COLLATE DT < ? "
                             "AND (? = '' OR trim(ifnull(r.UserID, f.UserID)) = ? COLLATE CI)")
                      .arg(DoctorsFeeLines());
    const QString encoder = db::TrimBlanks(ctx.Text(2));
    const QString taxOption = db::TrimBlanks(ctx.Text(3)).toUpper();
    QVariantList params {taxOption, DayStart(ctx, 0), DayStart(ctx, 1, 1), encoder, encoder};
    if (accountFilter == QLatin1String("N"))
        sql += QStringLiteral(" AND trim(ifnull(f.DoctorCode, '')) = ''");
    else if (accountFilter == QLatin1String("Y"))
        sql += QStringLiteral(" AND trim(ifnull(f.DoctorCode, '')) <> ''");
    sql += QStringLiteral(" GROUP BY trim(f.ItemID) ORDER BY DoctorName COLLATE CI, DoctorID");
    return ctx.Query(QStringLiteral("SELECT p.*, p.GrossAmount - p.TaxAmount AS NetAmount "
                                    "FROM (%1) AS p")
                             .arg(sql),
                     params);
}

// Billing..spCash_DoctorsPaymentsPerDoctor (start, end, encoder, tax option, account ""
// all, "N" without, "Y" with): what the bank's reports list.
void paymentsPerDoctor(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(doctorsPayments(ctx, db::TrimBlanks(ctx.Text(4)).toUpper()));
}

// Billing..spCash_UpLoadDoctorsReport_UB (start, end, encoder, tax option, year, month,
// batch): the period's payments, a row per doctor, under the batch key, the three texts
// joined as passed ("2022" "03" "1" is "2022031"). The caller deletes an old batch first.
void uploadDoctorsReport(db::ProcedureContext &ctx)
{
    const QString batch = ctx.Text(4) + ctx.Text(5) + ctx.Text(6);
    if (batch.isEmpty() || batch.size() > 10)
        ctx.Raise(QStringLiteral("The batch number '%1' must have 1 to 10 characters.").arg(batch));
    const QVariant start = DateOrNull(ctx.Text(0));
    const QVariant end = DateOrNull(ctx.Text(1));
    const QString encoder = db::TrimBlanks(ctx.Text(2));
    db::Recordset rows = doctorsPayments(ctx, QString());
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        ctx.Exec(QStringLiteral("INSERT INTO billing.tbDoctorsReportUB (Batch, DoctorID, "
                                "DoctorName, BankAccount, GrossAmount, TaxAmount, NetAmount, "
                                "StartDate, EndDate, EncoderID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {batch, rows.Text(QStringLiteral("DoctorID")),
                  rows.Text(QStringLiteral("DoctorName")), rows.Text(QStringLiteral("BankAccount")),
                  rows.Number(QStringLiteral("GrossAmount")),
                  rows.Number(QStringLiteral("TaxAmount")),
                  rows.Number(QStringLiteral("NetAmount")), start, end, encoder});
}

} // namespace

void RegisterDoctorsUploadProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_DoctorsPaymentsPerDoctor"), 5,
                      paymentsPerDoctor);
    registry.Register(QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB"), 7,
                      uploadDoctorsReport);
}

} // namespace server
