// The database layer's cost on the embedded back end, each against the same statements run
// raw with the SQLite C API, prepared once and reset, as the layer keeps its statements
// prepared (goal: within 1.2 times):
//  - one procedure call through the layer against its one insert (prepared on every call
//    is shown too, for what preparing costs);
//  - one receipt-sized save (about 40 calls and inserts) in a committed transaction
//    (goal: under 5 ms);
//  - a receipt-sized save over four of the seven files (BILLING, PATIENT_DATA, Station,
//    INVENTORY), whose commit is atomic across them, against the same statements run raw on
//    the same files with the same durability (goal: under 5 ms and within 1.2 times).
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

QTemporaryDir *g_dir = nullptr;

QString connectionString()
{
    return QStringLiteral("Provider=Embedded;Data Source=%1").arg(g_dir->path());
}

const char *kInsert
        = "INSERT INTO billing.tbBenchLines (ORNumber, Line, Code, Amount) VALUES (?, ?, ?, ?)";

void registerProcedures()
{
    db::ProcedureRegistry::Instance().Register(
            QStringLiteral("BILLING..spBench_SaveLine"), 4, [](db::ProcedureContext &ctx) {
                ctx.Exec(QString::fromLatin1(kInsert),
                         {ctx.Text(0), ctx.Integer(1), ctx.Text(2), ctx.Number(3)});
            });
}

void prepareTable(db::Connection &c)
{
    dynamic_cast<db::SqliteBackend *>(c.backend())
            ->runNative(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS billing.tbBenchLines (ORNumber varchar(20), "
                    "Line int, Code varchar(10), Amount DECIMAL(19,4), "
                    "PRIMARY KEY (ORNumber, Line))"));
    c.Execute(QStringLiteral("DELETE FROM billing.tbBenchLines"));
}

void BM_ProcedureCallThroughLayer(benchmark::State &state)
{
    db::Connection c;
    c.Open(connectionString());
    prepareTable(c);
    c.BeginTrans(); // no fsync per statement: the cost measured is the layer's
    int n = 0;
    for (auto _ : state) {
        db::ProcedureCall call(QStringLiteral("BILLING..spBench_SaveLine"));
        call.Text(QStringLiteral("OR0001234A"))
                .Number(QString::number(++n))
                .Text(QStringLiteral("LB"))
                .Number(QStringLiteral("125.50"));
        c.Execute(call);
    }
    c.RollbackTrans();
}
BENCHMARK(BM_ProcedureCallThroughLayer);

// The bench table's database on a raw connection, in a transaction as the layer's runs are.
sqlite3 *openDirect()
{
    sqlite3 *h = nullptr;
    sqlite3_open(":memory:", &h);
    const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1/BILLING.db' AS billing")
                                      .arg(g_dir->path())
                                      .toUtf8();
    sqlite3_exec(h, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "DELETE FROM billing.tbBenchLines", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    return h;
}

void closeDirect(sqlite3 *h)
{
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

// The values the layer's call binds.
void bindLine(sqlite3_stmt *stmt, int line)
{
    sqlite3_bind_text(stmt, 1, "OR0001234A", -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, line);
    sqlite3_bind_text(stmt, 3, "LB", -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(stmt, 4, 125.50);
}

void BM_SameStatementDirect(benchmark::State &state)
{
    sqlite3 *h = openDirect();
    int n = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(h, kInsert, -1, &stmt, nullptr);
        bindLine(stmt, ++n);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    closeDirect(h);
}
BENCHMARK(BM_SameStatementDirect);

void BM_SameStatementPreparedOnce(benchmark::State &state)
{
    sqlite3 *h = openDirect();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(h, kInsert, -1, &stmt, nullptr);
    int n = 0;
    for (auto _ : state) {
        bindLine(stmt, ++n);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_finalize(stmt);
    closeDirect(h);
}
BENCHMARK(BM_SameStatementPreparedOnce);

void BM_ReceiptSave(benchmark::State &state)
{
    db::Connection common;
    common.Open(connectionString());
    prepareTable(common);
    int receipt = 0;
    for (auto _ : state) {
        auto save = db::OpenLike(common);
        const QString orNumber = QStringLiteral("OR%1A").arg(++receipt, 8, 10, QLatin1Char('0'));
        save->BeginTrans();
        // A receipt of ten lines: header, and per line the paid line, the print line,
        // the department line; then the series update.
        save->Execute(QString::fromLatin1(kInsert), {orNumber, 0, QStringLiteral("HDR"), 1255.0});
        int row = 0;
        for (int line = 1; line <= 10; ++line) {
            for (int k = 0; k < 3; ++k) {
                db::ProcedureCall call(QStringLiteral("BILLING..spBench_SaveLine"));
                call.Text(orNumber)
                        .Number(QString::number(++row))
                        .Text(QStringLiteral("LB"))
                        .Number(QStringLiteral("125.50"));
                save->Execute(call);
            }
            save->Execute(QString::fromLatin1(kInsert),
                          {orNumber, ++row, QStringLiteral("PRN"), 125.5});
        }
        save->Execute(QStringLiteral("UPDATE billing..tbBenchLines SET Code = ? WHERE ORNumber = ? "
                                     "AND Line = 0"),
                      {QStringLiteral("DONE"), orNumber});
        save->CommitTrans();
    }
}
BENCHMARK(BM_ReceiptSave)->Unit(benchmark::kMillisecond);

const QStringList &receiptFiles()
{
    static const QStringList files {QStringLiteral("BILLING"), QStringLiteral("PATIENT_DATA"),
                                    QStringLiteral("Station"), QStringLiteral("INVENTORY")};
    return files;
}

// Per line: the paid line (BILLING), the stock-card line (INVENTORY); then the patient's
// balance (PATIENT_DATA) and the series (Station).
struct ReceiptStatement
{
    QString file;
    QString sql; // "?" for ORNumber, Line, Code, Amount
};

QList<ReceiptStatement> receiptStatements()
{
    QList<ReceiptStatement> list;
    const QString insert = QStringLiteral(
            "INSERT INTO %1.tbBenchReceipt (ORNumber, Line, Code, Amount) VALUES (?, ?, ?, ?)");
    for (int line = 1; line <= 10; ++line) {
        list.append({QStringLiteral("billing"), insert.arg(QStringLiteral("billing"))});
        list.append({QStringLiteral("inventory"), insert.arg(QStringLiteral("inventory"))});
    }
    list.append({QStringLiteral("patient_data"), insert.arg(QStringLiteral("patient_data"))});
    list.append({QStringLiteral("station"), insert.arg(QStringLiteral("station"))});
    return list;
}

void BM_FourFileReceiptThroughLayer(benchmark::State &state)
{
    db::Connection c;
    c.Open(connectionString());
    auto *embedded = dynamic_cast<db::SqliteBackend *>(c.backend());
    for (const QString &file : receiptFiles())
        embedded->runNative(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.tbBenchReceipt (ORNumber "
                                           "varchar(20), Line int, Code varchar(10), Amount "
                                           "DECIMAL(19,4))")
                                    .arg(file.toLower()));
    const QList<ReceiptStatement> statements = receiptStatements();
    static int receipt = 0; // each run of the benchmark goes on numbering
    for (auto _ : state) {
        const QString orNumber = QStringLiteral("OR%1B").arg(++receipt, 8, 10, QLatin1Char('0'));
        c.BeginTrans();
        int line = 0;
        for (const ReceiptStatement &st : statements)
            c.Execute(st.sql, {orNumber, ++line, QStringLiteral("LB"), 125.5});
        c.CommitTrans();
    }
}
BENCHMARK(BM_FourFileReceiptThroughLayer)->Unit(benchmark::kMillisecond);

// The same statements with the SQLite C API, on the same files in the same journal mode
// (an empty main database file, rollback journals, full synchronous writes).
void BM_FourFileReceiptDirect(benchmark::State &state)
{
    sqlite3 *h = nullptr;
    sqlite3_open(QStringLiteral("%1/EMBEDDED.db").arg(g_dir->path()).toUtf8().constData(), &h);
    sqlite3_busy_timeout(h, 10000);
    sqlite3_exec(h, "PRAGMA main.synchronous=FULL; PRAGMA cache_spill=OFF", nullptr, nullptr,
                 nullptr);
    for (const QString &file : receiptFiles()) {
        const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3; PRAGMA "
                                                 "%3.journal_mode=DELETE; PRAGMA "
                                                 "%3.synchronous=FULL")
                                          .arg(g_dir->path(), file, file.toLower())
                                          .toUtf8();
        sqlite3_exec(h, attach.constData(), nullptr, nullptr, nullptr);
    }
    // Prepared once, before the first save, as the layer keeps each text prepared.
    const QList<ReceiptStatement> statements = receiptStatements();
    std::map<QString, sqlite3_stmt *> prepared;
    for (const ReceiptStatement &st : statements) {
        sqlite3_stmt *&stmt = prepared[st.sql];
        if (!stmt)
            sqlite3_prepare_v2(h, st.sql.toUtf8().constData(), -1, &stmt, nullptr);
    }
    sqlite3_stmt *begin = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(h, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(h, "COMMIT", -1, &commit, nullptr);
    static int receipt = 0; // each run of the benchmark goes on numbering
    for (auto _ : state) {
        const QByteArray orNumber
                = QStringLiteral("OR%1C").arg(++receipt, 8, 10, QLatin1Char('0')).toUtf8();
        sqlite3_step(begin);
        sqlite3_reset(begin);
        int line = 0;
        for (const ReceiptStatement &st : statements) {
            sqlite3_stmt *stmt = prepared[st.sql];
            sqlite3_bind_text(stmt, 1, orNumber.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt, 2, ++line);
            sqlite3_bind_text(stmt, 3, "LB", -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(stmt, 4, 125.5);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        if (sqlite3_step(commit) != SQLITE_DONE)
            state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
    for (auto &[sql, stmt] : prepared)
        sqlite3_finalize(stmt);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close(h);
}
BENCHMARK(BM_FourFileReceiptDirect)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run &r : runs)
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    registerProcedures();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.times["BM_ProcedureCallThroughLayer"];
    const double direct = reporter.times["BM_SameStatementDirect"];
    const double once = reporter.times["BM_SameStatementPreparedOnce"];
    if (layer > 0 && once > 0)
        std::printf("procedure call: layer / raw prepared once: %.2f (goal: within 1.20)\n",
                    layer / once);
    if (layer > 0 && direct > 0)
        std::printf("procedure call: layer / raw prepared on every call: %.2f (what preparing "
                    "costs)\n",
                    layer / direct);
    const double save = reporter.times["BM_ReceiptSave"];
    if (save > 0)
        std::printf("receipt-sized save: %.2f ms (goal: under 5 ms)\n", save);
    const double four = reporter.times["BM_FourFileReceiptThroughLayer"];
    const double fourDirect = reporter.times["BM_FourFileReceiptDirect"];
    if (four > 0 && fourDirect > 0)
        std::printf("four-file receipt: %.2f ms, raw prepared once %.2f ms: layer / raw %.2f "
                    "(goal: under 5 ms, within 1.20)\n",
                    four, fourDirect, four / fourDirect);
    benchmark::Shutdown();
    return 0;
}
