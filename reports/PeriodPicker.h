#pragma once

#include "CriteriaDialog.h"

class QVBoxLayout;

// The shape of the simple period pickers: the date fields under bold labels, a line, and
// "&View Report" and "&Cancel" (Escape presses Cancel; the close box acts as Cancel).
class PeriodPicker : public CriteriaDialog
{
    Q_OBJECT

public:
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    PeriodPicker(const QString &objectName, const QString &caption);

    // A bold caption with its control below it; returns the caption.
    QLabel *addField(const QString &caption, QWidget *control, const QString &labelName = {});
    QLabel *addField(const QString &caption, const QList<QWidget *> &controls,
                     const QString &labelName = {});

    // Binds View to `view` and Cancel; the layout is complete once this runs.
    void finish(std::function<void()> view);

private:
    QVBoxLayout *m_fields = nullptr;
};
