#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The processed refund vouchers: their listing, release, recall and date change.
void RegisterRefundVoucherProcedures(db::ProcedureRegistry &registry);

} // namespace server
