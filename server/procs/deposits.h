#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The requests for advance deposits: a new request, and the requests of a patient list.
void RegisterDepositProcedures(db::ProcedureRegistry &registry);

} // namespace server
