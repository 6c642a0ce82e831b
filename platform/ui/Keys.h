#pragma once

// Keyboard behaviours of the screens: Enter and Escape, key preview, key handlers.

#include <Qt>
#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

// Makes a form take Enter and Escape as the screens expect rather than as Qt's dialogs
// do: Escape closes nothing and Enter presses no button unless the form binds them
// (SetCancelButton, SetDefaultButton, or its own key handlers), and Enter on a focused
// push button presses that button. Call once in the form's constructor.
void SetUpForm(QWidget *form);

// Enter presses the default button, unless the focus is on another push button. Escape
// presses the cancel button. Both set the form up (SetUpForm).
void SetDefaultButton(QWidget *form, QAbstractButton *button);
void SetCancelButton(QWidget *form, QAbstractButton *button);

// Key handlers. On a form, a handler sees every key typed into any of its controls before
// the control does (key preview); on a control, it sees the keys typed into it. The form's
// handlers run first, then the control's, then the control itself gets what is left.
//
//  - KeyDown: every key pressed, as a Qt::Key code, with the modifiers held. Setting
//    KeyCode to 0 consumes the key.
//  - KeyPress: every character typed, as its character code (Enter 13, Escape 27,
//    Backspace 8). Setting KeyAscii to 0 discards it; another code types that character
//    in its place.
//
// Tab and Shift+Tab move the focus and reach no handler. Example, a form-wide key filter:
//
//   ui::OnKeyPress(this, [this](int &KeyAscii) {
//       if (KeyAscii == 13) ui::SendTab();             // Enter still reaches the field
//       else if (KeyAscii == '\'') KeyAscii = 0;       // apostrophes are discarded
//       else KeyAscii = ui::UpperCaseKey(KeyAscii);
//   });
using KeyDownHandler = std::function<void(int &KeyCode, Qt::KeyboardModifiers Shift)>;
using KeyPressHandler = std::function<void(int &KeyAscii)>;
void OnKeyDown(QWidget *formOrControl, KeyDownHandler handler);
void OnKeyPress(QWidget *formOrControl, KeyPressHandler handler);

// The character code in upper case (letters only; other codes unchanged).
int UpperCaseKey(int KeyAscii);

// Enter in a field moves to the next field: Enter queues a Tab and still reaches the
// field. Enter on a push button presses it instead.
void EnterMovesToNextField(QWidget *form);

// Letters typed into the field become upper case.
void UpperCaseField(QWidget *field);

// A code field: Enter moves on, an apostrophe is dropped, letters become upper case.
void CodeField(QWidget *field);

} // namespace ui
