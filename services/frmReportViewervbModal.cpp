#include "frmReportViewervbModal.h"

#include "app/state/RuntimeState.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

frmReportViewervbModal::frmReportViewervbModal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportViewervbModal"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 650); // the size when the user restores it
    setWindowState(Qt::WindowMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_mnuOptions = m_menuBar->addMenu(QStringLiteral("Options"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    m_mnuExit = m_mnuOptions->addAction(QStringLiteral("Exit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));
    m_mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_mnuViewDetails = m_mnuOptions->addAction(QStringLiteral("View OR in detailed format"));
    m_mnuViewDetails->setObjectName(QStringLiteral("mnuViewDetails"));
    m_mnuViewDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    addAction(m_mnuExit);
    addAction(m_mnuViewDetails);
    connect(m_mnuExit, &QAction::triggered, this, [this] { close(); });
    layout->setMenuBar(m_menuBar);

    // The viewer fills the window below the menu, whatever its size.
    m_viewer = new report::ReportViewer(this);
    m_viewer->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(m_viewer, 1);
}

frmReportViewervbModal::~frmReportViewervbModal() = default;

void frmReportViewervbModal::SetCaption(const QString &title)
{
    setWindowTitle(title);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void frmReportViewervbModal::load()
{
    m_viewer->SetReportSource(State().CurrentReport);
    m_viewer->SetZoom(report::ReportViewer::PageWidth);
    m_viewer->SetEnableGroupTree(m_showGroupTree);
    m_viewer->SetDisplayGroupTree(m_showGroupTree);
    if (m_directPrint)
        m_viewer->PrintReport();
    else
        m_viewer->ViewReport();
}

void frmReportViewervbModal::done(int result)
{
    State().CurrentReport.reset();
    QDialog::done(result);
}
