/*
 * Offers a month picker whose three text results are filled together when the month is accepted.
 */
#pragma once

#include "PeriodPicker.h"

// One month: its first-of-month text and its first and last days.
class frmSelectMonth : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)

public:
    frmSelectMonth();
    static frmSelectMonth &Instance() { return CriteriaInstance<frmSelectMonth>(); }
    int Show(QWidget *owner = nullptr, const std::function<void(frmSelectMonth &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

    // Its date also has a day, which the MM/yyyy format hides; the start and end dates do not
    // depend on it.
    QDateEdit *dtpReportDate = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    // The start and end are MM/dd/yyyy texts, and all three are empty until a month is first
    // accepted.
    QString m_selectedDate, m_startDate, m_endDate;
};
