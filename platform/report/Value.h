#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

// Value types of parameter fields. The numbers are what callers compare
// (10 date, 16 date and time).
enum class ValueType {
    Integer = 6,
    Number = 7,
    Currency = 8,
    Boolean = 9,
    Date = 10,
    Text = 12,
    DateTime = 16,
};

// "text", "number", "currency", "integer", "boolean", "date", "datetime".
std::optional<ValueType> ValueTypeFromName(const QString &name);
QString ValueTypeName(ValueType type);

// Reads the date-and-time texts the program passes: "MM/dd/yyyy", "MM/dd/yyyy HH:mm",
// "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy 23:59:59.99", with or without AM/PM, one-digit
// months and days, and ISO "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]". Invalid when not a date.
QDateTime ParseDateTime(const QString &text);

// Converts a value to a parameter type. Date and time values, numbers and texts are
// read as the type asks; nothing when the value does not convert. A null value gives
// the type's empty value (empty text, 0, false, null for no date).
std::optional<QVariant> ConvertTo(const QVariant &value, ValueType type);

// The empty value of a type.
QVariant EmptyValue(ValueType type);

// Null, or a date that is not a date.
bool IsNullValue(const QVariant &v);

// Reading values in formulas. Text that is not a number reads as 0; null as 0 or "".
bool IsNumeric(const QVariant &v);
bool IsDateValue(const QVariant &v);
double ToNumber(const QVariant &v);
QString ToText(const QVariant &v);
bool ToBool(const QVariant &v);
QDateTime ToDateTime(const QVariant &v);

// Orders two values: numbers by value, dates by time, the rest as text. Null first.
int CompareValues(const QVariant &a, const QVariant &b);

// The decimal text of a number at 15 significant digits, as spreadsheets show it, and
// without an exponent: 99999999.99, not the binary noise 99999999.9899999946.
QString DecimalText(double value);

// Formats a number with a picture such as "###,###,##0.00", "#,##0", "0.00",
// "P #,##0.00", "0.0%" or "#,##0.00;(#,##0.00)"; halves round away from zero.
// An empty picture gives the number in its shortest plain form.
QString FormatNumber(double value, const QString &picture);

// Formats any value: numbers with FormatNumber, dates with Qt's date-format letters
// ("MM/dd/yyyy", "MMMM d, yyyy", "hh:mm AP"), Booleans as "True"/"False", texts as they are.
// Without a picture: dates as "MM/dd/yyyy" (with " hh:mm:ss AP" when the time is not midnight).
QString FormatValue(const QVariant &value, const QString &picture);

} // namespace report
