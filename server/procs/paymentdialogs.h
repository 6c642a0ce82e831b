#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The payment-entry dialogs: the pharmacy discount of a patient, and the statements of the
// receipt-information and debit-card dialogs that need their SQLite form written out.
void RegisterPaymentDialogProcedures(db::ProcedureRegistry &registry);

} // namespace server
