// The daily cash summaries of the Reports menu: each opens its dialog, which runs its
// report itself.
#include "frmMainCashier.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

void frmMainCashier::mnuDailyCashCollection_Click()
{
    ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDailyCashSummary"), this);
}

void frmMainCashier::mnuDailyCashReportSummary_Click()
{
    if (State().ClientName == QLatin1String("OZU"))
        ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmDailySummary_OZU"), this);
    else
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmDailySummary"), this);
}

void frmMainCashier::MnuDailyReportSummabyByORRange_Click()
{
    ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmReportByORRange"), this);
}
