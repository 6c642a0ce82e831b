#pragma once

#include "ReceiptSeries.h"
#include "services/SavedReceiptInfo.h"

#include <QDialog>

class FlexGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "TR Posting": one temporary receipt posted as an official receipt of the main series, or
// of the hospital's sequence in sequence mode.
// The post is one transaction on a connection of its own: the lines move to the official
// receipt, the drug stock card follows them, the temporary receipt hands its header and
// slips over and the series advances, all or nothing. Then the receipt prints and the
// payment-entry screen opens again.
class frmTRPosting : public QDialog
{
    Q_OBJECT
    // Set by an opener; the dialog reads none of them and the menu sets none.
    Q_PROPERTY(QString Caller MEMBER m_caller)
    Q_PROPERTY(QString ORNumber MEMBER m_orNumber)
    Q_PROPERTY(QString CutOffDate MEMBER m_cutOffDate)
    Q_PROPERTY(QString ReceivedFrom MEMBER m_receivedFrom)
    Q_PROPERTY(QString Query MEMBER m_query)
    Q_PROPERTY(bool CancelMode MEMBER m_cancelMode)

public:
    explicit frmTRPosting(QWidget *parent = nullptr);

    // The first number of the main series not on file; the counter moves past the others.
    // In sequence mode "NEW": the post draws its number from the hospital's sequence.
    QString GetNextPostingORNumber();
    static bool PostsFromSequence();
    // Index 0 is the only button. Shows its own messages; closes the dialog once posted.
    void PostTemporaryReceipt(int index);
    void LoadORInfo(const QString &receiptNumber);
    void LoadPostedPatientInfo(const QString &patientID);
    QString GetCompanyAccountNum(const QString &companyID);

    QGroupBox *Frame1;
    QLineEdit *txtPRNumber;
    QLineEdit *txtReceivedFrom;
    QLineEdit *txtORNumber;
    QLineEdit *txtCutOffDate;
    QGroupBox *Frame2;
    FlexGrid *grdDetails;
    QPushButton *cmdCancel[1];
    QPushButton *cmdClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Posted
    {
        QString ORNumber;
        double Total = 0;
        bool AnyLine = false;
    };

    bool checkPostingRight();
    void txtPRNumber_Validate(bool &Cancel);
    void cmdCancel_Click(int index);
    QString typedPostingNumber() const;
    Posted post(const QString &prNumber, QList<UsedReceiptNumber> &passed);
    void printPosted(const Posted &posted);
    int headedColumn(const char *heading, int otherwise) const;

    bool m_opened = false;
    QString m_loadedNumber; // the temporary receipt whose lines are shown
    QString m_patientID;
    QString m_patientType;

    SavedReceiptPayment m_payment; // from LoadORInfo
    SavedReceiptPayor m_payor; // from LoadPostedPatientInfo

    QString m_caller, m_orNumber, m_cutOffDate, m_receivedFrom, m_query;
    bool m_cancelMode = false;
};
