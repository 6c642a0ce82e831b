#pragma once

#include "Connection.h"

#include <functional>

namespace db {

// Runs `work` in one transaction on a connection of its own, opened like `like`, and
// commits it, so nothing else on the program's connections shares the transaction. When
// anything fails the transaction is rolled back (a lost server ends it by itself) and the
// error goes on to the caller, who says why.
void RunInOwnTransaction(const Connection &like, const std::function<void(Connection &)> &work);

// The same on `connection` itself, which must not be in a transaction already.
void RunInTransaction(Connection &connection, const std::function<void(Connection &)> &work,
                      Connection::Locks locks = Connection::Locks::AllAtOnce);

} // namespace db
