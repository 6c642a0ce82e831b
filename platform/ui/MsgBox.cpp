/*
 * Shows modal message boxes, input boxes and dialogs, and afterwards returns the activation to the
 * window they came up over. MsgBox and InputBox first describe the request in a ShownBox, so an
 * installed Seam can answer it before a widget exists; ShowModal runs the real dialog either way.
 * All three create NormalPointer and then GiveBackActivation, whose destructors undo their work in
 * reverse order once the box is done. The pending owner is shared between calls: one box leaves it
 * behind, and the next reads it to find its own owner.
 */
#include "MsgBox.h"
#include "FormEvents_p.h"
#include "MsgBox_p.h"
#include "ModalOwner.h"
#include "Seam.h"

#include "platform/settings/UserSettings.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

namespace ui {

namespace {

Seam *&installedSeam()
{
    static Seam *seam = nullptr;
    return seam;
}

} // namespace

// The order is part of the contract: DefaultAnswerOf uses the default button's number as an index
// into this list. The list is never empty, since an unknown button value gives OK alone, so its
// first entry can always be taken.
QList<Answer> AnswersOf(MsgBoxStyle buttons)
{
    switch (buttons) {
    case OKCancel:
        return {Answer::OK, Answer::Cancel};
    case AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case YesNo:
        return {Answer::Yes, Answer::No};
    case RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    default:
        return {Answer::OK};
    }
}

namespace {

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(MsgBoxStyle icon)
{
    switch (icon) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? settings::ApplicationTitle() : title;
}

// The window the last box or dialog gave the keys back to, until it has them. Once it has
// had them, the active window is the cashier's again: a later box belongs to that one.
QPointer<QWidget> &pendingOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Connects the focus watcher on the first call only, through the static's initialiser; later calls
// just replace the window waited for.
void awaitKeysBack(QWidget *owner)
{
    static const bool watching = [] {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *now) {
            QWidget *pending = pendingOwner();
            // The signal reports native windows, so the widget's own is compared. A null window,
            // when the application loses the focus, leaves the owner pending.
            if (pending && now && now == pending->window()->windowHandle())
                pendingOwner() = nullptr;
        });
        return true;
    }();
    Q_UNUSED(watching);
    pendingOwner() = owner;
}

QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    // A dialog has just closed: the window it came up over is the owner, whichever window
    // the window manager has activated meanwhile.
    if (QWidget *pending = pendingOwner(); pending && pending->isVisible()) {
        if (active == pending)
            pendingOwner() = nullptr;
        return pending;
    }
    return active;
}

// A real box in a test would wait for a user who never comes.
void refuseInTests(const char *what, const QString &text)
{
    if (qEnvironmentVariableIsSet("CASHIER_TEST"))
        qFatal("A %s was shown in a test without ui::testing::UiScript: \"%s\"", what,
               qPrintable(text));
}

// The normal pointer over a box, even while an hourglass is up.
class NormalPointer
{
public:
    NormalPointer()
        : m_pushed(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (m_pushed)
            QGuiApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer &) = delete;
    NormalPointer &operator=(const NormalPointer &) = delete;

private:
    // Whether the constructor pushed an arrow, so that the destructor pops the override cursor
    // stack only then; popping regardless could remove an hourglass set by other code.
    bool m_pushed;
};

void noteModal()
{
    if (qApp)
        detail::FormEvents::Instance().NoteModal();
}

} // namespace

namespace detail {

std::unique_ptr<QMessageBox> NewMessageBox(const ShownBox &box, QWidget *owner)
{
    auto dialog = std::make_unique<QMessageBox>(messageIcon(box.Icon), box.Title, box.Text,
                                                QMessageBox::NoButton, owner);
    for (Answer answer : AnswersOf(box.Buttons)) {
        QPushButton *button = dialog->addButton(standardButton(answer));
        if (answer == box.DefaultButton)
            dialog->setDefaultButton(button);
    }
    // A box sizes itself to its text, and the window manager cuts a longer title. The
    // title bar's font is about the application's bold one; its buttons and margins
    // take some 120 pixels more.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // A title 900 pixels wide asks for 1020; on a screen with 1000 available that is cut to 900.
    int width = QFontMetrics(titleFont).horizontalAdvance(box.Title) + 120;
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        width = qMin(width, screen->availableGeometry().width() * 9 / 10);
    // The box takes its size from its layout, so a zero-height spacer across all columns of a new
    // last row sets the width where a resize would not last. Without a grid layout the box keeps
    // its natural width.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return dialog;
}

} // namespace detail

MsgBoxStyle ButtonsOf(int style)
{
    return MsgBoxStyle(style & 0x00F);
}

MsgBoxStyle IconOf(int style)
{
    return MsgBoxStyle(style & 0x0F0);
}

// YesNo | Question | DefaultButton2 is 0x124: the lowest digit gives {Yes, No}, the third digit
// gives index 1, hence No. With DefaultButton3 the index 2 is past the end and the answer is Yes.
Answer DefaultAnswerOf(int style)
{
    const QList<Answer> answers = AnswersOf(ButtonsOf(style));
    const int index = (style & 0xF00) >> 8;
    return index < answers.size() ? answers.at(index) : answers.first();
}

const char *AnswerName(Answer answer)
{
    switch (answer) {
    case Answer::OK:
        return "OK";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Abort:
        return "Abort";
    case Answer::Retry:
        return "Retry";
    case Answer::Ignore:
        return "Ignore";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

// Must be created before the box is shown; afterwards ownerWindow() would find the box itself as
// the active modal widget.
GiveBackActivation::GiveBackActivation()
    : m_owner(ownerWindow())
{
}

GiveBackActivation::~GiveBackActivation()
{
    QWidget *owner = m_owner;
    if (!owner || !owner->isVisible() || QApplication::activeWindow() == owner)
        return;
    // Recorded before the window is activated, so that the focus change finds it, and a box opened
    // before that change still gets this window as its owner.
    awaitKeysBack(owner);
    owner->raise();
    owner->activateWindow();
}

QWidget *GiveBackActivation::Owner() const
{
    return m_owner;
}

// The caller keeps ownership and has to install another seam or nullptr before this one is
// destroyed.
void InstallSeam(Seam *seam)
{
    installedSeam() = seam;
}

Seam *InstalledSeam()
{
    return installedSeam();
}

Answer MsgBox(const QString &prompt, int style, const QString &title)
{
    ShownBox box;
    box.BoxKind = ShownBox::Message;
    box.Text = prompt;
    box.Title = titleOrDefault(title);
    box.Buttons = ButtonsOf(style);
    box.Icon = IconOf(style);
    box.DefaultButton = DefaultAnswerOf(style);
    noteModal();
    NormalPointer pointer;
    GiveBackActivation giveBack;
    if (Seam *seam = InstalledSeam())
        return seam->AnswerMessage(box);
    refuseInTests("message box", prompt);

    const std::unique_ptr<QMessageBox> dialog = detail::NewMessageBox(box, ownerWindow());
    const QList<Answer> answers = AnswersOf(box.Buttons);
    dialog->exec();
    QAbstractButton *clicked = dialog->clickedButton();
    for (Answer answer : answers) {
        if (clicked && dialog->standardButton(clicked) == standardButton(answer))
            return answer;
    }
    // No button of the box was clicked, as when it is closed by other means. YesNoCancel then
    // gives Cancel; YesNo | DefaultButton2 gives No.
    return answers.contains(Answer::Cancel) ? Answer::Cancel : box.DefaultButton;
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    ShownBox box;
    box.BoxKind = ShownBox::Input;
    box.Text = prompt;
    box.Title = titleOrDefault(title);
    box.Buttons = OKCancel;
    box.DefaultText = defaultText;
    noteModal();
    NormalPointer pointer;
    GiveBackActivation giveBack;
    if (Seam *seam = InstalledSeam())
        return seam->AnswerInput(box);
    refuseInTests("input box", prompt);

    QInputDialog dialog(ownerWindow());
    dialog.setWindowTitle(box.Title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QWidget *DialogOwner()
{
    return ownerWindow();
}

// With a seam installed the dialog still opens for real: the seam has no call for dialogs, so
// whoever installed it must drive the dialog and end exec().
int ShowModal(QDialog *dialog)
{
    if (!InstalledSeam())
        refuseInTests("modal dialog",
                      dialog->objectName().isEmpty() ? dialog->windowTitle()
                                                     : dialog->objectName());
    noteModal();
    NormalPointer pointer;
    GiveBackActivation giveBack;
    // A dialog made without an owner belongs to the window it comes up over, so that the
    // window manager gives that window the keys back when it closes.
    if (!dialog->parentWidget() && giveBack.Owner()) {
        // Creates the native window; until then windowHandle() may be null, and there would be
        // nothing to attach the owner to.
        dialog->winId();
        if (QWindow *window = dialog->windowHandle())
            window->setTransientParent(giveBack.Owner()->window()->windowHandle());
    }
    return dialog->exec();
}

} // namespace ui
