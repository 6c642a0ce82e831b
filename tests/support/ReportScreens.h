#pragma once

// What the tests of report commands share: the demo database with a report folder, the
// criteria dialogs' ways out and the report viewers left open.

#include "SignedInFixture.h"
#include "platform/ui/testing/UiScript.h"
#include "services/frmReportViewer.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QList>

// The demo database, "0001" signed in, the demo hospital's name and this report folder.
inline std::unique_ptr<SignedInFixture> SignInWithReports(const QString &reportFolder)
{
    auto fixture = std::make_unique<SignedInFixture>();
    fixture->Open(true);
    fixture->SignIn(QStringLiteral("0001"));
    State().HospitalName = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
    State().ReportPath = reportFolder;
    return fixture;
}

// Leaves a criteria dialog by "view" (cmdView), "cancel" (cmdCancel) or "close" (its
// close box).
inline void LeaveDialog(QWidget *dialog, const QString &how)
{
    if (how == QLatin1String("view"))
        ui::testing::Press(dialog, QStringLiteral("cmdView"));
    else if (how == QLatin1String("cancel"))
        ui::testing::Press(dialog, QStringLiteral("cmdCancel"));
    else
        dialog->close();
}

inline QList<frmReportViewer *> OpenReportViewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w))
            out << v;
    return out;
}
