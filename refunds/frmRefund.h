#pragma once

// "Over Deposit Refund": a patient's deposit beyond the bill, refunded under a receipt
// number the cashier types, with up to fifteen professional fees paid out of it.

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsRevenue;

namespace db {
class Connection;
}

// The close box is "&Exit": QDialog's own rejection.
class frmRefund : public QDialog
{
    Q_OBJECT

public:
    static constexpr int FeeRows = 15;

    explicit frmRefund(QWidget *parent = nullptr);
    ~frmRefund() override;

    QLineEdit *txtRefNum = nullptr;
    QComboBox *cboPaymentCode = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtTotalHospbill = nullptr;
    QLineEdit *txtCollector = nullptr;
    QLineEdit *txtCollectionDate = nullptr;
    QLineEdit *txtShift = nullptr;
    QRadioButton *optBatch1 = nullptr;
    QRadioButton *optBatch2 = nullptr;
    QLineEdit *txtGrossAmount = nullptr;
    QLineEdit *txtPFPayment = nullptr;
    // The professional-fee rows, index 0 to 14 ("1." to "15.").
    std::array<QLineEdit *, FeeRows> txtItemCode {};
    std::array<QPushButton *, FeeRows> cmdItemCode {};
    std::array<QLineEdit *, FeeRows> txtItemName {};
    std::array<QLineEdit *, FeeRows> txtPFAmount {};
    std::array<QLineEdit *, FeeRows> txtWTax {};
    QPushButton *cmdSaveExit = nullptr;
    QPushButton *cmdSaveNext = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdExit = nullptr;

    bool LookupInpatient();
    bool LookupOutpatient();
    void ClearRefundEntry();
    // Stores the refund; false (the reason shown) when nothing was stored.
    bool SaveRefund();

private:
    void BuildLayout();
    void ConnectHandlers();
    void ConnectFeeRow(int Index);
    void Form_KeyPress(int &KeyAscii);

    void txtRefNum_GotFocus();
    void txtRefNum_Validate(bool &Cancel);
    void cboPaymentCode_Click();
    void cboPaymentCode_KeyPress(int &KeyAscii);
    void txtIDNum_Validate(bool &Cancel);
    void txtGrossAmount_Validate(bool &Cancel);
    void txtItemCode_Validate(int Index, bool &Cancel);
    void txtPFAmount_Validate(int Index, bool &Cancel);
    void txtWTax_Validate(int Index, bool &Cancel);
    void cmdSave_Click(bool exitAfter);

    bool lookupPatient(int listing);
    QString WithholdingTax(const QString &doctorCode);
    void ComputePFPayment();
    // Every command of the save, on the save's own connection.
    void WriteRefund(db::Connection &connection);

    clsRevenue &revenue();
    std::unique_ptr<clsRevenue> m_revenue;
};
