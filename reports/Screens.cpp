#include "Screens.h"

#include "frmAcctgPrepare.h"
#include "frmCCReport.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    ScreenRegistry::Instance().Register<frmCCReport>(QStringLiteral("frmCCReport"));
    ScreenRegistry::Instance().Register<frmAcctgPrepare>(QStringLiteral("frmAcctgPrepare"));
}
