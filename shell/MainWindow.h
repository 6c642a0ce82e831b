#pragma once

// What the screens need of the program's main window, without including it: the signed-in
// user's rights, applying a rights row again, the area the child windows go into, the
// owner of modal screens and the cashier settings dialog. The main window registers itself while it
// exists; before that, and in tests that do not register a stand-in, there is none.

#include <QString>

class QMdiArea;
class QWidget;

namespace shell {

class MainWindow
{
public:
    virtual ~MainWindow() = default;

    // The user rights text of the signed-in user ("S" = supervisor).
    virtual QString CurrentUserRights() const = 0;
    // Enables and disables the menu items and toolbar buttons by the user's rights row of
    // the form type ("1" = cashier).
    virtual void ApplyUserRights(const QString &employeeCode, const QString &formType) = 0;
    // The multiple-document area the child windows go into.
    virtual QMdiArea *MdiArea() const = 0;
    // The window that owns modal screens and boxes.
    virtual QWidget *Window() = 0;
    // The cashier settings dialog, modally; true when the cashier completed it.
    virtual bool ShowCashierSettings() = 0;
};

// The registered main window, else nullptr.
MainWindow *Main();
// Registers the main window; the last one registered holds.
void RegisterMainWindow(MainWindow *window);
// Forgets the window when it is the registered one (its destructor calls this).
void UnregisterMainWindow(MainWindow *window);

// The main window as a widget, else nullptr.
QWidget *MainWidget();
// The main window's MDI area, else nullptr.
QMdiArea *MainMdiArea();
// The owner of a modal screen: the main window, else the active window.
QWidget *ModalOwner();
// The owner of a list a screen opens for its field: the window the cashier is in, so the
// list stays in front of it; else ModalOwner().
QWidget *ActiveOwner();

} // namespace shell
