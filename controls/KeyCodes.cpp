/*
 * Translates Qt key events, modifiers and mouse buttons into small numeric codes, with 0 for
 * whatever has no code. KeyCode tries the number pad first, then the top-row digits, then the runs
 * of digits, letters and function keys, and last a table of single keys. That order matters,
 * because Qt gives the same key value for a number pad digit and a top-row digit, and a shifted
 * digit arrives as its symbol. The functions keep no state.
 */
#include "controls/KeyCodes.h"

#include <QKeyEvent>

namespace keycodes {

namespace {

// X11 and evdev key codes of the top-row keys 1..9, 0.
constexpr quint32 TopRowFirstScanCode = 10;
constexpr quint32 TopRowLastScanCode = 19;

qint16 TopRowDigit(const QKeyEvent *event)
{
    const quint32 scan = event->nativeScanCode();
    // Scan code 12 gives 49 + 12 - 10 = 51, the 3 key, even when Shift makes it another symbol.
    // The 0 key comes last in the row but has the lowest code, so it is treated apart.
    if (scan >= TopRowFirstScanCode && scan <= TopRowLastScanCode)
        return scan == TopRowLastScanCode ? 48 : qint16(49 + scan - TopRowFirstScanCode);
    // An unshifted digit needs no help here: KeyCode maps it from the key value.
    if (!(event->modifiers() & Qt::ShiftModifier))
        return 0;
    // No scan code (synthetic events): the shifted symbols of the US layout.
    switch (event->key()) {
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_Asterisk:
        return 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_ParenRight:
        return 48;
    default:
        return 0;
    }
}

qint16 KeypadCode(int key)
{
    // 7 on the number pad gives 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(96 + key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    // Layouts differ in which of the two the decimal key types.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Clear:
        return 12;
    // Number pad keys without a code here, such as Home with Num Lock off, go on to the general
    // table in KeyCode, which gives 36 for it.
    default:
        return 0;
    }
}

} // namespace

qint16 KeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (const qint16 code = KeypadCode(key))
            return code;
    } else if (const qint16 digit = TopRowDigit(event)) {
        return digit;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(48 + key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(65 + key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(112 + key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    // Qt reports Shift+Tab as Backtab; both give 9, and Shift shows only in ShiftState.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // From here each pair is the plain and the shifted symbol of one key on the US layout, so
    // Shift does not change the code.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

qint16 ShiftState(Qt::KeyboardModifiers modifiers)
{
    // Flags add up: Shift and Alt together give 1 + 4 = 5.
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

qint16 MouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

qint16 MouseButtons(Qt::MouseButtons buttons)
{
    // Takes a set of held buttons, where MouseButton takes a single one: left and right together
    // give 3.
    qint16 held = 0;
    if (buttons & Qt::LeftButton)
        held |= 1;
    if (buttons & Qt::RightButton)
        held |= 2;
    if (buttons & Qt::MiddleButton)
        held |= 4;
    return held;
}

} // namespace keycodes
