#pragma once

// The connections and signed-in user that code above the shell reads from the run-time
// state, each raising a database error when it is missing, so a caller never dereferences
// an empty one.

#include "platform/db/Connection.h"

#include <QString>

namespace shell {

// The common connection (DbConnection); raises when there is none or it is closed.
db::Connection &CommonConnection();
// The login component's connection (CurrentUser.SQLConnection); raises when there is none
// or it is closed.
db::Connection &LoginConnection();
// CurrentUser.EmployeeCode; empty before sign-in.
QString SignedInEmployeeCode();

} // namespace shell
