#pragma once

#include "platform/db/ProcedureCall.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ctlGrid;

// "Professional Fees": the fee lines of one payor, which the cashier may lower and mark
// for withholding tax before they become payment lines. Accept hands the accepted lines
// back in the run-time state's PFBreakdown.
class frmPF : public QDialog
{
    Q_OBJECT

public:
    explicit frmPF(QWidget *parent = nullptr);

    // Inputs, set before each showing.
    QString IDNum;
    QString AccountNum;
    QString PatientName;
    // The listing call the caller built (billing..spCash_SearchProfCharges with the payor's
    // values); an empty call lists nothing.
    db::ProcedureCall Query;

    bool Valid() const { return m_valid; }

    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtAccountNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    ctlGrid *grdEntry = nullptr;
    QLineEdit *txtTotal = nullptr;
    QPushButton *cmdAccept = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Grid columns
    static constexpr int ColDeptCode = 1;
    static constexpr int ColItemCode = 2;
    static constexpr int ColDescription = 3;
    static constexpr int ColAmount = 4;
    static constexpr int ColTaxWithheld = 5;
    static constexpr int ColTaxRate = 6;
    static constexpr int ColWithheldTax = 7;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void SetUpFeeGrid();
    void LoadFeeLines();
    void ComputeFeeTotal();
    void grdEntry_AfterValidate();
    void grdEntry_Validate(bool &Cancel);
    void cmdAccept_Click();
    void cmdCancel_Click();

    bool m_valid = false;
    double m_actualPF = 0; // the total at load; Accept refuses more
};
