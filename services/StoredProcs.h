#pragma once

// The receipt-saving builders of the line writers: each returns one bound procedure call
// with its values in the procedure's fixed order, or an empty call where there is none.

#include "platform/db/Currency.h"
#include "platform/db/ProcedureCall.h"

#include <QString>

namespace StoredProcs {

// One item line for the departments: BILLING..spCash_SaveToCommunication2_MOD (14 values).
db::ProcedureCall
BuildSaveToCommunicationSql(const QString &departmentCode, const QString &receiptNumber,
                            const QString &payorName, db::Currency amount, float quantity,
                            const QString &text6, const QString &itemCode, const QString &sourceID,
                            const QString &requestDocID, const QString &text10,
                            const QString &hospitalNumber, const QString &discountCode,
                            db::Currency netAmount, const QString &backDateTime);

// One cash-transaction line: BILLING..spCash_SaveToCashTrans2_MOD (18 values).
db::ProcedureCall BuildSaveToCashTransSql(const QString &departmentCode,
                                          const QString &receiptNumber, db::Currency amount,
                                          float quantity, const QString &employeeCode,
                                          const QString &itemCode, const QString &departmentID,
                                          const QString &requestDocID, const QString &text9,
                                          const QString &accountCode, const QString &discountCode,
                                          db::Currency netAmount, const QString &idNumber,
                                          const QString &withholding, const QString &inpatientFlag,
                                          bool isDebitDeposit, const QString &backDateTime);

// The department master record (one value); an empty call for a code without one.
db::ProcedureCall BuildSaveDepartmentMasterSql(const QString &departmentCode,
                                               const QString &reference);

// One paid line with its discount: billing..spCash_SavePayment_Discount_MOD (33 values).
db::ProcedureCall BuildSavePaymentDiscountSql(
        const QString &payorName, const QString &text2, const QString &text3, double amount,
        const QString &employeeCode, const QString &lineKind, const QString &checkNumber,
        const QString &text8, const QString &text9, const QString &accountCode, const QString &date,
        const QString &idNumber, const QString &transactionCode, const QString &itemCode,
        const QString &patientKind, const QString &receiptNumber, const QString &sourceID,
        const QString &reference, double quantity, const QString &text20, db::Currency discount,
        const QString &paymentType, const QString &text23, const QString &idNumber24,
        const QString &flag25, const QString &flag26, const QString &withholdingTax,
        const QString &accountNumber, const QString &text29, const QString &text30,
        const QString &text31, bool flag32, const QString &backDateTime);

} // namespace StoredProcs
