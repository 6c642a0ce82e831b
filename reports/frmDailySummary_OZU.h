#pragma once

#include "DailySummaryForm.h"

// The day's totals of the signed-in user with the counted balance and deposit.
class frmDailySummary_OZU : public DailySummaryForm
{
    Q_OBJECT

public:
    explicit frmDailySummary_OZU(QWidget *parent = nullptr);

    void ShowDailyReportSummary();

    QLineEdit *mskBalance = nullptr;
    QLineEdit *mskDeposit = nullptr;

protected:
    void cmdShow_Click() override;
};
