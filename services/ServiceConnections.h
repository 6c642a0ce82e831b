#pragma once

// The connections and signed-in user the services read (internal to the library).

#include "platform/db/Connection.h"

#include <QString>

namespace services::detail {

// The common connection (DbConnection); raises when there is none.
db::Connection &CommonConnection();
// The login component's connection (CurrentUser.SQLConnection); raises when there is none.
db::Connection &LoginConnection();
// CurrentUser.EmployeeCode; empty before sign-in.
QString SignedInEmployeeCode();

} // namespace services::detail
