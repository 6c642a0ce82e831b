#pragma once

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// Requests for advance deposits: a new request is saved and its deposit form printed; a
// request found in the patient list gets its receipt number once paid, or is revoked while
// it has none. The deposits report of a period prints from here too.
class frmAdvanceDeposit : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdvanceDeposit(QWidget *parent = nullptr);

    QComboBox *cboPatientType;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QLineEdit *txtIDNum;
    QLineEdit *txtPatientName;
    QLineEdit *txtPaymentType;
    QLineEdit *txtAmount;
    QLineEdit *txtORNumber;
    QLineEdit *txtRequestNum; // hidden: the request chosen from the list
    QPushButton *cmdSave;
    QPushButton *cmdUpdateOR;
    QPushButton *cmdRevoke;
    QLineEdit *txtSearchPatientList;
    QPushButton *cmdSearchPatientList;
    QCheckBox *chkStatus;
    FlexGrid *grdDetails;
    QDateEdit *txtStartDate;
    QDateEdit *txtEndDate;
    QPushButton *cmdReport;
    QPushButton *cmdClose;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdSearchPatientList_Click();
    void grdDetails_Click();
    void cmdUpdateOR_Click();
    void cmdRevoke_Click();
    void cmdReport_Click();
    void txtAmount_KeyPress(int &KeyAscii);
    void CaretToEndOfORNumber();
    QString StatusDigit() const;
};
