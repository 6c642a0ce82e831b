#pragma once

#include "platform/db/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The debit-card dialog of the receipt saves: the cashier types the card number, sees the
// holder and the balance, and accepts a deposit onto the card ("DE") or a payment from it
// ("PY", at most the balance), or declares the payment made without the card. It writes
// nothing: after Accept, DebitDeposit says whether the save is to record the movement of
// CardNum, RevenueID, RefNum and Amount (negated for "PY") inside its own transaction.
class frmDebitCardInfo : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(double Amount MEMBER Amount)
    Q_PROPERTY(QString RefNum MEMBER RefNum)
    Q_PROPERTY(QString RevenueID MEMBER RevenueID)
    Q_PROPERTY(QString Hospnum MEMBER Hospnum)
    Q_PROPERTY(bool Accept MEMBER Accept)
    Q_PROPERTY(bool DebitDeposit MEMBER DebitDeposit)
    Q_PROPERTY(QString CardNum MEMBER CardNum)

public:
    explicit frmDebitCardInfo(QWidget *parent = nullptr);

    // Inputs
    double Amount = 0; // after Accept with "PY": negated
    QString RefNum;
    QString RevenueID; // "DE" a deposit, "PY" a payment
    QString Hospnum; // kept, not used
    // Results
    bool Accept = false;
    bool DebitDeposit = false; // false when "Without Debit Card" was ticked
    QString CardNum; // the card last found, trimmed

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void LookUpCard();
    QString GetCardHolder(const QString &cardNumber);
    static db::Currency GetCardBalance(const QString &cardNumber);
    void cmdAccept_Click();

    QLineEdit *txtCardNum;
    QLineEdit *txtCardHolder;
    QLineEdit *txtCardBalance;
    QLineEdit *txtAmount;
    QCheckBox *chkDeposit;
    QPushButton *cmdAccept;
    QPushButton *cmdCancel;
};
