/*
 * Draws a push button pixel by pixel and turns mouse, keyboard and access key input into its own
 * notifications. Setters and event handlers change the state fields and call Redraw, which builds
 * the picture in m_Image; paintEvent only copies it to the screen. Geometry, run on a resize, must
 * have made the image before Redraw can draw. The pressed look and ClickHandling depend on
 * intPressedButton being 1, the left button. The hover look begins in PointerMove, and
 * HoverTimerTick ends it once the pointer is elsewhere.
 */
#include "controls/XPButton.h"

#include "controls/KeyCodes.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb FrameBlue = qRgb(0, 60, 116);
constexpr QRgb CornerDark = qRgb(37, 87, 131);
constexpr QRgb CornerLight = qRgb(122, 149, 168);
constexpr QRgb DisabledFace = qRgb(245, 244, 234);
constexpr QRgb DisabledFrame = qRgb(201, 199, 186);
constexpr QRgb DisabledCornerDark = qRgb(216, 213, 199);
constexpr QRgb DisabledCornerLight = qRgb(234, 233, 222);
const QColor DisabledCaption(161, 161, 146);

QRgb HoverOuter(int m)
{
    // Callers keep m at 16 or less, which runs from (254, 223, 154) to (238, 175, 42). Blue would
    // drop below 0 from m = 23 on.
    return qRgb(254 - m, 223 - 3 * m, 154 - 7 * m);
}
QRgb HoverInner(int m)
{
    // Used up to m = 9, giving (243, 174, 49); from 16 on blue would be negative.
    return qRgb(252 - m, 210 - 4 * m, 121 - 8 * m);
}
QRgb FocusSide(int m)
{
    return qRgb(186 - 4 * m, 211 - 3 * m, 246 - m);
}

// Halves go to the even neighbour, as the caption's centring expects.
int RoundHalfEven(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}

QFont ContainerFont(const QWidget *w)
{
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
}

QColor ContainerForeColor(const QWidget *w)
{
    const QPalette palette
            = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette();
    return palette.color(QPalette::WindowText);
}

} // namespace

XPButton::XPButton(QWidget *parent)
    : QWidget(parent)
    , m_ForeColor(ui::Color(ui::SystemWindowFrame)) // the design-time caption colour
    , m_ForeHover(Qt::black)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves with no button held would not arrive and the hover look could not
    // start.
    setMouseTracking(true);
    // paintEvent covers the whole widget from m_Image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    HoverTimer = new QTimer(this);
    HoverTimer->setObjectName(QStringLiteral("HoverTimer"));
    HoverTimer->setInterval(1);
    connect(HoverTimer, &QTimer::timeout, this, &XPButton::HoverTimerTick);
}

// --- Properties ---

void XPButton::SetEnabled(bool value)
{
    // Set before the base call, because disabling a focused widget takes its focus away and
    // focusOutEvent then redraws from this field.
    m_Enabled = value;
    QWidget::setEnabled(value);
    Redraw(Normal);
}

void XPButton::SetFont(const QFont &value)
{
    setFont(value);
    Redraw(Normal);
}

void XPButton::SetCaption(const QString &value)
{
    m_Caption = value;
    Redraw(Normal);
    SetAccessKeys();
}

void XPButton::SetForeColor(const QColor &value)
{
    m_ForeColor = value;
    Redraw(Normal);
}

void XPButton::SetForeHover(const QColor &value)
{
    // Seen only on the next redraw (the pointer entering or leaving).
    m_ForeHover = value;
}

void XPButton::InitProperties()
{
    setFont(ContainerFont(this));
    // Drops the first eight characters of the name, so "XPButton3" gets the caption "Command3".
    m_Caption = QStringLiteral("Command") + objectName().mid(8);
    m_Enabled = true;
    SetAccessKeys();
}

void XPButton::ReadProperties(const QVariantMap &bag)
{
    m_Enabled = bag.value(QStringLiteral("Enabled"), true).toBool();
    setFont(bag.value(QStringLiteral("Font"), ContainerFont(this)).value<QFont>());
    m_Caption = bag.value(QStringLiteral("Caption"), objectName()).toString();
    m_ForeColor = bag.value(QStringLiteral("ForeColor"), ContainerForeColor(this)).value<QColor>();
    // A hover colour equal to the container's was not written: it comes back as ForeColor.
    m_ForeHover = bag.value(QStringLiteral("ForeHover"), m_ForeColor).value<QColor>();
    QWidget::setEnabled(m_Enabled);
    SetAccessKeys();
}

void XPButton::WriteProperties(QVariantMap &bag) const
{
    if (!m_Enabled)
        bag.insert(QStringLiteral("Enabled"), m_Enabled);
    // A font equal to the container's is left out, so on reading the button takes the font of
    // whatever container it is in by then.
    if (font() != ContainerFont(this))
        bag.insert(QStringLiteral("Font"), font());
    if (m_Caption != objectName())
        bag.insert(QStringLiteral("Caption"), m_Caption);
    bag.insert(QStringLiteral("ForeColor"), m_ForeColor);
    if (m_ForeHover != ContainerForeColor(this))
        bag.insert(QStringLiteral("ForeHover"), m_ForeHover);
}

// --- Access key ---

QString XPButton::AccessKeyOf(const QString &caption)
{
    // "&Save" gives "s", "A&&B &C" gives "c", and "Save&" gives nothing. Only one "&&" is stepped
    // over: a second one before the key gives no key.
    const qsizetype n = caption.size();
    if (n < 2)
        return {};
    const qsizetype p = caption.indexOf(u'&');
    if (p < 0 || p == n - 1)
        return {};
    if (caption.at(p + 1) != u'&')
        return caption.at(p + 1).toLower();
    // "&&" shows one "&"; the key is after the next single "&".
    const qsizetype q = caption.indexOf(u'&', p + 2);
    if (q < 0 || q == n - 1)
        return {};
    if (caption.at(q + 1) != u'&')
        return caption.at(q + 1).toLower();
    return {};
}

void XPButton::SetAccessKeys()
{
    // The old key is released first; otherwise it would go on triggering the button after a
    // caption change. An id of 0 means that no key is held.
    if (m_ShortcutId) {
        releaseShortcut(m_ShortcutId);
        m_ShortcutId = 0;
    }
    m_AccessKeys = AccessKeyOf(m_Caption);
    if (!m_AccessKeys.isEmpty())
        m_ShortcutId = grabShortcut(QKeySequence::mnemonic(QStringLiteral("&") + m_AccessKeys));
}

// --- Geometry and layers ---

void XPButton::Geometry()
{
    W = width();
    H = height();
    L = 0;
    T = 0;
    // R is the last column but B is one past the last row: at 80 by 24, R is 79 and B is 24, so
    // the bottom row is B - 1. The drawing code counts on this difference.
    R = W - 1;
    B = H;
    m_Image = QImage(std::max(W, 0), std::max(H, 0), QImage::Format_RGB32);
}

void XPButton::Redraw(int request)
{
    // Before the first resize, or at zero size, there is no image; setters then only store their
    // value and a later redraw shows it.
    if (m_Image.isNull())
        return;
    if (!m_Enabled) {
        DrawDisabledFace();
    } else if (request == Pressed && intPressedButton == 1) {
        DrawPressedFace();
        DrawFrame();
    } else {
        // Order matters: the face fills the area, the ring goes over it, and the frame covers the
        // edge and corners last. A hovered button with the focus shows only the hover ring. A
        // press with another button also lands here.
        DrawFace();
        if (blnHovering)
            DrawHoverRing();
        else if (blnHasFocus)
            DrawFocusRing();
        DrawFrame();
    }
    DrawCaption();
    ApplyRegion();
    update();
}

void XPButton::ClearSurface()
{
    m_Image.fill(ui::Color(ui::SystemWindowBackground));
}

void XPButton::Point(int x, int y, QRgb colour)
{
    // Clipping here lets the drawing routines use fixed offsets on a very small button, where some
    // fall outside the image.
    if (x >= 0 && y >= 0 && x < m_Image.width() && y < m_Image.height())
        m_Image.setPixel(x, y, colour);
}

// Only straight lines occur. A pen wider than one pixel covers width pixels across the
// line, from width / 2 before it: a 4-pixel band at y covers y - 2 to y + 1.
void XPButton::Line(int x1, int y1, int x2, int y2, QRgb colour, int width)
{
    const int before = width / 2;
    if (y1 == y2) {
        const int step = x2 >= x1 ? 1 : -1;
        // The end point is left out, so a line from L to R stops at R - 1 and the last column is
        // left to the frame.
        for (int x = x1; x != x2; x += step)
            for (int d = 0; d < width; ++d)
                Point(x, y1 - before + d, colour);
    } else if (x1 == x2) {
        const int step = y2 >= y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step)
            for (int d = 0; d < width; ++d)
                Point(x1 - before + d, y, colour);
    }
}

void XPButton::FillRect(QRgb colour)
{
    m_Image.fill(colour);
}

void XPButton::FrameRect(QRgb colour)
{
    for (int x = 0; x < W; ++x) {
        Point(x, 0, colour);
        Point(x, H - 1, colour);
    }
    for (int y = 0; y < H; ++y) {
        Point(0, y, colour);
        Point(W - 1, y, colour);
    }
}

void XPButton::DrawFace()
{
    ClearSurface();
    for (int y = T + 3; y <= B - 3; ++y) {
        // One shade darker per row, for at most 24 steps, down to (231, 231, 229). The three lines
        // after the loop make the lower edge and overwrite its last rows.
        const int m = std::min(y - T - 3, 24);
        Line(L, y, R, y, qRgb(255 - m, 255 - m, 253 - m));
    }
    Line(L, B - 2, R, B - 2, qRgb(214, 208, 197));
    Line(L, B - 3, R, B - 3, qRgb(226, 223, 214));
    Line(L, B - 4, R, B - 4, qRgb(236, 235, 230));
}

void XPButton::DrawPressedFace()
{
    ClearSurface();
    // Bands of 4 pixels, 4 rows apart, leave no gap: y = 3 covers rows 1 to 4 and y = 7 rows 5 to
    // 8. The edge lines must follow, as the first band covers rows 1 and 2.
    for (int y = T + 3; y <= B - 2; y += 4)
        Line(L, y, R, y, y == T + 3 ? qRgb(226, 225, 218) : qRgb(225, 224, 217), 4);
    Line(L, T + 1, R, T + 1, qRgb(209, 204, 192));
    Line(L, T + 2, R, T + 2, qRgb(220, 216, 207));
    Line(L, B - 3, R, B - 3, qRgb(234, 233, 227));
    Line(L, B - 2, R, B - 2, qRgb(242, 241, 238));
}

void XPButton::DrawHoverRing()
{
    Line(L + 2, T + 1, R - 1, T + 1, qRgb(255, 240, 207));
    Line(L + 1, T + 2, R, T + 2, qRgb(253, 216, 137));
    for (int y = T + 2; y <= B - 3; ++y) {
        const QRgb c = HoverOuter(std::min(y - T - 2, 16));
        Point(L + 1, y, c);
        Point(R - 1, y, c);
    }
    // Counts the side rows so that the bottom line takes the next shade: at a height of 10 the
    // sides run from y = 3 to 7, shades 0 to 4, and the line gets 5.
    int n = 0;
    for (int y = T + 3; y <= B - 3; ++y, ++n) {
        const QRgb c = HoverInner(std::min(y - T - 3, 9));
        Point(L + 2, y, c);
        Point(R - 2, y, c);
    }
    Line(L + 3, B - 3, R, B - 3, HoverInner(std::min(n, 9)));
    Line(L + 2, B - 2, R - 1, B - 2, qRgb(229, 151, 0));
}

void XPButton::DrawFocusRing()
{
    Line(L + 2, T + 1, R - 1, T + 1, qRgb(206, 231, 251));
    Line(L + 1, T + 2, R, T + 2, qRgb(188, 212, 246));
    int n = 0;
    for (int y = T + 3; y <= B - 4; ++y, ++n) {
        const QRgb c = FocusSide(std::min(y - T - 3, 19));
        Line(L + 2, y, L + 2, y + 1, c, 2);
        Line(R - 1, y, R - 1, y + 1, c, 2);
    }
    Line(L + 1, B - 3, R - 1, B - 3, FocusSide(std::min(n, 19)));
    Point(L + 2, B - 2, qRgb(77, 125, 193));
    Line(L + 3, B - 2, R - 2, B - 2, qRgb(97, 125, 229));
    Point(R - 2, B - 2, qRgb(77, 125, 193));
}

void XPButton::DrawFrame()
{
    FrameRect(FrameBlue);
    for (const QPoint p :
         {QPoint(L, T + 1), QPoint(L + 1, T), QPoint(R - 1, T), QPoint(R, T + 1), QPoint(L, B - 2),
          QPoint(L + 1, B - 1), QPoint(R, B - 2), QPoint(R - 1, B - 1)})
        Point(p.x(), p.y(), CornerLight);
    for (const QPoint p :
         {QPoint(L + 1, T + 1), QPoint(R - 1, T + 1), QPoint(L + 1, B - 2), QPoint(R - 1, B - 2)})
        Point(p.x(), p.y(), CornerDark);
}

void XPButton::DrawDisabledFace()
{
    ClearSurface();
    FillRect(DisabledFace);
    FrameRect(DisabledFrame);
    for (const QPoint p :
         {QPoint(L, T + 1), QPoint(L + 1, T + 1), QPoint(L + 1, T), QPoint(R - 1, T),
          QPoint(R - 1, T + 1), QPoint(R, T + 1), QPoint(L, B - 2), QPoint(L + 1, B - 2),
          QPoint(L + 1, B - 1), QPoint(R, B - 2), QPoint(R - 1, B - 2), QPoint(R - 1, B - 1)})
        Point(p.x(), p.y(), DisabledCornerDark);
    for (const QPoint p :
         {QPoint(L + 1, T + 2), QPoint(L + 2, T + 1), QPoint(R - 2, T + 1), QPoint(R - 1, T + 2),
          QPoint(L + 1, B - 3), QPoint(L + 2, B - 2), QPoint(R - 1, B - 3), QPoint(R - 2, B - 2)})
        Point(p.x(), p.y(), DisabledCornerLight);
}

void XPButton::DrawCaption()
{
    const QColor colour = !m_Enabled ? DisabledCaption : blnHovering ? m_ForeHover : m_ForeColor;
    QFont captionFont = font();
    captionFont.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&m_Image);
    p.setFont(captionFont);
    p.setPen(colour);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // The wrapped text's height is measured first, then centred: H = 23 and h = 16 give 3.5 and
    // 19.5, rounded to 4 and 20.
    const int h = p.boundingRect(QRect(0, 0, W, H), flags, m_Caption).height();
    const int top = RoundHalfEven(H * 0.5 - h * 0.5);
    const int bottom = RoundHalfEven(H * 0.5 + h * 0.5);
    p.drawText(QRect(0, top, W, bottom - top), flags, m_Caption);
}

void XPButton::ApplyRegion()
{
    // Cuts off the four corner pixels. mouseReleaseEvent tests against this mask too, and it is
    // set only when it changed, since Redraw comes here each time it draws.
    QRegion region(0, 0, W, H);
    region -= QRegion(0, 0, 1, 1);
    region -= QRegion(0, H - 1, 1, 1);
    region -= QRegion(W - 1, 0, 1, 1);
    region -= QRegion(W - 1, H - 1, 1, 1);
    if (mask() != region)
        setMask(region);
}

// --- Hover tracking ---

// Over the button only when this widget is what lies under the pointer: a window above
// the button, or a corner outside the mask, counts as outside.
bool XPButton::IsMouseOver() const
{
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void XPButton::PointerMove(qint16 button, qint16 shift, float x, float y)
{
    if (button < 2) {
        if (!IsMouseOver()) {
            if (intMoveLatch == 0)
                return;
            Redraw(Normal);
        } else {
            // Only the first move after entering is looked at; the latch swallows the rest
            // until the hover timer finds the pointer gone.
            if (intMoveLatch == 1)
                return;
            intMoveLatch = 1;
            if (button == 0 && !blnHovering) {
                HoverTimer->start();
                blnHovering = true;
                // Opening the latch again lets one more move through: the first plain move starts
                // the hover, the second sets the latch, and from the third on moves return without
                // MouseMove until the timer clears it.
                intMoveLatch = 0;
                Redraw(Normal);
                emit MouseOver();
            } else if (button == 1) {
                // Hovering is on only for this redraw, which gives the pressed face the hover
                // caption colour.
                blnHovering = true;
                Redraw(Pressed);
                blnHovering = false;
            }
        }
    }
    emit MouseMove(button, shift, x, y);
}

void XPButton::HoverTimerTick()
{
    if (IsMouseOver())
        return;
    HoverTimer->stop();
    blnHovering = false;
    intMoveLatch = 0;
    Redraw(Normal);
    emit MouseOut();
}

// --- Notifications ---

bool XPButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        auto *se = static_cast<QShortcutEvent *>(e);
        if (m_ShortcutId && se->shortcutId() == m_ShortcutId) {
            // ClickHandling lets only the left button pass, so the access key poses as one.
            intPressedButton = 1;
            ClickHandling();
            return true;
        }
    }
    return QWidget::event(e);
}

void XPButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_Image);
}

void XPButton::resizeEvent(QResizeEvent *)
{
    Geometry();
    Redraw(Normal);
}

void XPButton::showEvent(QShowEvent *)
{
    Redraw(Normal);
}

void XPButton::focusInEvent(QFocusEvent *)
{
    blnHasFocus = true;
    if (m_Enabled) {
        // Lets Enter and Space show the pressed face, which Redraw draws only for button 1.
        intPressedButton = 1;
        Redraw(Normal);
    }
}

void XPButton::focusOutEvent(QFocusEvent *)
{
    blnHasFocus = false;
    Redraw(Normal);
}

void XPButton::PressHandling(qint16 button, qint16 shift, float x, float y)
{
    if (!m_Enabled)
        return;
    emit MouseDown(button, shift, x, y);
    intPressedButton = button;
    Redraw(Pressed);
}

void XPButton::ClickHandling()
{
    if (intPressedButton != 1)
        return;
    // The image is back to the released look before Click goes out, whatever the handler then
    // does.
    Redraw(Normal);
    emit Click();
}

void XPButton::mousePressEvent(QMouseEvent *e)
{
    // The second press of a double click is handled as the double click that follows it.
    if (e->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    if (e->button() == Qt::LeftButton)
        m_LeftDown = true;
    m_ReleaseEndsDoubleClick = false;
    PressHandling(keycodes::MouseButton(e->button()), keycodes::ShiftState(e->modifiers()),
                  float(e->position().x()), float(e->position().y()));
}

void XPButton::mouseMoveEvent(QMouseEvent *e)
{
    PointerMove(keycodes::MouseButtons(e->buttons()), keycodes::ShiftState(e->modifiers()),
                float(e->position().x()), float(e->position().y()));
}

void XPButton::mouseReleaseEvent(QMouseEvent *e)
{
    qint16 button = keycodes::MouseButton(e->button());
    qint16 shift = keycodes::ShiftState(e->modifiers());
    float x = float(e->position().x());
    float y = float(e->position().y());
    emit MouseUp(button, shift, x, y);
    Redraw(Normal);
    // A click is a left press and release on the button; the second release of a double
    // click is no click of its own.
    const bool click = e->button() == Qt::LeftButton && m_LeftDown && !m_ReleaseEndsDoubleClick
            && mask().contains(e->position().toPoint());
    // Cleared before ClickHandling, so the flags are in order if a Click handler starts another
    // round of events.
    if (e->button() == Qt::LeftButton) {
        m_LeftDown = false;
        m_ReleaseEndsDoubleClick = false;
    }
    if (click)
        ClickHandling();
}

void XPButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || intPressedButton != 1)
        return;
    m_LeftDown = true;
    // A double click sends MouseDown twice but Click once: this flag keeps the second release from
    // counting.
    m_ReleaseEndsDoubleClick = true;
    PressHandling(1, 0, 0, 0);
}

void XPButton::SendTab(bool forward)
{
    // Queued like a typed key, so it moves on from whatever holds the focus by then.
    if (forward)
        ui::SendTab();
    else
        ui::SendShiftTab();
}

void XPButton::keyPressEvent(QKeyEvent *e)
{
    qint16 code = keycodes::KeyCode(e);
    qint16 shift = keycodes::ShiftState(e->modifiers());
    intDownKey = code;
    switch (code) {
    case 13:
    case 32:
        Redraw(Pressed);
        break;
    case 37:
    case 39:
        SendTab(true);
        break;
    case 38:
    case 40:
        SendTab(false);
        break;
    default:
        break;
    }
    emit KeyDown(code, shift);
    const QString text = e->text();
    // Keys without text, such as the arrows, send only KeyDown.
    if (!text.isEmpty() && text.at(0).unicode() < 256) {
        qint16 ascii = qint16(text.at(0).unicode());
        emit KeyPress(ascii);
    }
}

void XPButton::keyReleaseEvent(QKeyEvent *e)
{
    // A held key can repeat its release too; skipping those gives one Click for one press.
    if (e->isAutoRepeat())
        return;
    qint16 code = keycodes::KeyCode(e);
    qint16 shift = keycodes::ShiftState(e->modifiers());
    // The released key must be the last one that went down on this button: Enter let go after
    // Space was pressed gives no Click.
    if ((code == 13 && intDownKey == 13) || (code == 32 && intDownKey == 32)) {
        Redraw(Normal);
        intPressedButton = 1;
        emit Click();
    }
    emit KeyUp(code, shift);
}
