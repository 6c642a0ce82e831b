/*
 * The sign-in dialog: it collects an employee ID and a password and leaves the decision to the
 * function given to SetCheck. OK and Enter in the password box both lead to tryOk, which calls
 * that function and reads an empty answer as success. Any other answer is shown in the dialog,
 * which stays open for another try. SetCheck must come before the dialog is shown, or each try
 * with an ID is refused.
 */
#include "frmLogin.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PasswordBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent)
    , m_hospital(new QLabel(this))
    , m_employeeId(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_message(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Sign In"));
    // CustomizeWindowHint turns off the default title bar set, so the title and the close button
    // are asked for by name.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    m_hospital->setObjectName(QStringLiteral("lblHospital"));
    m_employeeId->setObjectName(QStringLiteral("txtEmployeeID"));
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    QFont bold = m_hospital->font();
    bold.setBold(true);
    m_hospital->setFont(bold);
    m_hospital->setAlignment(Qt::AlignCenter);
    // Takes up no room until SetHospital gives it a name.
    m_hospital->hide();
    m_employeeId->setMaxLength(20);
    ui::UsePasswordEcho(m_password);
    m_password->setMaxLength(50);
    m_message->setWordWrap(true);
    // Lets the user select and copy an error text.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_message->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Employee ID:"), m_employeeId);
    form->addRow(QStringLiteral("&Password:"), m_password);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_hospital);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    setMinimumWidth(360);

    // Enter in the ID box moves on to the password; Enter in the password box is OK.
    ui::SetUpForm(this);
    ui::SetCancelButton(this, m_cancel);
    // KeyCode is a reference, so setting it to 0 tells the caller that the key has been used up.
    ui::OnKeyDown(m_employeeId, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            KeyCode = 0;
            m_password->setFocus();
        }
    });
    ui::OnKeyDown(m_password, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            KeyCode = 0;
            tryOk();
        }
    });
    ui::UseFocusColor({m_employeeId, m_password});
    // Goes to tryOk and not to accept, so a refused sign-in cannot close the dialog.
    connect(m_ok, &QPushButton::clicked, this, &frmLogin::tryOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_employeeId->setFocus();
}

void frmLogin::SetHospital(const QString &name)
{
    m_hospital->setText(name);
    m_hospital->setVisible(!name.isEmpty());
}

void frmLogin::tryOk()
{
    // Both texts are trimmed, so blanks around a typed password do not count, and an ID of blanks
    // is treated as missing.
    const QString id = m_employeeId->text().trimmed();
    const QString password = m_password->text().trimmed();
    if (id.isEmpty()) {
        showMessage(QStringLiteral("Please type your employee ID."));
        m_password->clear();
        m_employeeId->setFocus();
        return;
    }
    // Stands as the answer when no check function has been set.
    QString refusal = QStringLiteral("Sign-in is not available.");
    if (m_check) {
        // Lives only for the block, so it is gone before the result is shown.
        ui::Hourglass hourglass;
        refusal = m_check(id, password);
    }
    if (refusal.isEmpty()) {
        // The password is emptied on every way out of this method, so the box does not keep it
        // after the dialog closes or for the next try.
        m_password->clear();
        accept();
        return;
    }
    showMessage(refusal);
    m_password->clear();
    // The ID stays as typed; usually only the password has to be entered again.
    m_password->setFocus();
}

// Shows the text and makes room for it. The window only grows: a short message after a long one
// leaves the size as it is.
void frmLogin::showMessage(const QString &text)
{
    m_message->setText(text);
    m_message->show();
    // The whole message, wrapped: the dialog grows to hold it.
    layout()->activate();
    // The label wraps its text, so the height needed depends on the present width. The plain size
    // hint serves a layout without that dependency.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    if (height > this->height())
        resize(width(), height);
}
