#pragma once

#include "clsCodeLookup.h"

#include <QString>

// The employee lookup class (Password..tbPasswordMaster, by employee ID or the beginning
// of the last name); also keeps the user activity log, the remarks of the user's open
// login record of this program.
class clsCashier : public clsCodeLookup
{
public:
    clsCashier()
        : clsCodeLookup(QStringLiteral("EmployeeID"), QStringLiteral("UserName"))
    {
    }

    // Appends remarks to the open login record of employeeId, on the login component's
    // connection. No open record: the remarks are written as empty text, which changes
    // no row. Database errors go to the caller.
    void Update_LogFile(const QString &employeeId, const QString &remarks);

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override
    {
        return BuildEmployeeQuery(kind, code);
    }
    QString ListCaption() const override { return QStringLiteral("EMPLOYEES"); }

private:
    static SearchQuery BuildEmployeeQuery(Kind kind, const QString &text);
};

// The one process-wide instance (State().CashierLog), created on first use.
clsCashier &CashierLog();
