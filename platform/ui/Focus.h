#pragma once

// Focus behaviours of the screens: validation when the focus moves, got-focus and
// lost-focus handlers, the focus colour and the queued Tab.

#include "Display.h"

#include <QColor>
#include <functional>
#include <initializer_list>

class QWidget;

namespace ui {

// --- Validation when the focus moves -------------------------------------------------
//
// A control's validate handler runs when the focus is about to move from the control to
// another control of the same form that causes validation: by Tab or Shift+Tab, a click,
// an Alt+letter key, a queued Tab or setFocus() in code. Setting Cancel keeps the focus
// in the control: the other control does not get the focus (its got-focus handler does not
// run) and the click on it is not delivered.
//
//   ui::OnValidate(txtTransCode, [this](bool &Cancel) { txtTransCode_Validate(Cancel); });
//
// On a composite control (a grid control) the handler runs when the focus leaves the
// control as a whole. The handler may show message boxes and modal dialogs (a look-up);
// a click that moved the focus is then not delivered either, as the dialog took it. Focus
// moves made while a handler runs are not validated themselves. A control has one handler;
// a later OnValidate replaces it.
using ValidateHandler = std::function<void(bool &Cancel)>;
void OnValidate(QWidget *control, ValidateHandler handler);

// Whether moving the focus to the control runs the validation of the control being left;
// true unless set. Buttons that only dismiss a form ("Cancel", "Close") do not cause
// validation. The setting of a container holds for the controls inside it.
void SetCausesValidation(QWidget *control, bool causes);
bool CausesValidation(const QWidget *control);

// --- Got focus and lost focus --------------------------------------------------------
//
// Run when the focus moves into or out of the control within its form (for a composite
// control: into or out of it as a whole). Switching to another window and back, or a
// message box over the form, is no move.
void OnGotFocus(QWidget *control, std::function<void()> handler);
void OnLostFocus(QWidget *control, std::function<void()> handler);
// Drops the validate, focus and key handlers of the control. A
// composite control calls it from its destructor, so focus moves while Qt tears the
// window down never reach handlers of a half-destroyed object.
void ForgetHandlers(QWidget *control);

// The focus colour: the field's background turns `color` when it gets the focus and the
// window background colour when it loses it.
void UseFocusColor(QWidget *field, const QColor &color = Color(FocusBackColor));
void UseFocusColor(std::initializer_list<QWidget *> fields,
                   const QColor &color = Color(FocusBackColor));

// --- Queued Tab ----------------------------------------------------------------------
//
// Queues a Tab (Shift+Tab) keystroke for the focused control. It is delivered once the
// event being handled is done (an Enter that queued it still reaches the field first),
// moves the focus as the keyboard does and so runs the validation of the control it
// leaves. A keystroke still queued when a message box or a modal dialog appears is
// dropped, as the box takes it.
void SendTab();
void SendShiftTab();

// The action of a "..." button: gives the field the focus when it is visible and enabled,
// then queues one Tab, so that leaving the field runs its validation (the look-up).
void FocusAndSendTab(QWidget *field);

} // namespace ui
