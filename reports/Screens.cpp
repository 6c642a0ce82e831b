/*
 * Enters ten report screens in the shared screen registry, each under a text key equal to its
 * class name. Keys must be registered before a screen is asked for by name, and a new screen needs
 * both its header and a line in this function.
 */
#include "Screens.h"

#include "frmAcctgPrepare.h"
#include "frmCCReport.h"
#include "frmCashPosition.h"
#include "frmDailyCashSummary.h"
#include "frmDailySummary.h"
#include "frmDailySummary_OZU.h"
#include "frmDailySummary_TRAVU.h"
#include "frmDoctorsReport.h"
#include "frmRegister.h"
#include "frmReportByORRange.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    ScreenRegistry &registry = ScreenRegistry::Instance();
    // The compiler does not compare the type with the string: a mistyped key still builds, and the
    // screen is then registered under the wrong name.
    registry.Register<frmDailySummary>(QStringLiteral("frmDailySummary"));
    registry.Register<frmDailySummary_OZU>(QStringLiteral("frmDailySummary_OZU"));
    registry.Register<frmDailySummary_TRAVU>(QStringLiteral("frmDailySummary_TRAVU"));
    registry.Register<frmDailyCashSummary>(QStringLiteral("frmDailyCashSummary"));
    registry.Register<frmReportByORRange>(QStringLiteral("frmReportByORRange"));
    registry.Register<frmRegister>(QStringLiteral("frmRegister"));
    registry.Register<frmCCReport>(QStringLiteral("frmCCReport"));
    registry.Register<frmAcctgPrepare>(QStringLiteral("frmAcctgPrepare"));
    registry.Register<frmCashPosition>(QStringLiteral("frmCashPosition"));
    registry.Register<frmDoctorsReport>(QStringLiteral("frmDoctorsReport"));
}
