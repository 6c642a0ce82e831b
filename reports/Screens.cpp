#include "Screens.h"

void RegisterReportsScreens()
{
    // The report windows register here as they are built.
}
