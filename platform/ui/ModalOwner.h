#pragma once

// The window a modal box or dialog came up over.

#include <QPointer>

class QWidget;

namespace ui {

// Held while a box or dialog is up (MsgBox, InputBox and ShowModal hold one): when it
// closes, the window it came up over is the active window again, whichever window the
// window manager gave the keys to (the main window, for a dialog without an owner).
class GiveBackActivation
{
public:
    GiveBackActivation();
    ~GiveBackActivation();
    GiveBackActivation(const GiveBackActivation &) = delete;
    GiveBackActivation &operator=(const GiveBackActivation &) = delete;
    QWidget *Owner() const;

private:
    QPointer<QWidget> m_owner;
};

} // namespace ui
