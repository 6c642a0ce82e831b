#pragma once

// A prepared receipt of a payment-entry screen saved under the write-fault hook: once with
// a fault at its first write, once at its second, and so on, then once without one. The
// writer issues use it for their lines: fill the screen, give the checks, run.
//
// A fault up to the commit must fail the save (result -2, the injected error as reason)
// and leave nothing (NothingLeft); a fault in the printout after the commit keeps the
// receipt (result 0, the error as reason, Saved); the run without a fault saves it whole.

#include "entry/PaymentEntry.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"

#include <QtTest>
#include <functional>

// A lost server takes the common connection down too: opens it again when it is.
inline void ReopenIfLost(db::Connection &connection)
{
    try {
        connection.OpenRecordset(QStringLiteral("SELECT 1 AS Alive"));
    } catch (const db::DbError &) {
        const QString cs = connection.ConnectionString();
        connection.Close();
        connection.Open(cs);
    }
}

// The index of the first write recorded since StartRecording that names the receipt
// number (0: none), to fail a save there.
inline int FirstWriteNaming(const QString &number)
{
    for (const db::testing::WriteInfo &w : db::ProcedureRegistry::Instance().RecordedWrites())
        if (w.Params.contains(QVariant(number)))
            return w.Index;
    return 0;
}

struct SaveFaultChecks
{
    std::function<void()> Prepare; // puts the data back as the save finds it, before each run
    std::function<void(ui::testing::UiScript &)> Dialogs; // answers the save's dialogs
    std::function<void()> NothingLeft; // after a failed save
    std::function<void()> Saved; // after a saved receipt
    db::testing::FaultKind Kind = db::testing::FaultKind::DiskFull;
    // The save calls a procedure that only reads before its transaction (the hook counts
    // every call as a write): a fault there fails it with -1, before anything is written.
    bool ReadsBeforeTransaction = false;
};

struct SaveFaultSummary
{
    int Writes = 0; // of the run without a fault
    int Failed = 0; // runs the fault failed (result -2)
    int PrintFailed = 0; // runs saved whose printout failed
};

inline SaveFaultSummary RunSaveFailingEachWrite(PaymentEntry &screen, const SaveFaultChecks &checks)
{
    SaveFaultSummary summary;
    ReceiptSaveResult result;
    db::testing::FaultRunOptions options;
    options.Kind = checks.Kind;
    options.Prepare = checks.Prepare;
    options.Stop = [] { return QTest::currentTestFailed(); };
    summary.Writes = db::testing::RunFailingEachWrite(
            [&] {
                ui::testing::UiScript script;
                if (checks.Dialogs)
                    checks.Dialogs(script);
                result = screen.SaveReceipt();
                QVERIFY(script.Done());
            },
            [&](const db::testing::FaultRun &run) {
                QVERIFY2(!run.Escaped, qPrintable(run.Escaped ? run.Escaped->Description : ""));
                if (!run.Faulted()) {
                    QCOMPARE(result.Result, 0);
                    QCOMPARE(result.Reason, QString());
                    checks.Saved();
                    return;
                }
                QVERIFY(run.Raised);
                QCOMPARE(result.Reason, run.Raised->Description);
                if (result.Result == -2 || (checks.ReadsBeforeTransaction && result.Result == -1)) {
                    QVERIFY2(summary.PrintFailed == 0,
                             "a fault after the printout began failed the save");
                    ++summary.Failed;
                    checks.NothingLeft();
                } else {
                    QCOMPARE(result.Result, 0);
                    ++summary.PrintFailed;
                    checks.Saved();
                }
            },
            options);
    return summary;
}
