#pragma once

// An editable grid: a read-only table with a floating entry box laid over the current
// cell, and a "..." browse button at the right end of the cell in browse columns. Row 0
// is the caption row and column 0 the row-caption column; both stay in place while the
// data cells scroll. Rows and columns are numbered as the host sees them, captions
// included; widths and positions are in twips.
//
// Hosts assign Cols before any other member. Each column has a lock, a browse flag, a
// blank-validation flag and a key filter:
//   0  every character, the text written as typed
//   1  letters turned to upper case as they are typed
//   2  "1234567890.+-" (one "." at most); a numeric text is written as "###,###,##0.00",
//      any other text, the empty one included, as typed
//   3  "1234567890.+" (one "." at most); as 2, but an empty entry leaves the cell as it was
//   4  "1234567890/"; a date (month first) is written "MM/dd/yyyy", any other text as typed
//
// The entry box is validated when the focus leaves it for a control that causes
// validation (the browse button does not); Enter commits and moves on to the next
// unlocked cell, adding a row after the last one. When the focus leaves the control for
// one of the host's, ValidateEntry comes first, then the host's own validation of the
// control (ui::OnValidate), which still reads TextEntry as the user left it; the entry is
// written, and AfterValidate raised, once the move has gone through. Members called from
// code (Row, Col, SetText, ...) raise no event.
//
// The grid only opens the box on its first focus, after an Enter, on a click or a key;
// tests type into the open box ("txtEntry"), not into the grid.

#include "platform/ui/IGridCells.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

class ctlGrid : public QWidget, public IGridCells
{
    Q_OBJECT

public:
    explicit ctlGrid(QWidget *parent = nullptr);
    ~ctlGrid() override;

    // Opens the entry box over the current cell with the text, or with the cell's own
    // text when it is empty.
    void ShowEntry(const QString &strShowText = QString());

    int Cols() const;
    void SetCols(int value);
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const override;
    void SetText(int intRow, int intCol, const QString &strText);
    // A number goes in as its plain text (5, 2.5).
    void SetText(int intRow, int intCol, double number);
    int Row() const override;
    void SetRow(int value);
    int Col() const;
    void SetCol(int value);
    QString TextEntry() const;
    void SetTextEntry(const QString &value);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, qint32 intFilter);
    int Rows() const override;
    void SetRows(int value);
    void Refresh();
    int CellHeight() const;
    bool RowIsVisible(int Index) const;
    int ColPos(int Index) const;
    int RowPos(int Index) const;
    // Captions separated by "|" for row 0, then ";" and the captions of column 0; a
    // leading "<", "^" or ">" aligns a caption left, centred or right.
    QString FormatString() const;
    void SetFormatString(const QString &value);
    void ValidateBlank(int intCol, bool blnAllow);
    void RemoveRow(int intRow);
    bool Enabled() const;
    void SetEnabled(bool value);
    void SetNextColumn(int Index);
    void InsertRow(int Index);

signals:
    // In the order of declaration; the two with Cancel are answered through it.
    void ValidateEntry(bool &Cancel);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    void EnterCell(bool &Cancel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int FixedRows = 1;
    static constexpr int FixedCols = 1;

    void ClickAction();
    void MoveToNextCell();
    void EntryValidate(bool &Cancel);
    void Commit();
    std::optional<QString> CommittedText(const QString &typed) const;
    void EntryGotFocus();
    void EntryKeyPress(int &KeyAscii);
    void GridGotFocus();
    void ControlLostFocus();
    void BrowseClicked();
    void Scrolled();
    void CloseEntry();
    void FocusGridQuietly();
    void PlaceEntry(bool withButton);
    void ResizeColumnTables(int count);
    bool IsDataCell(int row, int col) const;
    bool IsEntryCol(int col) const;
    void WriteCell(int row, int col, const QString &text);
    void EnsureCaptionItems();
    void NumberRows();
    void SyncCurrent();
    void RestoreCurrent(int row, int col);

    QTableWidget *grdGrid = nullptr;
    QLineEdit *txtEntry = nullptr;
    QPushButton *cmdEntry = nullptr;

    int intLastCol = 0;
    bool blnMoveNext = false;
    bool blnFirstFocus = true;
    bool blnSkipValidate = true;
    int intLastKey = 0;
    QList<bool> blnColLock;
    QList<bool> blnColBrowse;
    QList<bool> blnColValidateBlank;
    QList<qint32> lngColFilter;
    int intNextCol = -1;

    int m_Row = FixedRows;
    int m_Col = FixedCols;
    QString m_Corner; // cell (0, 0)
    QString m_FormatString;

    // Enter queued a Tab that is still to come; the move that Tab makes is under way.
    bool m_EnterTab = false;
    bool m_EnterMove = false;
    // Where the focus went when the entry box last lost it, and whether an entry that
    // passed ValidateEntry waits for the host's own validation of the move out.
    QPointer<QWidget> m_LeaveTarget;
    bool m_CommitPending = false;
    QPointer<QWidget> m_CommitTarget;
    // A focus move of the control's own, which validates and opens nothing.
    bool m_Quiet = false;
    // The control itself scrolls, places the box or commits: a scroll then closes nothing.
    bool m_Busy = false;
    int m_LastHScroll = 0;
    int m_LastVScroll = 0;
};
