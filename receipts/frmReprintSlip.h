#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Assessment Slip Reprinting": prints a credit memo (ReportType 1) or an assessment slip
// again by its number. The dialog closes before the report opens in its viewer.
class frmReprintSlip : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(qint16 ReportType READ ReportType WRITE SetReportType)

public:
    explicit frmReprintSlip(QWidget *parent = nullptr);

    // 1: credit memo; any other value: assessment slip.
    qint16 ReportType() const { return m_reportType; }
    void SetReportType(qint16 value) { m_reportType = value; }

    QLabel *Label3_0; // the number's caption, "Label3(0)"
    QLabel *lblHint;
    QLineEdit *txtRefNum;
    QPushButton *cmdView;
    QPushButton *cmdClose;

private:
    void cmdView_Click();

    qint16 m_reportType = 0;
};
