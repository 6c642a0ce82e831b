#pragma once

// The credit-memo screen as its tests drive it: opened for typing, and cells of its grid
// typed through the grid's entry box.

#include "controls/ctlGrid.h"
#include "creditmemo/frmCreditMemo.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace creditmemotest {

inline QLineEdit *EntryBox(ctlGrid *grid)
{
    return grid->findChild<QLineEdit *>(QStringLiteral("txtEntry"));
}

inline void Key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
}

// Shown and active, its number unlocked; null when the window never became active.
inline std::unique_ptr<frmCreditMemo> OpenForTyping(QWidget *owner = nullptr)
{
    auto screen = std::make_unique<frmCreditMemo>(owner);
    screen->setProperty("CancelMode", true);
    screen->txtORNumber->setReadOnly(false);
    screen->show();
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen;
}

// Opens the entry box on the cell, past the grid's first validation.
inline void OpenCell(ctlGrid *grid, int row, int col)
{
    grid->SetRow(row);
    grid->SetCol(col);
    grid->setFocus();
    Key(Qt::Key_Return);
    grid->SetRow(row);
    grid->SetCol(col);
    grid->ShowEntry();
}

inline void TypeInto(ctlGrid *grid, int row, int col, const QString &text)
{
    OpenCell(grid, row, col);
    QLineEdit *box = EntryBox(grid);
    box->clear();
    QTest::keyClicks(box, text);
    Key(Qt::Key_Return);
}

} // namespace creditmemotest
