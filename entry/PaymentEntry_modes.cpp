// How the charges are paid: cash with the tendered amount and the change, check, card, the
// applied temporary receipts, the typed total of a deposit or partial payment, and the
// total payment.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "lookups/frmChange.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>

namespace {

using lineamount::Money;

// The check's, the card's and the typed total's check: blank passes, else a number above 0.
bool refusedPayment(const QString &text)
{
    // The number test comes first so that text which is no number gets its own message and not the
    // one about zero.
    if (!Module1::IsNumeric(text)) {
        ui::MsgBox(QStringLiteral("Invalid entry for Total Payment."), ui::Exclamation);
        return true;
    }
    if (Module1::NumberOrZero(text) <= 0) {
        ui::MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."),
                   ui::Exclamation);
        return true;
    }
    return false;
}

// After the Tab the form's key filter has queued for this Enter.
void focusAfterQueuedTab(QWidget *field)
{
    // A zero timer runs its lambda only once control is back in the event loop, so this focus
    // change comes after the Tab and has the last word. Passing the field as context drops the
    // call if the field is destroyed first.
    QTimer::singleShot(0, field, [field] {
        // Visibility is asked when the timer fires, since handlers run in between may have hidden
        // the field.
        if (field->isVisible())
            field->setFocus();
    });
}

} // namespace

// The check and the card recompute the total payment on every change, even one made by code. The
// cash amount has no change handler: its total follows on validation, and code that sets the cash
// must call ComputeNetAmount itself, as cmdRemove_Click does.
void PaymentEntry::ConnectModeHandlers()
{
    ui::OnGotFocus(txtCashAmount, [this] { txtCashAmount_GotFocus(); });
    ui::OnValidate(txtCashAmount, [this](bool &Cancel) { txtCashAmount_Validate(Cancel); });
    ui::OnGotFocus(txtCashTendered, [this] { txtCashTendered_GotFocus(); });
    ui::OnValidate(txtCashTendered, [this](bool &Cancel) { txtCashTendered_Validate(Cancel); });
    ui::OnChange(txtCheckAmount, [this] { ComputeNetAmount(); });
    ui::OnValidate(txtCheckAmount, [this](bool &Cancel) { txtCheckAmount_Validate(Cancel); });
    ui::OnChange(txtCardAmount, [this] { ComputeNetAmount(); });
    ui::OnValidate(txtCardAmount, [this](bool &Cancel) { txtCardAmount_Validate(Cancel); });
    ui::OnKeyPress(cboCard, [this](int &KeyAscii) {
        if (KeyAscii == 13)
            cboCard_Chosen();
    });
    ui::OnLostFocus(cboCard, [this] { cboCard_Chosen(); });
    ui::OnKeyPress(txtApproval, [this](int &KeyAscii) {
        if (KeyAscii == 13)
            focusAfterQueuedTab(dtpCardDate);
    });
    ui::OnChange(txtTRAmount, [this] { txtTRAmount_Change(); });
    ui::OnKeyPress(txtTRAmount, [this](int &KeyAscii) {
        if (KeyAscii == 13)
            focusAfterQueuedTab(txtCashAmount);
    });
    ui::OnValidate(txtTotalAmount, [this](bool &Cancel) { txtTotalAmount_Validate(Cancel); });
    ui::OnChange(txtWTax, [this] { txtWTax_Change(); });
    ui::OnValidate(txtWTax, [this](bool &Cancel) { txtWTax_Validate(Cancel); });
    // Enter in the cash tendered and the date pickers moves on by the form's own queued Tab.
}

void PaymentEntry::ComputeNetAmount()
{
    // Cash 300, card 500 and check 200 give a total payment of 1000. The applied receipts in
    // txtTRAmount are not a term of the sum.
    const db::Currency total = Money(txtCashAmount->text()) + Money(txtCardAmount->text())
            + Money(txtCheckAmount->text());
    txtTotalPayment->setText(total.Display());
}

// Always what is left after the check and the card, whatever was typed before (unless the
// screen's rule keeps a typed amount).
void PaymentEntry::txtCashAmount_GotFocus()
{
    // Under this rule a typed amount stays, and an empty field is offered the whole total, without
    // taking off the check or the card.
    if (m_policy.Entry.CashTakesTotalOnlyWhenEmpty) {
        if (db::TrimBlanks(txtCashAmount->text()).isEmpty())
            txtCashAmount->setText(txtTotalAmount->text());
        txtCashAmount->selectAll();
        return;
    }
    // With a total of 1000, a check of 300 and a card of 200, the cash offered is 500. The total
    // payment follows when the field is validated.
    const db::Currency cash = Money(txtTotalAmount->text())
            - (Money(txtCheckAmount->text()) + Money(txtCardAmount->text()));
    txtCashAmount->setText(db::AmountText(cash));
    txtCashAmount->selectAll();
}

void PaymentEntry::txtCashAmount_Validate(bool &Cancel)
{
    // Numbers only, as the tendered takes them.
    const QString text = txtCashAmount->text();
    // A blank cash amount passes: the charge may be paid wholly by check or card.
    if (!db::TrimBlanks(text).isEmpty() && !Module1::IsNumeric(text)) {
        ui::MsgBox(QStringLiteral("Invalid entry for Cash Amount."), ui::Exclamation);
        Cancel = true;
        return;
    }
    ComputeNetAmount();
    FollowCashAmount();
}

// The change of a new cash amount: the tendered still covers it, or it is asked again.
void PaymentEntry::FollowCashAmount()
{
    // Nothing tendered yet means there is no change to correct.
    if (db::TrimBlanks(txtCashTendered->text()).isEmpty())
        return;
    // The cash is compared in whole cents, so a cash amount of 100.004 is covered by 100 tendered.
    // txtCashTendered_Validate rounds the same way; the two must agree, or one would reject what
    // the other accepted.
    const db::Currency cash = Money(txtCashAmount->text()).RoundedToCents();
    const db::Currency tendered = Money(txtCashTendered->text());
    // With 500 tendered, a cash amount of 450 leaves a change of 50. Raising the cash to 600
    // empties both fields and zeroes the figure held by frmChange, so the old 50 cannot be shown
    // again.
    if (tendered < cash) {
        txtCashTendered->clear();
        txtChange->clear();
        frmChange::SetCurChange(db::Currency());
        return;
    }
    txtChange->setText((tendered - cash).Display());
    frmChange::SetCurChange(tendered - cash);
}

void PaymentEntry::txtCashTendered_GotFocus()
{
    // Only an empty field is filled, so a typed amount survives coming back to it. Applied
    // temporary receipts take precedence over the cash amount as the proposal.
    if (db::TrimBlanks(txtCashTendered->text()).isEmpty()) {
        const bool applied = !db::TrimBlanks(txtTRAmount->text()).isEmpty();
        txtCashTendered->setText(applied ? txtTRAmount->text() : txtCashAmount->text());
    }
    txtCashTendered->selectAll();
}

// The first refusal that fits is the one shown. Zero tendered passes when the cash is zero too.
// With cash 500 and 400 tendered the entry is refused, unless the screen accepts less than the
// cash; the change is then -100. cmdRemoveDetail_Click also calls this and ignores the flag, so a
// refusal there only shows its message.
void PaymentEntry::txtCashTendered_Validate(bool &Cancel)
{
    const QString text = txtCashTendered->text();
    const db::Currency cash = Money(txtCashAmount->text()).RoundedToCents();
    const db::Currency tendered = Money(text);
    QString refusal;
    if (!Module1::IsNumeric(text))
        refusal = QStringLiteral("Invalid entry for Cash Tendered.");
    else if (tendered <= db::Currency() && cash > db::Currency())
        refusal = QStringLiteral("Cash Tendered must not be Zero or less than Zero.");
    else if (cash > tendered && !m_policy.Entry.AcceptsTenderedBelowCash)
        refusal = QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.");
    // Refusing before anything is written leaves the typed text and the earlier change as they
    // were.
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::Exclamation);
        Cancel = true;
        return;
    }
    const db::Currency change = tendered - cash;
    txtCashTendered->setText(tendered.Display());
    txtChange->setText(change.Display());
    if (m_policy.Entry.ChangeDialogAfterTendered)
        frmChange::SetCurChange(change);
}

void PaymentEntry::txtCheckAmount_Validate(bool &Cancel)
{
    // Blank means no check is part of the payment, so the zero test below must not see it.
    if (db::TrimBlanks(txtCheckAmount->text()).isEmpty())
        return;
    if (refusedPayment(txtCheckAmount->text())) {
        Cancel = true;
        return;
    }
    txtCheckAmount->setText(Money(txtCheckAmount->text()).Display());
}

void PaymentEntry::txtCardAmount_Validate(bool &Cancel)
{
    // A blank card amount skips the checks but still reaches the focus rule below, so leaving the
    // field empty moves on to the cash as well.
    if (!db::TrimBlanks(txtCardAmount->text()).isEmpty()) {
        if (refusedPayment(txtCardAmount->text())) {
            // A refused amount keeps the focus, so nothing typed is lost.
            Cancel = true;
            // Returning here also skips the move to the cash, which would work against the
            // refusal.
            return;
        }
        txtCardAmount->setText(Money(txtCardAmount->text()).Display());
    }
    if (m_policy.Entry.FocusToCashAfterCard && txtCashAmount->isVisible())
        txtCashAmount->setFocus();
}

// At IPU a chosen card takes the whole charge.
void PaymentEntry::cboCard_Chosen()
{
    if (State().ClientName != QLatin1String("IPU") || cboCard->currentText().isEmpty())
        return;
    // The cash is zeroed before the card is filled because the card's change handler adds up the
    // total payment at once. In the other order, a charge of 500 already entered as cash would
    // show as 1000.
    txtCashAmount->setText(QStringLiteral("0.00"));
    txtCardAmount->setText(txtTotalAmount->text());
}

void PaymentEntry::txtTRAmount_Change()
{
    ComputeNetAmount();
    // This replaces any tendered amount typed before. Emptying the applied amount empties the
    // tendered too, and the next focus there then proposes the cash amount.
    txtCashTendered->setText(txtTRAmount->text());
}

void PaymentEntry::txtTotalAmount_Validate(bool &Cancel)
{
    const QString text = txtTotalAmount->text();
    // Unlike the check and the card, the total gets no blank test before this call.
    if (refusedPayment(text)) {
        Cancel = true;
        return;
    }
    const QString total = Money(text).Display();
    txtTotalAmount->setText(total);
    // The change shown was worked out against the earlier total.
    txtChange->clear();
    const QString payment = cboPaymentCode->currentText();
    // Only the first letter of the payment code is looked up, and the empty test must stand before
    // at(0), which needs at least one character.
    if (!payment.isEmpty() && m_policy.Entry.TotalAmountWritesLineFor.contains(payment.at(0))) {
        // Amount and net get the same figure; the line's discount column is not touched here.
        SetLineText(CurrentLine, slip::Amount, total);
        SetLineText(CurrentLine, slip::Net, total);
    }
}

// The tax as typed, right or wrong: the validation refuses it, the line keeps it.
void PaymentEntry::txtWTax_Change()
{
    SetLineText(CurrentLine, slip::WTax, txtWTax->text());
}

void PaymentEntry::txtWTax_Validate(bool &Cancel)
{
    const QString text = txtWTax->text();
    // Blank means no tax. It also returns before the recomputation at the end.
    if (db::TrimBlanks(text).isEmpty())
        return;
    if (!Module1::IsNumeric(text)) {
        ui::MsgBox(QStringLiteral("Invalid entry for withholding tax."), ui::Exclamation);
        Cancel = true;
        return;
    }
    const auto amount = [](const QString &t) {
        return db::Currency::FromDouble(Module1::TrimmedNumberOrZero(t));
    };
    const db::Currency tax = amount(text);
    // The cap holds only for slips whose reference starts with "MD"; a tax of exactly 100 passes.
    if (db::TrimBlanks(txtChargeSlip->text()).startsWith(QLatin1String("MD"))
        && tax > db::Currency::FromWhole(100)) {
        ui::MsgBox(QStringLiteral("Withholding tax must not be greater than 100!"), ui::Critical);
        Cancel = true;
        return;
    }
    // The limit is the gross less the discount: gross 1000 with a discount of 200 allows a tax up
    // to 800 and refuses 900.
    if (amount(txtGrossAmount->text()) - amount(txtTotalDiscount->text()) < tax) {
        ui::MsgBox(QStringLiteral("Withholding tax must not be greater than Gross Amount!"),
                   ui::Critical);
        Cancel = true;
        return;
    }
    const QString trans = db::TrimBlanks(txtTransCode->text());
    // The change handler has already written the tax into the line. Only company payments, and at
    // ZENT the codes "CR" and "28", have the line recomputed from here.
    if (PaymentCode() == QLatin1String("CO")
        || (State().ClientName == QLatin1String("ZENT")
            && (trans == QLatin1String("CR") || trans == QLatin1String("28"))))
        RecomputeLine(qint16(CurrentLine));
}
