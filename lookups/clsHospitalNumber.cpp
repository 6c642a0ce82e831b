#include "clsHospitalNumber.h"

#include "platform/db/Recordset.h"

SearchQuery clsHospitalNumber::Statement(Kind kind, const QString &code) const
{
    SearchQuery q = SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchHospitalNumber"));
    if (kind == Kind::List)
        return q.SearchText();
    return q.Value(code);
}

void clsHospitalNumber::Fill(const db::Recordset &row)
{
    QString hospNo = row.Text(QStringLiteral("HospNo"));
    QString name = row.Text(QStringLiteral("Patient Name"));
    m_hospNo = std::move(hospNo);
    m_patientName = std::move(name);
}
