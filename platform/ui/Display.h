#pragma once

// Colours and sizes as the screens' layouts give them.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ui {

// Colour values: &H00BBGGRR& for a plain colour, &H800000nn& for a system colour of the
// current palette. Write them as they are given: ui::Color(0x00FFFF00) is cyan.
QColor Color(quint32 value);

// Colour values the screens share.
inline constexpr quint32 FocusBackColor = 0x00FFFF00; // the focused field
inline constexpr quint32 SystemWindowBackground = 0x80000005; // a field's own background
inline constexpr quint32 SystemWindowFrame = 0x80000006;
inline constexpr quint32 SystemWindowText = 0x80000008;
inline constexpr quint32 SystemTooltipBackground = 0x80000018;

// The background of a field (text box, combo box, date picker, list, grid).
QColor BackColor(const QWidget *field);
void SetBackColor(QWidget *field, const QColor &color);

// The text colour of a label or field.
void SetTextColor(QWidget *widget, const QColor &color);
// The widget's own font in bold at this size.
QFont BoldFont(const QWidget *widget, qreal points);

// Window positions and sizes are given in twips: 15 twips to a pixel (at 96 dots per
// inch; Qt scales device-independent pixels on denser screens).
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// A position and size given in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// An amount as the workstation's regional settings write it: their digit grouping and
// decimal point, two decimals ("1,234.50" under English or no regional settings).
QString RegionalNumberText(double value);

// Centres the window (its frame, once it has one) on the available area of its screen,
// the primary screen before it is shown.
void CenterOnScreen(QWidget *window);

} // namespace ui
