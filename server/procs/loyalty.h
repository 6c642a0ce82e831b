#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Loyalty cards: the points a receipt earns and redeems on a patient's card or a doctor's,
// and the loyalty figures of a patient's bill.
void RegisterLoyaltyProcedures(db::ProcedureRegistry &registry);

} // namespace server
