#include "Screens.h"

#include "frmRegister.h"

#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    // The report windows register here as they are built.
    ScreenRegistry::Instance().Register<frmRegister>(QStringLiteral("frmRegister"));
}
