#pragma once

#include "PeriodPicker.h"

// One report date. A refund screen relabels Label1 and cmdView in its set-up.
class frmSelectDate : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)

public:
    frmSelectDate();
    static frmSelectDate &Instance() { return CriteriaInstance<frmSelectDate>(); }
    int Show(QWidget *owner = nullptr, const std::function<void(frmSelectDate &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }

    QLabel *Label1 = nullptr;
    QDateEdit *dtpReportDate = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    QString m_selectedDate;
};
