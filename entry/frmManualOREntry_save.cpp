// The manual receipt's save: the Save command's checks, what the save asks before its
// transaction, the header and printout of a hand-written receipt, and its line dispatch.
#include "frmManualOREntry.h"

#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"

#include <QComboBox>

namespace {

QList<SaveStep> saveSteps()
{
    // The cash screen's checks this screen keeps, in their order; then the used number.
    const QStringList kept {QStringLiteral("HasPayorName"), QStringLiteral("PaymentMatchesCharges"),
                            QStringLiteral("HasModeOfPayment"), QStringLiteral("HasChargeSlip")};
    QList<SaveStep> steps;
    for (const SaveStep &step : CashSaveSteps())
        if (kept.contains(step.Name))
            steps.append(step);
    steps.append({QStringLiteral("OffersNextNumberWhenUsed"), OffersNextNumberWhenUsed});
    return steps;
}

// Only the loyalty steps ask anything: the receipt was already written on paper.
FirstSaveWrite saveDialogs(PaymentEntry &screen)
{
    if (State().IsLoyaltyCard && !screen.LoyaltySteps.SeniorQuestion())
        throw SaveStop(1, QStringLiteral("No senior citizen's ID was given."));
    return {};
}

// A hand-written receipt: no bank, receipt information or back date of its own, and none
// left from the last cash receipt.
ReceiptHeaderValues headerValues(const PaymentEntry &)
{
    ReceiptHeaderValues v;
    v.ManualReceipt = 1;
    v.PackageParticulars = false;
    v.RecordsOverDepositRefund = false;
    v.PaysDischargeNotice = false;
    return v;
}

void printProperties(PaymentEntry &, clsReceiptPrinting &job, const PrintedReceipt &)
{
    const RuntimeState &st = State();
    if (st.ClientName == QLatin1String("ZOB"))
        job.SetORType(QStringLiteral("MANUAL"));
    job.SetCashier(st.CurrentUser ? st.CurrentUser->EmployeeName() : QString());
}

bool codeStartsWithOneOf(const PaymentEntry &s, const char *letters)
{
    const QString code = s.PaymentCode();
    return !code.isEmpty() && QString::fromLatin1(letters).contains(code.at(0));
}

struct DispatchRow
{
    std::function<bool(const PaymentEntry &s, int Row)> Matches;
    PaymentLineKind Kind;
};

// The payment code picks the account writers; a cash payment's lines go by what they are.
// Every typed line is a line of its own, walk-in items included.
const QList<DispatchRow> &dispatchTable()
{
    static const QList<DispatchRow> rows {
            {[](const PaymentEntry &s, int) { return codeStartsWithOneOf(s, "PD"); },
             PaymentLineKind::Deposit},
            {[](const PaymentEntry &s, int) { return codeStartsWithOneOf(s, "IOL"); },
             PaymentLineKind::Bill},
            {[](const PaymentEntry &s, int) { return s.PaymentCode() == QLatin1String("CO"); },
             PaymentLineKind::Company},
            {[](const PaymentEntry &s, int row) {
                 return s.LineText(row, slip::Marker) != QLatin1String("*");
             },
             PaymentLineKind::Manual},
            {[](const PaymentEntry &s, int row) {
                 return !db::TrimBlanks(s.LineText(row, slip::PackageCode)).isEmpty();
             },
             PaymentLineKind::Package},
            {[](const PaymentEntry &s, int row) {
                 return s.LineText(row, slip::FromCharge) == QLatin1String("Y");
             },
             PaymentLineKind::ChargeSlip},
            {[](const PaymentEntry &s, int row) {
                 return s.LineText(row, slip::IDNum) == QLatin1String("CASH");
             },
             PaymentLineKind::CashCharge},
    };
    return rows;
}

PaymentLineKind lineDispatch(const PaymentEntry &screen, int Row, bool &)
{
    for (const DispatchRow &row : dispatchTable())
        if (row.Matches(screen, Row))
            return row.Kind;
    return PaymentLineKind::Charge;
}

} // namespace

SaveRules ManualSaveRules()
{
    SaveRules r;
    r.Steps = saveSteps();
    r.SaveDialogs = saveDialogs;
    r.HeaderValues = headerValues;
    r.PrintProperties = printProperties;
    // The booklet's number is on paper: a number taken meanwhile is the cashier's to change.
    r.TakesFreshNumberWhenTaken = false;
    r.ShowsChangeAfterSave = false;
    return r;
}

WriterRules ManualWriterRules()
{
    WriterRules w;
    w.Dispatch = lineDispatch;
    w.TypedLine.PostsTax = false;
    w.TypedLine.LineRecordHoldsNet = false;
    w.TypedLine.DiscountRecordFlag = QStringLiteral("Y");
    w.TypedLine.FDDiscountNamesItem = false;
    w.TypedLine.ItemKeyWithoutLoyalty = true;
    return w;
}
