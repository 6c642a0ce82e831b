#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "UPDATE TAX WITHHELD STATUS": one doctor's line of an official receipt, looked up by
// the receipt number, and its withholding-tax exclusion mark, written at once into the
// patient's daily bill line whenever the cashier changes the box.
class TaxWithheldPage : public QWidget
{
    Q_OBJECT

public:
    explicit TaxWithheldPage(QWidget *parent = nullptr);

    // A receipt line is in the fields: changes of the box are written.
    bool LineLoaded() const { return m_loaded; }

private:
    // The look-up of the number typed: true when it took a line into the fields.
    bool LookUpReceipt(bool fromButton);
    void chkWTax_Click();
    void cmdClear_Click();

    QLineEdit *txtOR;
    QPushButton *cmdOR;
    QLineEdit *txtORDoctor;
    QLineEdit *txtORAmount;
    QLineEdit *txtORDoctorID;
    QLineEdit *txtORDate;
    QLineEdit *txtORIDNum;
    QCheckBox *chkWTax;
    QPushButton *cmdClear;

    bool m_loaded = false;
    // The loaded line as the look-up gave it: the rows the mark is written to.
    QString m_idNum;
    QString m_orNum;
    QString m_doctorId;
};
