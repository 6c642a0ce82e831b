#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The automatic pharmacy discount: what a patient's pending pharmacy slips earn, and its
// posting as discount details and as a credit of the patient's charges.
void RegisterDiscountProcedures(db::ProcedureRegistry &registry);

} // namespace server
