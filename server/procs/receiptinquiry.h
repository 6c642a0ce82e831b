#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The receipt inquiry's search over the saved receipts and the lines of one of them, and
// what the reprint reads and records.
void RegisterReceiptInquiryProcedures(db::ProcedureRegistry &registry);

} // namespace server
