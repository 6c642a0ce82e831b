/*
 * Reads a saved receipt back through stored procedures and copies its header onto a print job. The
 * payment is looked up by receipt number and the payor by ID number, each into its own struct.
 * SetSavedReceiptHeader only combines the two with the signed-in user, so both Load calls have to
 * come before it. The remaining look-ups hand their recordsets to the caller, who checks for a
 * missing row.
 */
#include "SavedReceiptInfo.h"

#include "Module1.h"
#include "clsReceiptPrinting.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

void SavedReceiptPayment::Load(const QString &receiptNumber)
{
    db::Recordset rs
            = shell::CommonConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetORInfo"))
                                       .Text(receiptNumber))
                      .First();
    // Returning here leaves earlier values in place, so an object reused for a second receipt
    // would still show the first one's payment. Use a new one for each receipt; the same holds for
    // SavedReceiptPayor.
    if (rs.Eof())
        return;
    Payor = rs.Text(QStringLiteral("PaymentFrom"));
    // Amounts arrive as text and are converted here; the header later tests them against zero to
    // decide which payment forms to mark.
    CashAmount = Module1::NumberOrZero(rs.Text(QStringLiteral("CashAmount")));
    CheckAmount = Module1::NumberOrZero(rs.Text(QStringLiteral("CheckAmount")));
    CardAmount = Module1::NumberOrZero(rs.Text(QStringLiteral("CardAmount")));
    CheckNum = rs.Text(QStringLiteral("CheckNum"));
    ApprovalNum = rs.Text(QStringLiteral("ApprovalNum"));
    IDNum = rs.Text(QStringLiteral("IDNum"));
    Bank = rs.Text(QStringLiteral("Bank"));
    TransDate = rs.Text(QStringLiteral("TransDate"));
    CardName = rs.Text(QStringLiteral("CardName"));
}

void SavedReceiptPayor::Load(const QString &idNumber)
{
    db::Recordset rs
            = shell::CommonConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_GetOtherInfo"))
                                       .Text(idNumber))
                      .First();
    if (rs.Eof())
        return;
    RoomID = rs.Text(QStringLiteral("RoomID"));
    Hospnum = rs.Text(QStringLiteral("Hospnum"));
    Address = rs.Text(QStringLiteral("Address"));
    Company = rs.Text(QStringLiteral("Company"));
    DcrDate = rs.Text(QStringLiteral("DcrDate"));
}

void SetSavedReceiptHeader(clsReceiptPrinting &job, const QString &receiptNumber,
                           const SavedReceiptPayment &payment, const SavedReceiptPayor &payor,
                           double total)
{
    const RuntimeState &st = State();
    // Cash 500, check 0 and card 250 give "*", an empty text and "*". The test is for nonzero, so
    // a negative amount is marked as well.
    auto mark = [](double amount) { return amount != 0 ? QStringLiteral("*") : QString(); };
    job.SetRoomID(payor.RoomID);
    job.SetHospnum(payor.Hospnum);
    job.SetAddress(payor.Address);
    job.SetCompany(payor.Company);
    job.SetDcrDate(payor.DcrDate);
    job.SetReceiptNum(receiptNumber);
    job.SetPayor(payment.Payor);
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCashMode(mark(payment.CashAmount));
    job.SetCheckMode(mark(payment.CheckAmount));
    job.SetCreditCardMode(mark(payment.CardAmount));
    job.SetCheckNo(payment.CheckNum);
    job.SetCheckDate(QString());
    job.SetBank(payment.Bank);
    // The total is the caller's figure; it is not added up from the three amounts.
    job.SetTotalAmount(total);
    job.SetCashAmount(payment.CashAmount);
    job.SetCheckAmount(payment.CheckAmount);
    job.SetCardAmount(payment.CardAmount);
    job.SetApprovalNumber(payment.ApprovalNum);
    job.SetCashier(st.CurrentUser ? st.CurrentUser->EmployeeName() : QString());
    job.SetUserID(shell::SignedInEmployeeCode());
}

db::Recordset LoadSavedReceiptHeader(const QString &receiptNumber)
{
    return shell::CommonConnection()
            .Execute(db::ProcedureCall(QStringLiteral("billing..sp_Cash_LoadORNumber"))
                             .Text(receiptNumber))
            .First();
}

// After trimming, the whole text must parse as a signed 64-bit integer: " 12345 " gives "I", while
// "12345A", an empty text or a number too large for 64 bits gives "O".
QString PatientTypeOf(const QString &idNumber)
{
    bool numeric = false;
    db::TrimBlanks(idNumber).toLongLong(&numeric);
    return numeric ? QStringLiteral("I") : QStringLiteral("O");
}

// The two values are bound in this order, number first. PatientTypeOf() supplies the "I" or "O"
// expected as patientType.
db::Recordset LoadSavedReceiptLines(const QString &receiptNumber, const QString &patientType)
{
    return shell::CommonConnection()
            .Execute(db::ProcedureCall(QStringLiteral("billing..spCash_ORDetail"))
                             .Text(receiptNumber)
                             .Text(patientType))
            .First();
}
