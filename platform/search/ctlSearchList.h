#pragma once

#include <QList>
#include <QStringList>
#include <QTableView>


namespace db {
class Recordset;
}

// The list of a pick-list dialog: read-only rows of text under bold column headers, one
// current row, picked with Enter or a double-click. A search box beside it can forward
// its arrow keys (MoveCurrent) so the user types and moves without leaving the box.
class ctlSearchList : public QTableView
{
    Q_OBJECT

public:
    explicit ctlSearchList(QWidget *parent = nullptr);

    // Replaces the columns and rows; the first row becomes current.
    void SetRows(const QStringList &headers, const QList<QStringList> &rows);
    // The record set's columns in their order, the field names as headers.
    void SetRecordset(const db::Recordset &recordset);
    void Clear();
    // Widths in pixels, from the first column; further columns keep theirs.
    void SetColumnWidths(const QList<int> &widths);
    // A narrow blank column before the first, of this width in pixels (0: none).
    void SetFixedColumnWidth(int width);

    int RowCount() const;
    int ColumnCount() const;
    QString Text(int row, int column) const;
    QString HeaderText(int column) const;
    QStringList HeaderTexts() const;

    // -1 when the list is empty.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Moves the current row by delta rows, staying within the list.
    void MoveCurrent(int delta);
    // Rows one page of the list shows.
    int PageRows() const;
    // The row shown at the top of the list; -1 when the list is empty.
    int TopRow() const;

signals:
    void CurrentRowChanged(int row);
    // Enter, or a double-click on a row.
    void RowPicked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Model;
    Model *m_model;
};
