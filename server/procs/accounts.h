#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Company accounts of the payors (the company viewer, an admission's several accounts) and
// the doctors' fee entries the professional-fee list shows.
void RegisterAccountProcedures(db::ProcedureRegistry &registry);

} // namespace server
