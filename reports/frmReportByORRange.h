#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The receipts of a range of numbers, "OR" and digits.
class frmReportByORRange : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportByORRange(QWidget *parent = nullptr);

    // True when the range may be run; else a message and the focus on the field at fault.
    bool CheckORRange();
    // The key code, or 0 when the field is not to get it.
    int FilterDigitKey(QLineEdit *field, int KeyAscii) const;

    QLineEdit *txtRange1 = nullptr;
    QLineEdit *txtRange2 = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdGenerate_Click();
};
