#pragma once

#include <QDialog>

class QLineEdit;

// The password gate of the user-rights editor: the receivable password, typed exactly,
// opens the editor on the cashier tab, modally.
class frmUserPassword : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserPassword(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void checkPassword();

    QLineEdit *txtPassword;
};
