#pragma once

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QWidget;

// The login component: signs a user in with its own modal dialog and then holds the
// user's identity, rights and the open connection to every database.
//
// ShowMain opens the installation's connection (InstallationSettings) and accepts an
// employee of PASSWORD..tbPasswordMain whose scrambled password matches and whose
// department is PasswordDeptCode or "00". It then opens the employee's login row in
// Billing..tbBilling_UserLogin (system "CASHIER"), which CloseLogin closes; releasing
// the component closes it too. ServerPassword and the connection string's secrets stay
// in memory and are never logged or shown.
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
    // Sets LogOutDate of the login row ShowMain opened (at exit, before the connection
    // closes). False when the row could not be closed; nothing to close is not a failure.
    bool CloseLogin();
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
    // screens tested without the sign-in). Opens no login row.
    void SignInAs(std::shared_ptr<db::Connection> connection, const QString &employeeCode,
                  const QString &employeeName = QString(), const QString &userRights = QString());

private:
    QString trySignIn(const QString &employeeId, const QString &password);
    void clearUser();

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
    // The connection of the sign-in under way, kept between tries.
    std::shared_ptr<db::Connection> m_pending;
    QDateTime m_loginDate; // of the open login row; invalid when none
};
