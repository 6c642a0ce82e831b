#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The daily cash register: its load, its figures from the receipts and its save.
void RegisterCashRegisterProcedures(db::ProcedureRegistry &registry);

} // namespace server
