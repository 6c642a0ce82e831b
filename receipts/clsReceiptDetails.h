#pragma once

#include "platform/db/Currency.h"

#include <QString>

// One paid item of a saved receipt, picked from the receipt's item list. Texts start
// empty and amounts 0; only Validate fills them.
class clsReceiptDetails
{
public:
    QString LocationID() const { return m_locationID; }
    void SetLocationID(const QString &value) { m_locationID = value; }
    QString ReferenceCode() const { return m_referenceCode; }
    void SetReferenceCode(const QString &value) { m_referenceCode = value; }
    QString RequestDocID() const { return m_requestDocID; }
    void SetRequestDocID(const QString &value) { m_requestDocID = value; }
    // Lists the receipt's items and, after a pick, loads the item picked. False when the
    // receipt has no items ("Item does not exists."), the list was cancelled or a command
    // failed (the error is shown).
    bool Validate(const QString &receiptNumber);
    QString AssessID() const { return m_assessID; }
    void SetAssessID(const QString &value) { m_assessID = value; }
    QString ChargeSlip() const { return m_chargeSlip; }
    void SetChargeSlip(const QString &value) { m_chargeSlip = value; }
    QString RevenueID() const { return m_revenueID; }
    void SetRevenueID(const QString &value) { m_revenueID = value; }
    QString ItemID() const { return m_itemID; }
    void SetItemID(const QString &value) { m_itemID = value; }
    QString ExamName() const { return m_examName; }
    void SetExamName(const QString &value) { m_examName = value; }
    db::Currency Amount() const { return m_amount; }
    void SetAmount(db::Currency value) { m_amount = value; }
    QString DiscountType() const { return m_discountType; }
    void SetDiscountType(const QString &value) { m_discountType = value; }
    db::Currency DiscountAmount() const { return m_discountAmount; }
    void SetDiscountAmount(db::Currency value) { m_discountAmount = value; }
    db::Currency NetAmount() const { return m_netAmount; }
    void SetNetAmount(db::Currency value) { m_netAmount = value; }
    QString IDNum() const { return m_idNum; }
    void SetIDNum(const QString &value) { m_idNum = value; }
    float Quantity() const { return m_quantity; }
    void SetQuantity(float value) { m_quantity = value; }
    QString SourceID() const { return m_sourceID; }
    void SetSourceID(const QString &value) { m_sourceID = value; }

private:
    QString m_locationID;
    QString m_referenceCode;
    QString m_requestDocID;
    QString m_assessID;
    QString m_chargeSlip;
    QString m_revenueID;
    QString m_itemID;
    QString m_examName;
    db::Currency m_amount;
    QString m_discountType;
    db::Currency m_discountAmount;
    db::Currency m_netAmount;
    QString m_idNum;
    float m_quantity = 0;
    QString m_sourceID;
};
