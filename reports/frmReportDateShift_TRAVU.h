/*
 * Declares a dialog whose results are plain copies, written when View is clicked and unchanged
 * while the user edits the fields. Card and Detailed stand apart from this: they have setters, and
 * neither loading nor View touches them.
 */
#pragma once

#include "CriteriaDialog.h"

// The report date, an encoder and a shift, without the detail, card and weekly choices;
// Card and Detailed keep only what a caller sets.
class frmReportDateShift_TRAVU : public EncoderShiftDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)
    Q_PROPERTY(QString EndDate READ EndDate)
    Q_PROPERTY(QString SelectedCollector READ SelectedCollector)
    Q_PROPERTY(QString Shift READ Shift)
    Q_PROPERTY(QString ShiftName READ ShiftName)
    Q_PROPERTY(bool Card READ Card WRITE SetCard)
    Q_PROPERTY(bool Detailed READ Detailed WRITE SetDetailed)

public:
    frmReportDateShift_TRAVU();
    static frmReportDateShift_TRAVU &Instance()
    {
        return CriteriaInstance<frmReportDateShift_TRAVU>();
    }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportDateShift_TRAVU &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }
    QString EndDate() const { return m_endDate; }
    QString SelectedCollector() const { return m_selectedCollector; }
    QString Shift() const { return m_shift; }
    QString ShiftName() const { return m_shiftName; }
    bool Card() const { return m_card; }
    // Stays in force for later showings of the same instance, so a caller that depends on it
    // should set it each time.
    void SetCard(bool card) { m_card = card; }
    bool Detailed() const { return m_detailed; }
    void SetDetailed(bool detailed) { m_detailed = detailed; }

    QLabel *Label2 = nullptr;
    QDateEdit *dtpReportDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;

protected:
    void Form_Load() override;
    // Empties the date alone; the end date, collector and shift keep the values of the last View.
    // An empty SelectedDate is therefore the sign that there is no result.
    void cancelResults() override { m_selectedDate.clear(); }

private:
    void cmdView_Click();

    QString m_selectedDate, m_endDate, m_selectedCollector, m_shift, m_shiftName;
    bool m_card = false, m_detailed = false;
};
