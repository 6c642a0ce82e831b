#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Principal O.R.": shows the principal-receipt report of a remittance batch by its
// number. The dialog stays open for another number.
class frmPrincipalOR : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrincipalOR(QWidget *parent = nullptr);

    QLineEdit *txtPrincipalOR;
    QPushButton *cmdView;
    QPushButton *cmdClose;

private:
    void cmdView_Click();
};
