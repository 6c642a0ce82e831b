// The receipt inquiry's search (BILLING..spCash_InquiryList) over 200,000 saved receipts,
// 500 a day over 400 days, searched on the last day: by a number prefix and by payor text,
// with and without past issuances. Goal: under 100 ms a search. Beside each, the statement
// the procedure ran before the receipts' report-date index, on the same data in the same
// run: every receipt read and its date converted.
#include "platform/db/Connection.h"
#include "platform/db/SqliteBackend.h"
#include "platform/search/SearchListings.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Must stay a multiple of PerDay, since the first day is counted back by whole days: 200,100
// receipts would still count back 399 days and put the last 100 on the day after LastDay.
constexpr int Receipts = 200000;
constexpr int PerDay = 500;
const QDate LastDay(2026, 12, 21);

// Both benchmarks reach the database through here, so main must set the state's connection before
// any of them runs; a null pointer would be dereferenced otherwise.
db::Connection &connection()
{
    return *State().DbConnection;
}

// Receipts as the save leaves them: numbers in order of issue, payors from common names,
// one in fifty cancelled.
void GenerateReceipts(db::Connection &conn)
{
    // 25 surnames and 15 first names, picked independently, give up to 375 payors.
    static const char *const last[]
            = {"SANTOS",   "REYES",  "CRUZ",      "BAUTISTA", "OCAMPO",  "GARCIA",     "MENDOZA",
               "TORRES",   "TOMAS",  "ANDRADA",   "CASTILLO", "FLORES",  "VILLANUEVA", "RAMOS",
               "CASTRO",   "RIVERA", "AQUINO",    "NAVARRO",  "SALAZAR", "MERCADO",    "DELA CRUZ",
               "GONZALES", "LOPEZ",  "HERNANDEZ", "PEREZ"};
    static const char *const first[]
            = {"JUAN",  "MARIA", "JOSE", "ANA", "PEDRO", "ROSA", "LUIS", "ELENA",
               "CARLO", "GRACE", "MARK", "JOY", "RAMON", "LIZA", "PAOLO"};
    // These IDs match the UserID values 0001 to 0003 given to the receipts below, so the cashier
    // join finds a name for each receipt.
    conn.Execute(QStringLiteral(
            "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName) VALUES "
            "('0001', 'Reyes', 'Maria'), ('0002', 'Lopez', 'Dina'), ('0003', 'Cruz', 'Ben')"));
    // One transaction around all the inserts, so that they share a single commit instead of paying
    // for one each.
    conn.BeginTrans();
    // 200,000 / 500 - 1 = 399 days back, which puts receipt 199,999 (399 days on) exactly on
    // LastDay.
    const QDate firstDay = LastDay.addDays(-(Receipts / PerDay - 1));
    for (int i = 0; i < Receipts; ++i) {
        const QDate day = firstDay.addDays(i / PerDay);
        // The hour runs from 08 to 16: the day's last receipt has i % PerDay = 499, and 499 / 60 =
        // 8.
        const QString stamp = day.toString(QStringLiteral("yyyy-MM-dd"))
                + QStringLiteral(" %1:%2:00")
                          .arg(8 + (i % PerDay) / 60, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0'));
        // Unsigned multiplication wraps, so this is a repeatable scatter of i and each run gets
        // the same data. Cashier, surname, first name and cancellation are read from it: i = 1
        // gives 2654435761, hence cashier 0002, CASTRO, ANA, not cancelled.
        const unsigned h = unsigned(i) * 2654435761u;
        // Numbers are zero-padded to seven digits, OR0000001A to OR0200000A, which the prefix
        // searches rely on. The day's receipts 0-169 fall in shift 1, 170-339 in shift 2 and the
        // rest in shift 3.
        conn.Execute(
                QStringLiteral("INSERT INTO Billing..tbCashORMaster (RefNum, TransDate, "
                               "CutOffDate, Amount, CashAmount, UserID, IDNum, PaymentFrom, "
                               "Shift, Status) VALUES (?, ?, ?, 500, 500, ?, 'CASH', ?, ?, ?)"),
                {QStringLiteral("OR%1A").arg(i + 1, 7, 10, QLatin1Char('0')), stamp,
                 day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                 QStringLiteral("000%1").arg(1 + h % 3),
                 QLatin1String(last[(h >> 8) % std::size(last)]) + QStringLiteral(", ")
                         + QLatin1String(first[(h >> 16) % std::size(first)]),
                 QString::number(1 + (i % PerDay) / 170),
                 h % 50 == 0 ? QStringLiteral("C") : QString()});
    }
    conn.CommitTrans();
}

void BM_InquiryList(benchmark::State &state, const char *text, const char *past)
{
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs
                = connection()
                          .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_InquiryList"))
                                           .Text(LastDay.toString(QStringLiteral("MM/dd/yyyy")))
                                           .Text(QString::fromLatin1(text))
                                           .Text(QString::fromLatin1(past)))
                          .First();
        // Kept from the last iteration and shown as a counter, to compare with the count of the
        // older statement for the same case.
        rows = rs.RowCount();
    }
    state.counters["rows"] = double(rows);
}

// The statement before the index: the report date compared through date() on every row.
void BM_BeforeTheIndex(benchmark::State &state, const char *text, const char *past)
{
    auto *backend = dynamic_cast<db::SqliteBackend *>(connection().backend());
    // Only %1 is filled in, with the comparison; strftime's %m, %d and %Y are no numbered places
    // and stay as they are. Wrapping the column in date() keeps a plain index on CutOffDate from
    // serving the condition.
    const QString sql
            = QStringLiteral(
                      "SELECT o.RefNum AS [Receipt #], ifnull(o.PaymentFrom, '') AS [Payment "
                      "From], ifnull(strftime('%m/%d/%Y', o.CutOffDate), '') AS [Report Date], "
                      "CASE WHEN o.Status = 'C' THEN 'CANCELLED' ELSE '' END AS [Status], "
                      "CASE WHEN p.EmployeeID IS NULL THEN ifnull(o.UserID, '') ELSE "
                      "trim(ifnull(p.FirstName, '') || ' ' || ifnull(p.LastName, '')) END AS "
                      "[Cashier], ifnull(o.Shift, '') AS [Shift] "
                      "FROM billing.tbCashORMaster o "
                      "LEFT JOIN password.tbPasswordMain p ON p.EmployeeID = o.UserID "
                      "WHERE (o.RefNum LIKE ? ESCAPE '\\' OR o.PaymentFrom LIKE ? ESCAPE '\\') "
                      "AND date(o.CutOffDate) %1 ? "
                      "ORDER BY o.CutOffDate DESC, o.TransDate DESC, o.RefNum DESC")
                      .arg(past[0] == '1' ? QStringLiteral("<=") : QStringLiteral("="));
    // The wildcards are added after this call, so they stay wildcards: the number must begin with
    // the text, while the payor may hold it anywhere.
    const QString literal = search::LikeLiteral(QString::fromLatin1(text));
    qint64 rows = 0;
    for (auto _ : state) {
        // The day is bound as yyyy-MM-dd, the form date() returns, so comparing as text also
        // orders by date for <=.
        db::Recordset rs = backend->runNative(sql,
                                              {literal + QLatin1Char('%'),
                                               QLatin1Char('%') + literal + QLatin1Char('%'),
                                               LastDay.toString(QStringLiteral("yyyy-MM-dd"))});
        rows = rs.RowCount();
    }
    state.counters["rows"] = double(rows);
}

// Ten receipts, OR0199950A to OR0199959A, all on the last day.
BENCHMARK_CAPTURE(BM_InquiryList, number_day, "OR019995", "0")->Unit(benchmark::kMillisecond);
// Ten receipts again, OR0150000A to OR0150009A, but about 100 days earlier, so only a search with
// past issuances finds them.
BENCHMARK_CAPTURE(BM_InquiryList, number_past, "OR015000", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InquiryList, payor_day, "SANTOS", "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InquiryList, payor_past, "SANTOS, JUAN", "1")->Unit(benchmark::kMillisecond);
// The same four cases with the same arguments; keep both sets alike or the times no longer
// compare.
BENCHMARK_CAPTURE(BM_BeforeTheIndex, number_day, "OR019995", "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BeforeTheIndex, number_past, "OR015000", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BeforeTheIndex, payor_day, "SANTOS", "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BeforeTheIndex, payor_past, "SANTOS, JUAN", "1")
        ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    server::Install();
    auto conn = std::make_shared<db::Connection>();
    conn->Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
    // Filled once before the benchmarks start, so generating the receipts is in none of the times.
    GenerateReceipts(*conn);
    State().DbConnection = conn;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The state outlives main's locals: its share is dropped here so that the connection closes
    // before the temporary folder is removed.
    State().DbConnection.reset();
    return 0;
}
