#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The application style's standard picture, looked up when it is first drawn or measured:
// looking pictures up in the icon theme is a good part of start-up, and a window's toolbar
// is not drawn before the window shows.
QIcon StandardIcon(QStyle::StandardPixmap picture);

} // namespace ui
