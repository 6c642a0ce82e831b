#pragma once

// The seam between the message boxes and the tests: a test installs a Seam (through
// ui::testing::UiScript) and answers the boxes in place of a user. Screens never use it.

#include "MsgBox.h"

#include <QString>

namespace ui {

// One box or dialog as it was shown.
struct ShownBox
{
    enum Kind { Message, Input, Dialog };
    Kind BoxKind = Message;
    QString Text; // the message, the input prompt, or the dialog's object name
    QString Title; // as shown: the application's title when the code gave none
    MsgBoxStyle Buttons = OKOnly;
    MsgBoxStyle Icon = NoIcon;
    Answer DefaultButton = Answer::OK;
    QString DefaultText; // input box
    // What the test answered
    Answer Answered = Answer::OK;
    QString Reply; // input box: the text returned
};

class Seam
{
public:
    virtual ~Seam() = default;
    virtual Answer AnswerMessage(const ShownBox &box) = 0;
    virtual QString AnswerInput(const ShownBox &box) = 0; // "" for Cancel
};

// Installs the seam that answers every box from now on; nullptr goes back to real boxes.
void InstallSeam(Seam *seam);
Seam *InstalledSeam();

} // namespace ui
