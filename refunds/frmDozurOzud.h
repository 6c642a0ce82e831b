#pragma once

#include "reports/CriteriaDialog.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RefundVoucherBatchPage;
class TaxWithheldPage;

// "Update Report Period": the doctors' payments of a period printed per doctor and
// exported as text for the bank, or uploaded under a DV batch (tab 0); the refund-voucher
// batches and the tax exclusion on the other tabs. The opener sets strReport before it
// shows the window.
class frmDozurOzud : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString strReport READ strReport WRITE setStrReport)

public:
    explicit frmDozurOzud(QWidget *parent = nullptr);

    // Nothing fills these: they read "" (Cancel empties StartDate).
    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return QString(); }
    QString SelectedCollector() const { return QString(); }
    QString Shift() const { return QString(); }
    QString ShiftName() const { return QString(); }

    // The period's payments under the DV batch key; false when the upload failed (the old
    // batch, if it was to be replaced, is kept then).
    bool Upload_Data();
    // Whether the upload may go on: true without a stored batch of the key, or when the
    // cashier agrees to replace it.
    bool Check_Upload();
    void Clear_All();
    // Tab 1's list set up afresh, its voucher fields emptied, and whether the voucher
    // field's number is already in a batch.
    void Initialize_Grid();
    void Clear_Refund();
    bool Validate_Voucher();

    // "1" the detailed list, "2" the summary.
    QString strReport() const { return m_strReport; }
    void setStrReport(const QString &value) { m_strReport = value; }

    // The key the DV fields make, as typed: year, month and batch joined.
    QString BatchKey() const;
    // The ten values of the list report and the nine of each of its subreports.
    QVariantList ReportValues() const;
    QVariantList SubreportValues() const;
    // "\PerDoctorsReport_UB.rpt" and so on, by strReport and the VAT box.
    QString ReportFile() const;

    QTabWidget *SSTab1 = nullptr;
    QList<QDateEdit *> dtpReportDate; // 0 the first day, 1 the last
    criteria::EncoderPart Encoder;
    QList<QRadioButton *> &optReportOption = Encoder.optReportOption;
    QLineEdit *&txtCollectorID = Encoder.txtCollectorID;
    QLineEdit *&txtCollectorName = Encoder.txtCollectorName;
    QList<QRadioButton *> optOptions; // 0 "With Tax", 1 "Without Tax"
    QCheckBox *chkVat = nullptr;
    QLineEdit *txtYear = nullptr;
    QLineEdit *txtMonth = nullptr;
    QLineEdit *txtBatch = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdUpload = nullptr;
    QPushButton *cmdViewUpload = nullptr;
    QPushButton *cmdCancel = nullptr;
    RefundVoucherBatchPage *Vouchers = nullptr; // tab 1
    TaxWithheldPage *TaxWithheld = nullptr; // tab 2

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildReportTab();
    // The refund-voucher and tax-withheld tabs.
    void AddOtherPages();
    void cmdView_Click();
    void cmdUpload_Click();
    void cmdViewUpload_Click();
    void cmdCancel_Click();
    QString TaxOption() const;
    // "" unless "Per Encoder", else the trimmed code.
    QString SelectedCollectorCode() const;
    QVariantList CommonValues() const;

    QString m_strReport;
    QString m_startDate;
    bool m_loading = false;
    bool m_placed = false;
    bool m_replaceBatch = false;
    QString m_uploadError;
};
