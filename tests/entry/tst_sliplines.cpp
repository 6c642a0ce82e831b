// Slips as payment lines on the cash-transaction screen: the line of a loaded slip, the
// slip field's text on leaving it, and the payor's name, on the demo database.
#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmLoyaltyCardRedeem.h"
#include "lookups/frmPF.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "server/procs/receipts.h"
#include "services/clsMain.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// Shown when the slip field's text matches no slip on file. The tests that meet it answer No, and
// EnterChargeSlip then returns false, so this box in a script stands for "the text was treated as
// a slip number and not found".
const QString ManualQuestion = QStringLiteral(
        "Charge Slip not found on computer records. Is this a manual charge slip?");
// The payee that loaded() puts on the current slip. A test that sets the payor field to this same
// name gets no payee question, which is how clientRules avoids scripting one.
const QString Payee = QStringLiteral("TEST, PAYEE");

// The screen under test, and the temporary receipt with its own reading of the slip field.
const QString CashScreen = QStringLiteral("frmDataEntry");
// Unlike the cash screen's name, this one and the manual screen's are opened as they stand, so
// their rows test the same screen again for each screen that initTestCase_data lists.
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

// cboPaymentCode's entries on the cash screen
enum Code { CA = 0, DE = 1, IN = 3, OP = 4, CO = 5, LU = 6 };

QString codeLetters(int code)
{
    // Indexed by the Code enumerators, so the order must match their values. "PA" has no
    // enumerator but has to stay at index 2: without it IN (3) would read "OP", and LU (6) would
    // run past the end of the array.
    static const char *const letters[] = {"CA", "DE", "PA", "IN", "OP", "CO", "LU"};
    return QString::fromLatin1(letters[code]);
}

// Builds the question exactly as the screen words it, brackets included, since the script compares
// the whole text. An empty payor gives "from [] to [...]", the form met on the screens that empty
// the name before the picker opens.
QString changePayee(const QString &from, const QString &to)
{
    return QStringLiteral("Change Payee Name from [") + from + QStringLiteral("] to [") + to
            + QStringLiteral("]?");
}

// The demo bill of an admission, as the line shows it.
QString billOf(const QString &id)
{
    // Runs the application's own bill query and formats it like a grid amount, so the tests hold
    // no figure that depends on the demo data. A missing bill comes back as zero here, so a
    // comparison with it proves little unless the amount is also checked to be other than 0.00.
    return db::DisplayText(db::Currency::FromTextOrZero(MainQueries().GetPatientHospBillOnly(id)));
}

} // namespace

// Each case builds a fresh screen with open(), puts it in a starting state, scripts the boxes and
// dialogs it expects, and then runs one entry point of the screen. The script has to be filled
// before that call because the boxes come up inside it; script.Done() afterwards shows that the
// expected ones were really met.
class tst_sliplines : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The screen of that name (the cash screen's standing for the screen under test) on
    // the payment code, its click run.
    std::unique_ptr<PaymentEntry> open(int code = CA, bool active = false,
                                       const QString &name = CashScreen)
    {
        // The screen registry and the runtime state are set up in init(), so a screen built here
        // starts from known settings. Tests that need another setting change State() before
        // calling open().
        auto screen = MakeEntryScreen(ScreenOrUnderTest(name));
        screen->show();
        // Focus can be checked only in an active window, as QApplication::focusWidget() returns
        // null without one. A null result here therefore means the window did not become active,
        // and callers that pass active = true must check the pointer before using it.
        if (active && !QTest::qWaitForWindowActive(screen.get()))
            return nullptr;
        // Moves the combo box off the wanted entry first, to index 1 for CA (0) and to index 0 for
        // the other codes. A combo box does not signal when its index stays the same, so without
        // this step choosing the entry it already shows could leave the code's own handling unrun.
        screen->cboPaymentCode->setCurrentIndex(code == CA ? 1 : 0);
        SelectPaymentCode(*screen, codeLetters(code));
        return screen;
    }

    // The current-slip state a loader leaves.
    static void loaded(PaymentEntry &screen)
    {
        // The values are chosen to be told apart: the slip is LB1 but its original is LB0, and the
        // amount is 1250 while the cash price is 1250.5. A line that takes the wrong one of a pair
        // then fails its column's check. No patient name is set here, so the test decides whether
        // the payee question comes up.
        screen.CurrentSlipRef = QStringLiteral("LB1");
        screen.CurrentSlipPayeeName = Payee;
        screen.CurrentSlipDescription = QStringLiteral("CBC");
        screen.CurrentSlipAmount = db::Currency::FromDouble(1250);
        screen.CurrentSlipAccountCode = QStringLiteral("4-01-200");
        screen.CurrentSlipIDNum = QStringLiteral("1001");
        screen.CurrentSlipOriginalSlip = QStringLiteral("LB0");
        screen.CurrentSlipCashPrice = db::Currency::FromDouble(1250.5);
        screen.CurrentSlipDiscountName = QStringLiteral("CF SENIOR");
        screen.CurrentSlipDiscountRate = 20;
        screen.CurrentSlipDiscountAmount = 12.5;
    }

    static bool enter(PaymentEntry &screen, const QString &slipText)
    {
        // Sets the text from code and calls the entry routine directly, so the field's key filter
        // and its leave handling are not involved. Tests of typing use QTest::keyClicks instead.
        // The result tells whether the screen accepted the text.
        screen.txtChargeSlip->setText(slipText);
        return screen.EnterChargeSlip();
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // QtTest runs this once, while the rows added by initTestCase_data form a global table: all
    // test functions and their own rows are repeated for each of those screens.
    void initTestCase()
    {
        fx.Open(true);
        // Gives slip ZY1 the revenue ZY, which clientRules needs to tell a slip of that revenue
        // from others. It goes in once and serves the whole run.
        fx.Exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, RevenueID) VALUES "
                               "('ZY1', 'ZY')"));
    }

    void init()
    {
        // Runs before each data row, not just once per function. The settings below must be made
        // again each time because cleanup() resets the runtime state.
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        st.IsAllowChargeSlip = true;
        UseSearchComponents(fx.connection);
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        // QtTest also calls this after a failed case, so a test that stops halfway does not hand
        // its settings or registered screens to the next one.
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The line of a loaded slip ----

    void payeeQuestion_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("discountLocked");
        QTest::addColumn<bool>("result");
        // A payor of "." stands for no name yet: the payee is taken over without a question, and
        // the total discount stays open. Other tests set "." for this reason, to add a line
        // without scripting a box.
        QTest::newRow("\".\"") << "." << -1 << Payee << false << true;
        QTest::newRow("already the payee") << Payee << -1 << Payee << false << true;
        // Yes is the one answer that both changes the name and closes the total discount. No keeps
        // the typed name but still adds the line, whereas Cancel keeps the name and adds nothing,
        // so AddSlipLine returns false.
        QTest::newRow("Yes") << "SANTOS" << int(ui::Answer::Yes) << Payee << true << true;
        QTest::newRow("No") << "SANTOS" << int(ui::Answer::No) << "SANTOS" << false << true;
        QTest::newRow("Cancel") << "SANTOS" << int(ui::Answer::Cancel) << "SANTOS" << false
                                << false;
    }

    void payeeQuestion()
    {
        QFETCH(QString, payor);
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(bool, discountLocked);
        QFETCH(bool, result);
        auto screen = open();
        loaded(*screen);
        // A slip's discount type would open the total discount again (the type's pick).
        screen->CurrentSlipDiscountName.clear();
        screen->txtPatientName->setText(payor);
        // Opened beforehand so that a closed field after the call can only come from the Yes
        // answer.
        screen->txtTotalDiscount->setEnabled(true);
        UiScript script;
        if (answer >= 0)
            script.ExpectBox(changePayee(payor, Payee), ui::YesNoCancel | ui::Question,
                             settings::ApplicationTitle(), ui::Answer(answer));
        QCOMPARE(screen->AddSlipLine(), result);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtPatientName->text(), name);
        QCOMPARE(screen->txtTotalDiscount->isEnabled(), !discountLocked);
        // The four cells are filled together or not at all: after Cancel the marker, reference,
        // amount and number must all still be empty, so that no half-written line remains.
        const FlexGrid *g = screen->grdSlips;
        for (int column : {slip::Marker, slip::Reference, slip::Amount, slip::IDNum})
            QCOMPARE(g->GetText(1, column).isEmpty(), !result);
    }

    void lineColumnsAndFields_data()
    {
        QTest::addColumn<QString>("creditTrans");
        QTest::addColumn<QString>("discountName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("discountType"); // the class list's pick (the empty entry
                                                   // for no name)
        QTest::newRow("a slip of its own") << "N"
                                           << "CF SENIOR"
                                           << "CBC LB1"
                                           << "CF";
        // A credit slip is described by its original slip rather than its own number: with "Y" the
        // text is "CBC" plus LB0, with "N" it is "CBC" plus LB1. The reference column keeps LB1 in
        // both cases.
        QTest::newRow("a credit slip") << "Y"
                                       << "CF SENIOR"
                                       << "CBC LB0"
                                       << "CF";
        // Without a discount name the class list must end on its empty entry. The test picks "SD"
        // before adding the line, so a discount type left over from an earlier line would show up
        // here.
        QTest::newRow("no discount name") << "N"
                                          << ""
                                          << "CBC LB1"
                                          << "";
    }

    void lineColumnsAndFields()
    {
        QFETCH(QString, creditTrans);
        QFETCH(QString, discountName);
        QFETCH(QString, description);
        QFETCH(QString, discountType);
        auto screen = open();
        loaded(*screen);
        screen->CurrentSlipCreditTrans = creditTrans;
        screen->CurrentSlipDiscountName = discountName;
        screen->txtPatientName->setText(QStringLiteral("."));
        screen->SelectDiscountType(QStringLiteral("SD"));
        // This field and the transaction code are opened first because a loaded slip's line has to
        // close them; the checks at the end would prove nothing on fields that were closed from
        // the start.
        screen->txtGrossAmount->setEnabled(true);
        screen->txtTransCode->setEnabled(true);
        QVERIFY(screen->AddSlipLine());
        const FlexGrid *g = screen->grdSlips;
        const auto cell = [g](int column) { return g->GetText(1, column); };
        QCOMPARE(cell(slip::Marker), QStringLiteral("*"));
        QCOMPARE(cell(slip::Reference), QStringLiteral("LB1"));
        QCOMPARE(cell(slip::Description), description);
        QCOMPARE(cell(slip::Amount), QStringLiteral("1,250.00"));
        QCOMPARE(cell(slip::Code), QString());
        QCOMPARE(cell(slip::AccountCode), QStringLiteral("4-01-200"));
        QCOMPARE(cell(slip::IDNum), QStringLiteral("1001"));
        QCOMPARE(cell(slip::CreditTrans), creditTrans);
        QCOMPARE(cell(slip::OriginalSlip), QStringLiteral("LB0"));
        // The cash price is stored as plain number text, "1250.5", unlike the amount, which is
        // stored as displayed, "1,250.00". Code that reads the two columns back has to expect both
        // forms.
        QCOMPARE(cell(slip::CashPrice), QStringLiteral("1250.5"));
        QCOMPARE(cell(slip::MSS), discountName);
        QCOMPARE(cell(slip::Percent), QStringLiteral("20"));
        // The discount code is the first two letters of the discount name, so "CF SENIOR" gives
        // "CF" and an empty name gives an empty code. The class list is compared by the same two
        // letters.
        QCOMPARE(cell(slip::DiscCode), discountName.left(2));
        QCOMPARE(screen->cboClass->currentText().left(2), discountType);
        // Whatever the line discount comes to, the total shows it and the net is net of it.
        const db::Currency discount = db::Currency::FromTextOrZero(cell(slip::DiscAmount));
        // The discount itself depends on rules outside this test, so its value is read from the
        // cell and not fixed here. Converting it to Currency and back proves that the cell holds
        // properly formatted money, and the checks below tie the total and the net to that same
        // value.
        QCOMPARE(cell(slip::DiscAmount), db::DisplayText(discount));
        QCOMPARE(screen->txtTotalDiscount->text(), cell(slip::DiscAmount));
        // For example, a discount of 250.00 would require a net of 1,000.00 in the cell, and the
        // same text in the net field.
        QCOMPARE(cell(slip::Net), db::DisplayText(db::Currency::FromDouble(1250) - discount));
        QCOMPARE(screen->txtNetAmount->text(), cell(slip::Net));
        QCOMPARE(screen->txtParticulars->text(), description);
        QCOMPARE(screen->txtGrossAmount->text(), QStringLiteral("1,250.00"));
        QCOMPARE(screen->lblIDNum->text(), QStringLiteral("Admission No."));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("1001"));
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("4-01-200"));
        QVERIFY(!screen->txtTransCode->isEnabled());
        QVERIFY(!screen->txtGrossAmount->isEnabled());
    }

    void clientRules_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("slipRef");
        QTest::addColumn<bool>("grossOpen");
        QTest::addColumn<QString>("vatExempt");
        // The gross amount stays open only when the client and the slip's revenue both match. The
        // next two rows change one of the two at a time, and each must leave the field closed.
        QTest::newRow("FURDIL, revenue ZY") << "FURDIL"
                                            << "ZY1" << true << "";
        QTest::newRow("FURDIL, other revenue") << "FURDIL"
                                               << "LB26000101" << false << "";
        QTest::newRow("ZY elsewhere") << "DEMO"
                                      << "ZY1" << false << "";
        // For this client the line carries the sum of the detail rows' VAT-exempt amounts: 1000.5
        // + 12 = 1012.5, shown as "1,012.50". The other clients get an empty cell from the same
        // detail rows.
        QTest::newRow("OSKEV") << "OSKEV"
                               << "LB1" << false << "1,012.50";
    }

    void clientRules()
    {
        QFETCH(QString, client);
        QFETCH(QString, slipRef);
        QFETCH(bool, grossOpen);
        QFETCH(QString, vatExempt);
        State().ClientName = client;
        auto screen = open();
        loaded(*screen);
        screen->CurrentSlipRef = slipRef;
        screen->txtPatientName->setText(Payee);
        // Three rows are the heading and two detail lines. Two amounts are needed so that a total
        // can be told from a copy of the first row.
        screen->grdPentry->SetRows(3);
        screen->grdPentry->SetText(1, pentry::VatExempt, QStringLiteral("1000.5"));
        screen->grdPentry->SetText(2, pentry::VatExempt, QStringLiteral("12"));
        QVERIFY(screen->AddSlipLine());
        QCOMPARE(screen->txtGrossAmount->isEnabled(), grossOpen);
        QCOMPARE(screen->grdSlips->GetText(1, slip::VatExempt), vatExempt);
    }

    // A step of the line failing (an item's senior-discount rule cannot be read) puts the
    // row back as it was, so no line with a wrong discount is left to be saved.
    void failedStepLeavesTheRowAsItWas()
    {
        // Renaming a table needs the embedded database's own statement route, so the test stops
        // here on any other backend.
        auto *embedded = dynamic_cast<db::SqliteBackend *>(fx.connection->backend());
        QVERIFY(embedded);
        auto screen = open();
        loaded(*screen);
        screen->SelectDiscountType(QStringLiteral("CF")); // picked before: no pick again
        screen->txtPatientName->setText(QStringLiteral("."));
        // A typed reference makes the difference between restoring and clearing visible: a row
        // that was merely emptied after the failure would lose "TYPED" and fail the check below.
        screen->grdSlips->SetText(1, slip::Reference, QStringLiteral("TYPED"));
        FlexGrid *detail = screen->grdPentry;
        // A detail row that belongs to LB1 gives the line an item whose discount rule must be
        // looked up. Without it the renamed table might not be read, and nothing would fail.
        detail->SetText(1, pentry::DeptCode, QStringLiteral("LB"));
        detail->SetText(1, pentry::ItemCode, QStringLiteral("LB001"));
        detail->SetText(1, pentry::GrossAmount, QStringLiteral("1250.00"));
        detail->SetText(1, pentry::SlipRef, QStringLiteral("LB1"));
        embedded->runNative(QStringLiteral(
                "ALTER TABLE billing.tbBillExamlisting RENAME TO tbBillExamlisting_off"));
        // The error is noted and not checked at once. QVERIFY leaves the function when it fails,
        // so checking before the table has its name back would leave it missing for all later
        // tests.
        bool raised = false;
        try {
            screen->AddSlipLine();
        } catch (const db::DbError &) {
            raised = true;
        }
        embedded->runNative(QStringLiteral(
                "ALTER TABLE billing.tbBillExamlisting_off RENAME TO tbBillExamlisting"));
        QVERIFY(raised);
        const FlexGrid *g = screen->grdSlips;
        // The row must be exactly as before the call: the typed reference is back, and the cells
        // that were empty are empty again, although the failure came while the line was being
        // built.
        QCOMPARE(g->GetText(1, slip::Reference), QStringLiteral("TYPED"));
        for (int column : {slip::Marker, slip::Amount, slip::Description, slip::CashPrice})
            QCOMPARE(g->GetText(1, column), QString());
    }

    // A demo pharmacy slip loaded: its MDRP item is marked, its other item and a row of
    // another department with the same item are not; also when the payee question is
    // cancelled.
    void mdrpItemsAreMarked()
    {
        for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::Cancel}) {
            auto screen = open();
            FlexGrid *g = screen->grdPentry;
            // This row stands in the detail grid before the slip is loaded and has the same item
            // code as the marked one, but another department and slip. It shows that the marking
            // does not go by item code alone.
            g->SetText(1, pentry::DeptCode, QStringLiteral("LB"));
            g->SetText(1, pentry::ItemCode, QStringLiteral("PH-1001"));
            g->SetText(1, pentry::SlipRef, QStringLiteral("OTHER"));
            UiScript script;
            script.ExpectBox(changePayee(QStringLiteral("CASH"), QStringLiteral("MERCADO, LUIS")),
                             answer);
            QString slipText = QStringLiteral("PH26000106");
            QCOMPARE(screen->LoadSlip(slipText, QString()), answer == ui::Answer::Yes);
            QVERIFY(script.Done());
            // Heading, the row put in above, and the slip's two items: loading adds after the
            // existing rows, which is why the marked item is expected in row 2.
            QCOMPARE(g->Rows(), 4);
            QCOMPARE(g->GetText(2, pentry::ItemCode), QStringLiteral("PH-1001"));
            QCOMPARE(g->GetText(3, pentry::ItemCode), QStringLiteral("PH-1002"));
            // The mark is a white background with bold magenta text on the department cell only;
            // the item cell of the same row must stay plain.
            QCOMPARE(g->CellBackColor(2, pentry::DeptCode), QColor(Qt::white));
            QCOMPARE(g->CellForeColor(2, pentry::DeptCode), QColor(Qt::magenta));
            QVERIFY(g->CellFontBold(2, pentry::DeptCode));
            for (int row : {1, 3}) {
                QVERIFY(!g->CellFontBold(row, pentry::DeptCode));
                QVERIFY(g->CellForeColor(row, pentry::DeptCode) != QColor(Qt::magenta));
            }
            QVERIFY(!g->CellFontBold(2, pentry::ItemCode));
            // Cancelling the payee question keeps the payment line out but not the detail rows,
            // which are already loaded and marked by then.
            QCOMPARE(screen->grdSlips->GetText(1, slip::Marker).isEmpty(),
                     answer == ui::Answer::Cancel);
        }
    }

    // ---- The slip field's text ----

    void emptySlip_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("screenName");
        // Two rows mean the heading and one line. The reference is a blank and not an empty text,
        // so it also checks that spaces count as no reference. With nothing entered yet, the
        // cashier is asked for a slip.
        QTest::newRow("one line, no reference") << 2 << " " << true << false << false << CashScreen;
        QTest::newRow("one line with a reference")
                << 2 << "LB1" << false << true << false << CashScreen;
        // With more than one line, an empty slip means that the entry of lines is finished: the
        // line fields close and the focus goes on to the cash amount. With one referenced line the
        // text is accepted too, but the fields stay open.
        QTest::newRow("two lines") << 3 << "LB1" << false << true << true << CashScreen;
        QTest::newRow("TR: one line, no reference")
                << 2 << " " << true << false << false << TRScreen;
        QTest::newRow("TR: one line with a reference")
                << 2 << "LB1" << false << true << false << TRScreen;
        QTest::newRow("TR: two lines") << 3 << "LB1" << false << true << true << TRScreen;
        QTest::newRow("manual: one line, no reference")
                << 2 << " " << true << false << false << ManualScreen;
        QTest::newRow("manual: one line with a reference")
                << 2 << "LB1" << false << true << false << ManualScreen;
        QTest::newRow("manual: two lines") << 3 << "LB1" << false << true << true << ManualScreen;
    }

    void emptySlip()
    {
        QFETCH(int, rows);
        QFETCH(QString, reference);
        QFETCH(bool, message);
        QFETCH(bool, result);
        QFETCH(bool, locked);
        QFETCH(QString, screenName);
        const bool tr = screenName == TRScreen;
        auto screen = open(CA, true, screenName);
        QVERIFY(screen);
        screen->grdSlips->SetRows(rows);
        screen->grdSlips->SetText(1, slip::Reference, reference);
        for (QWidget *field : std::initializer_list<QWidget *> {
                     screen->txtGrossAmount, screen->txtTotalDiscount, screen->txtTransCode,
                     screen->txtItemCode, screen->cboClass, screen->txtPercent})
            field->setEnabled(true);
        // The cursor starts in the slip field, so finding it in the cash amount later proves that
        // the screen moved it.
        screen->txtChargeSlip->setFocus();
        UiScript script;
        // The wording depends on the row's name, not on the screen really opened: rows named for
        // the cash screen run on each screen under test and share its text, while the other two
        // screens have their own.
        if (message)
            script.ExpectBox(screenName != CashScreen
                                     ? QStringLiteral("Please enter the charge slip to be paid.")
                                : QStringLiteral("Please enter the Charge Slip"),
                             ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        QCOMPARE(enter(*screen, QString()), result);
        QVERIFY(script.Done());
        for (QWidget *field : std::initializer_list<QWidget *> {
                     screen->txtGrossAmount, screen->txtTotalDiscount, screen->txtTransCode,
                     screen->cboClass, screen->txtPercent})
            QCOMPARE(field->isEnabled(), !locked);
        // The temporary receipt leaves the item code as it was.
        QCOMPARE(screen->txtItemCode->isEnabled(), !locked || tr);
        // A focus change may arrive through the event loop after the call has returned, so the
        // check is repeated until it holds or times out.
        if (locked)
            QTRY_COMPARE(QApplication::focusWidget(), screen->txtCashAmount);
    }

    void inpatientBill_data()
    {
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("billLine");
        QTest::addColumn<bool>("noFees");
        QTest::newRow("HB") << "HB"
                            << "1001" << true << true << false;
        // Any text that starts with HB writes the bill's line, but only "HB" itself is accepted.
        // For HB123 the line is there with HB123 as its reference, and the entry still returns
        // false.
        QTest::newRow("HB123") << "HB123"
                               << "1001" << false << true << false;
        QTest::newRow("MD, fees on file") << "MD"
                                          << "1001" << true << false << false;
        QTest::newRow("MD, no fees") << "MD"
                                     << "1003" << true << false << true;
        QTest::newRow("a slip number") << "LB26000101"
                                       << "1001" << false << false << false;
    }

    void inpatientBill()
    {
        QFETCH(QString, slipText);
        QFETCH(QString, id);
        QFETCH(bool, result);
        QFETCH(bool, billLine);
        QFETCH(bool, noFees);
        auto screen = open(IN);
        screen->txtIDNum->setText(id);
        // The blanks are deliberate: the procedure call checked below must receive "100001", so
        // the account number has to be trimmed on its way there.
        screen->txtAccountNum->setText(QStringLiteral(" 100001 "));
        screen->txtTransCode->setEnabled(true);
        UiScript script;
        if (noFees)
            script.ExpectBox(QStringLiteral("No professional fees found."),
                             ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        else if (slipText == QLatin1String("MD"))
            script.ExpectDialog(QStringLiteral("frmPF"),
                                [](QWidget *d) { static_cast<frmPF *>(d)->cmdCancel->click(); });
        auto &registry = db::ProcedureRegistry::Instance();
        // Records the procedure calls of the entry alone. Recording stops before the checks, since
        // billOf() queries the database as well and its calls would otherwise be mixed into the
        // list.
        registry.StartRecording();
        const bool entered = enter(*screen, slipText);
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QCOMPARE(entered, result);
        QVERIFY(script.Done());
        if (billLine) {
            QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("2"));
            QCOMPARE(screen->txtTransCode->text(), QStringLiteral("PY"));
            QCOMPARE(screen->txtParticulars->text(), QStringLiteral("HOSPITAL BILL "));
            QCOMPARE(screen->txtGrossAmount->text(), billOf(id));
            // The line above compares two readings of the same bill and would also pass if both
            // came back as nothing, so a bill of zero is ruled out separately.
            QVERIFY(screen->txtGrossAmount->text() != QStringLiteral("0.00"));
            QCOMPARE(screen->PatientBillOnly, billOf(id));
            QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), slipText);
            QCOMPARE(screen->grdSlips->GetText(1, slip::Code), QStringLiteral("PY"));
            QVERIFY(screen->txtGrossAmount->isEnabled() && screen->txtParticulars->isEnabled());
        }
        // Both the bill and the doctors' payment fix the transaction code and close its field. A
        // plain slip number on an in-patient bill leaves it open, as nothing was entered.
        QCOMPARE(!screen->txtTransCode->isEnabled(), billLine || slipText == QLatin1String("MD"));
        if (slipText == QLatin1String("MD")) {
            // The listing first; the fee dialog runs the same call for its lines.
            QVERIFY(!calls.isEmpty());
            QCOMPARE(calls[0].Name, QStringLiteral("billing..spCash_SearchProfCharges"));
            QStringList values;
            for (const db::ProcValue &v : calls[0].Values)
                values << v.Text;
            // The admission number comes first, then two empty criteria, a "1" and the trimmed
            // account number. The order matters because the values are compared by position.
            QCOMPARE(values, (QStringList {id, "", "", "1", "100001"}));
        }
    }

    // The temporary receipt's bill codes take the doctors' fees only: the bill itself is paid
    // through the admission number.
    void temporaryReceiptBillCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<bool>("refused");
        QTest::newRow("HB on an in-patient bill") << int(IN) << "HB" << true;
        QTest::newRow("HB123 on an OPD bill") << int(OP) << "HB123" << true;
        // On this screen even an ordinary slip number is refused under a bill code, with the same
        // message as HB. MD is the one text in these rows that gets past the refusal.
        QTest::newRow("a slip number") << int(IN) << "LB26000101" << true;
        QTest::newRow("MD, no fees") << int(IN) << "MD" << false;
    }

    void temporaryReceiptBillCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, slipText);
        QFETCH(bool, refused);
        auto screen = open(code, true, TRScreen);
        QVERIFY(screen);
        screen->txtIDNum->setText(QStringLiteral("1003"));
        // Account and transaction codes are filled in first so that the checks can show they were
        // left alone, both on a refusal and on MD without fees.
        screen->txtAccountCode->setText(QStringLiteral("4-01-200"));
        screen->txtTransCode->setEnabled(true);
        screen->txtTransCode->setText(QStringLiteral("PY"));
        // The focus starts away from the slip field. For MD without fees the screen must bring it
        // back there, so that another text can be typed.
        screen->txtCashAmount->setFocus();
        UiScript script;
        if (refused)
            script.ExpectBox(QStringLiteral("Payment for Hospital Bill is not allowed to use this "
                                            "option.\nPlease verify your entry before proceeding!"),
                             ui::OKOnly | ui::Exclamation, QStringLiteral("Message Alert!"),
                             ui::Answer::OK);
        else
            script.ExpectBox(QStringLiteral("No professional fees found."),
                             ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        QCOMPARE(enter(*screen, slipText), !refused);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("4-01-200"));
        QCOMPARE(screen->txtTransCode->text(), QStringLiteral("PY"));
        QVERIFY(screen->txtParticulars->text().isEmpty());
        // MD closes the transaction code even when no fees are found; a refusal stops earlier and
        // leaves the field as it was.
        QCOMPARE(screen->txtTransCode->isEnabled(), refused);
        if (!refused)
            QTRY_COMPARE(QApplication::focusWidget(), screen->txtChargeSlip);
    }

    // The cashier types "hb" on an in-patient bill and leaves the field: the bill is the
    // amount and the particulars are next.
    void typedHospitalBillGoesOnToTheParticulars()
    {
        auto screen = open(IN, true);
        QVERIFY(screen);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        screen->txtChargeSlip->setEnabled(true);
        screen->txtChargeSlip->setFocus();
        // Typed in lower case on purpose: the line's reference must be "HB", so the text has to be
        // raised to upper case before it is recognised. Leaving by Tab then runs the entry just as
        // a cashier would start it.
        QTest::keyClicks(screen->txtChargeSlip, QStringLiteral("hb"));
        QTest::keyClick(screen->txtChargeSlip, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtParticulars);
        QCOMPARE(screen->txtGrossAmount->text(), billOf(QStringLiteral("1001")));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), QStringLiteral("HB"));
    }

    void billWithoutARowCountsZero()
    {
        auto &registry = db::ProcedureRegistry::Instance();
        // Replaces the bill procedure with one that returns no row at all, a case the demo data
        // does not offer.
        registry.Register(QStringLiteral("billing..spCash_ComputeHospitalBillOnly"), 1,
                          [](db::ProcedureContext &) {});
        auto screen = open(IN);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        const bool entered = enter(*screen, QStringLiteral("HB"));
        // Puts the real procedures back before anything is checked, because a failing QVERIFY
        // would leave the function with the empty one still registered for the tests that follow.
        server::RegisterReceiptProcedures(registry);
        QVERIFY(entered);
        QCOMPARE(screen->txtGrossAmount->text(), QStringLiteral("0.00"));
        QCOMPARE(screen->PatientBillOnly, QStringLiteral("0.00"));
    }

    void hospitalBillTransactionCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("companyClass");
        QTest::addColumn<QString>("transCode");
        // On a lump sum the company's class decides: Q gives PB and C gives CP. The out-patient
        // row uses class Q as well and still expects PY, so the class must not count there.
        QTest::newRow("lump sum, class Q") << int(LU) << "Q"
                                           << "PB";
        QTest::newRow("lump sum, class C") << int(LU) << "C"
                                           << "CP";
        QTest::newRow("out-patient bill, class Q") << int(OP) << "Q"
                                                   << "PY";
    }

    void hospitalBillTransactionCode()
    {
        QFETCH(int, code);
        QFETCH(QString, companyClass);
        QFETCH(QString, transCode);
        auto screen = open(code);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        screen->CompanyClass = companyClass;
        enter(*screen, QStringLiteral("HB"));
        QCOMPARE(screen->txtTransCode->text(), transCode);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Code), transCode);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), QStringLiteral("HB"));
    }

    // A company payment's account code becomes the slip field's text on the temporary
    // receipt (the transaction code with it), so its hospital-bill line is referenced "2";
    // the cash screen copies it only on a lump sum.
    void companyBillLineReference_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("companyClass");
        QTest::addColumn<QString>("reference");
        QTest::newRow("cash screen") << CashScreen << "Q"
                                     << "HB";
        QTest::newRow("TR, class Q") << TRScreen << "Q"
                                     << "2";
        QTest::newRow("TR, class C") << TRScreen << "C"
                                     << "2";
    }

    void companyBillLineReference()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, companyClass);
        QFETCH(QString, reference);
        auto screen = open(CO, false, screenName);
        screen->CompanyClass = companyClass;
        screen->txtChargeSlip->setText(QStringLiteral("HB"));
        // The line is started directly. Under a company payment, entering "HB" in the slip field
        // would be taken for a patient and lead to a search.
        screen->StartHospitalBillLine();
        // Both screens agree on the transaction code, PB for class Q and CP for the other. The
        // screens differ only in the reference, where the slip field's new text "2" ends up on the
        // line.
        const QString transCode = companyClass == QLatin1String("Q") ? QStringLiteral("PB")
                                                                     : QStringLiteral("CP");
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("2"));
        QCOMPARE(screen->txtTransCode->text(), transCode);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Code), transCode);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), reference);
        QCOMPARE(screen->txtChargeSlip->text(), reference);
    }

    // A company payment's slip field names the patient: digits an in-patient, digits and a
    // final "B" an out-patient, anything else asks.
    void companyPatient_data()
    {
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<int>("inpatientAnswer"); // -1: not asked
        QTest::addColumn<bool>("pickList");
        QTest::addColumn<int>("accountAnswer"); // -1: not asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("screenName");
        // An all-digit text goes straight to the account question, with no search. Refusing the
        // account, like closing the pick list, empties the slip field and the particulars.
        QTest::newRow("1001, account confirmed")
                << "1001" << -1 << false << int(ui::Answer::Yes) << true << CashScreen;
        QTest::newRow("1001, account refused")
                << "1001" << -1 << false << int(ui::Answer::No) << false << CashScreen;
        QTest::newRow("2001B") << "2001B" << -1 << true << -1 << false << CashScreen;
        QTest::newRow("ABC") << "ABC" << int(ui::Answer::No) << true << -1 << false << CashScreen;
        // The temporary receipt fetches no bill of the patient into the amount.
        QTest::newRow("TR: 1001, account confirmed")
                << "1001" << -1 << false << int(ui::Answer::Yes) << true << TRScreen;
        QTest::newRow("TR: 2001B") << "2001B" << -1 << true << -1 << false << TRScreen;
        // Answers Yes where the cash and manual rows answer No. The pick list opens after either
        // answer, so the answer does not end the search.
        QTest::newRow("TR: ABC") << "ABC" << int(ui::Answer::Yes) << true << -1 << false
                                 << TRScreen;
        // Nor does the manual receipt: the amount is typed.
        QTest::newRow("manual: 1001, account confirmed")
                << "1001" << -1 << false << int(ui::Answer::Yes) << true << ManualScreen;
        QTest::newRow("manual: 1001, account refused")
                << "1001" << -1 << false << int(ui::Answer::No) << false << ManualScreen;
        QTest::newRow("manual: ABC") << "ABC" << int(ui::Answer::No) << true << -1 << false
                                     << ManualScreen;
    }

    void companyPatient()
    {
        QFETCH(QString, slipText);
        QFETCH(int, inpatientAnswer);
        QFETCH(bool, pickList);
        QFETCH(int, accountAnswer);
        QFETCH(bool, result);
        QFETCH(QString, screenName);
        auto screen = open(CO, false, screenName);
        screen->txtIDNum->setText(QStringLiteral("C003"));
        screen->txtAccountNum->setText(QStringLiteral("C003"));
        // Class and account belong to the company C003, while the slip names patient 1001. That
        // difference is what brings up the question about the account.
        screen->CompanyClass = QStringLiteral("C");
        screen->txtTransCode->setText(QStringLiteral("CP"));
        // Must be gone afterwards in all rows: replaced by the patient's name and date when
        // accepted, emptied when not.
        screen->txtParticulars->setText(QStringLiteral("TYPED"));
        UiScript script;
        if (inpatientAnswer >= 0)
            script.ExpectBox(QStringLiteral("Search Inpatient?"), ui::YesNo,
                             settings::ApplicationTitle(), ui::Answer(inpatientAnswer));
        if (pickList)
            script.ExpectDialog(QStringLiteral("frmPickList"),
                                [](QWidget *d) { ui::testing::Press(d, "cmdCancel"); });
        if (accountAnswer >= 0)
            script.ExpectBoxStartingWith(QStringLiteral("Patient account is different from "
                                                        "company payment."),
                                         ui::YesNo | ui::Question | ui::DefaultButton2,
                                         ui::Answer(accountAnswer));
        QCOMPARE(enter(*screen, slipText), result);
        QVERIFY(script.Done());
        if (result) {
            QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("1001"));
            QCOMPARE(screen->txtParticulars->text(),
                     QStringLiteral("SANTIAGO, ANTONIO (12/18/2026)"));
            // The patient's bill becomes the amount on the cash screen alone; the other two leave
            // it empty for typing. The total hospital bill, checked next, is shown on all of them.
            QCOMPARE(screen->txtGrossAmount->text(),
                     screenName == CashScreen ? billOf(QStringLiteral("1001")) : QString());
            QVERIFY(!screen->txtTotalHospbill->text().isEmpty());
        } else {
            QVERIFY(screen->txtChargeSlip->text().isEmpty());
            QVERIFY(screen->txtParticulars->text().isEmpty());
        }
    }

    // A failed call shows the error and keeps the slip as typed: each call of a company
    // payment's patient failing in turn.
    void failedCallKeepsTheSlip()
    {
        using db::testing::WriteFault;
        // One run of the entry with a fault at call failAt, or with none when it is 0.
        // questionAfter is the number of the last call before the account question, and writes
        // returns how many calls were counted.
        const auto run = [this](int failAt, int questionAfter, int &writes) {
            auto screen = open(CO);
            screen->txtIDNum->setText(QStringLiteral("C003"));
            screen->txtTransCode->setText(QStringLiteral("CP"));
            UiScript script;
            // The question is expected only if the entry gets that far. With five calls and
            // questionAfter = 3, a fault at calls 1 to 3 shows just the error, while a fault at 4
            // or 5 shows the question first and then the error.
            if (failAt == 0 || failAt > questionAfter)
                script.ExpectBoxStartingWith(QStringLiteral("Patient account is different"),
                                             ui::YesNo | ui::Question | ui::DefaultButton2,
                                             ui::Answer::Yes);
            if (failAt > 0) {
                script.ExpectBoxStartingWith(QStringLiteral("The slip cannot be entered."),
                                             ui::OKOnly | ui::Critical, ui::Answer::OK);
                // Armed after the screen is open and filled, so that call 1 is the first call of
                // the entry and not one of the screen's own.
                WriteFault::FailAt(failAt);
            } else {
                WriteFault::CountOnly();
            }
            const bool entered = enter(*screen, QStringLiteral("1001"));
            // The outcome is read before disarming and checked after it. A check that fails leaves
            // the lambda at once, and an armed fault would then hit whatever runs next.
            const bool fired = WriteFault::Fired();
            writes = WriteFault::Writes();
            WriteFault::Disarm();
            QVERIFY(script.Done());
            if (failAt > 0) {
                QVERIFY(fired);
                QVERIFY(!entered);
                // Here the slip stays as typed, unlike in companyPatient, where a refusal empties
                // it: after a failed call the cashier can try again without retyping.
                QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("1001"));
            } else {
                QVERIFY(entered);
            }
        };
        // The question comes after the account's look-up, the last call but the two bills.
        int writes = 0;
        run(0, 0, writes);
        // Fewer than three calls would make all - 2 less than 1, and no fault would then be tried
        // before the question.
        QVERIFY(writes >= 3);
        const int all = writes;
        // A failed check inside the lambda returns from the lambda only, so the loop must look at
        // the test's state itself. The count is kept in all because each run overwrites writes.
        for (int k = 1; k <= all && !QTest::currentTestFailed(); ++k)
            run(k, all - 2, writes);
    }

    void duplicateSlip_data()
    {
        // Two other tests, those that press F1 in the slip field and in the payor's name, take
        // their rows from this function too, so a change here changes what they cover.
        QTest::addColumn<QString>("screenName");
        QTest::newRow("cash") << CashScreen;
        QTest::newRow("TR") << TRScreen;
        QTest::newRow("manual") << ManualScreen;
    }

    void duplicateSlip()
    {
        QFETCH(QString, screenName);
        auto screen = open(CA, false, screenName);
        screen->grdSlips->SetRows(4);
        for (int row : {2, 3})
            screen->grdSlips->SetText(row, slip::Reference, QStringLiteral("LB26000101"));
        // The current line is not compared; the first other line with the slip is named.
        for (int line : {1, 2}) {
            screen->grdSlips->SetText(1, slip::Reference, QString());
            screen->CurrentLine = line;
            UiScript script;
            script.ExpectBox(QStringLiteral("Charge Slip is already entered at line number ")
                                     + QString::number(line == 1 ? 2 : 3) + QLatin1Char('.'),
                             ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
            QVERIFY(!enter(*screen, QStringLiteral("LB26000101")));
            QVERIFY(script.Done());
        }
    }

    // "DL" and "VR" redeem points only with loyalty cards and no discount on any line;
    // otherwise, and after the redemption, the text goes on as a slip number.
    void loyaltySlips_data()
    {
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<bool>("loyalty");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("redeemed");
        QTest::addColumn<QString>("card"); // the line's doctors' card afterwards
        QTest::newRow("DL") << "DL" << true << "" << true << "D001";
        // A discount of "0.00" counts as no discount, so the redemption goes ahead. The line gets
        // no doctors' card here, although the dialog returns D001, because that number is stored
        // for DL only.
        QTest::newRow("VR") << "VR" << true << "0.00" << true << "";
        QTest::newRow("no loyalty cards") << "DL" << false << "" << false << "";
        QTest::newRow("a line with a discount") << "DL" << true << "5.00" << false << "";
        QTest::newRow("another text") << "DX" << true << "" << false << "";
    }

    void loyaltySlips()
    {
        QFETCH(QString, slipText);
        QFETCH(bool, loyalty);
        QFETCH(QString, discount);
        QFETCH(bool, redeemed);
        QFETCH(QString, card);
        State().IsLoyaltyCard = loyalty;
        auto screen = open();
        // A card number different from the dialog's: after DL the line must show D001, so the
        // value has to come from the redemption and not from what the screen held before.
        screen->DoctorLoyaltyCardNo = QStringLiteral("DR-CARD");
        screen->grdSlips->SetText(1, slip::DiscAmount, discount);
        UiScript script;
        if (redeemed)
            script.ExpectDialog(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget *d) {
                auto *dialog = static_cast<frmLoyaltyCardRedeem *>(d);
                // The dialog's results are set directly in place of a search for a card, then it
                // is accepted. The test is about what the screen does with them, not about the
                // dialog.
                dialog->Accepted = true;
                dialog->CardNo = QStringLiteral("D001");
                dialog->Amount = db::Currency::FromWhole(100);
                dialog->accept();
            });
        // The redeemed points are the line; any other text is looked up as a slip.
        if (!redeemed)
            script.ExpectBox(ManualQuestion, ui::Answer::No);
        QCOMPARE(enter(*screen, slipText), redeemed);
        QVERIFY(script.Done());
        QCOMPARE(screen->grdSlips->GetText(1, slip::LoyaltyCardNo), card);
    }

    // "MD" under CASH TRANS: a doctor's fee when shares are configured and a doctor is
    // picked, otherwise a slip number.
    void doctorsFee_data()
    {
        QTest::addColumn<double>("share2");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("screenName");
        QTest::newRow("doctor picked") << 10.0 << true << CashScreen;
        // Closing the listing without a pick does not end the entry: MD is then looked up as a
        // slip number and the manual-slip question follows. Without shares the listing is not
        // opened, and the same question comes at once.
        QTest::newRow("listing closed") << 10.0 << false << CashScreen;
        QTest::newRow("no shares") << 0.0 << false << CashScreen;
        QTest::newRow("TR: doctor picked") << 10.0 << true << TRScreen;
        QTest::newRow("TR: no shares") << 0.0 << false << TRScreen;
    }

    void doctorsFee()
    {
        QFETCH(double, share2);
        QFETCH(bool, pick);
        QFETCH(QString, screenName);
        const bool tr = screenName == TRScreen;
        State().Share2 = share2;
        auto screen = open(CA, false, screenName);
        screen->WithDoctorShare = true;
        screen->txtPercent->setEnabled(true);
        UiScript script;
        if (share2 != 0)
            script.ExpectDialog(QStringLiteral("frmPickList"), [pick](QWidget *d) {
                if (pick) // the first doctor by name: D001, Aquino, Ramon
                    ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdList"))
                            ->SetCurrentRow(0);
                ui::testing::Press(
                        d, pick ? QStringLiteral("cmdSelect") : QStringLiteral("cmdCancel"));
            });
        if (!pick)
            script.ExpectBox(ManualQuestion, ui::Answer::No);
        QCOMPARE(enter(*screen, QStringLiteral("MD")), pick);
        QVERIFY(script.Done());
        const FlexGrid *g = screen->grdSlips;
        // Without a doctor the text was only looked up as a slip, so the line must have no code
        // and the fee's columns below do not apply.
        if (!pick) {
            QCOMPARE(g->GetText(1, slip::Code), QString());
            return;
        }
        const QString code = QStringLiteral("D001");
        const QString description = QStringLiteral("DR. Aquino, Ramon");
        // The chosen doctor's code is added to the text, giving MDD001 in both the slip field and
        // the line's reference.
        QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("MD") + code);
        QCOMPARE(g->GetText(1, slip::Reference), QStringLiteral("MD") + code);
        QCOMPARE(g->GetText(1, slip::Code), QStringLiteral("FP"));
        QCOMPARE(g->GetText(1, slip::Description), description);
        QCOMPARE(g->GetText(1, slip::ItemID), code);
        // The temporary receipt marks no share or tax on the line and closes the percent.
        QCOMPARE(g->GetText(1, slip::FeeTaxMark), tr ? QString() : QStringLiteral("Y")); // rate 10
        for (int column : {slip::PxLoyaltyAmount, slip::DrLoyaltyAmount})
            QCOMPARE(g->GetText(1, column), tr ? QString() : QStringLiteral("0"));
        QCOMPARE(g->GetText(1, slip::PxLoyaltyFlag), tr ? QString() : QStringLiteral("Y"));
        // Opened before the entry, so on the temporary receipt a closed field shows that the
        // screen closed it, while the other screens must leave it open.
        QCOMPARE(screen->txtPercent->isEnabled(), !tr);
        QCOMPARE(screen->txtParticulars->text(), description);
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("8"));
        QCOMPARE(screen->txtItemCode->text(), code);
        QVERIFY(!screen->txtTransCode->isEnabled() && !screen->txtItemCode->isEnabled());
        QVERIFY(screen->txtGrossAmount->isEnabled() && screen->txtParticulars->isEnabled());
    }

    // A slip taken from the payor's name is not loaded again; a typed slip number is.
    void slipNumber()
    {
        auto screen = open();
        // The name typed as payor is the slip number itself, as after a slip found through the
        // payor's name. Entering the same number must be accepted but add no line, or the slip
        // would be charged twice.
        screen->TypedPayorName = QStringLiteral("LB26000101");
        QVERIFY(enter(*screen, QStringLiteral("LB26000101")));
        QVERIFY(screen->grdSlips->GetText(1, slip::Marker).isEmpty());

        // With that note gone, the same number is an ordinary slip. It is loaded and its line
        // marked, even though the payee question is answered No.
        screen->TypedPayorName.clear();
        screen->txtTransCode->setEnabled(false);
        UiScript script;
        script.ExpectBox(
                changePayee(QStringLiteral("CASH"), QStringLiteral("SANTIAGO, ANTONIO LIM")),
                ui::Answer::No);
        QVERIFY(enter(*screen, QStringLiteral("LB26000101")));
        QVERIFY(script.Done());
        QCOMPARE(screen->grdSlips->GetText(1, slip::Marker), QStringLiteral("*"));
        // The field was closed above, so entering the slip must have opened it again.
        QVERIFY(screen->txtTransCode->isEnabled());
    }

    // ---- The slip field ----

    void slipFieldHint_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("hint");
        QTest::newRow("CA") << int(CA) << "Press F1 to Load Cash Assessments.";
        QTest::newRow("IN") << int(IN) << "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT";
        QTest::newRow("OP") << int(OP) << "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT";
        QTest::newRow("CO") << int(CO) << "Type Admission # or Last Name then Press ENTER key.";
        // A code without a hint must clear the panel: the test puts "OLD" there first, and an
        // empty hint has to replace it.
        QTest::newRow("DE") << int(DE) << "";
    }

    void slipFieldHint()
    {
        QFETCH(int, code);
        QFETCH(QString, hint);
        // The manual receipt's field keeps its letters as typed.
        for (const QString &name : {CashScreen, ManualScreen}) {
            auto screen = open(code, false, name);
            screen->txtChargeSlip->setText(QStringLiteral("lb1"));
            screen->sbarPanel1->setText(QStringLiteral("OLD"));
            // Called directly, so the window need not be active. Lower-case text is set beforehand
            // to show whether gaining the focus raises it, which the manual screen must not do.
            screen->txtChargeSlip_GotFocus();
            QCOMPARE(screen->txtChargeSlip->text(),
                     name == ManualScreen ? QStringLiteral("lb1") : QStringLiteral("LB1"));
            QCOMPARE(screen->sbarPanel1->text(), hint);
        }
    }

    void slipFieldTakesLettersAndDigitsOnly()
    {
        auto screen = open(CA, true);
        QVERIFY(screen);
        screen->txtChargeSlip->setFocus();
        QTest::keyClicks(screen->txtChargeSlip, QStringLiteral("ph-1 x.9"));
        QTest::keyClick(screen->txtChargeSlip, Qt::Key_Backspace);
        // The hyphen, the blank and the point are dropped and the letters raised, leaving PH1X9.
        // The Backspace that follows is filtered as well, so the final 9 is expected to remain.
        QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("PH1X9"));
    }

    // F1 in the slip field: the picker on the payor's first three letters; the pick is
    // entered as the slip and the cashier goes on in the particulars.
    void slipFieldF1PicksAnAssessment_data() { duplicateSlip_data(); }

    void slipFieldF1PicksAnAssessment()
    {
        QFETCH(QString, screenName);
        auto screen = open(CA, true, screenName);
        QVERIFY(screen);
        screen->txtPatientName->setText(QStringLiteral("SANTOS"));
        screen->txtChargeSlip->setFocus();
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmAssess"), [](QWidget *d) {
            // The picker starts with SAN, the first three letters of the payor's name. F1 in the
            // name field, tested further down, opens it with an empty search instead.
            QCOMPARE(ui::testing::Control<QLineEdit>(d, QStringLiteral("txtSearchStr"))->text(),
                     QStringLiteral("SAN"));
            ui::testing::Press(d, QStringLiteral("cmdSelect")); // LB26000101, the first
        });
        script.ExpectBox(
                changePayee(QStringLiteral("SANTOS"), QStringLiteral("SANTIAGO, ANTONIO LIM")),
                ui::Answer::No);
        // The dialog and the question both run inside this key press, so they are scripted before
        // it and already finished when it returns.
        QTest::keyClick(screen->txtChargeSlip, Qt::Key_F1);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("LB26000101"));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Marker), QStringLiteral("*"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SANTOS"));
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtParticulars);
    }

    // ---- The payor's name ----

    void payorName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("emptyAnswer"); // the answer to the empty-name message, -1 none
        QTest::addColumn<bool>("payeeQuestion");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("typedPayorName");
        QTest::addColumn<QString>("slipText");
        // A name that matches no slip is looked up, stays in the field and leaves TypedPayorName
        // empty. The slip field still reads "KEEP", which shows that nothing was entered there.
        QTest::newRow("a name") << int(CA) << "SANTOS" << -1 << false << true << ""
                                << "KEEP";
        // The number typed as a name finds a slip: the patient's name replaces it, the slip field
        // takes the number, and TypedPayorName remembers what was typed. That note is what keeps
        // EnterChargeSlip from loading the slip a second time.
        QTest::newRow("a slip number")
                << int(CA) << "LB26000101" << -1 << true << true << "LB26000101"
                << "LB26000101";
        QTest::newRow("CASH") << int(CA) << "CASH" << -1 << false << true << "CASH"
                              << "KEEP";
        QTest::newRow("another code")
                << int(IN) << "LB26000101" << -1 << false << true << "LB26000101"
                << "KEEP";
        // A single blank counts as empty. OK keeps the cashier in the field, and Cancel lets the
        // field be left without a name.
        QTest::newRow("empty, OK") << int(CA) << " " << int(ui::Answer::OK) << false << false << " "
                                   << "KEEP";
        QTest::newRow("empty, Cancel")
                << int(CA) << "" << int(ui::Answer::Cancel) << false << true << ""
                << "KEEP";
    }

    void payorName()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, emptyAnswer);
        QFETCH(bool, payeeQuestion);
        QFETCH(bool, accepted);
        QFETCH(QString, typedPayorName);
        QFETCH(QString, slipText);
        auto screen = open(code);
        screen->txtChargeSlip->setText(QStringLiteral("KEEP"));
        screen->txtPatientName->setText(name);
        UiScript script;
        if (emptyAnswer >= 0)
            script.ExpectBox(QStringLiteral("Please type the payor's name."),
                             ui::OKCancel | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer(emptyAnswer));
        if (payeeQuestion)
            script.ExpectBox(changePayee(name, QStringLiteral("SANTIAGO, ANTONIO LIM")),
                             ui::Answer::Yes);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        bool cancel = false;
        // The routine reports through its argument: true means the focus must stay in the field,
        // hence the negation in the check of accepted.
        screen->txtPatientName_Validate(cancel);
        const int calls = registry.StopRecording().size();
        QVERIFY(script.Done());
        QCOMPARE(!cancel, accepted);
        QCOMPARE(screen->TypedPayorName, typedPayorName);
        QCOMPARE(screen->txtChargeSlip->text(), slipText);
        // A look-up is made only for a CASH TRANS payor that is neither blank nor "CASH". The
        // recorded calls prove the other half too: in the remaining rows the database is not asked
        // at all.
        const bool lookedUp = code == CA && !name.trimmed().isEmpty() && name != "CASH";
        QCOMPARE(calls > 0, lookedUp);
        if (lookedUp)
            QCOMPARE(screen->txtPatientName->text(),
                     payeeQuestion ? QStringLiteral("SANTIAGO, ANTONIO LIM") : name);
    }

    // The cashier types a name and leaves the field: upper case, and no slip of that name.
    void typedNameStays()
    {
        auto screen = open(CA, true);
        QVERIFY(screen);
        screen->txtPatientName->setFocus();
        QTest::keyClicks(screen->txtPatientName, QStringLiteral("dela cruz"));
        QTest::keyClick(screen->txtPatientName, Qt::Key_Tab);
        // Waits until the focus has left, since the upper-case text and the look-up are results of
        // leaving the field.
        QTRY_VERIFY(QApplication::focusWidget() != screen->txtPatientName);
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("DELA CRUZ"));
        QVERIFY(screen->TypedPayorName.isEmpty());
    }

    // F1 opens the picker on an empty name and keeps the payor's name, which the payee
    // question names and a cancelled pick leaves; a pick is entered as the slip.
    // The temporary-receipt and manual screens empty the payor's name first.
    void f1PicksAnAssessment_data() { duplicateSlip_data(); }

    void f1PicksAnAssessment()
    {
        QFETCH(QString, screenName);
        for (bool pick : {false, true}) {
            auto screen = open(CA, true, screenName);
            QVERIFY(screen);
            screen->txtPatientName->setFocus();
            // The expected name is taken before F1 is pressed. On the two screens that empty the
            // field first it is an empty text, and the later question then reads "from []".
            const QString payor = screenName == TRScreen || screenName == ManualScreen
                    ? QString()
                    : screen->txtPatientName->text();
            QString picked;
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmAssess"), [&](QWidget *d) {
                QCOMPARE(screen->txtPatientName->text(), payor);
                QCOMPARE(ui::testing::Control<QLineEdit>(d, QStringLiteral("txtSearchStr"))->text(),
                         QString());
                auto *list
                        = ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"));
                // Looks for the slip by its number and does not rely on its place in the list. If
                // it were not listed, picked would stay empty and the check after the dialog would
                // fail.
                for (int row = 0; row < list->RowCount(); ++row)
                    if (list->Text(row, 1) == QLatin1String("LB26000101")) {
                        list->SetCurrentRow(row);
                        picked = list->Text(row, 1);
                    }
                ui::testing::Press(
                        d, pick ? QStringLiteral("cmdSelect") : QStringLiteral("cmdCancel"));
            });
            if (pick)
                script.ExpectBox(changePayee(payor, QStringLiteral("SANTIAGO, ANTONIO LIM")),
                                 ui::Answer::Yes);
            QTest::keyClick(screen->txtPatientName, Qt::Key_F1);
            QVERIFY(script.Done());
            // A cancelled pick must leave the name as the picker found it and the slip field
            // empty, so no payee question was scripted for this pass.
            if (!pick) {
                QCOMPARE(screen->txtPatientName->text(), payor);
                QVERIFY(screen->txtChargeSlip->text().isEmpty());
                continue;
            }
            QCOMPARE(picked, QStringLiteral("LB26000101"));
            QCOMPARE(screen->txtChargeSlip->text(), picked);
            QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), picked);
            QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SANTIAGO, ANTONIO LIM"));
        }
    }

    // Leaving the name after a pharmacy slip closes the discount fields at the hospitals of
    // the default process and sets the VAT option against the separate VAT series.
    void leavingAfterAPharmacySlip_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("slipRef");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("separateVat");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("vat");
        // The option starts on the side opposite to the result: VAT is chosen first and must be
        // off afterwards. With one series, the next row, non-VAT is chosen first and VAT must be
        // on.
        QTest::newRow("separate VAT") << "ZUVO"
                                      << "PH26000104"
                                      << "VILLANUEVA" << true << true << false;
        QTest::newRow("one series") << "ZUVO"
                                    << "PH26000104"
                                    << "VILLANUEVA" << false << true << true;
        // This row and the two below each break one condition: the slip is not a pharmacy slip,
        // the payor is CASH, or the hospital is another. Any one of them is enough to leave the
        // discount fields open and the VAT option as set.
        QTest::newRow("not a pharmacy slip") << "ZUVO"
                                             << "LB26000101"
                                             << "VILLANUEVA" << false << false << false;
        QTest::newRow("CASH") << "ZUVO"
                              << "PH26000104"
                              << "CASH" << false << false << false;
        QTest::newRow("another hospital") << "DEMO"
                                          << "PH26000104"
                                          << "VILLANUEVA" << false << false << false;
    }

    void leavingAfterAPharmacySlip()
    {
        QFETCH(QString, client);
        QFETCH(QString, slipRef);
        QFETCH(QString, name);
        QFETCH(bool, separateVat);
        QFETCH(bool, closed);
        QFETCH(bool, vat);
        State().ClientName = client;
        State().IsSepORVAT = separateVat;
        auto screen = open();
        screen->CurrentSlipRef = slipRef;
        screen->txtPatientName->setText(name);
        (separateVat ? screen->optVat : screen->optNonVat)->setChecked(true);
        for (QWidget *field : std::initializer_list<QWidget *> {
                     screen->cboClass, screen->txtPercent, screen->txtTotalDiscount})
            field->setEnabled(true);
        screen->txtPatientName_LostFocus();
        for (QWidget *field : std::initializer_list<QWidget *> {
                     screen->cboClass, screen->txtPercent, screen->txtTotalDiscount})
            QCOMPARE(field->isEnabled(), !closed);
        // Where the fields stay open the option must keep its starting side, which is VAT only
        // with separate series. The rows that stay open all have one series, so the second half of
        // the condition matters once a row with both is added.
        QCOMPARE(screen->optVat->isChecked(), vat || (separateVat && !closed));
    }

    // "CASH" under CASH TRANS without a pharmacy slip writes the transaction code again.
    void leavingWithCashRewritesTheTransactionCode()
    {
        auto screen = open();
        // The field and the line start with different codes, so the "LB" found in the line
        // afterwards must have been copied from the field. The name needs no setting, as the
        // screen opens with CASH under this payment code.
        screen->txtTransCode->setText(QStringLiteral("LB"));
        screen->grdSlips->SetText(1, slip::Code, QStringLiteral("OLD"));
        screen->txtPatientName_LostFocus();
        QCOMPARE(screen->grdSlips->GetText(1, slip::Code), QStringLiteral("LB"));
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_sliplines)
#include "tst_sliplines.moc"
