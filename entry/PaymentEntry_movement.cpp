// Moving between the payment lines: Next, Edit, Remove of a line and of a detail row, and
// the detail grid's click that opens the per-item discount.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "platform/db/Currency.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <array>
#include <optional>

namespace {

// An amount as the line and detail columns hold it, read through its two-decimal form.
db::Currency cents(const QString &text)
{
    return lineamount::Money(text).RoundedToCents();
}

// Step down one row: a new row when the line would fall off the grid, another when the
// grid's current row is its last.
void stepDown(FlexGrid *grid, int currentLine)
{
    if (grid->Rows() == currentLine)
        grid->AddItem(QString());
    if (grid->Rows() == grid->Row() + 1)
        grid->AddItem(QString());
    grid->SetRow(grid->Row() + 1);
}

} // namespace

void PaymentEntry::ConnectMovementHandlers()
{
    ui::OnClick(cmdNext, [this] { cmdNext_Click(); });
    ui::OnClick(cmdEdit, [this] { cmdEdit_Click(); });
    ui::OnClick(cmdRemove, [this] { cmdRemove_Click(); });
    ui::OnClick(cmdRemoveDetail, [this] { cmdRemoveDetail_Click(); });
    connect(grdPentry, &QTableWidget::cellClicked, this, [this] { grdPentry_Click(); });
}

void PaymentEntry::cmdNext_Click()
{
    const QString kind = cboClass->currentText().left(2);
    if (!kind.trimmed().isEmpty())
        LastDiscountType = kind;
    const TypedLineRules &rules = m_policy.Entry.Lines;
    if (rules.NextStopsOnItem && State().IsAllowMDEntryValidate) {
        for (int r = 1; r < grdPentry->Rows(); ++r) {
            if (rules.NextStopsOnItem(grdPentry->GetText(r, pentry::DeptCode))) {
                ui::MsgBox(rules.NextStopMessage, ui::Information);
                return;
            }
        }
    }
    ++CurrentLine;
    if (IsWalkInItems) {
        stepDown(grdPentry, CurrentLine);
        txtChargeSlip->setEnabled(false);
    } else {
        stepDown(grdSlips, CurrentLine);
    }
    {
        // Emptying the fields must not write blanks into the line now current: it may be a
        // line entered before, which Edit loads next.
        const std::array<QSignalBlocker, 11> quiet {
                QSignalBlocker(txtAccountCode),   QSignalBlocker(txtChargeSlip),
                QSignalBlocker(txtTransCode),     QSignalBlocker(txtItemCode),
                QSignalBlocker(txtWTax),          QSignalBlocker(txtParticulars),
                QSignalBlocker(txtGrossAmount),   QSignalBlocker(txtPercent),
                QSignalBlocker(txtTotalDiscount), QSignalBlocker(txtNetAmount),
                QSignalBlocker(cboClass)};
        ClearLineEntry();
    }
    if (!IsWalkInItems && !LineText(CurrentLine, slip::Reference).isEmpty()) {
        cmdEdit_Click();
    } else if (PaymentCode() == QLatin1String("CO") && CurrentLine > 1) {
        // The company's next patient is paid as the one before, on the same account and
        // transaction code: the admission typed brings its bill up as on the first line.
        txtAccountCode->setText(LineText(CurrentLine - 1, slip::AccountCode));
        txtTransCode->setText(LineText(CurrentLine - 1, slip::Code));
    }
}

void PaymentEntry::cmdEdit_Click()
{
    const int row = grdSlips->Row();
    if (row < grdSlips->FixedRows())
        return; // the header row holds no line
    CurrentLine = row;
    // The fields' change handlers write what they show back into the line; the line keeps
    // its own texts (a credit line's amount would otherwise turn its sign).
    const std::array columns {slip::Reference,   slip::AccountCode, slip::Code,
                              slip::Description, slip::Amount,      slip::Net};
    std::array<QString, columns.size()> kept;
    for (std::size_t i = 0; i < columns.size(); ++i)
        kept[i] = LineText(row, columns[i]);
    txtChargeSlip->setText(kept[0]);
    txtAccountCode->setText(kept[1]);
    // A company line's account code, copied into the slip field, must not take the place of
    // its admission number there: leaving the field would look the code up as a patient.
    if (m_policy.Entry.Lines.AccountCodeFillsSlipOnCompany
        && PaymentCode() == QLatin1String("CO"))
        txtChargeSlip->setText(kept[0]);
    txtTransCode->setText(kept[2]);
    txtParticulars->setText(kept[3]);
    const TypedLineRules &rules = m_policy.Entry.Lines;
    const bool negated = rules.CreditAmountNegatedFor.contains(PaymentCode())
            && LineText(row, slip::DrCr) == QLatin1String("C");
    if (rules.EditShowsCreditAmountTyped && negated)
        txtGrossAmount->setText((-lineamount::Money(kept[4])).Plain());
    else
        txtGrossAmount->setText(kept[4]);
    txtNetAmount->setText(kept[5]);
    for (std::size_t i = 0; i < columns.size(); ++i)
        SetLineText(row, columns[i], kept[i]);

    if (PaymentCode() == QLatin1String("CO")) {
        txtWTax->setText(LineText(row, slip::WTax));
    } else {
        // Only a company payment shows the tax; the line keeps what it holds.
        const QSignalBlocker quiet(txtWTax);
        txtWTax->clear();
    }

    const db::Currency discount = lineamount::Money(LineText(row, slip::DiscAmount));
    if (LineText(row, slip::DiscCode) == QLatin1String("CF"))
        LastDiscountType = QStringLiteral("CF");
    ShowDiscountKind(row);
    // The line's discount is shown as it stands: the percent's and the type's own handlers
    // would rewrite it from the type shown before, or compute it afresh.
    const QSignalBlocker quietPercent(txtPercent);
    const QSignalBlocker quietType(cboClass);
    txtPercent->setText(LineText(row, slip::Percent));
    txtTotalDiscount->setText(discount.Display());
    const QString type = LineText(row, slip::MSS);
    if (type.isEmpty())
        cboClass->setCurrentIndex(0);
    else
        SelectDiscountType(type);
}

void PaymentEntry::cmdRemove_Click()
{
    const int row = grdSlips->Row();
    if (row < grdSlips->FixedRows())
        return;
    CurrentLine = row;
    RemoveSlipDetails(LineText(row, slip::Reference));
    if (grdSlips->Rows() == 2) {
        // The grid keeps one line; its loaded-slip mark stays.
        for (int c = 1; c < grdSlips->Cols(); ++c)
            grdSlips->SetText(row, c, QString());
    } else {
        grdSlips->RemoveItem(row);
    }
    CurrentLine = grdSlips->Row();
    RecomputeLine(qint16(CurrentLine));
    if (m_policy.Entry.Lines.RemoveLineRefillsCash && !txtCashAmount->text().isEmpty()) {
        txtCashAmount->setText(txtTotalAmount->text());
        ComputeNetAmount();
    }
    if (txtChargeSlip->isEnabled())
        txtChargeSlip->setFocus();
}

void PaymentEntry::cmdRemoveDetail_Click()
{
    const int row = grdPentry->Row();
    if (row < grdPentry->FixedRows())
        return;
    const QString reference = grdPentry->GetText(row, pentry::SlipRef);
    const db::Currency gross = cents(grdPentry->GetText(row, pentry::GrossAmount));
    const db::Currency discount = cents(grdPentry->GetText(row, pentry::DiscountAmount));
    if (grdPentry->Rows() == 2) {
        for (int c = 0; c < grdPentry->Cols(); ++c)
            grdPentry->SetText(row, c, QString());
    } else {
        grdPentry->RemoveItem(row);
    }
    SubtractDetailAmount(reference, gross, discount);
    if (m_policy.Entry.Lines.RemoveDetailRefillsCash && !txtCashAmount->text().isEmpty()) {
        txtCashAmount->setText(txtTotalAmount->text());
        bool cancel = false;
        txtCashTendered_Validate(cancel);
        ComputeNetAmount();
    }
    SSTab1->setCurrentIndex(0);
    if (cmdNext->isEnabled())
        cmdNext->setFocus();
}

// A reference no line carries (or none at all) changes nothing.
void PaymentEntry::SubtractDetailAmount(const QString &Slip, db::Currency Amount,
                                        db::Currency Discount)
{
    if (Slip.isEmpty())
        return;
    for (int row = 1; row < grdSlips->Rows(); ++row) {
        if (LineText(row, slip::Reference) != Slip)
            continue;
        SetLineText(row, slip::Amount, (cents(LineText(row, slip::Amount)) - Amount).Plain());
        SetLineText(row, slip::DiscAmount,
                    (cents(LineText(row, slip::DiscAmount)) - Discount).Plain());
        CurrentLine = row;
        RecomputeLine(qint16(row));
        return;
    }
}

void PaymentEntry::grdPentry_Click()
{
    if (!State().IsAllowClinicSystemSetup || IsHiddenPart(frmPerItemDiscount))
        return;
    ShowPart(frmPerItemDiscount, true);
    txtPerItemDiscount->setFocus();
}

// The option that names the kind of the line's discount.
void PaymentEntry::ShowDiscountKind(int Row)
{
    const QString code = LineText(Row, slip::DiscCode);
    if (code == QLatin1String("CF"))
        optSenior->setChecked(true);
    else if (code == QLatin1String("QF"))
        optQFS->setChecked(true);
    else if (lineamount::Money(LineText(Row, slip::DiscAmount)) > db::Currency())
        optGeneral->setChecked(true);
    else
        optNone->setChecked(true);
}
