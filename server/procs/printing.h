#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Receipt printing: the print buffer's rows, the reprint log of the charge slips and the
// principal-receipt summary; and the company-address query of the print job.
void RegisterPrintingProcedures(db::ProcedureRegistry &registry);

} // namespace server
