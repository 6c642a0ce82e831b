/*
 * Runs the loyalty-card dialogs from construction to result. A derived dialog adds its own rows,
 * then calls FinishLayout, and calls LoadCommon at the start of a showing. When the focus leaves a
 * non-empty card number, the derived CheckCard decides whether it may go. Accept and Reject leave
 * their outcome in Accepted, CardNo and Amount, which the opener reads afterwards.
 */
#include "LoyaltyCardDialog.h"

#include "DialogSupport.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The controls are created without a parent and stay so until FinishLayout installs the layout, so
// a derived constructor has to call it.
LoyaltyCardDialog::LoyaltyCardDialog(QWidget *parent)
    : QDialog(parent)
    , chkWithCard(new QCheckBox(QStringLiteral("With Loyalty Card")))
    , txtCardNo(new QLineEdit)
    , txtCardHolder(new QLineEdit)
    , txtAmount(new QLineEdit)
    , cmdAccept(new QPushButton(QStringLiteral("&Accept")))
    , cmdReject(new QPushButton(QStringLiteral("&Reject")))
    , m_fields(new QGridLayout)
{
    setWindowTitle(QStringLiteral("Loyalty Card"));
    chkWithCard->setObjectName(QStringLiteral("chkWithCard"));
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdReject->setObjectName(QStringLiteral("cmdReject"));
    txtCardHolder->setEnabled(false);
    txtCardNo->setMinimumWidth(260);
    m_fields->addWidget(chkWithCard, 0, 0, 1, 2);
    AddRow(QStringLiteral("Card No.:"), txtCardNo, "txtCardNo");
    AddRow(QStringLiteral("Card Holder:"), txtCardHolder, "txtCardHolder");

    ui::SetUpForm(this);
    // Rejecting runs no check of the box being left.
    ui::SetCausesValidation(cmdReject, false);
    ui::SetCancelButton(this, cmdReject);
    ui::OnClick(chkWithCard, [this] { txtCardNo->setEnabled(chkWithCard->isChecked()); });
    lookups::detail::EnterMovesOn({chkWithCard, txtCardNo, txtAmount});
    // CheckCard is virtual, but runs here from a focus change after construction, so the derived
    // dialog's version is the one called. An empty number is let through unchecked.
    ui::OnValidate(txtCardNo, [this](bool &Cancel) {
        const QString text = txtCardNo->text();
        if (text.isEmpty())
            return;
        // Stays false when the query throws, so a database error holds the focus in the box just
        // as an unknown card does.
        bool found = false;
        try {
            found = CheckCard(text);
        } catch (const db::DbError &e) {
            lookups::detail::ShowDatabaseError(QStringLiteral("The card could not be checked."), e);
        }
        if (!found) {
            Cancel = true;
            // Otherwise the name of an earlier card would stand beside the refused number.
            txtCardHolder->clear();
        }
    });
    ui::OnClick(cmdAccept, [this] { cmdAccept_Click(); });
    ui::OnClick(cmdReject, [this] { reject(); });
}

void LoyaltyCardDialog::AddRow(const QString &label, QLineEdit *box, const char *name)
{
    box->setObjectName(QLatin1String(name));
    // rowCount is the next free row: the check box takes row 0, so the card number gets row 1 and
    // the holder row 2.
    const int row = m_fields->rowCount();
    m_fields->addWidget(new QLabel(label), row, 0);
    m_fields->addWidget(box, row, 1);
}

void LoyaltyCardDialog::FinishLayout(const QString &amountLabel)
{
    // The amount comes last because AddRow appends; a row added after this call would stand below
    // it. The frame is set at the end, since SetFixedDialogFrame fixes the size through the
    // installed layout.
    AddRow(amountLabel, txtAmount, "txtAmount");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdReject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addLayout(buttons);
    lookups::detail::SetFixedDialogFrame(this, true);
}

void LoyaltyCardDialog::LoadCommon()
{
    Accepted = false;
    chkWithCard->setChecked(false);
    txtCardNo->setEnabled(true);
    txtCardNo->clear();
    txtCardHolder->clear();
    // Amount is input here, so the opener must set it before the dialog loads. CardNo is not reset
    // and keeps its value from an earlier showing.
    txtAmount->setText(db::DisplayText(Amount));
}

void LoyaltyCardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; centring then would undo a move by the user.
    if (!event->spontaneous())
        ui::CenterOnScreen(this);
}

// The typed text is matched against HospNum in both tables, so the patient's hospital number
// serves as the card number. The card row alone decides the result: with no patient row the holder
// is blank and the card still passes.
bool LoyaltyCardDialog::CheckPatientHolder(const QString &text)
{
    db::Connection &c = shell::CommonConnection();
    db::Recordset card = c.OpenRecordset(
            QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbCardMaster WHERE HospNum = ?"),
            {text});
    if (card.Eof()) {
        CardNotFound(text);
        return false;
    }
    db::Recordset patient
            = c.OpenRecordset(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM "
                                             "PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                              {text});
    txtCardHolder->setText(patient.Eof() ? QString()
                                         : HolderName(patient.Text(QStringLiteral("LastName")),
                                                      patient.Text(QStringLiteral("FirstName")),
                                                      patient.Text(QStringLiteral("MiddleName"))));
    return true;
}

void LoyaltyCardDialog::CardNotFound(const QString &text)
{
    ui::MsgBox(QStringLiteral("Card number '") + text + QStringLiteral("' is not found on file."),
               ui::OKOnly | ui::Information);
}

QString LoyaltyCardDialog::HolderName(const QString &last, const QString &first,
                                      const QString &middle)
{
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

// Both successful paths close with accept(), so the dialog's own result code does not tell a card
// from no card; the opener has to read Accepted. Without the check mark, a number or amount still
// in the boxes is dropped.
void LoyaltyCardDialog::cmdAccept_Click()
{
    if (!chkWithCard->isChecked()) {
        Accepted = false;
        CardNo.clear();
        Amount = db::Currency();
        accept();
        return;
    }
    if (txtCardNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::OKOnly | ui::Exclamation);
        // Leaves the dialog open with the result fields untouched.
        return;
    }
    Accepted = true;
    CardNo = txtCardNo->text();
    Amount = db::Currency::FromDouble(Module1::NumberOrZero(txtAmount->text()));
    accept();
}

// Reject, Escape and the window's close box: the card number keeps its value.
void LoyaltyCardDialog::reject()
{
    // Set before QDialog::reject, which closes the dialog and emits its signals, so connected code
    // already finds the cleared result.
    Accepted = false;
    Amount = db::Currency();
    QDialog::reject();
}
