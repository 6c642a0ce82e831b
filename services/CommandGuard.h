#pragma once

// The guard around a user command (a menu item, a toolbar button, a button's click): a
// failure that reaches the top of the command is shown to the user in a message box with
// the error's text, and the program goes on. An exception must never leave a Qt slot.
//
//   connect(mnuListOfPayments, &QAction::triggered, this,
//           [this] { CommandGuard::Run([this] { mnuListOfPayments_Click(); }); });

#include <QString>
#include <exception>
#include <functional>

namespace CommandGuard {

// Runs the command; false when it failed (the message has been shown).
bool Run(const std::function<void()> &command);
// The message for a failure: a report error's or database error's own text (with the
// database error's number and source), else the exception's text.
QString ErrorText(const std::exception &error);
// What could not be done (a sentence), then the failure's message on a line of its own.
QString ErrorText(const QString &what, const std::exception &error);
// Shows the message for the exception being handled (call it inside a catch block).
void ShowCurrentError();

} // namespace CommandGuard
