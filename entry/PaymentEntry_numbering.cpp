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
#include <QLineEdit>
#include <QRadioButton>

ReceiptSeries PaymentEntry::CurrentSeries() const
{
    const RuntimeState &st = State();
    return SeriesFor({st.IsSepORVAT, optMirvane->isChecked(), optVat->isChecked(), st.ClientName});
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
    txtRefNum->setText(GetNextORNumber());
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
    if (!State().IsSepORVAT)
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
        txtRefNum->setText(CurrentSeries().Number());
}

void PaymentEntry::txtRefNum_Validate(bool &Cancel)
{
    txtRefNum->setText(CurrentSeries().TakeTypedNumber(txtRefNum->text()));
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(txtRefNum->text());
    if (receipt.ReceiptFound()) {
        ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used."), ui::Information);
        Cancel = true;
    }
}
