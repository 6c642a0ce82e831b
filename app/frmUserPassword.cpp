/*
 * Asks for one password and, when it matches the value in the run-time state, replaces itself with
 * the user-rights editor. Enter is the trigger; a mismatch leaves the dialog open for another try.
 */
#include "frmUserPassword.h"

#include "app/frmUserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PasswordBox.h"
#include "shell/RuntimeState.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

frmUserPassword::frmUserPassword(QWidget *parent)
    : QDialog(parent)
    , txtPassword(new QLineEdit)
{
    setObjectName(QStringLiteral("frmUserPassword"));
    setWindowTitle(QStringLiteral("User Settings Password"));
    // A fixed tool dialog: no minimise or maximise button, not in the task bar.
    setWindowFlags((windowFlags() | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    QFont passwordFont = txtPassword->font();
    passwordFont.setPointSize(12);
    txtPassword->setFont(passwordFont);
    ui::UsePasswordEcho(txtPassword);
    txtPassword->setMaxLength(50);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtPassword);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(300);

    ui::SetUpForm(this);
    ui::OnKeyPress(txtPassword, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            checkPassword();
        }
    });
}

void frmUserPassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event from the window system, such as a restore, leaves position and focus alone.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    txtPassword->setFocus();
}

void frmUserPassword::checkPassword()
{
    // As typed: case and blanks count.
    const QString typed = txtPassword->text();
    const QString &stored = State().ReceivablePassword;
    // The comparison is exact: "Abc" differs from both "abc" and "Abc ".
    if (typed != stored) {
        ui::MsgBox(QStringLiteral("Invalid Password!"), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning!"));
        ui::FocusForRetyping(txtPassword);
        return;
    }
    // The dialog object may be shown again, so the typed text is removed before it closes.
    txtPassword->clear();
    // The editor gets this dialog's parent as its own, because this dialog is hidden by accept()
    // before the editor appears.
    QWidget *owner = parentWidget();
    accept();
    frmUserSettings editor(owner);
    // Must precede the showing, since the editor picks its tab in its show event. The editor is a
    // local object, so the modal call has to last as long as the editor is in use.
    editor.SetFormType(QStringLiteral("CASHIER"));
    ui::ShowModal(&editor);
}
