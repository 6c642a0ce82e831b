#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "platform/login/modEncryption.h"
#include "platform/report/Printing.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserSettings.h"
#include "server/Server.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"

#include <QApplication>

namespace {

// A failure that reaches the top of a user command is shown in a message box and the
// program goes on: an exception must never leave an event handler.
class CashierApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &) {
            CommandGuard::ShowCurrentError();
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    CashierApplication app(argc, argv);
    QApplication::setApplicationName(settings::ApplicationTitle());
    server::Install();
    // The demo folder's passwords are scrambled with the demo data's own values.
    modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
    RegisterScreens();
    // Where printing goes: the installation's PDF folder or file (users without a
    // printer), else its default printer, else the system's.
    report::SetPrintToPdfSetting([] {
        return settings::InstallationSettings::Load().Value(QStringLiteral("Printing/PrintToPdf"));
    });
    report::SetInstallationPrinterSetting([] {
        return settings::InstallationSettings::Load().Value(QStringLiteral("Printing/Printer"));
    });

    int code = 0;
    {
        frmMainCashier window;
        if (window.Load())
            code = app.exec();
    }
    ResetState();
    return code;
}
