/*
 * Describes the temporary-receipt screen as a set of rules for the shared payment-entry screen.
 * The class only hands the policy to PaymentEntry; what sets the screen apart is data, from field
 * settings for each payment code to flags for entry, saving and writing, with functions where a
 * flag is not enough. The policy is built once, on first use, and shared by every such screen, so
 * it holds nothing of a current receipt: the functions defined here get the screen as an argument.
 * Fields are named by text, so a widget renamed on the screen must be renamed here too.
 */
#include "frmTemporaryReceipt.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"

#include <cmath>

namespace {

// Short names for the static makers of FieldSetting, so that the tables below read as a field and
// its value.
constexpr auto enable = &FieldSetting::Enable;
constexpr auto enableCleared = &FieldSetting::EnableCleared;
constexpr auto text = &FieldSetting::WithText;

// What each payment code opens, closes, clears and names; the page of the tabs stays.
QList<PaymentCodeEntry> paymentCodes()
{
    // A cash payor is looked up nowhere: the ID and the name both read CASH, the ID and account
    // fields are closed, and the item code is opened for typing.
    const QList<FieldSetting> cash {text("txtIDNum", QStringLiteral("CASH")),
                                    enable("txtIDNum", false),
                                    enable("txtAccountNum", false),
                                    text("txtPatientName", QStringLiteral("CASH")),
                                    text("txtTransCode", QString()),
                                    enable("txtItemCode", true),
                                    enable("txtTotalDiscount", true),
                                    enable("cmdNext", true)};
    // A deposit pays for no charge yet, so the slip, account code and transaction code are emptied
    // and closed, the discounts are closed, and cmdNext is closed as well.
    const QList<FieldSetting> deposit {
            enableCleared("txtIDNum", true),        enableCleared("txtAccountNum", true),
            enable("txtPatientName", false),        enableCleared("txtChargeSlip", false),
            enableCleared("txtAccountCode", false), enableCleared("txtTransCode", false),
            text("txtParticulars", QString()),      enable("txtItemCode", false),
            enable("fraDiscounts", false),          enable("cboClass", false),
            enable("txtTotalDiscount", false),      enable("cmdNext", false)};
    // Shared by the inpatient and outpatient bills. Unlike a deposit it leaves the charge-slip
    // field alone and keeps cmdNext open.
    const QList<FieldSetting> bill {
            enableCleared("txtIDNum", true),   enableCleared("txtAccountNum", true),
            text("txtTransCode", QString()),   enable("txtItemCode", false),
            enable("fraDiscounts", false),     enable("cboClass", false),
            enable("txtTotalDiscount", false), enable("cmdNext", true)};
    // The ID and slip fields are used for other things here, so their labels change to the company
    // code and the admission number. The class list and the total discount stay open, which they
    // do not for a bill.
    const QList<FieldSetting> company {enableCleared("txtIDNum", true),
                                       enableCleared("txtTransCode", false),
                                       enable("txtGrossAmount", true),
                                       enable("txtItemCode", false),
                                       enable("cboClass", true),
                                       enable("txtTotalDiscount", true),
                                       enable("cmdNext", true),
                                       text("lblIDNum", QStringLiteral("Company Code")),
                                       text("lblChargeSlip", QStringLiteral("Admission No."))};
    // One company payment for many patients: no single patient is named, so the particulars are
    // preset and the slip field is closed. That field is only closed, not emptied, unlike under a
    // deposit.
    const QList<FieldSetting> lumpsum {enableCleared("txtIDNum", true),
                                       enableCleared("txtAccountNum", true),
                                       enable("txtPatientName", false),
                                       enable("txtChargeSlip", false),
                                       enableCleared("txtTransCode", false),
                                       text("txtParticulars", QStringLiteral("VARIOUS PATIENTS")),
                                       enable("txtGrossAmount", true),
                                       enable("txtItemCode", false),
                                       enable("fraDiscounts", false),
                                       enable("cboClass", false),
                                       enable("txtTotalDiscount", false),
                                       enable("cmdNext", false),
                                       text("lblIDNum", QStringLiteral("Company Code"))};
    // Each row gives the list text, the two-letter code and the key letter. The two company rows
    // have a null letter, and the key hint in the policy names just the other four. The rules
    // further down are keyed by these codes or their first letters, so a changed code must be
    // changed there too.
    return {
            {QStringLiteral("CASH TRANS"), QStringLiteral("CA"), QLatin1Char('C'), {}, cash, -1},
            {QStringLiteral("DEPOSIT/PARTIAL PAYMENT"),
             QStringLiteral("DE"),
             QLatin1Char('D'),
             {},
             deposit,
             -1},
            {QStringLiteral("INPATIENT-BILL"),
             QStringLiteral("IN"),
             QLatin1Char('I'),
             {},
             bill,
             -1},
            {QStringLiteral("OPD-BILL"), QStringLiteral("OP"), QLatin1Char('O'), {}, bill, -1},
            {QStringLiteral("COMPANY PAYMENT"), QStringLiteral("CO"), QChar(), {}, company, -1},
            {QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("LU"), QChar(), {}, lumpsum, -1},
    };
}

// The discount of a line by its whole percent. On a loaded slip each item takes its share:
// under CF a doctor's item its own discount and the others none; under any other code the
// items their percent, a doctor's only at ZENT.
db::Currency lineDiscount(PaymentEntry &s, const QString &DiscountCode, qint16 Row)
{
    using lineamount::CentsHalfEven;
    using lineamount::Money;
    // Rounded to a whole percent before use: 20.4 counts as 20 and gives a rate of 0.20. An exact
    // half goes to the even number under the default rounding mode, so 12.5 gives 0.12. A text
    // that is no number gives 0, so no discount.
    const double rate
            = std::nearbyint(Module1::NumberOrZero(s.LineText(Row, slip::Percent))) * 0.01;
    // Without the "*" mark the line has no items of a loaded slip to share the discount, so it is
    // taken from the line's own amount: 250.00 at 20 percent gives 50.00.
    if (s.LineText(Row, slip::Marker) != QLatin1String("*"))
        return CentsHalfEven(Money(s.LineText(Row, slip::Amount)) * rate);
    const bool senior = DiscountCode == QLatin1String("CF");
    const bool doctorsToo = State().ClientName == QLatin1String("ZENT");
    const QString reference = s.LineText(Row, slip::Reference);
    FlexGrid *items = s.grdPentry;
    db::Currency sum;
    for (int r = 1; r < items->Rows(); ++r) {
        // The item grid can hold the items of several slips; only those carrying this line's
        // reference take part.
        if (items->GetText(r, pentry::SlipRef) != reference)
            continue;
        const bool doctor = items->GetText(r, pentry::DeptCode) == QLatin1String("MD");
        // Starts at zero and is written back even when neither branch below applies, so a discount
        // left from an earlier code is cleared.
        db::Currency item;
        // Under CF the percent plays no part on a loaded slip: the doctor's item brings its own
        // discount value.
        if (senior && doctor)
            item = CentsHalfEven(Money(items->GetText(r, pentry::DiscountValue)));
        else if (!senior && (!doctor || doctorsToo))
            item = CentsHalfEven(Money(items->GetText(r, pentry::GrossAmount)) * rate);
        // Each share is rounded to cents before it is stored and added, so the line's discount
        // equals the sum of the items shown. With an ordinary item of 100.00 and a doctor's of
        // 300.00 at 10 percent, the line gets 10.00, or 40.00 where doctors' items count too.
        // Calling again overwrites the shares and does not add to them.
        items->SetText(r, pentry::DiscountAmount, item.Amount());
        sum += item;
    }
    return CentsHalfEven(sum);
}

// The cash screen's checks this screen keeps, in its order, then the number asked for twice:
// the next free number may itself be taken by the time the cashier answers.
QList<SaveStep> saveSteps()
{
    QList<SaveStep> steps;
    const QList<SaveStep> cash = CashSaveSteps();
    // The outer loop runs over the names, so the order is the one written here, whatever order the
    // cash screen uses. A name must match its cash step exactly, since one that is not found adds
    // no step.
    for (const char *name : {"HasNoProfessionalFee", "HasPayorName", "PaymentMatchesCharges",
                             "HasModeOfPayment", "HasCardForCardAmount", "HasChargeSlip"})
        for (const SaveStep &step : cash)
            if (step.Name == QLatin1String(name))
                steps << step;
    // The same check under two names: if the first finds 100 taken and moves on to 101, the second
    // tests 101.
    steps << SaveStep {QStringLiteral("NumberFreeOrNext"), OffersNextNumberWhenUsed}
          << SaveStep {QStringLiteral("NextNumberFreeOrNext"), OffersNextNumberWhenUsed};
    return steps;
}

} // namespace

// The function-local static is built on the first call and lives until the program ends, so
// screens may keep the reference. It is const, so no screen can change the rules for another.
const EntryPolicy &TemporaryReceiptPolicy()
{
    static const EntryPolicy policy = [] {
        EntryPolicy p;
        p.ScreenName = QStringLiteral("frmTemporaryReceipt");
        p.Caption = QStringLiteral("Temporary Receipt Entry");
        p.Series = SeriesKind::Temporary;
        p.PaymentCodes = paymentCodes();
        // Kept by address, so the column table has to live as long as the policy does.
        p.Columns = &TemporaryReceiptSlipColumns();

        // This and the references after it point into p, so what is set through them is part of
        // the policy returned. A copy in their place would lose the settings.
        EntryRules &e = p.Entry;
        e.NumberCaption = QStringLiteral("PR Number");
        // The cashier neither types the number nor lands on it with Tab; it comes from the
        // temporary series chosen above.
        e.NumberReadOnly = true;
        e.NumberTakesFocus = false;
        e.NumberMaxLength = 10;
        // The colours are in blue, green, red order, with red in the lowest byte. In 0x00C0FFFF
        // the blue is C0 and the green and red are both FF, which makes the light yellow.
        e.NumberTextColor = 0x000000FF; // red
        e.NumberBackColor = 0x00C0FFFF; // light yellow
        e.RefusesNumberOutsideSeries = true;
        // The account code, principal OR, remittance date and the discount options are
        // still filled and read, only never shown.
        e.Hidden = {QStringLiteral("Frame5"),         QStringLiteral("fraNV"),
                    QStringLiteral("Frame3"),         QStringLiteral("Frame4"),
                    QStringLiteral("fraBatch"),       QStringLiteral("txtQty"),
                    QStringLiteral("txtWTax"),        QStringLiteral("cboBank"),
                    QStringLiteral("lblBank"),        QStringLiteral("frmPerItemDiscount"),
                    QStringLiteral("txtAccountCode"), QStringLiteral("cmdAccountCode"),
                    QStringLiteral("txtPrincipalOR"), QStringLiteral("txtRemitDate"),
                    QStringLiteral("optNone"),        QStringLiteral("optGeneral"),
                    QStringLiteral("optSenior"),      QStringLiteral("optQFS")};
        // These stay in view, unlike the hidden ones, but cannot be typed into.
        e.ReadOnlyFields = {QStringLiteral("txtTotalHospbill"), QStringLiteral("txtCreditLimit"),
                            QStringLiteral("txtAccountName")};
        // Nothing after the lists: the percent stays open, no bank list, no calculator hint.
        e.ExtraSetUp = nullptr;
        // The letters have to match the key letters in paymentCodes().
        e.PaymentCodeHint = QStringLiteral("[C] Cash Transactions | [D] Deposit/Partial Payment | "
                                           "[I] Inpatient - Bills | [O] Outpatient - Bills");
        e.ListsInactiveCards = true;
        e.FirstSlipsTab = 0;
        e.CashTakesTotalOnlyWhenEmpty = true;
        e.AcceptsTenderedBelowCash = true;
        e.ChangeDialogAfterTendered = false;
        e.FocusToCashAfterCard = false;
        // "D" is the deposit code's letter, the same one that is excused from needing a slip when
        // saving.
        e.TotalAmountWritesLineFor = QStringLiteral("D");
        e.ResetEnablesAccountNum = true;
        // What the slip field's text means is decided by a function of this screen's own, since
        // flags could not describe it.
        e.ChargeSlipEntry = TemporaryReceiptChargeSlipEntry;
        e.ChargeSlipUpperCasedOnFocus = false;

        PayorRules &payor = e.Payor;
        payor.IDNumClearsLines = false;
        payor.AsksDepositType = false;
        payor.RefusesBilledDeposit = false;
        payor.AsksPendingAssessment = false;
        payor.DepositsArePartialPayments = true;
        payor.BillAfterSearchOnDeposits = false;
        payor.BillAfterSearchFillsAmount = false;
        // Emptied so that no client is exempt here, whatever the list starts with.
        payor.PersonalCheckExemptClients.clear();
        payor.AccountNumFindsWalkIn = false;
        payor.AccountNumClearsCompany = false;
        payor.CashPayorIsNoSlip = false;

        TypedLineRules &lines = e.Lines;
        lines.CompanyTakesFeeCode = false;
        lines.AccountCodeFillsSlipOnCompany = true;
        lines.LumpSumFollowsSeparateSetting = false;
        // Only the cash and company codes are listed, so a credit amount under a deposit or a bill
        // keeps its sign.
        lines.CreditAmountNegatedFor = {QStringLiteral("CA"), QStringLiteral("CO")};
        lines.AmountChangeShowsTotal = false;
        lines.AmountLeaveRepeatsChange = true;
        lines.EditShowsCreditAmountTyped = true;
        // Only doctors' fees here; the other items go through the cash screen.
        lines.NextStopMessage
                = QStringLiteral("Cannot Proceed! Please use Data Entry for non-Professional Fee.");
        // An empty department passes, so a line without one does not stop the cashier. "MD" passes
        // as well, and any other text stops with the message above.
        lines.NextStopsOnItem = [](const QString &dept) {
            return !dept.isEmpty() && dept != QLatin1String("MD");
        };
        lines.ClearClosesCodes = true;
        lines.RemoveLineRefillsCash = true;
        lines.WritesBlankFee = true;
        lines.AsksDoctorsShare = false;

        DiscountRules &discounts = e.Discounts;
        discounts.PercentFromRateTable = false;
        // Only CF has a percent ready. It counts for typed lines, where 500.00 gives 100.00 off;
        // on a loaded slip lineDiscount takes each doctor's own value and leaves the 20 unused.
        discounts.PresetPercents = {{QStringLiteral("CF"), QStringLiteral("20")}};
        discounts.TypeDiscountByClassification = true;
        discounts.ClassificationForPharmacyOnly = false;
        discounts.ListEnterOpensPercentOnly = true;
        // Goes with the rounding at the start of lineDiscount, which works in whole percents too.
        discounts.PercentTakenWhole = true;
        // Besides returning the line's discount, this function writes each item's share into the
        // item grid, so it must be given the row being worked on.
        discounts.LineDiscount = lineDiscount;
        discounts.ListLeavesOutBlankRows = false;

        // Just two rules of this group are switched on: the item ID for doctors' slips and the
        // payor emptied by the picker. A rule added to the group needs a value here as well, or
        // this screen runs on its default.
        SlipRules &slips = e.Slips;
        slips.ChecksPharmacyDiscount = false;
        slips.RefusesChargePatientSlips = false;
        slips.TakesDiscountSlips = false;
        slips.RefusesUnknownStatus = false;
        slips.ManualSlipClearsLines = false;
        slips.AssessmentBringsExtras = false;
        slips.LineTakesSlipDiscount = false;
        slips.MarksMDRPItems = false;
        slips.SlipLineCaptionsAdmission = false;
        slips.FurdilZYSlipKeepsAmountOpen = false;
        slips.PayorKeptKeepsIDNum = false;
        slips.ItemIDOnlyForDoctorSlips = true;
        slips.SlipFieldTakesCodeKeys = false;
        slips.EmptySlipGoesToBankAtIPU = false;
        slips.PayorPickerEmptiesPayor = true;

        SaveRules &save = p.Save;
        save.Steps = saveSteps();
        // The deposit code empties and closes the slip field, so the HasChargeSlip step could not
        // be satisfied there.
        save.SlipNotNeededFor = {QStringLiteral("D")};
        save.RestoresTotalOnRefusal = true;
        save.SlipKeptUntilSaved = true;
        save.ChangeKeptUntilSaved = true;
        save.ShowsChangeAfterSave = false;
        save.LinesPerReceipt = 0;
        save.AsksReceiptInformation = false;
        save.AsksDebitCard = false;
        save.StopsOnItemWithoutRevenue = false;
        save.StoresOverDepositRefund = false;
        save.MarksDischargeNotice = false;
        save.AppliesTemporaryReceipts = false;
        save.StoresLineShares = false;
        save.ChecksEveryCommand = true;
        save.HeaderParticularsFromField = true;
        save.HeaderNamesBank = false;
        // The payment text, the line particulars and the printing are functions handed to the
        // shared save, so each must keep the signature that the rule declares.
        save.PaymentOf = JoinedPaymentOf;
        save.LineParticulars = AccumulatedCompanyParticulars;
        save.Print = PrintReceiptLessFees;

        WriterRules &writers = p.Writers;
        // "CO" is spelled out because C alone is also the start of cash's CA. The lump sum is
        // written as a bill through its L, and cash has no entry in this table.
        writers.CodeKinds = {{QStringLiteral("D"), PaymentLineKind::Deposit},
                             {QStringLiteral("I"), PaymentLineKind::Bill},
                             {QStringLiteral("O"), PaymentLineKind::Bill},
                             {QStringLiteral("L"), PaymentLineKind::Bill},
                             {QStringLiteral("CO"), PaymentLineKind::Company}};
        writers.WalkInItemsAreCashCharges = false;
        writers.PharmacyLinesAreCashCharges = false;
        writers.DepositPrintsItsKind = false;
        writers.BillPostsOneRecord = true;
        // A typed line has no loaded slip item behind it, so its item is read from the ItemID
        // column of its own row.
        writers.TypedLineItem
                = [](const PaymentEntry &s, int Row) { return s.LineText(Row, slip::ItemID); };
        writers.DiscountSlipTaxMark = QStringLiteral("Y");
        writers.SlipItemsPrintAsTheirSlip = true;
        writers.MasterFromItemFor = {QStringLiteral("IN")};
        writers.ChargeRecordsNameTheirOrigin = false;
        writers.StockCardTakesNet = false;
        writers.NarofPackageRule = false;
        writers.CashChargeClientRules = false;
        writers.CashChargeMarksPatientKind = false;
        writers.FDDiscountPrintsUnderItsItem = false;
        writers.CashChargeMasterFromItemFor = {QStringLiteral("IN")};
        writers.CashChargeCardDiscounts = false;
        return p;
    }();
    return policy;
}

// The base class needs the policy while it is being built, before anything of this class exists;
// calling the function here builds it in time for the first screen, and later screens get the same
// one.
frmTemporaryReceipt::frmTemporaryReceipt(QWidget *parent)
    : PaymentEntry(TemporaryReceiptPolicy(), parent)
{
}
