/*
 * Fills the ScreenRegistry, through which the rest of the program opens screens by a text name.
 * RegisterScreens takes the dialogs registered here first, then the lookups, then the folders
 * whose macro the build defines; a folder without its macro adds neither an include nor a call.
 */
#include "Screens.h"

#include "frmCollectorEntry.h"
#include "frmHeadCashier.h"
#include "frmPassword.h"
#include "frmStandBy.h"
#include "frmTransaction_UserValidation.h"
#include "frmUserSettings.h"
#include "lookups/Screens.h"
#include "modClearanceSlip.h"
#include "shell/ScreenRegistry.h"

// Each screen folder that is part of the build brings its registration function
// (app/CMakeLists.txt defines which).
#ifdef CASHIER_ENTRY_SCREENS
#include "entry/Screens.h"
#endif
#ifdef CASHIER_RECEIPTS_SCREENS
#include "receipts/Screens.h"
#endif
#ifdef CASHIER_REPORTS_SCREENS
#include "reports/Screens.h"
#endif
#ifdef CASHIER_CREDITMEMO_SCREENS
#include "creditmemo/Screens.h"
#endif
#ifdef CASHIER_REFUNDS_SCREENS
#include "refunds/Screens.h"
#endif
#ifdef CASHIER_CASHFLOWS_SCREENS
#include "cashflows/Screens.h"
#endif

void RegisterAppScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    // The text is the key callers use: RunIndividualAdjustment asks for "frmPassword", for
    // example, so a rename has to be made in both places.
    screens.Register<frmCollectorEntry>("frmCollectorEntry");
    screens.Register<frmHeadCashier>("frmHeadCashier");
    screens.Register<frmUserSettings>("frmUserSettings");
    screens.Register<frmStandBy>("frmStandBy");
    screens.Register<frmPassword>("frmPassword");
    screens.Register<frmTransaction_UserValidation>("frmTransaction_UserValidation");
    // Not a window: the clearance-slip command runs here and nothing stays open.
    screens.Register("modClearanceSlip", [](QWidget *owner) -> QWidget * {
        modClearanceSlip::mnuClearanceSlip_Click(owner);
        return nullptr;
    });
}

void RegisterScreens()
{
    // A second call does nothing. RegisterAppScreens has no such guard when it is called directly.
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a call made from within one of them returns at once.
    done = true;
    RegisterAppScreens();
    RegisterLookupScreens();
#ifdef CASHIER_ENTRY_SCREENS
    RegisterEntryScreens();
#endif
#ifdef CASHIER_RECEIPTS_SCREENS
    RegisterReceiptsScreens();
#endif
#ifdef CASHIER_REPORTS_SCREENS
    RegisterReportsScreens();
#endif
#ifdef CASHIER_CREDITMEMO_SCREENS
    RegisterCreditMemoScreens();
#endif
#ifdef CASHIER_REFUNDS_SCREENS
    RegisterRefundsScreens();
#endif
#ifdef CASHIER_CASHFLOWS_SCREENS
    RegisterCashFlowsScreens();
#endif
}
