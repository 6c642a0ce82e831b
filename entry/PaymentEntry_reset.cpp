// Back to an empty screen: the reset button and the clearing procedures.
#include "PaymentEntry.h"

#include "controls/FlexGrid.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The question comes up just when a payor's name is on the screen; with that field empty the entry
// is given up unasked. No is the default button.
bool PaymentEntry::MayDiscardEntry()
{
    return txtPatientName->text().isEmpty()
            || ui::MsgBox(QStringLiteral("Do you want to ignore the data entry made on the "
                                         "screen? if YES, data entered will be cleared and will "
                                         "not be saved. if NO, you may continue with this "
                                         "option."),
                          ui::YesNo | ui::Question | ui::DefaultButton2)
            == ui::Answer::Yes;
}

void PaymentEntry::cmdReset_Click()
{
    if (!MayDiscardEntry())
        return;
    // Off the field being left first (Escape leaves it where it was): emptying it and
    // moving on to the payment code must not run its check.
    if (cmdReset->isVisible() && cmdReset->isEnabled())
        cmdReset->setFocus(Qt::OtherFocusReason);
    StartOverWithPaymentCode();
    const ResetKept &kept = m_policy.Entry.ResetKeeps;
    // The slip and the discount list survive a reset where the screen's rules keep them;
    // ResetEntry treats the change in the same way.
    if (!kept.CurrentSlip)
        CurrentSlipRef.clear();
    if (!kept.DiscountList)
        LoadDiscountList();
}

// ResetEntry moves the payment code too, so the flag goes up before it and comes down after the
// last change to the list.
void PaymentEntry::StartOverWithPaymentCode()
{
    IgnorePaymentCodeClick = true;
    ResetEntry();
    ShowNextReceiptNumber();
    cboPaymentCode->setEnabled(true);
    cboPaymentCode->setCurrentIndex(0);
    cboPaymentCode->setFocus();
    IgnorePaymentCodeClick = false;
    txtGrossAmount->setEnabled(true);
    txtTotalHospbill->clear();
}

// Does not raise IgnorePaymentCodeClick itself although it moves the payment code;
// StartOverWithPaymentCode and ReportCashSaveResult do so around the call.
void PaymentEntry::ResetEntry()
{
    const RuntimeState &st = State();
    cboPaymentCode->setCurrentIndex(0);
    optNone->setChecked(true);
    for (QLineEdit *box :
         {txtIDNum, txtAccountNum, txtAccountName, txtPatientName, txtRefNum, txtChargeSlip,
          txtAccountCode, txtTransCode, txtItemCode, txtParticulars, txtGrossAmount, txtPercent,
          txtWTax, txtTotalDiscount, txtNetAmount, txtTotalAmount, txtCashTendered})
        box->clear();
    const ResetKept &kept = m_policy.Entry.ResetKeeps;
    if (!kept.Change)
        txtChange->clear();
    txtIDNum->setEnabled(true);
    if (m_policy.Entry.ResetEnablesAccountNum)
        txtAccountNum->setEnabled(true);
    txtTransCode->setEnabled(false);
    txtItemCode->setEnabled(true);
    txtPercent->setFocusPolicy(Qt::StrongFocus);
    txtWTax->setEnabled(false);
    txtParticulars->setEnabled(true);
    txtDraweeBank->clear();
    txtCheckNum->clear();
    cboClass->setEnabled(true);
    cboClass->setCurrentIndex(0);
    // Touched just where separate series are in use and the screen offers the choice; the next
    // receipt then starts as Non-VAT.
    if (st.IsSepORVAT && HasSeriesChoice())
        optNonVat->setChecked(true);
    txtCheckAmount->clear();
    cboCard->clear();
    for (QLineEdit *box : {txtCardAmount, txtApproval, txtCashAmount, txtTotalPayment})
        box->clear();
    grdTR->SetRows(0);
    txtTRAmount->clear();
    txtSearch->clear();
    PatientRoomID.clear();
    PatientHospNum.clear();
    PatientAddress.clear();
    PatientCompany.clear();
    PatientDcrDate.clear();
    // Nothing of this payor reaches the next one.
    LoyaltyCardNo.clear();
    IsWalkInItems = false;
    LastDiscountType.clear();
    IsPayorAccepted = false;
    // The two date pickers keep their dates when the server date cannot be read.
    if (const auto date = db::ParseDateText(st.ServerDate)) {
        dtpCheckDate->setDate(date->date());
        dtpCardDate->setDate(date->date());
    }
    txtCreditLimit->setText(QStringLiteral("OPEN"));
    LoadCards();
    InitSlipsTable();
    InitTable();
}

// Empties the lines and their amounts for a newly entered ID. The payor's fields and the payment
// code stay, since CashPatientFoundSteps reads both right after this call.
void PaymentEntry::ClearPaymentLines()
{
    InitSlipsTable();
    InitTable();
    for (QLineEdit *box : {txtTotalAmount, txtTotalPayment, txtGrossAmount, txtTotalDiscount,
                           txtNetAmount, txtWTax, txtPercent})
        box->clear();
    CurrentSlipRef.clear();
    LoadDiscountList();
}
