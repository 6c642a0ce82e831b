#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in dialog of the login component: employee ID and password, OK and Cancel.
// OK hands both (trimmed) to the check; a refusal is shown in the dialog, the password
// box is emptied and the user may try again. Cancel, Escape or the close box end it
// without a sign-in.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    // Empty text: signed in. Otherwise the message for the user.
    using Check = std::function<QString(const QString &employeeId, const QString &password)>;

    explicit frmLogin(QWidget *parent = nullptr);

    void SetCheck(Check check) { m_check = std::move(check); }
    void SetHospital(const QString &name);

private:
    void tryOk();
    void showMessage(const QString &text);

    QLabel *m_hospital;
    QLineEdit *m_employeeId;
    QLineEdit *m_password;
    QLabel *m_message;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    Check m_check;
};
