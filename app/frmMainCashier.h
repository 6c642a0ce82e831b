#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QMdiArea;
class frmSplash;
class frmShow;
namespace settings {
class SingleInstance;
}

// The main window: its load runs the whole start-up, its unload is the one exit.
class frmMainCashier : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMainCashier(QWidget *parent = nullptr);
    ~frmMainCashier() override;

    // The start-up sequence. True when the program runs on; false when it ended during
    // start-up (a second copy, no sign-in, cancelled settings, no sequence, a fault).
    bool Load();

    QString CurrentUserRights() const { return m_currentUserRights; }
    void SetCurrentUserRights(const QString &rights) { m_currentUserRights = rights; }

    void LoadServerDate();
    void LoadCashOptions();

    QMdiArea *mdiArea() const { return m_mdi; }
    frmShow *showWindow() const { return m_show; }
    QString HelpFile() const { return m_helpFile; }
    bool IsLoading() const { return m_loading; }

    // Ends the process at once (exit step 6 and the start-up exits); tests replace it.
    static std::function<void(int code)> EndProcess;

    // The menu and toolbar rules, each at its step of the start-up.
    void ApplyPrintMenuChecks();                  // the print check marks
    void ApplySupervisorMenuItems();              // items shown for the supervisor right
    void ApplyStartupMenuRules();                 // rules that need no rights
    void ApplyUserRights(const QString &employeeCode, const QString &formType);
    void ApplyClientMenuRules();                  // the remaining per-client and per-flag rules

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool runStartup();
    void loadHospitalInfo();
    void loadIntegerSwitches();
    void setUpSearchComponents();
    void runSchemaUpgrade();
    void openPaymentEntryScreen();
    bool checkSequence();
    [[noreturn]] void startupFault(const QString &what);

    QMdiArea *m_mdi = nullptr;
    frmSplash *m_splash = nullptr;
    frmShow *m_show = nullptr;
    QString m_currentUserRights;
    QString m_helpFile;
    bool m_loading = false;
    bool m_ended = false;
    std::unique_ptr<settings::SingleInstance> m_instance;
};
