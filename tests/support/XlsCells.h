#pragma once

// What an exported .xls holds, read back by python3-xlrd (scripts/deps.sh installs it).

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

inline bool RunProgram(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline bool HaveXlrd()
{
    static const bool have = RunProgram(QStringLiteral("/usr/bin/python3"),
                                        {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    return have;
}

// The BIFF version (first line) and every cell's value of an .xls file; empty when xlrd
// cannot read it.
inline QStringList XlsCells(const QString &path)
{
    static const char *const script = "import sys, xlrd\n"
                                      "book = xlrd.open_workbook(sys.argv[1])\n"
                                      "print(book.biff_version)\n"
                                      "for s in book.sheets():\n"
                                      "    for r in range(s.nrows):\n"
                                      "        for c in s.row(r):\n"
                                      "            print(c.value)\n";
    QByteArray out;
    if (!RunProgram(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QLatin1String(script), path}, &out))
        return {};
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first sheet's rows as texts, cell by cell: a text as it is, a number in the forms
// a printout shows it ("19,906.50" and, when whole, "8" too, joined by "|"), a date as
// "MM/dd/yyyy"; empty when xlrd cannot read the file.
inline QList<QStringList> XlsRows(const QString &path)
{
    static const char *const script
            = "import sys, xlrd\n"
              "book = xlrd.open_workbook(sys.argv[1])\n"
              "s = book.sheet_by_index(0)\n"
              "for r in range(s.nrows):\n"
              "    out = []\n"
              "    for c in s.row(r):\n"
              "        if c.ctype == xlrd.XL_CELL_NUMBER:\n"
              "            t = '{:,.2f}'.format(c.value)\n"
              "            if c.value == int(c.value): t += '|' + str(int(c.value))\n"
              "        elif c.ctype == xlrd.XL_CELL_DATE:\n"
              "            t = xlrd.xldate_as_datetime(c.value, book.datemode).strftime('%m/%d/%Y')\n"
              "        else:\n"
              "            t = str(c.value)\n"
              "        out.append(t.replace('\\t', ' ').replace('\\n', ' '))\n"
              "    print('\\t'.join(out))\n";
    QByteArray out;
    if (!RunProgram(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QLatin1String(script), path}, &out))
        return {};
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

} // namespace testsupport
