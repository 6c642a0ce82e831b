#include "clsCurrentUser.h"

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

bool clsCurrentUser::Have_Rights(const QString &right) const
{
    return !right.isEmpty() && m_userRights.contains(right, Qt::CaseInsensitive);
}

bool clsCurrentUser::CheckUserSettings() const
{
    return Have_Rights(QStringLiteral("S"));
}

void clsCurrentUser::ShowMain()
{
    // The sign-in dialog arrives with the login component; until then nobody signs in.
    m_connected = false;
}

void clsCurrentUser::SignInAs(std::shared_ptr<db::Connection> connection, const QString &employeeCode,
                              const QString &employeeName, const QString &userRights)
{
    m_connection = std::move(connection);
    m_employeeCode = employeeCode;
    m_userId = employeeCode;
    m_employeeName = employeeName;
    m_userRights = userRights;
    m_connected = m_connection && m_connection->IsOpen();
}
