// The daily cash register: the date-and-shift dialog, then the register window of that key.
#include "frmMainCashier.h"
#include "reports/frmRegister.h"
#include "reports/frmReportDateShift.h"
#include "shell/ScreenRegistry.h"

void frmMainCashier::mnuCashRegisterSummary_Click()
{
    frmReportDateShift &dlg = frmReportDateShift::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    // An open register keeps the key it loaded (its setters ignore a new one) and comes to
    // the front.
    ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmRegister"), this,
                                            [&dlg](QWidget *screen) {
                                                auto *f = static_cast<frmRegister *>(screen);
                                                f->setReportDate(dlg.SelectedDate());
                                                f->setUserID(dlg.SelectedCollector());
                                                f->setShift(dlg.Shift());
                                            });
}
