/*
 * Exports and prints small reports, then checks the results from outside: spreadsheets through a
 * Python script, RTF through unrtf, PDF through the poppler tools, and plain text byte by byte or
 * line by line. Reports come from stored definitions or from XML written in the test, and get
 * their rows through SetData, so no database is involved. Checks that need an outside tool are
 * skipped where it is not installed. init gives each test a new folder, but the print target in
 * the environment, the print setting and the print queues belong to the whole process, so a test
 * that changes them has to put them back.
 */
#include "ReportTestUtil.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PrintQueue.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportReader.h"
#include "platform/report/XlsWriter.h"
#include "platform/ui/testing/UiScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reporttest;

namespace {

// True only when the program starts within 10 seconds, ends within 240 and exits normally with
// code 0. The output is handed over before the exit code is judged, so out can be filled although
// the result is false.
bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(240000))
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A Python that has xlrd, Debian's reader of .xls files; empty when none.
QString xlrdPython()
{
    // Being static, the search runs once for the whole test program. A candidate counts only if it
    // can import xlrd, not merely because it starts.
    static const QString found = [] {
        for (const QString &candidate :
             {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            if (run(candidate, {QStringLiteral("-c"), QStringLiteral("import xlrd")}))
                return candidate;
        }
        return QString();
    }();
    return found;
}

// Gives the sheets of the file, each an object with "rows" and "widths". A cell is a pair of type
// and value, where type 2 is a number and 3 a date. When the script fails or prints no valid JSON
// the array is empty, and the checks on its contents then fail.
QJsonArray readXls(const QString &path)
{
    QByteArray out;
    if (!run(xlrdPython(), {QStringLiteral(REPORT_TEST_SCRIPTS "/xls_dump.py"), path}, &out))
        return {};
    return QJsonDocument::fromJson(out).array();
}

// Turns a row into comparable texts. Numbers get two decimals whatever their format in the sheet,
// so 601.5 reads "601.50"; other cells keep their value as it is.
QStringList rowTexts(const QJsonArray &row)
{
    QStringList out;
    for (const QJsonValue &cell : row) {
        const QJsonArray c = cell.toArray();
        out.append(c.at(0).toInt() == 2 ? QString::number(c.at(1).toDouble(), 'f', 2)
                                        : c.at(1).toVariant().toString());
    }
    return out;
}

// A line of the text export: each text at its column.
QString textLine(const QList<QPair<int, QString>> &parts)
{
    // Columns count from 0. A part is padded up to its column: "ACCOUNT" at 0 followed by "AMOUNT"
    // at 36 gets 29 blanks between. A part whose column is already passed is simply appended, so
    // parts must be listed from left to right.
    QString line;
    for (const auto &p : parts) {
        if (line.size() < p.first)
            line += QString(p.first - line.size(), QLatin1Char(' '));
        line += p.second;
    }
    return line;
}

} // namespace

class tst_reportexport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row, so no file is left
    // over from the run before.
    void init();
    void everyFormatWritesAndOverwrites_data();
    void everyFormatWritesAndOverwrites();
    void spreadsheetTable();
    void spreadsheetLayout();
    void spreadsheetStringsAndSize();
    void plainTextColumns();
    void plainTextPageHeadersOnce();
    void richText();
    void printToPdf();
    void exportErrors();
    void textFieldsKeepTheirWidth();
    void columnsFitTheirValues();
    void printDialogKeepsThePaper();
    void printerChoice_data();
    void printerChoice();
    void refusedPrintJob();
    void queueThatRefusesJobs();
    void wideNumbersInTheTextExport();
    void tableCaptionsUnderAWideTitle();

private:
    // With the default 7 rows and 3 per department there are three departments, the last with a
    // single row. The totals expected in the tests fit amounts of 100.25 times the row number:
    // 100.25 * (1 + 2 + 3) = 601.50 for the first department and 100.25 * 28 = 2,807.00 for all.
    std::shared_ptr<Report> sample(int rows = 7, int perDept = 3)
    {
        auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
        r->SetData(samplePayments(rows, perDept));
        r->SetTitle(QStringLiteral("Main Hospital"));
        r->SetSubject(QStringLiteral("1 Main Street"));
        return r;
    }
    std::shared_ptr<Report> bank(int rows)
    {
        auto r = Report::Open(dataPath(QStringLiteral("Bank.rpt")));
        DataSet d;
        d.columns = {QStringLiteral("Account"), QStringLiteral("Name"), QStringLiteral("Amount")};
        // Account numbers are padded with zeros to ten digits, so the first is "0001234567".
        // Amounts rise by one from 1,500.50, which makes 4,504.50 for three rows.
        for (int i = 0; i < rows; ++i)
            d.rows.append({QStringLiteral("%1").arg(1234567 + i, 10, 10, QLatin1Char('0')),
                           QStringLiteral("DR. DOCTOR %1").arg(i + 1), 1500.5 + i});
        r->SetData(d);
        DataSet banks;
        banks.columns = {QStringLiteral("Bank")};
        banks.rows = {{QStringLiteral("ONE")}, {QStringLiteral("TWO")}};
        // The subreport takes its rows separately; the main report's data does not reach it here.
        r->OpenSubreport(QStringLiteral("Banks"))->SetData(banks);
        r->SetParameterValue(QStringLiteral("@BATCH"), QStringLiteral("2027031"));
        return r;
    }
    // Sets all the options it uses on every call, so one report can be exported repeatedly in
    // different ways. The path comes back from the options rather than from the argument, so it is
    // the name the report holds after the export.
    QString exportTo(Report &r, int format, const QString &name, bool once = false)
    {
        r.ExportOptions().FormatType = format;
        r.ExportOptions().DestinationType = ExportDestination::DiskFile;
        r.ExportOptions().DiskFileName = m_dir->filePath(name);
        r.ExportOptions().PageHeadersOnce = once;
        r.Export(false);
        return r.ExportOptions().DiskFileName;
    }

    // Names beside amounts, in fields narrower than some values.
    static std::shared_ptr<Report> columns()
    {
        auto r = std::make_shared<Report>(
                ReadReportText(R"(<report name="Cut" font="Arial" font-size="9">
            <page text-char-width="6pt" text-line-height="12pt"/>
            <detail height="12pt">
              <text width="60pt" field="Name"/>
              <text x="60pt" width="48pt" align="right" field="Amount" format="#,##0.00"/>
              <text x="108pt" width="30pt" field="Note"/>
            </detail></report>)",
                               QStringLiteral("Cut.rpt")));
        DataSet d;
        d.columns = {QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Note")};
        // Each row tries one thing: a name longer than its field with no note, an amount wider
        // than its field with a note directly behind it, and an empty name with a note that is too
        // long.
        d.rows = {{QStringLiteral("DR. JUAN DELA CRUZ"), 50.0, QString()},
                  {QStringLiteral("ANA"), 203700279.505, QStringLiteral("OK")},
                  {QString(), 0.5, QStringLiteral("NOTE LONGER")}};
        r->SetData(d);
        return r;
    }

    // Replacing the pointer in init deletes the previous folder together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_reportexport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_reportexport::everyFormatWritesAndOverwrites_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("magic");
    // The three spreadsheet formats must all begin with these same eight bytes, the older number
    // 21 included.
    const QByteArray cfb("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QTest::newRow("29 Excel 8.0") << 29 << cfb;
    QTest::newRow("30 Excel 8.0 table") << 30 << cfb;
    QTest::newRow("21 older spreadsheet") << 21 << cfb;
    QTest::newRow("4 RTF") << 4 << QByteArray("{\\rtf1");
    QTest::newRow("8 text") << 8 << QByteArray("Main Hospital");
}

void tst_reportexport::everyFormatWritesAndOverwrites()
{
    QFETCH(int, format);
    QFETCH(QByteArray, magic);
    const QString path = m_dir->filePath(QStringLiteral("Cashier Report 03052027.out"));
    {
        // The old content is longer than what some formats write. If an export did not cut the
        // file first, a tail of x would be left behind the new content. The inner block closes the
        // file before the export opens it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    auto r = sample();
    exportTo(*r, format, QStringLiteral("Cashier Report 03052027.out"));
    exportTo(*r, format,
             QStringLiteral("Cashier Report 03052027.out")); // again, on the same object
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // Trimming lets the title of the text export stand at any indentation.
    QVERIFY2(content.trimmed().startsWith(magic), content.left(40).constData());
    // No run of 64 x may survive from the old file.
    QVERIFY(!content.contains(QByteArray(64, 'x')));
}

void tst_reportexport::spreadsheetTable()
{
    if (xlrdPython().isEmpty())
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    auto r = sample();
    // The table format has a caption row and one row per detail, without title, group lines or
    // totals.
    const QJsonArray sheets
            = readXls(exportTo(*r, ExportFormat::Excel8Tabular, QStringLiteral("table.xls")));
    QCOMPARE(sheets.size(), 1);
    const QJsonArray rows = sheets.at(0).toObject().value(QLatin1String("rows")).toArray();
    QCOMPARE(rows.size(), 8); // header and seven details
    QCOMPARE(rowTexts(rows.at(0).toArray()), QStringList({"OR Number", "Date", "Payor", "Amount"}));
    const QJsonArray first = rows.at(1).toArray();
    QCOMPARE(first.at(0).toArray().at(1).toString(), QStringLiteral("OR0000001"));
    // The type matters as much as the value: a date written as text would look alike but could not
    // be sorted or calculated with.
    QCOMPARE(first.at(1).toArray().at(0).toInt(), 3); // a date cell
    QCOMPARE(first.at(1).toArray().at(1).toString(), QStringLiteral("2027-03-05 09:30:00"));
    QCOMPARE(first.at(3).toArray().at(0).toInt(), 2); // a number
    QCOMPARE(first.at(3).toArray().at(1).toDouble(), 100.25);
}

void tst_reportexport::spreadsheetLayout()
{
    if (xlrdPython().isEmpty())
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    // The older format number has to give the same layout, so both run through the same checks.
    for (int format : {ExportFormat::Excel8, ExportFormat::Excel5}) {
        auto r = sample();
        const QJsonArray sheets
                = readXls(exportTo(*r, format, QStringLiteral("layout%1.xls").arg(format)));
        QCOMPARE(sheets.size(), 1);
        const QJsonArray rows = sheets.at(0).toObject().value(QLatin1String("rows")).toArray();
        QStringList lines;
        for (const QJsonValue &row : rows) {
            QStringList cells = rowTexts(row.toArray());
            // Empty cells are dropped, so a line is compared by its texts and their order and not
            // by the sheet columns they landed in. A total becomes "Total for D000 (3)|601.50".
            cells.removeAll(QString());
            lines.append(cells.join(QLatin1Char('|')));
        }
        QCOMPARE(lines.value(0), QStringLiteral("Main Hospital"));
        QVERIFY2(lines.contains(QLatin1String("OR Number|Date|Payor|Amount")),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QLatin1String("Department: D001")));
        QVERIFY(lines.contains(QLatin1String("Total for D000 (3)|601.50")));
        QVERIFY(lines.contains(QLatin1String("Grand Total|2807.00")));
        // The amounts of one column share one column of the sheet.
        int amountColumn = -1;
        for (const QJsonValue &row : rows) {
            const QJsonArray cells = row.toArray();
            for (int c = 0; c < cells.size(); ++c) {
                if (cells.at(c).toArray().at(0).toInt() == 2) {
                    // The first number fixes the column and each later one must match it, whether
                    // it comes from a detail, a group total or the grand total.
                    QVERIFY(amountColumn < 0 || amountColumn == c);
                    amountColumn = c;
                }
            }
        }
        // Fails when no number was found at all, since the start value is -1, and also when the
        // numbers landed in the first column.
        QVERIFY(amountColumn > 0);
    }
}

void tst_reportexport::spreadsheetStringsAndSize()
{
    if (xlrdPython().isEmpty())
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    // Enough strings to run the string table over many records, one string longer
    // than a record, texts outside Latin-1, and enough cells for a large container.
    XlsWriter xls;
    const int sheet = xls.AddSheet(QStringLiteral("Data"));
    // 18,003 characters, with the three that Latin-1 cannot fully hold in the middle, so the
    // change of character width falls inside a string that has to be split.
    const QString longText = QString(9000, QLatin1Char('a')) + QStringLiteral("Ñ日本")
            + QString(9000, QLatin1Char('b'));
    xls.SetText(sheet, 0, 0, longText);
    xls.SetText(sheet, 0, 1, QStringLiteral("Niño"), true);
    const int rows = 62000;
    for (int r = 1; r < rows; ++r) {
        // The remainder makes 3,000 different names that recur about twenty times each, so the
        // string table is both long and referred to repeatedly.
        xls.SetText(sheet, r, 0, QStringLiteral("Payor %1 – Ñ").arg(r % 3000));
        // Seven number cells in each of 61,999 rows, well over 400,000, give the file its size.
        for (int c = 1; c < 8; ++c)
            xls.SetNumber(sheet, r, c, r * 10 + c + 0.25, QStringLiteral("#,##0.00"));
    }
    // One row below the loop's last, which is why rows + 1 rows are expected. One second before
    // midnight shows whether the fraction of the day survives without rounding into the next date.
    xls.SetDate(sheet, rows, 0, QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59)));
    const QByteArray bytes = xls.Save();
    // The limit is 7,143,424 bytes. A smaller file would pass the later checks without ever using
    // the longer list.
    QVERIFY(bytes.size() > 109 * 128 * 512); // past the header's own FAT list
    const QString path = m_dir->filePath(QStringLiteral("big.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed here because another process reads the file next and must find all of it written.
    f.close();
    const QJsonArray data = readXls(path).at(0).toObject().value(QLatin1String("rows")).toArray();
    QCOMPARE(data.size(), rows + 1);
    QCOMPARE(data.at(0).toArray().at(0).toArray().at(1).toString(), longText);
    QCOMPARE(data.at(0).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Niño"));
    QCOMPARE(data.at(2999).toArray().at(0).toArray().at(1).toString(),
             QStringLiteral("Payor 2999 – Ñ"));
    // The last row of the loop: 61999 * 10 + 7 + 0.25.
    QCOMPARE(data.at(61999).toArray().at(7).toArray().at(1).toDouble(), 619997.25);
    QCOMPARE(data.at(rows).toArray().at(0).toArray().at(1).toString(),
             QStringLiteral("2027-12-31 23:59:59"));
}

void tst_reportexport::plainTextColumns()
{
    auto r = bank(3);
    QFile f(exportTo(*r, ExportFormat::Text, QStringLiteral("PerDoctorsReport_UB10182021.txt"),
                     true));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // Amounts share their right edge: "AMOUNT" at 36 and "1,500.50" at 34 both end before column
    // 42. "NAME" is put over the blanks at 36 - 25 = 11, where the names start. The empty last
    // entry comes from the line break that ends the file.
    const QStringList expected {
            QStringLiteral("DOCTORS PAYMENT 2027031"),
            textLine({{0, "ACCOUNT"}, {36, "AMOUNT"}}).replace(36 - 25, 4, QStringLiteral("NAME")),
            textLine({{0, "0001234567"}, {11, "DR. DOCTOR 1"}, {34, "1,500.50"}}),
            textLine({{0, "0001234568"}, {11, "DR. DOCTOR 2"}, {34, "1,501.50"}}),
            textLine({{0, "0001234569"}, {11, "DR. DOCTOR 3"}, {34, "1,502.50"}}),
            textLine({{11, "TOTAL"}, {34, "4,504.50"}}),
            textLine({{2, "BANK ONE"}}),
            textLine({{2, "BANK TWO"}}),
            QStringLiteral("END"),
            QString(),
    };
    QCOMPARE(lines, expected);
}

void tst_reportexport::plainTextPageHeadersOnce()
{
    auto r = bank(80);
    // Both ways of exporting use the same report and the same file, so the second must neither
    // keep the option nor the text of the first. A file that cannot be opened gives an empty
    // string, which the counts below reject.
    auto read = [&](bool once) {
        QFile f(exportTo(*r, ExportFormat::Text, QStringLiteral("bank.txt"), once));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    const QString paged = read(false);
    const QString once = read(true);
    // 80 rows take two pages, so there is one form feed between them, and the heading is printed
    // twice.
    QCOMPARE(paged.count(QLatin1Char('\f')), 1);
    QCOMPARE(paged.count(QLatin1String("DOCTORS PAYMENT")), 2);
    QCOMPARE(once.count(QLatin1Char('\f')), 0);
    QCOMPARE(once.count(QLatin1String("DOCTORS PAYMENT")), 1);
    QVERIFY(once.endsWith(QLatin1String("BANK TWO\r\nEND\r\n")));
    // Leaving out the repeated headings must not lose a detail line at the page break.
    QCOMPARE(once.count(QLatin1String("DR. DOCTOR")), 80);
    QCOMPARE(read(true), once); // the same every time
}

void tst_reportexport::richText()
{
    auto r = sample();
    // The export comes before the search for unrtf, so a failing export shows even where the
    // converter is missing.
    const QString path = exportTo(*r, ExportFormat::RichText, QStringLiteral("report.rtf"));
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed (scripts/deps.sh installs it)");
    QByteArray out;
    QVERIFY(run(unrtf, {QStringLiteral("--text"), path}, &out));
    const QString text = QString::fromUtf8(out);
    const QStringList wanted {
            "Main Hospital", "1 Main Street",      "Department: D000", "OR0000001",
            "100.25",        "Total for D000 (3)", "601.50",           "Grand Total",
            "2,807.00",      "Prepared by nobody"};
    int at = 0;
    for (const QString &w : wanted) {
        // Each search starts where the last text was found, so the texts must appear in the order
        // of the list. "601.50", for example, has to come after the caption of its total.
        const int i = int(text.indexOf(w, at));
        QVERIFY2(i >= 0, qPrintable(w + QStringLiteral(" missing or out of order in:\n") + text));
        at = i;
    }
}

void tst_reportexport::printToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils is not installed (scripts/deps.sh installs it)");
    // A folder as the target: printing picks a new file name in it for each job.
    qputenv("CASHIER_PRINT_TO_PDF", m_dir->path().toUtf8());
    // Three departments of 50 rows give a report of several pages, with a grand total of 100.25 *
    // 11,325 = 1,135,331.25.
    auto r = sample(150, 50);
    QVERIFY(r->PrintOut(false));
    const QString first = LastPrintedPdf();
    QVERIFY(first.startsWith(m_dir->path()));
    QVERIFY(first.endsWith(QLatin1String(".pdf")));
    QByteArray out;
    QVERIFY(run(pdftotext, {QStringLiteral("-layout"), first, QStringLiteral("-")}, &out));
    const QString text = QString::fromUtf8(out);
    const int pages = int(r->Render().pages.size());
    QVERIFY2(text.contains(QLatin1String("Main Hospital")), qPrintable(text.left(500)));
    QVERIFY(text.contains(QLatin1String("Department: D000")));
    // Both places take the same number, so this looks for the footer of the last page, and the
    // count of pages must agree with the rendering.
    QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    QVERIFY(text.contains(QLatin1String("Grand Total")));
    QVERIFY(text.contains(QLatin1String("1,135,331.25")));

    // Two copies, each all pages, in a file of their own.
    QVERIFY(r->PrintOut(false, 2));
    // The second job must not write over the first.
    QVERIFY(LastPrintedPdf() != first);
    QVERIFY(run(pdfinfo, {LastPrintedPdf()}, &out));
    const QString info = QString::fromUtf8(out);
    // Takes what stands between "Pages:" and the end of that line in the output of pdfinfo.
    const QString pagesLine
            = info.section(QLatin1String("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    QCOMPARE(pagesLine.toInt(), pages * 2);

    // A file name: written over each time.
    const QString file = m_dir->filePath(QStringLiteral("receipt.pdf"));
    // A target that names a file is used as it is, so two jobs leave one file.
    qputenv("CASHIER_PRINT_TO_PDF", file.toUtf8());
    QVERIFY(r->PrintOut(false));
    QVERIFY(r->PrintOut(false));
    QCOMPARE(LastPrintedPdf(), file);
    // The environment goes before the setting, so it has to be cleared for the setting to count.
    qunsetenv("CASHIER_PRINT_TO_PDF");

    // The installation setting does the same when the environment says nothing.
    const QString viaSetting = m_dir->filePath(QStringLiteral("setting/slip.pdf"));
    SetPrintToPdfSetting([viaSetting] { return viaSetting; });
    QVERIFY(r->PrintOut(false));
    QCOMPARE(LastPrintedPdf(), viaSetting);
    QVERIFY(QFile::exists(viaSetting));
    // The setting holds for the whole process; left in place it would send later jobs to this
    // file.
    SetPrintToPdfSetting(nullptr);

    // Without a printer and without PDF, printing says so.
    if (PrinterFor(*r).isEmpty()) {
        try {
            r->PrintOut(false);
            QFAIL("printing without a printer succeeded");
        } catch (const ReportError &e) {
            QCOMPARE(e.Number(), errors::Print);
            QVERIFY(e.Description().contains(QLatin1String("Sample.rpt")));
        }
    }
}

void tst_reportexport::exportErrors()
{
    auto r = sample();
    // No export format here has this number, and it must be refused, not replaced by another
    // format. Each step then mends the option before it, so only one thing is wrong at a time.
    r->ExportOptions().FormatType = 31;
    r->ExportOptions().DiskFileName = m_dir->filePath(QStringLiteral("x.pdf"));
    QVERIFY_THROWS_EXCEPTION(ReportError, r->Export());
    r->ExportOptions().FormatType = ExportFormat::Excel8;
    r->ExportOptions().DestinationType = 2;
    QVERIFY_THROWS_EXCEPTION(ReportError, r->Export());
    r->ExportOptions().DestinationType = ExportDestination::DiskFile;
    // Unlike printing to a PDF, an export does not create missing folders. The error has to name
    // the file.
    r->ExportOptions().DiskFileName = m_dir->filePath(QStringLiteral("no/such/folder/x.xls"));
    try {
        r->Export();
        QFAIL("an export into a missing folder succeeded");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::Export);
        QVERIFY(e.Description().contains(QLatin1String("x.xls")));
    }
}

void tst_reportexport::textFieldsKeepTheirWidth()
{
    auto r = columns();
    QFile f(exportTo(*r, ExportFormat::Text, QStringLiteral("cut.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Texts cut to their fields, nothing for an empty value, numbers whole.
    // The amount "203,700,279.51" needs 14 cells and a blank of its 48pt: the cell narrows
    // to 48/15pt for the whole file, the name then has 19 cells and the note 9.
    QCOMPARE(f.readAll(),
             QByteArray("DR. JUAN DELA CRUZ           50.00\r\n"
                        "ANA                 203,700,279.51OK\r\n"
                        "                              0.50NOTE LONG\r\n"));

    // RTF: every paragraph at the report's size, each value cut to its own box.
    const QString rtfPath = exportTo(*r, ExportFormat::RichText, QStringLiteral("cut.rtf"));
    QFile rtf(rtfPath);
    QVERIFY(rtf.open(QIODevice::ReadOnly));
    const QString code = QString::fromLatin1(rtf.readAll());
    // RTF gives sizes in half points, so 9pt is 18. Three detail lines make three paragraphs, and
    // the second count shows that no other paragraph starts without the size.
    QCOMPARE(code.count(QLatin1String("\\pard\\plain\\fs18\\")), 3);
    QCOMPARE(code.count(QLatin1String("\\pard")), 3);
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed (scripts/deps.sh installs it)");
    QByteArray out;
    QVERIFY(run(unrtf, {QStringLiteral("--text"), rtfPath}, &out));
    const QString text = QString::fromUtf8(out);
    // Here the name is cut to its 60pt box, whereas the narrower cells of the text export had room
    // for all of it.
    QVERIFY2(text.contains(QLatin1String("DR. JUAN")) && !text.contains(QLatin1String("CRUZ")),
             qPrintable(text));
    QVERIFY(text.contains(QLatin1String("203,700,279.51")));
    QVERIFY(text.contains(QLatin1String("50.00")));
}

void tst_reportexport::columnsFitTheirValues()
{
    if (xlrdPython().isEmpty())
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    auto r = columns();
    // The amount's box is 48pt, "203,700,279.51" needs 14 digits of Arial 10.
    for (int format : {ExportFormat::Excel8, ExportFormat::Excel8Tabular}) {
        // The amount is the second column in both formats, hence the key "1".
        const QJsonObject sheet
                = readXls(exportTo(*r, format, QStringLiteral("cols%1.xls").arg(format)))
                          .at(0)
                          .toObject();
        const QJsonObject widths = sheet.value(QLatin1String("widths")).toObject();
        // Widths count in 1/256 of a character, so 14 characters are 3,584. In a narrower column a
        // spreadsheet shows a number as a row of # signs.
        QVERIFY2(widths.value(QLatin1String("1")).toInt() >= 14 * 256,
                 qPrintable(QString::fromUtf8(QJsonDocument(widths).toJson())));
    }
}

void tst_reportexport::printDialogKeepsThePaper()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("poppler-utils is not installed (scripts/deps.sh installs it)");
    // The paper is wider than high and also marked as landscape, so turning it once too often
    // would show in the page size.
    auto r = std::make_shared<Report>(ReadReportText(R"(<report name="Slip">
        <page size="custom" width="8.5in" height="5.5in" orientation="landscape"/>
        <detail><text width="200pt">Received from</text></detail></report>)",
                                                     QStringLiteral("Slip.rpt")));
    const QString pdf = m_dir->filePath(QStringLiteral("dialog.pdf"));
    ui::testing::UiScript script;
    // Must be set up before PrintOut, which opens the dialog and returns only after it is dealt
    // with.
    script.ExpectDialog(QString(), [pdf](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        QVERIFY(print);
        print->accept();
        // What the dialog leaves: the printer's own default paper.
        print->printer()->setPageSize(QPageSize(QPageSize::A4));
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
    });
    QVERIFY(r->PrintOut(true));
    // Without this a print that never opened the dialog could go unnoticed.
    QVERIFY(script.Done());
    QByteArray out;
    QVERIFY(run(pdfinfo, {pdf}, &out));
    // 8.5 by 5.5 inches at 72 points each; A4 would give about 595 x 842.
    QVERIFY2(QString::fromUtf8(out).contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+612 x 396 pts"))),
             out.constData());
}

void tst_reportexport::printerChoice_data()
{
    QTest::addColumn<QString>("reportPrinter");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("systemDefault");
    QTest::addColumn<QString>("chosen");
    // "Receipts" comes first in the list, which matters for the case without a default.
    const QStringList two {QStringLiteral("Receipts"), QStringLiteral("Office")};
    // The report's printer wins although the setting and the default name another one that is
    // installed too.
    QTest::newRow("the report's") << "Office"
                                  << "Receipts" << two << "Receipts"
                                  << "Office";
    // A printer that is not installed is passed over, here the report's and in the next row the
    // setting's.
    QTest::newRow("the installation's") << "Gone"
                                        << "Office" << two << "Receipts"
                                        << "Office";
    QTest::newRow("the system default") << ""
                                        << "Gone" << two << "Receipts"
                                        << "Receipts";
    QTest::newRow("no default: the first") << ""
                                           << "" << two << ""
                                           << "Receipts";
    // With nothing installed the answer is empty, even though the report names a printer.
    QTest::newRow("none installed") << "Office"
                                    << "" << QStringList() << ""
                                    << "";
}

void tst_reportexport::printerChoice()
{
    QFETCH(QString, reportPrinter);
    QFETCH(QString, setting);
    QFETCH(QStringList, installed);
    QFETCH(QString, systemDefault);
    QFETCH(QString, chosen);
    // Everything the choice depends on is passed in, so the printers of the test machine play no
    // part.
    QCOMPARE(ChoosePrinter(reportPrinter, setting, installed, systemDefault), chosen);
}

namespace {

// A printer whose queue takes the pages and then refuses the job, as a CUPS queue does
// when it rejects the file.
class RefusingEngine final : public QPaintEngine
{
public:
    bool begin(QPaintDevice *) override { return true; }
    // The one failure: begin accepts the job and drawing does nothing, so the refusal can be
    // noticed only if the result of ending the job is checked.
    bool end() override { return false; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawTextItem(const QPointF &, const QTextItem &) override { }
    Type type() const override { return QPaintEngine::User; }
};

class RefusingPrinter final : public QPrinter
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }

private:
    // Mutable because paintEngine is const and yet has to hand out a pointer that allows changes.
    mutable RefusingEngine m_engine;
};

} // namespace

void tst_reportexport::refusedPrintJob()
{
    auto r = columns();
    RefusingPrinter printer;
    printer.setPrinterName(QStringLiteral("Receipts"));
    // Rendered outside the try block, so an error in the report cannot pass for a refused print.
    const Document doc = r->Render();
    try {
        PrintDocument(printer, doc, 1);
        QFAIL("a refused print job passed as printed");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::Print);
        QVERIFY2(e.Description().contains(QLatin1String("did not take the print job")),
                 qPrintable(e.Description()));
    }
}

namespace {

// The print system as a test gives it: one queue, which may refuse jobs.
class StandInQueues final : public PrintQueue
{
public:
    // Why the queue takes no jobs; a test fills it in to have them refused.
    QString refusal;
    QString missing;
    // Logs each question in order, and is mutable because the questions are const methods.
    mutable QStringList asked;
    QStringList Printers() const override { return {QStringLiteral("Receipts")}; }
    QString DefaultPrinter() const override { return QStringLiteral("Receipts"); }
    QString Refusal(const QString &queue) const override
    {
        asked << QStringLiteral("refusal ") + queue;
        return refusal;
    }
    int JobMark(const QString &queue) const override
    {
        asked << QStringLiteral("mark ") + queue;
        // A fixed mark that can be recognised: if it is passed on to MissingJob, the log reads
        // "job Receipts after 41".
        return 41;
    }
    QString MissingJob(const QString &queue, int mark) const override
    {
        asked << QStringLiteral("job %1 after %2").arg(queue).arg(mark);
        return missing;
    }
};

} // namespace

// A queue that refuses jobs (cupsreject) is asked before anything is printed: the print
// fails with the queue's reason and nothing counts as printed. A queue that takes the job
// is asked after whether the job came.
void tst_reportexport::queueThatRefusesJobs()
{
    // A PDF target from the environment or the setting would take the job, and the queue would
    // never be asked.
    qunsetenv("CASHIER_PRINT_TO_PDF");
    SetPrintToPdfSetting(nullptr);
    StandInQueues queues;
    queues.refusal = QStringLiteral("Rejecting Jobs");
    testing::SetPrintQueues(&queues);
    auto r = columns();
    QCOMPARE(PrinterFor(*r), QStringLiteral("Receipts"));
    // Stays empty when nothing is thrown, and the check of the message then fails, so no QFAIL is
    // needed in the try block.
    QString message;
    try {
        r->PrintOut(false);
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::Print);
        message = e.Description();
    }
    // The print code has been given the address of a local object, so it is taken back before the
    // checks below, which can leave the function early.
    testing::SetPrintQueues(nullptr);
    QVERIFY2(message.contains(QLatin1String("Receipts"))
                     && message.contains(QLatin1String("Rejecting Jobs")),
             qPrintable(message));
    // The refusal is the only question. Neither a mark nor a missing job is asked for, since no
    // job was sent.
    QCOMPARE(queues.asked, QStringList {QStringLiteral("refusal Receipts")});
}

// Every value the print shows is in the text export whole: quantities and amounts, the
// group totals and the grand total of a ledger whose fields are narrow for its numbers.
void tst_reportexport::wideNumbersInTheTextExport()
{
    // The raw string needs its own delimiter, because "sum(Qty)" followed by a quote mark would
    // end a plain one.
    auto r = std::make_shared<Report>(ReadReportText(R"RPT(<report name="Ledger" font="Arial" font-size="7">
        <group field="Dept">
          <group-footer height="12pt">
            <text width="60pt" value="'Total ' &amp; Dept"/>
            <text x="60pt" width="40pt" align="right" format="#,##0.000" value="sum(Qty)"/>
            <text x="100pt" width="52pt" align="right" format="###,###,##0.00" value="sum(Amount)"/>
          </group-footer>
        </group>
        <detail height="12pt">
          <text width="60pt" field="Item"/>
          <text x="60pt" width="40pt" align="right" field="Qty" format="#,##0.000"/>
          <text x="100pt" width="52pt" align="right" field="Amount" format="###,###,##0.00"/>
        </detail>
        <report-footer height="12pt">
          <text width="60pt">Grand total</text>
          <text x="100pt" width="52pt" align="right" format="###,###,##0.00" value="sum(Amount)"/>
        </report-footer></report>)RPT",
                                                     QStringLiteral("Ledger.rpt")));
    DataSet d;
    d.columns = {QStringLiteral("Dept"), QStringLiteral("Item"), QStringLiteral("Qty"),
                 QStringLiteral("Amount")};
    // Department A adds up to 1,250.500 pieces and 101,200,000.49, which is wider than either
    // amount in it; with department B the grand total is 101,200,350.49. The cells must therefore
    // fit the totals too, not only the details.
    d.rows = {{QStringLiteral("A"), QStringLiteral("GAUZE"), 1000.0, 99999999.99},
              {QStringLiteral("A"), QStringLiteral("SYRINGE"), 250.5, 1200000.5},
              {QStringLiteral("B"), QStringLiteral("SALINE"), 12.0, 350.0}};
    r->SetData(d);
    QFile f(exportTo(*r, ExportFormat::Text, QStringLiteral("ledger.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // Neither the captions nor the data contain this sign, so it could only stand for a number
    // that did not fit.
    QVERIFY2(!text.contains(QLatin1Char('#')), qPrintable(text));
    for (const char *value : {"1,000.000", "99,999,999.99", "250.500", "1,200,000.50",
                              "1,250.500", "101,200,000.49", "12.000", "350.00",
                              "101,200,350.49"})
        QVERIFY2(text.contains(QLatin1String(value)),
                 qPrintable(QStringLiteral("%1 not in:\n%2").arg(QLatin1String(value), text)));
    // Each number apart from the next, and the columns keep their right edges.
    QVERIFY2(text.contains(QLatin1String("1,250.500 ")), qPrintable(text));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Gives the position just after the value, or -1 when the line does not hold it. Equal ends
    // mean equal right edges, whatever the length of the numbers.
    auto endOf = [](const QString &line, const char *value) {
        const qsizetype at = line.indexOf(QLatin1String(value));
        return at < 0 ? -1 : at + qsizetype(qstrlen(value));
    };
    QVERIFY2(lines.value(0).startsWith(QLatin1String("GAUZE")), qPrintable(text));
    QVERIFY2(lines.value(3).startsWith(QLatin1String("SALINE")), qPrintable(text));
    QCOMPARE(endOf(lines.value(0), "1,000.000"), endOf(lines.value(3), "12.000"));
    QCOMPARE(endOf(lines.value(0), "99,999,999.99"), endOf(lines.value(3), "350.00"));
}

// The table export's captions are the columns' own headings, not the report's title
// that spans every column.
void tst_reportexport::tableCaptionsUnderAWideTitle()
{
    if (xlrdPython().isEmpty())
        QSKIP("python3-xlrd is not installed (scripts/deps.sh installs it)");
    // The last two columns show the same field under different headings, so a caption can be found
    // only by its place above the column, not by the field's name. The title overlaps all four
    // columns and would fit any of them by place alone.
    auto r = std::make_shared<Report>(ReadReportText(R"RPT(<report name="Collection" font="Arial" font-size="8">
        <page-header height="40pt">
          <text width="720pt" align="center" bold="true">DAILY COLLECTION REPORT</text>
          <text y="20pt" width="75pt" bold="true">OR Number</text>
          <text x="80pt" y="20pt" width="200pt" bold="true">Payor</text>
          <text x="285pt" y="20pt" width="90pt" align="right" bold="true">Cash</text>
          <text x="570pt" y="20pt" width="100pt" align="right" bold="true">Total</text>
        </page-header>
        <detail height="12pt">
          <text width="75pt" field="RefNum"/>
          <text x="80pt" width="200pt" field="Payor"/>
          <text x="285pt" width="90pt" align="right" field="Cash" format="#,##0.00"/>
          <text x="570pt" width="100pt" align="right" field="Cash" format="#,##0.00"/>
        </detail></report>)RPT",
                                                     QStringLiteral("Collection.rpt")));
    DataSet d;
    d.columns = {QStringLiteral("RefNum"), QStringLiteral("Payor"), QStringLiteral("Cash")};
    d.rows = {{QStringLiteral("OR001001A"), QStringLiteral("FLORES, GRACE UY"), 687.5}};
    r->SetData(d);
    const QJsonArray rows = readXls(exportTo(*r, ExportFormat::Excel8Tabular,
                                             QStringLiteral("collection.xls")))
                                    .at(0)
                                    .toObject()
                                    .value(QLatin1String("rows"))
                                    .toArray();
    // The captions are the first row, with no title row above them, and the wide gap between Cash
    // and Total leaves no empty column.
    QCOMPARE(rowTexts(rows.at(0).toArray()), QStringList({"OR Number", "Payor", "Cash", "Total"}));
    QCOMPARE(rowTexts(rows.at(1).toArray()),
             QStringList({"OR001001A", "FLORES, GRACE UY", "687.50", "687.50"}));
}

// The test class is declared in this source file and not in a header, so its generated meta-object
// code has to be included below.
QTEST_MAIN(tst_reportexport)
#include "tst_reportexport.moc"
