#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the assessment lines of a receipt write besides the slip writers' records: the
// package item's stock-card row.
void RegisterAssessmentWriterProcedures(db::ProcedureRegistry &registry);

} // namespace server
