#pragma once

#include "CriteriaDialog.h"
#include "services/clsRevenue.h"

// The shared layout of the doctors' payment dialogs, which run their report themselves:
// the report dates, the encoder (and, for ZENT, the doctor), the tax criteria and the
// shift frame out of sight that reaches no report.
class DoctorsPaymentDialog : public EncoderShiftDialog
{
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)

public:
    // No caller reads these: they stay empty.
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return QString(); }
    QString SelectedCollector() const { return QString(); }
    QString Shift() const { return QString(); }
    QString ShiftName() const { return QString(); }

    QList<QDateEdit *> dtpReportDate; // 0 the start, 1 the end
    QLineEdit *txtDoctorID = nullptr; // only in the per-doctor dialogs
    QLineEdit *txtDoctorName = nullptr;
    QGroupBox *fraCriteria = nullptr;
    QList<QRadioButton *> optOptions; // 0 "With Tax", 1 "Without Tax"

    // What View derives from the controls.
    struct Values
    {
        QString StartDate, EndDate, Collector, Doctor, TaxFlag, UserName;
        bool PerDoctor = false;
    };

protected:
    DoctorsPaymentDialog(const QString &objectName, bool perDoctor, bool criteriaEnabled,
                         const QString &viewCaption, CloseBox closeBox);

    void Form_Load() override;
    void cancelResults() override { m_startDate.clear(); }
    // Runs the report once the dialog has unloaded.
    virtual void runReport(const Values &values) = 0;

    // The payments per doctor, as "Per Doctor / Per Range" lists them.
    static void RunPerDoctorList(const Values &values);

    QString m_selectedDoctor;

private:
    void cmdView_Click();
    void refreshBoxes();
    void txtDoctorID_Validate(bool &Cancel);

    bool m_perDoctor;
    QString m_startDate;
    clsRevenue m_revenue;
};
