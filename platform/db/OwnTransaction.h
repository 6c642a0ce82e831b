#pragma once

#include <functional>

namespace db {

class Connection;

// Runs `work` in one transaction on a connection of its own, opened like `like`, and
// commits it, so nothing else on the program's connections shares the transaction. When
// anything fails the transaction is rolled back (a lost server ends it by itself) and the
// error goes on to the caller, who says why.
void RunInOwnTransaction(const Connection &like, const std::function<void(Connection &)> &work);

// The same on `connection` itself, which must not be in a transaction already.
void RunInTransaction(Connection &connection, const std::function<void(Connection &)> &work);

} // namespace db
