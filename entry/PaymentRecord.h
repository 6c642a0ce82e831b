#pragma once

// One payment record of a receipt's line, by value number, as the line writers fill it:
// every value starts empty (0, False), a writer sets those its record carries.

#include "platform/db/Currency.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "services/Module1.h"
#include "services/StoredProcs.h"

#include <QString>

struct PaymentRecord
{
    QString Payor; // 1
    QString V2, V3;
    db::Currency Amount; // 4
    QString UserID, Mark, CheckNum, V8, V9, AccountCode, CutOffDate, IDNum, Code, ItemID,
            PatientType, RefNum, V17, V18; // 5 to 18
    double Quantity = 0; // 19
    QString V20;
    db::Currency Discount; // 21
    QString PaymentType, V23, IDNum24, F25, F26, W27, AccountNum, V29, V30, V31; // 22 to 31
    bool DebitDeposit = false; // 32
    QString BackDateTime; // 33

    db::ProcedureCall Call() const
    {
        return StoredProcs::BuildSavePaymentDiscountSql(
                Payor, V2, V3, Amount.ToDouble(), UserID, Mark, CheckNum, V8, V9, AccountCode,
                CutOffDate, IDNum, Code, ItemID, PatientType, RefNum, V17, V18, Quantity, V20,
                Discount, PaymentType, V23, IDNum24, F25, F26, W27, AccountNum, V29, V30, V31,
                DebitDeposit, BackDateTime);
    }
};

// The withholding-tax row 99 of the print buffer: a receipt line "WITHHOLDING TAX" of the
// tax taken off, written with the receipt's other buffer rows after the commit.
inline db::ProcedureCall WithholdingTaxBufferRow(const QString &UserID, double Tax,
                                                 const QString &RefNum)
{
    return Module1::BuildSaveDumpTableSql(
            UserID, 99, QString(), QStringLiteral("WITHHOLDING TAX"), QStringLiteral("1.00"),
            db::AmountText(-Tax), RefNum, QString(), QString(), QString(), QString(),
            QStringLiteral("WT"), QStringLiteral("0.00"), db::Currency(), db::Currency(),
            db::Currency(), 0, 0, QString());
}
