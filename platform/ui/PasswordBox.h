#pragma once

class QLineEdit;

namespace ui {

// A password box: every typed character is drawn as a bullet, whatever the style or the
// fonts installed.
void UsePasswordEcho(QLineEdit *box);

// After a refused entry: the box takes the focus with its text selected, so the next
// typing replaces the refused text instead of adding to it.
void FocusForRetyping(QLineEdit *box);

} // namespace ui
