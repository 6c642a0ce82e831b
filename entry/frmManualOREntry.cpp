/*
 * Shapes the payment-entry core into the screen for hand-written receipts by filling one policy
 * with settings, field tables and hook functions. The core works from that policy, and each hook
 * gets the screen itself to act on. The hooks keep nothing of their own: they read and write the
 * screen's fields, the current slip line and the item grid, so what one leaves there is what the
 * next one finds. A hook with a Cancel argument refuses the entry by setting it to true, and
 * otherwise leaves it as it came.
 */
#include "frmManualOREntry.h"

#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "lookups/clsAssess.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "services/clsMain.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace {

// txtIDNum_Validate without the cash screen's checks: the search of the payment code, then
// the patient's bill in the bill field alone; a company gives the line its code.
void findPayorAndBill(PaymentEntry &screen, bool &Cancel)
{
    // The branches go by the first letters of the list text, not by the code. Cash and company
    // texts both begin with C, so the company needs two letters: "CASH TRANS" matches no branch
    // and ends in the last else.
    const QString list = screen.cboPaymentCode->currentText();
    if (list.startsWith(QLatin1Char('P')) || list.startsWith(QLatin1Char('D'))) {
        // Deposits and partial payments are taken from both kinds of patient, and the payment code
        // does not tell which, so the cashier's answer picks the search.
        const bool inpatient
                = ui::MsgBox(QStringLiteral("In Patient Deposit?"), ui::YesNo | ui::Question)
                == ui::Answer::Yes;
        // A failed search does not return here: Cancel is set and the bill field below is still
        // rewritten, so it does not keep the amount of the patient before.
        if (!(inpatient ? screen.SearchInpatientForDeposit() : screen.SearchOutpatient()))
            Cancel = true;
    } else if (list.startsWith(QLatin1Char('I')) || list.startsWith(QLatin1Char('O'))) {
        if (!(list.startsWith(QLatin1Char('I')) ? screen.SearchInpatientForBill()
                                                : screen.SearchOutpatient()))
            Cancel = true;
    } else if (list.left(2) == QLatin1String("CO") || list.startsWith(QLatin1Char('L'))) {
        // The search has to come first, because CompanyClass is read right after it to choose the
        // code: class Q gives PB, any other class CP.
        if (!screen.SearchCompanyByCode()) {
            Cancel = true;
            return;
        }
        screen.txtTransCode->setText(screen.CompanyClass == QLatin1String("Q")
                                             ? QStringLiteral("PB")
                                             : QStringLiteral("CP"));
        // Returns before the bill lookup, which goes by a patient's ID and account number; here
        // the ID field holds a company's code.
        return;
    } else {
        // Cash has no payor to search for: its settings already put CASH in the ID and name
        // fields. The bill field and Cancel stay untouched.
        return;
    }
    // Also after a search that found nobody.
    screen.txtTotalHospbill->setText(
            db::DisplayText(db::Currency::FromTextOrZero(MainQueries().GetPatientHospitalBill(
                    screen.txtIDNum->text(), screen.txtAccountNum->text()))));
}

// Short names for the FieldSetting makers, so that the payment code tables below read as plain
// lists of field and setting.
constexpr auto Enable = &FieldSetting::Enable;
constexpr auto EnableCleared = &FieldSetting::EnableCleared;
constexpr auto Text = &FieldSetting::WithText;

// A company payment's line is the patient's bill ("HB", its amount typed) or a doctor's fee
// picked from the patient's fees ("MD"), its tax already withheld.
void companyLineCodes(PaymentEntry &screen, bool &Cancel)
{
    // Blanks around the code are dropped, but the comparison is exact, so "hb" in small letters
    // gets the message.
    const QString typed = db::TrimBlanks(screen.txtTransCode->text());
    if (typed == QLatin1String("HB")) {
        // HB is only what the cashier types; the line goes on under CP. It has no item, so the
        // item field is emptied and closed, and the focus moves to the amount.
        screen.txtTransCode->setText(QStringLiteral("CP"));
        screen.txtItemCode->clear();
        screen.txtItemCode->setEnabled(false);
        screen.txtGrossAmount->setEnabled(true);
        screen.txtGrossAmount->setFocus();
        return;
    }
    if (typed != QLatin1String("MD")) {
        ui::MsgBox(QStringLiteral("Please type HB for Hospital Bill or MD for Professional Fee."),
                   ui::Critical);
        Cancel = true;
        return;
    }
    // On success the fee's amount, description and item are read from the current line further
    // down, so nothing may be copied to the fields before this call has returned true.
    if (!screen.LoadPickedFee(db::TrimBlanks(screen.txtChargeSlip->text()))) {
        // Nothing picked empties the code; a pick no longer on file leaves it.
        screen.txtTransCode->setEnabled(true);
        // ResultCode tells the two failures apart: it is empty when the cashier left the list
        // without a choice, and filled when the chosen fee could not be loaded.
        if (screen.AssessPicker->ResultCode.isEmpty())
            screen.txtTransCode->clear();
        // The list had taken the focus; the refusal keeps it here.
        screen.txtTransCode->setFocus();
        Cancel = true;
        return;
    }
    const int row = screen.CurrentLine;
    // The fee enters both the gross and the net field with the same amount, so a fee of 5000
    // starts as 5000 in each.
    const QString gross = screen.LineText(row, slip::Amount);
    screen.txtAccountCode->setText(QStringLiteral("8"));
    // MD is replaced by FP before the line's code is written, since that is copied from this field
    // a few lines down; in the other order the line would keep MD.
    screen.txtTransCode->setText(QStringLiteral("FP"));
    screen.RevenueAccountCode = QStringLiteral("P");
    screen.txtGrossAmount->setText(gross);
    screen.txtNetAmount->setText(gross);
    screen.txtParticulars->setText(screen.LineText(row, slip::Description));
    screen.txtItemCode->setText(screen.LineText(row, slip::ItemID));
    screen.SetLineText(row, slip::Reference, screen.txtChargeSlip->text());
    screen.SetLineText(row, slip::Code, screen.txtTransCode->text());
    screen.txtWTax->setEnabled(true);
    screen.SetLineText(row, slip::FeeTaxMark, QStringLiteral("Y"));
    screen.SetLineText(row, slip::FeeMark2, QStringLiteral("Y"));
    // The item belongs to the picked fee and is closed to typing, while amount, particulars and
    // tax stay open to change.
    screen.txtItemCode->setEnabled(false);
    screen.txtGrossAmount->setEnabled(true);
    screen.txtParticulars->setEnabled(true);
    bool kept = false;
    // The fields were filled by code, so the particulars check is run by hand to take the text
    // into the line. Its verdict in kept is dropped on purpose: it must not cancel the code just
    // accepted.
    screen.txtParticulars_Validate(kept);
}

// A line amount: at BEXUT a hospital bill's amount no larger than the bill; a credit
// revenue's amount negative on a cash transaction.
void itemAmountChecks(PaymentEntry &screen, const QString &text, bool &Cancel)
{
    const RuntimeState &st = State();
    // All three conditions must hold for a refusal. An amount equal to the bill passes: with a
    // bill of 500, 500 is accepted and 501 is refused.
    if (st.ClientName == QLatin1String("BEXUT")
        && screen.txtChargeSlip->text() == QLatin1String("HB")
        && Module1::NumberOrZero(screen.txtTotalHospbill->text()) < Module1::NumberOrZero(text)) {
        ui::MsgBox(QStringLiteral("AMOUNT entered is greater than TOTAL HOSPITAL BILL."),
                   ui::Critical, QStringLiteral("Warning!"));
        Cancel = true;
        // Leaves before the line is written, so a refused amount never replaces the one the line
        // already holds.
        return;
    }
    const int row = screen.CurrentLine;
    // Both tests are needed: a credit revenue keeps its sign under the other payment codes. On a
    // cash transaction, 250 typed for a credit line is stored as -250.
    const bool credit = screen.PaymentCode() == QLatin1String("CA")
            && screen.LineText(row, slip::DrCr) == QLatin1String("C");
    screen.SetLineText(row, slip::Amount, credit ? lineamount::Negated(text) : text);
    // Loyalty gets the amount as typed, not the negated one stored in the line.
    if (st.IsLoyaltyCard)
        screen.SetTypedLineLoyalty(row, text);
}

// A discount type picked: the line's discount by the percent or by the type's classification,
// the type kept with the line, the typed discount applied; Enter opens the percent and the
// discount for a type only.
void discountTypePicked(PaymentEntry &screen, bool byEnter)
{
    // The type's own change handling runs first, so that the typed discount is applied to a line
    // that already carries the new type.
    screen.cboClass_Change();
    screen.ApplyTypedDiscount();
    if (!byEnter)
        return;
    // Enter on an empty type closes both fields again, so neither can be typed in without a type.
    // A pick made without Enter leaves them as they were.
    const bool type = !screen.cboClass->currentText().isEmpty();
    screen.txtPercent->setEnabled(type);
    screen.txtTotalDiscount->setEnabled(type);
}

// A line's discount by its whole percent: a typed line's amount times the percent; a loaded
// line item by item (a doctor's none, a pharmacy slip's as assessed, a senior's its own
// value, else the percent of the item), each written to its row; always to the cent.
db::Currency lineDiscount(PaymentEntry &screen, const QString &code, qint16 row)
{
    const QString percentText = screen.LineText(row, slip::Percent);
    // The percent is rounded to a whole number before use, halves going to the even neighbour:
    // 12.5 counts as 12, 13.5 as 14, so the rates are 0.12 and 0.14. A text that is no number
    // gives a rate of 0, and so no percent discount.
    const double rate
            = (Module1::IsNumeric(percentText) ? std::nearbyint(Module1::NumberOrZero(percentText))
                                               : 0)
            * 0.01;
    // A line without the star was typed and has no rows in the item grid, so its own amount is the
    // base: 1000 at 12 percent gives 120.
    if (screen.LineText(row, slip::Marker) != QLatin1String("*"))
        return lineamount::CentsHalfEven(lineamount::Money(screen.LineText(row, slip::Amount))
                                         * rate);
    // The line's own slip: one loaded from the payor field is in before the slip field
    // takes its number.
    const QString reference = screen.LineText(row, slip::Reference);
    // Decided once for the whole line, because the loop only takes items whose slip equals this
    // reference.
    const bool pharmacy = reference.startsWith(QLatin1String("PH"));
    FlexGrid *items = screen.grdPentry;
    db::Currency sum;
    // Starts below the heading row. The grid can hold items of several slips, so every row is
    // compared and those of other slips keep their discounts.
    for (int r = 1; r < items->Rows(); ++r) {
        if (items->GetText(r, pentry::SlipRef) != reference)
            continue;
        db::Currency item;
        // The order of the cases matters: a doctor's item is tested first and gets nothing, even
        // under CF or on a pharmacy slip, and CF in turn goes before the pharmacy's assessed
        // discount.
        if (items->GetText(r, pentry::DeptCode) == QLatin1String("MD")) {
            item = db::Currency();
        } else if (code == QLatin1String("CF")) {
            // CF ignores the percent altogether and takes the value each item already carries,
            // rounded to the cent.
            item = lineamount::CentsHalfEven(
                    lineamount::Money(items->GetText(r, pentry::DiscountValue)));
        } else if (pharmacy) {
            // The discount was settled when the slip was assessed, so it is read from there, one
            // query for each item, and the typed percent plays no part. An item with no assessment
            // row gets zero.
            const db::Recordset rs = shell::LoginConnection().OpenRecordset(
                    QStringLiteral(
                            "SELECT Discount FROM billing..tbcashassessment WHERE refnum = ? "
                            "AND ItemID = ?"),
                    {reference, items->GetText(r, pentry::ItemCode)});
            item = rs.Eof() ? db::Currency()
                            : db::Currency::FromDouble(rs.Number(QStringLiteral("Discount")));
        } else {
            // The percent is taken of the item's gross, not of the line's amount: at 20 percent an
            // item of 350 gives 70.
            const double gross = Module1::NumberOrZero(items->GetText(r, pentry::GrossAmount));
            item = db::Currency::FromTextOrZero(db::AmountText(rate * gross));
        }
        // Zero is written too, so a discount left from an earlier type or percent does not stay in
        // the row when the line is worked out again.
        items->SetText(r, pentry::DiscountAmount, item.Amount());
        sum += item;
    }
    // Only the CF items are rounded to the cent one by one above, so the sum is rounded once more
    // to give the line whole cents.
    return lineamount::CentsHalfEven(sum);
}

// Each entry joins a list text, a two-letter code, a key letter and the field settings for that
// choice. The texts are more than captions: findPayorAndBill picks its search by how they begin,
// so rewording one can change which search runs.
QList<PaymentCodeEntry> paymentCodes()
{
    // Both the ID and the name are fixed to CASH and the ID is closed, as there is no payor to
    // find. The transaction code and item stay open, because the cashier types these lines.
    const QList<FieldSetting> cash {Text("txtIDNum", QStringLiteral("CASH")),
                                    Enable("txtIDNum", false),
                                    EnableCleared("txtAccountNum", false),
                                    Text("txtPatientName", QStringLiteral("CASH")),
                                    EnableCleared("txtTransCode", true),
                                    Enable("txtTotalDiscount", true),
                                    Enable("cmdNext", true),
                                    Enable("txtItemCode", true)};
    // Shared by deposits and partial payments, so a change here affects both. Slip, codes, item,
    // discounts and the Next button are all closed: the money goes to the patient's account, not
    // to single charges.
    const QList<FieldSetting> deposit {EnableCleared("txtIDNum", true),
                                       EnableCleared("txtAccountNum", true),
                                       Enable("txtPatientName", false),
                                       EnableCleared("txtChargeSlip", false),
                                       EnableCleared("txtAccountCode", false),
                                       EnableCleared("txtTransCode", false),
                                       Text("txtParticulars", QString()),
                                       Enable("fraDiscounts", false),
                                       Enable("cboClass", false),
                                       Enable("txtTotalDiscount", false),
                                       Enable("cmdNext", false),
                                       Enable("txtItemCode", false)};
    // The in-patient's bill takes no discount, the out-patient's does.
    const auto bill = [](bool discounts) {
        // The flag only moves the three discount settings; whatever else is set here holds for
        // both kinds of bill.
        return QList<FieldSetting> {
                EnableCleared("txtIDNum", true), EnableCleared("txtAccountNum", false),
                Text("txtTransCode", QString()), Enable("fraDiscounts", discounts),
                Enable("cboClass", discounts),   Enable("txtTotalDiscount", discounts),
                Enable("cmdNext", true),         Enable("txtItemCode", false)};
    };
    // Two fields change meaning here, so their labels change with them: the ID takes a company's
    // code and the slip field an admission number. The transaction code starts empty and closed,
    // and findPayorAndBill fills it once the company is known.
    const QList<FieldSetting> company {EnableCleared("txtIDNum", true),
                                       EnableCleared("txtTransCode", false),
                                       Enable("cboClass", true),
                                       Enable("txtTotalDiscount", true),
                                       Enable("cmdNext", true),
                                       Enable("txtItemCode", false),
                                       Enable("txtGrossAmount", true),
                                       Enable("txtWTax", true),
                                       Text("lblIDNum", QStringLiteral("Company Code")),
                                       Text("lblChargeSlip", QStringLiteral("Admission No."))};
    // One sum for many patients, so the particulars are a fixed text and there is no next line,
    // item or discount; only the amount is left to enter. The entry has no key letter and can be
    // chosen from the list alone.
    const QList<FieldSetting> lumpsum {EnableCleared("txtIDNum", true),
                                       EnableCleared("txtAccountNum", true),
                                       Enable("txtPatientName", false),
                                       Enable("txtChargeSlip", false),
                                       EnableCleared("txtTransCode", false),
                                       Text("txtParticulars", QStringLiteral("VARIOUS PATIENTS")),
                                       Enable("fraDiscounts", false),
                                       Enable("cboClass", false),
                                       Enable("txtTotalDiscount", false),
                                       Enable("cmdNext", false),
                                       Enable("txtItemCode", false),
                                       Enable("txtGrossAmount", true),
                                       Text("lblIDNum", QStringLiteral("Company Code"))};
    // The tab strip stays on the page it shows.
    return {
            {QStringLiteral("CASH TRANS"), QStringLiteral("CA"), QLatin1Char('C'), {}, cash, -1},
            {QStringLiteral("DEPOSIT"), QStringLiteral("DE"), QLatin1Char('D'), {}, deposit, -1},
            {QStringLiteral("PARTIAL PAYMENT"),
             QStringLiteral("PA"),
             QLatin1Char('P'),
             {},
             deposit,
             -1},
            {QStringLiteral("INPATIENT-BILL"),
             QStringLiteral("IN"),
             QLatin1Char('I'),
             {},
             bill(false),
             -1},
            {QStringLiteral("OPD-BILL"),
             QStringLiteral("OP"),
             QLatin1Char('O'),
             {},
             bill(true),
             -1},
            {QStringLiteral("COMPANY PAYMENT"),
             QStringLiteral("CO"),
             QLatin1Char('V'),
             {},
             company,
             -1},
            {QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("LU"), QChar(), {}, lumpsum, -1},
    };
}

} // namespace

// The policy is built on the first call and the same object is returned from then on, so every
// manual receipt screen opened in a run shares it.
const EntryPolicy &ManualOREntryPolicy()
{
    static const EntryPolicy policy = [] {
        EntryPolicy p;
        p.ScreenName = QStringLiteral("frmManualOREntry");
        p.Caption = QStringLiteral("Manual OR Data Entry");
        p.Series = SeriesKind::Manual;
        p.PaymentCodes = paymentCodes();
        p.MenuKeys = {Qt::Key_F6, Qt::Key_F12};
        p.Columns = &ManualORSlipColumns();
        p.Save = ManualSaveRules();
        p.Writers = ManualWriterRules();
        // A reference into p, as slips is below: the settings land in the policy itself, where a
        // copy would lose them.
        EntryRules &e = p.Entry;
        e.NumberCaption = QStringLiteral("Manual OR #");
        // A booklet number without its counter keeps only its digits part.
        e.RefusesNumberOutsideSeries = true;
        // Begins with a blank because the save's number check puts the typed number in front of
        // it, as in "123 is not a valid receipt."
        e.NumberOutsideSeriesText = QStringLiteral(" is not a valid receipt. It should start "
                                                   "with OR.");
        e.ChargeSlipEntry = ManualChargeSlipEntry;
        e.ChargeSlipUpperCasedOnFocus = false;
        SlipRules &slips = e.Slips;
        slips.ChecksPharmacyDiscount = false;
        slips.RefusesChargePatientSlips = false;
        slips.TakesDiscountSlips = false;
        slips.ManualSlipClearsLines = false;
        slips.AssessmentBringsExtras = false;
        slips.PlainAssessmentPackageClosesDiscount = true;
        slips.PlainAssessmentTakesPharmacyDiscount = true;
        slips.AssessmentNumberTrimmed = false;
        slips.ChargeSlipSumsLoyalty = false;
        slips.PayeeTakenClosesDiscount = false;
        slips.SlipLineCaptionsAdmission = false;
        slips.FurdilZYSlipKeepsAmountOpen = false;
        slips.LineTakesSlipItemID = false;
        slips.MarksMDRPItems = false;
        slips.PayorKeptKeepsIDNum = false;
        slips.SlipFieldTakesCodeKeys = false;
        slips.EmptySlipGoesToBankAtIPU = false;
        slips.PayorPickerEmptiesPayor = true;
        // Controls are named by text here, so the compiler does not notice when one is renamed;
        // the entry has to be changed along with it.
        e.Hidden = {QStringLiteral("Frame5"),
                    QStringLiteral("fraNV"),
                    QStringLiteral("Frame4"),
                    QStringLiteral("txtQty"),
                    QStringLiteral("cboBank"),
                    QStringLiteral("lblBank"),
                    QStringLiteral("frmPerItemDiscount"),
                    QStringLiteral("lblMDRP")};
        // The letters repeat the keys given in paymentCodes and must be kept in step with them.
        // The company lump sum has no key and is therefore not listed.
        e.PaymentCodeHint = QStringLiteral(
                "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - "
                "Bills | [O] Outpatient - Bills | [V] Company Payment");
        e.PaymentCodeFirst = {};
        e.Captions = {Text("lblItemCode", QStringLiteral("Item Code")),
                      Text("cmdEdit", QStringLiteral("&Edit Line")),
                      Text("cmdRemove", QStringLiteral("&Remove Line")),
                      Text("cmdRemoveDetail", QStringLiteral("&Remove Line"))};
        e.KeysIgnoredOnButtons = true;
        e.FirstSlipsTab = 0;
        e.DiscountHeaderAtDefaultProcess = false;
        e.ListsInactiveCards = true;
        e.ExtraSetUp = nullptr;
        // Fields not named here keep the defaults of their type.
        e.ResetKeeps = {.CurrentSlip = true, .DiscountList = true, .Change = true};
        e.ResetEnablesAccountNum = true;
        // Takes the place of the cash screen's checks on leaving the ID field.
        e.PatientFoundSteps = findPayorAndBill;
        e.OtherInfoRule = OtherInfoAccount::AsOnFile;
        e.CompanyBillByHospNum = true;
        e.PayorLeaveRules = false;
        e.Lines.NextStopsOnItem = nullptr;
        e.Lines.ClearClosesCodes = true;
        e.Lines.RemoveDetailRefillsCash = false;
        e.AcceptsTenderedBelowCash = true;
        e.CompanyLineCodes = companyLineCodes;
        e.MarksLoyaltyRevenue = true;
        e.DoctorTaxFromTable = true;
        e.ItemAmountChecks = itemAmountChecks;
        e.TaxOffNetOnlyOnCompany = true;
        e.DiscountTypeRule = discountTypePicked;
        e.SelectsDiscountTypeByWholeText = true;
        // Goes together with lineDiscount, which also rounds the percent to a whole number; the
        // two have to agree, or the percent shown would not be the one applied.
        e.Discounts.PercentTakenWhole = true;
        e.Discounts.LineDiscount = lineDiscount;
        e.Discounts.ClassificationForPharmacyOnly = false;
        return p;
    }();
    return policy;
}

// The core is given the shared policy, which stays in place for the rest of the run and so
// outlives the screen.
frmManualOREntry::frmManualOREntry(QWidget *parent)
    : PaymentEntry(ManualOREntryPolicy(), parent)
{
}
