// Doctors' professional fees as payment lines: the fees the cashier accepts in the fee
// dialog, each with the doctor's withholding tax and, on an in-patient bill, the share.
#include "PaymentEntry.h"

#include "Columns.h"
#include "LineAmounts.h"

#include "controls/FlexGrid.h"
#include "lookups/clsAssess.h"
#include "lookups/frmPF.h"
#include "platform/db/Currency.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <array>

namespace {

// On a fee line of an in-patient bill these columns hold the share and the doctor's tax.
constexpr int ShareAmount = slip::PxLoyaltyAmount;
// The share and the tax sit in the columns the loyalty code reads for patient and doctor points,
// so one line can hold either pair of figures but not both.
constexpr int DoctorTax = slip::DrLoyaltyAmount;
constexpr int ShareFlag = slip::PxLoyaltyFlag;

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

// The dialog stays loaded between uses; its inputs are set before every showing.
frmPF &showFeeDialog(QWidget *owner, const QString &IDNum, const QString &AccountNum,
                     const QString &PatientName, const db::ProcedureCall &Query)
{
    // The dialog is looked up by object name among the owner's direct children. As a child of the
    // owner it lives as long as the screen, which keeps the returned reference usable after this
    // function ends.
    auto *dialog = owner->findChild<frmPF *>(QStringLiteral("frmPF"), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new frmPF(owner);
    dialog->IDNum = IDNum;
    dialog->AccountNum = AccountNum;
    dialog->PatientName = PatientName;
    dialog->Query = Query;
    ui::ShowModal(dialog);
    return *dialog;
}

// The accepted fees; a pick with none leaves one blank element, which is no fee unless the
// screen writes it all the same.
QList<PFBreakdownLine> acceptedFees(bool withBlank)
{
    // Reading starts at element 1, so a list holding just element 0 gives no fees. With one filled
    // and one blank element after it, the result is one fee, or two when withBlank is set. The
    // fees are copied, so a caller's loop does not depend on the shared list staying unchanged.
    QList<PFBreakdownLine> fees;
    const QList<PFBreakdownLine> &all = State().PFBreakdown;
    for (int i = 1; i < all.size(); ++i)
        if (withBlank || !all[i].DeptCode.isEmpty())
            fees << all[i];
    return fees;
}

// The columns both entry points write straight into the line.
void writeFeeColumns(PaymentEntry &screen, int row, const PFBreakdownLine &fee)
{
    screen.SetLineText(row, slip::Description, fee.Description);
    screen.SetLineText(row, slip::ItemID, fee.ItemCode);
    screen.SetLineText(row, slip::Amount, db::DisplayText(fee.Amount));
    // The discount is written too, so a figure left in a reused row cannot reduce the new fee.
    screen.SetLineText(row, slip::DiscAmount, QStringLiteral("0.00"));
    screen.SetLineText(row, slip::SourceID, fee.DeptCode);
}

} // namespace

// Each accepted fee goes through the same steps: columns, entry fields, tax marks, the in-patient
// share, recomputing, then the move to the next line. The result tells whether the dialog was
// accepted, not whether a line was added: an accepted dialog without fees still gives true.
bool PaymentEntry::AddProfessionalFeeLine(const QString &IDNum, const QString &AccountNum,
                                          const QString &PatientName,
                                          const db::ProcedureCall &Query)
{
    const frmPF &dialog = showFeeDialog(this, IDNum, AccountNum, PatientName, Query);
    if (!dialog.Valid())
        return false;
    const RuntimeState &st = State();
    for (const PFBreakdownLine &fee : acceptedFees(m_policy.Entry.Lines.WritesBlankFee)) {
        // Read afresh for each fee, because moving on at the end of the pass can change
        // CurrentLine.
        const int row = CurrentLine;
        writeFeeColumns(*this, row, fee);
        // Must come before the share test below, which reads the charge slip text this call builds
        // from department and item code.
        ShowFeeLine(row);

        IsFeeTaxWithheld = fee.TaxWithheld == Yes;
        txtWTax->setEnabled(IsFeeTaxWithheld);
        if (IsFeeTaxWithheld)
            txtWTax->setText(fee.TaxRate);
        SetLineText(row, slip::FeeTaxMark, IsFeeTaxWithheld ? Yes : No);
        SetLineText(row, slip::FeeMark2, No);

        // The slip text is department plus item, so "MD" here tests the department: "MD" and
        // "0123" give "MD0123", which passes. A Share2 of zero skips the question and also the
        // doctor's tax computed in this block.
        if (m_policy.Entry.Lines.AsksDoctorsShare && st.Share2 != 0
            && cboPaymentCode->currentText().startsWith(QLatin1String("IN"))
            && txtChargeSlip->text().startsWith(QLatin1String("MD"))) {
            // The second button is the default, so pressing Enter alone answers No.
            WithDoctorShare = ui::MsgBox(QStringLiteral("With Doctor's share?"),
                                         ui::YesNo | ui::Question | ui::DefaultButton2,
                                         QStringLiteral("Verification"))
                    == ui::Answer::Yes;
            const db::Currency gross = lineamount::Money(txtGrossAmount->text());
            // Stays zero when the answer is No, so the tax base below is then the full gross
            // amount.
            db::Currency share;
            if (WithDoctorShare) {
                // Share2 is a percentage: a gross of 1,000.00 with Share2 at 20 gives a share of
                // 200.00.
                share = db::Currency::FromDouble(Module1::NumberOrZero(txtGrossAmount->text())
                                                 * st.Share2 / 100);
                SetLineText(row, ShareAmount, share.Plain());
            }
            const QString doctor = LineText(row, slip::ItemID);
            // The base is what remains after the share. For a gross of 1,000.00 and a share of
            // 200.00 it is 800.00. If the common code check holds, the VAT part of the full gross,
            // 107.14 taken as 107, comes off as well and leaves 693.00.
            db::Currency base = gross - share;
            if (GetDoctorCommonCode(doctor)) {
                // The VAT part at 12 percent, in whole pesos.
                const QString vat = db::CounterText(gross.ToDouble() / 1.12 * 0.12);
                base -= db::Currency::FromTextOrZero(vat);
            }
            // The doctor's rate is a percentage too: 10 on a base of 693.00 stores 69.30.
            SetLineText(row, DoctorTax,
                        db::Currency::FromDouble(GetDoctorWithholdingTax(doctor) * base.ToDouble()
                                                 / 100)
                                .Plain());
            // Written for both answers, so a refused share is recorded as N rather than left open.
            SetLineText(row, ShareFlag, WithDoctorShare ? Yes : No);
        }
        RecomputeLine(qint16(row));
        cmdNext_Click();
    }
    return dialog.Valid();
}

// Unlike AddProfessionalFeeLine, this path asks no share question, takes the tax amount ready from
// the dialog and moves on through AddNextLineRow. When the dialog is cancelled no line is written,
// but the slip and code fields are still emptied and the code field locked.
bool PaymentEntry::SelectProfessionalFee(const QString &IDNum, const QString &AccountNum,
                                         const QString &PatientName, const db::ProcedureCall &Query)
{
    const frmPF &dialog = showFeeDialog(this, IDNum, AccountNum, PatientName, Query);
    if (dialog.Valid()) {
        for (const PFBreakdownLine &fee : acceptedFees(m_policy.Entry.Lines.WritesBlankFee)) {
            const int row = CurrentLine;
            writeFeeColumns(*this, row, fee);
            txtAccountCode->setText(QStringLiteral("8"));
            RevenueAccountCode = QStringLiteral("P");
            const QString amount = db::DisplayText(fee.Amount);
            txtGrossAmount->setText(amount);
            txtNetAmount->setText(amount);
            txtParticulars->setText(fee.Description);
            txtItemCode->setText(fee.ItemCode);
            // The reference is the patient's IDNum here, where ShowFeeLine uses department plus
            // item. It must not be blank, since a filled reference is how AddNextLineRow and the
            // check below recognise a row that holds a line.
            SetLineText(row, slip::Reference, IDNum);
            SetLineText(row, slip::Code, QStringLiteral("FP"));
            // Every fee picked here is marked for tax, whatever the dialog said.
            IsFeeTaxWithheld = true;
            txtWTax->setEnabled(true);
            SetLineText(row, slip::FeeTaxMark, Yes);
            SetLineText(row, slip::FeeMark2, Yes);
            SetLineText(row, slip::WTax, db::DisplayText(fee.WithheldTax));
            txtItemCode->setEnabled(false);
            txtGrossAmount->setEnabled(true);
            txtParticulars->setEnabled(true);
            bool keep = false;
            // Called directly because the text was set by code, not typed and left by the user.
            // The keep result is not used.
            txtParticulars_Validate(keep);
            RecomputeLine(qint16(row));
            AddNextLineRow();
        }
    }
    {
        // A line the move opened for editing keeps its slip and code; the fields are
        // emptied all the same.
        const bool opened = dialog.Valid() && !LineText(CurrentLine, slip::Reference).isEmpty();
        // A blocker given a null pointer blocks nothing, so on a fresh row the two clears still
        // send their signals. On an opened line they are silent, and the line's stored slip and
        // code survive.
        const QSignalBlocker quietSlip(opened ? txtChargeSlip : nullptr);
        const QSignalBlocker quietCode(opened ? txtTransCode : nullptr);
        txtChargeSlip->clear();
        txtTransCode->clear();
    }
    txtTransCode->setEnabled(false);
    return dialog.Valid();
}

// Gives false when the picker is cancelled or the search finds no row, and the line is then
// untouched. On success only the columns of the current line are filled; the entry fields are not,
// which is the work ShowFeeLine does from those same columns.
bool PaymentEntry::LoadPickedFee(const QString &Patient)
{
    if (!AssessPicker)
        AssessPicker = std::make_shared<clsAssess>();
    const QString account = db::TrimBlanks(txtAccountNum->text());
    AssessPicker->PatientName = Patient;
    AssessPicker->AccountNum = account;
    if (!AssessPicker->ShowPFForm())
        return false;
    // The values carry no names, so their order is what ties them to the procedure's parameters.
    // Only the first row returned is used.
    db::Recordset rs = shell::CommonConnection()
                               .Execute(db::ProcedureCall(
                                                QStringLiteral("Billing..spCash_SearchProfCharges"))
                                                .Text(Patient)
                                                .Text(AssessPicker->ResultCode)
                                                .Text(AssessPicker->RevenueCode)
                                                .Text(QStringLiteral("2"))
                                                .Text(account))
                               .First();
    if (rs.Eof())
        return false;
    PFBreakdownLine fee;
    fee.DeptCode = rs.Text(QStringLiteral("DeptCode"));
    fee.ItemCode = rs.Text(QStringLiteral("ItemCode"));
    fee.Description = rs.Text(QStringLiteral("Description"));
    fee.Amount = db::Currency::FromVariant(rs.Fields(QStringLiteral("GrossAmount")).Value());
    writeFeeColumns(*this, CurrentLine, fee);
    return true;
}

void PaymentEntry::ShowFeeLine(int Row)
{
    // All four columns are read before the first field is set, because a field's change signal can
    // write back into the line and alter a column not yet read.
    const QString amount = LineText(Row, slip::Amount);
    const QString description = LineText(Row, slip::Description);
    const QString item = LineText(Row, slip::ItemID);
    const QString dept = LineText(Row, slip::SourceID);
    txtGrossAmount->setText(amount);
    txtNetAmount->setText(amount);
    txtParticulars->setText(description);
    txtAccountCode->setText(QStringLiteral("8"));
    txtTransCode->setText(QStringLiteral("FP"));
    txtItemCode->setText(item);
    // Department "MD" and item "0123" give the slip "MD0123", which is also stored as the line's
    // reference.
    txtChargeSlip->setText(dept + item);
    SetLineText(Row, slip::Reference, txtChargeSlip->text());
    SetLineText(Row, slip::Code, txtTransCode->text());
    txtTransCode->setEnabled(false);
    txtItemCode->setEnabled(false);
    txtGrossAmount->setEnabled(true);
    txtParticulars->setEnabled(true);
}

// CurrentLine and the grid's selected row are separate positions, and both move down by one. Each
// gets its own check that the target row exists. With 3 rows and both at 2, the first check adds
// row 3, the second finds it present, and both end at 3.
void PaymentEntry::AddNextLineRow()
{
    ++CurrentLine;
    if (grdSlips->Rows() == CurrentLine)
        grdSlips->AddItem(QString());
    if (grdSlips->Rows() == grdSlips->Row() + 1)
        grdSlips->AddItem(QString());
    grdSlips->SetRow(grdSlips->Row() + 1);
    {
        // The row now current may hold a line, which Edit loads next: emptying the fields
        // must not write blanks into it.
        const std::array<QSignalBlocker, 9> quiet {
                QSignalBlocker(txtAccountCode),   QSignalBlocker(txtItemCode),
                QSignalBlocker(txtWTax),          QSignalBlocker(txtParticulars),
                QSignalBlocker(txtGrossAmount),   QSignalBlocker(txtPercent),
                QSignalBlocker(txtTotalDiscount), QSignalBlocker(txtNetAmount),
                QSignalBlocker(cboClass)};
        // The blockers last until the closing brace, so they cover this whole clearing and are
        // gone before Edit loads a line and needs the signals.
        ClearLineEntryAfterFee();
    }
    if (!LineText(CurrentLine, slip::Reference).isEmpty())
        cmdEdit_Click();
}

// The answer is left in IsFeeTaxWithheld, which is cleared before the query so an earlier doctor's
// answer cannot linger. A doctor without a row, or with a null or zero tax, counts as not
// withheld.
bool PaymentEntry::DoctorHasWithholdingTax(const QString &DoctorID)
{
    IsFeeTaxWithheld = false;
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select DoctorID from Build_file..tbcodoctor where DoctorID = ? "
                           "and isnull(WithHoldingTax, 0) <> 0"),
            {DoctorID});
    IsFeeTaxWithheld = !rs.Eof();
    return false;
}

// The ID selects the table, and the answer goes both to the caller and to WithDoctorShare. A
// missing row, a null or anything but "Y" means no share.
bool PaymentEntry::HasDoctorShare(const QString &IDNum, const QString &ItemID)
{
    WithDoctorShare = false;
    // A numeric ID is an admission; any other an out-patient visit.
    const QString sql = Module1::IsNumeric(IDNum)
            ? QStringLiteral("select isnull(DoctorsShare, 'N') as DoctorsShare "
                             "from Billing..tbBillDailyBill "
                             "where IDNum = ? and ItemID = ? and RevenueID = 'MD'")
            : QStringLiteral("select isnull(DoctorsShare, 'N') as DoctorsShare "
                             "from Billing..tbBillOPDailyOut "
                             "where IDNum = ? and ItemID = ? and RevenueID = 'MD'");
    db::Recordset rs = shell::CommonConnection().OpenRecordset(sql, {IDNum, ItemID});
    WithDoctorShare = !rs.Eof() && rs.Text(QStringLiteral("DoctorsShare")) == Yes;
    return WithDoctorShare;
}
