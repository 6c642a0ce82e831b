#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The receipt maintenance screen's update of a receipt's collection date and the
// out-patient list of the clearance-slip dialog.
void RegisterReceiptUpdateProcedures(db::ProcedureRegistry &registry);

} // namespace server
