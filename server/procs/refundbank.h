#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The bank copy of the doctors' refunds: a doctor's net refunds of a period, and their
// numbering for the bank's list of a run date.
void RegisterRefundBankProcedures(db::ProcedureRegistry &registry);

} // namespace server
