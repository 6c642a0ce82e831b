/*
 * Ties each widget's own Qt signal to a plain callback. The widget is also the connection's
 * context object, so the connection ends when the widget is destroyed. Handlers add up: a second
 * call for the same widget adds another connection and replaces nothing.
 */
#include "Handlers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace ui {

void OnChange(QLineEdit *field, Handler handler)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [handler] { handler(); });
}

void OnChange(QComboBox *list, Handler handler)
{
    QObject::connect(list, &QComboBox::editTextChanged, list, [handler] { handler(); });
}

void OnChange(QDateTimeEdit *picker, Handler handler)
{
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, picker, [handler] { handler(); });
}

void OnClick(QComboBox *list, Handler handler)
{
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [handler] { handler(); });
}

void OnClick(QListWidget *list, Handler handler)
{
    QObject::connect(list, &QListWidget::currentRowChanged, list, [handler] { handler(); });
}

void OnClick(QRadioButton *option, Handler handler)
{
    // toggled fires on the button being cleared as well as on the one being set, so without the
    // test one change of choice would run handlers on both.
    QObject::connect(option, &QRadioButton::toggled, option, [handler](bool selected) {
        if (selected)
            handler();
    });
}

void OnClick(QCheckBox *check, Handler handler)
{
    QObject::connect(check, &QCheckBox::stateChanged, check, [handler] { handler(); });
}

void OnClick(QTabWidget *tabs, Handler handler)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [handler] { handler(); });
}

void OnClick(QAbstractButton *button, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
}

} // namespace ui
