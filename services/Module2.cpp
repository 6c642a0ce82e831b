/*
 * Helps with grids, window placement and typed keys. The functions are independent of one another
 * and keep no state; each works on the grid, window or key code it is given.
 */
#include "Module2.h"

#include "platform/db/TextForms.h"
#include "platform/files/Path.h"
#include "platform/ui/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

namespace Module2 {

bool GridHasDuplicate(const IGridCells &grid, int column, const QString &text, int firstRow)
{
    const QString wanted = db::TrimBlanks(text);
    const int current = grid.Row();
    for (int row = firstRow; row <= grid.Rows() - 1; ++row) {
        // The row being entered would otherwise match itself. Blank text matches a blank cell in
        // another row.
        if (row == current)
            continue;
        if (db::TrimBlanks(grid.GetText(row, column)) == wanted)
            return true;
    }
    return false;
}

void SetGridCellColor(QTableWidget *grid, bool focused)
{
    if (!grid || grid->rowCount() <= 0)
        return;
    const int row = grid->currentRow();
    const int col = grid->currentColumn();
    if (row < 0 || col < 0)
        return;
    QTableWidgetItem *cell = grid->item(row, col);
    // A table cell has no item until one is set; setItem gives the new one to the grid.
    if (!cell) {
        cell = new QTableWidgetItem;
        grid->setItem(row, col, cell);
    }
    cell->setBackground(
            ui::Color(focused ? ui::SystemTooltipBackground : ui::SystemWindowBackground));
    cell->setForeground(ui::Color(ui::SystemWindowText));
}

void CenterFormTop(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int width = window->frameGeometry().width();
    // The screen's own origin is added, so a second monitor works: 1920 wide at x 1920 with an 800
    // wide window gives x 2480.
    window->move(area.x() + (area.width() - width) / 2, area.y() + ui::TwipsToPixels(150));
}

qint16 UpperCaseKey(qint16 keyAscii)
{
    // 'a' (97) becomes 65; accented letters are outside the range.
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return qint16(keyAscii - ('a' - 'A'));
    if (keyAscii == '\'')
        return qint16('`');
    return keyAscii;
}

bool FileExists(const QString &path)
{
    // Paths are written Windows style ("\" separators, any letter case).
    return files::FileExists(path);
}

} // namespace Module2
