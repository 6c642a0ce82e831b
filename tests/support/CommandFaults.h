#pragma once

// A window's command that makes one write (a procedure call) under the write-fault hook:
// run once with the call failing, which must show the database error in a critical box,
// then once without a fault, whose boxes and dialogs `answerDone` expects. `check` sees
// each run with the text of the first box shown. Returns the writes of the run without a
// fault (1 for such a command).

#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"

#include <QtTest>
#include <functional>

inline int RunCallFailingOnce(
        const std::function<void()> &command,
        const std::function<void(ui::testing::UiScript &)> &answerDone,
        const std::function<void(const db::testing::FaultRun &, const QString &message)> &check)
{
    QString message;
    int runs = 0;
    db::testing::FaultRunOptions options;
    options.Stop = [] { return QTest::currentTestFailed(); };
    return db::testing::RunFailingEachWrite(
            [&] {
                ui::testing::UiScript script;
                if (++runs == 1)
                    script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical,
                                                 ui::Answer::OK);
                else
                    answerDone(script);
                command();
                QVERIFY(script.Done());
                message = script.Shown().value(0).Text;
            },
            [&](const db::testing::FaultRun &run) { check(run, message); }, options);
}
