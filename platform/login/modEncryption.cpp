/*
 * Turns a password into the stored hexadecimal form and back, and reads the key and start value
 * this needs from the installation's settings. ScramblePassword is the whole path: settings
 * through FromInstallation and FromValues, then a check of the characters, then scramble by way of
 * EncryptDecrypt. In the stored form each pair depends on the pair before it, so both directions
 * walk the text from the left and carry the last stored value along. The one piece of shared state
 * is the path of the demo settings file, which has to be set before the settings are read to have
 * an effect.
 */
#include "modEncryption.h"

#include "platform/settings/InstallationSettings.h"

#include <QList>
#include <QSettings>

#include <array>

namespace modEncryption {

namespace {

// A static inside the function is built on the first call, so the path is usable however early it
// is asked for.
QString &demoSettingsFile()
{
    static QString file;
    return file;
}

// Windows-1252 codes 0x80 to 0x9F; the rest of the page is Latin-1. The five unassigned
// codes stand for the C1 controls of the same number.
constexpr std::array<char16_t, 32> High
        = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
           0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// 171 gives "AB" and 5 gives " 5". The fixed width of two is what lets unscramble cut the text by
// position.
QString pair(int value)
{
    // Right-aligned upper-case hexadecimal: a blank before a single digit.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char(' ')).toUpper();
}

// Reverse of pair: trimming turns " 5" into "5" before the number is read. Two blanks, or anything
// that is not a hexadecimal number from 0 to 255, gives nothing.
std::optional<int> readPair(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = digits.toInt(&ok, 16);
    if (!ok || v < 0 || v > 255)
        return std::nullopt;
    return v;
}

// The key's codes; empty when the key is empty or holds a character outside the page.
QList<quint8> codesOf(const QString &key)
{
    QList<quint8> codes;
    for (QChar c : key) {
        const auto code = AnsiCode(c);
        if (!code)
            return {};
        codes.append(*code);
    }
    return codes;
}

// Each code is added to the value stored before it, reduced, then XORed with the next key code.
// With start 10, key code 65 and the character "a" (97): 97 + 10 = 107, and 107 XOR 65 = 42, so
// the result is " A2A". An empty text gives the start pair alone, which differs from the "" of a
// failure.
QString scramble(const QString &key, const QString &text, quint8 start)
{
    const QList<quint8> keyCodes = codesOf(key);
    if (keyCodes.isEmpty())
        return QString();

    QString out = pair(start);
    int previous = start;
    qsizetype position = 0;
    for (QChar c : text) {
        const auto code = AnsiCode(c);
        if (!code)
            return QString();
        int v = (*code + previous) % 255; // 255, not 256: the stored form depends on it
        // Counts from 1 to the key's length and then starts over: with 13 key codes the 14th
        // character uses the first code again. unscramble must step in the same way.
        position = position % keyCodes.size() + 1;
        v ^= keyCodes.at(position - 1);
        out += pair(v);
        // The value after the XOR is carried on, because that is the one unscramble can read back
        // from the text.
        previous = v;
    }
    return out;
}

// Undoes scramble pair by pair, taking the start value from the first pair, so the caller need not
// know it. One unreadable pair rejects the whole text rather than giving part of it.
QString unscramble(const QString &key, const QString &text)
{
    const QList<quint8> keyCodes = codesOf(key);
    if (keyCodes.isEmpty() || text.size() < 2 || text.size() % 2 != 0)
        return QString();

    const auto first = readPair(text.left(2));
    if (!first)
        return QString();
    int previous = *first;
    QString out;
    qsizetype position = 0;
    for (qsizetype i = 2; i < text.size(); i += 2) {
        const auto v = readPair(text.mid(i, 2));
        if (!v)
            return QString();
        position = position % keyCodes.size() + 1;
        int c = keyCodes.at(position - 1) ^ *v;
        // Takes back the addition and its remainder by 255. Code 97 after 200 was stored as 297 %
        // 255 = 42 before the XOR; 42 is not above 200, so 255 + 42 - 200 gives 97 again.
        if (c <= previous)
            c = 255 + c - previous;
        else
            c = c - previous;
        out += AnsiChar(quint8(c & 0xFF));
        previous = *v;
    }
    return out;
}

} // namespace

std::optional<quint8> AnsiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return quint8(u);
    // The position in the table is the code's distance from 0x80: the euro sign stands first and
    // gives 0x80.
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == u)
            return quint8(0x80 + i);
    return std::nullopt;
}

QChar AnsiChar(quint8 code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(High[code - 0x80]);
    return QChar(char16_t(code));
}

// The mode is compared exactly, so "e" or "d" gives "". Unscrambling ignores start, since the text
// carries its own.
QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text, quint8 start)
{
    if (mode == QLatin1String("E"))
        return scramble(key, text, start);
    if (mode == QLatin1String("D"))
        return unscramble(key, text);
    return QString();
}

QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text)
{
    // Handled before the settings are read, so unscrambling works without a valid start value in
    // the installation.
    if (mode == QLatin1String("D"))
        return unscramble(key, text);
    if (mode != QLatin1String("E"))
        return QString();
    const PasswordScrambling s = PasswordScrambling::FromInstallation();
    if (!s.IsValid())
        return QString();
    return scramble(key, text, s.Start);
}

QString PasswordTextProblem(const QString &password)
{
    // The character itself is not named: it is part of the password.
    for (QChar c : password)
        if (!AnsiCode(c))
            return QStringLiteral("The password holds a character that cannot be used in a "
                                  "password. Use letters, digits and the usual symbols.");
    return QString();
}

// Blanks around either value are dropped before the check. On a problem the key may already be
// filled in and Start is still 0, so callers must look at IsValid before using them.
PasswordScrambling PasswordScrambling::FromValues(const QString &key, const QString &start)
{
    PasswordScrambling s;
    s.Key = key.trimmed();
    bool keyOk = s.Key.size() == 13;
    for (QChar c : s.Key)
        keyOk = keyOk && c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    if (!keyOk) {
        s.Problem = QStringLiteral("The installation setting Security/PasswordKey must be 13 "
                                   "upper-case letters. Please contact the IT Department.");
        return s;
    }
    bool ok = false;
    const int v = start.trimmed().toInt(&ok, 10);
    if (!ok || v < 0 || v > 255) {
        s.Problem = QStringLiteral("The installation setting Security/PasswordStart must be a "
                                   "whole number from 0 to 255. Please contact the IT Department.");
        return s;
    }
    s.Start = quint8(v);
    return s;
}

void SetDemoSettingsFile(const QString &iniPath)
{
    demoSettingsFile() = iniPath;
}

PasswordScrambling PasswordScrambling::FromInstallation()
{
    const QString keyName = QStringLiteral("Security/PasswordKey");
    const QString startName = QStringLiteral("Security/PasswordStart");
    const auto settings = settings::InstallationSettings::Load();
    QString key = settings.Value(keyName);
    QString start = settings.Value(startName);
    // Whether a setting is missing is decided by Contains, not by its text, so a value that is
    // present but wrong is reported by FromValues and not replaced by the demo one.
    bool haveKey = settings.Contains(keyName);
    bool haveStart = settings.Contains(startName);
    // Only the demo folder takes the demo values: a real installation never scrambles
    // with them by accident.
    if (!settings.NamesDatabase() && !demoSettingsFile().isEmpty()) {
        const QSettings demo(demoSettingsFile(), QSettings::IniFormat);
        if (!haveKey && demo.contains(keyName)) {
            key = demo.value(keyName).toString();
            haveKey = true;
        }
        if (!haveStart && demo.contains(startName)) {
            start = demo.value(startName).toString();
            haveStart = true;
        }
    }
    if (!haveKey || !haveStart) {
        PasswordScrambling s;
        // In the second message exactly one of the two is missing, so having the key means that
        // the start value is the one to name.
        s.Problem = !haveKey && !haveStart
                ? QStringLiteral("The installation settings Security/PasswordKey and "
                                 "Security/PasswordStart are not set. Please contact the IT "
                                 "Department.")
                : QStringLiteral("The installation setting %1 is not set. Please contact the "
                                 "IT Department.")
                          .arg(haveKey ? startName : keyName);
        return s;
    }
    return FromValues(key, start);
}

// A problem with the settings is reported ahead of one with the password. On success *problem is
// left untouched, so callers should go by the returned optional.
std::optional<QString> ScramblePassword(const QString &password, QString *problem)
{
    const PasswordScrambling s = PasswordScrambling::FromInstallation();
    QString why = s.Problem;
    if (why.isEmpty())
        why = PasswordTextProblem(password);
    if (!why.isEmpty()) {
        if (problem)
            *problem = why;
        return std::nullopt;
    }
    // Key and password have both passed their checks here, so the result holds at least the start
    // pair.
    return EncryptDecrypt(QStringLiteral("E"), s.Key, password, s.Start);
}

} // namespace modEncryption
