#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The supervisor password dialog: a supervisor of the cashier department approves an
// action with their ID and password. The caller shows it modally and then reads OKCharge.
// It closes itself when a password is accepted and on Escape; after a wrong password it
// stays open for another try.
class frmPassword : public QDialog
{
    Q_OBJECT

public:
    explicit frmPassword(QWidget *parent = nullptr);

    int GetForm() const { return m_getForm; }
    void SetGetForm(int value) { m_getForm = value; }
    // True once a password was accepted during the current showing.
    bool OKCharge() const { return m_okCharge; }
    // The trimmed user ID that was accepted.
    QString VerifyID() const { return m_verifyId; }

    // True when a supervisor (department "47" or "00", right codes "A" and "S") with this
    // ID has this password. Runs on the login component's connection; a database failure
    // is raised as db::DbError, never answered true.
    bool GetPassword(const QString &userId, const QString &password) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void checkPassword();

    QLineEdit *txtUserID;
    QLineEdit *txtPassword;
    QPushButton *cmdEnter;
    int m_getForm = 0;
    bool m_okCharge = false;
    QString m_verifyId;
};
