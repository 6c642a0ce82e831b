#pragma once

#include "CriteriaDialog.h"

class QTimeEdit;

// The report date with one encoder or one shift (and, for client GAVREN, an end date and
// time).
class frmReportDate : public CriteriaDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString EndTime READ EndTime)

public:
    frmReportDate();
    static frmReportDate &Instance() { return CriteriaInstance<frmReportDate>(); }

    // Loads the dialog, lets setUp change it for this showing, and shows it modally.
    int Show(QWidget *owner = nullptr, const std::function<void(frmReportDate &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }
    QString SelectedCollector() const { return m_selectedCollector; }
    QString Shift() const { return m_shift; }
    QString ShiftName() const { return m_shiftName; }
    QString EndDate() const { return m_endDate; }
    QString EndTime() const { return m_endTime; }

    // "23:59:59.99" at midnight, "12:00:00" at noon, else "HH:mm".
    static QString EndTimeText(const QTime &time);

    QLabel *Label1 = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QTimeEdit *dtpEndTime = nullptr;
    criteria::EncoderPart Encoder;
    QList<QRadioButton *> &optReportOption = Encoder.optReportOption;
    QLineEdit *&txtCollectorID = Encoder.txtCollectorID;
    QLineEdit *&txtCollectorName = Encoder.txtCollectorName;
    QComboBox *cmbShift = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    void optReportOption_Click();
    void cmdView_Click();

    QStringList ShiftCodes;
    QString m_selectedDate, m_selectedCollector, m_shift, m_shiftName, m_endDate, m_endTime;
};
