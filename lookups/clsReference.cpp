/*
 * Reads one payment type by its PaymentID.
 */
#include "clsReference.h"

#include "platform/db/Recordset.h"

SearchQuery clsReference::Statement(Kind kind, const QString &code) const
{
    // ValidateExactOnly asks only for Exact; the other kinds get an empty query, as this class has
    // no list or count.
    if (kind != Kind::Exact)
        return {};
    return SearchQuery::Statement(
                   QStringLiteral("SELECT * FROM BUILD_FILE..tbCoPaymentType WHERE PaymentID = ?"))
            .Value(code);
}

void clsReference::Fill(const db::Recordset &row)
{
    const QStringList v = Columns(row, {"PaymentID", "AccountCode", "PaymentDesc"});
    m_referenceCode = v[0];
    m_accountCode = v[1];
    m_description = v[2];
}
