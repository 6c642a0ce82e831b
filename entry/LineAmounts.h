#pragma once

// How the typed lines read and sign an amount text.

#include "platform/db/Currency.h"

#include <QString>

namespace lineamount {

// The amount of a text as the line fields read it; text that is not a number is 0.
db::Currency Money(const QString &text);
// The amount as plain number text with its sign turned, from its two-decimal form.
QString Negated(const QString &text);
// Two decimals, halves to the even cent.
db::Currency CentsHalfEven(db::Currency value);
// The number a text starts with, 0 when it starts with none ("12abc" is 12).
double LeadingNumber(const QString &text);
// The text is a number a Currency holds (within about 922 trillion either way).
bool FitsCurrency(const QString &text);
// Two decimals, halves to the even cent.
db::Currency CentsHalfEven(db::Currency value);

} // namespace lineamount
