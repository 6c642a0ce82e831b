/*
 * Draws the small pictures for the report viewer windows, builds their menu and loads a report
 * into a viewer. The pictures are painted in code, so no image files are needed. MakeViewerMenu
 * only creates the actions; the window must connect them to do something. LoadViewer sets the
 * source and the layout before it prints or shows.
 */
#include "ReportPictures_p.h"

#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace services::detail {

namespace {

// A sheet of paper with a folded corner, the base of every picture.
void drawSheet(QPainter &p)
{
    // The pen and white brush stay set on return, so callers choose their own pen afterwards.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    const QPoint outline[] = {{6, 2}, {20, 2}, {26, 8}, {26, 29}, {6, 29}};
    p.drawPolygon(outline, 5);
    p.drawLine(20, 2, 20, 8);
    p.drawLine(20, 8, 26, 8);
}

} // namespace

QPixmap PictureOf(ReportPicture picture)
{
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (picture) {
    case ReportPicture::Excel:
        drawSheet(p);
        p.setPen(QPen(QColor(0, 128, 0), 1));
        for (int y = 12; y <= 26; y += 4)
            p.drawLine(9, y, 23, y);
        for (int x = 9; x <= 23; x += 7)
            p.drawLine(x, 12, x, 26);
        break;
    case ReportPicture::RichText:
        drawSheet(p);
        p.setPen(QPen(QColor(0, 0, 160), 1));
        // Lines at y 11, 17 and 23 are long and those at 14, 20 and 26 short, like ragged text.
        for (int y = 11; y <= 26; y += 3)
            p.drawLine(9, y, y % 2 ? 23 : 19, y);
        break;
    case ReportPicture::Print:
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(Qt::white);
        // Order matters: the body covers the lower edge of this sheet, and the sheet coming out is
        // painted over the body.
        p.drawRect(9, 3, 14, 10); // paper in
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(3, 12, 26, 11, 2, 2); // body
        p.setBrush(Qt::white);
        p.drawRect(8, 20, 16, 9); // paper out
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(24, 15, 2, 2);
        break;
    }
    return pixmap;
}

ViewerMenu MakeViewerMenu(QWidget *window)
{
    ViewerMenu m;
    m.Bar = new QMenuBar(window);
    m.Bar->setObjectName(QStringLiteral("menuBar"));
    m.Options = m.Bar->addMenu(QStringLiteral("Options"));
    m.Options->setObjectName(QStringLiteral("mnuOptions"));
    m.Exit = m.Options->addAction(QStringLiteral("Exit"));
    m.Exit->setObjectName(QStringLiteral("mnuExit"));
    m.Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m.ViewDetails = m.Options->addAction(QStringLiteral("View OR in detailed format"));
    m.ViewDetails->setObjectName(QStringLiteral("mnuViewDetails"));
    m.ViewDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Several viewers can be open: each one's shortcuts act on itself.
    for (QAction *a : {m.Exit, m.ViewDetails}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut context refers to the widgets an action is added to, so the window itself
        // must have both actions, not just the menu.
        window->addAction(a);
    }
    return m;
}

void LoadViewer(report::ReportViewer &viewer, std::shared_ptr<report::Report> source,
                bool showGroupTree, bool directPrint)
{
    viewer.SetReportSource(std::move(source));
    viewer.SetZoom(report::ReportViewer::PageWidth);
    viewer.SetEnableGroupTree(showGroupTree);
    viewer.SetDisplayGroupTree(showGroupTree);
    // Direct print goes without ViewReport.
    if (directPrint)
        viewer.PrintReport();
    else
        viewer.ViewReport();
}

} // namespace services::detail
