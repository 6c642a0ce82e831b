// The payor look-up: the account number, the line's account code and the company searches.
#include "PaymentEntry.h"

#include "controls/FlexGrid.h"
#include "lookups/clsAccountCode.h"
#include "lookups/clsHospitalNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsMain.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Only reports the error, so a handler that must hold the focus sets Cancel itself after calling
// it.
void showLookupError(const db::DbError &e)
{
    ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The account cannot be looked up."), e),
               ui::OKOnly | ui::Critical);
}

} // namespace

// Reads the entry in one of three ways: as a walk-in patient's number on cash, as a hospital
// number when it is blank or numeric, and otherwise as text to search for a company. A search
// without a hit and a database error both set Cancel.
void PaymentEntry::txtAccountNum_Validate(bool &Cancel)
{
    try {
        const QString code = cboPaymentCode->currentText().left(2);
        const PayorRules &rules = m_policy.Entry.Payor;
        if (code == QLatin1String("CA") && rules.AccountNumFindsWalkIn) {
            // On cash an empty number is accepted without a look-up, and IsWalkInItems keeps its
            // value.
            if (!txtAccountNum->text().isEmpty()) {
                IsWalkInItems = true;
                clsHospitalNumber patient;
                patient.Validate(txtAccountNum->text());
                txtAccountNum->setText(patient.Code());
                txtPatientName->setText(patient.PatientName());
                // The code written back by the look-up decides: if it is empty, walk-in mode is
                // withdrawn and the entry refused.
                if (!txtAccountNum->text().isEmpty()) {
                    SetCashPayor();
                } else {
                    IsWalkInItems = false;
                    Cancel = true;
                }
            }
            return;
        }
        // Reached by the other payment codes, and by cash where the rule is off, so walk-in mode
        // ends before the number is judged.
        IsWalkInItems = false;
        const QString text = txtAccountNum->text();
        const QString trimmed = db::TrimBlanks(text);
        // With PatientHospNum 1234, typing 1234 or leaving the box empty goes on to the patient's
        // bill, while 5678 or a single space returns with no bill shown.
        if (trimmed.isEmpty() || Module1::IsNumeric(text)) {
            // Another number than the patient's own is left as typed, so are blanks.
            if (trimmed != PatientHospNum && !text.isEmpty())
                return;
            if (rules.AccountNumClearsCompany)
                txtAccountName->clear();
            if (m_policy.Entry.CompanyBillByHospNum) {
                ShowBill(txtIDNum->text(), PatientHospNum);
                return;
            }
            // These two codes start from zero amounts and skip ShowBill; the amount is left to be
            // typed.
            if (code == QLatin1String("CO") || code == QLatin1String("LU")) {
                txtTotalHospbill->setText(QStringLiteral("0"));
                txtGrossAmount->setText(QStringLiteral("0"));
                return;
            }
            // ShowBill has to run before the gross amount is filled, because the lines below copy
            // PatientBillOnly or txtTotalHospbill as they stand after it.
            ShowBill(txtIDNum->text(), PatientHospNum);
            if (code == QLatin1String("OT") && State().ClientName == QLatin1String("NIXO")) {
                txtGrossAmount->setText(PatientBillOnly);
                return;
            }
            txtGrossAmount->setText(txtTotalHospbill->text());
            return;
        }
        if (!SearchCompanyByAccount()) {
            if (rules.AccountNumClearsCompany)
                txtAccountName->clear();
            Cancel = true;
        }
    } catch (const db::DbError &e) {
        showLookupError(e);
        Cancel = true;
    }
}

// The hint and label follow State().SelectedPaymentCode, not the combo box that the validation
// reads. The cash branch leaves txtQty as it was.
void PaymentEntry::txtAccountNum_GotFocus()
{
    txtAccountNum->selectAll();
    if (State().SelectedPaymentCode != QLatin1String("CA")) {
        SetStatus(QString());
        lblAccountNum->setText(QStringLiteral("Acct  No."));
        txtQty->setEnabled(false);
    } else {
        SetStatus(QStringLiteral("Type Hospital # or Last Name then Press ENTER key."));
        lblAccountNum->setText(QStringLiteral("Hosp. No."));
    }
}

// Called once a walk-in patient is accepted: the patient, bill and slip fields are locked and the
// entry continues at the transaction code. A disabled box can still be filled from code, so CASH
// is shown although the user cannot change it.
void PaymentEntry::SetCashPayor()
{
    SSTab1->setCurrentIndex(0);
    for (QWidget *field : std::initializer_list<QWidget *> {txtPatientName, txtTotalHospbill,
                                                            txtChargeSlip, cmdChargeSlip})
        field->setEnabled(false);
    txtChargeSlip->setText(QStringLiteral("CASH"));
    txtTransCode->setFocus();
}

// A miss changes nothing on the screen, which lets the caller decide what to clear. Database
// errors pass through to the caller's handler.
bool PaymentEntry::SearchCompanyByAccount()
{
    clsCodeSearch &search = *State().CodeSearch;
    if (!search.SearchListing(txtAccountNum->text(), 3))
        return false;
    const SearchRecord &company = search.CompanyRecord();
    txtAccountNum->setText(company.Field(QStringLiteral("ResultCode")));
    txtAccountName->setText(company.Field(QStringLiteral("CompanyName")));
    // Uses the box after ResultCode has replaced the typed text, so the bill is asked for by the
    // found code and not by a partial entry.
    ShowBill(txtIDNum->text(), txtAccountNum->text());
    return true;
}

// Searches by txtIDNum, where SearchCompanyByAccount uses the account number, and also keeps the
// company's class for txtAccountCode_Change.
bool PaymentEntry::SearchCompanyByCode()
{
    clsCodeSearch &search = *State().CodeSearch;
    if (!search.SearchListing(txtIDNum->text(), 3)) {
        // Without this, the class of the company found before would still choose between PB and
        // CP.
        CompanyClass.clear();
        return false;
    }
    const SearchRecord &company = search.CompanyRecord();
    const QString code = company.Field(QStringLiteral("ResultCode"));
    txtIDNum->setText(code);
    txtPatientName->setText(company.Field(QStringLiteral("CompanyName")));
    CompanyClass = company.Field(QStringLiteral("Class"));
    if (cboPaymentCode->currentText().left(2) == QLatin1String("CO"))
        txtChargeSlip->clear();
    else
        txtChargeSlip->setText(code);
    return true;
}

// Returns a yes or no, not the count: true from two rows upward. Rows with a null or blank account
// number are left out, and two rows with the same number count as two.
bool PaymentEntry::CountPatientCompanies()
{
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral("select count(*) as CompanyCount from Billing..tbKolpMultipleCompany "
                           "where IDNum = ? and isnull(AccountNum, '') <> ''"),
            {db::TrimBlanks(txtIDNum->text())});
    return !rs.Eof() && rs.Fields(QStringLiteral("CompanyCount")).AsLong() > 1;
}

void PaymentEntry::txtAccountCode_Change()
{
    if (!IsWalkInItems || CurrentLine == 1) {
        const int row = IsWalkInItems ? 1 : CurrentLine;
        if (row < grdSlips->Rows())
            grdSlips->SetText(row, SlipCol(slip::AccountCode), txtAccountCode->text());
    }
    // For these payments the account code doubles as the slip number, and the company class picks
    // the transaction code.
    const QString code = cboPaymentCode->currentText();
    if (code.startsWith(QLatin1Char('L'))
        || (m_policy.Entry.Lines.AccountCodeFillsSlipOnCompany
            && code.startsWith(QLatin1String("CO")))) {
        txtChargeSlip->setText(txtAccountCode->text());
        txtTransCode->setText(CompanyClass == QLatin1String("Q") ? QStringLiteral("PB")
                                                                 : QStringLiteral("CP"));
    }
}

void PaymentEntry::txtAccountCode_KeyPress(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('L'))
        && db::TrimBlanks(txtAccountCode->text()).isEmpty()) {
        // Zero marks the key as used up; cmdAccountCode_Click tests for this to know whether the
        // focus has been dealt with.
        KeyAscii = 0;
        // After the Tab the form's key filter has queued for this Enter.
        QTimer::singleShot(0, txtCashTendered, [this] { txtCashTendered->setFocus(); });
    }
    // Otherwise the form's key filter has already sent the Tab that moves on.
}

void PaymentEntry::txtAccountCode_Validate(bool &Cancel)
{
    // Enter in an empty lump-sum code goes on to the cash: no list is forced on it.
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('L'))
        && db::TrimBlanks(txtAccountCode->text()).isEmpty())
        return;
    try {
        clsAccountCode account;
        if (!account.Validate(txtAccountCode->text())) {
            Cancel = true;
            return;
        }
        txtAccountCode->setText(account.Code());
        // Up to three rules write the particulars and the last that applies wins: this default for
        // a blank box, then the BN prefix, then the bare account name on codes starting with L.
        if (db::TrimBlanks(txtParticulars->text()).isEmpty())
            txtParticulars->setText(account.AccountName() + QLatin1Char(' ')
                                    + txtChargeSlip->text());
        // Replaces a PB or CP set by txtAccountCode_Change, unless the box is locked.
        if (txtTransCode->isEnabled())
            txtTransCode->setText(account.RevenueID());
        if (CurrentLine < grdSlips->Rows()) {
            grdSlips->SetText(CurrentLine, SlipCol(slip::AccountCode), account.Code());
            grdSlips->SetText(CurrentLine, SlipCol(slip::DefaultCode), account.RevenueID());
            grdSlips->SetText(CurrentLine, SlipCol(slip::WithSubCode),
                              account.WithSubCode() ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        static const QStringList billedCodes
                = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"),
                   QStringLiteral("6"), QStringLiteral("7")};
        // Code 4 turns the particulars into BN on an ordinary line, but a line whose source is DI
        // keeps its text.
        const bool diagnostic = CurrentLine < grdSlips->Rows()
                && grdSlips->GetText(CurrentLine, SlipCol(slip::SourceID)) == QLatin1String("DI");
        if (!diagnostic && billedCodes.contains(account.Code()))
            txtParticulars->setText(QStringLiteral("BN "));
        if (cboPaymentCode->currentText().startsWith(QLatin1Char('L')))
            txtParticulars->setText(account.AccountName());
    } catch (const db::DbError &e) {
        showLookupError(e);
        Cancel = true;
    }
}

void PaymentEntry::cmdAccountCode_Click()
{
    try {
        clsAccountCode account;
        if (!account.Validate(QString()))
            return;
        txtAccountCode->setText(account.Code());
        txtAccountCode->setFocus();
        // Plays an Enter through the key handler. If it comes back as 0, the handler has already
        // queued the move to the cash field, and a Tab on top would move the focus once too often.
        int enter = 13;
        txtAccountCode_KeyPress(enter);
        if (enter == 13)
            ui::SendTab();
    } catch (const db::DbError &e) {
        showLookupError(e);
    }
}
