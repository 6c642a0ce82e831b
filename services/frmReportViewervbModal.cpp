/*
 * Builds a maximized dialog with a menu above a report viewer. The first caption loads
 * State().CurrentReport into the viewer with the flags set so far; the menu's exit and the other
 * ways of closing end in done(), which empties that slot.
 */
#include "frmReportViewervbModal.h"
#include "ReportPictures_p.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/RuntimeState.h"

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

    const services::detail::ViewerMenu menu = services::detail::MakeViewerMenu(this);
    connect(menu.Exit, &QAction::triggered, this, [this] { close(); });
    layout->setMenuBar(menu.Bar);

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
    services::detail::LoadViewer(*m_viewer, State().CurrentReport, m_showGroupTree, m_directPrint);
}

// QDialog sends accept(), reject() and the closing of a visible dialog through done(), so the slot
// is already empty when the modal loop returns to the caller.
void frmReportViewervbModal::done(int result)
{
    State().CurrentReport.reset();
    QDialog::done(result);
}
