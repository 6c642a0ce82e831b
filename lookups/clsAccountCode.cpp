#include "clsAccountCode.h"

#include "platform/db/Recordset.h"

SearchQuery clsAccountCode::Statement(Kind kind, const QString &code) const
{
    return KindCall(QStringLiteral("billing..spCash_SearchAccountCodes"), kind, code);
}

void clsAccountCode::Fill(const db::Recordset &row)
{
    QString code = row.Text(QStringLiteral("PaymentID"));
    QString name = row.Text(QStringLiteral("PaymentDesc"));
    QString account = row.Text(QStringLiteral("AccountCode"));
    QString revenue = row.Text(QStringLiteral("RevenueID"));
    const db::Field subCode = row.Fields(QStringLiteral("WithSubCode"));
    const bool withSubCode = !subCode.IsNull() && subCode.AsBool();
    m_withSubCode = withSubCode;
    m_code = std::move(code);
    m_accountName = std::move(name);
    m_accountCode = std::move(account);
    m_revenueId = std::move(revenue);
}
