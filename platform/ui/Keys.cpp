/*
 * Registers key handlers and bound buttons with the shared FormEvents filter, which runs them as
 * keys arrive. Handlers change the key through their reference argument: 0 stops it, another code
 * replaces it.
 */
#include "Keys.h"
#include "FormEvents_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChar>
#include <QWidget>

namespace ui {

using detail::FormEvents;

void SetUpForm(QWidget *form)
{
    FormEvents::Instance().SetUpForm(form);
}

void SetDefaultButton(QWidget *form, QAbstractButton *button)
{
    // Stored before SetUpForm, which reads it to decide which push button is marked as default.
    FormEvents::Instance().StateOf(form).DefaultButton = button;
    FormEvents::Instance().SetUpForm(form);
}

void SetCancelButton(QWidget *form, QAbstractButton *button)
{
    FormEvents::Instance().StateOf(form).CancelButton = button;
    FormEvents::Instance().SetUpForm(form);
}

void OnKeyDown(QWidget *formOrControl, KeyDownHandler handler)
{
    FormEvents::Instance().HooksOf(formOrControl).KeyDown.append(std::move(handler));
}

void OnKeyPress(QWidget *formOrControl, KeyPressHandler handler)
{
    FormEvents::Instance().HooksOf(formOrControl).KeyPress.append(std::move(handler));
}

int UpperCaseKey(int KeyAscii)
{
    if (KeyAscii <= 0 || KeyAscii > 0xFFFF)
        return KeyAscii;
    // For example 97 (a) becomes 65 (A), while 49 (1) comes back unchanged.
    const QChar c {char16_t(KeyAscii)};
    return c.isLetter() ? c.toUpper().unicode() : KeyAscii;
}

void EnterMovesToNextField(QWidget *form)
{
    SetUpForm(form);
    OnKeyPress(form, [](int &KeyAscii) {
        if (KeyAscii != 13)
            return;
        // Check boxes and option buttons are checkable, so Enter still moves on from them.
        const auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (button && !button->isCheckable())
            return; // a command button takes its Enter
        SendTab();
    });
}

void UpperCaseField(QWidget *field)
{
    OnKeyPress(field, [](int &KeyAscii) { KeyAscii = UpperCaseKey(KeyAscii); });
}

void CodeField(QWidget *field)
{
    OnKeyPress(field, [](int &KeyAscii) {
        // KeyAscii stays 13 here, so the filter goes on handling Enter after this handler.
        if (KeyAscii == 13)
            SendTab();
        else if (KeyAscii == '\'')
            KeyAscii = 0;
        else
            KeyAscii = UpperCaseKey(KeyAscii);
    });
}

} // namespace ui
