#include "reports.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

#include <QMap>
#include <QRegularExpression>
#include <QUuid>

namespace server {

// The calling connection's key: made once per connection and kept in its own temporary
// table, so no two connections (of this or another program) share one.
QString SessionKey(db::ProcedureContext &ctx)
{
    ctx.Exec(QStringLiteral(
            "CREATE TEMP TABLE IF NOT EXISTS tbEmbeddedSession (SessionKey TEXT NOT NULL)"));
    db::Recordset rs = ctx.Query(QStringLiteral("SELECT SessionKey FROM temp.tbEmbeddedSession"));
    if (!rs.Eof())
        return rs.Text(QStringLiteral("SessionKey"));
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    ctx.Exec(QStringLiteral("INSERT INTO temp.tbEmbeddedSession (SessionKey) VALUES (?)"), {key});
    return key;
}

namespace {

// A receipt number's series is the text around its number ("OR" and "A" of "OR0001000A").
struct ReceiptNumber
{
    QString Series;
    QString Digits;
};

ReceiptNumber splitReceipt(const QString &refNum)
{
    static const QRegularExpression parts(QStringLiteral("^(\\D*)(\\d*)(.*)$"));
    const QRegularExpressionMatch m = parts.match(refNum.trimmed());
    return {m.captured(1).toUpper() + QLatin1Char('|') + m.captured(3).toUpper(), m.captured(2)};
}

bool numberBefore(const QString &a, const QString &b)
{
    // Numbers of any length: fewer digits (leading zeros dropped) come first.
    auto strip = [](QString t) {
        while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
            t.remove(0, 1);
        return t;
    };
    const QString x = strip(a);
    const QString y = strip(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// BILLING..spCash_ReportTotalMonthlyCollection_Receipts (first of the month): the month's
// receipts that are not cancelled, by cut-off date, as one range per series (in the order
// of their first receipt numbers),
// "first - last" joined by "; ", kept for the calling connection. No result.
void monthlyReceipts(db::ProcedureContext &ctx)
{
    const auto month = db::ParseDateText(ctx.Text(0));
    if (!month)
        ctx.Raise(QStringLiteral("The month '%1' is not a date.").arg(ctx.Text(0)));
    const QDate first(month->date().year(), month->date().month(), 1);
    db::Recordset rs
            = ctx.Query(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster "
                                       "WHERE date(CutOffDate) >= ? AND date(CutOffDate) < ? "
                                       "AND ifnull(Status, '') <> 'C' ORDER BY RefNum"),
                        {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)});
    struct Range
    {
        QString First, Last, FirstDigits, LastDigits;
    };
    QMap<QString, Range> ranges;
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString refNum = rs.Text(QStringLiteral("RefNum")).trimmed();
        const ReceiptNumber n = splitReceipt(refNum);
        auto it = ranges.find(n.Series);
        if (it == ranges.end()) {
            ranges.insert(n.Series, {refNum, refNum, n.Digits, n.Digits});
            order << n.Series;
            continue;
        }
        if (numberBefore(n.Digits, it->FirstDigits)) {
            it->First = refNum;
            it->FirstDigits = n.Digits;
        }
        if (numberBefore(it->LastDigits, n.Digits)) {
            it->Last = refNum;
            it->LastDigits = n.Digits;
        }
    }
    QStringList parts;
    for (const QString &series : order) {
        const Range &r = ranges[series];
        parts << r.First + QStringLiteral(" - ") + r.Last;
    }
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashMonthlyReceipts (SessionKey, ReportMonth, "
                            "Receipts) VALUES (?, ?, ?) ON CONFLICT (SessionKey) DO UPDATE SET "
                            "ReportMonth = excluded.ReportMonth, Receipts = excluded.Receipts"),
             {SessionKey(ctx), first.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
              parts.join(QStringLiteral("; "))});
}

// BILLING..spCash_GetReceipts: the calling connection's receipts text as "Receipts"; no
// row before the first fill.
void getReceipts(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT Receipts FROM billing.tbCashMonthlyReceipts "
                                              "WHERE SessionKey = ?"),
                               {SessionKey(ctx)}));
}

} // namespace

void RegisterReportProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_ReportTotalMonthlyCollection_Receipts"), 1,
                      monthlyReceipts);
    registry.Register(QStringLiteral("BILLING..spCash_GetReceipts"), 0, getReceipts);
}

} // namespace server
