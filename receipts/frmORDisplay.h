#pragma once

#include <QDialog>

class FlexGrid;
namespace db {
class Connection;
}
class QGroupBox;
class QLineEdit;
class QPushButton;

// Cancels or adjusts one whole saved receipt. The change runs in one transaction on a
// connection of its own; a refusal or a failure leaves the receipt as it was.
class frmORDisplay : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Caller MEMBER Caller)
    Q_PROPERTY(QString ORNumber MEMBER ORNumber)
    Q_PROPERTY(QString CutOffDate MEMBER CutOffDate)
    Q_PROPERTY(QString ReceivedFrom MEMBER ReceivedFrom)
    Q_PROPERTY(QString Query MEMBER Query)
    Q_PROPERTY(bool CancelMode MEMBER CancelMode)

public:
    explicit frmORDisplay(QWidget *parent = nullptr);

    // Set by the opener before the screen is shown.
    QString Caller;
    QString ORNumber;
    QString CutOffDate;
    QString ReceivedFrom;
    QString Query;
    bool CancelMode = false;

    void ApplyAdjustRight();
    void LoadSupervisorRight();
    bool HasSupervisorRight() const { return m_hasSupervisorRight; }
    // The checks of a press; database errors rise.
    bool HasNoCreditMemo(const QString &receiptNumber);
    bool IsUnallocatedReceipt(const QString &receiptNumber);
    bool IsExamVerified(const QString &requestID, const QString &receiptNumber,
                        const QString &revenueID, const QString &itemID);
    // The receipt's first debit-card movement, read on the given connection (the change's
    // own, so a rollback of its reversal leaves nothing to find).
    bool LoadDebitDeposit(const QString &receiptNumber, db::Connection &connection);
    // Index 0 cancels, 1 adjusts, 2 corrects. Shows its own messages.
    void ApplyReceiptCancellation(int index);
    void MarkOPDailyOutCancelled(const QString &reference);
    QString GetCompanyAccountNum(const QString &companyID);

    QGroupBox *Frame1;
    QLineEdit *txtORNumber;
    QLineEdit *txtCutOffDate;
    QLineEdit *txtReceivedFrom;
    QGroupBox *Frame2;
    FlexGrid *grdDetails;
    QLineEdit *txtReasonForORCancellation;
    QPushButton *cmdCancel[3];
    QPushButton *cmdClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void txtORNumber_Validate(bool &Cancel);
    void cmdCancel_Click(int index);
    bool signedInBySupervisor();
    void clearReceipt();
    void applyChange(int index, const QString &number);

    bool m_hasSupervisorRight = false;
    bool m_displayFilled = false;
    QString m_loadedNumber; // the receipt whose rows are shown
    QString m_patientType;
    QString m_idNum;
    QString m_hospNum;
    QString m_debitCardNum;
    QString m_debitRevenueID;
    double m_debitReversalAmount = 0;
    bool m_paidByDebitCard = false;
};
