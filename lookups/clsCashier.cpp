#include "clsCashier.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/search/SearchListings.h"
#include "shell/RuntimeState.h"

namespace {
// The login records of this program carry this system name.
const QString SystemName = QStringLiteral("CASHIER");
// The employee's name as one text; each missing part reads as empty text.
const QString UserName = QStringLiteral(
        "ISNULL(LastName, '') + ', ' + ISNULL(FirstName, '') + ' ' + ISNULL(Middlename, '') "
        "AS UserName, ISNULL(EmployeeID, '') AS EmployeeID");
} // namespace

SearchQuery clsCashier::BuildEmployeeQuery(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::Exact:
    case Kind::Search:
        return SearchQuery::Statement(QStringLiteral("SELECT ") + UserName
                                      + QStringLiteral(" FROM Password..tbPasswordMaster "
                                                       "WHERE EmployeeID = ?"))
                .Value(text);
    case Kind::Count:
        return SearchQuery::Statement(QStringLiteral("SELECT COUNT(*) AS RecCount FROM "
                                                     "Password..tbPasswordMaster WHERE LastName "
                                                     "LIKE ? ESCAPE '\\'"))
                .Value(BeginsWithPattern(text));
    case Kind::List:
        return SearchQuery::Statement(
                       QStringLiteral("SELECT TOP %1 ").arg(search::MaxListRows) + UserName
                       + QStringLiteral(" FROM Password..tbPasswordMaster WHERE LastName LIKE ? "
                                        "ESCAPE '\\' ORDER BY LastName"))
                .SearchTextPrefix();
    default:
        return {};
    }
}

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
