#pragma once

#include "CriteriaDialog.h"
#include "DailySummaryForm.h"

// The day's collections of one collector or all, with the counted amounts; closes once its
// report is up.
class frmDailyCashSummary : public DailySummaryForm
{
    Q_OBJECT

public:
    explicit frmDailyCashSummary(QWidget *parent = nullptr);

    void ShowDailyCollectionReport();
    // "" for "All Encoders", else the trimmed ID.
    QString Collector() const { return criteria::SelectedCollector(Encoder); }

    criteria::EncoderPart Encoder;
    QLineEdit *mskBalance = nullptr;
    QLineEdit *mskAR = nullptr;
    QLineEdit *mskExpenses = nullptr;

protected:
    void cmdShow_Click() override;
};
