/*
 * Reads a number from the start of a text and writes a number back as text, both independent of
 * the locale. Value cuts out the numeric part itself and leaves only the conversion to from_chars.
 */
#include "controls/NumberText.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string>

namespace numbertext {

double Value(const QString &text)
{
    std::string s;
    s.reserve(text.size());
    for (const QChar c : text) {
        // Blanks are dropped everywhere, so "1 2" reads as 12.
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c.unicode() > 127)
            break;
        s.push_back(char(c.unicode()));
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // from_chars takes no plus sign, so the sign is left out and applied at the end.
    const std::size_t digitsFrom = i;
    bool point = false;
    while (i < s.size()
           && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !point))) {
        point = point || s[i] == '.';
        ++i;
    }
    // A lone "." has no digit: 1 is not greater than 0 + 1, so the result is 0.
    const bool anyDigit = i > digitsFrom + (point ? 1 : 0);
    if (!anyDigit)
        return 0;
    std::size_t end = i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        // Without a digit the "e" is not part of the number: "5e" reads as 5.
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            end = j;
        }
    }
    // from_chars always takes "." as the decimal point, whatever the locale.
    double value = 0;
    const auto parsed = std::from_chars(s.data() + digitsFrom, s.data() + end, value);
    // 1E400 becomes infinity and 1E-400 becomes 0.
    if (parsed.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

QString Text(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    return QString::number(value, 'G', 15);
}

} // namespace numbertext
