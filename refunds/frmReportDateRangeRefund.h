#pragma once

#include "reports/CriteriaDialog.h"
#include "services/clsRevenue.h"

#include <QList>

// The refund dates, one doctor or all, and the case of a doctors' refund summary.
class frmReportDateRangeRefund : public CriteriaDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedStartDate READ SelectedStartDate)
    Q_PROPERTY(QString SelectedEndDate READ SelectedEndDate)
    Q_PROPERTY(QString SelectedDoctor READ SelectedDoctor)
    Q_PROPERTY(QString SelectedCaseType READ SelectedCaseType)

public:
    frmReportDateRangeRefund();
    static frmReportDateRangeRefund &Instance()
    {
        return CriteriaInstance<frmReportDateRangeRefund>();
    }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportDateRangeRefund &)> &setUp = {});

    QString SelectedStartDate() const { return m_startDate; }
    QString SelectedEndDate() const { return m_endDate; }
    // The doctor's code, "" for all doctors.
    QString SelectedDoctor() const { return m_doctor; }
    // "H" house, "P" private.
    QString SelectedCaseType() const { return m_caseType; }

    QList<QDateEdit *> dtpReportDate; // 0 the start, 1 the end
    QList<QRadioButton *> optOptionDoctors; // 0 all, 1 per doctor
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctorName = nullptr;
    QList<QRadioButton *> optOptionCaseType; // 0 house ("(1)"), 1 private ("(2)")
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_startDate.clear(); }

private:
    void optOptionDoctors_Click();
    void txtDoctorID_Validate(bool &Cancel);

    clsRevenue m_revenue;
    QString m_startDate, m_endDate, m_doctor, m_caseType;
};
