#pragma once

#include <QString>

// Read-only queries of the billing database: a patient's total hospital bill and the
// payment mode of a saved receipt. Each runs one procedure on the common connection and
// returns one column of its first row as text: empty text when there is no row; a NULL
// bill reads "0", a NULL pay mode empty text. Errors go to the caller.
class clsMain
{
public:
    // The patient's total bill for the account (client JEB: the hospital's part only).
    QString GetPatientHospitalBill(const QString &idNumber, const QString &accountNumber);
    QString GetPayMentMode(const QString &refNum);
    // The summarised bill of the billing module.
    QString GetPatientHospitalBillOnly(const QString &idNumber);
    // The patient's total bill, every account.
    QString GetPatientHospBillOnly(const QString &idNumber);
};

// The one shared instance (MainQueries), created on first use.
clsMain &MainQueries();
