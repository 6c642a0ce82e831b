#pragma once

#include <QVariant>

namespace db {
class ProcedureRegistry;
class ProcedureContext;
} // namespace db

namespace server {

// What the slip and package lines of a receipt write besides the payment ledger: the items
// for the departments, the stock card, the departments' requests, the paid marks of slips
// and assessments, and the charge check and receipt print the entry screen keeps.
void RegisterSlipWriterProcedures(db::ProcedureRegistry &registry);

// Value i of a writer's call: the back-date time when it is a date, else the server's time;
// an amount, 0 when blank.
QVariant WriterTransDate(db::ProcedureContext &ctx, int i);
QVariant WriterAmount(db::ProcedureContext &ctx, int i);

} // namespace server
