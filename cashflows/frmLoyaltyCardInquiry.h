#pragma once

#include "platform/db/Currency.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Who holds a patient's loyalty card and how many points it can still redeem. It only
// reads.
class frmLoyaltyCardInquiry : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool Accepted READ Accepted WRITE SetAccepted)
    Q_PROPERTY(db::Currency UsedPoints READ UsedPoints WRITE SetUsedPoints)

public:
    explicit frmLoyaltyCardInquiry(QWidget *parent = nullptr);

    bool Accepted() const { return m_accepted; }
    void SetAccepted(bool value) { m_accepted = value; }
    // Points already used by the caller's transaction, taken off the points shown.
    db::Currency UsedPoints() const { return m_usedPoints; }
    void SetUsedPoints(db::Currency value) { m_usedPoints = value; }

    // A doctor's card, looked up as a patient's is; nothing on the screen calls it. False
    // (its message shown) when the doctor master has no such card.
    bool ValidateDoctorCard(const QString &cardNo);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool ValidatePatientCard(const QString &cardNo);
    void Refuse();

    QLineEdit *txtCardNo;
    QLineEdit *txtCardHolder;
    QLineEdit *txtPoints;
    QPushButton *cmdClose;

    bool m_accepted = false;
    db::Currency m_usedPoints;
};
