/*
 * Shows a table of texts with captions along the top and left, and lets the user type into it
 * through one line edit laid over the current cell. Rows and columns are counted with the caption
 * row and column included, so the code takes FixedRows and FixedCols off before it talks to the
 * inner table. A click, a key or the first focus leads to ClickAction and ShowEntry, which ask the
 * host through EnterCell and then place the box. When the box loses the focus, EntryValidate lets
 * the host refuse the text and Commit writes it, at once or after the focus has left the control.
 * The flags m_Quiet and m_Busy keep focus changes and scrolling caused by the control itself from
 * being taken for the user's.
 */
#include "ctlGrid.h"

#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// PlaceEntry takes this off the width of the box. At 1440 twips to the inch it is 21 pixels on a
// 96 dpi screen.
constexpr int ButtonWidthTwips = 315;

// A modifier pressed alone must not open the entry box, or holding Shift ahead of another key
// would already do so.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The inner table. A key pressed while it has the focus opens the entry box; navigation
// keys move the current cell first, so the box opens where the cursor went.
class GridTable : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    // Called after the key has been dealt with, so a cell move is finished by then. It may be
    // empty.
    std::function<void()> KeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (isModifierKey(event->key())) {
            QTableWidget::keyPressEvent(event);
            return;
        }
        // The base class moves the current cell, and currentCellChanged brings m_Row and m_Col up
        // to date before KeyDown runs. The scroll is made by hand because automatic scrolling is
        // switched off.
        if (isNavigationKey(event->key())) {
            QTableWidget::keyPressEvent(event);
            if (currentIndex().isValid())
                scrollTo(currentIndex());
        } else {
            // Any other key only opens the box. It is kept from the base class, whose keyboard
            // search would move the current cell, and its character is not carried over into the
            // box.
            event->accept();
        }
        if (KeyDown)
            KeyDown();
    }
};

} // namespace

ctlGrid::ctlGrid(QWidget *parent)
    : QWidget(parent)
{
    auto *table = new GridTable(this);
    grdGrid = table;
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    // The table never edits in place; typed text reaches a cell by way of txtEntry.
    grdGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdGrid->setTabKeyNavigation(false);
    // Only the control scrolls to a cell (when the box opens, or for a navigation key);
    // a current cell set from code stays where the host put the view.
    grdGrid->setAutoScroll(false);
    grdGrid->setWordWrap(false);
    grdGrid->setCornerButtonEnabled(false);
    for (QHeaderView *header : {grdGrid->horizontalHeader(), grdGrid->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    // The design size: the caption row and one line, the caption column and one column.
    grdGrid->setColumnCount(1);
    grdGrid->setRowCount(1);

    QFont entryFont(QStringLiteral("Arial"), 9);
    entryFont.setBold(true);

    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->setFont(entryFont);
    ui::SetBackColor(txtEntry, ui::Color(ui::SystemTooltipBackground));
    txtEntry->hide();

    cmdEntry = new QPushButton(QStringLiteral("..."), this);
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setFont(entryFont);
    cmdEntry->setAutoDefault(false);
    // Tab passes the button by, and only a click gives it the focus.
    cmdEntry->setFocusPolicy(Qt::ClickFocus);
    ui::SetCausesValidation(cmdEntry, false);
    cmdEntry->hide();

    // Focus given to the control lands in the table, where GridGotFocus decides whether to open
    // the box.
    setFocusProxy(grdGrid);

    // The column tables are indexed by full column number, so one data column beside the caption
    // column needs two entries.
    ResizeColumnTables(2);
    intLastCol = 1;
    EnsureCaptionItems();
    SyncCurrent();

    ui::OnValidate(txtEntry, [this](bool &Cancel) { EntryValidate(Cancel); });
    ui::OnGotFocus(txtEntry, [this] { EntryGotFocus(); });
    ui::OnKeyDown(txtEntry, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            // The box's own Enter: it moves on, and no default button of the form sees it.
            intLastKey = 13;
            // The flag lets focusNextPrevChild tell this Tab from one the user typed. The queued
            // call clears it afterwards, so that a Tab that never got there leaves nothing behind
            // for the next one.
            m_EnterTab = true;
            ui::SendTab();
            QMetaObject::invokeMethod(
                    this, [this] { m_EnterTab = false; }, Qt::QueuedConnection);
            KeyCode = 0;
        } else if (KeyCode == Qt::Key_F1) {
            emit KeyDownF1();
        }
    });
    ui::OnKeyPress(txtEntry, [this](int &KeyAscii) { EntryKeyPress(KeyAscii); });
    ui::OnGotFocus(grdGrid, [this] { GridGotFocus(); });
    ui::OnKeyDown(grdGrid, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            KeyCode = 0;
            ClickAction();
        }
    });
    ui::OnLostFocus(this, [this] { ControlLostFocus(); });
    // Installed after the form behaviours' own filter, so it sees a focus change first.
    qApp->installEventFilter(this);

    table->KeyDown = [this] { ClickAction(); };
    connect(grdGrid, &QTableWidget::clicked, this, [this] { ClickAction(); });
    // The table reports -1 when it has no current cell, as after SyncCurrent for a caption cell.
    // Ignoring that keeps m_Row and m_Col: after SetRow(0), m_Row stays 0 although the table has
    // nothing selected.
    connect(grdGrid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row >= 0 && col >= 0) {
            m_Row = row + FixedRows;
            m_Col = col + FixedCols;
        }
    });
    connect(grdGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Scrolled(); });
    connect(grdGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    connect(cmdEntry, &QPushButton::clicked, this, [this] { BrowseClicked(); });
}

// ---- Members -------------------------------------------------------------------------

ctlGrid::~ctlGrid()
{
    // The window may still hand the focus on while Qt deletes it: nothing of this grid, nor
    // of its host, may run then.
    blockSignals(true);
    qApp->removeEventFilter(this);
    ui::ForgetHandlers(this);
    ui::ForgetHandlers(grdGrid);
    ui::ForgetHandlers(txtEntry);
    ui::ForgetHandlers(cmdEntry);
    // The child widgets are deleted later, by the QWidget destructor, when the members these
    // lambdas use are already gone.
    for (QObject *child :
         {static_cast<QObject *>(grdGrid), static_cast<QObject *>(txtEntry),
          static_cast<QObject *>(cmdEntry), static_cast<QObject *>(grdGrid->horizontalScrollBar()),
          static_cast<QObject *>(grdGrid->verticalScrollBar())})
        child->disconnect(this);
}

// Opens the box on the current cell, or closes it when the cell takes no entry. An empty
// strShowText means the cell's own text; any other text is shown in its place and reaches the cell
// only when the entry is committed.
void ctlGrid::ShowEntry(const QString &strShowText)
{
    bool cancel = false;
    emit EnterCell(cancel);
    if (cancel) {
        if (txtEntry->hasFocus())
            FocusGridQuietly();
        txtEntry->hide();
        return;
    }
    emit FocusEntry();
    // Checked after both signals, because a handler may have moved the current cell or locked its
    // column.
    if (!IsDataCell(m_Row, m_Col) || !IsEntryCol(m_Col)) {
        CloseEntry();
        return;
    }
    // A write still waiting was meant for the entry before this one and must not be made with the
    // new text.
    m_CommitPending = false;
    const bool browse = blnColBrowse.value(m_Col);
    PlaceEntry(browse);
    txtEntry->setText(strShowText.isEmpty() ? GetText(m_Row, m_Col) : strShowText);
    // A box that already has the focus gets no new focus event, so its per-entry state is reset by
    // hand.
    if (txtEntry->hasFocus())
        EntryGotFocus();
    else
        txtEntry->setFocus(Qt::OtherFocusReason);
    if (!browse)
        cmdEntry->hide();
}

int ctlGrid::Cols() const
{
    return grdGrid->columnCount() + FixedCols;
}

// Fewer columns pull the current one back to the last that is left. The row and column are saved
// first, because the table may change its current cell while it is resized, and that overwrites
// m_Row and m_Col.
void ctlGrid::SetCols(int value)
{
    if (value < FixedCols)
        return;
    const int row = m_Row;
    const int col = qMin(m_Col, value - 1);
    grdGrid->setColumnCount(value - FixedCols);
    ResizeColumnTables(value);
    intLastCol = value - 1;
    EnsureCaptionItems();
    RestoreCurrent(row, col);
}

// Widths are in twips; a hidden column and a column number out of range both give 0.
int ctlGrid::GetColWidth(int intCol) const
{
    if (intCol < 0 || intCol >= Cols())
        return 0;
    if (intCol < FixedCols) {
        const QHeaderView *header = grdGrid->verticalHeader();
        return header->isHidden() ? 0 : ui::PixelsToTwips(header->width());
    }
    const int section = intCol - FixedCols;
    if (grdGrid->isColumnHidden(section))
        return 0;
    return ui::PixelsToTwips(grdGrid->columnWidth(section));
}

// A width of 0 or less hides the column instead of leaving a sliver, and a later positive width
// brings it back. At 96 dpi, 1500 twips make 100 pixels.
void ctlGrid::SetColWidth(int intCol, int intWidth)
{
    if (intCol < 0 || intCol >= Cols())
        return;
    const int pixels = qMax(0, ui::TwipsToPixels(intWidth));
    if (intCol < FixedCols) {
        QHeaderView *header = grdGrid->verticalHeader();
        header->setHidden(pixels == 0);
        if (pixels > 0)
            header->setFixedWidth(pixels);
        return;
    }
    const int section = intCol - FixedCols;
    grdGrid->setColumnHidden(section, pixels == 0);
    if (pixels > 0)
        grdGrid->setColumnWidth(section, pixels);
}

QString ctlGrid::GetText(int intRow, int intCol) const
{
    if (intRow < 0 || intRow >= Rows() || intCol < 0 || intCol >= Cols())
        return QString();
    // The table has no item for the corner where the captions meet, so its text is held in
    // m_Corner.
    if (intRow < FixedRows && intCol < FixedCols)
        return m_Corner;
    const QTableWidgetItem *item = nullptr;
    if (intRow < FixedRows)
        item = grdGrid->horizontalHeaderItem(intCol - FixedCols);
    else if (intCol < FixedCols)
        item = grdGrid->verticalHeaderItem(intRow - FixedRows);
    else
        item = grdGrid->item(intRow - FixedRows, intCol - FixedCols);
    return item ? item->text() : QString();
}

// A corner caption of "#" turns on row numbers: SetText(3, 2, "x") then also writes "3" into
// column 0 of row 3. A text written to column 0 itself is replaced by the number in the same way.
void ctlGrid::SetText(int intRow, int intCol, const QString &strText)
{
    WriteCell(intRow, intCol, strText);
    if (m_Corner == QLatin1String("#") && intRow >= FixedRows)
        WriteCell(intRow, 0, QString::number(intRow));
}

void ctlGrid::SetText(int intRow, int intCol, double number)
{
    SetText(intRow, intCol, db::PlainText(number));
}

int ctlGrid::Row() const
{
    return m_Row;
}

// Moves the current cell without emitting EnterCell or opening the box; a value out of range is
// ignored.
void ctlGrid::SetRow(int value)
{
    if (value < 0 || value >= Rows())
        return;
    m_Row = value;
    SyncCurrent();
}

int ctlGrid::Col() const
{
    return m_Col;
}

void ctlGrid::SetCol(int value)
{
    if (value < 0 || value >= Cols())
        return;
    m_Col = value;
    SyncCurrent();
}

QString ctlGrid::TextEntry() const
{
    return txtEntry->text();
}

void ctlGrid::SetTextEntry(const QString &value)
{
    txtEntry->setText(value);
}

// This and the other column setters ignore a column outside the tables, so SetCols or
// SetFormatString has to create the column first.
void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse)
{
    if (intCol >= 0 && intCol < blnColBrowse.size())
        blnColBrowse[intCol] = blnBrowse;
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock)
{
    if (intCol >= 0 && intCol < blnColLock.size())
        blnColLock[intCol] = blnLock;
}

// Filter 1 turns typed letters to upper case, 2 takes signed numbers, 3 numbers without a minus
// and 4 dates. EntryKeyPress applies it to each key and CommittedText to the finished text.
void ctlGrid::SetColumnFilter(int intCol, qint32 intFilter)
{
    if (intCol >= 0 && intCol < lngColFilter.size())
        lngColFilter[intCol] = intFilter;
}

int ctlGrid::Rows() const
{
    return grdGrid->rowCount() + FixedRows;
}

// The caption row cannot be removed. New rows need their caption items before anything is written
// to them, hence EnsureCaptionItems ahead of RestoreCurrent.
void ctlGrid::SetRows(int value)
{
    if (value < FixedRows)
        return;
    const int row = qMin(m_Row, value - 1);
    const int col = m_Col;
    grdGrid->setRowCount(value - FixedRows);
    EnsureCaptionItems();
    RestoreCurrent(row, col);
}

void ctlGrid::Refresh()
{
    grdGrid->viewport()->update();
    grdGrid->horizontalHeader()->viewport()->update();
    grdGrid->verticalHeader()->viewport()->update();
}

int ctlGrid::CellHeight() const
{
    if (m_Row < FixedRows)
        return ui::PixelsToTwips(grdGrid->horizontalHeader()->height());
    return ui::PixelsToTwips(grdGrid->rowHeight(m_Row - FixedRows));
}

bool ctlGrid::RowIsVisible(int Index) const
{
    if (Index < 0 || Index >= Rows())
        return false;
    if (Index < FixedRows)
        return !grdGrid->horizontalHeader()->isHidden();
    const int section = Index - FixedRows;
    if (grdGrid->isRowHidden(section))
        return false;
    const int top = grdGrid->rowViewportPosition(section);
    // A row that shows in part counts as visible: with a height of 20, a top of -19 leaves one
    // pixel in view, while -20 leaves none.
    return top + grdGrid->rowHeight(section) > 0 && top < grdGrid->viewport()->height();
}

// Twips from the left edge of the table widget. The viewport's own offset accounts for the caption
// column, and a column scrolled off to the left can give a negative value.
int ctlGrid::ColPos(int Index) const
{
    if (Index < 0 || Index >= Cols())
        return 0;
    if (Index < FixedCols)
        return ui::PixelsToTwips(grdGrid->verticalHeader()->x());
    return ui::PixelsToTwips(grdGrid->viewport()->x()
                             + grdGrid->columnViewportPosition(Index - FixedCols));
}

int ctlGrid::RowPos(int Index) const
{
    if (Index < 0 || Index >= Rows())
        return 0;
    if (Index < FixedRows)
        return ui::PixelsToTwips(grdGrid->horizontalHeader()->y());
    return ui::PixelsToTwips(grdGrid->viewport()->y()
                             + grdGrid->rowViewportPosition(Index - FixedRows));
}

QString ctlGrid::FormatString() const
{
    return m_FormatString;
}

// The part before the semicolon holds column captions, the part after it row captions, each
// separated by bars. "#|<Name|>Price;|A|B" puts "#" in the corner, Name on the left over column 1,
// Price on the right over column 2, and A and B beside rows 1 and 2. The grid grows to fit the
// captions but never shrinks here.
void ctlGrid::SetFormatString(const QString &value)
{
    m_FormatString = value;
    const qsizetype split = value.indexOf(QLatin1Char(';'));
    const QString colsPart = split < 0 ? value : value.left(split);
    const QString rowsPart = split < 0 ? QString() : value.mid(split + 1);

    auto alignmentOf = [](QString &caption) -> Qt::Alignment {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (caption.startsWith(QLatin1Char('^')))
            horizontal = Qt::AlignHCenter;
        else if (caption.startsWith(QLatin1Char('>')))
            horizontal = Qt::AlignRight;
        else if (!caption.startsWith(QLatin1Char('<')))
            return Qt::AlignLeft | Qt::AlignVCenter;
        caption.remove(0, 1);
        return horizontal | Qt::AlignVCenter;
    };

    if (!colsPart.isEmpty()) {
        const QStringList captions = colsPart.split(QLatin1Char('|'));
        if (captions.size() > Cols())
            SetCols(int(captions.size()));
        const QFontMetrics metrics(grdGrid->horizontalHeader()->font());
        for (int col = 0; col < captions.size(); ++col) {
            QString caption = captions.at(col);
            const Qt::Alignment alignment = alignmentOf(caption);
            WriteCell(0, col, caption);
            if (col < FixedCols)
                continue;
            if (QTableWidgetItem *header = grdGrid->horizontalHeaderItem(col - FixedCols))
                header->setTextAlignment(alignment);
            // Widths only grow: a column already wider than its caption plus 12 pixels stays as it
            // is.
            grdGrid->setColumnWidth(col - FixedCols,
                                    qMax(grdGrid->columnWidth(col - FixedCols),
                                         metrics.horizontalAdvance(caption) + 12));
        }
    }
    if (!rowsPart.isEmpty()) {
        const QStringList captions = rowsPart.split(QLatin1Char('|'));
        if (captions.size() > Rows())
            SetRows(int(captions.size()));
        // The first row entry stands for the caption row and is skipped, so a row list normally
        // starts with a bar.
        for (int row = FixedRows; row < captions.size(); ++row) {
            QString caption = captions.at(row);
            // Called only to strip the alignment mark from the caption; the alignment itself is
            // not used for rows.
            alignmentOf(caption);
            WriteCell(row, 0, caption);
        }
    }
}

// While this is off for a column, an empty entry is committed without the host being asked through
// ValidateEntry.
void ctlGrid::ValidateBlank(int intCol, bool blnAllow)
{
    if (intCol >= 0 && intCol < blnColValidateBlank.size())
        blnColValidateBlank[intCol] = blnAllow;
}

void ctlGrid::RemoveRow(int intRow)
{
    CloseEntry();
    if (intRow < 0 || intRow >= Rows())
        return;
    // The last row is emptied and kept: with five rows, RemoveRow(4) blanks columns 1 onwards,
    // while RemoveRow(2) really takes the row out and moves those below it up.
    if (intRow == Rows() - 1) {
        for (int col = 1; col < Cols(); ++col)
            WriteCell(intRow, col, QString());
        return;
    }
    if (intRow < FixedRows)
        return; // the caption row stays
    const int row = m_Row;
    const int col = m_Col;
    grdGrid->removeRow(intRow - FixedRows);
    RestoreCurrent(qMin(row, Rows() - 1), col);
    if (m_Corner == QLatin1String("#"))
        NumberRows();
}

bool ctlGrid::Enabled() const
{
    return grdGrid->isEnabled();
}

void ctlGrid::SetEnabled(bool value)
{
    // The box is closed while the table is still enabled, since a disabled widget cannot take the
    // focus from it.
    if (!value)
        CloseEntry();
    grdGrid->setEnabled(value);
    txtEntry->setEnabled(value);
    cmdEntry->setEnabled(value);
}

// Names the column the next Enter move goes to. EntryGotFocus resets it, so it has to be set after
// the box has opened, for instance while the entry is being validated.
void ctlGrid::SetNextColumn(int Index)
{
    intNextCol = Index;
}

// An Index equal to Rows() appends a row. Otherwise a row is added at the end and the texts are
// moved down one row; the caption column is not moved.
void ctlGrid::InsertRow(int Index)
{
    CloseEntry();
    if (Index < FixedRows || Index > Rows())
        return;
    const int lastRow = Rows() - 1;
    SetRows(Rows() + 1);
    // Runs from the bottom up so that no row is overwritten before it is copied. With five rows
    // and Index 3, row 4 goes to 5, then 3 to 4, and row 3 is blanked.
    for (int row = lastRow; row >= Index; --row) {
        for (int col = 1; col < Cols(); ++col)
            WriteCell(row + 1, col, GetText(row, col));
    }
    for (int col = 1; col < Cols(); ++col)
        WriteCell(Index, col, QString());
}

// ---- Focus, keys and the entry box ---------------------------------------------------

bool ctlGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has already moved the focus when the box hears that it lost it.
    if (watched == txtEntry && event->type() == QEvent::FocusOut)
        m_LeaveTarget = QApplication::focusWidget();
    return false;
}

bool ctlGrid::focusNextPrevChild(bool next)
{
    if (next && m_EnterTab && txtEntry->hasFocus()) {
        // The Tab that Enter queued: the entry is validated on the way into the grid,
        // which then moves on to the next cell.
        m_EnterTab = false;
        // Commit looks at m_EnterMove while setFocus is running, and only then asks for the move
        // to the next cell.
        QScopedValueRollback<bool> enterMove(m_EnterMove, true);
        grdGrid->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void ctlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    grdGrid->setGeometry(0, 0, width(), height());
}

// Leaving Cancel false lets the focus go. A quiet focus change passes without writing anything, so
// the typed text is dropped.
void ctlGrid::EntryValidate(bool &Cancel)
{
    m_CommitPending = false;
    if (m_Quiet)
        return;
    // A request that lasts for one validation: it refuses the focus change without asking the
    // host, then clears itself.
    if (blnSkipValidate) {
        blnSkipValidate = false;
        Cancel = true;
        return;
    }
    if (!txtEntry->text().isEmpty() || blnColValidateBlank.value(m_Col)) {
        emit ValidateEntry(Cancel);
        if (Cancel)
            return;
    }
    if (m_LeaveTarget && !isAncestorOf(m_LeaveTarget)) {
        // Leaving the control: the host validates the move next and reads the entry box
        // as the user left it; the entry is written once the move has gone through.
        m_CommitPending = true;
        m_CommitTarget = m_LeaveTarget;
        return;
    }
    Commit();
}

// Writes to m_Row and m_Col, which must still name the cell the box was opened on. The box is
// cleared before AfterValidate, so a handler finds the new value in the cell and not in TextEntry.
// m_Busy keeps a scroll made by a handler from closing the box.
void ctlGrid::Commit()
{
    QScopedValueRollback<bool> busy(m_Busy, true);
    if (const std::optional<QString> text = CommittedText(txtEntry->text()))
        WriteCell(m_Row, m_Col, *text);
    txtEntry->clear();
    emit AfterValidate();
    // Both conditions are needed: Enter was the last key, and the focus change is the one Enter
    // started.
    if (intLastKey == 13 && m_EnterMove)
        blnMoveNext = true;
}

// No value means the cell keeps what it has, as for an empty entry under filter 3. Text that does
// not parse as a number or date is returned as typed.
std::optional<QString> ctlGrid::CommittedText(const QString &typed) const
{
    switch (lngColFilter.value(m_Col)) {
    case 2:
        if (const std::optional<double> value = db::ParseNumberText(typed))
            return db::DisplayText(*value);
        return typed;
    case 3:
        if (typed.isEmpty())
            return std::nullopt;
        if (const std::optional<double> value = db::ParseNumberText(typed))
            return db::DisplayText(*value);
        return typed;
    case 4:
        if (const std::optional<QDateTime> date = db::ParseDateText(typed))
            return db::DateText(date->date());
        return typed;
    default:
        return typed;
    }
}

// Starts each entry afresh, so neither a column chosen for an earlier move nor an earlier Enter
// affects this one.
void ctlGrid::EntryGotFocus()
{
    intNextCol = -1;
    intLastKey = 0;
    txtEntry->selectAll();
}

void ctlGrid::EntryKeyPress(int &KeyAscii)
{
    intLastKey = KeyAscii;
    // Control characters such as Backspace, and the space, pass unfiltered.
    if (KeyAscii <= 32)
        return;
    // Setting KeyAscii to 0 discards the key. The test against 127 comes first because strchr
    // narrows its argument to a char: 305 would become 49 and pass as the digit 1. A point is
    // refused when the text already has one.
    auto allow = [&](const char *characters) {
        if (KeyAscii > 127 || !std::strchr(characters, KeyAscii))
            KeyAscii = 0;
        else if (KeyAscii == '.' && txtEntry->text().contains(QLatin1Char('.')))
            KeyAscii = 0;
    };
    switch (lngColFilter.value(m_Col)) {
    case 1:
        KeyAscii = ui::UpperCaseKey(KeyAscii);
        break;
    case 2:
        allow("1234567890.+-");
        break;
    case 3:
        allow("1234567890.+");
        break;
    case 4:
        allow("1234567890/");
        break;
    default:
        break;
    }
}

// The first focus opens the box at once. If a move is waiting as well, that first ClickAction also
// carries it out and clears the flag, so the second test does nothing.
void ctlGrid::GridGotFocus()
{
    if (m_Quiet)
        return;
    if (blnFirstFocus) {
        blnFirstFocus = false;
        ClickAction();
    }
    if (blnMoveNext)
        ClickAction();
}

void ctlGrid::ControlLostFocus()
{
    if (m_CommitPending) {
        m_CommitPending = false;
        // The entry held back by EntryValidate is written only if the focus really arrived at the
        // widget it was heading for. If the focus is anywhere else, the cell keeps its old text.
        if (m_CommitTarget && QApplication::focusWidget() == m_CommitTarget)
            Commit();
    }
    txtEntry->hide();
    cmdEntry->hide();
}

// Clicks, keys and focus all come through here. After a move EnterCell is emitted twice for the
// accepted cell, once by MoveToNextCell and once by ShowEntry.
void ctlGrid::ClickAction()
{
    if (blnMoveNext) {
        blnMoveNext = false;
        MoveToNextCell();
    }
    ShowEntry(QString());
}

// The box is filled from the cell again after Browse, so a handler has to return its choice
// through SetText; a text put into TextEntry would be replaced.
void ctlGrid::BrowseClicked()
{
    emit Browse();
    ShowEntry(QString());
}

// Goes to the next unlocked column, wraps to the following row and adds a row after the last one.
// With four columns, the step from row 2, column 3 leads to row 3, column 1.
void ctlGrid::MoveToNextCell()
{
    bool anyOpen = false;
    for (int col = FixedCols; col < Cols(); ++col)
        anyOpen = anyOpen || IsEntryCol(col);
    // With every column locked the search below would never end.
    if (!anyOpen)
        return; // nowhere to go

    // Starts one column early because the search steps before it tests: a next column of 4 starts
    // at 3 and tries 4 first, going on from there if 4 is locked.
    int col = intNextCol == -1 ? m_Col : intNextCol - 1;
    intNextCol = -1;
    int row = m_Row;
    // A host that refuses every cell would otherwise add rows for ever.
    int refusalsLeft = (Rows() - row + 2) * Cols();
    for (;;) {
        do {
            if (col >= Cols() - 1) {
                if (row >= Rows() - 1)
                    SetRows(Rows() + 1);
                ++row;
                col = FixedCols;
            } else {
                ++col;
            }
        } while (!IsEntryCol(col));
        m_Row = row;
        m_Col = col;
        SyncCurrent();

        bool cancel = false;
        emit EnterCell(cancel);
        if (!cancel || --refusalsLeft <= 0)
            return;
        // A handler may have moved the current cell while refusing, so the search goes on from
        // where it stands now.
        row = m_Row;
        col = m_Col;
    }
}

void ctlGrid::Scrolled()
{
    QScrollBar *horizontal = grdGrid->horizontalScrollBar();
    QScrollBar *vertical = grdGrid->verticalScrollBar();
    // Scrolling done by PlaceEntry or by the restore below arrives here with m_Busy set and must
    // leave the box open.
    if (!m_Busy && (txtEntry->isVisible() || cmdEntry->isVisible())) {
        if (txtEntry->hasFocus()) {
            // The entry is committed as when the grid is clicked; a refused one keeps the
            // box, and the view goes back under it.
            grdGrid->setFocus(Qt::OtherFocusReason);
            if (txtEntry->hasFocus()) {
                QScopedValueRollback<bool> busy(m_Busy, true);
                horizontal->setValue(m_LastHScroll);
                vertical->setValue(m_LastVScroll);
                return;
            }
        }
        CloseEntry();
    }
    // Remembered as the position to go back to when an entry is refused.
    m_LastHScroll = horizontal->value();
    m_LastVScroll = vertical->value();
}

// Closes without writing the typed text. The focus is moved first because Qt passes it on by
// itself when a focused widget is hidden, and that change would be validated like the user's own.
void ctlGrid::CloseEntry()
{
    if (txtEntry->hasFocus() || cmdEntry->hasFocus())
        FocusGridQuietly();
    txtEntry->hide();
    cmdEntry->hide();
}

// While m_Quiet is set, EntryValidate neither asks the host nor commits, and GridGotFocus does not
// open the box again.
void ctlGrid::FocusGridQuietly()
{
    QScopedValueRollback<bool> quiet(m_Quiet, true);
    grdGrid->setFocus(Qt::OtherFocusReason);
}

// Needs a data cell as the current one, which ShowEntry has checked. m_Busy is set because
// scrollTo can end up in Scrolled, which would close the box being placed.
void ctlGrid::PlaceEntry(bool withButton)
{
    QScopedValueRollback<bool> busy(m_Busy, true);
    const QModelIndex index = grdGrid->model()->index(m_Row - FixedRows, m_Col - FixedCols);
    grdGrid->scrollTo(index);
    m_LastHScroll = grdGrid->horizontalScrollBar()->value();
    m_LastVScroll = grdGrid->verticalScrollBar()->value();

    QWidget *viewport = grdGrid->viewport();
    const QPoint origin = viewport->mapTo(this, QPoint(0, 0));
    // Only the part of the cell inside the viewport is covered, so the box does not lie over the
    // captions or scroll bars when the cell is cut off.
    const QRect cell = grdGrid->visualRect(index).intersected(viewport->rect()).translated(origin);

    QFont entryFont = txtEntry->font();
    const QFont cellFont = grdGrid->font();
    // Family and size follow the table's font, while the bold weight set in the constructor stays.
    entryFont.setFamily(cellFont.family());
    entryFont.setPointSizeF(cellFont.pointSizeF());
    txtEntry->setFont(entryFont);

    if (withButton) {
        // With a 21 pixel button, a cell 100 wide at x = 40 gets a box of 79 and the button at
        // 119. In a cell narrower than the button the box shrinks to nothing.
        const int buttonWidth = ui::TwipsToPixels(ButtonWidthTwips);
        txtEntry->setGeometry(cell.x(), cell.y(), qMax(0, cell.width() - buttonWidth),
                              cell.height());
        cmdEntry->setGeometry(cell.x() + txtEntry->width(), cell.y(), buttonWidth, cell.height());
        cmdEntry->show();
        cmdEntry->raise();
    } else {
        txtEntry->setGeometry(cell);
    }
    txtEntry->show();
    txtEntry->raise();
}

// ---- Cells and columns ---------------------------------------------------------------

void ctlGrid::ResizeColumnTables(int count)
{
    // The count includes the caption column. Added columns start unlocked, with no button and no
    // filter, and a column that is cut off loses its settings for good.
    blnColLock.resize(count, false);
    blnColBrowse.resize(count, false);
    blnColValidateBlank.resize(count, false);
    lngColFilter.resize(count, 0);
}

bool ctlGrid::IsDataCell(int row, int col) const
{
    return row >= FixedRows && row < Rows() && col >= FixedCols && col < Cols();
}

bool ctlGrid::IsEntryCol(int col) const
{
    return col >= FixedCols && col < Cols() && !blnColLock.value(col);
}

// Writes captions and cells alike, without signals to the host and without regard to column locks.
// A position outside the grid is ignored.
void ctlGrid::WriteCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    if (row < FixedRows && col < FixedCols) {
        m_Corner = text;
        return;
    }
    if (row < FixedRows) {
        // Relies on the caption item being there, so EnsureCaptionItems has to run after every
        // growth of the table.
        grdGrid->horizontalHeaderItem(col - FixedCols)->setText(text);
        return;
    }
    if (col < FixedCols) {
        grdGrid->verticalHeaderItem(row - FixedRows)->setText(text);
        return;
    }
    QTableWidgetItem *item = grdGrid->item(row - FixedRows, col - FixedCols);
    // Cells get an item only when first written; until then GetText reads them as empty.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdGrid->setItem(row - FixedRows, col - FixedCols, item);
    }
    item->setText(text);
    // Numbers line up on the right, other texts on the left.
    item->setTextAlignment((db::ParseNumberText(text) ? Qt::AlignRight : Qt::AlignLeft)
                           | Qt::AlignVCenter);
}

void ctlGrid::EnsureCaptionItems()
{
    // Fills only the gaps, so captions already set survive a change of size.
    for (int section = 0; section < grdGrid->columnCount(); ++section) {
        if (!grdGrid->horizontalHeaderItem(section))
            grdGrid->setHorizontalHeaderItem(section, new QTableWidgetItem);
    }
    for (int section = 0; section < grdGrid->rowCount(); ++section) {
        if (!grdGrid->verticalHeaderItem(section))
            grdGrid->setVerticalHeaderItem(section, new QTableWidgetItem);
    }
}

void ctlGrid::NumberRows()
{
    for (int row = FixedRows; row < Rows(); ++row)
        WriteCell(row, 0, QString::number(row));
}

// The table cannot make a caption cell current, so it is left with none; m_Row and m_Col go on
// holding the position.
void ctlGrid::SyncCurrent()
{
    if (IsDataCell(m_Row, m_Col))
        grdGrid->setCurrentCell(m_Row - FixedRows, m_Col - FixedCols);
    else
        grdGrid->setCurrentIndex(QModelIndex());
}

// Callers pass the position saved before the table changed size, since the table's own signal may
// have altered m_Row and m_Col by now.
void ctlGrid::RestoreCurrent(int row, int col)
{
    m_Row = qBound(0, row, Rows() - 1);
    m_Col = qBound(0, col, Cols() - 1);
    SyncCurrent();
}
