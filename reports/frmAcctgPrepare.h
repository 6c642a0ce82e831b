#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

// Hands one report date's cash receipts over to accounting's cash receipts book.
class frmAcctgPrepare : public QDialog
{
    Q_OBJECT

public:
    explicit frmAcctgPrepare(QWidget *owner = nullptr);

    QDateEdit *dtpReportDate = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    // False (and said) when accounting has entered the date's cash receipts batch.
    bool IsReportDateOpen();
    void cmdProcess_Click();
};
