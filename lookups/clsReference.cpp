#include "clsReference.h"

#include "platform/db/Recordset.h"

SearchQuery clsReference::Statement(Kind kind, const QString &code) const
{
    if (kind != Kind::Exact)
        return {};
    return SearchQuery::Statement(
                   QStringLiteral("SELECT * FROM BUILD_FILE..tbCoPaymentType WHERE PaymentID = ?"))
            .Value(code);
}

void clsReference::Fill(const db::Recordset &row)
{
    QString reference = row.Text(QStringLiteral("PaymentID"));
    QString account = row.Text(QStringLiteral("AccountCode"));
    QString description = row.Text(QStringLiteral("PaymentDesc"));
    m_referenceCode = std::move(reference);
    m_accountCode = std::move(account);
    m_description = std::move(description);
}
