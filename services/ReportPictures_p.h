#pragma once

// What the report viewer windows share (internal to the library): the small pictures of
// the export panel, the "Options" menu and the loading of the report.

#include <QPixmap>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
namespace report {
class Report;
class ReportViewer;
} // namespace report

namespace services::detail {

enum class ReportPicture { Print, Excel, RichText };
QPixmap PictureOf(ReportPicture picture);

// The viewers' menu bar: "Options" with "Exit" (Ctrl+X) and "View OR in detailed format"
// (Ctrl+V); the shortcuts act on the window that owns them.
struct ViewerMenu
{
    QMenuBar *Bar = nullptr;
    QMenu *Options = nullptr;
    QAction *Exit = nullptr;
    QAction *ViewDetails = nullptr;
};
ViewerMenu MakeViewerMenu(QWidget *window);

// A viewer window's load: the report at page width, the group tree as asked, then printed
// (direct print) or shown.
void LoadViewer(report::ReportViewer &viewer, std::shared_ptr<report::Report> source,
                bool showGroupTree, bool directPrint);

} // namespace services::detail
