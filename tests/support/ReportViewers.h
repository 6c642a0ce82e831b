#pragma once

// The report viewers a test's commands left open as windows of their own.

#include "services/frmReportViewer.h"

#include <QApplication>
#include <QList>

inline QList<frmReportViewer *> OpenReportViewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w))
            out << v;
    return out;
}
