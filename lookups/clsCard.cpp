/*
 * Builds the card statements and reads the chosen row for the partial-first flow of clsLookup.
 */
#include "clsCard.h"

#include "platform/db/Recordset.h"
#include "platform/search/SearchListings.h"

SearchQuery clsCard::Statement(Kind kind, const QString &code) const
{
    if (kind == Kind::Exact)
        return SearchQuery::Statement(
                       QStringLiteral(
                               "SELECT Card, CardID FROM Build_File..tbCoCard WHERE CardID = ?"))
                .Value(code);
    // Serves both First and List, so a first match means that the list has rows too. The pattern
    // is bound here from code, and TOP caps both runs at MaxListRows.
    return SearchQuery::Statement(
                   QStringLiteral("SELECT TOP %1 Card, CardID FROM Build_File..tbCoCard "
                                  "WHERE Card LIKE ? ESCAPE '\\' ORDER BY Card")
                           .arg(search::MaxListRows))
            .Value(BeginsWithPattern(code));
}

void clsCard::Fill(const db::Recordset &row)
{
    const QStringList v = Columns(row, {"CardID", "Card"});
    m_code = v[0];
    m_cardName = v[1];
}
