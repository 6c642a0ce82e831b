#pragma once

#include "CriteriaDialog.h"
#include "frmDailySummary.h"

// The cashier report over a date range, with encoder and shift choices.
class frmDailySummary_TRAVU : public frmDailySummary
{
    Q_OBJECT

public:
    explicit frmDailySummary_TRAVU(QWidget *parent = nullptr);

    // The in-patient amount over the range, for the collector ID as typed.
    static double InpatientAmount(const QString &startDate, const QString &endDate,
                                  const QString &collectorID);
    void ShowCashierReport();

    QDateEdit *dtReportDateStart = nullptr;
    QDateEdit *dtReportDateEnd = nullptr;
    criteria::EncoderPart Encoder;
    criteria::ShiftPart ShiftFrame;

protected:
    void cmdShow_Click() override;
};
