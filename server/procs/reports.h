#pragma once

#include <QString>

namespace db {
class ProcedureContext;
class ProcedureRegistry;
} // namespace db

namespace server {

// What the report criteria dialogs ask of the server.
void RegisterReportProcedures(db::ProcedureRegistry &registry);

// The calling connection's key for work rows kept per connection; a report's query reads
// it back with the SQL function fn_SessionKey().
QString SessionKey(db::ProcedureContext &ctx);

} // namespace server
