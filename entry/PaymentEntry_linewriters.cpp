// The save's line dispatch and the writers of the kinds of payment lines.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"

#include <QLineEdit>

PaymentLineKind PaymentEntry::DispatchLine(int Row, bool &WalkIn) const
{
    const QString code = PaymentCode();
    if (code == QLatin1String("OT") || code.startsWith(QLatin1Char('P'))
        || code.startsWith(QLatin1Char('D')))
        return PaymentLineKind::Deposit;
    if (code.startsWith(QLatin1Char('I')) || code.startsWith(QLatin1Char('O'))
        || code.startsWith(QLatin1Char('L')))
        return PaymentLineKind::Bill;
    if (code == QLatin1String("CO"))
        return PaymentLineKind::Company;
    if (LineText(Row, slip::Marker) != QLatin1String("*")) {
        if (WalkIn) {
            WalkIn = false;
            return PaymentLineKind::CashCharge;
        }
        return PaymentLineKind::Manual;
    }
    if (!db::TrimBlanks(LineText(Row, slip::PackageCode)).isEmpty())
        return PaymentLineKind::Package;
    if (LineText(Row, slip::FromCharge) == QLatin1String("Y"))
        return PaymentLineKind::ChargeSlip;
    if (LineText(Row, slip::IDNum) == QLatin1String("CASH")
        || LineText(Row, slip::SourceID) == QLatin1String("PH"))
        return PaymentLineKind::CashCharge;
    return PaymentLineKind::Charge;
}

// Each writer's issue returns its writer here, e.g.
//   case PaymentLineKind::Deposit:
//       return [this](int Row, const QString &RefNum) { PostDepositLine(Row, RefNum); };
PaymentLineWriter PaymentEntry::LineWriterFor(PaymentLineKind Kind)
{
    if (LineWriterOverride)
        return LineWriterOverride(Kind);
    switch (Kind) {
    case PaymentLineKind::Package:
        return [this](int Row, const QString &RefNum) { PostPackageLine(Row, RefNum); };
    case PaymentLineKind::ChargeSlip:
        return [this](int Row, const QString &RefNum) { PostChargeSlipLine(Row, RefNum); };
    case PaymentLineKind::Deposit:
        return [this](int Row, const QString &RefNum) { PostDepositLine(Row, RefNum); };
    case PaymentLineKind::Bill:
        return [this](int Row, const QString &RefNum) { PostBillLine(Row, RefNum); };
    case PaymentLineKind::Company:
        return [this](int Row, const QString &RefNum) { PostCompanyLine(Row, RefNum); };
    case PaymentLineKind::Manual:
        return [this](int Row, const QString &RefNum) { PostManualLine(Row, RefNum); };
    case PaymentLineKind::Charge:
        return [this](int Row, const QString &RefNum) { PostChargeLine(Row, RefNum); };
    case PaymentLineKind::CashCharge:
        return [this](int Row, const QString &RefNum) { PostCashChargeLine(Row, RefNum); };
    }
    return {};
}
