#pragma once

#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The receipt-information dialog the receipt saves open for every receipt: the receipt
// number, the customer's TIN, business style and OSCA/PWD ID, and the back date and time
// of the receipt. Callers set Hospnum, DiscountType and RefNum, show it modally and read
// Accept and the results, which stay readable after it closes; every showing starts empty.
class frmReceiptsInfo : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Hospnum MEMBER Hospnum)
    Q_PROPERTY(QString DiscountType MEMBER DiscountType)
    Q_PROPERTY(QString RefNum MEMBER RefNum)
    Q_PROPERTY(bool Accept MEMBER Accept)
    Q_PROPERTY(QString TIN MEMBER TIN)
    Q_PROPERTY(QString Business MEMBER Business)
    Q_PROPERTY(QString PWDID MEMBER PWDID)
    Q_PROPERTY(QString Address MEMBER Address)
    Q_PROPERTY(QString BackDateTime MEMBER BackDateTime)

public:
    explicit frmReceiptsInfo(QWidget *parent = nullptr);

    // Inputs
    QString Hospnum;
    QString DiscountType;
    QString RefNum;
    // Results
    bool Accept = false;
    QString TIN;
    QString Business;
    QString PWDID;
    QString Address; // the patient's address, "" when any part of it is missing
    QString BackDateTime; // "yyyy-MM-dd HH:mm:ss"

    // Whether the patient is 60 or older today (the server's date). Database errors go to
    // the caller.
    static bool IsSeniorAge(const QString &hospitalNumber);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdAccept_Click();
    // "" when the patient has no row or any part is NULL; database errors go to the caller.
    static QString GetPatientAddress(const QString &hospitalNumber);

    QLabel *lblRefNum;
    QDateEdit *DTPDate;
    QTimeEdit *DTPTIME;
    QLineEdit *txtTIN;
    QLineEdit *txtBusiness;
    QLineEdit *txtPWDID;
    QPushButton *cmdAccept;
    QPushButton *cmdCancel;
};
