#pragma once

// The calculator's number text: what a display text counts as, and how a result is
// written back.

#include <QString>

namespace numbertext {

// The longest leading numeric part of the text (blanks skipped, an optional sign, digits
// with at most one "." and an optional exponent); 0 when there is none.
double Value(const QString &text);

// At most 15 significant digits without trailing zeros; exponent form ("1E+16",
// "1E-05") from 1E+15 up and below 1E-04. Always "." as the decimal point, so that
// Value reads every result back.
QString Text(double value);

} // namespace numbertext
