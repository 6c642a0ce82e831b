// A report on the demo database with what daily reports use: a subreport linked to each
// row, a running balance and page totals, read on the program's connection.
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "server/Server.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a report from its XML text to the drawn page: the test opens an embedded demo database,
// puts the connection in the runtime state, has ReportRunner open the written file and compares
// the texts of the first page. Each receipt passes its IDNum to the Charges subreport, which sums
// that patient's debits. The date range stops before January 1, so a time on December 31 still
// counts. In the XML, < and & have to be written as entities.
const char *const kReport = R"xml(<report name="ReceiptsAndCharges">
  <tables><table name="receipts" location="BILLING.dbo.tbCashORMaster"/></tables>
  <data>select RefNum, IDNum, Amount from {receipts} where CutOffDate >= '2026-12-01'
        and CutOffDate &lt; '2027-01-01' order by RefNum</data>
  <detail height="14pt">
    <text width="80pt" field="RefNum"/>
    <text x="80pt" width="80pt" field="Amount" format="#,##0.00"/>
    <text x="160pt" width="80pt" value="format(sum(Amount, running), '#,##0.00')"/>
    <subreport name="Charges" x="240pt" width="200pt" height="14pt" link="IDNum=IDNum"/>
  </detail>
  <page-footer height="14pt">
    <text width="200pt" value="'Page ' &amp; format(sum(Amount, page), '#,##0.00')"/>
  </page-footer>
  <subreports><report name="Charges">
    <tables><table name="bill" location="BILLING.dbo.tbBillDailyBill"/></tables>
    <parameters><parameter name="IDNum"/></parameters>
    <data>select isnull(sum(Amount), 0) as Charges from {bill}
          where IDNum = {?IDNum} and DRCR = 'D'</data>
    <detail height="14pt">
      <text width="200pt" value="?IDNum &amp; ' charged ' &amp; format(Charges, '#,##0.00')"/>
    </detail>
  </report></subreports>
</report>)xml";

} // namespace

class tst_reportdemo : public QObject
{
    Q_OBJECT

private slots:
    void linkedSubreportAndTotals()
    {
        server::Install();
        QTemporaryDir dir;
        auto db = std::make_shared<db::Connection>();
        db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                         .arg(dir.filePath(QStringLiteral("data"))));
        // Reset before the connection is set, so the reset cannot drop it.
        ResetState();
        State().DbConnection = db;
        const QString file = dir.filePath(QStringLiteral("ReceiptsAndCharges.rpt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kReport);
        // Closed before the runner reads the file, so that no text is left in the write buffer.
        f.close();
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), file, {});
        const report::Document doc = State().CurrentReport->Render();
        QStringList texts;
        for (const report::PlacedBand &pb : doc.pages.at(0).bands)
            for (const report::DrawItem &item : pb.band->items)
                texts.append(item.text);
        // The running sum goes 350.00, then + 12,000.00 = 12,350.00, then + 5,000.00 = 17,350.00,
        // which is also the page total. O2001 has no debits, and isnull turns the empty sum into
        // 0.00.
        QCOMPARE(
                texts,
                (QStringList {"OR0000998A", "350.00", "350.00", "O2001 charged 0.00", "OR0000999A",
                              "12,000.00", "12,350.00", "1002 charged 10,800.00", "OR0001000A",
                              "5,000.00", "17,350.00", "1001 charged 8,200.00", "Page 17,350.00"}));
        ResetState();
    }
};

QTEST_MAIN(tst_reportdemo)
#include "tst_reportdemo.moc"
