// The seams of the payment-entry core that its sister screens fill in: the series kinds,
// the number source and field, the payment-code table, the shown parts, the Save command's
// steps and the line writers, each driven through a test policy on the real widgets.
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

// Puts PaymentEntry through its EntryPolicy: most tests take the policy from TestPolicy, change
// one part of it, build a real window with Show, then type, click or save and check the widgets,
// the shared State() and the database rows. The policy has to be complete before Show, because a
// screen works from its own copy. Counters in State() and rows under fixed receipt numbers outlast
// a single screen, so init seeds the counters, cleanup resets them, and the saving tests delete
// their rows. The last two tests open registered screens by name instead, to compare their
// set-ups. The metatype declared here lets a SeriesKind travel in a test data column.
Q_DECLARE_METATYPE(SeriesKind)

namespace {

// A sister screen's policy: the cash screen's defaults but a name of its own.
EntryPolicy TestPolicy()
{
    EntryPolicy p = DataEntryPolicy();
    p.ScreenName = QStringLiteral("frmTestEntry");
    p.Caption = QStringLiteral("Test Entry");
    return p;
}

// Gives back null when the window does not become active in time, so callers check the pointer
// before using it. The wait matters because the tests set the focus and send keys, which need an
// active window.
std::unique_ptr<PaymentEntry> Show(const EntryPolicy &policy)
{
    auto screen = std::make_unique<PaymentEntry>(policy);
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen;
}

// A pointer to the member, not its value, so one test body can read, compare and put back
// whichever counter belongs to its kind. The main series falls under the default.
QString RuntimeState::*CounterOf(SeriesKind kind)
{
    switch (kind) {
    case SeriesKind::Vat:
        return &RuntimeState::NextORNumberV;
    case SeriesKind::Temporary:
        return &RuntimeState::NextPRNumber;
    case SeriesKind::Manual:
        return &RuntimeState::NextManualORNumber;
    default:
        return &RuntimeState::NextORNumber;
    }
}

// One typed line of a cash payment, ready for the save.
void FillTypedLine(PaymentEntry &screen)
{
    // The code is chosen before the fields are filled, since choosing one applies its own settings
    // to the controls and could overwrite what was typed.
    SelectPaymentCode(screen, QStringLiteral("CA"));
    FlexGrid *g = screen.grdSlips;
    // The line goes in row 1, which is also the row writerRules expects its writer to be called
    // with.
    g->SetRows(2);
    g->SetText(1, slip::Reference, QStringLiteral("CS1"));
    g->SetText(1, slip::Code, QStringLiteral("LB"));
    g->SetText(1, slip::Description, QStringLiteral("TEST"));
    g->SetText(1, slip::Amount, QStringLiteral("100.00"));
    g->SetText(1, slip::Net, QStringLiteral("100.00"));
    screen.txtTotalAmount->setText(QStringLiteral("100.00"));
    // Line, total, payment, cash and tendered all come to 100, so the receipt is paid exactly and
    // no change is due.
    screen.txtTotalPayment->setText(QStringLiteral("100.00"));
    screen.txtPatientName->setText(QStringLiteral("JUAN"));
    screen.txtCashAmount->setText(QStringLiteral("100"));
    screen.txtCashTendered->setText(QStringLiteral("100"));
    // Replaces the printing with nothing, so a save that succeeds needs no printer.
    screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};
}

// Call it before the save: the dialog opens while SaveReceipt is still running, so its answer must
// already be waiting in the script.
void AnswerReceiptInfo(UiScript &script)
{
    script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                        [](QWidget *d) { ui::testing::Press(d, QLatin1String("cmdAccept")); });
}

} // namespace

// One signed-in fixture and its connection serve all the tests. Qt Test runs the private slots as
// tests, and a slot ending in _data supplies the rows for the slot of the same name.
class tst_entryseams : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Counts the receipt headers under a number: 0 is expected after a rolled-back save and 1
    // after a good one, so a header written twice shows up as well.
    int headers(const QString &refNum)
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT count(*) AS N FROM billing..tbCashORMaster WHERE RefNum = ?"),
                {refNum});
        return int(rs.Number(QStringLiteral("N")));
    }

    // Run before a save so that headers() starts from 0, and after it so that a later run can use
    // the same number again.
    void forget(const QStringList &numbers)
    {
        for (const QString &n : numbers)
            for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashORMaster"})
                fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum = ?").arg(QLatin1String(table)),
                        {n});
        // This row belongs to the terminal and not to a receipt, so it goes whatever numbers are
        // passed.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
    }

private slots:
    void initTestCase() { fx.Open(true); }

    // Runs before each test and each data row. The counters are set after the sign-in, so these
    // values stand whatever the sign-in stored.
    void init()
    {
        SignInForReceipts(fx);
        RuntimeState &st = State();
        // The main and temporary series both start at 1236 and are told apart by prefix and
        // padding: OR001236A has six digits, PR0001236A seven.
        st.NextORNumber = QStringLiteral("1236");
        st.NextORNumberV = QStringLiteral("2002");
        st.SuffixV = QStringLiteral("V");
        st.NextPRNumber = QStringLiteral("1236");
        st.NextManualORNumber = QStringLiteral("7");
        st.ManualSuffix = QStringLiteral("M");
        ScreenRegistry::Instance().Clear();
    }

    // Qt Test calls this even when a check has failed, so counters moved by a broken test do not
    // reach the next one.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Each kind: its counter and suffix, the number shown, a typed number read back, and
    // its counter put back by a save rolled back at any write.
    void seriesKinds_data()
    {
        // Column names and types must match the QFETCH lines of seriesKinds exactly, or the fetch
        // aborts the test.
        QTest::addColumn<SeriesKind>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("counter");
        // The prefix may be left out when typing: 1240A is read back as OR001240A, and the counter
        // takes the bare 1240 without zeros or suffix.
        QTest::newRow("main") << SeriesKind::Main << "OR001236A" << "1240A" << "OR001240A"
                              << "1240";
        QTest::newRow("vat") << SeriesKind::Vat << "OR002002V" << "OR2010V" << "OR002010V"
                             << "2010";
        // Padding to seven digits turns PR77A into PR0000077A, while the counter holds plain 77.
        QTest::newRow("temporary")
                << SeriesKind::Temporary << "PR0001236A" << "PR77A" << "PR0000077A" << "77";
        // Text before the prefix is dropped. The padding is a minimum of five digits, as in
        // OR00007M for 7, so the six digits of 123456 are kept whole.
        QTest::newRow("manual") << SeriesKind::Manual << "OR00007M" << "x OR123456M"
                                << "OR123456M" << "123456";
    }

    void seriesKinds()
    {
        QFETCH(SeriesKind, kind);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, readBack);
        QFETCH(QString, counter);
        QString RuntimeState::*field = CounterOf(kind);
        // Taken before the screen exists, since typing a number moves the counter and each save
        // attempt has to begin from this value.
        const QString start = State().*field;
        EntryPolicy policy = TestPolicy();
        policy.Series = kind;
        // Without this frame the screen offers no choice of series, as shownParts checks, so the
        // policy's kind is the one in use.
        policy.Entry.Hidden = {QStringLiteral("fraNV")};
        auto screen = Show(policy);
        QVERIFY(screen);
        QCOMPARE(screen->CurrentSeries().Kind, kind);
        QCOMPARE(screen->txtRefNum->text(), shown);

        // Leaving the field is what completes the typed number and moves the counter, so typing
        // alone would not be enough here.
        QVERIFY(TypeAndLeave(screen->txtRefNum, typed));
        QCOMPARE(screen->txtRefNum->text(), readBack);
        QCOMPARE(State().*field, counter);

        // The typed number has moved the counter, for the main series from 1236 to 1240. Both it
        // and the field go back so that the save uses the number in `shown`.
        State().*field = start;
        screen->SetReceiptNumber(shown);
        FillTypedLine(*screen);
        // Every kind of line gets a writer that does nothing, which keeps the failing writes to
        // those the save makes outside the lines.
        screen->LineWriterOverride = [](PaymentLineKind) {
            return [](int, const QString &) {};
        };
        SaveFaultChecks checks;
        // Restores the starting point for a save. The connection comes first, because the deletes
        // need it open, and the counter is put back before the number is set.
        checks.Prepare = [&] {
            ReopenIfLost(*fx.connection);
            forget({shown});
            State().*field = start;
            screen->SetReceiptNumber(shown);
        };
        checks.Dialogs = AnswerReceiptInfo;
        checks.NothingLeft = [&] {
            // A failed QCOMPARE in a lambda leaves only the lambda; the failure is recorded, but
            // the code that called it carries on.
            QCOMPARE(State().*field, start);
            QCOMPARE(headers(shown), 0);
        };
        checks.Saved = [&] {
            // A completed save advances the series by one, so main goes from 1236 to 1237 and
            // manual from 7 to 8.
            QCOMPARE(State().*field, QString::number(start.toInt() + 1));
            QCOMPARE(headers(shown), 1);
        };
        const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
        // Without a lower bound, a run in which no write was made to fail would pass unnoticed.
        QVERIFY(summary.Failed >= 2); // the series and the header at least
        forget({shown});
    }

    // The payment-code table: listing, the key letter, the click's settings and the hint.
    void paymentCodeTable()
    {
        EntryPolicy policy = TestPolicy();
        PaymentCodeEntry walkIn;
        walkIn.Text = QStringLiteral("WALK IN");
        walkIn.Code = QStringLiteral("WA");
        walkIn.Key = QLatin1Char('W');
        walkIn.Tab = 1;
        // Each setting holds a control, its enabled state, its read-only state, its text and a
        // condition. An empty {} leaves that property as it is, and a setting without a condition
        // applies.
        walkIn.Settings = {{QStringLiteral("txtIDNum"), false, {}, QStringLiteral("WALKIN"), {}},
                           {QStringLiteral("lblIDNum"), {}, {}, QStringLiteral("Walk-in No."), {}},
                           {QStringLiteral("txtParticulars"), {}, true, {}, [] {
                                // The later read-only check on txtParticulars passes only while
                                // the fixture's client name is DEMO.
                                return State().ClientName == QLatin1String("DEMO");
                            }},
                           {QStringLiteral("cmdNext"), false, {}, {}, [] { return false; }}};
        // A copy with the same key letter W, differing only in text and client, so the client
        // alone decides that it is not listed.
        PaymentCodeEntry elsewhere = walkIn;
        elsewhere.Text = QStringLiteral("ELSEWHERE");
        elsewhere.OnlyForClient = QStringLiteral("GAVREN");
        // The entry for the other client sits in the middle on purpose: if it were listed, the
        // count would be 3 and row 1 would not be WALK IN. The first entry is the cash screen's
        // DEPOSIT.
        policy.PaymentCodes = {policy.PaymentCodes.value(1), elsewhere, walkIn};
        policy.Entry.PaymentCodeHint = QStringLiteral("[W] Walk-in");
        auto screen = Show(policy);
        QVERIFY(screen);
        QCOMPARE(screen->cboPaymentCode->count(), 2);
        QCOMPARE(screen->cboPaymentCode->itemText(1), QStringLiteral("WALK IN"));

        screen->cboPaymentCode->setFocus();
        QCOMPARE(screen->sbarPanel1->text(), QStringLiteral("[W] Walk-in"));
        // Enabled beforehand, so that finding it enabled after the key shows that the setting
        // whose condition is false was skipped.
        screen->cmdNext->setEnabled(true);
        // One key both selects the row and applies its settings; the checks below follow the entry
        // field by field, down to page 1 from its Tab.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_W);
        QCOMPARE(screen->cboPaymentCode->currentIndex(), 1);
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("WA"));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("WALKIN"));
        QVERIFY(!screen->txtIDNum->isEnabled());
        QCOMPARE(screen->lblIDNum->text(), QStringLiteral("Walk-in No."));
        QVERIFY(screen->txtParticulars->isReadOnly());
        QVERIFY(screen->cmdNext->isEnabled()); // its setting does not hold
        QCOMPARE(screen->SSTab1->currentIndex(), 1);
        // The common settings still come first.
        QVERIFY(screen->txtTotalAmount->isReadOnly());

        // Going to another code has to undo the walk-in settings: the ID field opens again, its
        // label returns and the first page comes back.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_D);
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("DEPOSIT"));
        QVERIFY(screen->txtIDNum->isEnabled());
        QCOMPARE(screen->lblIDNum->text(), QStringLiteral("Admission No."));
        QCOMPARE(screen->SSTab1->currentIndex(), 0);
    }

    // Controls this screen always hides, and one the core hides that it shows.
    void shownParts()
    {
        // Starts with separate series on, so that switching it off further down is a real change
        // for the activation to react to.
        State().IsSepORVAT = true;
        EntryPolicy policy = TestPolicy();
        policy.Entry.Hidden = {QStringLiteral("Frame5"), QStringLiteral("fraBatch"),
                               QStringLiteral("fraNV"), QStringLiteral("fraF9")};
        policy.Entry.Shown = {QStringLiteral("optMirvane")};
        auto screen = Show(policy);
        QVERIFY(screen);
        QVERIFY(!screen->Frame5->isVisible());
        QVERIFY(!screen->fraBatch->isVisible());
        QVERIFY(!screen->fraNV->isVisible());
        QVERIFY(!screen->HasSeriesChoice());
        // Asks whether the option would show if its frame did. Plain isVisible would be false here
        // whatever the policy says, because the frame is hidden.
        QVERIFY(screen->optMirvane->isVisibleTo(screen->fraNV));
        // Activation without separate series shows the F9 legend, but not here.
        State().IsSepORVAT = false;
        QEvent activate(QEvent::WindowActivate);
        // sendEvent delivers the event before it returns, so the legend can be checked at once
        // without moving the real window focus.
        QApplication::sendEvent(screen.get(), &activate);
        QVERIFY(!screen->fraF9->isVisible());

        // The counter-check: the same parts do show on the cash screen, so their absence above
        // comes from the policy.
        auto cash = OpenEntryScreenOn(QStringLiteral("frmDataEntry"), QStringLiteral("CASH TRANS"));
        QVERIFY(cash);
        QVERIFY(cash->Frame5->isVisible() && cash->fraBatch->isVisible());
        QVERIFY(cash->fraF9->isVisible());
        QVERIFY(cash->HasSeriesChoice());
    }

    // A screen whose number is drawn at the save: the field stays empty and out of the tab
    // order; the save draws each receipt's number inside its transaction, advancing no series.
    void numberDrawnInSave()
    {
        EntryPolicy policy = TestPolicy();
        policy.Entry.ShowsNumber = false;
        policy.Entry.NumberTakesFocus = false;
        policy.Entry.NumberReadOnly = true;
        policy.Entry.NumberCaption = QStringLiteral("Receipt No.");
        // No Draw function is given yet, which is the case the first save below must refuse.
        policy.Number.From = ReceiptNumbering::DrawnInSave;
        auto screen = Show(policy);
        QVERIFY(screen);
        QVERIFY(screen->txtRefNum->text().isEmpty());
        QCOMPARE(screen->txtRefNum->focusPolicy(), Qt::NoFocus);
        QVERIFY(screen->txtRefNum->isReadOnly());
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("lblRefNum"))->text(),
                 QStringLiteral("Receipt No."));
        screen->StartOverWithPaymentCode();
        QVERIFY(screen->txtRefNum->text().isEmpty());
        // Even a number handed over directly must not appear, since this screen has none until the
        // save.
        screen->SetReceiptNumber(QStringLiteral("OR001236A"));
        QVERIFY(screen->txtRefNum->text().isEmpty());

        FillTypedLine(*screen);
        screen->LineWriterOverride = [](PaymentLineKind) { return [](int, const QString &) {}; };
        {
            UiScript script;
            script.ExpectBox(QStringLiteral("Receipts of this screen cannot be saved yet."),
                             ui::Answer::OK);
            // Result 1 with a message is the refusal; the second save, with a source in place,
            // returns 0.
            QCOMPARE(screen->SaveReceipt().Result, 1);
            QVERIFY(script.Done());
        }

        const QString drawnNumber = QStringLiteral("SQ0000042");
        // The drawn number is the same in each run, so a header left by an earlier one would upset
        // the count.
        forget({drawnNumber});
        bool inTransaction = false;
        // A screen keeps its own copy of the policy: the source goes to a new screen.
        policy.Number.Draw = [&](PaymentEntry &, db::Connection &connection) {
            // Noted at the moment of the draw, because after the save it could no longer be told
            // whether the transaction was open.
            inTransaction = connection.InTransaction();
            return drawnNumber;
        };
        screen.reset();
        screen = Show(policy);
        QVERIFY(screen);
        FillTypedLine(*screen);
        screen->LineWriterOverride = [](PaymentLineKind) { return [](int, const QString &) {}; };
        {
            UiScript script;
            AnswerReceiptInfo(script);
            QCOMPARE(screen->SaveReceipt().Result, 0);
            QVERIFY(script.Done());
        }
        QVERIFY(inTransaction);
        QCOMPARE(headers(drawnNumber), 1);
        // The main counter still stands at its seeded 1236: a drawn number uses up nothing from
        // the series.
        QCOMPARE(State().NextORNumber, QStringLiteral("1236"));
        forget({drawnNumber});
    }

    // The writer of a kind swapped, and a kind left without one, as the save finds them.
    void writerRules()
    {
        EntryPolicy policy = TestPolicy();
        QList<QPair<int, QString>> written;
        // Takes the place of the writer for manual lines and only records its row and number, so
        // the test sees what the save passes on.
        policy.Writers.Writers[PaymentLineKind::Manual]
                = [&written](PaymentEntry &, int Row, const QString &RefNum) {
                      written.append({Row, RefNum});
                  };
        auto screen = Show(policy);
        QVERIFY(screen);
        const QString number = screen->txtRefNum->text();
        forget({number});
        FillTypedLine(*screen);
        bool walkIn = false;
        // Confirms that the typed line is sent to the manual writer; otherwise an empty record
        // after the save could have two causes.
        QCOMPARE(screen->DispatchLine(1, walkIn), PaymentLineKind::Manual);
        {
            UiScript script;
            AnswerReceiptInfo(script);
            QCOMPARE(screen->SaveReceipt().Result, 0);
            QVERIFY(script.Done());
        }
        // Exactly one call, for row 1 and with the number the screen showed before the save.
        QCOMPARE(written, (QList<QPair<int, QString>> {{1, number}}));
        forget({number});

        policy.Writers.Writers.remove(PaymentLineKind::Manual);
        // Sends each line to the kind whose writer was just removed, so the save is bound to meet
        // a line it cannot write.
        policy.Writers.Dispatch = [](const PaymentEntry &, int, bool &) {
            return PaymentLineKind::Manual;
        };
        screen = Show(policy);
        QVERIFY(screen);
        FillTypedLine(*screen);
        SelectPaymentCode(*screen, QStringLiteral("DE")); // dispatched as Manual all the same
        QVERIFY(!screen->LineWriterFor(PaymentLineKind::Manual));
        UiScript script;
        script.ExpectBox(QStringLiteral("This kind of payment line cannot be saved yet."),
                         ui::Answer::OK);
        QCOMPARE(screen->SaveReceipt().Result, 1);
        QVERIFY(script.Done());
    }

    // The Save command runs the policy's steps in order, stops at the first that fails and
    // hands the result to the policy's report.
    void saveRules()
    {
        EntryPolicy policy = TestPolicy();
        QStringList ran;
        // The step captures this by reference, so changing it later alters the outcome on the same
        // screen although the policy itself was copied.
        bool second = true;
        policy.Save.Steps = {{QStringLiteral("First"), [&](PaymentEntry &) {
                                  ran << QStringLiteral("First");
                                  return true;
                              }},
                             {QStringLiteral("Second"), [&](PaymentEntry &) {
                                  ran << QStringLiteral("Second");
                                  return second;
                              }}};
        QString reported;
        policy.Save.Report = [&](PaymentEntry &, const ReceiptSaveResult &result,
                                 const QString &RefNum) {
            reported = QString::number(result.Result) + QLatin1Char(' ') + RefNum;
        };
        auto screen = Show(policy);
        QVERIFY(screen);
        // Stands in for the save and returns -2 with the text x. The report is expected to carry
        // the screen's own number, giving -2 OR001236A, and not that x.
        screen->SaveReceiptOverride = [] { return ReceiptSaveResult {-2, QStringLiteral("x")}; };
        QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
        QCOMPARE(ran, (QStringList {QStringLiteral("First"), QStringLiteral("Second")}));
        QCOMPARE(reported, QStringLiteral("-2 OR001236A"));

        // Both are emptied first, as leftovers from the first click would hide a report wrongly
        // made or a step not run.
        ran.clear();
        reported.clear();
        second = false;
        QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
        // Second still appears because it ran and then failed; what its failure prevents is the
        // report.
        QCOMPARE(ran, (QStringList {QStringLiteral("First"), QStringLiteral("Second")}));
        QVERIFY(reported.isEmpty());
    }

    // What each screen's set-up leaves open: the percent (closed by the cash rule), the
    // sub-total never typed into, the payor's bill, credit limit and company only read, and a
    // discount type of "-" alone listed where every row of the list is.
    void setUpOfEachScreen_data()
    {
        // The three flags are listed in the order of the checks in setUpOfEachScreen, one row for
        // each screen.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("percentOpen");
        QTest::addColumn<bool>("payorReadOnly");
        QTest::addColumn<bool>("blankTypeListed");
        QTest::newRow("cash") << "frmDataEntry" << false << false << false;
        QTest::newRow("sequenced") << "frmDataEntryNew" << false << true << true;
        QTest::newRow("temporary receipt") << "frmTemporaryReceipt" << true << true << true;
        QTest::newRow("manual") << "frmManualOREntry" << true << false << false;
    }

    void setUpOfEachScreen()
    {
        QFETCH(QString, screen);
        QFETCH(bool, percentOpen);
        QFETCH(bool, payorReadOnly);
        QFETCH(bool, blankTypeListed);
        // Adds a discount type without a name, the row that only some screens list, as "-". It
        // must be there before the screen is made and fills its list.
        fx.Exec(QStringLiteral("INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, "
                               "isDiscount) VALUES ('', NULL, 1)"));
        auto s = MakeEntryScreen(screen);
        // Deleted before the first check, so a failure below cannot leave the row behind for other
        // tests.
        fx.Exec(QStringLiteral("DELETE FROM build_file.tbCoRevenueCode WHERE RevenueID = ''"));
        QVERIFY(s);
        QCOMPARE(s->txtPercent->isEnabled(), percentOpen);
        QVERIFY(!s->txtNetAmount->isEnabled());
        for (QLineEdit *field : {s->txtTotalHospbill, s->txtCreditLimit, s->txtAccountName})
            QCOMPARE(field->isReadOnly(), payorReadOnly);
        QCOMPARE(s->cboClass->itemText(0), QString());
        // findText gives -1 when nothing matches, and index 0 is the blank first item, so only a
        // result above 0 counts as listed.
        QCOMPARE(s->cboClass->findText(QStringLiteral("-")) > 0, blankTypeListed);
        QVERIFY(s->cboClass->findText(QStringLiteral("CF-SENIOR CITIZEN DISCOUNT")) > 0);
    }

    // A case of the cash screen run over every registered entry screen by name.
    void sharedCase_data() { AddEntryScreenRows(); }

    void sharedCase()
    {
        QFETCH(QString, screen);
        auto s = OpenEntryScreenOn(screen, QStringLiteral("INPATIENT-BILL"));
        QVERIFY(s);
        QCOMPARE(s->objectName(), screen);
        QCOMPARE(s->PaymentCode(), QStringLiteral("IN"));
        // A name that is not registered gives a null screen, which shows that the rows above
        // really opened the screen they name.
        QVERIFY(!OpenEntryScreenOn(QStringLiteral("frmNoSuchScreen"), QString()));
    }
};

// Supplies a main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_entryseams)
#include "tst_entryseams.moc"
