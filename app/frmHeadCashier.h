#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Update Head Cashier": sets the head cashier's ID in the cash options and in the
// run-time state.
class frmHeadCashier : public QDialog
{
    Q_OBJECT

public:
    explicit frmHeadCashier(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtCollectorID = nullptr;
    QLineEdit *txtCollectorName = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void cmdProceed_Click();
};
