// The cash-transaction screen's receipt numbers and its Save command: the series a number
// comes from, skipping used numbers, typed numbers, the series advance, the checks before
// the save and what each result of the save shows; over the sister screens, the slip an
// ended command leaves and the payment-of text.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmChange.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// Tail of the box text that refuses or skips a saved number; the full text is the number plus
// this, as in "OR000100A was already used by ...". The user it names must go with the id 9001 that
// saved() writes, so the two have to change together.
const QString UsedBy = QStringLiteral(" was already used by Test C. User");

// Picks a series by its option button. A text other than the three known ones, the empty one
// included, leaves no button checked, which the tests use for "no option chosen" even if the
// screen opened with one set.
void ChooseOption(PaymentEntry &screen, const QString &option)
{
    // The chain ends in nullptr, so an unknown option falls through to the clearing loop below
    // instead of checking a wrong button.
    QRadioButton *chosen = option == QLatin1String("vat") ? screen.optVat
            : option == QLatin1String("nonvat")           ? screen.optNonVat
            : option == QLatin1String("mirvane")          ? screen.optMirvane
                                                          : nullptr;
    if (chosen) {
        chosen->setChecked(true);
        return;
    }
    // Qt does not let the checked button of an auto-exclusive group be unchecked by itself.
    // Exclusiveness is therefore switched off for the moment of clearing and back on at once, so
    // that later choices on the screen exclude each other again.
    for (QRadioButton *o : {screen.optVat, screen.optNonVat, screen.optMirvane}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

} // namespace

// Qt Test runs the private slots in order: a slot named with _data fills the rows for the test of
// the same name, and init() and cleanup() run around each row. The tests share one database
// through fx and the global State(), so a test sets its switches, opens a screen, queues the boxes
// it expects in a UiScript, runs the command, and then checks Done(). The real save is replaced
// through SaveReceiptOverride wherever Save is pressed.
class tst_entrysave : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // A fresh screen for each test. Callers set the switches in State() first; several change a
    // counter only after opening, so the screen has to read the counters when a number is asked
    // for, not when it is built.
    std::unique_ptr<frmDataEntry> open() { return std::make_unique<frmDataEntry>(); }

    // Makes a number "used" by writing its master row directly, without going through the Save
    // command. User 9001 is the key by which cleanup() removes these rows.
    void saved(const QString &refNum, const QString &porefNum = QString())
    {
        // An empty porefNum is stored as NULL, not as empty text, so that only a receipt which
        // really refers to another one carries a reference.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID, PORefNum) "
                               "VALUES (?, '9001', ?)"),
                {refNum, porefNum.isEmpty() ? QVariant() : QVariant(porefNum)});
    }

    // An entry that passes every check.
    void fillEntry(PaymentEntry &screen)
    {
        // Total and payment are both 500.00 because the save refuses any difference between them,
        // and the cash amount is the one mode of payment filled in. Tests spoil a single one of
        // these values to reach a single check.
        SelectPaymentCode(screen, QStringLiteral("CA"));
        screen.txtTotalAmount->setText(QStringLiteral("500.00"));
        screen.txtTotalPayment->setText(QStringLiteral("500.00"));
        screen.txtPatientName->setText(QStringLiteral("JUAN"));
        screen.txtCashAmount->setText(QStringLiteral("500"));
        // Slip lines start at row 1 of the grid; the tests that need more of them raise the row
        // count first.
        screen.grdSlips->SetText(1, slip::Reference, QStringLiteral("CS1"));
        // The change and the slip reference below are markers: the closing step of the command
        // empties them, so a test can tell from what is left whether that step ran.
        screen.txtChange->setText(QStringLiteral("5.00"));
        screen.CurrentSlipRef = QStringLiteral("CS1");
    }

private slots:
    // Runs once for the whole class. The database stays open across the tests, so a row written by
    // one is visible to the next until cleanup() deletes it.
    void initTestCase()
    {
        fx.Open(true);
        fx.AddOtherUser();
    }

    // Puts the global state to known values before each test row. Tests change single fields
    // afterwards and rely on the rest being as set here.
    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("DEMO");
        // The three counters and suffixes all differ, so a number shows by itself which series it
        // came from: OR001001A is the main one, OR002002V the VAT one and OR000056 M the
        // sponsor's.
        st.NextORNumber = QStringLiteral("1001");
        st.ORSuffix = QStringLiteral("A");
        st.NextORNumberV = QStringLiteral("2002");
        st.SuffixV = QStringLiteral("V");
        st.NextORNumberMrv = QStringLiteral("56");
        // The blanks around the M are deliberate test data: a receipt number keeps them, while the
        // advance stores the suffix trimmed.
        st.SuffixMrv = QStringLiteral(" M ");
        st.CutOffDate = QStringLiteral("12/21/2026");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        ScreenRegistry::Instance().Clear();
    }

    // Qt Test calls this after a failed test too, so a failure does not leave used numbers behind
    // to change the results of later rows.
    void cleanup()
    {
        // Each entry is a table with its condition, appended to DELETE FROM. The last has no
        // condition and empties the card table. A test that writes other rows must add them here
        // or delete them itself, as patientCardNumber() does.
        for (const char *table : {"billing.tbCashORMaster WHERE UserID = '9001'",
                                  "billing.tbBillDailyBill WHERE IDNum IN ('T1', '12345')",
                                  "billing.tbCashReceiptTerminal WHERE TerminalID = '0001'",
                                  "billing.tbCashCardMaster"})
            fx.Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        ScreenRegistry::Instance().Clear();
        // State() outlives the screens, so switches such as IsSepORVAT have to be dropped here or
        // they would reach the next test.
        ResetState();
    }

    // ---- Numbers ----

    void skipsUsedNumbers_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("vat");
        // True when the cashier gets a box for each number skipped, false when the numbers are
        // passed over in silence.
        QTest::addColumn<bool>("told");
        QTest::newRow("main series") << "DEMO" << false << true;
        // For this client the main series skips silently, yet its VAT series in the next row does
        // report each number. The silence hangs on client and series together, not on the client
        // alone.
        QTest::newRow("YEV, main series") << "YEV" << false << false;
        QTest::newRow("YEV, VAT series") << "YEV" << true << true;
    }

    // Three saved numbers in a row force the lookup to repeat: 100, 101 and 102 are each found
    // used, and 103 is the first free one. The counter in memory moves along with the search.
    void skipsUsedNumbers()
    {
        QFETCH(QString, client);
        QFETCH(bool, vat);
        QFETCH(bool, told);
        RuntimeState &st = State();
        st.ClientName = client;
        st.IsSepORVAT = vat;
        auto screen = open();
        ChooseOption(*screen, vat ? QStringLiteral("vat") : QString());
        // A pointer to member, so the same lines below set and check whichever counter the row is
        // about.
        QString RuntimeState::*counter
                = vat ? &RuntimeState::NextORNumberV : &RuntimeState::NextORNumber;
        // Both series get the counter 100 and the suffix A here, so one set of used numbers serves
        // all rows.
        st.*counter = QStringLiteral("100");
        (vat ? st.SuffixV : st.ORSuffix) = QStringLiteral("A");
        for (const char *used : {"OR000100A", "OR000101A", "OR000102A"})
            saved(QLatin1String(used));
        UiScript script;
        if (told)
            for (const char *used : {"OR000100A", "OR000101A", "OR000102A"})
                script.ExpectBox(QLatin1String(used) + UsedBy, ui::Information,
                                 settings::ApplicationTitle(), ui::Answer::OK);
        // Recording covers the lookup alone. Looking for a number may move the counter in memory
        // to 103, but it must not send a write to the database; that belongs to the advance at the
        // save.
        db::ProcedureRegistry::Instance().StartRecording();
        QCOMPARE(screen->GetNextORNumber(), QStringLiteral("OR000103A"));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(db::ProcedureRegistry::Instance().RecordedWrites().isEmpty());
        QCOMPARE(st.*counter, QStringLiteral("103"));
        QVERIFY(script.Done());
        // Done() tells that the queued boxes came; the count also shows that no further ones did,
        // and for the silent row that there were none.
        QCOMPARE(script.Shown().size(), told ? 3 : 0);
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("number");
        // The counter is padded with zeros to six digits, so 1234 gives 001234. A counter of seven
        // digits keeps them all. Five digits, 01234, apply only to the VAT series of one client,
        // whose main series stays at six.
        QTest::newRow("six digits") << "DEMO" << false << "1234"
                                    << "OR001234A";
        QTest::newRow("longer, never cut") << "DEMO" << false << "1234567"
                                           << "OR1234567A";
        QTest::newRow("OSKEV VAT, five") << "OSKEV" << true << "1234"
                                         << "OR01234V";
        QTest::newRow("OSKEV main, six") << "OSKEV" << false << "1234"
                                         << "OR001234A";
    }

    // Checks the spelling along two paths, the direct call and the field that fills itself on
    // focus, so that a change of the padding in one of them alone fails.
    void numberFormats()
    {
        QFETCH(QString, client);
        QFETCH(bool, vat);
        QFETCH(QString, counter);
        QFETCH(QString, number);
        RuntimeState &st = State();
        st.ClientName = client;
        // The series are separate in all rows, so the chosen option decides which counter and
        // suffix are used.
        st.IsSepORVAT = true;
        auto screen = open();
        ChooseOption(*screen, vat ? QStringLiteral("vat") : QStringLiteral("nonvat"));
        (vat ? st.NextORNumberV : st.NextORNumber) = counter;
        QCOMPARE(screen->GetNextORNumber(), number);
        // An emptied field shows the same spelling.
        screen->txtRefNum->clear();
        // The handler is called directly, with no window shown; the field was emptied just before
        // because a number is filled in only where there is none to keep.
        screen->txtRefNum_GotFocus();
        QCOMPARE(screen->txtRefNum->text(), number);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("used");
        // The last character is taken for the suffix and the rest for the counter: 12345A splits
        // into 12345 and A, is padded to OR012345A, and sets the counter to 12345.
        QTest::newRow("digits and suffix") << "12345A"
                                           << "OR012345A"
                                           << "12345" << false;
        // What stands before OR is dropped, and the padding zeros do not count: 000123 sets the
        // counter to 123.
        QTest::newRow("text before OR") << "xyzOR000123A"
                                        << "OR000123A"
                                        << "123" << false;
        // With no letter at the end the final digit is still taken for the suffix. 123 becomes
        // counter 12, and the series' own suffix A replaces the 3.
        QTest::newRow("last character is the suffix") << "123"
                                                      << "OR000012A"
                                                      << "12" << false;
        // The middle part must be all digits to move the counter. Otherwise the text stays as
        // typed and the counter keeps the 1001 from init().
        QTest::newRow("not digits") << "ORABCDEA"
                                    << "ORABCDEA"
                                    << "1001" << false;
        // An emptied field turns into the bare prefix, without a refusal and without touching the
        // counter.
        QTest::newRow("emptied") << ""
                                 << "OR"
                                 << "1001" << false;
        // Text such as -12 would convert to an integer, so a conversion alone is not a sufficient
        // test; a sign must leave the counter where it was.
        QTest::newRow("a sign is no counter") << "OR-12A"
                                              << "OR-12A"
                                              << "1001" << false;
        // A used number is refused, but the counter has already followed it to 555 by then.
        QTest::newRow("saved one") << "OR000555A"
                                   << "OR000555A"
                                   << "555" << true;
    }

    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, counter);
        QFETCH(bool, used);
        auto screen = open();
        // Saved for all rows, though only the last one types it; the others show that a different
        // saved number does not get in their way.
        saved(QStringLiteral("OR000555A"));
        UiScript script;
        if (used)
            script.ExpectBox(shown + QStringLiteral(" was already used."), ui::Information,
                             settings::ApplicationTitle(), ui::Answer::OK);
        screen->txtRefNum->setText(typed);
        // The validate handler answers through this argument: true keeps the cashier in the field,
        // false lets the focus go on.
        bool cancel = false;
        screen->txtRefNum_Validate(cancel);
        QCOMPARE(screen->txtRefNum->text(), shown);
        QCOMPARE(State().NextORNumber, counter);
        QCOMPARE(cancel, used);
        QVERIFY(script.Done());
    }

    // The row above checks only the handler's answer. Here the number is typed into a real window
    // and the field is left, to show that the refusal really brings the focus back.
    void usedNumberKeepsTheFocus()
    {
        auto screen = open();
        screen->show();
        // Without an active window the application has no focus widget, so the comparison at the
        // end would have nothing to look at.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        saved(QStringLiteral("OR000555A"));
        UiScript script;
        script.ExpectBox(QStringLiteral("OR000555A was already used."), ui::Answer::OK);
        // Typed in the short form: 555A is completed to OR000555A on leaving the field, and only
        // then found to be used.
        QVERIFY(ui::testing::Type(screen.get(), QStringLiteral("txtRefNum"),
                                  QStringLiteral("555A")));
        // Moving the focus is what sets off the validation; the expected box appears during this
        // call.
        screen->txtIDNum->setFocus();
        QCOMPARE(QApplication::focusWidget(), screen->txtRefNum);
        QVERIFY(script.Done());
    }

    // One rule for every place a number is made, typed and stored.
    void oneSeriesRule_data()
    {
        // Each row gives the switch, option and client that select a series, and then what that
        // choice means for the number made, the number typed and the counter moved.
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("typed777"); // counter 777 of the same series
        QTest::addColumn<QString>("counter"); // main, vat, mrv
        QTest::newRow("one series") << false << ""
                                    << "DEMO"
                                    << "OR001001A"
                                    << "OR000777A"
                                    << "main";
        // Separate series without a chosen option fall back to the main one, giving the same
        // result as when the series are not separate.
        QTest::newRow("no option") << true << ""
                                   << "DEMO"
                                   << "OR001001A"
                                   << "OR000777A"
                                   << "main";
        QTest::newRow("non-VAT") << true << "nonvat"
                                 << "DEMO"
                                 << "OR001001A"
                                 << "OR000777A"
                                 << "main";
        QTest::newRow("VAT") << true << "vat"
                             << "DEMO"
                             << "OR002002V"
                             << "OR000777V"
                             << "vat";
        // This client's VAT receipts count on the main counter but carry the VAT suffix: 1001 with
        // V gives OR001001V, and the advance must move the main counter.
        QTest::newRow("ZENT VAT") << true << "vat"
                                  << "ZENT"
                                  << "OR001001V"
                                  << "OR000777V"
                                  << "main";
        // The five digits hold for the typed number as well: 777 is written 00777, not 000777.
        QTest::newRow("OSKEV VAT") << true << "vat"
                                   << "OSKEV"
                                   << "OR02002V"
                                   << "OR00777V"
                                   << "vat";
        // The same client as in the row with the shared counter, yet the sponsor series uses its
        // own counter, so that exception is limited to VAT.
        QTest::newRow("sponsor") << true << "mirvane"
                                 << "ZENT"
                                 << "OR000056 M "
                                 << "OR000777 M "
                                 << "mrv";
    }

    // Takes one series through its whole course: make a number, fill it in on focus, type 777, and
    // advance to 778. After each change all three counters are compared, not just the one
    // concerned.
    void oneSeriesRule()
    {
        QFETCH(bool, separate);
        QFETCH(QString, option);
        QFETCH(QString, client);
        QFETCH(QString, number);
        QFETCH(QString, typed777);
        QFETCH(QString, counter);
        RuntimeState &st = State();
        st.IsSepORVAT = separate;
        st.IsMirvaneOR = true;
        st.ClientName = client;
        auto screen = open();
        ChooseOption(*screen, option);
        QCOMPARE(screen->GetNextORNumber(), number);
        screen->txtRefNum->clear();
        screen->txtRefNum_GotFocus();
        QCOMPARE(screen->txtRefNum->text(), number);

        // Position of the row's counter in the list that counters() builds; an unrecognised name
        // would mean the main one.
        const int at = counter == QLatin1String("vat") ? 1
                : counter == QLatin1String("mrv")      ? 2
                                                       : 0;
        // Takes a new snapshot at each call, since it reads the state by reference; the order must
        // match the index above.
        auto counters = [&st] {
            return QStringList {st.NextORNumber, st.NextORNumberV, st.NextORNumberMrv};
        };
        // The full set before typing, with one entry replaced. A counter moved by mistake in
        // another series therefore fails the comparison.
        QStringList expected = counters();
        expected[at] = QStringLiteral("777");
        screen->txtRefNum->setText(typed777);
        bool cancel = false;
        screen->txtRefNum_Validate(cancel);
        QCOMPARE(screen->txtRefNum->text(), typed777);
        QCOMPARE(counters(), expected);

        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        // The series comes from the screen's current choice. The advance raises its counter by one
        // and sends it to the database in a single call.
        AdvanceSeries(screen->CurrentSeries(), *fx.connection);
        const QList<db::RecordedCall> calls = registry.StopRecording();
        // Only that series moved, and the next number comes from it.
        expected[at] = QStringLiteral("778");
        QCOMPARE(counters(), expected);
        // The expected text is the typed one with 777 exchanged for 778, so prefix, padding and
        // suffix are checked to stay the same: OR00777V must be followed by OR00778V.
        QCOMPARE(screen->GetNextORNumber(),
                 QString(typed777).replace(QStringLiteral("777"), QStringLiteral("778")));
        QCOMPARE(calls.size(), 1);
        QStringList values;
        for (const db::ProcValue &v : calls[0].Values)
            values << v.Text;
        if (counter == QLatin1String("mrv")) {
            // The sponsor series has a short call of its own: terminal, counter without padding,
            // and the suffix without its blanks. The stored row is read back to check that the
            // values land in the right columns.
            QCOMPARE(values, (QStringList {"0001", "778", "M"}));
            db::Recordset rs = fx.connection->OpenRecordset(QStringLiteral(
                    "SELECT ORNumberMrv, SuffixMrv FROM billing.tbCashReceiptTerminal "
                    "WHERE TerminalID = '0001'"));
            QCOMPARE(rs.Text(QStringLiteral("ORNumberMrv")), QStringLiteral("778"));
            QCOMPARE(rs.Text(QStringLiteral("SuffixMrv")), QStringLiteral("M"));
        } else {
            // The other series share one call that carries both counters: position 3 is the main
            // one, 13 the VAT one. The one that did not move is sent with its present value, so a
            // VAT advance sends 1001 and 778, and neither overwrites the other wrongly.
            QCOMPARE(values.size(), 16);
            QCOMPARE(values.value(3), counter == QLatin1String("main") ? "778" : "1001");
            QCOMPARE(values.value(13), counter == QLatin1String("vat") ? "778" : "2002");
            QCOMPARE(values.value(15), QString()); // the shift stays as stored
        }
    }

    // The same advance without a screen: the series is built straight from its conditions. The
    // counter 56 goes out as 57, without padding, and the suffix " M " as M.
    void sponsorAdvanceSendsTrimmedDigits()
    {
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        AdvanceSeries(SeriesFor({true, true, false, QStringLiteral("DEMO")}), *fx.connection);
        const QList<db::RecordedCall> calls = registry.StopRecording();
        // value() gives an empty entry when nothing was recorded, so a missing call shows as a
        // failed comparison instead of an access out of range.
        QCOMPARE(calls.value(0).Values.value(1).Text, QStringLiteral("57"));
        QCOMPARE(calls.value(0).Values.value(2).Text, QStringLiteral("M"));
    }

    // The order inside the advance matters: if the database write fails, the counter in memory
    // must still be the old one, or the terminal would go on with a number that was not stored.
    void failedAdvanceLeavesTheCounter()
    {
        const ReceiptSeries series = SeriesFor({false, false, false, QStringLiteral("DEMO")});
        db::testing::FaultRunOptions options;
        // Puts back the starting point for each run, because a run that succeeds leaves the
        // counter at 1002 and a terminal row behind.
        options.Prepare = [&] {
            State().NextORNumber = QStringLiteral("1001");
            fx.Exec(QStringLiteral("DELETE FROM billing.tbCashReceiptTerminal "
                                   "WHERE TerminalID = '0001'"));
        };
        // A failed QCOMPARE inside a lambda leaves only that lambda, so the runner has to be told
        // to stop by asking whether the test has failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        db::testing::RunFailingEachWrite(
                [&] {
                    // The error is expected in a run with a failing write and is swallowed; the
                    // result is judged from the counter and the row afterwards.
                    try {
                        AdvanceSeries(series, *fx.connection);
                    } catch (const db::DbError &) {
                    }
                },
                [&](const db::testing::FaultRun &run) {
                    db::Recordset rs = fx.connection->OpenRecordset(
                            QStringLiteral("SELECT ORNumber FROM billing.tbCashReceiptTerminal "
                                           "WHERE TerminalID = '0001'"));
                    // Counter and row must agree: after a fault 1001 and no row, since Prepare
                    // deleted it, and without one 1002 in both places.
                    if (run.Faulted()) {
                        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
                        QVERIFY(rs.Eof());
                    } else {
                        QCOMPARE(State().NextORNumber, QStringLiteral("1002"));
                        QCOMPARE(rs.Text(QStringLiteral("ORNumber")), QStringLiteral("1002"));
                    }
                },
                options);
    }

    void revenueChoosesTheSeries_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("trans");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("number");
        // KEEP is put into the field beforehand. If it is still there, no new number was made;
        // otherwise the number shows the series that was chosen.
        QTest::newRow("VAT revenue") << "CA"
                                     << "LB" << true << "OR002002V";
        QTest::newRow("other revenue") << "CA"
                                       << "XR" << false << "OR001001A";
        // The revenue LB would choose VAT, but a deposit leaves both the option and the number
        // alone.
        QTest::newRow("deposit: unchanged") << "DE"
                                            << "LB" << false << "KEEP";
        QTest::newRow("no code: unchanged") << "CA"
                                            << "" << false << "KEEP";
    }

    void revenueChoosesTheSeries()
    {
        QFETCH(QString, payment);
        QFETCH(QString, trans);
        QFETCH(bool, vat);
        QFETCH(QString, number);
        State().IsSepORVAT = true;
        auto screen = open();
        // The codes that belong to the VAT series, separated by commas: LB is among them, XR is
        // not.
        screen->VatRevenueList = QStringLiteral("PH,LB");
        SelectPaymentCode(*screen, payment);
        // Starts on non-VAT, so the VAT row has to switch the option. For XR the option stays
        // where it was, and only the replaced KEEP shows that the selection ran.
        screen->optNonVat->setChecked(true);
        screen->txtRefNum->setText(QStringLiteral("KEEP"));
        screen->txtTransCode->setText(trans);
        screen->SelectSequenceByRevenue();
        QCOMPARE(screen->optVat->isChecked(), vat);
        QCOMPARE(screen->optNonVat->isChecked(), !vat);
        QCOMPARE(screen->txtRefNum->text(), number);
    }

    // ---- The Save command ----

    // On both entry screens; one whose number is drawn in the save looks none up before.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("screen");
        // Parts separated by commas, each a field with its new value or a bare word for something
        // to add; saveChecks() applies them one after another to a good entry. "ref=,code=DE"
        // empties the slip reference and selects the deposit.
        QTest::addColumn<QString>("change"); // which part of a good entry is spoiled
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        // Refusals differ in this: some stop at once and leave the change and the slip, others
        // still go through the closing step, which empties both.
        QTest::addColumn<bool>("ended"); // the closing step ran
        QTest::addColumn<bool>("saved"); // the save was called
        const QString zero = QStringLiteral(
                "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!");
        for (const QString &screen : CashRuleScreenNames()) {
            const bool drawn = screen == QLatin1String("frmDataEntryNew");
            // Adds the screen's name to the row's label and fills the first column, so a row below
            // goes on with the second. The return type is spelled out because a deduced one would
            // drop the reference.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(screen + QStringLiteral(": ")
                                                + QLatin1String(name)))
                        << screen;
            };
            row("empty total") << "total=" << zero << int(ui::Critical) << "Message Alert!"
                               << false << false;
            // Text that is not a number counts as zero and gets the same message as an empty
            // total.
            row("total not a number") << "total=abc" << zero << int(ui::Critical)
                                      << "Message Alert!" << false << false;
            row("doctor's fee item") << "md"
                                     << "Cannot Proceed! Please use TR Entry for Professional Fee."
                                     << int(ui::Information) << "" << false << false;
            row("no payor") << "payor="
                            << "Please type the payor's name." << int(ui::Information) << ""
                            << true << false;
            // A difference of 0.01 is enough to refuse: the two amounts must be equal, with no
            // tolerance.
            row("1000.00 against 999.99")
                    << "pay=999.99"
                    << "Total Payment should not be greater or lesser than Total Amount Of "
                       "Charges"
                    << int(ui::Information) << "Information" << false << false;
            row("no mode of payment") << "cash="
                                      << "Please Input Any Of The Mode Of Payment."
                                      << int(ui::Information) << "" << true << false;
            row("no charge slip") << "ref="
                                  << "Please enter the charge slip to be paid."
                                  << int(ui::Information) << "" << true << false;
            // The same missing slip that stops the row above is accepted here, because the payment
            // code is a deposit.
            row("deposit needs no slip") << "ref=,code=DE"
                                         << "" << 0 << "" << true << true;
            // This screen gets its number inside the save, so the one in the field is not looked
            // up, and an entry with a used number goes through.
            if (drawn) {
                row("used by billing") << "billing"
                                       << "" << 0 << "" << true << true;
                row("used by billing and saved") << "billing,saved"
                                                 << "" << 0 << "" << true << true;
            } else {
                row("used by billing")
                        << "billing"
                        << "OR001001A was already used by Billing Department. Please check "
                           "your OR Number before proceeding."
                        << int(ui::Critical) << "Warning!" << false << false;
                // When both have used the number, the message about the saved receipt wins over
                // the one about billing, under another title, and this time the closing step runs.
                row("used by billing and saved")
                        << "billing,saved"
                        << "OR001001A" + UsedBy << int(ui::Critical) << "Important!" << true
                        << false;
            }
            row("good entry") << ""
                              << "" << 0 << "" << true << true;
        }
    }

    void saveChecks()
    {
        QFETCH(QString, screen);
        QFETCH(QString, change);
        QFETCH(QString, box);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(bool, ended);
        // This name hides the method saved() within the test, which is why the method is called
        // through this-> further down.
        QFETCH(bool, saved);
        // Without this switch the row with the doctor's fee item would have no check to fail at.
        State().IsAllowMDEntryValidate = true;
        auto entry = MakeEntryScreen(screen);
        PaymentEntry *s = entry.get();
        fillEntry(*s);
        // Set before the row's changes are applied, so that pay=999.99 leaves exactly one of the
        // two amounts different.
        s->txtTotalAmount->setText(QStringLiteral("1000.00"));
        s->txtTotalPayment->setText(QStringLiteral("1000.00"));
        // A good entry has an empty list, and skipping empty parts makes the loop do nothing for
        // it.
        for (const QString &part : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Everything after the first equals sign; "total=" gives an empty text and so empties
            // the field.
            const QString value = part.section(QLatin1Char('='), 1);
            if (part.startsWith(QLatin1String("total=")))
                s->txtTotalAmount->setText(value);
            else if (part.startsWith(QLatin1String("pay=")))
                s->txtTotalPayment->setText(value);
            else if (part.startsWith(QLatin1String("payor=")))
                s->txtPatientName->setText(value);
            else if (part.startsWith(QLatin1String("cash=")))
                s->txtCashAmount->setText(value);
            else if (part.startsWith(QLatin1String("ref=")))
                s->grdSlips->SetText(1, slip::Reference, value);
            else if (part.startsWith(QLatin1String("code=")))
                SelectPaymentCode(*s, value);
            else if (part == QLatin1String("md")) {
                // The doctor's item goes into the second line, so a check that looks only at the
                // first one would miss it.
                s->grdPentry->SetRows(3);
                s->grdPentry->SetText(2, pentry::DeptCode, QStringLiteral("MD"));
            } else if (part == QLatin1String("billing"))
                fx.Exec(QStringLiteral("INSERT INTO billing.tbBillDailyBill (IDNum, RefNum) "
                                       "VALUES ('T1', 'OR001001A')"));
            else if (part == QLatin1String("saved"))
                this->saved(QStringLiteral("OR001001A"));
        }
        // A used number in the field on both screens: one that draws its number in the save
        // looks none up.
        const QString shown = QStringLiteral("OR001001A");
        s->txtRefNum->setText(shown);
        int saves = 0;
        // Takes the place of the real save and counts the calls. The result 1 means not saved and
        // shows no box, so the entry is not reset and its fields can be examined afterwards.
        s->SaveReceiptOverride = [&saves] {
            ++saves;
            return ReceiptSaveResult {1, QString()};
        };
        UiScript script;
        if (!box.isEmpty())
            script.ExpectBox(box, style, title.isEmpty() ? settings::ApplicationTitle() : title,
                             ui::Answer::OK);
        s->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), box.isEmpty() ? 0 : 1);
        QCOMPARE(saves, saved ? 1 : 0);
        // Change and slip reference were both filled by fillEntry(), so both must be gone when the
        // closing step ran and both still there when it did not.
        QCOMPARE(s->txtChange->text().isEmpty(), ended);
        QCOMPARE(s->CurrentSlipRef.isEmpty(), ended);
        // The total is locked once the first three checks passed.
        const bool early
                = title == QLatin1String("Message Alert!") || change == QLatin1String("md");
        // The zero-total rows are known by their title, but the doctor's row has none and is known
        // by its change. In these the total stays open for correction.
        QCOMPARE(s->txtTotalAmount->isEnabled(), early);
        // A refused number stays for the cashier to correct.
        QCOMPARE(s->txtRefNum->text(), shown);
    }

    // ---- Across the sister screens ----

    // What an ended Save command leaves of the slip loaded last (the printout's assessment
    // number) and of the change: the cash rule clears both however the command ends; the
    // manual and temporary-receipt screens keep the slip through a refused check or a
    // failed save, for the next try, and clear it once a receipt is saved; the
    // temporary-receipt screen keeps its change the same way.
    void slipAfterTheCommand_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("changeKept");
        for (const QString &screen : EntryScreenNames()) {
            const bool temporary = screen == QLatin1String("frmTemporaryReceipt");
            // Two screens keep the slip, but only the temporary-receipt one keeps the change as
            // well, so the two columns are derived separately.
            const bool keeps = screen == QLatin1String("frmManualOREntry") || temporary;
            AddScreenRow(screen, "refused check") << "refused" << keeps << temporary;
            AddScreenRow(screen, "failed save") << "failed" << keeps << temporary;
            AddScreenRow(screen, "saved") << "saved" << false << false;
        }
    }

    void slipAfterTheCommand()
    {
        QFETCH(QString, screen);
        QFETCH(QString, ending);
        QFETCH(bool, kept);
        QFETCH(bool, changeKept);
        RuntimeState &st = State();
        // The other screens number from counters of their own, which init() does not set.
        st.NextPRNumber = QStringLiteral("1");
        st.NextManualORNumber = QStringLiteral("5");
        st.ManualSuffix = QStringLiteral("M");
        auto s = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        fillEntry(*s);
        // Cash was the only mode of payment in the entry, so clearing it is enough to be refused
        // before the save.
        if (ending == QLatin1String("refused"))
            s->txtCashAmount->clear();
        int saves = 0;
        // 0 stands for a saved receipt and -2 for a save that failed while writing; saveResults()
        // goes through the other values.
        const int result = ending == QLatin1String("saved") ? 0 : -2;
        s->SaveReceiptOverride = [&saves, result] {
            ++saves;
            return ReceiptSaveResult {result, QString()};
        };
        UiScript script;
        if (ending == QLatin1String("refused"))
            script.ExpectBox(QStringLiteral("Please Input Any Of The Mode Of Payment."),
                             ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
        else if (ending == QLatin1String("failed"))
            script.ExpectBox(QStringLiteral("Saving of data is not successful. Please save the "
                                            "data again."),
                             ui::Exclamation, settings::ApplicationTitle(), ui::Answer::OK);
        else if (s->Policy().Save.ShowsChangeAfterSave)
            script.ExpectDialog(QStringLiteral("frmChange"),
                                [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        s->cmdSave_Click();
        QVERIFY(script.Done());
        // A refused entry must not reach the save at all; a failed one reaches it once and is not
        // repeated by itself.
        QCOMPARE(saves, ending == QLatin1String("refused") ? 0 : 1);
        QCOMPARE(s->CurrentSlipRef, kept ? QStringLiteral("CS1") : QString());
        QCOMPARE(s->txtChange->text(), changeKept ? QStringLiteral("5.00") : QString());
    }

    // The payment-of text of a company's lines, one of them a doctor's fee: a separate lump
    // sum's is its last reference by the cash rule, every line's on the manual and
    // temporary-receipt screens; a company payment's "HOSPITAL BILLS" but on the temporary
    // receipt, which names every line there too.
    void paymentOfText_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        // The doctor's line adds its description, the others their references, in the order of the
        // grid and joined by a semicolon and a blank.
        const QString every = QStringLiteral("9901; DR. AQUINO; 9902");
        for (const QString &screen : EntryScreenNames()) {
            const bool manual = screen == QLatin1String("frmManualOREntry");
            const bool tr = screen == QLatin1String("frmTemporaryReceipt");
            AddScreenRow(screen, "separate lump sum")
                    << "LU" << (manual || tr ? every : QStringLiteral("9902"));
            AddScreenRow(screen, "company payment")
                    << "CO" << (tr ? every : QStringLiteral("HOSPITAL BILLS"));
        }
    }

    void paymentOfText()
    {
        QFETCH(QString, screen);
        QFETCH(QString, code);
        QFETCH(QString, text);
        // Turns on the separate lump sum, which the LU rows are about.
        State().IsAllowLumpsumSeparate = true;
        auto s = MakeEntryScreen(screen);
        QVERIFY(s);
        SelectPaymentCode(*s, code);
        FlexGrid *g = s->grdSlips;
        // Four rows give three lines, since lines begin at row 1; for the same reason the array is
        // read at row - 1 below.
        g->SetRows(4);
        const std::pair<const char *, const char *> lines[]
                = {{"9901", "HOSPITAL BILL"}, {"MD0001", "DR. AQUINO"}, {"9902", "HOSPITAL BILL"}};
        for (int row = 1; row <= 3; ++row) {
            g->SetText(row, slip::Reference, QLatin1String(lines[row - 1].first));
            g->SetText(row, slip::Description, QLatin1String(lines[row - 1].second));
        }
        // Calls the screen's policy directly: the text depends on the payment code and the grid,
        // so no save and no boxes are needed.
        QCOMPARE(s->Policy().Save.PaymentOf(*s), text);
    }

    void overDepositRefund_data()
    {
        QTest::addColumn<QString>("payment");
        // The dash is a marker of the test and is not typed anywhere; an empty text, in contrast,
        // is really entered at the prompt.
        QTest::addColumn<QString>("typed"); // the refund receipt typed, "-" for No
        QTest::addColumn<QString>("box"); // empty: accepted
        QTest::newRow("left empty") << "IN"
                                    << ""
                                    << "The ORNumber does not exist!";
        QTest::newRow("not saved") << "IN"
                                   << "OR999999A"
                                   << "The ORNumber does not exist!";
        // The receipt exists, but another one already names it as its reference, and one refund
        // can be used only once.
        QTest::newRow("already referenced")
                << "OP"
                << "OR000700A"
                << "The Over Deposit Refund PF ORNumber is already used!";
        QTest::newRow("accepted") << "IN"
                                  << "OR000701A"
                                  << "";
        QTest::newRow("answered No") << "IN"
                                     << "-"
                                     << "";
        QTest::newRow("cash: never asked") << "CA"
                                           << ""
                                           << "";
    }

    void overDepositRefund()
    {
        QFETCH(QString, payment);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        State().IsAllowPORefNum = true;
        // Three cases for the check: 700 is saved but referred to by 699, 701 is saved and free,
        // and 999999 is not there at all.
        saved(QStringLiteral("OR000700A"));
        saved(QStringLiteral("OR000699A"), QStringLiteral("OR000700A"));
        saved(QStringLiteral("OR000701A"));
        fx.Exec(QStringLiteral("INSERT INTO billing.tbBillDailyBill (IDNum, RevenueID) "
                               "VALUES ('12345', 'PO')"));
        auto screen = open();
        fillEntry(*screen);
        SelectPaymentCode(*screen, payment);
        // Typed with blanks around it while the billing row above holds 12345; the question is
        // expected all the same.
        screen->txtIDNum->setText(QStringLiteral(" 12345 "));
        screen->txtRefNum->setText(QStringLiteral("OR001001A"));
        // Two lines with the fee code, because the question is asked for each of them.
        screen->grdSlips->SetRows(3);
        for (int row : {1, 2}) {
            screen->grdSlips->SetText(row, slip::Code, QStringLiteral("FP"));
            screen->grdSlips->SetText(row, slip::Reference, QStringLiteral("CS1"));
        }
        int saves = 0;
        screen->SaveReceiptOverride = [&saves] {
            ++saves;
            return ReceiptSaveResult {1, QString()};
        };
        const QString question
                = QStringLiteral("Do you wish to add Over Deposit Refund PF to the Receipt?");
        const QString prompt = QStringLiteral("Enter Over Deposit Refund PF ORNumber:");
        UiScript script;
        if (payment != QLatin1String("CA")) {
            // Yes and No with the second button as default, so pressing Enter without reading adds
            // no refund.
            const int style = ui::YesNo | ui::Question | ui::DefaultButton2;
            if (typed == QLatin1String("-")) {
                // No does not settle it for the whole receipt: it is queued twice, once for each
                // fee line, and the save still follows.
                script.ExpectBox(question, style, settings::ApplicationTitle(), ui::Answer::No);
                script.ExpectBox(question, style, settings::ApplicationTitle(), ui::Answer::No);
            } else {
                // After Yes the number is asked for. If it is refused, the command ends there and
                // the second line is not asked about; if it is accepted, the second line asks
                // again and gets No.
                script.ExpectBox(question, style, settings::ApplicationTitle(), ui::Answer::Yes);
                script.ExpectInput(prompt, typed);
                if (box.isEmpty()) // the second fee line asks again
                    script.ExpectBox(question, style, settings::ApplicationTitle(), ui::Answer::No);
                else
                    script.ExpectBox(box, ui::Information, QStringLiteral("Information!"),
                                     ui::Answer::OK);
            }
        }
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(saves, box.isEmpty() ? 1 : 0);
        // The No for the second line must not wipe out the number accepted for the first.
        if (box.isEmpty() && typed != QLatin1String("-") && payment != QLatin1String("CA"))
            QCOMPARE(screen->OverDepositRefundOR, typed);
    }

    void saveResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("reset");
        const QString failed
                = QStringLiteral("Saving of data is not successful. Please save the data again.\n");
        QTest::newRow("saved") << 0 << ""
                               << "" << true;
        // A failed printout does not undo the save: the cashier is told, and the screen is still
        // cleared for the next receipt.
        QTest::newRow("saved, not printed")
                << 0 << "printer offline"
                << "Receipt OR001001A was saved but could not be printed: printer offline" << true;
        QTest::newRow("failed while writing") << -2 << "disk full" << failed + "disk full" << false;
        // Both negative results, before and while writing, look the same to the cashier, and both
        // leave the entry for another try.
        QTest::newRow("failed before writing")
                << -1 << "server lost" << failed + "server lost" << false;
        // Result 1 without a reason ends quietly: no box, no change dialog, and the entry stays.
        QTest::newRow("not saved") << 1 << ""
                                   << "" << false;
    }

    void saveResults()
    {
        QFETCH(int, result);
        QFETCH(QString, reason);
        QFETCH(QString, box);
        QFETCH(bool, reset);
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        fillEntry(*screen);
        screen->txtRefNum->setText(QStringLiteral("OR001001A"));
        // Filled in so that the reset has something to clear; an empty value would pass the check
        // below without any reset.
        screen->LastDiscountType = QStringLiteral("SC");
        // The change dialog shows this amount, set for the class and not for one dialog, which is
        // where the 5.00 below comes from.
        frmChange::SetCurChange(db::Currency::FromDouble(5));
        screen->SaveReceiptOverride = [result, reason] {
            if (result == 0)
                State().NextORNumber = QStringLiteral("1002"); // the save's advance
            return ReceiptSaveResult {result, reason};
        };
        UiScript script;
        if (!box.isEmpty())
            script.ExpectBox(box, ui::Exclamation, settings::ApplicationTitle(), ui::Answer::OK);
        QStringList captions;
        // Queued after the box, so in the row with the failed printout the message comes first and
        // the change second.
        if (reset)
            script.ExpectDialog(QStringLiteral("frmChange"), [&captions](QWidget *d) {
                auto *change = static_cast<frmChange *>(d);
                // Collected here and compared after the command: a failed comparison inside the
                // lambda would leave only the lambda, with the dialog still open.
                captions << change->Label1->text() << change->lblChange->text();
                change->cmdOK->click();
            });
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        // The change is emptied whatever the save returned, even where the rest of the entry is
        // kept.
        QVERIFY(screen->txtChange->text().isEmpty());
        if (reset) {
            QCOMPARE(captions, (QStringList {"CHANGE", "5.00"}));
            QCOMPARE(screen->txtPatientName->text(), QString());
            // The new number comes from the counter that the replaced save raised to 1002, so the
            // screen must read it after the save and not before.
            QCOMPARE(screen->txtRefNum->text(), QStringLiteral("OR001002A"));
            QCOMPARE(screen->focusWidget(), screen->cboPaymentCode);
            QVERIFY(screen->cboPaymentCode->isEnabled() && screen->txtGrossAmount->isEnabled());
            // The reset must also lift this flag, or a later choice of payment code would go
            // unnoticed.
            QVERIFY(!screen->IgnorePaymentCodeClick);
            QCOMPARE(screen->LastDiscountType, QString());
        } else {
            // Name and number must survive a failed save, so that the cashier can press Save again
            // without typing.
            QCOMPARE(screen->txtPatientName->text(), QStringLiteral("JUAN"));
            QCOMPARE(screen->txtRefNum->text(), QStringLiteral("OR001001A"));
        }
    }

    void printerPrompt_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("word");
        QTest::newRow("sponsor") << "mirvane"
                                 << "MIRVANE";
        QTest::newRow("VAT") << "vat"
                             << "VAT";
        QTest::newRow("non-VAT") << "nonvat"
                                 << "Non-VAT";
        // Without a chosen option the prompt still appears, only with no word after it.
        QTest::newRow("none chosen") << ""
                                     << "";
    }

    void printerPrompt()
    {
        QFETCH(QString, option);
        QFETCH(QString, word);
        // The prompt belongs to separate series; in saveResults(), where they are not separate,
        // the same Save shows none.
        State().IsSepORVAT = true;
        State().IsMirvaneOR = true;
        auto screen = open();
        ChooseOption(*screen, option);
        fillEntry(*screen);
        // Not saved, so no change dialog follows; it uses the same form as the printer prompt and
        // would otherwise come as a second dialog.
        screen->SaveReceiptOverride = [] { return ReceiptSaveResult {1, QString()}; };
        QStringList captions;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmChange"), [&captions](QWidget *d) {
            auto *prompt = static_cast<frmChange *>(d);
            captions << prompt->Label1->text() << prompt->lblChange->text();
            prompt->cmdOK->click();
        });
        screen->cmdSave_Click();
        QVERIFY(script.Done());
        QCOMPARE(captions, (QStringList {"Please set your printer to >>>", word}));
    }

    // ---- The card record ----

    void cardMaster()
    {
        // Only builds the call, so its values can be compared before anything is written. The
        // amount 1500 becomes 1500.00, apostrophes become backquotes, the empty value stays in its
        // place, and the receipt number is sent first and again last.
        const db::ProcedureCall call = PaymentEntry::SaveCardMaster(
                QStringLiteral("OR001001A"), QStringLiteral("VISA"), QStringLiteral("12/21/2026"),
                1500, QStringLiteral("0001"), QStringLiteral("12345"), QString(),
                QStringLiteral("O'NEIL"), QStringLiteral("LAB'S FEES"), QStringLiteral("0001"));
        QStringList values;
        for (const db::ProcValue &v : call.Values())
            values << v.Text;
        QCOMPARE(values,
                 (QStringList {"OR001001A", "VISA", "12/21/2026", "1500.00", "0001", "12345", "",
                               "O`NEIL", "LAB`S FEES", "0001", "OR001001A"}));
        // Then runs the same call, to show that the procedure accepts these values and that the
        // name is stored with the backquote.
        fx.connection->Execute(call);
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT RefNum, Amount, PaymentFrom FROM billing.tbCashCardMaster"));
        QCOMPARE(rs.Text(QStringLiteral("RefNum")), QStringLiteral("OR001001A"));
        QCOMPARE(rs.Text(QStringLiteral("PaymentFrom")), QStringLiteral("O`NEIL"));
    }

    void patientCardNumber()
    {
        // Three patients for the three states of the column: no value, empty text and a real
        // number. Only the last counts as having a card.
        fx.Exec(QStringLiteral("INSERT INTO patient_data.tbMaster (HospNum, CardNumber) VALUES "
                               "('T-NULL', NULL), ('T-EMPTY', ''), ('T-CARD', 'C1')"));
        QVERIFY(!PaymentEntry::GetPatientCardNumber(QStringLiteral("T-NULL")));
        QVERIFY(!PaymentEntry::GetPatientCardNumber(QStringLiteral("T-EMPTY")));
        QVERIFY(PaymentEntry::GetPatientCardNumber(QStringLiteral("T-CARD")));
        // The argument is compared as plain text: quotes and words in it find no patient of that
        // number and must not change the condition.
        QVERIFY(!PaymentEntry::GetPatientCardNumber(QStringLiteral("' OR '1'='1")));
        // cleanup() does not touch this table, so the test deletes its own rows by the prefix they
        // share.
        fx.Exec(QStringLiteral("DELETE FROM patient_data.tbMaster WHERE HospNum LIKE 'T-%'"));
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in this
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(tst_entrysave)
#include "tst_entrysave.moc"
