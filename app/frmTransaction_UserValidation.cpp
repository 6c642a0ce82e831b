/*
 * Asks for a user code and an access code and reports through the run-time state whether that user
 * may approve an action. Enter in the second box starts checkAccess, which calls
 * ValidateUserAccess and turns its answer, or its exception, into accept or reject. Approval needs
 * both a row from the access procedure and a supervisor row in the settings table. ValidatedUserID
 * and ValidatedUserName are emptied at each new showing, so a caller should read them after the
 * dialog ends and before it is shown again.
 */
#include "frmTransaction_UserValidation.h"

#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/ui/Display.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString RefusalTitle = QStringLiteral("Important!");

QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background-color: #000080; border: none;"));
    return line;
}

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget *parent)
    : QDialog(parent)
    , txtUserID(new QLineEdit)
    , txtAccessCode(new QLineEdit)
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    // No caption text and no control box: the window has no title bar.
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ui::Color(0x8000000F));
    setPalette(windowPalette);

    auto *band = new QLabel(QStringLiteral("Access Code Entry"));
    band->setObjectName(QStringLiteral("lblHeading"));
    QFont bandFont(QStringLiteral("Arial"));
    bandFont.setPointSize(12);
    band->setFont(bandFont);
    band->setStyleSheet(QStringLiteral("background-color: #0000C0; color: white; padding: 6px;"));

    auto *prompt = new QLabel(QStringLiteral("Please sign in to validate user..."));
    prompt->setObjectName(QStringLiteral("lblPrompt"));

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(9);
    auto *lblUser = new QLabel(QStringLiteral("User Code / ID"));
    auto *lblPassword = new QLabel(QStringLiteral("User Password"));
    for (QLabel *l : {lblUser, lblPassword}) {
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("color: blue;"));
    }

    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPointSizeF(14.25);
    // The limit of 50 is common to both boxes; the user code is cut down to 20 just after the
    // loop.
    for (QLineEdit *box : {txtUserID, txtAccessCode}) {
        box->setFont(boxFont);
        box->setMaxLength(50);
        // Blue text on white; the access code shows "*" for each character.
        box->setStyleSheet(QStringLiteral("QLineEdit { color: blue; background-color: white; "
                                          "lineedit-password-character: 42; }"));
    }
    txtUserID->setMaxLength(20);
    txtAccessCode->setEchoMode(QLineEdit::Password);

    auto *fields = new QGridLayout;
    fields->addWidget(lblUser, 0, 0);
    fields->addWidget(txtUserID, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtAccessCode, 1, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(prompt);
    body->addWidget(rule(this));
    body->addLayout(fields);
    body->addWidget(rule(this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);
    setMinimumWidth(420);

    // The dialog sees every key before its boxes.
    ui::SetUpForm(this);
    // Escape counts as a refusal, so ValidatedUserID is emptied before reject() lets the caller
    // continue. The apostrophe is dropped here, at dialog level, which covers both boxes with one
    // handler.
    ui::OnKeyPress(this, [this](int &KeyAscii) {
        if (KeyAscii == 27) {
            KeyAscii = 0;
            State().ValidatedUserID.clear();
            reject();
        } else if (KeyAscii == '\'') {
            KeyAscii = 0;
        }
    });
    ui::OnKeyPress(txtUserID, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            txtAccessCode->setFocus();
        }
    });
    // The dialog has no button, so Enter in this box is what starts the check; Enter in the user
    // box merely moves on to here.
    ui::OnKeyPress(txtAccessCode, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            checkAccess();
        }
    });
}

void frmTransaction_UserValidation::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without this return, restoring the window would wipe half-typed input and allow a second
    // check in the same showing.
    if (event->spontaneous())
        return;
    // Cleared at the start so that an approval from an earlier showing cannot be read as the
    // result of this one.
    State().ValidatedUserID.clear();
    State().ValidatedUserName.clear();
    m_checked = false;
    txtUserID->clear();
    txtAccessCode->clear();
    ui::CenterOnScreen(this);
    txtUserID->setFocus();
}

// Both accept() and reject() end in done(), so clearing the code here covers approval, refusal and
// Escape alike.
void frmTransaction_UserValidation::done(int result)
{
    // The typed access code does not outlive the showing.
    txtAccessCode->clear();
    QDialog::done(result);
}

void frmTransaction_UserValidation::checkAccess()
{
    if (m_checked)
        return;
    // Set before the check because the message boxes below run their own event loop; another Enter
    // arriving in the meantime returns at the test above.
    m_checked = true;
    bool approved = false;
    try {
        approved = ValidateUserAccess();
    } catch (const db::DbError &e) {
        // A check that could not run is a refusal; say why, once.
        approved = false;
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The access code could not be checked."), e),
                ui::OKOnly | ui::Critical, RefusalTitle);
        State().ValidatedUserID.clear();
        reject();
        return;
    }
    if (approved) {
        // Stored before accept(), so the value is in place when the caller's modal call returns.
        // The user box still has its text at this point; done() clears just the access code.
        State().ValidatedUserID = txtUserID->text().trimmed();
        accept();
        return;
    }
    ui::MsgBox(QStringLiteral(
                       "You are not allowed to used this option. Please contact MIS Department!"),
               ui::OKOnly | ui::Critical, RefusalTitle);
    State().ValidatedUserID.clear();
    reject();
}

// Both database calls run whatever the first one found; either failing is raised after
// both have run.
bool frmTransaction_UserValidation::ValidateUserAccess()
{
    RuntimeState &st = State();
    // Emptied first, so every way out except a full approval leaves the name blank.
    st.ValidatedUserName.clear();
    const QString userCode = txtUserID->text().trimmed();
    const auto scrambling = modEncryption::PasswordScrambling::FromInstallation();
    // Unusable scrambling settings are raised as a database error, which lets checkAccess report
    // them by the same route as a failed call.
    if (!scrambling.IsValid())
        throw db::DbError(db::errors::Backend, QStringLiteral("modEncryption"), scrambling.Problem);
    // A character the scrambler cannot take gives "", which equals no stored code.
    const QString scrambled = modEncryption::EncryptDecrypt(
            QStringLiteral("E"), scrambling.Key, txtAccessCode->text().trimmed(), scrambling.Start);

    // Lives until the function is left. When an exception leaves it, unwinding destroys this
    // object before checkAccess shows its message.
    ui::Hourglass hourglass;
    // Keeps the first failure while the second call still runs. If both fail, the first is the one
    // raised; if just the second fails, that one is.
    std::optional<db::DbError> failure;
    bool userFound = false;
    QString name;
    try {
        const db::ProcedureResult result = shell::LoginConnection().Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_CheckUserAccess"))
                        .Text(userCode)
                        .Text(scrambled));
        const db::Recordset rs = result.First();
        if (rs.IsOpen() && !rs.Eof()) {
            // A returned row is not enough: with an empty scrambled code the user counts as not
            // found, whatever the procedure answered.
            userFound = !scrambled.isEmpty();
            name = rs.Text(QStringLiteral("LastName")) + QStringLiteral(", ")
                    + rs.Text(QStringLiteral("FirstName")) + QLatin1Char(' ')
                    + rs.Text(QStringLiteral("MiddleName"));
        }
    } catch (const db::DbError &e) {
        failure = e;
    }
    bool supervisor = false;
    try {
        supervisor = HasSupervisorRights(userCode);
    } catch (const db::DbError &e) {
        if (!failure)
            failure = e;
    }
    // Tested before the two answers are combined, so a check that ran only in part ends as an
    // error and not as an approval or a plain refusal.
    if (failure)
        throw *failure;
    // Both conditions must hold. A correct code without the supervisor right gives false, and so
    // does a supervisor with a wrong code; in both cases the name stays empty.
    if (supervisor && userFound) {
        st.ValidatedUserName = name;
        return true;
    }
    return false;
}

// The WHERE clause does the whole test, so the existence of a row is the answer and no column is
// read. FormType '1' is the code under which the rights editor stores its CASHIER tab, and
// SupervisorRights is the column behind its separate supervisor box.
bool frmTransaction_UserValidation::HasSupervisorRights(const QString &userCode)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT SupervisorRights FROM Billing..tbFinancialUserSettings "
                           "WHERE UserID = ? AND FormType = '1' AND SupervisorRights = '1'"),
            {userCode});
    // The end-of-rows state is taken before Close(), while the recordset is still open.
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}
