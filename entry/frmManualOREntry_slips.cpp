// The manual receipt's charge-slip field: what its text means for the current line.
#include "frmManualOREntry.h"

#include "Columns.h"
#include "controls/FlexGrid.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// A doctor's fee of the patient picked from the fee list, with the tax withheld as the
// cashier answers; nothing picked sends the cashier back to the field.
void takePickedFee(PaymentEntry &screen)
{
    if (!screen.LoadPickedFee(db::TrimBlanks(screen.txtIDNum->text()))) {
        screen.txtTransCode->setEnabled(false);
        screen.txtChargeSlip->setFocus();
        return;
    }
    const int row = screen.CurrentLine;
    screen.ShowFeeLine(row);
    screen.IsFeeTaxWithheld = ui::MsgBox(QStringLiteral("Tax already withheld??"),
                                         ui::YesNo | ui::Question, QStringLiteral("Verification"))
            == ui::Answer::Yes;
    screen.txtWTax->setEnabled(screen.IsFeeTaxWithheld);
    screen.SetLineText(row, slip::FeeTaxMark,
                       screen.IsFeeTaxWithheld ? QStringLiteral("Y") : QStringLiteral("N"));
    screen.SetLineText(row, slip::FeeMark2, QStringLiteral("N"));
    screen.txtParticulars->setFocus();
}

// Bills and company payments: "HB..." a hospital-bill line, "MD" a doctor's fee; an in- or
// out-patient's bill takes nothing else, a company payment's field first names its patient.
bool billPaymentSlip(PaymentEntry &screen)
{
    const QString list = screen.cboPaymentCode->currentText();
    bool result = true;
    if (list.startsWith(QLatin1Char('O')) || list.startsWith(QLatin1Char('I'))) {
        const QString typed = screen.txtChargeSlip->text();
        result = typed == QLatin1String("MD") || typed == QLatin1String("HB");
    } else if (list.left(2) == QLatin1String("CO") && !screen.EnterCompanyPatient(result)) {
        return false;
    }
    const QString slipText = screen.txtChargeSlip->text();
    if (slipText.startsWith(QLatin1String("HB")))
        screen.StartHospitalBillLine();
    else if (slipText == QLatin1String("MD"))
        takePickedFee(screen);
    return result;
}

} // namespace

bool ManualChargeSlipEntry(PaymentEntry &screen)
{
    const QString slipText = screen.txtChargeSlip->text();
    if (slipText.isEmpty())
        return screen.EnterEmptySlipField(
                QStringLiteral("Please enter the charge slip to be paid."));
    const QString list = screen.cboPaymentCode->currentText();
    if (list.left(2) == QLatin1String("CO") || list.startsWith(QLatin1Char('L'))
        || list.startsWith(QLatin1Char('O')) || list.startsWith(QLatin1Char('I')))
        return billPaymentSlip(screen);

    // A cash line without a slip: "." takes the line's row (".1" on the first line) and the
    // line is typed through its codes.
    if (slipText == QLatin1String(".")) {
        screen.txtChargeSlip->setText(QLatin1Char('.') + QString::number(screen.grdSlips->Row()));
        screen.txtTransCode->setEnabled(true);
        screen.txtItemCode->setEnabled(true);
        return true;
    }
    if (screen.SlipOnOtherLine(slipText))
        return false;
    if (State().IsLoyaltyCard
        && (slipText == QLatin1String("DL") || slipText == QLatin1String("VR")))
        return screen.EnterRedeemedPoints(slipText);
    // Loaded from the payor field already.
    if (slipText == screen.TypedPayorName)
        return true;
    return screen.LoadTypedSlip(slipText);
}
