#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The user-rights editor: looks up an employee and switches their rights of one module
// on and off. FormType ("CASHIER", "BILLING" or "KOLP", any case) chooses the tab, the
// department of the look-up and the rights row (form type "1", "2" or "3"); it must be set
// before the window is shown. Every showing starts afresh, with no user chosen.
//
// The rights are saved under the employee the look-up found, never under what the ID box
// holds by then: editing the ID after a look-up counts as emptying it.
class frmUserSettings : public QDialog
{
    Q_OBJECT
    // Settable by name, as the screens opened through the registry are set up.
    Q_PROPERTY(QString FormType READ FormType WRITE SetFormType)

public:
    explicit frmUserSettings(QWidget *parent = nullptr);

    QString FormType() const { return m_formType; }
    void SetFormType(const QString &formType) { m_formType = formType; }

    static constexpr int BoxCount = 47;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The tab FormType selects (0 CASHIER, 1 BILLING, 2 KOLP), -1 for none.
    int currentTab() const;

    void formLoad();
    void lookUpUser();
    void userIdChanged();
    void EnableRights(bool enabled);
    void LoadUserSettings(const QString &userId);
    void SaveUserSettings();
    void checkAllChanged(int box);
    void forgetUser();

    QLineEdit *txtFileValue0;
    QLineEdit *txtFileValue1;
    QPushButton *cmdHeld;
    QTabWidget *tabRights;
    std::array<QCheckBox *, BoxCount> chkCashier {};
    std::array<QPushButton *, 6> optOptions {};
    QString m_formType;
    // The employee the last look-up found; empty when no user is chosen.
    QString m_userId;
};
