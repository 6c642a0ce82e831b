#pragma once

#include "clsLookup.h"

#include <QString>

// The employee lookup class (Password..tbPasswordMaster, by employee ID or the beginning
// of the last name); also keeps the user activity log, the remarks of the user's open
// login record of this program.
class clsCashier : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateMain(code); }
    // The exact ID alone: Found says whether it exists; Code and Description change only
    // when it does.
    void Search(const QString &code) { m_found = SearchOnly(code); }

    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    const QString &Code() const { return m_code; }
    void SetCode(const QString &v) { m_code = v; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &v) { m_description = v; }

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
    void Fill(const db::Recordset &row) override;

private:
    static SearchQuery BuildEmployeeQuery(Kind kind, const QString &text);

    bool m_found = false;
    QString m_code;
    QString m_description;
};

// The one process-wide instance (State().CashierLog), created on first use.
clsCashier &CashierLog();
