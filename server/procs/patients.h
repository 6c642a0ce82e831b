#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The regular (registered) patients with their admissions, by last name or admission
// number.
void RegisterPatientProcedures(db::ProcedureRegistry &registry);

} // namespace server
