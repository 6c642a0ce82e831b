/*
 * Credits the loyalty amount of an admission under a company account to a loyalty card, as one
 * card transaction. Leaving the admission field searches for the patient, reads the account
 * details and class, and shows the computed amount; leaving the card field looks up the card's
 * holder. Each of these two validations clears its accepted number first and sets it again on
 * success. Save compares both accepted numbers with what the fields hold at that moment before it
 * writes. The hospital number found with the admission travels to Save in a member, as no field
 * shows it.
 */
#include "frmLoyaltyCardCompany.h"

#include "LoyaltyCards.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Listing numbers handed to PatientListing. The one passed must agree with the record read
// afterwards, Inpatient() or Outpatient().
constexpr int InpatientListing = 104;
constexpr int OutpatientListing = 105;

} // namespace

// The controls are made without a parent. Placing them in layouts that end up on the dialog gives
// them one, so the dialog deletes them.
frmLoyaltyCardCompany::frmLoyaltyCardCompany(QWidget *parent)
    : QDialog(parent)
    , cboPaymentCode(new QComboBox)
    , txtIDNum(new QLineEdit)
    , txtPatientName(new QLineEdit)
    , txtAccountNum(new QLineEdit)
    , txtAccountName(new QLineEdit)
    , chkWithCard(new QCheckBox(QStringLiteral("With Loyalty Card")))
    , txtCardNo(new QLineEdit)
    , txtCardHolder(new QLineEdit)
    , txtAmount(new QLineEdit)
    , cmdSave(new QPushButton(QStringLiteral("&Save")))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmLoyaltyCardCompany"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    // The first letter matters: the admission look-up takes a text starting with O as outpatient
    // and anything else as inpatient.
    cboPaymentCode->addItems({QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT")});
    txtAccountName->setReadOnly(true);
    txtCardHolder->setReadOnly(true);
    // Disabled as well as read-only, the holder and the amount take no focus, so Tab passes over
    // them. The account name is just read-only and can still be reached.
    txtCardHolder->setEnabled(false);
    txtAmount->setReadOnly(true);
    txtAmount->setEnabled(false);
    txtIDNum->setMinimumWidth(260);

    auto *fields = new QGridLayout;
    // One line of the form. A null label leaves the first column empty, as the check box carries
    // its own caption.
    struct Row
    {
        const char *label;
        QWidget *control;
        const char *name;
    };
    const Row rows[] = {{"Registration Type", cboPaymentCode, "cboPaymentCode"},
                        {"Admission No.", txtIDNum, "txtIDNum"},
                        {"PAYOR", txtPatientName, "txtPatientName"},
                        {"Acct  No.", txtAccountNum, "txtAccountNum"},
                        {"Account Name", txtAccountName, "txtAccountName"},
                        {nullptr, chkWithCard, "chkWithCard"},
                        {"Card No.:", txtCardNo, "txtCardNo"},
                        {"Card Holder:", txtCardHolder, "txtCardHolder"},
                        {"Amount:", txtAmount, "txtAmount"}};
    int at = 0;
    for (const Row &row : rows) {
        row.control->setObjectName(QLatin1String(row.name));
        if (row.label)
            fields->addWidget(new QLabel(QLatin1String(row.label)), at, 0);
        // The row number moves on once for each control, whether or not a label was placed beside
        // it.
        fields->addWidget(row.control, at++, 1);
    }
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog is held to its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::EnterMovesToNextField(this);
    // Close works from a field with an unfinished or refused number, without running that field's
    // validation.
    ui::SetCausesValidation(cmdClose, false);
    ui::SetCancelButton(this, cmdClose);
    ui::OnValidate(txtIDNum, [this](bool &Cancel) { txtIDNum_Validate(Cancel); });
    ui::OnValidate(txtCardNo, [this](bool &Cancel) { txtCardNo_Validate(Cancel); });
    ui::OnClick(chkWithCard, [this] { txtCardNo->setEnabled(chkWithCard->isChecked()); });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdClose, [this] { reject(); });
}

void frmLoyaltyCardCompany::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing; the
    // dialog then keeps its position and focus.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    cboPaymentCode->setFocus();
}

// Takes the base exception type because the patient search is caught as std::exception while the
// other handlers catch DbError.
void frmLoyaltyCardCompany::ShowDatabaseError(const QString &what, const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(what, e), ui::OKOnly | ui::Critical);
}

// Setting Cancel keeps the focus in the field. The steps build on each other: search, then account
// check, then amount.
void frmLoyaltyCardCompany::txtIDNum_Validate(bool &Cancel)
{
    // Cleared before anything can fail, so an admission accepted earlier cannot be saved after a
    // look-up that was refused or went wrong.
    m_acceptedIDNum.clear();
    const bool outpatient = cboPaymentCode->currentText().startsWith(QLatin1Char('O'));
    const auto &search = State().CashierSearch;
    bool picked = false;
    try {
        // A search that is not set up is thrown as an error so that it takes the same path as a
        // failed search: message, Cancel and return.
        if (!search)
            throw db::DbError(db::errors::NotOpen, QStringLiteral("Loyalty card"),
                              QStringLiteral("The patient search is not set up."));
        picked = search->PatientListing(txtIDNum->text(),
                                        outpatient ? OutpatientListing : InpatientListing);
    } catch (const std::exception &e) {
        ShowDatabaseError(QStringLiteral("The admission cannot be looked up."), e);
        Cancel = true;
        return;
    }
    if (!picked) {
        Cancel = true;
        return;
    }
    // The search object is known to exist here, since a null one has left through the handler
    // above.
    const SearchRecord &pick = outpatient ? search->Outpatient() : search->Inpatient();
    // The picked number replaces the typed search text before the next steps, because both
    // database calls below read it from this field.
    txtIDNum->setText(pick.Field(QStringLiteral("IDNumber")));
    txtPatientName->setText(pick.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
                            + pick.Field(QStringLiteral("FirstName")));
    if (!AcceptAdmission(outpatient)) {
        Cancel = true;
        return;
    }
    m_acceptedIDNum = txtIDNum->text();
    ShowLoyaltyAmount();
}

// Fills the members and the account fields from the admission's row, then decides by the class
// alone. Without a row the class stays empty, and the admission is refused just as for class R or
// PN.
bool frmLoyaltyCardCompany::AcceptAdmission(bool outpatient)
{
    // Emptied first so that a failed call or a missing row leaves nothing of the admission before
    // it.
    m_hospnum.clear();
    m_bclass.clear();
    db::Recordset info;
    try {
        info = shell::CommonConnection()
                       .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetOtherInfo"))
                                        .Text(txtIDNum->text()))
                       .First();
    } catch (const db::DbError &e) {
        ShowDatabaseError(QStringLiteral("The admission cannot be looked up."), e);
        return false;
    }
    if (!info.Eof()) {
        m_hospnum = info.Text(QStringLiteral("Hospnum"));
        m_bclass = info.Text(QStringLiteral("bclass"));
        txtAccountName->setText(info.Text(QStringLiteral("Company")));
        txtAccountNum->setText(info.Text(QStringLiteral("AccountNum")));
    }
    // Trimmed and upper-cased, so a class of "pn" is refused like "PN" and one of blanks like an
    // empty one.
    const QString cls = db::TrimBlanks(m_bclass).toUpper();
    if (cls.isEmpty() || cls == QLatin1String("R") || cls == QLatin1String("PN")) {
        ui::MsgBox(outpatient ? QStringLiteral("Patient's registration is not under a company "
                                               "account.")
                              : QStringLiteral("Patient's confinement is not under a company "
                                               "account."),
                   ui::OKOnly | ui::Information);
        return false;
    }
    return true;
}

void frmLoyaltyCardCompany::ShowLoyaltyAmount()
{
    // Starts at zero, which is what remains when the procedure returns no row.
    db::Currency loyalty;
    try {
        const db::Recordset bill
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("BILLING..sp_KOLP_ComputeHospitalBill_"
                                                          "Loyalty"))
                                           .Text(txtIDNum->text()))
                          .First();
        if (!bill.Eof())
            loyalty = db::Currency::FromTextOrZero(bill.Text(QStringLiteral("Loyalty")));
    } catch (const db::DbError &e) {
        ShowDatabaseError(QStringLiteral("The loyalty amount cannot be computed."), e);
        return;
    }
    // Zero and negative amounts both show as 0.00, so -12.50 is shown as 0.00 too.
    txtAmount->setText(loyalty > db::Currency() ? ui::RegionalNumberText(loyalty.ToDouble())
                                                : QStringLiteral("0.00"));
}

void frmLoyaltyCardCompany::txtCardNo_Validate(bool &Cancel)
{
    m_acceptedCardNo.clear();
    const QString cardNo = txtCardNo->text();
    // An empty number passes, so the user can move on. The accepted number stays empty, and Save
    // asks for a card.
    if (cardNo.isEmpty())
        return;
    std::optional<QString> holder;
    try {
        holder = loyaltycards::PatientCardHolder(cardNo);
    } catch (const db::DbError &e) {
        ShowDatabaseError(QStringLiteral("The card could not be checked."), e);
        Cancel = true;
        return;
    }
    // No holder means the card is not on file, while a database failure throws. The two get
    // different messages, and both keep the focus in the field.
    if (!holder) {
        loyaltycards::ShowCardNotFound(cardNo);
        txtCardHolder->clear();
        Cancel = true;
        return;
    }
    txtCardHolder->setText(*holder);
    m_acceptedCardNo = cardNo;
}

// Comparing with the current text stops a number that was edited after its validation. A failed
// write leaves the dialog open for another try; success closes it with accept().
void frmLoyaltyCardCompany::cmdSave_Click()
{
    // Points go only to a company admission the look-up accepted and a card on file.
    if (m_acceptedIDNum.isEmpty() || txtIDNum->text() != m_acceptedIDNum) {
        ui::MsgBox(QStringLiteral("Please select a company-sponsored admission first."),
                   ui::OKOnly | ui::Information);
        return;
    }
    if (m_acceptedCardNo.isEmpty() || txtCardNo->text() != m_acceptedCardNo) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::OKOnly | ui::Information);
        return;
    }
    try {
        // The arguments go by position, with the admission number as both the second and the
        // fifth. The amount is read back from the text on view.
        shell::CommonConnection().Execute(
                db::ProcedureCall(QStringLiteral("BILLING..spCash_Insert_CardTransaction"))
                        .Text(m_hospnum)
                        .Text(txtIDNum->text())
                        .Text(shell::SignedInEmployeeCode())
                        .Number(db::AmountText(Module1::NumberOrZero(txtAmount->text())))
                        .Text(txtIDNum->text())
                        .Text(txtCardNo->text()));
    } catch (const db::DbError &e) {
        ShowDatabaseError(QStringLiteral("The points cannot be saved."), e);
        return;
    }
    ui::MsgBox(QStringLiteral("Points successfully saved."), ui::OKOnly | ui::Information);
    accept();
}
