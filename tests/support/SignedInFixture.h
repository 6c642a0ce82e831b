#pragma once

// The signed-in state the tests start from: an employee signed in on an embedded
// database, as start-up leaves it (the login component in the run-time state, its
// connection the common one, the employee also the collector).

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Signs the employee in on the connection, over the run-time state as it is.
inline std::shared_ptr<clsCurrentUser> SignInOn(const std::shared_ptr<db::Connection> &connection,
                                                const QString &employeeCode,
                                                const QString &name = QString(),
                                                const QString &rights = QString())
{
    auto user = std::make_shared<clsCurrentUser>();
    user->SignInAs(connection, employeeCode, name, rights);
    RuntimeState &st = State();
    st.CurrentUser = user;
    st.DbConnection = connection;
    st.EmployeeCode = employeeCode;
    st.CollectorID = employeeCode;
    return user;
}

// An installation file in the folder that names no database, so the demo folder's
// scrambling values hold (as for the supervisor's sign-in); false when it cannot be written.
inline bool UseDemoInstallation(const QString &folder)
{
    const QString ini = folder + QStringLiteral("/cashier.ini");
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("[Database]\nBackend=embedded\nDemo=true\n");
    f.close();
    qputenv("CASHIER_INI", ini.toUtf8());
    return true;
}

// A fresh embedded database in a folder of its own, and the sign-in on it.
struct SignedInFixture
{
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> connection;

    // A new data folder: no rows, or the demo data.
    void Open(bool demo = false)
    {
        server::Install();
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Provider=Embedded;Data Source=%1%2")
                                 .arg(dir.path(), demo ? QStringLiteral(";Demo=True") : QString()));
    }

    // Resets the run-time state and signs the employee in on this database.
    std::shared_ptr<clsCurrentUser> SignIn(const QString &employeeCode,
                                           const QString &name = QString(),
                                           const QString &rights = QString())
    {
        ResetState();
        return SignInOn(connection, employeeCode, name, rights);
    }

    void Exec(const QString &sql, const QVariantList &params = {})
    {
        connection->Execute(sql, params);
    }

    // The employee 9001, "Test C. User": the other user of receipts already on file.
    void AddOtherUser()
    {
        Exec(QStringLiteral("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, "
                            "FirstName, MiddleName) VALUES ('9001', 'USER', 'TEST', 'C')"));
    }
};
