#include "Screens.h"

#include "ScreenRegistry.h"
#include "frmCollectorEntry.h"
#include "frmHeadCashier.h"
#include "frmPassword.h"
#include "frmStandBy.h"
#include "frmTransaction_UserValidation.h"
#include "frmUserSettings.h"
#include "lookups/LookupScreens.h"
#include "modClearanceSlip.h"

void RegisterScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each area registers its screens here, for example:
    //   ScreenRegistry::Instance().Register("frmOptions", [](QWidget *owner) { return new
    //   frmOptions(owner); });
    ScreenRegistry::Instance().Register(
            "frmCollectorEntry", [](QWidget *owner) { return new frmCollectorEntry(owner); });
    ScreenRegistry::Instance().Register("frmHeadCashier",
                                        [](QWidget *owner) { return new frmHeadCashier(owner); });
    ScreenRegistry::Instance().Register("frmUserSettings",
                                        [](QWidget *owner) { return new frmUserSettings(owner); });
    ScreenRegistry::Instance().Register("frmStandBy",
                                        [](QWidget *owner) { return new frmStandBy(owner); });
    ScreenRegistry::Instance().Register("frmPassword",
                                        [](QWidget *owner) { return new frmPassword(owner); });
    ScreenRegistry::Instance().Register("frmTransaction_UserValidation", [](QWidget *owner) {
        return new frmTransaction_UserValidation(owner);
    });
    RegisterLookupScreens([](const QString &name, ScreenFactory factory) {
        ScreenRegistry::Instance().Register(name, std::move(factory));
    });
    // Not a window: the clearance-slip command runs here and nothing stays open.
    ScreenRegistry::Instance().Register("modClearanceSlip", [](QWidget *owner) -> QWidget * {
        modClearanceSlip::mnuClearanceSlip_Click(owner);
        return nullptr;
    });
}
