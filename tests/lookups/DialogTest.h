#pragma once

// What the tests of the payment-entry dialogs share: a fresh embedded database with a
// signed-in cashier, raw SQLite access for faults, and showing a dialog under a script.

#include "platform/db/SqliteBackend.h"
#include "platform/ui/testing/UiScript.h"
#include "tests/support/SignedInFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace dialogtest {

inline std::unique_ptr<SignedInFixture> OpenSignedIn(const QString &employeeCode)
{
    auto db = std::make_unique<SignedInFixture>();
    db->Open();
    db->SignIn(employeeCode);
    return db;
}

// Runs SQLite's own statements on the fixture's database (faults the program's dialect
// cannot write: dropped tables, failing triggers).
inline void Native(SignedInFixture &db, const QString &sql)
{
    auto *embedded = dynamic_cast<db::SqliteBackend *>(db.connection->backend());
    QVERIFY(embedded);
    embedded->runNative(sql);
}

// Shows the dialog modally; `drive` works it from inside and must close it.
inline int Show(QDialog &dialog, ui::testing::UiScript &script,
                std::function<void(QWidget *)> drive)
{
    script.ExpectDialog(dialog.objectName(), std::move(drive));
    return ui::ShowModal(&dialog);
}

// The same, and every box and dialog the script expects has been shown by the end.
inline void ShowAll(QDialog &dialog, ui::testing::UiScript &script,
                    std::function<void(QWidget *)> drive)
{
    Show(dialog, script, std::move(drive));
    QVERIFY(script.Done());
}

// The next box is a failed query's or call's database error, after what could not be done.
inline void ExpectDatabaseError(ui::testing::UiScript &script, const QString &what)
{
    script.ExpectBoxStartingWith(what + QLatin1Char('\n'), ui::OKOnly | ui::Critical,
                                 ui::Answer::OK);
}

inline QString BoxText(QWidget *form, const char *name)
{
    return ui::testing::Control<QLineEdit>(form, QLatin1String(name))->text();
}

} // namespace dialogtest
