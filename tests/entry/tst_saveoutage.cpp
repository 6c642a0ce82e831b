// The entry screens' saves when the database files go out of reach and come back: from a
// write of a save until the failed save has returned, or between two saves; the Save command
// while they are away; and a receipt whose printer does not print.
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "lookups/frmChange.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/report/PrintQueue.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/ServerFailures.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInPrintQueues.h"
#include "tests/support/TypedLines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using db::testing::WriteFault;
using ui::testing::UiScript;

namespace {

const QString Failed
        = QStringLiteral("Saving of data is not successful. Please save the data again.");
const QString Lost = QStringLiteral("disk I/O error");

// One typed laboratory line of a walk-in, paid in cash.
void FillTypedLine(PaymentEntry &screen)
{
    SelectPaymentCode(screen, QStringLiteral("CA"));
    testsupport::PutSlipLines(screen, {testsupport::TypedLine(QStringLiteral("CS-1"),
                                                              QStringLiteral("COMPLETE BLOOD COUNT"),
                                                              QStringLiteral("500.00"))});
    for (QLineEdit *f : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                         screen.txtCashTendered})
        f->setText(QStringLiteral("500.00"));
    screen.txtPatientName->setText(QStringLiteral("WALK-IN"));
    screen.txtIDNum->setText(QStringLiteral("CASH"));
}

// A company's payment of eleven patients' bills of 10.00: two receipts.
void FillCompanyLines(PaymentEntry &screen)
{
    SelectPaymentCode(screen, QStringLiteral("CO"));
    QList<testsupport::SlipLine> rows;
    for (int i = 1; i <= 11; ++i)
        rows << testsupport::CompanyBillLine(i);
    testsupport::PutSlipLines(screen, rows);
    for (QLineEdit *f : {screen.txtTotalAmount, screen.txtTotalPayment, screen.txtCashAmount,
                         screen.txtCashTendered})
        f->setText(QStringLiteral("110.00"));
    screen.txtPatientName->setText(QStringLiteral("ACME CORP"));
    screen.txtIDNum->setText(QStringLiteral("C001"));
}

void Fill(PaymentEntry &screen, const QString &entry)
{
    if (entry == QLatin1String("company"))
        FillCompanyLines(screen);
    else
        FillTypedLine(screen);
}

void AnswerSaveDialogs(PaymentEntry &screen, UiScript &script)
{
    if (screen.Policy().Save.AsksReceiptInformation)
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
            ui::testing::Press(d, QLatin1String("cmdAccept"));
        });
}

} // namespace

class tst_saveoutage : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // A connection of the test's own, to look at the store without touching the program's.
    std::unique_ptr<db::Connection> look;
    QStringList onFile; // the receipts of the demo data
    QList<QVariant> terminal; // the stored counters of terminal 0001
    QList<qint64> sequence;

    QList<qint64> sequenceRows()
    {
        QList<qint64> rows;
        db::Recordset rs = look->OpenRecordset(
                QStringLiteral("SELECT Refnum FROM billing..tbCashrefNumSequence"));
        for (; !rs.Eof(); rs.MoveNext())
            rows << qint64(rs.Number(QStringLiteral("Refnum")));
        return rows;
    }

    QStringList newReceipts()
    {
        QStringList added;
        for (const QString &n : testsupport::NumbersOnFile(*look, QStringLiteral("%")))
            if (!onFile.contains(n))
                added << n;
        return added;
    }

    // The store, the series and the sequence as the test found them.
    void putBack()
    {
        for (const QString &n : newReceipts())
            testsupport::UndoReceipt(*look, n);
        look->Execute(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = ?, "
                                     "PRNumber = ?, ManualORNumber = ? WHERE TerminalID = '0001'"),
                      terminal);
        look->Execute(QStringLiteral("DELETE FROM billing.tbCashrefNumSequence"));
        for (qint64 n : sequence)
            look->Execute(QStringLiteral("INSERT INTO billing.tbCashrefNumSequence VALUES (?)"),
                          {n});
        QVERIFY(LoadTerminalSeries(*look, QStringLiteral("0001")));
    }

    std::unique_ptr<PaymentEntry> open(const QString &name)
    {
        auto screen = MakeEntryScreen(name);
        if (screen)
            screen->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        return screen;
    }

    // The screen and entry of the case's row.
    std::unique_ptr<PaymentEntry> openFilled()
    {
        QFETCH(QString, screen);
        QFETCH(QString, entry);
        auto s = open(screen);
        if (s)
            Fill(*s, entry);
        return s;
    }

    // A save as the cashier answers it; out of reach, it fails before any dialog.
    ReceiptSaveResult save(PaymentEntry &screen, bool reached = true)
    {
        UiScript script;
        if (reached)
            AnswerSaveDialogs(screen, script);
        const ReceiptSaveResult result = screen.SaveReceipt();
        [&] { QVERIFY(script.Done()); }();
        return result;
    }

    // The receipts of a whole save are on file, whole, and nothing else is.
    void savedWhole(const ReceiptSaveResult &result, int receipts)
    {
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Reason, QString());
        QCOMPARE(result.Numbers.size(), receipts);
        QCOMPARE(newReceipts(), result.Numbers);
        for (const QString &n : result.Numbers)
            QCOMPARE(testsupport::ReceiptStoreFaults(*look, n), QStringList());
    }

    // Nothing of the receipts is anywhere in the store, and no counter moved.
    void nothingOf(const QStringList &numbers)
    {
        QCOMPARE(newReceipts(), QStringList());
        for (const QString &n : numbers)
            QCOMPARE(testsupport::Describe(testsupport::PlacesNaming(*look, n)), QStringList());
        QCOMPARE(sequenceRows(), sequence);
        const RuntimeState &st = State();
        QCOMPARE(QVariantList({st.NextORNumber, st.NextPRNumber, st.NextManualORNumber}),
                 terminal);
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        look = std::make_unique<db::Connection>();
        look->Open(fx.connection->ConnectionString());
        onFile = testsupport::NumbersOnFile(*look, QStringLiteral("%"));
        // The booklet's first numbers are on file.
        look->Execute(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ManualORNumber = "
                                     "'5' WHERE TerminalID = '0001'"));
        db::Recordset rs = look->OpenRecordset(
                QStringLiteral("SELECT ORNumber, PRNumber, ManualORNumber FROM "
                               "billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        QVERIFY(!rs.Eof());
        terminal = {rs.Text(QStringLiteral("ORNumber")), rs.Text(QStringLiteral("PRNumber")),
                    rs.Text(QStringLiteral("ManualORNumber"))};
        sequence = sequenceRows();
    }

    void init()
    {
        SignInForReceipts(fx);
        ScreenRegistry::Instance().Clear();
        putBack();
    }

    void cleanup()
    {
        WriteFault::Disarm();
        report::testing::SetPrintQueues(nullptr);
        putBack();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void outage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("entry");
        for (const QString &screen : EntryScreenNames())
            AddScreenRow(screen, "a typed line") << QStringLiteral("typed");
        AddScreenRow(QStringLiteral("frmDataEntryNew"), "a company payment")
                << QStringLiteral("company");
    }

    // The files away from the k-th write of a save until it has returned, for every k: the
    // save fails with the reason (or, in its printout, keeps the receipt), and once they are
    // back the next save on the same screen saves the receipt whole, with no screen opened
    // again and no sign-in; the failed save left nothing.
    void outage()
    {
        QFETCH(QString, entry);
        auto s = openFilled();
        QVERIFY(s);
        const ReceiptSaveResult first = save(*s);
        savedWhole(first, entry == QLatin1String("company") ? 2 : 1);
        if (QTest::currentTestFailed())
            return;
        putBack();

        ReceiptSaveResult result;
        db::testing::FaultRunOptions options;
        options.Kind = db::testing::FaultKind::Unreachable;
        options.Prepare = [&] { putBack(); };
        options.Stop = [] { return QTest::currentTestFailed(); };
        int failed = 0, printFailed = 0;
        const int writes = db::testing::RunFailingEachWrite(
                [&] { result = save(*s); },
                [&](const db::testing::FaultRun &run) {
                    QVERIFY(!run.Escaped);
                    if (!run.Faulted()) {
                        savedWhole(result, int(first.Numbers.size()));
                        return;
                    }
                    QCOMPARE(result.Reason, Lost);
                    if (result.Result == 0) {
                        // Lost in the printout: the receipts stay saved.
                        ++printFailed;
                        QCOMPARE(newReceipts(), first.Numbers);
                        putBack();
                    } else {
                        ++failed;
                        QVERIFY(result.Result == -2 || result.Result == -1);
                        nothingOf(first.Numbers);
                    }
                    // Back: the same screen saves.
                    savedWhole(save(*s), int(first.Numbers.size()));
                },
                options);
        QVERIFY(writes > 5);
        QVERIFY(failed > 3);
        QVERIFY(printFailed > 0);
    }

    void outageBetweenSaves_data() { outage_data(); }

    // The files away between two saves, three times over: a look-up fails, a save tried
    // meanwhile fails with the reason and writes nothing; back, the screen saves.
    void outageBetweenSaves()
    {
        QFETCH(QString, entry);
        auto s = openFilled();
        QVERIFY(s);
        for (int round = 1; round <= 3; ++round) {
            WriteFault::MakeUnreachable();
            QVERIFY_THROWS_EXCEPTION(db::DbError, PaymentEntry::IsORNumberSaved(s->txtRefNum->text()));
            const ReceiptSaveResult away = save(*s, false);
            WriteFault::MakeReachable();
            QCOMPARE(away.Result, -1);
            QCOMPARE(away.Reason, Lost);
            nothingOf({});
            const ReceiptSaveResult back = save(*s);
            savedWhole(back, entry == QLatin1String("company") ? 2 : 1);
            if (QTest::currentTestFailed())
                return;
            putBack();
        }
    }

    void saveCommandWhileAway_data() { AddEntryScreenRows(); }

    // The Save command with the files away: each press says in the screen's own message
    // that the save failed and why; nothing is written and the entry stays for the next
    // press, which saves once they are back.
    void saveCommandWhileAway()
    {
        QFETCH(QString, screen);
        auto s = open(screen);
        QVERIFY(s);
        FillTypedLine(*s);
        const QString number = s->txtRefNum->text();
        WriteFault::MakeUnreachable();
        for (int press = 1; press <= 2; ++press) {
            UiScript script;
            // A screen without look-ups in its checks meets the outage in the save itself,
            // before its dialogs.
            const bool checksLookUp = screen != QLatin1String("frmDataEntryNew");
            script.ExpectBox(Failed + QLatin1Char('\n')
                                     + (checksLookUp ? QStringLiteral("The entry could not be "
                                                                      "checked: ")
                                                     : QString())
                                     + Lost,
                             ui::Exclamation, settings::ApplicationTitle(), ui::Answer::OK);
            s->cmdSave_Click();
            QVERIFY(script.Done());
            QCOMPARE(script.Shown().size(), 1);
        }
        WriteFault::MakeReachable();
        nothingOf({});
        QCOMPARE(s->txtRefNum->text(), number);
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("WALK-IN"));
        QCOMPARE(s->grdSlips->Rows(), 2);
        QCOMPARE(s->txtCashAmount->text(), QStringLiteral("500.00"));

        UiScript script;
        AnswerSaveDialogs(*s, script);
        if (s->Policy().Save.ShowsChangeAfterSave)
            script.ExpectDialog(QStringLiteral("frmChange"),
                                [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        s->cmdSave_Click();
        QVERIFY(script.Done());
        const QStringList saved = newReceipts();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(testsupport::ReceiptStoreFaults(*look, saved.value(0)), QStringList());
    }

    // A write the server refuses: the message gives the server's reason, not the statement.
    void failedWriteTellsTheServersReason()
    {
        auto s = open(QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        FillTypedLine(*s);
        FailInsideServer(*s->EntryConnection, QStringLiteral("billing.tbCashORMaster"),
                         QStringLiteral("INSERT"));
        UiScript script;
        AnswerSaveDialogs(*s, script);
        script.ExpectBox(Failed + QLatin1Char('\n') + InsideServerFailure, ui::Exclamation,
                         settings::ApplicationTitle(), ui::Answer::OK);
        s->cmdSave_Click();
        StopFailingInsideServer(*s->EntryConnection);
        QVERIFY(script.Done());
        nothingOf({});
    }

    void printerThatDoesNotPrint_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("handedOver");
        QTest::newRow("stopped") << "" << "Paper jam"
                                 << " was saved. The print job waits on the printer Receipts "
                                    "(Paper jam); it prints once the printer is started again."
                                 << 1;
        QTest::newRow("rejecting") << "Rejecting Jobs" << ""
                                   << " was saved but could not be printed: The printer Receipts "
                                      "does not accept print jobs (Rejecting Jobs); nothing was "
                                      "printed."
                                   << 0;
    }

    // A receipt printed at once to a queue that is stopped or refuses jobs: the cashier is
    // told the receipt is saved and why its print did not come, and it can be reprinted.
    void printerThatDoesNotPrint()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, waiting);
        QFETCH(QString, told);
        QFETCH(int, handedOver);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        RuntimeState &st = State();
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        StandInPrintQueues queues;
        queues.refusal = refusal;
        queues.waiting = waiting;
        report::testing::SetPrintQueues(&queues);
        auto s = MakeEntryScreen(QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        FillTypedLine(*s);
        const QString number = s->txtRefNum->text();
        UiScript script;
        AnswerSaveDialogs(*s, script);
        script.ExpectBox(QStringLiteral("Receipt ") + number + told, ui::Exclamation,
                         settings::ApplicationTitle(), ui::Answer::OK);
        script.ExpectDialog(QStringLiteral("frmChange"),
                            [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        s->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(queues.handedOver, handedOver);
        QCOMPARE(newReceipts(), QStringList {number});
        // Its printed lines are kept for the reprint.
        clsReceiptPrinting reprint;
        reprint.SetConnect(st.DbConnection);
        reprint.SetUserID(QStringLiteral("T1"));
        QVERIFY(reprint.LoadPrintedLines(number));
    }
};

QTEST_MAIN(tst_saveoutage)
#include "tst_saveoutage.moc"
