/*
 * Turns exceptions from a user command into one message box. Run calls the command and, on a
 * throw, hands over to ShowCurrentError, which rethrows to learn the type and gets the text from
 * ErrorText.
 */
#include "CommandGuard.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MsgBox.h"

namespace CommandGuard {

QString ErrorText(const std::exception &error)
{
    // The specific types are tried before what().
    if (const auto *e = dynamic_cast<const report::ReportError *>(&error))
        return e->Description();
    if (const auto *e = dynamic_cast<const db::DbError *>(&error))
        return e->Text();
    const QString text = QString::fromLocal8Bit(error.what());
    return text.isEmpty() ? QStringLiteral("The command failed.") : text;
}

QString ErrorText(const QString &what, const std::exception &error)
{
    return what + QLatin1Char('\n') + ErrorText(error);
}

void ShowCurrentError()
{
    // A bare throw needs an exception in flight; without one the program terminates.
    try {
        throw;
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e), ui::OKOnly | ui::Critical);
    } catch (...) {
        ui::MsgBox(QStringLiteral("The command failed."), ui::OKOnly | ui::Critical);
    }
}

bool Run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (...) {
        ShowCurrentError();
        return false;
    }
}

} // namespace CommandGuard
