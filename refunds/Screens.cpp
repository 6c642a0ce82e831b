#include "Screens.h"

#include "shell/ScreenRegistry.h"

void RegisterRefundsScreens()
{
    // The screens register here as they are built.
}
