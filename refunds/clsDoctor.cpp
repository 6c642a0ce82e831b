/*
 * Supplies the SQL for the doctor look-ups and takes the doctor's code from the row found.
 * Statement picks a query over the one doctor table by the kind asked for. The queries that return
 * rows all offer DoctorID, DoctorName and DoctorCode under those names, which is what lets a
 * single Fill serve them.
 */
#include "clsDoctor.h"

#include "platform/db/Recordset.h"
#include "platform/search/SearchListings.h"

namespace {
// "Last, First Middle", each missing part as empty text.
const QString DoctorName = QStringLiteral(
        "ISNULL(LastName, '') + ', ' + ISNULL(FirstName, '') + ' ' + ISNULL(MiddleName, '') "
        "AS DoctorName");
const QString ListColumns
        = DoctorName + QStringLiteral(", DoctorID, ISNULL(DoctorCode, '') AS DoctorCode");
} // namespace

SearchQuery clsDoctor::Statement(Kind kind, const QString &code) const
{
    switch (kind) {
    case Kind::Exact:
        // The whole row, with the name composed as the list shows it.
        return SearchQuery::Statement(QStringLiteral("SELECT *, ") + DoctorName
                                      + QStringLiteral(" FROM Build_File..tbCoDoctor "
                                                       "WHERE DoctorID = ?"))
                .Value(code);
    // Uses the same last-name filter as the list but no row limit, so the count can exceed the
    // number of rows the list will show.
    case Kind::Count:
        return SearchQuery::Statement(QStringLiteral("SELECT COUNT(*) AS RecCount FROM "
                                                     "Build_File..tbCoDoctor WHERE LastName "
                                                     "LIKE ? ESCAPE '\\'"))
                .Value(BeginsWithPattern(code));
    case Kind::List:
        return SearchQuery::Statement(QStringLiteral("SELECT TOP %1 ").arg(search::MaxListRows)
                                      + ListColumns
                                      + QStringLiteral(" FROM Build_File..tbCoDoctor WHERE "
                                                       "LastName LIKE ? ESCAPE '\\' "
                                                       "ORDER BY Department"))
                .SearchTextPrefix();
    case Kind::Search:
        // The second condition keeps an empty code from matching doctors whose stored code is
        // empty.
        return SearchQuery::Statement(QStringLiteral("SELECT ") + ListColumns
                                      + QStringLiteral(" FROM Build_File..tbCoDoctor WHERE "
                                                       "DoctorCode = ? AND "
                                                       "ISNULL(DoctorCode, '') <> ''"))
                .Value(code);
    default:
        return {};
    }
}

void clsDoctor::Fill(const db::Recordset &row)
{
    // Read before the base class fills its part and stored after it: if the base Fill throws,
    // m_doctorCode keeps its earlier value.
    const QString doctorCode = row.Text(QStringLiteral("DoctorCode"));
    clsCodeLookup::Fill(row);
    m_doctorCode = doctorCode;
}
