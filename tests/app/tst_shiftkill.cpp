// A program killed while it saves: held at each write of a save in turn and killed before
// the commit, nothing of the receipt is left and the stored series (or the sequence table)
// is as it was, and the next run saves the same entry under the same number; killed just
// after the commit, the receipt is whole and the number used up; killed at random moments
// of a loop of saves, commits included, each receipt is wholly there or wholly absent.
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SaveDriver.h"
#include "tests/support/SignedInFixture.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <memory>

using testsupport::SaveDriver;

namespace {

const QString Ours = QStringLiteral("OR8_____A");
const QString Drawn = QStringLiteral("OR002____A");
const QString Terminal = QStringLiteral("0001");

} // namespace

class tst_shiftkill : public QObject
{
    Q_OBJECT

    // A fresh data folder for each test.
    std::unique_ptr<SignedInFixture> fx;

private slots:
    void init()
    {
        fx = std::make_unique<SignedInFixture>();
        fx->Open(true);
        fx->Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '800001' "
                                "WHERE TerminalID = '0001'"));
    }

    void cleanup() { fx.reset(); }

    // On the cash screen numbered from the terminal's series, and on the sequenced-number
    // screen from the hospital's sequence (the terminal's series then never moves).
    void killedAtEachWriteOfASave_data()
    {
        QTest::addColumn<bool>("sequence");
        QTest::newRow("terminal series") << false;
        QTest::newRow("sequence table") << true;
    }

    void killedAtEachWriteOfASave()
    {
        QFETCH(bool, sequence);
        db::Connection &c = *fx->connection;
        fx->Exec(QStringLiteral("DELETE FROM billing.tbCashrefNumSequence"));
        fx->Exec(QStringLiteral("INSERT INTO billing.tbCashrefNumSequence VALUES (20000)"));
        const QString pattern = sequence ? Drawn : Ours;
        auto number = [sequence](int i) {
            return sequence ? QStringLiteral("OR%1A").arg(20000 + i, 7, 10, QLatin1Char('0'))
                            : QStringLiteral("OR%1A").arg(800000 + i);
        };
        auto drawnUpTo = [&] {
            db::Recordset rs = c.OpenRecordset(
                    QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence"));
            return int(rs.Number(QStringLiteral("Refnum"))) - 20000;
        };
        // The numbers used up: the stored series, or the sequence table and the series as
        // it was.
        const QString before = testsupport::StoredSeries(c, Terminal);
        QVERIFY(!before.isEmpty());
        auto usedUp = [&](int receipts) {
            if (!sequence) {
                QCOMPARE(testsupport::SeriesFaults(c, Terminal, 800001, QStringLiteral("A")),
                         QStringList());
                QVERIFY(testsupport::StoredSeries(c, Terminal)
                                .contains(QStringLiteral("|%1|").arg(800001 + receipts)));
            } else {
                QCOMPARE(drawnUpTo(), receipts);
                QCOMPARE(testsupport::StoredSeries(c, Terminal), before);
            }
        };
        const QMap<QString, int> rows = testsupport::RowCounts(c);
        bool commitHeld = false;
        int commit = 0;
        for (int k = 1; !commitHeld; ++k) {
            commit = k;
            SaveDriver driver(fx->dir.path(), 1, false, k, sequence);
            const QString holding = QStringLiteral("holding at write %1: ").arg(k);
            QVERIFY2(driver.WaitForLine(holding),
                     qPrintable(QStringLiteral("write %1: %2").arg(k).arg(driver.Errors())));
            for (const QString &line : driver.Lines())
                if (line.startsWith(holding))
                    commitHeld = line.mid(holding.size()) == QLatin1String("COMMIT TRANSACTION");
            driver.Kill();
            QVERIFY2(driver.Saved().isEmpty(), qPrintable(QString::number(k)));
            QCOMPARE(testsupport::NumbersOnFile(c, pattern), QStringList());
            QCOMPARE(testsupport::ReceiptStoreFaults(c, pattern), QStringList());
            QCOMPARE(testsupport::StoredSeries(c, Terminal), before);
            QCOMPARE(testsupport::PlacesNaming(c, number(1)).size(), 0);
            QVERIFY(testsupport::RowCounts(c) == rows);
            if (sequence)
                QCOMPARE(drawnUpTo(), 0);
            QVERIFY2(k < 200, "no commit among the save's writes");
        }

        qInfo("held and killed at each of the %d writes up to the commit", commit);

        SaveDriver again(fx->dir.path(), 1, false, 0, sequence);
        QVERIFY2(again.Finish(), qPrintable(again.Errors()));
        QCOMPARE(again.Saved(), QStringList {number(1)});
        QCOMPARE(testsupport::NumbersOnFile(c, pattern), again.Saved());
        QCOMPARE(testsupport::ReceiptStoreFaults(c, pattern), QStringList());
        usedUp(1);

        // Killed just after the commit, before the printout: the receipt is whole and
        // its number used up with it.
        SaveDriver printing(fx->dir.path(), 1, false, commit + 1, sequence);
        QVERIFY2(printing.WaitForLine(QStringLiteral("holding at write")),
                 qPrintable(printing.Errors()));
        printing.Kill();
        QCOMPARE(testsupport::NumbersOnFile(c, pattern), (QStringList {number(1), number(2)}));
        QCOMPARE(testsupport::ReceiptStoreFaults(c, pattern), QStringList());
        usedUp(2);
    }

    void killedAtRandomMoments()
    {
        db::Connection &c = *fx->connection;
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QByteArray told = "seed " + QByteArray::number(seed);
        QStringList saved;
        for (int round = 0; round < 20; ++round) {
            SaveDriver driver(fx->dir.path(), 1000, true);
            QVERIFY2(driver.WaitForLine(QStringLiteral("ready")), qPrintable(driver.Errors()));
            driver.Go();
            QThread::msleep(random.bounded(50, 1500));
            driver.Kill();
            saved << driver.Saved();
            const QStringList onFile = testsupport::NumbersOnFile(c, Ours);
            // What a driver said it saved was committed; what is on file is whole.
            for (const QString &n : driver.Saved())
                QVERIFY2(onFile.contains(n), qPrintable(n + ", " + told));
            QVERIFY2(testsupport::ReceiptStoreFaults(c, Ours).isEmpty(),
                     qPrintable(testsupport::ReceiptStoreFaults(c, Ours).join("; ") + ", " + told));
            QVERIFY2(testsupport::SeriesFaults(c, Terminal, 800001, QStringLiteral("A")).isEmpty(),
                     qPrintable(testsupport::SeriesFaults(c, Terminal, 800001, QStringLiteral("A"))
                                        .join("; ")
                                + ", " + told));
        }
        QCOMPARE(testsupport::IssuedTwice(saved), QStringList());
        qInfo("%lld receipts saved over the twenty runs", static_cast<long long>(saved.size()));
    }
};

QTEST_GUILESS_MAIN(tst_shiftkill)
#include "tst_shiftkill.moc"
