#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the credit-memo screens read: advices, the posted lines of a receipt or advice, and
// the cashier's shift.
void RegisterCreditMemoProcedures(db::ProcedureRegistry &registry);

} // namespace server
