// The card transaction screen on the demo database, driven through its widgets: the
// look-up with its padding and refusals, the four procedures of a cancellation or
// adjustment in one transaction, a fault at each of their writes, and the late
// receivables posting.
#include "app/Screens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmCardCancel.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// The padded form the screen gives to the typed "12". The SQL texts below repeat this reference as
// a literal, so changing it here alone would make the tests check two different transactions.
const QString Card = QStringLiteral("CC000012");
const int Confirm = ui::YesNo | ui::Critical | ui::DefaultButton2;
const QString AdjustQuestion
        = QStringLiteral("This will ADJUST the receipt. Do you want to proceed?");

} // namespace

class tst_cardcancel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // A QPointer turns null when its widget is destroyed. A completed cancellation may already
    // have deleted the screen, and the delete in open() and cleanup() then receives a null
    // pointer, which does nothing.
    QPointer<frmCardCancel> screen;

    // Takes the first column of the query's current record over the fixture's connection, so
    // checks read the database itself and not what the screen shows. The fixture must be open.
    QVariant value(const QString &sql)
    {
        return f->connection->OpenRecordset(sql).Fields(0).Value();
    }

    // A failing QVERIFY in a helper returns from the helper alone. The test goes on and is merely
    // marked as failed.
    void open()
    {
        // The old screen goes before the new one is made, so two never compete for the focus. The
        // fault test comes through here before each run, with the last screen still open.
        delete screen.data();
        screen = new frmCardCancel;
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.data()));
    }

    // Types into the box and leaves it for the transaction's details.
    void lookUp(const QString &typed)
    {
        // The look-up starts when the focus leaves the box, so the focus has to be in it first.
        // Clearing matters on a second look-up: the box then holds "CC000012", and typing "12"
        // would only add to it.
        screen->txtSearch->setFocus();
        screen->txtSearch->clear();
        QTest::keyClicks(screen->txtSearch, typed);
        screen->lvwDetails->setFocus();
    }

    // True only when both buttons are enabled, so its negation holds as soon as one of them is
    // disabled.
    bool actionsEnabled() const
    {
        return screen->cmdCancel[0]->isEnabled() && screen->cmdCancel[1]->isEnabled();
    }

    // The card transaction as the demo has it: open, with its line and stock-card row.
    void checkUntouched()
    {
        // Three traces are checked because a change leaves three: a status on the header, a row in
        // the daily-out table and a reversing stock-card row. Counting the stock-card rows, not
        // adding them up, shows a leftover reversal as 2 instead of 1.
        QVERIFY(value(QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum = "
                                     "'CC000012'"))
                        .isNull());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM billing.tbBillOPDailyOut WHERE "
                                      "RefNum = 'CC000012'"))
                         .toInt(),
                 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM inventory.TBINVSTOCKCARD WHERE "
                                      "REFNUM = 'CC000012'"))
                         .toInt(),
                 1);
    }

private slots:
    // Runs once, before the first test. What it registers is shared by the whole class, while
    // init() rebuilds the connection, the user and the screen for each test and each data row.
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    // The order counts: the connection is opened and the user signed in before the screen is
    // constructed, so the screen finds both from its first moment.
    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        open();
    }

    // Runs after failed tests too. The fault is disarmed first so that one left waiting by an
    // aborted test cannot strike during the teardown, and the screen is deleted while the
    // fixture's connection still exists.
    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        delete screen.data();
        f.reset();
        ResetState();
    }

    // An empty message means that no box is expected, and the style is then unused. With a
    // message, the row is a refusal and "shown" is still what the box must hold afterwards.
    void looksUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // Two digits are filled up with zeros to six and prefixed: "12" becomes "000012" and then
        // "CC000012".
        QTest::newRow("digits") << "12"
                                << "CC000012"
                                << "" << 0;
        QTest::newRow("letters upper-cased, then padded") << "cc12"
                                                          << "CC000012"
                                                          << "" << 0;
        // Padding only lengthens: seven digits are kept whole behind the prefix and not cut to
        // six.
        QTest::newRow("more than six digits")
                << "1234567"
                << "CC1234567"
                << "This transaction is not on file." << int(ui::OKOnly | ui::Information);
        // With a letter after the digits nothing is padded, so "CC12A" is searched for exactly as
        // typed.
        QTest::newRow("letters after the digits")
                << "CC12A"
                << "CC12A"
                << "This transaction is not on file." << int(ui::OKOnly | ui::Information);
        // The reference is padded before it is judged, so "13" is refused as CC000013. The icon
        // differs too: an exclamation for a cancelled transaction, information for one that is not
        // on file.
        QTest::newRow("cancelled") << "13"
                                   << "CC000013"
                                   << "This transaction has already been cancelled."
                                   << int(ui::OKOnly | ui::Exclamation);
    }

    void looksUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(int, style);
        // A refusal after a loaded transaction disables its buttons again.
        lookUp(QStringLiteral("12"));
        // Makes sure the buttons were on, as otherwise finding them disabled after a refusal would
        // prove nothing.
        QVERIFY(actionsEnabled());
        UiScript script;
        // The box opens while lookUp() is still running, so its answer has to be scripted
        // beforehand.
        if (!message.isEmpty())
            script.ExpectBox(message, style, QStringLiteral("Cashier System"), ui::Answer::OK);
        // Recording begins after the first look-up, which makes the first recorded call the one
        // for the typed value of this row.
        db::ProcedureRegistry::Instance().StartRecording();
        lookUp(typed);
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(screen->txtSearch->text(), shown);
        QCOMPARE(calls.first().Name, QStringLiteral("BILLING..spCash_CardHeader"));
        // The procedure receives the completed reference, not the typed text: "12" in the box
        // arrives as "CC000012".
        QCOMPARE(calls.first().Values.first().Text, shown);
        if (!message.isEmpty()) {
            QVERIFY(!actionsEnabled());
            // After a refusal the focus is back in the box with its whole text selected, so the
            // next key typed replaces the refused reference.
            QVERIFY(QApplication::focusWidget() == screen->txtSearch);
            QCOMPARE(screen->txtSearch->selectedText(), shown);
            return;
        }
        // Only the rows without a message get here, and they all end in CC000012, which is why the
        // expected details can be fixed values.
        QVERIFY(actionsEnabled());
        QCOMPARE(screen->txtCutOffDate->text(), QStringLiteral("11/12/2026 10:25:00 AM"));
        QCOMPARE(screen->txtReceivedFrom->text(), QStringLiteral("AQUINO, RAFAEL"));
        QCOMPARE(screen->txtCardType->text(), QStringLiteral("MASTERCARD"));
        QCOMPARE(screen->fraReceiptDetails->title(), QStringLiteral("Receipt Details: CC000012"));
        QCOMPARE(screen->lvwDetails->topLevelItemCount(), 1);
        QCOMPARE(screen->lvwDetails->topLevelItem(0)->text(1),
                 QStringLiteral("PARACETAMOL 500MG TAB"));
    }

    void failedLookUpShowsTheError()
    {
        lookUp(QStringLiteral("12"));
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("The transaction cannot be looked up."),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        // Armed after the first look-up has succeeded, so the count of 1 falls on the second one.
        // The buttons enabled by the first must then go off again.
        db::testing::WriteFault::FailAt(1); // the header procedure's call
        lookUp(QStringLiteral("12"));
        QVERIFY(script.Done());
        QVERIFY(!actionsEnabled());
        QVERIFY(QApplication::focusWidget() == screen->txtSearch);
    }

    // The search button looks up what is typed, as Enter does.
    void searchButtonLooksUp()
    {
        screen->txtSearch->setFocus();
        QTest::keyClicks(screen->txtSearch, QStringLiteral("12"));
        QVERIFY(Press(screen.data(), QStringLiteral("cmdSearch")));
        // Polls until the buttons come on, so the look-up need not be finished when Press()
        // returns.
        QTRY_VERIFY(actionsEnabled());
        QCOMPARE(screen->txtSearch->text(), Card);
    }

    // The index picks the button of the cmdCancel array, and the flag is what that button must
    // send as the header procedure's second parameter.
    void cancelsOrAdjusts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("done");
        QTest::newRow("cancel") << 0 << "0"
                                << "OR has been CANCELLED.";
        QTest::newRow("adjust") << 1 << "1"
                                << "OR has been ADJUSTED.";
    }

    void cancelsOrAdjusts()
    {
        QFETCH(int, index);
        QFETCH(QString, flag);
        QFETCH(QString, done);
        lookUp(QStringLiteral("12"));
        UiScript script;
        script.ExpectBox(
                QStringLiteral("This will %1 the receipt. Do you want to proceed?")
                        .arg(index == 0 ? QStringLiteral("CANCEL") : QStringLiteral("ADJUST")),
                Confirm, QStringLiteral("Cashier System"), ui::Answer::Yes);
        // The boxes are scripted in the order they appear: the question first, then the report of
        // success.
        script.ExpectBox(done, ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        // Started after the look-up, because procedure calls count as writes and the look-up's own
        // would otherwise stand at the head of the list.
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.data(), QStringLiteral("cmdCancel(%1)").arg(index)));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QStringList writes;
        // Each write becomes its text, a blank and its second parameter. Where there is no such
        // parameter, value(1) yields an empty one and only the trailing blank remains, as in
        // "COMMIT TRANSACTION ".
        for (const db::testing::WriteInfo &w : db::ProcedureRegistry::Instance().RecordedWrites())
            writes << w.Text + QLatin1Char(' ') + w.Params.value(1).toString();
        // Comparing the whole list fixes the order of the four calls and shows a single commit
        // after the last, with no other write in between.
        QCOMPARE(writes,
                 (QStringList {"billing..spCash_CancelAssessReceipt ",
                               "billing..spCash_CardCancelHeader " + flag,
                               "billing..spCash_CardCancelDetail ",
                               "billing..spCash_CardCancelStockItems ", "COMMIT TRANSACTION "}));
        QCOMPARE(value(QStringLiteral("SELECT Status FROM billing.tbCashORMaster WHERE RefNum "
                                      "= 'CC000012'"))
                         .toString(),
                 QStringLiteral("C"));
        // Status becomes "C" for both buttons, so this column is what tells them apart: "Y" after
        // an adjustment, null and therefore an empty string after a cancellation.
        QCOMPARE(value(QStringLiteral("SELECT Adjusted FROM billing.tbCashORMaster WHERE "
                                      "RefNum = 'CC000012'"))
                         .toString(),
                 index == 0 ? QString() : QStringLiteral("Y"));
        QCOMPARE(value(QStringLiteral("SELECT Amount FROM billing.tbBillOPDailyOut WHERE RefNum "
                                      "= 'CC000012' AND IDNum = 'W0962'"))
                         .toDouble(),
                 -142.0);
        // The reversal is added beside the original row with the opposite quantity, so the two add
        // up to zero.
        QCOMPARE(value(QStringLiteral("SELECT sum(QUANTITY) FROM inventory.TBINVSTOCKCARD WHERE "
                                      "REFNUM = 'CC000012'"))
                         .toDouble(),
                 0.0);
        // The screen closes after a success. It may already be destroyed or only hidden at this
        // point, and the null test comes first so that a destroyed one is not asked for its
        // visibility.
        QVERIFY(screen.isNull() || !screen->isVisible());
    }

    void noChangesNothing()
    {
        lookUp(QStringLiteral("12"));
        UiScript script;
        script.ExpectBox(AdjustQuestion, Confirm, QStringLiteral("Cashier System"), ui::Answer::No);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.data(), QStringLiteral("cmdCancel(1)")));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        // An empty list excludes a commit as well: answering No ends the work before a transaction
        // has anything to finish.
        QVERIFY(db::ProcedureRegistry::Instance().RecordedWrites().isEmpty());
        QVERIFY(screen->isVisible());
        QVERIFY(actionsEnabled());
        checkUntouched();
    }

    void faultAtEachWriteLeavesTheTransaction()
    {
        db::testing::FaultRunOptions options;
        // Each run gets a fresh screen with the transaction loaded. The look-up's calls are not
        // among the writes that are failed, as the total of five shows. No data needs restoring,
        // since a failed run must leave the transaction as it was.
        options.Prepare = [&] {
            open();
            lookUp(QStringLiteral("12"));
        };
        // A failed check inside the lambdas leaves only the lambda, so the loop has to ask whether
        // the test has failed to end early.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Held outside both lambdas because the action fills the script and the check reads it
        // afterwards. Each run needs a new one, as the expected boxes differ.
        std::unique_ptr<UiScript> script;
        int run = 0; // the k-th run fails the k-th write: four calls and the commit
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    script = std::make_unique<UiScript>();
                    script->ExpectBox(AdjustQuestion, ui::Answer::Yes);
                    // Runs 1 to 5 each meet a fault and expect the error box. Run 6 has no write
                    // left to fail and expects the success message.
                    if (++run <= 5)
                        script->ExpectBoxStartingWith(
                                QStringLiteral("The card transaction could not be changed."),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    else
                        script->ExpectBox(QStringLiteral("OR has been ADJUSTED."), ui::Answer::OK);
                    Press(screen.data(), QStringLiteral("cmdCancel(1)"));
                },
                [&](const db::testing::FaultRun &run) {
                    // Here "run" is the lambda's parameter with the result of the run, which hides
                    // the counter of the same name outside.
                    QVERIFY(script->Done());
                    if (run.Faulted()) {
                        // This covers the fifth run too, where all four procedures have succeeded
                        // and only the commit fails: their changes must still be gone.
                        checkUntouched();
                        QVERIFY(script->Shown().last().Text.contains(run.Raised->Description));
                        // After a failure the screen stays open with the button enabled, so the
                        // user can try again.
                        QVERIFY(!screen.isNull() && screen->isVisible());
                        QVERIFY(screen->cmdCancel[1]->isEnabled());
                    } else {
                        QCOMPARE(value(QStringLiteral("SELECT Status FROM billing.tbCashORMaster "
                                                      "WHERE RefNum = 'CC000012'"))
                                         .toString(),
                                 QStringLiteral("C"));
                    }
                    script.reset();
                },
                options);
        // Goes with the limit of 5 in the action above. A procedure added to the transaction
        // changes both numbers.
        QCOMPARE(writes, 5);
    }

    // The two tables are expected to hold opposite kinds: 2 saved and 1 updated for the admission,
    // 1 saved and 2 updated for the transaction reference.
    void postsALateReceivable_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("savedKind");
        QTest::addColumn<QString>("updatedKind");
        // An admission that came from an out-patient visit.
        QTest::newRow("in-patient") << "1001"
                                    << "100001"
                                    << "2"
                                    << "1";
        // A transaction reference counts as an out-patient ID; nobody picked in the list.
        QTest::newRow("out-patient, none picked") << "T123"
                                                  << ""
                                                  << "1"
                                                  << "2";
    }

    void postsALateReceivable()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, savedKind);
        QFETCH(QString, updatedKind);
        UseSearchComponents(f->connection);
        // Gives admission 1001 an out-patient ID, the condition its data row depends on. The row
        // for T123 is not affected by it.
        f->Exec(QStringLiteral("UPDATE patient_data.tbPatient SET OPDIdnum = 'O2001' WHERE IDNum "
                               "= '1001'"));
        UiScript script;
        // Without a hospital number the posting opens a pick list, and its cancellation must be
        // arranged before the call. The receivable is still saved, with an empty HospNum.
        if (hospNum.isEmpty())
            CancelNextPickList(script);
        // Called directly with both values, so no transaction has to be looked up on the screen
        // first.
        screen->PostLateReceivable(idNum, QStringLiteral("CC000012"));
        QVERIFY(script.Done());
        db::Recordset saved = f->connection->OpenRecordset(
                QStringLiteral("SELECT * FROM billing.tbKolpLateReceivables"));
        QCOMPARE(saved.RecordCount(), 1);
        QCOMPARE(saved.Text(QStringLiteral("IDNum")), idNum);
        QCOMPARE(saved.Text(QStringLiteral("Reference")), QStringLiteral("CC000012"));
        QCOMPARE(saved.Text(QStringLiteral("HospNum")), hospNum);
        QCOMPARE(saved.Text(QStringLiteral("Kind")), savedKind);
        QCOMPARE(value(QStringLiteral("SELECT Kind FROM billing.tbKolpLastUpdatedAR WHERE IDNum = "
                                      "'%1'")
                               .arg(idNum))
                         .toString(),
                 updatedKind);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_cardcancel)
#include "tst_cardcancel.moc"
