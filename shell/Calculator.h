#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

// The menu's "&Calculator" and the entry screens' F3: starts the desktop's calculator
// program without waiting for it, minimised where the program has an option for it. The
// installation names the program (Programs/Calculator), else the first of the usual ones
// that is installed. A program that is missing or does not start is reported.
void StartCalculator();

// Starts a program of the desktop without waiting for it; false when it could not be
// started. Tests replace it.
extern std::function<bool(const QString &program, const QStringList &arguments)> StartProgram;

} // namespace shell
