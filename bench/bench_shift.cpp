// A cashier's shift, timed. First, the walk-in receipt of two typed items paid in cash with
// more tendered, from F2 to the closed printout (a PDF), beside the same save with the
// printout skipped, in the same run. Then two save drivers on one data folder, signed in
// as the same cashier of one terminal, saving 200 receipts each at once, beside one driver
// alone saving 200: receipts per second. Exits non-zero when a number was issued twice or a
// saved receipt is not whole.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmChange.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SaveDriver.h"
#include "tests/support/TypedLines.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

frmDataEntry *g_screen = nullptr;
bool g_failed = false;

void FillWalkIn(frmDataEntry &screen)
{
    testsupport::PutSlipLines(
            screen,
            {testsupport::TypedLine(QStringLiteral("CS-1"), QStringLiteral("COMPLETE BLOOD COUNT"),
                                    QStringLiteral("250.00")),
             testsupport::TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                                    QStringLiteral("450.00"))});
    for (QLineEdit *field : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount})
        field->setText(QStringLiteral("700.00"));
    screen.txtCashTendered->setText(QStringLiteral("1000.00"));
    screen.txtPatientName->setText(QStringLiteral("WALK-IN, JUAN"));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
}

// One receipt from F2 to the screen's reset: the receipt information accepted, the
// printout closed, the change shown.
void SaveWithF2(benchmark::State &state, bool print)
{
    frmDataEntry &screen = *g_screen;
    if (print)
        screen.PrintReceiptOverride = nullptr;
    else
        screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};
    for (auto _ : state) {
        state.PauseTiming();
        FillWalkIn(screen);
        const QString number = screen.txtRefNum->text();
        ui::testing::UiScript script;
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
        script.ExpectDialog(QStringLiteral("frmChange"),
                            [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        screen.txtChargeSlip->setFocus();
        state.ResumeTiming();
        QTest::keyClick(screen.txtChargeSlip, Qt::Key_F2);
        if (!script.Done() || screen.txtRefNum->text() == number) {
            g_failed = true;
            state.SkipWithError("the receipt was not saved");
            break;
        }
    }
}

void BM_WalkInSavedAndPrinted(benchmark::State &state)
{
    SaveWithF2(state, true);
}
void BM_WalkInSavedWithoutPrintout(benchmark::State &state)
{
    SaveWithF2(state, false);
}
BENCHMARK(BM_WalkInSavedWithoutPrintout)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WalkInSavedAndPrinted)->Unit(benchmark::kMillisecond)->Iterations(30);

// Drivers saving `each` receipts at once on the folder; receipts per second from the go to
// the last end, or -1 when one failed or a number was issued twice.
double DriversAtOnce(const QString &folder, int drivers, int each, QStringList &issued)
{
    std::vector<std::unique_ptr<testsupport::SaveDriver>> running;
    for (int i = 0; i < drivers; ++i)
        running.push_back(std::make_unique<testsupport::SaveDriver>(folder, each, true));
    for (auto &d : running)
        if (!d->WaitForLine(QStringLiteral("ready"))) {
            std::fprintf(stderr, "%s\n", qPrintable(d->Errors()));
            return -1;
        }
    QElapsedTimer clock;
    clock.start();
    for (auto &d : running)
        d->Go();
    bool ok = true;
    for (auto &d : running) {
        if (!d->Finish(600000)) {
            std::fprintf(stderr, "%s\n", qPrintable(d->Errors()));
            ok = false;
        }
        issued << d->Saved();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok || issued.size() != drivers * each)
        return -1;
    return issued.size() / seconds;
}

int TwoDrivers()
{
    // A folder of its own, the demo terminal's series moved past the demo receipts.
    SignedInFixture fx;
    fx.Open(true);
    fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '600001' "
                           "WHERE TerminalID = '0001'"));
    db::Connection &c = *fx.connection;
    const QString folder = fx.dir.path();
    QStringList alone, together;
    const double single = DriversAtOnce(folder, 1, 200, alone);
    const double both = DriversAtOnce(folder, 2, 200, together);
    const QStringList issued = alone + together;
    const QString ours = QStringLiteral("OR6_____A");
    const QStringList twice = testsupport::IssuedTwice(issued);
    const QStringList faults = testsupport::ReceiptStoreFaults(c, ours);
    const QStringList onFile = testsupport::NumbersOnFile(c, ours);
    std::printf("one driver alone: %.1f receipts/s; two drivers at once: %.1f receipts/s "
                "together (%lld receipts on file)\n",
                single, both, static_cast<long long>(onFile.size()));
    if (single < 0 || both < 0 || !twice.isEmpty() || !faults.isEmpty() || onFile.size() != 600) {
        std::fprintf(stderr, "issued twice: %s; faults: %s\n",
                     qPrintable(twice.join(QLatin1Char(' '))),
                     qPrintable(faults.join(QStringLiteral("; "))));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CASHIER_TEST", "1");
    QApplication app(argc, argv);
    QTemporaryDir pdfs;
    qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toUtf8());
    int code = 0;
    {
        SignedInFixture fx;
        fx.Open(true);
        SignInForReceipts(fx);
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        frmDataEntry screen;
        screen.show();
        if (!QTest::qWaitForWindowActive(&screen))
            return 1;
        screen.IgnorePaymentCodeClick = true;
        screen.cboPaymentCode->setCurrentIndex(
                screen.cboPaymentCode->findText(QStringLiteral("CASH TRANS")));
        screen.IgnorePaymentCodeClick = false;
        screen.txtRefNum->setText(screen.GetNextORNumber());
        g_screen = &screen;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_screen = nullptr;
        const int pdfFiles = int(QDir(pdfs.path()).entryList(QDir::Files).size());
        std::printf("printouts written: %d\n", pdfFiles);
        if (g_failed || pdfFiles == 0)
            code = 1;
    }
    ScreenRegistry::Instance().Clear();
    ResetState();
    return code == 0 ? TwoDrivers() : code;
}
