#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class clsCurrentUser;

// The stand-by lock: a modal screen that offers only "&Unlock". Unlocking signs in again
// through a fresh login component; only the employee of the start-up sign-in unlocks,
// anyone else (or a cancelled sign-in) leaves the program locked. The screen cannot be
// closed from its title bar, with Escape or with Alt+F4.
//
// A successful unlock puts the new login component in the run-time state and points the
// common connection and the search components at its connection; nothing else is read
// again. A failed unlock changes nothing.
class frmStandBy : public QDialog
{
    Q_OBJECT

public:
    explicit frmStandBy(QWidget *parent = nullptr);

    bool Unlocked() const { return m_unlocked; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void cmdOK_Click();

    QPushButton *cmdOK;
    bool m_unlocked = false;
};
