#pragma once

// A read-only grid of text cells as the entry and list screens keep their lines in: row 0
// (FixedRows) holds the headers, column 0 (FixedCols) the row marks; both are drawn grey.
// Rows and columns are numbered as the host sees them, fixed ones included. Widths are in
// twips; 0 hides a column and DefaultWidth gives it the grid's own width again. Members
// called from code raise no event.

#include "platform/ui/IGridCells.h"

#include <QColor>
#include <QTableWidget>

class FlexGrid : public QTableWidget, public IGridCells
{
    Q_OBJECT

public:
    static constexpr int DefaultWidth = -1;
    // The grid's own column width, in twips (64 pixels).
    static constexpr int DefaultTwips = 960;

    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const override;
    void SetRows(int value);
    int Cols() const;
    void SetCols(int value);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int value);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int value);

    QString GetText(int row, int col) const override;
    void SetText(int row, int col, const QString &text);

    int ColWidth(int col) const; // twips; 0 when hidden
    void SetColWidth(int col, int twips);

    // The current cell; -1 when the grid has no rows.
    int Row() const override;
    void SetRow(int value);
    int Col() const;
    void SetCol(int value);

    // Empties every cell and its colours; the rows and columns stay.
    void Clear();
    // A row whose cells are the tab-separated parts of the text, at the end or at `index`.
    void AddItem(const QString &text, int index = -1);
    // Removes the row; the rows below move up.
    void RemoveItem(int row);

    QColor CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, const QColor &color);
    bool CellFontBold(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);

private:
    QTableWidgetItem *cell(int row, int col);
    void paintFixed();
    void paintFixedCell(int row, int col);

    QList<int> m_twips; // each column's width as set
    int m_fixedRows = 1;
    int m_fixedCols = 1;
};
