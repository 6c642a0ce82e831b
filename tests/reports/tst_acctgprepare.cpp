// Handing a report date over to accounting: the date in the books is refused however
// Process is reached, any other is processed, and a run replaces the date's earlier one.
#include "platform/db/ProcedureCall.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/frmAcctgPrepare.h"
#include "tests/support/CommandFaults.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/ServerFailures.h"
#include "tests/support/SignedInFixture.h"

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {
// Presses Process and Exit on the accounting hand-over window and checks the message boxes, the
// recorded procedure calls and the rows of accounting.tbAcctgCashReceipts and
// accounting.tbAcctgLink. The tests work on 03/04/2027, the date the window offers once the
// cut-off date is set. The two failure tests first trim the stored receipts of that date from
// eight to one, so that an earlier run left alone (1) can be told from a lost one (0) and from a
// new one (8).
const QString Refusal = QStringLiteral(
        "Cannot proceed because this report has already been entered in the books.");
const QString Done = QStringLiteral("Report date has been processed.");
} // namespace

class tst_acctgprepare : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // There is no Eof check because the queries passed in are plain count(*) selects, which return
    // one row even for an empty table.
    qint64 count(const QString &sql)
    {
        return m_db->connection->OpenRecordset(sql).Fields(0).AsLong();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
        // Has to be set before a test builds the window: with 3/5/2027 here the picker opens on
        // the day before, 03/04/2027.
        State().CutOffDate = QStringLiteral("3/5/2027");
    }
    void cleanup() { m_db.reset(); }

    void process_data()
    {
        QTest::addColumn<QString>("type"); // of a row of 03/04/2027; "" none
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<bool>("focusPicker"); // Process pressed while the picker has the focus
        QTest::addColumn<bool>("refused");

        QTest::newRow("no row") << "" << QVariant() << true << false;
        QTest::newRow("CR awaiting accounting") << "CR" << QVariant() << true << false;
        // "P" marks a batch as in the books, but only one of type "CR" blocks this report, so a
        // posted "CD" batch of the same date lets it through.
        QTest::newRow("another type in the books") << "CD" << QVariant("P") << true << false;
        QTest::newRow("CR in the books") << "CR" << QVariant("P") << true << true;
        // The test does not put the focus in the picker here, so the refusal has to come from
        // Process itself and not from leaving the date field.
        QTest::newRow("CR in the books, picker never left")
                << "CR" << QVariant("P") << false << true;
    }
    void process()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, status);
        QFETCH(bool, focusPicker);
        QFETCH(bool, refused);
        if (!type.isEmpty())
            m_db->Exec(QStringLiteral("INSERT INTO accounting.tbAcctgLink (BatchDate, BatchType, "
                                      "Status) VALUES ('2027-03-04 00:00:00', ?, ?)"),
                       {type, status});
        frmAcctgPrepare w;
        w.show();
        QCOMPARE(w.dtpReportDate->date(), QDate(2027, 3, 4));
        if (focusPicker)
            w.dtpReportDate->setFocus();
        UiScript script;
        if (refused)
            script.ExpectBox(Refusal, ui::OKOnly, settings::ApplicationTitle(), ui::Answer::OK);
        else
            script.ExpectBox(Done, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        Press(&w, QStringLiteral("cmdProcess"));
        const QStringList calls = RecordedCallValues();
        QVERIFY(script.Done());
        // The date travels as month/day/year text, and a refused date must not reach the server at
        // all.
        QCOMPARE(calls, refused ? QStringList {} : QStringList {"03/04/2027"});
        QCOMPARE(w.isVisible(), refused);
        if (refused)
            return;
        // The demo day's eight receipts kept, and one "CR" row awaiting accounting.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM accounting.tbAcctgCashReceipts")), 8);
        // The "CR awaiting accounting" row starts with such a batch already, so 1 instead of 2
        // shows that the run replaced it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM accounting.tbAcctgLink WHERE "
                                      "BatchType = 'CR' AND Status IS NULL")),
                 1);
    }

    void rerunReplacesAndExitNeverRefuses()
    {
        m_db->Exec(QStringLiteral("INSERT INTO accounting.tbAcctgLink (BatchDate, BatchType, "
                                  "Status) VALUES ('2027-03-04 00:00:00', 'CR', NULL)"));
        // Calls the procedure directly, without the window. If runs added up, two of them would
        // leave 16 receipts, and the batch inserted above would stay beside theirs.
        for (int run = 0; run < 2; ++run)
            m_db->connection->Execute(
                    db::ProcedureCall(QStringLiteral("Billing..spAcctg_CashReceipts"))
                            .Text(QStringLiteral("03/04/2027")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM accounting.tbAcctgCashReceipts")), 8);
        // One batch for 03/04/2027 and the demo's own for 03/03/2027.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM accounting.tbAcctgLink")), 2);

        // The demo's 03/03/2027 is in the books: Exit closes without a word.
        frmAcctgPrepare w;
        w.show();
        w.dtpReportDate->setFocus();
        // The refused date is set while the picker has the focus, so pressing Exit covers the case
        // where leaving the field could raise the refusal.
        w.dtpReportDate->setDate(QDate(2027, 3, 3));
        UiScript script;
        Press(&w, QStringLiteral("cmdExit"));
        QVERIFY(script.Done());
        // Nothing was expected of the script, so Done() alone would not state that no box
        // appeared.
        QVERIFY(script.Shown().isEmpty());
        QVERIFY(!w.isVisible());
    }

    // A failed hand-over leaves neither receipts nor a batch of the date, says why and keeps
    // the window for a retry; an earlier run of the date stays as it was.
    void processFailingAtEachWrite()
    {
        m_db->connection->Execute(db::ProcedureCall(QStringLiteral("Billing..spAcctg_CashReceipts"))
                                          .Text(QStringLiteral("03/04/2027")));
        m_db->Exec(QStringLiteral("DELETE FROM accounting.tbAcctgCashReceipts WHERE RefNum <> "
                                  "(SELECT min(RefNum) FROM accounting.tbAcctgCashReceipts)"));
        // Built outside the run callback, so the run after the failed one is a retry in the same
        // window, with the date it kept.
        frmAcctgPrepare w;
        const int writes = RunCallFailingOnce(
                [&] {
                    w.show();
                    Press(&w, QStringLiteral("cmdProcess"));
                },
                [](UiScript &script) {
                    script.ExpectBox(Done, ui::OKOnly | ui::Information,
                                     settings::ApplicationTitle(), ui::Answer::OK);
                },
                [&](const db::testing::FaultRun &run, const QString &message) {
                    const qint64 kept = count(
                            QStringLiteral("SELECT count(*) FROM accounting.tbAcctgCashReceipts"));
                    // Holds for both outcomes: after a failure this is the earlier run's batch,
                    // after a success the one that replaced it.
                    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM accounting.tbAcctgLink "
                                                  "WHERE BatchType = 'CR' AND Status IS NULL")),
                             1);
                    if (run.Faulted()) {
                        QVERIFY(run.Raised && message.contains(run.Raised->Description));
                        // The single receipt left by the trimming above: 0 would mean the old run
                        // was deleted, 8 that the new one was stored.
                        QCOMPARE(kept, 1);
                        QVERIFY(w.isVisible());
                        QCOMPARE(w.dtpReportDate->date(), QDate(2027, 3, 4));
                    } else {
                        QCOMPARE(kept, 8);
                        QVERIFY(!w.isVisible());
                    }
                });
        // The client sends a single call however many rows the procedure writes, so a failure
        // between those rows is left to processFailingInsideServer().
        QCOMPARE(writes, 1); // the one call
    }

    // A failure part-way through the hand-over (at the batch row, its last write) keeps the
    // date's earlier run as it was.
    void processFailingInsideServer()
    {
        m_db->connection->Execute(db::ProcedureCall(QStringLiteral("Billing..spAcctg_CashReceipts"))
                                          .Text(QStringLiteral("03/04/2027")));
        m_db->Exec(QStringLiteral("DELETE FROM accounting.tbAcctgCashReceipts WHERE RefNum <> "
                                  "(SELECT min(RefNum) FROM accounting.tbAcctgCashReceipts)"));
        const QString receipts
                = QStringLiteral("SELECT count(*) FROM accounting.tbAcctgCashReceipts");
        // Without a Status condition this also counts the demo's posted batch, hence 2 below where
        // the other tests expect 1.
        const QString batches = QStringLiteral(
                "SELECT count(*) FROM accounting.tbAcctgLink WHERE BatchType = 'CR'");
        frmAcctgPrepare w;
        w.show();
        // Switched on only after the earlier run has been stored, because that run inserts into
        // the same table and would fail too.
        FailInsideServer(*m_db->connection, QStringLiteral("accounting.tbAcctgLink"),
                         QStringLiteral("INSERT"));
        UiScript script;
        // The empty prefix accepts any wording; the text is checked against InsideServerFailure
        // once the box has been shown.
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        Press(&w, QStringLiteral("cmdProcess"));
        QVERIFY(script.Done());
        QVERIFY(script.Shown().first().Text.contains(InsideServerFailure));
        QCOMPARE(count(receipts), 1);
        QCOMPARE(count(batches), 2); // the date's and the demo's 03/03/2027
        QVERIFY(w.isVisible());

        // Lifted before the second press, which repeats the hand-over in the still open window
        // without the date being set again.
        StopFailingInsideServer(*m_db->connection);
        script.ExpectBox(Done, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::OK);
        Press(&w, QStringLiteral("cmdProcess"));
        QVERIFY(script.Done());
        // The retry replaces the trimmed run: receipts go from 1 to 8, while the batches stay at 2
        // because the date's own is replaced, not added to.
        QCOMPARE(count(receipts), 8);
        QCOMPARE(count(batches), 2);
    }
};

QTEST_MAIN(tst_acctgprepare)
#include "tst_acctgprepare.moc"
