#pragma once

namespace ui {

// Shows the hourglass pointer while a command runs and restores the pointer on every way
// out of the scope, an exception included:
//
//   void frmX::cmdSave_Click()
//   {
//       ui::Hourglass hourglass;
//       ...
//   }
//
// Guards nest. Message boxes and modal dialogs show the normal pointer while they are up.
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace ui
