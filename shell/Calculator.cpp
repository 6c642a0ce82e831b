/*
 * Finds a calculator program and starts it detached. A program named in the installation settings
 * is used alone; the names in Known are tried, in order, only when that setting is empty. The
 * start goes through the replaceable StartProgram, and a failure to find or start the program ends
 * in a message box.
 */
#include "Calculator.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace shell {

std::function<bool(const QString &, const QStringList &)> StartProgram
        = [](const QString &program, const QStringList &arguments) {
              return QProcess::startDetached(program, arguments);
          };

namespace {

// No calculator program is common to every desktop: the usual ones, in the order they are
// looked for, with the option that starts each iconified where it has one.
struct Calculator
{
    const char *program;
    const char *minimised;
};
constexpr Calculator Known[] = {
        {"gnome-calculator", nullptr},
        {"kcalc", nullptr},
        {"galculator", nullptr},
        {"xcalc", "-iconic"},
};

// Compares the bare file name, because the caller passes a full path: "/usr/bin/xcalc" becomes
// "xcalc" and gives "-iconic", while "kcalc" or an unlisted program gives an empty list.
QStringList argumentsFor(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    for (const Calculator &c : Known)
        if (name == QLatin1String(c.program) && c.minimised)
            return {QLatin1String(c.minimised)};
    return {};
}

} // namespace

void StartCalculator()
{
    const QString configured = settings::InstallationSettings::Load()
                                       .Value(QStringLiteral("Programs/Calculator"))
                                       .trimmed();
    QString program;
    if (!configured.isEmpty()) {
        // Accepts a bare name, looked up in PATH, or an absolute path. A configured program that
        // is missing ends the call here and does not fall back to Known.
        program = QStandardPaths::findExecutable(configured);
        if (program.isEmpty()) {
            ui::MsgBox(QStringLiteral("The calculator program \"%1\" of the installation settings "
                                      "was not found.")
                               .arg(configured),
                       ui::OKOnly | ui::Exclamation, settings::ApplicationTitle());
            return;
        }
    } else {
        for (const Calculator &c : Known) {
            program = QStandardPaths::findExecutable(QLatin1String(c.program));
            if (!program.isEmpty())
                break;
        }
        // Still empty only when the loop ran through without a match.
        if (program.isEmpty()) {
            ui::MsgBox(QStringLiteral("No calculator program is installed."),
                       ui::OKOnly | ui::Information, settings::ApplicationTitle());
            return;
        }
    }
    if (!StartProgram(program, argumentsFor(program)))
        ui::MsgBox(
                QStringLiteral("The calculator program \"%1\" could not be started.").arg(program),
                ui::OKOnly | ui::Exclamation, settings::ApplicationTitle());
}

} // namespace shell
