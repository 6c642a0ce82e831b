#pragma once

// The keys of a window shown inside the main window.

class QTabWidget;
class QWidget;

namespace ui {

// A window shown inside the main window (a child window with buttons, tabs or a menu bar of
// its own): Alt and a letter typed in it presses its own visible button of that mnemonic,
// else opens its own menu of it, before the main window's menu bar takes the key. Keys no
// control of the window claims still reach the main window's menus.
void UseOwnMnemonics(QWidget *window);

// Ctrl+PgDn and Ctrl+PgUp, anywhere in the tab widget, turn to the next and the previous
// page (round the ends), the focus on the page's first control.
void PageKeys(QTabWidget *tabs);

} // namespace ui
