#pragma once

// "Petty Cash Entry": one petty-cash voucher at a time, paid to an in-patient, an
// out-patient, an employee, a doctor or another payee, charged line by line to revenue
// codes and items, and saved as voucher lines posted to the patient's bill.

#include "services/clsRevenue.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

class frmPettyCashEntry : public QWidget
{
    Q_OBJECT

public:
    // The grid's columns.
    enum Column { ColRevenueID = 1, ColItemID, ColDescription, ColDebit, ColCredit, ColTotal };
    // Row numbers are 16-bit: at most this many data rows.
    static constexpr int MaxDataRows = 32766;

    explicit frmPettyCashEntry(QWidget *parent = nullptr);
    ~frmPettyCashEntry() override;

    QComboBox *cmbPaymentType = nullptr;
    QLabel *lblPaymentType = nullptr;
    QLabel *lblIDNum = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLabel *lblHospNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLabel *lblPatientName = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLabel *lblConfinement = nullptr;
    QLineEdit *txtConfinement = nullptr;
    QLabel *lblORNumber = nullptr;
    QLineEdit *txtORNumber = nullptr;
    QLabel *lblCheckNumber = nullptr;
    QLineEdit *txtCheckNumber = nullptr;
    QLabel *lblCreditCard = nullptr;
    QLineEdit *txtCreditCard = nullptr;
    QLabel *lblBank = nullptr;
    QLineEdit *txtBank = nullptr;
    QLabel *lblPaymentFor = nullptr;
    QLineEdit *txtPaymentFor = nullptr;
    QLabel *lblAmountEntered = nullptr;
    QLineEdit *txtAmountEntered = nullptr;
    QLabel *lblCommission = nullptr;
    QLineEdit *txtCommission = nullptr;
    QLabel *lblWTax = nullptr;
    QLineEdit *txtWTax = nullptr;
    QLabel *lblNetAmount = nullptr;
    QLineEdit *txtNetAmount = nullptr;
    QGroupBox *fraDetails = nullptr;
    FlexGrid *grdEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *imgHelp = nullptr;
    QLabel *lblHelpTip = nullptr;
    QPushButton *cmdSavePrint = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdExit = nullptr;

    // "I", "O", "E", "D" or "T"; empty until a type is chosen.
    QString PaymentTypeCode;

    bool Search_Inpatient();
    bool Search_Outpatient();
    bool Search_Employee();
    void Disable_TextBoxes();
    void Text_Color(QLineEdit *field, bool active);
    void Set_PayeeLabels(const QString &typeCode);
    void Clear_Entries();
    void Setup_Grid();
    void Show_CellEditor(int col, int row);
    void Compute_Amounts();

    bool Validate_Entries();
    // Every coded line on the connection (the caller's transaction); raises on a failure.
    void Save_Voucher(db::Connection &connection);
    QString Get_DrCr(const QString &revenueID);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void ConnectHandlers();

    void cmbPaymentType_LostFocus();
    void txtIDNum_Enter();
    void searchDoctor();
    void txtPatientName_LostFocus();
    void txtORNumber_Enter();
    void HeaderKeyPress(QWidget *field, int &KeyAscii);
    void txtEntry_KeyDown(int &KeyCode);
    void txtEntry_KeyPress(int &KeyAscii);
    void txtEntry_GotFocus();
    void txtEntry_LostFocus();
    void openEditorOnCurrentCell();
    void enterRevenue(int row);
    void enterItem(int row);
    void enterCredit(int row);
    void moveEditor(int row, int col);
    void storeEditorText();
    void computeRow(int row);
    void computeNet();
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();
    void typeCleared();

    clsRevenue &revenue();
    // A search component's look-up: an error is shown and the look-up counts as found
    // when the component had already handed back its record.
    bool lookUp(const std::function<bool()> &search, const std::function<bool()> &returned);
    bool pickPatient(int listing);
    void notFound(const QString &numberText, const QString &nameText);

    std::unique_ptr<clsRevenue> m_revenue;
    int m_editRow = -1; // the cell under the editor
    int m_editCol = -1;
    bool m_shown = false;
};
