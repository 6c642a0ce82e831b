// Currency: exact fixed-point money of ten-thousandths, its conversions and its texts.
#include "platform/db/Currency.h"

#include <QtTest>
#include <limits>

using namespace db;

namespace {
// The largest raw count, 9223372036854775807, which reads as 922337203685477.5807. The tables use
// its negative as the lowest value a conversion gives, one above the qint64 minimum.
constexpr qint64 maxRaw = std::numeric_limits<qint64>::max();
}

// Qt Test runs each private slot as a test. A slot with a partner named with _data runs once per
// row of that table, and QFETCH finds a column by its name and type, so both must match the
// addColumn call.
class tst_currency : public QObject
{
    Q_OBJECT

private slots:
    // Checks that sums run on whole ten-thousandths, so that repeated additions gather no binary
    // rounding error.
    void exactSums()
    {
        // Shows the problem first: the same sum in doubles misses 0.3, while the two checks after
        // it hold.
        QVERIFY(0.1 + 0.2 != 0.3);
        QCOMPARE(Currency::FromDouble(0.1) + Currency::FromDouble(0.2), Currency::FromDouble(0.3));
        QCOMPARE(*Currency::FromText(QStringLiteral("0.1"))
                         + *Currency::FromText(QStringLiteral("0.2")),
                 *Currency::FromText(QStringLiteral("0.3")));

        Currency total;
        // Each 0.01 is 100 raw, so ten thousand of them make exactly 1000000 raw, which is 100
        // whole.
        for (int i = 0; i < 10000; ++i)
            total += Currency::FromDouble(0.01);
        QCOMPARE(total, Currency::FromWhole(100));
        total -= Currency::FromDouble(99.99);
        // 1000000 less 999900 leaves 100 raw, one cent.
        QCOMPARE(total.Raw(), qint64(100));
        QCOMPARE(-total, Currency::FromRaw(-100));
        QVERIFY(Currency::FromRaw(-1) < Currency());
        QVERIFY(Currency().IsZero());
    }

    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("zero") << 0.0 << qint64(0);
        // The double nearest 2.675 lies slightly below it, yet the result must be 26750 and not
        // 26749.
        QTest::newRow("2.675 stays exact") << 2.675 << qint64(26750);
        QTest::newRow("below half") << 1.23454 << qint64(12345);
        QTest::newRow("above half") << 1.23456 << qint64(12346);
        // halves at the fourth decimal go to the even neighbour
        QTest::newRow("0.00005 to 0") << 0.00005 << qint64(0);
        // 0.00015 is 1.5 ten-thousandths, halfway between 1 and 2, and 2 is even. In the next row
        // 2.5 lies between 2 and 3 and goes down to 2.
        QTest::newRow("0.00015 to 0.0002") << 0.00015 << qint64(2);
        QTest::newRow("0.00025 to 0.0002") << 0.00025 << qint64(2);
        QTest::newRow("0.00035 to 0.0004") << 0.00035 << qint64(4);
        // The sign does not change the rule: -1.5 and -2.5 both end at -2.
        QTest::newRow("-0.00015") << -0.00015 << qint64(-2);
        QTest::newRow("-0.00025") << -0.00025 << qint64(-2);
        // Scaled, this is 9876543211234.5, so the tie must still be recognised at thirteen digits,
        // where a double has few bits left for the fraction.
        QTest::newRow("large half") << 987654321.12345 << qint64(9876543211234);
        QTest::newRow("large exact") << 123456.7891 << qint64(1234567891);
        // One ten-thousandth below 100000000, so rounding must not push it up to the whole number.
        QTest::newRow("large value near a whole") << 99999999.9999 << qint64(999999999999);
        // Values that are not finite become zero, while finite ones out of range stop at the
        // limit.
        QTest::newRow("not a number") << qQNaN() << qint64(0);
        QTest::newRow("infinite") << qInf() << qint64(0);
        QTest::newRow("beyond the range") << 1e300 << maxRaw;
        // The lower stop is -maxRaw, not the qint64 minimum, so a clamped value can still be
        // negated without overflow.
        QTest::newRow("beyond the range, negative") << -1e300 << -maxRaw;
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Currency::FromDouble(value).Raw(), raw);
    }

    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        // Commas are accepted as group separators: 1234.50 times 10000 is 12345000.
        QTest::newRow("grouped") << "1,234.50" << true << qint64(12345000);
        QTest::newRow("-0.005") << "-0.005" << true << qint64(-50);
        QTest::newRow("blanks") << "  12 " << true << qint64(120000);
        QTest::newRow("sign and point") << "+.5" << true << qint64(5000);
        QTest::newRow("trailing point") << "7." << true << qint64(70000);
        // Nineteen whole digits, but only the last one counts. Leading zeros must not use up the
        // range that refuses sixteen significant digits below.
        QTest::newRow("leading zeros") << "0000000000000000001.5" << true << qint64(15000);
        QTest::newRow("fifth decimal half, even") << "0.00025" << true << qint64(2);
        QTest::newRow("fifth decimal half, odd") << "0.00015" << true << qint64(2);
        // 2.50001 ten-thousandths is past the half, so digits beyond the fifth decimal must still
        // be looked at: it gives 3, where 0.00025 gives 2.
        QTest::newRow("beyond the half") << "0.000250001" << true << qint64(3);
        QTest::newRow("below the half") << "0.00004999" << true << qint64(0);
        QTest::newRow("exponent") << "1e3" << true << qint64(10000000);
        // A tenth of a ten-thousandth rounds to zero but is still a valid text, unlike the refused
        // rows, which also carry raw 0.
        QTest::newRow("exponent tiny") << "1E-05" << true << qint64(0);
        QTest::newRow("largest") << "922337203685477.5807" << true << maxRaw;
        QTest::newRow("smallest") << "-922337203685477.5807" << true << -maxRaw;

        // A text out of range is refused, not clamped as FromDouble does with a number.
        QTest::newRow("one past the largest") << "922337203685477.5808" << false << qint64(0);
        // 1000000000000000 times 10000 is 10 to the 19th, above the qint64 maximum of about 9.22
        // times 10 to the 18th.
        QTest::newRow("16 whole digits") << "1000000000000000" << false << qint64(0);
        QTest::newRow("exponent beyond") << "1e300" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("point alone") << "." << false << qint64(0);
        QTest::newRow("garbage") << "abc" << false << qint64(0);
        QTest::newRow("trailing letters") << "12abc" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("nan") << "nan" << false << qint64(0);
        QTest::newRow("comma decimal") << "12,5x" << false << qint64(0);
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        const auto c = Currency::FromText(text);
        QCOMPARE(c.has_value(), valid);
        // The optional may be read only when it holds a value, so the refused rows skip this
        // check.
        if (valid)
            QCOMPARE(c->Raw(), raw);
        // Runs for refused rows too: their raw column is 0, the fallback FromTextOrZero must give.
        QCOMPARE(Currency::FromTextOrZero(text).Raw(), raw);
    }

    void fromVariant_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("NULL") << QVariant() << qint64(0);
        QTest::newRow("int") << QVariant(5) << qint64(50000);
        QTest::newRow("long long") << QVariant(qlonglong(-12)) << qint64(-120000);
        // Scaling this by 10000 would overflow qint64, so the integer path has to stop at maxRaw.
        QTest::newRow("long long beyond")
                << QVariant(std::numeric_limits<qlonglong>::max()) << maxRaw;
        // This value does not even fit qint64 before scaling. It must not wrap round to a negative
        // amount.
        QTest::newRow("unsigned beyond")
                << QVariant(std::numeric_limits<qulonglong>::max()) << maxRaw;
        QTest::newRow("double") << QVariant(2.675) << qint64(26750);
        QTest::newRow("decimal text") << QVariant(QStringLiteral("1,234.50")) << qint64(12345000);
        // A text that FromText would refuse gives zero here, without an error.
        QTest::newRow("garbage text") << QVariant(QStringLiteral("n/a")) << qint64(0);
        // True counts as -1 and not 1, so it becomes -10000 raw.
        QTest::newRow("true as -1") << QVariant(true) << qint64(-10000);
        // A Currency inside the variant keeps its raw count: 7 stays 7, whereas an integer 5 is
        // scaled to 50000.
        QTest::newRow("currency") << QVariant::fromValue(Currency::FromRaw(7)) << qint64(7);
    }
    void fromVariant()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, raw);
        QCOMPARE(Currency::FromVariant(value).Raw(), raw);
    }

    void texts_data()
    {
        // One raw value has three texts: amount with two decimals, display with the same digits
        // grouped by commas, and plain with up to four decimals and no trailing zeros.
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("plain");
        QTest::newRow("zero") << qint64(0) << "0.00"
                              << "0.00"
                              << "0";
        QTest::newRow("a ten-thousandth") << qint64(1) << "0.00"
                                          << "0.00"
                                          << "0.0001";
        QTest::newRow("below a thousand") << qint64(9990000) << "999.00"
                                          << "999.00"
                                          << "999";
        QTest::newRow("a thousand") << qint64(10000000) << "1000.00"
                                    << "1,000.00"
                                    << "1000";
        QTest::newRow("grouped") << qint64(12345000) << "1234.50"
                                 << "1,234.50"
                                 << "1234.5";
        QTest::newRow("negative") << qint64(-12345000) << "-1234.50"
                                  << "-1,234.50"
                                  << "-1234.5";
        // halves away from zero at the cent
        QTest::newRow("half cent up") << qint64(26750) << "2.68"
                                      << "2.68"
                                      << "2.675";
        // This row tells the cent rule from half to even: -0.5 cents becomes -1, where the even
        // neighbour would be 0. The 267.5 cents above give 268 under both rules.
        QTest::newRow("half cent negative") << qint64(-50) << "-0.01"
                                            << "-0.01"
                                            << "-0.005";
        // An amount that rounds to zero loses its minus sign, though Plain still shows it.
        QTest::newRow("below half cent negative") << qint64(-49) << "0.00"
                                                  << "0.00"
                                                  << "-0.0049";
        // Rounding has to come before grouping: -999.995 becomes -1000.00 and only then needs a
        // comma.
        QTest::newRow("carry into a group") << qint64(-9999950) << "-1000.00"
                                            << "-1,000.00"
                                            << "-999.995";
        QTest::newRow("millions") << qint64(-12345678900) << "-1234567.89"
                                  << "-1,234,567.89"
                                  << "-1234567.89";
        QTest::newRow("trillions") << qint64(12345678901234567) << "1234567890123.46"
                                   << "1,234,567,890,123.46"
                                   << "1234567890123.4567";
        QTest::newRow("largest") << maxRaw << "922337203685477.58"
                                 << "922,337,203,685,477.58"
                                 << "922337203685477.5807";
        // This value has no positive counterpart in qint64, so its texts cannot be made by simply
        // negating the raw count.
        QTest::newRow("smallest raw") << std::numeric_limits<qint64>::min() << "-922337203685477.58"
                                      << "-922,337,203,685,477.58"
                                      << "-922337203685477.5808";
    }
    void texts()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, amount);
        QFETCH(QString, display);
        QFETCH(QString, plain);
        const Currency c = Currency::FromRaw(raw);
        QCOMPARE(c.Amount(), amount);
        QCOMPARE(c.Display(), display);
        QCOMPARE(c.Plain(), plain);
        // the texts read back: Plain exactly, the others to the cent (the lowest raw value
        // has no text inside the range)
        QCOMPARE(Currency::FromText(display), Currency::FromText(amount));
        if (raw != std::numeric_limits<qint64>::min()) {
            // Comparing whole optionals makes a refused text fail the check instead of reading an
            // empty result.
            QCOMPARE(Currency::FromText(plain), std::optional(c));
            QCOMPARE(Currency::FromText(amount), std::optional(c.RoundedToCents()));
        }
    }

    void arithmetic_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<double>("factor");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<qint64>("quotient");
        // 100 times 0.12 is 12, and 100 divided by 0.12 is 833.33333, cut to 8333333 raw by
        // rounding.
        QTest::newRow("twelve percent")
                << qint64(1000000) << 0.12 << qint64(120000) << qint64(8333333);
        // 33.33 * 0.125 = 4.16625: the half at the fourth decimal goes to even
        QTest::newRow("half to even")
                << qint64(333300) << 0.125 << qint64(41662) << qint64(2666400);
        QTest::newRow("by three") << qint64(1000000) << 3.0 << qint64(3000000) << qint64(333333);
        // The product is -41662.5 raw and goes to the even -41662, mirroring the positive row.
        QTest::newRow("negative") << qint64(-333300) << 0.125 << qint64(-41662) << qint64(-2666400);
    }
    void arithmetic()
    {
        QFETCH(qint64, raw);
        QFETCH(double, factor);
        QFETCH(qint64, product);
        QFETCH(qint64, quotient);
        const Currency c = Currency::FromRaw(raw);
        QCOMPARE((c * factor).Raw(), product);
        QCOMPARE((c / factor).Raw(), quotient);
    }

    // Division by zero gives zero for a zero and a nonzero amount alike, with no exception and no
    // clamping to the limit.
    void divisionByZero()
    {
        QCOMPARE((Currency::FromWhole(5) / 0.0).Raw(), qint64(0));
        QCOMPARE((Currency() / 0.0).Raw(), qint64(0));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for Q_OBJECT
// to link.
QTEST_GUILESS_MAIN(tst_currency)
#include "tst_currency.moc"
