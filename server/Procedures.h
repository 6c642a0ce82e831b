#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Each file under procs/ registers the procedures of one area; this calls them all.
void RegisterProcedures(db::ProcedureRegistry &registry);

} // namespace server
