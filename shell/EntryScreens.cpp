/*
 * Picks, opens and closes the payment-entry screens by their registry names. The mode is read
 * afresh at each opening, so a mode changed in the meantime decides which screen comes back.
 */
#include "EntryScreens.h"

#include "MainWindow.h"
#include "RuntimeState.h"
#include "ScreenRegistry.h"

namespace shell {

QString PaymentEntryScreen()
{
    return State().ActivateCashierSeqORNumber == 1 ? QStringLiteral("frmDataEntryNew")
                                                   : QStringLiteral("frmDataEntry");
}

void OpenPaymentEntryScreen()
{
    ScreenRegistry::Instance().ShowModeless(PaymentEntryScreen(), MainWidget());
}

void CloseEntryScreens(bool temporaryReceiptToo)
{
    ScreenRegistry &screens = ScreenRegistry::Instance();
    screens.Close(QStringLiteral("frmDataEntry"));
    screens.Close(QStringLiteral("frmDataEntryNew"));
    if (temporaryReceiptToo)
        screens.Close(QStringLiteral("frmTemporaryReceipt"));
}

void UpdateCashierSettings()
{
    // Tested before anything is closed, so without a main window the open entry screens stay.
    MainWindow *main = Main();
    if (!main)
        return;
    CloseEntryScreens(true);
    if (main->ShowCashierSettings())
        OpenPaymentEntryScreen();
}

} // namespace shell
