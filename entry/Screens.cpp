/*
 * Puts the five payment-entry screens into the shared screen registry, each under its own class
 * name as text. That text is what callers look up, so it must change together with them.
 */
#include "Screens.h"

#include "frmDataEntry.h"
#include "frmDataEntryNew.h"
#include "frmManualOREntry.h"
#include "frmTRPosting.h"
#include "frmTemporaryReceipt.h"
#include "shell/ScreenRegistry.h"

void RegisterEntryScreens()
{
    ScreenRegistry &registry = ScreenRegistry::Instance();
    registry.Register<frmDataEntry>(QStringLiteral("frmDataEntry"));
    registry.Register<frmDataEntryNew>(QStringLiteral("frmDataEntryNew"));
    registry.Register<frmTemporaryReceipt>(QStringLiteral("frmTemporaryReceipt"));
    registry.Register<frmTRPosting>(QStringLiteral("frmTRPosting"));
    registry.Register<frmManualOREntry>(QStringLiteral("frmManualOREntry"));
}
