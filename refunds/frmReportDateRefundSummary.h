#pragma once

#include "reports/CriteriaDialog.h"

#include <QList>

// The refund dates and the case of a refund summary. The dates are not compared: the
// report shows what was chosen.
class frmReportDateRefundSummary : public CriteriaDialog
{
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString CaseType READ CaseType)

public:
    frmReportDateRefundSummary();
    static frmReportDateRefundSummary &Instance()
    {
        return CriteriaInstance<frmReportDateRefundSummary>();
    }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportDateRefundSummary &)> &setUp = {});

    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }
    // "" all cases, "P" private, "H" house.
    QString CaseType() const { return m_caseType; }

    QList<QDateEdit *> dtpReportDate; // 0 the start, 1 the end
    QList<QRadioButton *> optReportOption; // 0 all, 1 private, 2 house

protected:
    void Form_Load() override;
    void cancelResults() override { m_startDate.clear(); }

private:
    QString m_startDate, m_endDate, m_caseType;
};
