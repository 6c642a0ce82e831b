// The payment-code list: what each code opens, closes and clears.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

bool holds(const FieldSetting &setting)
{
    // A setting without a condition always applies.
    return !setting.When || setting.When();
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

// Settings apply in list order, so a later one overrides an earlier one for the same control. Each
// condition is asked just before its setting is applied and therefore sees what the earlier
// settings did. A property left unset keeps the control's present state.
void PaymentEntry::ApplyFieldSettings(const QList<FieldSetting> &settings)
{
    for (const FieldSetting &setting : settings) {
        if (!holds(setting))
            continue;
        QWidget *control = Control(setting.Control);
        if (!control) {
            // An unknown control name is logged and skipped, and the rest of the list still
            // applies.
            qWarning("No control %s to set", qPrintable(setting.Control));
            continue;
        }
        if (setting.Enabled)
            control->setEnabled(*setting.Enabled);
        auto *field = qobject_cast<QLineEdit *>(control);
        if (setting.ReadOnly && field)
            field->setReadOnly(*setting.ReadOnly);
        // No text and an empty text differ: the first leaves the control's text alone, the second
        // clears it.
        if (!setting.Text)
            continue;
        if (field) {
            if (setting.Text->isEmpty())
                field->clear();
            else
                field->setText(*setting.Text);
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            label->setText(*setting.Text);
        } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
            frame->setTitle(*setting.Text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // QAbstractButton takes in radio buttons and check boxes as well as push buttons.
            // Controls of other kinds, such as a combo box, ignore the text.
            button->setText(*setting.Text);
        }
    }
}

// The result points into the policy's own list, so it must not be kept beyond a change of that
// list. It is null when the box is blank or nothing matches, and callers must test for that.
const PaymentCodeEntry *PaymentEntry::CurrentPaymentCodeEntry() const
{
    const QString text = cboPaymentCode->currentText();
    if (db::TrimBlanks(text).isEmpty())
        return nullptr;
    // The full text goes first because entries may share a two-letter code; matching by code alone
    // would take the first of them.
    for (const PaymentCodeEntry &entry : m_policy.PaymentCodes)
        if (entry.Text == text)
            return &entry;
    for (const PaymentCodeEntry &entry : m_policy.PaymentCodes)
        if (entry.Code == text.left(2))
            return &entry;
    return nullptr;
}

// The policy's order is kept because cboPaymentCode_KeyPress uses a position in this list as an
// index into the combo box. The box must hold the same entries in the same order.
QList<PaymentCodeEntry> PaymentEntry::ListedPaymentCodes() const
{
    QList<PaymentCodeEntry> listed;
    const QString client = State().ClientName;
    for (const PaymentCodeEntry &entry : m_policy.PaymentCodes)
        if (entry.OnlyForClient.isEmpty() || entry.OnlyForClient == client)
            listed << entry;
    return listed;
}

void PaymentEntry::cboPaymentCode_Click()
{
    // These settings apply even while clicks are ignored. After them the common settings go before
    // the entry's own, so the chosen code has the last word.
    ApplyFieldSettings(m_policy.Entry.PaymentCodeFirst);
    if (IgnorePaymentCodeClick)
        return;
    ApplyFieldSettings(m_policy.Entry.PaymentCodeCommon);
    if (const PaymentCodeEntry *entry = CurrentPaymentCodeEntry()) {
        ApplyFieldSettings(entry->Settings);
        // A negative tab leaves the current page showing.
        if (entry->Tab >= 0)
            SSTab1->setCurrentIndex(entry->Tab);
    }
    State().SelectedPaymentCode = cboPaymentCode->currentText().left(2);
}

void PaymentEntry::cboPaymentCode_GotFocus()
{
    SetStatus(m_policy.Entry.PaymentCodeHint);
}

void PaymentEntry::cboPaymentCode_LostFocus()
{
    SetStatus(QString());
}

void PaymentEntry::cboPaymentCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 0)
        return;
    // Enter applies the settings again even when the selection has not changed.
    if (KeyAscii == 13) {
        cboPaymentCode_Click();
        return;
    }
    const int upper = ui::UpperCaseKey(KeyAscii);
    const QList<PaymentCodeEntry> listed = ListedPaymentCodes();
    for (int at = 0; at < listed.size(); ++at) {
        // An entry with a null key has no shortcut. Where entries share a key, the first listed is
        // chosen.
        if (!listed[at].Key.isNull() && listed[at].Key.unicode() == upper) {
            // Zeroing the key marks it as used, so the letter is not handled a second time.
            KeyAscii = 0;
            cboPaymentCode->setCurrentIndex(at);
            return;
        }
    }
    KeyAscii = upper;
}

void PaymentEntry::cboPaymentCode_Validate(bool &Cancel)
{
    // Only a blank box is held back, and without a message; text that matches no entry passes.
    if (db::TrimBlanks(cboPaymentCode->currentText()).isEmpty())
        Cancel = true;
}
