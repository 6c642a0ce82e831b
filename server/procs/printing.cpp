#include "printing.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlAdapter.h"

namespace server {

namespace {

// One row of the receipt print buffer, the 20 values in the order the print job sends
// them. Rows are only ever added: the job clears the user's rows before it writes, and
// the saves' withholding-tax rows share the line number 99. The numeric columns take the
// numbers' texts as numbers.
void saveDumpTable(db::ProcedureContext &ctx)
{
    QVariantList values;
    for (int i = 0; i < 20; ++i)
        values << ctx.Text(i);
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashDumpOR (userid, LineNumber, AccountCode, "
                            "Description, Qty, Amount, RefNum, AmountInWords, CashMode, CheckMode, "
                            "CreditCardMode, ChargeSlip, Discount, OtherAmount, ManualDiscount, "
                            "CashPrice, DiscountPercent, PatientLoyalty, DoctorLoyalty, PWDID) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
}

// (receipt number, employee code): one entry of the charge-slip reprint log per call.
void saveChargeSlipReprinting(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashChargeSlipReprinting (RefNum, UserID, "
                            "ReprintDate) VALUES (?, ?, datetime('now', 'localtime'))"),
             {ctx.Text(0), ctx.Text(1)});
}

// The summary of one principal receipt (a cashier's remittance batch): its cashier, the
// cash and check collected, and per batch the receipt series, amount and count. Cancelled
// receipts do not count. An unknown principal receipt gives empty texts and zeros.
void principalOR(db::ProcedureContext &ctx)
{
    const QString principal = ctx.Named(QStringLiteral("PrincipalOR")).toString();

    QString userId;
    db::Recordset owner = ctx.Query(
            QStringLiteral("SELECT UserID FROM billing.tbCashPrincipalOR WHERE PrincipalOR = ?"),
            {principal});
    if (!owner.Eof())
        userId = owner.Text(QStringLiteral("UserID"));

    static const QString live = QStringLiteral(
            "FROM billing.tbCashORMaster WHERE PrincipalOR = ? AND ifnull(Status, '') <> 'C'");
    db::Recordset totals
            = ctx.Query(QStringLiteral("SELECT ifnull(sum(CashAmount), 0) AS CashAmount, "
                                       "ifnull(sum(CheckAmount), 0) AS CheckAmount, "
                                       "ifnull(sum(Amount), 0) AS Amount, min(UserID) AS UserID ")
                                + live,
                        {principal});
    if (userId.isEmpty())
        userId = totals.Text(QStringLiteral("UserID"));
    ctx.SetOutput(QStringLiteral("UserID"), userId);
    ctx.SetOutput(QStringLiteral("CashAmount"), totals.Number(QStringLiteral("CashAmount")));
    ctx.SetOutput(QStringLiteral("CheckAmount"), totals.Number(QStringLiteral("CheckAmount")));
    ctx.SetOutput(QStringLiteral("Amount"), totals.Number(QStringLiteral("Amount")));

    for (int batch = 1; batch <= 2; ++batch) {
        db::Recordset rs = ctx.Query(
                QStringLiteral("SELECT min(RefNum) AS First, max(RefNum) AS Last, "
                               "ifnull(sum(Amount), 0) AS Amount, count(*) AS Receipts ")
                        + live + QStringLiteral(" AND Batch = ?"),
                {principal, QString::number(batch)});
        const qint64 count = rs.Fields(QStringLiteral("Receipts")).AsLong();
        const QString series = count == 0 ? QString()
                                          : rs.Text(QStringLiteral("First")) + QStringLiteral(" - ")
                        + rs.Text(QStringLiteral("Last"));
        ctx.SetOutput(QStringLiteral("BatchSeries%1").arg(batch), series);
        ctx.SetOutput(QStringLiteral("BatchAmount%1").arg(batch),
                      rs.Number(QStringLiteral("Amount")));
        ctx.SetOutput(QStringLiteral("BatchCount%1").arg(batch), count);
    }
}

} // namespace

void RegisterPrintingProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SaveDumpTableWEPO"), 20, saveDumpTable);
    registry.Register(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting"), 2,
                      saveChargeSlipReprinting);
    registry.Register(QStringLiteral("BILLING..spCash_PrincipalOR"), 0, principalOR);

    // The print job's company address: street and town, NULL when either is missing.
    db::RegisterExactStatement(
            QStringLiteral("SELECT c.HouseStreet + ', ' + a.Town AS Address "
                           "FROM BUILD_FILE..tbCoCompany c "
                           "LEFT JOIN BUILD_FILE..tbcoAddress a ON a.ZipCode = c.ZipCode "
                           "WHERE c.AccountNum = ?"),
            QStringLiteral("SELECT c.HouseStreet || ', ' || a.Town AS Address "
                           "FROM build_file.tbCoCompany c "
                           "LEFT JOIN build_file.tbcoAddress a ON a.ZipCode = c.ZipCode "
                           "WHERE c.AccountNum = ?"));
}

} // namespace server
