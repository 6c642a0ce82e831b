#include "Screens.h"

#include "shell/ScreenRegistry.h"

void RegisterCreditMemoScreens()
{
    // The screens register here as they are built.
}
