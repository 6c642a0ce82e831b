#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "app/state/RuntimeState.h"
#include "platform/settings/UserSettings.h"
#include "server/Server.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(settings::ApplicationTitle());
    server::Install();
    RegisterScreens();

    int code = 0;
    {
        frmMainCashier window;
        if (window.Load())
            code = app.exec();
    }
    ResetState();
    return code;
}
