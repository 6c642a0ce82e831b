#pragma once

class QWidget;

// The "Individual Adjustment" path of the main window: the supervisor password dialog,
// then the line-by-line adjustment screen.
void RunIndividualAdjustment(QWidget *owner);
