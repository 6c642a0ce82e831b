#pragma once

#include <QDialog>

class QPushButton;
class ctlGrid;

// "Patient's Company Account": the accounts of one admission; SELECT returns the one in
// the current row ("INDIVIDUAL" is the patient's own).
class frmPatientsAccount : public QDialog
{
    Q_OBJECT

public:
    explicit frmPatientsAccount(QWidget *parent = nullptr);

    QString AdmissionNum; // input
    QString AccountNum; // result; kept when the window closes without SELECT

    void InitializeGrid();
    void LoadData();

    ctlGrid *grdCompanyAccount = nullptr;
    QPushButton *cmdSelect = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
