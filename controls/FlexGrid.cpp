/*
 * Turns a Qt table widget into a grid with grey fixed cells, column widths in twips and signals
 * for leaving and entering a cell. Setters get their item from cell(), which creates it on demand
 * and gives null outside the grid, while getters take a missing item for an empty cell. Changing
 * the row, column or fixed counts repaints the fixed area through paintFixed. Widths are kept in
 * m_twips and turned into pixels by applyWidth, which also makes room for header texts. Moves of
 * the current cell arrive in currentCellMoved, which sends LeaveCell and then EnterCell.
 */
#include "FlexGrid.h"

#include "platform/ui/Display.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

const QColor fixedBack(0xC0, 0xC0, 0xC0);

// The grid's design font is the toolkit's sans serif at 8.25 points: the column widths
// in twips were drawn for it, so the texts they were made for fit them.
constexpr double DesignPointSize = 8.25;

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    QFont design = font();
    design.setPointSizeF(DesignPointSize);
    setFont(design);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(ui::TwipsToPixels(DefaultTwips));
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(ui::TwipsToPixels(240));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab go on to the window's next and previous control, as in the
    // window's other controls; the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setRowCount(2);
    setColumnCount(2);
    paintFixed();
    connect(this, &QTableWidget::currentCellChanged, this, &FlexGrid::currentCellMoved);
}

int FlexGrid::Rows() const
{
    return rowCount();
}

void FlexGrid::SetRows(int value)
{
    setRowCount(qMax(0, value));
    paintFixed();
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::SetCols(int value)
{
    const int before = columnCount();
    setColumnCount(qMax(0, value));
    m_twips.resize(columnCount());
    for (int c = before; c < columnCount(); ++c)
        SetColWidth(c, DefaultWidth);
    paintFixed();
}

void FlexGrid::SetFixedRows(int value)
{
    m_fixedRows = qMax(0, value);
    // Works both ways: cells that became fixed turn grey, and cells that are fixed no longer lose
    // the grey they were given.
    paintFixed();
}

void FlexGrid::SetFixedCols(int value)
{
    m_fixedCols = qMax(0, value);
    paintFixed();
}

QString FlexGrid::GetText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::SetText(int row, int col, const QString &text)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setText(text);
    // The width is worked out from the set width again, so a shorter caption can also narrow the
    // column.
    if (row < m_fixedRows)
        applyWidth(col);
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return 0;
    return m_twips.value(col, DefaultTwips);
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    if (m_twips.size() < columnCount())
        m_twips.resize(columnCount());
    // DefaultWidth becomes 960 twips, and any other negative value becomes 0, which hides the
    // column. The set width is stored, so ColWidth returns it even when applyWidth has made the
    // column wider for a caption.
    m_twips[col] = twips == DefaultWidth ? DefaultTwips : qMax(0, twips);
    setColumnHidden(col, m_twips[col] == 0);
    applyWidth(col);
}

// The widths were drawn in twips for another font: a shown column is never narrower than
// the captions of its fixed rows.
void FlexGrid::applyWidth(int col)
{
    if (col < 0 || col >= m_twips.size() || m_twips[col] <= 0)
        return;
    // The text's margins on both sides and the grid line.
    const int margin
            = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    // 960 twips are 64 pixels; a caption 70 pixels wide with a focus margin of 2 needs 70 + 2 * (2
    // + 1) + 1 = 77, so the column becomes 77 wide.
    int width = ui::TwipsToPixels(m_twips[col]);
    for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r) {
        const QTableWidgetItem *it = item(r, col);
        if (it && !it->text().isEmpty())
            width = qMax(width, QFontMetrics(cellFont(it)).horizontalAdvance(it->text()) + margin);
    }
    setColumnWidth(col, width);
}

int FlexGrid::Row() const
{
    // While LeaveCell runs the table has already moved on, so the remembered cell is returned.
    // Otherwise a grid with rows but no current cell counts as being on row 0.
    if (m_leavingRow >= 0)
        return m_leavingRow;
    return rowCount() == 0 ? -1 : qMax(0, currentRow());
}

void FlexGrid::SetRow(int value)
{
    if (value >= 0 && value < rowCount())
        setCurrentCell(value, qMax(0, currentColumn()));
}

int FlexGrid::Col() const
{
    if (m_leavingCol >= 0)
        return m_leavingCol;
    return qMax(0, currentColumn());
}

void FlexGrid::SetCol(int value)
{
    if (value >= 0 && value < columnCount())
        setCurrentCell(qMax(0, currentRow()), value);
}

void FlexGrid::Clear()
{
    // Deletes the items of the fixed cells too, header texts included, so paintFixed has to make
    // the grey cells again. Column widths and alignments stay.
    QTableWidget::clearContents();
    paintFixed();
}

void FlexGrid::AddItem(const QString &text, int index)
{
    // A negative index or one past the end appends: in a grid of 5 rows, -1 and 9 both give row 5,
    // while 2 pushes the old row 2 down.
    const int row = index < 0 || index > rowCount() ? rowCount() : index;
    insertRow(row);
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < columnCount(); ++c)
        SetText(row, c, parts.at(c));
    // SetText made items only for the parts given, so fixed cells without a part get their grey
    // here.
    for (int c = 0; c < columnCount(); ++c)
        paintFixedCell(row, c);
}

void FlexGrid::RemoveItem(int row)
{
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setBackground(color);
}

QColor FlexGrid::BackColorSel() const
{
    return palette().color(QPalette::Active, QPalette::Highlight);
}

void FlexGrid::SetBackColorSel(const QColor &color)
{
    QPalette p = palette();
    // Both groups are set so that the selection looks the same when the grid loses the focus. An
    // invalid colour takes each group's value from the application's palette.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::Highlight,
                   color.isValid() ? color : QPalette().color(g, QPalette::Highlight));
    setPalette(p);
}

QColor FlexGrid::ForeColorSel() const
{
    return palette().color(QPalette::Active, QPalette::HighlightedText);
}

void FlexGrid::SetForeColorSel(const QColor &color)
{
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::HighlightedText,
                   color.isValid() ? color : QPalette().color(g, QPalette::HighlightedText));
    setPalette(p);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setForeground(color);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && cellFont(it).bold();
}

void FlexGrid::SetCellFontBold(int row, int col, bool bold)
{
    if (QTableWidgetItem *it = cell(row, col)) {
        // Starting from the font the cell is drawn in keeps the grid's family and size when the
        // cell had none of its own.
        QFont f = cellFont(it);
        f.setBold(bold);
        it->setFont(f);
    }
}

// A cell draws in the grid's font unless a font of its own was given.
QFont FlexGrid::cellFont(const QTableWidgetItem *it) const
{
    return it && it->data(Qt::FontRole).isValid() ? it->font() : font();
}

QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (const Qt::Alignment a = m_align.value(col); a)
            it->setTextAlignment(a);
        // The table takes ownership of the item, which must be in place before paintFixedCell
        // looks it up by position.
        setItem(row, col, it);
        paintFixedCell(row, col);
    }
    return it;
}

void FlexGrid::SetFormatString(const QString &format)
{
    m_formatString = format;
    const QStringList parts = format.split(QLatin1Char('|'));
    if (Cols() < parts.size())
        SetCols(parts.size());
    if (Rows() < 1)
        SetRows(1);
    for (int c = 0; c < parts.size(); ++c) {
        QString text = parts.at(c);
        // Stays empty when the part has no mark, and the column then keeps its alignment.
        // "^Amount" centres the column and leaves "Amount" as the text.
        Qt::Alignment alignment;
        if (text.startsWith(QLatin1Char('<')))
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        else if (text.startsWith(QLatin1Char('^')))
            alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (text.startsWith(QLatin1Char('>')))
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (alignment) {
            text.remove(0, 1);
            SetColAlignment(c, alignment);
        }
        SetText(0, c, text);
    }
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return m_align.value(col);
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    if (m_align.size() < columnCount())
        m_align.resize(columnCount());
    m_align[col] = alignment;
    // Items already there are changed here; those that cell() creates later take the alignment
    // from m_align. An empty alignment is shown as left.
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::SetRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

void FlexGrid::FillFromRecordset(db::Recordset rs)
{
    // The host's setting is put back at the end, so a fill inside a longer run with Redraw off
    // does not switch painting on early.
    const bool redraw = m_redraw;
    SetRedraw(false);
    // Until the method returns, currentCellMoved is not called, so the fill sends neither
    // LeaveCell nor EnterCell, not even for the cell made current at the end.
    const QSignalBlocker quiet(this);
    QTableWidget::clearContents();
    const int fields = rs.FieldCount();
    SetCols(fields + m_fixedCols);
    SetRows(m_fixedRows > 0 ? 1 : 0);
    if (m_fixedRows > 0)
        for (int f = 0; f < fields; ++f)
            SetText(0, m_fixedCols + f, rs.FieldName(f));
    if (rs.IsOpen() && fields > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int row = rowCount();
            insertRow(row);
            for (int f = 0; f < fields; ++f)
                SetText(row, m_fixedCols + f, rs.Fields(f).AsString());
        }
    }
    SetRows(qMax(rowCount(), m_fixedRows));
    paintFixed();
    // With one fixed row and column, 3 records of 2 fields give 4 rows and 3 columns, and cell (1,
    // 1) becomes current.
    if (rowCount() > m_fixedRows && columnCount() > m_fixedCols)
        setCurrentCell(m_fixedRows, m_fixedCols);
    SetRedraw(redraw);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

void FlexGrid::currentCellMoved(int row, int col, int previousRow, int previousCol)
{
    // On a move from row 2 to row 3, Row() gives 2 during LeaveCell and 3 during EnterCell,
    // because the remembered cell is cleared in between. The first cell to become current has no
    // LeaveCell before it.
    if (previousRow >= 0 && previousCol >= 0) {
        m_leavingRow = previousRow;
        m_leavingCol = previousCol;
        emit LeaveCell();
        m_leavingRow = m_leavingCol = -1;
    }
    if (row >= 0 && col >= 0)
        emit EnterCell();
}

void FlexGrid::paintFixed()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            paintFixedCell(r, c);
}

void FlexGrid::paintFixedCell(int row, int col)
{
    if (row >= m_fixedRows && col >= m_fixedCols) {
        // The UserRole flag tells the grey set below from a colour given by SetCellBackColor. Only
        // flagged cells lose their background, so a coloured data cell keeps its colour through a
        // repaint.
        if (QTableWidgetItem *it = item(row, col); it && it->data(Qt::UserRole).toBool()) {
            it->setBackground(QBrush());
            it->setData(Qt::UserRole, false);
        }
        return;
    }
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setBackground(fixedBack);
    it->setData(Qt::UserRole, true); // painted as a fixed cell
}

// --- Cell pictures, the selection's end row and the right mouse button ---

void FlexGrid::SetCellPicture(int row, int col, const QPixmap &picture)
{
    if (picture.isNull()) {
        // Uses item() rather than cell(), so removing a picture creates no item for an empty cell.
        if (QTableWidgetItem *it = item(row, col))
            it->setData(Qt::DecorationRole, QVariant());
        return;
    }
    if (QTableWidgetItem *it = cell(row, col))
        it->setData(Qt::DecorationRole, picture);
}

bool FlexGrid::HasCellPicture(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->data(Qt::DecorationRole).isValid();
}

int FlexGrid::RowSel() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return Row();
    const QTableWidgetSelectionRange &range = ranges.last();
    // With rows 2 to 5 selected, Row() 5 gives 2 and Row() 2 gives 5; with one row both ends are
    // the same.
    return Row() == range.bottomRow() ? range.topRow() : range.bottomRow();
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit RightMouseDown(event->globalPosition().toPoint());
    emit MouseDown(event->button(), event->globalPosition().toPoint());
}

// ---- Cell geometry ----

QRect FlexGrid::currentCellRect() const
{
    if (rowCount() == 0 || columnCount() == 0)
        return QRect();
    // visualRect counts from the viewport's corner: with a frame of 1 pixel, a cell at (64, 16)
    // there is at (65, 17) in the grid. During LeaveCell this is the cell being left, as Row() and
    // Col() return it.
    const QRect r = visualRect(model()->index(Row(), Col()));
    return r.translated(viewport()->geometry().topLeft());
}

int FlexGrid::CellLeft() const
{
    return currentCellRect().left();
}

int FlexGrid::CellTop() const
{
    return currentCellRect().top();
}

int FlexGrid::CellWidth() const
{
    return currentCellRect().width();
}

int FlexGrid::CellHeight() const
{
    return currentCellRect().height();
}
