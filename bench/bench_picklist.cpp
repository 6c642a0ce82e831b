// The sign-in's in-patient and out-patient pick lists over 200,000 patients, 100,000
// admissions (numbered in digits, as a hospital's are) and 100,000 out-patient visits:
// every keystroke of a hospital number from its first digit and of a name from its first
// letter, through the real pick list (the statement and the list fill), beside the plain
// statement the lists sent before (LIKE over the three columns, every match sorted) in the
// same run. Goal: one screen frame (16 ms) a keystroke.
#include "PatientGenerator.h"
#include "platform/db/Connection.h"
#include "platform/search/SearchListings.h"
#include "platform/search/frmPickList.h"
#include "server/Server.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdio>
#include <map>

namespace {

db::Connection *g_db = nullptr;

const QStringList &keystrokes()
{
    static const QStringList keys {QStringLiteral("S"),    QStringLiteral("SA"),
                                   QStringLiteral("SAN"),  QStringLiteral("SANT"),
                                   QStringLiteral("1"),    QStringLiteral("10"),
                                   QStringLiteral("100"),  QStringLiteral("1001"),
                                   QStringLiteral("10012")};
    return keys;
}

// The in-patients' or out-patients' list; the argument picks the keystroke.
void BM_PickListKeystroke(benchmark::State &state, int listingNumber)
{
    const search::Listing &listing = *search::FindListing(listingNumber);
    frmPickList list;
    list.SetColumns(listing.Shown);
    list.SetFill(
            [&listing](const QString &text) { return search::ListRows(*g_db, listing, text); });
    auto *box = list.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    const QString typed = keystrokes()[int(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        // The keystroke before this one is on the screen already.
        box->setText(typed.left(typed.size() - 1));
        state.ResumeTiming();
        box->setText(typed); // textChanged: the statement and the list fill
    }
    state.SetLabel(typed.toStdString());
}

// The statements and the rows turned into list rows, without the widget.
void BM_ListRows(benchmark::State &state, int listingNumber)
{
    const search::Listing &listing = *search::FindListing(listingNumber);
    const QString typed = keystrokes()[int(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(search::ListRows(*g_db, listing, typed).size());
    state.SetLabel(typed.toStdString());
}

void BM_PlainStatementBefore(benchmark::State &state, int listingNumber)
{
    const search::Listing &listing = *search::FindListing(listingNumber);
    const QString typed = keystrokes()[int(state.range(0))];
    QStringList any;
    QVariantList params;
    for (const QString &column : listing.Prefix) {
        any << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << search::LikeLiteral(typed) + QLatin1Char('%');
    }
    const QString sql = QStringLiteral("SELECT TOP %1 %2 FROM %3 WHERE (%4) ORDER BY %5")
                                .arg(search::MaxListRows)
                                .arg(listing.Columns, listing.From,
                                     any.join(QStringLiteral(" OR ")), listing.OrderBy);
    for (auto _ : state) {
        db::Recordset rs = g_db->OpenRecordset(sql, params);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
    state.SetLabel(typed.toStdString());
}

constexpr int Keys = 9;
BENCHMARK_CAPTURE(BM_PickListKeystroke, inpatients, 104)
        ->DenseRange(0, Keys - 1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PickListKeystroke, outpatients, 105)
        ->DenseRange(0, Keys - 1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListRows, inpatients, 104)
        ->DenseRange(0, Keys - 1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainStatementBefore, inpatients, 104)
        ->DenseRange(0, Keys - 1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainStatementBefore, outpatients, 105)
        ->DenseRange(0, Keys - 1)
        ->Unit(benchmark::kMillisecond);

constexpr double FrameMs = 16;

// The slowest keystroke of each list, digits and letters apart, and the plain statement's
// time for the same keystroke.
class WorstReporter : public benchmark::ConsoleReporter
{
public:
    struct Worst
    {
        double ms = 0;
        double cpu = 0; // this process's own time, steadier on a shared machine
        std::string key;
    };
    std::map<std::string, Worst> worst; // "inpatients digits", ...
    std::map<std::string, double> plain; // "inpatients/<key>"
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            const std::string name = r.benchmark_name();
            const std::string list = name.find("inpatients") != std::string::npos
                    ? "inpatients"
                    : "outpatients";
            if (name.rfind("BM_PickListKeystroke", 0) == 0) {
                const bool digits = !r.report_label.empty() && std::isdigit(uchar(r.report_label[0]));
                Worst &w = worst[list + (digits ? " digits" : " letters")];
                if (r.GetAdjustedRealTime() > w.ms)
                    w = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), r.report_label};
            } else if (name.rfind("BM_PlainStatementBefore", 0) == 0) {
                plain[list + "/" + r.report_label] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    server::Install();
    QTemporaryDir dir;
    db::Connection conn;
    conn.Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
    bench::GeneratePatients(conn, 200000, 100000, 100000);
    g_db = &conn;
    benchmark::Initialize(&argc, argv);
    WorstReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool met = true;
    for (const auto &[what, w] : reporter.worst) {
        const std::string list = what.substr(0, what.find(' '));
        const double before = reporter.plain[list + "/" + w.key];
        std::printf("%s: slowest keystroke \"%s\" %.1f ms (CPU %.1f ms), %.2f frames (goal: one "
                    "frame, %.0f ms); the plain statement alone %.1f ms\n",
                    what.c_str(), w.key.c_str(), w.ms, w.cpu, w.ms / FrameMs, FrameMs, before);
        met = met && w.ms <= FrameMs;
    }
    std::printf("pick list keystrokes within one frame: %s\n", met ? "yes" : "no");
    benchmark::Shutdown();
    return 0;
}
