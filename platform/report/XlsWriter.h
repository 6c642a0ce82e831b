#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace report {

// A small writer of Excel 8.0 (BIFF8) workbooks: a compound-file container holding a
// "Workbook" stream with shared strings, numbers, dates, bold text and column widths.
class XlsWriter
{
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // Adds a sheet and returns its number; names are cut to 31 characters.
    int AddSheet(const QString &name);
    int SheetCount() const { return int(m_sheets.size()); }

    void SetText(int sheet, int row, int column, const QString &text, bool bold = false);
    // `format` is an Excel number format ("#,##0.00"); empty for General.
    void SetNumber(int sheet, int row, int column, double value, const QString &format = QString(),
                   bool bold = false);
    // `format` is an Excel date format ("mm/dd/yyyy"); empty for "mm/dd/yyyy", with the
    // time when the value has one.
    void SetDate(int sheet, int row, int column, const QDateTime &value,
                 const QString &format = QString());
    // Width in characters of the default font.
    void SetColumnWidth(int sheet, int column, double characters);

    QByteArray Save() const;

    // Excel's day number of a date and time (1900 date system).
    static double SerialDate(const QDateTime &value);
    // A date picture with Qt's letters ("MM/dd/yyyy hh:mm AP") in Excel's ("mm/dd/yyyy hh:mm
    // AM/PM").
    static QString ExcelDateFormat(const QString &qtFormat);

private:
    struct Cell
    {
        enum Kind { Text, Number } kind = Text;
        QString text;
        double number = 0;
        int style = 0; // index into m_styles
    };
    struct Style
    {
        QString format;
        bool bold = false;
        bool operator==(const Style &o) const { return format == o.format && bold == o.bold; }
    };
    struct Sheet
    {
        QString name;
        QMap<quint32, Cell> cells; // key: row << 8 | column, so cells come in row order
        QMap<int, double> widths;
    };

    void put(int sheet, int row, int column, Cell cell);
    int style(const QString &format, bool bold);

    QList<Sheet> m_sheets;
    QList<Style> m_styles {Style()};
};

} // namespace report
