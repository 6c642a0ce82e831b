// The receipt maintenance screen on the demo database, driven through its widgets: the
// look-up, the save with its checks, order and log row, failed saves, Close, and the
// hidden principal-receipt and batch fields.
#include "app/Screens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/login/modEncryption.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmReceiptUpdate.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString AppTitle = QStringLiteral("Cashier System");
const QString Updated = QStringLiteral("Receipt information has already been updated.");
const QString Abandon
        = QStringLiteral("Do you want to abandon the changes entered on this receipt?");
// The opening of the failure box. The tests add "\nError" and match by prefix, since the rest of
// the text depends on the error raised.
const QString UpdateFailed = QStringLiteral("The receipt information could not be updated.");
// A receipt of Dina Lopez's, collected on 03/04/2027.
const QString Receipt = QStringLiteral("OR0000970A");

} // namespace

// Each test starts from the screen and receipt that init prepares. load types a number and moves
// the focus to run the look-up, fill enters the new date and reason, and a press of cmdSave or
// cmdClose does the work. The boxes a step should open are queued in a UiScript before that step,
// because they open and are answered while the step is still running. The results are then read
// from three places: the widgets, the tables, and the recorded procedure calls.
class tst_receiptupdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Declared after the fixture, so that on destruction the screen goes before the connection the
    // fixture holds. cleanup keeps the same order.
    std::unique_ptr<frmReceiptUpdate> screen;

    // Gives the collection date as stored, whatever the screen shows, in the form the boxes use:
    // '2027-03-04 00:00:00' becomes "03/04/2027". It reads the field without testing for a row, so
    // the number passed has to be on file.
    QString cutOffDate(const QString &number)
    {
        db::Recordset rs = f->connection->OpenRecordset(
                QStringLiteral("SELECT CutOffDate FROM BILLING..tbCashORMaster WHERE RefNum = ?"),
                {number});
        return db::DateText(rs.Fields(QStringLiteral("CutOffDate")).AsDate());
    }

    // Counts the whole table and not one receipt's rows, so 0 means that nothing at all was
    // logged. The tests that expect 1 rely on the log being empty before their save.
    int logRows()
    {
        return f->connection
                ->OpenRecordset(
                        QStringLiteral("SELECT count(*) AS n FROM Billing..tbCashUpdateORLogs"))
                .Fields(QStringLiteral("n"))
                .AsInt();
    }

    // Types the number as the cashier does and leaves the box for the reason.
    bool load(const QString &typed)
    {
        // The number box must have the focus first, because the look-up runs when the focus leaves
        // it.
        screen->txtRefNum->setFocus();
        // The box may still hold an earlier number: hiddenFieldsCheckWhatIsTyped loads the same
        // receipt twice.
        screen->txtRefNum->clear();
        QTest::keyClicks(screen->txtRefNum, typed);
        screen->txtRemarks->setFocus();
        // After a miss the screen takes the focus back to the number box, so the place where the
        // focus ends tells a receipt that was found from one that was not.
        return QApplication::focusWidget() == screen->txtRemarks;
    }

    // To be called after load, since a look-up writes the receipt's present date into the new-date
    // box and would replace what was filled in here.
    void fill(const QString &newDate, const QString &reason)
    {
        screen->txtNewCollectionDate->setText(newDate);
        screen->txtRemarks->setText(reason);
    }

private slots:
    void initTestCase()
    {
        // Done once for all tests. The procedures have to exist before a screen calls them, and
        // the screen names have to be registered before opensFromTheRegistry asks for one.
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        RegisterScreens();
    }

    void init()
    {
        // The order matters from here on: the fixture and its connection, then the sign-in, the
        // client name, the receipt row and the clock, and the screen last, so that it is built on
        // a complete state.
        f = std::make_unique<SignedInFixture>();
        // For the supervisor's sign-in.
        QVERIFY(UseDemoInstallation(f->dir.path()));
        f->Open(true);
        // The person signed in is 0001, while the receipt below belongs to 0002. The two differ so
        // that the log row can show which of them it records.
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        // With this client the save asks for no supervisor sign-in. saveChecks puts in other names
        // to reach that step.
        State().ClientName = QStringLiteral("DEMO");
        // TransDate has a time of day and CutOffDate is at midnight. The principal receipt and
        // batch are filled in too, so that the look-up has something to put in the hidden boxes.
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "UserID, PaymentFrom, PrincipalOR, Batch) VALUES ('OR0000970A', "
                "'2027-03-04 09:00:00', '2027-03-04 00:00:00', 1234.5, '0002', "
                "'NAVARRO, PAOLO', '0000001', '1')"));
        // Two days after the collection and at a time of its own, so that a log row stamped 10:15
        // can't have taken its time from the receipt's 09:00.
        db::ServerClock::Pin(QDateTime(QDate(2027, 3, 6), QTime(10, 15)));
        screen = std::make_unique<frmReceiptUpdate>();
        screen->show();
        screen->activateWindow();
        // Without an active window QApplication::focusWidget() is null and focus changes don't
        // arrive as they do for a user, so the look-up and the focus checks would both fail.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    void cleanup()
    {
        // Qt Test runs cleanup after a failed test as well. A fault left armed by a test that
        // stopped half-way would otherwise hit the writes of the next one.
        db::testing::WriteFault::Disarm();
        db::ServerClock::Reset();
        screen.reset();
        f.reset();
        // Comes after the screen and the fixture are gone, so that neither of them sees the state
        // emptied while still in use.
        ResetState();
        // Environment variables last as long as the process, so this one has to be removed by
        // hand.
        qunsetenv("CASHIER_INI");
    }

    void loadFillsTheBoxes()
    {
        UiScript script;
        // Typed in small letters and expected back in capitals. The number already starts with
        // "or", so no second "OR" is put in front.
        QVERIFY(load(QStringLiteral("or0000970a")));
        QVERIFY(script.Done());
        QCOMPARE(screen->txtRefNum->text(), Receipt);
        QCOMPARE(screen->txtAmount->text(), QStringLiteral("1,234.50"));
        QCOMPARE(screen->txtPaymentFrom->text(), QStringLiteral("NAVARRO, PAOLO"));
        // The receipt row holds only the user number 0002; the name shown is looked up from it.
        QCOMPARE(screen->txtCashierName->text(), QStringLiteral("Dina C. Lopez"));
        QCOMPARE(screen->txtCutOffDate->text(), QStringLiteral("03/04/2027"));
        // The new date starts out as the present one, so the cashier changes a date and doesn't
        // enter it from nothing.
        QCOMPARE(screen->txtNewCollectionDate->text(), QStringLiteral("03/04/2027"));
        QCOMPARE(screen->txtNewPrincipalOR->text(), QStringLiteral("0000001"));
        QCOMPARE(screen->txtNewBatch->text(), QStringLiteral("1"));
        // The look-up fills the hidden boxes like the visible ones, which is why their texts could
        // be compared above.
        QVERIFY(!screen->txtPrincipalOR->isVisible());
        QVERIFY(!screen->txtNewBatch->isVisible());
    }

    // Digits alone and temporary numbers get "OR" in front; the focus stays on a miss.
    void numbersNotOnFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "123"
                                << "OR123 is not found on file.";
        QTest::newRow("temporary") << "pr5"
                                   << "ORPR5 is not found on file.";
        // The number has its "OR" already, so only the blanks go: "OR77  " is reported as "OR77".
        QTest::newRow("trailing blanks") << "OR77  "
                                         << "OR77 is not found on file.";
    }

    void numbersNotOnFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        UiScript script;
        // Queued before load, because the box opens inside the focus change that load makes.
        script.ExpectBox(message, ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        QVERIFY(!load(typed));
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget(), screen->txtRefNum);
    }

    void saveMovesTheReceiptAndLogsIt()
    {
        QVERIFY(load(Receipt));
        // The apostrophe is there on purpose: the log stores it as another character, checked
        // below.
        fill(QStringLiteral("03/05/2027"), QStringLiteral("client's request"));
        UiScript script;
        script.ExpectBox(Updated, ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        // Recording starts after load and ends right after the press, so that calls made by the
        // look-up aren't counted with those of the save.
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdSave")));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].Name, QStringLiteral("BILLING..spCash_UpdateORMaster"));
        QCOMPARE(calls[0].Values.size(), 2);
        // The receipt number goes first and the new date second, the date as the text in the box
        // and not as a converted value.
        QCOMPARE(calls[0].Values[0].Text, Receipt);
        QCOMPARE(calls[0].Values[1].Text, QStringLiteral("03/05/2027"));

        db::Recordset log = f->connection->OpenRecordset(
                QStringLiteral("SELECT * FROM Billing..tbCashUpdateORLogs"));
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log.Text(QStringLiteral("Refnum")), Receipt);
        // The log names the person who made the change, 0001, and not the cashier who collected
        // the receipt, 0002.
        QCOMPARE(log.Text(QStringLiteral("UserID")), QStringLiteral("0001"));
        // The time of the change by the pinned server clock.
        QCOMPARE(log.Fields(QStringLiteral("TransDate")).AsDate(),
                 QDateTime(QDate(2027, 3, 6), QTime(10, 15)));
        // OrigDate is the date the receipt had before this save. By now the receipt itself holds
        // the new one, so the log is where the old date is kept.
        QCOMPARE(db::DateText(log.Fields(QStringLiteral("OrigDate")).AsDate()),
                 QStringLiteral("03/04/2027"));
        QCOMPARE(db::DateText(log.Fields(QStringLiteral("NewDate")).AsDate()),
                 QStringLiteral("03/05/2027"));
        // An apostrophe is logged as a backquote, while the box on the screen keeps what was
        // typed.
        QCOMPARE(log.Text(QStringLiteral("Remarks")), QStringLiteral("client`s request"));
        QCOMPARE(cutOffDate(Receipt), QStringLiteral("03/05/2027"));

        // Cleared for the next receipt; the reason stays.
        for (QLineEdit *box :
             {screen->txtRefNum, screen->txtAmount, screen->txtPaymentFrom, screen->txtCashierName,
              screen->txtCutOffDate, screen->txtNewCollectionDate, screen->txtNewPrincipalOR,
              screen->txtNewBatch})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QCOMPARE(screen->txtRemarks->text(), QStringLiteral("client's request"));
        QCOMPARE(QApplication::focusWidget(), screen->txtRefNum);
    }

    // The checks in their order; a refusal writes nothing.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("client");
        // Text before the colon is the user number, text after it the access code.
        QTest::addColumn<QString>("signIn"); // "", "escape" or "user:access code"
        QTest::addColumn<QString>("refusal"); // "" when the save goes through
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const int critical = ui::OKOnly | ui::Critical;
        const QString notAllowed = QStringLiteral(
                "You are not allowed to use this option. Please contact MIS Department!");
        QTest::newRow("empty reason")
                << Receipt << ""
                << "DEMO"
                << ""
                << "Please input reason for update before proceeding!" << critical << "Important!";
        // Three blanks count as a reason: the check is for an empty text and the reason isn't
        // trimmed first.
        QTest::newRow("blanks pass") << Receipt << "   "
                                     << "DEMO"
                                     << ""
                                     << "" << 0 << "";
        // The reason is checked before the status.
        QTest::newRow("cancelled, no reason")
                << "OR0000998A"
                << ""
                << "DEMO"
                << ""
                << "Please input reason for update before proceeding!" << critical << "Important!";
        // The same receipt as in the row above but with a reason, so the save gets past the first
        // check and stops at the status.
        QTest::newRow("cancelled") << "OR0000998A"
                                   << "wrong date"
                                   << "DEMO"
                                   << ""
                                   << "You cannot update receipt that is already been revoked!"
                                   << (ui::OKOnly | ui::Information) << "Information!";
        // For this client the save asks for a sign-in. Leaving it with Escape counts as a refusal
        // and not as a quiet cancel, so a box is still expected.
        QTest::newRow("ZOB, Escape") << Receipt << "wrong date"
                                     << "ZOB"
                                     << "escape" << notAllowed << critical << "Important!";
        // The sign-in's own refusal comes first.
        QTest::newRow("ZOB, wrong code")
                << Receipt << "wrong date"
                << "ZOB"
                << "0002:cashier" << notAllowed << critical << "Important!";
        // The user is 0002 as in the row above and only the access code differs, so it is the code
        // that decides.
        QTest::newRow("ZOB, supervisor") << Receipt << "wrong date"
                                         << "ZOB"
                                         << "0002:supervisor"
                                         << "" << 0 << "";
        // A client name other than DEMO isn't enough to bring up the sign-in. No dialog is queued
        // for this row.
        QTest::newRow("other client, no sign-in") << Receipt << "wrong date"
                                                  << "JEB"
                                                  << ""
                                                  << "" << 0 << "";
    }

    void saveChecks()
    {
        QFETCH(QString, receipt);
        QFETCH(QString, reason);
        QFETCH(QString, client);
        QFETCH(QString, signIn);
        QFETCH(QString, refusal);
        QFETCH(int, style);
        QFETCH(QString, title);
        // Replaces the name set by init, before the save that depends on it.
        State().ClientName = client;
        // Taken before anything is done to the receipt, as a refused save must leave this same
        // date.
        const QString before = cutOffDate(receipt);
        QVERIFY(load(receipt));
        // This date is later than the pinned 03/06/2027, and the rows that pass still save it: a
        // date in the future is accepted.
        fill(QStringLiteral("03/09/2027"), reason);

        UiScript script;
        // The expectations are queued in the order the user meets them: the sign-in dialog, its
        // own refusal if there is one, then the box that ends the save.
        if (!signIn.isEmpty()) {
            script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget *d) {
                auto *user = Control<QLineEdit>(d, QStringLiteral("txtUserID"));
                if (signIn == QLatin1String("escape")) {
                    QTest::keyClick(user, Qt::Key_Escape);
                    return;
                }
                // "0002:supervisor" gives "0002" and "supervisor". value() returns an empty text
                // for a missing part where an index would fail.
                const QStringList parts = signIn.split(QLatin1Char(':'));
                ui::testing::Type(d, QStringLiteral("txtUserID"), parts.value(0));
                // Return in the user box moves the sign-in on to the access code, and Return in
                // the code box below completes it.
                QTest::keyClick(user, Qt::Key_Return);
                ui::testing::Type(d, QStringLiteral("txtAccessCode"), parts.value(1));
                QTest::keyClick(Control(d, QStringLiteral("txtAccessCode")), Qt::Key_Return);
            });
        }
        // Two refusals follow a wrong code, and their wording differs slightly: the sign-in says
        // "to used this option", the receipt screen "to use this option".
        if (signIn.endsWith(QLatin1String(":cashier")))
            script.ExpectBox(QStringLiteral("You are not allowed to used this option. Please "
                                            "contact MIS Department!"),
                             ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
        if (refusal.isEmpty())
            script.ExpectBox(Updated, ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        else
            script.ExpectBox(refusal, style, title, ui::Answer::OK);
        QVERIFY(Press(screen.get(), QStringLiteral("cmdSave")));
        QVERIFY(script.Done());

        if (refusal.isEmpty()) {
            QCOMPARE(logRows(), 1);
            QCOMPARE(cutOffDate(receipt), QStringLiteral("03/09/2027"));
        } else {
            // Both tables are looked at, since a refusal that left a log row behind would be as
            // wrong as one that moved the date.
            QCOMPARE(logRows(), 0);
            QCOMPARE(cutOffDate(receipt), before);
            // The receipt stays on the screen as it was.
            QCOMPARE(screen->txtRefNum->text(), receipt);
        }
    }

    void currentDateIsTheServersOrToday()
    {
        screen->GetCurrentDate();
        QCOMPARE(screen->CurrentDate(), QDateTime(QDate(2027, 3, 6), QTime(10, 15)));
        // With the hospital row gone the server's time can't be had, and the screen falls back to
        // this computer's date at midnight. The pinned clock has no part in that, so the real
        // current date is expected.
        f->Exec(QStringLiteral("DELETE FROM patient_Data..tbHospitalInfo"));
        screen->GetCurrentDate();
        QCOMPARE(screen->CurrentDate(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    }

    // A failed update or log row leaves the receipt under its date and no log row, and
    // says why; the screen keeps the receipt for another try.
    void failedSaveLeavesNothing()
    {
        QVERIFY(load(Receipt));
        fill(QStringLiteral("03/05/2027"), QStringLiteral("late remittance"));
        db::testing::FaultRunOptions options;
        // A QVERIFY that fails inside a lambda leaves only that lambda. This lets the runs stop at
        // the first failure and not go on with a broken state.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Puts the old date back and empties the log, so that what one run leaves can't pass for
        // the result of another.
        options.Prepare = [&] {
            f->Exec(QStringLiteral("UPDATE BILLING..tbCashORMaster SET CutOffDate = "
                                   "'2027-03-04 00:00:00' WHERE RefNum = 'OR0000970A'"));
            f->Exec(QStringLiteral("DELETE FROM Billing..tbCashUpdateORLogs"));
        };
        // Counts the saves, which tells the action below whether a failure or a success box is
        // due.
        int run = 0;
        QString shown;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // The call, the log row and the commit fail in turn; the fourth run
                    // has no fault.
                    UiScript script;
                    // Runs 1, 2 and 3 expect the failure box and run 4 the success box. The
                    // receipt is loaded once, before the first run: a failed save keeps it on the
                    // screen, and the one that succeeds clears it, so that one has to come last.
                    if (++run <= 3)
                        script.ExpectBoxStartingWith(UpdateFailed + QStringLiteral("\nError"),
                                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
                    else
                        script.ExpectBox(Updated, ui::OKOnly | ui::Information, AppTitle,
                                         ui::Answer::OK);
                    Press(screen.get(), QStringLiteral("cmdSave"));
                    QVERIFY(script.Done());
                    // Kept outside the action because the check that follows compares it with the
                    // error that was raised.
                    shown = script.Shown().value(0).Text;
                },
                [&](const db::testing::FaultRun &run) {
                    if (run.Faulted()) {
                        // The box has to pass on the error's own description, not just the fixed
                        // opening.
                        QVERIFY(run.Raised && shown.contains(run.Raised->Description));
                        QCOMPARE(cutOffDate(Receipt), QStringLiteral("03/04/2027"));
                        // Holds also when the log row or the commit is what failed: the date
                        // change made before it is undone with it.
                        QCOMPARE(logRows(), 0);
                        QCOMPARE(screen->txtRefNum->text(), Receipt);
                    } else {
                        QCOMPARE(cutOffDate(Receipt), QStringLiteral("03/05/2027"));
                        QCOMPARE(logRows(), 1);
                    }
                },
                options);
        // If the save gains or loses a write, this number and the limit of 3 in the action have to
        // change together.
        QCOMPARE(writes, 3);
    }

    // The server refuses a collection date that is not a date; what was typed is sent.
    void notADateIsRefused()
    {
        QVERIFY(load(Receipt));
        fill(QStringLiteral("abc"), QStringLiteral("client's request"));
        UiScript script;
        // 241 is SQL Server's error for text that can't be converted to a date.
        script.ExpectBoxStartingWith(UpdateFailed + QStringLiteral("\nError 241"),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdSave")));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        // The call is made although the text is no date: the screen doesn't check it first, and
        // the refusal comes back from the server.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].Values[1].Text, QStringLiteral("abc"));
        QCOMPARE(logRows(), 0);
        QCOMPARE(cutOffDate(Receipt), QStringLiteral("03/04/2027"));
        // The text stays in the box, so the cashier can correct it.
        QCOMPARE(screen->txtNewCollectionDate->text(), QStringLiteral("abc"));
    }

    // Close runs no look-up of the number; it asks only when a number is in the box.
    void closeAsksOnlyWithANumber()
    {
        UiScript script;
        // The number box is still empty, so no question is queued and the screen just closes.
        QVERIFY(Press(screen.get(), QStringLiteral("cmdClose")));
        QVERIFY(!screen->isVisible());

        // Closing only hid the screen; the object is still held by the test and can be shown
        // again.
        screen->show();
        screen->txtRefNum->setFocus();
        // The number isn't on file. Had Close run the look-up, the box saying "OR999 is not found
        // on file." would have come before the question.
        QTest::keyClicks(screen->txtRefNum, QStringLiteral("999"));
        // No keeps the screen open, so the same question can be asked once more and answered with
        // Yes.
        script.ExpectBox(Abandon, ui::YesNo | ui::Question, AppTitle, ui::Answer::No);
        QVERIFY(Press(screen.get(), QStringLiteral("cmdClose")));
        QVERIFY(screen->isVisible());
        script.ExpectBox(Abandon, ui::YesNo | ui::Question, AppTitle, ui::Answer::Yes);
        QVERIFY(Press(screen.get(), QStringLiteral("cmdClose")));
        QVERIFY(!screen->isVisible());
        QVERIFY(script.Done());
    }

    void opensFromTheRegistry()
    {
        UiScript script;
        // The handler has to close the dialog itself, because ShowModal returns only after that.
        script.ExpectDialog(QStringLiteral("frmReceiptUpdate"), [](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Receipt Maintenance"));
            Press(d, QStringLiteral("cmdClose"));
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmReceiptUpdate"), nullptr));
        QVERIFY(script.Done());
    }

    // The hidden fields keep their checks, should they ever be shown.
    void hiddenFieldsCheckWhatIsTyped()
    {
        // Belongs to 0002, the cashier of the test receipt, so it may be assigned to it. The
        // remittance date is NULL to see what the screen makes of a missing one.
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, "
                "UserID, RemitDate, Shift) VALUES ('0000002', '2026-12-22 00:00:00', "
                "'0002', NULL, '1')"));
        QVERIFY(load(Receipt));
        // A hidden widget can't hold the focus, and these checks run when the focus leaves the
        // box.
        screen->txtNewBatch->show();
        screen->txtNewPrincipalOR->show();
        UiScript script;

        screen->txtNewBatch->setFocus();
        // Blanks around the digit are no excuse for a wrong one: 3 is refused, while "2 " below is
        // accepted and trimmed to "2".
        screen->txtNewBatch->setText(QStringLiteral(" 3 "));
        script.ExpectBox(QStringLiteral("Valid values for Batch are 1 and 2 only."),
                         ui::OKOnly | ui::Exclamation, AppTitle, ui::Answer::OK);
        screen->txtRemarks->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->txtNewBatch);
        screen->txtNewBatch->setText(QStringLiteral("2 "));
        screen->txtRemarks->setFocus();
        QCOMPARE(screen->txtNewBatch->text(), QStringLiteral("2"));

        screen->txtNewPrincipalOR->setFocus();
        screen->txtNewPrincipalOR->setText(QStringLiteral("0000009"));
        script.ExpectBox(QStringLiteral("The Principal OR entered is not found on file."),
                         ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        screen->txtRemarks->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->txtNewPrincipalOR);
        // The present principal receipt is not looked up again.
        screen->txtNewPrincipalOR->setText(QStringLiteral(" 0000001"));
        // Demo principal receipt 0000001 is Maria Reyes's; this receipt is Dina Lopez's.
        f->Exec(QStringLiteral("UPDATE BILLING..tbCashORMaster SET PrincipalOR = '' "
                               "WHERE RefNum = 'OR0000970A'"));
        // Loaded again after its principal receipt was emptied in the table. 0000001 is now a new
        // number for this receipt and is checked, where before it was the present one and passed.
        QVERIFY(load(Receipt));
        screen->txtNewPrincipalOR->setFocus();
        screen->txtNewPrincipalOR->setText(QStringLiteral("0000001"));
        script.ExpectBox(
                QStringLiteral("The Principal OR entered is already assigned to Maria S. Reyes."),
                ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        screen->txtRemarks->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->txtNewPrincipalOR);
        // On file and owned by the receipt's own cashier, so no box is queued and the focus is
        // free to move on.
        screen->txtNewPrincipalOR->setText(QStringLiteral("0000002"));
        screen->txtRemarks->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->txtRemarks);
        // An accepted principal receipt brings its report date along as the new collection date:
        // '2026-12-22' replaces 03/04/2027.
        QCOMPARE(screen->txtNewCollectionDate->text(), QStringLiteral("12/22/2026"));
        // A NULL remittance date is shown as an empty box.
        QCOMPARE(screen->txtNewRemitDate->text(), QString());
        QVERIFY(script.Done());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the test
// slots to be found.
QTEST_MAIN(tst_receiptupdate)
#include "tst_receiptupdate.moc"
