/*
 * Offers a picker for a month and a collector, whose two results are filled together on
 * acceptance.
 */
#pragma once

#include "PeriodPicker.h"

// One month and one collector; an empty ID is looked up too.
class frmSelectMonthCollector : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)

public:
    frmSelectMonthCollector();
    static frmSelectMonthCollector &Instance()
    {
        return CriteriaInstance<frmSelectMonthCollector>();
    }
    int Show(QWidget *owner = nullptr,
             const std::function<void(frmSelectMonthCollector &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }
    QString SelectedCollector() const { return m_selectedCollector; }

    QDateEdit *dtpReportDate = nullptr;
    // Takes up to 20 characters; SelectedCollector is this text without its outer spaces.
    QLineEdit *txtCollectorID = nullptr;
    // Read-only companion to the ID box, public so that a set-up can fill it along with the ID.
    QLineEdit *txtCollectorName = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    QString m_selectedDate, m_selectedCollector;
};
