// The Save command: its checks in order, the printer prompt, the save and what follows it;
// the look-ups of the checks and the card payment record.
#include "PaymentEntry.h"

#include "controls/FlexGrid.h"
#include "lookups/frmChange.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "services/clsOfficialReceipt.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// The number a text starts with, 0 when it starts with none ("12abc" is 12).
double LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

bool HasRow(const QString &sql, const QString &value)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(sql, {value});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

} // namespace

bool PaymentEntry::IsORUsedByBilling(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM (SELECT RefNum FROM Billing..tbBillDailyBill "
                                 "UNION ALL SELECT RefNum FROM Billing..tbBillOPDailyOut) b "
                                 "WHERE b.RefNum = ? AND NOT EXISTS (SELECT 1 FROM "
                                 "Billing..tbCashORMaster m WHERE m.RefNum = b.RefNum)"),
                  RefNum);
}

bool PaymentEntry::HasOverDepositRefund(const QString &IDNum)
{
    const bool inPatient = Module1::IsNumeric(IDNum);
    return HasRow(inPatient ? QStringLiteral("SELECT IDNum FROM Billing..tbBillDailyBill "
                                             "WHERE IDNum = ? AND RevenueID = 'PO'")
                            : QStringLiteral("SELECT IDNum FROM Billing..tbBillOPDailyOut "
                                             "WHERE IDNum = ? AND RevenueID = 'PO'"),
                  IDNum);
}

bool PaymentEntry::IsPORefNumUsed(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM Billing..tbCashORMaster WHERE PORefNum = ?"),
                  RefNum);
}

bool PaymentEntry::IsORNumberSaved(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM Billing..tbCashORMaster WHERE RefNum = ?"),
                  RefNum);
}

db::ProcedureCall PaymentEntry::SaveCardMaster(const QString &RefNum, const QString &CardName,
                                               const QString &CardDate, double Amount,
                                               const QString &EmployeeCode, const QString &IDNum,
                                               const QString &Text7, const QString &PayorName,
                                               const QString &PaymentFor, const QString &Encoder)
{
    db::ProcedureCall call(QStringLiteral("BILLING..spCash_SaveCardMaster"));
    call.Text(RefNum)
            .Text(CardName)
            .Text(db::DateText(CardDate))
            .Text(db::AmountText(Amount))
            .Text(EmployeeCode)
            .Text(IDNum)
            .Text(Text7)
            .Text(db::Ticked(PayorName))
            .Text(db::Ticked(PaymentFor))
            .Text(Encoder)
            .Text(RefNum);
    return call;
}

bool PaymentEntry::GetPatientCardNumber(const QString &HospNum)
{
    return HasRow(QStringLiteral("SELECT HospNum FROM Patient_data..tbmaster WHERE HospNum = ? "
                                 "AND CardNumber IS NOT NULL AND CardNumber <> ''"),
                  HospNum);
}

void PaymentEntry::cmdSave_Click()
{
    const RuntimeState &st = State();
    const QString paymentCode = cboPaymentCode->currentText().left(2);
    // An ended check clears the change and the slip; a stopped one leaves them.
    auto close = [this] {
        txtChange->clear();
        CurrentSlipRef.clear();
    };

    if (txtTotalAmount->text().isEmpty() || LeadingNumber(txtTotalAmount->text()) == 0) {
        ui::MsgBox(QStringLiteral("Total Amount of Charges is Zero.\nPlease check your entry "
                                  "before proceeding!"),
                   ui::Critical, QStringLiteral("Message Alert!"));
        return;
    }
    if (st.IsAllowMDEntryValidate) {
        for (int row = 1; row < grdPentry->Rows(); ++row)
            if (grdPentry->GetText(row, pentry::DeptCode) == QLatin1String("MD")) {
                ui::MsgBox(
                        QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee."),
                        ui::Information);
                return;
            }
    }
    if (st.IsAllowPORefNum) {
        OverDepositRefundOR.clear();
        if (paymentCode == QLatin1String("OP") || paymentCode == QLatin1String("IN")) {
            const QString idNum = db::TrimBlanks(txtIDNum->text());
            const int codeCol = SlipCol(slip::Code);
            for (int row = 1; row < grdSlips->Rows(); ++row) {
                if (grdSlips->GetText(row, codeCol) != QLatin1String("FP")
                    || !HasOverDepositRefund(idNum))
                    continue;
                if (ui::MsgBox(QStringLiteral(
                                       "Do you wish to add Over Deposit Refund PF to the Receipt?"),
                               ui::YesNo | ui::Question | ui::DefaultButton2)
                    != ui::Answer::Yes)
                    continue;
                OverDepositRefundOR
                        = ui::InputBox(QStringLiteral("Enter Over Deposit Refund PF ORNumber:"));
                const bool saved = IsORNumberSaved(OverDepositRefundOR);
                if (saved && !IsPORefNumUsed(OverDepositRefundOR))
                    continue;
                ui::MsgBox(saved ? QStringLiteral(
                                   "The Over Deposit Refund PF ORNumber is already used!")
                                 : QStringLiteral("The ORNumber does not exist!"),
                           ui::Information, QStringLiteral("Information!"));
                return;
            }
        }
    }
    txtTotalAmount->setEnabled(false);
    if (db::TrimBlanks(txtPatientName->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please type the payor's name."), ui::Information);
        txtPatientName->setEnabled(true);
        txtPatientName->setReadOnly(false);
        txtPatientName->setFocus();
        close();
        return;
    }
    if (Module1::NumberOrZero(txtTotalAmount->text())
        != Module1::NumberOrZero(txtTotalPayment->text())) {
        ui::MsgBox(QStringLiteral("Total Payment should not be greater or lesser than Total "
                                  "Amount Of Charges"),
                   ui::Information, QStringLiteral("Information"));
        return;
    }
    if (db::TrimBlanks(txtCardAmount->text()).isEmpty()
        && db::TrimBlanks(txtCheckAmount->text()).isEmpty()
        && db::TrimBlanks(txtCashAmount->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Input Any Of The Mode Of Payment."), ui::Information);
        close();
        return;
    }
    if (grdSlips->Rows() == 2 && paymentCode != QLatin1String("OT")
        && !paymentCode.startsWith(QLatin1Char('P')) && !paymentCode.startsWith(QLatin1Char('D'))
        && db::TrimBlanks(grdSlips->GetText(1, SlipCol(slip::Reference))).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the charge slip to be paid."), ui::Information);
        if (txtChargeSlip->isEnabled())
            txtChargeSlip->setFocus();
        close();
        return;
    }
    const QString refNum = db::TrimBlanks(txtRefNum->text());
    if (IsORUsedByBilling(refNum)) {
        ui::MsgBox(txtRefNum->text()
                           + QStringLiteral(" was already used by Billing Department. Please "
                                            "check your OR Number before proceeding."),
                   ui::Critical, QStringLiteral("Warning!"));
        return;
    }
    {
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(refNum);
        if (receipt.ReceiptFound()) {
            ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used by ")
                               + Module1::GetEmployeeName(receipt.UserID()),
                       ui::Critical, QStringLiteral("Important!"));
            close();
            return;
        }
    }

    if (st.IsSepORVAT) {
        frmChange prompt(this);
        prompt.Label1->setText(QStringLiteral("Please set your printer to >>>"));
        prompt.lblChange->setText(optMirvane->isChecked()          ? QStringLiteral("MIRVANE")
                                          : optVat->isChecked()    ? QStringLiteral("VAT")
                                          : optNonVat->isChecked() ? QStringLiteral("Non-VAT")
                                                                   : QString());
        ui::ShowModal(&prompt);
    }
    const ReceiptSaveResult saved = SaveReceiptOverride ? SaveReceiptOverride() : SaveReceipt();
    if (saved.Result == 0) {
        if (!saved.Reason.isEmpty())
            ui::MsgBox(QStringLiteral("Receipt ") + refNum
                               + QStringLiteral(" was saved but could not be printed: ")
                               + saved.Reason,
                       ui::Exclamation);
        IgnorePaymentCodeClick = true;
        {
            frmChange change(this);
            ui::ShowModal(&change);
        }
        ResetEntry();
        txtRefNum->setText(GetNextORNumber());
        cboPaymentCode->setEnabled(true);
        cboPaymentCode->setFocus();
        txtGrossAmount->setEnabled(true);
        txtTotalHospbill->clear();
        IgnorePaymentCodeClick = false;
        LastDiscountType.clear();
    } else if (saved.Result == -2 || saved.Result == -1) {
        // Every failure is told, with the reason the save gives.
        QString text = QStringLiteral("Saving of data is not successful. Please save the data "
                                      "again.");
        if (!saved.Reason.isEmpty())
            text += QLatin1Char('\n') + saved.Reason;
        ui::MsgBox(text, ui::Exclamation);
    }
    close();
}
