// The line-by-line adjustment on the demo database, driven through its widgets: the load
// and its refusals, the values sent for each ticked line, the one transaction on the
// screen's own connection, and a fault at each of its writes.
#include "app/Screens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/ctlAnimation.h"
#include "receipts/frmORDetailedCancellation.h"
#include "server/procs/detailedcancellation.h"
#include "tests/support/SignedInFixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString Receipt = QStringLiteral("OR0009601");
// Only some of the screen's boxes carry this title. The question and several refusals appear under
// "Cashier System", so each expected box names its title where it matters.
const QString Caption = QStringLiteral("OR Detailed Cancellation");
const QString Adjusted = QStringLiteral("OR has been Adjusted.");
const QString Question = QStringLiteral("Are you sure you want to adjust these item(s)?");
// Compared exactly, letter case included, both to filter the recorded calls and to check the list
// of writes.
const QString DetailedCall = QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed");
const int Exclamation = ui::OKOnly | ui::Exclamation;
const int Information = ui::OKOnly | ui::Information;

// Reduces the values to their texts so that all 23 of a call can be compared as one list. The kind
// of each value is lost here and has to be checked separately.
QStringList texts(const QList<db::ProcValue> &values)
{
    QStringList out;
    for (const db::ProcValue &v : values)
        out << v.Text;
    return out;
}

} // namespace

class tst_ordetailedcancellation : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Turns null when the screen is destroyed, which is how unloaded() recognises that the screen
    // has deleted itself.
    QPointer<frmORDetailedCancellation> screen;

    QVariant value(const QString &sql)
    {
        return f->connection->OpenRecordset(sql).Fields(0).Value();
    }

    // The header's amount is the quickest sign of what was adjusted: 1000 to begin with, less the
    // amount of each adjusted line.
    double receiptAmount()
    {
        return value(QStringLiteral("SELECT Amount FROM billing.tbCashORMaster WHERE RefNum = "
                                    "'OR0009601'"))
                .toDouble();
    }

    // Expects the rest of the statement from the word FROM on, including any condition.
    int count(const QString &from)
    {
        return value(QStringLiteral("SELECT count(*) ") + from).toInt();
    }

    // Also used between the runs of the fault test, where the previous screen may still be open
    // after an error. Deleting it first leaves a single screen to take the focus.
    void open()
    {
        delete screen.data();
        screen = new frmORDetailedCancellation;
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.data()));
    }

    // Types the number and leaves the box for the list's "Select All", as a user would.
    void load(const QString &typed)
    {
        // Leaving the box is what starts the look-up, so the box needs the focus before it can
        // lose it. The text is typed exactly as given, blanks included, and the old number is
        // cleared so that the new one is not appended to it.
        screen->txtORNumber->setFocus();
        screen->txtORNumber->clear();
        QTest::keyClicks(screen->txtORNumber, typed);
        screen->chkSelectAll->setFocus();
    }

    // The screen closed and deletes itself.
    bool unloaded()
    {
        // A widget closed with deferred deletion lives on until its event is delivered. Sending
        // those events here destroys it at once, without running an event loop, and the QPointer
        // then reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen.isNull();
    }

    // The index follows the list's current order, so after a sort the same number can mean another
    // line. An index past the end gives a null pointer.
    QTreeWidgetItem *line(int i) const { return screen->grdDetails->topLevelItem(i); }

    // Adds ticks without removing others, so it relies on the lines being unticked after a load.
    void tick(std::initializer_list<int> rows)
    {
        for (int i : rows)
            line(i)->setCheckState(0, Qt::Checked);
    }

    // A recording can hold other procedures as well. Only the adjusting calls are kept, in the
    // order they were made, one for each line sent.
    QList<db::RecordedCall> adjustCalls(const QList<db::RecordedCall> &calls)
    {
        QList<db::RecordedCall> out;
        for (const db::RecordedCall &c : calls)
            if (c.Name == DetailedCall)
                out << c;
        return out;
    }

private slots:
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        // Set before the screen opens. This date has to come back as the twelfth value of each
        // adjusting call.
        State().CutOffDate = QStringLiteral("11/13/2026");
        // A receipt with a header and no lines, for the row that loads successfully but has
        // nothing to adjust.
        f->Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, CutOffDate, Amount, "
                               "PaymentFrom) VALUES ('OR0009699', '2026-11-12', 0, 'NO LINES')"));
        open();
    }

    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        // The registry is one instance that outlives each test, and loads() can replace a
        // procedure in it. Registering the procedures again keeps that replacement from reaching
        // the next row.
        server::RegisterDetailedCancellationProcedures(db::ProcedureRegistry::Instance());
        delete screen.data();
        f.reset();
        ResetState();
    }

    // The line count separates three outcomes: -1 for a refusal, 0 for a receipt that loads with
    // its list disabled, and a positive number for one whose list can be used.
    void loads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checkAlwaysPasses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("lines"); // -1: the adjustment stays disabled
        // The blanks around the number reach the server untrimmed, and the receipt is found all
        // the same, with its three lines.
        QTest::newRow("sent as typed") << " OR0009601 " << false << "" << 0 << 3;
        QTest::newRow("empty") << "" << false << "Please enter OR #" << Information << -1;
        QTest::newRow("cancelled")
                << "OR0000998A" << false << "OR0000998A is already cancelled." << Exclamation << -1;
        // The check comes first: a number it does not know reads as cancelled.
        QTest::newRow("not on file, checked first")
                << "OR7777777" << false << "OR7777777 is already cancelled." << Exclamation << -1;
        // The same number as in the row above, but with the cancelled check made to pass, so the
        // look-up gets as far as the receipt itself and gives the other message.
        QTest::newRow("not found") << "OR7777777" << true << "Receipt OR7777777 not found on file."
                                   << Exclamation << -1;
        QTest::newRow("no lines") << "OR0009699" << false << "" << 0 << 0;
    }

    void loads()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checkAlwaysPasses);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(int, lines);
        // Answers with one row for whatever number is asked, which the screen takes as "not
        // cancelled". It has to be registered before load() makes the call.
        if (checkAlwaysPasses)
            db::ProcedureRegistry::Instance().Register(
                    QStringLiteral("billing..spcashcheckrefnum"), 1, [](db::ProcedureContext &ctx) {
                        ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT 1 AS RefNum")));
                    });
        UiScript script;
        // Of the refusals, only "already cancelled" bears the screen's own title. The empty number
        // has the information style and "not found" needs the passing check, so both fall to
        // "Cashier System".
        if (!message.isEmpty())
            script.ExpectBox(message, style,
                             style == Exclamation && !checkAlwaysPasses
                                     ? Caption
                                     : QStringLiteral("Cashier System"),
                             ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        load(typed);
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(screen->cmdCancel[1]->isEnabled(), lines >= 0);
        // An empty number is refused with the focus put back in the box. The row ends here because
        // the checks below take the first recorded call, which needs a list that is not empty.
        if (typed.isEmpty()) {
            QVERIFY(QApplication::focusWidget() == screen->txtORNumber);
            return;
        }
        QCOMPARE(calls.first().Name, QStringLiteral("billing..spcashcheckrefnum"));
        // Every procedure of the look-up must receive the number as typed, not just the check that
        // comes first.
        for (const db::RecordedCall &call : calls)
            QCOMPARE(call.Values.first().Text, typed);
        if (lines < 0)
            return;
        QCOMPARE(screen->grdDetails->topLevelItemCount(), lines);
        // A receipt without lines still enables the adjust button, as checked above, while its
        // list stays disabled.
        QCOMPARE(screen->grdDetails->isEnabled(), lines > 0);
        if (lines == 0)
            return;
        QCOMPARE(screen->txtReceivedFrom->text(), QStringLiteral("BAUTISTA, LIZA"));
        // The columns run from 0 to 19. Since 19 is hidden, "PF Taken" in column 18 is the last
        // one the user sees.
        QCOMPARE(screen->grdDetails->columnCount(), 20);
        QCOMPARE(screen->grdDetails->headerItem()->text(18), QStringLiteral("PF Taken"));
        QVERIFY(screen->grdDetails->isColumnHidden(16));
        QVERIFY(screen->grdDetails->isColumnHidden(19));
        QCOMPARE(line(0)->text(0), QStringLiteral("W0961"));
        QCOMPARE(line(0)->text(frmORDetailedCancellation::ColRevenueID), QStringLiteral("LB"));
        QCOMPARE(line(0)->text(frmORDetailedCancellation::ColAmount), QStringLiteral("250.00"));
        QCOMPARE(line(1)->text(frmORDetailedCancellation::ColChargeSlip),
                 QStringLiteral("XR26009601"));
        QCOMPARE(line(2)->checkState(0), Qt::Unchecked);
        // load() left the focus on "Select All". A successful look-up moves it on to the list.
        QVERIFY(QApplication::focusWidget() == screen->grdDetails);
    }

    // A look-up the server fails leaves nothing to adjust, also after a loaded receipt.
    void failedLookUpShowsTheError()
    {
        load(Receipt);
        // Confirms that the first load enabled the button, so finding it disabled below is the
        // effect of the failure.
        QVERIFY(screen->cmdCancel[1]->isEnabled());
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("The receipt cannot be looked up."),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        // Armed only after the first load, so the count of 1 meets the second look-up and not the
        // first.
        db::testing::WriteFault::FailAt(1); // the call of the cancelled check
        load(Receipt);
        QVERIFY(script.Done());
        QVERIFY(!screen->cmdCancel[1]->isEnabled());
        QVERIFY(!screen->grdDetails->isEnabled());
        // The animation has to be stopped on the failing path too, or it would stay on a screen
        // where nothing is running.
        QVERIFY(!screen->Animation1->isVisible());
    }

    void selectAllAndHeaderSort()
    {
        load(Receipt);
        // Setting the check box in code changes the lines just as a click does, because they
        // follow its state.
        screen->chkSelectAll->setChecked(true);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(line(i)->checkState(0), Qt::Checked);
        screen->chkSelectAll->setChecked(false);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(line(i)->checkState(0), Qt::Unchecked);
        // Each click turns the order round, whatever the column.
        QHeaderView *header = screen->grdDetails->header();
        const int amount = frmORDetailedCancellation::ColAmount;
        // The click goes to the header's viewport, five pixels into the section, and the position
        // allows for scrolling. The first click sorts downwards and brings 450.00 to the top, the
        // second upwards and brings 250.00.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(amount) + 5, 5));
        QCOMPARE(line(0)->text(amount), QStringLiteral("450.00"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(amount) + 5, 5));
        QCOMPARE(line(0)->text(amount), QStringLiteral("250.00"));
    }

    // Two of three lines: each call's 23 values, both in one transaction on a connection
    // of the screen's own; the common connection stays the one it was, also after the user
    // switched windows.
    void adjustsTheTickedLines()
    {
        // Kept to compare by identity later: the screen must neither replace the common connection
        // nor close it.
        const std::shared_ptr<db::Connection> common = State().DbConnection;
        // With the focus on another control before the windows are switched, finding it in the
        // number box afterwards shows that the screen put it there, since Qt by itself would
        // return it to the Close button.
        screen->cmdClose->setFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.data()));
        QVERIFY(QApplication::focusWidget() == screen->txtORNumber);
        QVERIFY(State().DbConnection == common);

        load(Receipt);
        // The middle line stays unticked, which shows that the calls follow the ticks and not the
        // position in the list.
        tick({0, 2});
        // The last columns each go to their own value.
        const QStringList own {"2", "CS77", "CID5", "TW", "PF", "12.5"};
        // Relies on the six columns from ColQuantity on being numbered in sequence. Six different
        // texts make a swapped pair visible: they must arrive as the 18th to 23rd values in this
        // same order.
        for (int c = 0; c < own.size(); ++c)
            line(0)->setText(frmORDetailedCancellation::ColQuantity + c, own[c]);
        UiScript script;
        script.ExpectBox(Question, ui::OKCancel | ui::Question, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        script.ExpectBox(Adjusted, Information, Caption, ui::Answer::OK);
        // Starts as true, so the check below also fails if the callback never runs. The callback
        // asks at the first write, when the screen's own transaction is under way.
        bool commonInTransaction = true;
        db::testing::WriteFault::CallAt(1, [&](const db::testing::WriteInfo &) {
            commonInTransaction = common->InTransaction();
        });
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.data(), QStringLiteral("cmdCancel(1)")));
        const QList<db::RecordedCall> calls
                = adjustCalls(db::ProcedureRegistry::Instance().StopRecording());
        QVERIFY(script.Done());
        QVERIFY(!commonInTransaction);
        QVERIFY(State().DbConnection == common);
        QVERIFY(common->IsOpen());

        QStringList writes;
        for (const db::testing::WriteInfo &w : db::ProcedureRegistry::Instance().RecordedWrites())
            writes << w.Text;
        // Two lines give two calls and one commit, so either both are kept or neither.
        QCOMPARE(writes, (QStringList {DetailedCall, DetailedCall, "COMMIT TRANSACTION"}));
        QCOMPARE(calls.size(), 2);
        // The amount is sent with its sign turned and without the decimals shown in the list:
        // "250.00" goes out as "-250". The user and the cut-off date come from the values set in
        // init().
        QCOMPARE(texts(calls[0].Values),
                 (QStringList {"LB", Receipt, "W0961", "",           "-250", "0001", "DR",  "C",
                               "",   "",      "",      "11/13/2026", "CBC",  "",     "",    "L",
                               "",   "2",     "CS77",  "CID5",       "TW",   "PF",   "12.5"}));
        // The text comparison cannot tell "12.5" the number from "12.5" the text, so the kinds of
        // the last two values are checked here.
        QVERIFY(calls[0].Values[21].Kind == db::ValueKind::Text);
        QVERIFY(calls[0].Values[22].Kind == db::ValueKind::Number);
        // This line kept its loaded columns. Its empty last column is sent as the number 0, while
        // the other empty columns stay empty texts.
        QCOMPARE(texts(calls[1].Values),
                 (QStringList {"HS", Receipt, "W0961",      "",           "-300", "0001", "DR", "C",
                               "",   "",      "",           "11/13/2026", "ECG",  "",     "",   "H",
                               "",   "1",     "HS26009601", "",           "",     "",     "0"}));

        // 1000 less 250 and 300 leaves 450. The same 550 appears below as the negative total in
        // the daily-out table.
        QCOMPARE(receiptAmount(), 450.0);
        QCOMPARE(count(QStringLiteral("FROM billing.tbCashChargeSlips WHERE refnum = "
                                      "'OR0009601' AND Amount < 0")),
                 2);
        QCOMPARE(value(QStringLiteral("SELECT sum(Amount) FROM billing.tbBillOPDailyOut WHERE "
                                      "IDNum = 'W0961' AND RefNum = 'OR0009601'"))
                         .toDouble(),
                 -550.0);
        // Comes last because the screen no longer exists once this holds.
        QVERIFY(unloaded());
    }

    // Both rows end alike, though one has no tick at all and the other has a tick on a line whose
    // amount is blank.
    void withoutATickOrAnAmountNothingIsSent_data()
    {
        QTest::addColumn<bool>("tickWithoutAmount");
        QTest::newRow("nothing ticked") << false;
        QTest::newRow("ticked line without an amount") << true;
    }

    void withoutATickOrAnAmountNothingIsSent()
    {
        QFETCH(bool, tickWithoutAmount);
        load(Receipt);
        if (tickWithoutAmount) {
            tick({1});
            // Blanks the amount after the tick, so the line is still chosen and is passed over
            // only for want of an amount.
            line(1)->setText(frmORDetailedCancellation::ColAmount, QString());
        }
        UiScript script;
        script.ExpectBox(Question, ui::Answer::OK);
        // With nothing to send, the screen still asks, reports success and closes. These boxes
        // would be missing if it stopped early.
        script.ExpectBox(Adjusted, Information, Caption, ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.data(), QStringLiteral("cmdCancel(1)")));
        QVERIFY(adjustCalls(db::ProcedureRegistry::Instance().StopRecording()).isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(receiptAmount(), 1000.0);
        QVERIFY(unloaded());
    }

    void cancelOnTheQuestionChangesNothing()
    {
        load(Receipt);
        tick({0});
        UiScript script;
        script.ExpectBox(Question, ui::Answer::Cancel);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.data(), QStringLiteral("cmdCancel(1)")));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        // Stricter than looking for adjusting calls: the list must not contain a commit either.
        QVERIFY(db::ProcedureRegistry::Instance().RecordedWrites().isEmpty());
        QVERIFY(screen->isVisible());
        QVERIFY(screen->cmdCancel[1]->isEnabled());
    }

    void faultAtEachWriteLeavesTheReceipt()
    {
        db::testing::FaultRunOptions options;
        // Puts the receipt back before each run: reversing slips and daily-out rows removed, the
        // amount at 1000 again. The screen is then opened and loaded anew, so it shows the
        // restored data.
        options.Prepare = [&] {
            f->Exec(QStringLiteral("DELETE FROM billing.tbCashChargeSlips WHERE refnum = "
                                   "'OR0009601' AND Amount < 0"));
            f->Exec(QStringLiteral("DELETE FROM billing.tbBillOPDailyOut WHERE RefNum = "
                                   "'OR0009601'"));
            f->Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Amount = 1000 WHERE RefNum "
                                   "= 'OR0009601'"));
            open();
            load(Receipt);
            tick({0, 1});
        };
        // A failed check in a lambda ends only that lambda. This makes the loop stop as well,
        // before later runs bury the first failure.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Shared by the action, which fills it, and the check, which reads it and then drops it so
        // that the next run starts with a new script.
        std::unique_ptr<UiScript> script;
        int run = 0; // the k-th run fails the k-th write: two calls and the commit
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    script = std::make_unique<UiScript>();
                    script->ExpectBox(Question, ui::Answer::OK);
                    // Runs 1 to 3 fail at the first call, the second call and the commit. Run 4
                    // meets no fault and expects the success message.
                    if (++run <= 3)
                        script->ExpectBoxStartingWith(
                                QStringLiteral("The receipt could not be adjusted."),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    else
                        script->ExpectBox(Adjusted, ui::Answer::OK);
                    Press(screen.data(), QStringLiteral("cmdCancel(1)"));
                },
                [&](const db::testing::FaultRun &run) {
                    QVERIFY(script->Done());
                    // The boxes that were shown, of which the last tells how the run ended. The
                    // parameter "run" hides the counter of the same name here.
                    const QList<ui::ShownBox> shown = script->Shown();
                    if (run.Faulted()) {
                        QVERIFY2(shown.last().Text.startsWith(
                                         QStringLiteral("The receipt could not be adjusted.")),
                                 qPrintable(shown.last().Text));
                        QVERIFY(shown.last().Text.contains(run.Raised->Description));
                        QCOMPARE(receiptAmount(), 1000.0);
                        // The three slips are the receipt's original ones. A reversal left behind
                        // by a call that succeeded before the fault would make them four.
                        QCOMPARE(count(QStringLiteral("FROM billing.tbCashChargeSlips WHERE "
                                                      "refnum = 'OR0009601'")),
                                 3);
                        QCOMPARE(count(QStringLiteral("FROM billing.tbBillOPDailyOut WHERE "
                                                      "RefNum = 'OR0009601'")),
                                 0);
                        QVERIFY(!screen.isNull() && screen->isVisible());
                        // The screen stays open and ready after an error, so the adjustment can be
                        // tried again without another look-up.
                        QVERIFY(screen->cmdCancel[1]->isEnabled());
                    } else {
                        QCOMPARE(shown.last().Text, Adjusted);
                        // The first two lines are ticked, 250 and 450, so 1000 comes down to 300.
                        QCOMPARE(receiptAmount(), 300.0);
                    }
                    script.reset();
                },
                options);
        // Belongs with the limit of 3 in the action. Ticking another line in Prepare adds a call
        // and raises both by one.
        QCOMPARE(writes, 3);
    }
};

// Provides main() with a widget application. The generated moc source is included after it because
// this Q_OBJECT class has no header of its own.
QTEST_MAIN(tst_ordetailedcancellation)
#include "tst_ordetailedcancellation.moc"
