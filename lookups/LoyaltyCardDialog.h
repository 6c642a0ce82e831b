#pragma once

#include "platform/db/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// What the two loyalty-card dialogs share: "With Loyalty Card", the card number and its
// holder, the amount, Accept and Reject, and the card check when the focus leaves a
// non-empty card number. Neither dialog writes to the database.
class LoyaltyCardDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(db::Currency Amount MEMBER Amount)
    Q_PROPERTY(bool Accepted MEMBER Accepted)
    Q_PROPERTY(QString CardNo MEMBER CardNo)

public:
    void reject() override;

    db::Currency Amount; // shown at load; the result after Accept with a card, else 0
    bool Accepted = false;
    QString CardNo; // the card accepted; "" after Accept without a card

protected:
    explicit LoyaltyCardDialog(QWidget *parent);

    // Layout, in order: the card rows (made here), the rows a dialog adds, the amount row
    // and the buttons.
    void AddRow(const QString &label, QLineEdit *box, const char *name);
    void FinishLayout(const QString &amountLabel);

    // The showing's start: boxes empty, the check box clear, the amount shown.
    void LoadCommon();
    // The dialog's card check of the typed text; false keeps the focus in the card box
    // (its message shown). Database errors go to the caller.
    virtual bool CheckCard(const QString &text) = 0;
    // A patient's card: a card-master row, and the holder's name when the patient is on
    // file. Shows the not-found message and gives false otherwise.
    bool CheckPatientHolder(const QString &text);
    // "Card number '...' is not found on file."
    static void CardNotFound(const QString &text);
    // Last, First Middle; a NULL part counts as empty.
    static QString HolderName(const QString &last, const QString &first, const QString &middle);

    void showEvent(QShowEvent *event) override;

    QCheckBox *chkWithCard;
    QLineEdit *txtCardNo;
    QLineEdit *txtCardHolder;
    QLineEdit *txtAmount;
    QPushButton *cmdAccept;
    QPushButton *cmdReject;

private:
    void cmdAccept_Click();

    QGridLayout *m_fields;
};
