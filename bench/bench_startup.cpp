// Start-up to the shown main window on the demo database (goal: under one second, the
// dialogs answered at once).
#include "app/CashierSettings.h"
#include "app/frmMainCashier.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A start-up that fails makes `make bench` fail, not just print an error row.
bool g_failed = false;

void BM_StartupToMainWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("cashier.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                    .arg(dir.filePath(QStringLiteral("data")))
                    .toUtf8());
    {
        // The scrambler's values of the demo data, as `make run` writes them.
        QFile security(server::DemoSecurityFile());
        if (!security.open(QIODevice::ReadOnly)) {
            g_failed = true;
            state.SkipWithError("the demo's security settings are missing");
            return;
        }
        f.write(security.readAll());
    }
    f.close();
    qputenv("CASHIER_INI", ini.toUtf8());
    settings::UseUserSettingsFile(dir.filePath(QStringLiteral("user.ini")));
    // The cashier settings dialog is a dialog too: left out of the measure.
    OverrideCashierSettings([] { return true; });
    for (auto _ : state) {
        ui::testing::UiScript script;
        script.ExpectDialog(QStringLiteral("frmLogin"), [](QWidget *dialog) {
            ui::testing::Type(dialog, QStringLiteral("txtEmployeeID"), QStringLiteral("0001"));
            ui::testing::Type(dialog, QStringLiteral("txtPassword"), QStringLiteral("cashier"));
            ui::testing::Press(dialog, QStringLiteral("cmdOK"));
        });
        frmMainCashier window;
        if (!window.Load()) {
            for (const ui::ShownBox &box : script.Shown())
                qWarning("shown: %s", qPrintable(box.Text));
            g_failed = true;
            state.SkipWithError("start-up did not reach the main window");
            break;
        }
        state.PauseTiming();
        window.hide();
        ScreenRegistry::Instance().Clear();
        ResetState();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CASHIER_TEST", "1");
    QApplication app(argc, argv);
    server::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
