#pragma once

#include "clsLookup.h"

// Revenue codes looked up through a procedure that takes the kind and the code: the other
// charges and the discount codes.
class clsRevenueLookup : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateMain(code); }

    const QString &RevenueID() const { return m_revenueId; }
    const QString &Revenue() const { return m_revenue; }
    const QString &WithItems() const { return m_withItems; }
    const QString &AccountCode() const { return m_accountCode; }
    const QString &GroupCode() const { return m_groupCode; }

protected:
    clsRevenueLookup(QString procedure, QString caption);

    SearchQuery Statement(Kind kind, const QString &code) const override;
    QString ListCaption() const override { return m_caption; }
    void Fill(const db::Recordset &row) override;

private:
    QString m_procedure;
    QString m_caption;
    QString m_revenueId;
    QString m_revenue;
    QString m_withItems;
    QString m_accountCode;
    QString m_groupCode;
};
