#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the assessment lines of a receipt write besides the slip writers' records: a
// package item's stock-card row, a walk-in's new assessments, the cash and pharmacy items
// and the discount cards' stock card.
void RegisterAssessmentWriterProcedures(db::ProcedureRegistry &registry);

} // namespace server
