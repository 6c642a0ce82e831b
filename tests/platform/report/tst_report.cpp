/*
 * Tests the report engine from reading XML to laid-out, painted and exported pages. Most tests
 * build a report from Sample.rpt or from XML text, give it rows and parameters, render it, and
 * compare the printed strings or the positions of the bands. A slot whose name ends in _data fills
 * a table, and the slot without that ending runs once for each row of it. Reports are made afresh
 * inside each test, so the tests do not depend on one another's order. Errors are checked by
 * number and by fragments of the description, which has to name the file, parameter or subreport
 * at fault.
 */
#include "ReportTestUtil.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportReader.h"
#include "platform/report/Value.h"

#include "platform/report/Export.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reporttest;

class tst_report : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through the meta object: a private slot without arguments runs by
    // itself, in the order declared here. A helper must stay out of this section, or it would be
    // run as a test too.
    void openErrors();
    void badFile_data();
    void badFile();
    void formulas_data();
    void formulas();
    void numberFormats_data();
    void numberFormats();
    void parametersByPosition();
    void parametersByName();
    void dateConversion_data();
    void dateConversion();
    void rejectedValue_data();
    void rejectedValue();
    void relocation();
    void subreports();
    void groupAndReportSums();
    void suppression();
    void paginationRepeatsPageBands();
    void summaryTexts();
    void independentReports();
    void referencePageExample();
    void reportHeaderComesFirst();
    void bandsTallerThanAPage();
    void runningAndPageTotals();
    void linkedSubreports();
    void sharedParts();
    void shapesAndPages();
    void onDemandMatchesTheWholeLayout();

private:
    // The default of seven rows in threes gives departments D000 and D001 with three payments and
    // D002 with one. Title and subject are set because several tests address texts by index: on
    // the first page they are texts 0 and 1, the report date line is 2 and the collector is 3.
    static std::shared_ptr<Report> sample(int rows = 7, int perDept = 3)
    {
        auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
        r->SetData(samplePayments(rows, perDept));
        r->SetTitle(QStringLiteral("Main Hospital"));
        r->SetSubject(QStringLiteral("Main Street"));
        return r;
    }
    // Evaluates a formula by printing it: the formula becomes the value of the one text in a
    // detail band, and the first printed text is the result. No data is set, and the detail still
    // prints once.
    static QString evaluate(const QString &formula)
    {
        const QString xml
                = QStringLiteral(
                          "<report><detail><text width=\"500pt\" value=\"%1\"/></detail></report>")
                          .arg(formula.toHtmlEscaped());
        Report r(ReadReportText(xml.toUtf8(), QStringLiteral("formula.rpt")));
        const QStringList texts = allTexts(r.Render());
        // A blank result leaves no text at all, since pageTexts drops empty ones; value(0) then
        // returns an empty string where at(0) would assert.
        return texts.value(0);
    }
};

void tst_report::openErrors()
{
    // QFAIL records a failure and leaves the function, so a call that returns without throwing
    // ends the test here. The same pattern serves the other error tests that also look into the
    // exception.
    try {
        // The path mixes "/" and "\", and the description still has to show the name of the report
        // file.
        Report::Open(QStringLiteral("/no/such/folder\\Reports_X\\OR.rpt"));
        QFAIL("a missing file opened");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::FileNotFound);
        QVERIFY2(e.Description().contains(QLatin1String("OR.rpt")), qPrintable(e.Description()));
    }
    try {
        Report::Open(dataPath(QStringLiteral("Broken.rpt")));
        QFAIL("a broken file opened");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::BadFile);
        QVERIFY2(e.Description().contains(QLatin1String("Broken.rpt")),
                 qPrintable(e.Description()));
        // For a file that exists but cannot be parsed, the message must also point to a line, so
        // that the person editing the report can find the place.
        QVERIFY2(e.Description().contains(QLatin1String("line")), qPrintable(e.Description()));
    }
    // Letter case and "\" do not matter.
    QString windowsPath = dataPath(QStringLiteral("SAMPLE.RPT"));
    // Every separator is turned round, including those of the folders, while the letter case
    // differs in the file name alone. The report still calls itself Sample, not SAMPLE as in the
    // path that was asked for.
    windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(Report::Open(windowsPath)->Name(), QStringLiteral("Sample"));
}

// Each row is a small report with one fault and a piece of the message that the fault must
// produce. All of these faults have to be found while reading, because badFile never renders: a
// formula with a syntax error or an unknown group is refused before any data is there.
void tst_report::badFile_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("not a report") << "<rpt/>"
                                  << "root element";
    QTest::newRow("unknown element") << "<report><detail><label/></detail></report>"
                                     << "unknown element <label>";
    QTest::newRow("bad length") << "<report><detail height=\"tall\"/></report>"
                                << "height=\"tall\"";
    QTest::newRow("location without database")
            << "<report><tables><table name=\"t\" location=\"tbCashORMaster\"/></tables></report>"
            << "database.owner.table";
    QTest::newRow("bad parameter type")
            << "<report><parameters><parameter name=\"p\" type=\"money\"/></parameters></report>"
            << "type=\"money\"";
    // A default is converted to the declared type on reading, so text that is no date is refused
    // here and not when the report is first printed.
    QTest::newRow("bad default")
            << "<report><parameters><parameter name=\"d\" type=\"date\" default=\"soon\"/>"
               "</parameters></report>"
            << "default \"soon\"";
    QTest::newRow("undefined subreport")
            << "<report><detail><subreport name=\"Nope\"/></detail></report>"
            << "subreport \"Nope\"";
    QTest::newRow("formula syntax") << "<report><detail><text value=\"1 +\"/></detail></report>"
                                    << "Formula \"1 +\"";
    // A sum may be scoped to a group by its field name, but this report declares no group on Dept.
    QTest::newRow("unknown group scope")
            << "<report><detail><text value=\"sum(Amount, 'Dept')\"/></detail></report>"
            << "group \"Dept\"";
    QTest::newRow("misspelt attribute")
            << "<report><detail>\n<text algn=\"right\"/></detail></report>"
            << "line 2: <text> has no attribute algn=";
    QTest::newRow("misspelt band attribute") << "<report><page-footer formt=\"0.00\"/></report>"
                                             << "<page-footer> has no attribute formt=";
    // The page scope is accepted in the page header and footer alone; the same formula in a detail
    // band is an error.
    QTest::newRow("page total outside the page bands")
            << "<report><detail><text value=\"sum(Amount, page)\"/></detail></report>"
            << "outside the page header and footer";
    // In a link the name left of "=" is a parameter of the subreport. S declares no parameters, so
    // there is nothing that Dept could be handed to.
    QTest::newRow("link to no parameter")
            << "<report><detail><subreport name=\"S\" link=\"Dept=Dept\"/></detail>"
               "<subreports><report name=\"S\"/></subreports></report>"
            << "no parameter Dept to link";
    // Two files are involved here, and the message has to name both: the parts file in this
    // fragment, and the including report through the check that badFile makes for every row.
    QTest::newRow("missing parts file")
            << "<report><detail><include file=\"NoParts.rpt\" part=\"Head\"/></detail></report>"
            << "NoParts.rpt cannot be opened";
}

void tst_report::badFile()
{
    QFETCH(QString, xml);
    QFETCH(QString, fragment);
    try {
        // The name is passed separately from the XML text, and the error must repeat it. The
        // result is dropped, since the call is expected to throw.
        ReadReportText(xml.toUtf8(), QStringLiteral("Faulty.rpt"));
        QFAIL("a faulty file was read");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::BadFile);
        QVERIFY2(e.Description().contains(QLatin1String("Faulty.rpt")),
                 qPrintable(e.Description()));
        QVERIFY2(e.Description().contains(fragment), qPrintable(e.Description()));
    }
}

// Expected values are the printed texts, so numbers, dates and truth values all appear here in the
// form they take on paper without a further picture.
void tst_report::formulas_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");
    QTest::newRow("precedence") << "1 + 2 * 3"
                                << "7";
    QTest::newRow("parentheses") << "(1 + 2) * 3"
                                 << "9";
    // "&" binds more loosely than "+": 1 + 1 is added first and then joined, giving "No. 2". Were
    // the joining done first, "No. 1" would be left to be added to 1.
    QTest::newRow("joining") << "'No. ' & 1 + 1"
                             << "No. 2";
    QTest::newRow("if") << "if(2 > 1, 'yes', 'no')"
                        << "yes";
    QTest::newRow("logic") << "not (1 = 2) and 'x' <> 'y'"
                           << "True";
    QTest::newRow("format") << "format(1234.5, '###,###,##0.00')"
                            << "1,234.50";
    // Dividing by zero is no error that stops the report; the text is simply blank, which evaluate
    // returns as an empty string.
    QTest::newRow("division by zero prints blank") << "10 / 0"
                                                   << "";
    QTest::newRow("text functions") << "upper(trim('  ab ')) & left('xyz', 2)"
                                    << "ABxy";
    // Adding a number to a date moves it by whole days, here from March 5 to March 6.
    QTest::newRow("date arithmetic") << "format(todate('03/05/2027') + 1, 'MM/dd/yyyy')"
                                     << "03/06/2027";
    // "+" adds even when one side is text that reads as a number, so the result is 7 and not "52";
    // joining is left to "&".
    QTest::newRow("number in text") << "'5' + 2"
                                    << "7";
    QTest::newRow("year month day")
            << "year(todate('03/05/2027')) & '-' & month(todate('03/05/2027')) & '-' & "
               "day(todate('03/05/2027'))"
            << "2027-3-5";
    // February 2027 has no day 31, so the result is held to the last day of the month instead of
    // running over into March.
    QTest::newRow("dateadd months at month end")
            << "format(dateadd('m', 1, todate('01/31/2027')), 'MM/dd/yyyy')"
            << "02/28/2027";
    QTest::newRow("dateadd days back") << "format(dateadd('d', -5, todate('03/02/2027')), 'MM/dd')"
                                       << "02/25";
    // From December 31 it is 31 days to January 31, 28 more to February 28 and one more to March
    // 1: 60 in all.
    QTest::newRow("datediff days") << "datediff('d', todate('12/31/2026'), todate('03/01/2027'))"
                                   << "60";
    // Years and months are counted by the boundaries crossed, not by elapsed time. December 31 to
    // January 1 is a single day but crosses a new year, giving 1; two dates within March give 0
    // however far apart they are.
    QTest::newRow("datediff counts boundaries")
            << "datediff('yyyy', todate('12/31/2026'), todate('01/01/2027')) & ' ' & "
               "datediff('m', todate('03/31/2027'), todate('03/01/2027'))"
            << "1 0";
    // A number without a picture must show neither an exponent nor stray binary digits at the end.
    QTest::newRow("plain number without noise") << "99999999.99"
                                                << "99999999.99";
}

void tst_report::formulas()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(formula), expected);
}

// These rows pin down the rounding and the picture syntax. An empty picture stands for the plain
// form of a number, with no grouping and no fixed count of decimals.
void tst_report::numberFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grouping") << 1234567.891 << "###,###,##0.00"
                              << "1,234,567.89";
    QTest::newRow("zero") << 0.0 << "###,###,##0.00"
                          << "0.00";
    // As a double, 2.675 lies slightly below the half, so rounding the stored value strictly would
    // print 2.67. The formatter has to round by the decimal value that was meant, and away from
    // zero.
    QTest::newRow("half away from zero") << 2.675 << "0.00"
                                         << "2.68";
    QTest::newRow("negative half") << -0.5 << "#,##0"
                                   << "-1";
    // The part after ";" serves negative numbers and brings its own sign: the brackets take the
    // place of the minus, which must not be printed as well.
    QTest::newRow("negative section") << -1234.5 << "#,##0.00;(#,##0.00)"
                                      << "(1,234.50)";
    // The sign is decided after rounding. -0.001 becomes zero at two decimals and must not print
    // as -0.00.
    QTest::newRow("no minus zero") << -0.001 << "0.00"
                                   << "0.00";
    // A "%" in the picture multiplies the value by 100 before rounding, so 0.256 prints as 25.6%.
    QTest::newRow("percent") << 0.256 << "0.0%"
                             << "25.6%";
    QTest::newRow("prefix") << 12.5 << "P #,##0.00"
                            << "P 12.50";
    QTest::newRow("plain") << 1000000.0 << ""
                           << "1000000";
    // "0" forces a decimal and "#" allows one: 3.1 prints as 3.1, without a trailing zero for the
    // second place.
    QTest::newRow("optional decimals") << 3.1 << "0.0#"
                                       << "3.1";
    // Doubles of this size are about 0.00000003 apart, so the half cent cannot be held exactly. It
    // must still round up to .51, which a correction suited to small numbers alone would not
    // ensure.
    QTest::newRow("half cent of a large sum") << 203700279.505 << "###,###,##0.00"
                                              << "203,700,279.51";
    // -0.125 is exact in binary and so a true half; it goes away from zero to -0.13, not to the
    // even -0.12.
    QTest::newRow("negative half cent") << -0.125 << "0.00"
                                        << "-0.13";
    QTest::newRow("plain, exact") << 99999999.99 << ""
                                  << "99999999.99";
    // The sum is stored as 0.30000000000000004; limited to fifteen significant digits it prints as
    // 0.3.
    QTest::newRow("plain, fifteen digits") << 0.1 + 0.2 << ""
                                           << "0.3";
    // 1e20 is beyond the range of a 64-bit integer, so the plain form cannot be had by converting
    // to one. All twenty zeros are written out.
    QTest::newRow("plain, large") << 1e20 << ""
                                  << "100000000000000000000";
}

void tst_report::numberFormats()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, picture), expected);
}

void tst_report::parametersByPosition()
{
    auto r = sample();
    // The pointers refer to the report's own fields: values set through the report later in this
    // test are read back through this same list.
    const QList<ParameterField *> fields = r->ParameterFields();
    QCOMPARE(fields.size(), 4);

    // Fewer values than fields: the rest keep their defaults.
    r->SetParameterValues({QStringLiteral("03/05/2027")});
    // The text given is converted on the way in, so the field returns a QDate, not the string.
    QCOMPARE(fields[0]->Value(), QVariant(QDate(2027, 3, 5)));
    // Value() falls back to the default when nothing was set; HasCurrentValue() tells the two
    // cases apart. The last two fields below are read through that fallback.
    QVERIFY(!fields[1]->HasCurrentValue());
    QCOMPARE(fields[2]->Value(), QVariant(QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59, 990))));
    QCOMPARE(fields[3]->Value(), QVariant(false));

    // More values than fields: the extra ones are ignored.
    r->SetParameterValues({QStringLiteral("03/06/2027"), QStringLiteral("EMP01"),
                           QStringLiteral("03/06/2027"), true, QStringLiteral("extra"), 42});
    QCOMPARE(fields[1]->Value(), QVariant(QStringLiteral("EMP01")));
    QCOMPARE(fields[3]->Value(), QVariant(true));

    // None: nothing is set.
    auto fresh = sample();
    // A fresh report is needed, because r already holds current values from the calls above. Its
    // date line then prints the default of the parameter.
    fresh->SetParameterValues(QVariantList());
    for (const ParameterField *f : fresh->ParameterFields())
        QVERIFY(!f->HasCurrentValue());
    QCOMPARE(pageTexts(fresh->Render(), 0).at(2), QStringLiteral("Collections of 01/01/2027"));

    try {
        // Positions count from 0, so 4 is one past the four fields, the fifth position. Unlike the
        // list form, which ignores surplus values, setting a single position that does not exist
        // throws.
        r->SetParameterValue(4, 1);
        QFAIL("position 5 was set");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::UnknownParameter);
    }
}

void tst_report::parametersByName()
{
    auto r = sample();
    QStringList names;
    for (const ParameterField *f : r->ParameterFields())
        names.append(f->Name());
    // The names come back in the letter case of the report file and in the order declared, which
    // is also the order used when setting by position. Lookups further down ignore the case.
    QCOMPARE(names, QStringList({"@REPORTDATE", "Collector", "EndDate", "ShowZero"}));
    QCOMPARE(r->ParameterFields().at(0)->ValueType(), 10);
    QCOMPARE(r->ParameterFields().at(2)->ValueType(), 16);

    // Callers walk the fields and compare the names in capitals.
    for (ParameterField *f : r->ParameterFields()) {
        // AddCurrentValue on a field has the same effect as setting it through the report, as the
        // rendered page shows below.
        if (f->Name().toUpper() == QLatin1String("COLLECTOR"))
            f->AddCurrentValue(QStringLiteral("EMP07"));
    }
    r->SetParameterValue(QStringLiteral("@reportdate"), QStringLiteral("03/05/2027"));
    QVERIFY(r->ParameterFieldByName(QStringLiteral("showzero")));
    // Looking up an unknown name returns null, whereas setting a value by an unknown name throws;
    // callers that are unsure of a name can ask first.
    QVERIFY(!r->ParameterFieldByName(QStringLiteral("Nope")));
    const QStringList texts = pageTexts(r->Render(), 0);
    QCOMPARE(texts.at(2), QStringLiteral("Collections of 03/05/2027"));
    QCOMPARE(texts.at(3), QStringLiteral("EMP07"));
    QVERIFY_THROWS_EXCEPTION(ReportError, r->SetParameterValue(QStringLiteral("Nope"), 1));
}

// The declared type decides what is kept, whatever form the value arrives in: a date drops the
// time, and a date-time without a time starts at midnight. Text is read month first, with or
// without leading zeros.
void tst_report::dateConversion_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QDateTime>("expected");
    const QDate d(2027, 3, 5);
    QTest::newRow("date") << "date" << QVariant("03/05/2027") << QDateTime(d, QTime(0, 0));
    QTest::newRow("date from date and time")
            << "date" << QVariant("03/05/2027 23:59:59.99") << QDateTime(d, QTime(0, 0));
    QTest::newRow("date and time from a date")
            << "datetime" << QVariant("03/05/2027") << QDateTime(d, QTime(0, 0));
    QTest::newRow("hours and minutes")
            << "datetime" << QVariant("03/05/2027 14:30") << QDateTime(d, QTime(14, 30));
    QTest::newRow("noon") << "datetime" << QVariant("03/05/2027 12:00:00")
                          << QDateTime(d, QTime(12, 0));
    // The digits after the point are a fraction of a second: .99 means 990 milliseconds, not 99.
    QTest::newRow("end of day") << "datetime" << QVariant("03/05/2027 23:59:59.99")
                                << QDateTime(d, QTime(23, 59, 59, 990));
    QTest::newRow("AM/PM") << "datetime" << QVariant("3/5/2027 2:30 PM")
                           << QDateTime(d, QTime(14, 30));
    QTest::newRow("date value") << "datetime" << QVariant(d) << QDateTime(d, QTime(0, 0));
    // A ready-made date-time is converted as well, so the 8:00 is lost in a field declared as a
    // date.
    QTest::newRow("date-time value")
            << "date" << QVariant(QDateTime(d, QTime(8, 0))) << QDateTime(d, QTime(0, 0));
}

void tst_report::dateConversion()
{
    QFETCH(QString, type);
    QFETCH(QVariant, given);
    QFETCH(QDateTime, expected);
    const QString xml = QStringLiteral("<report><parameters><parameter name=\"@P\" "
                                       "type=\"%1\"/></parameters></report>")
                                .arg(type);
    Report r(ReadReportText(xml.toUtf8(), QStringLiteral("dates.rpt")));
    r.ParameterFields().at(0)->AddCurrentValue(given);
    const QVariant v = r.ParameterFields().at(0)->Value();
    // The stored type has to follow the declaration and not the given value, since code reading
    // the field tells a date from a date-time by its type.
    QCOMPARE(v.typeId(), type == QLatin1String("date") ? QMetaType::QDate : QMetaType::QDateTime);
    QCOMPARE(ToDateTime(v), expected);
    // A time picture prints the time, midnight for a date alone, never its own letters.
    QCOMPARE(FormatValue(v, QStringLiteral("hh:mm AP")),
             expected.time().toString(QStringLiteral("hh:mm AP")));
}

// None of these may be accepted in part: 12x is not read as 12, and 1.5 is not cut to 1 for an
// integer. An impossible date is refused rather than carried over into the next year.
void tst_report::rejectedValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("given");
    QTest::newRow("date") << "date" << QVariant("13/45/2027");
    QTest::newRow("date text") << "datetime" << QVariant("tomorrow");
    QTest::newRow("number") << "number" << QVariant("12x");
    QTest::newRow("integer with a fraction") << "integer" << QVariant("1.5");
    QTest::newRow("boolean") << "boolean" << QVariant("maybe");
}

void tst_report::rejectedValue()
{
    QFETCH(QString, type);
    QFETCH(QVariant, given);
    const QString xml
            = QStringLiteral(
                      "<report name=\"R\"><parameters><parameter name=\"@AMOUNT\" type=\"%1\"/>"
                      "</parameters></report>")
                      .arg(type);
    Report r(ReadReportText(xml.toUtf8(), QStringLiteral("R.rpt")));
    try {
        // The conversion takes place when the value is set, so the error comes here and not at
        // rendering. The message names the parameter and repeats the value as given, which is what
        // a user needs to correct it.
        r.SetParameterValue(0, given);
        QFAIL("the value was taken");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::BadParameter);
        QVERIFY2(e.Description().contains(QLatin1String("@AMOUNT")), qPrintable(e.Description()));
        QVERIFY2(e.Description().contains(given.toString()), qPrintable(e.Description()));
    }
    // A refused value leaves the field as it was, here still without a current value.
    QVERIFY(!r.ParameterFields().at(0)->HasCurrentValue());
}

void tst_report::relocation()
{
    auto r = sample();
    ReportTable *t = r->Tables().at(0);
    QCOMPARE(t->Location(), QStringLiteral("BILLING.dbo.tbSamplePayments"));
    // As the runner does it: the new database followed by the location from its first ".".
    t->SetLocation(QStringLiteral("Billing")
                   + t->Location().mid(t->Location().indexOf(QLatin1Char('.'))));
    // The log-on details are kept beside the location: after this call the location must still
    // read as it was set above.
    t->SetLogOnInfo(QStringLiteral("server"), QStringLiteral("Billing"), QStringLiteral("user"),
                    QStringLiteral("secret"));
    QCOMPARE(t->Location(), QStringLiteral("Billing.dbo.tbSamplePayments"));
    QCOMPARE(t->LogOnDatabase(), QStringLiteral("Billing"));
}

void tst_report::subreports()
{
    auto r = sample();
    r->SetTitle(QStringLiteral("Main Hospital"));
    // The pointer leads to the subreport held by r, not to a copy. Opening it again under any
    // letter case gives the same object, so values set on it appear when r is rendered.
    Report *sub = r->OpenSubreport(QStringLiteral("SUMMARY"));
    QCOMPARE(sub, r->OpenSubreport(QStringLiteral("Summary")));
    QCOMPARE(sub->ParameterFields().size(), 2);
    // The subreport's date field takes its value as given: the engine reads the text.
    sub->SetParameterValues({QStringLiteral("EMP01"), QStringLiteral("03/05/2027")});
    const QStringList texts = allTexts(r->Render());
    QVERIFY2(texts.contains(QLatin1String("Prepared by EMP01")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QLatin1String("on 03/05/2027")));
    try {
        // The name has to match as a whole. PaymentSummary contains Summary, yet it is a different
        // name and is refused.
        r->OpenSubreport(QStringLiteral("PaymentSummary"));
        QFAIL("an unknown subreport opened");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::UnknownSubreport);
        QVERIFY(e.Description().contains(QLatin1String("PaymentSummary")));
    }
}

void tst_report::groupAndReportSums()
{
    // Rows come in reverse: the groups still print in order, their rows in data order.
    DataSet data = samplePayments(7, 3);
    // Reversed, the data starts with payment 7 of D002 and ends with payment 1 of D000. Groups are
    // put in order by their field, but inside D000 the rows keep the data order 3, 2, 1.
    std::reverse(data.rows.begin(), data.rows.end());
    auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
    r->SetData(data);
    const QStringList texts = allTexts(r->Render());
    const QString joined = texts.join(QLatin1Char('|'));
    QVERIFY2(joined.contains(QLatin1String(
                     "Department: D000|OR0000003|03/07/2027|Payor 3|300.75|OR0000002")),
             qPrintable(joined));
    // The sums are multiples of 100.25: 1 + 2 + 3 = 6 gives 601.50, 4 + 5 + 6 = 15 gives 1,503.75,
    // 7 gives 701.75, and all 28 give 2,807.00.
    QVERIFY2(joined.contains(QLatin1String("Total for D000 (3)|601.50")), qPrintable(joined));
    QVERIFY(joined.contains(QLatin1String("Total for D001 (3)|1,503.75")));
    QVERIFY(joined.contains(QLatin1String("Total for D002 (1)|701.75")));
    QVERIFY(joined.contains(QLatin1String("Grand Total|2,807.00")));
    QVERIFY(joined.indexOf(QLatin1String("D000")) < joined.indexOf(QLatin1String("D001")));
}

void tst_report::suppression()
{
    DataSet data = samplePayments(3, 3);
    // Row 1, column 4 is the amount of the second payment, OR0000002. Its detail line disappears,
    // but the row still belongs to the group, so the count in the total stays at three.
    data.rows[1][4] = 0.0;
    auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
    r->SetData(data);
    QStringList texts = allTexts(r->Render());
    QVERIFY(texts.contains(QLatin1String("OR0000001")));
    QVERIFY(!texts.contains(QLatin1String("OR0000002")));
    QVERIFY(texts.contains(QLatin1String("Total for D000 (3)")));
    // The same report is rendered again with a changed parameter, so suppression has to be worked
    // out anew at each rendering.
    r->SetParameterValue(QStringLiteral("ShowZero"), true);
    texts = allTexts(r->Render());
    QVERIFY(texts.contains(QLatin1String("OR0000002")));
}

void tst_report::paginationRepeatsPageBands()
{
    auto r = sample(150, 50);
    r->SetTitle(QStringLiteral("Main Hospital"));
    const Document doc = r->Render();
    const int pages = int(doc.pages.size());
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    int details = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = pageTexts(doc, p);
        QCOMPARE(texts.first(), QStringLiteral("Main Hospital"));
        QVERIFY(texts.contains(QLatin1String("OR Number")));
        // The page count has to be the final one even on the first page, although it is known only
        // after the last page has been laid out.
        QCOMPARE(texts.last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        // The column heading "OR Number" has a space after OR and so is not counted as a payment.
        for (const QString &t : texts)
            details += t.startsWith(QLatin1String("OR0")) ? 1 : 0;
        // Nothing runs into the page footer.
        for (const PlacedBand &pb : doc.pages.at(p).bands) {
            // The sum comes to 706, the lowest edge that any band but the footer may reach; the
            // 0.01 allows for rounding.
            if (pb.band->kind != BandKind::PageFooter)
                QVERIFY(pb.y + pb.band->height <= 792 - 72 - 14 + 0.01);
        }
    }
    QCOMPARE(details, 150); // every row once
    // The group tree: one entry per group, on the page where it starts.
    QCOMPARE(doc.groups.size(), 3);
    QCOMPARE(doc.groups.at(0).caption, QStringLiteral("D000"));
    // Page indexes start at 0, so a value above 0 means that the third group, which begins after a
    // hundred rows, is not on the first page.
    QVERIFY(doc.groups.at(2).page > 0);

    // A group header never ends a page: it goes over with its first detail.
    for (int perDept = 1; perDept <= 8; ++perDept) {
        const Document d = sample(120, perDept)->Render();
        // The last page is left out, since no page follows to which a header could go over.
        for (int p = 0; p + 1 < d.pages.size(); ++p) {
            const QList<PlacedBand> &bands = d.pages.at(p).bands;
            QVERIFY(bands.size() >= 2);
            // The page footer is the last band in the list, so the one before it is the last band
            // of the body.
            QVERIFY2(bands.at(bands.size() - 2).band->kind != BandKind::GroupHeader,
                     qPrintable(QStringLiteral("%1 a group, page %2").arg(perDept).arg(p + 1)));
        }
    }
}

void tst_report::summaryTexts()
{
    auto r = sample();
    // These replace the title and subject already set by sample(); the latest values are the ones
    // printed, punctuation included.
    r->SetTitle(QStringLiteral("St. Luke's Hospital"));
    r->SetSubject(QStringLiteral("1 Main Street"));
    const QStringList texts = pageTexts(r->Render(), 0);
    QCOMPARE(texts.at(0), QStringLiteral("St. Luke's Hospital"));
    QCOMPARE(texts.at(1), QStringLiteral("1 Main Street"));
}

void tst_report::independentReports()
{
    // Both reports come from the same file. A value set on one must not show in the other, so
    // nothing that can be changed may be shared between two openings.
    auto a = sample();
    auto b = sample();
    a->SetParameterValue(QStringLiteral("Collector"), QStringLiteral("A"));
    b->SetParameterValue(QStringLiteral("Collector"), QStringLiteral("B"));
    QCOMPARE(pageTexts(a->Render(), 0).at(3), QStringLiteral("A"));
    QCOMPARE(pageTexts(b->Render(), 0).at(3), QStringLiteral("B"));
    // One report renders the same again.
    QCOMPARE(allTexts(a->Render()), allTexts(a->Render()));
}

void tst_report::referencePageExample()
{
    // The example of docs/report-format.md reads and renders as the page says.
    QFile page(QStringLiteral(REPORT_FORMAT_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // The fence with its line break is 7 characters long, hence the offsets of 7 below. The file
    // is opened without newline translation, so the page must use plain "\n" line ends for the
    // fence to be found.
    const int start = int(text.indexOf(QLatin1String("```xml\n")));
    QVERIFY(start >= 0);
    const int end = int(text.indexOf(QLatin1String("```"), start + 7));
    Report r(ReadReportText(text.mid(start + 7, end - start - 7).toUtf8(),
                            QStringLiteral("DailyCollection.rpt")));
    QCOMPARE(r.Tables().at(0)->Location(), QStringLiteral("BILLING.dbo.tbCashORMaster"));
    DataSet d;
    d.columns = {QStringLiteral("RefNum"), QStringLiteral("PaymentFrom"), QStringLiteral("UserID"),
                 QStringLiteral("Amount")};
    // ANA paid 0.0 and is missing from the expected text, as zero amounts are suppressed. The
    // other two belong to different users and form one group each, so every amount appears twice:
    // as the row and as its group total.
    d.rows = {{"OR0000001A", "JUAN", "EMP01", 10.5},
              {"OR0000002A", "ANA", "EMP01", 0.0},
              {"OR0000003A", "LEE", "EMP02", 5.0}};
    r.SetData(d);
    r.SetTitle(QStringLiteral("Main Hospital"));
    r.SetParameterValue(QStringLiteral("@REPORTDATE"), QStringLiteral("03/05/2027"));
    const QString joined = allTexts(r.Render()).join(QLatin1Char('|'));
    QCOMPARE(
            joined,
            QStringLiteral("Main Hospital|Collections of 03/05/2027|Collector: "
                           "EMP01|OR0000001A|JUAN|10.50|10.50|"
                           "Collector: EMP02|OR0000003A|LEE|5.00|5.00|Grand Total|15.50|Page total "
                           "15.50|Page 1 of 1"));
}

namespace {

std::shared_ptr<Report> fromText(const QString &xml, const QString &name = QStringLiteral("T.rpt"))
{
    return std::make_shared<Report>(ReadReportText(xml.toUtf8(), name));
}

// The texts of one page that start with a prefix, in order.
QStringList withPrefix(const Document &doc, int page, const QString &prefix)
{
    QStringList out;
    for (const QString &t : pageTexts(doc, page)) {
        // The prefix is cut off, so the rest can be compared or converted to a number directly. An
        // empty result means that the page has no such text.
        if (t.startsWith(prefix))
            out.append(t.mid(prefix.size()));
    }
    return out;
}

// Encodes a plain red picture as PNG in base64, the form in which a report can carry an image
// inside its own XML.
QString pngBase64(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A newly made QImage has undefined pixels, so it must be filled before it is saved.
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(png.toBase64());
}

} // namespace

void tst_report::reportHeaderComesFirst()
{
    auto r = fromText(QStringLiteral(R"xml(<report>
        <page size="custom" width="300pt" height="200pt" orientation="landscape" margins="10pt"/>
        <report-header height="30pt"><text width="200pt">TITLE</text></report-header>
        <page-header height="20pt"><text width="200pt">HEADER</text></page-header>
        <detail height="20pt"><text width="200pt" field="RefNum"/></detail></report>)xml"));
    // Inside the margins 180pt remain. The first page spends 50pt on the two headers and has room
    // for six details of 20pt, so twelve rows need a second page.
    r->SetData(samplePayments(12));
    const Document doc = r->Render();
    QVERIFY(doc.pages.size() >= 2);
    const QStringList first = pageTexts(doc, 0);
    // The report header stands above the page header, on the first page alone; the second page
    // opens with the page header.
    QCOMPARE(first.mid(0, 3), (QStringList {"TITLE", "HEADER", "OR0000001"}));
    QCOMPARE(pageTexts(doc, 1).first(), QStringLiteral("HEADER"));
    // Each band below the one before it.
    double bottom = 0;
    for (const PlacedBand &pb : doc.pages.at(0).bands) {
        QVERIFY(pb.y >= bottom - 0.01);
        bottom = pb.y + pb.band->height;
    }
}

void tst_report::bandsTallerThanAPage()
{
    // A page of 180pt inside the margins: 20pt of header and footer leave 140pt.
    const QString frame = QStringLiteral(R"xml(<report name="Tall">
        <page size="custom" width="300pt" height="200pt" orientation="landscape" margins="10pt"/>
        <page-header height="20pt"><text width="200pt">HEADER</text></page-header>
        <detail height="14pt">%1</detail>
        <page-footer height="20pt"><text width="200pt">FOOTER</text></page-footer></report>)xml");
    QStringList words;
    for (int i = 1; i <= 150; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    auto r = fromText(
            frame.arg(QStringLiteral(R"xml(<text width="100pt" grow="true" field="Payor"/>)xml")));
    DataSet data;
    data.columns = {QStringLiteral("Payor")};
    // The long row sits between two short ones, to show that splitting it neither disturbs the row
    // before nor loses the one after.
    data.rows
            = {{QStringLiteral("first")}, {words.join(QLatin1Char(' '))}, {QStringLiteral("last")}};
    r->SetData(data);
    const Document doc = r->Render();
    QVERIFY2(doc.pages.size() >= 3, qPrintable(QString::number(doc.pages.size())));
    QStringList printed;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = pageTexts(doc, p);
        QCOMPARE(texts.first(), QStringLiteral("HEADER"));
        QCOMPARE(texts.last(), QStringLiteral("FOOTER"));
        for (const PlacedBand &pb : doc.pages.at(p).bands) {
            // Band positions are measured from the top margin: 180pt less the footer's 20pt gives
            // 160, which is also the limit for all other bands.
            if (pb.band->kind == BandKind::PageFooter)
                QCOMPARE(pb.y, 160.0); // in its place on every page
            else
                QVERIFY(pb.y + pb.band->height <= 160.01);
        }
        // The first and last texts are the page header and footer, already checked above. The rest
        // is split at white space, because a piece of the long text holds many words and its line
        // breaks depend on the font.
        for (const QString &t : texts.mid(1, texts.size() - 2))
            printed += t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    // Every word once, in order, the rows before and after in place.
    QCOMPARE(printed, QStringList {QStringLiteral("first")} + words + QStringList {"last"});

    // A picture does not split: it moves to the next page whole, and one taller than a
    // page is refused, naming the report and the band.
    auto pictures
            = fromText(QStringLiteral(R"xml(<report>
        <page size="custom" width="300pt" height="200pt" orientation="landscape" margins="10pt"/>
        <report-header height="60pt"><text width="100pt">TITLE</text></report-header>
        <detail height="130pt"><text width="100pt" field="Payor"/>
          <text y="14pt" x="100pt" width="40pt" wrap="true">%1</text>
          <image y="14pt" width="50pt" height="116pt">%2</image></detail></report>)xml")
                               .arg(words.mid(0, 30).join(QLatin1Char(' ')), pngBase64(4, 4)));
    // The columns are still those set above, with Payor alone. The title takes 60pt of the 180pt,
    // leaving 120pt for a band of 130pt, so the whole band goes to the second page and the first
    // keeps just the title.
    data.rows = {{QStringLiteral("b")}};
    pictures->SetData(data);
    const Document moved = pictures->Render();
    QCOMPARE(moved.pages.size(), 2);
    QCOMPARE(pageTexts(moved, 0), QStringList {QStringLiteral("TITLE")});
    QCOMPARE(pageTexts(moved, 1).value(0), QStringLiteral("b"));
    // The narrow wrapped text beside the picture must not be split either: all thirty words stay
    // in one item.
    QCOMPARE(pageTexts(moved, 1).value(1), words.mid(0, 30).join(QLatin1Char(' ')));
    auto tooTall = fromText(
            QString(frame)
                    .replace(QStringLiteral("<detail height=\"14pt\">"),
                             QStringLiteral("<detail height=\"150pt\">"))
                    .arg(QStringLiteral("<image width=\"50pt\" height=\"150pt\">%1</image>")
                                 .arg(pngBase64(4, 4))));
    try {
        tooTall->Render();
        QFAIL("a band taller than a page rendered");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::Layout);
        QVERIFY2(e.Description().contains(QLatin1String("T.rpt (Tall)"))
                         && e.Description().contains(QLatin1String("detail")),
                 qPrintable(e.Description()));
    }
}

void tst_report::runningAndPageTotals()
{
    // A running sum depends on where it is printed: in the page header it covers the rows of
    // earlier pages, in the footer this page's rows too. The formula operator "&" must be written
    // as &amp; inside the XML attributes.
    auto r = fromText(QStringLiteral(R"xml(<report>
        <page size="custom" width="300pt" height="200pt" orientation="landscape" margins="10pt"/>
        <page-header height="14pt">
          <text width="200pt" value="'BF:' &amp; format(sum(Amount, running), '0.00')"/>
        </page-header>
        <group field="Dept"><group-footer height="14pt">
          <text width="200pt" value="'N:' &amp; count(running, 'Dept')"/>
        </group-footer></group>
        <detail height="14pt">
          <text width="100pt" value="'A:' &amp; format(Amount, '0.00')"/>
          <text x="100pt" width="100pt" value="'R:' &amp; format(sum(Amount, running), '0.00')"/>
        </detail>
        <report-footer><text width="200pt" value="'T:' &amp; format(sum(Amount), '0.00')"/></report-footer>
        <page-footer height="28pt">
          <text width="200pt" value="'P:' &amp; format(sum(Amount, page), '0.00')"/>
          <text y="14pt" width="200pt" value="'CF:' &amp; format(sum(Amount, running), '0.00')"/>
        </page-footer></report>)xml"));
    r->SetData(samplePayments(25, 4));
    const Document doc = r->Render();
    QVERIFY(doc.pages.size() >= 3);
    double running = 0;
    QString carried = QStringLiteral("0.00");
    for (int p = 0; p < doc.pages.size(); ++p) {
        // What the header brings forward must equal what the previous footer carried over; on the
        // first page that is 0.00.
        QCOMPARE(withPrefix(doc, p, QStringLiteral("BF:")), QStringList {carried});
        double page = 0;
        const QStringList amounts = withPrefix(doc, p, QStringLiteral("A:"));
        const QStringList runs = withPrefix(doc, p, QStringLiteral("R:"));
        QCOMPARE(runs.size(), amounts.size());
        for (int i = 0; i < amounts.size(); ++i) {
            page += amounts.at(i).toDouble();
            running += amounts.at(i).toDouble();
            QCOMPARE(runs.at(i), QString::number(running, 'f', 2));
        }
        QCOMPARE(withPrefix(doc, p, QStringLiteral("P:")),
                 QStringList {QString::number(page, 'f', 2)});
        carried = QString::number(running, 'f', 2);
        QCOMPARE(withPrefix(doc, p, QStringLiteral("CF:")), QStringList {carried});
    }
    // The report total stands on the last page and must agree with the last amount carried.
    QCOMPARE(withPrefix(doc, int(doc.pages.size()) - 1, QStringLiteral("T:")),
             QStringList {carried});
    // The running count starts again with each department: 4, 4, ... and the rest.
    QStringList counts;
    for (int p = 0; p < doc.pages.size(); ++p)
        counts += withPrefix(doc, p, QStringLiteral("N:"));
    // Twenty-five payments in fours make six full departments and a last one with a single
    // payment.
    QCOMPARE(counts, (QStringList {"4", "4", "4", "4", "4", "4", "1"}));
}

void tst_report::linkedSubreports()
{
    // The subreport is printed once in each group footer. Its link hands over values from the main
    // report at that point: Dept is the current department and Floor the number of its rows. The
    // suppress formula then hides every budget row of another department.
    auto r = fromText(QStringLiteral(R"xml(<report>
        <group field="Dept">
          <group-header height="14pt"><text width="200pt" value="'Dept ' &amp; Dept"/></group-header>
          <group-footer height="14pt">
            <subreport name="Budget" width="300pt" height="14pt" link="Dept=Dept; Floor=count()"/>
          </group-footer>
        </group>
        <subreports><report name="Budget">
          <parameters><parameter name="Dept"/><parameter name="Floor" type="number"/></parameters>
          <detail height="14pt" suppress="Unit &lt;&gt; ?Dept">
            <text width="300pt" value="'Budget of ' &amp; ?Dept &amp; ': ' &amp; Budget &amp; ' for ' &amp; ?Floor"/>
          </detail>
        </report></subreports></report>)xml"));
    r->SetData(samplePayments(7, 3));
    DataSet budgets;
    budgets.columns = {QStringLiteral("Unit"), QStringLiteral("Budget")};
    // The budgets are deliberately in another order than the departments, so a match by row
    // position instead of by name would print the wrong amounts.
    budgets.rows = {{QStringLiteral("D001"), 20},
                    {QStringLiteral("D000"), 10},
                    {QStringLiteral("D002"), 30}};
    // The subreport has its own data set; without this call its detail would have no budget rows
    // to choose from.
    r->OpenSubreport(QStringLiteral("Budget"))->SetData(budgets);
    QCOMPARE(allTexts(r->Render()),
             (QStringList {"Dept D000", "Budget of D000: 10 for 3", "Dept D001",
                           "Budget of D001: 20 for 3", "Dept D002", "Budget of D002: 30 for 1"}));
}

void tst_report::sharedParts()
{
    QTemporaryDir dir;
    QFile parts(dir.filePath(QStringLiteral("Shared.parts")));
    QVERIFY(parts.open(QIODevice::WriteOnly));
    // Heading includes Stamp from the same file, which makes a nested include. Signature uses a
    // parameter that only the including report declares, so its formula has to be resolved there.
    parts.write(R"xml(<parts>
        <part name="Heading"><page-header height="20pt"><text width="200pt">HOSPITAL</text>
          <include file="Shared.parts" part="Stamp" x="200pt"/></page-header></part>
        <part name="Stamp"><text width="60pt" y="4pt">STAMP</text></part>
        <part name="Signature"><text width="100pt" value="'Cashier ' &amp; ?Cashier"/></part>
      </parts>)xml");
    // Closing writes out what is still buffered; the report opened below reads the file from disk.
    parts.close();
    QFile report(dir.filePath(QStringLiteral("Receipt.rpt")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.write(R"xml(<report><parameters><parameter name="Cashier" default="Ana"/></parameters>
        <include file="Shared.parts" part="Heading"/>
        <detail height="30pt"><include file="Shared.parts" part="Signature" x="10pt" y="12pt"/></detail>
      </report>)xml");
    report.close();
    auto r = Report::Open(report.fileName());
    const Document doc = r->Render();
    QCOMPARE(pageTexts(doc, 0), (QStringList {"HOSPITAL", "STAMP", "Cashier Ana"}));
    // Objects move by where they are included, nested includes adding up.
    QHash<QString, QPointF> at;
    for (const PlacedBand &pb : doc.pages.at(0).bands)
        for (const DrawItem &item : pb.band->items)
            at.insert(item.text, item.rect.topLeft());
    QCOMPARE(at.value(QStringLiteral("STAMP")), QPointF(200, 4));
    QCOMPARE(at.value(QStringLiteral("Cashier Ana")), QPointF(10, 12));

    // A fault in a part names the parts file and its line; an unknown part is refused.
    QVERIFY(parts.open(QIODevice::WriteOnly | QIODevice::Truncate));
    parts.write("<parts>\n<part name=\"Heading\"><page-header><text "
                "algn=\"x\"/></page-header></part>\n</parts>");
    parts.close();
    for (const auto &[part, fragment] :
         {std::pair {QStringLiteral("Heading"),
                     QStringLiteral("Shared.parts cannot be read: line 2")},
          std::pair {QStringLiteral("Footer"), QStringLiteral("has no part \"Footer\"")}}) {
        QVERIFY(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
        report.write(QStringLiteral("<report><include file=\"Shared.parts\" part=\"%1\"/></report>")
                             .arg(part)
                             .toUtf8());
        report.close();
        try {
            Report::Open(report.fileName());
            QFAIL("a faulty part was read");
        } catch (const ReportError &e) {
            QVERIFY2(e.Description().contains(fragment), qPrintable(e.Description()));
        }
    }
}

void tst_report::shapesAndPages()
{
    // Lines, boxes and pictures keep their geometry and colours; a wrapped text that does
    // not grow keeps its band's height, a grown one makes the band taller.
    auto r = fromText(QStringLiteral(R"xml(<report>
        <page size="custom" width="8.5in" height="5.5in" orientation="landscape" margins="0.25in"
              printer="Receipts"/>
        <detail height="40pt">
          <line x1="0" y1="2pt" x2="100pt" y2="2pt" line-width="1.5pt" color="blue"/>
          <box x="110pt" width="50pt" height="20pt" line-width="0" fill="#ff0000"/>
          <image x="170pt" width="20pt" height="10pt">%1</image>
          <text x="200pt" width="40pt" wrap="true">one two three four five six</text>
          <text x="300pt" width="40pt" grow="true">one two three four five six seven eight nine ten</text>
        </detail></report>)xml")
                              .arg(pngBase64(8, 4)));
    const Document doc = r->Render();
    // At 72 points to the inch, 8.5 by 5.5 inches are 612 by 396 points.
    QCOMPARE(doc.pageSize, QSizeF(612, 396));
    QCOMPARE(r->PrinterName(), QStringLiteral("Receipts"));
    const BandInstance &band = *doc.pages.at(0).bands.at(0).band;
    // Ten words in a column of 40pt need more height than the band declares, and that growing text
    // makes the whole band taller.
    QVERIFY(band.height > 40);
    // Later items of a kind replace earlier ones. That does no harm for the line, the box and the
    // image, of which there is one each; the two texts are not looked up here. The pointers lead
    // into the band, so doc must outlive them.
    QHash<int, const DrawItem *> byKind;
    for (const DrawItem &item : band.items)
        byKind.insert(int(item.kind), &item);
    QCOMPARE(byKind.value(int(ObjectKind::Line))->lineColor, QColor(Qt::blue));
    QCOMPARE(byKind.value(int(ObjectKind::Line))->lineWidth, 1.5);
    QCOMPARE(byKind.value(int(ObjectKind::Box))->fill, QColor(Qt::red));
    // The picture keeps its own 8 by 4 pixels; the 20 by 10 points are the frame in which it is
    // drawn.
    QCOMPARE(byKind.value(int(ObjectKind::Image))->image.size(), QSize(8, 4));
    // Painted: the box's red and the picture are on the page.
    const QImage page = RenderPageImage(doc, 0, 1.0);
    QCOMPARE(page.size(), QSize(612, 396));
    // At scale 1.0 a pixel is a point. The margin of 0.25 inch is 18, and 135 and 10 are the
    // middle of the box, which runs from 110 to 160 across and from 0 to 20 down.
    QCOMPARE(page.pixelColor(18 + 135, 18 + 10), QColor(Qt::red));
    QVERIFY(page.pixelColor(18 + 50, 18 + 2) != QColor(Qt::white));

    // Named sizes and orientations.
    for (const auto &[page, size] :
         {std::pair {QStringLiteral("size=\"legal\""), QSizeF(612, 1008)},
          std::pair {QStringLiteral("size=\"a4\" orientation=\"landscape\""),
                     QSizeF(841.89, 595.28)},
          std::pair {QStringLiteral("size=\"custom\" width=\"4.5in\" height=\"5.5in\""),
                     QSizeF(324, 396)}}) {
        const Document d
                = fromText(QStringLiteral("<report><page %1/></report>").arg(page))->Render();
        QCOMPARE(d.pageSize, size);
    }
}

void tst_report::onDemandMatchesTheWholeLayout()
{
    // Groups, page totals brought forward and a text run over pages: each page laid out
    // on its own, in any order, is the page of the whole layout.
    auto r = fromText(QStringLiteral(R"xml(<report>
        <page size="custom" width="300pt" height="200pt" orientation="landscape" margins="10pt"/>
        <report-header height="20pt"><text width="200pt">TITLE</text></report-header>
        <page-header height="14pt">
          <text width="200pt" value="'BF:' &amp; format(sum(Amount, running), '0.00')"/>
        </page-header>
        <group field="Dept"><group-header height="14pt"><text width="200pt" field="Dept"/></group-header>
          <group-footer height="14pt"><text width="200pt" value="sum(Amount)"/></group-footer></group>
        <detail height="14pt"><text width="100pt" grow="true" field="Payor"/>
          <text x="100pt" width="80pt" field="Amount"/></detail>
        <page-footer height="14pt"><text width="200pt"
          value="'Page ' &amp; pagenumber() &amp; ' of ' &amp; pagecount() &amp; ' ' &amp; sum(Amount, page)"/>
        </page-footer></report>)xml"));
    DataSet data = samplePayments(40, 6);
    // Column 3 is the payor. The repeated name makes 480 characters in a column of 100pt, so this
    // one row runs over a page end and a page may have to start in the middle of it.
    data.rows[7][3] = QStringLiteral("a long name ").repeated(40);
    r->SetData(data);
    const Document whole = r->Render();
    const Document lazy = r->RenderOnDemand();
    // On demand, the page list stays empty; pages are reached through PageAt, and asking for the
    // page count works out all page breaks.
    QVERIFY(lazy.pages.isEmpty());
    QCOMPARE(lazy.PageCount(), int(whole.pages.size()));
    QVERIFY(whole.pages.size() > 5);
    QCOMPARE(lazy.Groups().size(), whole.groups.size());
    // Reduces a page to one line for each item, with its height on the page, the x of its band and
    // its text, so that a difference shows up readably in the failure message.
    auto layout = [](const Page &page) {
        QStringList out;
        for (const PlacedBand &pb : page.bands)
            for (const DrawItem &item : pb.band->items)
                out.append(QStringLiteral("%1,%2 %3")
                                   .arg(pb.y + item.rect.top())
                                   .arg(pb.x)
                                   .arg(item.text));
        return out;
    };
    // Jumping back and forth, and taking page 3 twice, shows that a page does not depend on which
    // one was laid out before it, totals brought forward included.
    for (int p : {3, 0, int(whole.pages.size()) - 1, 1, 2, 3, 4})
        QCOMPARE(layout(lazy.PageAt(p)), layout(whole.pages.at(p)));
    // An index past the end gives a page without bands, not an error.
    QVERIFY(lazy.PageAt(int(whole.pages.size())).bands.isEmpty());

    // The first page comes before the other page breaks are found, printing the count
    // known so far; asked for again once the count is known, it prints the count.
    const Document first = r->RenderOnDemand();
    QVERIFY(first.HasPage(0));
    QVERIFY(!first.PageCountKnown());
    QCOMPARE(first.PagesFound(), 1);
    // The space after the second 1 matters: without it, "Page 1 of 12" would match as well.
    QVERIFY(layout(first.PageAt(0)).join(QLatin1Char('\n')).contains(QLatin1String("Page 1 of 1 ")));
    QCOMPARE(first.PagesFound(), 1);
    // Asking for the third page finds the breaks up to there and no further, as the count of three
    // shows.
    QVERIFY(first.HasPage(2));
    QCOMPARE(first.PagesFound(), 3);
    // Here the number of items is compared and not their texts, because the page still prints the
    // provisional page count. Once PageCount() has found the rest, the full comparison below
    // holds.
    QCOMPARE(layout(first.PageAt(2)).size(), layout(whole.pages.at(2)).size());
    QCOMPARE(first.PageCount(), int(whole.pages.size()));
    QVERIFY(first.PageCountKnown());
    QCOMPARE(layout(first.PageAt(0)), layout(whole.pages.at(0)));
    QCOMPARE(layout(first.PageAt(2)), layout(whole.pages.at(2)));

    // A continuous document (a bank's text file) in parts reads as the one long page.
    r->SetData(samplePayments(600, 6));
    // The argument asks for a continuous document, which has no page breaks when rendered whole.
    // On demand it is still handed out in parts, and their seams must not show in the exported
    // text.
    const Document parts = r->RenderOnDemand(true);
    QVERIFY(parts.PageCount() > 2);
    const QStringList partLines
            = QString::fromLatin1(ExportPlainText(parts)).split(QStringLiteral("\r\n"));
    const QStringList wholeLines
            = QString::fromLatin1(ExportPlainText(r->Render(true))).split(QStringLiteral("\r\n"));
    // The lines are compared before their number, so a failure shows the first line that differs;
    // qMin keeps the index within both lists.
    for (int i = 0; i < qMin(partLines.size(), wholeLines.size()); ++i)
        QCOMPARE(partLines.at(i), wholeLines.at(i));
    QCOMPARE(partLines.size(), wholeLines.size());
}

// Supplies main() and runs the slots above. The class is declared in a source file, so the
// generated meta object code has to be included after it, or the program would not link.
QTEST_MAIN(tst_report)
#include "tst_report.moc"
