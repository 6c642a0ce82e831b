#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Petty-cash vouchers: the used-number check, the voucher line and its charge on the
// patient's bill.
void RegisterPettyCashProcedures(db::ProcedureRegistry &registry);

} // namespace server
