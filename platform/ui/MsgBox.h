#pragma once

// Message boxes, input boxes and modal dialogs. Every box is modal; a box whose title is
// not given carries the application's title ("Cashier System"). Tests answer them with
// ui::testing::UiScript (platform/ui/testing/UiScript.h); under CTest a box or dialog shown
// without a script stops the test at once rather than waiting for a user.

#include <QList>
#include <QString>

class QDialog;
class QWidget;

namespace ui {

// The button the user pressed.
enum class Answer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

// The buttons, icon and default button of a message box, combined with "|":
//
//   if (ui::MsgBox("Do you want to ignore the data entry made on the screen? ...",
//                  ui::YesNo | ui::Question | ui::DefaultButton2) != ui::Answer::Yes)
//       return;
enum MsgBoxStyle : int {
    // Buttons, from left to right (OK alone unless given)
    OKOnly = 0x000,
    OKCancel = 0x001,
    AbortRetryIgnore = 0x002,
    YesNoCancel = 0x003,
    YesNo = 0x004,
    RetryCancel = 0x005,
    // Icon (none unless given)
    NoIcon = 0x000,
    Critical = 0x010, // also called the stop icon
    Question = 0x020,
    Exclamation = 0x030, // also called the warning icon
    Warning = Exclamation,
    Information = 0x040,
    // Default button (Enter), counted from the left: the first unless given
    DefaultButton1 = 0x000,
    DefaultButton2 = 0x100,
    DefaultButton3 = 0x200,
};

// Shows a message box and returns the button pressed. Escape answers Cancel where the box
// has a Cancel button.
Answer MsgBox(const QString &prompt, int style = OKOnly, const QString &title = QString());

// Shows a text-input box filled with defaultText; returns the text typed, or "" when the
// user cancels.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());

// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected) once it
// has closed; the caller then reads the dialog's properties. Use this rather than exec():
// the pointer shows as an arrow over the dialog even under an Hourglass, and keys queued
// before (SendTab) are dropped, as the dialog takes them.
int ShowModal(QDialog *dialog);
// The window a dialog opened now belongs to, so that it stays in front of it: the modal
// dialog in front, else the window the cashier is in (the one the last closed dialog gave
// the keys back to, even before the window manager has activated it); nullptr when none.
QWidget *DialogOwner();

// The parts of a style.
MsgBoxStyle ButtonsOf(int style);
QList<Answer> AnswersOf(MsgBoxStyle buttons); // the buttons, from left to right
MsgBoxStyle IconOf(int style);
// The answer of the default button; the first button when the style names a button the
// box does not have.
Answer DefaultAnswerOf(int style);

const char *AnswerName(Answer answer);

} // namespace ui
