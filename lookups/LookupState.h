#pragma once

// What the look-ups read of the run-time state, in one place.

#include <QString>

namespace db {
class Connection;
}

namespace lookups {

// The common connection (DbConnection); raises db::DbError when the program has none.
db::Connection &CommonConnection();
// The hospital's name, shown under the search lists' title.
QString HospitalName();

} // namespace lookups
