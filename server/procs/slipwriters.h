#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the slip and package lines of a receipt write besides the payment ledger: the items
// for the departments, the stock card, the departments' requests, the paid marks of slips
// and assessments, and the charge check and receipt print the entry screen keeps.
void RegisterSlipWriterProcedures(db::ProcedureRegistry &registry);

} // namespace server
