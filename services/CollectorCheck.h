#pragma once

// The collector check of the criteria dialogs' encoder boxes.

#include <QString>

class QLineEdit;

// Whether BILLING..spCash_CollectorValidate, on the common connection, returns a row for
// the ID as typed (bound as the call's one value). Lets database errors rise.
bool IsCollectorOnFile(const QString &id);

enum class CollectorCheckKind {
    // An empty box passes without a look-up; any change of the ID empties the name.
    Standard,
    // An empty ID is looked up too (and so refused); typing keeps the name.
    LookUpEmpty,
};

// Sets up the ID box: Enter moves on as Tab does; leaving the enabled box looks the ID up.
// No row empties the name, shows "Collector not found on file." and keeps the focus in the
// box; a row puts the employee's name into the name box. A database error is shown and
// keeps the focus too.
void SetUpCollectorCheck(QLineEdit *txtCollectorID, QLineEdit *txtCollectorName,
                         CollectorCheckKind kind = CollectorCheckKind::Standard);
