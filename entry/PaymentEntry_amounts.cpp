// The amounts of a typed line (item amount, sub-total, particulars), the clearing of the
// line fields, and the line's net and the total of charges.
#include "PaymentEntry.h"

#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

// The text passes through a double on its way to Currency, so typed amounts are checked with
// FitsCurrency before they are relied on.
db::Currency lineamount::Money(const QString &text)
{
    return db::Currency::FromDouble(Module1::NumberOrZero(text));
}

// Rounds to cents before changing the sign, and returns plain text for the grid. A negative amount
// comes back positive.
QString lineamount::Negated(const QString &text)
{
    return (-Money(text).RoundedToCents()).Plain();
}

// Reads the number at the front of a text and ignores what follows: 12.5% gives 12.5, .5x gives
// 0.5 and 1,250 gives 1, as the comma ends the match. Text that starts with no number gives 0.
double lineamount::LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

// Currency keeps four decimals in a 64-bit integer. The limit times 10000 is 9223372036854770000,
// just under the largest such integer, 9223372036854775807, so a value that passes cannot
// overflow.
bool lineamount::FitsCurrency(const QString &text)
{
    return Module1::IsNumeric(text) && std::abs(Module1::NumberOrZero(text)) < 922337203685477.0;
}

// Rounds to the nearest cent and sends exact halves to the even cent. Raw 12350 is 1.2350: 123
// cents with 50 left, odd, so it becomes 1.24. Raw 12450 is 124 cents with 50 left, already even,
// so it also gives 1.24.
db::Currency lineamount::CentsHalfEven(db::Currency value)
{
    const std::int64_t raw = value.Raw();
    std::int64_t cents = raw / 100;
    const std::int64_t rest = raw % 100; // same sign as raw
    // The oddness test compares with zero and not with 1, because in C++ the remainder of a
    // negative odd number is -1.
    if (rest > 50 || (rest == 50 && cents % 2 != 0))
        ++cents;
    else if (rest < -50 || (rest == -50 && cents % 2 != 0))
        --cents;
    return db::Currency::FromRaw(cents * 100);
}

namespace {

using lineamount::Money;
using lineamount::Negated;

} // namespace

QString PaymentEntry::PaymentCode() const
{
    return cboPaymentCode->currentText().left(2);
}

// Takes a slip constant, not a grid column; SlipCol translates it, and a negative result counts as
// a column the grid lacks. Such a column, or a row outside the grid, reads as empty text, so
// callers need no bounds check.
QString PaymentEntry::LineText(int row, int column) const
{
    const int at = SlipCol(column);
    return at < 0 || row < 0 || row >= grdSlips->Rows() ? QString() : grdSlips->GetText(row, at);
}

// Writes outside the grid are dropped silently, matching LineText, which would read them as empty.
void PaymentEntry::SetLineText(int row, int column, const QString &text)
{
    const int at = SlipCol(column);
    if (at >= 0 && row >= 0 && row < grdSlips->Rows())
        grdSlips->SetText(row, at, text);
}

namespace {

// Total-payment codes: the amount typed is the whole payment.
bool isTotalPayment(const PaymentEntry &screen)
{
    const QString paymentText = screen.cboPaymentCode->currentText();
    // Codes starting with L are entered line by line only when both the runtime setting and the
    // screen's policy say so; otherwise their amount is the whole payment.
    const bool lumpSumLines = State().IsAllowLumpsumSeparate
            && screen.Policy().Entry.Lines.LumpSumFollowsSeparateSetting;
    return paymentText.startsWith(QLatin1Char('D')) || paymentText.startsWith(QLatin1Char('P'))
            || paymentText.startsWith(QLatin1String("OT"))
            || (paymentText.startsWith(QLatin1Char('L')) && !lumpSumLines);
}

} // namespace

// Carries unfinished typing into the grid and totals, so it raises no messages; refusing an amount
// is left to txtGrossAmount_Validate.
void PaymentEntry::txtGrossAmount_Change()
{
    const QString text = txtGrossAmount->text();
    const QString code = PaymentCode();
    const int row = CurrentLine;
    const TypedLineRules &rules = m_policy.Entry.Lines;
    // Only a line marked C changes sign; a debit or unmarked line keeps the text as typed.
    auto signedText = [&](int line) {
        return LineText(line, slip::DrCr) == QLatin1String("C") ? Negated(text) : text;
    };
    if (IsWalkInItems) {
        if (row == 1)
            SetLineText(1, slip::Amount, signedText(1));
        // WalkInNet leaves out the current row because the grid may still hold its former amount.
        // With items of 100 and 50 and no discounts, typing 70 over the second shows a total of 70
        // + 100 = 170.
        txtNetAmount->setText(db::DisplayText(Money(text)));
        // The other items and the one being typed.
        txtTotalAmount->setText(db::DisplayText(Money(text) + WalkInNet(row)));
    } else if (rules.CreditAmountNegatedFor.contains(code)) {
        SetLineText(row, slip::Amount, signedText(row));
    } else {
        SetLineText(row, slip::Amount, text);
        // PA is a total payment too, but its net and total wait until the field is validated.
        if (rules.AmountChangeShowsTotal && isTotalPayment(*this) && code != QLatin1String("PA")) {
            txtNetAmount->setText(text);
            txtTotalAmount->setText(text);
        }
    }
    // Later items of a walk-in have no slip line of their own, so only the first can carry loyalty
    // amounts.
    if (HoldsLoyalty() && (!IsWalkInItems || row == 1)) {
        SetLineText(row, slip::Amount, text);
        SetTypedLineLoyalty(row, text);
    }
}

namespace {

// A typed line's amount while the loyalty card is on: shown as money and, on a line of its
// own, counted toward the points its flags earn.
void takeLoyaltyAmount(PaymentEntry &screen, int row, const QString &text)
{
    if (!screen.HoldsLoyalty() || (screen.IsWalkInItems && row != 1))
        return;
    // The grid takes the formatted amount first and the box copies it back, so the line, the box
    // and the loyalty amount share one text.
    screen.SetLineText(row, slip::Amount, db::DisplayText(Money(text)));
    screen.txtGrossAmount->setText(screen.LineText(row, slip::Amount));
    screen.SetTypedLineLoyalty(row, screen.txtGrossAmount->text());
}

} // namespace

// A total payment has no further line fields to fill, so the focus jumps to the cash, unless that
// box is disabled.
void PaymentEntry::txtGrossAmount_LostFocus()
{
    if (isTotalPayment(*this) && txtCashAmount->isEnabled())
        txtCashAmount->setFocus();
}

// A total payment fills amount and net alike and ends there. A line amount goes through the
// policy's own rules and then RecomputeLine, which takes off discount and tax.
void PaymentEntry::txtGrossAmount_Validate(bool &Cancel)
{
    const QString text = txtGrossAmount->text();
    const QString code = PaymentCode();
    const int row = CurrentLine;

    if (isTotalPayment(*this)) {
        // Checked before the conversion to Currency, since text that is not a number or is too
        // large has no usable money value.
        if (!lineamount::FitsCurrency(text)) {
            ui::MsgBox(QStringLiteral("Invalid entry for Total Payment."), ui::Exclamation);
            Cancel = true;
            return;
        }
        if (Module1::NumberOrZero(text) <= 0) {
            ui::MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."),
                       ui::Exclamation);
            Cancel = true;
            return;
        }
        const QString amount = db::DisplayText(Money(text));
        txtTotalAmount->setText(amount);
        txtNetAmount->setText(amount);
        txtChange->clear();
        // Codes starting with L update only the totals on the screen; no slip line is written for
        // them here.
        if (code.startsWith(QLatin1Char('L')))
            return;
        const QString total = txtTotalAmount->text();
        SetLineText(row, slip::Amount, total);
        SetLineText(row, slip::Net, total);
        if (HoldsLoyalty())
            SetTypedLineLoyalty(row, total);
        return;
    }

    if (!lineamount::FitsCurrency(text)) {
        ui::MsgBox(QStringLiteral("Amount entered is not a valid number."), ui::Exclamation);
        Cancel = true;
        return;
    }
    if (Module1::NumberOrZero(text) <= 0) {
        ui::MsgBox(QStringLiteral("Amount must not be equal or less than zero."));
        Cancel = true;
        return;
    }
    // Either the sign rule of txtGrossAmount_Change is applied again, or the screen's
    // ItemAmountChecks takes over; that function also writes the line and may set Cancel.
    if (m_policy.Entry.Lines.AmountLeaveRepeatsChange) {
        const bool credit = LineText(row, slip::DrCr) == QLatin1String("C");
        const bool negated = credit && m_policy.Entry.Lines.CreditAmountNegatedFor.contains(code);
        SetLineText(row, slip::Amount, negated ? Negated(text) : text);
        takeLoyaltyAmount(*this, row, text);
    } else {
        m_policy.Entry.ItemAmountChecks(*this, text, Cancel);
    }
    // Runs whether or not the checks set Cancel, so net and total follow what the grid now holds.
    RecomputeLine(qint16(row));
}

// Has the signature that txtGrossAmount_Validate calls through the policy, after it has
// established that the text is a positive number that fits. Hence the sign here comes from the
// line's C mark alone.
void CashItemAmountChecks(PaymentEntry &screen, const QString &text, bool &Cancel)
{
    const RuntimeState &st = State();
    const QString code = screen.PaymentCode();
    const int row = screen.CurrentLine;
    const bool credit = screen.LineText(row, slip::DrCr) == QLatin1String("C");
    if (code == QLatin1String("CA")) {
        if (!screen.IsWalkInItems) {
            // The setting is tested first, so the revenue group is queried only where multiple
            // discounts are on. In that case a credit is stored negative; otherwise it stays
            // positive.
            if (st.ActivateCashierMultipleDiscount == 1 && screen.IsRevenueGroupD())
                screen.SetLineText(row, slip::Amount, credit ? Negated(text) : text);
            else
                screen.SetLineText(row, slip::Amount,
                                   credit ? db::PlainText(Module1::NumberOrZero(text)) : text);
        } else if (row == 1) {
            screen.SetLineText(1, slip::Amount, credit ? Negated(text) : text);
        }
    } else if (code == QLatin1String("IN")) {
        // Both sides are rounded to cents so that a smaller fraction raises no question: against a
        // bill of 5000.00, 5000.004 passes and 5000.01 asks. This branch only checks and writes no
        // slip amount.
        const db::Currency amount = Money(text).RoundedToCents();
        const db::Currency bill = Money(screen.PatientBillOnly).RoundedToCents();
        // More than the bill may be confirmed, with No as the default answer, while a zero bill is
        // refused outright.
        if (!bill.IsZero() && amount > bill) {
            if (ui::MsgBox(QStringLiteral("The amount entered is greater than the total Hospital "
                                          "Bill. Are you sure you want to proceed?"),
                           ui::YesNo | ui::Question | ui::DefaultButton2,
                           QStringLiteral("Verification"))
                != ui::Answer::Yes)
                Cancel = true;
        } else if (bill.IsZero()) {
            ui::MsgBox(QStringLiteral("The Total Hospital Bill is zero. Please validate your "
                                      "entry before proceeding."),
                       ui::Critical, QStringLiteral("Important!"));
            Cancel = true;
        }
    } else {
        // On LU, a credit line with CD or WT stores 200 as a negative amount; with another
        // transaction code the same 200 stays positive.
        const QString trans = db::TrimBlanks(screen.txtTransCode->text());
        const bool lumpCredit = code == QLatin1String("LU")
                && (trans == QLatin1String("CD") || trans == QLatin1String("WT"));
        screen.SetLineText(row, slip::Amount, lumpCredit && credit ? Negated(text) : text);
    }
    takeLoyaltyAmount(screen, row, text);
}

// Lines with a marker are left alone. The two flags work independently, and an unset flag empties
// its amount so that no earlier value remains: with only the Px flag at Y, 500 gives Px 500 and Dr
// empty.
void PaymentEntry::SetTypedLineLoyalty(int Row, const QString &Amount)
{
    if (!LineText(Row, slip::Marker).isEmpty())
        return;
    const bool px = LineText(Row, slip::PxLoyaltyFlag) == QLatin1String("Y");
    const bool dr = LineText(Row, slip::DrLoyaltyFlag) == QLatin1String("Y");
    SetLineText(Row, slip::PxLoyaltyAmount, px ? Amount : QString());
    SetLineText(Row, slip::DrLoyaltyAmount, dr ? Amount : QString());
}

void PaymentEntry::txtNetAmount_Change()
{
    // On a walk-in CurrentLine counts items in grdPentry, so using it as a row of grdSlips would
    // hit the wrong line.
    if (!IsWalkInItems)
        SetLineText(CurrentLine, slip::Net, txtNetAmount->text());
}

void PaymentEntry::txtParticulars_Change()
{
    const QString text = txtParticulars->text();
    if (IsWalkInItems) {
        // The single slip line is described by the patient's name, while each item's own text goes
        // to its row in grdPentry. Row 0 is excluded there, as item rows start at 1.
        if (CurrentLine == 1)
            SetLineText(1, slip::Description, txtPatientName->text());
        if (CurrentLine > 0 && CurrentLine < grdPentry->Rows())
            grdPentry->SetText(CurrentLine, pentry::Description, text);
    } else {
        SetLineText(CurrentLine, slip::Description, text);
    }
}

// Never refuses the entry. Besides the description it stores the account code, so both are on the
// line when the field is left.
void PaymentEntry::txtParticulars_Validate(bool &)
{
    if (IsWalkInItems && CurrentLine > 1)
        return;
    SetLineText(CurrentLine, slip::Description, txtParticulars->text());
    SetLineText(CurrentLine, slip::AccountCode, txtAccountCode->text());
}

// Empties the boxes for the next line. ClearClosesCodes chooses between locking the transaction
// code until it is opened again and leaving it ready for typing.
void PaymentEntry::ClearLineEntry()
{
    const bool closes = m_policy.Entry.Lines.ClearClosesCodes;
    if (closes)
        txtChargeSlip->clear();
    for (QLineEdit *box :
         {txtAccountCode, txtTransCode, txtItemCode, txtWTax, txtParticulars, txtGrossAmount})
        box->clear();
    txtTransCode->setEnabled(!closes);
    if (!closes)
        txtItemCode->setEnabled(true);
    // The amount stays locked after clearing, except on a walk-in whose codes are left open.
    txtGrossAmount->setEnabled(!closes && IsWalkInItems);
    for (QLineEdit *box : {txtPercent, txtTotalDiscount, txtNetAmount})
        box->clear();
    cboClass->setCurrentIndex(0);
    cboClass->setEnabled(true);
    if (closes) {
        // On codes starting with L the closing variant leaves the focus where it is.
        if (!PaymentCode().startsWith(QLatin1Char('L')))
            txtChargeSlip->setFocus();
    } else if (!PaymentCode().startsWith(QLatin1Char('L')) && !IsWalkInItems) {
        txtChargeSlip->setFocus();
        txtChargeSlip->clear();
    } else {
        // Walk-ins and codes starting with L keep their slip text, such as the CASH set by
        // SetCashPayor, and go straight to the transaction code.
        txtTransCode->setFocus();
    }
    // The class belongs to the company of the finished line; if it stayed, the next account code
    // could be given PB for another company.
    CompanyClass.clear();
}

// Unlike ClearLineEntry, this keeps the transaction code and the slip text, enables the
// transaction code regardless of policy and locks the amount even on a walk-in.
void PaymentEntry::ClearLineEntryAfterFee()
{
    for (QLineEdit *box : {txtAccountCode, txtItemCode, txtWTax, txtParticulars, txtGrossAmount})
        box->clear();
    txtGrossAmount->setEnabled(false);
    for (QLineEdit *box : {txtPercent, txtTotalDiscount, txtNetAmount})
        box->clear();
    cboClass->setCurrentIndex(0);
    cboClass->setEnabled(true);
    if (!PaymentCode().startsWith(QLatin1Char('L')))
        txtChargeSlip->setFocus();
    CompanyClass.clear();
    txtTransCode->setEnabled(true);
}

// Only the existence of a row matters: true when the transaction code now on the screen is listed
// with LGRP D.
bool PaymentEntry::IsRevenueGroupD()
{
    return !shell::CommonConnection()
                    .OpenRecordset(QStringLiteral("select * from BUILD_FILE..tbcorevenuecode "
                                                  "where revenueid = ? and LGRP = 'D'"),
                                   {txtTransCode->text()})
                    .Eof();
}

// Works in two passes: first the net of the given line, or of the walk-in item in the boxes, then
// the total over all lines. The total is built from amounts, discounts and taxes rather than from
// stored nets.
void PaymentEntry::RecomputeLine(qint16 Row)
{
    const RuntimeState &st = State();
    const bool company = PaymentCode() == QLatin1String("CO");
    const bool zent
            = !m_policy.Entry.TaxOffNetOnlyOnCompany && st.ClientName == QLatin1String("ZENT");
    auto taxCode = [](const QString &trans) {
        return trans == QLatin1String("CR") || trans == QLatin1String("28");
    };
    // Company payments take off the tax on every transaction code; elsewhere it needs the ZENT
    // setting and one of the two tax codes.
    auto withholds = [&](const QString &trans) { return company || (zent && taxCode(trans)); };

    if (IsWalkInItems) {
        const db::Currency net = Money(txtGrossAmount->text())
                - (Money(txtTotalDiscount->text()) + Money(txtWTax->text()));
        // The item's net comes from the boxes, since row 1 of the slip grid stands for the whole
        // walk-in.
        txtNetAmount->setText(db::DisplayText(net));
    } else if (!LineText(Row, slip::Reference).isEmpty()) {
        const QString trans = db::TrimBlanks(txtTransCode->text());
        // With this policy the line's net looks at the transaction code alone, even on a company
        // payment, while the total below keeps the wider test.
        const bool lineWithholds = zent && m_policy.Entry.ZentLineNetFollowsCodeAlone
                ? taxCode(trans)
                : withholds(trans);
        const db::Currency tax = lineWithholds ? Money(LineText(Row, slip::WTax)) : db::Currency();
        // An amount of 1000 with a discount of 100 and tax of 20 nets 880 where tax is withheld,
        // and 900 where it is not.
        const db::Currency net = Money(LineText(Row, slip::Amount))
                - (Money(LineText(Row, slip::DiscAmount)) + tax);
        SetLineText(Row, slip::Net, db::DisplayText(net));
        if (HoldsLoyalty()) {
            SetLineText(Row, slip::PxLoyaltyAmount,
                        db::DisplayText(ComputeLoyaltyAmount(Row, QStringLiteral("Px"))));
            SetLineText(Row, slip::DrLoyaltyAmount,
                        db::DisplayText(ComputeLoyaltyAmount(Row, QStringLiteral("Dr"))));
        }
        txtNetAmount->setText(LineText(Row, slip::Net));
    }

    db::Currency total;
    if (IsWalkInItems) {
        total = WalkInNet();
    } else {
        for (int r = 1; r < grdSlips->Rows(); ++r) {
            // A line without a reference counts as unfilled and adds nothing to the total.
            if (LineText(r, slip::Reference).isEmpty())
                continue;
            const db::Currency tax = withholds(LineText(r, slip::Code))
                    ? Money(LineText(r, slip::WTax))
                    : db::Currency();
            total += Money(LineText(r, slip::Amount))
                    - (Money(LineText(r, slip::DiscAmount)) + tax);
        }
    }
    // Rounded once, after adding. Two lines of 0.005 make 0.01, whereas rounding each half to the
    // even cent first would give 0.00.
    txtTotalAmount->setText(db::DisplayText(lineamount::CentsHalfEven(total)));
}

// Adds up the walk-in's items, leaving out the gross and own discount of skipRow. Item rows start
// at 1, so a number outside the item rows leaves none out.
db::Currency PaymentEntry::WalkInNet(int skipRow) const
{
    db::Currency gross;
    db::Currency itemDiscounts;
    for (int r = 1; r < grdPentry->Rows(); ++r) {
        if (r == skipRow)
            continue;
        gross += Money(grdPentry->GetText(r, pentry::GrossAmount));
        itemDiscounts += Money(grdPentry->GetText(r, pentry::DiscountAmount));
    }
    // A discount type picked on the walk-in goes to its line; per-item discounts, where a
    // screen gives them, are the detail rows' own and add up to the line's.
    const db::Currency lineDiscount = Money(LineText(1, slip::DiscAmount));
    // The two kinds of discount are alternatives and are never added together. With a gross of 300
    // and item discounts of 10 and 20, the net is 270; a line discount of 50 replaces them and
    // gives 250.
    return gross - (lineDiscount.IsZero() ? itemDiscounts : lineDiscount);
}
