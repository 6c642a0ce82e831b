/*
 * Holds the program behind a modal screen until the employee who is already signed in signs in
 * again. The button runs a complete new sign-in, and its result is compared with the run-time
 * state before anything is replaced. The flag m_unlocked ties the parts together: closeEvent and
 * reject refuse to end the dialog until cmdOK_Click has set it, which happens after the new
 * connection has been handed round.
 */
#include "frmStandBy.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

frmStandBy::frmStandBy(QWidget *parent)
    : QDialog(parent)
    , cmdOK(new QPushButton(QStringLiteral("&Unlock")))
{
    setObjectName(QStringLiteral("frmStandBy"));
    setWindowTitle(QStringLiteral(" "));
    // A title bar without any button: nothing closes the screen but an unlock.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmStandBy { background-color: qlineargradient(x1:0, y1:0, "
                                 "x2:0, y2:1, stop:0 #102a5c, stop:1 #2f6db5); }"));

    auto *label = new QLabel(QStringLiteral("STAND BY MODE"));
    label->setObjectName(QStringLiteral("lblStandBy"));
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(36);
    labelFont.setBold(true);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(14.25);
    buttonFont.setBold(true);
    cmdOK->setFont(buttonFont);
    cmdOK->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: #0000C0; "
                                        "padding: 6px 24px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 36, 48, 36);
    layout->setSpacing(24);
    layout->addWidget(label);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmStandBy::cmdOK_Click);
}

void frmStandBy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring; they must not
    // move the screen or the focus.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    cmdOK->setFocus();
}

void frmStandBy::closeEvent(QCloseEvent *event)
{
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmStandBy::reject()
{
    // Escape and the window system's close requests end here.
    if (m_unlocked)
        QDialog::reject();
}

void frmStandBy::cmdOK_Click()
{
    // A further click after a successful unlock must not start another sign-in.
    if (m_unlocked)
        return;
    RuntimeState &st = State();
    auto user = std::make_shared<clsCurrentUser>();
    user->SetPasswordDeptCode(QStringLiteral("47"));
    user->SethwndParentForm(this);
    user->ShowMain();
    // An empty start-up code is ruled out first, since two blank codes would otherwise compare as
    // equal. Codes are compared without outer blanks, so "1001 " matches "1001".
    const bool sameEmployee = user->Connected() && user->SQLConnection()
            && !st.EmployeeCode.trimmed().isEmpty()
            && user->EmployeeCode().trimmed() == st.EmployeeCode.trimmed();
    if (!sameEmployee) {
        // Locked still; the fresh component (and any sign-in it made) goes away here.
        cmdOK->setFocus();
        return;
    }

    // The previous component goes; its connection stays open for whoever still holds it.
    st.CurrentUser = std::move(user);
    // The connection is read through the state because user is empty after the move.
    st.DbConnection = st.CurrentUser->SQLConnection();
    st.DbConnection->SetDefaultDatabase(QStringLiteral("BILLING"));
    // The search components keep a connection of their own and would go on using the previous one;
    // either may not have been created yet.
    if (st.CodeSearch)
        st.CodeSearch->SetConnection(st.CurrentUser->SQLConnection());
    if (st.CashierSearch)
        st.CashierSearch->SetInitConnection(st.DbConnection);
    // Set before accept() so that closeEvent and reject no longer hold the dialog back.
    m_unlocked = true;
    accept();
}
