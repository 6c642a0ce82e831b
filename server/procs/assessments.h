#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The cash assessments waiting for payment: their count and list by payee name; the
// status and lines of an assessment or a charge slip, and an item's listed name.
void RegisterAssessmentProcedures(db::ProcedureRegistry &registry);

} // namespace server
