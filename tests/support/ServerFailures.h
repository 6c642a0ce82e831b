#pragma once

// Failures inside the embedded server, where the write-fault hook does not reach: the hook
// fails what the program sends (a procedure call is one write), this fails a statement a
// procedure runs itself, part-way through its work. FailInsideServer makes every `event`
// ("INSERT", "UPDATE" or "DELETE") on `table` ("billing.tbCashOptions") fail on this
// connection, as a full disk would, until StopFailingInsideServer.

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/ProcedureRegistry.h"

inline const QString InsideServerFailure = QStringLiteral("The disk is full.");

inline void FailInsideServer(db::Connection &connection, const QString &table, const QString &event)
{
    db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
    if (!registry.Contains(QStringLiteral("BILLING..tst_FailInsideServer"))) {
        // Test names only, never typed by a user: the trigger is this connection's own.
        registry.Register(QStringLiteral("BILLING..tst_FailInsideServer"), 2,
                          [](db::ProcedureContext &ctx) {
                              ctx.Exec(QStringLiteral("CREATE TEMP TRIGGER tst_fail BEFORE %1 "
                                                      "ON %2 BEGIN SELECT RAISE(ABORT, '%3'); "
                                                      "END")
                                               .arg(ctx.Text(1), ctx.Text(0), InsideServerFailure));
                          });
        registry.Register(QStringLiteral("BILLING..tst_StopFailingInsideServer"), 0,
                          [](db::ProcedureContext &ctx) {
                              ctx.Exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.tst_fail"));
                          });
    }
    connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..tst_FailInsideServer"))
                               .Text(table)
                               .Text(event));
}

inline void StopFailingInsideServer(db::Connection &connection)
{
    connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..tst_StopFailingInsideServer")));
}
