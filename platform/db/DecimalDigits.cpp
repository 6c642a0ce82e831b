#include "DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace db::detail {

DecimalDigits ToDigits(double value, int significant)
{
    DecimalDigits d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    // std::to_chars ignores the C locale, which Qt sets from the environment.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   significant - 1);
    const char *p = buf;
    if (*p == '-') {
        d.Negative = true;
        ++p;
    }
    while (p < res.ptr && *p != 'e') {
        if (*p != '.')
            d.Digits += *p;
        ++p;
    }
    int exponent = 0;
    if (p < res.ptr) {
        ++p; // 'e'
        if (*p == '+')
            ++p;
        std::from_chars(p, res.ptr, exponent);
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    d.Point = exponent + 1;
    return d;
}

std::string RoundedMagnitude(const DecimalDigits &d, int decimals, Rounding rounding)
{
    const int whole = d.Point + decimals; // digits that stay left of the rounding point
    const int n = int(d.Digits.size());
    std::string out;
    int next = 0;
    bool restNonZero = false;
    if (whole >= n) {
        out = d.Digits + std::string(std::size_t(whole - n), '0');
    } else if (whole >= 0) {
        out = d.Digits.substr(0, std::size_t(whole));
        next = d.Digits[std::size_t(whole)] - '0';
        restNonZero = whole + 1 < n; // no trailing zeros, so any further digit is not 0
    }
    // whole < 0: below a tenth of the last kept place, rounds to nothing

    bool up = false;
    if (rounding == Rounding::HalfAwayFromZero) {
        up = next >= 5;
    } else {
        const bool lastOdd = !out.empty() && ((out.back() - '0') % 2 == 1);
        up = next > 5 || (next == 5 && (restNonZero || lastOdd));
    }
    if (up) {
        int i = int(out.size()) - 1;
        while (i >= 0 && out[std::size_t(i)] == '9') {
            out[std::size_t(i)] = '0';
            --i;
        }
        if (i < 0)
            out.insert(out.begin(), '1');
        else
            ++out[std::size_t(i)];
    }
    const auto first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : out.substr(first);
}

} // namespace db::detail
