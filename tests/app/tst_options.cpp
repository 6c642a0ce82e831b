// The cashier settings dialog on a demo database: reading the terminal row, the load, the
// checks and questions of Proceed and Cancel, the stored series and the principal receipt.
#include "app/CashierSettings.h"
#include "app/frmMainCashier.h"
#include "app/frmOptions.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// The boxes are matched by their text, so these strings have to agree with the dialog's wording to
// the letter. Keeping them in one place means a reworded question is changed here once for the
// tests that use the constant.
const QString ShiftQuestion
        = QStringLiteral("Please Double Check your Shifting Schedule. Are you sure it is correct?");
const QString SeriesQuestion = QStringLiteral("Are you sure this is the Correct Series ORNUMBER?");
// Compared with the Name of recorded calls by plain equality, so the double dot and the letter
// case have to be those the call was recorded with.
const QString Series = QStringLiteral("billing..spCash_UpdateReceipt3");

// Reduces a call to its value texts in parameter order, so that it can be compared with one string
// list. Types are lost on the way: a number 0 and the text "0" look the same here.
QStringList textsOf(const db::RecordedCall &call)
{
    QStringList texts;
    for (const db::ProcValue &v : call.Values)
        texts << v.Text;
    return texts;
}

} // namespace

// Tests of the cashier settings dialog, each on its own demo database. A test prepares rows and
// State(), opens the dialog through show and works it in a lambda; afterwards it checks the state,
// the tables and the recorded procedure calls. Boxes must be queued in the script before the press
// that raises them. A failed QCOMPARE or QVERIFY inside a lambda leaves only that lambda, so the
// statements after show still run.
class tst_options : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept beyond init so that a test can open a second connection to the same database, as
    // failedSaveChangesNothing does.
    QString m_cs;
    std::shared_ptr<db::Connection> m_conn;

    // For statements whose result is of no interest. The parameters fill the question marks from
    // left to right, so their order has to follow the statement.
    void sql(const QString &statement, const QVariantList &params = {})
    {
        m_conn->Execute(statement, params);
    }

    // The reading twin of sql: the same call, but the recordset is handed back for checks on
    // counts, texts and dates.
    db::Recordset row(const QString &query, const QVariantList &params = {})
    {
        return m_conn->Execute(query, params);
    }

    // Opens the dialog through ShowCashierSettings; `drive` works it and closes it.
    bool show(UiScript &script, const std::function<void(frmOptions *)> &drive)
    {
        // The expectation is registered first because ShowCashierSettings returns only once the
        // dialog is closed, so `drive` has to close it. The test's locals that `drive` holds by
        // reference stay alive for that whole time. The result is true after Proceed and false
        // after Cancel.
        script.ExpectDialog(QStringLiteral("frmOptions"), [drive](QWidget *dialog) {
            auto *options = qobject_cast<frmOptions *>(dialog);
            QVERIFY(options);
            drive(options);
        });
        const bool result = ShowCashierSettings();
        return result;
    }

    // Answers Yes to everything and presses Proceed, which is cmdOR(1). Both answers are queued
    // before the press, since the boxes come up while it is being handled, the shift question
    // first. Pass false for seriesQuestion where the dialog does not ask about the series
    // (sequenceSwitch with 1 or 2); otherwise an expected box would stay unused and Done() would
    // fail.
    static void proceed(UiScript &script, QWidget *dialog, bool seriesQuestion = true)
    {
        script.ExpectBox(ShiftQuestion, ui::YesNo, QStringLiteral("SHIFT"), ui::Answer::Yes);
        if (seriesQuestion)
            script.ExpectBox(SeriesQuestion, ui::YesNo | ui::DefaultButton2,
                             QStringLiteral("ORSERIES"), ui::Answer::Yes);
        Press(dialog, QStringLiteral("cmdOR(1)"));
    }

    // Cancel is cmdOR(0) and asks the same shift question as Proceed, so a plain press without a
    // queued Yes would not close the dialog.
    static void cancel(UiScript &script, QWidget *dialog)
    {
        script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
        Press(dialog, QStringLiteral("cmdOR(0)"));
    }

    // A box that is not found gives "<missing>" instead of a null access, so the comparison fails
    // with a readable value and cannot be mistaken for an empty box.
    static QString text(QWidget *dialog, const char *name)
    {
        auto *box = Control<QLineEdit>(dialog, QLatin1String(name));
        return box ? box->text() : QStringLiteral("<missing>");
    }

    // A fresh run-time state, signed in as the demo cashier on the test's database.
    void signIn()
    {
        // The reset comes first, so that the sign-in and the two values below land on an empty
        // state. DEMO is a client that may not change the collection date, and the server date of
        // 3/5/2024 gives the remittance date 3/6/2024 that several tests expect.
        ResetState();
        SignInOn(m_conn, QStringLiteral("0001"));
        State().ClientName = QStringLiteral("DEMO");
        State().ServerDate = QStringLiteral("3/5/2024 3:30:00 PM");
    }

private slots:
    void initTestCase() { server::Install(); }

    // Runs before each test, and before each row of a data-driven one, so changes to the tables
    // never reach the next test. The order matters: the folder gives the connection string its
    // path, and signIn needs the opened connection.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_cs = QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir->path());
        m_conn = std::make_shared<db::Connection>();
        m_conn->Open(m_cs);
        signIn();
        // The shift list picks its entry by this clock. At 15:30 that is the second one, 02:00 PM
        // - 10:00 PM, which is why a Proceed stores shift "2" unless a test pins another hour.
        db::ServerClock::Pin(QDateTime(QDate(2024, 3, 5), QTime(15, 30)));
        // With an empty override ShowCashierSettings opens the real frmOptions, which show waits
        // for.
        OverrideCashierSettings({});
    }

    void cleanup()
    {
        // A test that records normally stops by itself. This call covers one that left early on a
        // failed check, so that its calls do not run into the next test.
        db::ProcedureRegistry::Instance().StopRecording();
        db::ServerClock::Reset();
        ResetState();
        // The folder itself stays until the next init replaces m_dir or the test object ends, so
        // this reference to the connection is given up before the database files are deleted.
        m_conn.reset();
    }

    // Each row gives a box text, the prefix belonging to that box and the number expected from it.
    // The prefix is dropped if present, then digits are read up to the first character that does
    // not fit.
    void readNumberBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("value");
        QTest::newRow("OR prefix") << "OR0001234"
                                   << "OR" << 1234.0;
        QTest::newRow("PR prefix") << "PR0000457"
                                   << "PR" << 457.0;
        // Only the box's own prefix is dropped. "OR12" in a PR box still begins with a letter, so
        // the reading stops at once and gives 0.
        QTest::newRow("PR box keeps OR") << "OR12"
                                         << "PR" << 0.0;
        QTest::newRow("NEW") << "NEW"
                             << "OR" << 0.0;
        // Blanks are skipped even between digits: " 1 2 3x" collects 1, 2 and 3, then ends at the
        // x, which makes 123.
        QTest::newRow("blanks inside") << " 1 2 3x"
                                       << "OR" << 123.0;
        // One decimal point is accepted and the second ends the number, so "12.5.6" gives 12.5.
        QTest::newRow("fraction stops") << "12.5.6"
                                        << "OR" << 12.5;
        // The prefix is matched with its case, so "or12" keeps its letters and reads as 0.
        QTest::newRow("lower-case prefix") << "or12"
                                           << "OR" << 0.0;
        QTest::newRow("empty") << ""
                               << "OR" << 0.0;
    }

    void readNumberBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(double, value);
        QCOMPARE(frmOptions::ReadNumberBox(text, prefix), value);
    }

    // A new terminal: the call carries the sixteen values in the procedure's order, the
    // state takes the numbers as read, and the next opening shows what was stored.
    void proceedStoresTheSeriesAndThePrincipalReceipt()
    {
        // Without its row the terminal counts as a new one. The main number box then opens empty
        // instead of with the demo number 1001, and the first Proceed has to create the row.
        sql(QStringLiteral("delete from billing..tbCashReceiptTerminal"));
        db::ProcedureRegistry::Instance().StartRecording();
        {
            UiScript script;
            const bool accepted = show(script, [&](frmOptions *d) {
                QCOMPARE(text(d, "mskORNumber"), QString());
                // The box shows the V suffix behind four blanks, yet the call and the state below
                // carry a bare "V", so the text is trimmed on the way out.
                QCOMPARE(text(d, "mskSuffixV"), QStringLiteral("    V"));
                QCOMPARE(text(d, "txtCashier"), QStringLiteral("Maria S. Reyes"));
                QVERIFY(d->optBatch1->isChecked());
                QCOMPARE(d->dtpRemittance->date(), QDate(2024, 3, 6));
                Type(d, QStringLiteral("mskSuffix"), QStringLiteral("A"));
                Type(d, QStringLiteral("mskPRNumber"), QStringLiteral("PR0000457"));
                Type(d, QStringLiteral("mskORNumber"), QStringLiteral("1234"));
                // Typed although it is only a zero, because an empty manual number is refused on
                // Proceed.
                Type(d, QStringLiteral("mskManualORNumber"), QStringLiteral("0"));
                proceed(script, d);
            });
            QVERIFY(accepted);
            QVERIFY(script.Done());
            QList<db::RecordedCall> calls;
            // The recorder returns the calls made since StartRecording, and only those of the
            // series procedure count here. Exactly one is expected for one Proceed.
            for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
                if (c.Name == Series)
                    calls << c;
            QCOMPARE(calls.size(), 1);
            // The PR number travels as typed, "PR0000457", while the state below holds "457" and
            // the second opening shows "457" as well. The second and third values are the range
            // that becomes ORFrom and ORTo, and the last one is the shift.
            QCOMPARE(textsOf(calls[0]),
                     (QStringList {"0001", "0", "99999999", "1234", "A", "", "1", "Maria S. Reyes",
                                   "A", "PR0000457", "0", "0", "", "0", "V", "2"}));

            const RuntimeState &st = State();
            QCOMPARE(st.NextPRNumber, QStringLiteral("457"));
            QCOMPARE(st.NextORNumber, QStringLiteral("1234"));
            QCOMPARE(st.ORSuffix, QStringLiteral("A"));
            QCOMPARE(st.SuffixV, QStringLiteral("V"));
            QCOMPARE(st.ORFrom, 0.0);
            QCOMPARE(st.ORTo, 99999999.0);
            QCOMPARE(st.Shift, QStringLiteral("2"));
            QCOMPARE(st.ShiftName, QStringLiteral("02:00 PM - 10:00 PM"));
            QCOMPARE(st.Batch, QStringLiteral("1"));
            QCOMPARE(st.ReceiptType, QStringLiteral("A"));
            QCOMPARE(st.CashierName, QStringLiteral("Maria S. Reyes"));
            QCOMPARE(st.CutOffDate, QStringLiteral("3/5/2024"));
            QCOMPARE(st.RemittanceDate, QStringLiteral("3/6/2024"));

            // The principal receipt of a new terminal is the empty one.
            db::Recordset p = row(QStringLiteral(
                    "select * from billing..tbCashPrincipalOR where PrincipalOR = ''"));
            QCOMPARE(p.RecordCount(), 1);
            QCOMPARE(p.Text(QStringLiteral("UserID")), QStringLiteral("0001"));
            QCOMPARE(p.Fields(QStringLiteral("ReportDate")).AsDate().date(), QDate(2024, 3, 5));
            QCOMPARE(p.Fields(QStringLiteral("RemitDate")).AsDate().date(), QDate(2024, 3, 6));
            QCOMPARE(p.Text(QStringLiteral("Shift")), QStringLiteral("2"));
        }

        // Read back: the boxes show the stored numbers and a Proceed gives the same state.
        signIn();
        // signIn has just emptied the state, so the numbers checked after this second run can only
        // have come back from the database.
        UiScript again;
        QVERIFY(show(again, [&](frmOptions *d) {
            QCOMPARE(text(d, "mskORNumber"), QStringLiteral("1234"));
            QCOMPARE(text(d, "mskPRNumber"), QStringLiteral("457"));
            QCOMPARE(text(d, "mskSuffix"), QStringLiteral("A"));
            QCOMPARE(d->dtpRemittance->date(), QDate(2024, 3, 6));
            proceed(again, d);
        }));
        QCOMPARE(State().NextPRNumber, QStringLiteral("457"));
        QCOMPARE(State().NextORNumber, QStringLiteral("1234"));
        // The second Proceed met the row written by the first one. The count is still 1, so the
        // row was updated and not added again.
        QCOMPARE(row(QStringLiteral("select count(*) n from billing..tbCashPrincipalOR where "
                                    "PrincipalOR = ''"))
                         .Number("n"),
                 1.0);
    }

    // The saves send the PR counter with a leading blank and an empty shift.
    void seriesOfTheSavesReadsBack()
    {
        // Shift 3 differs from the clock's shift 2, so the checks below can tell a shift that was
        // kept from one that was chosen anew.
        sql(QStringLiteral("update billing..tbCashReceiptTerminal set Shift = '3'"));
        // Batch and receipt type are not among the arguments passed to
        // BuildUpdateReceiptSeriesSql, so they are put into the state before the call.
        RuntimeState &st = State();
        st.Batch = QStringLiteral("1");
        st.ReceiptType = QStringLiteral("A");
        // The texts " 458" and " 7" have a leading blank that must not come back: the table holds
        // "458" and the dialog shows "458" and "7". The last argument is the empty shift, which
        // must leave the stored '3' alone.
        m_conn->Execute(Module1::BuildUpdateReceiptSeriesSql(
                0, 99999999, 1002, QStringLiteral("0001"), QStringLiteral("A"),
                QStringLiteral(" 458"), QStringLiteral(" 7"), 3, QStringLiteral("M"), 12,
                QStringLiteral("V"), QString()));
        db::Recordset t = row(QStringLiteral("select * from billing..tbCashReceiptTerminal"));
        QCOMPARE(t.RecordCount(), 1);
        QCOMPARE(t.Text(QStringLiteral("PRNumber")), QStringLiteral("458"));
        QCOMPARE(t.Text(QStringLiteral("Shift")), QStringLiteral("3"));
        // Cleared so that the '3' checked at the end can only have been read when the dialog
        // opened.
        st.Shift.clear();
        UiScript script;
        QVERIFY(!show(script, [&](frmOptions *d) {
            QCOMPARE(text(d, "mskORNumber"), QStringLiteral("1002"));
            QCOMPARE(text(d, "mskPRNumber"), QStringLiteral("458"));
            QCOMPARE(text(d, "MskDiagnosticNumber"), QStringLiteral("7"));
            QCOMPARE(text(d, "mskManualORNumber"), QStringLiteral("3"));
            QCOMPARE(text(d, "mskORNumberV"), QStringLiteral("12"));
            cancel(script, d);
        }));
        QCOMPARE(State().Shift, QStringLiteral("3"));
    }

    // Opening cuts the prefix off as text and does not convert the rest, so the leading zeros
    // stay: 'OR0001234' is shown as 0001234.
    void storedNumbersOpenWithoutTheirPrefix()
    {
        sql(QStringLiteral("update billing..tbCashReceiptTerminal set ORNumber = 'OR0001234', "
                           "PRNumber = 'PR0000456', ORNumberMrv = 'OR77', SuffixV = 'X'"));
        // The ORNumberMrv box is filled only with IsMirvaneOR on, and then it keeps its prefix,
        // OR77. Both passes end in Cancel, so the second one reads the same row as the first.
        for (bool mirvane : {true, false}) {
            State().IsMirvaneOR = mirvane;
            UiScript script;
            show(script, [&](frmOptions *d) {
                QCOMPARE(text(d, "mskORNumber"), QStringLiteral("0001234"));
                QCOMPARE(text(d, "mskPRNumber"), QStringLiteral("0000456"));
                QCOMPARE(text(d, "mskORNumberMrv"), mirvane ? QStringLiteral("OR77") : QString());
                // The stored suffix 'X' has no effect, since the box shows the fixed V either way.
                QCOMPARE(text(d, "mskSuffixV"), QStringLiteral("    V"));
                cancel(script, d);
            });
        }
    }

    // The first two columns are what the terminal row holds; the other three are the list entry
    // shown and the type and batch left after Proceed.
    void receiptTypeAndBatch_data()
    {
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<QString>("storedBatch");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("batch");
        QTest::newRow("B, batch 2") << "B"
                                    << "2" << 1 << "B"
                                    << "2";
        // An unknown type falls back to the first entry, so Proceed turns X into A. An empty batch
        // becomes 1.
        QTest::newRow("X, empty batch") << "X"
                                        << "" << 0 << "A"
                                        << "1";
        // A batch that is neither empty nor one of the two choices, here 7, ends up as 2.
        QTest::newRow("A, other batch") << "A"
                                        << "7" << 0 << "A"
                                        << "2";
    }

    void receiptTypeAndBatch()
    {
        QFETCH(QString, storedType);
        QFETCH(QString, storedBatch);
        QFETCH(int, index);
        QFETCH(QString, type);
        QFETCH(QString, batch);
        sql(QStringLiteral("update billing..tbCashReceiptTerminal set ReceiptType = ?, Batch = ?"),
            {storedType, storedBatch});
        UiScript script;
        QVERIFY(show(script, [&](frmOptions *d) {
            QCOMPARE(d->cmbReceipt->currentIndex(), index);
            QCOMPARE(d->cmbReceipt->currentText(),
                     index == 1 ? QStringLiteral("Lengthwise (Booklet)")
                                : QStringLiteral("Crosswise (Booklet)"));
            // Opening already sets the receipt type.
            QCOMPARE(State().ReceiptType, storedType);
            proceed(script, d);
        }));
        // Between opening and Proceed the state may hold a type the list does not have, such as X.
        // Proceed replaces it by the type of the selected entry, in the state and in the terminal
        // row alike.
        QCOMPARE(State().ReceiptType, type);
        QCOMPARE(State().Batch, batch);
        QCOMPARE(row(QStringLiteral("select ReceiptType from billing..tbCashReceiptTerminal"))
                         .Text("ReceiptType"),
                 type);
    }

    // No to the shift question keeps the dialog open, for Cancel as for Proceed; a cancelled
    // dialog keeps the shift and receipt type it set on opening and nothing else.
    void cancelAndTheShiftQuestion()
    {
        sql(QStringLiteral(
                "update billing..tbCashReceiptTerminal set Shift = '3', ReceiptType = 'B'"));
        // Both values differ from what the database holds. The "x" must give way to the stored 3
        // on opening, while "77" must survive, which shows that the number 1001 is not taken over
        // without Proceed.
        State().Shift = QStringLiteral("x");
        State().NextORNumber = QStringLiteral("77");
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        const bool accepted = show(script, [&](frmOptions *d) {
            // Cancel and Proceed are both tried, each with its own queued No, because one
            // expectation serves one box.
            for (const char *button : {"cmdOR(0)", "cmdOR(1)"}) {
                script.ExpectBox(ShiftQuestion, ui::Answer::No);
                Press(d, QLatin1String(button));
                QVERIFY(d->isVisible());
            }
            cancel(script, d);
        });
        QVERIFY(!accepted);
        QVERIFY(script.Done());
        QCOMPARE(State().Shift, QStringLiteral("3"));
        QCOMPARE(State().ReceiptType, QStringLiteral("B"));
        QCOMPARE(State().NextORNumber, QStringLiteral("77"));
        for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
            QVERIFY(c.Name != Series);
    }

    // A No to the series question ends that attempt only. The next press of Proceed starts again
    // with the shift question, which is why the helper queues both answers once more.
    void seriesQuestionNoKeepsTheDialogOpen()
    {
        UiScript script;
        QVERIFY(show(script, [&](frmOptions *d) {
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            script.ExpectBox(SeriesQuestion, ui::Answer::No);
            Press(d, QStringLiteral("cmdOR(1)"));
            QVERIFY(d->isVisible());
            // The state is still empty, so the number is taken over only after the series question
            // has been answered with Yes.
            QVERIFY(State().NextORNumber.isEmpty());
            proceed(script, d);
        }));
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
    }

    // The switch decides two things separately: whether the series question is asked and whether
    // the series procedure is called. The shift question comes in all three cases.
    void sequenceSwitch_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stored");
        QTest::newRow("0: asked and stored") << 0 << true << true;
        QTest::newRow("1: sequence mode") << 1 << false << false;
        QTest::newRow("2: stored without asking") << 2 << false << true;
    }

    void sequenceSwitch()
    {
        QFETCH(int, sequence);
        QFETCH(bool, asked);
        QFETCH(bool, stored);
        // Set before the dialog opens, because the switch already decides what the number boxes
        // show and whether they can be edited.
        State().ActivateCashierSeqORNumber = qint16(sequence);
        State().IsSepORVAT = true;
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        QVERIFY(show(script, [&](frmOptions *d) {
            const bool mode = sequence == 1;
            // In sequence mode both boxes show NEW and are locked. In the other two modes they
            // show the stored numbers 1001 and 1 and can be edited.
            QCOMPARE(text(d, "mskORNumber"), mode ? QStringLiteral("NEW") : QStringLiteral("1001"));
            QCOMPARE(text(d, "mskORNumberV"), mode ? QStringLiteral("NEW") : QStringLiteral("1"));
            QCOMPARE(d->mskORNumber->isEnabled(), !mode);
            QCOMPARE(d->mskORNumberV->isEnabled(), !mode);
            proceed(script, d, asked);
        }));
        QVERIFY(script.Done());
        int calls = 0;
        for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
            calls += c.Name == Series;
        QCOMPARE(calls, stored ? 1 : 0);
        // In sequence mode the box text NEW reads as 0, the same result as in the NEW row of
        // readNumberBox_data, and so the state ends with "0".
        QCOMPARE(State().NextORNumber,
                 sequence == 1 ? QStringLiteral("0") : QStringLiteral("1001"));
        // The principal receipt is recorded in every mode.
        QCOMPARE(row(QStringLiteral("select count(*) n from billing..tbCashPrincipalOR where "
                                    "PrincipalOR = ''"))
                         .Number("n"),
                 1.0);
    }

    // `shown` is the box after typing, with letters turned to capitals. An empty `message` stands
    // for an accepted suffix.
    void suffixRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("v is reserved") << "v"
                                       << "V"
                                       << "You are trying to enter a reserved Suffix.";
        QTest::newRow("digit") << "1"
                               << "1"
                               << "Suffix must be a letter or blank.";
        // "ZA" is refused although "AB" passes: taken as whole texts, "ZA" sorts after "Z" while
        // "AB" lies between "A" and "Z".
        QTest::newRow("after Z") << "ZA"
                                 << "ZA"
                                 << "Suffix must be a letter or blank.";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("two letters") << "ab"
                                     << "AB"
                                     << "";
    }

    void suffixRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        show(script, [&](frmOptions *d) {
            // Emptied first so that the row without typed text really tests an empty suffix and
            // not one loaded from the terminal.
            d->mskSuffix->clear();
            if (!typed.isEmpty())
                Type(d, QStringLiteral("mskSuffix"), typed);
            QCOMPARE(text(d, "mskSuffix"), shown);
            QCOMPARE(d->InputsValid(), message.isEmpty());
            QCOMPARE(d->ValidationMessage(), message);
            // The shift question comes before the input check, so it is queued for good and bad
            // suffixes alike. After it comes either the series question, answered with No so that
            // nothing is stored, or the refusal.
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            if (message.isEmpty())
                script.ExpectBox(SeriesQuestion, ui::Answer::No);
            else
                script.ExpectBox(message, ui::OKOnly | ui::Exclamation,
                                 QStringLiteral("Input Error!"), ui::Answer::OK);
            Press(d, QStringLiteral("cmdOR(1)"));
            // The dialog stays open with what was typed, a refused suffix in the focus.
            QVERIFY(d->isVisible());
            QCOMPARE(text(d, "mskSuffix"), shown);
            if (!message.isEmpty())
                QCOMPARE(QApplication::focusWidget(), d->mskSuffix);
            cancel(script, d);
        });
        QVERIFY(script.Done());
        for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
            QVERIFY(c.Name != Series);
    }

    // A stored number must convert as a whole: a box keeping its prefix is refused by name,
    // and so is an empty box (it would be stored as 0). The focus goes to the box.
    void numberBoxThatIsNoNumber_data()
    {
        // These checks are stricter than ReadNumberBox, which would read "OR1234" as 1234 and an
        // empty text as 0. The box name in the first column also leads to the table column checked
        // at the end.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("main with prefix") << "mskORNumber"
                                          << "OR1234"
                                          << "OR Number must be a whole number (digits only).";
        QTest::newRow("manual with letter") << "mskManualORNumber"
                                            << "12a"
                                            << "Manual OR # must be a whole number (digits only).";
        QTest::newRow("main empty") << "mskORNumber"
                                    << ""
                                    << "OR Number must be a whole number (digits only).";
        // Two blanks count as empty, so the PR box is refused as if nothing had been typed.
        QTest::newRow("PR blank") << "mskPRNumber"
                                  << "  "
                                  << "PR Number must be a whole number (digits only).";
        QTest::newRow("manual empty") << "mskManualORNumber"
                                      << ""
                                      << "Manual OR # must be a whole number (digits only).";
    }

    void numberBoxThatIsNoNumber()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        db::ProcedureRegistry::Instance().StartRecording();
        UiScript script;
        QVERIFY(show(script, [&](frmOptions *d) {
            Control<QLineEdit>(d, box)->clear();
            if (!typed.isEmpty())
                Type(d, box, typed);
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            script.ExpectBox(message, ui::OKOnly | ui::Exclamation, QStringLiteral("Input Error!"),
                             ui::Answer::OK);
            Press(d, QStringLiteral("cmdOR(1)"));
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(d, box));
            // The refusal comes before the state is touched, whichever box was at fault.
            QVERIFY(State().NextORNumber.isEmpty());
            // Type replaces the refused text, and blanks around the digits are accepted: " 1234 "
            // passes the check that "12a" fails.
            Type(d, box, QStringLiteral(" 1234 "));
            proceed(script, d);
        }));
        QVERIFY(script.Done());
        int calls = 0;
        for (const db::RecordedCall &c : db::ProcedureRegistry::Instance().StopRecording())
            calls += c.Name == Series;
        // One call for two presses of Proceed: the refused attempt never reached the procedure.
        QCOMPARE(calls, 1);
        const QString column = box.mid(3); // mskORNumber: ORNumber
        // A column name cannot be bound as a parameter, so it is put into the statement text. The
        // value is trimmed because the typed text had blanks around it.
        QCOMPARE(row(QStringLiteral("select %1 n from billing..tbCashReceiptTerminal").arg(column))
                         .Text("n")
                         .trimmed(),
                 QStringLiteral("1234"));
    }

    // A collection date before the picker's minimum is refused and set back to it; a
    // typed one when the typing is done. Nothing in the program sets the minimum.
    void closedCollectionDateIsRefused()
    {
        // HOVY is a client that may change the collection date. For other clients the picker is
        // disabled, and a disabled widget cannot take the focus the checks below look for.
        State().ClientName = QStringLiteral("HOVY");
        UiScript script;
        QVERIFY(!show(script, [&](frmOptions *d) {
            QCOMPARE(d->CutOffMinimumDate(), d->dtpCutOff->minimumDate());
            const QDate closed(2024, 3, 4);
            d->SetCutOffMinimumDate(closed);
            const QString refusal = QStringLiteral(
                    "Cannot use the date %1 since it is already closed. To use this date, please "
                    "contact VEZ.");
            // Queued before setDate, because the picker does not have the focus yet and the
            // refusal comes at once, inside that call. The message names the refused date, March
            // 01, and not the minimum it is set back to.
            script.ExpectBox(refusal.arg(QStringLiteral("March 01, 2024")),
                             ui::OKOnly | ui::Exclamation, QStringLiteral("Cut-off Date"),
                             ui::Answer::OK);
            d->dtpCutOff->setDate(QDate(2024, 3, 1));
            QVERIFY(script.Done());
            QCOMPARE(d->dtpCutOff->date(), closed);
            QVERIFY(d->dtpCutOff->hasFocus());

            d->dtpCutOff->setDate(QDate(2024, 3, 4)); // the minimum itself is open
            // The picker has had the focus since the first refusal, so this change counts as
            // typing and the check waits until the focus leaves.
            d->dtpCutOff->setDate(QDate(2024, 2, 29)); // still being typed: no box yet
            QVERIFY(script.Done());
            script.ExpectBox(refusal.arg(QStringLiteral("February 29, 2024")),
                             ui::OKOnly | ui::Exclamation, QStringLiteral("Cut-off Date"),
                             ui::Answer::OK);
            // Moving the focus away ends the typing and raises the box. The picker then goes back
            // to March 4 and takes the focus again, so mskSuffix does not keep it.
            d->mskSuffix->setFocus();
            QVERIFY(script.Done());
            QCOMPARE(d->dtpCutOff->date(), closed);
            QVERIFY(d->dtpCutOff->hasFocus());
            cancel(script, d);
        }));
        QVERIFY(script.Done());
    }

    // The entry chosen is the latest one that has begun at the pinned hour. At 15 the shift
    // starting at 14 has begun, which is index 1.
    void defaultShift_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("index");
        QTest::newRow("15: the one beginning at 14") << 15 << 1;
        // At 3 no shift of the day has begun, so the last entry is taken, the one that runs over
        // from the evening before.
        QTest::newRow("3: none has begun, the last") << 3 << 2;
        QTest::newRow("6: the first at its hour") << 6 << 0;
        QTest::newRow("23: the last") << 23 << 2;
    }

    void defaultShift()
    {
        QFETCH(int, hour);
        QFETCH(int, index);
        // The terminal's shift does not choose the entry.
        sql(QStringLiteral("update billing..tbCashReceiptTerminal set Shift = '1'"));
        // Replaces the time pinned by init and has to come before the dialog opens, since the
        // entry is chosen on opening.
        db::ServerClock::Pin(QDateTime(QDate(2024, 3, 5), QTime(hour, 10)));
        UiScript script;
        show(script, [&](frmOptions *d) {
            QCOMPARE(d->cmbShift->count(), 3);
            QCOMPARE(d->cmbShift->currentIndex(), index);
            cancel(script, d);
        });
    }

    void emptyShiftTableCannotProceed()
    {
        // With no rows the list is empty and its index is -1, so there is no shift that Proceed
        // could store. The refusal follows the shift question, and Cancel still works.
        sql(QStringLiteral("delete from billing..tbCashShift"));
        UiScript script;
        QVERIFY(!show(script, [&](frmOptions *d) {
            QCOMPARE(d->cmbShift->currentIndex(), -1);
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            script.ExpectBox(QStringLiteral("No shifts are set up. Please contact IT Department."),
                             ui::OKOnly | ui::Exclamation, QStringLiteral("Input Error!"),
                             ui::Answer::OK);
            Press(d, QStringLiteral("cmdOR(1)"));
            QVERIFY(d->isVisible());
            cancel(script, d);
        }));
        QVERIFY(script.Done());
    }

    // The collection date is the server date of start-up; four clients may change it.
    void collectionDate_data()
    {
        // The client name is compared with its case, so "hovy" is treated like any other client
        // and the picker stays locked.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("HOVY") << "HOVY" << true;
        QTest::newRow("FURDIL") << "FURDIL" << true;
        QTest::newRow("other") << "DEMO" << false;
        QTest::newRow("case matters") << "hovy" << false;
    }

    void collectionDate()
    {
        QFETCH(QString, client);
        QFETCH(bool, enabled);
        State().ClientName = client;
        // The state says March 1 while the pinned clock stays on March 5, so a date taken from the
        // clock would fail the checks below.
        State().ServerDate = QStringLiteral("3/1/2024 9:00:00 AM");
        UiScript script;
        QVERIFY(show(script, [&](frmOptions *d) {
            QCOMPARE(d->dtpCutOff->date(), QDate(2024, 3, 1));
            QCOMPARE(d->dtpCutOff->isEnabled(), enabled);
            if (enabled)
                d->dtpCutOff->setDate(QDate(2024, 2, 28));
            proceed(script, d);
        }));
        // Moving the collection date to February 28 changes the cut-off and the report date only.
        // The remittance date still follows the server date, March 1 plus one day.
        const QDate expected = enabled ? QDate(2024, 2, 28) : QDate(2024, 3, 1);
        QCOMPARE(State().CutOffDate, db::GeneralDateText(expected));
        QCOMPARE(row(QStringLiteral("select ReportDate from billing..tbCashPrincipalOR where "
                                    "PrincipalOR = ''"))
                         .Fields("ReportDate")
                         .AsDate()
                         .date(),
                 expected);
        // No principal receipt row: remitted the day after the server date.
        QCOMPARE(State().RemittanceDate, QStringLiteral("3/2/2024"));
    }

    void principalReceiptRow()
    {
        // The terminal names P-100 as its principal receipt but has shift 1, while the receipt's
        // own row has shift 3. The two differ so that the test shows which one wins on opening.
        sql(QStringLiteral(
                "update billing..tbCashReceiptTerminal set PrinORNumber = 'P-100', Shift = '1'"));
        sql(QStringLiteral("insert into billing..tbCashPrincipalOR (PrincipalOR, ReportDate, "
                           "UserID, RemitDate, Shift) "
                           "values ('P-100', ?, '0002', NULL, '3')"),
            {QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
        UiScript script;
        // With RemitDate NULL the remittance date comes from the report date: February 1 plus one
        // day is February 2.
        QVERIFY(show(script, [&](frmOptions *d) {
            // Its report date plus one day, and its shift on opening.
            QCOMPARE(d->dtpRemittance->date(), QDate(2024, 2, 2));
            QCOMPARE(State().Shift, QStringLiteral("3"));
            proceed(script, d);
        }));
        QCOMPARE(State().PrincipalOR, QStringLiteral("P-100"));
        db::Recordset p = row(QStringLiteral(
                "select * from billing..tbCashPrincipalOR where PrincipalOR = 'P-100'"));
        // Proceed rewrites the same row: user 0002 becomes 0001, the report date becomes March 5
        // and shift 3 becomes 2, the one chosen by the clock. The remittance date is the one the
        // picker showed.
        QCOMPARE(p.RecordCount(), 1);
        QCOMPARE(p.Text(QStringLiteral("UserID")), QStringLiteral("0001"));
        QCOMPARE(p.Fields(QStringLiteral("ReportDate")).AsDate().date(), QDate(2024, 3, 5));
        QCOMPARE(p.Fields(QStringLiteral("RemitDate")).AsDate().date(), QDate(2024, 2, 2));
        QCOMPARE(p.Text(QStringLiteral("Shift")), QStringLiteral("2"));
    }

    // A failed write: the series update is rolled back, the state is as before and the
    // dialog stays open.
    void failedSaveChangesNothing()
    {
        // A value that is neither the stored 1001 nor the typed 2000, so the check at the end can
        // tell an untouched state from either of them.
        State().NextORNumber = QStringLiteral("55");
        UiScript script;
        QVERIFY(!show(script, [&](frmOptions *d) {
            {
                // The table is dropped only now because opening the dialog still reads from it.
                // The second connection lives in its own block and is closed before the dialog
                // goes on. The cast is to a reference, so a backend of another kind would throw.
                db::Connection admin;
                admin.Open(m_cs);
                dynamic_cast<db::SqliteBackend &>(*admin.backend())
                        .runNative(QStringLiteral("DROP TABLE billing.tbCashPrincipalOR"));
            }
            // The error the dialog meets, as the connection reports it.
            QString expected;
            // Provokes the failure on the test's own connection to learn its text, so that the
            // expected message does not depend on the database's wording. If nothing is thrown,
            // `expected` stays empty and the check below stops the lambda.
            try {
                m_conn->Execute(QStringLiteral("select PrincipalOR from billing..tbCashPrincipalOR "
                                               "where PrincipalOR = ?"),
                                {QString()});
            } catch (const db::DbError &e) {
                expected = CommandGuard::ErrorText(
                        QStringLiteral("The cashier settings could not be saved."), e);
            }
            QVERIFY(!expected.isEmpty());
            Type(d, QStringLiteral("mskORNumber"), QStringLiteral("2000"));
            script.ExpectBox(ShiftQuestion, ui::Answer::Yes);
            script.ExpectBox(SeriesQuestion, ui::Answer::Yes);
            script.ExpectBox(expected, ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                             ui::Answer::OK);
            Press(d, QStringLiteral("cmdOR(1)"));
            QVERIFY(d->isVisible());
            cancel(script, d);
        }));
        QCOMPARE(State().NextORNumber, QStringLiteral("55"));
        // No transaction may stay open after the failure, and the terminal still has 1001 although
        // 2000 was typed and confirmed.
        QVERIFY(!m_conn->InTransaction());
        QCOMPARE(row(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal"))
                         .Text("ORNumber"),
                 QStringLiteral("1001"));
    }

    // The receipt stored as OR0000042A is found from "OR42" and from "0000042" alike, so prefix
    // and leading zeros do not matter. The suffix comes from the state: with B the number 42 is
    // free, because only 42 with A is taken.
    void isReceiptNumberFree()
    {
        sql(QStringLiteral("insert into billing..tbCashORMaster (RefNum, UserID) values "
                           "('OR0000042A', '0002')"));
        State().ORSuffix = QStringLiteral("A");
        frmOptions d;
        QVERIFY(!d.IsReceiptNumberFree(QStringLiteral("OR42")));
        QVERIFY(!d.IsReceiptNumberFree(QStringLiteral("0000042")));
        QVERIFY(d.IsReceiptNumberFree(QStringLiteral("43")));
        State().ORSuffix = QStringLiteral("B");
        QVERIFY(d.IsReceiptNumberFree(QStringLiteral("42")));
    }

    // The start-up on the demo data runs the real dialog and goes on after Proceed.
    void startUpRunsTheDialog()
    {
        // init has already signed a cashier in. This removes the sign-in so that the start-up has
        // to go through the login dialog.
        ResetState();
        const QString ini = m_dir->filePath(QStringLiteral("cashier.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nDemo=true\n")
                        .arg(m_dir->path())
                        .toUtf8());
        {
            // The scrambler's values of the demo data, as `make run` writes them.
            QFile security(server::DemoSecurityFile());
            QVERIFY(security.open(QIODevice::ReadOnly));
            f.write(security.readAll());
        }
        f.close();
        qputenv("CASHIER_INI", ini.toUtf8());
        // User settings go to a file in the temporary folder, so the test does not read or change
        // those of the person running it.
        settings::UseUserSettingsFile(m_dir->filePath(QStringLiteral("user.ini")));
        // The table holds the scrambled form while the login below types the plain word, so the
        // demo user's password is replaced by the scrambled text of that same word.
        const auto scrambled = modEncryption::ScramblePassword(QStringLiteral("cashier"));
        QVERIFY(scrambled);
        sql(QStringLiteral(
                    "update PASSWORD..tbPasswordMain set Password = ? where EmployeeID = '0001'"),
            {*scrambled});
        // The real screens are replaced by plain widgets that only note their name. Both data
        // entry screens are registered, so the check on `opened` shows which of the two the
        // start-up picks.
        ScreenRegistry::Instance().Clear();
        QStringList opened;
        for (const char *name : {"frmDataEntry", "frmDataEntryNew"}) {
            const QString screen = QLatin1String(name);
            // `screen` is captured by value because it ends with each pass of the loop, while
            // `opened` is shared by reference and lives until the test ends.
            ScreenRegistry::Instance().Register(screen, [&opened, screen](QWidget *) {
                opened << screen;
                auto *w = new QWidget;
                w->setObjectName(screen);
                return w;
            });
        }
        int ended = -1;
        // A request to end the program would otherwise go to the hook's normal action; here it
        // only sets a local variable.
        frmMainCashier::EndProcess = [&ended](int code) { ended = code; };

        UiScript script;
        // Both dialogs are queued before Load, which runs them one after the other and returns
        // when the start-up is through.
        script.ExpectDialog(QStringLiteral("frmLogin"), [](QWidget *dialog) {
            Type(dialog, QStringLiteral("txtEmployeeID"), QStringLiteral("0001"));
            Type(dialog, QStringLiteral("txtPassword"), QStringLiteral("cashier"));
            Press(dialog, QStringLiteral("cmdOK"));
        });
        script.ExpectDialog(QStringLiteral("frmOptions"), [&script](QWidget *d) {
            QCOMPARE(text(d, "mskORNumber"), QStringLiteral("1001"));
            proceed(script, d);
        });
        {
            frmMainCashier w;
            QVERIFY(w.Load());
            QVERIFY(script.Done());
            // Exactly one screen was opened, after the settings had been accepted.
            QCOMPARE(opened, QStringList {QStringLiteral("frmDataEntry")});
            QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
            QCOMPARE(State().ShiftName, QStringLiteral("02:00 PM - 10:00 PM"));
            w.hide();
        }
        ScreenRegistry::Instance().Clear();
        // The hook is static and still refers to the local `ended`, so it gets an empty function
        // before that variable goes out of scope.
        frmMainCashier::EndProcess = [](int) {};
        qunsetenv("CASHIER_INI");
    }
};

// Creates the QApplication that the widgets need and runs the private slots, pairing each test
// with the slot of the same name ending in _data. The moc file is included below because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_options)
#include "tst_options.moc"
