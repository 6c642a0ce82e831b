#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class ProcedureContext;
class ProcedureRegistry;
} // namespace db

namespace server {

// The terminal's receipt series, the collector check, the receipt look-up by number and
// the accounting placeholder procedure.
void RegisterTerminalProcedures(db::ProcedureRegistry &registry);

// The saved receipt header (billing.tbCashORMaster) with this number, official or
// temporary: RefNum, Status, Amount, CutOffDate, PaymentFrom, IDNum, Hospnum and the rest;
// no row when it is not on file. The receipt look-ups by number share it.
db::Recordset ReceiptByNumber(db::ProcedureContext &ctx, const QString &number);

} // namespace server
