#include "Screens.h"

#include "ScreenRegistry.h"

void RegisterScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each area registers its screens here, for example:
    //   ScreenRegistry::Instance().Register("frmOptions", [](QWidget *owner) { return new frmOptions(owner); });
}
