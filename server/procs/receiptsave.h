#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the receipt save writes: the header, the paid lines, the payment ledger (and the
// patients' bills it pays) and the take-over of temporary receipts.
void RegisterReceiptSaveProcedures(db::ProcedureRegistry &registry);

} // namespace server
