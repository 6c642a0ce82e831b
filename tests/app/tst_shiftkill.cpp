// A program killed while it saves: held at each write of a save in turn and killed before
// the commit, nothing of the receipt is left and the stored series is as it was, and the
// next run saves the same entry under the same number; killed just after the commit, the
// receipt is whole and the series advanced; killed at random moments of a loop of saves,
// commits included, each receipt is wholly there or wholly absent.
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
        fx->Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '800001', "
                                "ManualORNumber = '80001' WHERE TerminalID = '0001'"));
    }

    void cleanup() { fx.reset(); }

    // The cash screen's receipts and the manual ones (their booklet series).
    void killedAtEachWriteOfASave_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QStringList>("numbers"); // the first two the driver saves
        QTest::newRow("cash") << "" << Ours << QStringList {"OR800001A", "OR800002A"};
        QTest::newRow("manual") << "frmManualOREntry"
                                << "OR8____M" << QStringList {"OR80001M", "OR80002M"};
        // Drawn from the hospital's sequence: the terminal's series never moves.
        QTest::newRow("sequence table") << "frmDataEntryNew" << Drawn
                                        << QStringList {"OR0020001A", "OR0020002A"};
    }

    void killedAtEachWriteOfASave()
    {
        QFETCH(QString, screen);
        QFETCH(QString, ours);
        QFETCH(QStringList, numbers);
        db::Connection &c = *fx->connection;
        fx->Exec(QStringLiteral("DELETE FROM billing.tbCashrefNumSequence"));
        fx->Exec(QStringLiteral("INSERT INTO billing.tbCashrefNumSequence VALUES (20000)"));
        const bool sequence = screen == QLatin1String("frmDataEntryNew");
        const QString before = testsupport::StoredSeries(c, Terminal);
        QVERIFY(!before.isEmpty());
        // The stored next number of the screen's series is the one after those on file; a
        // drawn number moves the sequence table instead.
        auto seriesFaults = [&] {
            if (sequence) {
                db::Recordset rs = c.OpenRecordset(
                        QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence"));
                const int drawn = int(rs.Number(QStringLiteral("Refnum"))) - 20000;
                const int onFile = int(testsupport::NumbersOnFile(c, ours).size());
                QStringList faults;
                if (drawn != onFile)
                    faults << QStringLiteral("%1 drawn, %2 on file").arg(drawn).arg(onFile);
                if (testsupport::StoredSeries(c, Terminal) != before)
                    faults << testsupport::StoredSeries(c, Terminal);
                return faults;
            }
            if (screen.isEmpty())
                return testsupport::SeriesFaults(c, Terminal, 800001, QStringLiteral("A"));
            const QStringList onFile = testsupport::NumbersOnFile(c, ours);
            const QString next = QString::number(80001 + onFile.size());
            return testsupport::StoredSeries(c, Terminal).endsWith(QLatin1Char('|') + next)
                    ? QStringList()
                    : QStringList {testsupport::StoredSeries(c, Terminal)};
        };
        const QMap<QString, int> rows = testsupport::RowCounts(c);
        bool commitHeld = false;
        int commit = 0;
        for (int k = 1; !commitHeld; ++k) {
            commit = k;
            SaveDriver driver(fx->dir.path(), 1, false, k, screen);
            const QString holding = QStringLiteral("holding at write %1: ").arg(k);
            QVERIFY2(driver.WaitForLine(holding),
                     qPrintable(QStringLiteral("write %1: %2").arg(k).arg(driver.Errors())));
            for (const QString &line : driver.Lines())
                if (line.startsWith(holding))
                    commitHeld = line.mid(holding.size()) == QLatin1String("COMMIT TRANSACTION");
            driver.Kill();
            QVERIFY2(driver.Saved().isEmpty(), qPrintable(QString::number(k)));
            QCOMPARE(testsupport::NumbersOnFile(c, ours), QStringList());
            QCOMPARE(testsupport::ReceiptStoreFaults(c, ours), QStringList());
            QCOMPARE(testsupport::StoredSeries(c, Terminal), before);
            QCOMPARE(testsupport::PlacesNaming(c, numbers[0]).size(), 0);
            QVERIFY(testsupport::RowCounts(c) == rows);
            QCOMPARE(seriesFaults(), QStringList());
            QVERIFY2(k < 200, "no commit among the save's writes");
        }

        qInfo("held and killed at each of the %d writes up to the commit", commit);

        SaveDriver again(fx->dir.path(), 1, false, 0, screen);
        QVERIFY2(again.Finish(), qPrintable(again.Errors()));
        QCOMPARE(again.Saved(), numbers.mid(0, 1));
        QCOMPARE(testsupport::NumbersOnFile(c, ours), again.Saved());
        QCOMPARE(testsupport::ReceiptStoreFaults(c, ours), QStringList());
        QCOMPARE(seriesFaults(), QStringList());

        // Killed just after the commit, before the printout: the receipt is whole and
        // the series advanced with it.
        SaveDriver printing(fx->dir.path(), 1, false, commit + 1, screen);
        QVERIFY2(printing.WaitForLine(QStringLiteral("holding at write")),
                 qPrintable(printing.Errors()));
        printing.Kill();
        QCOMPARE(testsupport::NumbersOnFile(c, ours), numbers.mid(0, 2));
        QCOMPARE(testsupport::ReceiptStoreFaults(c, ours), QStringList());
        QCOMPARE(seriesFaults(), QStringList());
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
