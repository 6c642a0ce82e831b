/*
 * Enters the lookup dialogs in the program-wide ScreenRegistry, tying each class to the name it is
 * opened by. It has to run before a screen is requested by name.
 */
#include "Screens.h"

#include "frmCompanyViewing.h"
#include "frmDebitCardInfo.h"
#include "frmDiscount.h"
#include "frmLoyaltyCard.h"
#include "frmLoyaltyCardRedeem.h"
#include "frmPriceInquiry.h"
#include "frmReceiptsInfo.h"
#include "shell/ScreenRegistry.h"

void RegisterLookupScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    // The name is plain text apart from the class: renaming a class leaves it unchanged, and
    // openers must use exactly this spelling.
    screens.Register<frmPriceInquiry>("frmPriceInquiry");
    screens.Register<frmCompanyViewing>("frmCompanyViewing");
    screens.Register<frmReceiptsInfo>("frmReceiptsInfo");
    screens.Register<frmDebitCardInfo>("frmDebitCardInfo");
    screens.Register<frmLoyaltyCard>("frmLoyaltyCard");
    screens.Register<frmLoyaltyCardRedeem>("frmLoyaltyCardRedeem");
    screens.Register<frmDiscount>("frmDiscount");
}
