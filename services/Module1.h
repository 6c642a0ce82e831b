#pragma once

// The common procedure module: the first four receipt-saving builders and the shared
// look-ups and conversions. Builders return a bound procedure call with its values in the
// procedure's fixed order; they never execute, commit or roll back. Look-ups show no
// message (but for the question of ConfirmCompanyAccount) and let database errors rise.

#include "platform/db/Currency.h"
#include "platform/db/ProcedureCall.h"

#include <QString>

namespace Module1 {

// Receipt header: billing..spCash_SaveOR_Master_MOD (34 values; 31 for client "LOPX").
db::ProcedureCall BuildSaveORMasterSql(
        const QString &receiptNumber, const QString &receiptDate, double receiptTotal,
        double cashAmount, const QString &checkNumber, const QString &draweeBank,
        double checkAmount, const QString &text8, double double9, const QString &employeeCode,
        const QString &idNumber, const QString &text12, const QString &payorName,
        const QString &patientKind, const QString &paymentType, const QString &paymentFor,
        const QString &particulars, const QString &code, const QString &checkDate,
        const QString &cardName, const QString &cardApproval, const QString &cardDate,
        double cardAmount, double cashTendered, double change, const QString &depositToBank,
        qint16 manualReceipt, const QString &customerTIN, const QString &customerBusiness,
        const QString &seniorOrPwdID, const QString &backDateTime);

// One line of the receipt print buffer: billing..spCash_SaveDumpTableWEPO (20 values).
db::ProcedureCall BuildSaveDumpTableSql(const QString &userID, qint16 lineNumber,
                                        const QString &accountCode, const QString &description,
                                        const QString &quantity, const QString &amount,
                                        const QString &receiptNumber, const QString &amountInWords,
                                        const QString &cashMark, const QString &checkMark,
                                        const QString &cardMark, const QString &chargeSlip,
                                        const QString &discount, db::Currency manualDiscount,
                                        db::Currency cashPrice, db::Currency discountPercent,
                                        double patientLoyalty, double doctorLoyalty,
                                        const QString &seniorOrPwdID);

// The terminal's receipt series: billing..spCash_UpdateReceipt3 (16 values). The employee
// code argument is not sent: the signed-in user's code keys the terminal row.
db::ProcedureCall BuildUpdateReceiptSeriesSql(double orFrom, double orTo, double nextORNumber,
                                              const QString &employeeCode, const QString &orSuffix,
                                              const QString &nextPRNumber,
                                              const QString &nextDiagnosticNumber,
                                              double nextManualORNumber,
                                              const QString &manualSuffix, double nextORNumberV,
                                              const QString &suffixV, const QString &shift);

// One paid line: BILLING..spCash_SaveChargeSlips4 (22 values).
db::ProcedureCall
BuildSaveChargeSlipSql(const QString &receiptNumber, const QString &reference, const QString &code,
                       const QString &itemID, db::Currency amount, const QString &discountCode,
                       qint16 discountPercent, db::Currency discountAmount, db::Currency netAmount,
                       const QString &accountCode, const QString &principalOR,
                       const QString &employeeCode, const QString &particulars, const QString &mss,
                       const QString &drcr, const QString &group, const QString &fromCharge,
                       const QString &idNumber, const QString &sourceID, db::Currency amount20,
                       db::Currency amount21, db::Currency amount22);

// Employees (PASSWORD..tbPasswordMain), empty text when the ID has no row.
QString GetEmployeeName(const QString &employeeID);
QString GetEmployeeInitials(const QString &employeeID);

// A text is numeric as typed amounts are read: optional blanks around it, an optional
// sign, digits with grouping commas, one decimal point and an optional exponent.
bool IsNumeric(const QString &text);
double NumberOrZero(const QString &text);
double TrimmedNumberOrZero(const QString &text);

// LocationID of a revenue code (BUILD_FILE..tbCoRevenueCode); empty when not on file.
QString GetRevenueLocation(const QString &revenueID);
// A doctor's default tax rate as a whole number; empty for 0, no row or any error.
QString GetDoctorDefaultWithheld(const QString &itemCode);
// The patient's account matches the company payment, or the cashier accepts the difference.
bool ConfirmCompanyAccount(const QString &idNumber, const QString &accountNumber);
bool HasDischargeNotice(const QString &idNumber);
bool IsCardHolder(const QString &hospitalNumber);
// Digits ending in "B" (a batch), or "T" followed by a number (a transaction reference).
bool IsBatchOrTransRef(const QString &text);

} // namespace Module1
