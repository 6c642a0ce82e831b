#pragma once

#include "lookups/frmSearch.h"

class QLabel;

// "Refund Vouchers": the search list of the voucher and receipt look-ups. The listing's
// first column is the number handed back; "Total Records:" counts the rows, and a listing
// without a record shows one empty row that cannot be chosen.
class frmSearchVoucher : public frmSearch
{
    Q_OBJECT

public:
    explicit frmSearchVoucher(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void AfterFill() override;
    bool AcceptRow(int row) override;

private:
    QLabel *lblTotal;
    int m_records = 0;
};
