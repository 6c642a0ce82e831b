#pragma once

// A read-only grid of text cells as the entry and list screens keep their lines in: row 0
// (FixedRows) holds the headers, column 0 (FixedCols) the row marks; both are drawn grey.
// Rows and columns are numbered as the host sees them, fixed ones included. Widths are in
// twips; 0 hides a column and DefaultWidth gives it the grid's own width again. Members
// called from code raise no event, but for EnterCell and LeaveCell, which follow every
// change of the current cell.

#include "platform/db/Recordset.h"
#include "platform/ui/IGridCells.h"

#include <QColor>
#include <QPixmap>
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
    // The colours the selected cells are drawn in; invalid is the system's.
    QColor BackColorSel() const;
    void SetBackColorSel(const QColor &color);
    QColor ForeColorSel() const;
    void SetForeColorSel(const QColor &color);
    bool CellFontBold(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);

    // "<RefNum |^Amount|>Total": the header texts of row 0 from column 0 on, separated by
    // "|", each with its column's alignment ("<" left, "^" centre, ">" right). The grid
    // gets at least as many columns as the string names.
    void SetFormatString(const QString &format);
    QString FormatString() const { return m_formatString; }
    Qt::Alignment ColAlignment(int col) const;
    void SetColAlignment(int col, Qt::Alignment alignment);

    // Off, the grid stops painting until it is turned on again (for long fills).
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);

    // The records as rows: row 0 the field names from column FixedCols() on, then one row
    // per record of the field texts; the fixed column stays empty. The current cell is
    // the first data cell when there is a record.
    void FillFromRecordset(db::Recordset rs);

    // --- Cell pictures, the selection's end row and the right mouse button ---
    // A picture drawn in the cell beside its text; a null picture removes it.
    void SetCellPicture(int row, int col, const QPixmap &picture);
    bool HasCellPicture(int row, int col) const;
    // The row at the other end of the selection from Row(): the selected row of a
    // one-row selection, Row() when nothing is selected.
    int RowSel() const;

    // ---- Cell geometry ----
    // The current cell's place, in pixels from the grid's own top-left corner (its frame
    // included), for an editor laid over the cell; 0 when there is no current cell.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

signals:
    // While LeaveCell runs, Row() and Col() still give the cell being left.
    void LeaveCell();
    void EnterCell();
    void DblClick();
    // The right mouse button went down over the grid, at this screen position.
    void RightMouseDown(const QPoint &globalPos);
    // Any mouse button went down over the grid, after the grid's own handling.
    void MouseDown(Qt::MouseButton button, const QPoint &globalPos);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void currentCellMoved(int row, int col, int previousRow, int previousCol);
    QTableWidgetItem *cell(int row, int col);
    QFont cellFont(const QTableWidgetItem *it) const;
    void paintFixed();
    void applyWidth(int col);
    void paintFixedCell(int row, int col);
    QRect currentCellRect() const;

    QList<int> m_twips; // each column's width as set
    QList<Qt::Alignment> m_align; // each column's alignment; none set is the default
    QString m_formatString;
    bool m_redraw = true;
    int m_leavingRow = -1; // the cell being left while LeaveCell runs
    int m_leavingCol = -1;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
};
