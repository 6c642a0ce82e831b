/*
 * Gives the look-up steps their statements on the deposit type table: codes are matched whole,
 * descriptions by their beginning.
 */
#include "clsDepositType.h"

#include "platform/db/Recordset.h"
#include "platform/search/SearchListings.h"

SearchQuery clsDepositType::BuildDepositTypeQuery(Kind kind, const QString &text)
{
    switch (kind) {
    case Kind::Exact:
        return SearchQuery::Statement(
                       QStringLiteral("SELECT * FROM Build_File..tbCoDepositType WHERE Code = ?"))
                .Value(text);
    // Uses the same condition as the list, so a count above zero means the list has something to
    // offer. The count has no cap and may exceed the rows listed.
    case Kind::Count:
        return SearchQuery::Statement(QStringLiteral("SELECT COUNT(*) AS RecCount FROM "
                                                     "Build_File..tbCoDepositType WHERE "
                                                     "Description LIKE ? ESCAPE '\\'"))
                .Value(BeginsWithPattern(text));
    // The text is not bound here: SearchTextPrefix leaves its place open for the text given when
    // the query is opened.
    case Kind::List:
        return SearchQuery::Statement(
                       QStringLiteral("SELECT TOP %1 ISNULL(Description, '') AS Description, "
                                      "ISNULL(Code, '') AS Code FROM Build_File..tbCoDepositType "
                                      "WHERE Description LIKE ? ESCAPE '\\' ORDER BY Description")
                               .arg(search::MaxListRows))
                .SearchTextPrefix();
    // Unlike Exact, this rules out a blank code: Search with an empty text finds nothing even if a
    // row has an empty Code.
    case Kind::Search:
        return SearchQuery::Statement(
                       QStringLiteral("SELECT ISNULL(Description, '') AS Description, "
                                      "ISNULL(Code, '') AS Code FROM Build_File..tbCoDepositType "
                                      "WHERE Code = ? AND Code IS NOT NULL AND Code <> ''"))
                .Value(text);
    // First ends here; ValidateMain and SearchOnly do not ask for it.
    default:
        return {};
    }
}
