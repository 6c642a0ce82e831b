#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The credit-card report's procedures: they fill the calling connection's card report rows
// (billing.tbCashCardReport), which ReportCreditCardTrans.rpt reads by fn_SessionKey();
// the accounting hand-over; and the cash position's load and save (billing.tbCashPosition).
void RegisterCardReportProcedures(db::ProcedureRegistry &registry);

} // namespace server
