// The save's line dispatch and the writers of the kinds of payment lines.
#include "PaymentEntry.h"

#include "platform/db/TextForms.h"

#include <QLineEdit>

// The policy supplies the rule that sorts a line into its kind, and LineWriterFor then turns that
// kind into the function that posts it. WalkIn is passed by reference because the rule may use it
// up, so one flag has to serve all lines of a save.
PaymentLineKind PaymentEntry::DispatchLine(int Row, bool &WalkIn) const
{
    return m_policy.Writers.Dispatch(*this, Row, WalkIn);
}

// The first test that matches decides, so the order is part of the rule: payment code, then
// marker, package, charge slip and cash charge, with Charge for what is left.
PaymentLineKind CashLineDispatch(const PaymentEntry &screen, int Row, bool &WalkIn)
{
    const WriterRules &rules = screen.Policy().Writers;
    const QString code = screen.PaymentCode();
    // Prefixes are tried in list order, so a longer one must stand before a shorter one it begins
    // with: with "A" listed before "AB", the code "AB1" gets the kind of "A".
    for (const PaymentCodeDispatch &d : rules.CodeKinds)
        if (code.startsWith(d.Prefix))
            return d.Kind;
    if (screen.LineText(Row, slip::Marker) != QLatin1String("*")) {
        if (WalkIn && rules.WalkInItemsAreCashCharges) {
            // Only the first unmarked line becomes the cash charge; clearing the flag makes later
            // ones Manual. Asking twice about the same row can therefore give two different
            // answers.
            WalkIn = false;
            return PaymentLineKind::CashCharge;
        }
        return PaymentLineKind::Manual;
    }
    if (!db::TrimBlanks(screen.LineText(Row, slip::PackageCode)).isEmpty())
        return PaymentLineKind::Package;
    if (screen.LineText(Row, slip::FromCharge) == QLatin1String("Y"))
        return PaymentLineKind::ChargeSlip;
    if (screen.LineText(Row, slip::IDNum) == QLatin1String("CASH")
        || (rules.PharmacyLinesAreCashCharges
            && screen.LineText(Row, slip::SourceID) == QLatin1String("PH")))
        return PaymentLineKind::CashCharge;
    return PaymentLineKind::Charge;
}

PaymentLineWriter PaymentEntry::LineWriterFor(PaymentLineKind Kind)
{
    if (LineWriterOverride)
        return LineWriterOverride(Kind);
    const LineWriter writer = m_policy.Writers.Writers.value(Kind);
    // Without this test the lambda below would wrap an empty function and throw when called. An
    // empty result lets the caller see that the kind has no writer.
    if (!writer)
        return {};
    // The writer is copied but the screen is held by pointer, so the result must not outlive the
    // screen.
    return [this, writer](int Row, const QString &RefNum) { writer(*this, Row, RefNum); };
}

QMap<PaymentLineKind, LineWriter> CashLineWriters()
{
    // Deposit, Bill and Company are reached only through the policy's payment code prefixes, since
    // the marker tests in CashLineDispatch never return them.
    return {
            {PaymentLineKind::Package,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostPackageLine(Row, RefNum); }},
            {PaymentLineKind::ChargeSlip,
             [](PaymentEntry &s, int Row, const QString &RefNum) {
                 s.PostChargeSlipLine(Row, RefNum);
             }},
            {PaymentLineKind::Deposit,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostDepositLine(Row, RefNum); }},
            {PaymentLineKind::Bill,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostBillLine(Row, RefNum); }},
            {PaymentLineKind::Company,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostCompanyLine(Row, RefNum); }},
            {PaymentLineKind::Manual,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostManualLine(Row, RefNum); }},
            {PaymentLineKind::Charge,
             [](PaymentEntry &s, int Row, const QString &RefNum) { s.PostChargeLine(Row, RefNum); }},
            {PaymentLineKind::CashCharge,
             [](PaymentEntry &s, int Row, const QString &RefNum) {
                 s.PostCashChargeLine(Row, RefNum);
             }},
    };
}
