#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The look-ups of the entry fields: account codes, other charges, discount codes and
// patients by hospital number or name; the discount-type list; and the employee
// statements of the employee look-up.
void RegisterLookupProcedures(db::ProcedureRegistry &registry);

} // namespace server
