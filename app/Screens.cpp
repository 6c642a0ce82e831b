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

// Each screen folder that is part of the build brings its registration function.
#if __has_include("entry/Screens.h")
#include "entry/Screens.h"
#define CASHIER_ENTRY_SCREENS
#endif
#if __has_include("receipts/Screens.h")
#include "receipts/Screens.h"
#define CASHIER_RECEIPTS_SCREENS
#endif
#if __has_include("reports/Screens.h")
#include "reports/Screens.h"
#define CASHIER_REPORTS_SCREENS
#endif
#if __has_include("creditmemo/Screens.h")
#include "creditmemo/Screens.h"
#define CASHIER_CREDITMEMO_SCREENS
#endif
#if __has_include("refunds/Screens.h")
#include "refunds/Screens.h"
#define CASHIER_REFUNDS_SCREENS
#endif
#if __has_include("cashflows/Screens.h")
#include "cashflows/Screens.h"
#define CASHIER_CASHFLOWS_SCREENS
#endif

void RegisterAppScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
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
    static bool done = false;
    if (done)
        return;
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
