/*
 * Offers a picker for a start and an end date, with the chosen pair readable as text after it is
 * accepted.
 */
#pragma once

#include "PeriodPicker.h"

// A range of dates. The refund screen sets the dates in its set-up.
class frmSelectDateRange : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)

public:
    frmSelectDateRange();
    static frmSelectDateRange &Instance() { return CriteriaInstance<frmSelectDateRange>(); }
    int Show(QWidget *owner = nullptr, const std::function<void(frmSelectDateRange &)> &setUp = {});

    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

    // Public, so that a set-up passed to Show can preset both boxes.
    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;

protected:
    void Form_Load() override;
    // Empties both ends together, so no half of an earlier range is left behind.
    void cancelResults() override
    {
        m_startDate.clear();
        m_endDate.clear();
    }

private:
    QString m_startDate, m_endDate;
};
