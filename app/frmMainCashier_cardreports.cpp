// The card reports of the Reports menu: their windows run the report themselves.
#include "frmMainCashier.h"
#include "shell/ScreenRegistry.h"

void frmMainCashier::mnuCreditCardReport_Click()
{
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmCCReport"), this);
}
