// The day's reports over a hospital's busiest day: 50,000 receipts of four lines each, two
// collectors and three shifts, each report from opening its file with the launcher's values:
// the Cash Register Detailed report (DailyReportDetail_Kelb.rpt, one line a receipt), the
// Daily Collection Report (DailyCollectionReport.rpt) and the detailed collection
// (DailyCollectionReportDetailed.rpt, a line per receipt line). Measured: the first page as
// the viewer shows it, and the written PDF. Goals: the first page under 100 ms; the
// register's whole PDF under 3 s. Baselines in the same run: the detailed report's query read
// through the database layer alone (what no layout can be faster than), and the register
// laid out from rows already in memory (the engine's share).
#include "platform/db/Recordset.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Receipts = 50000;
// fillDay uses the line index to pick from its four codes and divides each amount by a literal 4,
// so a larger number here would read past the codes, and any other number would break the receipt
// totals.
constexpr int LinesPerReceipt = 4;
// Month first: the same day as the 2027-03-04 cut-off date that fillDay stores and the detailed
// query asks for. The three must change together.
const QString Day = QStringLiteral("03/04/2027");

// Benchmark functions receive only their state, so main leaves the fixture here before running
// them. It is not owned, and the fixture must outlive the runs.
SignedInFixture *g_fx = nullptr;

void fillDay(SignedInFixture &fx)
{
    static const char *const codes[] = {"LB", "XR", "US", "PT"};
    fx.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName) "
                           "VALUES ('0001', 'Reyes', 'Maria'), ('0002', 'Lopez', 'Dina')"));
    fx.Exec(QStringLiteral("INSERT INTO BILLING..tbCashShift (ShiftNum, BeginHour, EndHour, "
                           "ShiftSched) VALUES ('1', 6, 14, 'A'), ('2', 14, 22, 'B'), "
                           "('3', 22, 6, 'C')"));
    // One transaction takes all 50,000 receipts and their 200,000 lines; a commit for each insert
    // would make the set-up far slower.
    fx.connection->BeginTrans();
    for (int i = 0; i < Receipts; ++i) {
        // Padded to seven digits, so sorting the numbers as text, as the queries do, keeps them in
        // order of creation: OR0000001A, OR0000002A and so on.
        const QString number = QStringLiteral("OR%1A").arg(i + 1, 7, 10, QLatin1Char('0'));
        // Amounts run from 400.00 (i = 0) to 2416.00 (i = 96) and then repeat. Steps of 5.25 are
        // exact in binary, so a quarter of the amount for each line adds up to the receipt without
        // rounding.
        const double amount = 4 * (100 + (i % 97) * 5.25);
        // Of every ten receipts one is paid by card, one by check and eight in cash: 20 is card,
        // 21 check, 22 to 29 cash. Card receipts are therefore all collector 0001's and check
        // receipts all 0002's, as the collector alternates with i.
        const bool card = i % 10 == 0, check = i % 10 == 1;
        // The shared cut-off date is what groups the receipts into one day; the transaction times
        // step 20 seconds and run on past midnight. Shift and payment purpose both follow i % 3,
        // so shift 1 holds exactly the in-patient bills.
        fx.Exec(QStringLiteral(
                        "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, "
                        "Amount, CashAmount, CheckAmount, CardAmount, UserID, PaymentFrom, "
                        "PaymentFor, Shift, Status) VALUES (?, ?, '2027-03-04 00:00:00', ?, ?, "
                        "?, ?, ?, ?, ?, ?, NULL)"),
                {number,
                 QDateTime(QDate(2027, 3, 4), QTime(6, 0))
                         .addSecs(i * 20)
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 amount, card || check ? 0.0 : amount, check ? amount : 0.0, card ? amount : 0.0,
                 i % 2 ? QStringLiteral("0002") : QStringLiteral("0001"),
                 QStringLiteral("PAYOR NUMBER %1").arg(i),
                 i % 3 ? QStringLiteral("CASH TRANS") : QStringLiteral("INPATIENT-BILL"),
                 QString::number(1 + i % 3)});
        for (int l = 0; l < LinesPerReceipt; ++l)
            fx.Exec(QStringLiteral("INSERT INTO BILLING..tbCashChargeSlips (refnum, Code, "
                                   "Amount, DiscountAmount, NetAmount, Particulars, LineNo) "
                                   "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                    {number, QLatin1String(codes[l]), amount / 4, amount / 4,
                     QStringLiteral("EXAMINATION %1").arg(l + 1), l + 1});
    }
    fx.connection->CommitTrans();
}

QString reportFile(const char *name)
{
    return State().ReportPath + QLatin1Char('\\') + QLatin1String(name);
}

// The page the viewer shows first, at page width in a 900-pixel view.
QImage firstPage(const report::Document &doc)
{
    // Dividing by the page's own width makes the image equally wide for every paper size: a page
    // 612 units wide is scaled by about 1.44.
    return report::RenderPageImage(doc, 0, 884.0 / doc.pageSize.width());
}

// Opening is inside the timed loop, so no pass profits from a report the previous one left open.
// The opened report is picked up from State().CurrentReport.
void openAndShow(benchmark::State &state, const char *file, const QVariantList &values)
{
    for (auto _ : state) {
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), reportFile(file), values);
        const report::Document doc = State().CurrentReport->RenderOnDemand();
        // Nothing else uses the image, so its pixels are handed to DoNotOptimize to keep the
        // compiler from dropping the work.
        benchmark::DoNotOptimize(firstPage(doc).constBits());
    }
}

// Each pass writes to the same file in a temporary folder that is removed on return. The page
// count of the last pass goes beside the time, as a PDF's time means little without its length.
void openAndPrint(benchmark::State &state, const char *file, const QVariantList &values)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), reportFile(file), values);
        const report::Document doc = State().CurrentReport->RenderOnDemand();
        pages = doc.PageCount();
        report::WritePdf(doc, dir.filePath(QStringLiteral("daily.pdf")), QStringLiteral("Daily"));
    }
    state.counters["pages"] = pages;
}

// The lists carry no names, so each value must keep its position. The two collection reports are
// given employee 0001, who has every second receipt in fillDay.
const QVariantList SummaryValues {Day, "", "", "1 Main Street", "0001", "All Shifts", Day};
const QVariantList DetailedValues {Day, "", "", "1 Main Street", "0001", "All Shifts"};
const QVariantList RegisterValues {Day, Day, "", "Main Hospital", "1 Main Street"};

void BM_RegisterFirstPage(benchmark::State &state)
{
    openAndShow(state, "DailyReportDetail_Kelb.rpt", RegisterValues);
}
void BM_RegisterPdf(benchmark::State &state)
{
    openAndPrint(state, "DailyReportDetail_Kelb.rpt", RegisterValues);
}
void BM_CollectionFirstPage(benchmark::State &state)
{
    openAndShow(state, "DailyCollectionReport.rpt", SummaryValues);
}
void BM_CollectionPdf(benchmark::State &state)
{
    openAndPrint(state, "DailyCollectionReport.rpt", SummaryValues);
}
void BM_DetailedFirstPage(benchmark::State &state)
{
    openAndShow(state, "DailyCollectionReportDetailed.rpt", DetailedValues);
}

// Baseline: the detailed report's rows (the larger query) read through the database layer.
void BM_DetailedQueryAlone(benchmark::State &state)
{
    // Reset in each pass, so the counter shows the rows of one pass and not a sum. With the data
    // of fillDay that is 200,000: four lines for each of 50,000 receipts, none of them dropped by
    // the status test since a null status counts as blank.
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = g_fx->connection->OpenRecordset(
                QStringLiteral("select m.RefNum, m.PaymentFrom, m.UserID, m.PaymentFor, "
                               "m.CashAmount, m.CheckAmount, m.CardAmount, m.Amount, l.Code, "
                               "l.Particulars, l.Amount, l.DiscountAmount, l.NetAmount from "
                               "BILLING.dbo.tbCashORMaster m left join "
                               "BILLING.dbo.tbCashChargeSlips l on l.refnum = m.RefNum where "
                               "m.CutOffDate = ? and isnull(m.Status, '') <> 'C' order by "
                               "m.RefNum, l.LineNo"),
                {QDate(2027, 3, 4)});
        rows = 0;
        while (!rs.Eof()) {
            benchmark::DoNotOptimize(rs.Fields(0).Value());
            ++rows;
            rs.MoveNext();
        }
    }
    state.counters["rows"] = rows;
}

// Baseline: the register laid out and written from its rows read beforehand.
void BM_RegisterPdfFromGivenRows(benchmark::State &state)
{
    ReportRunner::OpenReportNoExport(QStringLiteral("Billing"),
                                     reportFile("DailyReportDetail_Kelb.rpt"), RegisterValues);
    // Opened once, outside the timing; the shared pointer keeps this report alive whatever happens
    // to State().CurrentReport.
    std::shared_ptr<report::Report> r = State().CurrentReport;
    QTemporaryDir dir;
    // No date condition is needed, because fillDay stores a single cut-off date: this reads all
    // 50,000 receipts.
    db::Recordset rs = g_fx->connection->OpenRecordset(
            QStringLiteral("select m.CutOffDate, m.RefNum, m.PaymentFrom, m.CashAmount, "
                           "m.CheckAmount, m.CardAmount, m.Amount from "
                           "BILLING.dbo.tbCashORMaster m order by m.CutOffDate, m.RefNum"));
    report::DataSet data;
    data.columns = rs.FieldNames();
    while (!rs.Eof()) {
        // The cells are filled by field index, which keeps each row in the same order as the
        // column names taken from the recordset.
        QVector<QVariant> row(rs.FieldCount());
        for (int i = 0; i < row.size(); ++i)
            row[i] = rs.Fields(i).Value();
        data.rows.append(row);
        rs.MoveNext();
    }
    // Handed over before the loop, so the passes time only layout and PDF writing. The rows are
    // moved, and data must not be used afterwards.
    r->SetData(std::move(data));
    for (auto _ : state) {
        const report::Document doc = r->RenderOnDemand();
        report::WritePdf(doc, dir.filePath(QStringLiteral("given.pdf")), QStringLiteral("Daily"));
    }
}

// Fixed iteration counts stop the library from repeating these slow runs until it reaches its
// minimum time. They also add a suffix to the reported name, such as BM_RegisterPdf/iterations:1,
// which main relies on when it looks for the goals.
BENCHMARK(BM_RegisterFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegisterPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CollectionFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CollectionPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DetailedFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetailedQueryAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RegisterPdfFromGivenRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps each benchmark's time for the goals printed after the table.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    std::vector<std::pair<std::string, double>> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The adjusted time is per iteration and in the benchmark's own unit, which every
        // registration above sets to milliseconds; main prints it as such. Results are appended
        // because the library may report in several batches.
        for (const Run &r : runs)
            times.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication is built, since Qt chooses its platform plugin then. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SignedInFixture fx;
    fx.Open(false);
    fx.SignIn(QStringLiteral("0001"));
    // reportFile reads this folder when a benchmark runs, so it must be set before
    // RunSpecifiedBenchmarks.
    State().ReportPath = QStringLiteral(CLIENT_REPORTS);
    State().HospitalName = QStringLiteral("Main Hospital");
    fillDay(fx);
    g_fx = &fx;
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &[name, ms] : reporter.times) {
        // The second test matches only at the start of the name, and its slash keeps out
        // BM_RegisterPdfFromGivenRows, a baseline without a goal. Names matching neither test
        // print no goal line.
        if (name.find("FirstPage") != std::string::npos)
            std::printf("%s: %.1f ms (goal: under 100 ms)\n", name.c_str(), ms);
        else if (name.rfind("BM_RegisterPdf/", 0) == 0)
            std::printf("%s: %.1f ms (goal: under 3000 ms)\n", name.c_str(), ms);
    }
    benchmark::Shutdown();
    // The report and the shared state are released while the fixture and the application still
    // exist; the state is a static object and would otherwise keep its contents until after both
    // are gone.
    State().CurrentReport.reset();
    ResetState();
    return 0;
}
