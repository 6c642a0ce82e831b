#pragma once

// A date picker that Tab leaves as it leaves any other field, rather than moving between
// the date's parts (the arrow keys do that); without it Enter-as-Tab never leaves a picker.

#include <QDateEdit>

class DateField : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
