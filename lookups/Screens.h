#pragma once

// The lookup dialogs other screens open by name: the entry-time dialogs (frmPriceInquiry,
// frmCompanyViewing) and the save-time ones (frmReceiptsInfo, frmDebitCardInfo,
// frmLoyaltyCard, frmLoyaltyCardRedeem) and frmDiscount, which the main window's toolbar
// opens too.
void RegisterLookupScreens();
