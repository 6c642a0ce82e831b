#pragma once

#include "DailySummaryForm.h"

// The day's cashier report filled by name: the counted amounts, the in-patient payments.
class frmDailySummary : public DailySummaryForm
{
    Q_OBJECT

public:
    explicit frmDailySummary(QWidget *parent = nullptr);

    // The day's in-patient payments (0 without a row or amount).
    static double InpatientAmount(const QString &reportDate);
    void ShowCashierReport();
    // The cashier report's values by name for this dialog's boxes.
    QMap<QString, QVariant> CashierValues(const QString &reportDate, double inpatient) const;

    QLineEdit *mskBalance = nullptr;
    QLineEdit *mskUncollectedCC = nullptr;
    QLineEdit *mskCollectedCC = nullptr;
    QLineEdit *mskDeposit = nullptr;

protected:
    frmDailySummary(QWidget *parent, const QString &objectName, bool controlBox);
    void cmdShow_Click() override;
};
