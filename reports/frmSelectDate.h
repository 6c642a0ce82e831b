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

    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override
    {
        m_startDate.clear();
        m_endDate.clear();
    }

private:
    QString m_startDate, m_endDate;
};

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

    QDateEdit *dtpReportDate = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    QString m_selectedDate, m_startDate, m_endDate;
};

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
    QLineEdit *txtCollectorID = nullptr;
    QLineEdit *txtCollectorName = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    QString m_selectedDate, m_selectedCollector;
};
