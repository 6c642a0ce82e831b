/*
 * Registers both credit-memo screens with the shell's registry, each under its class name as the
 * key.
 */
#include "Screens.h"

#include "frmCreditMemo.h"
#include "frmCreditMemoDeposit.h"
#include "shell/ScreenRegistry.h"

void RegisterCreditMemoScreens()
{
    ScreenRegistry::Instance().Register<frmCreditMemo>(QStringLiteral("frmCreditMemo"));
    ScreenRegistry::Instance().Register<frmCreditMemoDeposit>(
            QStringLiteral("frmCreditMemoDeposit"));
}
