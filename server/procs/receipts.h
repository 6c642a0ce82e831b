#pragma once

#include <QStringList>

namespace db {
class ProcedureRegistry;
}

namespace server {

// Patients' bills and transactions, the pay mode of a saved receipt and the cashier's
// discharge list.
void RegisterReceiptProcedures(db::ProcedureRegistry &registry);

// The columns of billing.tbCashORMaster that the receipt header save writes its values
// into, in the order of the values: 34, or 31 for client LOPX. The last value, the
// back-date time, is written to TransDate when it is not empty. Empty for any other count.
QStringList ORMasterSaveColumns(int valueCount);

} // namespace server
