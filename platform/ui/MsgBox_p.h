#pragma once

// The real message box behind MsgBox, for the tests that look at its layout.

#include "Seam.h"

#include <QMessageBox>
#include <memory>

namespace ui::detail {

// The box MsgBox shows for `box`: its buttons, default button and icon, and wide enough
// for the whole title beside the title bar's buttons (within the screen).
std::unique_ptr<QMessageBox> NewMessageBox(const ShownBox &box, QWidget *owner);

} // namespace ui::detail
