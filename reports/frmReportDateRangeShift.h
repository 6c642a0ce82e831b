#pragma once

#include "CriteriaDialog.h"

// A range of report dates and "All Encoders" or one encoder. The shift frame lies out of
// sight and no result depends on it.
class frmReportDateRangeShift : public EncoderShiftDialog
{
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)

public:
    frmReportDateRangeShift();
    static frmReportDateRangeShift &Instance()
    {
        return CriteriaInstance<frmReportDateRangeShift>();
    }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportDateRangeShift &)> &setUp = {});

    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }
    QString SelectedCollector() const { return m_selectedCollector; }
    QString Shift() const { return QString(); }
    QString ShiftName() const { return QString(); }

    QList<QDateEdit *> dtpReportDate; // 0 the start, 1 the end

protected:
    void Form_Load() override;
    void cancelResults() override { m_startDate.clear(); }

private:
    void cmdView_Click();

    bool m_loading = false;
    QString m_startDate, m_endDate, m_selectedCollector;
};
