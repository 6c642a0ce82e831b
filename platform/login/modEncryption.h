#pragma once

#include <QString>
#include <optional>

// The password scrambler of the suite. The password table holds passwords in this form
// and other programs of the suite read it, so the form must not change: a start pair,
// then one two-character upper-case hexadecimal pair per character, a value below 16
// written as a blank and one digit.
namespace modEncryption {

// Mode "E" scrambles text, mode "D" unscrambles a scrambled text, any other mode gives "".
// Characters travel as their Windows-1252 codes. "E" on a text holding a character
// without such a code, an empty key, or "D" on a text that is not a scrambled text also
// give "", which matches no stored password. The start value of "E" is the installation's
// (PasswordScrambling::FromInstallation); a start value that is not set up validly gives "".
QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text);
QString EncryptDecrypt(const QString &mode, const QString &key, const QString &text, quint8 start);

// The Windows-1252 code of a character, nothing for one outside that code page.
std::optional<quint8> AnsiCode(QChar c);
// The character of a Windows-1252 code (the five unassigned codes give the C1 controls
// of the same number, as Windows does).
QChar AnsiChar(quint8 code);

// Empty when every character of the password can be scrambled; otherwise a message
// for the user, which does not show the character (it is part of the password).
QString PasswordTextProblem(const QString &password);

// The installation's key and start value ("Security/PasswordKey", 13 upper-case
// letters, and "Security/PasswordStart", a whole number from 0 to 255). They must equal
// those with which the suite stores passwords. An installation file that names a
// database must hold both; without such a file (the program's own demo folder) a value
// it lacks comes from the demo settings file (SetDemoSettingsFile).
struct PasswordScrambling
{
    QString Key;
    quint8 Start = 0;
    QString Problem; // empty when both settings are valid; else a message naming the setting

    bool IsValid() const { return Problem.isEmpty(); }

    static PasswordScrambling FromInstallation();
    static PasswordScrambling FromValues(const QString &key, const QString &start);
};

// The INI file (a [Security] section) with the values the demo data were scrambled
// with; the program sets it at start-up. Empty: none.
void SetDemoSettingsFile(const QString &iniPath);

// Scrambles a typed password with the installation's key and start value (mode "E").
// Nothing when the settings are invalid or the password cannot be scrambled; *problem
// then holds the message for the user.
std::optional<QString> ScramblePassword(const QString &password, QString *problem = nullptr);

} // namespace modEncryption
