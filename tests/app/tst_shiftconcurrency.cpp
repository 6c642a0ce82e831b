// Two programs on one data folder, signed in as the same cashier of one terminal, saving
// 50 receipts each at once: every number issued once, every receipt whole, a number the
// other program took refused and replaced, and the terminal's series where the last save
// left it; on the sequenced-number screen, the hospital's sequence numbers them in turn.
// The print buffer is the user's alone, so the saved data is checked, not the printouts.
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SaveDriver.h"
#include "tests/support/SignedInFixture.h"

#include <QtTest>
#include <algorithm>

using testsupport::SaveDriver;

namespace {

const QString Ours = QStringLiteral("OR7_____A");
// Seven digits from the hospital's sequence.
const QString Drawn = QStringLiteral("OR002____A");

// The lines of each prepared entry of the driver, by the receipt's total.
int LinesOfTotal(double total)
{
    return total == 750 ? 2 : total == 190 ? 1 : total == 300 ? 3 : -1;
}

} // namespace

class tst_shiftconcurrency : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Both drivers ready, told to go at once, and ended well.
    static void runTogether(SaveDriver &first, SaveDriver &second)
    {
        for (SaveDriver *d : {&first, &second})
            QVERIFY2(d->WaitForLine(QStringLiteral("ready")), qPrintable(d->Errors()));
        first.Go();
        second.Go();
        for (SaveDriver *d : {&first, &second})
            QVERIFY2(d->Finish(), qPrintable(d->Errors()));
    }

    // Each receipt holds the lines of its entry, and each line its transaction row.
    void eachReceiptWhole(const QString &pattern)
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT m.RefNum, m.Amount, (SELECT count(*) FROM "
                               "billing.tbCashChargeSlips s WHERE s.refnum = m.RefNum) AS Lines, "
                               "(SELECT count(DISTINCT o.Reference) FROM billing.tbCashOPDTrans o "
                               "WHERE o.RefNum = m.RefNum) AS Typed FROM billing.tbCashORMaster m "
                               "WHERE m.RefNum LIKE ?"),
                {pattern});
        for (; !rs.Eof(); rs.MoveNext()) {
            const int lines = LinesOfTotal(rs.Number(QStringLiteral("Amount")));
            const QString number = rs.Text(QStringLiteral("RefNum"));
            QVERIFY2(rs.Number(QStringLiteral("Lines")) == lines, qPrintable(number));
            QVERIFY2(rs.Number(QStringLiteral("Typed")) == lines, qPrintable(number));
        }
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '700001' "
                               "WHERE TerminalID = '0001'"));
    }

    void twoProgramsSaveFiftyEach()
    {
        SaveDriver first(fx.dir.path(), 50, true), second(fx.dir.path(), 50, true);
        runTogether(first, second);
        if (QTest::currentTestFailed())
            return;

        const QStringList issued = first.Saved() + second.Saved();
        QCOMPARE(first.Saved().size(), 50);
        QCOMPARE(second.Saved().size(), 50);
        QCOMPARE(testsupport::IssuedTwice(issued), QStringList());
        QStringList sorted = issued;
        std::sort(sorted.begin(), sorted.end());
        db::Connection &c = *fx.connection;
        QCOMPARE(testsupport::NumbersOnFile(c, Ours), sorted);
        QCOMPARE(testsupport::ReceiptStoreFaults(c, Ours), QStringList());
        QCOMPARE(testsupport::SeriesFaults(c, QStringLiteral("0001"), 700001, QStringLiteral("A")),
                 QStringList());
        QCOMPARE(sorted.last(), QStringLiteral("OR700100A"));
        QVERIFY(testsupport::StoredSeries(c, QStringLiteral("0001"))
                        .contains(QLatin1String("|700101|")));

        // Both began with the same number: one of them was refused it and went on.
        const QString refusals = first.Errors() + second.Errors();
        QVERIFY2(refusals.contains(QLatin1String("refused OR700001A")), qPrintable(refusals));
        qInfo("%lld numbers refused and replaced",
              static_cast<long long>(refusals.count(QLatin1String("refused "))));

        eachReceiptWhole(Ours);
    }

    // The same on the sequenced-number screen: the hospital's sequence gives the 100
    // numbers one after another, each once; the terminal's series stays as it was.
    void twoProgramsDrawFiftyEach()
    {
        db::Connection &c = *fx.connection;
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashrefNumSequence"));
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashrefNumSequence VALUES (20000)"));
        const QString series = testsupport::StoredSeries(c, QStringLiteral("0001"));
        SaveDriver first(fx.dir.path(), 50, true, 0, QStringLiteral("frmDataEntryNew")),
                second(fx.dir.path(), 50, true, 0, QStringLiteral("frmDataEntryNew"));
        runTogether(first, second);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(first.Saved().size(), 50);
        QCOMPARE(second.Saved().size(), 50);
        QStringList sorted = first.Saved() + second.Saved();
        std::sort(sorted.begin(), sorted.end());
        QStringList consecutive;
        for (int n = 20001; n <= 20100; ++n)
            consecutive << QStringLiteral("OR%1A").arg(n, 7, 10, QLatin1Char('0'));
        QCOMPARE(sorted, consecutive);
        QCOMPARE(testsupport::NumbersOnFile(c, Drawn), consecutive);
        QCOMPARE(testsupport::ReceiptStoreFaults(c, Drawn), QStringList());
        db::Recordset rs = c.OpenRecordset(
                QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence"));
        QCOMPARE(rs.Number(QStringLiteral("Refnum")), 20100.0);
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QCOMPARE(testsupport::StoredSeries(c, QStringLiteral("0001")), series);
        eachReceiptWhole(Drawn);
    }
};

QTEST_GUILESS_MAIN(tst_shiftconcurrency)
#include "tst_shiftconcurrency.moc"
