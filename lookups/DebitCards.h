#pragma once

// What the card screens read of a debit card, on the common connection. Database errors
// are raised as db::DbError.

#include "platform/db/Currency.h"

#include <QString>
#include <initializer_list>
#include <optional>

class QFont;
class QGridLayout;
class QLineEdit;

namespace lookups {

// The holder of the card number (trimmed by the caller) as "Last, First Middle", a NULL
// part empty; nothing when no patient has the card. Patients without a card keep an
// empty number, so an empty number is never looked up.
std::optional<QString> DebitCardHolder(const QString &cardNumber);
// The sum of the card's movements (deposits positive, payments negative); 0 without any.
db::Currency DebitCardBalance(const QString &cardNumber);

// The card screens' boxes, one a row beside its label: named, in the font, dark red.
struct CardBox
{
    QLineEdit *box;
    const char *name;
    const char *label;
};
QGridLayout *CardBoxes(std::initializer_list<CardBox> rows, const QFont &font);

} // namespace lookups
