#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;
class SearchRecord;

// The cashier's clearance slip of an in-patient, which the main window's "Clearance Slip"
// item and toolbar button run: the cashier picks the in-patient, and on confirmation the
// patient goes on the cashier's discharge list (setting the clearance date) before the
// slip is shown in the modal viewer.
namespace modClearanceSlip {

// The server's time of day one hour ahead, as "hh:mm:ss" on a 24-hour clock (past 23:00
// it is the next day's early hours); an empty value when the server gives no row.
QVariant GetClearanceTime();

// The whole command. Failures are shown to the cashier; a failed discharge-list call is
// rolled back and then neither logs nor prints.
void mnuClearanceSlip_Click(QWidget *owner);

// The slip's six report values, in the report's order: ID number, "last, first", room,
// the signed-in employee's name, the hospital address and the clearance time.
QVariantList SlipParameters(const SearchRecord &inpatient, const QVariant &clearanceTime);

// Opens CashierClearanceSlip.rpt of the report folder on "BILLING" with these values and
// shows it in the modal viewer.
void PrintClearanceSlip(const QVariantList &params);

} // namespace modClearanceSlip
