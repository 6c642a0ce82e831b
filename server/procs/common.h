#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Look-ups shared by many screens: stock-card revenue, a doctor's default tax rate and
// the other information of an admission.
void RegisterCommonProcedures(db::ProcedureRegistry &registry);

} // namespace server
