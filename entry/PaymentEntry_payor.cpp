// The payor look-up: patients and deposits by ID number, their other information, the
// pending-assessment and discharge checks.
#include "PaymentEntry.h"

#include "lookups/clsDepositType.h"
#include "lookups/clsOtherCharges.h"
#include "lookups/frmPatientsAccount.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsMain.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString billText(const QString &bill)
{
    return db::DisplayText(db::Currency::FromTextOrZero(bill));
}

QString displayName(const QString &last, const QString &first)
{
    return last + QStringLiteral(", ") + first;
}

QString creditLimitText(const db::Recordset &rs)
{
    const double limit = rs.Number(QStringLiteral("CreditLimit"));
    return limit == 0 ? QStringLiteral("OPEN") : db::AmountText(limit);
}

// Looks at the start alone, so it takes the full list text as well as a bare code. OT needs both
// letters because O by itself begins the out-patient bills: "OT" is a deposit, "OP" is not. P and
// D are enough with one letter.
bool isDepositCode(const QString &text)
{
    return text.left(2) == QLatin1String("OT") || text.startsWith(QLatin1Char('P'))
            || text.startsWith(QLatin1Char('D'));
}

// Back to the choice of a payment code, with a fresh receipt number.
void reopenPaymentCode(PaymentEntry &screen)
{
    // The flag stays up while the number and the list change and comes down before the function
    // ends. A return added in between would leave it set for the next choice of a payment code.
    screen.IgnorePaymentCodeClick = true;
    screen.ShowNextReceiptNumber();
    screen.cboPaymentCode->setEnabled(true);
    screen.cboPaymentCode->setFocus();
    screen.IgnorePaymentCodeClick = false;
    screen.txtGrossAmount->setEnabled(true);
    screen.txtTotalHospbill->clear();
}

} // namespace

// Cancel and KeyAscii go by reference, so what a handler writes there reaches the wrapper that
// called it. The lambdas hold the bare pointer to the screen and must not run after it is gone.
void PaymentEntry::ConnectPayorHandlers()
{
    ui::OnValidate(txtIDNum, [this](bool &Cancel) { txtIDNum_Validate(Cancel); });
    ui::OnGotFocus(txtIDNum, [this] { txtIDNum_GotFocus(); });
    ui::OnLostFocus(txtIDNum, [this] { txtIDNum_LostFocus(); });
    ui::OnValidate(txtAccountNum, [this](bool &Cancel) { txtAccountNum_Validate(Cancel); });
    ui::OnGotFocus(txtAccountNum, [this] { txtAccountNum_GotFocus(); });
    ui::OnChange(txtAccountCode, [this] { txtAccountCode_Change(); });
    ui::OnKeyPress(txtAccountCode, [this](int &KeyAscii) { txtAccountCode_KeyPress(KeyAscii); });
    ui::OnValidate(txtAccountCode, [this](bool &Cancel) { txtAccountCode_Validate(Cancel); });
    ui::OnClick(cmdAccountCode, [this] { cmdAccountCode_Click(); });
}

void PaymentEntry::ShowBill(const QString &IDNum, const QString &AccountNum)
{
    txtTotalHospbill->setText(billText(MainQueries().GetPatientHospitalBill(IDNum, AccountNum)));
}

void PaymentEntry::txtIDNum_Validate(bool &Cancel)
{
    // The search is a function of the screen's policy, of the kind CashPatientFoundSteps is. A
    // database failure is told here and refuses the field; exceptions of other types pass on.
    try {
        m_policy.Entry.PatientFoundSteps(*this, Cancel);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The payor cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
    }
}

// Sorts the payment by the start of the list text into deposit, bill, company payment or other.
// The deposit test must come first: "OT" also begins with O and would otherwise be searched as an
// out-patient bill. Company payments and other codes return early, so the bill step at the end
// serves deposits and patient bills.
void CashPatientFoundSteps(PaymentEntry &screen, bool &Cancel)
{
    const PayorRules &rules = screen.Policy().Entry.Payor;
    // The lines go before the search, so they stay cleared even when the cashier then picks
    // nobody.
    if (rules.IDNumClearsLines)
        screen.ClearPaymentLines();
    const QString list = screen.cboPaymentCode->currentText();
    const QString code = list.left(2);
    const RuntimeState &st = State();
    if (isDepositCode(list)) {
        if (rules.AsksDepositType && st.ClientName == QLatin1String("IPU")
            && list.startsWith(QLatin1Char('D'))) {
            clsDepositType depositType;
            depositType.Validate(QString());
            screen.DepositTypeCode = depositType.Code();
        }
        // Emptied first, so that the revenue chosen for an earlier deposit cannot end up in this
        // one's "PAYMENT FOR" particulars.
        screen.OtherChargesRevenue.clear();
        if (st.ClientName == QLatin1String("GAVREN") && code == QLatin1String("OT")) {
            clsOtherCharges otherCharges;
            if (otherCharges.Validate(QString()))
                screen.OtherChargesRevenue = otherCharges.Revenue();
        }
        if (ui::MsgBox(QStringLiteral("In Patient Deposit?"), ui::YesNo | ui::Question)
            == ui::Answer::Yes) {
            // Runs on the ID as typed, before the search replaces it; an empty field skips the
            // check. An account with a discharge or billing date sends the cashier back to the
            // payment code, and the return skips the bill step.
            if (rules.RefusesBilledDeposit && !screen.txtIDNum->text().isEmpty()
                && screen.LoadDischargeDates(screen.txtIDNum->text())) {
                ui::MsgBox(QStringLiteral("The Account is already billed. Please use Payment "
                                          "Code: INPATIENT-BILL"),
                           ui::Information, QStringLiteral("MESSAGE"));
                Cancel = true;
                screen.cboPaymentCode->setCurrentIndex(0);
                screen.txtIDNum->clear();
                screen.txtPatientName->clear();
                screen.cboPaymentCode->setFocus();
                return;
            }
            if (!screen.SearchInpatientForDeposit())
                Cancel = true;
        } else if (!screen.SearchOutpatient()) {
            Cancel = true;
        }
    } else if (list.startsWith(QLatin1Char('I')) || list.startsWith(QLatin1Char('O'))) {
        const bool found = list.startsWith(QLatin1Char('I')) ? screen.SearchInpatientForBill()
                                                             : screen.SearchOutpatient();
        if (found) {
            // The order matters: the query runs just where the screen's rule asks for it, and the
            // question appears just when an assessment is pending. No is the default button and
            // cancels the field although a patient was found.
            if (rules.AsksPendingAssessment
                && screen.HasPendingAssessment(db::TrimBlanks(screen.txtIDNum->text()))
                && ui::MsgBox(QStringLiteral("This patient currently has a pending Cash "
                                             "Assessment. Do you wish to proceed?"),
                              ui::YesNo | ui::Question | ui::DefaultButton2,
                              QStringLiteral("Verification"))
                        == ui::Answer::No) {
                reopenPaymentCode(screen);
                screen.CurrentSlipRef.clear();
                Cancel = true;
            }
        } else {
            Cancel = true;
        }
    } else if (code == QLatin1String("CO") || list.startsWith(QLatin1Char('L'))) {
        // Class Q gives the transaction code PB, another class CP. The return leaves out the bill
        // step, which looks up a patient's bill.
        if (screen.SearchCompanyByCode())
            screen.txtTransCode->setText(screen.CompanyClass == QLatin1String("Q") ? QStringLiteral("PB")
                                                                     : QStringLiteral("CP"));
        else
            Cancel = true;
        return;
    } else {
        return;
    }

    // The bill step, also after a cancelled search.
    if (!rules.BillAfterSearchOnDeposits && isDepositCode(list))
        return;
    // Read after the search, which puts the picked patient's number in the field; when nobody was
    // picked it is still the typed text.
    const QString id = screen.txtIDNum->text();
    const QString bill
            = billText(MainQueries().GetPatientHospitalBill(id, screen.txtAccountNum->text()));
    if (!rules.BillAfterSearchFillsAmount) {
        screen.txtTotalHospbill->setText(bill);
        return;
    }
    if (code == QLatin1String("PA") || code == QLatin1String("DE")) {
        screen.txtTotalHospbill->setText(bill);
        screen.txtGrossAmount->setText(bill);
    }
    // This client's gross amount is the bill-only figure, also when PA or DE has just put the full
    // bill there. Elsewhere IN fills the hospital bill alone, while a code such as OP proposes the
    // bill as the gross amount too.
    if (st.ClientName == QLatin1String("NIXO")) {
        screen.PatientBillOnly = billText(MainQueries().GetPatientHospitalBillOnly(id));
        screen.txtGrossAmount->setText(screen.PatientBillOnly);
    } else if (code == QLatin1String("IN")) {
        screen.txtTotalHospbill->setText(bill);
    } else {
        screen.txtTotalHospbill->setText(bill);
        screen.txtGrossAmount->setText(bill);
    }
}

void PaymentEntry::txtIDNum_GotFocus()
{
    txtIDNum->selectAll();
}

void PaymentEntry::txtIDNum_LostFocus()
{
    if (State().SelectedPaymentCode == QLatin1String("CA"))
        SetStatus(QString());
}

namespace {

struct DepositDefaults
{
    QString TransCode;
    QString Particulars;
};

// A code that is neither OT nor DE becomes a partial payment, and so does the empty text
// setDepositLine passes where deposits are partial payments. OT with the revenue X gives PX and
// "PAYMENT FOR X".
DepositDefaults depositDefaults(const QString &selected, const QString &otherCharges)
{
    if (selected == QLatin1String("OT"))
        return {QStringLiteral("PX"), QStringLiteral("PAYMENT FOR ") + otherCharges};
    if (selected == QLatin1String("DE"))
        return {QStringLiteral("DE"), QStringLiteral("DEPOSIT")};
    return {QStringLiteral("PP"), QStringLiteral("PARTIAL PAYMENT")};
}

} // namespace

// Picks a patient of the listing (104 in-patients, 105 out-patients) for txtIDNum and
// loads the other information; false when nothing was picked or the payor was refused.
static bool pickPatient(PaymentEntry &screen, int listing)
{
    clsCashierSearch &search = *State().CashierSearch;
    if (!search.PatientListing(screen.txtIDNum->text(), listing))
        return false;
    const SearchRecord &patient = listing == 104 ? search.Inpatient() : search.Outpatient();
    screen.txtIDNum->setText(patient.Field(QStringLiteral("IDNumber")));
    screen.txtPatientName->setText(displayName(patient.Field(QStringLiteral("LastName")),
                                               patient.Field(QStringLiteral("FirstName"))));
    // The picked number has to be in the field by now, because LoadOtherInfo hands that field to
    // its account dialog. Its verdict in IsPayorAccepted becomes the answer of the pick.
    screen.LoadOtherInfo(screen.txtIDNum->text());
    return screen.IsPayorAccepted;
}

static void setDepositLine(PaymentEntry &screen)
{
    const DepositDefaults line = screen.Policy().Entry.Payor.DepositsArePartialPayments
            ? depositDefaults(QString(), QString())
            : depositDefaults(State().SelectedPaymentCode, screen.OtherChargesRevenue);
    // A deposit is one fixed line: the codes are filled in and locked, and Next is disabled so
    // that no second line joins it. The total is opened for typing.
    screen.txtIDNum->setEnabled(true);
    screen.txtAccountNum->setEnabled(true);
    screen.txtPatientName->setEnabled(false);
    screen.txtChargeSlip->clear();
    screen.txtChargeSlip->setEnabled(false);
    screen.txtAccountCode->setText(QStringLiteral("3"));
    screen.txtAccountCode->setEnabled(false);
    screen.txtTransCode->setText(line.TransCode);
    screen.txtTransCode->setEnabled(false);
    screen.txtParticulars->setText(line.Particulars);
    screen.fraDiscounts->setEnabled(false);
    screen.cmdNext->setEnabled(false);
    screen.txtTotalAmount->setEnabled(true);
    screen.txtTotalAmount->setReadOnly(false);
}

bool PaymentEntry::SearchInpatientForDeposit()
{
    if (!pickPatient(*this, 104))
        return false;
    setDepositLine(*this);
    return true;
}

bool PaymentEntry::SearchInpatientForBill()
{
    return pickPatient(*this, 104);
}

bool PaymentEntry::SearchOutpatient()
{
    if (!pickPatient(*this, 105))
        return false;
    if (isDepositCode(cboPaymentCode->currentText()))
        setDepositLine(*this);
    return true;
}

bool PaymentEntry::SearchPatientForBill(const QString &Kind)
{
    const bool inpatient = Kind == QLatin1String("I");
    QString text = txtChargeSlip->text();
    // Takes out the kind letter wherever it stands, so I12345 is searched as 12345.
    text.remove(inpatient ? QLatin1Char('I') : QLatin1Char('O'));
    clsCashierSearch &search = *State().CashierSearch;
    const int listing = inpatient ? 104 : 105;
    if (!search.PatientListing(text, listing))
        return false;
    const SearchRecord &patient = inpatient ? search.Inpatient() : search.Outpatient();
    txtChargeSlip->setText(patient.Field(QStringLiteral("IDNumber")));
    LoadOtherInfo(txtChargeSlip->text());
    // An open stay reads "LAST, FIRST (admission)", an ended one "LAST, FIRST (admission -
    // discharge)".
    const QString discharged = patient.Field(QStringLiteral("DcrDate"));
    txtParticulars->setText(displayName(patient.Field(QStringLiteral("LastName")),
                                        patient.Field(QStringLiteral("FirstName")))
                            + QStringLiteral(" (") + patient.Field(QStringLiteral("AdmDate"))
                            + (discharged.isEmpty()
                                       ? QStringLiteral(")")
                                       : QStringLiteral(" - ") + discharged + QStringLiteral(")")));
    txtPatientName->setEnabled(false);
    txtAccountCode->setEnabled(false);
    for (QWidget *field : std::initializer_list<QWidget *> {txtTransCode, fraDiscounts, cboClass,
                                                            txtPercent, cmdNext, txtTotalDiscount})
        field->setEnabled(true);
    txtTotalAmount->setEnabled(true);
    txtTotalAmount->setReadOnly(false);
    txtTransCode->setFocus();
    return true;
}

// Answers whether the patient is 60 or older, not the age itself: 59 gives false, 60 true. A
// missing row and a null age both give false.
bool PaymentEntry::GetPatientAge(const QString &IDNum)
{
    // A table name cannot be a bound parameter, so it is joined into the text from two fixed
    // names, while the ID itself is bound.
    const QString admissions = Module1::IsNumeric(txtIDNum->text())
            ? QStringLiteral("Patient_data..tbPatient")
            : QStringLiteral("Patient_data..tbOutpatient");
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate()) "
                           "as Age from Patient_data..tbMaster M inner join ")
                    + admissions + QStringLiteral(" P on P.Hospnum = M.Hospnum where P.IDNum = ?"),
            {IDNum});
    return !rs.Eof() && !rs.Fields(QStringLiteral("Age")).IsNull()
            && rs.Fields(QStringLiteral("Age")).AsLong() >= 60;
}

// KeyText goes in as a search text and comes back as the hospital number when a patient was found;
// on false it is unchanged.
bool PaymentEntry::LoadPatientInfo(const QString &KeyValue, QString &KeyText)
{
    if (KeyText.isEmpty())
        return false;
    db::Recordset rs
            = shell::LoginConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetPatientInfo"))
                                       .Text(KeyValue)
                                       .Text(KeyText))
                      .First();
    if (rs.Eof())
        return false;
    const QString hospnum = rs.Text(QStringLiteral("Hospnum"));
    txtAccountNum->setText(hospnum);
    // PrintedHospitalNumber tests for this word: it skips the look-up by ID and, for a CA payment,
    // prints the account field filled above.
    txtIDNum->setText(QStringLiteral("CASH"));
    txtPatientName->setText(
            displayName(rs.Text(QStringLiteral("LastName")), rs.Text(QStringLiteral("FirstName"))));
    PatientRoomID = rs.Text(QStringLiteral("RoomID"));
    KeyText = hospnum;
    PatientAddress = rs.Text(QStringLiteral("Address"));
    PatientCompany = rs.Text(QStringLiteral("Company"));
    PatientDcrDate = rs.Text(QStringLiteral("DcrDate"));
    txtCreditLimit->setText(creditLimitText(rs));
    txtAccountName->setText(PatientCompany);
    return true;
}

void PaymentEntry::LoadOtherInfo(const QString &IDNum)
{
    db::Recordset rs
            = shell::LoginConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetOtherInfo"))
                                       .Text(IDNum))
                      .First();
    // Under this rule the account on file is taken without a check, and an ID with no record is
    // accepted as well; otherwise such an ID is refused.
    const bool asOnFile = m_policy.Entry.OtherInfoRule == OtherInfoAccount::AsOnFile;
    if (rs.Eof()) {
        // An unknown ID accepts nobody: the last payor's acceptance must not carry over.
        IsPayorAccepted = asOnFile;
        return;
    }
    PatientRoomID = rs.Text(QStringLiteral("RoomID"));
    PatientHospNum = rs.Text(QStringLiteral("Hospnum"));
    PatientAddress = rs.Text(QStringLiteral("Address"));
    PatientCompany = rs.Text(QStringLiteral("Company"));
    PatientDcrDate = rs.Text(QStringLiteral("DcrDate"));
    txtCreditLimit->setText(creditLimitText(rs));
    txtAccountName->setText(PatientCompany);
    if (asOnFile) {
        txtAccountNum->setText(rs.Text(QStringLiteral("AccountNum")));
        IsPayorAccepted = true;
        return;
    }
    const QString list = cboPaymentCode->currentText();
    if (list.startsWith(QLatin1String("CA"))) {
        txtAccountNum->setText(PatientHospNum);
        IsPayorAccepted = true;
        return;
    }
    const auto isOwn = [this](const QString &account) {
        return account == QLatin1String("INDIVIDUAL") || account == PatientHospNum;
    };
    QString account = rs.Text(QStringLiteral("AccountNum"));
    bool accepted = true;
    // With companies on record the cashier chooses the account, and the choice must be INDIVIDUAL
    // or the patient's own hospital number. Without them the account on file is checked just for
    // lists starting with O or I, and not at the exempt clients; a DE deposit, for instance, keeps
    // it unchecked.
    if (CountPatientCompanies()) {
        frmPatientsAccount dialog(this);
        dialog.AdmissionNum = db::TrimBlanks(txtIDNum->text());
        ui::ShowModal(&dialog);
        account = dialog.AccountNum;
        accepted = isOwn(account);
    } else if ((list.startsWith(QLatin1Char('O')) || list.startsWith(QLatin1Char('I')))
               && !m_policy.Entry.Payor.PersonalCheckExemptClients.contains(State().ClientName)) {
        accepted = isOwn(account);
    }
    if (accepted) {
        txtAccountNum->setText(account);
        IsPayorAccepted = true;
        return;
    }
    ui::MsgBox(QStringLiteral("This type of Transaction is for PERSONAL payment only.\n"
                              "Please verify your entry for Patient's Account"),
               ui::Exclamation, QStringLiteral("Message Alert!"));
    reopenPaymentCode(*this);
    IsPayorAccepted = false;
}

// Loads nothing into the screen: true means that the stay has a discharge date or a billing date,
// one of them being enough. An unknown ID gives false.
bool PaymentEntry::LoadDischargeDates(const QString &IDNum)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral(
                    "select DcrDate, BillingDate from PATIENT_DATA..tbPatient where IDNum = ?"),
            {IDNum});
    return !rs.Eof()
            && (!rs.Text(QStringLiteral("DcrDate")).isEmpty()
                || !rs.Text(QStringLiteral("BillingDate")).isEmpty());
}

// Style 101 cuts the time off, so an assessment counts when it is dated on the server's current
// day and its status is null or empty. Yesterday's open one does not count.
bool PaymentEntry::HasPendingAssessment(const QString &IDNum)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select RefNum from Billing..tbCashAssessment where IDNum = ? and "
                           "isnull(Recordstatus, '') = '' and convert(varchar(10), TransDate, "
                           "101) = convert(varchar(10), getdate(), 101)"),
            {IDNum});
    return !rs.Eof();
}
