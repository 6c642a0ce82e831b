// The text forms of the program's data: numbers, dates, truth values and ticked texts,
// in one fixed locale whatever the machine's locale is.
#include "platform/db/TextForms.h"

#include <QtTest>
#include <clocale>
#include <optional>

using namespace db;

// Gives the meta-object system a name for the optional date, so that parse_data can store it in a
// column and parse can fetch it. The macro has to stand outside every namespace, after the include
// that completes QDateTime.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Builds a local time, because QDateTime without a time spec means local time. Arguments left out
// count as zero, so at(2026, 1, 5) is midnight on 5 January. That default is what the midnight
// rows rely on.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

// Qt Test pairs each function with the one of the same name ending in _data, and runs it once for
// each row filled there. The texts are compared character by character, so padding, blanks and
// signs are part of what a row fixes.
class tst_textforms : public QObject
{
    Q_OBJECT

private slots:
    // The amount form has two decimals, a point and no thousands separator. It is written for text
    // that is stored or read again, so a changed character here changes data as well as looks.
    void amount_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("whole") << 12.0 << "12.00";
        QTest::newRow("no grouping") << 1234567.5 << "1234567.50";
        // halves away from zero on the decimal reading, not on the binary value
        QTest::newRow("2.675") << 2.675 << "2.68";
        // The double nearest 1.005 lies slightly below it, about 1.00499999999999989. Rounding the
        // binary value would give 1.00, so the code has to round the short decimal reading
        // instead.
        QTest::newRow("1.005") << 1.005 << "1.01";
        QTest::newRow("-2.675") << -2.675 << "-2.68";
        // 0.125 is exact in binary, so this is a true tie. Rounding half to even would give 0.12,
        // and the expected 0.13 pins rounding away from zero.
        QTest::newRow("0.125") << 0.125 << "0.13";
        QTest::newRow("-0.125") << -0.125 << "-0.13";
        // The value is below half a cent, so it goes down to zero. The cut lies at exactly 0.005.
        QTest::newRow("below half") << 0.00499 << "0.00";
        // The sign is decided after rounding: -0.004 becomes 0.00, and a zero carries no minus.
        QTest::newRow("tiny negative has no sign") << -0.004 << "0.00";
        // The sum is 0.30000000000000004 as a double, and the extra digits must vanish in the
        // rounding.
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30";
        // Rounding the last nine carries through every digit and makes the number one digit
        // longer: 999.995 becomes 1000.00.
        QTest::newRow("carry") << 999.995 << "1000.00";
        // 1e20 is larger than a 64-bit integer can hold, so a conversion that goes through one
        // would overflow here. The digits must also be written out without an exponent.
        QTest::newRow("huge") << 1e20 << "100000000000000000000.00";
    }
    void amount()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(AmountText(value), expected);
    }

    // The counter form is a whole number without a point or grouping, rounded by the same rule as
    // the amount form: halves go away from zero.
    void counter_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // The three halves together tell the rounding rules apart. Half to even would give 0, 2
        // and 2 for 0.5, 1.5 and 2.5, where 1, 2 and 3 are expected.
        QTest::newRow("0.5") << 0.5 << "1";
        QTest::newRow("1.5") << 1.5 << "2";
        QTest::newRow("2.5") << 2.5 << "3";
        QTest::newRow("-2.5") << -2.5 << "-3";
        // Just below the half, so it goes down. Rounding in two steps, first to 2.5 and then to 3,
        // would fail this row.
        QTest::newRow("2.4999") << 2.4999 << "2";
        QTest::newRow("-0.4 has no sign") << -0.4 << "0";
        QTest::newRow("carry") << 99999.5 << "100000";
        QTest::newRow("receipt number") << 1234567.0 << "1234567";
        // The plain form turns to an exponent at this size, but a counter keeps all its digits.
        QTest::newRow("beyond 15 digits") << 1e16 << "10000000000000000";
    }
    void counter()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(CounterText(value), expected);
    }

    // The plain form writes up to 15 significant digits and drops trailing zeros. The rows fix
    // where it turns to an exponent: 1e14 and 0.0001 are still written out, 1e15 and 0.00001 are
    // not.
    void plain_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero equals zero in a comparison but keeps its sign bit, so a formatter that
        // looks at the bit would write -0.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("negative") << -3.25 << "-3.25";
        QTest::newRow("below one") << 0.5 << "0.5";
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
        // Fifteen significant digits, not fifteen decimals in general. The next row shows that the
        // last digit is rounded and not cut: 2/3 ends in 7.
        QTest::newRow("1/3") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("2/3") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("1E+14 fixed") << 1e14 << "100000000000000";
        QTest::newRow("1E+15") << 1e15 << "1E+15";
        QTest::newRow("1E+16") << 1e16 << "1E+16";
        // The mantissa is rounded to 15 digits as well: 1.23456789012345|6789 goes up to
        // 1.23456789012346.
        QTest::newRow("rounded mantissa") << 1234567890123456789.0 << "1.23456789012346E+18";
        // Exponents have a sign and at least two digits, as in 1E-05, and grow to three when they
        // need to.
        QTest::newRow("three-digit exponent") << 1.5e100 << "1.5E+100";
        QTest::newRow("0.0001 fixed") << 0.0001 << "0.0001";
        QTest::newRow("1E-05") << 0.00001 << "1E-05";
        QTest::newRow("tiny mantissa") << 0.000012345 << "1.2345E-05";
        QTest::newRow("tiny negative") << -1.5e-7 << "-1.5E-07";
        // A value that is not a number is written as zero, so the text can still be read as a
        // number.
        QTest::newRow("not a number") << qQNaN() << "0";
    }
    void plain()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(PlainText(value), expected);
    }

    // Single precision has its own function because a float widened to double shows its error:
    // 0.1f becomes about 0.100000001490116, which 15 digits would reveal. Seven significant digits
    // hide it.
    void plainSingle_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.1") << 0.1f << "0.1";
        QTest::newRow("1.1") << 1.1f << "1.1";
        QTest::newRow("third") << 10.0f / 3.0f << "3.333333";
        QTest::newRow("7 digits") << 1234567.0f << "1234567";
        // The turn to an exponent moves with the precision: 1234567 has seven digits and is
        // written out, while 1e7 would need eight.
        QTest::newRow("1E+07") << 1e7f << "1E+07";
    }
    void plainSingle()
    {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(PlainSingleText(value), expected);
    }

    // The display form is the amount form with commas between groups of three digits.
    void display_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("below a thousand") << 999.0 << "999.00";
        QTest::newRow("grouped") << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative") << -1000.0 << "-1,000.00";
        // Rounding must come before grouping. 999.995 has three whole digits and needs no comma,
        // but the rounded 1000.00 does.
        QTest::newRow("carry into a group") << 999.995 << "1,000.00";
        QTest::newRow("tiny negative has no sign") << -0.001 << "0.00";
    }
    void display()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayText(value), expected);
    }

    void currencyForms()
    {
        // Currency is exact: the half is a real half
        QCOMPARE(AmountText(Currency::FromRaw(26750)), QStringLiteral("2.68"));
        // Raw units are ten-thousandths, so -50 is -0.005. It rounds away from zero to -0.01, and
        // the sign stays because the result is not zero.
        QCOMPARE(AmountText(Currency::FromRaw(-50)), QStringLiteral("-0.01"));
        // 25000 raw is 2.5 and goes up to 3, while 24999 is 2.4999 and goes down to 2.
        QCOMPARE(CounterText(Currency::FromRaw(25000)), QStringLiteral("3"));
        QCOMPARE(CounterText(Currency::FromRaw(-25000)), QStringLiteral("-3"));
        QCOMPARE(CounterText(Currency::FromRaw(24999)), QStringLiteral("2"));
        // -4000 raw is -0.4, which rounds to zero and loses its sign as the double does.
        QCOMPARE(CounterText(Currency::FromRaw(-4000)), QStringLiteral("0"));
        QCOMPARE(PlainText(Currency()), QStringLiteral("0"));
        QCOMPARE(PlainText(Currency::FromRaw(125000)), QStringLiteral("12.5"));
        // The raw value does not fit in 32 bits, so this row also needs the 64-bit path.
        QCOMPARE(DisplayText(Currency::FromRaw(-12345678900)), QStringLiteral("-1,234,567.89"));
        QCOMPARE(IntegerText(12), QStringLiteral("12"));
        QCOMPARE(IntegerText(-7), QStringLiteral("-7"));
    }

    // Four forms of one time. The date and dateTime columns pad month, day and hour to two digits,
    // and dateTime puts AM or PM right after the minutes. The general and regional columns do not
    // pad and write seconds. They differ at midnight.
    void dates_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("regional");
        QTest::newRow("afternoon") << at(2026, 12, 21, 14, 5, 9) << "12/21/2026"
                                   << "12/21/2026 02:05PM"
                                   << "12/21/2026 2:05:09 PM"
                                   << "12/21/2026 2:05:09 PM";
        // month, not minutes
        QTest::newRow("minutes apart from month") << at(2026, 3, 7, 10, 45) << "03/07/2026"
                                                  << "03/07/2026 10:45AM"
                                                  << "3/7/2026 10:45:00 AM"
                                                  << "3/7/2026 10:45:00 AM";
        // Hour 0 is written as 12 AM. The general form leaves out a midnight time altogether,
        // while the regional form keeps it.
        QTest::newRow("midnight") << at(2026, 1, 5) << "01/05/2026"
                                  << "01/05/2026 12:00AM"
                                  << "1/5/2026"
                                  << "1/5/2026 12:00:00 AM";
        QTest::newRow("noon") << at(2026, 1, 5, 12, 0) << "01/05/2026"
                              << "01/05/2026 12:00PM"
                              << "1/5/2026 12:00:00 PM"
                              << "1/5/2026 12:00:00 PM";
        // One second is enough for the general form to write the time, although the dateTime
        // column looks the same as at midnight.
        QTest::newRow("a second after midnight") << at(2026, 1, 5, 0, 0, 1) << "01/05/2026"
                                                 << "01/05/2026 12:00AM"
                                                 << "1/5/2026 12:00:01 AM"
                                                 << "1/5/2026 12:00:01 AM";
        // Milliseconds are cut, not rounded. Rounding 23:59:59.997 up would move the text to the
        // next day.
        QTest::newRow("milliseconds dropped") << at(2026, 1, 5, 23, 59, 59, 997) << "01/05/2026"
                                              << "01/05/2026 11:59PM"
                                              << "1/5/2026 11:59:59 PM"
                                              << "1/5/2026 11:59:59 PM";
        // An invalid time gives an empty text in every form.
        QTest::newRow("invalid") << QDateTime() << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void dates()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QFETCH(QString, general);
        QFETCH(QString, regional);
        QCOMPARE(DateText(value), date);
        QCOMPARE(DateTimeText(value), dateTime);
        QCOMPARE(GeneralDateText(value), general);
        QCOMPARE(RegionalDateTimeText(value), regional);
        // The overloads for a bare date have no time to write, so they can match the expected
        // texts only where the row is at midnight. The general form of other rows has a time in
        // it.
        if (value.isValid() && value.time() == QTime(0, 0)) {
            QCOMPARE(DateText(value.date()), date);
            QCOMPARE(GeneralDateText(value.date()), general);
        }
    }

    // These overloads take a text, read it as a date and write it in the wanted form, whichever of
    // the known forms it came in.
    void reformatText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("general");
        QTest::newRow("server date") << "1/5/2026 9:05:03 PM"
                                     << "01/05/2026"
                                     << "01/05/2026 09:05PM"
                                     << "1/5/2026 9:05:03 PM";
        QTest::newRow("stored ISO") << "2026-01-05 21:05:03.120"
                                    << "01/05/2026"
                                    << "01/05/2026 09:05PM"
                                    << "1/5/2026 9:05:03 PM";
        // A text without a time counts as midnight. So the dateTime column gets 12:00AM and the
        // general column stays a bare date.
        QTest::newRow("date only") << "2026-01-05"
                                   << "01/05/2026"
                                   << "01/05/2026 12:00AM"
                                   << "1/5/2026";
        // a text that is not a date goes on as it is
        QTest::newRow("not a date") << "not a date"
                                    << "not a date"
                                    << "not a date"
                                    << "not a date";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }
    void reformatText()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QFETCH(QString, general);
        QCOMPARE(DateText(text), date);
        QCOMPARE(DateTimeText(text), dateTime);
        QCOMPARE(GeneralDateText(text), general);
    }

    // The accepted rows come first, then the refused ones. The parser must refuse a doubtful text
    // instead of repairing it, because a wrong date would pass on unnoticed.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QDateTime>>("expected");
        using O = std::optional<QDateTime>;
        const O none;
        QTest::newRow("M/d/yyyy") << "1/5/2026" << O(at(2026, 1, 5));
        QTest::newRow("MM/dd/yyyy") << "01/05/2026" << O(at(2026, 1, 5));
        QTest::newRow("regional") << "12/21/2026 2:05:09 PM" << O(at(2026, 12, 21, 14, 5, 9));
        // 12 AM is hour 0 and 12 PM is hour 12, so the usual "add twelve for PM" does not hold for
        // twelve itself.
        QTest::newRow("regional midnight") << "1/5/2026 12:00:00 AM" << O(at(2026, 1, 5));
        QTest::newRow("regional noon") << "1/5/2026 12:30:00 PM" << O(at(2026, 1, 5, 12, 30));
        QTest::newRow("h:mm AM/PM") << "1/5/2026 9:05 AM" << O(at(2026, 1, 5, 9, 5));
        QTest::newRow("hh:mmAM/PM") << "12/21/2026 02:05PM" << O(at(2026, 12, 21, 14, 5));
        QTest::newRow("lower-case pm") << "12/21/2026 02:05pm" << O(at(2026, 12, 21, 14, 5));
        QTest::newRow("HH:mm") << "12/21/2026 14:05" << O(at(2026, 12, 21, 14, 5));
        QTest::newRow("HH:mm:ss") << "12/21/2026 14:05:09" << O(at(2026, 12, 21, 14, 5, 9));
        QTest::newRow("ISO date") << "2026-12-21" << O(at(2026, 12, 21));
        QTest::newRow("ISO date time") << "2026-12-21 14:05:09" << O(at(2026, 12, 21, 14, 5, 9));
        QTest::newRow("ISO with ms")
                << "2026-12-21 14:05:09.123" << O(at(2026, 12, 21, 14, 5, 9, 123));
        // The fraction is a decimal part of the second, not a count of milliseconds: .5 is 500 ms.
        QTest::newRow("ISO with T")
                << "2026-12-21T14:05:09.5" << O(at(2026, 12, 21, 14, 5, 9, 500));
        // Digits beyond the third are cut, so .1234567 gives 123 ms.
        QTest::newRow("ISO with 7 digits")
                << "2026-12-21 14:05:09.1234567" << O(at(2026, 12, 21, 14, 5, 9, 123));
        QTest::newRow("blanks around") << "  1/5/2026  " << O(at(2026, 1, 5));
        QTest::newRow("leap day") << "2/29/2028" << O(at(2028, 2, 29));

        QTest::newRow("no such day") << "2/29/2026" << none;
        // The month always comes first. 21 as a month fails, and the parser does not swap the two
        // to make it fit.
        QTest::newRow("day first is not US") << "21/12/2026" << none;
        // With AM or PM the hour runs from 1 to 12, so both 13 PM and 0 AM are refused.
        QTest::newRow("hour 13 PM") << "1/5/2026 13:00 PM" << none;
        QTest::newRow("hour 0 AM") << "1/5/2026 0:30 AM" << none;
        QTest::newRow("hour 24") << "1/5/2026 24:00" << none;
        QTest::newRow("minute 60") << "1/5/2026 10:60" << none;
        // The year needs four digits, so no century has to be guessed.
        QTest::newRow("two-digit year") << "1/5/26" << none;
        QTest::newRow("ISO without padding") << "2026-1-5" << none;
        // The whole text has to match. A valid start with something after it is not enough.
        QTest::newRow("trailing text") << "1/5/2026 x" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("garbage") << "abc" << none;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QDateTime>, expected);
        const auto got = ParseDateText(text);
        // Compared before the values are read: QCOMPARE leaves the function on a mismatch, so an
        // empty result is not dereferenced below.
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(*got, *expected);
    }

    // What one form writes, the parser reads back to the same time (at the form's precision).
    void roundTrip_data()
    {
        QTest::addColumn<QDateTime>("value");
        // The 876 ms are there to be lost by every display form and kept by the ISO text.
        QTest::newRow("afternoon") << at(2026, 12, 21, 14, 5, 9, 876);
        QTest::newRow("midnight") << at(2026, 1, 1);
        QTest::newRow("just before midnight") << at(2027, 12, 31, 23, 59, 59);
        QTest::newRow("noon") << at(2028, 2, 29, 12, 0, 30);
        QTest::newRow("a minute past midnight") << at(2026, 6, 1, 0, 1, 0);
    }
    void roundTrip()
    {
        QFETCH(QDateTime, value);
        // Each form keeps less of the time than the value has, so the expected result is the value
        // cut to what that form writes.
        const QDateTime toSecond(
                value.date(),
                QTime(value.time().hour(), value.time().minute(), value.time().second()));
        const QDateTime toMinute(value.date(), QTime(value.time().hour(), value.time().minute()));
        const QDateTime toDay(value.date(), QTime(0, 0));

        QCOMPARE(ParseDateText(RegionalDateTimeText(value)), std::optional(toSecond));
        // For the midnight row the general form writes no time, and the parser fills in midnight
        // again, so nothing is lost.
        QCOMPARE(ParseDateText(GeneralDateText(value)), std::optional(toSecond));
        QCOMPARE(ParseDateText(DateTimeText(value)), std::optional(toMinute));
        QCOMPARE(ParseDateText(DateText(value)), std::optional(toDay));
        // This text holds the milliseconds, so here the value must come back unchanged,
        // 14:05:09.876 included.
        QCOMPARE(ParseDateText(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))),
                 std::optional(value));
    }

    // ServerDate is kept as text; other code reads it, adds days and writes it again.
    void serverDateArithmetic_data()
    {
        QTest::addColumn<QDateTime>("server");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::newRow("next year") << at(2026, 12, 31, 22, 30, 15) << 1 << "01/01/2027"
                                   << "01/01/2027 10:30PM";
        QTest::newRow("into a leap day") << at(2028, 2, 28, 9, 0) << 1 << "02/29/2028"
                                         << "02/29/2028 09:00AM";
        QTest::newRow("back a month") << at(2026, 3, 1, 0, 0, 5) << -1 << "02/28/2026"
                                      << "02/28/2026 12:00AM";
        QTest::newRow("thirty days") << at(2026, 1, 15, 12, 59) << 30 << "02/14/2026"
                                     << "02/14/2026 12:59PM";
    }
    void serverDateArithmetic()
    {
        QFETCH(QDateTime, server);
        QFETCH(int, days);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        // The route of the real data: written as text, read back, moved by days, written again.
        // The rows have no milliseconds, so the regional form loses nothing and the last
        // comparison can be exact.
        const QString serverDate = RegionalDateTimeText(server);
        const auto read = ParseDateText(serverDate);
        QVERIFY(read);
        const QDateTime later = read->addDays(days);
        QCOMPARE(DateText(later), date);
        QCOMPARE(DateTimeText(later), dateTime);
        QCOMPARE(ParseDateText(RegionalDateTimeText(later)), std::optional(later));
    }

    void truthAndTicks()
    {
        QCOMPARE(BoolText(true), QStringLiteral("True"));
        QCOMPARE(BoolText(false), QStringLiteral("False"));
        QCOMPARE(BoolDigit(true), QStringLiteral("1"));
        QCOMPARE(BoolDigit(false), QStringLiteral("0"));
        // Each apostrophe becomes a backquote one for one, so the length stays the same and the
        // result has no quote that could end an SQL string.
        QCOMPARE(Ticked(QStringLiteral("O'Brien's 'shop'")), QStringLiteral("O`Brien`s `shop`"));
        QCOMPARE(Ticked(QStringLiteral("no quote")), QStringLiteral("no quote"));
        QCOMPARE(Ticked(QString()), QString());
    }

    // A workstation set to German (comma decimals, day-first dates) changes nothing.
    void machineLocaleChangesNothing()
    {
        // A variable that is not set comes back as a null array, one set to nothing as an empty
        // array. The guard below needs this difference to restore the environment.
        const QByteArray oldLcAll = qgetenv("LC_ALL");
        // With a null name setlocale only asks for the current locale. The result is copied
        // because later calls may overwrite the buffer it points to.
        const QByteArray oldCLocale = std::setlocale(LC_ALL, nullptr);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        bool cLevel = false;
        // The same locale has different names on different systems. The empty name passed to
        // setlocale makes it take the choice from the environment, where LC_ALL comes first.
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            qputenv("LC_ALL", name);
            if (std::setlocale(LC_ALL, "")) {
                cLevel = true;
                break;
            }
        }
        if (!cLevel)
            qInfo("No German C locale on this machine: only Qt's default locale is German");
        // A guard is used because a failing QCOMPARE returns at once. Without it, one failure here
        // would leave the German settings to the tests that follow in the same process.
        auto restore = qScopeGuard([&] {
            QLocale::setDefault(QLocale::c());
            if (oldLcAll.isNull())
                qunsetenv("LC_ALL");
            else
                qputenv("LC_ALL", oldLcAll);
            std::setlocale(LC_ALL, oldCLocale.constData());
        });
        // Shows that the switch really took effect, so that the checks below test something.
        if (cLevel)
            QCOMPARE(std::localeconv()->decimal_point, ",");

        QCOMPARE(AmountText(1234.5), QStringLiteral("1234.50"));
        QCOMPARE(CounterText(2.5), QStringLiteral("3"));
        QCOMPARE(PlainText(0.1 + 0.2), QStringLiteral("0.3"));
        QCOMPARE(PlainText(1e16), QStringLiteral("1E+16"));
        QCOMPARE(PlainSingleText(1.5f), QStringLiteral("1.5"));
        QCOMPARE(DisplayText(1234567.891), QStringLiteral("1,234,567.89"));
        QCOMPARE(DisplayText(Currency::FromRaw(-12345000)), QStringLiteral("-1,234.50"));
        // A German reading would take the comma as the decimal mark. Here it groups thousands:
        // 1,234.50 is 12345000 ten-thousandths.
        QCOMPARE(Currency::FromText(QStringLiteral("1,234.50")), Currency::FromRaw(12345000));
        QCOMPARE(Currency::FromText(QStringLiteral("2.5E+3")), Currency::FromWhole(2500));

        // Both 3 and 7 can be a day or a month, so a day-first reading would give 3 July without
        // any error.
        const QDateTime dt = at(2026, 3, 7, 14, 5, 9);
        QCOMPARE(DateText(dt), QStringLiteral("03/07/2026"));
        QCOMPARE(DateTimeText(dt), QStringLiteral("03/07/2026 02:05PM"));
        QCOMPARE(GeneralDateText(dt), QStringLiteral("3/7/2026 2:05:09 PM"));
        QCOMPARE(RegionalDateTimeText(dt), QStringLiteral("3/7/2026 2:05:09 PM"));
        QCOMPARE(ParseDateText(QStringLiteral("3/7/2026 2:05:09 PM")), std::optional(dt));
        // The German form of the same day is refused even while the machine is set to German.
        QCOMPARE(ParseDateText(QStringLiteral("07.03.2026")), std::optional<QDateTime>());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included after the
// class because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_textforms)
#include "tst_textforms.moc"
