#include "terminal.h"

#include "platform/db/ProcedureRegistry.h"

#include <QRegularExpression>

namespace server {

namespace {

// A series' next number as the plain counter the settings dialog and the saves read back:
// a receipt prefix ("OR", "PR") and blanks dropped, the leading digits kept without their
// leading zeros ("PR0000457", " 457" and "457" are all "457"); "0" when there are none.
QString counterOf(const QString &value)
{
    QString t = value.trimmed();
    if (t.startsWith(QLatin1String("OR"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("PR"), Qt::CaseInsensitive))
        t = t.mid(2).trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    QString counter = digits.match(t).captured(0);
    while (counter.size() > 1 && counter.startsWith(QLatin1Char('0')))
        counter.remove(0, 1);
    return counter.isEmpty() ? QStringLiteral("0") : counter;
}

// billing..spCash_UpdateReceipt3: the whole series of one terminal (employee code), added
// or replaced. Values: employee code, range start and end, main number and suffix,
// principal receipt, batch, cashier name, receipt type, PR number, diagnostic number,
// manual number and suffix, VAT number and suffix, shift. The saves send an empty shift,
// which keeps the stored one.
void updateReceipt3(db::ProcedureContext &ctx)
{
    ctx.Exec(
            QStringLiteral(
                    "INSERT INTO billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, "
                    "ORNumber, "
                    "Suffix, PrinORNumber, Batch, CashierName, ReceiptType, PRNumber, "
                    "DiagnosticNumber, ManualORNumber, ManualSuffix, ORNumberV, SuffixV, Shift) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                    "ON CONFLICT (TerminalID) DO UPDATE SET ORFrom = excluded.ORFrom, "
                    "ORTo = excluded.ORTo, ORNumber = excluded.ORNumber, Suffix = excluded.Suffix, "
                    "PrinORNumber = excluded.PrinORNumber, Batch = excluded.Batch, "
                    "CashierName = excluded.CashierName, ReceiptType = excluded.ReceiptType, "
                    "PRNumber = excluded.PRNumber, DiagnosticNumber = excluded.DiagnosticNumber, "
                    "ManualORNumber = excluded.ManualORNumber, "
                    "ManualSuffix = excluded.ManualSuffix, ORNumberV = excluded.ORNumberV, "
                    "SuffixV = excluded.SuffixV, "
                    "Shift = CASE WHEN excluded.Shift = '' THEN Shift ELSE excluded.Shift END"),
            {ctx.Text(0), ctx.Number(1), ctx.Number(2), counterOf(ctx.Text(3)), ctx.Text(4),
             ctx.Text(5), ctx.Text(6), ctx.Text(7), ctx.Text(8), counterOf(ctx.Text(9)),
             counterOf(ctx.Text(10)), counterOf(ctx.Text(11)), ctx.Text(12),
             counterOf(ctx.Text(13)), ctx.Text(14), ctx.Text(15)});
}

// Billing..Cash_UpdateORNumberMrv: the sponsor series of the employee's terminal row
// (employee code, next number, suffix). A terminal without a row gets one.
void updateORNumberMrv(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashReceiptTerminal (TerminalID, ORNumberMrv, "
                            "SuffixMrv) VALUES (?, ?, ?) ON CONFLICT (TerminalID) DO UPDATE SET "
                            "ORNumberMrv = excluded.ORNumberMrv, SuffixMrv = excluded.SuffixMrv"),
             {ctx.Text(0), counterOf(ctx.Text(1)), ctx.Text(2)});
}

// BILLING..spCash_CollectorValidate: the employee's row when the ID is a cashier's (an
// employee with cashier rights), else no row.
void collectorValidate(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT p.EmployeeID, p.LastName, p.FirstName, p.MiddleName "
                           "FROM password.tbPasswordMain p WHERE p.EmployeeID = ? AND EXISTS "
                           "(SELECT 1 FROM billing.tbFinancialUserSettings u "
                           "WHERE u.UserID = p.EmployeeID AND u.FormType = '1')"),
            {ctx.Text(0)}));
}

// billing..sp_Cash_LoadReceipt: the saved receipt with this number, if any.
void loadReceipt(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ReceiptByNumber(ctx, ctx.Text(0)));
}

// accounting..sp_dummy: does nothing and returns 0.
void dummy(db::ProcedureContext &ctx)
{
    ctx.SetReturnValue(0);
}

} // namespace

db::Recordset ReceiptByNumber(db::ProcedureContext &ctx, const QString &number)
{
    return ctx.Query(QStringLiteral("SELECT * FROM billing.tbCashORMaster WHERE RefNum = ?"),
                     {number});
}

void RegisterTerminalProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_UpdateReceipt3"), 16, updateReceipt3);
    registry.Register(QStringLiteral("Billing..Cash_UpdateORNumberMrv"), 3, updateORNumberMrv);
    registry.Register(QStringLiteral("BILLING..spCash_CollectorValidate"), 1, collectorValidate);
    registry.Register(QStringLiteral("billing..sp_Cash_LoadReceipt"), 1, loadReceipt);
    registry.Register(QStringLiteral("accounting..sp_dummy"), 0, dummy);
}

} // namespace server
