// The daily collection reports "Summary" (DailyCollectionReport.rpt) and "Detailed"
// (DailyCollectionReportDetailed.rpt) for a day of 3,000 receipts of four lines each, two
// collectors and three shifts: from opening the report file with the launcher's values to
// the written PDF. Goal: under 2 s each. Baseline in the same run: the report's own query
// read through the database layer alone (what no layout can be faster than), and the same
// report laid out from rows already in memory (the engine's share).
#include "platform/db/Recordset.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Receipts = 3000;
constexpr int LinesPerReceipt = 4;
const QString Day = QStringLiteral("03/04/2027");

SignedInFixture *g_fx = nullptr;

void fillDay(SignedInFixture &fx)
{
    static const char *const codes[] = {"LB", "XR", "US", "PT"};
    fx.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName) "
                           "VALUES ('0001', 'Reyes', 'Maria'), ('0002', 'Lopez', 'Dina')"));
    fx.Exec(QStringLiteral("INSERT INTO BILLING..tbCashShift (ShiftNum, BeginHour, EndHour, "
                           "ShiftSched) VALUES ('1', 6, 14, 'A'), ('2', 14, 22, 'B'), "
                           "('3', 22, 6, 'C')"));
    fx.connection->BeginTrans();
    for (int i = 0; i < Receipts; ++i) {
        const QString number = QStringLiteral("OR%1A").arg(i + 1, 7, 10, QLatin1Char('0'));
        const double amount = 4 * (100 + (i % 97) * 5.25);
        const bool card = i % 10 == 0, check = i % 10 == 1;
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

const QVariantList SummaryValues {Day, "", "", "1 Main Street", "0001", "All Shifts", Day};
const QVariantList DetailedValues {Day, "", "", "1 Main Street", "0001", "All Shifts"};

void BM_Summary(benchmark::State &state)
{
    openAndPrint(state, "DailyCollectionReport.rpt", SummaryValues);
}
void BM_Detailed(benchmark::State &state)
{
    openAndPrint(state, "DailyCollectionReportDetailed.rpt", DetailedValues);
}

// Baseline: the detailed report's rows (the larger query) read through the database layer.
void BM_DetailedQueryAlone(benchmark::State &state)
{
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

// Baseline: the detailed report laid out and written from its rows read beforehand.
void BM_DetailedFromGivenRows(benchmark::State &state)
{
    ReportRunner::OpenReportNoExport(QStringLiteral("Billing"),
                                     reportFile("DailyCollectionReportDetailed.rpt"),
                                     DetailedValues);
    std::shared_ptr<report::Report> r = State().CurrentReport;
    QTemporaryDir dir;
    db::Recordset rs = g_fx->connection->OpenRecordset(
            QStringLiteral("select m.RefNum, m.PaymentFrom, m.UserID, m.PaymentFor, "
                           "m.CashAmount, m.CheckAmount, m.CardAmount, m.Amount as "
                           "ReceiptAmount, l.Code, l.Particulars as Description, l.Amount, "
                           "l.DiscountAmount as Discount, l.NetAmount as Net, '' as LastName, "
                           "'' as FirstName from BILLING.dbo.tbCashORMaster m left join "
                           "BILLING.dbo.tbCashChargeSlips l on l.refnum = m.RefNum order by "
                           "m.RefNum, l.LineNo"));
    report::DataSet data;
    data.columns = rs.FieldNames();
    while (!rs.Eof()) {
        QVector<QVariant> row(rs.FieldCount());
        for (int i = 0; i < row.size(); ++i)
            row[i] = rs.Fields(i).Value();
        data.rows.append(row);
        rs.MoveNext();
    }
    r->SetData(std::move(data));
    for (auto _ : state) {
        const report::Document doc = r->RenderOnDemand();
        report::WritePdf(doc, dir.filePath(QStringLiteral("given.pdf")), QStringLiteral("Daily"));
    }
}

BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Detailed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetailedQueryAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetailedFromGivenRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SignedInFixture fx;
    fx.Open(false);
    fx.SignIn(QStringLiteral("0001"));
    State().ReportPath = QStringLiteral(CLIENT_REPORTS);
    State().HospitalName = QStringLiteral("Main Hospital");
    fillDay(fx);
    g_fx = &fx;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    State().CurrentReport.reset();
    ResetState();
    return 0;
}
