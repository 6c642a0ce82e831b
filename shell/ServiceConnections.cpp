/*
 * Each call reads the run-time state afresh; both connections pass one check that throws
 * db::DbError, while the employee code falls back to empty.
 */
#include "ServiceConnections.h"

#include "RuntimeState.h"
#include "platform/login/clsCurrentUser.h"

namespace shell {

namespace {

db::Connection &require(const std::shared_ptr<db::Connection> &connection, const char *which)
{
    if (!connection || !connection->IsOpen())
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Cashier"),
                          QStringLiteral("There is no %1 connection.").arg(QLatin1String(which)));
    // The reference shares no ownership, so it lasts only while another shared_ptr holds the
    // connection.
    return *connection;
}

} // namespace

db::Connection &CommonConnection()
{
    return require(State().DbConnection, "common");
}

db::Connection &LoginConnection()
{
    const auto &user = State().CurrentUser;
    // With no user, a null pointer goes in and the error reads "There is no login connection."
    return require(user ? user->SQLConnection() : nullptr, "login");
}

QString SignedInEmployeeCode()
{
    const auto &user = State().CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

} // namespace shell
