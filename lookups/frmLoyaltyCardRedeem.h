#pragma once

#include "LoyaltyCardDialog.h"

// The points redemption of the payment-entry screens: checks a patient's card ("VR") or a
// doctor's card (any other code), shows the points it can still redeem and the charge
// slip's amount, and returns the points to apply: never above the slip, the redeemable
// points or 50,000. Callers set LoyaltyCode, UsedPoints, ChargeSlip, Amount and CardNo,
// show it modally and read Accepted, CardNo and Amount.
class frmLoyaltyCardRedeem : public LoyaltyCardDialog
{
    Q_OBJECT
    Q_PROPERTY(QString LoyaltyCode MEMBER LoyaltyCode)
    Q_PROPERTY(db::Currency UsedPoints MEMBER UsedPoints)
    Q_PROPERTY(db::Currency ChargeSlip MEMBER ChargeSlip)

public:
    explicit frmLoyaltyCardRedeem(QWidget *parent = nullptr);

    QString LoyaltyCode; // "VR" a patient's card; "DL" (or any other) a doctor's
    db::Currency UsedPoints; // points of this card already applied on the screen
    db::Currency ChargeSlip;

protected:
    void showEvent(QShowEvent *event) override;
    bool CheckCard(const QString &text) override;

private:
    bool ValidatePatientCard(const QString &text);
    bool ValidateDoctorCard(const QString &text);
    // Fills the redeemable points and proposes the points to apply; false when the card
    // has earned none.
    bool ShowPoints(db::Currency earned);
    void txtAmount_Validate(bool &Cancel);
    static db::Currency WholePoints(db::Currency amount);

    QLineEdit *txtPoints;
    QLineEdit *txtChargeSlip;
};
