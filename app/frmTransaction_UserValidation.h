#pragma once

#include <QDialog>

class QLineEdit;

// The supervisor sign-in dialog: a user code and an access code, checked through the
// billing database, and the supervisor right of that user's cashier rights row. It allows
// one check per showing and then closes itself; Escape closes it from anywhere. The
// result is the run-time value ValidatedUserID ("" for a refusal).
class frmTransaction_UserValidation : public QDialog
{
    Q_OBJECT

public:
    explicit frmTransaction_UserValidation(QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void checkAccess();
    bool ValidateUserAccess();
    static bool HasSupervisorRights(const QString &userCode);

    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
    bool m_checked = false;
};
