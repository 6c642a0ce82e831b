#pragma once

// A stand-in for the program's main window: a window with an MDI area, registered as the
// main window while it lives, that records the rights it is asked to apply.

#include "shell/MainWindow.h"

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>

class StandInMainWindow : public QMainWindow, public shell::MainWindow
{
public:
    StandInMainWindow()
    {
        setObjectName(QStringLiteral("frmMainCashier"));
        m_mdi = new QMdiArea(this);
        setCentralWidget(m_mdi);
        shell::RegisterMainWindow(this);
    }
    ~StandInMainWindow() override { shell::UnregisterMainWindow(this); }

    QString Rights;
    QList<QStringList> Applied; // {employee code, form type} per call

    QString CurrentUserRights() const override { return Rights; }
    void ApplyUserRights(const QString &employeeCode, const QString &formType) override
    {
        Applied << QStringList {employeeCode, formType};
    }
    QMdiArea *MdiArea() const override { return m_mdi; }
    QWidget *Window() override { return this; }
    bool ShowCashierSettings() override
    {
        ++SettingsShown;
        return SettingsAccepted;
    }

    bool SettingsAccepted = true; // what the cashier settings dialog gives
    int SettingsShown = 0;

private:
    QMdiArea *m_mdi = nullptr;
};
