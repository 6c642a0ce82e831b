// The over-deposit refund on the demo database: the receipt number, the payment code, the
// patient and doctor look-ups, the amount checks, the buttons and the save.
#include "../support/SearchComponents.h"
#include "../support/SignedInFixture.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmRefund.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SearchComponents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Lets a fault kind travel in a QVariant, which the "kind" column of
// aFailedWriteLeavesNothing_data() and its QFETCH rely on. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(db::testing::FaultKind)

using ui::testing::UiScript;

namespace {

// Shared by the refund and the fees. A tax that is not a number has its own wording, in
// amountChecks_data().
const QString NotANumber = QStringLiteral("Amount entered is not a valid number.");
const QString NotPositive = QStringLiteral("Amount must not be equal or less than zero.");
// Only the start of the box's text: the description of the database error follows it, so it is
// matched as a prefix.
const QString NotSaved = QStringLiteral("The over-deposit refund was not saved.\nError");

} // namespace

// The connection in fx is opened once and shared by the slots, so each slot that saves uses
// receipt numbers of its own. Qt Test runs the slots in the order they are declared:
// admissionNumber() expects a balance of -9,500.00 for patient 1006 and stands before the slots
// that store refunds against that patient. Keep that order when adding a test that saves.
class tst_OverDepositRefund : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen. Call it only after init() has filled the run-time state, because
    // the constructor already copies the cashier, date and shift into the header.
    std::unique_ptr<frmRefund> open()
    {
        auto screen = std::make_unique<frmRefund>();
        screen->show();
        // Keyboard focus needs an active window, and most checks here read the focus. QVERIFY
        // returns without a value and so cannot be used in this function; a screen that stays
        // inactive only warns here and then shows up as failed focus checks.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the screen did not become active");
        return screen;
    }

    // Tab out of the field, entered from the patient name, which checks nothing.
    static void leave(frmRefund &screen, QWidget *field)
    {
        // A field that already has the focus must keep it: moving to the patient name first would
        // count as leaving the field and could run its check before the Tab does.
        if (!field->hasFocus()) {
            screen.txtPatientName->setFocus();
            field->setFocus();
        }
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Puts texts straight into row i, counted from 0. No focus moves, so neither the doctor
    // look-up nor the amount checks run and the doctor's name stays empty.
    static void fillRow(frmRefund &screen, int i, const QString &doctor, const QString &amount,
                        const QString &tax)
    {
        screen.txtItemCode[i]->setText(doctor);
        screen.txtPFAmount[i]->setText(amount);
        screen.txtWTax[i]->setText(tax);
    }

    // A refund ready to save, its total computed as leaving the last amount does.
    static void fill(frmRefund &screen, const QString &number, const QString &idNum,
                     const QString &refund, const QString &rows)
    {
        // Set without leaving the field, so no prefix is added and no check for a used number
        // runs. Callers pass the full number, such as OR0007000A.
        screen.txtRefNum->setText(number);
        // Entry 0 is IN PATIENT BILL. It goes before the patient number because choosing a code
        // empties that box, as paymentCodeByLetter() shows.
        screen.cboPaymentCode->setCurrentIndex(0);
        screen.txtIDNum->setText(idNum);
        screen.txtPatientName->setText(QStringLiteral("DEL PILAR, MARIO"));
        screen.txtGrossAmount->setText(refund);
        // "row:doctor:amount:tax" separated by ";"
        for (const QString &row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Empty parts are kept here, so "4::500:0" gives row 4, no doctor, amount 500 and tax
            // 0. All four parts must be present, since f[3] is read unconditionally.
            const QStringList f = row.split(QLatin1Char(':'));
            fillRow(screen, f[0].toInt(), f[1], f[2], f[3]);
        }
        // Through the last row's amount and tax on to a button, which checks nothing.
        const int last = frmRefund::FeeRows - 1;
        // An empty tax is refused and would hold the focus in its box, so the last row gets a 0
        // before it is tabbed through. Its amount can stay empty, which is accepted.
        screen.txtWTax[last]->setText(QStringLiteral("0"));
        // Leaving any one amount adds up all the rows, so passing through the last one is enough
        // to fill in the total.
        leave(screen, screen.txtPFAmount[last]);
        QTest::keyClick(screen.txtWTax[last], Qt::Key_Tab);
        // Ends on a field without a check, so that a button pressed next does not set one off.
        screen.txtPatientName->setFocus();
    }

    // Gives the first column of the first row as a number, the params taking the places of the
    // question marks in order. Meant for count(*) queries, which return a row even when nothing
    // matches.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return fx.connection->OpenRecordset(sql, params).Fields(0).Value().toInt();
    }

    // Adds up the rows a receipt number has in the three tables. A refund without fees gives 1
    // header + 1 line + 1 bill credit = 3, and a refund with one fee gives 1 + 2 + 2 = 5. Zero
    // proves that none of the tables kept anything.
    int stored(const QString &number)
    {
        return count(QStringLiteral(
                             "SELECT count(*) FROM billing..tbCashORMaster WHERE RefNum = ?"),
                     {number})
                + count(QStringLiteral("SELECT count(*) FROM billing..tbCashPaymentDetail WHERE "
                                       "RefNum = ?"),
                        {number})
                + count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill WHERE "
                                       "RefNum = ?"),
                        {number});
    }

private slots:
    void initTestCase() { fx.Open(true); }

    // Runs before every slot and again before every data row, so a test may change the run-time
    // state freely. The values set here come back in the screen's header and in the saved calls,
    // which is why the expected lists repeat them.
    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        UseSearchComponents(fx.connection);
        RuntimeState &st = State();
        st.CashierName = QStringLiteral("Maria S. Reyes");
        // A fixed date in month/day/year form. It is shown as the collection date and saved with
        // the refund, so the results do not depend on the day of the run.
        st.CutOffDate = QStringLiteral("12/21/2026");
        st.Shift = QStringLiteral("1");
        st.ShiftName = QStringLiteral("MORNING");
        st.Batch = QStringLiteral("2");
        st.PrincipalOR = QStringLiteral("OR0000001A");
    }

    // Qt Test calls this after a failed test too, so a test that stops halfway does not pass its
    // state on to the next one.
    void cleanup()
    {
        // A fault still armed would make the writes of later tests fail.
        db::testing::WriteFault::Disarm();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // First looks at a screen that is built but never shown, then opens another one by name
    // through the registry as a modal dialog.
    void opensModallyFromTheRuntimeState()
    {
        {
            frmRefund screen;
            QCOMPARE(ui::BackColor(screen.txtRefNum), ui::Color(0x00C0FFFF));
            QCOMPARE(screen.txtRefNum->palette().color(QPalette::Text), ui::Color(0x000000FF));
            QCOMPARE(screen.txtRefNum->maxLength(), 15);
            QCOMPARE(screen.txtCollector->text(), QStringLiteral("Maria S. Reyes"));
            QCOMPARE(screen.txtCollectionDate->text(), QStringLiteral("12/21/2026"));
            QCOMPARE(screen.txtShift->text(), QStringLiteral("MORNING"));
            QVERIFY(screen.optBatch2->isChecked() && !screen.optBatch1->isChecked());
            // No payment code is chosen beforehand; the user has to pick one.
            QCOMPARE(screen.cboPaymentCode->currentIndex(), -1);
            // Tab visits the header's four entries, then each row's code, amount and tax.
            QStringList order;
            // The focus chain is a ring, so the walk starts at the receipt number and ends when it
            // comes back to it.
            QWidget *w = screen.txtRefNum;
            do {
                // isVisibleTo() asks whether the widget would appear if the screen were shown.
                // This screen is not shown, so isVisible() would be false for all of them and the
                // list would stay empty.
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&screen))
                    order << w->objectName();
                w = w->nextInFocusChain();
            } while (w != screen.txtRefNum);
            QCOMPARE(order.mid(0, 7),
                     QStringList({"txtRefNum", "cboPaymentCode", "txtIDNum", "txtGrossAmount",
                                  "txtItemCode(0)", "txtPFAmount(0)", "txtWTax(0)"}));
            // Four header entries and 14 rows of three boxes come first, so the last row starts at
            // 4 + 14 * 3 = 46.
            QCOMPARE(order.mid(46),
                     QStringList({"txtItemCode(14)", "txtPFAmount(14)", "txtWTax(14)",
                                  "cmdSaveExit", "cmdSaveNext", "cmdCancel", "cmdExit"}));
            // 4 header entries + 15 rows * 3 boxes + 4 buttons = 53. A new field that takes Tab
            // changes this number and perhaps the 46 above.
            QCOMPARE(order.size(), 53);
        }
        RegisterRefundsScreens();
        UiScript script;
        // Has to be set up before ShowModal(), which does not return until the dialog closes; the
        // checks run while it is open.
        script.ExpectDialog(QStringLiteral("frmRefund"), [](QWidget *d) {
            auto *screen = static_cast<frmRefund *>(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Over Deposit Refund"));
            QCOMPARE(QApplication::focusWidget(), screen->txtRefNum);
            QCOMPARE(ui::BackColor(screen->txtRefNum), ui::Color(ui::FocusBackColor));
            // A plain QDialog closes on Escape, so this shows that the screen overrides that.
            QTest::keyClick(screen->txtRefNum, Qt::Key_Escape);
            QVERIFY(d->isVisible()); // no Escape binding
            // Back into the number: the caret at the end, nothing selected.
            screen->txtRefNum->setText(QStringLiteral("OR12"));
            screen->txtPatientName->setFocus();
            // A line edit entered by Tab normally selects its whole text, so the Tab reason is
            // given on purpose.
            screen->txtRefNum->setFocus(Qt::TabFocusReason);
            // "OR12" has four characters, so 4 is the end. The check is retried because the caret
            // may settle only after the focus event.
            QTRY_COMPARE(screen->txtRefNum->cursorPosition(), 4);
            QTRY_VERIFY(!screen->txtRefNum->hasSelectedText());
            d->close(); // the close box
        });
        QVERIFY(ScreenRegistry::Instance().ShowModal(QStringLiteral("frmRefund"), nullptr));
        // Without this, a dialog that never reached the checks above would pass unnoticed.
        QVERIFY(script.Done());
    }

    // Enter moves on as Tab does, on a button too; apostrophes are dropped, letters upper case.
    void keys()
    {
        auto screen = open();
        screen->txtPatientName->setFocus();
        // The rule works on typed keys. Text put in with setText() keeps its apostrophe, which
        // aFailedWriteLeavesNothing() makes use of.
        QTest::keyClicks(screen->txtPatientName, QStringLiteral("o'neil, ann"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("ONEIL, ANN"));
        screen->txtGrossAmount->setFocus();
        // The amount must be valid, or the check on leaving would keep the focus here and Enter
        // could not move on.
        QTest::keyClicks(screen->txtGrossAmount, QStringLiteral("500"));
        QTest::keyClick(screen->txtGrossAmount, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtItemCode[0]);
        // Starts again on a new screen; the first one is destroyed when the pointer is replaced.
        screen = open();
        screen->cmdSaveExit->setFocus();
        QTest::keyClick(screen->cmdSaveExit, Qt::Key_Return);
        // Enter went on to the next button instead of pressing this one, so nothing was saved and
        // the screen is still open below.
        QTRY_COMPARE(QApplication::focusWidget(), screen->cmdSaveNext);
        QVERIFY(screen->isVisible());
    }

    void receiptNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number");
        // True when the number is refused: a box names it and the focus stays in the field.
        QTest::addColumn<bool>("used");
        // A number typed without letters in front gets OR; one that starts with PR or OR stays as
        // typed.
        QTest::newRow("digits") << "1234567"
                                << "OR1234567" << false;
        QTest::newRow("temporary") << "PR0000123A"
                                   << "PR0000123A" << false;
        QTest::newRow("official") << "OR0001234A"
                                  << "OR0001234A" << false;
        // An empty entry becomes the bare prefix and is still let through.
        QTest::newRow("empty") << ""
                               << "OR" << false;
        // Cancelling a receipt does not free its number.
        QTest::newRow("cancelled receipt") << "OR0000998A"
                                           << "OR0000998A" << true;
        // The prefix is added before the look-up: 0000999A is found as OR0000999A, and the box
        // shows the completed number.
        QTest::newRow("issued receipt") << "0000999A"
                                        << "OR0000999A" << true;
    }

    void receiptNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QFETCH(bool, used);
        auto screen = open();
        screen->txtRefNum->setText(typed);
        // The box comes up while Tab is being handled, so the expectation has to be in place
        // before leave().
        UiScript script;
        if (used)
            script.ExpectBox(number + QStringLiteral(" was already used."), ui::Information,
                             settings::ApplicationTitle(), ui::Answer::OK);
        leave(*screen, screen->txtRefNum);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtRefNum->text(), number);
        // The cast gives both branches a common type; a line edit pointer and a combo box pointer
        // have none of their own.
        QCOMPARE(QApplication::focusWidget(),
                 used ? static_cast<QWidget *>(screen->txtRefNum) : screen->cboPaymentCode);
    }

    // One small and one capital letter, as either case must find its entry.
    void paymentCodeByLetter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::newRow("o") << "o"
                           << "OPD BILL";
        QTest::newRow("I") << "I"
                           << "IN PATIENT BILL";
    }

    void paymentCodeByLetter()
    {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        auto screen = open();
        // Disabled and holding an old number, so that the checks below prove that choosing a code
        // both enables and empties the box.
        screen->txtIDNum->setEnabled(false);
        screen->txtIDNum->setText(QStringLiteral("OLD"));
        screen->txtPatientName->setFocus();
        screen->cboPaymentCode->setFocus();
        // Nothing chosen: the list cannot be left.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->cboPaymentCode);
        QTest::keyClicks(screen->cboPaymentCode, key);
        QCOMPARE(screen->cboPaymentCode->currentText(), entry);
        // The run-time state keeps just the entry's first letter: OPD BILL gives O, IN PATIENT
        // BILL gives I.
        QCOMPARE(State().SelectedPaymentCode, entry.left(1));
        QVERIFY(screen->txtIDNum->isEnabled() && screen->txtIDNum->text().isEmpty());
        // Choosing by letter moves on by itself; no Tab is sent after the key.
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtIDNum);
    }

    void admissionNumber_data()
    {
        QTest::addColumn<int>("code"); // the payment code's entry; -1 none
        QTest::addColumn<QString>("typed");
        // False when the number leads to the pick list and the list is cancelled.
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bill");
        // A negative bill means that the deposit is larger than the charges, the case this screen
        // refunds.
        QTest::newRow("in-patient over his deposit") << 0 << "1006" << true << "1006"
                                                     << "DEL PILAR, MARIO"
                                                     << "-9,500.00";
        QTest::newRow("out-patient") << 1 << "O2001" << true << "O2001"
                                     << "FLORES, GRACE"
                                     << "850.00";
        // Cancelling keeps the typed text, shows a bill of 0.00 and leaves the focus in the field.
        QTest::newRow("look-up cancelled") << 0 << "ZZZ" << false << "ZZZ"
                                           << ""
                                           << "0.00";
        // The bill is found and the focus moves on even without a payment code, but the patient's
        // name stays empty.
        QTest::newRow("no payment code") << -1 << "1006" << true << "1006"
                                         << ""
                                         << "-9,500.00";
    }

    void admissionNumber()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        QFETCH(bool, picked);
        QFETCH(QString, idNum);
        QFETCH(QString, name);
        QFETCH(QString, bill);
        auto screen = open();
        // Before the number, since choosing a code empties that field.
        screen->cboPaymentCode->setCurrentIndex(code);
        screen->txtIDNum->setText(typed);
        UiScript script;
        // ZZZ matches no patient, so the pick list opens during leave(); its cancelling has to be
        // queued beforehand.
        if (!picked)
            CancelNextPickList(script);
        leave(*screen, screen->txtIDNum);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtIDNum->text(), idNum);
        QCOMPARE(screen->txtPatientName->text(), name);
        QCOMPARE(screen->txtTotalHospbill->text(), bill);
        QTRY_COMPARE(QApplication::focusWidget(),
                     picked ? static_cast<QWidget *>(screen->txtGrossAmount) : screen->txtIDNum);
    }

    // Covers a code that is found, one that is not, and an empty one.
    void doctorOfARow()
    {
        auto screen = open();
        // Each row's tax is its own doctor's rate.
        const struct
        {
            // Rows 0, 2 and 5 are not next to each other, so a result written to the wrong row
            // shows up.
            int row;
            const char *code, *name, *tax;
        } doctors[] = {{0, "D001", "DR. Aquino, Ramon", "10"},
                       {2, "d003", "DR. Castillo, Miguel", "15"},
                       {5, "D004", "DR. Dela Rosa, Teresa", "0"}};
        for (const auto &d : doctors) {
            screen->txtItemCode[d.row]->setText(QLatin1String(d.code));
            leave(*screen, screen->txtItemCode[d.row]);
            QCOMPARE(screen->txtItemCode[d.row]->text(), QString::fromLatin1(d.code).toUpper());
            QCOMPARE(screen->txtItemName[d.row]->text(), QLatin1String(d.name));
            QCOMPARE(screen->txtWTax[d.row]->text(), QLatin1String(d.tax));
            QCOMPARE(QApplication::focusWidget(), screen->txtPFAmount[d.row]);
        }
        UiScript script;
        // Not found: the focus stays. Empty: the list opens, and nothing picked is fine.
        CancelNextPickList(script);
        // Order matters in the script: the unknown code first opens the pick list, and only its
        // cancelling brings up this box.
        script.ExpectBox(QStringLiteral("Invalid Code"), ui::OKOnly, settings::ApplicationTitle(),
                         ui::Answer::OK);
        screen->txtItemCode[1]->setText(QStringLiteral("NOSUCH"));
        leave(*screen, screen->txtItemCode[1]);
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtItemCode[1]);
        CancelNextPickList(script);
        screen->txtItemCode[1]->clear();
        // The refused code left the focus in this box, so Tab is sent directly.
        QTest::keyClick(screen->txtItemCode[1], Qt::Key_Tab);
        QVERIFY(script.Done());
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtPFAmount[1]);
        // Without a doctor there is no rate, and the tax stays empty rather than becoming 0.
        QVERIFY(screen->txtWTax[1]->text().isEmpty());
    }

    void amountChecks_data()
    {
        QTest::addColumn<QString>("field"); // "refund", "fee" or "tax"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The box's icon: the exclamation mark for text that is not a number, 0 for an amount that
        // is zero or less.
        QTest::addColumn<int>("style");
        const int warning = ui::Exclamation;
        const QString tax = QStringLiteral("Tax entered is not a valid number.");
        QTest::newRow("refund empty") << "refund"
                                      << "" << NotANumber << warning;
        QTest::newRow("refund text") << "refund"
                                     << "abc" << NotANumber << warning;
        QTest::newRow("refund zero") << "refund"
                                     << "0" << NotPositive << 0;
        QTest::newRow("refund negative") << "refund"
                                         << "-5" << NotPositive << 0;
        QTest::newRow("refund") << "refund"
                                << "12.5"
                                << "" << 0;
        // Unlike the refund, a fee may be left empty, as most rows of a refund are.
        QTest::newRow("fee empty") << "fee"
                                   << ""
                                   << "" << 0;
        QTest::newRow("fee text") << "fee"
                                  << "abc" << NotANumber << warning;
        QTest::newRow("fee zero") << "fee"
                                  << "0" << NotPositive << 0;
        QTest::newRow("fee negative") << "fee"
                                      << "-5" << NotPositive << 0;
        QTest::newRow("fee") << "fee"
                             << "12.5"
                             << "" << 0;
        // An empty tax is refused although an empty fee is not, so a test that tabs through a tax
        // box has to fill it first.
        QTest::newRow("tax empty") << "tax"
                                   << "" << tax << warning;
        QTest::newRow("tax text") << "tax"
                                  << "abc" << tax << warning;
        QTest::newRow("tax zero") << "tax"
                                  << "0"
                                  << "" << 0;
        // The tax is only checked for being a number, not for its sign.
        QTest::newRow("tax negative") << "tax"
                                      << "-5"
                                      << "" << 0;
        QTest::newRow("tax") << "tax"
                             << "12.5"
                             << "" << 0;
    }

    void amountChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, style);
        auto screen = open();
        // Row 3 serves for the fee and tax boxes of all the rows.
        QLineEdit *box = field == QLatin1String("refund") ? screen->txtGrossAmount
                : field == QLatin1String("fee")           ? screen->txtPFAmount[3]
                                                          : screen->txtWTax[3];
        box->setText(text);
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, style, settings::ApplicationTitle(), ui::Answer::OK);
        leave(*screen, box);
        QVERIFY(script.Done());
        // Holds both ways: a message keeps the focus in the box, and no message lets it go.
        QCOMPARE(QApplication::focusWidget() == box, !message.isEmpty());
    }

    void totalOfTheFees()
    {
        auto screen = open();
        // This amount is never left; it counts because leaving row 2 adds up all the rows.
        screen->txtPFAmount[0]->setText(QStringLiteral("3000"));
        // A thousands comma is understood on entry, while the total is written without one: 3000 +
        // 2,000 gives 5000.
        screen->txtPFAmount[2]->setText(QStringLiteral("2,000"));
        // The first leave() ends in this tax box and the second one starts by moving out of it.
        // Left empty, it would bring up its own message there.
        screen->txtWTax[2]->setText(QStringLiteral("0"));
        leave(*screen, screen->txtPFAmount[2]);
        QCOMPARE(screen->txtPFPayment->text(), QStringLiteral("5000"));
        screen->txtPFAmount[2]->clear();
        leave(*screen, screen->txtPFAmount[2]);
        QCOMPARE(screen->txtPFPayment->text(), QStringLiteral("3000"));
    }

    void buttons()
    {
        auto screen = open();
        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        // Records the procedure calls, to prove that a refused save does not get as far as the
        // database.
        registry.StartRecording();
        {
            UiScript script;
            for (QPushButton *save : {screen->cmdSaveExit, screen->cmdSaveNext}) {
                script.ExpectBox(QStringLiteral("Please input the Total Hospital Refund."),
                                 ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
                // Keeps the amount checks out of it, so the only box is the one from the button.
                screen->txtPatientName->setFocus();
                save->click();
            }
            QVERIFY(script.Done());
        }
        QVERIFY(registry.StopRecording().isEmpty());
        QVERIFY(screen->isVisible());

        // Cancel empties the entry without asking, even from a field that cannot be left;
        // the payment code stays.
        fill(*screen, QStringLiteral("OR0007000A"), QStringLiteral("1006"), QStringLiteral("500"),
             QStringLiteral("0:D001:100:10"));
        // fill() runs no look-ups, so the doctor's name and the bill are put in by hand; otherwise
        // finding them empty after Cancel would prove nothing.
        screen->txtItemName[0]->setText(QStringLiteral("DR. Aquino, Ramon"));
        screen->txtTotalHospbill->setText(QStringLiteral("-9,500.00"));
        // Row 1 has no tax, so leaving this box in the ordinary way would be refused.
        screen->txtWTax[1]->setFocus();
        // A real mouse click, unlike click(), takes the focus as a user's would, which puts the
        // refusing field to the test.
        QTest::mouseClick(screen->cmdCancel, Qt::LeftButton);
        for (QLineEdit *f :
             {screen->txtRefNum, screen->txtIDNum, screen->txtPatientName, screen->txtTotalHospbill,
              screen->txtGrossAmount, screen->txtPFPayment, screen->txtItemCode[0],
              screen->txtItemName[0], screen->txtPFAmount[0], screen->txtWTax[0]})
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("IN PATIENT BILL"));
        QCOMPARE(screen->txtCollector->text(), QStringLiteral("Maria S. Reyes"));
        QCOMPARE(QApplication::focusWidget(), screen->txtRefNum);

        // Save/Exit closes once saved; Exit closes without saving.
        fill(*screen, QStringLiteral("OR0007001A"), QStringLiteral("1006"), QStringLiteral("500"),
             QString());
        screen->cmdSaveExit->click();
        QVERIFY(!screen->isVisible());
        // A save closes the dialog as accepted, which its caller can tell from the result.
        QCOMPARE(screen->result(), int(QDialog::Accepted));
        QCOMPARE(stored(QStringLiteral("OR0007001A")), 3); // header, line, bill credit
        screen = open();
        // An amount not yet saved is left in the screen, so that Exit is seen to close without
        // asking.
        screen->txtGrossAmount->setText(QStringLiteral("500"));
        screen->txtGrossAmount->setFocus();
        QTest::mouseClick(screen->cmdExit, Qt::LeftButton);
        QVERIFY(!screen->isVisible());
    }

    void savesTheHeaderAndItsLines_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("refund");
        QTest::addColumn<QString>("rows");
        // The fees less the refund: rows 1 and 3 give 3000 + 2000 - 10000 = -5000. It turns
        // positive when the fees are the larger part, as in the last row.
        QTest::addColumn<QString>("amount"); // N
        // fill() picks payment code entry 0 for every row, so the O expected for O2001 does not
        // come from that entry.
        QTest::addColumn<QString>("kind"); // T
        // The tax is the row's rate taken from its amount: 3000 at 10 percent gives 300, and 2000
        // at 15 percent also gives 300.
        QTest::addColumn<QStringList>("fees"); // each "PO" line: doctor, amount, tax withheld
        QTest::newRow("rows 1 and 3") << "123456"
                                      << "10000"
                                      << "0:D001:3000:10;2:D003:2000:15"
                                      << "-5000"
                                      << "I" << QStringList {"D001|3000|300", "D003|2000|300"};
        QTest::newRow("no fees") << "123456"
                                 << "10000"
                                 << ""
                                 << "-10000"
                                 << "I" << QStringList();
        // A fee without a doctor still gets its line and counts in the total: 1500 + 500 - 10000 =
        // -8000.
        QTest::newRow("rows 2 and 5, one without doctor")
                << "O2001"
                << "10000"
                << "1:D002:1500:10;4::500:0"
                << "-8000"
                << "O" << QStringList {"D002|1500|150", "|500|0"};
        QTest::newRow("fees above the refund") << "1006"
                                               << "1000"
                                               << "0:D001:3000:10"
                                               << "2000"
                                               << "I" << QStringList {"D001|3000|300"};
    }

    void savesTheHeaderAndItsLines()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, refund);
        QFETCH(QString, rows);
        QFETCH(QString, amount);
        QFETCH(QString, kind);
        QFETCH(QStringList, fees);
        // Made from the row's name, so every row has its own number, and cut to the 15 characters
        // the field takes. The first 13 characters of the names must therefore differ.
        const QString number = QStringLiteral("OR%1").arg(QTest::currentDataTag()).left(15);
        auto screen = open();
        fill(*screen, number, idNum, refund, rows);
        db::ProcedureRegistry &registry = db::ProcedureRegistry::Instance();
        // Started after fill(), so that only the calls of the save itself are counted.
        registry.StartRecording();
        screen->cmdSaveNext->click();
        const QList<db::RecordedCall> calls = registry.StopRecording();

        // One header, one line for the refund and one for each fee, in that order: two fees make
        // four calls.
        QCOMPARE(calls.size(), 2 + fees.size());
        QCOMPARE(calls[0].Name, QStringLiteral("billing..spCash_SaveOR_Master_MOD"));
        // The refund goes out as a negative amount, such as -10000, while the fee lines further
        // down are positive.
        const QString R = QStringLiteral("-") + refund;
        const QString patient = QStringLiteral("DEL PILAR, MARIO");
        // Values 1 to 16, the run-time state's four, 17 to 25 and 27 to 31.
        QCOMPARE(CallTexts(calls[0]),
                 (QStringList {number,
                               "12/21/2026",
                               amount,
                               amount,
                               "",
                               "",
                               "0",
                               "",
                               "0",
                               "0001",
                               idNum,
                               "",
                               patient,
                               kind,
                               "I",
                               "OVER DEPOSIT REFUND",
                               "1",
                               "OR0000001A",
                               "2",
                               "0001",
                               "OVER DEPOSIT REFUND",
                               "DO",
                               "",
                               "",
                               "",
                               "",
                               "0",
                               "0",
                               "0",
                               "0",
                               "",
                               "",
                               "",
                               ""}));
        // The refund's own line, marked C and DO. It carries the whole refund, not the net amount
        // of the header.
        QCOMPARE(calls[1].Name, QStringLiteral("billing..spCash_SavePayment_Discount_MOD"));
        QCOMPARE(
                CallTexts(calls[1]),
                (QStringList {patient, "",           "",     R,    "0001",  "C",   "",     "",  "",
                              "",      "12/21/2026", idNum,  "DO", "",      kind,  number, "",  "",
                              "1.00",  "",           "0.00", "I",  "",      idNum, "N",    "N", "0",
                              "",      "",           "",     "",   "False", ""}));
        // The fee lines follow from the third call on, in the order of the rows.
        for (qsizetype k = 0; k < fees.size(); ++k) {
            const QStringList v = CallTexts(calls[2 + k]);
            const QStringList fee = fees[k].split(QLatin1Char('|'));
            // Only what sets a fee line apart is compared: amount, P instead of C, PO instead of
            // DO, doctor, kind, receipt number and tax withheld.
            QCOMPARE((QStringList {v[3], v[5], v[12], v[13], v[14], v[15], v[26]}),
                     (QStringList {fee[1], "P", "PO", fee[0], kind, number, fee[2]}));
        }
        // Saved and cleared for the next refund; the number is now taken.
        QVERIFY(screen->isVisible() && screen->txtRefNum->text().isEmpty());
        // The same screen is used again, so this also shows that the next refund's number is
        // checked against the one just saved.
        screen->txtRefNum->setText(number);
        UiScript script;
        script.ExpectBox(number + QStringLiteral(" was already used."), ui::Information,
                         settings::ApplicationTitle(), ui::Answer::OK);
        leave(*screen, screen->txtRefNum);
        QVERIFY(script.Done());
    }

    void feesWaitForTheirRefundVouchers()
    {
        auto screen = open();
        fill(*screen, QStringLiteral("OR0006000A"), QStringLiteral("1003"), QStringLiteral("9500"),
             QStringLiteral("0:D001:3000:10;2:D003:2000:15"));
        screen->cmdSaveNext->click();
        const QString today = QStringLiteral("12/21/2026"); // the collection date
        // Reads the fees back through the doctors' report for that one day and patient 1003.
        db::Recordset rs
                = fx.connection
                          ->Execute(db::ProcedureCall(
                                            QStringLiteral("billing..sp_Bill_xDoctorsReport"))
                                            .Text(today)
                                            .Text(today)
                                            .Text(QString())
                                            .Text(QStringLiteral("1003")))
                          .First();
        QStringList listed;
        for (; !rs.Eof(); rs.MoveNext())
            listed << rs.Text("ItemID") + QLatin1Char(' ') + db::PlainText(rs.Number("Amount"));
        // The fees are listed in full, not less the 300 of tax that each row withholds.
        QCOMPARE(listed, (QStringList {"D001 3000", "D003 2000"}));
        // The patient's bill has the refund and the fees against it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing..tbBillDailyBill WHERE "
                                      "IDNum = '1003' AND RevenueID = 'PO' AND RefNum = ?"),
                       {QStringLiteral("OR0006000A")}),
                 2);
    }

    void aFailedWriteLeavesNothing_data()
    {
        // Needs the metatype declared at the top.
        QTest::addColumn<db::testing::FaultKind>("kind");
        QTest::addColumn<QString>("number");
        // Each kind of fault has its own number, because the last run of each row really saves it.
        QTest::newRow("full disk") << db::testing::FaultKind::DiskFull << "OR0008000A";
        QTest::newRow("lost server") << db::testing::FaultKind::LostServer << "OR0008001A";
    }

    // Repeats the same save with one write failing at a time, then once without a fault. A failure
    // must leave no rows and keep the entry on the screen; the last run must store everything.
    void aFailedWriteLeavesNothing()
    {
        QFETCH(db::testing::FaultKind, kind);
        QFETCH(QString, number);
        auto screen = open();
        const QString patient = QStringLiteral("O'NEIL, ANNE");
        db::testing::FaultRunOptions options;
        options.Kind = kind;
        options.Prepare = [&] {
            fill(*screen, number, QStringLiteral("1006"), QStringLiteral("9500"),
                 QStringLiteral("0:D001:3000:10"));
            // Replaces the name from fill(). setText() gets past the rule that drops typed
            // apostrophes, so the name reaches the database with one.
            screen->txtPatientName->setText(patient);
        };
        // A failed check inside a lambda only leaves that lambda, so the helper has to be told to
        // stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        QString shown;
        int run = 0;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // The header, the two lines and the commit fail in turn.
                    UiScript script;
                    // Runs 1 to 4 each meet a fault and expect the box; run 5 has none and must
                    // stay silent.
                    if (++run <= 4)
                        script.ExpectBoxStartingWith(NotSaved, ui::OKOnly | ui::Critical,
                                                     ui::Answer::OK);
                    screen->cmdSaveNext->click();
                    // Copied out because the script ends with this lambda, while the text is
                    // compared in the next one.
                    shown = script.Shown().isEmpty() ? QString() : script.Shown().first().Text;
                },
                [&](const db::testing::FaultRun &run) {
                    if (run.Faulted()) {
                        // Raised is tested before its description is read, and the box must
                        // contain that description.
                        QVERIFY(run.Raised && shown.contains(run.Raised->Description));
                        // Holds even when the last line or the commit is what fails: the rows
                        // written before it are gone as well.
                        QCOMPARE(stored(number), 0);
                        // The entry stays as it was, so the user can try again without typing it
                        // anew.
                        QCOMPARE(screen->txtRefNum->text(), number);
                        QCOMPARE(screen->txtPFAmount[0]->text(), QStringLiteral("3000"));
                        QVERIFY(screen->isVisible());
                    } else {
                        QVERIFY(shown.isEmpty());
                        // Header, two lines and their two bill credits.
                        QCOMPARE(stored(number), 5);
                        // Finds both lines by the exact name, which proves that the apostrophe was
                        // stored unchanged.
                        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM "
                                                      "billing..tbCashPaymentDetail WHERE RefNum "
                                                      "= ? AND PaymentFrom = ?"),
                                       {number, patient}),
                                 2);
                        QVERIFY(screen->txtRefNum->text().isEmpty());
                    }
                },
                options);
        // 1 + 2 + 1 = 4. The two bill credits do not count as writes of their own, and another
        // write in the save would change both this number and the limit of 4 above.
        QCOMPARE(writes, 4); // header, two lines, commit
    }
};

// Supplies main() with the application object the widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_OverDepositRefund)
#include "tst_overdepositrefund.moc"
