#pragma once

#include "SearchRecord.h"

#include <QString>

namespace db {
class Connection;
}

namespace search {

struct Listing;

// One look-up of a search component: the criteria as an exact code first; when that
// does not give exactly one record and the list is allowed, the pick list on the
// criteria, owned by the active window. out is emptied first and holds the record when
// the result is true.
bool Find(db::Connection *connection, const Listing &listing, const QString &criteria,
          const QString &section, bool allowList, const QString &hospital, SearchRecord &out);

} // namespace search
