#pragma once

// "Update Voucher Number": the last refund voucher number given, corrected by hand.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class frmUpdateNextVoucherNo : public QDialog
{
    Q_OBJECT

public:
    explicit frmUpdateNextVoucherNo(QWidget *parent = nullptr);

    // The stored number as read when the dialog opened; empty when none is stored.
    QString LoadedVoucherNo;

    QLineEdit *txtVoucherNo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmdOK_Click();
};
