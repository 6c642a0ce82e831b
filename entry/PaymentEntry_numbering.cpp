// The receipt number the next save uses: the series options, the number proposed and a
// number the cashier types.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "services/clsOfficialReceipt.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

bool PaymentEntry::HasSeriesChoice() const
{
    return !m_hidden.contains(fraNV);
}

ReceiptSeries PaymentEntry::CurrentSeries() const
{
    const RuntimeState &st = State();
    if (!HasSeriesChoice())
        return SeriesOfKind(m_policy.Series, st.ClientName);
    return SeriesFor({st.IsSepORVAT, optMirvane->isChecked(), optVat->isChecked(), st.ClientName});
}

QString NextTerminalNumber(PaymentEntry &screen)
{
    return screen.GetNextORNumber();
}

void PaymentEntry::SetReceiptNumber(const QString &number)
{
    txtRefNum->setText(m_policy.Entry.ShowsNumber ? number : QString());
}

void PaymentEntry::ShowNextReceiptNumber()
{
    const bool shows = m_policy.Entry.ShowsNumber
            && m_policy.Number.From == ReceiptNumbering::TerminalSeries;
    SetReceiptNumber(shows ? m_policy.Number.Next(*this) : QString());
}

QString PaymentEntry::GetNextORNumber()
{
    ui::Hourglass hourglass;
    const ReceiptSeries series = CurrentSeries();
    // YEV skips used numbers of its main series without a word.
    const bool tell
            = !(series.Kind == SeriesKind::Main && State().ClientName == QLatin1String("YEV"));
    clsOfficialReceipt receipt;
    for (;;) {
        const QString candidate = series.Number();
        receipt.RetrieveReceipt(candidate);
        if (!receipt.ReceiptFound())
            return candidate;
        if (tell)
            ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used by ")
                               + Module1::GetEmployeeName(receipt.UserID()),
                       ui::Information);
        series.SetCounter(series.CounterValue() + 1);
    }
}

void PaymentEntry::ShowNextORNumber()
{
    // A screen without the series options has one series: an option set by a rule (a
    // pharmacy slip, a senior discount) must not replace the number typed.
    if (!HasSeriesChoice())
        return;
    ShowNextReceiptNumber();
}

void PaymentEntry::optVat_Click()
{
    ShowNextORNumber();
}

void PaymentEntry::optNonVat_Click()
{
    ShowNextORNumber();
}

void PaymentEntry::optMirvane_Click()
{
    ShowNextORNumber();
}

void PaymentEntry::SelectSequenceByRevenue()
{
    if (!State().IsSepORVAT || !HasSeriesChoice())
        return;
    const QString revenue = txtTransCode->text().left(2);
    if (cboPaymentCode->currentText().left(2) != QLatin1String("CA") || revenue.isEmpty())
        return;
    const bool vat = VatRevenueList.contains(revenue);
    if (vat)
        optVat->setChecked(true);
    else
        optNonVat->setChecked(true);
    ShowNextORNumber();
}

void PaymentEntry::txtRefNum_GotFocus()
{
    if (db::TrimBlanks(txtRefNum->text()).isEmpty())
        SetReceiptNumber(CurrentSeries().Number());
}

void PaymentEntry::txtRefNum_Validate(bool &Cancel)
{
    const ReceiptSeries series = CurrentSeries();
    const QString number = series.TakeTypedNumber(txtRefNum->text());
    // A number whose counter the series could not read, under the screen's rule.
    const bool outside = m_policy.Entry.RefusesNumberOutsideSeries && number != series.Number();
    SetReceiptNumber(outside ? series.DigitsPart(number) : number);
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(txtRefNum->text());
    if (receipt.ReceiptFound()) {
        ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used."), ui::Information);
        Cancel = true;
    }
    if (outside) {
        ui::MsgBox(txtRefNum->text() + m_policy.Entry.NumberOutsideSeriesText,
                   ui::Information);
        Cancel = true;
    }
}
