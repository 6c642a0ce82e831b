#pragma once

// What the printout of a saved receipt needs besides its lines, read on the common
// connection: its payment (Billing..spCash_GetORInfo) and its payor's details
// (Billing..spCash_GetOtherInfo). A look-up that finds no row leaves the values as they
// were; database errors rise.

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
