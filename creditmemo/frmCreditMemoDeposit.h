#pragma once

#include "CreditMemoScreen.h"

#include "platform/db/Currency.h"

// "Credit Memo Apply as Deposit": the credit-memo core with the patient whose bill the
// pharmacy credit memo goes to instead of a refund.
class frmCreditMemoDeposit : public CreditMemoScreen
{
    Q_OBJECT

public:
    explicit frmCreditMemoDeposit(QWidget *parent = nullptr);

    // The account number of the company, "" when there is none. Database errors go to the
    // caller.
    static QString GetCompanyAccountNum(const QString &companyId);

    QGroupBox *Frame3;
    QLabel *lblAdmission;
    QLineEdit *txtIDNum;
    QLabel *lblPatient;
    QLineEdit *txtPatientName;

protected:
    // The patient, for Process All only.
    bool CheckScreenFields() override;
    void cmdProcessInv_Click() override;
    void cmdCancel_Click() override;

private:
    void FindDepositPatient(bool &Cancel);
    void ProcessAllItems();
    void ProcessSelectedItem();
    // The deposit of the run to the patient's bill, on the run's connection.
    void SaveDepositLine(db::Connection &run, const QString &reference, db::Currency amount,
                         const QString &number) const;
    std::optional<QString> RunDeposit(const QList<int> &rows);

    bool m_checkPatient = false;
};
