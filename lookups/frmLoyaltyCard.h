#pragma once

#include "LoyaltyCardDialog.h"

// The loyalty-card capture of the receipt saves: asks whether the payor has a card, checks
// it against the card holders and returns the card number with the receipt's credit.
// Callers set Amount, show it modally and read Accepted, CardNo and Amount.
class frmLoyaltyCard : public LoyaltyCardDialog
{
    Q_OBJECT

public:
    explicit frmLoyaltyCard(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool CheckCard(const QString &text) override;
};
