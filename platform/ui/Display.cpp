#include "Display.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {

constexpr int TwipsPerPixel = 15;

QColor systemColor(quint32 index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x02: // active title bar: the toolkit has none of its own
        return palette.color(QPalette::Highlight);
    case 0x05: // window background: the background of fields
        return palette.color(QPalette::Base);
    case 0x06: // window frame
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x0D: // highlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 0x0F: // button face
        return palette.color(QPalette::Button);
    case 0x11: // grey (disabled) text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return palette.color(QPalette::ButtonText);
    case 0x17: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 0x18: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Window);
    }
}

} // namespace

QColor Color(quint32 value)
{
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QColor BackColor(const QWidget *field)
{
    return field->palette().color(QPalette::Base);
}

void SetBackColor(QWidget *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    // A closed drop-down list paints its face with the button colour.
    if (qobject_cast<QComboBox *>(field))
        palette.setColor(QPalette::Button, color);
    field->setPalette(palette);
}

void SetTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

QFont BoldFont(const QWidget *widget, qreal points)
{
    QFont font = widget->font();
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

int TwipsToPixels(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void CenterOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QString RegionalNumberText(double value)
{
    QLocale locale;
    // The C locale leaves out the grouping; the program's own form is the English one.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // Round half away from zero on the cents, as the rest of the program shows amounts.
    const double cents = std::round(value * 100.0) / 100.0;
    return locale.toString(cents == 0.0 ? 0.0 : cents, 'f', 2);
}

} // namespace ui
