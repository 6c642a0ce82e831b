#pragma once

#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"

// Code fields: Enter moves on, an apostrophe is dropped, letters become upper case.
inline void CodeFieldKeys(QWidget *field)
{
    ui::OnKeyPress(field, [](int &KeyAscii) {
        if (KeyAscii == 13)
            ui::SendTab();
        else if (KeyAscii == '\'')
            KeyAscii = 0;
        else
            KeyAscii = ui::UpperCaseKey(KeyAscii);
    });
}
