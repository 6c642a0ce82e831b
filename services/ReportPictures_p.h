#pragma once

// What the report viewer windows share (internal to the library): the small pictures of
// the export panel and the "Options" menu.

#include <QPixmap>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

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

} // namespace services::detail
