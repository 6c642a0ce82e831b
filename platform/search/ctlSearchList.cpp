/*
 * Shows rows of text in a table view over a model that holds plain strings. SetRows is the one way
 * to change the contents: SetRecordset and Clear both end there, and it swaps the model's lists in
 * one reset, puts the widths back and makes the first row current. Moves of the current row, by
 * mouse, key or code, reach CurrentRowChanged through the selection model, while Enter and a
 * double-click emit RowPicked.
 */
#include "ctlSearchList.h"

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// The list's texts, replaced whole at each refill: one reset of the view, not a signal
// and an item per cell.
class ctlSearchList::Model final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Replace(const QStringList &headers, const QList<QStringList> &rows)
    {
        beginResetModel();
        m_headers = headers;
        m_rows = rows;
        endResetModel();
    }
    QString Text(int row, int column) const
    {
        // A row outside the list gives empty text, and value() does the same for a column past the
        // end of a short row.
        return row >= 0 && row < m_rows.size() ? m_rows[row].value(column) : QString();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table has no child rows, so a valid parent must report 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_headers.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return Text(index.row(), index.column());
    }
    // The rows' own header, when shown, is a blank column.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        return orientation == Qt::Horizontal ? m_headers.value(section) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
};

ctlSearchList::ctlSearchList(QWidget *parent)
    : QTableView(parent)
    , m_model(new Model(this))
{
    // setModel also creates the selection model, so it has to come before the connection to
    // currentRowChanged below.
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, which PageRows relies on when it divides the viewport by this
    // size.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                emit CurrentRowChanged(current.isValid() ? current.row() : -1);
            });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit RowPicked(index.row());
    });
}

void ctlSearchList::SetRows(const QStringList &headers, const QList<QStringList> &rows)
{
    // Keep the widths the caller set when only the rows change.
    QList<int> widths;
    // Widths are read before the reset, and only the number of columns is compared: new headers in
    // equal number inherit the old widths.
    const bool sameColumns = m_model->columnCount() == headers.size();
    if (sameColumns)
        for (int c = 0; c < headers.size(); ++c)
            widths << columnWidth(c);

    m_model->Replace(headers, rows);

    if (sameColumns)
        SetColumnWidths(widths);
    // The reset drops the current row without a signal. Selecting row 0 therefore counts as a
    // change and is announced even if row 0 was current before; with no rows, -1 has to be emitted
    // here.
    if (!rows.isEmpty())
        SetCurrentRow(0);
    else
        emit CurrentRowChanged(-1);
}

void ctlSearchList::SetRecordset(const db::Recordset &recordset)
{
    db::Recordset rs = recordset; // a copy: the caller's position stays where it was
    QList<QStringList> rows;
    // A closed or empty set skips the moves and reaches SetRows with no rows.
    if (rs.IsOpen() && rs.RowCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << rs.Fields(c).AsString();
            rows << cells;
        }
    }
    SetRows(rs.FieldNames(), rows);
}

void ctlSearchList::Clear()
{
    // Passing the present headers back keeps the column count, and with it the widths.
    SetRows(HeaderTexts(), {});
}

// With a header that needs 55 pixels, a width of 40 becomes 55, while 0 is passed on as 0. Surplus
// widths are ignored.
void ctlSearchList::SetColumnWidths(const QList<int> &widths)
{
    // The widths were drawn for another font: a column is never narrower than its header.
    for (int c = 0; c < widths.size() && c < m_model->columnCount(); ++c)
        setColumnWidth(c, widths[c] > 0 ? qMax(widths[c], horizontalHeader()->sectionSizeHint(c))
                                        : widths[c]);
}

void ctlSearchList::SetFixedColumnWidth(int width)
{
    // The row header serves as the blank column, so data columns keep their numbers.
    verticalHeader()->setVisible(width > 0);
    if (width <= 0)
        return;
    verticalHeader()->setFixedWidth(width);
}

int ctlSearchList::RowCount() const
{
    return m_model->rowCount();
}

int ctlSearchList::ColumnCount() const
{
    return m_model->columnCount();
}

QString ctlSearchList::Text(int row, int column) const
{
    return m_model->Text(row, column);
}

QString ctlSearchList::HeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal).toString();
}

QStringList ctlSearchList::HeaderTexts() const
{
    QStringList headers;
    for (int c = 0; c < m_model->columnCount(); ++c)
        headers << HeaderText(c);
    return headers;
}

int ctlSearchList::CurrentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ctlSearchList::SetCurrentRow(int row)
{
    // A row out of range leaves the current row as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Selecting together with the move keeps the highlighted row and the current row the same.
    selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ctlSearchList::MoveCurrent(int delta)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // With no current row the move counts from row 0. In a list of 10 rows, row 8 moved by 5 gives
    // 13, held to 9.
    const int from = CurrentRow() < 0 ? 0 : CurrentRow();
    SetCurrentRow(std::clamp(from + delta, 0, rows - 1));
}

int ctlSearchList::PageRows() const
{
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    // One row less than fits, so a page move keeps a row in sight: 200 pixels at 20 per row give
    // 9. A very low view still gives 1.
    return std::max(1, viewport()->height() / rowHeight - 1);
}

int ctlSearchList::TopRow() const
{
    if (m_model->rowCount() == 0)
        return -1;
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

void ctlSearchList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (CurrentRow() >= 0)
            emit RowPicked(CurrentRow());
        // Accepted even when no row is current, so Enter does not travel on to the parent dialog.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
