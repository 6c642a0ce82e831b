/*
 * Reads, converts, compares and prints report values, which travel as QVariant. ConvertTo is the
 * strict way in and answers nothing when a value does not fit the type, while ToNumber, ToText,
 * ToBool and ToDateTime fall back to 0, empty text, false or an invalid date. Numbers with a
 * picture pass from FormatNumber to formatSection, then roundedDigits, then DecimalText, so
 * rounding is done on decimal digits and not on the binary double. CompareValues orders values
 * through the same lenient readers. Nothing is kept between calls except the two compiled patterns
 * in ParseDateTime.
 */
#include "Value.h"

#include "platform/db/Currency.h"

#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>

namespace report {

// Case and surrounding blanks do not matter. "string" is a second name for Text, so a round trip
// through ValueTypeName turns "string" into "text". An unknown name gives nothing rather than a
// default type.
std::optional<ValueType> ValueTypeFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("text") || n == QLatin1String("string"))
        return ValueType::Text;
    if (n == QLatin1String("number"))
        return ValueType::Number;
    if (n == QLatin1String("currency"))
        return ValueType::Currency;
    if (n == QLatin1String("integer"))
        return ValueType::Integer;
    if (n == QLatin1String("boolean"))
        return ValueType::Boolean;
    if (n == QLatin1String("date"))
        return ValueType::Date;
    if (n == QLatin1String("datetime"))
        return ValueType::DateTime;
    return std::nullopt;
}

QString ValueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Integer:
        return QStringLiteral("integer");
    case ValueType::Number:
        return QStringLiteral("number");
    case ValueType::Currency:
        return QStringLiteral("currency");
    case ValueType::Boolean:
        return QStringLiteral("boolean");
    case ValueType::Date:
        return QStringLiteral("date");
    case ValueType::Text:
        return QStringLiteral("text");
    case ValueType::DateTime:
        return QStringLiteral("datetime");
    }
    // Reached only when a number that is not one of the enumerators was cast to ValueType.
    return QString();
}

// Tries the slash form first, then the ISO form, and checks the date and the time separately, so a
// text with a good date but an impossible time is refused as a whole.
QDateTime ParseDateTime(const QString &text)
{
    // Groups 4 to 7 (hour, minute, second, fraction) have the same numbers in both patterns,
    // because the code below reads them without knowing which one matched. Only the order of year,
    // month and day differs, and only this pattern has group 8, the AM/PM mark. Keep the numbering
    // in step when changing either.
    static const QRegularExpression us(QStringLiteral(
            "^(\\d{1,2})/(\\d{1,2})/(\\d{4})"
            "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?\\s*([AaPp][Mm])?)?$"));
    static const QRegularExpression iso(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                           "(?:[T\\s](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QString t = text.trimmed();
    int year = 0, month = 0, day = 0;
    QRegularExpressionMatch m = us.match(t);
    if (m.hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
    } else {
        m = iso.match(t);
        if (!m.hasMatch())
            return QDateTime();
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    }
    // The patterns check only the digit counts; this refuses dates such as 02/30/2024.
    const QDate date(year, month, day);
    if (!date.isValid())
        return QDateTime();
    // A group that took no part in the match is an empty string and toInt gives 0 for it, so a
    // date without a time becomes midnight.
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // ".99" is ninety-nine hundredths: pad the fraction to milliseconds.
    const int msec = m.captured(7).isEmpty()
            ? 0
            : m.captured(7).leftJustified(3, QLatin1Char('0')).toInt();
    const QString ampm = m.lastCapturedIndex() >= 8 ? m.captured(8).toUpper() : QString();
    // With a mark the hour must be 1 to 12, so "13:00 PM" is refused. 1:05 PM becomes 13:05, 12:30
    // PM stays 12:30 and 12:30 AM becomes 0:30.
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return QDateTime();
        if (ampm == QLatin1String("PM") && hour != 12)
            hour += 12;
        if (ampm == QLatin1String("AM") && hour == 12)
            hour = 0;
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

namespace {

// db::Currency is not a built-in variant type and its type id is given out at run time, so it
// cannot be a case label in IsNumeric and is compared here instead.
bool isCurrency(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<db::Currency>();
}

// Commas are dropped wherever they stand, so "1,234.50" reads as 1234.5; the decimal mark is a
// point whatever the locale. Blank text gives nothing, and callers that want 0 for it must say so
// themselves.
std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

// Number and Currency share a double 0, since ConvertTo also hands currency values out as doubles.
// The date types have no zero, so theirs is an invalid variant.
QVariant EmptyValue(ValueType type)
{
    switch (type) {
    case ValueType::Integer:
        return QVariant(qint64(0));
    case ValueType::Number:
    case ValueType::Currency:
        return QVariant(0.0);
    case ValueType::Boolean:
        return QVariant(false);
    case ValueType::Date:
    case ValueType::DateTime:
        return QVariant(); // no date
    case ValueType::Text:
        break;
    }
    return QVariant(QString());
}

// An empty optional means the value does not fit. That differs from an optional holding an invalid
// variant, which is a successful "no date", so callers must test the optional before the variant
// inside.
std::optional<QVariant> ConvertTo(const QVariant &value, ValueType type)
{
    if (!value.isValid() || value.isNull())
        return EmptyValue(type);
    switch (type) {
    case ValueType::Text:
        if (IsDateValue(value))
            return QVariant(FormatValue(value, QString()));
        return QVariant(ToText(value));
    case ValueType::Number:
    case ValueType::Currency: {
        if (isCurrency(value))
            return QVariant(value.value<db::Currency>().ToDouble());
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1.0 : 0.0);
        if (IsNumeric(value))
            return QVariant(value.toDouble());
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return QVariant(0.0);
            // Currency text is rounded to four decimals: "1.23456" becomes 12345.6, then 12346,
            // then 1.2346. Number text keeps all its decimals.
            if (auto d = parseNumber(value.toString()))
                return QVariant(type == ValueType::Currency ? std::round(*d * 10000.0) / 10000.0
                                                            : *d);
        }
        // Text that is not a number ends here, and so do types with no numeric reading, such as
        // dates.
        return std::nullopt;
    }
    case ValueType::Integer: {
        double d = 0;
        if (isCurrency(value))
            d = value.value<db::Currency>().ToDouble();
        else if (IsNumeric(value))
            d = value.toDouble();
        else if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return QVariant(qint64(0));
            auto p = parseNumber(value.toString());
            if (!p)
                return std::nullopt;
            d = *p;
        } else if (value.typeId() == QMetaType::Bool)
            d = value.toBool() ? 1 : 0;
        else
            return std::nullopt;
        // Fractions are refused, not rounded: "2.5" gives nothing and "2.0" gives 2. The limit
        // lies just below 2 to the power 53 (about 9.007e15), up to which a double holds every
        // whole number exactly, and it keeps the cast within qint64.
        if (d != std::floor(d) || std::fabs(d) > 9.0e15)
            return std::nullopt;
        return QVariant(qint64(d));
    }
    case ValueType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (IsNumeric(value))
            return QVariant(value.toDouble() != 0.0);
        // Other types are judged by their text. Blank counts as false, and a number in text
        // follows the rule for numbers, so "2" is true and "0" is false.
        const QString t = value.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("yes"))
            return QVariant(true);
        if (t == QLatin1String("false") || t == QLatin1String("no") || t.isEmpty())
            return QVariant(false);
        if (auto d = parseNumber(t))
            return QVariant(*d != 0.0);
        return std::nullopt;
    }
    case ValueType::Date:
    case ValueType::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QString) {
            // Blank text means that no date was given, which is a success, unlike text that
            // ParseDateTime cannot read.
            if (value.toString().trimmed().isEmpty())
                return EmptyValue(type);
            dt = ParseDateTime(value.toString());
        }
        if (!dt.isValid())
            return std::nullopt;
        // A Date drops the time of day; a DateTime made from a plain date has midnight.
        if (type == ValueType::Date)
            return QVariant(dt.date());
        return QVariant(dt);
    }
    }
    return std::nullopt;
}

// A variant that holds an invalid date still holds something, so the date itself has to be asked.
bool IsNullValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QDateTime)
        return !v.toDateTime().isValid();
    return false;
}

// Booleans are left out on purpose of the callers' order of tests: FormatValue asks this before it
// looks for a Boolean, and would print 1 or 0 instead of True or False if they counted as numbers.
bool IsNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return isCurrency(v);
    }
}

bool IsDateValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Never fails: null, dates and unreadable text give 0, and True gives 1. Use ConvertTo where a bad
// value must be told apart from a real 0.
double ToNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (isCurrency(v))
        return v.value<db::Currency>().ToDouble();
    if (IsNumeric(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (IsDateValue(v))
        return 0;
    return parseNumber(v.toString()).value_or(0.0);
}

QString ToText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (isCurrency(v))
        return v.value<db::Currency>().Plain();
    // Doubles take the 15-digit plain form, so 0.1 + 0.2 reads "0.3" and not
    // "0.30000000000000004".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return FormatNumber(v.toDouble(), QString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // FormatValue answers date values itself and does not call back here, so the two cannot loop.
    if (IsDateValue(v))
        return FormatValue(v, QString());
    return v.toString();
}

bool ToBool(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (IsNumeric(v))
        return ToNumber(v) != 0.0;
    const QString t = v.toString().trimmed().toLower();
    // Text is true when it is "true" in any case or a number other than 0, so "2.5" is true and
    // "0", blank or other words are false.
    return t == QLatin1String("true") || (parseNumber(t).value_or(0.0) != 0.0);
}

// A plain date becomes midnight, which lets CompareValues set dates against date-times. Numbers
// and other types give an invalid date-time.
QDateTime ToDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return ParseDateTime(v.toString());
    return QDateTime();
}

// Returns exactly -1, 0 or 1. The tests run from the most specific to the most general: two texts,
// nulls, two numbers, two dates, and text for whatever mix remains.
int CompareValues(const QVariant &a, const QVariant &b)
{
    // Two texts (most group keys) compare as they stand.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && !a.isNull()
        && !b.isNull()) {
        // Reads the strings in place through constData, which avoids a copy for each comparison.
        // The casts are valid only because both type ids were checked just above.
        const int c = QString::compare(*static_cast<const QString *>(a.constData()),
                                       *static_cast<const QString *>(b.constData()),
                                       Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const bool an = IsNullValue(a);
    const bool bn = IsNullValue(b);
    // Two nulls are equal, so they fall into the same group; a single null sorts before any value.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Booleans count as 1 and 0 here, so True equals the number 1.
    if ((IsNumeric(a) || a.typeId() == QMetaType::Bool)
        && (IsNumeric(b) || b.typeId() == QMetaType::Bool)) {
        const double x = ToNumber(a), y = ToNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (IsDateValue(a) && IsDateValue(b)) {
        const QDateTime x = ToDateTime(a), y = ToDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A mixed pair is compared as text: the number 10 against the text "9" gives -1, because "1"
    // sorts before "9".
    const int c = QString::compare(ToText(a), ToText(b), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Takes the number in scientific form, strips it to its digits and exponent, and puts the point
// back by hand. For 1234.5 the digits are "12345" and the exponent 3, so four digits go before the
// point. A value that is not finite gives empty text.
QString DecimalText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits. The sign is left
    // out so that the first character is a digit and the point is at index 1; it is added again at
    // the end.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, 14);
    const std::string_view text(buf, size_t(r.ptr - buf)); // d.dddddddddddddde+XX
    const size_t e = text.find('e');
    QString digits = QString::fromLatin1(text.data(), 1)
            + QString::fromLatin1(text.data() + 2, qsizetype(e) - 2);
    int exponent = 0;
    // from_chars reads a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString intPart, frac;
    if (exponent >= 0) {
        // The padding supplies zeros stripped above: 1200 has digits "12" and exponent 3, giving
        // "12" and then "1200".
        intPart = digits.left(exponent + 1).leftJustified(exponent + 1, QLatin1Char('0'));
        frac = digits.mid(exponent + 1);
    } else {
        intPart = QStringLiteral("0");
        // 0.05 has digits "5" and exponent -2, so one zero goes in front and the result is "0.05".
        frac = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + intPart
            + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
}

namespace {

// Rounds the decimal value of |value| to `decimals` places, halves away from zero.
// Works on the exact decimal text, so 2.675 (stored as 2.67499999...) rounds to 2.68.
QString roundedDigits(double value, int decimals)
{
    QString s = DecimalText(std::fabs(value));
    int dot = int(s.indexOf(QLatin1Char('.')));
    if (dot < 0) {
        dot = int(s.size());
        s += QLatin1Char('.');
    }
    QString intPart = s.left(dot);
    QString frac = s.mid(dot + 1);
    // Only the first dropped digit decides: 5 or more rounds up, which for a magnitude is away
    // from zero.
    const bool up = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    frac.truncate(decimals);
    frac = frac.leftJustified(decimals, QLatin1Char('0'));
    // The point is taken out so that a carry can run from the decimals into the whole part; it
    // goes back in by counting `decimals` digits from the right.
    QString digits = intPart + frac;
    if (up) {
        int i = int(digits.size()) - 1;
        while (i >= 0) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        // Every digit was a 9, so the number grows by one: 9.996 at two places goes from "999" to
        // "000" to "1000", which becomes "10.00".
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    const int intLen = int(digits.size()) - decimals;
    return decimals > 0 ? digits.left(intLen) + QLatin1Char('.') + digits.mid(intLen) : digits;
}

QString plainNumber(double value)
{
    // Below 1e15 a whole number fits 15 digits and qint64, so it can be printed exactly as an
    // integer.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return DecimalText(value);
}

// Formats with one section of a picture: finds the digit placeholders, rounds to the decimals they
// allow, then trims, pads and groups. 1234.5 with "#,##0.00" goes from "1234.50" to "1,234.50".
// `negativeSign` is false when the caller passes a magnitude and the section shows the sign in its
// own way.
QString formatSection(double value, QString section, bool negativeSign)
{
    // Literal text in double quotes stays as written.
    QString prefix, suffix, core;
    int first = -1, last = -1;
    bool inQuote = false;
    // The core runs from the first to the last # or 0 outside quotes; what lies before and after
    // it is printed around the number.
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (!inQuote && (c == QLatin1Char('#') || c == QLatin1Char('0'))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no placeholder the section is plain text and the value is not shown.
    if (first < 0)
        return section.remove(QLatin1Char('"'));
    // A point directly after the digits belongs to the core ("#,##0." has no decimals).
    prefix = section.left(first);
    core = section.mid(first, last - first + 1);
    suffix = section.mid(last + 1);
    prefix.remove(QLatin1Char('"'));
    suffix.remove(QLatin1Char('"'));
    // Must come before rounding, so that the decimals count on the percentage: 0.125 with "0.0%"
    // gives 12.5%.
    if (prefix.contains(QLatin1Char('%')) || suffix.contains(QLatin1Char('%')))
        value *= 100.0;

    const int dot = core.indexOf(QLatin1Char('.'));
    const QString intPic = dot < 0 ? core : core.left(dot);
    const QString decPic = dot < 0 ? QString() : core.mid(dot + 1);
    const bool grouping = intPic.contains(QLatin1Char(','));
    const int minInt = int(intPic.count(QLatin1Char('0')));
    const int minDec = int(decPic.count(QLatin1Char('0')));
    const int maxDec = int(decPic.count(QLatin1Char('0')) + decPic.count(QLatin1Char('#')));

    QString digits = roundedDigits(value, maxDec);
    QString intDigits = maxDec > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString decDigits = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    // A 0 in the picture forces a decimal and a # allows one: 1.5 with "0.0#" is rounded to "1.50"
    // and cut back to "1.5".
    while (decDigits.size() > minDec && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    // Without a 0 before the point a zero whole part is hidden, so 0.5 with "#.00" gives ".50".
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    if (grouping) {
        // Works from the right, so a comma put in does not move the places still to come: 1234567
        // gets one at 4, then one at 1. Zero padding is done before this and is grouped too.
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, QLatin1Char(','));
    }
    const auto hasNonZero = [](const QString &digits) {
        for (QChar c : digits) {
            if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
                return true;
        }
        return false;
    };
    // Judged on the digits that will be printed, so -0.001 with "0.00" shows "0.00" without a
    // minus.
    const bool isZero = !hasNonZero(intDigits) && !hasNonZero(decDigits);
    QString body = intDigits;
    if (!decDigits.isEmpty())
        body += QLatin1Char('.') + decDigits;
    const QString sign = (negativeSign && value < 0 && !isZero) ? QStringLiteral("-") : QString();
    // The minus goes before the prefix: -5 with "P #,##0.00" gives "-P 5.00".
    return sign + prefix + body + suffix;
}

} // namespace

// Up to three sections split by semicolons serve positive, negative and zero values. A missing or
// empty second or third section falls back to the first.
QString FormatNumber(double value, const QString &picture)
{
    if (!std::isfinite(value))
        return QString();
    if (picture.trimmed().isEmpty())
        return plainNumber(value);
    const QStringList sections = picture.split(QLatin1Char(';'));
    // The negative section gets the magnitude and no minus: -5 with "#,##0.00;(#,##0.00)" gives
    // "(5.00)".
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatSection(-value, sections.at(1), false);
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(0, sections.at(2), false);
    return formatSection(value, sections.at(0), true);
}

QString FormatValue(const QVariant &value, const QString &picture)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QString();
        if (picture.isEmpty())
            return d.toString(QStringLiteral("MM/dd/yyyy"));
        // As a date at midnight, so time letters print a time and not themselves.
        return QDateTime(d, QTime(0, 0)).toString(picture);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QString();
        // Only an exact midnight hides the time, so a date-time meant as 12:00 AM prints as a date
        // alone.
        if (picture.isEmpty())
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("MM/dd/yyyy"))
                                            : dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        return dt.toString(picture);
    }
    // Currency is numeric too, so it goes through a double here and takes the same pictures as
    // other numbers.
    if (IsNumeric(value))
        return FormatNumber(ToNumber(value), picture);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

} // namespace report
