#pragma once

#include <QWidget>

class FlexGrid;
class QLineEdit;
class QPushButton;

// "REFUND VOUCHERS": refund vouchers gathered one look-up at a time into a list and saved
// as one batch of Billing..tbRefundVoucher under the year, month and batch typed.
class RefundVoucherBatchPage : public QWidget
{
    Q_OBJECT

public:
    explicit RefundVoucherBatchPage(QWidget *parent = nullptr);

    // The list's columns, headers, widths and locks; an empty list.
    void Initialize_Grid();
    // Empties the ten voucher fields.
    void Clear_Refund();
    // The voucher field's number is already in a batch.
    bool Validate_Voucher();

    short LastVoucherRow() const { return m_lastVoucherRow; }
    // The three batch fields, each less its leading blanks, joined.
    QString BatchNumber() const;

signals:
    // A batch was saved: the window brings its first tab to the front.
    void ShowDoctorsReportTab();

private:
    // The look-up of the number typed: true when it took a voucher into the fields.
    bool LookUpVoucher(bool fromButton);
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdSave_Click();
    void AddVoucherRow();
    void RemoveVoucherRow();
    bool IsVoucherListed() const;
    bool HasListedVouchers() const;
    bool SaveRefundVouchers();
    void ResetVoucherList();
    short LastListedRow() const;

    QLineEdit *txtVoucherNum;
    QPushButton *cmdVoucherID;
    QLineEdit *txtDoctor;
    QLineEdit *txtIDNum;
    QLineEdit *txtAccountNum;
    QLineEdit *txtRefundAmt;
    QLineEdit *txtWTax;
    QLineEdit *txtWRate;
    QLineEdit *txtVRate;
    QLineEdit *txtDoctorID;
    QLineEdit *txtDateIssue;
    FlexGrid *grdDetails;
    QLineEdit *txtRefundYear;
    QLineEdit *txtRefundMonth;
    QLineEdit *txtRefundBatch;
    QPushButton *cmdAdd;
    QPushButton *cmdRemove;
    QPushButton *cmdSave;

    short m_lastVoucherRow = 0;
    // The number the fields' details belong to: what the last look-up took.
    QString m_lookedUp;
};
