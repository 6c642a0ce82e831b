#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The credit-card report's criteria: the card type, the period and its date basis. The
// batch controls are laid out but hidden, so the daily report is the one in use.
class frmCCReport : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedDate READ SelectedDate)

public:
    explicit frmCCReport(QWidget *owner = nullptr);

    QString SelectedDate() const { return m_selectedDate; }

    QLineEdit *txtCardID = nullptr;
    QLineEdit *txtCardName = nullptr;
    QDateEdit *dtpReportDate[2] = {};
    QRadioButton *optCollection = nullptr;
    QRadioButton *Option1 = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;
    QRadioButton *optDaily = nullptr;
    QRadioButton *optPreview = nullptr;
    QRadioButton *optFinal = nullptr;
    QRadioButton *optBatch = nullptr;
    QGroupBox *fraBatch = nullptr;
    QLineEdit *txtBatch = nullptr;
    QPushButton *cmdBatch = nullptr;
    QLineEdit *txtReportDate = nullptr;
    QLineEdit *txtPrintDate = nullptr;

private:
    void Form_Load();
    void txtCardID_Enter();
    void txtBatch_Validate(bool &Cancel);
    void cmdBatch_Click();
    void cmdView_Click();
    void ShowCreditCardReport();
    int dateBasis() const; // 1: collection date, 0: transaction date

    QString m_selectedDate;
    QString m_endDate;
};
