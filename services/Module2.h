#pragma once

// Grid and window aids, the key filter for typed text and the file check.

#include "platform/ui/IGridCells.h"

#include <QString>

class QTableWidget;
class QWidget;

namespace Module2 {

// True when a row from firstRow on, other than the current row, holds the text in the
// column (both compared without leading and trailing blanks).
bool GridHasDuplicate(const IGridCells &grid, int column, const QString &text, int firstRow);
// Colours the grid's current cell as focused (tooltip background) or not (window background).
void SetGridCellColor(QTableWidget *grid, bool focused);
// Centres the window across the screen, near its top.
void CenterFormTop(QWidget *window);
// Letters become upper case and an apostrophe a backtick; other codes pass unchanged.
qint16 UpperCaseKey(qint16 keyAscii);
bool FileExists(const QString &path);

} // namespace Module2
