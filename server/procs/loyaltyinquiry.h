#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The credit-card build file: the list of the cards the hospital takes, and a card's save.
void RegisterLoyaltyInquiryProcedures(db::ProcedureRegistry &registry);

} // namespace server
