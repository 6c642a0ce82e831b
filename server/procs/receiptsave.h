#pragma once

#include <QString>

namespace db {
class ProcedureContext;
class ProcedureRegistry;
} // namespace db

namespace server {

// What the receipt save writes: the header, the paid lines, the payment ledger (and the
// patients' bills it pays) and the take-over of temporary receipts.
void RegisterReceiptSaveProcedures(db::ProcedureRegistry &registry);

// The credits a receipt's payments against an account made in the patients' bills, each
// taken back under the receipt's number by the user who cancels it.
void ReversePaymentBillCredits(db::ProcedureContext &ctx, const QString &number,
                               const QString &userID);

} // namespace server
