/*
 * Counts the writes sent to the database and, at a chosen one, returns an error to raise, calls a
 * test's function or just keeps counting. Tests set this up through WriteFault, which stores a
 * mode and a 1-based target in one mutex-guarded HookState; BeforeWrite reads that state at each
 * write and decides. Two atomics outside the mutex let WatchingWrites and Unreachable answer
 * without locking. RunFailingEachWrite builds on both sides, arming the fault at write 1, 2, 3 and
 * so on until a run ends without reaching it. Recording is a separate switch that works with the
 * hook armed or not.
 */
#include "WriteFault.h"

#include <QSet>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace db {

namespace {

enum class Mode { Off, Fail, Call, Count };

// Shared by every thread, so each access to a field holds mutex. Disarm resets only mode and fn,
// which leaves writes, fired and raised readable until the next arming.
struct HookState
{
    std::mutex mutex;
    Mode mode = Mode::Off;
    // Compared with writes after that has been incremented, so 1 is the first write. The 0 that
    // CountOnly passes is never reached.
    int target = 0;
    testing::FaultKind kind = testing::FaultKind::DiskFull;
    std::function<void(const testing::WriteInfo &)> fn;
    int writes = 0;
    bool fired = false;
    std::optional<Error> raised;
    bool recording = false;
    QList<testing::WriteInfo> recorded;
};

// Never destroyed: connections held by other static objects may write after it.
HookState &hook()
{
    static auto *s = new HookState;
    return *s;
}

// Copies of state for the lock-free checks. g_watching follows mode and recording through
// updateWatching; g_unreachable is set and cleared on its own, and arming the hook does not clear
// it.
std::atomic<bool> g_watching {false};
std::atomic<bool> g_unreachable {false};
// Set while a test's function runs at its write: what it sends is not the operation's.
thread_local bool t_inTestFunction = false;

// Call with s.mutex held after each change of mode or recording. Otherwise g_watching could stay
// false and writes would go unseen, or stay true with nobody interested.
void updateWatching(const HookState &s)
{
    g_watching.store(s.mode != Mode::Off || s.recording);
}

void arm(Mode mode, int k, testing::FaultKind kind,
         std::function<void(const testing::WriteInfo &)> fn)
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    s.mode = mode;
    s.target = k;
    s.kind = kind;
    s.fn = std::move(fn);
    s.writes = 0;
    s.fired = false;
    s.raised.reset();
    updateWatching(s);
}

} // namespace

namespace testing {

void WriteFault::FailAt(int k, FaultKind kind)
{
    arm(Mode::Fail, k, kind, {});
}

void WriteFault::CallAt(int k, std::function<void(const WriteInfo &)> fn)
{
    arm(Mode::Call, k, FaultKind::DiskFull, std::move(fn));
}

void WriteFault::CountOnly()
{
    arm(Mode::Count, 0, FaultKind::DiskFull, {});
}

void WriteFault::Disarm()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    s.mode = Mode::Off;
    s.fn = {};
    // Not simply false: a recording may still be running and must go on seeing writes.
    updateWatching(s);
    g_unreachable.store(false);
}

void WriteFault::MakeUnreachable()
{
    g_unreachable.store(true);
}

void WriteFault::MakeReachable()
{
    g_unreachable.store(false);
}

bool WriteFault::Armed()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    return s.mode != Mode::Off;
}

int WriteFault::Writes()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    return s.writes;
}

bool WriteFault::Fired()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    return s.fired;
}

std::optional<Error> WriteFault::Raised()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    return s.raised;
}

Error WriteFault::ErrorFor(FaultKind kind, const QString &source)
{
    const bool embedded = source == QLatin1String("Embedded");
    if (kind == FaultKind::DiskFull)
        return embedded ? Error {13, source, QStringLiteral("database or disk is full")}
                        : Error {1105, source,
                                 QStringLiteral("Could not allocate space for object in "
                                                "database because the filegroup is full.")};
    // LostServer and Unreachable give the same error. What sets Unreachable apart here is that
    // BeforeWrite also sets g_unreachable.
    return embedded ? Error {10, source, QStringLiteral("disk I/O error")}
                    : Error {10054, source, QStringLiteral("Communication link failure")};
}

// Scans the text once and compares whole words with the set, ignoring case, wherever they stand.
// "SELECT * INTO #t FROM x" is true because of INTO, "SELECT 'DELETE'" is false because the string
// is skipped, and UPDATE_LOG is false because the underscore belongs to the word.
bool IsDataChanging(const QString &sql)
{
    static const QSet<QString> writing {
            QStringLiteral("INSERT"),    QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
            QStringLiteral("MERGE"),     QStringLiteral("TRUNCATE"), QStringLiteral("CREATE"),
            QStringLiteral("ALTER"),     QStringLiteral("DROP"),     QStringLiteral("EXEC"),
            QStringLiteral("EXECUTE"),   QStringLiteral("INTO"),     QStringLiteral("GRANT"),
            QStringLiteral("REVOKE"),    QStringLiteral("DENY"),     QStringLiteral("WRITETEXT"),
            QStringLiteral("UPDATETEXT")};
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Starts on the opening mark and ends just past the closing one. In 'it''s' the pair in the
    // middle is stepped over, so the last mark ends the string. Without a closing mark i ends
    // beyond n, which the i < n tests allow for.
    auto skipTo = [&](QChar close) {
        for (++i; i < n; ++i) {
            if (sql[i] != close)
                continue;
            // A doubled closing mark is the mark itself.
            if (i + 1 < n && sql[i + 1] == close) {
                ++i;
                continue;
            }
            break;
        }
        ++i;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            skipTo(QLatin1Char('\''));
        } else if (c == QLatin1Char('"')) {
            skipTo(QLatin1Char('"'));
        } else if (c == QLatin1Char('[')) {
            skipTo(QLatin1Char(']'));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed runs to the end of the text.
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@')
                   || c == QLatin1Char('#')) {
            // Taking @, # and $ into the word keeps names such as @delete or #into from matching a
            // keyword.
            const qsizetype start = i;
            while (i < n
                   && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_')
                       || sql[i] == QLatin1Char('@') || sql[i] == QLatin1Char('#')
                       || sql[i] == QLatin1Char('$')))
                ++i;
            if (writing.contains(sql.mid(start, i - start).toUpper()))
                return true;
        } else {
            ++i;
        }
    }
    return false;
}

int RunFailingEachWrite(const std::function<void()> &operation,
                        const std::function<void(const FaultRun &)> &check,
                        const FaultRunOptions &options)
{
    // Covers the ways out by exception too: one thrown by Prepare, check or the limit below, or
    // one from the operation that is not a DbError. The hook never stays armed for the next test.
    struct DisarmAtEnd
    {
        ~DisarmAtEnd() { WriteFault::Disarm(); }
    } disarmAtEnd;
    for (int k = 1;; ++k) {
        if (k > options.MaxWrites)
            throw std::runtime_error("RunFailingEachWrite: the operation is still writing after "
                                     + std::to_string(options.MaxWrites) + " writes");
        // Also makes the files reachable again, so Prepare can restore the data after a run with
        // an Unreachable fault.
        WriteFault::Disarm();
        if (options.Prepare)
            options.Prepare();
        FaultRun run;
        run.Kind = options.Kind;
        WriteFault::FailAt(k, options.Kind);
        try {
            operation();
        } catch (const DbError &e) {
            run.Escaped = e.error();
        }
        const bool fired = WriteFault::Fired();
        run.Raised = WriteFault::Raised();
        // Disarmed before check, so that the queries and writes check makes itself are neither
        // counted nor failed.
        WriteFault::Disarm();
        run.Write = fired ? k : 0;
        check(run);
        if (options.Stop && options.Stop())
            return -1;
        // With three writes, runs 1 to 3 each fail one. Run 4 never reaches its target, so it is
        // the complete run and the result is 4 - 1 = 3.
        if (!fired)
            return k - 1;
    }
}

} // namespace testing

namespace detail {

bool WatchingWrites()
{
    // Relaxed order is enough because this only decides whether to call BeforeWrite, which looks
    // at the real state again under the mutex.
    return g_watching.load(std::memory_order_relaxed);
}

bool Unreachable()
{
    return g_unreachable.load(std::memory_order_relaxed);
}

std::optional<Fault> BeforeWrite(testing::WriteKind kind, const QString &text,
                                 const QVariantList &params, const QString &source)
{
    // Writes made by the CallAt function on this thread are neither recorded nor counted. Those of
    // other threads still are.
    if (t_inTestFunction)
        return std::nullopt;
    HookState &s = hook();
    std::unique_lock lock(s.mutex);
    testing::WriteInfo info {kind, 0, text, params};
    if (s.recording) {
        // The recording numbers its writes from its own start. The copy kept in recorded therefore
        // holds this index, while info gets the hook's count further down.
        info.Index = int(s.recorded.size()) + 1;
        s.recorded.append(info);
    }
    if (s.mode == Mode::Off)
        return std::nullopt;
    info.Index = ++s.writes;
    if (s.writes != s.target || s.fired)
        return std::nullopt;
    s.fired = true;
    if (s.mode == Mode::Fail) {
        const Error e = testing::WriteFault::ErrorFor(s.kind, source);
        s.raised = e;
        if (s.kind == testing::FaultKind::Unreachable)
            g_unreachable.store(true);
        return Fault {s.kind, e};
    }
    if (s.mode == Mode::Call) {
        // Copied because fn may call Disarm or arm the hook again, which replaces s.fn while it is
        // still running.
        const auto fn = s.fn;
        // fn may use WriteFault or send writes that come back here. The mutex is not recursive, so
        // holding it would deadlock.
        lock.unlock();
        t_inTestFunction = true;
        // Resets the flag even when fn throws; otherwise later writes of this thread would be
        // ignored.
        struct Leave
        {
            ~Leave() { t_inTestFunction = false; }
        } leave;
        fn(info);
    }
    return std::nullopt;
}

void StartRecordingWrites()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    s.recording = true;
    s.recorded.clear();
    updateWatching(s);
}

void StopRecordingWrites()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    s.recording = false; // what was recorded stays readable until the next recording
    updateWatching(s);
}

QList<testing::WriteInfo> RecordedWrites()
{
    HookState &s = hook();
    std::lock_guard lock(s.mutex);
    return s.recorded;
}

} // namespace detail

} // namespace db
