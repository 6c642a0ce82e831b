#include "dailysummaries.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

#include <QRegularExpression>
#include <optional>

namespace server {

namespace {

QString dayOf(db::ProcedureContext &ctx, int index)
{
    const auto day = db::ParseDateText(ctx.Text(index));
    if (!day)
        ctx.Raise(QStringLiteral("The date '%1' is not a date.").arg(ctx.Text(index)));
    return day->date().toString(Qt::ISODate);
}

// Billing..sp_Cash_DailyInpatient (date): the day's in-patient bill payments that are not
// cancelled, as one row with Amount (NULL when there are none).
void dailyInpatient(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT sum(Amount) AS Amount FROM "
                                              "billing.tbCashORMaster WHERE date(CutOffDate) = ? "
                                              "AND PrintType = 'IN' AND ifnull(Status, '') <> 'C'"),
                               {dayOf(ctx, 0)}));
}

// Billing..sp_Cash_DailySummary_ByShift_User (start, end, collector): the same over the
// range, for the collector ("" for all).
void dailySummaryByShiftUser(db::ProcedureContext &ctx)
{
    const QString collector = ctx.Text(2).trimmed();
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT sum(Amount) AS Amount FROM billing.tbCashORMaster "
                                     "WHERE date(CutOffDate) >= ? AND date(CutOffDate) <= ? "
                                     "AND PrintType = 'IN' AND ifnull(Status, '') <> 'C' "
                                     "AND (? = '' OR UserID = ?)"),
                      {dayOf(ctx, 0), dayOf(ctx, 1), collector, collector}));
}

// A receipt number's letters before its digits and the digits as a number.
struct RangeNumber
{
    QString Series;
    qint64 Number = 0;
};

std::optional<RangeNumber> rangeNumber(const QString &refNum)
{
    static const QRegularExpression parts(QStringLiteral("^([A-Za-z]*)(\\d{1,18})"));
    const QRegularExpressionMatch m = parts.match(refNum.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return RangeNumber {m.captured(1).toUpper(), m.captured(2).toLongLong()};
}

// BILLING..spCash_ReceiptsByORRange (first, last): the receipts of the first number's series
// whose numbers lie from the first to the last (compared as numbers, not as texts), not
// cancelled, in number order.
void receiptsByORRange(db::ProcedureContext &ctx)
{
    const auto first = rangeNumber(ctx.Text(0));
    const auto last = rangeNumber(ctx.Text(1));
    ctx.Exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tbReceiptRange "
                            "(RefNum TEXT, Number INTEGER)"));
    ctx.Exec(QStringLiteral("DELETE FROM temp.tbReceiptRange"));
    if (first && last) {
        db::Recordset rs = ctx.Query(QStringLiteral(
                "SELECT RefNum FROM billing.tbCashORMaster WHERE ifnull(Status, '') <> 'C'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString refNum = rs.Text(QStringLiteral("RefNum"));
            const auto n = rangeNumber(refNum);
            if (n && n->Series == first->Series && n->Number >= first->Number
                && n->Number <= last->Number)
                ctx.Exec(QStringLiteral("INSERT INTO temp.tbReceiptRange (RefNum, Number) "
                                        "VALUES (?, ?)"),
                         {refNum, n->Number});
        }
    }
    ctx.AddRecordset(ctx.Query(QStringLiteral(
            "SELECT o.RefNum, o.CutOffDate, o.PaymentFrom, o.CashAmount, o.CheckAmount, "
            "o.CardAmount, o.Amount FROM temp.tbReceiptRange r JOIN billing.tbCashORMaster o "
            "ON o.RefNum = r.RefNum ORDER BY r.Number, o.RefNum")));
}

} // namespace

void RegisterDailySummaryProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..sp_Cash_DailyInpatient"), 1, dailyInpatient);
    registry.Register(QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User"), 3,
                      dailySummaryByShiftUser);
    registry.Register(QStringLiteral("BILLING..spCash_ReceiptsByORRange"), 2, receiptsByORRange);
}

} // namespace server
