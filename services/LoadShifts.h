#pragma once

// The shift list of the report criteria dialogs (and of the credit-memo screen): the rows
// of billing..tbCashShift, in the order of ShiftNum, read on the login component's
// connection. Each entry has the text the list shows and the code that stands behind it.

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

enum class ShiftListKind {
    // Client IPU splits a shift whose BeginHour is not below its EndHour into
    // "<ShiftSched> (PM)" (code "P") then "<ShiftSched> (AM)" (code "A").
    OvernightHalves,
    // One entry per row for every client.
    Plain,
};

struct ShiftEntry
{
    QString Name;
    QString Code;
};

// Lets database errors rise.
QList<ShiftEntry> ReadShifts(ShiftListKind kind);

// Fills the list and the codes at the same positions, both emptied first; nothing is
// selected.
void LoadShifts(QComboBox *cmbShift, QStringList &ShiftCodes, ShiftListKind kind);
