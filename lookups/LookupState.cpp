/*
 * Fetches the shared connection and the hospital name from the run-time state at each call,
 * keeping no copy between calls.
 */
#include "LookupState.h"

#include "platform/db/Connection.h"
#include "shell/RuntimeState.h"

namespace lookups {

db::Connection &CommonConnection()
{
    db::Connection *c = State().DbConnection.get();
    // Covers both a connection never made and one since closed.
    if (!c || !c->IsOpen())
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Cashier"),
                          QStringLiteral("The database connection is not open."));
    return *c;
}

QString HospitalName()
{
    return State().HospitalName;
}

} // namespace lookups
