#pragma once

#include "platform/db/Currency.h"

#include <QString>
#include <QVariant>

// The header of one saved receipt (BILLING..tbCashORMaster), loaded by receipt number.
// Read-only towards the database. Texts are empty and amounts 0 until a retrieval fills
// them; each retrieval overwrites every property but ReceiptSummary.
class clsOfficialReceipt
{
public:
    // Loads the receipt with this number on the common connection. Afterwards
    // ReceiptFound (or an empty RefNum) tells whether it is on file. Database errors are
    // raised to the caller.
    void RetrieveReceipt(const QString &receiptNumber);

    QString RemitDate() const { return m_remitDate; }
    void SetRemitDate(const QString &value) { m_remitDate = value; }
    bool ReceiptFound() const { return m_receiptFound; }
    void SetReceiptFound(bool value) { m_receiptFound = value; }
    // Kept for the user of the object; a plain value is a copy, an object pointer a
    // reference.
    QVariant ReceiptSummary() const { return m_receiptSummary; }
    void SetReceiptSummary(const QVariant &value) { m_receiptSummary = value; }
    QString Batch() const { return m_batch; }
    void SetBatch(const QString &value) { m_batch = value; }
    QString PrincipalOR() const { return m_principalOR; }
    void SetPrincipalOR(const QString &value) { m_principalOR = value; }
    QString Shift() const { return m_shift; }
    void SetShift(const QString &value) { m_shift = value; }
    QString CancelDate() const { return m_cancelDate; }
    void SetCancelDate(const QString &value) { m_cancelDate = value; }
    // "C": cancelled.
    QString Status() const { return m_status; }
    void SetStatus(const QString &value) { m_status = value; }
    QString PaymentFor() const { return m_paymentFor; }
    void SetPaymentFor(const QString &value) { m_paymentFor = value; }
    // The column PrintType.
    QString PaymentCode() const { return m_paymentCode; }
    void SetPaymentCode(const QString &value) { m_paymentCode = value; }
    QString PaymentType() const { return m_paymentType; }
    void SetPaymentType(const QString &value) { m_paymentType = value; }
    QString PaymentFrom() const { return m_paymentFrom; }
    void SetPaymentFrom(const QString &value) { m_paymentFrom = value; }
    QString Hospnum() const { return m_hospnum; }
    void SetHospnum(const QString &value) { m_hospnum = value; }
    QString IDNum() const { return m_idNum; }
    void SetIDNum(const QString &value) { m_idNum = value; }
    QString UserID() const { return m_userID; }
    void SetUserID(const QString &value) { m_userID = value; }
    db::Currency PMOAmount() const { return m_pmoAmount; }
    void SetPMOAmount(db::Currency value) { m_pmoAmount = value; }
    QString PMO() const { return m_pmo; }
    void SetPMO(const QString &value) { m_pmo = value; }
    db::Currency CheckAmount() const { return m_checkAmount; }
    void SetCheckAmount(db::Currency value) { m_checkAmount = value; }
    QString Bank() const { return m_bank; }
    void SetBank(const QString &value) { m_bank = value; }
    QString CheckNum() const { return m_checkNum; }
    void SetCheckNum(const QString &value) { m_checkNum = value; }
    db::Currency CashAmount() const { return m_cashAmount; }
    void SetCashAmount(db::Currency value) { m_cashAmount = value; }
    // The receipt's total.
    db::Currency Amount() const { return m_amount; }
    void SetAmount(db::Currency value) { m_amount = value; }
    // The collection date.
    QString CutOffDate() const { return m_cutOffDate; }
    void SetCutOffDate(const QString &value) { m_cutOffDate = value; }
    QString TransDate() const { return m_transDate; }
    void SetTransDate(const QString &value) { m_transDate = value; }
    QString RefNum() const { return m_refNum; }
    void SetRefNum(const QString &value) { m_refNum = value; }
    db::Currency CardAmount() const { return m_cardAmount; }
    void SetCardAmount(db::Currency value) { m_cardAmount = value; }

private:
    void clear();

    QString m_remitDate;
    bool m_receiptFound = false;
    QVariant m_receiptSummary;
    QString m_batch;
    QString m_principalOR;
    QString m_shift;
    QString m_cancelDate;
    QString m_status;
    QString m_paymentFor;
    QString m_paymentCode;
    QString m_paymentType;
    QString m_paymentFrom;
    QString m_hospnum;
    QString m_idNum;
    QString m_userID;
    db::Currency m_pmoAmount;
    QString m_pmo;
    db::Currency m_checkAmount;
    QString m_bank;
    QString m_checkNum;
    db::Currency m_cashAmount;
    db::Currency m_amount;
    QString m_cutOffDate;
    QString m_transDate;
    QString m_refNum;
    db::Currency m_cardAmount;
};
