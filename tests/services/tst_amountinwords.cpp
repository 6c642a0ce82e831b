/*
 * Checks the English wording of peso amounts. words_data() lists amount texts with the words
 * expected for them, and Qt Test runs words() once per row, where the text becomes a Currency and
 * goes through ORStyles::AmountInWords(). The rows cover zero, singular and plural, hyphens, large
 * amounts, rounding and a negative amount.
 */
#include "services/ORStyles.h"

#include <QtTest>

class tst_amountinwords : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        // A part that is zero is left out together with its "And": 1.00 has no centavos, 0.50 no
        // pesos and 0.00 no words at all. The row of 922337203685477.5807 also rounds .5807 to
        // fifty-eight centavos.
        const struct
        {
            const char *amount;
            const char *words;
        } rows[] = {
                {"0.00", ""},
                {"0.01", "One Centavo"},
                {"0.50", "Fifty Centavos"},
                {"0.75", "Seventy-five Centavos"},
                {"1.00", "One Peso"},
                {"1.01", "One Peso And One Centavo"},
                {"1.50", "One Peso And Fifty Centavos"},
                {"2.05", "Two Pesos And Five Centavos"},
                {"20.00", "Twenty Pesos"},
                {"20.20", "Twenty Pesos And Twenty Centavos"},
                {"21.00", "Twenty-one Pesos"},
                {"25.50", "Twenty-five Pesos And Fifty Centavos"},
                {"110.00", "One Hundred Ten Pesos"},
                {"113.00", "One Hundred Thirteen Pesos"},
                {"1005.00", "One Thousand Five Pesos"},
                {"2500.00", "Two Thousand Five Hundred Pesos"},
                {"1000000.00", "One Million Pesos"},
                {"1000001.00", "One Million One Pesos"},
                {"1000005.00", "One Million Five Pesos"},
                {"1234567.89",
                 "One Million Two Hundred Thirty-four Thousand Five Hundred Sixty-seven Pesos And "
                 "Eighty-nine Centavos"},
                {"922337203685477.5807",
                 "Nine Hundred Twenty-two Trillion Three Hundred Thirty-seven Billion Two Hundred "
                 "Three Million Six "
                 "Hundred Eighty-five Thousand Four Hundred Seventy-seven Pesos And Fifty-eight "
                 "Centavos"},
                // One rounding for both parts.
                {"10.999", "Eleven Pesos"},
                {"-2.50", "Minus Two Pesos And Fifty Centavos"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.amount)
                    << QString::fromLatin1(r.amount) << QString::fromLatin1(r.words);
    }

    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        const QString text = ORStyles::AmountInWords(db::Currency::FromTextOrZero(amount));
        QCOMPARE(text, expected);
        // Catches a stray blank in the expected texts as well, since both sides could carry the
        // same one.
        QVERIFY(!text.contains(QLatin1String("  ")));
        QCOMPARE(text, text.trimmed());
    }
};

QTEST_GUILESS_MAIN(tst_amountinwords)
#include "tst_amountinwords.moc"
