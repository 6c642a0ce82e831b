#include "pettycash.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "values.h"

namespace server {

namespace {

// (petty-cash number): the voucher lines already saved under that number.
void getExistingPettyCashNumbers(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT RefNum, LineNo, IDNum, Amount, TransDate "
                                              "FROM billing.tbCashPettyCash "
                                              "WHERE ltrim(RefNum) = ? COLLATE CI "
                                              "ORDER BY LineNo"),
                               {db::TrimBlanks(ctx.Text(0))}));
}

// ID number, hospital number, petty-cash number, line total, debit, credit, employee, a
// text, shift, revenue code, cut-off date, payment type, item code, payee name: one
// voucher line, numbered after the lines already under that petty-cash number.
void saveRefundVoucher(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral(
                     "INSERT INTO billing.tbCashPettyCash (IDNum, HospNum, RefNum, Amount, Debit, "
                     "Credit, UserID, Remarks, Shift, RevenueID, CutOffDate, PaymentType, ItemID, "
                     "PayeeName, LineNo, TransDate) "
                     "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "ifnull(max(LineNo), 0) + 1, getdate() FROM billing.tbCashPettyCash "
                     "WHERE RefNum = ?"),
             {ctx.Text(0), ctx.Text(1), ctx.Text(2), ctx.Number(3), ctx.Number(4), ctx.Number(5),
              ctx.Text(6), ctx.Text(7), ctx.Text(8), ctx.Text(9), DateOrNull(ctx.Text(10)),
              ctx.Text(11), ctx.Text(12), ctx.Text(13), ctx.Text(2)});
}

// Patient type ("I" in-patient, else out-patient), ID number, hospital number, reference,
// revenue code, item code, a number, amount, employee, a text, debit/credit flag, a text:
// one line of the patient's bill. The ledger keeps one letter of the flag ("DR" is "D"),
// as its balances read it. An empty ID number posts nothing.
void saveCharges(db::ProcedureContext &ctx)
{
    const QString idNumber = db::TrimBlanks(ctx.Text(1));
    if (idNumber.isEmpty())
        return;
    const QString ledger = db::TrimBlanks(ctx.Text(0)) == QLatin1String("I")
            ? QStringLiteral("billing.tbBillDailyBill")
            : QStringLiteral("billing.tbBillOPDailyOut");
    const QString revenue = db::TrimBlanks(ctx.Text(4));
    const QString item = db::TrimBlanks(ctx.Text(5));
    const QString flag = db::TrimBlanks(ctx.Text(10)).left(1).toUpper();
    ctx.Exec(QStringLiteral("INSERT INTO %1 (IDNum, TransDate, RevenueID, ItemID, Description, "
                            "DRCR, Amount, RefNum, UserID) VALUES (?, getdate(), ?, ?, "
                            "coalesce((SELECT Description FROM billing.tbBillExamlisting "
                            "WHERE RevenueID = ? AND ItemID = ?), (SELECT ItemName FROM "
                            "build_file.tbCoRevenueCode WHERE RevenueID = ?)), ?, ?, ?, ?)")
                     .arg(ledger),
             {idNumber, revenue, item, revenue, item, revenue,
              flag.isEmpty() ? QVariant() : QVariant(flag), ctx.Number(7),
              db::TrimBlanks(ctx.Text(3)), ctx.Text(8)});
}

} // namespace

void RegisterPettyCashProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_Get_Existing_PettyCashNumbers"), 1,
                      getExistingPettyCashNumbers);
    registry.Register(QStringLiteral("Billing..spCash_SaveRefundVoucher"), 14, saveRefundVoucher);
    registry.Register(QStringLiteral("Billing..sp_KOLP_SaveCharges"), 12, saveCharges);
}

} // namespace server
