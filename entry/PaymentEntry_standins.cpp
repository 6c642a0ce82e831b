// Procedures whose full behaviour comes with the save, the receipt series, the
// professional fees, the temporary receipts and the loyalty points. Until then each does
// the least its callers can rely on.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QLineEdit>

// "OR", the main series counter as "00000#", and the series suffix.
QString PaymentEntry::GetNextORNumber()
{
    const RuntimeState &st = State();
    const qint64 counter = qint64(db::ParseNumberText(st.NextORNumber).value_or(0));
    return QStringLiteral("OR") + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'))
            + st.ORSuffix;
}

void PaymentEntry::optVat_Click() { }

void PaymentEntry::optNonVat_Click() { }

void PaymentEntry::optMirvane_Click() { }

void PaymentEntry::SelectSequenceByRevenue() { }

void PaymentEntry::cmdSave_Click()
{
    ScreenRegistry::SayNotBuilt(QStringLiteral("command"), QStringLiteral("Save"));
}

bool PaymentEntry::AddProfessionalFeeLine(const QString &, const QString &, const QString &,
                                          const QString &)
{
    return false;
}

bool PaymentEntry::SelectProfessionalFee(const QString &, const QString &, const QString &,
                                         const QString &)
{
    return false;
}

void PaymentEntry::AddNextLineRow() { }

bool PaymentEntry::DoctorHasWithholdingTax(const QString &)
{
    return false;
}

bool PaymentEntry::HasDoctorShare(const QString &, const QString &)
{
    return false;
}

void PaymentEntry::txtSearch_Validate(bool &) { }

db::Currency PaymentEntry::ComputeLoyaltyAmount(int, const QString &)
{
    return {};
}

db::Currency PaymentEntry::SumLoyaltyAmounts(const QString &)
{
    return {};
}

void PaymentEntry::AddRedeemedPointsLine(const QString &) { }

// The payment line of the slip just loaded comes with the slip lines.
bool PaymentEntry::AddSlipLine()
{
    return true;
}

// The slip field's text as the slip of the current line. The bill payment codes, the
// loyalty slips and the refusal of a slip already on another line come with the payor
// look-up.
bool PaymentEntry::EnterChargeSlip()
{
    QString slipText = txtChargeSlip->text();
    if (slipText.isEmpty() || slipText == TypedPayorName)
        return true;
    if (!LoadSlip(slipText, QString()))
        return false;
    txtTransCode->setEnabled(true);
    return true;
}
