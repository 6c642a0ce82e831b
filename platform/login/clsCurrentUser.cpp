/*
 * Signs an employee in and keeps the identity, the rights and the open connection until the login
 * is closed. ShowMain runs the dialog, which calls trySignIn for each try; the tries share
 * m_pending, and only a success moves it to m_connection. A valid m_loginDate means that a login
 * row is open, and CloseLogin uses it with the employee code to find that row. CloseLogin must
 * therefore run before clearUser, which wipes both.
 */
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

// Written into the login row and matched again when it is closed, so both statements must use the
// same value.
const QString SystemName = QStringLiteral("CASHIER");
const QString AnyDepartment = QStringLiteral("00");

// First name, middle initial and a point, last name.
QString displayName(const db::Recordset &rs)
{
    const QString first = rs.Text(QStringLiteral("FirstName")).trimmed();
    const QString middle = rs.Text(QStringLiteral("MiddleName")).trimmed();
    const QString last = rs.Text(QStringLiteral("LastName")).trimmed();
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    // A middle name "lee" becomes "L.". Empty parts are left out, so the join makes no double
    // blanks.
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

// The members still exist while the body runs, so the connection can be used to close the row.
// CloseLogin catches database errors, which must not leave a destructor.
clsCurrentUser::~clsCurrentUser()
{
    CloseLogin();
}

bool clsCurrentUser::Have_Rights(const QString &right) const
{
    // A plain substring search: right "s" is found in rights "ABS", and a right of several letters
    // must stand together in that order. The empty check is needed because every string contains
    // the empty one.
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
    // The dialog lives on this stack frame and is modal, so the captured this outlives it.
    dialog.SetCheck(
            [this](const QString &id, const QString &password) { return trySignIn(id, password); });
    // At start-up the owner is not shown yet: the dialog goes to the middle of the screen.
    if (!m_parent || !m_parent->isVisible()) {
        dialog.adjustSize();
        ui::CenterOnScreen(&dialog);
    }
    // Returns once the dialog has closed. After a success m_pending has already been moved away,
    // so the reset below drops only a connection left by failed tries.
    ui::ShowModal(&dialog);
    // Closed without a sign-in: the connection of the tries goes with it.
    m_pending.reset();
}

bool clsCurrentUser::CloseLogin()
{
    if (!m_loginDate.isValid())
        return true;
    const QDateTime opened = m_loginDate;
    // Cleared before the update, so each login row gets a single attempt. After a failure the next
    // call finds nothing to close and returns true.
    m_loginDate = QDateTime();
    if (!m_connection || !m_connection->IsOpen())
        return false;
    try {
        // The test for NULL keeps a logout time that is already in the row.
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

// The connection is taken by value, so it stays alive through clearUser even if it is the one this
// object already held. m_loginDate stays invalid, which makes a later CloseLogin do nothing.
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

// Forgets the user but keeps the department code, the parent window and m_pending, which are not
// the user's.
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

// Returns an empty string on success, otherwise the text for the dialog to show. The user's
// members are set only after the login row has been inserted, so a refused or failed try leaves
// nobody half signed in.
QString clsCurrentUser::trySignIn(const QString &employeeId, const QString &password)
{
    const modEncryption::PasswordScrambling scrambling
            = modEncryption::PasswordScrambling::FromInstallation();
    if (!scrambling.IsValid())
        return scrambling.Problem;
    const QString textProblem = modEncryption::PasswordTextProblem(password);
    if (!textProblem.isEmpty())
        return textProblem;
    // The table holds scrambled passwords, so the typed one is scrambled the same way and the two
    // scrambled texts are compared.
    const QString scrambled = modEncryption::EncryptDecrypt(QStringLiteral("E"), scrambling.Key,
                                                            password, scrambling.Start);

    const auto settings = settings::InstallationSettings::Load();
    if (const QString problem = settings.ConnectionProblem(); !problem.isEmpty())
        return problem;
    const QString connectionString = settings.ConnectionString();
    try {
        // A second try after a wrong password reuses the open connection; a new one is made only
        // when there is none or it has closed.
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
        if (rs.Eof()) {
            rs.Close();
            // A new data folder without demo data has nobody who could sign in.
            db::Recordset any = c.OpenRecordset(
                    QStringLiteral("SELECT COUNT(*) AS N FROM PASSWORD..tbPasswordMain"));
            if (any.Fields(QStringLiteral("N")).AsInt() == 0)
                return QStringLiteral("No employees are set up in this database.");
            // The query tests ID and password together, so it cannot tell which of them was wrong.
            return QStringLiteral(
                    "The employee ID or the password is not valid. Please try again.");
        }
        const QString department = rs.Text(QStringLiteral("departmentid")).trimmed();
        // With department code "07", employees of "07" and "00" pass and one of "12" is refused.
        // With no code set only "00" passes.
        if (department != AnyDepartment
            && (m_passwordDeptCode.isEmpty() || department != m_passwordDeptCode.trimmed()))
            return QStringLiteral("Employee %1 is not allowed to sign in to the Cashier System.")
                    .arg(employeeId);

        // From here on the ID as stored is used, not as typed.
        const QString code = rs.Text(QStringLiteral("EmployeeID")).trimmed();
        const QString name = displayName(rs);
        const QString rights = rs.Text(QStringLiteral("UserRights")).trimmed();
        rs.Close();

        // The login row, stamped with the server's clock to the second so that the same
        // value finds it again at the close.
        db::Recordset now = c.OpenRecordset(QStringLiteral("SELECT GETDATE() AS CurDate"));
        QDateTime opened = now.Fields(QStringLiteral("CurDate")).AsDate();
        // 10:15:42.637 becomes 10:15:42.000, and this exact value goes both into the row and into
        // m_loginDate.
        opened.setTime(QTime(opened.time().hour(), opened.time().minute(), opened.time().second()));
        c.Execute(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, "
                                 "SystemName, LoginDate, "
                                 "LogOutDate, Remarks) VALUES (?, ?, ?, NULL, '')"),
                  {code, SystemName, opened});

        // c refers to the Connection object itself, not to m_pending, so it stays valid after the
        // move.
        m_connection = std::move(m_pending);
        m_employeeCode = code;
        m_employeeName = name;
        m_userRights = rights;
        m_loginDate = opened;
        // An embedded database takes no server login here: the employee code serves as user ID and
        // m_serverPassword stays empty from clearUser.
        if (c.IsEmbedded()) {
            m_serverName = settings::ConnectionStringValue(connectionString,
                                                           {QStringLiteral("Data Source")});
            m_userId = code;
        } else {
            m_serverName = settings::ConnectionStringValue(
                    connectionString,
                    {QStringLiteral("SERVER"), QStringLiteral("Data Source"),
                     QStringLiteral("Address"), QStringLiteral("DSN")});
            m_userId = settings::ConnectionStringValue(
                    connectionString, {QStringLiteral("UID"), QStringLiteral("User ID")});
            // A connection string need not name a user; the employee code then stands in.
            if (m_userId.isEmpty())
                m_userId = code;
            m_serverPassword = settings::ConnectionStringValue(
                    connectionString, {QStringLiteral("PWD"), QStringLiteral("Password")});
        }
        m_connected = true;
        return QString();
    } catch (const db::DbError &e) {
        // A connection that failed to open is dropped, while one still open after a failed
        // statement is kept for the next try.
        if (m_pending && !m_pending->IsOpen())
            m_pending.reset();
        return databaseProblem(e);
    }
}
