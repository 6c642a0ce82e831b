#pragma once

#include "DbError.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// Write faults, for the tests of every save, cancellation, posting and upload.
//
// A "write" is what the program sends that may change data, counted in order across
// every connection of the process: a statement that changes data (INSERT, UPDATE,
// DELETE, DDL, EXEC, SELECT ... INTO), a stored-procedure call (the layer cannot tell
// which procedures only read, so every call counts) and a commit. What a procedure does
// inside the server is part of its one call.
//
// The hook fails the k-th write with the server error a full disk or a lost server would
// give, before the write reaches the server. A lost server also fails every later command
// on that connection, including its rollback, and drops the open transaction, as the
// server does when the client is gone; the connection works again after Close and Open.
//
// Unreachable files (or server) last: from the k-th write on, every command and every open
// of every connection fails as a lost server's do, until the test brings them back
// (MakeReachable, or Disarm); a connection then opens again at its next command.
// MakeUnreachable takes them away at once, between two operations.
//
// How a save's test uses it:
//
//     db::testing::FaultRunOptions options;
//     options.Prepare = [&] { /* put the data back as the save finds it */ };
//     options.Stop = [] { return QTest::currentTestFailed(); };
//     db::testing::RunFailingEachWrite(
//             [&] { /* the save, as the cashier starts it; it shows its message */ },
//             [&](const db::testing::FaultRun &run) {
//                 if (run.Faulted()) {
//                     // nothing of the save is left, no number is skipped, and the message
//                     // says why (run.Raised->Description)
//                 } else {
//                     // the save's whole effect
//                 }
//             },
//             options);
//
// The runner runs the save once with the fault at write 1, once at write 2, and so on,
// until a run makes fewer writes than the fault's position: that last run had no fault.
//
// WriteFault::CallAt(k, fn) calls fn at the k-th write instead of failing it (the write
// then goes on): a driver program holds a save there until it is killed, to show what a
// crash at that point leaves behind.
//
// The procedures' recording mode (ProcedureRegistry::StartRecording) also keeps every
// write in this order, with the statement texts and their values (RecordedWrites).
namespace db::testing {

enum class FaultKind {
    DiskFull,
    LostServer,
    Unreachable // a lost server that lasts for every connection until MakeReachable
};
enum class WriteKind { Statement, Procedure, Commit };

// One write, as the hook and the recording see it.
struct WriteInfo
{
    WriteKind What = WriteKind::Statement;
    int Index = 0; // 1 for the first write since the hook was armed (or the recording began)
    QString Text; // the statement, the procedure's name as called, or "COMMIT TRANSACTION"
    QVariantList Params; // a statement's values; a call's positional values as texts
};

class WriteFault
{
public:
    // Counting starts again at every arming. Writes of other threads count too.
    static void FailAt(int k, FaultKind kind = FaultKind::DiskFull);
    static void CallAt(int k, std::function<void(const WriteInfo &)> fn);
    static void CountOnly(); // counts writes, fails none
    static void Disarm(); // also makes the files reachable again
    static bool Armed();
    // The files (or the server) out of reach now, and back.
    static void MakeUnreachable();
    static void MakeReachable();

    static int Writes(); // writes counted since the hook was armed
    static bool Fired(); // whether the fault came (or the function was called)
    static std::optional<Error> Raised(); // the error the fault raised

    // The error a fault of this kind raises on a back end ("Embedded" or another).
    static Error ErrorFor(FaultKind kind, const QString &source);
};

// Whether a statement text (T-SQL) may change data; strings, quoted names and comments
// are skipped.
bool IsDataChanging(const QString &sql);

struct FaultRun
{
    int Write = 0; // the write that failed, 1 for the first; 0 for the last run, without a fault
    FaultKind Kind = FaultKind::DiskFull;
    std::optional<Error> Raised; // what the fault raised
    std::optional<Error> Escaped; // a database error the operation let out, if any
    bool Faulted() const { return Write > 0; }
};

struct FaultRunOptions
{
    FaultKind Kind = FaultKind::DiskFull;
    std::function<void()> Prepare; // before each run, with the hook disarmed
    std::function<bool()> Stop; // asked after each check: true ends the runs
    int MaxWrites = 1000; // a run still writing after this many writes is an error
};

// Runs operation with the fault at each of its writes in turn, then once without one,
// calling check after each run (with the hook disarmed). Returns the number of writes of
// the run without a fault, or -1 when Stop ended the runs.
int RunFailingEachWrite(const std::function<void()> &operation,
                        const std::function<void(const FaultRun &)> &check,
                        const FaultRunOptions &options = {});

} // namespace db::testing

namespace db::detail {

// The layer's side of the hook: false when neither the hook nor a recording wants to see
// writes (one atomic read, so the layer pays nothing otherwise).
bool WatchingWrites();
// Whether the test has taken the files out of reach (one atomic read).
bool Unreachable();
struct Fault
{
    testing::FaultKind Kind;
    Error Raised;
};
// Counts and records one write on a back end named source; the fault to raise, if any.
std::optional<Fault> BeforeWrite(testing::WriteKind kind, const QString &text,
                                 const QVariantList &params, const QString &source);

// The procedures' recording mode, for writes.
void StartRecordingWrites();
void StopRecordingWrites();
QList<testing::WriteInfo> RecordedWrites();

} // namespace db::detail
