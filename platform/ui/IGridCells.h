#pragma once

#include <QString>

// What the common procedures need of an editable grid: its row count, its current row
// and the text of a cell. The grid control implements it.
class IGridCells
{
public:
    virtual ~IGridCells() = default;

    virtual int Rows() const = 0;
    virtual int Row() const = 0;
    virtual QString GetText(int row, int col) const = 0;
};
