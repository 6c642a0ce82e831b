#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The cash assessments waiting for payment: their count and list by payee name.
void RegisterAssessmentProcedures(db::ProcedureRegistry &registry);

} // namespace server
