#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What posting a temporary receipt as an official one writes: each line under the official
// receipt (and its bill credit), the drug stock card, and the header, slips and
// assessments the temporary receipt hands over.
void RegisterTRPostingProcedures(db::ProcedureRegistry &registry);

} // namespace server
