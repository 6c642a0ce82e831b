#include "clsCurrentUser.h"

#include "frmLogin.h"
#include "platform/ui/Display.h"

#include "modEncryption.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/MsgBox.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString SystemName = QStringLiteral("CASHIER");
const QString AnyDepartment = QStringLiteral("00");

// "key=value;..." with values in braces allowed ("DRIVER={SQL Server};...").
QString connectionValue(const QString &connectionString, const QStringList &keys)
{
    qsizetype i = 0;
    const qsizetype n = connectionString.size();
    while (i < n) {
        const qsizetype eq = connectionString.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = connectionString.mid(i, eq - i).trimmed();
        qsizetype end;
        QString value;
        if (eq + 1 < n && connectionString.at(eq + 1) == QLatin1Char('{')) {
            const qsizetype close = connectionString.indexOf(QLatin1Char('}'), eq + 2);
            end = close < 0 ? n : close + 1;
            value = connectionString.mid(eq + 2, (close < 0 ? n : close) - eq - 2);
            const qsizetype semi = connectionString.indexOf(QLatin1Char(';'), end);
            end = semi < 0 ? n : semi;
        } else {
            const qsizetype semi = connectionString.indexOf(QLatin1Char(';'), eq + 1);
            end = semi < 0 ? n : semi;
            value = connectionString.mid(eq + 1, end - eq - 1).trimmed();
        }
        for (const QString &k : keys)
            if (key.compare(k, Qt::CaseInsensitive) == 0)
                return value;
        i = end + 1;
    }
    return QString();
}

// First name, middle initial and a point, last name.
QString displayName(const db::Recordset &rs)
{
    const QString first = rs.Text(QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.Text(QStringLiteral("MiddleName")).trimmed();
    const QString last = rs.Text(QStringLiteral("LastName")).trimmed();
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    if (!middle.isEmpty())
        parts << middle.left(1).toUpper() + QLatin1Char('.');
    if (!last.isEmpty())
        parts << last;
    return parts.join(QLatin1Char(' '));
}

QString databaseProblem(const db::DbError &e)
{
    return QStringLiteral("The sign-in could not be checked.\n") + e.Text();
}

} // namespace

clsCurrentUser::clsCurrentUser() = default;

clsCurrentUser::~clsCurrentUser()
{
    CloseLogin();
}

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
    CloseLogin();
    clearUser();

    frmLogin dialog(m_parent);
    dialog.SetCheck(
            [this](const QString &id, const QString &password) { return trySignIn(id, password); });
    // At start-up the owner is not shown yet: the dialog goes to the middle of the screen.
    if (!m_parent || !m_parent->isVisible()) {
        dialog.adjustSize();
        ui::CenterOnScreen(&dialog);
    }
    ui::ShowModal(&dialog);
    // Closed without a sign-in: the connection of the tries goes with it.
    m_pending.reset();
}

bool clsCurrentUser::CloseLogin()
{
    if (!m_loginDate.isValid())
        return true;
    const QDateTime opened = m_loginDate;
    m_loginDate = QDateTime();
    if (!m_connection || !m_connection->IsOpen())
        return false;
    try {
        m_connection->Execute(
                QStringLiteral("UPDATE Billing..tbBilling_UserLogin SET LogOutDate = GETDATE() "
                               "WHERE EmployeeID = ? AND SystemName = ? AND LoginDate = ? "
                               "AND LogOutDate IS NULL"),
                {m_employeeCode, SystemName, opened});
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

void clsCurrentUser::SignInAs(std::shared_ptr<db::Connection> connection,
                              const QString &employeeCode, const QString &employeeName,
                              const QString &userRights)
{
    CloseLogin();
    clearUser();
    m_connection = std::move(connection);
    m_employeeCode = employeeCode;
    m_userId = employeeCode;
    m_employeeName = employeeName;
    m_userRights = userRights;
    m_connected = m_connection && m_connection->IsOpen();
}

void clsCurrentUser::clearUser()
{
    m_connected = false;
    m_connection.reset();
    m_employeeCode.clear();
    m_employeeName.clear();
    m_userId.clear();
    m_userRights.clear();
    m_serverName.clear();
    m_serverPassword.clear();
    m_loginDate = QDateTime();
}

QString clsCurrentUser::trySignIn(const QString &employeeId, const QString &password)
{
    const modEncryption::PasswordScrambling scrambling
            = modEncryption::PasswordScrambling::FromInstallation();
    if (!scrambling.IsValid())
        return scrambling.Problem;
    const QString textProblem = modEncryption::PasswordTextProblem(password);
    if (!textProblem.isEmpty())
        return textProblem;
    const QString scrambled = modEncryption::EncryptDecrypt(QStringLiteral("E"), scrambling.Key,
                                                            password, scrambling.Start);

    const auto settings = settings::InstallationSettings::Load();
    const QString connectionString = settings.ConnectionString();
    try {
        if (!m_pending || !m_pending->IsOpen()) {
            m_pending = std::make_shared<db::Connection>();
            m_pending->Open(connectionString);
        }
        db::Connection &c = *m_pending;

        db::Recordset rs = c.OpenRecordset(
                QStringLiteral(
                        "SELECT EmployeeID, LastName, FirstName, MiddleName, departmentid, "
                        "UserRights "
                        "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ? AND Password = ?"),
                {employeeId, scrambled});
        if (rs.Eof())
            return QStringLiteral(
                    "The employee ID or the password is not valid. Please try again.");
        const QString department = rs.Text(QStringLiteral("departmentid")).trimmed();
        if (department != AnyDepartment
            && (m_passwordDeptCode.isEmpty() || department != m_passwordDeptCode.trimmed()))
            return QStringLiteral("Employee %1 is not allowed to sign in to the Cashier System.")
                    .arg(employeeId);

        const QString code = rs.Text(QStringLiteral("EmployeeID")).trimmed();
        const QString name = displayName(rs);
        const QString rights = rs.Text(QStringLiteral("UserRights")).trimmed();
        rs.Close();

        // The login row, stamped with the server's clock to the second so that the same
        // value finds it again at the close.
        db::Recordset now = c.OpenRecordset(QStringLiteral("SELECT GETDATE() AS CurDate"));
        QDateTime opened = now.Fields(QStringLiteral("CurDate")).AsDate();
        opened.setTime(QTime(opened.time().hour(), opened.time().minute(), opened.time().second()));
        c.Execute(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, "
                                 "SystemName, LoginDate, "
                                 "LogOutDate, Remarks) VALUES (?, ?, ?, NULL, '')"),
                  {code, SystemName, opened});

        m_connection = std::move(m_pending);
        m_employeeCode = code;
        m_employeeName = name;
        m_userRights = rights;
        m_loginDate = opened;
        if (c.IsEmbedded()) {
            m_serverName = connectionValue(connectionString, {QStringLiteral("Data Source")});
            m_userId = code;
        } else {
            m_serverName = connectionValue(connectionString,
                                           {QStringLiteral("SERVER"), QStringLiteral("Data Source"),
                                            QStringLiteral("Address"), QStringLiteral("DSN")});
            m_userId = connectionValue(connectionString,
                                       {QStringLiteral("UID"), QStringLiteral("User ID")});
            if (m_userId.isEmpty())
                m_userId = code;
            m_serverPassword = connectionValue(connectionString,
                                               {QStringLiteral("PWD"), QStringLiteral("Password")});
        }
        m_connected = true;
        return QString();
    } catch (const db::DbError &e) {
        if (m_pending && !m_pending->IsOpen())
            m_pending.reset();
        return databaseProblem(e);
    }
}
