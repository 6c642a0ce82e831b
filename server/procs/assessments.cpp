#include "assessments.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// Kind "2": one row, RecCount, the pending slips whose payee name begins with the text.
// Any other kind: one row per pending slip, its first line's revenue code, the slip number,
// the payee ("*" before an emergency-room slip), the revenue's name (blank for a line
// without a revenue code), the date and the slip's total. A leading "*" of the text is the
// list's own mark, copied into the search box with the name, and is not searched for.
void searchAssess(db::ProcedureContext &ctx)
{
    const QString kind = ctx.Text(0).trimmed();
    QString text = ctx.Text(1).trimmed();
    if (text.startsWith(QLatin1Char('*')))
        text = text.mid(1).trimmed();
    const QString pattern = search::LikeLiteral(text) + QLatin1Char('%');

    const QString pending = QStringLiteral("FROM billing.tbCashAssessment WHERE "
                                           "ifnull(Recordstatus, '') = '' AND %1 ")
                                    .arg(search::IndexedLike(QStringLiteral("Name")));
    const QVariantList patterns {pattern, pattern, pattern};
    if (kind == QLatin1String("2")) {
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT count(DISTINCT RefNum) AS RecCount ") + pending, patterns));
        return;
    }
    const QString sql
            = QStringLiteral(
                      "WITH slip AS (SELECT RefNum, min(rowid) AS FirstLine, "
                      "sum(ifnull(Amount, 0)) AS Total %1GROUP BY RefNum) "
                      "SELECT ifnull(a.RevenueID, '') AS RevenueID, a.RefNum AS [Slip #], "
                      "CASE WHEN a.DepartmentID = 'ER' THEN '*' ELSE '' END || ifnull(a.Name, '') "
                      "AS [Patient Name], ifnull(r.ItemName, '') AS Revenue, "
                      "ifnull(strftime('%m/%d/%Y', a.TransDate), '') AS [Date], "
                      "printf('%.2f', s.Total) AS Amount "
                      "FROM slip s JOIN billing.tbCashAssessment a ON a.rowid = s.FirstLine "
                      "LEFT JOIN build_file.tbCoRevenueCode r "
                      "ON r.RevenueID = a.RevenueID AND ifnull(a.RevenueID, '') <> '' "
                      "ORDER BY a.Name, a.RefNum LIMIT %2")
                      .arg(pending)
                      .arg(search::MaxListRows);
    ctx.AddRecordset(ctx.Query(sql, patterns));
}

} // namespace

void RegisterAssessmentProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..spCash_SearchAssess"), 2, searchAssess);
}

} // namespace server
