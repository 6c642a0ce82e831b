#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Users' rights: the supervisor access check, the user look-up of the rights editor and
// the save of a user's rights row.
void RegisterRightsProcedures(db::ProcedureRegistry &registry);

} // namespace server
