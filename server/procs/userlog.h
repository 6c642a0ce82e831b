#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The user activity log: the remarks of a user's open login record.
void RegisterUserLogProcedures(db::ProcedureRegistry &registry);

} // namespace server
