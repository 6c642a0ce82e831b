// The report engine on a report of 5,000 detail rows in groups of 50 with group and
// report sums: the first page as the viewer shows it, the whole PDF, the .xls, and the
// memory a rendered report keeps per row.
#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportReader.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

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
                          QDateTime(QDate(2027, 3, 5), QTime(8, 0).addSecs(i)),
                          QStringLiteral("Payor number %1").arg(i), (i % 997) * 12.25 + 0.5});
    r->SetData(std::move(data));
    r->SetTitle(QStringLiteral("Main Hospital"));
    r->SetSubject(QStringLiteral("1 Main Street"));
    return r;
}

// What the viewer does before it shows anything: lay the report out and paint page 1
// at page width (a 900-pixel view).
void BM_FirstPageInViewer(benchmark::State &state)
{
    auto r = makeReport(5000);
    for (auto _ : state) {
        const report::Document doc = r->Render();
        const QImage page = report::RenderPageImage(doc, 0, 884.0 / doc.pageSize.width());
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(BM_FirstPageInViewer)->Unit(benchmark::kMillisecond);

void BM_WholePdf(benchmark::State &state)
{
    auto r = makeReport(5000);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const report::Document doc = r->Render();
        pages = int(doc.pages.size());
        report::WritePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), QStringLiteral("Bench"));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond);

void BM_Xls(benchmark::State &state)
{
    auto r = makeReport(5000);
    QTemporaryDir dir;
    r->ExportOptions().FormatType = report::ExportFormat::Excel8;
    r->ExportOptions().DiskFileName = dir.filePath(QStringLiteral("bench.xls"));
    for (auto _ : state)
        r->Export();
}
BENCHMARK(BM_Xls)->Unit(benchmark::kMillisecond);

// Heap kept by a rendered report, per detail row: flat across row counts when memory
// grows linearly.
void BM_MemoryPerRow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    auto r = makeReport(rows);
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        const report::Document doc = r->Render();
        const size_t after = mallinfo2().uordblks;
        perRow = double(after - before) / rows;
        benchmark::DoNotOptimize(doc.pages.size());
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_MemoryPerRow)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
