#pragma once

#include "services/clsOfficialReceipt.h"

#include <QDateTime>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Receipt Maintenance": moves a saved receipt to another collection date, with the
// reason in the update log. Cancelled receipts are refused; client ZOB needs a
// supervisor's sign-in for every change.
class frmReceiptUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit frmReceiptUpdate(QWidget *parent = nullptr);

    // Whether the receipt is on file with status "C". Database errors rise.
    bool IsReceiptRevoked(const QString &receiptNumber);
    // The server's date and time as the save's date; the computer's date when the
    // hospital row is missing. Database errors rise.
    void GetCurrentDate();
    // Blanks everything but the reason and goes back to the receipt number.
    void ClearReceiptUpdateForm();
    // Asks before clearing a loaded receipt.
    void ConfirmAbandonChanges();

    QDateTime CurrentDate() const { return m_currentDate; }

    QLabel *lblTitle;
    QLineEdit *txtRefNum;
    QLineEdit *txtAmount;
    QLineEdit *txtPaymentFrom;
    QLineEdit *txtCashierName;
    QGroupBox *Frame1; // the receipt as it is
    QLineEdit *txtCutOffDate;
    QLineEdit *txtPrincipalOR;
    QLineEdit *txtBatch;
    QLineEdit *txtRemitDate;
    QGroupBox *Frame2; // the receipt as it will be
    QLineEdit *txtNewCollectionDate;
    QLineEdit *txtNewPrincipalOR;
    QLineEdit *txtNewBatch;
    QLineEdit *txtNewRemitDate;
    QLineEdit *txtRemarks;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

private:
    void txtRefNum_Validate(bool &Cancel);
    void txtNewBatch_Validate(bool &Cancel);
    void txtNewPrincipalOR_Validate(bool &Cancel);
    void cmdSave_Click();
    void cmdClose_Click();
    void updateReceipt(const QString &receiptNumber);
    // True with no receipt number, else when the cashier answers Yes.
    bool abandonConfirmed();

    clsOfficialReceipt m_receipt;
    QString m_cashierID; // the loaded receipt's cashier
    QDateTime m_currentDate;
};
