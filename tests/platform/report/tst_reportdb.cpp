// Reports reading their data through the database layer, on the embedded server.
#include "ReportTestUtil.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportReader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reporttest;

// The tests share one connection, opened and filled once by initTestCase, and none of them changes
// the rows, so the expected numbers hold for each test. Every test works on its own report
// objects, because parameters and table locations are set on the report itself.
class tst_reportdb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void queryBindsParameters();
    void relocationReadsTheRelocatedDatabase();
    void storedProcedureAndSubreport();
    void dataErrors();

private:
    std::shared_ptr<Report> sample()
    {
        auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
        r->SetConnection(m_connection);
        return r;
    }
    // Picks the receipt numbers out of all texts, keeping their order. "OR0000002" passes, while a
    // heading such as "OR Number" does not.
    static QStringList refNums(const QStringList &texts)
    {
        QStringList out;
        for (const QString &t : texts) {
            static const QRegularExpression re(QStringLiteral("^OR\\d{7}$"));
            if (re.match(t).hasMatch())
                out.append(t);
        }
        return out;
    }

    // Declared before the connection and so destroyed after it: the data folder outlives its user.
    QTemporaryDir m_dir;
    std::shared_ptr<db::Connection> m_connection = std::make_shared<db::Connection>();
};

void tst_reportdb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_connection->Open(QStringLiteral("Provider=Embedded;Data Source=%1")
                               .arg(m_dir.filePath(QStringLiteral("data"))));
    // The cast gives null for any other backend, and the check below then stops before runNative
    // is needed.
    auto *embedded = dynamic_cast<db::SqliteBackend *>(m_connection->backend());
    QVERIFY(embedded);
    // Both databases get the same table, so only the rows can tell which of them a report has
    // read.
    for (const char *database : {"billing", "inventory"}) {
        embedded->runNative(
                QStringLiteral(
                        "CREATE TABLE %1.tbSamplePayments (Dept varchar(10), RefNum varchar(20), "
                        "TransDate DATETIME, Payor varchar(50), Amount DECIMAL(19,4))")
                        .arg(QLatin1String(database)));
    }
    const QString insert = QStringLiteral(
            "INSERT INTO billing..tbSamplePayments (Dept, RefNum, TransDate, Payor, Amount) "
            "VALUES (?, ?, ?, ?, ?)");
    // The times probe the edges of a date range: OR0000003 is at 23:00 on 6 March, OR0000004 at
    // exactly 00:00 on 7 March.
    m_connection->Execute(
            insert, {"D1", "OR0000001", QDateTime(QDate(2027, 3, 4), QTime(8, 0)), "EMP01", 100.0});
    m_connection->Execute(
            insert, {"D1", "OR0000002", QDateTime(QDate(2027, 3, 5), QTime(8, 0)), "EMP01", 250.5});
    m_connection->Execute(
            insert, {"D2", "OR0000003", QDateTime(QDate(2027, 3, 6), QTime(23, 0)), "EMP02", 49.5});
    m_connection->Execute(
            insert, {"D2", "OR0000004", QDateTime(QDate(2027, 3, 7), QTime(0, 0)), "EMP02", 1.0});
    m_connection->Execute(
            QStringLiteral("INSERT INTO inventory..tbSamplePayments (Dept, RefNum, TransDate, "
                           "Payor, Amount) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {"ST", "OR0000900", QDateTime(QDate(2027, 3, 5), QTime(9, 0)), "STOCK", 9.0});

    db::ProcedureRegistry::Instance().Register(
            QStringLiteral("BILLING..spReport_DailyPayments"), 2, [](db::ProcedureContext &ctx) {
                // The day arrives as text in this one format; any other form would give an invalid
                // date and match no row.
                const QDate day = QDate::fromString(ctx.Text(0), QStringLiteral("MM/dd/yyyy"));
                // The values bind in the order of the question marks: the day as given for AsOf,
                // the day in ISO form for the first ten characters of TransDate, then the least
                // amount. For "03/05/2027" and 200 only OR0000002 with 250.50 is left.
                ctx.AddRecordset(ctx.Query(
                        QStringLiteral(
                                "SELECT RefNum, Amount, ? AS AsOf FROM billing.tbSamplePayments "
                                "WHERE substr(TransDate, 1, 10) = ? AND Amount >= ? ORDER BY "
                                "RefNum"),
                        {ctx.Text(0), day.toString(Qt::ISODate), ctx.Number(1)}));
            });
}

void tst_reportdb::cleanupTestCase()
{
    m_connection->Close();
}

void tst_reportdb::queryBindsParameters()
{
    auto r = sample();
    // Texts as the launchers pass them; the end of the day is inside the range.
    r->SetParameterValues(
            {QStringLiteral("03/05/2027"), QString(), QStringLiteral("03/06/2027 23:59:59.99")});
    QStringList texts = allTexts(r->Render());
    // OR0000004 lies just past the end of the range. The two rows left add up to 250.50 + 49.50 =
    // 300.00.
    QCOMPARE(refNums(texts), QStringList({"OR0000002", "OR0000003"}));
    QVERIFY(texts.contains(QLatin1String("300.00")));

    // A later end date takes the next day in.
    r->SetParameterValue(QStringLiteral("EndDate"), QStringLiteral("03/07/2027"));
    texts = allTexts(r->Render());
    // The new end is midnight itself, the very time of OR0000004, so the range must include its
    // end.
    QCOMPARE(refNums(texts), QStringList({"OR0000002", "OR0000003", "OR0000004"}));
}

void tst_reportdb::relocationReadsTheRelocatedDatabase()
{
    auto r = sample();
    r->SetParameterValues({QStringLiteral("03/01/2027")});
    for (ReportTable *t : r->Tables()) {
        // Only the part before the first dot is replaced; the owner and the table name stay.
        t->SetLocation(QStringLiteral("Inventory")
                       + t->Location().mid(t->Location().indexOf(QLatin1Char('.'))));
        t->SetLogOnInfo(QString(), QStringLiteral("Inventory"), QString(), QString());
    }
    QCOMPARE(r->Tables().at(0)->Location(), QStringLiteral("Inventory.dbo.tbSamplePayments"));
    // This number exists in inventory alone; reading billing would give other receipts.
    QCOMPARE(refNums(allTexts(r->Render())), QStringList({"OR0000900"}));
}

void tst_reportdb::storedProcedureAndSubreport()
{
    auto r = Report::Open(dataPath(QStringLiteral("Procedure.rpt")));
    r->SetConnection(m_connection);
    // A date and an integer go in typed; the recorded call below shows them as the text
    // "03/05/2027" and a number.
    r->SetParameterValues({QDate(2027, 3, 5), 200});
    // The subreport has parameters of its own. EMP02 has two rows, hence "Lines of EMP02: 2" at
    // the end.
    r->OpenSubreport(QStringLiteral("Particulars"))->SetParameterValues({QStringLiteral("EMP02")});
    // Recording encloses just the rendering, so the single call counted below is the report's own.
    db::ProcedureRegistry::Instance().StartRecording();
    const QStringList texts = allTexts(r->Render());
    const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).Name, QStringLiteral("BILLING.dbo.spReport_DailyPayments"));
    QCOMPARE(calls.at(0).Values.size(), 2);
    QCOMPARE(calls.at(0).Values.at(0).Text, QStringLiteral("03/05/2027"));
    QCOMPARE(calls.at(0).Values.at(1).Kind, db::ValueKind::Number);
    QCOMPARE(calls.at(0).Values.at(1).Text, QStringLiteral("200"));
    QCOMPARE(texts, QStringList({"OR0000002", "250.50", "03/05/2027", "Lines of EMP02: 2"}));
}

void tst_reportdb::dataErrors()
{
    const QString xml = QStringLiteral(
            "<report name=\"Faulty\"><tables><table name=\"t\" location=\"BILLING.dbo.tbMissing\"/>"
            "</tables><data>select * from {t}</data></report>");
    // Reading the report succeeds although no such table exists; the error comes with rendering.
    Report missing(ReadReportText(xml.toUtf8(), QStringLiteral("Faulty.rpt")));
    missing.SetConnection(m_connection);
    try {
        missing.Render();
        QFAIL("a missing table rendered");
    } catch (const ReportError &e) {
        QCOMPARE(e.Number(), errors::Data);
        QVERIFY2(e.Description().contains(QLatin1String("Faulty.rpt")),
                 qPrintable(e.Description()));
        QVERIFY2(e.Description().contains(QLatin1String("tbMissing")), qPrintable(e.Description()));
    }
    // A second connection that is never opened, so the shared one stays usable.
    auto closed = std::make_shared<db::Connection>();
    auto r = Report::Open(dataPath(QStringLiteral("Sample.rpt")));
    r->SetConnection(closed);
    QVERIFY_THROWS_EXCEPTION(ReportError, r->Render());
}

QTEST_MAIN(tst_reportdb)
#include "tst_reportdb.moc"
