#include "DialogSupport.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace lookups::detail {

void ShowDatabaseError(const db::DbError &error)
{
    ui::MsgBox(QStringLiteral("The database reported error %1 (%2): %3")
                       .arg(error.Number())
                       .arg(error.Source(), error.Description()),
               ui::OKOnly | ui::Critical);
}

void SetFixedDialogFrame(QDialog *dialog, bool controlBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    if (dialog->layout())
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

void centerIn(QWidget *window, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

} // namespace

void CenterOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        centerIn(window, screen->availableGeometry());
}

void CenterOnOwner(QWidget *window)
{
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        centerIn(window, owner->frameGeometry());
    else
        CenterOnScreen(window);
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
