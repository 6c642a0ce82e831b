#include "PasswordBox.h"

#include <QLineEdit>

namespace ui {

void UsePasswordEcho(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    // U+25CF BLACK CIRCLE; a style sheet property, so it holds under every style.
    box->setStyleSheet(box->styleSheet()
                       + QStringLiteral("QLineEdit { lineedit-password-character: 9679; }"));
}

void FocusForRetyping(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

} // namespace ui
