/*
 * Loads a receipt header in one query and, when the header names a principal receipt, its
 * remittance date in a second. A number not on file empties the object, so that no value of an
 * earlier receipt survives a failed search.
 */
#include "clsOfficialReceipt.h"

#include "shell/ServiceConnections.h"

using namespace db;
using shell::CommonConnection;

// Leaves m_receiptSummary alone, because that value belongs to the user of the object and not to
// the loaded row. A new header member must be reset here as well as filled in RetrieveReceipt.
void clsOfficialReceipt::clear()
{
    m_refNum.clear();
    m_transDate.clear();
    m_cutOffDate.clear();
    m_checkNum.clear();
    m_bank.clear();
    m_pmo.clear();
    m_userID.clear();
    m_idNum.clear();
    m_hospnum.clear();
    m_paymentFrom.clear();
    m_paymentType.clear();
    m_paymentCode.clear();
    m_paymentFor.clear();
    m_status.clear();
    m_cancelDate.clear();
    m_shift.clear();
    m_principalOR.clear();
    m_batch.clear();
    m_remitDate.clear();
    m_amount = Currency();
    m_cashAmount = Currency();
    m_cardAmount = Currency();
    m_checkAmount = Currency();
    m_pmoAmount = Currency();
    m_receiptFound = false;
}

void clsOfficialReceipt::RetrieveReceipt(const QString &receiptNumber)
{
    Connection &connection = CommonConnection();
    // The number is bound as a parameter, so quotes in it cannot change the statement.
    Recordset rs = connection.OpenRecordset(
            QStringLiteral(
                    "SELECT RefNum, TransDate, CutOffDate, Amount, CashAmount, CardAmount, "
                    "CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, "
                    "PaymentFrom, PaymentType, PrintType, PaymentFor, Status, CancelDate, "
                    "Shift, PrincipalOR, Batch FROM BILLING..tbCashORMaster WHERE RefNum = ?"),
            {receiptNumber});
    if (rs.Eof()) {
        clear();
        return;
    }
    const auto text = [&rs](const char *column) { return rs.Text(QLatin1String(column)); };
    // NULL amounts read 0, the total included: a header without a total is still the
    // receipt that holds the number.
    const auto money = [&rs](const char *column) {
        return Currency::FromVariant(rs.Fields(QLatin1String(column)).Value());
    };
    m_refNum = text("RefNum");
    m_transDate = text("TransDate");
    m_cutOffDate = text("CutOffDate");
    m_amount = money("Amount");
    m_cashAmount = money("CashAmount");
    m_cardAmount = money("CardAmount");
    m_checkNum = text("CheckNum");
    m_bank = text("Bank");
    m_checkAmount = money("CheckAmount");
    m_pmo = text("PMO");
    m_pmoAmount = money("PMOAmount");
    m_userID = text("UserID");
    m_idNum = text("IDNum");
    m_hospnum = text("Hospnum");
    m_paymentFrom = text("PaymentFrom");
    m_paymentType = text("PaymentType");
    m_paymentCode = text("PrintType");
    m_paymentFor = text("PaymentFor");
    m_status = text("Status");
    m_cancelDate = text("CancelDate");
    m_shift = text("Shift");
    m_principalOR = text("PrincipalOR");
    m_batch = text("Batch");
    // Set before the second query: a receipt counts as found whether or not a principal receipt
    // exists for it.
    m_receiptFound = true;

    // Emptied first, since the date of the receipt loaded before would otherwise stay when this
    // one has no principal receipt or that receipt has no row.
    m_remitDate.clear();
    if (!m_principalOR.isEmpty()) {
        Recordset principal = connection.OpenRecordset(
                QStringLiteral(
                        "SELECT RemitDate FROM BILLING..tbCashPrincipalOR WHERE PrincipalOR = ?"),
                {m_principalOR});
        if (!principal.Eof())
            m_remitDate = principal.Text(QStringLiteral("RemitDate"));
    }
}
