/*
 * Offers a quarter and year picker with three text results, filled together on acceptance and
 * emptied together by cancelResults.
 */
#pragma once

#include "PeriodPicker.h"

class QComboBox;

// A quarter of a year: its number and its first and last days.
class frmSelectQuarter : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedQuarter READ SelectedQuarter)
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)

public:
    frmSelectQuarter();
    static frmSelectQuarter &Instance() { return CriteriaInstance<frmSelectQuarter>(); }
    int Show(QWidget *owner = nullptr, const std::function<void(frmSelectQuarter &)> &setUp = {});

    QString SelectedQuarter() const { return m_selectedQuarter; }
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

    // The item's index plus one is taken as the quarter, so the items must stay in calendar order.
    QComboBox *cboQuarter = nullptr;
    // Just the year of this date goes into the results; the month comes from the quarter.
    QDateEdit *dtpReportDate = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override
    {
        m_selectedQuarter.clear();
        m_startDate.clear();
        m_endDate.clear();
    }

private:
    QString m_selectedQuarter, m_startDate, m_endDate;
};
