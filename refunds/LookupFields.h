#pragma once

#include <QString>
#include <exception>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A look-up's fields on a page: the number the cashier types (a code field), its "..."
// button, and the details the look-up fills, which only it changes.
namespace lookupfields {

QLineEdit *Field(QWidget *parent, const char *name, int maxLength = 150);
// The "..." button takes no focus: leaving the number's field would run the look-up again.
QPushButton *LookupButton(QWidget *parent, const char *name);
// Each field under its label, the first one the typed number, the others read-only; the
// rows go down `perColumn` lines, then on in the next column.
void AddRows(QGridLayout *grid, const QList<std::pair<const char *, QLineEdit *>> &rows,
             int perColumn);
// The number's keys, and its look-up on leaving it with text in it: a look-up that takes
// nothing keeps the focus there.
void LookUpOnLeaving(QLineEdit *number, std::function<bool()> lookUp);
// A failed database command, as every one is shown.
void ShowDatabaseError(const std::exception &e);

} // namespace lookupfields
