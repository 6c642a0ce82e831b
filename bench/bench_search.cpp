// The search list over 200,000 patients, one keystroke at a time, names from their first
// letter and a hospital number from its first digit (goal: under 50 ms a keystroke,
// statement and list fill together), and the regular-patient list's search by
// last name (the same goal). The statement is also measured alone,
// and against the same name filter read by scanning the table, the cost without its
// index.
#include "PatientGenerator.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteBackend.h"
#include "platform/search/SearchListings.h"
#include "platform/search/ctlSearchList.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int Patients = 200000;
constexpr int Admissions = 20000;

db::Connection &connection()
{
    return *State().DbConnection;
}

void BM_Statement(benchmark::State &state, const char *text)
{
    qint64 rows = 0;
    for (auto _ : state) {
        db::Recordset rs
                = connection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("billing..spCash_SearchHospitalNumber"))
                                           .Text(QString::fromLatin1(text)))
                          .First();
        rows = rs.RowCount();
    }
    state.counters["rows"] = double(rows);
}

// One typed character: the box holds the text before it, the key refills the list.
void BM_Keystroke(benchmark::State &state, const char *text)
{
    const QString typed = QString::fromLatin1(text);
    frmSearch dlg;
    dlg.SetSearchCaption(QStringLiteral("Out-Patients"));
    dlg.SetCriteria(typed.chopped(1));
    dlg.SetQuery(SearchQuery::Procedure(QStringLiteral("billing..spCash_SearchHospitalNumber"))
                         .SearchText());
    dlg.show();
    auto *box = dlg.findChild<QLineEdit *>(QStringLiteral("txtSearchStr"));
    auto *list = dlg.findChild<ctlSearchList *>(QStringLiteral("grdDispWindow"));
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(typed.chopped(1)); // no key pressed: no refill
        box->setCursorPosition(int(box->text().size()));
        state.ResumeTiming();
        QTest::keyClick(box, typed.back().toLatin1());
    }
    if (box->text() != typed)
        state.SkipWithError("the box does not hold the typed text");
    state.counters["rows"] = double(list->RowCount());
    dlg.hide();
}

// The same name filter without the index: every patient is read.
void BM_NameScanBaseline(benchmark::State &state, const char *text)
{
    auto *backend = dynamic_cast<db::SqliteBackend *>(connection().backend());
    const QString sql
            = QStringLiteral(
                      "SELECT LastName, FirstName, HospNum FROM patient_data.tbMaster NOT INDEXED "
                      "WHERE LastName LIKE ? ESCAPE '\\' ORDER BY LastName COLLATE NOCASE, "
                      "FirstName "
                      "COLLATE NOCASE LIMIT %1")
                      .arg(search::MaxListRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(
                backend->runNative(sql, {search::LikeLiteral(QString::fromLatin1(text)) + "%"}));
}

// The regular-patient list searching current admissions by last name (Enter in its box),
// statement and grid fill together.
void BM_PatientList(benchmark::State &state, const char *text)
{
    frmPatientList dlg;
    dlg.SetListCaption(QStringLiteral("Regular Patients"));
    dlg.SetPatientQuery(SearchQuery::Procedure(QStringLiteral("BILLING..spGlobal_RegularPatients"))
                                .Value(QStringLiteral("#1"))
                                .Value(QStringLiteral("#2"))
                                .Value(QStringLiteral("#3")));
    dlg.SetPatientRecord(QString::fromLatin1(text));
    dlg.show();
    auto *box = dlg.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    auto *grid = dlg.findChild<ctlSearchList *>(QStringLiteral("grdTable"));
    for (auto _ : state)
        QTest::keyClick(box, Qt::Key_Return);
    state.counters["rows"] = double(grid->RowCount());
    dlg.hide();
}

// The same search with the patients' indexes left out: the admissions are read in full
// for each patient of the name.
void BM_PatientListScanBaseline(benchmark::State &state, const char *text)
{
    auto *backend = dynamic_cast<db::SqliteBackend *>(connection().backend());
    const QString sql
            = QStringLiteral("SELECT a.IDNum, m.HospNum, m.LastName, m.FirstName, m.MiddleName "
                             "FROM patient_data.tbMaster m NOT INDEXED JOIN ("
                             "SELECT IDNum, HospNum, DcrDate FROM patient_data.tbPatient "
                             "NOT INDEXED UNION ALL SELECT IDNum, HospNum, DcrDate "
                             "FROM patient_data.tbOutpatient NOT INDEXED) a "
                             "ON a.HospNum = m.HospNum WHERE a.DcrDate IS NULL "
                             "AND m.LastName LIKE ? ESCAPE '\\' "
                             "ORDER BY m.LastName, m.FirstName, a.IDNum LIMIT %1")
                      .arg(search::MaxListRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(
                backend->runNative(sql, {search::LikeLiteral(QString::fromLatin1(text)) + "%"}));
}

BENCHMARK_CAPTURE(BM_Statement, S, "S")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statement, SANT, "SANT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statement, number_1, "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Statement, number, "10123")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, S, "S")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, SA, "SA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, SAN, "SAN")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, SANT, "SANT")->Unit(benchmark::kMillisecond);
// A hospital number typed from its first digit, each keystroke.
BENCHMARK_CAPTURE(BM_Keystroke, number_1, "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, number_10, "10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, number_101, "101")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, number_1012, "1012")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, number_10123, "10123")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameScanBaseline, S, "S")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameScanBaseline, SANT, "SANT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatientList, S, "S")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatientList, SANTOS, "SANTOS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatientListScanBaseline, SANTOS, "SANTOS")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CASHIER_TEST", "1");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    server::Install();
    auto conn = std::make_shared<db::Connection>();
    conn->Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(dir.path()));
    bench::GeneratePatients(*conn, Patients, Admissions);
    State().DbConnection = conn;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    State().DbConnection.reset();
    return 0;
}
