#pragma once

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The text forms in which the program's values travel to the server and into the
// run-time state. All of them use one fixed locale (month/day/year, "." as the decimal
// point, no grouping, English AM/PM) whatever the machine's locale is, so that a text
// written on one workstation reads back the same on every other.
namespace db {

// Numbers ------------------------------------------------------------------------------

// "0.00": two decimals, no grouping, halves away from zero.
QString AmountText(double value);
QString AmountText(Currency value);

// "0": a whole number, halves away from zero.
QString CounterText(double value);
QString CounterText(Currency value);

// A Double's own text: up to 15 significant digits, no grouping, no trailing zeros;
// "1E+15" and "1E-05" style below 1E-4 and from 1E+15 on.
QString PlainText(double value);
// A Currency's exact text ("12.5", "-3", "0.0001").
QString PlainText(Currency value);
// A Single's own text: as PlainText, with 7 significant digits.
QString PlainSingleText(float value);

// An integer's decimal text.
QString IntegerText(qint64 value);

// "###,###,##0.00": grouped thousands, two decimals, halves away from zero.
QString DisplayText(double value);
QString DisplayText(Currency value);

// Dates ----------------------------------------------------------------------------------
// An invalid date gives empty text. The text overloads read the text with ParseDateText
// and give it back unchanged when it is not a date.

// "MM/dd/yyyy"
QString DateText(const QDate &date);
QString DateText(const QDateTime &dateTime);
QString DateText(const QString &text);

// "MM/dd/yyyy hh:mmAM" (12-hour clock, no blank before AM/PM)
QString DateTimeText(const QDateTime &dateTime);
QString DateTimeText(const QString &text);

// The general date text: "M/d/yyyy" at midnight, else "M/d/yyyy h:mm:ss AM".
QString GeneralDateText(const QDate &date);
QString GeneralDateText(const QDateTime &dateTime);
QString GeneralDateText(const QString &text);

// The workstation's date-and-time form (ServerDate): always "M/d/yyyy h:mm:ss AM".
QString RegionalDateTimeText(const QDateTime &dateTime);

// Reads every date text the program writes or receives: "M/d/yyyy" or "MM/dd/yyyy",
// optionally followed by "h:mm[:ss] AM/PM" (blank before AM/PM optional) or by a 24-hour
// "HH:mm[:ss]"; and the ISO form "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" ("T" also allowed) in
// which the embedded database stores dates. Local time. Nothing for anything else,
// including dates that do not exist.
std::optional<QDateTime> ParseDateText(const QString &text);

// Reads a number as a user types it: an optional sign, digits with thousands separators
// (",") and an optional decimal part and exponent, blanks around it allowed ("1,234.50",
// " -2 ", ".5", "1e3"). Nothing for anything else and for values beyond a double.
std::optional<double> ParseNumberText(const QString &text);

// Truth values and texts -------------------------------------------------------------------

// "True" / "False"
QString BoolText(bool value);
// "1" / "0"
QString BoolDigit(bool value);

// Every apostrophe becomes a backtick.
QString Ticked(const QString &text);

// Without leading and trailing blanks; tabs and line breaks stay.
QString TrimBlanks(const QString &text);

} // namespace db
