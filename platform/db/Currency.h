#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace db {

// Fixed-point money: a 64-bit count of ten-thousandths, so sums are exact.
class Currency
{
public:
    constexpr Currency() = default;

    static constexpr Currency FromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    // Units within the range (about 922 trillion either way).
    static constexpr Currency FromWhole(std::int64_t units) { return FromRaw(units * 10000); }
    // Rounds to the nearest ten-thousandth, halves to even (as CCur does), on the value's
    // 15-digit decimal reading: 0.00015 is a half and goes to 0.0002. NaN and infinities
    // give 0; values beyond the range stop at its ends.
    static Currency FromDouble(double value);
    // Decimal text ("1234.5", "-0.25", "1,234.50", "1e3"), a fifth decimal and beyond
    // rounded half to even; nothing for text that is not a number or is beyond the range.
    static std::optional<Currency> FromText(const QString &text);
    // Text that is not a number counts as 0.
    static Currency FromTextOrZero(const QString &text)
    {
        return FromText(text).value_or(Currency());
    }
    // A database value: numbers, decimal text, NULL as 0, true as -1 (as the other field
    // readers give it).
    static Currency FromVariant(const QVariant &value);

    constexpr std::int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / 10000.0; }
    bool IsZero() const { return m_raw == 0; }

    // Rounded to two decimals, halves away from zero (as Format does).
    Currency RoundedToCents() const;

    // "###,###,##0.00"
    QString Display() const;
    // "0.00": two decimals, no grouping
    QString Amount() const;
    // Exact decimal text without trailing zeros ("12.5", "-3", "0.0001")
    QString Plain() const;

    constexpr Currency operator+(Currency o) const { return FromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return FromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return FromRaw(-m_raw); }
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Multiplying or dividing by a factor rounds the result to ten-thousandths, halves to
    // even, as FromDouble does; a result that is not a number (division by 0) gives 0.
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace db

Q_DECLARE_METATYPE(db::Currency)
