// Slips as payment lines: the line of a loaded slip, the slip field's text taken on leaving
// it (bills, doctors' fees, a company's patients, loyalty slips, slip numbers), and the
// payor's name, which under CASH TRANS also takes a slip number.
#include "PaymentEntry.h"

#include "Columns.h"
#include "controls/FlexGrid.h"
#include "lookups/clsAssess.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsMain.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A bill as the screen shows it; no bill row reads 0.
QString billText(const QString &bill)
{
    return db::DisplayText(db::Currency::FromTextOrZero(bill));
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

// Clears an option of an exclusive group without selecting another, so no click runs.
void clearOption(QRadioButton *option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

} // namespace

// ---- The line of a loaded slip ----

bool PaymentEntry::AddSlipLine()
{
    // The look-ups first: a failed one leaves the line and the marks as they were.
    const SlipRules &rules = m_policy.Entry.Slips;
    const bool grossOpen = rules.FurdilZYSlipKeepsAmountOpen
            && State().ClientName == QLatin1String("FURDIL")
            && GetAssessmentRevenue(CurrentSlipRef) == QLatin1String("ZY");
    QList<int> mdrpRows;
    for (int row = 1; rules.MarksMDRPItems && row < grdPentry->Rows(); ++row)
        if (IsMDRPItem(grdPentry->GetText(row, pentry::DeptCode),
                       grdPentry->GetText(row, pentry::ItemCode)))
            mdrpRows << row;

    bool cancelled = false;
    // A payor kept against the slip's payee keeps the ID number the receipt is saved under.
    bool payorKept = false;
    const QString payor = txtPatientName->text();
    if (payor == QLatin1String(".")) {
        txtPatientName->setText(CurrentSlipPayeeName);
    } else if (payor != CurrentSlipPayeeName) {
        const ui::Answer answer = ui::MsgBox(QStringLiteral("Change Payee Name from [") + payor
                                                     + QStringLiteral("] to [")
                                                     + CurrentSlipPayeeName + QStringLiteral("]?"),
                                             ui::YesNoCancel | ui::Question);
        if (answer == ui::Answer::Yes) {
            txtPatientName->setText(CurrentSlipPayeeName);
            if (rules.LineTakesSlipDiscount && rules.PayeeTakenClosesDiscount)
                txtTotalDiscount->setEnabled(false);
        } else if (answer == ui::Answer::Cancel) {
            cancelled = true;
        } else {
            payorKept = rules.PayorKeptKeepsIDNum && !db::TrimBlanks(txtIDNum->text()).isEmpty();
        }
    }
    if (!cancelled)
        writeSlipLine(grossOpen, payorKept);

    // The slip's rows stay loaded after a Cancel, so they are marked too.
    for (int row : mdrpRows) {
        grdPentry->SetCellBackColor(row, pentry::DeptCode, ui::Color(0x00FFFFFF));
        grdPentry->SetCellForeColor(row, pentry::DeptCode, ui::Color(0x00FF00FF));
        grdPentry->SetCellFontBold(row, pentry::DeptCode, true);
    }
    return !cancelled;
}

void PaymentEntry::writeSlipLine(bool grossOpen, bool payorKept)
{
    const int row = CurrentLine;
    // A line half written would be saved with the wrong discount: a failed step puts the
    // row back as it was.
    QStringList before;
    if (row >= 0 && row < grdSlips->Rows())
        for (int c = 0; c < grdSlips->Cols(); ++c)
            before << grdSlips->GetText(row, c);
    const SlipRules &rules = m_policy.Entry.Slips;
    try {
        const QString amount = db::DisplayText(CurrentSlipAmount);
        const auto set
                = [this, row](int column, const QString &text) { SetLineText(row, column, text); };
        set(slip::Marker, QStringLiteral("*"));
        set(slip::Reference, CurrentSlipRef);
        set(slip::Description,
            CurrentSlipDescription + QLatin1Char(' ')
                    + (CurrentSlipCreditTrans == QLatin1String("Y") ? CurrentSlipOriginalSlip
                                                                    : CurrentSlipRef));
        set(slip::Amount, amount);
        set(slip::DiscAmount, QStringLiteral("0.00"));
        set(slip::Code, QString());
        set(slip::AccountCode, CurrentSlipAccountCode);
        set(slip::FromCharge, CurrentSlipFromCharge);
        set(slip::IDNum, CurrentSlipIDNum);
        set(slip::SourceID, CurrentSlipDepartmentID);
        set(slip::CreditTrans, CurrentSlipCreditTrans);
        set(slip::OriginalSlip, CurrentSlipOriginalSlip);
        set(slip::PackageCode, CurrentSlipPackageCode);
        set(slip::Checker, CurrentSlipCheckerID);
        set(slip::CardNum, CurrentSlipCardNum);
        set(slip::CardType, CurrentSlipCardTypeID);
        set(slip::CardDiscount, CurrentSlipCardDiscount);
        set(slip::CashPrice, db::PlainText(CurrentSlipCashPrice));
        if (rules.LineTakesSlipItemID
            && (!rules.ItemIDOnlyForDoctorSlips
                || CurrentSlipDepartmentID == QLatin1String("MD")))
            set(slip::ItemID, CurrentSlipItemID);
        if (HoldsLoyalty()) {
            set(slip::PxLoyaltyAmount, CurrentSlipLoyaltyAmount.Amount());
            set(slip::DrLoyaltyAmount, CurrentSlipDoctorLoyaltyAmount.Amount());
        }

        // The fields, each with its own change handling, as if the cashier had typed them.
        txtParticulars->setText(LineText(row, slip::Description));
        txtGrossAmount->setText(amount);
        txtNetAmount->setText(amount);
        if (rules.SlipLineCaptionsAdmission)
            lblIDNum->setText(QStringLiteral("Admission No."));
        if (!payorKept)
            txtIDNum->setText(CurrentSlipIDNum);
        txtAccountCode->setText(CurrentSlipAccountCode);
        txtTransCode->setEnabled(false);
        txtGrossAmount->setEnabled(grossOpen);
        if (!rules.LineTakesSlipDiscount) {
            RecomputeLine(qint16(row));
            return;
        }

        txtTotalDiscount->setText(db::PlainText(CurrentSlipDiscountAmount));
        SelectDiscountType(CurrentSlipDiscountName);
        txtPercent->setText(db::PlainText(CurrentSlipDiscountRate));
        set(slip::MSS, CurrentSlipDiscountName);
        set(slip::Percent, db::PlainText(CurrentSlipDiscountRate));
        set(slip::DiscCode, CurrentSlipDiscountName.left(2));
        set(slip::DiscAmount,
            db::DisplayText(ComputeLineDiscount(LineText(row, slip::DiscCode), qint16(row))));
        if (State().ClientName == QLatin1String("OSKEV"))
            set(slip::VatExempt, db::DisplayText(GetVatExemptAmount()));
        txtTotalDiscount->setText(
                db::DisplayText(ComputeLineDiscount(LineText(row, slip::DiscCode), qint16(row))));
        RecomputeLine(qint16(row));
    } catch (const db::DbError &) {
        for (int c = 0; c < before.size(); ++c)
            grdSlips->SetText(row, c, before[c]);
        throw;
    }
}

QString PaymentEntry::GetAssessmentRevenue(const QString &RefNum)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT RevenueID FROM Billing..tbCashAssessment WHERE RefNum = ?"),
            {RefNum});
    return rs.IsOpen() && !rs.Eof() ? rs.Text(QStringLiteral("RevenueID")) : QString();
}

// ---- The slip field's text ----

bool PaymentEntry::EnterChargeSlip()
{
    const QString typed = txtChargeSlip->text();
    try {
        return m_policy.Entry.ChargeSlipEntry(*this);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The slip cannot be entered."), e),
                   ui::OKOnly | ui::Critical);
        if (txtChargeSlip->text() != typed)
            txtChargeSlip->setText(typed);
        return false;
    }
}

bool CashChargeSlipEntry(PaymentEntry &screen)
{
    return screen.EnterChargeSlipAsCash();
}

bool PaymentEntry::EnterChargeSlipAsCash()
{
    const RuntimeState &st = State();
    QString slipText = txtChargeSlip->text();
    if (slipText.isEmpty())
        return EnterEmptySlipField(QStringLiteral("Please enter the ") + lblChargeSlip->text());

    const QString list = cboPaymentCode->currentText();
    if (list.left(2) == QLatin1String("CO") || list.startsWith(QLatin1Char('L'))
        || list.startsWith(QLatin1Char('O')) || list.startsWith(QLatin1Char('I')))
        return enterBillPaymentSlip(slipText);

    if (SlipOnOtherLine(slipText))
        return false;
    if (st.IsLoyaltyCard && (slipText == QLatin1String("DL") || slipText == QLatin1String("VR"))
        && SumLineDiscounts().IsZero()) {
        // The redeemed points are the line: no slip of that number is on file to load,
        // and asking for one would only refuse the line or clear every line.
        return EnterRedeemedPoints(slipText);
    }
    if (slipText == TypedPayorName)
        return true;
    if (slipText == QLatin1String("MD") && EnterDoctorFromList(true))
        return true;

    return LoadTypedSlip(slipText);
}

bool PaymentEntry::EnterEmptySlipField(const QString &Message, bool LocksItemCode)
{
    if (grdSlips->Rows() != 2) {
        LockLineEntry(LocksItemCode);
        return true;
    }
    if (!db::TrimBlanks(LineText(1, slip::Reference)).isEmpty())
        return true;
    ui::MsgBox(Message, ui::OKOnly | ui::Information);
    return false;
}

bool PaymentEntry::EnterCompanyPatient(bool &Chosen)
{
    const QString slipText = txtChargeSlip->text();
    QString kind;
    if (Module1::IsNumeric(slipText))
        kind = QStringLiteral("I");
    else if (startsWithDigit(slipText) && slipText.endsWith(QLatin1Char('B')))
        kind = QStringLiteral("O");
    else
        kind = ui::MsgBox(QStringLiteral("Search Inpatient?"), ui::YesNo) == ui::Answer::Yes
                ? QStringLiteral("I")
                : QStringLiteral("O");
    Chosen = SearchPatientForBill(kind);
    // A pick put the patient's ID number into the field; without one the typed text is
    // checked as it stands.
    if (!Module1::ConfirmCompanyAccount(db::TrimBlanks(txtChargeSlip->text()),
                                        txtIDNum->text())) {
        txtChargeSlip->clear();
        txtParticulars->clear();
        return false;
    }
    txtTotalHospbill->setText(billText(
            MainQueries().GetPatientHospitalBill(txtChargeSlip->text(), txtAccountNum->text())));
    return true;
}

void PaymentEntry::StartHospitalBillLine(const std::optional<QString> &Reference)
{
    const QString code = cboPaymentCode->currentText().left(2);
    txtAccountCode->setText(QStringLiteral("2"));
    txtTransCode->setEnabled(false);
    if (code == QLatin1String("CO") || code == QLatin1String("LU"))
        txtTransCode->setText(CompanyClass == QLatin1String("Q") ? QStringLiteral("PB")
                                                                 : QStringLiteral("CP"));
    else
        txtTransCode->setText(QStringLiteral("PY"));
    txtGrossAmount->setEnabled(true);
    txtParticulars->setText(QStringLiteral("HOSPITAL BILL "));
    SetLineText(CurrentLine, slip::Code, txtTransCode->text());
    SetLineText(CurrentLine, slip::Reference, Reference.value_or(txtChargeSlip->text()));
    txtParticulars->setEnabled(true);
    txtParticulars->setFocus();
}

void PaymentEntry::EnterProfessionalFees()
{
    db::ProcedureCall fees(QStringLiteral("billing..spCash_SearchProfCharges"));
    fees.Text(db::TrimBlanks(txtIDNum->text()))
            .Text(QString())
            .Text(QString())
            .Text(QStringLiteral("1"))
            .Text(db::TrimBlanks(txtAccountNum->text()));
    const bool none = shell::CommonConnection().Execute(fees).First().Eof();
    if (none)
        ui::MsgBox(QStringLiteral("No professional fees found."), ui::OKOnly | ui::Exclamation);
    else if (AddProfessionalFeeLine(txtIDNum->text(), txtAccountNum->text(),
                                    txtPatientName->text(), fees))
        return;
    txtTransCode->setEnabled(false);
    txtChargeSlip->setFocus();
}

bool PaymentEntry::SlipOnOtherLine(const QString &SlipText)
{
    for (int row = 1; row < grdSlips->Rows(); ++row) {
        if (row != CurrentLine && LineText(row, slip::Reference) == SlipText) {
            ui::MsgBox(QStringLiteral("Charge Slip is already entered at line number ")
                               + QString::number(row) + QLatin1Char('.'),
                       ui::OKOnly | ui::Information);
            return true;
        }
    }
    return false;
}

bool PaymentEntry::LoadTypedSlip(const QString &SlipText)
{
    QString slip = SlipText;
    if (!LoadSlip(slip, QString()))
        return false;
    txtTransCode->setEnabled(true);
    return true;
}

bool PaymentEntry::EnterRedeemedPoints(const QString &LoyaltyCode)
{
    AddRedeemedPointsLine(LoyaltyCode);
    SetLineText(CurrentLine, slip::LoyaltyCardNo, DoctorLoyaltyCardNo);
    // Nothing redeemed empties the field: the cashier types the slip again.
    return !txtChargeSlip->text().isEmpty();
}

bool PaymentEntry::EnterDoctorFromList(bool WithFeeMarks)
{
    const RuntimeState &st = State();
    if (st.Share2 == 0 || !st.CodeSearch || !st.CodeSearch->SearchListing(QString(), 1))
        return false;
    const SearchRecord &doctor = st.CodeSearch->DoctorRecord();
    const QString code = doctor.Field(QStringLiteral("ResultCode"));
    const QString description = QStringLiteral("DR. ") + doctor.Field(QStringLiteral("LastName"))
            + QStringLiteral(", ") + doctor.Field(QStringLiteral("FirstName"));
    // Asked before the line is written, so a failure leaves nothing of it.
    if (WithFeeMarks)
        DoctorHasWithholdingTax(code);
    const int row = CurrentLine;
    SetLineText(row, slip::Description, description);
    SetLineText(row, slip::ItemID, code);
    txtParticulars->setText(description);
    txtAccountCode->setText(QStringLiteral("8"));
    txtTransCode->setText(QStringLiteral("FP"));
    txtItemCode->setText(code);
    txtChargeSlip->setText(QStringLiteral("MD") + code);
    SetLineText(row, slip::Reference, txtChargeSlip->text());
    SetLineText(row, slip::Code, QStringLiteral("FP"));
    if (WithFeeMarks) {
        // On a doctor's line columns 31 to 33 are the share amount, the doctor's tax and
        // the share mark.
        SetLineText(row, slip::PxLoyaltyFlag, yesNo(WithDoctorShare));
        SetLineText(row, slip::PxLoyaltyAmount, QStringLiteral("0"));
        SetLineText(row, slip::FeeTaxMark, yesNo(IsFeeTaxWithheld));
        SetLineText(row, slip::DrLoyaltyAmount, QStringLiteral("0"));
    } else {
        txtPercent->setEnabled(false);
    }
    txtTransCode->setEnabled(false);
    txtItemCode->setEnabled(false);
    txtGrossAmount->setEnabled(true);
    txtParticulars->setEnabled(true);
    txtParticulars->setFocus();
    return true;
}

// Company payments, lump sums and in- and out-patient bills: "HB" for the hospital bill,
// "MD" for the doctors' fees, and under a company payment the patient paid for.
bool PaymentEntry::enterBillPaymentSlip(QString slipText)
{
    const RuntimeState &st = State();
    const QString list = cboPaymentCode->currentText();
    const QString code = list.left(2);
    bool result = true;
    if (list.startsWith(QLatin1Char('O')) || list.startsWith(QLatin1Char('I'))) {
        // A longer "HB..." still fills the bill fields below.
        result = slipText == QLatin1String("MD") || slipText == QLatin1String("HB");
    } else if (code == QLatin1String("CO")) {
        if (!EnterCompanyPatient(result))
            return false;
        slipText = txtChargeSlip->text();
    }

    if (slipText.startsWith(QLatin1String("HB"))) {
        // The bills first, so a failed query changes nothing.
        const bool jeb = st.ClientName == QLatin1String("JEB");
        const QString total = jeb
                ? billText(MainQueries().GetPatientHospitalBill(txtIDNum->text(), PatientHospNum))
                : QString();
        const QString billOnly = billText(MainQueries().GetPatientHospBillOnly(txtIDNum->text()));
        StartHospitalBillLine(slipText);
        if (jeb) {
            txtTotalHospbill->setText(total);
            txtGrossAmount->setText(total);
        }
        PatientBillOnly = billOnly;
        txtGrossAmount->setText(PatientBillOnly);
        return result;
    }

    if (txtTransCode->text() == QLatin1String("CP") && slipText != txtIDNum->text()) {
        // A patient of the paying company: that patient's bill.
        PatientBillOnly = billText(MainQueries().GetPatientHospBillOnly(slipText));
        txtGrossAmount->setText(PatientBillOnly);
        return result;
    }

    if (slipText == QLatin1String("MD"))
        EnterProfessionalFees();
    return result;
}

// ---- F1: a pending assessment picked ----

void PaymentEntry::pickAssessment(const QString &PatientName)
{
    if (!AssessPicker)
        AssessPicker = std::make_shared<clsAssess>();
    AssessPicker->PatientName = PatientName;
    if (!AssessPicker->ShowForm())
        return;
    txtChargeSlip->setText(AssessPicker->ResultCode);
    ShowPart(txtChargeSlip, true);
    if (EnterChargeSlip()) {
        txtParticulars->setCursorPosition(txtParticulars->text().size());
        if (txtParticulars->isEnabled() && txtParticulars->isVisible())
            txtParticulars->setFocus();
    }
}

// ---- The payor's name ----

void PaymentEntry::ConnectPayorNameHandlers()
{
    ui::OnGotFocus(txtPatientName, [this] { txtPatientName_GotFocus(); });
    ui::OnKeyDown(txtPatientName, [this](int &KeyCode, Qt::KeyboardModifiers Shift) {
        txtPatientName_KeyDown(KeyCode, Shift);
    });
    ui::OnLostFocus(txtPatientName, [this] { txtPatientName_LostFocus(); });
    ui::OnValidate(txtPatientName, [this](bool &Cancel) { txtPatientName_Validate(Cancel); });
}

void PaymentEntry::txtPatientName_GotFocus()
{
    txtPatientName->selectAll();
}

// The typed letters are upper-cased by the screen's key filter (key codes of letters are
// upper case already).
void PaymentEntry::txtPatientName_KeyDown(int &KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode == Qt::Key_F1) {
        // The picker searches with an empty name; where the payor's name stays on the
        // screen, the payee question names it and a No keeps it.
        if (m_policy.Entry.Slips.PayorPickerEmptiesPayor)
            txtPatientName->clear();
        pickAssessment(QString());
    }
    SelectVatForPharmacySlip();
}

void PaymentEntry::txtPatientName_LostFocus()
{
    if (!m_policy.Entry.PayorLeaveRules)
        return;
    const RuntimeState &st = State();
    const bool pharmacy = CurrentSlipRef.left(2) == QLatin1String("PH");
    const bool cash = PaymentCode() == QLatin1String("CA");
    const QString name = txtPatientName->text();
    if (!pharmacy && cash && name == QLatin1String("CASH")) {
        txtTransCode_Change();
        return;
    }
    const bool defaultProcess = (cash && db::Field(QString(), st.IsAllowedDefaultProcess).AsBool())
            || st.ClientName == QLatin1String("JEB") || st.ClientName == QLatin1String("ZUVO")
            || st.ClientName == QLatin1String("PENUX");
    if (!defaultProcess || !pharmacy || name == QLatin1String("CASH"))
        return;
    for (QWidget *field :
         std::initializer_list<QWidget *> {cboClass, txtPercent, txtTotalDiscount, txtNetAmount})
        field->setEnabled(false);
    if (st.IsSepORVAT)
        clearOption(optVat);
    else
        optVat->setChecked(true);
}

void PaymentEntry::txtPatientName_Validate(bool &Cancel)
{
    TypedPayorName = txtPatientName->text();
    if (db::TrimBlanks(TypedPayorName).isEmpty()) {
        // OK goes back to typing; Cancel leaves the field empty.
        if (ui::MsgBox(QStringLiteral("Please type the payor's name."),
                       ui::OKCancel | ui::Exclamation)
            == ui::Answer::OK)
            Cancel = true;
        return;
    }
    if (PaymentCode() != QLatin1String("CA")
        || (m_policy.Entry.Payor.CashPayorIsNoSlip && TypedPayorName == QLatin1String("CASH")))
        return;
    // A walk-in payor's name may be a slip number.
    txtQty->setEnabled(false);
    QString slipText = txtPatientName->text();
    if (!LoadSlip(slipText, QStringLiteral("name"))) {
        Cancel = true;
        return;
    }
    if (!TypedPayorName.isEmpty()) {
        txtChargeSlip->setText(TypedPayorName);
        // The slip is the line now, as one picked with F1: on to its particulars, past the
        // account code it does not need.
        if (txtParticulars->isEnabled() && txtParticulars->isVisible())
            txtParticulars->setFocus();
    }
}
