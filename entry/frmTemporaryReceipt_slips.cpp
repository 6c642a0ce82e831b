// The temporary receipt's charge-slip field: what its text means for the current line.
#include "frmTemporaryReceipt.h"

#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>

bool TemporaryReceiptChargeSlipEntry(PaymentEntry &screen)
{
    const QString slipText = screen.txtChargeSlip->text();
    if (slipText.isEmpty())
        return screen.EnterEmptySlipField(
                QStringLiteral("Please enter the charge slip to be paid."), false);

    const QString list = screen.cboPaymentCode->currentText();
    if (list.startsWith(QLatin1Char('I')) || list.startsWith(QLatin1Char('O'))) {
        // The bill itself is paid through the admission number; here only the doctors' fees.
        if (slipText != QLatin1String("MD")) {
            ui::MsgBox(QStringLiteral("Payment for Hospital Bill is not allowed to use this "
                                      "option.\nPlease verify your entry before proceeding!"),
                       ui::OKOnly | ui::Exclamation, QStringLiteral("Message Alert!"));
            return false;
        }
        screen.EnterProfessionalFees();
        return true;
    }
    if (list.left(2) == QLatin1String("CO")) {
        bool chosen = false;
        if (!screen.EnterCompanyPatient(chosen))
            return false;
        // Read again because slipText dates from before EnterCompanyPatient; testing the old text
        // would miss whatever that call left in the field. A text that is neither HB... nor MD
        // starts no line here.
        const QString admission = screen.txtChargeSlip->text();
        if (admission.startsWith(QLatin1String("HB")))
            screen.StartHospitalBillLine();
        else if (admission == QLatin1String("MD"))
            screen.EnterProfessionalFees();
        return chosen;
    }

    // Tested before the payor shortcut, so a slip held by another line is refused even when its
    // text equals TypedPayorName.
    if (screen.SlipOnOtherLine(slipText))
        return false;
    // Already loaded from the payor field.
    if (slipText == screen.TypedPayorName)
        return true;
    // When no doctor is entered, "MD" falls through and is loaded like a typed slip.
    if (slipText == QLatin1String("MD") && screen.EnterDoctorFromList(false))
        return true;
    return screen.LoadTypedSlip(slipText);
}
