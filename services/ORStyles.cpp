/*
 * Spells an amount in English words. The amount is rounded to whole centavos and split into pesos
 * and centavos; the pesos are read in groups of three digits, and addTensAndUnits serves both the
 * groups and the centavos. Words are gathered in capitals and put in proper case once at the end.
 */
#include "ORStyles.h"

#include <QStringList>

namespace ORStyles {

namespace {

// Indexed by digit; the empty entry for zero keeps the positions aligned.
const char *const kUnits[]
        = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
const char *const kTeens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                              "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const char *const kTens[]
        = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
const char *const kGroups[] = {"TRILLION", "BILLION", "MILLION", "THOUSAND", ""};

// The words of a tens digit and a units digit.
void addTensAndUnits(QStringList &words, int t, int u)
{
    // A tens digit of 1 picks a single word by the units digit: 17 gives kTeens[7], "SEVENTEEN".
    // Two zeros add nothing, so 100 ends at "HUNDRED".
    if (t == 1)
        words << QLatin1String(kTeens[u]);
    else if (t >= 2)
        words << (u > 0 ? QLatin1String(kTens[t]) + QLatin1Char('-') + QLatin1String(kUnits[u])
                        : QString::fromLatin1(kTens[t]));
    else if (u > 0)
        words << QLatin1String(kUnits[u]);
}

// First letter of every blank-separated word upper case, the rest lower case.
QString properCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // A hyphen doesn't start a word, hence "Twenty-five".
        start = c == QLatin1Char(' ');
    }
    return out;
}

} // namespace

QString AmountInWords(const db::Currency &amount)
{
    // One rounding to centavos serves both parts, so 10.999 is eleven pesos.
    std::int64_t cents = amount.RoundedToCents().Raw() / 100;
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    const std::int64_t pesos = cents / 100;
    const int centavos = int(cents % 100);

    QStringList words;
    if (pesos == 1) {
        words << QStringLiteral("ONE PESO");
    } else if (pesos > 1) {
        // Padding to 15 digits gives five full groups: 1234567 becomes 000 000 001 234 567, and g
        // picks the matching name in kGroups.
        const QString digits = QStringLiteral("%1").arg(pesos, 15, 10, QLatin1Char('0'));
        for (int g = 0; g < 5; ++g) {
            const int h = digits[g * 3].digitValue();
            const int t = digits[g * 3 + 1].digitValue();
            const int u = digits[g * 3 + 2].digitValue();
            if (h == 0 && t == 0 && u == 0)
                continue;
            if (h > 0)
                words << QLatin1String(kUnits[h]) << QStringLiteral("HUNDRED");
            addTensAndUnits(words, t, u);
            // The last group has no name; adding its empty text would leave a double blank after
            // the join.
            if (*kGroups[g])
                words << QLatin1String(kGroups[g]);
        }
        words << QStringLiteral("PESOS");
    }
    if (centavos > 0) {
        if (pesos > 0)
            words << QStringLiteral("AND");
        if (centavos == 1) {
            words << QStringLiteral("ONE CENTAVO");
        } else {
            addTensAndUnits(words, centavos / 10, centavos % 10);
            words << QStringLiteral("CENTAVOS");
        }
    }
    // A negative amount (no receipt has one) reads as its size after "Minus".
    if (negative && !words.isEmpty())
        words.prepend(QStringLiteral("MINUS"));
    return properCase(words.join(QLatin1Char(' ')));
}

} // namespace ORStyles
