/*
 * Fits the shared loyalty-card dialog to receipts: the amount is shown but locked, the common
 * fields are loaded at each opening, and cards are checked against patient holders.
 */
#include "frmLoyaltyCard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QShowEvent>

frmLoyaltyCard::frmLoyaltyCard(QWidget *parent)
    : LoyaltyCardDialog(parent)
{
    setObjectName(QStringLiteral("frmLoyaltyCard"));
    txtAmount->setEnabled(false);
    FinishLayout(QStringLiteral("Amount:"));
}

void frmLoyaltyCard::showEvent(QShowEvent *event)
{
    LoyaltyCardDialog::showEvent(event);
    if (event->spontaneous())
        return;
    LoadCommon();
    chkWithCard->setFocus();
}

bool frmLoyaltyCard::CheckCard(const QString &text)
{
    return CheckPatientHolder(text);
}
