#pragma once

#include <string>

// Decimal rounding of doubles for the text forms and Currency. Doubles are first read as
// their nearest decimal of a few significant digits (15 for a Double), as the display of
// a Double shows them, and rounded on those digits: 2.675 is "2.675", so it rounds to
// 2.68 and not to the 2.67 that its binary value would give.
namespace db::detail {

struct DecimalDigits
{
    bool Negative = false;
    std::string Digits; // significant digits, no leading or trailing zeros; empty for 0
    int Point = 0; // the value is 0.Digits times ten to the power Point
};

enum class Rounding { HalfAwayFromZero, HalfToEven };

// Nothing (zero) for 0, NaN and infinities.
DecimalDigits ToDigits(double value, int significant = 15);

// The magnitude times ten to the power `decimals`, rounded to a whole number: its decimal
// digits, without leading zeros ("0" for zero).
std::string RoundedMagnitude(const DecimalDigits &d, int decimals, Rounding rounding);

} // namespace db::detail
