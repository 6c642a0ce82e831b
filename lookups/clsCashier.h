#pragma once

#include <QString>

// The employee lookup class; also keeps the user activity log, the remarks of the
// user's open login record of this program.
class clsCashier
{
public:
    // Appends remarks to the open login record of employeeId, on the login component's
    // connection. No open record: the remarks are written as empty text, which changes
    // no row. Database errors go to the caller.
    void Update_LogFile(const QString &employeeId, const QString &remarks);
};

// The one process-wide instance (State().CashierLog), created on first use.
clsCashier &CashierLog();
