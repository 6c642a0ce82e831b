#pragma once

// What sets one payment-entry screen apart from its sisters; the core (PaymentEntry) does
// the rest the same way on each. Every member's default is the cash screen's behaviour, so
// a screen's policy names only its differences (docs/entry-policy.md). Name a new member
// by the behaviour it selects, never by the screen that wants it.

#include "Columns.h"
#include "ReceiptSaveHooks.h"
#include "ReceiptSeries.h"
#include "platform/db/Currency.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PaymentEntry;
class clsReceiptPrinting;

namespace db {
class Connection;
}

// One setting a payment code's click applies to a control named by its object name. Of
// Enabled, ReadOnly and Text, those that are set apply in that order; where the order on
// one control differs, write two settings.
struct FieldSetting
{
    QString Control;
    std::optional<bool> Enabled;
    std::optional<bool> ReadOnly;
    std::optional<QString> Text; // a field's, label's or frame's text; empty clears a field
    std::function<bool()> When; // applies only while this holds; empty: always

    // Enabled or not; enabled or not and emptied; a text.
    static FieldSetting Enable(const char *control, bool on);
    static FieldSetting EnableCleared(const char *control, bool on);
    static FieldSetting WithText(const char *control, const QString &value);
};

// One entry of the payment-code list and what its click does.
struct PaymentCodeEntry
{
    QString Text; // as listed: "CASH TRANS"
    QString Code; // the two letters the core reads: "CA"
    QChar Key; // the key that picks it in the list; none when null
    QString OnlyForClient; // listed only at this hospital; empty: everywhere
    QList<FieldSetting> Settings; // applied after EntryRules::PaymentCodeCommon, in order
    int Tab = 0; // the SSTab1 page its click shows; -1 leaves the page
};

// The cash screen's payment codes.
QList<PaymentCodeEntry> CashPaymentCodes();
// Applied by every payment code's click, even one the screen ignores.
QList<FieldSetting> CashPaymentCodeFirst();
// Applied by every click that runs, before the code's own settings.
QList<FieldSetting> CashPaymentCodeCommon();

// The cash screen's set-up after its lists: the VAT revenues of a separate VAT series, the
// LOPX banks, the OSKEV quantity, the calculator hint, the percent closed.
void CashExtraSetUp(PaymentEntry &screen);
// The cash screen's txtIDNum_Validate: the payor search of the payment code with its checks
// (deposit type, other charges, billed account, pending assessment) and the bill.
void CashPatientFoundSteps(PaymentEntry &screen, bool &Cancel);

// The cash screen's fixed codes of a company payment and a separate lump sum in
// txtTransCode_Validate: HB/CP, FP, MD through the fee dialog, WT, CD, an empty lump sum.
void CashCompanyLineCodes(PaymentEntry &screen, bool &Cancel);
// The cash screen's txtGrossAmount_Validate of a line amount above 0: the amount written by
// payment code, the in-patient bill check, the loyalty amounts.
void CashItemAmountChecks(PaymentEntry &screen, const QString &text, bool &Cancel);

// The cash screen's pick of a discount type (a click; Enter too when ByEnter): the rates of
// the items' exams, JEB's staff percent, the line's discount, the typed discount; Enter
// then opens the percent (20 for CF) and the discount.
void CashDiscountTypeRule(PaymentEntry &screen, bool ByEnter);
// The cash screen's reading of the charge-slip field.
bool CashChargeSlipEntry(PaymentEntry &screen);
// The cash screen's ComputeLineDiscount.
db::Currency CashLineDiscount(PaymentEntry &screen, const QString &DiscountCode, qint16 Row);

// What the reset (cmdReset_Click, ResetEntry) leaves as it was.
struct ResetKept
{
    bool CurrentSlip = false; // CurrentSlipRef
    bool DiscountList = false; // cboClass is not read again
    bool Change = false; // txtChange
};

// Where LoadOtherInfo's account number comes from.
enum class OtherInfoAccount {
    // The hospital number under CASH TRANS, else the account on file, refused unless it
    // is the patient's own (or chosen among the patient's companies); no row accepts nobody.
    PersonalPaymentChecked,
    // The account on file as it is; no row changes nothing and the payor stays accepted.
    AsOnFile,
};

// The payor's look-ups: the admission number, its patient's other information, the
// account number and the payor's name.
struct PayorRules
{
    // Leaving the admission number clears the payment lines first.
    bool IDNumClearsLines = true;
    // A deposit at IPU asks for its deposit type first.
    bool AsksDepositType = true;
    // An in-patient deposit on an admission already billed is refused.
    bool RefusesBilledDeposit = true;
    // A bill's patient with a pending cash assessment of today is asked about.
    bool AsksPendingAssessment = true;
    // Every deposit line is a partial payment ("PP"); otherwise the payment code's own.
    bool DepositsArePartialPayments = false;
    // After the patient search a deposit shows the bill too, and the bill is taken as the
    // item amount (the in-patient bill's excepted).
    bool BillAfterSearchOnDeposits = true;
    bool BillAfterSearchFillsAmount = true;
    // The hospitals whose bills skip the personal-payment check of the account on file.
    QStringList PersonalCheckExemptClients {QStringLiteral("FURDIL")};
    // Under CASH TRANS the account number finds a walk-in patient by hospital number.
    bool AccountNumFindsWalkIn = true;
    // An empty account number, or the patient's own, empties the company name.
    bool AccountNumClearsCompany = true;
    // The payor "CASH" is taken as a name, never looked up as a slip.
    bool CashPayorIsNoSlip = true;
};

// Typed lines: the transaction code, the item amount, Next and Remove.
struct TypedLineRules
{
    // A company payment takes "FP" (professional fees) as a code of its own.
    bool CompanyTakesFeeCode = true;
    // A changed account code becomes the slip field's text (and the transaction code PB or
    // CP) on a company payment too, not only on a lump sum.
    bool AccountCodeFillsSlipOnCompany = false;
    // With IsAllowLumpsumSeparate a lump sum has lines of its own (fixed codes, Next);
    // otherwise a lump sum is always one amount.
    bool LumpSumFollowsSeparateSetting = true;
    // The payment codes whose credit lines (DrCr "C") hold the item amount negated.
    QStringList CreditAmountNegatedFor {QStringLiteral("CA")};
    // Every change of a whole payment's item amount shows it as the net and the total.
    bool AmountChangeShowsTotal = true;
    // Leaving the item amount writes the line as its change does: no check against the
    // bill, no rule of its own for a credit line.
    bool AmountLeaveRepeatsChange = false;
    // Edit shows a credit line's negated amount positive, as it was typed.
    bool EditShowsCreditAmountTyped = false;
    // Next stops while an item row of the detail grid has a department code it takes
    // (where doctors' fees must go through TR entry); empty: Next never stops.
    QString NextStopMessage
            = QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee.");
    std::function<bool(const QString &DeptCode)> NextStopsOnItem
            = [](const QString &dept) { return dept == QLatin1String("MD"); };
    // Clearing the line for the next one empties the slip field always and closes the
    // transaction code and the item amount; the item code keeps its state.
    bool ClearClosesCodes = false;
    // Removing a line puts the new total into a cash amount already typed.
    bool RemoveLineRefillsCash = false;
    // Removing an item row puts the new total into a cash amount already typed.
    bool RemoveDetailRefillsCash = true;
    // A fee dialog's blank fee (none accepted) is still written as a line of 0.
    bool WritesBlankFee = false;
    // An in-patient bill's doctor's fee asks for the doctor's share.
    bool AsksDoctorsShare = true;
};

// The discount of a line: the type list, the percent, the two computations.
struct DiscountRules
{
    // A chosen type looks its percent up in the discount-rate table (exam-listing items).
    bool PercentFromRateTable = true;
    // The percent a chosen type presets, by its two letters.
    QMap<QString, QString> PresetPercents;
    // A chosen type other than the blank takes its discount from the classification
    // table (ComputeMSSDiscount); else from the percent (ComputeLineDiscount).
    bool TypeDiscountByClassification = false;
    // The classification table counts only for a pharmacy payor ("PH") at ZUVO or where
    // the default process runs; otherwise for every payor.
    bool ClassificationForPharmacyOnly = true;
    // Enter in the type list runs its click, then opens the percent for a type and closes
    // it for none; the cash screen also opens the typed discount, presets CF and moves on.
    bool ListEnterOpensPercentOnly = false;
    // A typed percent is taken as a whole number (halves to even) before its limit.
    bool PercentTakenWhole = false;
    // The type list leaves out a row whose entry is "-" alone (no revenue, no name).
    bool ListLeavesOutBlankRows = true;
    // ComputeLineDiscount: a line's discount by its percent, and its items' discounts.
    std::function<db::Currency(PaymentEntry &screen, const QString &DiscountCode, qint16 Row)>
            LineDiscount = CashLineDiscount;
};

// Slips loaded as payment lines: the status check, the loaders and the loaded line.
struct SlipRules
{
    // A pharmacy assessment without its discount type is refused.
    bool ChecksPharmacyDiscount = true;
    // Without IsAllowChargeSlip a charge slip is refused for a cash transaction.
    bool RefusesChargePatientSlips = true;
    // With the multiple-discount switch a "DISC" slip opens the line without a question.
    bool TakesDiscountSlips = true;
    // A status with an amount but no known state, or a negative one, is refused; otherwise
    // the number is no assessment and goes on as a charge slip (or not found).
    bool RefusesUnknownStatus = true;
    // Accepting a manual charge slip clears the other payment lines.
    bool ManualSlipClearsLines = true;
    // An assessment brings its discount type, checker, card, loyalty and package amounts and
    // the hospital's own procedure; otherwise its items and its header only, described by
    // its first row.
    bool AssessmentBringsExtras = true;
    // Without the extras, with loyalty cards on, an assessment row of a package closes the
    // discount type, percent and amount.
    bool PlainAssessmentPackageClosesDiscount = false;
    // Without the extras, the slip's discount is its last row's: a pharmacy row's discount
    // name with its DiscountType as the percent, none for another row.
    bool PlainAssessmentTakesPharmacyDiscount = false;
    // The assessment's items are asked for by the number trimmed; otherwise as typed.
    bool AssessmentNumberTrimmed = true;
    // A charge slip's items that earn points add up into the slip's loyalty amounts.
    bool ChargeSlipSumsLoyalty = true;
    // The loaded line takes the slip's discount (type, percent, amount).
    bool LineTakesSlipDiscount = true;
    // With it, the slip's payee taken as the payor closes the typed discount.
    bool PayeeTakenClosesDiscount = true;
    // The payor field is captioned "Admission No." by a loaded line.
    bool SlipLineCaptionsAdmission = true;
    // At FURDIL a "ZY" assessment's line keeps its item amount open.
    bool FurdilZYSlipKeepsAmountOpen = true;
    // The loaded line takes the slip's item ID (see ItemIDOnlyForDoctorSlips).
    bool LineTakesSlipItemID = true;
    // A slip's doctors' items of the MDRP list are marked in the detail grid.
    bool MarksMDRPItems = true;
    // A payor kept against the slip's payee (No) keeps the ID number typed.
    bool PayorKeptKeepsIDNum = true;
    // The line's item ID is the slip's only for a doctor's slip (SourceID "MD").
    bool ItemIDOnlyForDoctorSlips = false;
    // The slip field takes letters (upper-cased) and digits only.
    bool SlipFieldTakesCodeKeys = true;
    // At IPU an empty slip field left sends the focus to the drawee bank, not the cash.
    bool EmptySlipGoesToBankAtIPU = true;
    // F1 in the payor's name empties it before the pending assessments are searched.
    bool PayorPickerEmptiesPayor = false;
};

// Set-up, keys, the payor and line entry.
struct EntryRules
{
    // The receipt-number field txtRefNum. A screen whose number is drawn at the save shows
    // none: the field stays empty.
    bool ShowsNumber = true;
    QString NumberCaption = QStringLiteral("OR Number");
    bool NumberReadOnly = false;
    bool NumberTakesFocus = true;
    // At most this many characters (0: no limit); text and back colours when set.
    int NumberMaxLength = 0;
    std::optional<quint32> NumberTextColor;
    std::optional<quint32> NumberBackColor;
    // A typed number whose counter cannot be read keeps only its digits part and is
    // refused as not a valid receipt.
    bool RefusesNumberOutsideSeries = false;
    // Object names of the controls the screen never shows, and of those it shows though
    // the core hides them; read once at set-up.
    QSet<QString> Hidden;
    QSet<QString> Shown;
    // Object names of the fields the screen fills and the cashier only reads; set once.
    QSet<QString> ReadOnlyFields;
    // The status-bar hint while the payment-code list has the focus.
    QString PaymentCodeHint = QStringLiteral(
            "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
            "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");
    QList<FieldSetting> PaymentCodeFirst = CashPaymentCodeFirst();
    QList<FieldSetting> PaymentCodeCommon = CashPaymentCodeCommon();
    // The card list offers every card of the table, the inactive ones too.
    bool ListsInactiveCards = false;
    // The SSTab1 page the slips grid's set-up shows.
    int FirstSlipsTab = 1;
    // Entering the cash amount: only an empty field takes the total amount of charges;
    // otherwise the field always takes what the check and the card leave of the total.
    bool CashTakesTotalOnlyWhenEmpty = false;
    // A tendered amount below the cash amount passes, giving a negative change.
    bool AcceptsTenderedBelowCash = false;
    // An accepted tendered amount's change is what the change dialog shows after the save.
    bool ChangeDialogAfterTendered = true;
    // An accepted card amount moves the focus on to the cash amount.
    bool FocusToCashAfterCard = true;
    // The payment codes (first letters) whose typed total of charges is the current line.
    QString TotalAmountWritesLineFor = QStringLiteral("PD");
    // The reset leaves the account number open for the next payor.
    bool ResetEnablesAccountNum = false;
    PayorRules Payor;
    TypedLineRules Lines;
    DiscountRules Discounts;
    SlipRules Slips;
    // The notice across the top: its frame's object name and its text (Label32).
    QString BannerName = QStringLiteral("Frame5");
    QString BannerText = QStringLiteral(
            "THIS VERSION WILL ONLY BE USED IN BACKLOG FOR AUGUST UP TO SEPTEMPBER. DO NOT USE "
            "THIS PROGRGRAM VERSION FOR REGULAR TRANSACTIONS.");
    // An assessment's discount type is picked from the list, so the pick's rates and line
    // discount apply; otherwise it is set as the type text (the text's change handling).
    bool PicksAssessmentDiscountType = false;
    // Captions in place of the core's, applied once at set-up.
    QList<FieldSetting> Captions;
    // The key filter leaves every command button alone, not only the look-up buttons.
    bool KeysIgnoredOnButtons = false;
    // grdPentry column 8 is headed "Discount" where the default process runs.
    bool DiscountHeaderAtDefaultProcess = true;
    // Set-up after the lists and the number; nothing when empty.
    std::function<void(PaymentEntry &screen)> ExtraSetUp = CashExtraSetUp;
    ResetKept ResetKeeps;
    // txtIDNum_Validate: the search of the payment code and what follows a patient found.
    std::function<void(PaymentEntry &screen, bool &Cancel)> PatientFoundSteps
            = CashPatientFoundSteps;
    OtherInfoAccount OtherInfoRule = OtherInfoAccount::PersonalPaymentChecked;
    // txtAccountNum_Validate on CO and LU: the patient's own number shows the bill of that
    // number (in place of "0"); no code writes the bill into the item amount.
    bool CompanyBillByHospNum = false;
    // Leaving txtPatientName applies the pharmacy slip's discount and VAT rules.
    bool PayorLeaveRules = true;
    // txtTransCode_Validate on a company payment (and a separate lump sum).
    std::function<void(PaymentEntry &screen, bool &Cancel)> CompanyLineCodes = CashCompanyLineCodes;
    // A typed revenue's line takes the revenue's patient loyalty flag while loyalty cards are
    // on (dbo.fn_RevenueForLoyaltyPoints).
    bool MarksLoyaltyRevenue = false;
    // A doctor typed in the item code puts the doctor's rate into txtWTax
    // (Billing.dbo.fn_GetWithHoldingTax, "0" without one).
    bool DoctorTaxFromTable = false;
    // txtGrossAmount_Validate of a line amount that is a number above 0 (not a total payment):
    // its checks and what it writes; RecomputeLine follows.
    std::function<void(PaymentEntry &screen, const QString &text, bool &Cancel)> ItemAmountChecks
            = CashItemAmountChecks;
    // The line's withholding tax lowers its net on a company payment only (the cash screen
    // also on ZENT's codes CR and 28).
    bool TaxOffNetOnlyOnCompany = false;
    // At ZENT the current line's net takes its tax off by the transaction-code field alone
    // (CR, 28), whatever the payment code; the total keeps the rule of each line's code.
    bool ZentLineNetFollowsCodeAlone = false;
    // A discount type picked by a click, by Enter (ByEnter) or by SelectDiscountType.
    std::function<void(PaymentEntry &screen, bool ByEnter)> DiscountTypeRule = CashDiscountTypeRule;
    // SelectDiscountType picks the entry equal to the whole text (case as written), not the
    // first with the text's two letters.
    bool SelectsDiscountTypeByWholeText = false;

    // The receipt number:
    // what follows the number in the refusal of a number outside the series.
    QString NumberOutsideSeriesText = QStringLiteral(" is not a valid receipt.");
    // The charge-slip field: what its text means for the current line (EnterChargeSlip);
    std::function<bool(PaymentEntry &screen)> ChargeSlipEntry = CashChargeSlipEntry;
    // it is upper-cased when it takes the focus.
    bool ChargeSlipUpperCasedOnFocus = true;
};

// How a receipt gets its number.
enum class ReceiptNumbering {
    TerminalSeries, // shown before the save from the screen's series; the save advances it
    DrawnInSave, // drawn by NumberSource::Draw inside the save's transaction, per receipt
};

// The next free number of the screen's series (GetNextORNumber).
QString NextTerminalNumber(PaymentEntry &screen);

struct NumberSource
{
    ReceiptNumbering From = ReceiptNumbering::TerminalSeries;
    // TerminalSeries: the number shown on load, activation, reset and after a save.
    std::function<QString(PaymentEntry &screen)> Next = NextTerminalNumber;
    // DrawnInSave: one receipt's number, on the save's connection inside its transaction;
    // while it is empty the screen cannot save.
    std::function<QString(PaymentEntry &screen, db::Connection &connection)> Draw;
};

// One check or dialog of the Save command; false stops the save (it has told the cashier).
struct SaveStep
{
    QString Name; // what it checks, so a screen can drop, replace or insert next to it
    std::function<bool(PaymentEntry &screen)> Passes;
};

// The cash screen's checks and dialogs, in order.
QList<SaveStep> CashSaveSteps();
// The cash screen's report of a save's result: the messages, then a fresh screen after a
// save. RefNum is the number the save was asked for.
void ReportCashSaveResult(PaymentEntry &screen, const ReceiptSaveResult &result,
                          const QString &RefNum);

// One receipt of a save as its printout gets it after the commit: a company payment makes
// one per ten lines.
struct SavedReceipt
{
    QString RefNum;
    QString Particulars;
    db::Currency Total;
    double FeeNet = 0; // the net of its professional-fee lines ("FP")
    int LastRow = 0; // the line written last into it; 0 when none was
    QString CheckerID; // of that line
    std::shared_ptr<clsReceiptPrinting> Job;
    bool Chunk = false; // closed by a split: printed at once
    // This receipt's share of the modes of payment. A split's receipts each take their
    // total from the cash, then the check, then the card; the last takes what is left, so
    // the headers add up to the money taken once (a day's report sums them).
    double Cash = 0, Check = 0, Card = 0, Tendered = 0, Change = 0;
    QString Payor, PaymentOf; // as the header has them
};

// The check "Number still free": a number on file is told with its user and, on Yes, the
// field takes the next free one; No stops the save.
bool OffersNextNumberWhenUsed(PaymentEntry &screen);
// The cash screen's payment-of text of the header, and the description of a line's
// charge-slip record (Particulars: the receipt's, which the line may add to).
QString CashPaymentOf(const PaymentEntry &screen);
QString CashLineParticulars(PaymentEntry &screen, int Row, QString &Particulars);
// Every row's reference (a doctor's or the bill's: its description) or else its
// description, joined by "; ".
QString JoinedPaymentOf(const PaymentEntry &screen);
// A company payment's "HOSPITAL BILLS"; any other payment's every row joined as
// JoinedPaymentOf does (a lump sum's too, whatever IsAllowLumpsumSeparate says).
QString BillsOrJoinedPaymentOf(const PaymentEntry &screen);
// A company line's description is the references of its receipt's company lines so far,
// each followed by ";"; any other line's, its own description.
QString AccumulatedCompanyParticulars(PaymentEntry &screen, int Row, QString &Particulars);
// The cash screen's printout of a saved receipt.
void PrintCashReceipt(PaymentEntry &screen, const SavedReceipt &receipt);
// A printout shown in the viewer whose payor names the admission of a patient's payment and
// whose modes of payment each leave out the professional fees.
void PrintReceiptLessFees(PaymentEntry &screen, const SavedReceipt &receipt);
// A receipt written by hand from the cashier's booklet: the cash printout without the
// properties of its last line (checker, assessor, discount, revenue, payment type, K7WE's
// item), the cashier by name, ZOB's manual form.
void PrintBookletReceipt(PaymentEntry &screen, const SavedReceipt &receipt);

struct SaveRules
{
    // Before the save transaction, in order; the first that fails stops the save.
    QList<SaveStep> Steps = CashSaveSteps();
    // A company payment closes a receipt after this many lines while lines are left; 0
    // never splits it.
    int LinesPerReceipt = 10;
    // What the screen shows and does once the save has given its result.
    std::function<void(PaymentEntry &screen, const ReceiptSaveResult &result,
                       const QString &RefNum)>
            Report = ReportCashSaveResult;

    // The save's own dialogs and extras, and how its commands are checked.
    // A payment code whose letters begin so needs no charge slip on a single line.
    QStringList SlipNotNeededFor {QStringLiteral("OT"), QStringLiteral("P"), QStringLiteral("D")};
    // A refused check or a failed save gives the total of charges its enabled state back.
    bool RestoresTotalOnRefusal = false;
    // The Save command clears the slip loaded last (CurrentSlipRef, the printout's
    // assessment number) only once a receipt is saved; a refused check or a failed save
    // keeps it for the next try. Otherwise every ended command clears it.
    bool SlipKeptUntilSaved = false;
    // The same for the change: a refused check or a failed save leaves it as it was.
    bool ChangeKeptUntilSaved = false;
    // A saved receipt's change is shown in the change dialog before the reset.
    bool ShowsChangeAfterSave = true;
    // Before the transaction: the receipt-information dialog (else the customer details
    // and the back date are empty), the debit card of a card holder, no item without its
    // revenue.
    bool AsksReceiptInformation = true;
    bool AsksDebitCard = true;
    bool StopsOnItemWithoutRevenue = true;
    // Inside it: the over-deposit refund receipt on the header, the discharge notice paid,
    // the applied temporary receipts cancelled, each line's loyalty shares on its row.
    bool StoresOverDepositRefund = true;
    bool MarksDischargeNotice = true;
    bool AppliesTemporaryReceipts = true;
    bool StoresLineShares = true;
    // The error collection is checked after every command of the save: a warning fails it.
    bool ChecksEveryCommand = false;
    // The header's particulars are the field's (else the lines'), and it names the bank.
    bool HeaderParticularsFromField = false;
    bool HeaderNamesBank = true;
    std::function<QString(const PaymentEntry &screen)> PaymentOf = CashPaymentOf;
    std::function<QString(PaymentEntry &screen, int Row, QString &Particulars)> LineParticulars
            = CashLineParticulars;
    // After the commit, each receipt to its print job.
    std::function<void(PaymentEntry &screen, const SavedReceipt &receipt)> Print
            = PrintCashReceipt;

    // A deposit line without its transaction code stops the save before any dialog.
    bool StopsOnDepositWithoutCode = true;
    // The header marks the receipt as written by hand (ManualOR 1).
    bool HeaderMarksManual = false;
    // A number found taken inside the transaction is replaced by the next free one (else
    // the typed number stays for the cashier to change).
    bool TakesFreshNumberWhenTaken = true;

    // The back date typed in the receipt information goes into the records (else "");
    // read through PaymentEntry::RecordedBackDate().
    bool RecordsBackDate = true;
    // A company payment's rows of amount 0 count toward its receipts' lines too.
    bool CountsEveryLineTowardSplit = false;
    // A receipt closed by a split prints the item ID of its last line (a loyalty
    // deduction's: the card number).
    bool SplitReceiptPrintsLastItemID = false;
};

// One kind's writer: a PaymentLineWriter on the screen.
using LineWriter = std::function<void(PaymentEntry &screen, int Row, const QString &RefNum)>;

// The cash screen's line dispatch (WalkIn as PaymentEntry::DispatchLine) and writers.
PaymentLineKind CashLineDispatch(const PaymentEntry &screen, int Row, bool &WalkIn);
QMap<PaymentLineKind, LineWriter> CashLineWriters();

// Payment codes that begin with Prefix send every line to the writer of Kind.
struct PaymentCodeDispatch
{
    QString Prefix;
    PaymentLineKind Kind;
};

// The item a typed line names (in its print and an "FD" discount): the cash screen's is the
// loyalty card's number or item at a loyalty-card hospital, none elsewhere.
QString CashTypedLineItem(const PaymentEntry &screen, int Row);

struct WriterRules
{
    // The kind of writer a payment line goes to.
    std::function<PaymentLineKind(const PaymentEntry &screen, int Row, bool &WalkIn)> Dispatch
            = CashLineDispatch;
    // The writer of each kind; a kind without one cannot be saved yet.
    QMap<PaymentLineKind, LineWriter> Writers = CashLineWriters();

    // What the line dispatch and the writers of typed and account lines read.
    // The line dispatch by payment code, first match; other codes go by the line.
    QList<PaymentCodeDispatch> CodeKinds {{QStringLiteral("OT"), PaymentLineKind::Deposit},
                                          {QStringLiteral("P"), PaymentLineKind::Deposit},
                                          {QStringLiteral("D"), PaymentLineKind::Deposit},
                                          {QStringLiteral("I"), PaymentLineKind::Bill},
                                          {QStringLiteral("O"), PaymentLineKind::Bill},
                                          {QStringLiteral("L"), PaymentLineKind::Bill},
                                          {QStringLiteral("CO"), PaymentLineKind::Company}};
    // A walk-in's typed items go to the cash-charge writer; a pharmacy line (SourceID "PH")
    // is a cash charge whatever its ID number.
    bool WalkInItemsAreCashCharges = true;
    bool PharmacyLinesAreCashCharges = true;
    // A deposit prints "PARTIAL PAYMENT" unless its code is "DE"; otherwise "DEPOSIT" always.
    bool DepositPrintsItsKind = true;
    // A bill line is one record of its full amount, whatever the patient and the discount,
    // and prints in full.
    bool BillPostsOneRecord = false;
    std::function<QString(const PaymentEntry &screen, int Row)> TypedLineItem = CashTypedLineItem;
    // Value 14 of a line's discount as an out-patient slip (typed and cash-charge lines).
    QString DiscountSlipTaxMark;

    // The writers of loaded slips.
    // A slip's non-fee items print as one line of the slip and every printed line of a
    // loaded slip counts 1; otherwise up to ten detail rows print item by item, with their
    // quantities.
    bool SlipItemsPrintAsTheirSlip = false;
    // The sources whose charge line sends its first department master under the item's
    // own department (an empty source always does).
    QStringList MasterFromItemFor {QStringLiteral("IN"), QStringLiteral("NS"), QStringLiteral("NU"),
                                   QStringLiteral("IC"), QStringLiteral("ER"), QStringLiteral("DR"),
                                   QStringLiteral("OR"), QStringLiteral("PA")};
    // A charge line's item record names the hospital number (value 9) and its slip
    // discount the source (value 17).
    bool ChargeRecordsNameTheirOrigin = true;
    // A charge or package line's stock card takes the item's net; otherwise its gross.
    bool StockCardTakesNet = true;
    // At ZENT a charge line's "FD" discount is posted item by item, not once for the line.
    bool FDDiscountByItemAtZent = true;
    // At NAROF a package line posts no line record and tags its stock cards.
    bool NarofPackageRule = true;
    // A package line's department master goes under the line's source when it has one;
    // otherwise always under the item's own department.
    bool PackageMasterFromSource = false;
    // The hospitals' own rules of a cash charge: PENUX's and JEB's posting code, the
    // discount's printed name at ZUVO, PENUX, JEB and where the default process runs, ZENT's
    // "CO" net, IPU's cash price, OSKEV's VAT-exempt part and line.
    bool CashChargeClientRules = true;
    // A cash charge's discount slip (value 17) and stocked cash-transaction line (value 15)
    // say whether the patient is admitted; an "FD" discount prints under its item.
    bool CashChargeMarksPatientKind = true;
    bool FDDiscountPrintsUnderItsItem = true;
    // A cash charge's department record (stock items' too): the sources keyed by the item's
    // department.
    QStringList CashChargeMasterFromItemFor {
            QStringLiteral("IN"), QStringLiteral("KS"), QStringLiteral("NS"), QStringLiteral("NU"),
            QStringLiteral("IC"), QStringLiteral("ER"), QStringLiteral("DR"), QStringLiteral("OR"),
            QStringLiteral("PI"), QStringLiteral("CU"), QStringLiteral("RR")};
    // A cash charge's items carry their card discounts: the pharmacy card's stock card, and
    // on an itemized print each item's discount, department, card amount, cash price and
    // percent; otherwise no card record and every printed item carries 0 and "".
    bool CashChargeCardDiscounts = true;
    // A cash charge prints item by item only while IsNotAllowORPrintDetailed is off;
    // otherwise the ten-row rule alone decides.
    bool CashChargePrintFollowsDetailSetting = true;

    // A typed line's withholding tax: its paid line, print-buffer row and "WT" printed line.
    bool TypedLineTax = true;
    // A typed line's record carries the line's net as value 16 (else 0).
    bool TypedLineNet = true;
    // A typed or cash-charge line's "FD" discount record names the item (value 3).
    bool FDDiscountNamesItem = true;
    // Value 14 of a typed line's discount record where it is not the cash charge's
    // (DiscountSlipTaxMark).
    std::optional<QString> TypedDiscountTaxMark;

    // An in-patient's bill line, written in full, prints in full too (else less its
    // discount).
    bool PrintsInPatientBillInFull = false;

    // The account writers' records and printed lines.
    // A bill or company line without its code posts under the payment's own ("PY"; "CP"
    // for a lump sum or a company); otherwise its code stays empty.
    bool AccountLinesTakeDefaultCode = true;
    // A bill line's records carry its patient-loyalty flag as value 31.
    bool BillRecordsLoyaltyFlag = true;
    // A bill's one record (an in-patient's, or every bill's with BillPostsOneRecord) names
    // the line's reference as value 18.
    bool BillRecordNamesReference = true;
    // The discount an out-patient's bill takes off the cash side names the payor's room
    // (value 2) as the discount's own record does.
    bool BillDiscountCashSideNamesRoom = false;
    // A bill's professional fee ("FP") prints under its code and item ID; otherwise under
    // the line's reference.
    bool FeeBillPrintsCodeAndItem = false;
    // With ActivateShowCompanyWT a company line's withheld tax prints as a line of its own
    // and its receivable stays gross; otherwise the receivable is net of discount and tax.
    bool CompanyTaxPrintsAsItsOwnLine = true;
};

struct EntryPolicy
{
    QString ScreenName; // the registry's name, also the object name
    QString Caption;
    // The series the screen numbers from when it has no series choice (fraNV hidden).
    SeriesKind Series = SeriesKind::Main;
    NumberSource Number;
    // The payment-code list in order; entries of other hospitals are left out.
    QList<PaymentCodeEntry> PaymentCodes = CashPaymentCodes();
    // The function keys the screen handles itself (Qt::Key codes).
    QList<int> FunctionKeys;
    // Keys that stay the main window's menu shortcuts while this screen is active.
    QList<int> MenuKeys;
    // F9: switches the receipt sequence (closes the entry screens, settings, reopens).
    std::function<void()> SwitchSequence;
    const SlipColumnMap *Columns = &DataEntrySlipColumns();
    EntryRules Entry;
    SaveRules Save;
    WriterRules Writers;
};

// The cash-transaction screen frmDataEntry.
const EntryPolicy &DataEntryPolicy();
