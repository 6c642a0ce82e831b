#pragma once

#include "CriteriaDialog.h"

// The report date (and end date where a launcher shows it), an encoder and a shift chosen
// apart, the report's choices, and for client FURDIL a month range and five weekly amounts
// with their labels.
class frmReportDateShift : public EncoderShiftDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)
    Q_PROPERTY(bool Card READ Card)
    Q_PROPERTY(bool Detailed READ Detailed)
    Q_PROPERTY(bool withOD READ withOD)
    Q_PROPERTY(QString StartMonth READ StartMonth)
    Q_PROPERTY(QString EndMonth READ EndMonth)

public:
    frmReportDateShift();
    static frmReportDateShift &Instance() { return CriteriaInstance<frmReportDateShift>(); }

    int Show(QWidget *owner = nullptr, const std::function<void(frmReportDateShift &)> &setUp = {});

    static constexpr int NormalHeightTwips = 3750;
    static constexpr int WeeklyHeightTwips = 7620;

    QString SelectedDate() const { return m_selectedDate; }
    QString EndDate() const { return m_endDate; }
    QString SelectedCollector() const { return m_selectedCollector; }
    QString Shift() const { return m_shift; }
    QString ShiftName() const { return m_shiftName; }
    bool Card() const { return m_card; }
    bool Detailed() const { return m_detailed; }
    bool withOD() const { return m_withOD; }
    QString StartMonth() const { return m_startMonth; }
    QString EndMonth() const { return m_endMonth; }
    double Week1() const { return m_amounts[0]; }
    double Week2() const { return m_amounts[1]; }
    double Week3() const { return m_amounts[2]; }
    double Week4() const { return m_amounts[3]; }
    QString Week5() const { return m_labels[0]; }
    QString Week6() const { return m_labels[1]; }
    QString Week7() const { return m_labels[2]; }
    QString Week8() const { return m_labels[3]; }
    QString Week9() const { return m_labels[4]; }
    double Week10() const { return m_amounts[4]; }

    // An amount box's text as a number; 0 for a text that is none ("", "1.2.3").
    static double AmountOf(const QString &text);

    QLabel *Label1 = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QCheckBox *chkDetail = nullptr;
    QCheckBox *chkCard = nullptr;
    QCheckBox *chkWithOD = nullptr;
    QGroupBox *frmFurdil = nullptr;
    QDateEdit *dtpMonthStart = nullptr;
    QDateEdit *dtpMonthEnd = nullptr;
    QList<QLineEdit *> txtWeek; // elements 0 to 4: the amounts of weeks 1 to 5
    QList<QLineEdit *> txtWeek1; // elements 4 to 8 at positions 0 to 4: their labels

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    void cmdView_Click();

    QWidget *m_body = nullptr;
    QString m_selectedDate, m_endDate, m_selectedCollector, m_shift, m_shiftName;
    bool m_card = false, m_detailed = false, m_withOD = false;
    QString m_startMonth, m_endMonth;
    double m_amounts[5] = {0, 0, 0, 0, 0};
    QString m_labels[5];
};
