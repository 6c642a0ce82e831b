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
    // The patient, for Process All only (Process Individually needs a found patient to be
    // pressed).
    bool CheckScreenFields() override;
    void cmdCancel_Click() override;
    // The postings, then the deposit of their nets in the same transaction.
    std::optional<QString> RunRows(const QList<int> &rows, const QString &procedure) override;

private:
    void FindDepositPatient(bool &Cancel);
    // The deposit of the run to the patient's bill, on the run's connection.
    void SaveDepositLine(db::Connection &run, const QString &reference, db::Currency amount,
                         const QString &number) const;

    bool m_checkPatient = false;
};
