// The manual receipt's charge-slip field: what its text means for the current line.
#include "frmManualOREntry.h"

#include "controls/FlexGrid.h"

#include <QLineEdit>

bool ManualChargeSlipEntry(PaymentEntry &screen)
{
    // A cash line without a slip: "." takes the line's row (".1" on the first line) and the
    // line is typed through its codes.
    if (screen.PaymentCode() == QLatin1String("CA")
        && screen.txtChargeSlip->text() == QLatin1String(".")) {
        screen.txtChargeSlip->setText(QLatin1Char('.') + QString::number(screen.grdSlips->Row()));
        screen.txtTransCode->setEnabled(true);
        screen.txtItemCode->setEnabled(true);
        return true;
    }
    return screen.EnterChargeSlipAsCash();
}
