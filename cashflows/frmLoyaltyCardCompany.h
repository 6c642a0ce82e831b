#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Loyalty points for an admission charged to a company: the admission's loyalty amount
// goes to the card typed as one card transaction.
class frmLoyaltyCardCompany : public QDialog
{
    Q_OBJECT

public:
    explicit frmLoyaltyCardCompany(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void txtIDNum_Validate(bool &Cancel);
    void txtCardNo_Validate(bool &Cancel);
    // The picked admission's other information; false when it is refused.
    bool AcceptAdmission(bool outpatient);
    void ShowLoyaltyAmount();
    void cmdSave_Click();
    void ShowDatabaseError(const QString &what, const std::exception &e);

    QComboBox *cboPaymentCode;
    QLineEdit *txtIDNum;
    QLineEdit *txtPatientName;
    QLineEdit *txtAccountNum;
    QLineEdit *txtAccountName;
    QCheckBox *chkWithCard;
    QLineEdit *txtCardNo;
    QLineEdit *txtCardHolder;
    QLineEdit *txtAmount;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

    // Kept from the admission's other information.
    QString m_hospnum;
    QString m_bclass;
    // What the two validations accepted; Save sends nothing else.
    QString m_acceptedIDNum;
    QString m_acceptedCardNo;
};
