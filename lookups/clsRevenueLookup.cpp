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
    QString revenueId = row.Text(QStringLiteral("RevenueID"));
    QString revenue = row.Text(QStringLiteral("Revenue"));
    QString withItems = row.Text(QStringLiteral("WithItems"));
    QString accountCode = row.Text(QStringLiteral("AccountCode"));
    QString groupCode = row.Text(QStringLiteral("GroupCode"));
    m_revenueId = std::move(revenueId);
    m_revenue = std::move(revenue);
    m_withItems = std::move(withItems);
    m_accountCode = std::move(accountCode);
    m_groupCode = std::move(groupCode);
}
