#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Line-by-line adjustment of a receipt, the card transactions' cancellation and
// adjustment, and the late receivables posting of the card screen.
void RegisterDetailedCancellationProcedures(db::ProcedureRegistry &registry);

} // namespace server
