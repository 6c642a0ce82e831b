#pragma once

// What the printout of a saved receipt needs besides its lines, read on the common
// connection: its payment (Billing..spCash_GetORInfo) and its payor's details
// (Billing..spCash_GetOtherInfo). A look-up that finds no row leaves the values as they
// were; database errors rise.

#include "platform/db/Recordset.h"

#include <QString>

class clsReceiptPrinting;

struct SavedReceiptPayment
{
    QString Payor, CheckNum, ApprovalNum, IDNum, Bank, TransDate, CardName;
    double CashAmount = 0, CheckAmount = 0, CardAmount = 0;
    void Load(const QString &receiptNumber);
};

struct SavedReceiptPayor
{
    QString RoomID, Hospnum, Address, Company, DcrDate;
    void Load(const QString &idNumber);
};

// The header the reprint and the posting give a saved receipt's print job: the payor's
// details, the number and payor, paid in "CASH" with a mark for each form used, the check
// (no date), bank, amounts and approval, the total, the signed-in cashier and user.
void SetSavedReceiptHeader(clsReceiptPrinting &job, const QString &receiptNumber,
                           const SavedReceiptPayment &payment, const SavedReceiptPayor &payor,
                           double total);

// A saved receipt's header by its number (billing..sp_Cash_LoadORNumber); no row when it is
// not on file.
db::Recordset LoadSavedReceiptHeader(const QString &receiptNumber);

// The kind of payor a receipt's lines are read for: "I" for an admission number (digits
// only), else "O".
QString PatientTypeOf(const QString &idNumber);

// A saved receipt's lines (billing..spCash_ORDetail) for that kind of payor.
db::Recordset LoadSavedReceiptLines(const QString &receiptNumber, const QString &patientType);
