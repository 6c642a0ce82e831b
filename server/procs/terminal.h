#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The terminal's receipt series, the collector check, the receipt look-up by number and
// the accounting placeholder procedure.
void RegisterTerminalProcedures(db::ProcedureRegistry &registry);

} // namespace server
