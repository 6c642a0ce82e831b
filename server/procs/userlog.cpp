#include "userlog.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// (employee ID, remarks, system name): the remarks replace those of the employee's open
// login record of that system. Of several open records (a session that never logged
// out), the latest is the live one.
void updateLogRemarks(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral("UPDATE billing.tbBilling_UserLogin SET Remarks = ? "
                            "WHERE rowid = (SELECT rowid FROM billing.tbBilling_UserLogin "
                            "WHERE EmployeeID = ? AND SystemName = ? AND LogOutDate IS NULL "
                            "ORDER BY LoginDate DESC LIMIT 1)"),
             {ctx.Text(1), ctx.Text(0), ctx.Text(2)});
}

} // namespace

void RegisterUserLogProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"), 3, updateLogRemarks);
}

} // namespace server
