#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The paid items of a saved receipt (the assessments it paid) and their refund: the item
// list and details, the item revoked, the charge slip and the receipt header lowered.
void RegisterReceiptItemProcedures(db::ProcedureRegistry &registry);

} // namespace server
