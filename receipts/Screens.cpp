/*
 * Ties the receipt form classes to the text names under which the shell's ScreenRegistry knows
 * them. The entries go into the one registry object that Instance() returns, so this function has
 * to run before a receipt screen is asked for by name.
 */
#include "Screens.h"

#include "frmCardCancel.h"
#include "frmOPDClearance.h"
#include "frmORDetailedCancellation.h"
#include "frmORDisplay.h"
#include "frmPrincipalOR.h"
#include "frmReceiptAdjustment.h"
#include "frmReceiptEntry.h"
#include "frmReceiptInquiry.h"
#include "frmReceiptUpdate.h"
#include "frmReprintSlip.h"
#include "shell/ScreenRegistry.h"

void RegisterReceiptsScreens()
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    // Class and string are separate arguments that the compiler does not compare, so a renamed
    // form needs both changed.
    screens.Register<frmReceiptUpdate>(QStringLiteral("frmReceiptUpdate"));
    screens.Register<frmReprintSlip>(QStringLiteral("frmReprintSlip"));
    screens.Register<frmOPDClearance>(QStringLiteral("frmOPDClearance"));
    screens.Register<frmReceiptInquiry>(QStringLiteral("frmReceiptInquiry"));
    screens.Register<frmPrincipalOR>(QStringLiteral("frmPrincipalOR"));
    screens.Register<frmReceiptEntry>(QStringLiteral("frmReceiptEntry"));
    screens.Register<frmORDisplay>(QStringLiteral("frmORDisplay"));
    screens.Register<frmReceiptAdjustment>(QStringLiteral("frmReceiptAdjustment"));
    screens.Register<frmORDetailedCancellation>(QStringLiteral("frmORDetailedCancellation"));
    screens.Register<frmCardCancel>(QStringLiteral("frmCardCancel"));
}
