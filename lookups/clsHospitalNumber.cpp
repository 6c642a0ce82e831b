/*
 * Looks up patients through one procedure that takes a single text.
 */
#include "clsHospitalNumber.h"

#include "platform/db/Recordset.h"

SearchQuery clsHospitalNumber::Statement(Kind kind, const QString &code) const
{
    SearchQuery q = SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchHospitalNumber"));
    // Only the list leaves the text open; First and Exact send the same call with the code bound.
    if (kind == Kind::List)
        return q.SearchText();
    return q.Value(code);
}

void clsHospitalNumber::Fill(const db::Recordset &row)
{
    const QStringList v = Columns(row, {"HospNo", "Patient Name"});
    m_hospNo = v[0];
    m_patientName = v[1];
}
