#pragma once

// Registers the screens of this folder by name: the payment-entry dialogs that the entry
// screens and the main window open (frmReceiptsInfo, frmDebitCardInfo, frmLoyaltyCard,
// frmLoyaltyCardRedeem, frmDiscount).
void RegisterLookupScreens();
