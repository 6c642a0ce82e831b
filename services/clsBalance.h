#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// A patient's account figures from the transactions that
// billing..sp_transactions_with_doctor_related_entries lists: debits and credits with and
// without the doctors' (medical) fees, the fees alone, payments, deposits and balances.
// Every figure is 0 until a computation sets it, and stays as the last computation that
// read a row (or its set operation) left it.
class clsBalance
{
public:
    // The connection the computation runs on; set it first.
    void SetSQLConnection(std::shared_ptr<db::Connection> connection)
    {
        m_connection = std::move(connection);
    }

    double CreditWithoutPaymentAndDeposit() const { return m_creditWithoutPaymentAndDeposit; }
    void SetCreditWithoutPaymentAndDeposit(double v) { m_creditWithoutPaymentAndDeposit = v; }
    double DebitWithoutPaymentAndDeposit() const { return m_debitWithoutPaymentAndDeposit; }
    void SetDebitWithoutPaymentAndDeposit(double v) { m_debitWithoutPaymentAndDeposit = v; }
    double Deposit() const { return m_deposit; }
    void SetDeposit(double v) { m_deposit = v; }
    double Payment() const { return m_payment; }
    void SetPayment(double v) { m_payment = v; }

    // True when the patient has at least one transaction row; false (every figure kept)
    // when there is none. Database errors are raised to the caller.
    bool ComputeDebitCreditAndBalance(const QString &idNumber, bool inpatient);

    double BalanceWithoutMedicalFees() const { return m_balanceWithoutMedicalFees; }
    void SetBalanceWithoutMedicalFees(double v) { m_balanceWithoutMedicalFees = v; }
    double MedicalFeeTotal() const { return m_medicalFeeTotal; }
    void SetMedicalFeeTotal(double v) { m_medicalFeeTotal = v; }
    double MedicalFeeCredit() const { return m_medicalFeeCredit; }
    void SetMedicalFeeCredit(double v) { m_medicalFeeCredit = v; }
    double MedicalFeeDebit() const { return m_medicalFeeDebit; }
    void SetMedicalFeeDebit(double v) { m_medicalFeeDebit = v; }
    double BalanceWithMedicalFees() const { return m_balanceWithMedicalFees; }
    void SetBalanceWithMedicalFees(double v) { m_balanceWithMedicalFees = v; }
    double DebitWithoutMedicalFees() const { return m_debitWithoutMedicalFees; }
    void SetDebitWithoutMedicalFees(double v) { m_debitWithoutMedicalFees = v; }
    double DebitWithMedicalFees() const { return m_debitWithMedicalFees; }
    void SetDebitWithMedicalFees(double v) { m_debitWithMedicalFees = v; }
    double CreditWithoutMedicalFees() const { return m_creditWithoutMedicalFees; }
    void SetCreditWithoutMedicalFees(double v) { m_creditWithoutMedicalFees = v; }
    double CreditWithMedicalFees() const { return m_creditWithMedicalFees; }
    void SetCreditWithMedicalFees(double v) { m_creditWithMedicalFees = v; }
    // Kept for the user of the object; the computation does not read it.
    QString IDNum() const { return m_idNum; }
    void SetIDNum(const QString &v) { m_idNum = v; }

private:
    std::shared_ptr<db::Connection> m_connection;
    double m_creditWithoutPaymentAndDeposit = 0;
    double m_debitWithoutPaymentAndDeposit = 0;
    double m_deposit = 0;
    double m_payment = 0;
    double m_balanceWithoutMedicalFees = 0;
    double m_medicalFeeTotal = 0;
    double m_medicalFeeCredit = 0;
    double m_medicalFeeDebit = 0;
    double m_balanceWithMedicalFees = 0;
    double m_debitWithoutMedicalFees = 0;
    double m_debitWithMedicalFees = 0;
    double m_creditWithoutMedicalFees = 0;
    double m_creditWithMedicalFees = 0;
    QString m_idNum;
};
