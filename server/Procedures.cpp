#include "Procedures.h"

#include "platform/db/ProcedureRegistry.h"
#include "procs/common.h"

namespace server {

void RegisterProcedures(db::ProcedureRegistry &registry)
{
    // Areas add their registration calls here as the program comes to call them.
    (void)registry;
    RegisterCommonProcedures(registry);
}

} // namespace server
