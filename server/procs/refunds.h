#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The refunds to doctors: the pending fee lines, their voucher numbers and the counter.
void RegisterRefundProcedures(db::ProcedureRegistry &registry);

// The doctors' fee lines, in SQLite's dialect, to be used as "FROM (...) AS f": the payment
// records marked "P" whose item is a doctor on file, on receipts not cancelled (the
// over-deposit refund's "PO" lines among them). Columns: LineID (the record's rowid, to
// update it by), every column of billing.tbCashPaymentDetail, PxName (the patient master's
// "Last, First Middle", else the payor), DoctorName ("Last, First Middle"), WRate (the
// doctor's withholding-tax percentage, 0 when not set), DoctorCode and FeeTax (the tax
// withheld from the line: its WithholdingTax plus the receipt's cash-side "WT"/"66" tax
// records of that doctor, on the doctor's first line of the receipt). The voucher
// procedures, the bank upload and the fee-voucher reports read the lines through it.
QString DoctorsFeeLines();

} // namespace server
