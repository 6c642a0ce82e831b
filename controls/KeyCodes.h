#pragma once

// Key, button and shift codes in the form the controls' events carry them: key codes
// name the physical key (48 to 57 the top-row digits whatever Shift does, 96 to 105 the
// number pad digits), buttons are 1 left, 2 right, 4 middle, shift is 1 Shift, 2 Ctrl,
// 4 Alt.

#include <Qt>
#include <QtGlobal>

class QKeyEvent;

namespace keycodes {

qint16 KeyCode(const QKeyEvent *event);
qint16 ShiftState(Qt::KeyboardModifiers modifiers);
qint16 MouseButton(Qt::MouseButton button);
qint16 MouseButtons(Qt::MouseButtons buttons);

} // namespace keycodes
