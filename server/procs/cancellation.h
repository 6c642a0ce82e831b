#pragma once

#include <QString>

namespace db {
class ProcedureContext;
class ProcedureRegistry;
} // namespace db

namespace server {

// The whole-receipt cancellation and adjustment: the receipt's lines, the reversal of its
// header, lines, bill credits and assessments, and the renumbering of an adjustment.
void RegisterCancellationProcedures(db::ProcedureRegistry &registry);

// The receipt's header marked cancelled ("C"), by an adjustment when `adjusted`.
void CancelReceiptHeader(db::ProcedureContext &ctx, const QString &number,
                         const QString &cancelledBy, bool adjusted);

// One receipt line's payment taken back from the patient's bill: a credit of `Amount`
// (the line's amount negated) under the receipt, in the in-patient bill for a numeric ID,
// else the out-patient one. Nothing for a line without an ID.
struct LineBillCredit
{
    QString IDNum;
    QString Date; // any date text; NULL when it is none
    QString RevenueID;
    QString ItemID;
    double Amount = 0;
    QString RefNum;
    QString UserID;
};
void ReverseLineBillCredit(db::ProcedureContext &ctx, const LineBillCredit &line);

} // namespace server
