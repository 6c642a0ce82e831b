#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The out-patient transaction lines a receipt's typed lines write.
void RegisterOPDTransProcedures(db::ProcedureRegistry &registry);

} // namespace server
