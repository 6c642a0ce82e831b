/*
 * Shows who holds a loyalty card and how many points remain after those the caller has already
 * used. Leaving the card field runs the patient look-up, which fills in the holder and then the
 * points; an unknown card, or one without points, empties both and keeps the focus in the field.
 * The doctor look-up uses the same fields and the same deduction but is not wired to the screen.
 * Used points must be set before a card is checked, since setting them later does not refresh what
 * is shown.
 */
#include "frmLoyaltyCardInquiry.h"

#include "LoyaltyCards.h"
#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmLoyaltyCardInquiry::frmLoyaltyCardInquiry(QWidget *parent)
    : QDialog(parent)
    , txtCardNo(new QLineEdit)
    , txtCardHolder(new QLineEdit)
    , txtPoints(new QLineEdit)
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmLoyaltyCardInquiry"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    txtCardNo->setObjectName(QStringLiteral("txtCardNo"));
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtPoints->setObjectName(QStringLiteral("txtPoints"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtCardHolder->setReadOnly(true);
    txtPoints->setReadOnly(true);
    txtCardNo->setMinimumWidth(260);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Card No.:")), 0, 0);
    fields->addWidget(txtCardNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Card Holder:")), 1, 0);
    fields->addWidget(txtCardHolder, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Redeemable Points:")), 2, 0);
    fields->addWidget(txtPoints, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::EnterMovesToNextField(this);
    // Closing never checks the card being left.
    ui::SetCausesValidation(cmdClose, false);
    ui::SetCancelButton(this, cmdClose);
    ui::OnValidate(txtCardNo, [this](bool &Cancel) {
        const QString cardNo = txtCardNo->text();
        // Without a number there is nothing to look up, and the focus may leave.
        if (cardNo.isEmpty())
            return;
        bool valid = true;
        // Database errors are caught here because an exception must not travel on into Qt's event
        // handling.
        try {
            valid = ValidatePatientCard(cardNo);
        } catch (const db::DbError &e) {
            // The fields keep what they showed.
            ui::MsgBox(
                    CommandGuard::ErrorText(QStringLiteral("The card could not be looked up."), e),
                    ui::OKOnly | ui::Critical);
            valid = false;
        }
        if (!valid)
            Cancel = true;
    });
    ui::OnClick(cmdClose, [this] {
        m_accepted = false;
        reject();
    });
}

void frmLoyaltyCardInquiry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Reset at each real show, so a dialog that is used again does not carry over an earlier
    // answer.
    m_accepted = false;
    ui::CenterOnScreen(this);
    txtCardNo->setFocus();
}

void frmLoyaltyCardInquiry::Refuse()
{
    txtCardHolder->clear();
    // A refused card leaves no points of the card before it on view.
    txtPoints->clear();
}

// By the time it returns false the user has seen the reason, so the caller just cancels. Database
// errors pass through to the caller.
bool frmLoyaltyCardInquiry::ValidatePatientCard(const QString &cardNo)
{
    const std::optional<QString> holder = loyaltycards::PatientCardHolder(cardNo);
    if (!holder) {
        loyaltycards::ShowCardNotFound(cardNo);
        Refuse();
        return false;
    }
    // The holder is already on view while the message about missing points is up; Refuse then
    // clears it.
    txtCardHolder->setText(*holder);
    const db::Currency earned = loyaltycards::PatientCardPoints(cardNo);
    // Tested before the used points come off: 50 earned with 50 used passes and leaves zero, while
    // nothing earned is refused.
    if (earned == db::Currency()) {
        ui::MsgBox(QStringLiteral("Card did not earned points yet."), ui::OKOnly | ui::Exclamation);
        Refuse();
        return false;
    }
    // With 120 earned and 20 used, 100 is shown.
    txtPoints->setText(db::CounterText(earned - m_usedPoints));
    return true;
}

// Unlike the patient check, this accepts a card without earned points. Database errors go to the
// caller.
bool frmLoyaltyCardInquiry::ValidateDoctorCard(const QString &cardNo)
{
    const std::optional<QString> holder = loyaltycards::DoctorCardHolder(cardNo);
    if (!holder) {
        loyaltycards::ShowCardNotFound(cardNo);
        Refuse();
        return false;
    }
    txtCardHolder->setText(*holder);
    txtPoints->setText(db::CounterText(loyaltycards::DoctorCardPoints(cardNo) - m_usedPoints));
    return true;
}
