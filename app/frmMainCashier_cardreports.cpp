// The card reports of the Reports menu: their windows run the report themselves.
#include "frmMainCashier.h"
#include "platform/db/TextForms.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QDateTime>

void frmMainCashier::mnuCreditCardReport_Click()
{
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmCCReport"), this);
}

// The cash position of the day being collected.
void frmMainCashier::mnuCashPosition_Click()
{
    const auto cutOff = db::ParseDateText(State().CutOffDate);
    const QString reportDate
            = cutOff ? cutOff->date().toString(QStringLiteral("MM/dd/yyyy")) : State().CutOffDate;
    ScreenRegistry::Instance().ShowModal(
            QStringLiteral("frmCashPosition"), this,
            [reportDate](QWidget *screen) { screen->setProperty("ReportDate", reportDate); });
}
