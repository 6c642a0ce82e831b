#pragma once

#include "PeriodPicker.h"

// A month and the receipts used in it; runs the total monthly collection report itself.
class frmTotalMonthlyCollection : public PeriodPicker
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)

public:
    frmTotalMonthlyCollection();
    static frmTotalMonthlyCollection &Instance()
    {
        return CriteriaInstance<frmTotalMonthlyCollection>();
    }
    int Show(QWidget *owner = nullptr,
             const std::function<void(frmTotalMonthlyCollection &)> &setUp = {});

    QString SelectedDate() const { return m_selectedDate; }

    // The report takes at most this many characters of "Receipts Used:".
    static constexpr int ReceiptsLength = 254;

    QDateEdit *dtpReportDate = nullptr;
    QLineEdit *txtCollectorName = nullptr;
    QLineEdit *txtReceipt = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { m_selectedDate.clear(); }

private:
    void dtpReportDate_LostFocus();
    void cmdView_Click();

    QString m_selectedDate;
};
