/*
 * Sorts each transaction row by its DRCR kind and RevenueID into exact running sums, then copies
 * the sums and their differences into the object's double members. The sums stay in locals until
 * the loop has ended, so an error while reading, or a result without rows, leaves the former
 * figures whole.
 */
#include "clsBalance.h"

#include "Module1.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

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

    // Money is summed exactly: double sums drift (0.1 + 0.2 - 0.3 is not 0).
    Currency creditWith, creditWithout, debitWith, debitWithout;
    Currency feeDebit, feeCredit, deposit, payment;
    Currency debitWithoutPayDep, creditWithoutPayDep;
    // Counts rows of an unknown DRCR kind too: they add to no sum, yet the patient then has
    // transactions and the answer is true.
    qint64 rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows) {
        const QString kind = rs.Text(QStringLiteral("DRCR")).trimmed().toUpper();
        const QString revenue = rs.Text(QStringLiteral("RevenueID")).trimmed().toUpper();
        const Currency amount
                = Currency::FromDouble(Module1::NumberOrZero(rs.Text(QStringLiteral("Amount"))));
        if (kind == QLatin1String("C")) {
            // A payment or deposit still enters both credit sums below; only creditWithoutPayDep
            // leaves it out.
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
            // Kind P moves the "with" sums but not the "without" sums. Rows D 100, P/MD 50 and
            // C/PY 120 give a balance of 150 - 120 = 30 with the fees and 100 - 120 = -20 without
            // them.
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

    m_creditWithMedicalFees = creditWith.ToDouble();
    m_creditWithoutMedicalFees = creditWithout.ToDouble();
    m_debitWithMedicalFees = debitWith.ToDouble();
    m_debitWithoutMedicalFees = debitWithout.ToDouble();
    m_medicalFeeDebit = feeDebit.ToDouble();
    m_medicalFeeCredit = feeCredit.ToDouble();
    // Subtracted as Currency and converted last, so that the difference is exact too.
    m_balanceWithMedicalFees = (debitWith - creditWith).ToDouble();
    m_balanceWithoutMedicalFees = (debitWithout - creditWithout).ToDouble();
    m_medicalFeeTotal = (feeDebit - feeCredit).ToDouble();
    m_deposit = deposit.ToDouble();
    m_payment = payment.ToDouble();
    m_debitWithoutPaymentAndDeposit = debitWithoutPayDep.ToDouble();
    m_creditWithoutPaymentAndDeposit = creditWithoutPayDep.ToDouble();
    return true;
}
