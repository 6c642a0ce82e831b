// The payment-code list: what each code opens, closes and clears.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

const QString PaymentCodeHint = QStringLiteral(
        "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
        "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");

void setField(QLineEdit *box, bool enabled, bool clear = true)
{
    box->setEnabled(enabled);
    if (clear)
        box->clear();
}

} // namespace

void PaymentEntry::ConnectPaymentCodeHandlers()
{
    ui::OnClick(cboPaymentCode, [this] { cboPaymentCode_Click(); });
    ui::OnGotFocus(cboPaymentCode, [this] { cboPaymentCode_GotFocus(); });
    ui::OnLostFocus(cboPaymentCode, [this] { cboPaymentCode_LostFocus(); });
    ui::OnKeyPress(cboPaymentCode, [this](int &KeyAscii) { cboPaymentCode_KeyPress(KeyAscii); });
    ui::OnValidate(cboPaymentCode, [this](bool &Cancel) { cboPaymentCode_Validate(Cancel); });
}

void PaymentEntry::cboPaymentCode_Click()
{
    lblAccountNum->setText(QStringLiteral("Acct  No."));
    if (IgnorePaymentCodeClick)
        return;
    const RuntimeState &st = State();
    const QString code = cboPaymentCode->currentText().left(2);

    for (QWidget *field : std::initializer_list<QWidget *> {
                 txtPatientName, txtChargeSlip, txtAccountCode, txtTransCode, fraDiscounts})
        field->setEnabled(true);
    txtTotalAmount->setEnabled(false);
    txtTotalAmount->setReadOnly(true);
    lblIDNum->setText(QStringLiteral("Admission No."));
    lblChargeSlip->setText(QStringLiteral("Charge Slip"));
    txtWTax->setEnabled(false);

    const bool lumpsumSeparate = st.IsAllowLumpsumSeparate;
    bool known = true;
    if (code == QLatin1String("CA")) {
        txtIDNum->setText(QStringLiteral("CASH"));
        txtIDNum->setEnabled(false);
        lblAccountNum->setText(QStringLiteral("Hosp.No."));
        setField(txtAccountNum, true);
        txtPatientName->setText(QStringLiteral("CASH"));
        txtTransCode->clear();
        txtTotalDiscount->setEnabled(true);
        if (st.ClientName == QLatin1String("ZENT"))
            txtWTax->setEnabled(true);
        if (st.ClientName == QLatin1String("OSKEV"))
            txtQty->setEnabled(true);
        txtItemCode->setEnabled(true);
        cmdNext->setEnabled(true);
    } else if (code == QLatin1String("PA") || code == QLatin1String("DE")
               || code == QLatin1String("OT")) {
        setField(txtIDNum, true);
        setField(txtAccountNum, true);
        txtPatientName->setEnabled(false);
        setField(txtChargeSlip, false);
        setField(txtAccountCode, false);
        setField(txtTransCode, false);
        txtParticulars->clear();
        fraDiscounts->setEnabled(false);
        cboClass->setEnabled(false);
        txtTotalDiscount->setEnabled(false);
        cmdNext->setEnabled(false);
    } else if (code == QLatin1String("IN") || code == QLatin1String("OP")) {
        setField(txtIDNum, true);
        setField(txtAccountNum, false);
        txtTransCode->clear();
        fraDiscounts->setEnabled(false);
        cboClass->setEnabled(false);
        txtTotalDiscount->setEnabled(false);
        cmdNext->setEnabled(true);
    } else if (code == QLatin1String("CO")) {
        setField(txtIDNum, true);
        setField(txtTransCode, false);
        cboClass->setEnabled(true);
        txtTotalDiscount->setEnabled(true);
        txtGrossAmount->setEnabled(true);
        txtWTax->setEnabled(true);
        cmdNext->setEnabled(true);
        lblIDNum->setText(QStringLiteral("Company Code"));
        lblChargeSlip->setText(QStringLiteral("Admission No."));
    } else if (code == QLatin1String("LU")) {
        setField(txtIDNum, true);
        setField(txtAccountNum, true);
        txtChargeSlip->setEnabled(false);
        setField(txtTransCode, lumpsumSeparate);
        txtParticulars->setText(QStringLiteral("VARIOUS PATIENTS"));
        fraDiscounts->setEnabled(false);
        cboClass->setEnabled(false);
        txtTotalDiscount->setEnabled(false);
        txtGrossAmount->setEnabled(true);
        cmdNext->setEnabled(lumpsumSeparate);
        lblIDNum->setText(QStringLiteral("Company Code"));
    } else {
        known = false;
    }
    if (known) {
        if (code != QLatin1String("CA"))
            txtItemCode->setEnabled(false);
        SSTab1->setCurrentIndex(code == QLatin1String("CA") ? 1 : 0);
    }
    State().SelectedPaymentCode = code;
}

void PaymentEntry::cboPaymentCode_GotFocus()
{
    SetStatus(PaymentCodeHint);
}

void PaymentEntry::cboPaymentCode_LostFocus()
{
    SetStatus(QString());
}

void PaymentEntry::cboPaymentCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 0)
        return;
    if (KeyAscii == 13) {
        cboPaymentCode_Click();
        return;
    }
    static const QString keys = QStringLiteral("CDPIOV");
    const int upper = ui::UpperCaseKey(KeyAscii);
    const qsizetype at = upper < 128 ? keys.indexOf(QChar(upper)) : -1;
    if (at >= 0) {
        KeyAscii = 0;
        cboPaymentCode->setCurrentIndex(int(at));
        return;
    }
    KeyAscii = upper;
}

void PaymentEntry::cboPaymentCode_Validate(bool &Cancel)
{
    if (db::TrimBlanks(cboPaymentCode->currentText()).isEmpty())
        Cancel = true;
}
