#include "Screens.h"

#include "frmDataEntry.h"
#include "frmManualOREntry.h"
#include "frmTRPosting.h"
#include "frmTemporaryReceipt.h"
#include "shell/ScreenRegistry.h"

void RegisterEntryScreens()
{
    ScreenRegistry::Instance().Register<frmDataEntry>(QStringLiteral("frmDataEntry"));
    ScreenRegistry::Instance().Register<frmTemporaryReceipt>(
            QStringLiteral("frmTemporaryReceipt"));
    ScreenRegistry::Instance().Register<frmTRPosting>(QStringLiteral("frmTRPosting"));
    ScreenRegistry::Instance().Register<frmManualOREntry>(QStringLiteral("frmManualOREntry"));
}
