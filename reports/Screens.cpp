#include "Screens.h"

#include "frmCCReport.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    ScreenRegistry::Instance().Register<frmCCReport>(QStringLiteral("frmCCReport"));
}
