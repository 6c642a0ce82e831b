#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// What the report criteria dialogs ask of the server.
void RegisterReportProcedures(db::ProcedureRegistry &registry);

} // namespace server
