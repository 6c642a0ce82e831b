/*
 * Supplies the procedure call and the row reading that the shared look-up flow of clsLookup needs
 * for account codes.
 */
#include "clsAccountCode.h"

#include "platform/db/Recordset.h"

SearchQuery clsAccountCode::Statement(Kind kind, const QString &code) const
{
    return KindCall(QStringLiteral("billing..spCash_SearchAccountCodes"), kind, code);
}

void clsAccountCode::Fill(const db::Recordset &row)
{
    const QStringList v = Columns(row, {"PaymentID", "PaymentDesc", "AccountCode", "RevenueID"});
    const db::Field subCode = row.Fields(QStringLiteral("WithSubCode"));
    // A NULL flag counts as false; it is tested first, so AsBool is not asked about NULL.
    const bool withSubCode = !subCode.IsNull() && subCode.AsBool();
    m_code = v[0];
    m_accountName = v[1];
    m_accountCode = v[2];
    m_revenueId = v[3];
    m_withSubCode = withSubCode;
}
