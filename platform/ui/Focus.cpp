/*
 * Stores focus handlers and Tab requests in the one FormEvents instance. The focus colour is built
 * from the same got-focus and lost-focus handlers that forms use.
 */
#include "Focus.h"
#include "FormEvents_p.h"

#include <QWidget>

namespace ui {

using detail::FormEvents;

void OnValidate(QWidget *control, ValidateHandler handler)
{
    FormEvents::Instance().HooksOf(control).Validate = std::move(handler);
}

void OnGotFocus(QWidget *control, std::function<void()> handler)
{
    // Appended, not replaced as in OnValidate, so the focus colour and a form's own handler can
    // share a control.
    FormEvents::Instance().HooksOf(control).GotFocus.append(std::move(handler));
}

void ForgetHandlers(QWidget *control)
{
    FormEvents::Instance().Forget(control);
}

void OnLostFocus(QWidget *control, std::function<void()> handler)
{
    FormEvents::Instance().HooksOf(control).LostFocus.append(std::move(handler));
}

void UseFocusColor(QWidget *field, const QColor &color)
{
    OnGotFocus(field, [field, color] { SetBackColor(field, color); });
    OnLostFocus(field, [field] { SetBackColor(field, Color(SystemWindowBackground)); });
}

void UseFocusColor(std::initializer_list<QWidget *> fields, const QColor &color)
{
    for (QWidget *field : fields)
        UseFocusColor(field, color);
}

void SendTab()
{
    FormEvents::Instance().QueueTab(false);
}

void SendShiftTab()
{
    FormEvents::Instance().QueueTab(true);
}

void FocusAndSendTab(QWidget *field)
{
    // A hidden or disabled field is skipped, but the Tab is still queued and goes to the control
    // that has the focus.
    if (field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    SendTab();
}

} // namespace ui
