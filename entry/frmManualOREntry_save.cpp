// The manual receipt's save: the Save command's checks, the save transaction's rules for a
// hand-written receipt, and its writers' rules.
#include "frmManualOREntry.h"

#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QLineEdit>

namespace {

// A number on file: Yes takes the next free one; No ends the command with the change
// cleared, as the other checks that end it.
bool nextNumberWhenUsed(PaymentEntry &screen)
{
    if (OffersNextNumberWhenUsed(screen))
        return true;
    screen.txtChange->clear();
    return false;
}

// The number is the booklet's, as its field spells it: a text the field refused is never
// saved under.
bool hasBookletNumber(PaymentEntry &screen)
{
    const QString number = db::TrimBlanks(screen.txtRefNum->text());
    if (screen.CurrentSeries().IsOwnNumber(number))
        return true;
    ui::MsgBox(screen.txtRefNum->text() + screen.Policy().Entry.NumberOutsideSeriesText,
               ui::Information);
    screen.txtChange->clear();
    screen.txtRefNum->setFocus();
    return false;
}

QList<SaveStep> saveSteps()
{
    // The cash screen's checks this screen keeps, in their order (a card amount needs its
    // card here too); then the booklet's number and whether it is used.
    const QStringList kept {QStringLiteral("HasPayorName"), QStringLiteral("PaymentMatchesCharges"),
                            QStringLiteral("HasModeOfPayment"),
                            QStringLiteral("HasCardForCardAmount"), QStringLiteral("HasChargeSlip")};
    QList<SaveStep> steps;
    for (const SaveStep &step : CashSaveSteps())
        if (kept.contains(step.Name))
            steps.append(step);
    steps.append({QStringLiteral("HasBookletNumber"), hasBookletNumber});
    steps.append({QStringLiteral("OffersNextNumberWhenUsed"), nextNumberWhenUsed});
    return steps;
}

} // namespace

SaveRules ManualSaveRules()
{
    SaveRules r;
    r.Steps = saveSteps();
    r.SlipNotNeededFor = {QStringLiteral("P"), QStringLiteral("D")};
    // The receipt was written on paper: nothing is asked before the transaction but the
    // loyalty steps, and the header takes no receipt information, bank or back date.
    r.AsksReceiptInformation = false;
    r.AsksDebitCard = false;
    r.StopsOnItemWithoutRevenue = false;
    r.StopsOnDepositWithoutCode = false;
    r.HeaderNamesBank = false;
    r.HeaderMarksManual = true;
    r.StoresOverDepositRefund = false;
    r.MarksDischargeNotice = false;
    r.ChecksEveryCommand = true;
    r.ShowsChangeAfterSave = false;
    // The booklet's number is on paper: a number taken meanwhile is the cashier's to change.
    r.TakesFreshNumberWhenTaken = false;
    // Every referenced row counts toward a company receipt's ten, rows of amount 0 too.
    r.CountsEveryLineTowardSplit = true;
    // The receipt being entered keeps its slip, and so its printout's assessment number,
    // through a refused check or a failed save.
    r.SlipKeptUntilSaved = true;
    // A separate lump sum's receipt names every line's reference, as every other payment's.
    r.PaymentOf = BillsOrJoinedPaymentOf;
    r.LineParticulars = AccumulatedCompanyParticulars;
    r.Print = PrintBookletReceipt;
    return r;
}

QString ManualTypedLineItem(const PaymentEntry &screen, int Row)
{
    if (State().IsLoyaltyCard && screen.LineText(Row, slip::Code) == QLatin1String("DL"))
        return screen.LineText(Row, slip::LoyaltyCardNo);
    return screen.LineText(Row, slip::ItemID);
}

WriterRules ManualWriterRules()
{
    WriterRules w;
    // The payment code picks the account writers; a cash payment's lines go by what they
    // are, every typed line (walk-in items included) to the typed-line writer.
    w.CodeKinds = {{QStringLiteral("P"), PaymentLineKind::Deposit},
                   {QStringLiteral("D"), PaymentLineKind::Deposit},
                   {QStringLiteral("I"), PaymentLineKind::Bill},
                   {QStringLiteral("O"), PaymentLineKind::Bill},
                   {QStringLiteral("L"), PaymentLineKind::Bill},
                   {QStringLiteral("CO"), PaymentLineKind::Company}};
    w.WalkInItemsAreCashCharges = false;
    w.PharmacyLinesAreCashCharges = false;
    w.TypedLineItem = ManualTypedLineItem;
    w.TypedDiscountTaxMark = QStringLiteral("Y");
    w.TypedLineTax = false;
    w.TypedLineNet = false;
    w.FDDiscountNamesItem = false;
    // The loaded slips: no hospital's own rules, the stock cards at gross, the records naming
    // no origin, the department masters under the line's source (or the item's department
    // but for "IN"), and the items printed plainly, ten rows or fewer item by item.
    w.PackageMasterFromSource = true;
    w.NarofPackageRule = false;
    w.StockCardTakesNet = false;
    w.CashChargeClientRules = false;
    w.FDDiscountPrintsUnderItsItem = false;
    w.CashChargeMasterFromItemFor = {QStringLiteral("IN")};
    w.CashChargeCardDiscounts = false;
    w.CashChargePrintFollowsDetailSetting = false;
    w.MasterFromItemFor = {QStringLiteral("IN")};
    w.ChargeRecordsNameTheirOrigin = false;
    w.FDDiscountByItemAtZent = false;
    // A bill or company line posts its code as it stands; a bill's records carry no
    // reference or loyalty flag, its discount's cash side the payor's room; an in-patient's
    // bill prints in full, a fee under its code and item; a company's tax is never a
    // printed line of its own, so its receivable is net.
    w.AccountLinesTakeDefaultCode = false;
    w.BillRecordsLoyaltyFlag = false;
    w.BillRecordNamesReference = false;
    w.BillDiscountCashSideNamesRoom = true;
    w.PrintsInPatientBillInFull = true;
    w.FeeBillPrintsCodeAndItem = true;
    w.CompanyTaxPrintsAsItsOwnLine = false;
    return w;
}
