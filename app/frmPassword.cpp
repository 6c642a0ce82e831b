/*
 * Asks for an employee ID and a password and reports whether they match a login row that has the
 * required department and right codes. Enter in the ID box moves on to the password box; Enter
 * there, or the button, runs checkPassword, which asks GetPassword for the answer. A match stores
 * the ID and a success flag and closes the dialog as accepted, while a failure shows a message and
 * leaves it open for another try. Each new showing clears the flag, the stored ID and the
 * password, so a caller has to read the result before showing the dialog again.
 */
#include "frmPassword.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PasswordBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Qt gives the main Return key and the keypad Enter key different codes, so both are tested.
bool isEnter(int keyCode)
{
    return keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter;
}

} // namespace

frmPassword::frmPassword(QWidget *parent)
    : QDialog(parent)
    , txtUserID(new QLineEdit)
    , txtPassword(new QLineEdit)
    , cmdEnter(new QPushButton(QStringLiteral("&Enter")))
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password"));
    // CustomizeWindowHint drops the default title bar hints, so the title and the close button
    // have to be asked for explicitly.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));

    QFont idFont(QStringLiteral("Tahoma"));
    idFont.setPointSizeF(11.25);
    idFont.setBold(true);
    txtUserID->setFont(idFont);
    txtUserID->setMaxLength(20);
    QFont passwordFont = txtPassword->font();
    passwordFont.setPointSize(12);
    txtPassword->setFont(passwordFont);
    ui::UsePasswordEcho(txtPassword);
    txtPassword->setMaxLength(50);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    cmdEnter->setFont(buttonFont);

    auto *frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QHBoxLayout(frame);
    auto *label = new QLabel(QStringLiteral("ID"));
    label->setObjectName(QStringLiteral("Label1"));
    frameLayout->addWidget(label);
    frameLayout->addWidget(txtUserID, 1);
    frameLayout->addWidget(txtPassword, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(cmdEnter);
    setMinimumWidth(420);

    ui::SetUpForm(this);
    // Escape acts only in the two boxes; on the button it does nothing.
    ui::OnKeyDown(txtUserID, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (isEnter(KeyCode)) {
            KeyCode = 0;
            txtPassword->setFocus();
        } else if (KeyCode == Qt::Key_Escape) {
            KeyCode = 0;
            reject();
        }
    });
    ui::OnKeyDown(txtPassword, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (isEnter(KeyCode)) {
            KeyCode = 0;
            checkPassword();
        } else if (KeyCode == Qt::Key_Escape) {
            KeyCode = 0;
            reject();
        }
    });
    connect(cmdEnter, &QPushButton::clicked, this, &frmPassword::checkPassword);
}

void frmPassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimized
    // window; resetting then would wipe a half-typed password.
    if (event->spontaneous())
        return;
    m_okCharge = false;
    m_verifyId.clear();
    txtPassword->clear();
    ui::CenterOnScreen(this);
    // The ID from the previous showing stays in its box; only the password has to be typed again.
    txtUserID->setFocus();
}

// accept and reject both end here, so the password box is emptied however the dialog closes. The
// flag and the stored ID are left alone for the caller to read.
void frmPassword::done(int result)
{
    // Nothing typed stays behind in the dialog.
    txtPassword->clear();
    QDialog::done(result);
}

bool frmPassword::GetPassword(const QString &userId, const QString &password) const
{
    // A password the scrambler cannot take matches no stored (scrambled) password.
    const std::optional<QString> scrambled = modEncryption::ScramblePassword(password);
    if (!scrambled)
        return false;
    // The brackets around the two departments make the right codes apply to both: a '00' row with
    // Right_Code1 'A' but Right_Code2 'B' is not found.
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral("SELECT EmployeeId, Password FROM password..tbpasswordmain "
                           "WHERE (departmentid = '47' OR departmentid = '00') "
                           "AND Right_Code1 = 'A' AND Right_Code2 = 'S' "
                           "AND EmployeeId = ? AND Password = ?"),
            {userId.trimmed(), *scrambled});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

void frmPassword::checkPassword()
{
    const QString userId = txtUserID->text().trimmed();
    const QString password = txtPassword->text().trimmed();
    // The boxes are rewritten so that they show exactly what is checked: " 123 " becomes "123".
    txtUserID->setText(userId);
    txtPassword->setText(password);

    // A broken scrambling setting would refuse every supervisor: say what is wrong.
    const auto scrambling = modEncryption::PasswordScrambling::FromInstallation();
    if (!scrambling.IsValid()) {
        ui::MsgBox(scrambling.Problem, ui::OKOnly | ui::Critical, settings::ApplicationTitle());
        ui::FocusForRetyping(txtPassword);
        return;
    }

    bool accepted = false;
    try {
        // Its scope ends with the try block, so the hourglass is gone before any message box
        // opens.
        ui::Hourglass hourglass;
        accepted = GetPassword(userId, password);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The password could not be checked."), e),
                   ui::OKOnly | ui::Critical, settings::ApplicationTitle());
        ui::FocusForRetyping(txtPassword);
        return;
    }
    if (accepted) {
        // Both results are set before accept, which closes the dialog and lets the caller
        // continue.
        m_okCharge = true;
        m_verifyId = userId;
        accept();
        return;
    }
    ui::MsgBox(QStringLiteral("Password not valid!"), ui::OKOnly | ui::Information,
               settings::ApplicationTitle());
    ui::FocusForRetyping(txtPassword);
}
