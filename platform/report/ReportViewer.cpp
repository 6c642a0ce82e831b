/*
 * Shows a report on screen one page at a time, with paging, zoom and print controls and a
 * clickable tree of its groups. SetReportSource() only swaps the report and drops the old
 * document, so ViewReport() has to follow it before pages can be shown. ViewReport() draws the
 * first page, then has the remaining page breaks found, either at once or in steps from a timer,
 * and countKnown() closes that phase. Buttons, keys and tree clicks lead to ShowPage(), which
 * takes page numbers from 1, while m_page counts from 0. Drawing goes through renderPage() at the
 * scale given by pixelsPerPoint(), and updateControls() brings the toolbar in line with the state.
 */
#include "ReportViewer.h"

#include "PagePainter.h"
#include "Report.h"
#include "ReportError.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbrViewer"));
    m_print = m_toolbar->addAction(QIcon::fromTheme(QStringLiteral("document-print")),
                                   QStringLiteral("Print"));
    m_print->setObjectName(QStringLiteral("actPrint"));
    m_print->setToolTip(QStringLiteral("Print the report (Ctrl+P)"));
    // Several viewers can be open at once: the key prints the one that has the focus.
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context works only within the widgets that hold the action. Held by the
    // toolbar alone, the key would do nothing while the focus is on the page or the tree.
    addAction(m_print);
    m_tree = m_toolbar->addAction(QStringLiteral("Group Tree"));
    m_tree->setObjectName(QStringLiteral("actGroupTree"));
    m_tree->setCheckable(true);
    m_toolbar->addSeparator();
    m_first = m_toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward),
                                   QStringLiteral("First Page"));
    m_first->setObjectName(QStringLiteral("actFirstPage"));
    m_previous = m_toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward),
                                      QStringLiteral("Previous Page"));
    m_previous->setObjectName(QStringLiteral("actPreviousPage"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    m_toolbar->addWidget(m_pageLabel);
    m_next = m_toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward),
                                  QStringLiteral("Next Page"));
    m_next->setObjectName(QStringLiteral("actNextPage"));
    m_last = m_toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward),
                                  QStringLiteral("Last Page"));
    m_last->setObjectName(QStringLiteral("actLastPage"));
    m_toolbar->addSeparator();
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    // The item data is what SetZoom() takes: one of the two fit modes or a plain percentage, all
    // in the same int.
    m_zoomBox->addItem(QStringLiteral("Page Width"), int(PageWidth));
    m_zoomBox->addItem(QStringLiteral("Whole Page"), int(WholePage));
    for (int pct : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(pct), pct);
    m_toolbar->addWidget(m_zoomBox);
    layout->addWidget(m_toolbar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_groupTree = new QTreeWidget(m_splitter);
    m_groupTree->setObjectName(QStringLiteral("tvwGroupTree"));
    m_groupTree->setHeaderHidden(true);
    m_groupTree->setVisible(false);
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setObjectName(QStringLiteral("scrPage"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new QLabel;
    m_canvas->setObjectName(QStringLiteral("lblCanvas"));
    m_scroll->setWidget(m_canvas);
    // The space for the page changes with the viewport, not only with this widget: moving the
    // splitter resizes it too.
    m_scroll->viewport()->installEventFilter(this);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 800});
    layout->addWidget(m_splitter, 1);

    connect(m_first, &QAction::triggered, this, [this] { ShowPage(1); });
    connect(m_previous, &QAction::triggered, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(m_next, &QAction::triggered, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(m_last, &QAction::triggered, this, [this] { ShowPage(PageCount()); });
    connect(m_print, &QAction::triggered, this, &ReportViewer::printClicked);
    // Also fires when updateControls() sets the check mark. The nested call ends there, because
    // setting the same state again emits nothing.
    connect(m_tree, &QAction::toggled, this, [this](bool on) { SetDisplayGroupTree(on); });
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { SetZoom(m_zoomBox->itemData(index).toInt()); });
    connect(m_groupTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The tree stores pages from 0. ShowPage() scrolls a newly shown page to its top, so the
        // scroll to the group has to come after it.
        ShowPage(item->data(0, Qt::UserRole).toInt() + 1);
        const double y = item->data(0, Qt::UserRole + 1).toDouble();
        // The stored position is in points below the top margin. With a margin of 36, a position
        // of 100 and 1.5 pixels per point, the bar goes to 204.
        m_scroll->verticalScrollBar()->setValue(int((m_doc.margins.top() + y) * pixelsPerPoint()));
    });
    // The other page breaks are found a few pages at a time while the first page shows.
    m_finder = new QTimer(this);
    // With an interval of 0 the timer fires whenever the event loop has dealt with its pending
    // events, so the window stays usable between steps.
    m_finder->setInterval(0);
    connect(m_finder, &QTimer::timeout, this, &ReportViewer::findMorePages);
    setFocusPolicy(Qt::StrongFocus);
    updateControls();
}

ReportViewer::~ReportViewer() = default;

// Gives a document holding all its pages. One that lays out pages on demand is copied in full on
// the first call, and the copy is kept in m_full; the reference to it lasts until
// SetReportSource() or ViewReport() drops it.
const Document &ReportViewer::RenderedDocument() const
{
    if (!m_doc.source)
        return m_doc;
    if (!m_full) {
        auto full = std::make_unique<Document>(m_doc);
        // Without a source the copy stands on its own list of pages.
        full->source.reset();
        // Finds every page break first, so that the groups read next are complete.
        const int count = m_doc.PageCount();
        full->groups = m_doc.Groups();
        for (int i = 0; i < count; ++i)
            full->pages.append(m_doc.PageAt(i));
        m_full = std::move(full);
    }
    return *m_full;
}

void ReportViewer::SetReportSource(std::shared_ptr<Report> report)
{
    // The document shown reads its report: it goes with it.
    m_finder->stop();
    m_doc = Document();
    m_full.reset();
    m_page = 0;
    m_countShown = false;
    m_report = std::move(report);
}

void ReportViewer::SetZoom(int level)
{
    // Anything below 1 falls back to the page width. A percentage missing from the box, such as
    // 125, still applies, but the box keeps its former entry.
    m_zoom = level < 1 ? int(PageWidth) : level;
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0)
        m_zoomBox->setCurrentIndex(i);
    renderPage();
}

void ReportViewer::SetEnableGroupTree(bool enable)
{
    m_enableTree = enable;
    // Turning the tree off also forgets that it was displayed, so enabling it again does not bring
    // it back by itself.
    if (!enable)
        m_displayTree = false;
    updateControls();
}

void ReportViewer::SetDisplayGroupTree(bool display)
{
    m_displayTree = display && m_enableTree;
    updateControls();
    renderPage();
}

void ReportViewer::ViewReport()
{
    m_finder->stop();
    m_doc = Document();
    m_full.reset();
    m_page = 0;
    m_countShown = false;
    m_image = QImage();
    m_groupTree->clear();
    // Pages are laid out as they are shown: a long report opens at once, and its page
    // count comes when every page break is found. The group tree needs them all.
    if (m_report)
        m_doc = m_report->RenderOnDemand(false, m_report);
    renderPage();
    if (m_enableTree || m_doc.PageCountKnown())
        countKnown();
    else
        m_finder->start();
    updateControls();
}

void ReportViewer::findMorePages()
{
    // Takes up to 20 more pages per timer tick. Until the last break is found only the label and
    // buttons are refreshed; countKnown() then stops the timer.
    if (m_doc.FindMorePages(20))
        countKnown();
    else
        updateControls();
}

// Finds all the remaining page breaks before it returns, which can take a while on a long report.
// If the count was not shown yet, the label, the tree and the current page are brought up to date
// too.
int ReportViewer::PageCount()
{
    const int count = m_doc.PageCount();
    if (!m_countShown)
        countKnown();
    return count;
}

// The page shown printed the count known so far: it is laid out again with the count.
void ReportViewer::countKnown()
{
    m_finder->stop();
    m_doc.PageCount();
    // Must be read before m_countShown is set: only the first call draws the page again, and only
    // if one was already drawn.
    const bool again = !m_countShown && !m_image.isNull();
    m_countShown = true;
    fillGroupTree();
    updateControls();
    if (again)
        renderPage();
}

// Prints from the report itself, not from the document shown. Returns false without a report;
// errors raised while printing pass to the caller.
bool ReportViewer::PrintReport()
{
    if (!m_report)
        return false;
    return m_report->PrintOut(true);
}

void ReportViewer::printClicked()
{
    // An exception must not escape from a slot into Qt's event loop, so a failed print ends in a
    // message here.
    try {
        PrintReport();
    } catch (const ReportError &e) {
        QMessageBox::warning(this, QStringLiteral("Print"), e.Description());
    }
}

void ReportViewer::ShowPage(int page)
{
    if (!m_doc.HasPage(0))
        return;
    // Asking for the page itself avoids finding all the others. Numbers out of range are clamped:
    // 0 gives the first page, and 99 in a report of 12 gives index 11. The latter calls
    // PageCount(), so Next on what proves to be the last page settles the count and stays there.
    const int target = m_doc.HasPage(page - 1) ? page - 1 : (page < 1 ? 0 : PageCount() - 1);
    if (target == m_page && !m_image.isNull())
        return;
    m_page = target;
    renderPage();
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
    emit PageChanged(CurrentPage());
}

double ReportViewer::pixelsPerPoint() const
{
    if (m_doc.pageSize.isEmpty())
        return 1;
    const QSize view = m_scroll->viewport()->size();
    const double fitWidth = qMax(0.05, (view.width() - 16) / m_doc.pageSize.width());
    if (m_zoom == PageWidth)
        return fitWidth;
    if (m_zoom == WholePage)
        return qMin(fitWidth, qMax(0.05, (view.height() - 16) / m_doc.pageSize.height()));
    return m_zoom / 100.0 * logicalDpiX() / 72.0;
}

void ReportViewer::renderPage()
{
    if (!m_doc.HasPage(0)) {
        m_image = QImage();
        m_canvas->clear();
        m_canvas->adjustSize();
        return;
    }
    m_image = RenderPageImage(m_doc, m_page, pixelsPerPoint());
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
    // The scroll area does not resize its widget, so the label has to take the size of the new
    // picture itself.
    m_canvas->adjustSize();
}

void ReportViewer::updateControls()
{
    // Until every page break is found, the pages found so far and a "+".
    const bool known = m_countShown || !m_doc.source;
    const int count = known ? m_doc.PageCount() : m_doc.PagesFound();
    m_pageLabel->setText(count ? QStringLiteral("%1 of %2%3")
                                         .arg(CurrentPage())
                                         .arg(count)
                                         .arg(known ? QString() : QStringLiteral("+"))
                               : QString());
    // While the count is open, Next and Last stay enabled even on the last page found so far.
    const bool more = !known || m_page < count - 1;
    m_first->setEnabled(count && m_page > 0);
    m_previous->setEnabled(count && m_page > 0);
    m_next->setEnabled(count && more);
    m_last->setEnabled(count && more);
    m_print->setEnabled(bool(m_report));
    m_tree->setVisible(m_enableTree);
    m_tree->setChecked(m_displayTree);
    m_groupTree->setVisible(m_enableTree && m_displayTree);
}

void ReportViewer::fillGroupTree()
{
    m_groupTree->clear();
    // The chain of ancestors for the next entry, cut back to its level before use. For levels 0,
    // 1, 2, 1 the fourth entry cuts it to one item and so becomes a second child of the first.
    QList<QTreeWidgetItem *> parents;
    for (const GroupTreeEntry &g : m_doc.Groups()) {
        while (parents.size() > g.level)
            parents.removeLast();
        QTreeWidgetItem *item = parents.isEmpty() ? new QTreeWidgetItem(m_groupTree)
                                                  : new QTreeWidgetItem(parents.last());
        item->setText(0, g.caption);
        item->setData(0, Qt::UserRole, g.page);
        item->setData(0, Qt::UserRole + 1, g.y);
        while (parents.size() < g.level)
            parents.append(item); // a level without a parent of its own
        parents.append(item);
    }
}

bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two fit modes depend on the viewport; a percentage keeps its picture. The event is
    // passed on in either case.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize
        && (m_zoom == PageWidth || m_zoom == WholePage))
        renderPage();
    return QWidget::eventFilter(watched, event);
}

void ReportViewer::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        ShowPage(CurrentPage() + 1);
        return;
    case Qt::Key_PageUp:
        ShowPage(CurrentPage() - 1);
        return;
    // Home and End turn pages only with Ctrl; without it they go to the base class like any other
    // key.
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            ShowPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            ShowPage(PageCount());
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace report
