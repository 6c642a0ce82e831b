#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

class QWidget;

// The login component: signs a user in with its own modal dialog and then holds the
// user's identity, rights and the open connection to every database.
class clsCurrentUser
{
public:
    clsCurrentUser();
    ~clsCurrentUser();

    // Before ShowMain
    QString PasswordDeptCode() const { return m_passwordDeptCode; }
    void SetPasswordDeptCode(const QString &code) { m_passwordDeptCode = code; }
    QWidget *hwndParentForm() const { return m_parent; }
    void SethwndParentForm(QWidget *parent) { m_parent = parent; }

    // The modal sign-in dialog; afterwards Connected tells whether a user signed in.
    void ShowMain();
    bool Connected() const { return m_connected; }

    std::shared_ptr<db::Connection> SQLConnection() const { return m_connection; }
    QString EmployeeCode() const { return m_employeeCode; }
    QString EmployeeName() const { return m_employeeName; }
    QString UserID() const { return m_userId; }
    QString UserRights() const { return m_userRights; }
    bool Have_Rights(const QString &right) const;
    bool CheckUserSettings() const;
    QString ServerName() const { return m_serverName; }
    QString ServerPassword() const { return m_serverPassword; }

    // Signs a user in without the dialog, on an already open connection (tests, and
    // screens tested without the sign-in).
    void SignInAs(std::shared_ptr<db::Connection> connection, const QString &employeeCode,
                  const QString &employeeName = QString(), const QString &userRights = QString());

private:
    QString m_passwordDeptCode;
    QWidget *m_parent = nullptr;
    bool m_connected = false;
    std::shared_ptr<db::Connection> m_connection;
    QString m_employeeCode;
    QString m_employeeName;
    QString m_userId;
    QString m_userRights;
    QString m_serverName;
    QString m_serverPassword;
};
