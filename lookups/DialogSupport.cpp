/*
 * Gives the dialogs a common error box, window frame, position and Enter-key behaviour. The
 * functions keep no state of their own and act on the widgets passed in, but the frame set-up
 * depends on the dialog's layout being in place.
 */
#include "DialogSupport.h"

#include "services/CommandGuard.h"

#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QDialog>
#include <QLayout>

namespace lookups::detail {

void ShowDatabaseError(const QString &what, const db::DbError &error)
{
    ui::MsgBox(CommandGuard::ErrorText(what, error), ui::OKOnly | ui::Critical);
}

void SetFixedDialogFrame(QDialog *dialog, bool controlBox)
{
    // CustomizeWindowHint drops the default title-bar hints, so just the ones listed here apply.
    // Setting window flags hides a visible window, so this belongs before the dialog is shown.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    // The size is fixed through the layout; a dialog that gets its layout after this call stays
    // resizable.
    if (dialog->layout())
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CenterOnOwner(QWidget *window)
{
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        ui::CenterOnScreen(window);
        return;
    }
    const QRect frame = window->frameGeometry();
    // A 400 by 300 frame over an owner centred at (800, 500) is moved to (600, 350).
    window->move(owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void EnterMovesOn(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        ui::OnKeyPress(control, [](int &KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                ui::SendTab();
            }
        });
}

} // namespace lookups::detail
