#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class clsOfficialReceipt;
namespace db {
class Connection;
}

// "Receipt Adjustment": refunds single paid items of one of the cashier's own receipts of
// the current collection date. The save posts the reversing lines, revokes the items and
// lowers the charge slips and the receipt header, all in one transaction.
class frmReceiptAdjustment : public QDialog
{
    Q_OBJECT

public:
    explicit frmReceiptAdjustment(QWidget *parent = nullptr);
    ~frmReceiptAdjustment() override;

    std::unique_ptr<clsOfficialReceipt> LoadedReceipt;
    // The pay mode of the receipt in hand; every payment line of the save carries it.
    QString ReceiptPayMode;

    void PlaceAdjustmentEditor();
    void SumRefundLines();
    bool IsItemUnique(const QString &key, int row) const;

    QLineEdit *txtRefNum;
    QLineEdit *txtPaymentFrom;
    QLineEdit *txtCutOffDate;
    QLineEdit *txtTransDate;
    QLineEdit *txtUserID;
    QLineEdit *txtCashierName;
    QLineEdit *txtPrincipalOR;
    QLineEdit *txtAmount;
    FlexGrid *flexDetails;
    QLineEdit *txtEntry;
    QLabel *lblReminder;
    QPushButton *cmdRemove;
    QLineEdit *txtRefund;
    QPushButton *cmdSave;
    QPushButton *cmdIgnore;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void txtRefNum_Validate(bool &Cancel);
    void txtEntry_Validate(bool &Cancel);
    void cmdRemove_Click();
    void cmdSave_Click();
    void postRefund(db::Connection &connection);
    void clearLines();
    void clearHeader();

    QString m_linesReceipt; // the receipt the lines were picked for
};
