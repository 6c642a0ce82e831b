/*
 * Answers the code, patient and employee look-ups. The code searches each describe their table in
 * a CodeSearch and hand it to runCodeSearch, which builds the SQL for the kind asked for; the
 * patient search has its own ranked query. Prefix searches go through search::IndexedLike, and the
 * lists stop at search::MaxListRows. The employee look-up is no procedure: its T-SQL statements
 * are registered with SQLite counterparts. Everything here only reads.
 */
#include "lookups.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlAdapter.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// A table searched by code: kind "1" the rows whose code equals the text, "2" the number
// of rows whose code or description begins with it (RecCount), "0" those rows, the
// description first and the code second.
struct CodeSearch
{
    // These texts are spliced into the SQL as they stand, so they must be constants from the code;
    // what the user typed is passed as a bound value instead.
    QString exactColumns;
    // The aliases here become the column names of the returned list.
    QString listColumns;
    QString from;
    // Used for the exact match, for the prefix match and as the sort order of the list.
    QString codeColumn;
    QString descriptionColumn;
    QString filter; // further condition of every kind, or empty
};

QString prefixPattern(const QString &text)
{
    // The percent sign is added after LikeLiteral has treated the text, so it stays a wildcard.
    return search::LikeLiteral(text) + QLatin1Char('%');
}

void runCodeSearch(db::ProcedureContext &ctx, const CodeSearch &s)
{
    const QString kind = ctx.Text(0).trimmed();
    const QString text = ctx.Text(1);
    // Starts with its own AND so that it can be appended to any of the three conditions; with no
    // filter it adds nothing.
    const QString also = s.filter.isEmpty() ? QString() : QStringLiteral(" AND ") + s.filter;
    // Each prefix filter reads its column's index.
    const QString partly = QStringLiteral("(%1 OR %2)")
                                   .arg(search::IndexedLike(s.codeColumn),
                                        search::IndexedLike(s.descriptionColumn));
    // IndexedLike takes its pattern three times, so the two columns need six values. A change in
    // the number of columns searched must change this count too.
    const QVariantList partlyValues(6, prefixPattern(text));
    if (kind == QLatin1String("1")) {
        // The text is compared as it is, so a percent sign or underscore in it is an ordinary
        // character here.
        ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                           .arg(s.exactColumns, s.from, s.codeColumn, also),
                                   {text}));
    } else if (kind == QLatin1String("2")) {
        // The count has no limit, so it can be higher than the number of rows kind "0" returns for
        // the same text.
        ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT COUNT(*) AS RecCount FROM %1 WHERE %2%3")
                                           .arg(s.from, partly, also),
                                   partlyValues));
    } else if (kind == QLatin1String("0")) {
        // The limit is applied after sorting, so a long list keeps the lowest codes. It is filled
        // in by a second arg call because the call with several arguments accepts texts only, not
        // an integer.
        ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5 "
                                                  "LIMIT %6")
                                           .arg(s.listColumns, s.from, partly, also, s.codeColumn)
                                           .arg(search::MaxListRows),
                                   partlyValues));
    } else {
        // An empty kind ends here as well, so a caller's mistake is not taken for a search without
        // results.
        ctx.Raise(QStringLiteral("Unknown search kind '%1'.").arg(kind));
    }
}

void searchAccountCodes(db::ProcedureContext &ctx)
{
    // Built on the first call and reused unchanged. There is no filter, so all payment types can
    // be found.
    static const CodeSearch s {
            QStringLiteral("PaymentID, PaymentDesc, AccountCode, RevenueID, WithSubCode"),
            QStringLiteral("ifnull(PaymentDesc, '') AS Description, PaymentID AS Code, "
                           "ifnull(AccountCode, '') AS [Account Code], ifnull(RevenueID, '') AS "
                           "Revenue"),
            QStringLiteral("build_file.tbCoPaymentType"),
            QStringLiteral("PaymentID"),
            QStringLiteral("PaymentDesc"),
            QString()};
    runCodeSearch(ctx, s);
}

// Shared by the revenue and discount searches, which read the same table and differ only in their
// filter; a change to these columns reaches both.
const QString revenueColumns = QStringLiteral(
        "RevenueID, ItemName AS Revenue, RWith AS WithItems, AccountCode, LGRP AS GroupCode");
const QString revenueList = QStringLiteral(
        "ifnull(ItemName, '') AS Description, RevenueID AS Code, ifnull(AccountCode, '') AS "
        "[Account Code]");

void searchRevenueOtherCharges(db::ProcedureContext &ctx)
{
    // A NULL isDiscount counts as 0 here, so a code never marked is an ordinary charge.
    static const CodeSearch s {revenueColumns,
                               revenueList,
                               QStringLiteral("build_file.tbCoRevenueCode"),
                               QStringLiteral("RevenueID"),
                               QStringLiteral("ItemName"),
                               QStringLiteral("ifnull(isDiscount, 0) = 0")};
    runCodeSearch(ctx, s);
}

void searchDiscountCodes(db::ProcedureContext &ctx)
{
    // A NULL isDiscount fails this test, so no code is found by both this search and the one for
    // other charges.
    static const CodeSearch s {revenueColumns,
                               revenueList,
                               QStringLiteral("build_file.tbCoRevenueCode"),
                               QStringLiteral("RevenueID"),
                               QStringLiteral("ItemName"),
                               QStringLiteral("isDiscount = 1")};
    runCodeSearch(ctx, s);
}

// (text): the patients whose hospital number or last name begins with the text, as
// "Patient Name" and HospNo; the patient whose number is the text comes first, then the
// numbers that begin with it, then the names in order. Each part reads its index in order
// and stops at the list's limit.
void searchHospitalNumber(db::ProcedureContext &ctx)
{
    const QString text = ctx.Text(0);
    const QString pattern = prefixPattern(text);
    const int limit = search::MaxListRows;
    static const QString name = QStringLiteral(
            "ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, "
            "'')");
    // Block ranks the parts: for "12" number 12 comes first, then 120 and 121, then last names
    // that begin with "12". The <> and NOT LIKE conditions keep a patient out of a later part when
    // an earlier one has him. SQLite allows no ORDER BY or LIMIT on a single member of a UNION,
    // hence the nested selects. The char(1) between the names sorts before letters, so Cruz, Zoe
    // stays ahead of Cruzado, Ana.
    const QString sql
            = QStringLiteral(
                      "SELECT [Patient Name], HospNo FROM ("
                      "SELECT 0 AS Block, '' AS Seq, %1 AS [Patient Name], HospNum AS HospNo "
                      "FROM patient_data.tbMaster WHERE HospNum = ? "
                      "UNION ALL SELECT * FROM (SELECT 1, HospNum, %1, HospNum FROM "
                      "patient_data.tbMaster WHERE %3 AND HospNum <> ? ORDER BY HospNum LIMIT %2) "
                      "UNION ALL SELECT * FROM (SELECT 2, ifnull(LastName, '') || char(1) || "
                      "ifnull(FirstName, ''), %1, HospNum FROM patient_data.tbMaster "
                      "WHERE %4 AND NOT (HospNum LIKE ? ESCAPE '\\') "
                      "ORDER BY LastName, FirstName LIMIT %2)"
                      ") ORDER BY Block, Seq COLLATE CI LIMIT %2")
                      .arg(name)
                      .arg(limit)
                      .arg(search::IndexedLike(QStringLiteral("HospNum")),
                           search::IndexedLike(QStringLiteral("LastName")));
    // In the order of the question marks: the exact number, three patterns for the number's
    // prefix, the number to leave out, three patterns for the last name, and the pattern for the
    // numbers to leave out.
    ctx.AddRecordset(ctx.Query(
            sql, {text, pattern, pattern, pattern, text, pattern, pattern, pattern, pattern}));
}

// The discount types of the payment lines, by code.
void loadDiscount(db::ProcedureContext &ctx)
{
    // The same condition as searchDiscountCodes, but the whole list at once, with no search text
    // and no row limit.
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT RevenueID, ItemName FROM "
                                              "build_file.tbCoRevenueCode WHERE isDiscount = 1 "
                                              "ORDER BY RevenueID")));
}

} // namespace

void RegisterLookupProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SearchAccountCodes"), 2, searchAccountCodes);
    registry.Register(QStringLiteral("billing..spCash_SearchRevenueOtherCharges"), 2,
                      searchRevenueOtherCharges);
    registry.Register(QStringLiteral("billing..spCash_SearchDiscountCodes"), 2,
                      searchDiscountCodes);
    registry.Register(QStringLiteral("billing..spCash_SearchHospitalNumber"), 1,
                      searchHospitalNumber);
    registry.Register(QStringLiteral("Billing..Cashier_LoadDiscount"), 0, loadDiscount);

    // The employee look-up joins the parts of a name with "+".
    const QString tsqlName = QStringLiteral(
            "ISNULL(LastName, '') + ', ' + ISNULL(FirstName, '') + ' ' + ISNULL(Middlename, '') "
            "AS UserName, ISNULL(EmployeeID, '') AS EmployeeID");
    // SQLite joins texts with || and would add them as numbers with +. The aliases must match
    // those of the T-SQL form, since the caller reads the columns by these names.
    const QString sqliteName = QStringLiteral(
            "ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(Middlename, "
            "'') AS UserName, ifnull(EmployeeID, '') AS EmployeeID");
    // The first text is the statement in its T-SQL form, the second the one for SQLite. Both take
    // the employee ID as their one value.
    db::RegisterExactStatement(
            QStringLiteral("SELECT ") + tsqlName
                    + QStringLiteral(" FROM Password..tbPasswordMaster WHERE EmployeeID = ?"),
            QStringLiteral("SELECT ") + sqliteName
                    + QStringLiteral(" FROM password.tbPasswordMaster WHERE EmployeeID = ?"));
    // TOP becomes LIMIT, and both take the number from MaxListRows. The single value is reused as
    // ?1: the floor and ceiling bound a range of last names, and the LIKE then decides on the rows
    // within it. The range and the sort use the same CI collation, so that one index order can
    // serve both.
    db::RegisterExactStatement(
            QStringLiteral("SELECT TOP %1 ").arg(search::MaxListRows) + tsqlName
                    + QStringLiteral(" FROM Password..tbPasswordMaster WHERE LastName LIKE ? "
                                     "ESCAPE '\\' ORDER BY LastName"),
            QStringLiteral("SELECT ") + sqliteName
                    + QStringLiteral(" FROM password.tbPasswordMaster WHERE LastName COLLATE CI "
                                     ">= like_floor(?1, '\\') AND LastName COLLATE CI < "
                                     "like_ceiling(?1, '\\') AND LastName LIKE ?1 ESCAPE '\\' "
                                     "ORDER BY LastName COLLATE CI LIMIT %1")
                              .arg(search::MaxListRows));
}

} // namespace server
