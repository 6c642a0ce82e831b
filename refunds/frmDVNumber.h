#pragma once

#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPushButton;

// "Enter Batch Number": one uploaded bank batch (type 1) or one batch of posted refund
// vouchers (any other type) as a report, with the text export. The opener sets
// ReportVoucherType before it shows the dialog.
class frmDVNumber : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ReportVoucherType READ ReportVoucherType WRITE setReportVoucherType)

public:
    explicit frmDVNumber(QWidget *parent = nullptr);

    // Nothing fills these: they read "".
    QString SelectedDate() const { return QString(); }
    QVariant EndDate() const { return QString(); }
    QVariant StartDate() const { return QString(); }

    int ReportVoucherType() const { return m_type; }
    void setReportVoucherType(int type) { m_type = static_cast<qint16>(type); }

    // "\PerDoctorsReportUploaded_UB.rpt" for type 1, else "\rptPostedRefundVoucher.rpt".
    QString ReportFile() const;

    QLineEdit *txtBatch = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdView_Click();

    qint16 m_type = 0;
    bool m_placed = false;
};
