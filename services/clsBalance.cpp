#include "clsBalance.h"

#include "Module1.h"
#include "platform/db/Connection.h"

using namespace db;

bool clsBalance::ComputeDebitCreditAndBalance(const QString &idNumber, bool inpatient)
{
    if (!m_connection)
        throw DbError(errors::NotOpen, QStringLiteral("clsBalance"),
                      QStringLiteral("The balance has no connection."));
    const ProcedureCall call
            = ProcedureCall(QStringLiteral("billing..sp_transactions_with_doctor_related_entries"))
                      .Text(idNumber)
                      .Text(inpatient ? QStringLiteral("1") : QStringLiteral("2"));
    Recordset rs = m_connection->Execute(call).First();

    double creditWith = 0, creditWithout = 0, debitWith = 0, debitWithout = 0;
    double feeDebit = 0, feeCredit = 0, deposit = 0, payment = 0;
    double debitWithoutPayDep = 0, creditWithoutPayDep = 0;
    qint64 rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows) {
        const QString kind = rs.Text(QStringLiteral("DRCR")).trimmed().toUpper();
        const QString revenue = rs.Text(QStringLiteral("RevenueID")).trimmed().toUpper();
        const double amount = Module1::NumberOrZero(rs.Text(QStringLiteral("Amount")));
        if (kind == QLatin1String("C")) {
            if (revenue == QLatin1String("PY"))
                payment += amount;
            else if (revenue == QLatin1String("PP"))
                deposit += amount;
            else
                creditWithoutPayDep += amount;
            creditWith += amount;
            creditWithout += amount;
        } else if (kind == QLatin1String("D")) {
            debitWith += amount;
            debitWithout += amount;
            debitWithoutPayDep += amount;
        } else if (kind == QLatin1String("P")) {
            if (revenue == QLatin1String("MD")) {
                debitWith += amount;
                feeDebit += amount;
                debitWithoutPayDep += amount;
            } else {
                creditWith += amount;
                feeCredit += amount;
                creditWithoutPayDep += amount;
            }
        }
    }
    if (rows == 0)
        return false;

    m_creditWithMedicalFees = creditWith;
    m_creditWithoutMedicalFees = creditWithout;
    m_debitWithMedicalFees = debitWith;
    m_debitWithoutMedicalFees = debitWithout;
    m_medicalFeeDebit = feeDebit;
    m_medicalFeeCredit = feeCredit;
    m_balanceWithMedicalFees = debitWith - creditWith;
    m_balanceWithoutMedicalFees = debitWithout - creditWithout;
    m_medicalFeeTotal = feeDebit - feeCredit;
    m_deposit = deposit;
    m_payment = payment;
    m_debitWithoutPaymentAndDeposit = debitWithoutPayDep;
    m_creditWithoutPaymentAndDeposit = creditWithoutPayDep;
    return true;
}
