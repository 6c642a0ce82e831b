#include "Screens.h"

#include "frmCreditMemo.h"
#include "shell/ScreenRegistry.h"

void RegisterCreditMemoScreens()
{
    ScreenRegistry::Instance().Register<frmCreditMemo>(QStringLiteral("frmCreditMemo"));
}
