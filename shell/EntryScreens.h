#pragma once

// The payment-entry screens as the main window and the entry screens themselves open,
// close and reopen them, by name through the screen registry.

#include <QString>

namespace shell {

// The payment-entry screen of the terminal's mode: "frmDataEntryNew" in sequence mode
// (ActivateCashierSeqORNumber 1), else "frmDataEntry".
QString PaymentEntryScreen();
// Shows it (modeless, one instance, brought to the front) beside the main window.
void OpenPaymentEntryScreen();
// Closes the entry screens that are shown (their own closing runs), and the
// temporary-receipt screen when asked.
void CloseEntryScreens(bool temporaryReceiptToo);
// "Update Cashier Settings" and the entry screens' F9: closes the entry screens and the
// temporary-receipt screen, runs the cashier settings dialog and, when the cashier
// completed it, opens the payment-entry screen of the mode again. Nothing reopens after a
// cancelled dialog. Without a main window it does nothing.
void UpdateCashierSettings();

} // namespace shell
