/*
 * Drives a grid control, whose cells are edited in one text box laid over the current cell, with
 * real key and mouse events in a shown dialog. For every test, init() builds a fresh dialog with
 * five columns and one blank data row, then connects the grid's signals to lambdas that write to a
 * shared log and may call a hook set by the test. A test acts through Key(), Type() and
 * ClickCell(), then compares the log, the cell texts, the focus and the box's place. The control's
 * first validation writes nothing, so tests that need a commit use it up with
 * OpenPastFirstValidation(), which also empties the log.
 */
#include "controls/ctlGrid.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/UiScript.h"
#include "services/Module2.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

// The host's grid: column 0 the row captions, 1 a code, 2 an amount (kind 2), 3 a locked
// description, 4 a flag (kind 1).
enum Column { CodeCol = 1, AmountCol = 2, DescriptionCol = 3, FlagCol = 4 };

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, again
// for each row of a matching _data slot. One object serves them all, so whatever a test leaves in
// the fields must be reset in init().
class tst_ctlGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterWalksTheRowInEventOrder();
    void enterAfterTheLastCellAddsARow();
    void enterOnAFormWhereEnterMovesOn();
    void firstValidationWritesNothing_data();
    void firstValidationWritesNothing();
    void cancelInValidateEntryKeepsTheBox_data();
    void cancelInValidateEntryKeepsTheBox();
    void keyFilters_data();
    void keyFilters();
    void clickCommitsAndLockedColumnsRefuseTheBox();
    void colsKeepsTheColumnSettings();
    void browseOnlyOnBrowseColumns();
    void enterCellCancel();
    void setNextColumnIsUsedOnce_data();
    void setNextColumnIsUsedOnce();
    void keysInTheGridAndInTheBox();
    void leavingTheControl_data();
    void leavingTheControl();
    void scrollingHidesTheBoxAndKeepsTheEntry();
    void codeRaisesNoEvent();
    void removeRow();
    void insertRow();
    void duplicatesThroughTheGridCells_data();
    void duplicatesThroughTheGridCells();

private:
    // Looked up by object name at each call, so a renamed child in the control gives a null
    // pointer here, not a build error.
    QLineEdit *Box() const { return grid->findChild<QLineEdit *>(QStringLiteral("txtEntry")); }
    QPushButton *BrowseButton() const
    {
        return grid->findChild<QPushButton *>(QStringLiteral("cmdEntry"));
    }
    // The table holds the data cells only: the control's cell (1, 1) is the table's index (0, 0).
    // Code that goes from one to the other takes one off both row and column.
    QTableWidget *Table() const
    {
        return grid->findChild<QTableWidget *>(QStringLiteral("grdGrid"));
    }
    // Where a data cell is drawn, in the control's coordinates.
    QRect CellRect(int row, int col) const;
    void ClickCell(int row, int col);
    // Gives the grid the focus for the first time: the box opens on the current cell.
    void Open();
    // Opens the box and uses up the first validation, which writes nothing.
    void OpenPastFirstValidation();
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const QString &text);
    // The current cell as "row,col" in the control's own numbering, where row 0 is the captions;
    // the first data cell is "1,1".
    QString Cell() const { return QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col()); }

    // Made before the form and checked by cleanup() after the form is gone.
    std::unique_ptr<ui::testing::UiScript> script;
    // Parent of the widgets below, so deleting it deletes them too. init() sets the raw pointers
    // anew for each test.
    QDialog *form = nullptr;
    QLineEdit *txtOther = nullptr;
    ctlGrid *grid = nullptr;
    QPushButton *cmdOK = nullptr;
    // Counts clicks of the form's default button. An Enter that leaks out of the grid to the
    // dialog would show up here.
    int okPressed = 0;
    // Event names in the order raised, with the current cell at that moment for the events that
    // concern a cell. Tests compare the whole list, so an extra event fails them as surely as a
    // missing one.
    QStringList log;
    // Null means the event is logged and accepted. A hook that returns true sets the signal's
    // Cancel.
    std::function<bool()> refuseEntry; // answers ValidateEntry
    std::function<bool()> refuseCell; // answers EnterCell
    // Runs inside the Browse signal, before the grid reopens the box, so a cell text set here is
    // what the box then shows.
    std::function<void()> onBrowse;
    // Runs inside AfterValidate, before the grid picks the next cell, so SetNextColumn() called
    // here still steers that move.
    std::function<void()> afterValidate;
};

void tst_ctlGrid::init()
{
    script = std::make_unique<ui::testing::UiScript>();
    form = new QDialog;
    form->setObjectName(QStringLiteral("frmHost"));
    auto *layout = new QVBoxLayout(form);
    txtOther = new QLineEdit(form);
    txtOther->setObjectName(QStringLiteral("txtOther"));
    grid = new ctlGrid(form);
    grid->setObjectName(QStringLiteral("grdEntry"));
    grid->setMinimumSize(600, 200);
    cmdOK = new QPushButton(QStringLiteral("OK"), form);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(txtOther);
    layout->addWidget(grid);
    layout->addWidget(cmdOK);
    okPressed = 0;
    // With OK as default button, an Enter that the grid does not keep to itself would press it and
    // raise okPressed.
    ui::SetDefaultButton(form, cmdOK);
    ui::OnClick(cmdOK, [this] { ++okPressed; });

    // The set-up of a host: columns first, then one blank line under the captions.
    grid->SetCols(5);
    // Removing the last row blanks it and keeps the count, so this ends with two rows: the
    // captions in row 0 and an empty row 1.
    grid->SetRows(2);
    grid->RemoveRow(1);
    const QStringList captions {"", "Code", "Amount", "Description", "Flag"};
    for (int col = 0; col < captions.size(); ++col) {
        grid->SetText(0, col, captions.at(col));
        grid->SetColWidth(col, col == 0 ? 300 : 1500);
    }
    grid->SetColumnFilter(AmountCol, 2);
    grid->SetColumnLock(DescriptionCol, true);
    grid->SetColumnFilter(FlagCol, 1);

    // The test object outlives each test, so hooks left by the previous one must go before the new
    // grid can call them. The signals are connected after the columns are set up, which keeps the
    // set-up out of the log.
    log.clear();
    refuseEntry = nullptr;
    refuseCell = nullptr;
    onBrowse = nullptr;
    afterValidate = nullptr;
    // Cancel is a reference into the emitter, so the slot must run directly, within the emit, for
    // the grid to see the answer. The entry is logged before the hook is asked, so a refused event
    // is in the log too.
    connect(grid, &ctlGrid::ValidateEntry, this, [this](bool &Cancel) {
        log << QStringLiteral("ValidateEntry ") + Cell();
        if (refuseEntry)
            Cancel = refuseEntry();
    });
    connect(grid, &ctlGrid::Browse, this, [this] {
        log << QStringLiteral("Browse ") + Cell();
        if (onBrowse)
            onBrowse();
    });
    connect(grid, &ctlGrid::AfterValidate, this, [this] {
        log << QStringLiteral("AfterValidate ") + Cell();
        if (afterValidate)
            afterValidate();
    });
    connect(grid, &ctlGrid::FocusEntry, this,
            [this] { log << QStringLiteral("FocusEntry ") + Cell(); });
    connect(grid, &ctlGrid::KeyDownF1, this, [this] { log << QStringLiteral("KeyDownF1"); });
    // Cell() already names the cell being entered, not the one being left, so a hook can decide by
    // grid->Col().
    connect(grid, &ctlGrid::EnterCell, this, [this](bool &Cancel) {
        log << QStringLiteral("EnterCell ") + Cell();
        if (refuseCell)
            Cancel = refuseCell();
    });

    // Focus changes reach the widgets only while the window is active, and every test relies on
    // them; hence the wait before the focus is set.
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The focus starts outside the grid, so that Open() causes a true focus change. The check
    // after it proves that showing the form raised no grid event.
    txtOther->setFocus();
    QCOMPARE(QApplication::focusWidget(), txtOther);
    QVERIFY(log.isEmpty());
}

// The form goes first, so that whatever its destruction sets off has happened by the time Done()
// is asked.
void tst_ctlGrid::cleanup()
{
    delete form;
    form = nullptr;
    QVERIFY(script->Done());
    script.reset();
}

// visualRect() answers in viewport coordinates, and mapTo() shifts that by the viewport's place in
// the control. The result can be compared with Box()->geometry(), which is relative to the box's
// parent.
QRect tst_ctlGrid::CellRect(int row, int col) const
{
    QTableWidget *table = Table();
    const QRect rect = table->visualRect(table->model()->index(row - 1, col - 1));
    return rect.translated(table->viewport()->mapTo(grid, QPoint(0, 0)));
}

// The click goes to the viewport, which is the widget that receives mouse events in a table.
// visualRect() is already in its coordinates, so nothing is shifted here, unlike in CellRect().
void tst_ctlGrid::ClickCell(int row, int col)
{
    QTableWidget *table = Table();
    const QRect rect = table->visualRect(table->model()->index(row - 1, col - 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The box opens on the current cell, so a test that wants another one sets row and column first.
// That cell must not be locked or refused, or the focus would end up elsewhere and the check fail.
void tst_ctlGrid::Open()
{
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), Box());
}

// The Enter is swallowed by the first validation: the box stays open on the same cell and nothing
// is written. A check that fails in a helper marks the test as failed but returns from the helper
// only, so the caller runs on.
void tst_ctlGrid::OpenPastFirstValidation()
{
    Open();
    Key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Box());
    log.clear();
}

// The target is looked up for each key, so a key goes to whatever widget the previous one left
// with the focus, as it would for a user.
void tst_ctlGrid::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    // Enter moves on through a queued Tab.
    QCoreApplication::processEvents();
}

// A '\b' in the text stands for Backspace. As the box opens with its text selected, a single one
// empties it: "7.00" followed by "\b" leaves "".
void tst_ctlGrid::Type(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\b')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

void tst_ctlGrid::enterWalksTheRowInEventOrder()
{
    Open();
    // Opening the box raises EnterCell once and then FocusEntry. The move below raises EnterCell
    // twice for its target.
    QCOMPARE(log, QStringList({"EnterCell 1,1", "FocusEntry 1,1"}));
    Key(Qt::Key_Return); // the first validation
    log.clear();

    Type(QStringLiteral("abc"));
    Key(Qt::Key_Return);
    // The new cell is asked twice: once while the move looks for a cell that accepts, and again
    // when the box opens there. Both carry the same position.
    QCOMPARE(log,
             QStringList({"ValidateEntry 1,1", "AfterValidate 1,1", "EnterCell 1,2",
                          "EnterCell 1,2", "FocusEntry 1,2"}));
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("abc"));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->geometry(), CellRect(1, AmountCol));
    QCOMPARE(okPressed, 0); // the form's default button does not take the box's Enter

    // The locked description is passed over.
    log.clear();
    Type(QStringLiteral("1234.5"));
    Key(Qt::Key_Return);
    // Column 3 does not appear at all: a move skips a locked column without raising EnterCell for
    // it.
    QCOMPARE(log,
             QStringList({"ValidateEntry 1,2", "AfterValidate 1,2", "EnterCell 1,4",
                          "EnterCell 1,4", "FocusEntry 1,4"}));
    // The box holds the text as typed; the column's number format is applied on writing, so 1234.5
    // becomes 1,234.50.
    QCOMPARE(grid->GetText(1, AmountCol), QStringLiteral("1,234.50"));
    QCOMPARE(grid->Col(), int(FlagCol));
    QCOMPARE(Box()->geometry(), CellRect(1, FlagCol));

    // An empty entry raises no ValidateEntry, and is still written.
    log.clear();
    grid->SetText(1, FlagCol, QStringLiteral("Y"));
    // SetText() changes the cell and not an open box, so the box has to be reopened to load the
    // "Y".
    grid->ShowEntry();
    QCOMPARE(Box()->text(), QStringLiteral("Y"));
    Type(QStringLiteral("\b"));
    log.clear();
    Key(Qt::Key_Return);
    // Only the first entry is compared, because Enter in the last open column goes on to a new row
    // and logs further events there.
    QCOMPARE(log.first(), QStringLiteral("AfterValidate 1,4"));
    QCOMPARE(grid->GetText(1, FlagCol), QString());
    QCOMPARE(okPressed, 0);
}

// Row and column are set before the focus arrives, so the box opens on the last column of the only
// data row, and the next accepted Enter has to leave the row.
void tst_ctlGrid::enterAfterTheLastCellAddsARow()
{
    grid->SetRow(1);
    grid->SetCol(FlagCol);
    OpenPastFirstValidation();
    QCOMPARE(grid->Rows(), 2);

    Type(QStringLiteral("y"));
    Key(Qt::Key_Return);
    QCOMPARE(grid->GetText(1, FlagCol), QStringLiteral("Y"));
    QCOMPARE(grid->Rows(), 3);
    QCOMPARE(Cell(), QStringLiteral("2,1"));
    QCOMPARE(grid->GetText(2, 0), QString());
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->geometry(), CellRect(2, CodeCol));

    // A row whose remaining columns are all locked wraps to the next one.
    grid->SetColumnLock(FlagCol, true);
    // The row is still 2. With columns 3 and 4 both locked, nothing is open to the right of
    // Amount, so the Enter goes to cell 3,1 and the count grows from 3 to 4.
    grid->SetCol(AmountCol);
    grid->ShowEntry();
    Key(Qt::Key_Return);
    QCOMPARE(grid->Rows(), 4);
    QCOMPARE(Cell(), QStringLiteral("3,1"));
}

void tst_ctlGrid::enterOnAFormWhereEnterMovesOn()
{
    // The form's own Enter handling does not see the box's Enter: one Enter, one cell.
    ui::EnterMovesToNextField(form);
    OpenPastFirstValidation();
    Type(QStringLiteral("a"));
    Key(Qt::Key_Return);
    // Key() has run the queue once already. Another pass gives a further queued move the chance to
    // happen before the check; a double step would end beyond 1,2.
    QCoreApplication::processEvents();
    QCOMPARE(Cell(), QStringLiteral("1,2"));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("a"));
}

void tst_ctlGrid::firstValidationWritesNothing_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Tab to a host control") << "tab";
    QTest::newRow("click on another cell") << "click";
}

// However the box is left the first time, the attempt is undone without a single event: text,
// focus and current cell stay. Each data row then shows that one attempt was enough, since the
// Enter after it writes.
void tst_ctlGrid::firstValidationWritesNothing()
{
    QFETCH(QString, leave);
    Open();
    Type(QStringLiteral("abc"));
    log.clear();

    if (leave == QLatin1String("enter"))
        Key(Qt::Key_Return);
    else if (leave == QLatin1String("tab"))
        Key(Qt::Key_Tab);
    else
        ClickCell(1, AmountCol);
    // Empty means more than no ValidateEntry: the box was not opened anew either, as that would
    // log EnterCell and FocusEntry.
    QVERIFY(log.isEmpty());
    QCOMPARE(grid->GetText(1, CodeCol), QString());
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->text(), QStringLiteral("abc"));
    QCOMPARE(Cell(), QStringLiteral("1,1"));

    // The second one writes.
    Key(Qt::Key_Return);
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("abc"));
}

void tst_ctlGrid::cancelInValidateEntryKeepsTheBox_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Tab to a host control") << "tab";
    QTest::newRow("click on a host button") << "button";
    QTest::newRow("click on another cell") << "click";
}

void tst_ctlGrid::cancelInValidateEntryKeepsTheBox()
{
    QFETCH(QString, leave);
    OpenPastFirstValidation();
    // Set after the box was opened, so the box stays empty and takes just "bad". With different
    // texts in cell and box, the checks can tell a write that slipped through from a box reloaded
    // from its cell.
    grid->SetText(1, CodeCol, QStringLiteral("old"));
    Type(QStringLiteral("bad"));
    refuseEntry = [] { return true; };

    if (leave == QLatin1String("enter"))
        Key(Qt::Key_Return);
    else if (leave == QLatin1String("tab"))
        Key(Qt::Key_Tab);
    else if (leave == QLatin1String("button"))
        QTest::mouseClick(cmdOK, Qt::LeftButton);
    else
        ClickCell(1, AmountCol);
    // Exactly one entry: giving the focus back to the box must not validate it a second time, and
    // AfterValidate is not raised for a refused entry.
    QCOMPARE(log, QStringList({"ValidateEntry 1,1"}));
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("old"));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->text(), QStringLiteral("bad"));
    QCOMPARE(Box()->geometry(), CellRect(1, CodeCol));
    QCOMPARE(Cell(), QStringLiteral("1,1"));
    // This matters for the row that clicks OK: the refused validation also stops the button's
    // click.
    QCOMPARE(okPressed, 0);

    // Accepted, the same move goes through.
    refuseEntry = nullptr;
    Key(Qt::Key_Return);
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("bad"));
    QCOMPARE(Cell(), QStringLiteral("1,2"));
}

// Each row gives a filter kind, the cell's text before, the keys typed, then the text expected in
// the box and in the cell. The last two differ because keys are filtered one by one, while the
// format is applied on writing.
void tst_ctlGrid::keyFilters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("written");

    QTest::newRow("0 takes everything") << 0 << ""
                                        << "aB-/.x"
                                        << "aB-/.x"
                                        << "aB-/.x";
    QTest::newRow("1 upper case") << 1 << ""
                                  << "ab c1"
                                  << "AB C1"
                                  << "AB C1";
    QTest::newRow("2 number format") << 2 << ""
                                     << "1234.5"
                                     << "1234.5"
                                     << "1,234.50";
    // The letter and the second point are dropped as they are typed and the other keys still
    // count: 1, 2, point, 3, 4 give 12.34.
    QTest::newRow("2 refuses letters and a second point") << 2 << ""
                                                          << "1a2.3.4"
                                                          << "12.34"
                                                          << "12.34";
    QTest::newRow("2 lone minus as typed") << 2 << ""
                                           << "-"
                                           << "-"
                                           << "-";
    QTest::newRow("2 negative") << 2 << ""
                                << "-5"
                                << "-5"
                                << "-5.00";
    QTest::newRow("2 empty clears") << 2 << "7.00"
                                    << "\b"
                                    << ""
                                    << "";
    // The point would replace the selected 1.5, yet it is refused, because the whole box text
    // counts and it holds a point already. The untouched text is still formatted on writing, to
    // 1.50.
    QTest::newRow("2 point refused while the selected text has one") << 2 << "1.5"
                                                                     << "."
                                                                     << "1.5"
                                                                     << "1.50";
    // The key filter lets the space in, but "1 2" is not a number, so it is written as typed. In
    // kind 3 below, a leading space does no harm: " 5" becomes 5.00.
    QTest::newRow("2 space passes") << 2 << ""
                                    << "1 2"
                                    << "1 2"
                                    << "1 2";
    QTest::newRow("3 refuses minus") << 3 << ""
                                     << "-5"
                                     << "5"
                                     << "5.00";
    QTest::newRow("3 thousands") << 3 << ""
                                 << "1000"
                                 << "1000"
                                 << "1,000.00";
    // Here kinds 2 and 3 part: an emptied box clears a cell of kind 2 but leaves 7.00 standing in
    // one of kind 3.
    QTest::newRow("3 empty keeps the cell") << 3 << "7.00"
                                            << "\b"
                                            << ""
                                            << "7.00";
    QTest::newRow("3 lone plus as typed") << 3 << ""
                                          << "+"
                                          << "+"
                                          << "+";
    QTest::newRow("3 space passes") << 3 << ""
                                    << " 5"
                                    << " 5"
                                    << "5.00";
    QTest::newRow("3 point refused while the selected text has one") << 3 << "2.5"
                                                                     << "."
                                                                     << "2.5"
                                                                     << "2.50";
    QTest::newRow("4 month first") << 4 << ""
                                   << "1/2/2020"
                                   << "1/2/2020"
                                   << "01/02/2020";
    // Digits and slashes stay, the letter, minus and point go: 1a-/2./2020 is left as 1/2/2020,
    // and writing pads day and month to two digits.
    QTest::newRow("4 refuses other characters") << 4 << ""
                                                << "1a-/2./2020"
                                                << "1/2/2020"
                                                << "01/02/2020";
    // The filter looks at single characters, so an impossible date gets into the box. When it
    // cannot be read as a date, the text is written unchanged.
    QTest::newRow("4 not a date as typed") << 4 << ""
                                           << "13/45/2020"
                                           << "13/45/2020"
                                           << "13/45/2020";
    QTest::newRow("4 space passes") << 4 << ""
                                    << "1/2/2020 "
                                    << "1/2/2020 "
                                    << "01/02/2020";
    QTest::newRow("other kind takes everything") << 9 << ""
                                                 << "a.b.-"
                                                 << "a.b.-"
                                                 << "a.b.-";
}

void tst_ctlGrid::keyFilters()
{
    QFETCH(int, kind);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, boxText);
    QFETCH(QString, written);
    // Filter and text are set before the box opens, because opening loads the cell. The column
    // used is the current one, so that the box opens on it without a move.
    grid->SetColumnFilter(CodeCol, kind);
    grid->SetText(1, CodeCol, before);
    OpenPastFirstValidation();
    // Text set from code is not formatted: "1.5" shows as 1.5, and the first validation has not
    // turned it into 1.50. All of it is selected, so the first accepted key replaces it.
    QCOMPARE(Box()->text(), before);
    QCOMPARE(Box()->selectedText(), before);

    Type(keys);
    QCOMPARE(Box()->text(), boxText);
    Key(Qt::Key_Return);
    QCOMPARE(grid->GetText(1, CodeCol), written);
}

void tst_ctlGrid::clickCommitsAndLockedColumnsRefuseTheBox()
{
    grid->SetRows(3);
    OpenPastFirstValidation();
    Type(QStringLiteral("abc"));

    ClickCell(1, DescriptionCol);
    // A click names its target, so EnterCell comes once, not twice as after Enter. A locked cell
    // raises both events like an open one; it is the box that stays hidden, with the focus on the
    // table.
    QCOMPARE(log,
             QStringList({"ValidateEntry 1,1", "AfterValidate 1,1", "EnterCell 1,3",
                          "FocusEntry 1,3"}));
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("abc"));
    QVERIFY(!Box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), Table());

    // A click on an open cell opens the box there.
    log.clear();
    grid->SetText(2, AmountCol, QStringLiteral("5.00"));
    ClickCell(2, AmountCol);
    // No validation events this time, as the box was closed when the click came.
    QCOMPARE(log, QStringList({"EnterCell 2,2", "FocusEntry 2,2"}));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->text(), QStringLiteral("5.00"));
    QCOMPARE(Box()->geometry(), CellRect(2, AmountCol));

    // Opened from code on a locked cell, the box stays closed and the grid keeps the focus.
    grid->SetCol(DescriptionCol);
    grid->ShowEntry(QStringLiteral("text"));
    QVERIFY(!Box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), Table());
}

void tst_ctlGrid::colsKeepsTheColumnSettings()
{
    // Columns now run from 0 to 6. Starting at 4, the first Enter finds the new column 5 open; the
    // second skips the locked 6 and adds row 2.
    grid->SetCols(7);
    grid->SetColumnLock(6, true);
    grid->SetCol(FlagCol);
    OpenPastFirstValidation();

    Key(Qt::Key_Return);
    QCOMPARE(Cell(), QStringLiteral("1,5")); // a new column is open
    Key(Qt::Key_Return);
    QCOMPARE(Cell(), QStringLiteral("2,1")); // and 6 locked: the next row

    // The new row shows that growing the grid lost no settings: from 2,1 to 2,2, where 7 is
    // written as 7.00, then past the locked 3 to 2,4.
    Type(QStringLiteral("12"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("7"));
    Key(Qt::Key_Return);
    QCOMPARE(grid->GetText(2, AmountCol), QStringLiteral("7.00")); // the filter stayed
    QCOMPARE(Cell(), QStringLiteral("2,4")); // and the lock

    // Columns 0 to 2 remain, so the current column 4 is pulled back to 2, the last one.
    grid->SetCols(3); // fewer columns: the current one moves inside
    QCOMPARE(grid->Cols(), 3);
    QCOMPARE(grid->Col(), 2);
}

void tst_ctlGrid::browseOnlyOnBrowseColumns()
{
    grid->SetColumnBrowse(CodeCol, true);
    OpenPastFirstValidation();
    QPushButton *button = BrowseButton();
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("..."));
    const QRect cell = CellRect(1, CodeCol);
    // QRect::right() is the last pixel inside, so right() - 20 with a width of 21 ends flush with
    // the cell. In a cell of width 100 starting at 0, the button covers 79 to 99 and the box 0 to
    // 78.
    QCOMPARE(button->geometry(), QRect(cell.right() - 20, cell.top(), 21, cell.height()));
    QCOMPARE(Box()->geometry(), QRect(cell.left(), cell.top(), cell.width() - 21, cell.height()));

    // The button does not validate the box: the host's pick shows in the reopened box.
    onBrowse = [this] { grid->SetText(grid->Row(), grid->Col(), QStringLiteral("PICKED")); };
    Type(QStringLiteral("typed"));
    QTest::mouseClick(button, Qt::LeftButton);
    // ValidateEntry is missing, so "typed" was never offered to the host. It is dropped when the
    // box reopens with the text of the cell.
    QCOMPARE(log, QStringList({"Browse 1,1", "EnterCell 1,1", "FocusEntry 1,1"}));
    QCOMPARE(Box()->text(), QStringLiteral("PICKED"));
    QCOMPARE(QApplication::focusWidget(), Box());

    // Refused, the reopening stops.
    log.clear();
    refuseCell = [] { return true; };
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(log, QStringList({"Browse 1,1", "EnterCell 1,1"}));
    QVERIFY(!Box()->isVisible());
    QVERIFY(QApplication::focusWidget() != Box());
    refuseCell = nullptr;

    // Other columns have no button.
    grid->ShowEntry();
    Key(Qt::Key_Return);
    QCOMPARE(Cell(), QStringLiteral("1,2"));
    QVERIFY(Box()->isVisible());
    QVERIFY(!button->isVisible());
    QCOMPARE(Box()->geometry(), CellRect(1, AmountCol));
}

void tst_ctlGrid::enterCellCancel()
{
    OpenPastFirstValidation();

    // During a move a refused cell is passed over.
    refuseCell = [this] { return grid->Col() == AmountCol; };
    Key(Qt::Key_Return);
    // The box is empty, so there is no ValidateEntry. Column 2 is asked once and passed over, 3 is
    // locked and not asked, and 4 is asked by the move and again on opening.
    QCOMPARE(log,
             QStringList({"AfterValidate 1,1", "EnterCell 1,2", "EnterCell 1,4", "EnterCell 1,4",
                          "FocusEntry 1,4"}));
    QCOMPARE(Box()->geometry(), CellRect(1, FlagCol));

    // Opening the box, it keeps the box closed.
    log.clear();
    refuseCell = [] { return true; };
    grid->SetCol(CodeCol);
    grid->ShowEntry();
    QCOMPARE(log, QStringList({"EnterCell 1,1"}));
    QVERIFY(!Box()->isVisible());
    QCOMPARE(QApplication::focusWidget(), Table());
}

void tst_ctlGrid::setNextColumnIsUsedOnce_data()
{
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("opened");
    QTest::newRow("open column") << int(FlagCol) << int(FlagCol);
    // The column asked for is where the search starts, not a fixed target: 3 is locked, so the box
    // opens in 4.
    QTest::newRow("locked column") << int(DescriptionCol) << int(FlagCol);
    QTest::newRow("back to the first") << int(CodeCol) << int(CodeCol);
}

void tst_ctlGrid::setNextColumnIsUsedOnce()
{
    QFETCH(int, next);
    QFETCH(int, opened);
    OpenPastFirstValidation();
    // The flag lives in the stored lambda and keeps its value between calls. Thus only the first
    // commit sets a next column, and the second Enter shows whether the grid has forgotten it.
    afterValidate = [this, next, once = true]() mutable {
        if (once)
            grid->SetNextColumn(next);
        once = false;
    };
    Key(Qt::Key_Return);
    QCOMPARE(Cell(), QStringLiteral("1,%1").arg(opened));

    // The next Enter moves on from where the box is.
    Key(Qt::Key_Return);
    // Normal order again: from the last column the move goes to 2,1, and from column 1 to 1,2. A
    // setting still in force would lead back to the same column.
    QCOMPARE(Cell(), opened == FlagCol ? QStringLiteral("2,1") : QStringLiteral("1,2"));
}

void tst_ctlGrid::keysInTheGridAndInTheBox()
{
    grid->SetRows(4);
    grid->SetText(2, CodeCol, QStringLiteral("second"));
    OpenPastFirstValidation();

    // Arrows in the box only move its cursor; F1 is reported.
    Type(QStringLiteral("ab"));
    // The cursor stands at 2 after "ab"; Left takes it to 1, and Down must neither move it nor
    // change the row. The log holds F1 alone, so neither arrow raised an event.
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    Key(Qt::Key_F1);
    QCOMPARE(log, QStringList({"KeyDownF1"}));
    QCOMPARE(Box()->cursorPosition(), 1);
    QCOMPARE(QApplication::focusWidget(), Box());

    // Tab leaves the control; coming back opens nothing until a key is pressed.
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cmdOK);
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("ab"));
    QVERIFY(!Box()->isVisible());
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Table());
    QVERIFY(!Box()->isVisible());

    // An arrow moves the current cell, then opens the box there; Shift alone does not.
    log.clear();
    Key(Qt::Key_Shift);
    QVERIFY(log.isEmpty());
    Key(Qt::Key_Down);
    QCOMPARE(log, QStringList({"EnterCell 2,1", "FocusEntry 2,1"}));
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->text(), QStringLiteral("second"));
    QCOMPARE(Box()->geometry(), CellRect(2, CodeCol));

    // Enter on the grid itself opens the box once and presses no default button.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    log.clear();
    Key(Qt::Key_Return);
    QCOMPARE(log, QStringList({"EnterCell 2,1", "FocusEntry 2,1"}));
    QCOMPARE(okPressed, 0);
}

void tst_ctlGrid::leavingTheControl_data()
{
    QTest::addColumn<bool>("hostRefuses");
    QTest::newRow("host accepts") << false;
    QTest::newRow("host refuses") << true;
}

void tst_ctlGrid::leavingTheControl()
{
    QFETCH(bool, hostRefuses);
    // A browse column makes the button part of the test: it has to stay with the box when the host
    // refuses and vanish with it when the host accepts.
    grid->SetColumnBrowse(CodeCol, true);
    // The host's own validation of the grid sees the entry as the user left it.
    ui::OnValidate(grid, [this, hostRefuses](bool &Cancel) {
        log << QStringLiteral("host Validate entry=%1 cell=%2")
                        .arg(grid->TextEntry(), grid->GetText(1, CodeCol));
        Cancel = hostRefuses;
    });
    OpenPastFirstValidation();
    Type(QStringLiteral("12"));

    Key(Qt::Key_Tab);
    if (hostRefuses) {
        QCOMPARE(log, QStringList({"ValidateEntry 1,1", "host Validate entry=12 cell="}));
        QCOMPARE(QApplication::focusWidget(), Box());
        QCOMPARE(grid->GetText(1, CodeCol), QString());
        QVERIFY(BrowseButton()->isVisible());
    } else {
        QCOMPARE(log,
                 QStringList({"ValidateEntry 1,1",
                              "host Validate entry=12 cell=", "AfterValidate 1,1"}));
        QCOMPARE(QApplication::focusWidget(), cmdOK);
        QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("12"));
        QVERIFY(!Box()->isVisible());
        QVERIFY(!BrowseButton()->isVisible());
        QCOMPARE(grid->TextEntry(), QString());
    }
}

void tst_ctlGrid::scrollingHidesTheBoxAndKeepsTheEntry()
{
    // Sixty rows do not fit the control's height, so the scroll bar has a range. The last data row
    // is 59, as row 0 is the captions.
    grid->SetRows(60);
    OpenPastFirstValidation();
    Type(QStringLiteral("abc"));
    QScrollBar *bar = Table()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // Moving the bar from code commits the entry as leaving the box would, with both validation
    // events, before the box is hidden.
    bar->setValue(bar->maximum());
    QVERIFY(!Box()->isVisible());
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("abc"));
    QCOMPARE(log, QStringList({"ValidateEntry 1,1", "AfterValidate 1,1"}));
    QVERIFY(!grid->RowIsVisible(1));
    QVERIFY(grid->RowIsVisible(59));

    // A refused entry keeps the box over its cell.
    bar->setValue(0);
    grid->ShowEntry();
    Type(QStringLiteral("bad"));
    refuseEntry = [] { return true; };
    bar->setValue(bar->maximum());
    // The refusal also takes back the scrolling, so the box and its cell stay together.
    QCOMPARE(bar->value(), 0);
    QVERIFY(Box()->isVisible());
    QCOMPARE(Box()->geometry(), CellRect(1, CodeCol));
    QCOMPARE(QApplication::focusWidget(), Box());
}

void tst_ctlGrid::codeRaisesNoEvent()
{
    OpenPastFirstValidation();
    grid->SetRows(5);
    grid->SetRow(3);
    grid->SetCol(AmountCol);
    // Numbers set from code bypass the column's format: 5.0 is stored as "5" even in Amount, where
    // a typed 5 would become 5.00.
    grid->SetText(3, AmountCol, 5.0);
    grid->SetText(3, CodeCol, 2.5);
    grid->SetText(4, CodeCol, QStringLiteral("text"));
    grid->SetCols(6);
    QVERIFY(log.isEmpty());
    QCOMPARE(Cell(), QStringLiteral("3,2"));
    QCOMPARE(grid->GetText(3, AmountCol), QStringLiteral("5"));
    QCOMPARE(grid->GetText(3, CodeCol), QStringLiteral("2.5"));
    // The table counts from 0 without captions, so the control's cell 3,2 is its row 2, column 1.
    QCOMPARE(Table()->currentRow(), 2);
    QCOMPARE(Table()->currentColumn(), 1);
    // The box stays where it was opened.
    QCOMPARE(Box()->geometry(), CellRect(1, CodeCol));

    // Out of range indexes are ignored.
    grid->SetText(9, 1, QStringLiteral("x"));
    grid->SetRow(9);
    QCOMPARE(grid->GetText(9, 1), QString());
    QCOMPARE(grid->Row(), 3);
}

void tst_ctlGrid::removeRow()
{
    grid->SetRows(4);
    // Every cell gets its own text, a letter for the column and a digit for the row it started in:
    // "a2" is column 1 of row 2. After a removal the text tells where a row came from.
    for (int row = 1; row < 4; ++row) {
        grid->SetText(row, 0, QStringLiteral("r%1").arg(row));
        for (int col = 1; col < 5; ++col)
            grid->SetText(row, col, QStringLiteral("%1%2").arg(QChar(u'a' + col - 1)).arg(row));
    }

    grid->RemoveRow(3); // the last row is blanked, its column 0 kept
    QCOMPARE(grid->Rows(), 4);
    QCOMPARE(grid->GetText(3, 0), QStringLiteral("r3"));
    for (int col = 1; col < 5; ++col)
        QCOMPARE(grid->GetText(3, col), QString());

    grid->RemoveRow(1); // any other row goes, with its column 0
    QCOMPARE(grid->Rows(), 3);
    QCOMPARE(grid->GetText(1, 0), QStringLiteral("r2"));
    QCOMPARE(grid->GetText(1, CodeCol), QStringLiteral("a2"));
    QCOMPARE(grid->GetText(0, CodeCol), QStringLiteral("Code"));

    // With "#" in cell (0, 0) the rows are numbered.
    grid->SetText(0, 0, QStringLiteral("#"));
    grid->SetRows(5);
    grid->SetText(4, CodeCol, QStringLiteral("x"));
    QCOMPARE(grid->GetText(4, 0), QStringLiteral("4"));
    grid->RemoveRow(2);
    QCOMPARE(grid->Rows(), 4);
    for (int row = 1; row < 4; ++row)
        QCOMPARE(grid->GetText(row, 0), QString::number(row));
    QCOMPARE(grid->GetText(3, CodeCol), QStringLiteral("x"));
}

void tst_ctlGrid::insertRow()
{
    grid->SetRows(4);
    for (int row = 1; row < 4; ++row) {
        grid->SetText(row, 0, QStringLiteral("r%1").arg(row));
        for (int col = 1; col < 5; ++col)
            grid->SetText(row, col, QStringLiteral("%1%2").arg(col).arg(row));
    }

    // The data moves down one row: the text "23", column 2 of row 3, is found in row 4 afterwards.
    // Column 0 does not move with it, whereas RemoveRow() takes a row's column 0 along.
    grid->InsertRow(1);
    QCOMPARE(grid->Rows(), 5);
    for (int col = 1; col < 5; ++col) {
        QCOMPARE(grid->GetText(1, col), QString());
        for (int row = 2; row < 5; ++row)
            QCOMPARE(grid->GetText(row, col), QStringLiteral("%1%2").arg(col).arg(row - 1));
    }
    // Column 0 stays as it was, with a blank new last row.
    QCOMPARE(grid->GetText(1, 0), QStringLiteral("r1"));
    QCOMPARE(grid->GetText(3, 0), QStringLiteral("r3"));
    QCOMPARE(grid->GetText(4, 0), QString());
    QCOMPARE(grid->GetText(0, CodeCol), QStringLiteral("Code"));
}

void tst_ctlGrid::duplicatesThroughTheGridCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("in another row") << "A" << 1 << true;
    // Blanks are ignored on both sides: the cell holds "B " and the text is " B".
    QTest::newRow("blanks do not count") << " B" << 1 << true;
    QTest::newRow("the current row is not a duplicate") << "C" << 1 << false;
    QTest::newRow("before the first row searched") << "A" << 2 << false;
    QTest::newRow("letter case counts") << "a" << 1 << false;
    QTest::newRow("nowhere") << "D" << 1 << false;
}

void tst_ctlGrid::duplicatesThroughTheGridCells()
{
    QFETCH(QString, text);
    QFETCH(int, firstRow);
    QFETCH(bool, duplicate);
    grid->SetRows(4);
    grid->SetText(1, CodeCol, QStringLiteral("A"));
    grid->SetText(2, CodeCol, QStringLiteral("B "));
    grid->SetText(3, CodeCol, QStringLiteral("C"));
    // The search leaves out the grid's current row, so this decides which cell may equal the text:
    // "C" stands in row 3 and is no duplicate. The box is never opened; the cells alone are
    // compared.
    grid->SetRow(3);

    QCOMPARE(Module2::GridHasDuplicate(*grid, CodeCol, text, firstRow), duplicate);
}

// Makes the QApplication that widgets need and runs the test class. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_ctlGrid)
#include "tst_ctlgrid.moc"
