#pragma once

#include "CreditMemoScreen.h"

#include <QStringList>

class QComboBox;

// "Credit Memo": the credit-memo core with the cashier on duty and the shift.
class frmCreditMemo : public CreditMemoScreen
{
    Q_OBJECT

public:
    explicit frmCreditMemo(QWidget *parent = nullptr);

    // Selects the shift of the cashier in txtCollectorID. A shift name the list does not
    // have leaves the selection as it was.
    void GetShift();
    // True for the columns of the exempt list (all 0, so column 0 only).
    bool ExcemptCol(int col) const;
    // The account number of the company, "" when there is none. Database errors go to the
    // caller.
    static QString GetCompanyAccountNum(const QString &companyId);

    QGroupBox *Frame2;
    QLabel *lblLabel0;
    QLineEdit *txtCollectorID;
    QPushButton *cmdSearch;
    QLineEdit *txtCollectorName;
    QLabel *lblLabel3;
    QComboBox *cmbShift;
    // The shift numbers at the positions of cmbShift's items.
    QStringList ShiftList;

protected:
    void OpenScreen() override;
    // The cashier on duty, the shift and the employee.
    bool CheckScreenFields() override;
    // The cashier on duty and the number of the shift selected.
    void AddCashierValues(db::ProcedureCall &call) const override;

private:
    void cmdSearch_Click();

    int m_exemptCols[31] = {};
};
