#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "app/state/RuntimeState.h"
#include "platform/report/Printing.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserSettings.h"
#include "server/Server.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(settings::ApplicationTitle());
    server::Install();
    RegisterScreens();
    // Where printing goes: the installation's PDF folder or file (users without a
    // printer), else its default printer, else the system's.
    report::SetPrintToPdfSetting(
            [] { return settings::InstallationSettings::Load().Value(QStringLiteral("Printing/PrintToPdf")); });
    report::SetInstallationPrinterSetting(
            [] { return settings::InstallationSettings::Load().Value(QStringLiteral("Printing/Printer")); });

    int code = 0;
    {
        frmMainCashier window;
        if (window.Load())
            code = app.exec();
    }
    ResetState();
    return code;
}
