#include "FormEvents_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QWidget>

namespace ui::detail {

namespace {

const char CausesValidationProperty[] = "causesValidation";

// Focus changes that move the focus inside a window; the others come with switching
// windows or opening menus and popups.
bool isMove(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

bool contains(const QWidget *outer, const QWidget *inner)
{
    return inner && (outer == inner || outer->isAncestorOf(inner));
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The character a key types, as its code; -1 for a key that types none.
int characterOf(const QKeyEvent *event)
{
    if (isEnter(event))
        return 13;
    if (event->key() == Qt::Key_Escape)
        return 27;
    if (event->key() == Qt::Key_Backspace)
        return 8;
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() == 127)
        return -1;
    return text.at(0).unicode();
}

int keyOf(int character)
{
    switch (character) {
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    case 8:
        return Qt::Key_Backspace;
    default:
        return QChar(char16_t(character)).toUpper().unicode();
    }
}

// The control after (before) `from` in its window's tab order, as Tab would reach it.
QWidget *nextControl(QWidget *from, bool backwards)
{
    QWidget *window = from->window();
    QWidget *w = from;
    for (;;) {
        w = backwards ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (from->isAncestorOf(w) || w->window() != window || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
}

bool isCommandButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && !button->isCheckable();
}

} // namespace

// The focus going into a control's own pop-up (a list's drop-down, which takes the focus
// as it opens) stays with the control: the control is not left, nor validated.
bool intoOwnPopup(QWidget *from, QWidget *now)
{
    if (!now || now->window()->windowType() != Qt::Popup)
        return false;
    QWidget *owner = now->window()->parentWidget();
    return owner && (owner == from || owner->isAncestorOf(from));
}

QWidget *FormOf(QWidget *widget)
{
    QWidget *w = widget;
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w))
        w = w->parentWidget();
    return w ? w : widget;
}

FormEvents::FormEvents(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

FormEvents &FormEvents::Instance()
{
    // Owned by the application object, so a test that makes a new one gets a new filter.
    static QPointer<FormEvents> instance;
    if (!instance)
        instance = new FormEvents(qApp);
    return *instance;
}

void FormEvents::track(QObject *object)
{
    if (m_hooks.contains(object) || m_forms.contains(object))
        return;
    connect(object, &QObject::destroyed, this, [this](QObject *gone) {
        m_hooks.remove(gone);
        m_forms.remove(gone);
    });
}

Hooks &FormEvents::HooksOf(QWidget *widget)
{
    track(widget);
    return m_hooks[widget];
}

void FormEvents::Forget(QWidget *widget)
{
    m_hooks.remove(widget);
}

FormState &FormEvents::StateOf(QWidget *form)
{
    track(form);
    return m_forms[form];
}

void FormEvents::SetUpForm(QWidget *form)
{
    StateOf(form).SetUp = true;
    applyButtonDefaults(form);
}

// Qt's dialogs make a push button the default as soon as it is created or focused; here
// only the button the form names is.
void FormEvents::applyButtonDefaults(QWidget *form)
{
    const FormState state = m_forms.value(form);
    const auto buttons = form->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (FormOf(button) != form)
            continue;
        button->setAutoDefault(false);
        button->setDefault(button == state.DefaultButton);
    }
}

QList<QWidget *> FormEvents::chain(QWidget *leaf) const
{
    QList<QWidget *> result;
    QWidget *form = FormOf(leaf);
    for (QWidget *w = leaf; w; w = w->parentWidget()) {
        result.append(w);
        if (w == form)
            break;
    }
    return result;
}

bool FormEvents::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Show:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);

    switch (event->type()) {
    case QEvent::FocusIn:
        return focusIn(widget, static_cast<QFocusEvent *>(event));
    case QEvent::FocusOut:
        return focusOut(widget, static_cast<QFocusEvent *>(event));
    case QEvent::KeyPress:
        return keyPress(widget, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        // Propagation of a key press to the parents happens before its release.
        m_keyEvent = nullptr;
        return false;
    case QEvent::Shortcut:
        return shortcut(widget);
    case QEvent::MouseButtonPress:
        m_swallowReleaseOn = nullptr;
        if (m_swallowNextPress) {
            m_swallowNextPress = false;
            m_swallowReleaseOn = widget;
            return true;
        }
        return false;
    case QEvent::Wheel: {
        // A wheel turn can move the focus with the mouse too (date pickers).
        const bool swallow = m_swallowNextPress;
        m_swallowNextPress = false;
        return swallow;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (m_swallowReleaseOn && m_swallowReleaseOn == widget) {
            if (event->type() == QEvent::MouseButtonRelease)
                m_swallowReleaseOn = nullptr;
            return true;
        }
        return false;
    case QEvent::Show:
        if (widget->isWindow() && widget->isModal())
            NoteModal();
        if (m_forms.value(widget).SetUp)
            applyButtonDefaults(widget);
        return false;
    default:
        return false;
    }
}

// ---- Focus ---------------------------------------------------------------------------

bool FormEvents::focusOut(QWidget *widget, QFocusEvent *event)
{
    if (m_reverting)
        return true;
    // The focus passed through on its way elsewhere: the control was never entered, so it
    // is neither validated nor told it lost the focus.
    if (m_arrivingDuringLeave && m_arrivingDuringLeave == widget)
        return false;
    m_eatFocusInOn = nullptr;
    if (!isMove(event->reason()))
        return false;

    QWidget *now = QApplication::focusWidget();
    if (intoOwnPopup(widget, now))
        return false;
    const bool validated = m_passFocusOutOf == widget;
    m_passFocusOutOf = nullptr;
    const bool inValidation = m_validating && FormOf(widget) == m_validatingForm;
    if (!validated && !inValidation && now && now != widget && FormOf(now) == FormOf(widget)
        && CausesValidation(now) && widget->isVisible() && widget->isEnabled()) {
        QList<QWidget *> controls;
        for (QWidget *w : chain(widget)) {
            if (!contains(w, now) && m_hooks.value(w).Validate)
                controls.append(w);
        }
        if (!controls.isEmpty())
            return validateMove(widget, now, event->reason(), controls);
    }
    dispatchLeft(widget, now);
    return false;
}

// Qt has already moved the focus when the control hears of it. The move is undone without
// anyone seeing it, the validation runs in that plain state (it may open dialogs), and a
// move that passes is made again in full.
bool FormEvents::validateMove(QWidget *from, QWidget *to, Qt::FocusReason reason,
                              const QList<QWidget *> &controls)
{
    QPointer<QWidget> source(from);
    QPointer<QWidget> target(to);
    restoreFocusSilently(from);

    const int modalsBefore = m_modalCount;
    bool cancel = false;
    {
        QScopedValueRollback<bool> validating(m_validating, true);
        QScopedValueRollback<QPointer<QWidget>> validatingForm(m_validatingForm, FormOf(from));
        for (QWidget *control : controls) {
            if (!m_hooks.contains(control))
                continue;
            const ValidateHandler handler = m_hooks.value(control).Validate;
            handler(cancel);
            if (cancel)
                break;
        }
    }
    const bool modalShown = m_modalCount != modalsBefore;
    if (reason == Qt::MouseFocusReason && (cancel || modalShown))
        m_swallowNextPress = true;

    if (cancel || !source || !target || !target->isVisible() || !target->isEnabled())
        return true;
    if (QApplication::focusWidget() == source) {
        m_passFocusOutOf = source;
        target->setFocus(reason);
        m_passFocusOutOf = nullptr;
        if (QApplication::focusWidget() == target)
            m_eatFocusInOn = target;
    } else if (!source->isActiveWindow() && source->window()->focusWidget() == source) {
        // A dialog of the validation has closed and the form is not active again yet: the
        // focus goes on to the target when it is.
        target->setFocus(reason);
    }
    return true;
}

void FormEvents::restoreFocusSilently(QWidget *widget)
{
    QScopedValueRollback<bool> reverting(m_reverting, true);
    widget->setFocus(Qt::OtherFocusReason);
}

bool FormEvents::focusIn(QWidget *widget, QFocusEvent *)
{
    if (m_reverting)
        return true;
    if (m_eatFocusInOn && m_eatFocusInOn == widget) {
        m_eatFocusInOn = nullptr;
        return true;
    }
    QWidget *form = FormOf(widget);
    FormState &state = StateOf(form);
    if (state.Current == widget)
        return false; // the window was activated again
    QPointer<QWidget> previous = state.Current ? state.Current : state.Left;
    if (state.Current) {
        // It lost the focus while its window was inactive.
        QPointer<QWidget> stale = state.Current;
        state.Current = nullptr;
        dispatchLeft(stale, widget);
    }
    StateOf(form).Current = widget;
    dispatchEntered(widget, previous);
    return false;
}

void FormEvents::dispatchLeft(QWidget *leaf, QWidget *now)
{
    QWidget *form = FormOf(leaf);
    if (m_forms.contains(form)) {
        FormState &state = m_forms[form];
        if (state.Current == leaf)
            state.Current = nullptr;
        state.Left = leaf;
    }
    QScopedValueRollback<QPointer<QWidget>> arriving(m_arrivingDuringLeave, now);
    for (QWidget *w : chain(leaf)) {
        if (contains(w, now))
            continue;
        const auto handlers = m_hooks.value(w).LostFocus;
        for (const auto &handler : handlers)
            handler();
    }
}

void FormEvents::dispatchEntered(QWidget *leaf, QWidget *previous)
{
    const QList<QWidget *> controls = chain(leaf);
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if (contains(*it, previous))
            continue;
        const auto handlers = m_hooks.value(*it).GotFocus;
        for (const auto &handler : handlers)
            handler();
    }
}

// ---- Keys ----------------------------------------------------------------------------

bool FormEvents::keyPress(QWidget *receiver, QKeyEvent *event)
{
    if (event == m_injectedKey)
        return false;
    const bool propagated
            = event == m_keyEvent && m_keyReceiver && receiver->isAncestorOf(m_keyReceiver);
    if (propagated) {
        // A key the controls left alone: Qt's dialogs would close on Escape or press
        // their default button on Enter.
        return (isEnter(event) || event->key() == Qt::Key_Escape) && m_forms.value(receiver).SetUp;
    }
    m_keyEvent = event;
    m_keyReceiver = receiver;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // On a form's date or time picker Tab goes to the next control, as on every other
        // field, not to the picker's next section.
        if (qobject_cast<QDateTimeEdit *>(receiver) && m_forms.value(FormOf(receiver)).SetUp) {
            const bool backwards = event->key() == Qt::Key_Backtab
                    || event->modifiers().testFlag(Qt::ShiftModifier);
            if (QWidget *next = nextControl(receiver, backwards))
                next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        return false;
    }

    const QList<QWidget *> controls = chain(receiver);
    QList<QWidget *> hooked; // outermost first
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if (m_hooks.contains(*it))
            hooked.append(*it);
    }

    // A handler may run a modal dialog, whose own keys pass through here: this key is
    // still the one its parents will see next, so it must not run their handlers again.
    auto stillThisKey = [&] {
        m_keyEvent = event;
        m_keyReceiver = receiver;
    };
    int keyCode = event->key();
    for (QWidget *w : hooked) {
        const auto handlers = m_hooks.value(w).KeyDown;
        for (const auto &handler : handlers) {
            handler(keyCode, event->modifiers());
            stillThisKey();
            if (keyCode == 0)
                return true;
        }
    }

    const int typed = characterOf(event);
    if (typed >= 0) {
        int keyAscii = typed;
        for (QWidget *w : hooked) {
            const auto handlers = m_hooks.value(w).KeyPress;
            for (const auto &handler : handlers) {
                handler(keyAscii);
                stillThisKey();
                if (keyAscii == 0)
                    return true;
            }
        }
        if (keyAscii != typed) {
            QKeyEvent replacement(QEvent::KeyPress, keyOf(keyAscii), event->modifiers(),
                                  QString(QChar(char16_t(keyAscii))), event->isAutoRepeat(),
                                  event->count());
            m_injectedKey = &replacement;
            QCoreApplication::sendEvent(receiver, &replacement);
            m_injectedKey = nullptr;
            return true;
        }
    }

    QWidget *form = FormOf(receiver);
    if (!m_forms.value(form).SetUp)
        return false;
    const FormState state = m_forms.value(form);
    if (event->key() == Qt::Key_Escape && state.CancelButton && state.CancelButton->isVisible()
        && state.CancelButton->isEnabled()) {
        state.CancelButton->click();
        return true;
    }
    if (isEnter(event)) {
        if (isCommandButton(receiver)) {
            static_cast<QAbstractButton *>(receiver)->click();
            return true;
        }
        if (state.DefaultButton && state.DefaultButton->isVisible()
            && state.DefaultButton->isEnabled()) {
            state.DefaultButton->click();
            return true;
        }
    }
    return false;
}

// An Alt+letter key of a button moves the focus to the button first, so the control being
// left is validated; a refusal keeps the focus there and the button is not pressed.
bool FormEvents::shortcut(QWidget *receiver)
{
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    if (!button || (m_validating && FormOf(button) == m_validatingForm)
        || button->focusPolicy() == Qt::NoFocus || button->hasFocus())
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || FormOf(focus) != FormOf(button))
        return false;
    QPointer<QAbstractButton> guard(button);
    button->setFocus(Qt::ShortcutFocusReason);
    return !guard || QApplication::focusWidget() != button;
}

void FormEvents::QueueTab(bool backwards)
{
    QWidget *focus = QApplication::focusWidget();
    m_queue.append({QPointer<QWidget>(focus ? focus->window() : nullptr), m_modalCount, backwards});
    QMetaObject::invokeMethod(
            this, [this] { deliverQueuedKey(); }, Qt::QueuedConnection);
}

void FormEvents::deliverQueuedKey()
{
    if (m_queue.isEmpty())
        return;
    const QueuedKey key = m_queue.takeFirst();
    if (key.ModalCount != m_modalCount)
        return; // a box or dialog came up and took it
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !key.Window || focus->window() != key.Window)
        return;
    const int code = key.Backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers = key.Backwards ? Qt::ShiftModifier : Qt::NoModifier;
    QPointer<QWidget> target(focus);
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(focus, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, code, modifiers);
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace ui::detail

namespace ui {

bool CausesValidation(const QWidget *control)
{
    const QWidget *form = detail::FormOf(const_cast<QWidget *>(control));
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QVariant value = w->property(detail::CausesValidationProperty);
        if (value.isValid())
            return value.toBool();
        if (w == form)
            break;
    }
    return true;
}

void SetCausesValidation(QWidget *control, bool causes)
{
    control->setProperty(detail::CausesValidationProperty, causes);
}

} // namespace ui
