/*
 * Plays the user in tests: expectations queued by the Expect calls are matched strictly in order
 * against the boxes and dialogs that appear. Message and input boxes arrive through the Seam calls
 * and are answered without a widget. Modal dialogs really open; an application-wide event filter
 * sees them show, and a zero timer then runs the test's drive function inside the dialog's event
 * loop. Mismatches are reported through Fail, and so is an expectation still queued when the
 * script is destroyed.
 */
#include "UiScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace ui::testing {

// BoxKind decides which fields count: Reply and the style fields serve message boxes, ReplyText
// input boxes, and Drive dialogs.
struct UiScript::Expectation
{
    ShownBox::Kind BoxKind = ShownBox::Message;
    QString Text;
    bool TextIsPrefix = false; // the box's text begins with Text
    bool CheckStyle = false;
    int Style = OKOnly;
    QString Title;
    Answer Reply = Answer::OK;
    QString ReplyText;
    std::function<void(QWidget *)> Drive;
};

namespace {

QString styleText(MsgBoxStyle buttons, MsgBoxStyle icon, Answer defaultButton)
{
    static const char *const buttonNames[]
            = {"OKOnly", "OKCancel", "AbortRetryIgnore", "YesNoCancel", "YesNo", "RetryCancel"};
    static const char *const iconNames[]
            = {"no icon", "Critical", "Question", "Exclamation", "Information"};
    const int b = int(buttons);
    // The icon is the second hex digit: Question, 0x020, becomes index 2. The button value is an
    // index as it stands, so YesNo, 4, names the fifth entry.
    const int i = int(icon) >> 4;
    return QStringLiteral("%1, %2, default %3")
            .arg(QLatin1String(b < 6 ? buttonNames[b] : "?"),
                 QLatin1String(i < 5 ? iconNames[i] : "?"),
                 QLatin1String(AnswerName(defaultButton)));
}

QString describe(const ShownBox &box)
{
    switch (box.BoxKind) {
    case ShownBox::Input:
        return QStringLiteral("input box \"%1\" (title \"%2\")").arg(box.Text, box.Title);
    case ShownBox::Dialog:
        return QStringLiteral("modal dialog \"%1\" (caption \"%2\")").arg(box.Text, box.Title);
    case ShownBox::Message:
        break;
    }
    return QStringLiteral("message box \"%1\" (title \"%2\", %3)")
            .arg(box.Text, box.Title, styleText(box.Buttons, box.Icon, box.DefaultButton));
}

QWidget *focusTarget(QWidget *control)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus)) ? focus : nullptr;
}

} // namespace

// Records the failure and returns; it does not leave the calling function, so callers must go on
// to a usable answer or return themselves.
void Fail(const QString &message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Keeps the seam found in place, so scripts can nest; they must be destroyed in the reverse order
// of creation for the right seam to come back. Needs an application object.
UiScript::UiScript()
{
    m_previous = InstalledSeam();
    InstallSeam(this);
    qApp->installEventFilter(this);
}

UiScript::~UiScript()
{
    qApp->removeEventFilter(this);
    InstallSeam(m_previous);
    if (!m_expected.isEmpty())
        Fail(QStringLiteral("The test ended before this was shown: %1").arg(describeNext()));
}

UiScript &UiScript::ExpectBox(const QString &text, Answer answer)
{
    auto e = std::make_shared<Expectation>();
    e->Text = text;
    e->Reply = answer;
    m_expected.append(e);
    return *this;
}

// Refines the expectation just appended by the simpler overload. The title is compared with the
// one shown, so for a box given none it has to be the application's title.
UiScript &UiScript::ExpectBox(const QString &text, int style, const QString &title, Answer answer)
{
    ExpectBox(text, answer);
    m_expected.last()->CheckStyle = true;
    m_expected.last()->Style = style;
    m_expected.last()->Title = title;
    return *this;
}

// The title is not compared here, only the buttons, icon and default button.
UiScript &UiScript::ExpectBoxStartingWith(const QString &prefix, int style, Answer answer)
{
    ExpectBox(prefix, answer);
    m_expected.last()->TextIsPrefix = true;
    m_expected.last()->CheckStyle = true;
    m_expected.last()->Style = style;
    return *this;
}

UiScript &UiScript::ExpectInput(const QString &prompt, const QString &reply)
{
    auto e = std::make_shared<Expectation>();
    e->BoxKind = ShownBox::Input;
    e->Text = prompt;
    e->ReplyText = reply;
    m_expected.append(e);
    return *this;
}

// An empty objectName matches whichever modal dialog comes next.
UiScript &UiScript::ExpectDialog(const QString &objectName, std::function<void(QWidget *)> drive)
{
    auto e = std::make_shared<Expectation>();
    e->BoxKind = ShownBox::Dialog;
    e->Text = objectName;
    e->Drive = std::move(drive);
    m_expected.append(e);
    return *this;
}

QString UiScript::describeNext() const
{
    if (m_expected.isEmpty())
        return QStringLiteral("no box");
    const Expectation &e = *m_expected.first();
    switch (e.BoxKind) {
    case ShownBox::Input:
        return QStringLiteral("input box \"%1\"").arg(e.Text);
    case ShownBox::Dialog:
        return QStringLiteral("modal dialog \"%1\"").arg(e.Text);
    case ShownBox::Message:
        break;
    }
    return QStringLiteral("message box \"%1\"").arg(e.Text);
}

Answer UiScript::AnswerMessage(const ShownBox &box)
{
    ShownBox shown = box;
    shown.Answered = box.DefaultButton;
    // A shared pointer of its own, so the expectation outlives its removal from the queue below.
    const auto next = m_expected.isEmpty() ? nullptr : m_expected.first();
    const bool textMatches = next
            && (next->TextIsPrefix ? box.Text.startsWith(next->Text) : next->Text == box.Text);
    // A mismatch leaves the expectation queued, so a stray box does not use it up and the right
    // one can still match later. The stray box gets its default answer.
    if (!next || next->BoxKind != ShownBox::Message || !textMatches) {
        Fail(QStringLiteral("Unexpected %1; expected %2").arg(describe(box), describeNext()));
        m_shown.append(shown);
        return shown.Answered;
    }
    m_expected.removeFirst();
    if (next->CheckStyle) {
        ShownBox want;
        want.Text = next->Text;
        want.Title = next->TextIsPrefix ? box.Title : next->Title;
        want.Buttons = ButtonsOf(next->Style);
        want.Icon = IconOf(next->Style);
        want.DefaultButton = DefaultAnswerOf(next->Style);
        if (want.Title != box.Title || want.Buttons != box.Buttons || want.Icon != box.Icon
            || want.DefaultButton != box.DefaultButton)
            Fail(QStringLiteral("Shown %1; expected %2").arg(describe(box), describe(want)));
    }
    // A reply the box has no button for is never returned; the default answer set above stands.
    if (!AnswersOf(box.Buttons).contains(next->Reply))
        Fail(QStringLiteral("The %1 has no %2 button")
                     .arg(describe(box), QLatin1String(AnswerName(next->Reply))));
    else
        shown.Answered = next->Reply;
    m_shown.append(shown);
    return shown.Answered;
}

QString UiScript::AnswerInput(const ShownBox &box)
{
    ShownBox shown = box;
    const auto next = m_expected.isEmpty() ? nullptr : m_expected.first();
    if (!next || next->BoxKind != ShownBox::Input || next->Text != box.Text) {
        Fail(QStringLiteral("Unexpected %1; expected %2").arg(describe(box), describeNext()));
        shown.Answered = Answer::Cancel;
        m_shown.append(shown);
        return QString();
    }
    m_expected.removeFirst();
    shown.Reply = next->ReplyText;
    // An empty reply plays Cancel, as InputBox returns an empty string for it.
    shown.Answered = next->ReplyText.isEmpty() ? Answer::Cancel : Answer::OK;
    m_shown.append(shown);
    return shown.Reply;
}

// Sees the events of all widgets in the application, keeps to modal top-level windows, and returns
// false so that each event still reaches its target.
bool UiScript::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide)
        || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow() || !widget->isModal())
        return false;
    if (event->type() == QEvent::Show) {
        m_owners.insert(widget, QApplication::activeWindow());
        dialogShown(widget);
    } else if (m_owners.contains(widget)) {
        // As a window manager would: the window that was active gets the focus back. The
        // offscreen platform of the tests leaves no window active.
        const QPointer<QWidget> owner = m_owners.take(widget);
        if (owner && owner->isVisible())
            owner->activateWindow();
    }
    return false;
}

void UiScript::dialogShown(QWidget *dialog)
{
    ShownBox shown;
    shown.BoxKind = ShownBox::Dialog;
    shown.Text = dialog->objectName();
    shown.Title = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        shown.Text = QStringLiteral("%1 \"%2\"").arg(QLatin1String("QMessageBox"), box->text());
    m_shown.append(shown);

    QPointer<QWidget> guard(dialog);
    const auto next = m_expected.isEmpty() ? nullptr : m_expected.first();
    if (!next || next->BoxKind != ShownBox::Dialog
        || (!next->Text.isEmpty() && next->Text != dialog->objectName())) {
        Fail(QStringLiteral("Unexpected %1; expected %2").arg(describe(shown), describeNext()));
        // Deferred because the Show event arrives before exec() has entered its event loop; a
        // rejection now would have no loop to end, and the test would hang.
        QTimer::singleShot(0, dialog, [guard] {
            if (auto *d = qobject_cast<QDialog *>(guard.data()))
                d->reject();
            else if (guard)
                guard->close();
        });
        return;
    }
    // Taken off the queue before the dialog is driven, so boxes that the drive function brings up
    // are matched against the expectations that follow.
    m_expected.removeFirst();
    // Runs inside the dialog's own modal loop, once the dialog is up.
    QTimer::singleShot(0, dialog, [guard, drive = next->Drive, name = shown.Text] {
        if (!guard)
            return;
        // A dialog with an owner counts as active for its window system window before
        // the widgets know; typing needs the widgets' active window.
        guard->activateWindow();
        // The wait also ends if the dialog is destroyed. A dialog that stays inactive is reported
        // but still driven.
        if (!QTest::qWaitFor([&guard] { return !guard || QApplication::activeWindow() == guard; }))
            Fail(QStringLiteral("Modal dialog \"%1\" did not become active").arg(name));
        if (guard && drive)
            drive(guard.data());
        // A dialog left open would keep exec() from returning, so it is reported and closed here.
        // This also applies where no drive function was given.
        if (guard && guard->isVisible()) {
            Fail(QStringLiteral("Modal dialog \"%1\" was still open after the test drove it")
                         .arg(name));
            if (auto *d = qobject_cast<QDialog *>(guard.data()))
                d->reject();
            else
                guard->close();
        }
    });
}

QWidget *Control(QWidget *form, const QString &name)
{
    if (!form) {
        Fail(QStringLiteral("No form to find \"%1\" in").arg(name));
        return nullptr;
    }
    if (form->objectName() == name)
        return form;
    auto *control = form->findChild<QWidget *>(name);
    if (!control)
        Fail(QStringLiteral("No control \"%1\" in \"%2\"").arg(name, form->objectName()));
    return control;
}

bool Type(QWidget *form, const QString &controlName, const QString &text)
{
    QWidget *control = Control(form, controlName);
    if (!control)
        return false;
    if (!control->isVisible() || !control->isEnabled()) {
        Fail(QStringLiteral("Cannot type into \"%1\": it is hidden or disabled").arg(controlName));
        return false;
    }
    control->setFocus(Qt::OtherFocusReason);
    // The focus may have stayed behind, for instance when the previous field takes it back, and
    // keys sent then would land in the wrong control.
    QWidget *target = focusTarget(control);
    if (!target) {
        QWidget *focus = QApplication::focusWidget();
        Fail(QStringLiteral("Cannot type into \"%1\": the focus stayed on \"%2\"")
                     .arg(controlName, focus ? focus->objectName() : QStringLiteral("nothing")));
        return false;
    }
    // Typing replaces a line edit's old text; in other controls the keys act on what is there.
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
    QTest::keyClicks(target, text);
    return true;
}

bool Press(QWidget *form, const QString &buttonName)
{
    QWidget *button = Control(form, buttonName);
    if (!button)
        return false;
    if (!button->isVisible() || !button->isEnabled()) {
        Fail(QStringLiteral("Cannot press \"%1\": it is hidden or disabled").arg(buttonName));
        return false;
    }
    // Goes through mouse events, so the button reacts as it does for a user; true means the click
    // was sent, not that anything came of it.
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace ui::testing
