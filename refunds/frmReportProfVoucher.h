#pragma once

#include "reports/CriteriaDialog.h"

#include <QList>

// "Doctors Professional Fee Voucher": the doctors' fee lines of a report period under a DV
// batch number and date. View runs the report itself; nothing is validated.
class frmReportProfVoucher : public CriteriaDialog
{
    Q_OBJECT

public:
    frmReportProfVoucher();
    static frmReportProfVoucher &Instance() { return CriteriaInstance<frmReportProfVoucher>(); }

    int Show(QWidget *owner = nullptr,
             const std::function<void(frmReportProfVoucher &)> &setUp = {});

    QLineEdit *txtBatchNumber = nullptr;
    QDateEdit *dtpDVDate = nullptr;
    QList<QDateEdit *> dtpReportDate; // 0 the start, 1 the end
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override { }

private:
    void cmdView_Click();
};
