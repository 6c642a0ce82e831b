#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The in-patient payments the daily cash summaries print.
void RegisterDailySummaryProcedures(db::ProcedureRegistry &registry);

} // namespace server
