/*
 * Opens the detailed cancellation screen after two checks, the user's right "S" and then the
 * password dialog; failing either one ends in a message.
 */
#include "IndividualAdjustment.h"

#include "app/frmPassword.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

void RunIndividualAdjustment(QWidget *owner)
{
    const RuntimeState &st = State();
    if (!st.CurrentUser || !st.CurrentUser->Have_Rights(QStringLiteral("S"))) {
        ui::MsgBox(
                QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"),
                ui::OKOnly | ui::Information);
        return;
    }
    ScreenRegistry &screens = ScreenRegistry::Instance();
    const QString adjustment = QStringLiteral("frmORDetailedCancellation");
    // Closed before the password is asked for, so a refusal leaves no earlier adjustment screen
    // open.
    if (screens.IsShown(adjustment))
        screens.Close(adjustment);

    // Stays false unless the password dialog itself reports success, so a screen of another type
    // counts as a refusal.
    bool okCharge = false;
    screens.ShowModal(QStringLiteral("frmPassword"), owner, {}, [&okCharge](QWidget *screen) {
        if (auto *dialog = qobject_cast<frmPassword *>(screen))
            okCharge = dialog->OKCharge();
    });
    if (okCharge)
        screens.ShowModeless(adjustment, owner);
    else
        ui::MsgBox(QStringLiteral("You are not allowed to perform Individual OR Adjustment."),
                   ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"));
}
