// The list grid's cell pictures, the selection's end row and the right mouse button.
#include "controls/FlexGrid.h"

#include <QSignalSpy>
#include <QTest>

// Each slot builds its own grid, so no cell, picture or selection carries over to the other.
class tst_FlexGridCells : public QObject
{
    Q_OBJECT

private slots:
    void pictures()
    {
        FlexGrid grid;
        grid.SetRows(3);
        grid.SetCols(3);
        QPixmap tick(16, 16);
        tick.fill(Qt::green);
        grid.SetCellPicture(1, 0, tick);
        QVERIFY(grid.HasCellPicture(1, 0));
        QVERIFY(!grid.HasCellPicture(2, 0));
        grid.SetText(1, 0, QStringLiteral("x")); // text and picture are apart
        QVERIFY(grid.HasCellPicture(1, 0));
        // A null pixmap takes the picture away, and the text set before it has to survive.
        grid.SetCellPicture(1, 0, QPixmap());
        QVERIFY(!grid.HasCellPicture(1, 0));
        QCOMPARE(grid.GetText(1, 0), QStringLiteral("x"));
        grid.SetCellPicture(2, 1, QPixmap()); // removing where there is none
        QVERIFY(!grid.HasCellPicture(2, 1));

        // Centre-top columns keep the alignment for cells made later.
        grid.SetColAlignment(1, Qt::AlignHCenter | Qt::AlignTop);
        grid.SetText(2, 1, QStringLiteral("03/15/2024"));
        QCOMPARE(Qt::Alignment(grid.item(2, 1)->textAlignment()), Qt::AlignHCenter | Qt::AlignTop);
    }

    void selectionEndAndRightButton()
    {
        FlexGrid grid;
        grid.SetRows(5);
        grid.SetCols(3);
        grid.SetText(2, 1, QStringLiteral("a"));
        grid.resize(400, 300);
        grid.show();
        // Mouse events need a window that is on screen and laid out, or the cell's rectangle may
        // not be where the click lands.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.RowSel(), grid.Row());
        grid.SetRow(3);
        QCOMPARE(grid.RowSel(), 3);

        QSignalSpy right(&grid, &FlexGrid::RightMouseDown);
        const QPoint at = grid.visualItemRect(grid.item(2, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        // The left click moves the selection to row 2 but must not raise RightMouseDown; the right
        // click at the same point raises it once.
        QCOMPARE(right.count(), 0);
        QCOMPARE(grid.RowSel(), 2);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, at);
        QCOMPARE(right.count(), 1);
        // The signal carries a screen position. The point comes from visualItemRect(), which is in
        // viewport coordinates, so it is mapped through the viewport and not through the grid.
        QCOMPARE(right.at(0).at(0).toPoint(), grid.viewport()->mapToGlobal(at));
    }
};

QTEST_MAIN(tst_FlexGridCells)
#include "tst_flexgridcells.moc"
