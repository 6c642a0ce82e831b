#include "frmReport.h"

#include "platform/report/ReportViewer.h"
#include "shell/MainWindow.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

frmReport *frmReport::Instance()
{
    static QPointer<frmReport> instance;
    if (!instance) {
        instance = new frmReport(shell::MainWidget());
        // Closing unloads the window; the next use loads a fresh one.
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instance;
}

frmReport::frmReport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 650); // the size when the user restores it
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_crvReport = new report::ReportViewer(this);
    m_crvReport->setObjectName(QStringLiteral("crvReport"));
    layout->addWidget(m_crvReport);

    // The menu is never shown; its shortcut still closes the window.
    m_mnuPopup = new QMenu(QStringLiteral("Options"), this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    m_mnuExit = m_mnuPopup->addAction(QStringLiteral("Exit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
    m_mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    addAction(m_mnuExit);
    connect(m_mnuExit, &QAction::triggered, this, [this] { close(); });
}

frmReport::~frmReport() = default;
