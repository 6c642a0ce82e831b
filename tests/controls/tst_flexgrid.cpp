// The list grid's header string, its filling from records and its cell events.
#include "controls/FlexGrid.h"
#include "platform/ui/Display.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

class tst_FlexGrid : public QObject
{
    Q_OBJECT

private slots:
    void formatStringSetsHeadersAndAlignment()
    {
        FlexGrid grid;
        grid.SetCols(2);
        grid.SetFormatString(QStringLiteral("< |<RefNum |^Amount|>Total|Plain"));
        QCOMPARE(grid.Cols(), 5);
        QCOMPARE(grid.GetText(0, 1), QStringLiteral("RefNum "));
        QCOMPARE(grid.GetText(0, 0), QStringLiteral(" "));
        QCOMPARE(grid.GetText(0, 4), QStringLiteral("Plain"));
        QCOMPARE(grid.ColAlignment(2), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(grid.ColAlignment(4), Qt::Alignment());
        // Cells made later take their column's alignment.
        grid.SetRows(3);
        grid.SetText(2, 3, QStringLiteral("1,234.50"));
        QCOMPARE(Qt::Alignment(grid.item(2, 3)->textAlignment()),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    // The twips were drawn for another font: a shown column is never narrower than its
    // caption, what the rows hold does not widen it, and a hidden column stays hidden.
    void narrowColumnStillShowsItsCaption()
    {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(2);
        grid.SetText(0, 0, QStringLiteral("ADM. DATE"));
        grid.SetColWidth(0, 300);
        grid.SetColWidth(1, 300);
        grid.SetText(0, 2, QStringLiteral("HIDDEN"));
        grid.SetColWidth(2, 0);
        grid.SetText(1, 1, QStringLiteral("A LONG VALUE OF A ROW"));
        const QFontMetrics metrics(grid.font());
        QVERIFY(grid.columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("ADM. DATE")));
        QCOMPARE(grid.ColWidth(0), 300);
        QCOMPARE(grid.columnWidth(1), ui::TwipsToPixels(300));
        QVERIFY(grid.isColumnHidden(2));
        // A caption set after the width widens the column as well.
        grid.SetText(0, 1, QStringLiteral("PATIENT NAME"));
        QVERIFY(grid.columnWidth(1) > metrics.horizontalAdvance(QStringLiteral("PATIENT NAME")));
    }

    // The widths in twips were drawn for the grid's design font: in it a voucher number
    // shows whole in the 1200 twips of the processed-refund list, and a caption that sets
    // its column's width is never cut to "…".
    void textsShowWholeInTheirTwips()
    {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(2);
        grid.SetColWidth(1, 1200);
        grid.SetText(1, 1, QStringLiteral("RF00000124"));
        grid.SetColWidth(2, 300);
        grid.SetText(0, 2, QStringLiteral("Description"));
        grid.resize(400, 100);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        for (const auto &[row, col] : {std::pair {1, 1}, std::pair {0, 2}}) {
            const QString text = grid.GetText(row, col);
            const int room = grid.visualRect(grid.model()->index(row, col)).width() - 2 * margin;
            QCOMPARE(grid.fontMetrics().elidedText(text, Qt::ElideRight, room), text);
        }
    }

    void fillFromRecords()
    {
        FlexGrid grid;
        grid.SetCols(9);
        grid.SetRows(6);
        grid.SetText(5, 8, QStringLiteral("old"));
        db::Recordset rs({QStringLiteral("RefNum"), QStringLiteral("Amount")},
                         {{QStringLiteral("OR1"), 12.5}, {QStringLiteral("OR2"), QVariant()}});
        rs.MoveLast(); // the grid reads every record wherever the cursor is
        int entered = 0;
        connect(&grid, &FlexGrid::EnterCell, [&] { ++entered; });
        grid.FillFromRecordset(rs);
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.GetText(0, 1), QStringLiteral("RefNum"));
        QCOMPARE(grid.GetText(0, 2), QStringLiteral("Amount"));
        QCOMPARE(grid.GetText(1, 0), QString());
        QCOMPARE(grid.GetText(1, 2), QStringLiteral("12.5"));
        QCOMPARE(grid.GetText(2, 1), QStringLiteral("OR2"));
        QCOMPARE(grid.GetText(2, 2), QString());
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(entered, 0);
        QVERIFY(grid.Redraw());

        // No record: the header row alone.
        grid.FillFromRecordset(db::Recordset({QStringLiteral("Code")}, {}));
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.GetText(0, 1), QStringLiteral("Code"));
    }

    void leaveThenEnterOnEveryMove()
    {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(4);
        grid.SetRow(1);
        QStringList events;
        connect(&grid, &FlexGrid::LeaveCell,
                [&] { events << QStringLiteral("leave %1,%2").arg(grid.Row()).arg(grid.Col()); });
        connect(&grid, &FlexGrid::EnterCell,
                [&] { events << QStringLiteral("enter %1,%2").arg(grid.Row()).arg(grid.Col()); });
        grid.SetRow(3);
        grid.SetCol(2);
        QCOMPARE(events, (QStringList {"leave 1,0", "enter 3,0", "leave 3,0", "enter 3,2"}));

        int doubleClicks = 0;
        connect(&grid, &FlexGrid::DblClick, [&] { ++doubleClicks; });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model()->index(2, 1)).center());
        QCOMPARE(doubleClicks, 1);
    }

    // A grid that is only read is one stop of the window's Tab order: Tab and Shift+Tab
    // go on to the next and the previous control (a box under it is reached), the arrow
    // keys move inside.
    void tabLeavesTheGrid()
    {
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *grid = new FlexGrid(&window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *> {before, grid, after})
            layout->addWidget(w);
        grid->SetCols(3);
        grid->SetRows(3);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->SetRow(1);
        grid->SetCol(1);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
    }
};

QTEST_MAIN(tst_FlexGrid)
#include "tst_flexgrid.moc"
