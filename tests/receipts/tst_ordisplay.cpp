// The whole-receipt cancellation screen on the demo database, driven through its widgets:
// the load and its refusals, the checks of a press, the cancellation and the adjustment
// with their order of calls, the debit-card reversal, and a fault at each of their writes,
// also on a receipt saved by either entry screen and on manual receipts (against an account,
// of a charge slip).
#include "app/Screens.h"
#include "app/frmTransaction_UserValidation.h"
#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/frmManualOREntry.h"
#include "lookups/frmChange.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/login/modEncryption.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmORDisplay.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ManualReceipts.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Box titles and styles are handed to the script as expected values, so a change of wording or
// style in the screen shows up here as a failed expectation. The few boxes with other titles or an
// exclamation style spell them out where they are expected.
const QString AppTitle = QStringLiteral("Cashier System");
const QString Receipt = QStringLiteral("OR0000123");
const int Critical = ui::OKOnly | ui::Critical;
const int Information = ui::OKOnly | ui::Information;
// The confirmation has No as its default button, the second of the two; leaving out DefaultButton2
// would describe a different box.
const int Confirm = ui::YesNo | ui::Critical | ui::DefaultButton2;

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so no
// row sees the receipts, rights or state that another one left. The members are private helpers;
// only the private slots are run as tests. Most tests load a receipt, queue the expected boxes in
// a UiScript, press a cmdCancel button and then read the tables.
class tst_ordisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Members are destroyed in reverse order of declaration: the screen goes first, then the main
    // window, then the fixture with the connection. cleanup() keeps the same order.
    std::unique_ptr<StandInMainWindow> main;
    std::unique_ptr<frmORDisplay> screen;

    // Gives the first column of the first row, so the query should name one column and, where the
    // answer matters, match one row. A NULL comes back as a null QVariant, which the tests rely on
    // to tell NULL from an empty text.
    QVariant value(const QString &sql)
    {
        return f->connection->OpenRecordset(sql).Fields(0).Value();
    }

    // The argument is the rest of the statement from the word FROM on, with its WHERE if there is
    // one; it is pasted into the text as it is.
    int count(const QString &from)
    {
        return value(QStringLiteral("SELECT count(*) ") + from).toInt();
    }

    // Opens the screen as the menu does and types the number.
    bool load(const QString &typed)
    {
        // The number field must hold the focus first, so that moving on to the reason field is a
        // real departure from it. No button is pressed here: typing and leaving the field are all
        // that sets off the load.
        screen->txtORNumber->setFocus();
        // A second load on the same screen would otherwise append its digits to the number already
        // shown.
        screen->txtORNumber->clear();
        QTest::keyClicks(screen->txtORNumber, typed);
        screen->txtReasonForORCancellation->setFocus();
        // True when the focus did arrive in the reason field. Tests that expect a refusal ignore
        // the result and look at the fields instead.
        return QApplication::focusWidget() == screen->txtReasonForORCancellation;
    }

    // Only queues the answer; the lambda runs when the dialog appears during a later press or
    // load. Each field is finished with Return, as at the keyboard, so the dialog's own handling
    // of user and access code is exercised. User 0002 is someone other than the cashier 0001 who
    // is signed in.
    static void supervisorSignsIn(UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
            QTest::keyClick(Control(d, QStringLiteral("txtUserID")), Qt::Key_Return);
            ui::testing::Type(d, QStringLiteral("txtAccessCode"), QStringLiteral("supervisor"));
            QTest::keyClick(Control(d, QStringLiteral("txtAccessCode")), Qt::Key_Return);
        });
    }

    // Row 0 of the grid is its heading, so a receipt with two lines gives 3 rows and an empty grid
    // gives 1. A receipt saved without lines can never pass this test; postedReceiptWithTheRight
    // therefore looks at the button alone.
    bool loaded() const
    {
        return screen->grdDetails->Rows() > 1 && screen->cmdCancel[0]->isEnabled();
    }

    // A new screen as the menu opens it; the rights are read at its opening.
    void reopen()
    {
        // The new screen is built before the assignment destroys the old one, so for a moment both
        // exist. The connection and main window stay the same, and whatever a test has changed in
        // the user's settings is picked up by the new screen.
        screen = std::make_unique<frmORDisplay>();
        screen->setProperty("CancelMode", true);
        screen->txtORNumber->setReadOnly(false);
        screen->show();
        screen->activateWindow();
        // Typed keys and focus changes need an active window. A failing QVERIFY leaves only this
        // helper, not its caller; the failure is still recorded for the test.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    // Leaves the dialog from its first field with nothing typed, which stands for a sign-in given
    // up.
    static void escapeSignIn(UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
            QTest::keyClick(Control<QLineEdit>(d, QStringLiteral("txtUserID")), Qt::Key_Escape);
        });
    }

    // Yes to the confirmation, the supervisor's sign-in, and the change's message.
    static void expectChange(UiScript &script, int index)
    {
        // The index is that of the button pressed: 0 cancels and 1 adjusts. It picks both the word
        // in the question and the closing message, so a mismatch between button and action fails
        // the script.
        const bool cancel = index == 0;
        // The three answers are queued in the order the screen asks for them: question, sign-in,
        // result. A test that expects another box in between has to build its own script.
        script.ExpectBox(QStringLiteral("This will %1 the receipt. Do you want to proceed?")
                                 .arg(cancel ? QStringLiteral("CANCEL") : QStringLiteral("ADJUST")),
                         Confirm, AppTitle, ui::Answer::Yes);
        supervisorSignsIn(script);
        script.ExpectBox(cancel ? QStringLiteral("OR has been CANCELLED.")
                                : QStringLiteral("OR has been ADJUSTED."),
                         Information, AppTitle, ui::Answer::OK);
    }

    // NULL and '' both count as an open receipt: the rows inserted in init() have NULL, those put
    // back by reopenReceipt() have ''. isnull makes them one value, equal to QString() in the
    // comparisons.
    QString status(const QString &number)
    {
        return f->connection
                ->OpenRecordset(QStringLiteral("SELECT isnull(Status, '') AS S FROM "
                                               "BILLING..tbCashORMaster WHERE RefNum = ?"),
                                {number})
                .Text(QStringLiteral("S"));
    }

    // Only the number is bound as a parameter. The table name and the extra condition are pasted
    // into the statement, so the condition has to start with AND, as in "AND Amount > 0".
    int countOf(const QString &table, const QString &number, const QString &more = QString())
    {
        return f->connection
                ->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM %1 WHERE RefNum = ? %2")
                                        .arg(table, more),
                                {number})
                .Fields(0)
                .AsInt();
    }

    // The loaded receipt's press under a fault at each write in turn. A clean run first
    // tells what each write is; then a fault at an exam check refuses the press, one up
    // to the commit rolls the change back, and one after it (renumbering, log) keeps it.
    // putBack restores the receipt, untouched and changed look at it after each run.
    QList<db::testing::WriteInfo> pressFailingEachWrite(const QString &number, int index,
                                                        const std::function<void()> &putBack,
                                                        const std::function<void()> &untouched,
                                                        const std::function<void()> &changed)
    {
        // The sign-in writes of its own; a stand-in keeps the faults on the change.
        struct RealSignInAfter
        {
            // A destructor does this so that the real dialog is registered again on each way out,
            // the early return after a failed clean run included. Without it later tests would get
            // the plain dialog below and their typing would find no fields.
            ~RealSignInAfter()
            {
                ScreenRegistry::Instance().Register<frmTransaction_UserValidation>(
                        "frmTransaction_UserValidation");
            }
        } realSignInAfter;
        // Registering under the same name replaces the real dialog for this function. The object
        // name has to stay the same too, because the script recognises the dialog by it.
        ScreenRegistry::Instance().Register(
                QStringLiteral("frmTransaction_UserValidation"), [](QWidget *owner) -> QWidget * {
                    auto *d = new QDialog(owner);
                    d->setObjectName(QStringLiteral("frmTransaction_UserValidation"));
                    return d;
                });
        // Both texts are needed in the clean run and again in the fault runs, so they are built
        // once from the index here.
        const QString done = index == 0 ? QStringLiteral("OR has been CANCELLED.")
                                        : QStringLiteral("OR has been ADJUSTED.");
        const QString confirm
                = QStringLiteral("This will %1 the receipt. Do you want to proceed?")
                          .arg(index == 0 ? QStringLiteral("CANCEL") : QStringLiteral("ADJUST"));
        // The tables are put back before the screen opens and loads, since the load reads them. A
        // new screen is needed because a successful change closes the old one. The QVERIFYs end
        // only this lambda, so the callers look at currentTestFailed() to learn of a failure.
        auto prepare = [&] {
            putBack();
            reopen();
            QVERIFY(load(number));
            QVERIFY(loaded());
            screen->txtReasonForORCancellation->setText(QStringLiteral("wrong payor"));
        };
        // Held by pointer because each run needs a new script. The lambdas take the pointer by
        // reference and so reach whichever script is current when they are called.
        std::unique_ptr<UiScript> script;
        // Queues the two steps that precede the change. The plain dialog has no fields, so the
        // lambda itself sets ValidatedUserID, the result a sign-in leaves behind, before it
        // accepts.
        auto confirmAndSignIn = [&] {
            script->ExpectBox(confirm, ui::Answer::Yes);
            script->ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
                State().ValidatedUserID = QStringLiteral("0002");
                static_cast<QDialog *>(d)->accept();
            });
        };
        auto press = [&] { Press(screen.get(), QStringLiteral("cmdCancel(%1)").arg(index)); };

        // The clean run comes first because its list of writes decides what each later fault is
        // expected to do.
        prepare();
        script = std::make_unique<UiScript>();
        confirmAndSignIn();
        script->ExpectBox(done, ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        // Recording starts after prepare(), so the statements that restore and load the receipt
        // are not in the list and write 1 is the first one of the press itself.
        registry.StartRecording();
        press();
        registry.StopRecording();
        const QList<db::testing::WriteInfo> writes = registry.RecordedWrites();
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // list. The lambda, called at once, gives it a void function to return from; the failure
        // is checked a few lines below.
        [&] { QVERIFY(script->Done()); }();
        changed();
        // Writes are numbered from 1, so 0 can mean that no commit was seen; with several commits
        // the last one counts. In the cancellation of OR0000123 the list has 8 writes with the
        // commit as the 7th: faults 1 to 7 must leave the receipt as it was and fault 8 must keep
        // the change.
        int commitAt = 0;
        for (const db::testing::WriteInfo &w : writes)
            if (w.What == db::testing::WriteKind::Commit)
                commitAt = w.Index;
        // Without a commit there is no border between faults that undo the change and faults that
        // keep it, and after a failed clean run the list cannot be trusted to describe the others.
        // The caller gets an empty list.
        if (QTest::currentTestFailed() || commitAt == 0) {
            return {};
        }
        // Turns the number of a write, from 1, into its place in the list, from 0. QList::value
        // gives an empty entry for a number past the end, so the last run, which meets no fault,
        // matches no procedure name.
        auto kindAt = [&](int k) { return writes.value(k - 1).Text; };

        // Restoring and loading are given to the runner as a separate step and kept out of the
        // press lambda, which then holds nothing but the script and the press. Stop ends the
        // series at the first failure, where further runs would only repeat it.
        db::testing::FaultRunOptions options;
        options.Prepare = prepare;
        options.Stop = [] { return QTest::currentTestFailed(); };
        int run = 0;
        // Run k meets the fault at write k, and one more run goes through without a fault. The
        // result is the number of writes met, compared with the clean run at the end.
        const int counted = db::testing::RunFailingEachWrite(
                [&] {
                    // Counts the runs so that the expected boxes can be chosen before the press,
                    // when the outcome of the run is not yet known.
                    const int k = ++run;
                    script.reset(); // one script answers at a time
                    script = std::make_unique<UiScript>();
                    // The exam checks come before the question, so a fault in one of them ends the
                    // press with a single box: neither the confirmation nor the sign-in may be
                    // asked for.
                    if (k <= writes.size()
                        && kindAt(k).endsWith(QLatin1String("spOPD_CheckIfWithResult"))) {
                        script->ExpectBoxStartingWith(
                                QStringLiteral("The receipt cannot be checked."), Critical,
                                ui::Answer::OK);
                    } else {
                        // Past the checks the question and the sign-in come first in each case;
                        // what follows depends on where the fault lies. Up to and including the
                        // commit it is one error box. At the renumbering it is the warning and
                        // then the success message. At another write after the commit, or with no
                        // fault, it is the success message alone.
                        confirmAndSignIn();
                        if (k <= commitAt)
                            script->ExpectBoxStartingWith(
                                    QStringLiteral("The receipt could not be changed."), Critical,
                                    ui::Answer::OK);
                        else if (k <= writes.size()
                                 && kindAt(k).endsWith(QLatin1String("spCash_AdjustORNumber")))
                            script->ExpectBoxStartingWith(
                                    QStringLiteral("The receipt was adjusted but not renumbered."),
                                    Critical, ui::Answer::OK);
                        // After a failed renumbering this is the second box: the change is
                        // committed, so the screen still reports it as done.
                        if (k > commitAt || k > writes.size())
                            script->ExpectBox(done, ui::Answer::OK);
                    }
                    press();
                },
                [&](const db::testing::FaultRun &r) {
                    // Done() is false while an expected box or dialog has not come, so a box that
                    // was skipped fails here.
                    QVERIFY(script->Done());
                    // The fault has to be caught and reported by the screen. An error that leaves
                    // the press is a failure even if the tables look right.
                    QVERIFY2(!r.Escaped, qPrintable(r.Escaped ? r.Escaped->Description : ""));
                    // Covers the refused checks, the rolled back writes and a commit that itself
                    // failed; all of them must leave the tables as they were.
                    if (r.Faulted() && r.Write <= commitAt) {
                        untouched();
                        const QList<ui::ShownBox> shown = script->Shown();
                        QVERIFY(!shown.isEmpty());
                        // The script matched only the start of the box, since the rest depends on
                        // the fault. Here the last box is checked for the description of the very
                        // error that was raised.
                        QVERIFY2(shown.last().Text.contains(r.Raised->Description),
                                 qPrintable(shown.last().Text));
                        // After a failure the screen stays open with the typed reason still in it.
                        QVERIFY(screen->isVisible());
                        QCOMPARE(screen->txtReasonForORCancellation->text(),
                                 QStringLiteral("wrong payor"));
                    } else {
                        // Reached by the runs whose fault lies after the commit and by the one
                        // without a fault. In both the change stands and the screen closes.
                        changed();
                        QVERIFY(!screen->isVisible());
                    }
                },
                options);
        // Compared only when nothing failed, because Stop would have cut the series short and made
        // the count too small. Equal numbers mean that the runs with faults met the same writes
        // that the clean run had listed.
        if (!QTest::currentTestFailed())
            [&] { QCOMPARE(counted, int(writes.size())); }();
        // The list of the clean run, with names and parameters, for the caller's own checks on how
        // often a procedure was called and with what.
        return writes;
    }

    // A cancelled receipt open again, as it was saved.
    void reopenReceipt(const QString &number)
    {
        // Empties the whole table, which is allowed because init() does the same and the tests
        // count all of its rows. What the cancellation did to other tables, such as charge-slip
        // items or patients' bills, is for the caller to put back.
        f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashCancelledOR"));
        f->Exec(QStringLiteral("UPDATE BILLING..tbCashORMaster SET Status = '', CancelDate = "
                               "NULL, CancelledBy = NULL WHERE RefNum = ?"),
                {number});
    }

    // A receipt of the booklet filled by `fill` and saved with the manual screen's Save, which
    // asks nothing; printing nothing. Its number.
    QString saveManualReceipt(const std::function<void(PaymentEntry &, const QString &)> &fill)
    {
        // The number is made of the state set below: 5 as five digits, 00005, followed by the
        // suffix M. The three have to be changed together.
        const QString number = QStringLiteral("OR00005M");
        SignInForReceipts(*f);
        State().NextManualORNumber = QStringLiteral("5");
        State().ManualSuffix = QStringLiteral("M");
        f->Exec(QStringLiteral("DELETE FROM billing..tbCashReceiptTerminal WHERE TerminalID = "
                               "'0001'"));
        frmManualOREntry manual;
        fill(manual, number);
        manual.PrintReceiptOverride = [](clsReceiptPrinting &) {};
        // No box is expected. The script ends with this function, before the caller builds its
        // own, because one script answers at a time.
        UiScript save;
        manual.cmdSave_Click();
        // Wrapped in a lambda because the function returns a text. The number is returned even
        // after a failure, so callers ask currentTestFailed() before they go on.
        [&] { QVERIFY(save.Done()); }();
        return number;
    }

    // Recorded names carry their database in front, as in billing..spCash_CancelORHeader, so the
    // comparison is on the end of the name. The calls keep the order in which they were made.
    static QList<db::testing::WriteInfo> callsOf(const QList<db::testing::WriteInfo> &writes,
                                                 const QString &name)
    {
        QList<db::testing::WriteInfo> out;
        for (const db::testing::WriteInfo &w : writes)
            if (w.Text.endsWith(name))
                out << w;
        return out;
    }

private slots:
    // Runs once for the whole class. RegisterScreens() has to come before the tests, as the
    // dialogs they meet are found by name in the registry; pressFailingEachWrite swaps one of
    // those entries and puts it back.
    void initTestCase()
    {
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        RegisterScreens();
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        // The installation is set up in the fixture's own directory before the connection is
        // opened, and the sign-in follows the opening.
        QVERIFY(UseDemoInstallation(f->dir.path()));
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        // The report date that decides whether a receipt is still open for cancelling: OR0000123
        // has the same cut-off date, while OR0000124 with 2027-03-01 counts as posted. Tests on
        // the demo's own receipts move it to 10/16/2026.
        State().CutOffDate = QStringLiteral("03/04/2027");
        State().CollectorID = QStringLiteral("0001");
        // Leaves the row inserted below as the only open login. The tests read Remarks by
        // EmployeeID and an empty LogOutDate, and a second open row could be the one they get.
        f->Exec(QStringLiteral("DELETE FROM Billing..tbBilling_UserLogin"));
        // The counts below are this test's cancellations, not the demo day's.
        f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashCancelledOR"));
        f->Exec(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, "
                               "SystemName, LoginDate, LogOutDate, Remarks) VALUES ('0001', "
                               "'CASHIER', '2027-03-04T08:00:00', NULL, 'Login;')"));
        main = std::make_unique<StandInMainWindow>();
        // The press needs the capital S among these letters. They are looked up when the button is
        // pressed: checks() changes them on a screen that is already open and the press follows
        // the new value.
        main->Rights = QStringLiteral("ABS");
        // One receipt for each outcome of a load: 123 can be loaded, 124 has an earlier cut-off
        // date, 125 has status C and 126 status P. Only 123 gets lines, whose 250 and 100 add up
        // to its amount of 350.
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "UserID, IDNum, PaymentFrom, Status) VALUES "
                "('OR0000123', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 350, '0001', "
                "'W0042', 'SANTOS, ANA', NULL), "
                "('OR0000124', '2027-03-01 09:00:00', '2027-03-01 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', NULL), "
                "('OR0000125', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', 'C'), "
                "('OR0000126', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', 'P')"));
        // The second line has no reference and is left alone by the cancellation.
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, "
                "NetAmount, IDNum, UserID, LineNo) VALUES "
                "('OR0000123', 'CS001', 'LB', 'CBC', 250, 250, 'W0042', '0001', 1), "
                "('OR0000123', '', 'XR', 'CHEST', 100, 100, 'W0042', '0001', 2)"));
        // The assessment behind the first line, marked as paid by this receipt. The cancellation
        // has to clear that mark, which the tests see in PaidORNumber.
        f->Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (RefNum, Recordstatus, "
                               "PaidORNumber) VALUES ('CS001', 'P', 'OR0000123')"));
        screen = std::make_unique<frmORDisplay>();
        // The same two settings as in reopen(): CancelMode is set before the screen is shown, and
        // the number field is made writable so that load() can type in it.
        ScreenRegistry::SetUp opener = [](QWidget *s) {
            s->setProperty("CancelMode", true);
            Control<QLineEdit>(s, QStringLiteral("txtORNumber"))->setReadOnly(false);
        };
        opener(screen.get());
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    void cleanup()
    {
        // Comes first so that a fault left armed by a test that broke off cannot strike while the
        // rest is taken down, nor in the next test. Qt Test calls cleanup() after failed tests
        // too.
        db::testing::WriteFault::Disarm();
        // The objects go in the order in which they depend on one another: the screen, the main
        // window, then the fixture with its database. The shared state is reset once no screen is
        // left to read it.
        screen.reset();
        main.reset();
        f.reset();
        ResetState();
        // An environment variable lasts as long as the process, so without this it would carry
        // over into the next test.
        qunsetenv("CASHIER_INI");
    }

    // A refused load leaves nothing a press could work on, even after a loaded receipt.
    void loads_data()
    {
        // An empty message marks a number that should load; its style and title are then not
        // looked at.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        // Digits alone get the OR in front: 0000123 becomes OR0000123.
        QTest::newRow("digits") << "0000123"
                                << "" << 0 << "";
        // The prefix is added but the number is not filled up with zeros, so 123 is looked for as
        // OR123 and not as OR0000123.
        QTest::newRow("not on file") << "123"
                                     << "Receipt OR123 is not on file." << Information << AppTitle;
        QTest::newRow("cancelled") << "OR0000125"
                                   << "OR0000125 is already cancelled."
                                   << int(ui::OKOnly | ui::Exclamation) << "OR Already Exists";
        // Status P is refused with the same words as C: the message does not tell the two apart.
        QTest::newRow("posted status") << "OR0000126"
                                       << "OR0000126 is already cancelled."
                                       << int(ui::OKOnly | ui::Exclamation) << "OR Already Exists";
        // The cut-off date 03/01/2027 differs from the session's 03/04/2027, and the user has no
        // supervisor right, so there is no question, only the refusal. postedReceiptWithTheRight
        // covers the other case.
        QTest::newRow("another date, no right")
                << "OR0000124"
                << "Cannot cancel receipt because it was already posted." << Information
                << AppTitle;
    }

    void loads()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        // A good receipt is loaded first, so the refused rows prove that its lines, payor and
        // button state are cleared and not merely that an empty screen stayed empty.
        QVERIFY(load(Receipt));
        QVERIFY(loaded());
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, style, title, ui::Answer::OK);
        load(typed);
        QVERIFY(script.Done());
        if (message.isEmpty()) {
            QCOMPARE(screen->txtORNumber->text(), Receipt);
            QCOMPARE(screen->txtCutOffDate->text(), QStringLiteral("03/04/2027"));
            QCOMPARE(screen->txtReceivedFrom->text(), QStringLiteral("SANTOS, ANA"));
            // The heading and two lines. The line without a reference is shown as well, although
            // the cancellation passes it over.
            QCOMPARE(screen->grdDetails->Rows(), 3);
            QCOMPARE(screen->grdDetails->GetText(1, 2), QStringLiteral("LB"));
            QVERIFY(loaded());
        } else {
            // loaded() turns false as soon as either the lines or the button are gone; the payor
            // is looked at separately, since a name left behind would suggest a receipt.
            QVERIFY(!loaded());
            QVERIFY(screen->txtReceivedFrom->text().isEmpty());
        }
    }

    // The checks in their order; a refusal writes nothing.
    void checks_data()
    {
        // Each row sets up one obstacle and leaves the others out of the way. The setUp text may
        // hold several statements divided by semicolons, so none of their values may contain one.
        // An empty message stands for the row that gets as far as the question.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        // Spaces alone count as no reason. A reason with some text keeps its outer spaces when it
        // is stored, as cancelReversesTheReceipt shows.
        QTest::newRow("blank reason")
                << "   "
                << ""
                << "S"
                << "Please provide Reason for OR cancellation." << Information << AppTitle;
        // The memo is tied to the receipt by its Ornumber; the receipt row itself is unchanged and
        // still loads, so the refusal comes at the press.
        QTest::newRow("credit memo")
                << "x"
                << "INSERT INTO Billing..tbCashCreditAdvise (AdviseNo, Ornumber, RecordStatus) "
                   "VALUES "
                   "('CM001', 'OR0000123', 'R')"
                << "S"
                << "Sorry you are not allowed to cancel the receipt. ORNumber had already been "
                   "Credit Memo."
                << Critical << "Message Alert!";
        // Of the lump sum of 350 for account C01, 300 has been entered for the same account and
        // receipt in tbBillOPDailyOut. That entry is what makes it allocated.
        QTest::newRow("allocated lump sum")
                << "x"
                << "INSERT INTO Billing..tbCashLumpSum (Refnum, AccountNum, Amount) VALUES "
                   "('OR0000123', 'C01', 350); INSERT INTO Billing..tbBillOPDailyOut (IDNum, "
                   "RevenueID, Amount, RefNum) VALUES ('C01', 'CP', 300, 'OR0000123')"
                << "S"
                << "Sorry you are not allowed to adjust/cancel allocated OR Number. Please refer "
                   "to Credit and Collection Dept. for further instructions!"
                << Information << "Message Alert";
        // The request is reached in two steps: the receipt number leads to assessment CS001 in
        // tbcashcommunication, and the department with that assessment leads to the request in
        // status W.
        QTest::newRow("verified exam")
                << "x"
                << "INSERT INTO BILLING..tbcashcommunication (DepartmentCode, RefNum, Qty, ItemID, "
                   "RequestDocID, AssessID) VALUES ('LB', 'OR0000123', 1, 'CBC', '', 'CS001'); "
                   "INSERT INTO BILLING..tbCashDepartmentRequest (DepartmentCode, AssessID, "
                   "RequestStatus) VALUES ('LB', 'CS001', 'W')"
                << "S"
                << "Exam Request is already verified!" << Critical << AppTitle;
        // The rights hold a capital A and a small s. A comparison that ignored case would let this
        // user through.
        QTest::newRow("no S right (case-sensitive)")
                << "x"
                << ""
                << "As"
                << "Sorry you are not authorized to adjust/cancel Official Receipts!" << Information
                << AppTitle;
        QTest::newRow("No to the confirmation") << "x"
                                                << ""
                                                << "S"
                                                << "" << 0 << "";
    }

    void checks()
    {
        QFETCH(QString, reason);
        QFETCH(QString, setUp);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        // For rows without a set-up the split leaves no parts, so nothing is executed.
        for (const QString &sql : setUp.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            f->Exec(sql);
        // Set after the screen was opened in init(), and still the value the press goes by.
        main->Rights = rights;
        QVERIFY(load(Receipt));
        screen->txtReasonForORCancellation->setText(reason);
        UiScript script;
        if (message.isEmpty())
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             Confirm, AppTitle, ui::Answer::No);
        else
            script.ExpectBox(message, style, title, ui::Answer::OK);
        // Recording covers the press alone, so neither the set-up statements nor the load are
        // among the writes examined below.
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        // The exam check is a procedure call, so it counts; it only reads.
        for (const db::testing::WriteInfo &w : db::ProcedureRegistry::Instance().RecordedWrites())
            QVERIFY2(w.Text.endsWith(QLatin1String("spOPD_CheckIfWithResult")), qPrintable(w.Text));
        // Tested for NULL and not just for an empty text: the row must be as init() inserted it,
        // which an update to '' would not be.
        QVERIFY(value(QStringLiteral("SELECT Status FROM BILLING..tbCashORMaster WHERE RefNum = "
                                     "'OR0000123'"))
                        .isNull());
        QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
    }

    void cancelReversesTheReceipt()
    {
        // Typed as digits, while the checks below look for OR0000123: the completed number is the
        // one that has to reach the tables and the log.
        QVERIFY(load(QStringLiteral("0000123")));
        screen->txtReasonForORCancellation->setText(QStringLiteral("  wrong payor "));
        UiScript script;
        // Uses the real sign-in dialog, unlike the runs with faults, so its own calls are recorded
        // as well; the filter below picks out those of the cancellation.
        expectChange(script, 0);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QStringList names;
        for (const db::RecordedCall &call : calls)
            if (call.Name.startsWith(QLatin1String("billing..spCash_C")))
                names << call.Name;
        // Assessments first, then the header, then the lines. There is a single detail call for
        // two lines because the second has no reference.
        QCOMPARE(names,
                 (QStringList {QStringLiteral("billing..spCash_CancelAssessReceipt"),
                               QStringLiteral("billing..spCash_CancelORHeader"),
                               QStringLiteral("billing..spCash_CancelORDetail_Slip")}));
        // The result is used without comparing it with end(): the comparison above has already
        // shown that the call is there, and would have left the test otherwise.
        const db::RecordedCall &line
                = *std::find_if(calls.begin(), calls.end(), [](const db::RecordedCall &call) {
                      return call.Name == QLatin1String("billing..spCash_CancelORDetail_Slip");
                  });
        // Positions count from 0. Position 4 is the line's amount of 250 with its sign turned, 11
        // the session's cut-off date as text, and 22 the mark for payment by debit card, which
        // debitCardReceiptGetsOneReversal expects to be True.
        QCOMPARE(line.Values.size(), 23);
        QCOMPARE(line.Values[4].Text, QStringLiteral("-250.00"));
        QCOMPARE(line.Values[11].Text, QStringLiteral("03/04/2027"));
        QCOMPARE(line.Values[22].Text, QStringLiteral("False"));

        db::Recordset cancelled = f->connection->OpenRecordset(
                QStringLiteral("SELECT * FROM BILLING..tbCashCancelledOR"));
        QCOMPARE(cancelled.RecordCount(), 1);
        QCOMPARE(cancelled.Text(QStringLiteral("Refnum")), Receipt);
        // The cashier who pressed the button is recorded, not the supervisor 0002 who signed in to
        // allow it.
        QCOMPARE(cancelled.Text(QStringLiteral("EmployeeID")), QStringLiteral("0001"));
        QCOMPARE(cancelled.Text(QStringLiteral("Reason")), QStringLiteral("  wrong payor "));
        QCOMPARE(value(QStringLiteral("SELECT Status FROM BILLING..tbCashORMaster WHERE RefNum = "
                                      "'OR0000123'"))
                         .toString(),
                 QStringLiteral("C"));
        // Minus 250 and not minus 350: the 100 of the line without a reference is not taken back.
        QCOMPARE(value(QStringLiteral("SELECT Amount FROM BILLING..tbBillOPDailyOut WHERE RefNum "
                                      "= 'OR0000123' AND IDNum = 'W0042'"))
                         .toDouble(),
                 -250.0);
        QVERIFY(value(QStringLiteral("SELECT PaidORNumber FROM BILLING..tbCashAssessment WHERE "
                                     "RefNum = 'CS001'"))
                        .isNull());
        // The entry is added to the end of the open login's Remarks, which began as 'Login;', so
        // only the ending is compared.
        QVERIFY(value(QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE "
                                     "EmployeeID = '0001' AND LogOutDate IS NULL"))
                        .toString()
                        .endsWith(QStringLiteral("CANCELLED RECEIPT NUMBER OR0000123")));
        QVERIFY(!screen->isVisible());
    }

    // Each write of the cancellation failed in turn: nothing of it is left, the message
    // gives the error; a failed log line after the commit keeps the change.
    void faultAtEachWriteLeavesTheReceipt()
    {
        const QList<db::testing::WriteInfo> writes = pressFailingEachWrite(
                Receipt, 0,
                [&] {
                    // The restoring statements name no receipt where the whole table may be reset.
                    // The assessments are updated without a WHERE, so all of their rows hold the
                    // same number and untouched() may read whichever comes first.
                    for (const char *sql :
                         {"DELETE FROM BILLING..tbCashCancelledOR",
                          "DELETE FROM BILLING..tbBillOPDailyOut",
                          "UPDATE BILLING..tbCashORMaster SET Status = NULL WHERE RefNum = "
                          "'OR0000123'",
                          "UPDATE BILLING..tbCashAssessment SET Recordstatus = 'P', "
                          "PaidORNumber = 'OR0000123'"})
                        f->Exec(QLatin1String(sql));
                },
                [&] {
                    QCOMPARE(status(Receipt), QString());
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
                    // The table was emptied by the restoring step, so 0 rows means that the
                    // reversal of the line was rolled back with the rest.
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbBillOPDailyOut")), 0);
                    QCOMPARE(value(QStringLiteral("SELECT PaidORNumber FROM "
                                                  "BILLING..tbCashAssessment"))
                                     .toString(),
                             Receipt);
                },
                [&] {
                    QCOMPARE(status(Receipt), QStringLiteral("C"));
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 1);
                });
        // Two exam checks, the record, the assessments, the header, one line, the commit
        // and the log.
        QCOMPARE(writes.size(), 8);
    }

    // A receipt of another report date with the supervisor right: Yes and a sign-in load
    // it; Escape in the sign-in or No leave nothing loaded.
    void postedReceiptWithTheRight_data()
    {
        // signsIn matters only when the question is answered with Yes; after No there is no
        // sign-in.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<bool>("loads");
        QTest::newRow("Yes, signed in") << true << true << true;
        QTest::newRow("Yes, Escape") << true << false << false;
        QTest::newRow("No") << false << false << false;
    }

    void postedReceiptWithTheRight()
    {
        QFETCH(bool, yes);
        QFETCH(bool, signsIn);
        QFETCH(bool, loads);
        // Has to come before reopen(): the right is read when the screen opens, and the screen
        // from init() was opened without it.
        f->Exec(QStringLiteral("UPDATE billing..tbFinancialUserSettings SET SupervisorRights = "
                               "'1' WHERE UserID = '0001' AND FormType = '1'"));
        reopen();
        QVERIFY(screen->HasSupervisorRight());
        // As in loads(), a receipt is on the screen before the second load, so the rows that fail
        // have something to clear.
        QVERIFY(load(Receipt));
        UiScript script;
        script.ExpectBox(QStringLiteral("Receipt already posted. Do you want to proceed with "
                                        "supervisor rights?"),
                         Confirm, AppTitle, yes ? ui::Answer::Yes : ui::Answer::No);
        // With Yes either the supervisor signs in and nothing more is asked, or Escape brings the
        // refusal box. With No the question is the last thing shown and the script expects nothing
        // further.
        if (yes && signsIn)
            supervisorSignsIn(script);
        else if (yes) {
            escapeSignIn(script);
            script.ExpectBox(QStringLiteral("You are not allowed to use this option. Please "
                                            "contact MIS Department!"),
                             Critical, QStringLiteral("Important!"), ui::Answer::OK);
        }
        load(QStringLiteral("OR0000124"));
        QVERIFY(script.Done());
        // The receipt has no lines: the buttons tell the load.
        QCOMPARE(screen->cmdCancel[0]->isEnabled(), loads);
        // The date shown is the receipt's own, 03/01/2027, and not the session's 03/04/2027. After
        // a refusal the field is empty.
        QCOMPARE(screen->txtCutOffDate->text(), loads ? QStringLiteral("03/01/2027") : QString());
    }

    // With the cashier's supervisor rule on, a press asks for the sign-in before the checks
    // and again before the change; Escape in the first ends it silently, in the second with
    // the message.
    void supervisorSignInTwice_data()
    {
        // The value is the number of the sign-in that is given up, so 1 stops before the question
        // and 2 after it.
        QTest::addColumn<int>("escapeAt"); // 0: both signed in
        QTest::newRow("both signed in") << 0;
        QTest::newRow("Escape in the first") << 1;
        QTest::newRow("Escape in the second") << 2;
    }

    void supervisorSignInTwice()
    {
        QFETCH(int, escapeAt);
        // Set after the screen was opened, which is enough because the rule is looked at during
        // the press. ResetState() in cleanup() takes it back.
        State().IsAllowCashierSupervisorRights = true;
        QVERIFY(load(Receipt));
        screen->txtReasonForORCancellation->setText(QStringLiteral("wrong payor"));
        UiScript script;
        // Nothing is queued after the Escape, neither the question nor a message: this is how the
        // silent end is tested.
        if (escapeAt == 1) {
            escapeSignIn(script);
        } else {
            supervisorSignsIn(script);
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             Confirm, AppTitle, ui::Answer::Yes);
            if (escapeAt == 2) {
                escapeSignIn(script);
                script.ExpectBox(QStringLiteral("You are not allowed to use this option. Please "
                                                "contact MIS Department!"),
                                 Critical, QStringLiteral("Important!"), ui::Answer::OK);
            } else {
                // A sign-in that succeeded before the checks does not stand for the one before the
                // change; the same supervisor has to enter it a second time.
                supervisorSignsIn(script);
                script.ExpectBox(QStringLiteral("OR has been CANCELLED."), Information, AppTitle,
                                 ui::Answer::OK);
            }
        }
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        QVERIFY(script.Done());
        QCOMPARE(status(Receipt), escapeAt == 0 ? QStringLiteral("C") : QString());
    }

    // The adjustment: its header procedure inside the transaction, the renumbering after
    // the commit; the number can then be saved again and is no longer found.
    void adjustmentRenumbersAfterTheCommit()
    {
        // The setting is read when the screen opens, so the screen is opened again before its
        // second button is looked at and pressed.
        f->Exec(QStringLiteral("UPDATE billing..tbFinancialUserSettings SET AdjustReceipt = 1 "
                               "WHERE UserID = '0001' AND FormType = '1'"));
        reopen();
        QVERIFY(!screen->cmdCancel[1]->isHidden());
        QVERIFY(load(Receipt));
        screen->txtReasonForORCancellation->setText(QStringLiteral("wrong amount"));
        UiScript script;
        expectChange(script, 1);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(1)")));
        registry.StopRecording();
        QVERIFY(script.Done());
        // Reduces the recording to the names of the spCash_ procedures and the commit. The exam
        // checks have other names and drop out. The position of COMMIT in the list is the point:
        // the renumbering has to stand behind it.
        QStringList order;
        for (const db::testing::WriteInfo &w : registry.RecordedWrites()) {
            const QString name = w.Text.section(QStringLiteral(".."), -1);
            if (w.What == db::testing::WriteKind::Commit)
                order << QStringLiteral("COMMIT");
            else if (name.startsWith(QLatin1String("spCash_")))
                order << name; // the sign-in's access check first
        }
        QCOMPARE(order,
                 (QStringList {"spCash_CheckUserAccess", "spCash_CancelAssessReceipt",
                               "spCash_AdjustORHeader", "spCash_CancelORDetail_Slip", "COMMIT",
                               "spCash_AdjustORNumber"}));
        // Adjusting frees the number by putting @ in front of the old one: OR0000123 becomes
        // @OR0000123, and no header is left under the plain number.
        QCOMPARE(countOf(QStringLiteral("BILLING..tbCashORMaster"), Receipt), 0);
        db::Recordset header = f->connection->OpenRecordset(
                QStringLiteral("SELECT Status, Adjusted, CancelledBy FROM BILLING..tbCashORMaster "
                               "WHERE RefNum = '@OR0000123'"));
        QCOMPARE(header.Text(QStringLiteral("Status")), QStringLiteral("C"));
        QCOMPARE(header.Text(QStringLiteral("Adjusted")), QStringLiteral("Y"));
        QCOMPARE(header.Text(QStringLiteral("CancelledBy")), QStringLiteral("0001"));
        // Both lines are renumbered, also the one without a reference that the reversal passed
        // over. A line left behind would turn up under the next receipt saved with this number.
        QCOMPARE(
                countOf(QStringLiteral("BILLING..tbCashChargeSlips"), QStringLiteral("@OR0000123")),
                2);
        // The log names the receipt by the number on the paper, without the @.
        QVERIFY(value(QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE "
                                     "EmployeeID = '0001' AND LogOutDate IS NULL"))
                        .toString()
                        .endsWith(QStringLiteral("ADJUSTED RECEIPT NUMBER OR0000123")));
        // The press closed the screen, so a new one is needed to try the freed number.
        reopen();
        UiScript again;
        again.ExpectBox(QStringLiteral("Receipt OR0000123 is not on file."), Information, AppTitle,
                        ui::Answer::OK);
        load(Receipt);
        QVERIFY(again.Done());
    }

    // The adjustment under a fault at each write: up to the commit nothing changes; a
    // failed renumbering after it keeps the adjusted header under its own number.
    void adjustmentFaultAtEachWrite()
    {
        f->Exec(QStringLiteral("UPDATE billing..tbFinancialUserSettings SET AdjustReceipt = 1 "
                               "WHERE UserID = '0001' AND FormType = '1'"));
        // Looks under the old and the new number together, so a result of 1 holds whether or not
        // the renumbering went through, and also shows that the receipt was not doubled. The
        // condition is added after the closing AND.
        auto headers = [&](const QString &where) {
            return count(QStringLiteral("FROM BILLING..tbCashORMaster WHERE RefNum IN "
                                        "('OR0000123', '@OR0000123') AND ")
                         + where);
        };
        const QList<db::testing::WriteInfo> writes = pressFailingEachWrite(
                Receipt, 1,
                [&] {
                    // Has to restore from two states: fully renumbered, or adjusted but still
                    // under its own number. The header is therefore looked for under both. The
                    // lines need only be brought back from the @ number, as otherwise they never
                    // left.
                    for (const char *sql :
                         {"DELETE FROM BILLING..tbCashCancelledOR",
                          "DELETE FROM BILLING..tbBillOPDailyOut",
                          "UPDATE BILLING..tbCashORMaster SET RefNum = 'OR0000123', Status = "
                          "NULL, Adjusted = NULL WHERE RefNum = '@OR0000123' OR RefNum = "
                          "'OR0000123'",
                          "UPDATE BILLING..tbCashChargeSlips SET refnum = 'OR0000123' WHERE "
                          "refnum = '@OR0000123'",
                          "UPDATE BILLING..tbCashAssessment SET Recordstatus = 'P', "
                          "PaidORNumber = 'OR0000123'"})
                        f->Exec(QLatin1String(sql));
                },
                [&] {
                    // One header across both numbers and that one open: the first check rules out
                    // a copy under the @ number, the second that the receipt moved.
                    QCOMPARE(headers(QStringLiteral("isnull(Status, '') = ''")), 1);
                    QCOMPARE(status(Receipt), QString());
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
                },
                [&] {
                    // renumbered, or kept under its number when only the renumbering failed
                    QCOMPARE(headers(QStringLiteral("Status = 'C' AND Adjusted = 'Y'")), 1);
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 1);
                });
        // The renumbering is called once for the receipt, not once for each of its lines.
        QCOMPARE(callsOf(writes, QStringLiteral("spCash_AdjustORNumber")).size(), 1);
    }

    // The demo's debit-card receipt of three lines: one reversal of its card payment,
    // inside the change (a fault leaves none), and every line marked paid by card.
    void debitCardReceiptGetsOneReversal()
    {
        const QString number = QStringLiteral("OR0009403");
        // Moved to the date of the demo's receipts; under the date from init() this one would be
        // refused as posted.
        State().CutOffDate = QStringLiteral("10/16/2026");
        State().IsAllowDebitCard = true;
        // Tells the reversal from the card payment it takes back: no row of the untouched receipt
        // has an amount above zero, and the reversal is entered as a positive one.
        const QString reversal = QStringLiteral("AND Amount > 0");
        const QList<db::testing::WriteInfo> writes = pressFailingEachWrite(
                number, 0,
                [&] {
                    // Deletes the reversal alone. The receipt's own card payment has to stay,
                    // since the next run reverses it again.
                    f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashDebitDeposit WHERE RefNum "
                                           "= ? AND Amount > 0"),
                            {number});
                    f->Exec(QStringLiteral(
                                    "DELETE FROM BILLING..tbBillOPDailyOut WHERE RefNum = ?"),
                            {number});
                    f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashCancelledOR"));
                    f->Exec(QStringLiteral("UPDATE BILLING..tbCashORMaster SET Status = NULL "
                                           "WHERE RefNum = ?"),
                            {number});
                },
                [&] {
                    QCOMPARE(status(number), QString());
                    QCOMPARE(countOf(QStringLiteral("BILLING..tbCashDebitDeposit"), number,
                                     reversal),
                             0);
                    QCOMPARE(countOf(QStringLiteral("BILLING..tbBillOPDailyOut"), number), 0);
                },
                [&] {
                    QCOMPARE(status(number), QStringLiteral("C"));
                    db::Recordset rs = f->connection->OpenRecordset(
                            QStringLiteral("SELECT RevenueID, CardNum, Amount, UserID FROM "
                                           "BILLING..tbCashDebitDeposit WHERE RefNum = ? AND "
                                           "Amount > 0"),
                            {number});
                    // One row with the whole 820.00 for three lines; a reversal made for each line
                    // would give three rows here.
                    QCOMPARE(rs.RecordCount(), 1);
                    QCOMPARE(rs.Text(QStringLiteral("RevenueID")), QStringLiteral("PY"));
                    QCOMPARE(rs.Text(QStringLiteral("CardNum")), QStringLiteral("DC0003"));
                    QCOMPARE(rs.Number(QStringLiteral("Amount")), 820.0);
                    QCOMPARE(rs.Text(QStringLiteral("UserID")), QStringLiteral("0001"));
                    // The lines themselves are still reversed one by one, so the daily table has
                    // three rows against the single card row.
                    QCOMPARE(countOf(QStringLiteral("BILLING..tbBillOPDailyOut"), number), 3);
                });
        const QList<db::testing::WriteInfo> lines
                = callsOf(writes, QStringLiteral("spCash_CancelORDetail_Slip"));
        // Position 22 is the debit-card mark, the same one that is False for the receipt in
        // cancelReversesTheReceipt.
        QCOMPARE(lines.size(), 3);
        for (const db::testing::WriteInfo &line : lines)
            QCOMPARE(line.Params.value(22).toString(), QStringLiteral("True"));
    }

    // The demo's receipts of 10/16/2026 as a cashier meets them: three refused by their
    // checks, and the walk-in's two stocked supplies (quantity from the departments' copy)
    // go back to the stock card.
    void demoReceipts_data()
    {
        // An empty message marks the receipt that can be cancelled; the other three load normally
        // and are refused only at the press.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("allocated lump sum")
                << "OR0009404"
                << "Sorry you are not allowed to adjust/cancel allocated OR Number. Please refer "
                   "to Credit and Collection Dept. for further instructions!";
        QTest::newRow("credit memo") << "OR0009405"
                                     << "Sorry you are not allowed to cancel the receipt. "
                                        "ORNumber had already been Credit Memo.";
        QTest::newRow("verified exam") << "OR0009406"
                                       << "Exam Request is already verified!";
        QTest::newRow("stocked walk-in") << "OR0009402"
                                         << "";
    }

    void demoReceipts()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        State().CutOffDate = QStringLiteral("10/16/2026");
        QVERIFY(load(number));
        QVERIFY(loaded());
        screen->txtReasonForORCancellation->setText(QStringLiteral("wrong payor"));
        UiScript script;
        if (message.isEmpty()) {
            expectChange(script, 0);
        } else {
            // Only the text is given, because the style and title of these boxes are already
            // compared in checks().
            script.ExpectBox(message, ui::Answer::OK);
        }
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        QVERIFY(script.Done());
        QCOMPARE(status(number), message.isEmpty() ? QStringLiteral("C") : QString());
        if (message.isEmpty()) {
            db::Recordset rs = f->connection->OpenRecordset(
                    QStringLiteral("SELECT QUANTITY, AMOUNT FROM inventory..TBINVSTOCKCARD WHERE "
                                   "REFNUM = ? ORDER BY QUANTITY"),
                    {number});
            // Sorted by quantity, the most negative row comes first, so the values compared are
            // those of the supply returned twice over: minus 2 pieces and minus 300.00. The second
            // row is only counted.
            QCOMPARE(rs.RecordCount(), 2);
            QCOMPARE(rs.Number(QStringLiteral("QUANTITY")), -2.0);
            QCOMPARE(rs.Number(QStringLiteral("AMOUNT")), -300.0);
        }
    }

    // A receipt saved by an entry screen's Save (the sequenced-number one's under the demo
    // sequence's seven-digit number), then cancelled here under a fault at each write: the
    // stocked supply goes back to the stock card, the header is cancelled.
    void receiptSavedOnAnEntryScreen_data()
    {
        // The number has to be the one each screen gives. 1001 from the state becomes 001001 with
        // an A behind it, six digits; the other screen's number has seven.
        QTest::addColumn<QString>("entryScreen");
        QTest::addColumn<QString>("number");
        QTest::newRow("cash screen") << "frmDataEntry"
                                     << "OR001001A";
        QTest::newRow("sequenced-number screen") << "frmDataEntryNew"
                                                 << "OR0020001A";
    }

    void receiptSavedOnAnEntryScreen()
    {
        QFETCH(QString, entryScreen);
        QFETCH(QString, number);
        SignInForReceipts(*f);
        State().NextORNumber = QStringLiteral("1001");
        f->Exec(QStringLiteral("DELETE FROM billing..tbCashReceiptTerminal WHERE TerminalID = "
                               "'0001'"));
        {
            // The block closes the entry screen and ends the save script before the cancellation
            // starts, since two scripts must not be answering together.
            auto cash = OpenEntryScreenOn(entryScreen, QStringLiteral("CASH TRANS"));
            QVERIFY(cash);
            // An examination for 500 and a supply for 300. Only the supply, with the code CS, is
            // expected to reach the stock card.
            const QList<QList<QPair<int, QString>>> lines {{{slip::Reference, "CS-1"},
                                                            {slip::Code, "LB"},
                                                            {slip::Description, "CBC"},
                                                            {slip::Amount, "500.00"},
                                                            {slip::Net, "500.00"},
                                                            {slip::ItemID, "LB001"}},
                                                           {{slip::Reference, "CS-2"},
                                                            {slip::Code, "CS"},
                                                            {slip::Description, "SURGICAL GLOVES"},
                                                            {slip::Amount, "300.00"},
                                                            {slip::Net, "300.00"},
                                                            {slip::ItemID, "CS-2001"}}};
            // One row more than there are lines, because row 0 is the heading; line i of the list
            // goes to row i + 1.
            cash->grdSlips->SetRows(int(lines.size()) + 1);
            for (int i = 0; i < lines.size(); ++i) {
                for (const auto &[column, text] : lines[i])
                    cash->SetLineText(i + 1, column, text);
                // These marks are the same for both lines, so they are kept out of the list above.
                for (const auto &[column, text] :
                     QList<QPair<int, QString>> {{slip::AccountCode, "4-01-200"},
                                                 {slip::DrCr, "D"},
                                                 {slip::Group, "D"},
                                                 {slip::SourceID, "LB"},
                                                 {slip::FeeTaxMark, "N"},
                                                 {slip::FeeMark2, "N"}})
                    cash->SetLineText(i + 1, column, text);
            }
            // The totals are set by hand to 500 + 300 = 800. Tendered and due are equal, so there
            // is nothing to give back, yet the change dialog is still expected below.
            for (QLineEdit *field : {cash->txtTotalAmount, cash->txtTotalPayment,
                                     cash->txtCashAmount, cash->txtCashTendered})
                field->setText(QStringLiteral("800.00"));
            cash->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
            cash->txtIDNum->setText(QStringLiteral("CASH"));
            cash->txtRefNum->setText(number);
            cash->PrintReceiptOverride = [](clsReceiptPrinting &) {};
            UiScript save;
            // The two dialogs are queued in the order the Save opens them: the receipt's details
            // first, then the change.
            save.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                              [](QWidget *d) { Press(d, QStringLiteral("cmdAccept")); });
            save.ExpectDialog(QStringLiteral("frmChange"),
                              [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
            cash->cmdSave->click();
            QVERIFY(save.Done());
        }
        // Makes sure that the receipt reached the tables with both lines before its cancellation
        // is tested.
        QCOMPARE(countOf(QStringLiteral("BILLING..tbCashChargeSlips"), number), 2);
        // Reduced to the one letter that cancelling needs.
        main->Rights = QStringLiteral("S");
        const QString stock = QStringLiteral("inventory..TBINVSTOCKCARD");
        // The putting back, done before the clean run too, removes all stock rows under this
        // number, so the counts below see what the current run wrote and nothing from earlier
        // ones.
        const QList<db::testing::WriteInfo> writes = pressFailingEachWrite(
                number, 0,
                [&] {
                    f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashCancelledOR"));
                    f->Exec(QStringLiteral(
                                    "DELETE FROM inventory..TBINVSTOCKCARD WHERE REFNUM = ?"),
                            {number});
                    f->Exec(QStringLiteral(
                                    "UPDATE BILLING..tbCashORMaster SET Status = '', "
                                    "CancelDate = NULL, CancelledBy = NULL WHERE RefNum = ?"),
                            {number});
                },
                [&] {
                    QCOMPARE(status(number), QString());
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
                    QCOMPARE(countOf(stock, number), 0);
                },
                [&] {
                    QCOMPARE(status(number), QStringLiteral("C"));
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 1);
                    db::Recordset rs = f->connection->OpenRecordset(
                            QStringLiteral("SELECT REVENUEID, ITEMID, QUANTITY, AMOUNT, LOCATIONID "
                                           "FROM inventory..TBINVSTOCKCARD WHERE REFNUM = ?"),
                            {number});
                    // One row for two lines: the examination leaves none. The supply was saved
                    // without a quantity and comes back as minus 1 at its full 300.00.
                    QCOMPARE(rs.RecordCount(), 1);
                    QCOMPARE(rs.Text(QStringLiteral("ITEMID")), QStringLiteral("CS-2001"));
                    QCOMPARE(rs.Text(QStringLiteral("LOCATIONID")), QStringLiteral("CS"));
                    QCOMPARE(rs.Number(QStringLiteral("QUANTITY")), -1.0);
                    QCOMPARE(rs.Number(QStringLiteral("AMOUNT")), -300.0);
                });
        QCOMPARE(callsOf(writes, QStringLiteral("spCash_SaveToStockCard_MOD")).size(), 1);
    }

    // A hand-written receipt of the demo's laboratory charge slip, loaded through the manual
    // screen's slip field: the register counts it as manual; cancelled here under a fault at
    // each write, the slip's items wait for payment again.
    void manualSlipReceiptCancelled()
    {
        // The total is compared inside the filling step, before the Save. A failing comparison
        // ends only the lambda and the Save still runs, which is why the test asks
        // currentTestFailed() afterwards.
        const QString number = saveManualReceipt([](PaymentEntry &manual, const QString &n) {
            testsupport::FillManualSlipReceipt(manual, n);
            QCOMPARE(manual.txtTotalAmount->text(), QStringLiteral("620.00"));
        });
        if (QTest::currentTestFailed())
            return;
        // An item counts only if it is marked P and carries this receipt's number, so clearing
        // either of the two takes it out of the count.
        auto paidItems = [&] {
            return f->connection
                    ->OpenRecordset(QStringLiteral("SELECT count(*) AS N FROM "
                                                   "BILLING..tbChargeSlipItem WHERE RefNum = "
                                                   "'CS26000201' AND Recordstatus = 'P' AND "
                                                   "PaidORNumber = ?"),
                                    {number})
                    .Fields(0)
                    .AsInt();
        };
        QCOMPARE(paidItems(), 2);
        // The register is read while the receipt is still open, before the runs that cancel it.
        const db::Recordset day = DayRegisterSummary(*f->connection);
        QCOMPARE(day.Text(QStringLiteral("ManualReceiptB")), number);
        QCOMPARE(day.Number(QStringLiteral("Manual")), 620.0);
        main->Rights = QStringLiteral("S");
        pressFailingEachWrite(
                number, 0,
                [&] {
                    // reopenReceipt() knows nothing of charge slips, so the items are marked as
                    // paid by this receipt again here.
                    reopenReceipt(number);
                    f->Exec(QStringLiteral("UPDATE BILLING..tbChargeSlipItem SET Recordstatus "
                                           "= 'P', PaidORNumber = ? WHERE RefNum = "
                                           "'CS26000201'"),
                            {number});
                },
                [&] {
                    QCOMPARE(status(number), QString());
                    QCOMPARE(paidItems(), 2);
                },
                [&] {
                    QCOMPARE(status(number), QStringLiteral("C"));
                    // Both items have lost their mark, so the slip can be paid with another
                    // receipt.
                    QCOMPARE(paidItems(), 0);
                });
    }

    // A hand-written receipt against an account saved on the manual screen: the day's
    // register counts it as manual; cancelled here under a fault at each write, what its
    // payments credited in the patients' bills is taken back.
    void manualReceiptCancelled_data()
    {
        // The row carries just a position in the list; the test fetches the list again and picks
        // the same entry, so the list has to come in the same order each time.
        QTest::addColumn<int>("at");
        const QList<testsupport::ManualAccountReceipt> receipts
                = testsupport::ManualAccountReceipts();
        for (int i = 0; i < receipts.size(); ++i)
            QTest::newRow(receipts[i].Name) << i;
    }

    void manualReceiptCancelled()
    {
        QFETCH(int, at);
        const testsupport::ManualAccountReceipt r = testsupport::ManualAccountReceipts()[at];
        const QString number = saveManualReceipt([&r](PaymentEntry &manual, const QString &n) {
            testsupport::FillManualReceipt(manual, r, n);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(status(number), QString());
        const db::Recordset day = DayRegisterSummary(*f->connection);
        // Both fields hold the same number because this is the only manual receipt of the day.
        QCOMPARE(day.Text(QStringLiteral("ManualReceiptB")), number);
        QCOMPARE(day.Text(QStringLiteral("ManualReceipt")), number);
        // The total is kept as text in the list and turned into an amount for the comparison with
        // the register's figure.
        QCOMPARE(day.Number(QStringLiteral("Manual")),
                 db::Currency::FromTextOrZero(r.Total).ToDouble());

        // Adds up the credits of this receipt over its patients, in the table named by the entry.
        // The reversal is entered as a negative credit next to the original: 100 and then minus
        // 100 would give 0. A patient without rows adds 0 thanks to isnull.
        auto credited = [&] {
            double sum = 0;
            for (const QString &patient : r.Patients)
                sum += f->connection
                               ->OpenRecordset(QStringLiteral("SELECT isnull(sum(Amount), 0) AS S "
                                                              "FROM %1 WHERE RefNum = ? AND "
                                                              "IDNum = ? AND DRCR = 'C'")
                                                       .arg(r.Ledger),
                                               {number, patient})
                               .Number(QStringLiteral("S"));
            return sum;
        };
        // Checked before the cancellation, because a Save that credited nothing would make the
        // later comparison with zero meaningless.
        QCOMPARE(credited(), r.Credited);
        main->Rights = QStringLiteral("S");
        pressFailingEachWrite(
                number, 0,
                [&] {
                    reopenReceipt(number);
                    // Removes the reversing rows only. The original credits are never touched by
                    // the cancellation, so with these gone the sum is back at its first value.
                    f->Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum = ? AND Amount < 0")
                                    .arg(r.Ledger),
                            {number});
                },
                [&] {
                    QCOMPARE(status(number), QString());
                    QCOMPARE(credited(), r.Credited);
                },
                [&] {
                    QCOMPARE(status(number), QStringLiteral("C"));
                    QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 1);
                    // Zero by balance and not by deletion: the original credits are still there,
                    // each set off by a negative row.
                    QCOMPARE(credited(), 0.0);
                });
    }
};

// Makes the main function with a QApplication, which the widgets need, and runs the slots in the
// order of their declaration. The .moc include that follows is needed because a class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_ordisplay)
#include "tst_ordisplay.moc"
