#include "Screens.h"

#include "frmPettyCashEntry.h"

#include "shell/ScreenRegistry.h"

void RegisterCashFlowsScreens()
{
    // The screens register here as they are built.
    ScreenRegistry::Instance().Register<frmPettyCashEntry>("frmPettyCashEntry");
}
