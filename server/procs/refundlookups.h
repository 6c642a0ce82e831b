#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The refund-voucher and receipt look-ups and the doctors' bank codes.
void RegisterRefundLookupProcedures(db::ProcedureRegistry &registry);

} // namespace server
