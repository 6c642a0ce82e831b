#include "Screens.h"

#include "frmDataEntry.h"
#include "frmTRPosting.h"
#include "shell/ScreenRegistry.h"

void RegisterEntryScreens()
{
    ScreenRegistry::Instance().Register<frmDataEntry>(QStringLiteral("frmDataEntry"));
    ScreenRegistry::Instance().Register<frmTRPosting>(QStringLiteral("frmTRPosting"));
}
