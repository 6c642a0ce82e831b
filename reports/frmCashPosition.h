#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Records one report date's cash position: the balance forwarded, the day's receipts, the
// checks paid out and the net cash left, then prints it.
class frmCashPosition : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ReportDate MEMBER ReportDate)

public:
    explicit frmCashPosition(QWidget *owner = nullptr);

    // The report date text every query of the window passes on as it stands.
    QString ReportDate;

    QLineEdit *txtBalance = nullptr;
    QLineEdit *txtReceiptSeries = nullptr;
    QLineEdit *txtReceiptAmount = nullptr;
    QPlainTextEdit *txtReceiptNotes = nullptr;
    QLineEdit *txtCheckSeries = nullptr;
    QLineEdit *txtCheckAmount = nullptr;
    QLineEdit *txtNetCash = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    void ComputeNetCash();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadPosition();
    void cmdSave_Click();
    void PrintCashPosition();
    bool m_loaded = false;
};
