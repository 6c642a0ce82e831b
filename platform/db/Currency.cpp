/*
 * Turns doubles, text and database values into fixed-point money and back into text, with the
 * rounding and range limits that each path needs. Doubles and the results of * and / go through
 * fromScaled, which rounds half to even on decimal digits. Plain decimal text is parsed with
 * integers alone, so none of its digits pass through a double. The text forms work on the unsigned
 * magnitude and put the sign on last. Numbers beyond the range stop at plus or minus maxRaw,
 * whereas FromText refuses such text.
 */
#include "Currency.h"

#include "DecimalDigits.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace db {

namespace {

constexpr std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();

std::uint64_t magnitude(std::int64_t raw)
{
    // Negating as unsigned gives 2^63 for the lowest 64-bit value, which has no positive
    // counterpart and would overflow if negated as signed.
    return raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
}

// A double, already scaled to ten-thousandths, rounded half to even on its decimal digits
// and held within the range.
Currency fromScaled(double value, int decimals)
{
    // decimals is the shift still to be made: 4 for a value in units, 0 for one already in
    // ten-thousandths. 0.00015 with 4 has the digits 15 and keeps the first; the 5 is a half after
    // an odd digit, so the result is raw 2.
    const detail::DecimalDigits d = detail::ToDigits(value);
    const std::string digits = detail::RoundedMagnitude(d, decimals, detail::Rounding::HalfToEven);
    std::uint64_t a = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), a);
    // On overflow from_chars leaves a at 0, so the error code has to be tested along with the
    // limit.
    if (res.ec != std::errc() || a > std::uint64_t(maxRaw))
        a = std::uint64_t(maxRaw);
    const auto raw = std::int64_t(a);
    return Currency::FromRaw(d.Negative ? -raw : raw);
}

QString groupDigits(const QString &digits)
{
    QString out;
    int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: 1234567 gets its commas where 6 and 3 remain, giving
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Whole cents of a magnitude, halves away from zero.
std::uint64_t centsOf(std::int64_t raw)
{
    return (magnitude(raw) + 50) / 100;
}

QString twoDecimals(std::int64_t raw, bool grouped)
{
    const std::uint64_t cents = centsOf(raw);
    QString whole = QString::number(cents / 100);
    if (grouped)
        whole = groupDigits(whole);
    QString s = whole + QLatin1Char('.')
            + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // The sign follows the rounded cents: raw -49 gives "0.00" and raw -50 gives "-0.01".
    return (raw < 0 && cents != 0) ? QLatin1Char('-') + s : s;
}

Currency saturatedWhole(long double units)
{
    // Integer division leaves whole units only, so the multiplication by 10000 in FromWhole cannot
    // overflow.
    constexpr long double limit = maxRaw / 10000;
    if (units > limit)
        return Currency::FromRaw(maxRaw);
    if (units < -limit)
        return Currency::FromRaw(-maxRaw);
    return Currency::FromWhole(std::int64_t(units));
}

} // namespace

Currency Currency::FromDouble(double value)
{
    return fromScaled(value, 4);
}

std::optional<Currency> Currency::FromText(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression plain(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const auto m = plain.match(t);
    if (m.hasMatch()) {
        if (m.captured(2).isEmpty() && m.captured(3).isEmpty())
            return std::nullopt; // a sign or a point alone
        const bool negative = m.captured(1) == QLatin1String("-");
        QString whole = m.captured(2);
        // Leading zeros go first so that they do not count towards the 15-digit limit.
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        const QString frac = m.captured(3);
        if (whole.size() > 15)
            return std::nullopt;
        // At most 15 whole digits and four decimals: the sum fits an unsigned 64-bit value.
        std::uint64_t raw = whole.toULongLong() * 10000;
        raw += frac.left(4).leftJustified(4, QLatin1Char('0')).toULongLong();
        // 0.00025 stays at raw 2 and 0.00035 goes to raw 4, but 0.000251 goes to raw 3 because a
        // later non-zero digit puts it beyond the half.
        if (frac.size() > 4) {
            const int first = frac[4].digitValue();
            bool beyondHalf = false;
            for (qsizetype i = 5; i < frac.size() && !beyondHalf; ++i)
                beyondHalf = frac[i] != QLatin1Char('0');
            if (first > 5 || (first == 5 && (beyondHalf || raw % 2 == 1)))
                raw += 1;
        }
        if (raw > std::uint64_t(maxRaw))
            return std::nullopt;
        const auto r = std::int64_t(raw);
        return FromRaw(negative ? -r : r);
    }
    // Exponent forms ("1E+15", "2.5e-3")
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 922337203685477.5807)
        return std::nullopt;
    return FromDouble(d);
}

Currency Currency::FromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Currency();
    // Has to come before the switch, which has no case for Currency and would send it through the
    // text fallback.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return saturatedWhole((long double)value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return saturatedWhole((long double)value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(value.toDouble());
    case QMetaType::Bool:
        return FromWhole(value.toBool() ? -1 : 0);
    default:
        return FromTextOrZero(value.toString());
    }
}

Currency Currency::RoundedToCents() const
{
    const auto cents = std::int64_t(centsOf(m_raw));
    return FromRaw((m_raw < 0 ? -cents : cents) * 100);
}

QString Currency::Amount() const
{
    return twoDecimals(m_raw, false);
}

QString Currency::Display() const
{
    return twoDecimals(m_raw, true);
}

QString Currency::Plain() const
{
    const std::uint64_t a = magnitude(m_raw);
    QString s = QString::number(a / 10000);
    const std::uint64_t frac = a % 10000;
    if (frac != 0) {
        // Padding to four places keeps the zeros after the point: raw 10001 is "1.0001", not
        // "1.1".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

Currency Currency::operator*(double factor) const
{
    // The raw count itself is scaled, so no shift is left: raw 5 times 0.5 is 2.5 and rounds to
    // raw 2.
    return fromScaled(double(m_raw) * factor, 0);
}

Currency Currency::operator/(double divisor) const
{
    return fromScaled(double(m_raw) / divisor, 0);
}

} // namespace db
