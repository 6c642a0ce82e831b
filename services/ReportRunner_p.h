#pragma once

// Where the report windows go (internal to the library).

class QMdiArea;
class QWidget;

namespace services::detail {

// The main window (the top-level widget named "frmMainCashier"); null when none is up.
QWidget *MainWindow();
// Its multiple-document area; null when there is no main window.
QMdiArea *MainMdiArea();
// The owner of a modal window: the main window, else the active window.
QWidget *ModalOwner();

} // namespace services::detail
