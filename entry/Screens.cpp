#include "Screens.h"

#include "frmDataEntry.h"
#include "shell/ScreenRegistry.h"

void RegisterEntryScreens()
{
    ScreenRegistry::Instance().Register<frmDataEntry>(QStringLiteral("frmDataEntry"));
}
