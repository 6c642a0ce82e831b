#include "Screens.h"

#include "shell/ScreenRegistry.h"

void RegisterCashFlowsScreens()
{
    // The screens register here as they are built.
}
