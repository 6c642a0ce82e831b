/*
 * Keeps one unowned pointer to the registered main window and derives the owners of modal screens
 * from it, with fallbacks when none is registered.
 */
#include "MainWindow.h"

#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QWidget>

namespace shell {

namespace {
MainWindow *g_main = nullptr;
}

MainWindow *Main()
{
    return g_main;
}

void RegisterMainWindow(MainWindow *window)
{
    g_main = window;
}

void UnregisterMainWindow(MainWindow *window)
{
    // A window that was already replaced must not clear the registration of its successor.
    if (g_main == window)
        g_main = nullptr;
}

QWidget *MainWidget()
{
    return g_main ? g_main->Window() : nullptr;
}

QMdiArea *MainMdiArea()
{
    return g_main ? g_main->MdiArea() : nullptr;
}

QWidget *ModalOwner()
{
    if (QWidget *main = MainWidget())
        return main;
    return QApplication::activeWindow();
}

QWidget *ActiveOwner()
{
    if (QWidget *window = ui::DialogOwner())
        return window;
    return ModalOwner();
}

} // namespace shell
