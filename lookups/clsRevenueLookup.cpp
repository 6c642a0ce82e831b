/*
 * Builds the calls from the procedure name given by the derived class and keeps the revenue
 * columns of the row found.
 */
#include "clsRevenueLookup.h"

#include "platform/db/Recordset.h"

clsRevenueLookup::clsRevenueLookup(QString procedure, QString caption)
    : m_procedure(std::move(procedure))
    , m_caption(std::move(caption))
{
}

SearchQuery clsRevenueLookup::Statement(Kind kind, const QString &code) const
{
    return KindCall(m_procedure, kind, code);
}

void clsRevenueLookup::Fill(const db::Recordset &row)
{
    // The order of the names fixes the indexes below: v[2] is WithItems, kept as text.
    const QStringList v
            = Columns(row, {"RevenueID", "Revenue", "WithItems", "AccountCode", "GroupCode"});
    m_revenueId = v[0];
    m_revenue = v[1];
    m_withItems = v[2];
    m_accountCode = v[3];
    m_groupCode = v[4];
}
