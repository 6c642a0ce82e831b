#include "Screens.h"

#include "frmCompanyViewing.h"
#include "frmPriceInquiry.h"
#include "shell/ScreenRegistry.h"

void RegisterLookupScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    screens.Register<frmPriceInquiry>("frmPriceInquiry");
    screens.Register<frmCompanyViewing>("frmCompanyViewing");
}
