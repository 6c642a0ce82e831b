/*
 * Captures a debit card for a receipt and checks that a deposit or payment can go ahead. The
 * caller sets Amount and RevenueID and shows the dialog. Each change to the card number runs
 * LookUpCard, which fills in the holder and the balance; cmdAccept_Click then judges what those
 * boxes show. The outcome is left in public fields, so a caller reads Accept first and the other
 * results after it.
 */
#include "frmDebitCardInfo.h"

#include "DebitCards.h"
#include "DialogSupport.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString WarningTitle = QStringLiteral("Warning!");

} // namespace

frmDebitCardInfo::frmDebitCardInfo(QWidget *parent)
    : QDialog(parent)
    , txtCardNum(new QLineEdit)
    , txtCardHolder(new QLineEdit)
    , txtCardBalance(new QLineEdit)
    , txtAmount(new QLineEdit)
    , chkDeposit(new QCheckBox(QStringLiteral("Without Debit Card")))
    , cmdAccept(new QPushButton(QStringLiteral("&Accept")))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel")))
{
    setObjectName(QStringLiteral("frmDebitCardInfo"));
    setWindowTitle(QStringLiteral("Debit Card Info"));

    QFont boxFont = txtCardNum->font();
    boxFont.setPointSize(18);
    boxFont.setBold(true);
    QGridLayout *fields = lookups::CardBoxes({{txtCardNum, "txtCardNum", "Card No.          :"},
                                              {txtCardHolder, "txtCardHolder", "Card Holder    :"},
                                              {txtCardBalance, "txtCardBalance", "Card Balance :"},
                                              {txtAmount, "txtAmount", "Amount             :"}},
                                             boxFont);
    txtCardNum->setMinimumWidth(360);
    txtCardHolder->setReadOnly(true);
    // Balance and amount are for display: the balance comes from the card lookup, and the amount
    // from the caller's Amount once a card is found.
    txtCardBalance->setEnabled(false);
    txtAmount->setEnabled(false);
    chkDeposit->setObjectName(QStringLiteral("chkDeposit"));
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkDeposit);
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    lookups::detail::SetFixedDialogFrame(this, false);
    ui::SetUpForm(this);
    // The holder and balance follow the typed number keystroke by keystroke.
    ui::OnChange(txtCardNum, [this] { LookUpCard(); });
    // Enter repeats the lookup for an unchanged number, which gives the cashier a way to try again
    // after a database error.
    ui::OnKeyPress(txtCardNum, [this](int &KeyAscii) {
        if (KeyAscii == 13)
            LookUpCard();
    });
    ui::OnClick(cmdAccept, [this] { cmdAccept_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
}

void frmDebitCardInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // A dialog shown a second time must not still report the last acceptance. Amount is not reset
    // here, and accepting a "PY" leaves it negated, so callers set it before each showing.
    Accept = false;
    for (QLineEdit *box : {txtCardNum, txtCardHolder, txtCardBalance, txtAmount}) {
        // Without the blocker, clearing the card number would fire its change handler and look up
        // an empty card. It lasts for one pass of the loop.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    chkDeposit->setChecked(false);
    chkDeposit->setVisible(true);
    ui::CenterOnScreen(this);
    txtCardNum->setFocus();
}

void frmDebitCardInfo::closeEvent(QCloseEvent *event)
{
    // No control box: only Accept and Cancel close the dialog.
    event->ignore();
}

void frmDebitCardInfo::LookUpCard()
{
    const QString card = db::TrimBlanks(txtCardNum->text());
    try {
        // The holder goes first because finding one also stores CardNum and fills in the amount.
        // The balance is asked for even when no holder was found.
        txtCardHolder->setText(GetCardHolder(card));
        txtCardBalance->setText(db::DisplayText(GetCardBalance(card)));
    } catch (const db::DbError &e) {
        lookups::detail::ShowDatabaseError(QStringLiteral("The card could not be looked up."), e);
    }
}

// Does more than fetch a name: a match also records the card, shows the amount, hides the tick box
// and moves the focus on. Without a match it returns an empty string, which cmdAccept_Click takes
// as an unknown card, and CardNum keeps its earlier value.
QString frmDebitCardInfo::GetCardHolder(const QString &cardNumber)
{
    const std::optional<QString> holder = lookups::DebitCardHolder(cardNumber);
    if (!holder)
        return QString();
    CardNum = cardNumber;
    txtAmount->setText(db::DisplayText(Amount));
    // Hidden, not cleared: a tick made before stays in force.
    chkDeposit->setVisible(false);
    ui::SendTab();
    return *holder;
}

db::Currency frmDebitCardInfo::GetCardBalance(const QString &cardNumber)
{
    return lookups::DebitCardBalance(cardNumber);
}

void frmDebitCardInfo::cmdAccept_Click()
{
    // The tick waives the two card checks below, but not the balance check for a payment.
    const bool withoutCard = chkDeposit->isChecked();
    if (db::TrimBlanks(txtCardNum->text()).isEmpty() && !withoutCard) {
        ui::MsgBox(QStringLiteral("You have blank Card Number. Please check your entry before "
                                  "proceeding!"),
                   ui::OKOnly | ui::Critical, WarningTitle);
        return;
    }
    if (txtCardHolder->text().isEmpty() && !withoutCard) {
        ui::MsgBox(QStringLiteral("The system cannot locate the specific Card Number. Please "
                                  "check your entry before proceeding!"),
                   ui::OKOnly | ui::Critical, WarningTitle);
        return;
    }
    const bool payment = RevenueID == QLatin1String("PY");
    // A payment may use up the balance exactly: 500.00 against 500.00 passes, 500.01 does not. If
    // no number was typed, both boxes are empty and compare as equal, so a payment without the
    // card goes on.
    if (payment
        && Module1::NumberOrZero(txtCardBalance->text())
                < Module1::NumberOrZero(txtAmount->text())) {
        ui::MsgBox(QStringLiteral("Amount must not be greater than the Card Balance. Please check "
                                  "your entry before proceeding!"),
                   ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
        return;
    }
    // The sign changes after the last refusal, so a refused attempt leaves Amount ready for
    // another try. A payment of 250 is returned as -250, while a deposit of 250 stays 250.
    if (payment)
        Amount = -Amount;
    Accept = true;
    DebitDeposit = !withoutCard;
    accept();
}
