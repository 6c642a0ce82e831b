// The report engine on a report of 5,000, 50,000 and 100,000 detail rows in groups of 50
// with group and report sums and "Page n of N": the first page as the viewer shows it
// (against laying out every page first), the whole PDF, the .xls and the plain text, and
// the memory a laid out report keeps per row. Goals: the first page under 100 ms at every
// size (it lays out only what page 1 needs); memory per row no more than before (1,224
// bytes a row with every page kept); costs growing linearly with the rows.
#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportReader.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

const char *const kReport = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<report name="Bench" font="Arial" font-size="9">
  <page size="letter" margins="0.5in"/>
  <page-header height="48pt">
    <text width="540pt" align="center" bold="true" font-size="12" summary="title"/>
    <text y="16pt" width="540pt" align="center" summary="subject"/>
    <text y="32pt" width="80pt" bold="true">OR Number</text>
    <text x="90pt" y="32pt" width="80pt" bold="true">Date</text>
    <text x="180pt" y="32pt" width="200pt" bold="true">Payor</text>
    <text x="440pt" y="32pt" width="100pt" align="right" bold="true">Amount</text>
  </page-header>
  <group field="Dept">
    <group-header height="16pt"><text width="300pt" bold="true" value="'Department: ' &amp; Dept"/></group-header>
    <group-footer height="18pt">
      <text x="180pt" width="200pt" value="'Total for ' &amp; Dept &amp; ' (' &amp; count() &amp; ')'"/>
      <text x="440pt" width="100pt" align="right" format="###,###,##0.00" value="sum(Amount)"/>
    </group-footer>
  </group>
  <detail height="14pt">
    <text width="80pt" field="RefNum"/>
    <text x="90pt" width="80pt" field="TransDate" format="MM/dd/yyyy"/>
    <text x="180pt" width="200pt" field="Payor"/>
    <text x="440pt" width="100pt" align="right" field="Amount" format="###,###,##0.00"/>
  </detail>
  <report-footer height="20pt">
    <text x="180pt" y="4pt" width="200pt" bold="true">Grand Total</text>
    <text x="440pt" y="4pt" width="100pt" align="right" bold="true" format="###,###,##0.00" value="sum(Amount)"/>
  </report-footer>
  <page-footer height="14pt">
    <text width="540pt" align="right" value="'Page ' &amp; pagenumber() &amp; ' of ' &amp; pagecount()"/>
  </page-footer>
</report>)xml";

std::shared_ptr<report::Report> makeReport(int rows)
{
    auto r = std::make_shared<report::Report>(
            report::ReadReportText(kReport, QStringLiteral("Bench.rpt")));
    report::DataSet data;
    data.columns = {QStringLiteral("Dept"), QStringLiteral("RefNum"), QStringLiteral("TransDate"),
                    QStringLiteral("Payor"), QStringLiteral("Amount")};
    data.rows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        data.rows.append({QStringLiteral("D%1").arg(i / 50, 4, 10, QLatin1Char('0')),
                          QStringLiteral("OR%1").arg(i + 1, 7, 10, QLatin1Char('0')),
                          QDateTime(QDate(2027, 3, 5), QTime(8, 0).addSecs(i % 36000)),
                          QStringLiteral("Payor number %1").arg(i), (i % 997) * 12.25 + 0.5});
    r->SetData(std::move(data));
    r->SetTitle(QStringLiteral("Main Hospital"));
    r->SetSubject(QStringLiteral("1 Main Street"));
    return r;
}

// One report per size, made once: the rows are the caller's, not the engine's cost.
std::shared_ptr<report::Report> reportOf(int rows)
{
    static std::map<int, std::shared_ptr<report::Report>> made;
    auto &r = made[rows];
    if (!r)
        r = makeReport(rows);
    return r;
}

QImage firstPage(const report::Document &doc)
{
    return report::RenderPageImage(doc, 0, 884.0 / doc.pageSize.width());
}

// What the viewer does before it shows anything: find the page breaks and paint page 1
// at page width (a 900-pixel view). Baseline: laying out and keeping every page first.
void BM_FirstPage(benchmark::State &state)
{
    auto r = reportOf(int(state.range(0)));
    for (auto _ : state) {
        const report::Document doc = r->RenderOnDemand();
        benchmark::DoNotOptimize(firstPage(doc).constBits());
    }
}
void BM_FirstPageAllPagesFirst(benchmark::State &state)
{
    auto r = reportOf(int(state.range(0)));
    for (auto _ : state) {
        const report::Document doc = r->Render();
        benchmark::DoNotOptimize(firstPage(doc).constBits());
    }
}

void BM_WholePdf(benchmark::State &state)
{
    auto r = reportOf(int(state.range(0)));
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const report::Document doc = r->RenderOnDemand();
        pages = doc.PageCount();
        report::WritePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), QStringLiteral("Bench"));
    }
    state.counters["pages"] = pages;
}

void exportAs(benchmark::State &state, int format, const char *file)
{
    auto r = reportOf(int(state.range(0)));
    QTemporaryDir dir;
    r->ExportOptions().FormatType = format;
    r->ExportOptions().DiskFileName = dir.filePath(QLatin1String(file));
    for (auto _ : state)
        r->Export();
}
void BM_Xls(benchmark::State &state)
{
    exportAs(state, report::ExportFormat::Excel8, "bench.xls");
}
void BM_PlainText(benchmark::State &state)
{
    exportAs(state, report::ExportFormat::Text, "bench.txt");
}

// Heap a laid-out report keeps, per detail row, beyond the rows themselves: on demand
// (what the viewer holds) against every page kept. Peak: the process's high-water mark.
void BM_MemoryPerRow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    auto r = reportOf(rows);
    double onDemand = 0, allPages = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        {
            // Every page break found, as the viewer holds it once the count is known.
            const report::Document doc = r->RenderOnDemand();
            benchmark::DoNotOptimize(doc.PageCount());
            onDemand = (double(mallinfo2().uordblks) - double(before)) / rows;
        }
        before = mallinfo2().uordblks;
        const report::Document doc = r->Render();
        allPages = (double(mallinfo2().uordblks) - double(before)) / rows;
        benchmark::DoNotOptimize(doc.pages.size());
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["bytes_per_row_on_demand"] = onDemand;
    state.counters["bytes_per_row_all_pages"] = allPages;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(5000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstPage)->Apply(sizes);
BENCHMARK(BM_FirstPageAllPagesFirst)->Apply(sizes)->Iterations(2);
BENCHMARK(BM_WholePdf)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_Xls)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_PlainText)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_MemoryPerRow)->Apply(sizes)->Iterations(1);

// Prints the first page's times against their goal after the table.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    std::vector<std::pair<std::string, double>> firstPages;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.benchmark_name().rfind("BM_FirstPage/", 0) == 0)
                firstPages.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[name, ms] : reporter.firstPages)
        std::printf("%s: first page %.1f ms (goal: under 100 ms)\n", name.c_str(), ms);
    benchmark::Shutdown();
    return 0;
}
