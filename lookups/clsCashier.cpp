#include "clsCashier.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "shell/RuntimeState.h"

namespace {
// The login records of this program carry this system name.
const QString SystemName = QStringLiteral("CASHIER");
} // namespace

void clsCashier::Update_LogFile(const QString &employeeId, const QString &remarks)
{
    db::Connection &c = *State().CurrentUser->SQLConnection();
    // Only this program's record: an open login of another program of the suite keeps its
    // own remarks. The latest open record is the one the procedure extends.
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE EmployeeID = ? "
                           "AND SystemName = ? AND LogOutDate IS NULL ORDER BY LoginDate DESC"),
            {employeeId, SystemName});
    QString joined;
    if (!rs.Eof())
        joined = rs.Fields(QStringLiteral("Remarks")).AsString() + remarks;
    rs.Close();
    c.Execute(db::ProcedureCall(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"))
                      .Text(employeeId)
                      .Text(joined)
                      .Text(SystemName));
}

clsCashier &CashierLog()
{
    std::shared_ptr<clsCashier> &log = State().CashierLog;
    if (!log)
        log = std::make_shared<clsCashier>();
    return *log;
}
