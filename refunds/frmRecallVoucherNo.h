#pragma once

// Releases, recalls or re-dates the refund vouchers of a range of numbers. The mode is the
// OK button's caption ("Recall", "Release" or "Change"), set with the title by the opener.

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRecallVoucherNo : public QDialog
{
    Q_OBJECT

public:
    // Both boxes start on the StartNumber of the refund-to-doctors screen that opens it.
    explicit frmRecallVoucherNo(QWidget *parent = nullptr);

    QLineEdit *txtStartVoucherNo = nullptr;
    QLineEdit *txtEndVoucherNo = nullptr;
    QLabel *lblRelease = nullptr;
    QDateEdit *DTPickerRelease = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmdOK_Click();
};
