/*
 * Offers a year picker with three text results, filled together on acceptance.
 */
#pragma once

#include "PeriodPicker.h"

// One year: its first and last days. Captioned as the month picker is.
class frmSelectYear : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)

public:
    frmSelectYear();
    static frmSelectYear &Instance() { return CriteriaInstance<frmSelectYear>(); }
    int Show(QWidget *owner = nullptr, const std::function<void(frmSelectYear &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

    QDateEdit *dtpReportDate = nullptr;

protected:
    void Form_Load() override;
    // All three are emptied, since the start and end are derived from the year and mean nothing
    // without it.
    void cancelResults() override
    {
        m_selectedDate.clear();
        m_startDate.clear();
        m_endDate.clear();
    }

private:
    // The first is the bare year; the other two are full MM/dd/yyyy texts.
    QString m_selectedDate, m_startDate, m_endDate;
};
