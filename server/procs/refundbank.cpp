#include "refundbank.h"

#include "values.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// Billing..spCash_SaveDocRefundtoBank (run date, doctor, doctor's name, last name, first
// name, bank account, net total, start, end): the doctor's row of the run date, replacing
// an earlier one, so that running the bank copy again does not pay twice.
void saveDocRefundToBank(db::ProcedureContext &ctx)
{
    const QString day = DayStart(ctx, 0);
    const QString doctor = db::TrimBlanks(ctx.Text(1));
    ctx.Exec(QStringLiteral("DELETE FROM billing.tbCashDocRefundBank "
                            "WHERE RunDate = ? AND DoctorID = ?"),
             {day, doctor});
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashDocRefundBank (RunDate, DoctorID, "
                            "DoctorName, LastName, FirstName, BankAccount, Amount, StartDate, "
                            "EndDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {day, doctor, ctx.Text(2), ctx.Text(3), ctx.Text(4), db::TrimBlanks(ctx.Text(5)),
              NumberOrNull(ctx, 6), DateOrNull(ctx.Text(7)), DateOrNull(ctx.Text(8))});
}

// Billing..sp_Report_BankDoctorRefunds_Disk (run date): the run date's rows numbered 1, 2,
// ... in the order of the doctors' names, the order the bank's list prints them in.
void reportBankDoctorRefundsDisk(db::ProcedureContext &ctx)
{
    const QString day = DayStart(ctx, 0);
    db::Recordset rows = ctx.Query(
            QStringLiteral("SELECT rowid AS RowKey FROM billing.tbCashDocRefundBank "
                           "WHERE RunDate = ? ORDER BY DoctorName COLLATE CI, DoctorID COLLATE CI"),
            {day});
    int line = 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        ctx.Exec(
                QStringLiteral("UPDATE billing.tbCashDocRefundBank SET LineNo = ? WHERE rowid = ?"),
                {++line, rows.Fields(QStringLiteral("RowKey")).Value()});
}

} // namespace

void RegisterRefundBankProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_SaveDocRefundtoBank"), 9,
                      saveDocRefundToBank);
    registry.Register(QStringLiteral("Billing..sp_Report_BankDoctorRefunds_Disk"), 1,
                      reportBankDoctorRefundsDisk);
}

} // namespace server
