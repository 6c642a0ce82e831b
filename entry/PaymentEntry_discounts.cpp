// Discounts of the payment lines: discount types and their rates, the line discount, the
// typed total and the per-item discount, the classification discount, the automatic
// pharmacy discount, and the sums over the lines' and the detail rows' discounts.
#include "PaymentEntry.h"

#include "ClientRules.h"

#include "Columns.h"
#include "LineAmounts.h"
#include "controls/FlexGrid.h"
#include "controls/NumberText.h"
#include "platform/db/DecimalDigits.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace {

using lineamount::Money;

bool isClient(const char *name)
{
    return State().ClientName == QLatin1String(name);
}

bool allowsDefaultProcess()
{
    return db::Field(QString(), State().IsAllowedDefaultProcess).AsBool();
}

// Two decimals, halves to even, on the number's decimal reading (0.125 is 0.12).
db::Currency centsHalfEven(double value)
{
    const db::detail::DecimalDigits d = db::detail::ToDigits(value);
    const std::string cents = db::detail::RoundedMagnitude(d, 2, db::detail::Rounding::HalfToEven);
    if (cents.size() > 16) // beyond any amount: the currency's own limits apply
        return db::Currency::FromDouble(value);
    const auto raw = std::int64_t(std::stoll(cents)) * 100;
    return db::Currency::FromRaw(d.Negative ? -raw : raw);
}

db::Currency centsHalfEven(db::Currency value)
{
    return centsHalfEven(value.ToDouble());
}

// Written with two decimals, halves away from zero, and read back (0.125 is 0.13).
db::Currency formattedCents(double value)
{
    return db::Currency::FromTextOrZero(db::AmountText(value));
}

// A percent as the percent fields write it back ("12.50" is "12.5", "010" is "10").
QString plainPercent(const QString &text)
{
    return db::PlainText(Module1::NumberOrZero(text));
}

// A percent as a whole number, a tie to the even number ("12.5" is "12").
QString wholePercent(const QString &text)
{
    return db::CounterText(std::nearbyint(Module1::NumberOrZero(text)));
}

// The refusals of a typed percent, each with its message; above 100 the line's percent
// and discount and the two discount fields are cleared. True for an accepted percent.
bool acceptsPercent(PaymentEntry &s, const QString &text, bool whole = false)
{
    if (!Module1::IsNumeric(text)) {
        ui::MsgBox(QStringLiteral("Invalid entry."), ui::Information);
        return false;
    }
    const double percent
            = whole ? std::nearbyint(Module1::NumberOrZero(text)) : Module1::NumberOrZero(text);
    // A whole percent is a 16-bit number: beyond, it is refused as too great.
    if (percent <= 100 && (!whole || percent >= -32768))
        return true;
    ui::MsgBox(QStringLiteral("Discount must not be greater than 100 percent."), ui::Information);
    s.SetLineText(s.CurrentLine, slip::Percent, QString());
    s.SetLineText(s.CurrentLine, slip::DiscAmount, QStringLiteral("0.00"));
    s.txtPercent->clear();
    s.txtTotalDiscount->clear();
    return false;
}

// An accepted percent: the line's percent and its discount, shown in the two fields.
void applyPercent(PaymentEntry &s, const QString &percent)
{
    const int row = s.CurrentLine;
    s.SetLineText(row, slip::Percent, percent);
    const db::Currency discount
            = s.ComputeLineDiscount(s.LineText(row, slip::DiscCode), qint16(row));
    s.SetLineText(row, slip::DiscAmount, db::DisplayText(discount));
    s.txtPercent->setText(s.LineText(row, slip::Percent));
    s.txtTotalDiscount->setText(s.LineText(row, slip::DiscAmount));
}

} // namespace

// The first entry whose two leading letters are the text's; no match keeps the pick.
void PaymentEntry::SelectDiscountType(const QString &DiscountType)
{
    const bool whole = m_policy.Entry.SelectsDiscountTypeByWholeText;
    const QString code = DiscountType.left(2);
    for (int i = 0; i < cboClass->count(); ++i) {
        const QString entry = cboClass->itemText(i);
        if (whole ? entry == DiscountType : entry.left(2) == code) {
            cboClass->setCurrentIndex(i);
            return;
        }
    }
}

// The VAT-exempt amounts of every detail row, of all lines.
double PaymentEntry::GetVatExemptAmount() const
{
    double sum = 0;
    for (int r = 1; r < grdPentry->Rows(); ++r)
        sum += numbertext::Value(grdPentry->GetText(r, pentry::VatExempt));
    return sum;
}

// The discounts of the other lines with the code; the current line is being re-entered.
db::Currency PaymentEntry::SumDiscountByCode(const QString &DiscountCode) const
{
    db::Currency sum;
    for (int r = 1; r < grdSlips->Rows(); ++r) {
        if (r != CurrentLine && LineText(r, slip::DiscCode) == DiscountCode)
            sum += lineamount::Money(LineText(r, slip::DiscAmount));
    }
    return sum;
}

db::Currency PaymentEntry::SumLineDiscounts() const
{
    db::Currency sum;
    for (int r = 1; r < grdSlips->Rows(); ++r)
        sum += lineamount::Money(LineText(r, slip::DiscAmount));
    return sum;
}

// Only a pharmacy item can carry an MDRP price; other departments are not looked up.
bool PaymentEntry::IsMDRPItem(const QString &DeptCode, const QString &ItemID)
{
    if (DeptCode != QLatin1String("PH"))
        return false;
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select isMDRP from Inventory..tbInvmaster where itemid = ?"), {ItemID});
    return !rs.Eof() && rs.Number(QStringLiteral("isMDRP")) != 0;
}

QString PaymentEntry::GetAssessmentIDNum(const QString &RefNum)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT IDNum FROM Billing..tbCashAssessment WHERE RefNum = ?"),
            {RefNum});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("IDNum"));
}

// Discount types ------------------------------------------------------------------------

void PaymentEntry::ConnectDiscountHandlers()
{
    // The type text can also be set (an assessment's discount type), which is a change of
    // its own; a pick copies the entry into the text as well, and that is no change.
    cboClass->setEditable(true);
    cboClass->setInsertPolicy(QComboBox::NoInsert);
    m_classIndexSeen = cboClass->currentIndex();
    ui::OnClick(cboClass, [this] {
        m_classIndexSeen = cboClass->currentIndex();
        cboClass_Click();
    });
    ui::OnChange(cboClass, [this] {
        const int index = cboClass->currentIndex();
        if (index != m_classIndexSeen && cboClass->currentText() == cboClass->itemText(index))
            return;
        cboClass_Change();
    });
    // A selection made with the list's signals blocked (the line fields emptied quietly)
    // is no pick either, but the next pick must still be told from a change.
    connect(cboClass->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (cboClass->signalsBlocked())
            m_classIndexSeen = cboClass->currentIndex();
    });
    ui::OnKeyPress(cboClass, [this](int &KeyAscii) { cboClass_KeyPress(KeyAscii); });
    ui::OnChange(txtPercent, [this] { txtPercent_Change(); });
    ui::OnValidate(txtPercent, [this](bool &Cancel) { txtPercent_Validate(Cancel); });
    ui::OnValidate(txtTotalDiscount, [this](bool &Cancel) { txtTotalDiscount_Validate(Cancel); });
    ui::OnKeyPress(txtPerItemDiscount,
                   [this](int &KeyAscii) { txtPerItemDiscount_KeyPress(KeyAscii); });
}

void PaymentEntry::cboClass_Click()
{
    m_policy.Entry.DiscountTypeRule(*this, false);
}

void CashDiscountTypeRule(PaymentEntry &screen, bool ByEnter)
{
    const RuntimeState &st = State();
    const QString text = screen.cboClass->currentText();
    screen.SelectedDiscountCode = text.left(2);
    screen.txtTotalDiscount->setEnabled(!text.isEmpty());

    // Every detail row, of every line: the last row with a rate gives the percent. Only an
    // item of the exam listing has one.
    const DiscountRules &rules = screen.Policy().Entry.Discounts;
    std::optional<bool> inpatientSlip;
    db::Connection &connection = shell::CommonConnection();
    for (int r = 1; rules.PercentFromRateTable && r < screen.grdPentry->Rows(); ++r) {
        const db::Recordset rs = connection.OpenRecordset(
                QStringLiteral(
                        "SELECT A.Rate, A.SpecialRate, B.IsSpecial, "
                        "ISNULL(A.OPRate, 0) AS OPRate "
                        "FROM Build_File..tbcoDiscountRates A "
                        "LEFT JOIN Billing..tbBillExamlisting B ON A.RevenueID = B.RevenueID "
                        "WHERE A.DiscountType = ? AND A.RevenueID = ? AND B.ItemID = ?"),
                {screen.SelectedDiscountCode, screen.grdPentry->GetText(r, pentry::DeptCode),
                 screen.grdPentry->GetText(r, pentry::ItemCode)});
        if (rs.Eof())
            continue;
        double percent = 0;
        if (rs.Fields(QStringLiteral("IsSpecial")).AsBool()) {
            percent = rs.Number(QStringLiteral("SpecialRate"));
        } else {
            if (!inpatientSlip)
                inpatientSlip = Module1::IsNumeric(
                        screen.GetAssessmentIDNum(db::TrimBlanks(screen.txtChargeSlip->text())));
            const double opRate = rs.Number(QStringLiteral("OPRate"));
            percent = *inpatientSlip || opRate == 0 ? rs.Number(QStringLiteral("Rate")) : opRate;
        }
        screen.txtPercent->setText(db::PlainText(percent));
    }
    if (st.ClientName == QLatin1String("JEB") && screen.SelectedDiscountCode == QLatin1String("SD"))
        screen.txtPercent->setText(QStringLiteral("20"));
    if (rules.PresetPercents.contains(screen.SelectedDiscountCode))
        screen.txtPercent->setText(rules.PresetPercents.value(screen.SelectedDiscountCode));

    const int row = screen.CurrentLine;
    if (!screen.IsWalkInItems)
        screen.SetLineText(row, slip::DiscCode, screen.SelectedDiscountCode);
    if (!text.isEmpty() || Module1::IsNumeric(screen.txtPercent->text())) {
        const db::Currency discount = !text.isEmpty() && rules.TypeDiscountByClassification
                ? screen.ComputeMSSDiscount(text, qint16(row))
                : screen.ComputeLineDiscount(screen.LineText(row, slip::DiscCode), qint16(row));
        screen.SetLineText(row, slip::DiscAmount, db::DisplayText(discount));
        screen.txtTotalDiscount->setText(screen.LineText(row, slip::DiscAmount));
    }
    if (!screen.IsWalkInItems)
        screen.SetLineText(row, slip::MSS, text);
    screen.ApplyTypedDiscount();
    screen.ShowDiscountKind(row);
    if (!ByEnter)
        return;
    if (rules.ListEnterOpensPercentOnly) {
        screen.txtPercent->setEnabled(!screen.cboClass->currentText().isEmpty());
        return;
    }
    if (screen.cboClass->currentText().isEmpty()) {
        screen.txtPercent->setEnabled(false);
        screen.txtTotalDiscount->setEnabled(false);
        return;
    }
    screen.txtPercent->setEnabled(true);
    screen.txtTotalDiscount->setEnabled(true);
    if (screen.cboClass->currentText().left(2) == QLatin1String("CF"))
        screen.txtPercent->setText(QStringLiteral("20"));
    // After the Tab the form's key filter has queued for this Enter.
    QTimer::singleShot(0, screen.txtPercent,
                       [percent = screen.txtPercent] { percent->setFocus(); });
}

void PaymentEntry::cboClass_KeyPress(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // The entry whose text was typed is picked here, once: the list's own Enter would pick
    // it after this rule and put the rate table's percent back over the one set below.
    KeyAscii = 0;
    const int typed = cboClass->findText(cboClass->currentText(), Qt::MatchFixedString);
    if (typed >= 0 && typed != cboClass->currentIndex())
        cboClass->setCurrentIndex(typed);
    m_policy.Entry.DiscountTypeRule(*this, true);
}

void PaymentEntry::cboClass_Change()
{
    const QString text = cboClass->currentText();
    const int row = CurrentLine;
    SetLineText(row, slip::DiscCode, text.left(2));
    if (!text.isEmpty() || Module1::IsNumeric(txtPercent->text())) {
        const db::Currency discount = text.isEmpty()
                ? ComputeLineDiscount(LineText(row, slip::DiscCode), qint16(row))
                : ComputeMSSDiscount(text, qint16(row));
        SetLineText(row, slip::DiscAmount, db::DisplayText(discount));
        txtTotalDiscount->setText(LineText(row, slip::DiscAmount));
    }
    SetLineText(row, slip::MSS, text);
    if (text.left(2) == QLatin1String("CF"))
        optNonVat->setChecked(true);
}

void PaymentEntry::txtPercent_Change()
{
    if (IsWalkInItems) {
        if (CurrentLine != 1)
            return;
        SetLineText(1, slip::Percent, txtPercent->text());
    } else {
        SetLineText(CurrentLine, slip::Percent, txtPercent->text());
    }
    SetLineText(CurrentLine, slip::DiscCode, cboClass->currentText().left(2));
}

void PaymentEntry::txtPercent_Validate(bool &Cancel)
{
    const int row = CurrentLine;
    const QString text = txtPercent->text();
    if (!text.isEmpty()) {
        const bool whole = m_policy.Entry.Discounts.PercentTakenWhole;
        if (!acceptsPercent(*this, text, whole)) {
            Cancel = true;
            return;
        }
        applyPercent(*this, whole ? wholePercent(text) : plainPercent(text));
    }
    RecomputeLine(qint16(row));
    ShowDiscountKind(row);
}

double PaymentEntry::GetCFDiscountRate(const QString &RevenueID)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Rate FROM Build_File..tbcoDiscountRates "
                           "WHERE RevenueID = ? AND DiscountType = 'CF'"),
            {RevenueID});
    return rs.Eof() ? 0 : rs.Number(QStringLiteral("Rate"));
}

double PaymentEntry::GetExamRateB(const QString &RevenueID, const QString &ItemID)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT RateB FROM Billing..tbbillexamlisting "
                           "WHERE RevenueID = ? AND ItemID = ?"),
            {RevenueID, ItemID});
    if (rs.Eof())
        return 0;
    const double rate = rs.Number(QStringLiteral("RateB")) * GetCFDiscountRate(RevenueID) / 100;
    return Module1::NumberOrZero(db::AmountText(rate));
}

// The line discount ----------------------------------------------------------------------

db::Currency PaymentEntry::ComputeLineDiscount(const QString &DiscountCode, qint16 Row)
{
    return m_policy.Entry.Discounts.LineDiscount(*this, DiscountCode, Row);
}

db::Currency CashLineDiscount(PaymentEntry &screen, const QString &DiscountCode, qint16 Row)
{
    const QString reference = screen.LineText(Row, slip::Reference);
    const bool loaded = screen.LineText(Row, slip::Marker) == QLatin1String("*");
    const db::Currency amount = Money(screen.LineText(Row, slip::Amount));
    const double factor = Module1::NumberOrZero(screen.LineText(Row, slip::Percent)) * 0.01;

    db::Currency sum;
    if (!loaded) {
        sum = amount * factor;
    } else {
        const bool zent = isClient("ZENT");
        const bool zuvo = isClient("ZUVO");
        const bool defaultProcess = allowsDefaultProcess();
        const QString slipPrefix = screen.CurrentSlipRef.left(2);
        const bool pharmacyField = screen.txtChargeSlip->text().startsWith(QLatin1String("PH"));
        const bool senior
                = DiscountCode == QLatin1String("SD") || DiscountCode == QLatin1String("CF");
        // A cash slip of a hospital without the default process keeps the load's values.
        const bool seniorReview = !(slipPrefix == QLatin1String("CS") && !defaultProcess);
        const bool keepsLoadValue = (slipPrefix == QLatin1String("CS") && zuvo && defaultProcess)
                || (slipPrefix == QLatin1String("PH") && (zuvo || defaultProcess));
        for (int r = 1; r < screen.grdPentry->Rows(); ++r) {
            if (screen.grdPentry->GetText(r, pentry::SlipRef) != reference)
                continue;
            const QString dept = screen.grdPentry->GetText(r, pentry::DeptCode);
            // Doctors' fees are discounted only at ZENT.
            const bool counts = dept != QLatin1String("MD") || zent;
            const double gross
                    = Module1::NumberOrZero(screen.grdPentry->GetText(r, pentry::GrossAmount));
            const double value
                    = Module1::NumberOrZero(screen.grdPentry->GetText(r, pentry::DiscountValue));
            db::Currency item;
            if (!senior) {
                if (dept == QLatin1String("MD"))
                    item = zent ? formattedCents(factor * gross) : db::Currency();
                else if (pharmacyField || !keepsLoadValue)
                    item = formattedCents(factor * gross);
                else
                    item = centsHalfEven(value);
                screen.grdPentry->SetText(r, pentry::DiscountAmount, item.Amount());
            } else {
                item = counts ? centsHalfEven(value) : db::Currency();
                if (seniorReview) {
                    if (screen.IsSeniorDiscountExcluded(
                                dept, screen.grdPentry->GetText(r, pentry::ItemCode)))
                        item = db::Currency();
                    else if (!counts)
                        item = db::Currency();
                    else if (value != 0)
                        item = centsHalfEven(value);
                    else
                        item = db::Currency::FromDouble(
                                Module1::NumberOrZero(
                                        screen.grdPentry->GetText(r, pentry::UnitCost))
                                * numbertext::Value(screen.grdPentry->GetText(r, pentry::Quantity))
                                * factor);
                }
                screen.grdPentry->SetText(r, pentry::DiscountAmount, item.Amount());
                screen.grdPentry->SetText(r, pentry::DiscountValue, item.Amount());
            }
            sum += item;
        }
    }
    return entry::IsDefaultProcessHospital() ? sum : centsHalfEven(sum);
}

bool PaymentEntry::IsSeniorDiscountExcluded(const QString &RevenueID, const QString &ItemID)
{
    db::Connection &connection = shell::CommonConnection();
    const bool supply = RevenueID == QLatin1String("CS");
    if (!supply && RevenueID != QLatin1String("PH")) {
        const db::Recordset rs = connection.OpenRecordset(
                QStringLiteral("SELECT ISNULL(Senior, 0) AS Senior FROM Billing..tbbillexamlisting "
                               "WHERE RevenueID = ? AND ItemID = ?"),
                {RevenueID, ItemID});
        return !rs.Eof() && rs.Number(QStringLiteral("Senior")) == 0;
    }
    const db::Recordset rs = connection.OpenRecordset(
            QStringLiteral("SELECT ISNULL(isSeniorDiscounted, 0) AS Senior, "
                           "ISNULL(isMDRP, 0) AS isMDRP, ISNULL(fixedprice, 0) AS fixedprice "
                           "FROM Inventory..tbInvmaster WHERE itemid = ?"),
            {ItemID});
    if (rs.Eof())
        return false;
    const bool senior = rs.Number(QStringLiteral("Senior")) != 0;
    const bool mdrp = rs.Number(QStringLiteral("isMDRP")) != 0;
    if (supply || !State().IsAllowMDRPSeniorNoDiscount)
        return !senior;
    if (isClient("YEV"))
        return !senior || rs.Number(QStringLiteral("fixedprice")) != 0 || mdrp;
    return !senior || mdrp;
}

// Typed and per-item discounts -------------------------------------------------------------

void PaymentEntry::txtTotalDiscount_Validate(bool &Cancel)
{
    Cancel = !ApplyTypedDiscount();
}

// The typed amount replaces the computed one and has no upper limit; the percent stays.
bool PaymentEntry::ApplyTypedDiscount()
{
    const int row = CurrentLine;
    if (IsWalkInItems || LineText(row, slip::Reference).isEmpty())
        return true;
    const QString text = db::TrimBlanks(txtTotalDiscount->text());
    if (text.isEmpty()) {
        SetLineText(row, slip::DiscAmount, QStringLiteral("0.00"));
        txtTotalDiscount->setText(QStringLiteral("0.00"));
    } else if (Module1::IsNumeric(text)) {
        SetLineText(row, slip::DiscAmount, db::DisplayText(Money(text)));
        txtTotalDiscount->setText(LineText(row, slip::DiscAmount));
    } else {
        ui::MsgBox(QStringLiteral("Invalid entry for discount. Please check your entry."),
                   ui::Exclamation);
        return false;
    }
    RecomputeLine(qint16(row));
    return true;
}

void PaymentEntry::txtPerItemDiscount_KeyPress(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    const int row = CurrentLine;
    const QString text = txtPerItemDiscount->text();
    if (!text.isEmpty()) {
        if (!acceptsPercent(*this, text))
            return;
        SetLineText(row, slip::Percent, plainPercent(text));
        SetLineText(row, slip::DiscAmount, db::DisplayText(ComputeItemDiscount(qint16(row))));
        txtPercent->setText(LineText(row, slip::Percent));
    }
    // Only this line's own detail rows: another line's item discounts are its own.
    const QString reference = LineText(row, slip::Reference);
    QString total = QStringLiteral("0");
    for (int r = 1; r < grdPentry->Rows(); ++r) {
        if (grdPentry->GetText(r, pentry::SlipRef) == reference)
            total = db::PlainText(
                    numbertext::Value(total)
                    + numbertext::Value(grdPentry->GetText(r, pentry::DiscountAmount)));
    }
    txtTotalDiscount->setText(total);
    SetLineText(row, slip::DiscAmount, total);
    // On to Next before the box goes: Qt would hand the focus of a hidden box to the next
    // field of the tab order (the temporary receipts, which would send it to the cash).
    cmdNext->setFocus();
    frmPerItemDiscount->hide();
    ApplyPerItemDiscount(qint16(row));
    ui::MsgBox(QStringLiteral("Discount Computed!"), ui::Information,
               QStringLiteral("Information!"));
    cmdNext->setFocus();
}

db::Currency PaymentEntry::ComputeItemDiscount(qint16 Row)
{
    const db::Currency amount = Money(LineText(Row, slip::Amount));
    const double factor = Module1::NumberOrZero(LineText(Row, slip::Percent)) * 0.01;
    if (LineText(Row, slip::Marker) != QLatin1String("*"))
        return amount * factor;
    const int detail = grdPentry->Row();
    if (detail < 1 || detail >= grdPentry->Rows())
        return {};
    const db::Currency item = formattedCents(
            factor * Module1::NumberOrZero(grdPentry->GetText(detail, pentry::GrossAmount)));
    grdPentry->SetText(detail, pentry::DiscountAmount, item.Amount());
    return item;
}

// The line's net and the total of charges as RecomputeLine makes them, the withholding
// counted under a company payment only and the loyalty amounts left as they are.
void PaymentEntry::ApplyPerItemDiscount(qint16 Row)
{
    const bool company = PaymentCode() == QLatin1String("CO");
    auto net = [&](int line) {
        const db::Currency tax = company ? Money(LineText(line, slip::WTax)) : db::Currency();
        return Money(LineText(line, slip::Amount))
                - (Money(LineText(line, slip::DiscAmount)) + tax);
    };
    db::Currency total;
    if (IsWalkInItems) {
        txtNetAmount->setText(
                db::DisplayText(Money(txtGrossAmount->text())
                                - (Money(txtTotalDiscount->text()) + Money(txtWTax->text()))));
        total = WalkInNet();
    } else {
        if (!LineText(Row, slip::Reference).isEmpty()) {
            SetLineText(Row, slip::Net, db::DisplayText(net(Row)));
            txtNetAmount->setText(LineText(Row, slip::Net));
        }
        for (int r = 1; r < grdSlips->Rows(); ++r)
            if (!LineText(r, slip::Reference).isEmpty())
                total += net(r);
    }
    txtTotalAmount->setText(db::DisplayText(centsHalfEven(total)));
}

// The classification discount --------------------------------------------------------------

db::Currency PaymentEntry::ComputeMSSDiscount(const QString &DiscountType, qint16 Row)
{
    if (m_policy.Entry.Discounts.ClassificationForPharmacyOnly
        && (!txtPatientName->text().startsWith(QLatin1String("PH"))
            || !(isClient("ZUVO") || allowsDefaultProcess())))
        return {};
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT ISNULL(Procedures2, 0) AS Procedures2, "
                           "ISNULL(Supplies2, 0) AS Supplies2 "
                           "FROM billing..tbMSSClassification WHERE Type = ?"),
            {DiscountType});
    const double procedures = rs.Eof() ? 0 : rs.Number(QStringLiteral("Procedures2"));
    const double supplies = rs.Eof() ? 0 : rs.Number(QStringLiteral("Supplies2"));

    if (LineText(Row, slip::Marker) != QLatin1String("*")) {
        const double percent = std::nearbyint(Module1::NumberOrZero(LineText(Row, slip::Percent)));
        return centsHalfEven(Money(LineText(Row, slip::Amount)) * (percent * 0.01));
    }
    const QString reference = LineText(Row, slip::Reference);
    db::Currency total;
    for (int r = 1; r < grdPentry->Rows(); ++r) {
        if (grdPentry->GetText(r, pentry::SlipRef) != reference)
            continue;
        db::Currency item;
        if (grdPentry->GetText(r, pentry::DeptCode) != QLatin1String("MD")) {
            // Located items are supplies; of the others, "Y" marks a procedure.
            const bool procedure = grdPentry->GetText(r, pentry::LocationID).isEmpty()
                    && grdPentry->GetText(r, pentry::QFSProc) == QLatin1String("Y");
            item = Money(grdPentry->GetText(r, pentry::GrossAmount))
                    * (procedure ? procedures : supplies);
        }
        item = centsHalfEven(item);
        grdPentry->SetText(r, pentry::DiscountAmount, item.Amount());
        total += item;
    }
    return centsHalfEven(total);
}

// Discounts nothing calls yet ---------------------------------------------------------------

void PaymentEntry::AutoDiscount(const QString &Percent)
{
    const int row = CurrentLine;
    // A whole percent, a tie to the even number.
    if (!Percent.isEmpty() && acceptsPercent(*this, Percent, true))
        applyPercent(*this, wholePercent(Percent));
    RecomputeLine(qint16(row));
}

// The control number is shared by every terminal: it is raised under the table's lock
// (which also covers the first number, when there is no row yet) and read back in one
// transaction, and a failed posting gives it back. A patient without a discount uses one
// up all the same.
void PaymentEntry::InsertPharmaDiscount(const QString &IDNum, const QString &DiscountType)
{
    db::Connection &connection = shell::CommonConnection();
    try {
        connection.BeginTrans();
        connection.Execute(
                QStringLiteral("UPDATE Billing..tbKolpLastNumber WITH (TABLOCKX, HOLDLOCK) "
                               "SET ControlNum = ControlNum + 1"));
        if (connection.RecordsAffected() == 0)
            connection.Execute(QStringLiteral(
                    "INSERT INTO Billing..tbKolpLastNumber (ControlNum) VALUES (1)"));
        const db::Recordset number = connection.OpenRecordset(
                QStringLiteral("Select ControlNum from Billing..tbKolpLastNumber"));
        const QString controlNum
                = QLatin1Char('D') + db::CounterText(number.Number(QStringLiteral("ControlNum")));

        const db::Recordset rs
                = connection
                          .Execute(
                                  db::ProcedureCall(QStringLiteral("Billing..sp_GetPharmaDiscount"))
                                          .Text(IDNum)
                                          .Text(DiscountType))
                          .First();
        auto amount = [&](const char *name) {
            return rs.Eof()
                    ? db::Currency()
                    : db::Currency::FromVariant(rs.Fields(QString::fromLatin1(name)).Value());
        };
        const db::Currency discount = amount("DiscAmount");
        if (discount > db::Currency()) {
            const QString discountText = db::PlainText(discount);
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("BILLING..sp_BILLING_SaveDiscountDetails_New"))
                            .Text(IDNum)
                            .Text(DiscountType)
                            .Text(QStringLiteral("PHARMACY"))
                            .Text(discountText)
                            .Text(db::PlainText(amount("GrossAmount")))
                            .Text(controlNum)
                            .Text(db::PlainText(amount("PHIC")))
                            .Text(QStringLiteral("PH"))
                            .Text(QString())
                            .Text(QString()));
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("BILLING..sp_KOLP_SaveCharges_Discount"))
                            .Text(QStringLiteral("I"))
                            .Text(IDNum)
                            .Text(QString())
                            .Text(controlNum)
                            .Text(DiscountType)
                            .Text(QString())
                            .Text(QStringLiteral("1"))
                            .Text(discountText)
                            .Text(QStringLiteral("AUTO"))
                            .Text(QString())
                            .Text(QStringLiteral("C"))
                            .Text(QString())
                            .Text(QString()));
        }
        connection.CommitTrans();
    } catch (const std::exception &e) {
        try {
            if (connection.InTransaction())
                connection.RollbackTrans();
        } catch (const std::exception &) {
            // A lost server has dropped the transaction already.
        }
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The pharmacy discount cannot be posted."), e),
                   ui::Critical);
    }
}
