/*
 * Turns numbers, currency amounts, dates and truth values into fixed texts, and reads dates and
 * numbers back out of text. A double goes through ToDigits first, so rounding, grouping, padding
 * and the sign are worked out on decimal digit strings. The date writers end in cLocale, and their
 * text overloads pass through ParseDateText before that. ParseDateText hands the text to one of
 * two readers that move an index along it and fill a DateParts, then checks the ranges itself.
 * Only the compiled pattern in ParseNumberText is kept between calls.
 */
#include "TextForms.h"

#include "DecimalDigits.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace db {

namespace {

using detail::DecimalDigits;
using detail::RoundedMagnitude;
using detail::Rounding;
using detail::ToDigits;

// A comma goes in wherever the digits still to come, n - i, are a multiple of three: "1234567"
// gets one at i = 1 and i = 4, giving "1,234,567". Expects bare digits, since a sign would be
// counted as one.
QString groupThousands(const std::string &digits)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char(digits[std::size_t(i)]);
    }
    return out;
}

// Two decimals of a double, halves away from zero; a value that rounds to zero has no sign.
QString twoDecimals(double value, bool grouped)
{
    const DecimalDigits d = ToDigits(value);
    // The magnitude comes back in hundredths without a point, so 0.05 is "5". Padding to three
    // characters makes it "005", which leaves one digit for the whole part and two for the
    // decimals.
    std::string m = RoundedMagnitude(d, 2, Rounding::HalfAwayFromZero);
    if (m.size() < 3)
        m.insert(0, 3 - m.size(), '0');
    const std::string whole = m.substr(0, m.size() - 2);
    QString s = grouped ? groupThousands(whole) : QString::fromLatin1(whole.c_str());
    s += QLatin1Char('.') + QLatin1String(m.c_str() + m.size() - 2);
    if (d.Negative && m.find_first_not_of("0") != std::string::npos)
        s.prepend(QLatin1Char('-'));
    return s;
}

// The own text of a floating value with `significant` digits: fixed notation unless the
// exponent is below -4 or reaches the digit count.
QString ownText(double value, int significant)
{
    const DecimalDigits d = ToDigits(value, significant);
    // No digits stand for zero; returning here also skips the sign.
    if (d.Digits.empty())
        return QStringLiteral("0");
    const std::string &g = d.Digits;
    const int n = int(g.size());
    // Point counts the digits before the decimal point, so the exponent is one less: "12345" with
    // Point 3 is 123.45, exponent 2. With Point 0 or below it gives the zeros after "0.": "12"
    // with Point -3 is 0.00012.
    const int exponent = d.Point - 1;
    std::string s;
    if (exponent >= significant || exponent < -4) {
        s = g.substr(0, 1);
        if (n > 1)
            s += '.' + g.substr(1);
        s += exponent < 0 ? "E-" : "E+";
        const int e = std::abs(exponent);
        // The exponent has at least two digits: "1E-05", but "1E+100".
        if (e < 10)
            s += '0';
        s += std::to_string(e);
    } else if (d.Point <= 0) {
        s = "0." + std::string(std::size_t(-d.Point), '0') + g;
    } else if (d.Point >= n) {
        s = g + std::string(std::size_t(d.Point - n), '0');
    } else {
        s = g.substr(0, std::size_t(d.Point)) + '.' + g.substr(std::size_t(d.Point));
    }
    if (d.Negative)
        s.insert(s.begin(), '-');
    return QString::fromLatin1(s.c_str());
}

// The C locale keeps AM/PM in English on every machine. An invalid value gives empty text, which
// the callers rely on instead of testing for it.
QString cLocale(const QDateTime &dt, const char *format)
{
    if (!dt.isValid())
        return QString();
    return QLocale::c().toString(dt, QString::fromLatin1(format));
}

QDateTime atMidnight(const QDate &date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// A text that is not a date goes on unchanged.
template<typename Format> QString reformat(const QString &text, Format format)
{
    const auto dt = ParseDateText(text);
    return dt ? format(*dt) : text;
}

} // namespace

QString AmountText(double value)
{
    return twoDecimals(value, false);
}

QString AmountText(Currency value)
{
    return value.Amount();
}

// The sign depends on the rounded digits: -2.5 gives "-3", but -0.4 gives "0".
QString CounterText(double value)
{
    const DecimalDigits d = ToDigits(value);
    const std::string m = RoundedMagnitude(d, 0, Rounding::HalfAwayFromZero);
    QString s = QString::fromLatin1(m.c_str());
    if (d.Negative && m != "0")
        s.prepend(QLatin1Char('-'));
    return s;
}

QString CounterText(Currency value)
{
    const std::int64_t raw = value.Raw();
    // Raw counts ten-thousandths. Negating in unsigned arithmetic keeps the lowest 64-bit value
    // from overflowing. A raw of -25000 becomes 25000, then 2 units plus 1 for the remainder of
    // 5000, so "-3".
    const std::uint64_t a = raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    const std::uint64_t units = a / 10000 + (a % 10000 >= 5000 ? 1 : 0);
    QString s = QString::number(units);
    if (raw < 0 && units != 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString PlainText(double value)
{
    return ownText(value, 15);
}

QString PlainText(Currency value)
{
    return value.Plain();
}

QString PlainSingleText(float value)
{
    // Widening to double is exact but brings out digits a Single cannot hold (0.1 becomes
    // 0.10000000149...); seven significant digits cut them off again.
    return ownText(double(value), 7);
}

QString IntegerText(qint64 value)
{
    return QString::number(value);
}

QString DisplayText(double value)
{
    return twoDecimals(value, true);
}

QString DisplayText(Currency value)
{
    return value.Display();
}

QString DateText(const QDate &date)
{
    return DateText(atMidnight(date));
}

QString DateText(const QDateTime &dateTime)
{
    return cLocale(dateTime, "MM/dd/yyyy");
}

QString DateText(const QString &text)
{
    // The lambda picks the QDateTime overload; the bare overloaded name could not be passed to the
    // template.
    return reformat(text, [](const QDateTime &dt) { return DateText(dt); });
}

QString DateTimeText(const QDateTime &dateTime)
{
    return cLocale(dateTime, "MM/dd/yyyy hh:mmAP");
}

QString DateTimeText(const QString &text)
{
    return reformat(text, [](const QDateTime &dt) { return DateTimeText(dt); });
}

QString GeneralDateText(const QDate &date)
{
    return GeneralDateText(atMidnight(date));
}

QString GeneralDateText(const QDateTime &dateTime)
{
    // Midnight must match to the millisecond: half a second past it still prints "12:00:00 AM". An
    // invalid value falls through to the second return and comes out empty.
    if (dateTime.isValid() && dateTime.time() == QTime(0, 0))
        return cLocale(dateTime, "M/d/yyyy");
    return cLocale(dateTime, "M/d/yyyy h:mm:ss AP");
}

QString GeneralDateText(const QString &text)
{
    return reformat(text, [](const QDateTime &dt) { return GeneralDateText(dt); });
}

QString RegionalDateTimeText(const QDateTime &dateTime)
{
    return cLocale(dateTime, "M/d/yyyy h:mm:ss AP");
}

namespace {

// Reads from `at` at least `least` and at most `most` ASCII digits; -1 when fewer.
int readDigits(QStringView t, qsizetype &at, int least, int most)
{
    // Reading stops after `most` digits, so a longer run is refused by whatever the caller expects
    // next: in "123/" the month takes 12 and the slash is then not found. The largest `most` used
    // is nine, which fits an int.
    int value = 0;
    int n = 0;
    while (n < most && at < t.size() && t[at] >= u'0' && t[at] <= u'9') {
        value = value * 10 + (t[at].unicode() - u'0');
        ++at;
        ++n;
    }
    return n < least ? -1 : value;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Moves on only when the character matches, so callers can try optional parts.
bool takeChar(QStringView t, qsizetype &at, char16_t c)
{
    if (at < t.size() && t[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// The zeros matter: a text without a time, seconds or fraction leaves them in place, so a bare
// date means midnight.
struct DateParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};

// M/d/yyyy, then optionally h:mm, :ss and AM/PM (blanks before it allowed).
bool readUsForm(QStringView t, DateParts &p)
{
    qsizetype at = 0;
    if ((p.month = readDigits(t, at, 1, 2)) < 0 || !takeChar(t, at, u'/')
        || (p.day = readDigits(t, at, 1, 2)) < 0 || !takeChar(t, at, u'/')
        || (p.year = readDigits(t, at, 4, 4)) < 0)
        return false;
    if (at == t.size())
        return true;
    if (!isBlank(t[at]))
        return false;
    while (at < t.size() && isBlank(t[at]))
        ++at;
    if ((p.hour = readDigits(t, at, 1, 2)) < 0 || !takeChar(t, at, u':')
        || (p.minute = readDigits(t, at, 2, 2)) < 0)
        return false;
    if (takeChar(t, at, u':') && (p.second = readDigits(t, at, 2, 2)) < 0)
        return false;
    // Looks ahead with a second index, so that without AM/PM the final test still sees where the
    // time ended. The hour then stands as 24-hour time, with its range left to ParseDateText.
    qsizetype half = at;
    while (half < t.size() && isBlank(t[half]))
        ++half;
    if (half + 2 == t.size() && (t[half + 1] == u'M' || t[half + 1] == u'm')) {
        const QChar h = t[half].toUpper();
        if (h != u'A' && h != u'P')
            return false;
        // 12-hour clock: 12 AM is midnight, 12 PM is noon
        if (p.hour < 1 || p.hour > 12)
            return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12:30 AM is hour 0, 12:30
        // PM hour 12, 1:30 PM hour 13.
        p.hour = p.hour % 12 + (h == u'P' ? 12 : 0);
        return true;
    }
    return at == t.size();
}

// yyyy-MM-dd, then optionally (blank or T) HH:mm, :ss and a fraction of up to nine digits.
bool readIsoForm(QStringView t, DateParts &p)
{
    qsizetype at = 0;
    if ((p.year = readDigits(t, at, 4, 4)) < 0 || !takeChar(t, at, u'-')
        || (p.month = readDigits(t, at, 2, 2)) < 0 || !takeChar(t, at, u'-')
        || (p.day = readDigits(t, at, 2, 2)) < 0)
        return false;
    if (at == t.size())
        return true;
    if (!takeChar(t, at, u' ') && !takeChar(t, at, u'T'))
        return false;
    if ((p.hour = readDigits(t, at, 2, 2)) < 0 || !takeChar(t, at, u':')
        || (p.minute = readDigits(t, at, 2, 2)) < 0)
        return false;
    if (takeChar(t, at, u':')) {
        if ((p.second = readDigits(t, at, 2, 2)) < 0)
            return false;
        if (takeChar(t, at, u'.')) {
            // milliseconds from the first three fraction digits
            const qsizetype from = at;
            if (readDigits(t, at, 1, 9) < 0)
                return false;
            // Each digit weighs by its place, so ".5" is 500 ms; further digits are cut, not
            // rounded: ".1239" is 123 ms.
            int scale = 100;
            for (qsizetype i = from; i < at && i < from + 3; ++i, scale /= 10)
                p.msec += (t[i].unicode() - u'0') * scale;
        }
    }
    return at == t.size();
}

} // namespace

// Read by hand, not by patterns: stored dates are read for every row of a save and a list.
std::optional<QDateTime> ParseDateText(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    DateParts p;
    // The shortest accepted date, "1/1/2024", has eight characters. The length test before t[4]
    // also keeps short texts out of the ISO reader, which needs ten.
    if (t.size() < 8 || !(t.size() >= 10 && t[4] == u'-' ? readIsoForm(t, p) : readUsForm(t, p)))
        return std::nullopt;
    const QDate date(p.year, p.month, p.day);
    const QTime time(p.hour, p.minute, p.second, p.msec);
    // The readers check only the shape, so 2/30/2024 or 25:00 gets this far and is refused here.
    if (!date.isValid() || !QTime::isValid(p.hour, p.minute, p.second, p.msec))
        return std::nullopt;
    const QDateTime dt(date, time);
    // A local time skipped by a daylight-saving change is not a time of this machine.
    if (!dt.isValid() || dt.time() != time)
        return std::nullopt;
    return dt;
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString BoolDigit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Ticked(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    return s;
}

std::optional<double> ParseNumberText(const QString &text)
{
    // Commas are not held to groups of three: "1,2,3" reads as 123. One may not come first or
    // after the decimal point, and a lone "." is refused.
    static const QRegularExpression shape(QStringLiteral(
            "^ *[+-]?(?:[0-9][0-9,]*(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)? *$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(digits, &ok);
    // A text can have the right shape and still be too large, such as "1e999".
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Only the space character counts, unlike QString::trimmed. In a text of nothing but spaces, first
// reaches last and the result is empty.
QString TrimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace db
