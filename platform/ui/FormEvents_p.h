#pragma once

// Internal: the one application-wide event filter behind the form behaviours of
// Focus.h and Keys.h.

#include "Focus.h"
#include "Keys.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace ui::detail {

struct Hooks
{
    ValidateHandler Validate;
    QList<std::function<void()>> GotFocus;
    QList<std::function<void()>> LostFocus;
    QList<KeyDownHandler> KeyDown;
    QList<KeyPressHandler> KeyPress;
};

struct FormState
{
    bool SetUp = false;
    QPointer<QAbstractButton> DefaultButton;
    QPointer<QAbstractButton> CancelButton;
    QPointer<QWidget> Current; // the control that last got the focus and still has it
    QPointer<QWidget> Left; // the control that last lost it
};

// The form a control belongs to: its window, or the MDI child window holding it.
QWidget *FormOf(QWidget *widget);

class FormEvents : public QObject
{
public:
    static FormEvents &Instance();

    Hooks &HooksOf(QWidget *widget);
    void Forget(QWidget *widget);
    FormState &StateOf(QWidget *form);
    void SetUpForm(QWidget *form);

    // Counts the modal windows shown, scripted boxes included.
    void NoteModal() { ++m_modalCount; }
    void QueueTab(bool backwards);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FormEvents(QObject *parent);

    struct QueuedKey
    {
        QPointer<QWidget> Window;
        int ModalCount;
        bool Backwards;
    };

    void track(QObject *object);
    bool focusOut(QWidget *widget, QFocusEvent *event);
    bool focusIn(QWidget *widget, QFocusEvent *event);
    bool validateMove(QWidget *from, QWidget *to, Qt::FocusReason reason,
                      const QList<QWidget *> &controls);
    void restoreFocusSilently(QWidget *widget);
    void dispatchLeft(QWidget *leaf, QWidget *now);
    void dispatchEntered(QWidget *leaf, QWidget *previous);
    bool keyPress(QWidget *receiver, QKeyEvent *event);
    bool shortcut(QWidget *receiver);
    void applyButtonDefaults(QWidget *form);
    void deliverQueuedKey();
    QList<QWidget *> chain(QWidget *leaf) const; // leaf up to its form, innermost first

    QHash<QObject *, Hooks> m_hooks;
    QHash<QObject *, FormState> m_forms;
    QList<QueuedKey> m_queue;
    int m_modalCount = 0;

    bool m_validating = false;
    // The form whose control is being validated: its own focus moves meanwhile are no
    // moves of the user; a dialog the validation opens validates its own.
    QPointer<QWidget> m_validatingForm;
    bool m_reverting = false;
    QPointer<QWidget> m_passFocusOutOf; // a move that has been validated already
    QPointer<QWidget> m_eatFocusInOn; // Qt's own repeat of a move we replayed
    // Where the focus was going while the control it left hears of it: a LostFocus
    // handler that sends it elsewhere leaves this one never entered.
    QPointer<QWidget> m_arrivingDuringLeave;
    bool m_swallowNextPress = false; // the click that moved the focus is used up
    QPointer<QWidget> m_swallowReleaseOn;

    const QEvent *m_keyEvent = nullptr; // the key being dispatched, to tell propagation
    QPointer<QWidget> m_keyReceiver;
    const QEvent *m_injectedKey = nullptr;
};

} // namespace ui::detail
