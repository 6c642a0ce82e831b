#pragma once

// Tests only (library platform_ui_testing): answers the message boxes, input boxes and
// modal dialogs of the code under test, in the order the test expects them.
//
//   ui::testing::UiScript script;
//   script.ExpectBox("Exit Cashier System??", ui::OKCancel | ui::Question, "Cashier System",
//                    ui::Answer::Cancel);
//   script.ExpectDialog("frmOptions", [](QWidget *dialog) {
//       ui::testing::Type(dialog, "txtBatch", "2");
//       ui::testing::Press(dialog, "cmdOK");
//   });
//   ... run the code under test ...
//   QVERIFY(script.Done());
//
// A box or dialog that is not the one expected next fails the test: the box gets its
// default button, the dialog is closed (rejected). Expectations still open when the
// script goes out of scope fail the test too. Shown() lists every box and dialog shown.
// A dialog is driven from inside its own modal loop: the callback runs once the dialog is
// up, finds its controls by object name, types and presses buttons, and must close it.

#include "platform/ui/MsgBox.h"
#include "platform/ui/Seam.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace ui::testing {

class UiScript : public QObject, public Seam
{
public:
    UiScript();
    ~UiScript() override;

    // The next box shows `text`; it is answered with `answer`.
    UiScript &ExpectBox(const QString &text, Answer answer);
    // The same, and the box must have these buttons, icon and default button (`style`) and
    // show this title.
    UiScript &ExpectBox(const QString &text, int style, const QString &title, Answer answer);
    // The next box's text begins with `prefix` (a database error, say) and it has these
    // buttons and icon (`style`); any title.
    UiScript &ExpectBoxStartingWith(const QString &prefix, int style, Answer answer);
    // The next box is an input box with this prompt; the user types `reply` (an empty
    // reply is what Cancel gives).
    UiScript &ExpectInput(const QString &prompt, const QString &reply);
    // The next box is a modal dialog with this object name (any dialog when empty);
    // `drive` works it and closes it.
    UiScript &ExpectDialog(const QString &objectName, std::function<void(QWidget *)> drive);

    const QList<ShownBox> &Shown() const { return m_shown; }
    // Every expectation has been met.
    bool Done() const { return m_expected.empty(); }

    Answer AnswerMessage(const ShownBox &box) override;
    QString AnswerInput(const ShownBox &box) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Expectation;
    void dialogShown(QWidget *dialog);
    QString describeNext() const;

    QList<std::shared_ptr<Expectation>> m_expected;
    QList<ShownBox> m_shown;
    QHash<QWidget *, QPointer<QWidget>> m_owners; // dialog shown -> window active before
    Seam *m_previous = nullptr;
};

// Helpers for driving a form or dialog. Each fails the test with a clear message (and
// returns nullptr or false) when the control is missing or cannot be used.

// The form's control with this object name.
QWidget *Control(QWidget *form, const QString &name);
template<class T> T *Control(QWidget *form, const QString &name);

// Gives the control the focus (the control being left is validated, as for a user) and
// types `text` into it, replacing a text box's contents.
bool Type(QWidget *form, const QString &controlName, const QString &text);

// Clicks the button with the mouse.
bool Press(QWidget *form, const QString &buttonName);

void Fail(const QString &message);

template<class T> T *Control(QWidget *form, const QString &name)
{
    QWidget *control = Control(form, name);
    if (!control)
        return nullptr;
    T *typed = qobject_cast<T *>(control);
    if (!typed)
        Fail(QStringLiteral("Control \"%1\" is a %2, not a %3")
                     .arg(name, QString::fromLatin1(control->metaObject()->className()),
                          QString::fromLatin1(T::staticMetaObject.className())));
    return typed;
}

} // namespace ui::testing
