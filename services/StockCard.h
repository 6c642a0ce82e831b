#pragma once

// Stock-card and out-patient slip builders. Like the receipt-saving builders they return
// one bound procedure call each and execute nothing; the stock-card revenue look-up reads
// on the login component's connection and lets a database error rise.

#include "platform/db/ProcedureCall.h"

#include <QDateTime>
#include <QString>

namespace StockCard {

// The stock-card revenue of a department or revenue code; "PH" when the server has none.
QString GetStockCardRevenueID(const QString &code);

// "PH" for the pharmacy codes "PH" and "PC" (exact), else "CS".
QString StockLocation(const QString &code);
// The quantity's absolute value, negative when the amount is below 0.
double SignedQuantity(double quantity, double amount);

// Drug stock-card entry: INVENTORY..Drug_AppendStockCard (25 values).
db::ProcedureCall BuildAppendDrugStockCardSql(const QString &stockCardRevenue,
                                              const QString &itemCode, const QString &receiptNumber,
                                              double quantity, double amount,
                                              const QString &description, const QString &locationID,
                                              const QString &text8, const QString &idNumber,
                                              const QString &text10);

// Stock-card entries of a package: BILLING..spCash_AddPackageToStockcard2 (21 values).
db::ProcedureCall
BuildAddPackageToStockCardSql(const QString &packageCode, const QString &receiptNumber,
                              const QString &idNumber, const QString &departmentCode,
                              const QString &locationID, const QString &accountCode,
                              const QString &text7, bool flag);

// Stock-card entry of a receipt line: BILLING..spCash_SaveToStockCard_MOD (28 values).
// Looks the department's stock-card revenue up once (GetStockCardRevenueID).
db::ProcedureCall BuildSaveToStockCardSql(const QString &departmentCode, const QString &itemCode,
                                          const QString &receiptNumber, double quantity,
                                          double amount, const QString &text6,
                                          const QString &locationID, const QString &discountCode,
                                          const QString &idNumber, bool flag,
                                          const QString &reference, double amount12,
                                          const QString &backDateTime);

// Out-patient transaction slip line: billing..spCash_SaveOPDTrans_Slip (18 values).
db::ProcedureCall BuildSaveOPDTransSlipSql(const QString &transactionCode,
                                           const QString &receiptNumber, const QString &itemID,
                                           double quantity, const QString &drcr,
                                           const QString &payorName, double amount,
                                           const QString &employeeCode, const QDateTime &date,
                                           const QString &accountCode, qint16 integer11,
                                           const QString &reference, const QString &paymentType,
                                           const QString &text14, const QString &text15,
                                           double netAmount, const QString &number17, bool flag18);

} // namespace StockCard
