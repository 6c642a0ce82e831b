// Start-up as the cashier sees it: from the program's start (fork) to its sign-in window
// mapped on the display, beside a bare Qt program that shows a dialog of the same kind,
// the two started in turn in each iteration so that both meet the same load (goal: within
// 1.1 times the bare program). The display is $DISPLAY, else a virtual one (Xvfb) started
// for the run. Then, in this process, the start-up to the shown main window with the
// dialogs answered at once (goal: under one second).
#include "app/CashierSettings.h"
#include "app/frmMainCashier.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char **environ;

namespace {

// A start-up that fails makes `make bench` fail, not just print an error row.
bool g_failed = false;

using Clock = std::chrono::steady_clock;

// The demo's installation file (its data folder and the scrambler's values, as `make run`
// writes them) in `dir`; empty when the demo's security settings are missing.
QString WriteDemoIni(const QTemporaryDir &dir)
{
    const QString ini = dir.filePath(QStringLiteral("cashier.ini"));
    QFile security(server::DemoSecurityFile());
    QFile f(ini);
    if (!security.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                    .arg(dir.filePath(QStringLiteral("data")))
                    .toUtf8());
    f.write(security.readAll());
    return ini;
}

// The X display the programs start on, watched for the windows they map.
class ScreenWatch
{
public:
    ~ScreenWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(2000);
        }
    }

    // $DISPLAY, else a virtual display of our own; false (and why) when there is none.
    bool Open(QString &why)
    {
        m_name = qEnvironmentVariable("DISPLAY");
        if (m_name.isEmpty()) {
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty()) {
                why = QStringLiteral("no DISPLAY and no Xvfb (apt-get install xvfb)");
                return false;
            }
            int n = 90;
            while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                   || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                ++n;
            m_name = QStringLiteral(":%1").arg(n);
            m_server.start(xvfb, {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("1400x1000x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
            for (int i = 0; i < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
                 ++i)
                QThread::msleep(50);
        }
        m_connection = xcb_connect(m_name.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            why = QStringLiteral("cannot connect to the display %1").arg(m_name);
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Every window made a child of the root window tells us when it is mapped.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        return true;
    }

    const QString &Name() const { return m_name; }

    // Waits for a window titled `title` to be mapped; the time it was seen, or nothing when
    // the program ended or `limit` passed first.
    std::optional<Clock::time_point> WaitForWindow(const QByteArray &title, pid_t program,
                                                   std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        pollfd fd {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < end) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const Clock::time_point seen = Clock::now();
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window
                        = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (mapped && TitleOf(window) == title)
                    return seen;
            }
            int status = 0;
            if (waitpid(program, &status, WNOHANG) == program)
                return std::nullopt;
            poll(&fd, 1, 20);
        }
        return std::nullopt;
    }

private:
    QByteArray TitleOf(xcb_window_t window)
    {
        xcb_get_property_cookie_t cookie = xcb_get_property(
                m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        QByteArray title;
        if (reply) {
            title = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return title;
    }

    QProcess m_server;
    QString m_name;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// One program started on the display until its sign-in window is mapped, then killed.
struct Started
{
    double ms = -1; // from the fork to the mapped window; negative when it never showed
    int libraries = 0; // the shared libraries it had loaded by then
};

int SharedLibrariesOf(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) > 0)
            libraries.insert(line.mid(path));
    }
    return int(libraries.size());
}

Started StartUntilSignIn(ScreenWatch &display, const char *program, const QList<QByteArray> &env)
{
    std::vector<QByteArray> strings(env.begin(), env.end());
    std::vector<char *> envp;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        // The cashier program as a user starts it: not in the tests' mode.
        if (name != "CASHIER_TEST="
            && std::none_of(env.begin(), env.end(),
                            [&](const QByteArray &own) { return own.startsWith(name); }))
            envp.push_back(*e);
    }
    for (QByteArray &own : strings)
        envp.push_back(own.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    Started started;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execve(program, argv, envp.data());
        _exit(127);
    }
    if (pid < 0)
        return started;
    if (const auto seen = display.WaitForWindow("Sign In", pid, std::chrono::seconds(30))) {
        started.ms = std::chrono::duration<double, std::milli>(*seen - start).count();
        started.libraries = SharedLibrariesOf(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return started;
}

ScreenWatch *g_display = nullptr;
QList<QByteArray> g_programEnv;
QList<double> g_program, g_bare;
int g_programLibraries = 0, g_bareLibraries = 0;

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Each iteration starts the bare program, then the cashier program, on the same display.
void BM_ProgramToSignInWindow(benchmark::State &state)
{
    for (auto _ : state) {
        const Started bare = StartUntilSignIn(*g_display, BARE_DIALOG, g_programEnv);
        const Started program = StartUntilSignIn(*g_display, CASHIER_PROGRAM, g_programEnv);
        if (bare.ms < 0 || program.ms < 0) {
            g_failed = true;
            state.SkipWithError(bare.ms < 0 ? "the bare dialog never showed"
                                            : "the sign-in window never showed");
            break;
        }
        g_bare << bare.ms;
        g_program << program.ms;
        g_bareLibraries = bare.libraries;
        g_programLibraries = program.libraries;
        state.SetIterationTime(program.ms / 1000);
    }
}
BENCHMARK(BM_ProgramToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_StartupToMainWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ini = WriteDemoIni(dir);
    if (ini.isEmpty()) {
        g_failed = true;
        state.SkipWithError("the demo's security settings are missing");
        return;
    }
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

    // The programs' own folders: settings and demo data; the single-instance lock in a
    // runtime folder in memory, as a desktop session's is.
    QTemporaryDir programDir;
    QTemporaryDir runtimeDir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/cashier-bench-XXXXXX")
                                     : programDir.filePath(QStringLiteral("runtime-XXXXXX")));
    const QString ini = WriteDemoIni(programDir);
    ScreenWatch display;
    QString why;
    if (!ini.isEmpty() && display.Open(why)) {
        g_display = &display;
        g_programEnv = {"DISPLAY=" + display.Name().toLocal8Bit(), QByteArray("QT_QPA_PLATFORM=xcb"),
                        "CASHIER_INI=" + ini.toLocal8Bit(),
                        "XDG_RUNTIME_DIR=" + runtimeDir.path().toLocal8Bit(),
                        "XDG_CONFIG_HOME=" + programDir.filePath(QStringLiteral("config")).toLocal8Bit(),
                        "XDG_DATA_HOME=" + programDir.filePath(QStringLiteral("share")).toLocal8Bit()};
        // Once each before the measure: the files in the system's cache, the demo data made.
        StartUntilSignIn(display, BARE_DIALOG, g_programEnv);
        StartUntilSignIn(display, CASHIER_PROGRAM, g_programEnv);
    } else {
        std::printf("start-up to the sign-in window not measured: %s\n",
                    ini.isEmpty() ? "the demo's security settings are missing" : qPrintable(why));
    }
    benchmark::RunSpecifiedBenchmarks();
    if (!g_program.isEmpty()) {
        const double program = Median(g_program), bare = Median(g_bare);
        std::printf("start-up to the sign-in window, median of %lld: %.1f ms, a bare Qt dialog "
                    "program %.1f ms: %.2f times (goal: within 1.10); shared libraries loaded "
                    "%d against %d\n",
                    static_cast<long long>(g_program.size()), program, bare, program / bare,
                    g_programLibraries, g_bareLibraries);
    }
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
