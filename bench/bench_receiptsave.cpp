// A ten-line cash receipt of typed lines, each with a discount and withholding tax, saved on
// the embedded database. Measured: the writing phase of the save, from the BEGIN of its
// transaction to the end of its commit, and the whole SaveReceipt() as the cashier waits
// for it (the writing phase, the print buffer written after the commit, what the screen
// does around them; the receipt-information dialog is answered at once and nothing is
// printed). Beside them, every native statement the writing phase ran on the save's
// connection, recorded once with SQLite's trace hook, run raw with the SQLite C API in one
// transaction on the same files after each save, two ways: each expanded text parsed
// again (sqlite3_exec), and each statement prepared once with its values bound, the
// honest floor. Goals: the whole save under twice its writing phase; the writing phase
// within 1.5 times the prepared raw statements.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqliteBackend.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/ReceiptDay.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QHash>
#include <algorithm>
#include <cctype>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

SignedInFixture *g_fx = nullptr;
frmDataEntry *g_screen = nullptr;
double g_lastWhole = 0; // the last SaveReceipt(), in seconds

// What the trace hook sees of the writing phase.
struct Phase
{
    sqlite3 *Entry = nullptr; // the save's own connection
    bool Active = false;
    Clock::time_point Begin, End;
    QList<QByteArray> *Recorded = nullptr; // statements with their values, when recording
    QList<QByteArray> *Templates = nullptr; // the same as prepared, with their "?"
};
Phase g_phase;

bool StartsWith(const char *text, const char *prefix)
{
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The procedures' savepoints are the layer's own: the raw side has none.
bool LayersOwn(const char *sql)
{
    return StartsWith(sql, "SAVEPOINT cashier_procedure")
            || StartsWith(sql, "RELEASE cashier_procedure");
}

int Trace(unsigned type, void *connection, void *p, void *x)
{
    auto *stmt = static_cast<sqlite3_stmt *>(p);
    const bool entry = connection == g_phase.Entry;
    if (type == SQLITE_TRACE_STMT) {
        if (StartsWith(static_cast<const char *>(x), "--"))
            return 0; // a trigger's statement runs inside its own
        const char *sql = sqlite3_sql(stmt);
        if (entry && StartsWith(sql, "BEGIN")) {
            g_phase.Active = true;
            g_phase.Begin = Clock::now();
        }
        if (g_phase.Active && g_phase.Recorded && !LayersOwn(sql)) {
            char *expanded = sqlite3_expanded_sql(stmt);
            g_phase.Recorded->append(QByteArray(expanded));
            g_phase.Templates->append(QByteArray(sql));
            sqlite3_free(expanded);
        }
    } else if (type == SQLITE_TRACE_PROFILE && entry && g_phase.Active
               && StartsWith(sqlite3_sql(stmt), "COMMIT")) {
        g_phase.End = Clock::now();
        g_phase.Active = false;
    }
    return 0;
}

sqlite3 *HandleOf(db::Connection &c)
{
    return dynamic_cast<db::SqliteBackend *>(c.backend())->handle();
}

void WatchConnections()
{
    sqlite3 *entry = HandleOf(*g_screen->EntryConnection);
    sqlite3 *common = HandleOf(*g_fx->connection);
    g_phase.Entry = entry;
    for (sqlite3 *h : {entry, common})
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Trace, h);
}

void FillReceipt(PaymentEntry &screen)
{
    screen.IgnorePaymentCodeClick = true;
    screen.cboPaymentCode->setCurrentIndex(
            screen.cboPaymentCode->findText(QStringLiteral("CASH TRANS")));
    screen.IgnorePaymentCodeClick = false;
    screen.grdSlips->SetRows(11);
    for (int row = 1; row <= 10; ++row) {
        const std::pair<int, QString> line[]
                = {{slip::Reference, QStringLiteral("CS-%1").arg(row)},
                   {slip::Code, QStringLiteral("LB")},
                   {slip::Description, QStringLiteral("LABORATORY %1").arg(row)},
                   {slip::Net, QStringLiteral("85.00")},
                   {slip::Amount, QStringLiteral("100.00")},
                   {slip::DiscCode, QStringLiteral("SD")},
                   {slip::DiscAmount, QStringLiteral("10.00")},
                   {slip::AccountCode, QStringLiteral("4-01-200")},
                   {slip::ItemID, QStringLiteral("LB%1").arg(row, 3, 10, QLatin1Char('0'))},
                   {slip::DrCr, QStringLiteral("D")},
                   {slip::Group, QStringLiteral("D")},
                   {slip::SourceID, QStringLiteral("LB")},
                   {slip::MSS, QStringLiteral("SD-STAFF DISCOUNT")},
                   {slip::FeeTaxMark, QStringLiteral("N")},
                   {slip::FeeMark2, QStringLiteral("N")},
                   {slip::WTax, QStringLiteral("5.00")}};
        for (const auto &[column, text] : line)
            screen.SetLineText(row, column, text);
    }
    for (QLineEdit *field : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                             screen.txtCashTendered})
        field->setText(QStringLiteral("850.00"));
    screen.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
    screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};
}

// One save under the next number; false when it did not save.
bool SaveOne()
{
    g_screen->txtRefNum->setText(g_screen->GetNextORNumber());
    ui::testing::UiScript script;
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
    const Clock::time_point start = Clock::now();
    const ReceiptSaveResult result = g_screen->SaveReceipt();
    g_lastWhole = std::chrono::duration<double>(Clock::now() - start).count();
    if (result.Result != 0)
        std::fprintf(stderr, "save failed: %s\n", qPrintable(result.Reason));
    return result.Result == 0 && script.Done();
}

// The recorded statements of one save (expanded, and as prepared), and the number of the
// receipt they wrote.
QList<QByteArray> g_statements;
QList<QByteArray> g_templates;
QByteArray g_recordedNumber;

// A value bound to a statement, read back from its expanded text.
struct Bound
{
    enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
    QByteArray text;
};

// The values of a statement: where its prepared text has a "?", the expanded text has the
// value as a literal (NULL, a number, a quoted text or x'..').
QList<Bound> ValuesOf(const QByteArray &prepared, const QByteArray &expanded)
{
    QList<Bound> out;
    qsizetype e = 0;
    char quote = 0;
    for (qsizetype t = 0; t < prepared.size(); ++t) {
        const char c = prepared[t];
        if (quote || c != '?') {
            if (quote && c == quote)
                quote = 0;
            else if (!quote && (c == '\'' || c == '"'))
                quote = c;
            ++e;
            continue;
        }
        Bound b;
        if (expanded.mid(e, 4) == "NULL") {
            e += 4;
        } else if (expanded[e] == '\''
                   || (expanded[e] == 'x' && e + 1 < expanded.size() && expanded[e + 1] == '\'')) {
            b.kind = expanded[e] == 'x' ? Bound::Blob : Bound::Text;
            e += b.kind == Bound::Blob ? 2 : 1;
            while (e < expanded.size()) {
                if (expanded[e] == '\'') {
                    if (e + 1 < expanded.size() && expanded[e + 1] == '\'') {
                        b.text += '\'';
                        e += 2;
                        continue;
                    }
                    ++e;
                    break;
                }
                b.text += expanded[e++];
            }
            if (b.kind == Bound::Blob)
                b.text = QByteArray::fromHex(b.text);
        } else {
            const qsizetype start = e;
            while (e < expanded.size() && (std::isdigit(uchar(expanded[e])) || expanded[e] == '-'
                                           || expanded[e] == '+' || expanded[e] == '.'
                                           || expanded[e] == 'e' || expanded[e] == 'E'))
                ++e;
            b.text = expanded.mid(start, e - start);
            b.kind = b.text.contains('.') || b.text.contains('e') || b.text.contains('E')
                    ? Bound::Real
                    : Bound::Integer;
        }
        out.append(b);
    }
    return out;
}

// The same files opened with the SQLite C API as the layer opens them, the recorded
// statements run on them with a receipt number of their own each time.
class RawReplay
{
public:
    explicit RawReplay(const QString &folder)
    {
        sqlite3_open(QStringLiteral("%1/EMBEDDED.db").arg(folder).toUtf8().constData(), &m_h);
        sqlite3_busy_timeout(m_h, 10000);
        db::RegisterEmbeddedFunctions(m_h);
        sqlite3_exec(m_h, "PRAGMA main.synchronous=FULL; PRAGMA cache_spill=OFF", nullptr, nullptr,
                     nullptr);
        for (const QString &name : db::SqliteBackend::DatabaseNames()) {
            const QByteArray attach
                    = QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %3; PRAGMA "
                                     "%3.journal_mode=DELETE; PRAGMA %3.synchronous=FULL; "
                                     "PRAGMA %3.cache_size=-32768")
                              .arg(folder, name, name.toLower())
                              .toUtf8();
            sqlite3_exec(m_h, attach.constData(), nullptr, nullptr, nullptr);
        }
    }
    ~RawReplay()
    {
        for (sqlite3_stmt *stmt : std::as_const(m_prepared))
            sqlite3_finalize(stmt);
        sqlite3_close(m_h);
    }

    // Each statement prepared once, before any run; false when one does not prepare.
    bool Prepare()
    {
        for (qsizetype i = 0; i < g_templates.size(); ++i) {
            m_values.append(ValuesOf(g_templates[i], g_statements[i]));
            if (m_prepared.contains(g_templates[i]))
                continue;
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(m_h, g_templates[i].constData(), -1, &stmt, nullptr)
                != SQLITE_OK) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(m_h), g_templates[i].constData());
                return false;
            }
            m_prepared.insert(g_templates[i], stmt);
        }
        return true;
    }

    // Seconds the prepared statements took with their values bound; negative when one
    // failed.
    double RunPrepared()
    {
        const QByteArray number
                = QStringLiteral("RW%1A").arg(++m_receipt, 6, 10, QLatin1Char('0')).toUtf8();
        const Clock::time_point start = Clock::now();
        for (qsizetype i = 0; i < g_templates.size(); ++i) {
            sqlite3_stmt *stmt = m_prepared.value(g_templates[i]);
            const QList<Bound> &values = m_values[i];
            for (qsizetype v = 0; v < values.size(); ++v) {
                const Bound &b = values[v];
                const int at = int(v) + 1;
                switch (b.kind) {
                case Bound::Null:
                    sqlite3_bind_null(stmt, at);
                    break;
                case Bound::Integer:
                    sqlite3_bind_int64(stmt, at, b.text.toLongLong());
                    break;
                case Bound::Real:
                    sqlite3_bind_double(stmt, at, b.text.toDouble());
                    break;
                case Bound::Text: {
                    const QByteArray text = b.text.contains(g_recordedNumber)
                            ? QByteArray(b.text).replace(g_recordedNumber, number)
                            : b.text;
                    sqlite3_bind_text(stmt, at, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
                case Bound::Blob:
                    sqlite3_bind_blob(stmt, at, b.text.constData(), int(b.text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                }
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) {
                std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(m_h), g_templates[i].constData());
                sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
                return -1;
            }
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Seconds the statements took; negative when one failed.
    double Run()
    {
        const QByteArray number
                = QStringLiteral("RW%1A").arg(++m_receipt, 6, 10, QLatin1Char('0')).toUtf8();
        QList<QByteArray> statements = g_statements;
        for (QByteArray &s : statements)
            s.replace(g_recordedNumber, number);
        const Clock::time_point start = Clock::now();
        for (const QByteArray &s : statements) {
            char *error = nullptr;
            if (sqlite3_exec(m_h, s.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                std::fprintf(stderr, "%s: %s\n", error, s.constData());
                sqlite3_free(error);
                sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
                return -1;
            }
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    sqlite3 *m_h = nullptr;
    int m_receipt = 0;
    QHash<QByteArray, sqlite3_stmt *> m_prepared;
    QList<QList<Bound>> m_values;
};

RawReplay *g_raw = nullptr;
QList<double> g_layerTimes, g_rawTimes, g_preparedTimes, g_wholeTimes;

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Each iteration saves a receipt through the screen, then runs the raw statements once, so
// both meet the same load of the disk. The time is the save's writing phase.
void BM_TypedReceiptSave(benchmark::State &state)
{
    for (auto _ : state) {
        if (!SaveOne()) {
            state.SkipWithError("the receipt was not saved");
            break;
        }
        const double layer = std::chrono::duration<double>(g_phase.End - g_phase.Begin).count();
        const double whole = g_lastWhole;
        const double raw = g_raw->Run();
        const double prepared = g_raw->RunPrepared();
        if (raw < 0 || prepared < 0) {
            state.SkipWithError("a recorded statement failed");
            break;
        }
        g_layerTimes << layer;
        g_wholeTimes << whole;
        g_rawTimes << raw;
        g_preparedTimes << prepared;
        state.SetIterationTime(layer);
    }
}
BENCHMARK(BM_TypedReceiptSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CASHIER_TEST", "1");
    QApplication app(argc, argv);
    SignedInFixture fx;
    fx.Open(true);
    g_fx = &fx;
    SignInForReceipts(fx);
    State().NextORNumber = QStringLiteral("1001");
    int code = 0;
    {
        frmDataEntry screen;
        g_screen = &screen;
        FillReceipt(screen);
        WatchConnections();
        // A first save warms the caches and makes the terminal's series row; the second
        // is recorded.
        QList<QByteArray> recorded, templates;
        if (!SaveOne()) {
            code = 1;
        } else {
            g_phase.Recorded = &recorded;
            g_phase.Templates = &templates;
            g_recordedNumber = screen.GetNextORNumber().toUtf8(); // the number SaveOne takes
            const bool saved = SaveOne();
            g_phase.Recorded = nullptr;
            g_phase.Templates = nullptr;
            g_statements = recorded;
            g_templates = templates;
            if (!saved || g_statements.isEmpty())
                code = 1;
        }
        if (code == 0) {
            std::printf("statements of one receipt's writing phase: %lld\n",
                        static_cast<long long>(g_statements.size()));
            RawReplay raw(fx.dir.path());
            g_raw = &raw;
            if (!raw.Prepare())
                return 1;
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            const double layer = Median(g_layerTimes) * 1000, direct = Median(g_rawTimes) * 1000;
            const double prepared = Median(g_preparedTimes) * 1000;
            const double whole = Median(g_wholeTimes) * 1000;
            if (layer > 0 && direct > 0 && prepared > 0)
                std::printf("ten-line typed receipt, median of %lld:\n"
                            "  SaveReceipt() as the cashier waits %.2f ms, writing phase %.2f ms: "
                            "%.2f times (goal: under 2)\n"
                            "  raw statements prepared once, values bound %.2f ms: layer %.2f "
                            "times raw (goal: within 1.50)\n"
                            "  raw statements parsed again each (sqlite3_exec) %.2f ms: layer "
                            "%.2f times\n",
                            static_cast<long long>(g_layerTimes.size()), whole, layer,
                            whole / layer, prepared, layer / prepared, direct, layer / direct);
            g_raw = nullptr;
            benchmark::Shutdown();
        }
        sqlite3_trace_v2(HandleOf(*screen.EntryConnection), 0, nullptr, nullptr);
        sqlite3_trace_v2(HandleOf(*fx.connection), 0, nullptr, nullptr);
        g_screen = nullptr;
    }
    ScreenRegistry::Instance().Clear();
    ResetState();
    return code;
}
