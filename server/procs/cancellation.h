#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The whole-receipt cancellation and adjustment: the receipt's lines, the reversal of its
// header, lines, bill credits and assessments, and the renumbering of an adjustment.
void RegisterCancellationProcedures(db::ProcedureRegistry &registry);

} // namespace server
