// The payment codes and the payor look-up of the cash-transaction screen, on the demo
// database. The deposits, the personal-payment rule and the account number also run on the
// temporary-receipt screen.
#include "controls/FlexGrid.h"
#include "controls/ctlGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Procedures.h"
#include "server/procs/common.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The status bar text is compared whole, so separators and spaces count. The two literals join
// with nothing between them; the blank after the last bar of the first one is part of the text.
const QString PaymentCodeHint = QStringLiteral(
        "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
        "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");
const QString InPatientDeposit = QStringLiteral("In Patient Deposit?");
// The line break and the full stop belong to the message: the box is matched against this exact
// text.
const QString PersonalOnly
        = QStringLiteral("This type of Transaction is for PERSONAL payment only.\nPlease verify "
                         "your entry for Patient's Account");
const QString PendingQuestion = QStringLiteral(
        "This patient currently has a pending Cash Assessment. Do you wish to proceed?");
// These names do two jobs: they choose the screen to open, and a test compares against them to
// decide which outcome or receipt number series to expect.
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");

} // namespace

// One object serves the whole run, and the database and the procedure registry outlive a single
// case. A test that adds rows or replaces a procedure therefore has to put that right itself;
// init() and cleanup() only take care of the sign-in, the runtime state, the clock and the screen
// registry.
class tst_entrypayor : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    std::unique_ptr<PaymentEntry> open()
    {
        // The caller owns the screen, so it is destroyed when the test function returns, also when
        // a failed check returns early.
        auto screen = MakeScreenUnderTest();
        screen->show();
        return screen;
    }

    // The screen of that name on the payment-code entry of that text, its click not run.
    static std::unique_ptr<PaymentEntry> openOn(const QString &name, const QString &payment)
    {
        // Since the click is not run here, a caller that needs the fields set up for the code has
        // to call cboPaymentCode_Click() itself before it fills in anything.
        return OpenEntryScreenOn(ScreenOrUnderTest(name), payment);
    }

    // A case both screens share runs on the one its "screen" column names.
    static std::unique_ptr<PaymentEntry> open(const QString &name)
    {
        // This overload starts on CASH TRANS, and callers then move to the code under test by
        // index, which is a real change of selection for any index but that of CASH TRANS.
        return OpenEntryScreenOn(ScreenOrUnderTest(name), QStringLiteral("CASH TRANS"));
    }

    // Picks the payment code and validates an ID number as the cashier leaves the field.
    static bool validateID(PaymentEntry &screen, const QString &id)
    {
        // The caller has to set the payment code first. The handler is called directly, so no
        // focus change is needed, and true means it left cancel at false, that is, the field would
        // let the cashier go on.
        screen.txtIDNum->setText(id);
        bool cancel = false;
        screen.txtIDNum_Validate(cancel);
        return !cancel;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Runs once, whereas the rows added by initTestCase_data() repeat each test function once per
    // row. The opened database is thus shared by all those repetitions.
    void initTestCase() { fx.Open(true); }

    void init()
    {
        // Qt calls init() before each data row, not just once per function, so a row never starts
        // from the state its predecessor left.
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        // The number and the suffix appear in expected texts further down: a next number of 1007
        // with suffix A is expected as OR001007A. Changing the suffix here breaks those
        // comparisons.
        st.NextORNumber = QStringLiteral("1001");
        st.ORSuffix = QStringLiteral("A");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        UseSearchComponents(fx.connection);
        // Cleared before registering, so that the registrations start from an empty registry even
        // if something was entered in it earlier.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    void cleanup()
    {
        // Qt runs cleanup() after a failed check too. That is why the clock is released here: a
        // test that pins it and then fails would otherwise pass its date on to the next one.
        ScreenRegistry::Instance().Clear();
        db::ServerClock::Reset();
        ResetState();
    }

    // ---- Payment codes ----

    void clickSetsTheScreenUpForTheCode_data()
    {
        // The position in the payment-code list. The test goes by position and checks the
        // two-letter code it leads to, so a changed order of the list shows up here.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("lumpsumSeparate");
        QTest::addColumn<QString>("code");
        // enabled: txtIDNum, txtAccountNum, txtPatientName, txtChargeSlip, txtAccountCode,
        // txtTransCode, fraDiscounts, cboClass, txtItemCode, cmdNext, txtWTax, txtQty
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("accountCaption");
        QTest::addColumn<QString>("admissionCaption");
        QTest::addColumn<QString>("slipCaption");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<int>("tab");
        // Each character of the third value stands for one widget in the order above: 1 enabled, 0
        // disabled, X not checked. Here 0111111X110X means that the ID number is locked, the next
        // six are open, the class is not checked, the item code and Next are open, the tax is
        // locked and the quantity is not checked.
        QTest::newRow("CA") << 0 << "DEMO" << false << "CA"
                            << "0111111X110X"
                            << "CASH"
                            << "Hosp.No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 1;
        // Same as the row above except for the eleventh character: this client can enter the
        // withholding tax field, txtWTax.
        QTest::newRow("CA at ZENT") << 0 << "ZENT" << false << "CA"
                                    << "0111111X111X"
                                    << "CASH"
                                    << "Hosp.No."
                                    << "Admission No."
                                    << "Charge Slip"
                                    << "KEEP" << 1;
        // Here the last character is 1 and not X, so the quantity is checked for this client and
        // has to be enabled, while txtWTax stays locked.
        QTest::newRow("CA at OSKEV") << 0 << "OSKEV" << false << "CA"
                                     << "0111111X1101"
                                     << "CASH"
                                     << "Hosp.No."
                                     << "Admission No."
                                     << "Charge Slip"
                                     << "KEEP" << 1;
        // Only the ID number and the account number stay open. The particulars are emptied and the
        // first tab is shown, unlike CASH TRANS, which keeps the particulars and shows the second.
        QTest::newRow("DE") << 1 << "DEMO" << false << "DE"
                            << "11000000000X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "" << 0;
        QTest::newRow("PA") << 2 << "DEMO" << false << "PA"
                            << "11000000000X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "" << 0;
        // The account number is locked while the name, slip, account code, transaction code and
        // Next are open. OP expects the same pattern, so a change to one of the two should be
        // weighed for the other.
        QTest::newRow("IN") << 3 << "DEMO" << false << "IN"
                            << "10111100010X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 0;
        QTest::newRow("OP") << 4 << "DEMO" << false << "OP"
                            << "10111100010X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 0;
        // The captions move along by one field: the ID number is labelled Company Code and the
        // charge slip Admission No. That is why tests of this code type a patient's number into
        // txtChargeSlip. The account number's enabled state is left unchecked by the X.
        QTest::newRow("CO") << 5 << "DEMO" << false << "CO"
                            << "1X111011011X"
                            << ""
                            << "Acct  No."
                            << "Company Code"
                            << "Admission No."
                            << "KEEP" << 0;
        // The particulars are replaced, not kept or emptied. Slip, transaction code and Next are
        // locked, as the lump sum is entered in one piece here.
        QTest::newRow("LU") << 6 << "DEMO" << false << "LU"
                            << "11101000000X"
                            << ""
                            << "Acct  No."
                            << "Company Code"
                            << "Charge Slip"
                            << "VARIOUS PATIENTS" << 0;
        // With the separate lump sum allowed, the sixth and tenth characters turn to 1: the
        // transaction code and Next open up, and the rest stays as in the row above.
        QTest::newRow("LU separate") << 6 << "DEMO" << true << "LU"
                                     << "11101100010X"
                                     << ""
                                     << "Acct  No."
                                     << "Company Code"
                                     << "Charge Slip"
                                     << "VARIOUS PATIENTS" << 0;
        // The eighth list entry is selected under this client only. Its field pattern and captions
        // are the same as those of DE.
        QTest::newRow("OT at GAVREN") << 7 << "GAVREN" << false << "OT"
                                      << "11000000000X"
                                      << ""
                                      << "Acct  No."
                                      << "Admission No."
                                      << "Charge Slip"
                                      << "" << 0;
    }

    void clickSetsTheScreenUpForTheCode()
    {
        QFETCH(int, index);
        QFETCH(QString, client);
        QFETCH(bool, lumpsumSeparate);
        QFETCH(QString, code);
        QFETCH(QString, enabled);
        QFETCH(QString, idText);
        QFETCH(QString, accountCaption);
        QFETCH(QString, admissionCaption);
        QFETCH(QString, slipCaption);
        QFETCH(QString, particulars);
        QFETCH(int, tab);
        // Both go in before the screen is opened, so that its set-up as well as the later click
        // run under them.
        State().ClientName = client;
        State().IsAllowLumpsumSeparate = lumpsumSeparate;
        auto screen = open();
        // A combo box reports a change only when the index really changes. Moving to another entry
        // first makes the selection below a real one: for index 0 it goes to 1 and back, for the
        // others it starts from 0.
        screen->cboPaymentCode->setCurrentIndex(index == 0 ? 1 : 0);
        // Leftovers of an earlier payor, so that clearing shows.
        for (QLineEdit *box : {screen->txtIDNum, screen->txtAccountNum, screen->txtChargeSlip,
                               screen->txtAccountCode, screen->txtTransCode})
            box->setText(QStringLiteral("OLD"));
        // A marker that tells three outcomes apart: still KEEP, emptied, or overwritten with the
        // lump-sum text.
        screen->txtParticulars->setText(QStringLiteral("KEEP"));
        screen->cboPaymentCode->setCurrentIndex(index);

        // The code is read from the shared runtime state, not from the screen, since that is where
        // the click has to leave it.
        QCOMPARE(State().SelectedPaymentCode, code);
        // The order must match the characters of the "enabled" column one by one. A widget
        // inserted here without a character in each row would shift the checks after it.
        const QWidget *fields[]
                = {screen->txtIDNum,      screen->txtAccountNum,  screen->txtPatientName,
                   screen->txtChargeSlip, screen->txtAccountCode, screen->txtTransCode,
                   screen->fraDiscounts,  screen->cboClass,       screen->txtItemCode,
                   screen->cmdNext,       screen->txtWTax,        screen->txtQty};
        for (int i = 0; i < int(std::size(fields)); ++i) {
            const QChar want = enabled.at(i);
            // Anything but 1 or 0 passes unchecked. The object name is handed to the failure
            // message because the loop otherwise would not tell which field was wrong.
            if (want == QLatin1Char('1') || want == QLatin1Char('0'))
                QVERIFY2(fields[i]->isEnabled() == (want == QLatin1Char('1')),
                         qPrintable(fields[i]->objectName()));
        }
        QCOMPARE(screen->txtIDNum->text(), idText);
        QCOMPARE(screen->lblAccountNum->text(), accountCaption);
        QCOMPARE(screen->lblIDNum->text(), admissionCaption);
        QCOMPARE(screen->lblChargeSlip->text(), slipCaption);
        QCOMPARE(screen->txtParticulars->text(), particulars);
        QCOMPARE(screen->SSTab1->currentIndex(), tab);
        QCOMPARE(screen->txtTransCode->text(), QString());
        // Holds for each row of the table: picking a code never opens the total amount. It opens
        // later, once a payor is accepted, as the deposit test shows.
        QVERIFY(!screen->txtTotalAmount->isEnabled());
        // CO keeps the account number; IN and OP clear it with the others.
        QCOMPARE(screen->txtAccountNum->text(),
                 code == QLatin1String("CO") ? QStringLiteral("OLD") : QString());
        if (code == QLatin1String("CA"))
            QCOMPARE(screen->txtPatientName->text(), QStringLiteral("CASH"));
    }

    void ignoredClickChangesOnlyTheCaption()
    {
        auto screen = open();
        // Going to the second entry and back makes the choice of CASH TRANS a real change, so its
        // set-up is certain to have run before the ignored click.
        screen->cboPaymentCode->setCurrentIndex(1);
        screen->cboPaymentCode->setCurrentIndex(0);
        QCOMPARE(screen->lblAccountNum->text(), QStringLiteral("Hosp.No."));
        // Set explicitly, so that the last check proves the ignored click left it alone and does
        // not depend on what the earlier clicks wrote.
        State().SelectedPaymentCode = QStringLiteral("CA");
        screen->IgnorePaymentCodeClick = true;
        screen->cboPaymentCode->setCurrentIndex(3);
        // The caption does follow the new index, with two blanks inside it. The ID number, its
        // lock and the code in the state still belong to CASH TRANS, so with the flag set the
        // caption and the code can disagree.
        QCOMPARE(screen->lblAccountNum->text(), QStringLiteral("Acct  No."));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("CASH"));
        QVERIFY(!screen->txtIDNum->isEnabled());
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("CA"));
    }

    void keysPickTheCodeAndHintShowsWhileFocused()
    {
        auto screen = open();
        // Focus events arrive only in an active window. Without this wait the hint might not have
        // been set when it is compared.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->cboPaymentCode->setFocus();
        QCOMPARE(screen->sbarPanel1->text(), PaymentCodeHint);
        // V stands for the company payment because C is taken by CASH TRANS, though both names
        // begin with C. The combo box's own search by first letter would not find this entry.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_V, Qt::NoModifier);
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("COMPANY PAYMENT"));
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("CO"));
        // Sent as a typed character from an entry that itself begins with C; the selection still
        // has to go to CASH TRANS and not stay where it is.
        QTest::keyClicks(screen->cboPaymentCode, QStringLiteral("c"));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QTest::keyClicks(screen->cboPaymentCode, QStringLiteral("d"));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("DEPOSIT"));
        // Enter applies the code again: the payor fields are cleared.
        screen->txtIDNum->setText(QStringLiteral("1001"));
        // DEPOSIT is selected already, so the index does not change and the combo box reports
        // nothing. The clearing has to come from the handling of Enter itself.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_Return);
        QCOMPARE(screen->txtIDNum->text(), QString());
        screen->txtIDNum->setFocus();
        // Leaving the combo box empties the panel, so the hint does not stay behind under a field
        // it does not describe.
        QCOMPARE(screen->sbarPanel1->text(), QString());
    }
    // ---- Patients and deposits ----

    void depositPayorGetsTheLineDefaults_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("inpatient");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("transCode");
        QTest::addColumn<QString>("particulars");
        // The cash screen clears the lines and shows the bill as the amount too; the
        // temporary receipt keeps the lines and shows no bill; the manual receipt keeps the
        // lines and shows the bill alone.
        QTest::addColumn<bool>("clearsLines");
        QTest::addColumn<bool>("showsBill");
        QTest::addColumn<bool>("billAsAmount");
        const QString manual = QStringLiteral("frmManualOREntry");
        for (const QString &screen : QStringList {CashScreen, manual}) {
            // This one flag fills two columns. For the cash screen it gives clearsLines true and
            // billAsAmount true, for the manual receipt false and false, while showsBill is true
            // on both.
            const bool cash = screen == CashScreen;
            AddScreenRow(screen, "deposit, in-patient")
                    << "DEPOSIT" << "1001" << true << "SANTIAGO, ANTONIO" << "DE" << "DEPOSIT"
                    << cash << true << cash;
            AddScreenRow(screen, "deposit, out-patient")
                    << "DEPOSIT" << "O2001" << false << "FLORES, GRACE" << "DE" << "DEPOSIT"
                    << cash << true << cash;
            AddScreenRow(screen, "partial payment")
                    << "PARTIAL PAYMENT" << "O2001" << false << "FLORES, GRACE" << "PP"
                    << "PARTIAL PAYMENT" << cash << true << cash;
        }
        // Billed already: the cash screen refuses the deposit (below), the manual one takes it.
        AddScreenRow(manual, "deposit, billed in-patient")
                << "DEPOSIT" << "1002" << true << "VILLANUEVA, CARMEN" << "DE" << "DEPOSIT"
                << false << true << false;
        // The temporary receipt has one combined entry for both kinds of payment, and in-patient
        // and out-patient alike end up with code PP and the partial-payment text, never with DE.
        AddScreenRow(TRScreen, "in-patient")
                << "DEPOSIT/PARTIAL PAYMENT" << "1001" << true << "SANTIAGO, ANTONIO" << "PP"
                << "PARTIAL PAYMENT" << false << false << false;
        AddScreenRow(TRScreen, "out-patient")
                << "DEPOSIT/PARTIAL PAYMENT" << "O2001" << false << "FLORES, GRACE" << "PP"
                << "PARTIAL PAYMENT" << false << false << false;
    }

    void depositPayorGetsTheLineDefaults()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, id);
        QFETCH(bool, inpatient);
        QFETCH(QString, patient);
        QFETCH(QString, transCode);
        QFETCH(QString, particulars);
        QFETCH(bool, clearsLines);
        QFETCH(bool, showsBill);
        QFETCH(bool, billAsAmount);
        auto screen = openOn(screenName, payment);
        QVERIFY(screen);
        // openOn() selected the code without running its click, so the set-up is run here. It has
        // to come before the lines are filled, or it could touch what the test is about to look
        // for.
        screen->cboPaymentCode_Click();
        screen->grdSlips->SetRows(3);
        screen->SetLineText(2, slip::Reference, QStringLiteral("KEPT"));
        UiScript script;
        // The answer has to be scripted before the validation starts, since the question comes up
        // inside that call. It follows the row: 1001 is answered Yes and O2001 No, which decides
        // where the number is looked up.
        script.ExpectBox(InPatientDeposit, ui::YesNo | ui::Question, settings::ApplicationTitle(),
                         inpatient ? ui::Answer::Yes : ui::Answer::No);
        QVERIFY(validateID(*screen, id));
        QVERIFY(script.Done());
        QCOMPARE(screen->txtPatientName->text(), patient);
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("3"));
        QCOMPARE(screen->txtTransCode->text(), transCode);
        QCOMPARE(screen->txtParticulars->text(), particulars);
        // The defaults have to reach the slip line as well as the entry fields; the two are
        // separate copies, so both are checked.
        QCOMPARE(screen->LineText(1, slip::Code), transCode);
        QCOMPARE(screen->LineText(1, slip::AccountCode), QStringLiteral("3"));
        QVERIFY(screen->IsPayorAccepted);
        QVERIFY(!screen->txtAccountCode->isEnabled());
        QVERIFY(!screen->txtTransCode->isEnabled());
        QVERIFY(!screen->cmdNext->isEnabled());
        // Enabled and read-only are separate properties of a line edit. The cashier can type an
        // amount only if the field is enabled and not read-only.
        QVERIFY(screen->txtTotalAmount->isEnabled() && !screen->txtTotalAmount->isReadOnly());
        QCOMPARE(screen->LineText(1, slip::Reference), QString()); // the slip field's ""
        if (clearsLines)
            QCOMPARE(screen->grdSlips->Rows(), 2);
        else
            QCOMPARE(screen->LineText(2, slip::Reference), QStringLiteral("KEPT"));
        QCOMPARE(!screen->txtTotalHospbill->text().isEmpty(), showsBill);
        // For the temporary receipt nothing is checked about the gross amount here, as it shows no
        // bill. Where the bill is not the amount, the gross field has to be empty, not zero.
        if (showsBill)
            QCOMPARE(screen->txtGrossAmount->text(),
                     billAsAmount ? screen->txtTotalHospbill->text() : QString());
    }

    void depositYesWithAnEmptyIDGoesToTheSearch()
    {
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(1);
        UiScript script;
        script.ExpectBox(InPatientDeposit, ui::Answer::Yes);
        // The list opens inside the validation and has to be closed by the script. Cancelling it
        // makes the validation fail, but the payment code stays on DEPOSIT, so the cashier can try
        // again.
        script.ExpectDialog(QStringLiteral("frmPickList"),
                            [](QWidget *d) { ui::testing::Press(d, "cmdCancel"); });
        QVERIFY(!validateID(*screen, QString()));
        QVERIFY(script.Done());
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("DEPOSIT"));
    }

    void billedInpatientCannotTakeADeposit()
    {
        auto screen = open();
        // The focus set below takes effect only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->cboPaymentCode->setCurrentIndex(1);
        screen->txtIDNum->setFocus();
        // Text that was typed and not looked up, so that an emptied name field proves the clearing
        // and is not just the starting state.
        screen->txtPatientName->setText(QStringLiteral("TYPED"));
        UiScript script;
        script.ExpectBox(InPatientDeposit, ui::Answer::Yes);
        // The script expects this message second: the in-patient question has to be answered Yes
        // before the bill of 1002 is looked at.
        script.ExpectBox(QStringLiteral("The Account is already billed. Please use Payment Code: "
                                        "INPATIENT-BILL"),
                         ui::Information, QStringLiteral("MESSAGE"), ui::Answer::OK);
        QVERIFY(!validateID(*screen, QStringLiteral("1002")));
        QVERIFY(script.Done());
        // The refusal moves the screen back to CASH TRANS, both in the list and in the state.
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("CA"));
        // The field ends up empty, whereas picking CASH TRANS in the list writes CASH into it. The
        // two ways to the same code leave different fields behind.
        QCOMPARE(screen->txtIDNum->text(), QString());
        QCOMPARE(screen->txtPatientName->text(), QString());
    }

    void pendingAssessmentAnsweredNoCancels()
    {
        // Pending means of today by the server clock, so the clock is fixed on the day of PEND-1.
        // On the computer's own date the inserted rows would be of another day.
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        // 1001 gets a row of today with a NULL status. The two rows of 1003 each fail for one
        // reason: PEND-2 is of today with status X, PEND-3 has an empty status and is a day old.
        fx.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (RefNum, TransDate, "
                               "Recordstatus, IDNum) VALUES ('PEND-1', '2026-12-21 08:00:00', "
                               "NULL, '1001'), ('PEND-2', '2026-12-21 08:00:00', 'X', '1003'), "
                               "('PEND-3', '2026-12-20 08:00:00', '', '1003')"));
        auto screen = open();
        QVERIFY(screen->HasPendingAssessment(QStringLiteral("1001")));
        // Cancelled or of another day: not pending.
        QVERIFY(!screen->HasPendingAssessment(QStringLiteral("1003")));
        screen->cboPaymentCode->setCurrentIndex(3);
        // Given a value so that the check for an empty reference after the cancel means something.
        screen->CurrentSlipRef = QStringLiteral("CS-1");
        // Changed after the screen was opened with 1001 as the next number. Seeing 1007 in the
        // receipt field afterwards proves that the cancel fetched the number again.
        State().NextORNumber = QStringLiteral("1007");
        UiScript script;
        // The second button, No, is the default, so pressing Enter without reading does not go
        // past the pending assessment.
        script.ExpectBox(PendingQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                         QStringLiteral("Verification"), ui::Answer::No);
        // The result is kept and the rows are deleted before it is checked. A failing QVERIFY
        // returns at once and would leave the PEND rows for the tests that follow.
        const bool accepted = validateID(*screen, QStringLiteral("1001"));
        fx.Exec(QStringLiteral("DELETE FROM BILLING..tbCashAssessment WHERE RefNum LIKE 'PEND-%'"));
        QVERIFY(!accepted);
        QVERIFY(script.Done());
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001007A")));
        QVERIFY(screen->CurrentSlipRef.isEmpty());
        // The cancel puts the gross amount back in use, so the screen is ready for the next payor.
        QVERIFY(screen->txtGrossAmount->isEnabled());
        // The bill step still runs after the cancel.
        QVERIFY(!screen->txtTotalHospbill->text().isEmpty());
    }

    // The temporary receipt's bill codes ask nothing of a pending assessment and show the
    // bill, never as the item amount.
    void temporaryReceiptBillAsksNothing_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("client");
        QTest::newRow("in-patient") << "INPATIENT-BILL"
                                    << "DEMO";
        // On the cash screen this client gets the bill as the gross amount. The row shows that the
        // temporary receipt leaves that field empty for it as well.
        QTest::newRow("in-patient at NIXO") << "INPATIENT-BILL"
                                            << "NIXO";
    }
    void temporaryReceiptBillAsksNothing()
    {
        QFETCH(QString, payment);
        QFETCH(QString, client);
        State().ClientName = client;
        auto screen = openOn(TRScreen, payment);
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        screen->grdSlips->SetRows(3);
        // The second line shows whether validating the payor clears the slip; on this screen it
        // has to survive.
        screen->SetLineText(2, slip::Reference, QStringLiteral("KEPT"));
        UiScript script; // the demo patient's assessment of today draws no question
        QVERIFY(validateID(*screen, QStringLiteral("1001")));
        QVERIFY(script.Done());
        QCOMPARE(screen->txtAccountNum->text(), QStringLiteral("100001"));
        QVERIFY(!screen->txtTotalHospbill->text().isEmpty());
        QCOMPARE(screen->txtGrossAmount->text(), QString());
        QCOMPARE(screen->LineText(2, slip::Reference), QStringLiteral("KEPT"));
    }

    // A cancelled search still shows the bill of the fields as they stand.
    void temporaryReceiptBillAfterACancelledSearch()
    {
        auto screen = openOn(TRScreen, QStringLiteral("OPD-BILL"));
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        UiScript script;
        CancelNextPickList(script);
        // An empty number opens the list, and the cancelled list makes the validation fail. The
        // check on the bill below shows that this failure does not skip the bill step.
        QVERIFY(!validateID(*screen, QString()));
        QVERIFY(script.Done());
        QVERIFY(!screen->txtTotalHospbill->text().isEmpty());
    }

    // Under CASH TRANS the payor "CASH" is looked up as a slip too; none found, it is the
    // payor's name.
    void temporaryReceiptLooksUpTheCashPayor()
    {
        auto screen = openOn(TRScreen, QStringLiteral("CASH TRANS"));
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        // Written after the click, so that nothing the click does to the slip field can be
        // mistaken for an effect of the name validation.
        screen->txtChargeSlip->setText(QStringLiteral("OLD"));
        bool cancel = false;
        screen->txtPatientName->setText(QStringLiteral("CASH"));
        // Validating CASH as the name has to pass, leave TypedPayorName empty and keep the slip
        // number: a look-up that finds no slip must not write its empty result over the field.
        screen->txtPatientName_Validate(cancel);
        QVERIFY(!cancel);
        QCOMPARE(screen->TypedPayorName, QString());
        QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("OLD"));
    }

    void billsOfTheBillCodes_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("grossIsBillOnly");
        QTest::newRow("other client: gross untouched") << "DEMO" << false;
        QTest::newRow("NIXO: the complete bill") << "NIXO" << true;
    }

    void billsOfTheBillCodes()
    {
        QFETCH(QString, client);
        QFETCH(bool, grossIsBillOnly);
        State().ClientName = client;
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(3);
        // The demo patient has an assessment of today; Yes passes it by.
        UiScript script;
        // Yes lets the payor through, in contrast to the cancel after No. Without a scripted
        // answer the validation would stop at this question.
        script.ExpectBox(PendingQuestion, ui::Answer::Yes);
        QVERIFY(validateID(*screen, QStringLiteral("1001")));
        QVERIFY(script.Done());
        QCOMPARE(screen->txtAccountNum->text(), QStringLiteral("100001"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SANTIAGO, ANTONIO"));
        if (grossIsBillOnly) {
            // Checked first because two empty texts would be equal, and the comparison below would
            // then pass without any bill.
            QVERIFY(!screen->PatientBillOnly.isEmpty());
            QCOMPARE(screen->txtGrossAmount->text(), screen->PatientBillOnly);
        } else {
            // The bill was computed, as the total shows, but the gross amount is left for the
            // cashier to enter.
            QCOMPARE(screen->txtGrossAmount->text(), QString());
            QVERIFY(!screen->txtTotalHospbill->text().isEmpty());
        }
    }

    void companyClassGivesTheTransactionCode_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("transCode");
        QTest::addColumn<QString>("slip");
        for (const QString &screen :
             QStringList {CashScreen, TRScreen, QStringLiteral("frmManualOREntry")}) {
            // addRow() formats like printf, so it needs a char pointer and not a QString. The byte
            // array keeps the text alive for the calls that use it.
            const QByteArray name = screen.toLatin1();
            // The class of the company decides the code: C002 is of class Q and gives PB, while
            // C001 is of class C and gives CP.
            QTest::addRow("%s class Q", name.data()) << screen << "COMPANY PAYMENT"
                                                     << "C002"
                                                     << "PB"
                                                     << "";
            QTest::addRow("%s class C", name.data()) << screen << "COMPANY PAYMENT"
                                                     << "C001"
                                                     << "CP"
                                                     << "";
            // A lump sum also writes the company code into the slip field, where a company payment
            // empties it. The transaction code follows the same rule for both.
            QTest::addRow("%s lump sum", name.data()) << screen << "LUMP SUM (COMPANY)"
                                                      << "C002"
                                                      << "PB"
                                                      << "C002";
        }
    }

    void companyClassGivesTheTransactionCode()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, company);
        QFETCH(QString, transCode);
        QFETCH(QString, slip);
        auto screen = openOn(screenName, payment);
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        // Neither outcome is OLD: the slip must become empty or take the company code, so a field
        // left untouched fails in each row.
        screen->txtChargeSlip->setText(QStringLiteral("OLD"));
        QVERIFY(validateID(*screen, company));
        QCOMPARE(screen->txtTransCode->text(), transCode);
        QCOMPARE(screen->txtChargeSlip->text(), slip);
        QVERIFY(!screen->txtPatientName->text().isEmpty());
    }

    // A credit limit on file is shown as an amount (0 reads "OPEN", above). No embedded
    // table keeps limits, so the server's answer is scripted here.
    void creditLimitShownAsAnAmount_data() { AddOfficialReceiptScreenRows(); }
    void creditLimitShownAsAnAmount()
    {
        QFETCH(QString, screen);
        // The registry is one shared instance. What is registered here replaces the answer for the
        // whole process until it is put back below.
        auto &registry = db::ProcedureRegistry::Instance();
        // The 1 is the number of arguments the look-up takes: the ID number, which the answer
        // reads as Text(0).
        registry.Register(
                QStringLiteral("Billing..spCash_GetOtherInfo"), 1, [](db::ProcedureContext &ctx) {
                    // The values go by position under the column names, so the two lists must keep
                    // the same order and length. The account is C003 only if 1004 was passed,
                    // which makes the account check below prove that the ID number reached the
                    // procedure.
                    ctx.AddRecordset(db::Recordset(
                            {"RoomID", "Hospnum", "Address", "Company", "DcrDate", "CreditLimit",
                             "AccountNum", "bclass"},
                            {{QStringLiteral("401-A"), QStringLiteral("100006"), QString(),
                              QStringLiteral("NORTHGATE ELECTRIC"), QVariant(), 5000,
                              ctx.Text(0) == QLatin1String("1004") ? QStringLiteral("C003")
                                                                   : QString(),
                              QStringLiteral("C")}}));
                });
        auto s = open(screen);
        QVERIFY(s);
        // Under a deposit a patient with one company is accepted, so no personal-payment message
        // gets in the way of the credit limit.
        s->cboPaymentCode->setCurrentIndex(1); // DE
        s->txtIDNum->setText(QStringLiteral("1004"));
        s->LoadOtherInfo(QStringLiteral("1004"));
        // The real procedures are put back before the first check, as a failed check leaves the
        // function and would let later tests run on the scripted answer.
        server::RegisterProcedures(registry);
        QVERIFY(s->IsPayorAccepted);
        // The plain number 5000 from the record has to come out with two decimals.
        QCOMPARE(s->txtCreditLimit->text(), QStringLiteral("5000.00"));
        QCOMPARE(s->txtAccountNum->text(), QStringLiteral("C003"));
    }

    void loadOtherInfoAndThePersonalPaymentRule_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("accountRow"); // picked in the account dialog, 0 none shown
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("account");
        const QString cash = CashScreen;
        // Patient 1004 has the company C003, yet CASH TRANS takes the hospital number 100006 as
        // the account and does not apply the personal-payment rule.
        QTest::newRow("CA: the hospital number") << cash << "CASH TRANS"
                                                 << "DEMO"
                                                 << "1004" << 0 << true << "100006";
        // The account column is empty in the refused rows and is not compared there; those rows
        // check the reset of the screen.
        QTest::newRow("IN, one company: refused") << cash << "INPATIENT-BILL"
                                                  << "DEMO"
                                                  << "1004" << 0 << false << "";
        // The same patient and code as the row above. This client alone turns the refusal into an
        // acceptance, with the company as the account.
        QTest::newRow("IN, one company at FURDIL") << cash << "INPATIENT-BILL"
                                                   << "FURDIL"
                                                   << "1004" << 0 << true << "C003";
        QTest::newRow("IN, personal") << cash << "INPATIENT-BILL"
                                      << "DEMO"
                                      << "1001" << 0 << true << "100001";
        QTest::newRow("DE takes the company") << cash << "DEPOSIT"
                                              << "DEMO"
                                              << "1004" << 0 << true << "C003";
        QTest::newRow("CO takes the company") << cash << "COMPANY PAYMENT"
                                              << "DEMO"
                                              << "1004" << 0 << true << "C003";
        // With more than one company the account dialog comes up. Its first row stands for the
        // patient as a private payor and is accepted as INDIVIDUAL.
        QTest::newRow("two companies: INDIVIDUAL") << cash << "DEPOSIT"
                                                   << "DEMO"
                                                   << "1002" << 1 << true << "INDIVIDUAL";
        // Picking a company in the dialog is refused even under DEPOSIT, although a patient's only
        // company is accepted under the same code.
        QTest::newRow("two companies: a company") << cash << "DEPOSIT"
                                                  << "DEMO"
                                                  << "1002" << 3 << false << "";
        // The temporary receipt's rule is the same at every hospital.
        const QString tr = TRScreen;
        const QString deposit = QStringLiteral("DEPOSIT/PARTIAL PAYMENT");
        QTest::newRow("TR IN, one company: refused") << tr << "INPATIENT-BILL"
                                                     << "DEMO"
                                                     << "1004" << 0 << false << "";
        // The client that lifts the rule on the cash screen makes no difference here: the payment
        // is refused.
        QTest::newRow("TR OP, one company at FURDIL") << tr << "OPD-BILL"
                                                      << "FURDIL"
                                                      << "1004" << 0 << false << "";
        QTest::newRow("TR IN, personal") << tr << "INPATIENT-BILL"
                                         << "DEMO"
                                         << "1001" << 0 << true << "100001";
        QTest::newRow("TR deposit takes the company") << tr << deposit << "DEMO"
                                                      << "1004" << 0 << true << "C003";
        QTest::newRow("TR CO takes the company") << tr << "COMPANY PAYMENT"
                                                 << "DEMO"
                                                 << "1004" << 0 << true << "C003";
        QTest::newRow("TR two companies: a company") << tr << deposit << "DEMO"
                                                     << "1002" << 3 << false << "";
    }

    void loadOtherInfoAndThePersonalPaymentRule()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, client);
        QFETCH(QString, id);
        QFETCH(int, accountRow);
        QFETCH(bool, accepted);
        QFETCH(QString, account);
        State().ClientName = client;
        // The temporary receipt numbers its slips in a series of its own. A 9 is expected as
        // PR0000009A: filled up to seven digits, then the suffix set in init().
        State().NextPRNumber = QStringLiteral("9");
        auto screen = openOn(screenName, payment);
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        screen->txtIDNum->setText(id);
        // A marker: an accepted payor must leave it, a refused one must have it emptied.
        screen->txtTotalHospbill->setText(QStringLiteral("9.00"));
        // Set after the screen is open, so that OR001009A can only come from the reset after a
        // refusal. The digits are filled up to six here, to seven in the PR series.
        State().NextORNumber = QStringLiteral("1009");
        UiScript script;
        // The expectations go in the order in which they come up: first the account is picked, and
        // only then can the pick be refused.
        if (accountRow > 0)
            script.ExpectDialog(QStringLiteral("frmPatientsAccount"), [accountRow](QWidget *d) {
                ui::testing::Control<ctlGrid>(d, QStringLiteral("grdCompanyAccount"))
                        ->SetRow(accountRow);
                ui::testing::Press(d, "cmdSelect");
            });
        if (!accepted)
            script.ExpectBox(PersonalOnly, ui::Exclamation, QStringLiteral("Message Alert!"),
                             ui::Answer::OK);
        // Called directly and not through validateID(), so the in-patient question of a deposit is
        // not part of this script.
        screen->LoadOtherInfo(id);
        QVERIFY(script.Done());
        QCOMPARE(screen->IsPayorAccepted, accepted);
        // The credit limit and the hospital number are filled in whether or not the payor is
        // accepted, so neither of them says anything about the acceptance.
        QCOMPARE(screen->txtCreditLimit->text(), QStringLiteral("OPEN"));
        QVERIFY(!screen->PatientHospNum.isEmpty());
        if (accepted) {
            QCOMPARE(screen->txtAccountNum->text(), account);
            QCOMPARE(screen->txtTotalHospbill->text(), QStringLiteral("9.00"));
        } else {
            // Back to the payment code with the next number of the screen's series.
            QCOMPARE(screen->txtRefNum->text(),
                     screenName == CashScreen ? ShownNumber(QStringLiteral("OR001009A"))
                                              : QStringLiteral("PR0000009A"));
            // After the refusal the payment code has to be enabled again, otherwise the cashier
            // could not choose the one that takes a company.
            QCOMPARE(screen->txtTotalHospbill->text(), QString());
            QVERIFY(screen->cboPaymentCode->isEnabled());
        }
    }

    void unknownIDAcceptsNobody()
    {
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(3);
        // A known patient is loaded first, so that the unknown number meets filled fields and an
        // acceptance that is true.
        screen->LoadOtherInfo(QStringLiteral("1001"));
        QVERIFY(screen->IsPayorAccepted);
        screen->LoadOtherInfo(QStringLiteral("NO-SUCH"));
        // Only the acceptance is withdrawn. The account and hospital number of the patient before
        // stay in place, so code that follows must ask IsPayorAccepted and not whether these
        // fields are filled.
        QVERIFY(!screen->IsPayorAccepted);
        QCOMPARE(screen->txtAccountNum->text(), QStringLiteral("100001"));
        QCOMPARE(screen->PatientHospNum, QStringLiteral("100001"));
        // The search gives up on it.
        screen->txtIDNum->setText(QStringLiteral("1001"));
        QVERIFY(screen->SearchInpatientForBill());
    }

    void dischargeDatesAndCompanyCounts()
    {
        auto screen = open();
        // False comes back for patient 1001 as well as for the unknown number below, so the result
        // alone does not tell a patient without a discharge from no patient at all.
        QVERIFY(!screen->LoadDischargeDates(QStringLiteral("1001")));
        QVERIFY(screen->LoadDischargeDates(QStringLiteral("1002")));
        QVERIFY(!screen->LoadDischargeDates(QStringLiteral("NO-SUCH")));
        // The count reads the ID field and takes no argument, so the field is set before each
        // call. 1004 has one company and gives false, 1002 has two and gives true; the blanks
        // around the number must do no harm.
        screen->txtIDNum->setText(QStringLiteral(" 1004 "));
        QVERIFY(!screen->CountPatientCompanies());
        screen->txtIDNum->setText(QStringLiteral("1002"));
        QVERIFY(screen->CountPatientCompanies());
    }

    void patientAgeOnTheServerClock_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("senior");
        // Born 1968-09-09.
        QTest::newRow("60") << "O2002" << QDate(2028, 9, 9) << true;
        // One day before the birthday. The difference of the years is already 60 here, so an age
        // worked out from the years alone would fail this row.
        QTest::newRow("59") << "O2002" << QDate(2028, 9, 8) << false;
        // A patient on file with a NULL birth date counts as not senior, and so does a number
        // without any admission in the next row; neither may raise an error.
        QTest::newRow("no birth date") << "O9001" << QDate(2028, 9, 9) << false;
        QTest::newRow("no admission") << "O9999" << QDate(2028, 9, 9) << false;
    }

    void patientAgeOnTheServerClock()
    {
        QFETCH(QString, id);
        QFETCH(QDate, today);
        QFETCH(bool, senior);
        // The function runs once per data row, so the two records are removed before they are
        // inserted again; without this the second run would add them twice.
        fx.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = '190001'"));
        fx.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutpatient WHERE IDNum = 'O9001'"));
        // The master record holds the missing birth date and the out-patient record leads to it
        // from O9001. Both are needed for the case: without the second it would be the same as "no
        // admission".
        fx.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, "
                               "FirstName, BirthDate) VALUES ('190001', 'NODATE', 'NINA', NULL)"));
        fx.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatient (IDNum, HospNum, "
                               "AdmDate) VALUES ('O9001', '190001', '2028-09-01 08:00:00')"));
        // The age goes by the server clock, so pinning it to the row's day is what makes the 59
        // and 60 cases repeatable.
        db::ServerClock::Pin(QDateTime(today, QTime(9, 0)));
        auto screen = open();
        screen->txtIDNum->setText(id);
        QCOMPARE(screen->GetPatientAge(id), senior);
    }

    void loadPatientInfoByHospitalNumber()
    {
        auto screen = open();
        // The key is handed over by reference. Empty, it finds nobody and the call returns false
        // without needing a number to search for.
        QString key;
        QVERIFY(!screen->LoadPatientInfo(QStringLiteral("H"), key));
        key = QStringLiteral("100006");
        QVERIFY(screen->LoadPatientInfo(QStringLiteral("H"), key));
        // The key must still hold the number searched for, as the call could have changed it.
        QCOMPARE(key, QStringLiteral("100006"));
        // A patient found by hospital number pays as a cash payor: the ID field reads CASH, while
        // the name, room and company come from the patient's record.
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("CASH"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("MERCADO, LUIS"));
        QCOMPARE(screen->PatientRoomID, QStringLiteral("310-A"));
        QCOMPARE(screen->txtAccountName->text(), QStringLiteral("NORTHGATE ELECTRIC COOPERATIVE"));
        QCOMPARE(screen->txtCreditLimit->text(), QStringLiteral("OPEN"));
        key = QStringLiteral("NO-SUCH");
        QVERIFY(!screen->LoadPatientInfo(QStringLiteral("H"), key));
    }
    // ---- Accounts ----

    void cashPayorByHospitalNumber_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::newRow("picked") << true;
        QTest::newRow("nothing picked") << false;
    }

    void cashPayorByHospitalNumber()
    {
        QFETCH(bool, picked);
        auto screen = open();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // Away and back, so that the set-up of CASH TRANS really runs before the account field is
        // entered.
        screen->cboPaymentCode->setCurrentIndex(1);
        screen->cboPaymentCode->setCurrentIndex(0);
        screen->txtAccountNum->setFocus();
        QCOMPARE(screen->sbarPanel1->text(),
                 QStringLiteral("Type Hospital # or Last Name then Press ENTER key."));
        // The click writes the caption without a blank after the first point; entering the field
        // replaces it with this spelling. Both spellings are compared exactly in this class.
        QCOMPARE(screen->lblAccountNum->text(), QStringLiteral("Hosp. No."));
        UiScript script;
        // The search opens inside the validation below, so its answer is scripted first. Either
        // branch closes it, or the validation would not return.
        script.ExpectDialog(QStringLiteral("frmSearch"), [picked](QWidget *d) {
            if (!picked) {
                ui::testing::Press(d, QStringLiteral("cmdCancel"));
                return;
            }
            ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"))
                    ->SetCurrentRow(0);
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        screen->txtAccountNum->setText(QStringLiteral("100006"));
        bool cancel = false;
        screen->txtAccountNum_Validate(cancel);
        QVERIFY(script.Done());
        // Leaving the field is refused exactly when nobody was picked, and the walk-in flag is set
        // exactly when somebody was.
        QCOMPARE(cancel, !picked);
        QCOMPARE(screen->IsWalkInItems, picked);
        if (picked) {
            QCOMPARE(screen->txtAccountNum->text(), QStringLiteral("100006"));
            // Only the beginning is compared, which leaves room for text after the name.
            QVERIFY(screen->txtPatientName->text().startsWith(QStringLiteral("MERCADO, LUIS")));
            QCOMPARE(screen->txtChargeSlip->text(), QStringLiteral("CASH"));
            // The slip reads CASH and is locked together with its button, so no slip can be
            // fetched over a patient picked this way. The cashier goes on in the transaction code
            // on the first tab.
            QVERIFY(!screen->txtChargeSlip->isEnabled() && !screen->cmdChargeSlip->isEnabled());
            QCOMPARE(screen->SSTab1->currentIndex(), 0);
            QCOMPARE(screen->focusWidget(), screen->txtTransCode);
        } else {
            // A cancelled search empties the typed number too, so it cannot be taken for a patient
            // who was looked up.
            QCOMPARE(screen->txtAccountNum->text(), QString());
            QCOMPARE(screen->txtPatientName->text(), QString());
        }
    }

    void accountNumberUnderTheOtherCodes_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("bill"); // "KEEP": untouched
        QTest::addColumn<QString>("accountName");
        const QString cash = CashScreen;
        // An emptied account number sets the bill to 0 and, as checked below, the gross amount
        // too. On the cash screen the company name goes as well.
        QTest::newRow("CO emptied") << cash << "COMPANY PAYMENT"
                                    << ""
                                    << "0"
                                    << "";
        QTest::newRow("LU emptied") << cash << "LUMP SUM (COMPANY)"
                                    << ""
                                    << "0"
                                    << "";
        // 555 is neither the patient's own hospital number nor a company, so the bill and the
        // company name stay as they were. The field made of blanks below is treated the same way,
        // not like an emptied one.
        QTest::newRow("deposit, another number") << cash << "DEPOSIT"
                                                 << "555"
                                                 << "KEEP"
                                                 << "KEEP";
        QTest::newRow("deposit, blanks") << cash << "DEPOSIT"
                                         << "  "
                                         << "KEEP"
                                         << "KEEP";
        // BILL is not a text to compare: it stands for a bill that was loaded, meaning anything
        // but the KEEP put there before.
        QTest::newRow("deposit, a company") << cash << "DEPOSIT"
                                            << "C001"
                                            << "BILL"
                                            << "HARBOR SHIPPING CORPORATION";
        // The temporary receipt keeps the company name of an empty or own number.
        const QString tr = TRScreen;
        QTest::newRow("TR CO emptied") << tr << "COMPANY PAYMENT"
                                       << ""
                                       << "0"
                                       << "KEEP";
        // 100001 is the hospital number given to the screen below, so the patient's own bill is
        // loaded and the company name is left alone.
        QTest::newRow("TR in-patient bill, own number") << tr << "INPATIENT-BILL"
                                                        << "100001"
                                                        << "BILL"
                                                        << "KEEP";
        QTest::newRow("TR deposit, another number") << tr << "DEPOSIT/PARTIAL PAYMENT"
                                                    << "555"
                                                    << "KEEP"
                                                    << "KEEP";
        QTest::newRow("TR deposit, a company") << tr << "DEPOSIT/PARTIAL PAYMENT"
                                               << "C001"
                                               << "BILL"
                                               << "HARBOR SHIPPING CORPORATION";
    }

    void accountNumberUnderTheOtherCodes()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, typed);
        QFETCH(QString, bill);
        QFETCH(QString, accountName);
        auto screen = openOn(screenName, payment);
        QVERIFY(screen);
        screen->cboPaymentCode_Click();
        screen->txtIDNum->setText(QStringLiteral("1001"));
        // Set by hand because no payor is validated in this test. It is what makes 100001 the
        // patient's own number and 555 another one.
        screen->PatientHospNum = QStringLiteral("100001");
        // Put in after the click, which may empty fields. From here on a value other than KEEP
        // comes from the account validation.
        screen->txtTotalHospbill->setText(QStringLiteral("KEEP"));
        screen->txtAccountName->setText(QStringLiteral("KEEP"));
        screen->txtAccountNum->setText(typed);
        bool cancel = false;
        screen->txtAccountNum_Validate(cancel);
        QVERIFY(!cancel);
        if (bill == QLatin1String("BILL")) {
            // The company code or own number stays in the field as typed while its bill is loaded.
            QCOMPARE(screen->txtAccountNum->text(), typed);
            QVERIFY(screen->txtTotalHospbill->text() != QLatin1String("KEEP"));
        } else {
            QCOMPARE(screen->txtTotalHospbill->text(), bill);
        }
        if (bill == QLatin1String("0"))
            QCOMPARE(screen->txtGrossAmount->text(), QStringLiteral("0"));
        QCOMPARE(screen->txtAccountName->text(), accountName);
        QVERIFY(!screen->IsWalkInItems);
    }

    void accountCodeParticulars_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("department"); // of the line
        QTest::addColumn<QString>("particulars");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            // With account code 5 the department of the line decides: DI keeps the particulars
            // that were typed, LB replaces them.
            AddScreenRow(screen, "5 on a diagnostic line") << 3 << "DI"
                                                           << "TYPED";
            // The blank at the end is part of the expected text, ready for what the cashier types
            // after it.
            AddScreenRow(screen, "5 on another line") << 3 << "LB"
                                                      << "BN ";
            // Under a lump sum the name of the account goes into the particulars, even on an LB
            // line.
            AddScreenRow(screen, "lump sum") << 6 << "LB"
                                             << "DIAGNOSTIC SERVICES";
        }
    }

    void accountCodeParticulars()
    {
        QFETCH(QString, screen);
        QFETCH(int, index);
        QFETCH(QString, department);
        QFETCH(QString, particulars);
        auto s = open(screen);
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(index);
        // Given directly, since no company is validated here that would supply it.
        s->CompanyClass = QStringLiteral("Q");
        s->grdSlips->SetText(1, slip::SourceID, department);
        s->txtParticulars->setText(QStringLiteral("TYPED"));
        s->txtAccountCode->setText(QStringLiteral("5"));
        bool cancel = false;
        s->txtAccountCode_Validate(cancel);
        QVERIFY(!cancel);
        QCOMPARE(s->txtParticulars->text(), particulars);
        QCOMPARE(s->grdSlips->GetText(1, slip::AccountCode), QStringLiteral("5"));
        // Only the length is checked: the flag has to be written as one character in each of the
        // cases, whichever it is.
        QCOMPARE(s->grdSlips->GetText(1, slip::WithSubCode).size(), 1);
    }

    void lumpSumAccountCodeSetsTheSlipAtOnce_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("companyClass");
        QTest::addColumn<QString>("transCode");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            AddScreenRow(screen, "class Q") << "Q"
                                            << "PB";
            AddScreenRow(screen, "class C") << "C"
                                            << "CP";
        }
    }

    void lumpSumAccountCodeSetsTheSlipAtOnce()
    {
        QFETCH(QString, screen);
        QFETCH(QString, companyClass);
        QFETCH(QString, transCode);
        auto s = open(screen);
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(6);
        // The class usually comes with the company. It is set here because it decides between PB
        // for Q and CP for C, as in the validation of a company.
        s->CompanyClass = companyClass;
        // A real key press and no call of the validation: the slip, the transaction code and the
        // line have to follow while the cashier is still typing.
        QTest::keyClicks(s->txtAccountCode, QStringLiteral("7"));
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral("7"));
        QCOMPARE(s->txtTransCode->text(), transCode);
        QCOMPARE(s->grdSlips->GetText(1, slip::AccountCode), QStringLiteral("7"));
    }
    void enterInAnEmptyLumpSumAccountCodeGoesToTheCash_data() { AddOfficialReceiptScreenRows(); }
    void enterInAnEmptyLumpSumAccountCodeGoesToTheCash()
    {
        QFETCH(QString, screen);
        auto s = open(screen);
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        // A field that is not shown cannot take the focus, so on such a screen the key press would
        // test nothing.
        if (s->IsHiddenPart(s->txtAccountCode))
            QSKIP("The screen does not show the account code.");
        s->cboPaymentCode->setCurrentIndex(6);
        s->txtAccountCode->setFocus();
        QTest::keyClick(s->txtAccountCode, Qt::Key_Return);
        // The move may be left to the event loop, so the check is repeated until the cash field
        // has the focus or the time is up.
        QTRY_COMPARE(QApplication::focusWidget(), s->txtCashTendered);
        // Events still waiting get a chance to run, and the second comparison shows that none of
        // them takes the focus away again.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), s->txtCashTendered);
    }
    void failedLookUpShowsTheErrorAndKeepsTheTyping_data() { AddOfficialReceiptScreenRows(); }
    void failedLookUpShowsTheErrorAndKeepsTheTyping()
    {
        QFETCH(QString, screen);
        auto &registry = db::ProcedureRegistry::Instance();
        // The look-up is replaced by one that raises an error, which stands in for a lost
        // connection in the middle of the validation.
        registry.Register(QStringLiteral("Billing..spCash_GetOtherInfo"), 1,
                          [](db::ProcedureContext &ctx) { ctx.Raise(QStringLiteral("lost")); });
        auto s = open(screen);
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(3);
        UiScript script;
        // Only the beginning is matched, so the rest of the message may differ without breaking
        // the test.
        script.ExpectBoxStartingWith(QStringLiteral("The payor cannot be looked up."),
                                     ui::OKOnly | ui::Critical, ui::Answer::OK);
        const bool accepted = validateID(*s, QStringLiteral("1001"));
        // Put back before the checks, because a failing one ends the function and would leave the
        // raising look-up for the tests that follow.
        server::RegisterCommonProcedures(registry);
        QVERIFY(script.Done());
        QVERIFY(!accepted);
        // After an error the typed number and the payment code stay, so the cashier can simply try
        // again. This differs from a refused payor, where the screen is reset.
        QCOMPARE(s->txtIDNum->text(), QStringLiteral("1001"));
        QCOMPARE(s->cboPaymentCode->currentText(), QStringLiteral("INPATIENT-BILL"));
    }
    void patientOfACompanyPayment_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("particulars");
        // The leading letter tells the kind of patient and is taken off: I1001 becomes 1001 in the
        // slip field. The particulars get the name followed by a date in brackets.
        QTest::newRow("in-patient") << "I"
                                    << "I1001"
                                    << "1001"
                                    << "SANTIAGO, ANTONIO (12/18/2026)";
        QTest::newRow("out-patient, discharged") << "O"
                                                 << "O2001"
                                                 << "2001"
                                                 << "";
    }

    void patientOfACompanyPayment()
    {
        QFETCH(QString, kind);
        QFETCH(QString, slip);
        QFETCH(QString, id);
        QFETCH(QString, particulars);
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(5);
        // Under a company payment the field is captioned Admission No., so the patient's number
        // belongs here while the ID field is for the company.
        screen->txtChargeSlip->setText(slip);
        if (kind == QLatin1String("O")) {
            // "O2001" less its O is no out-patient number: the list opens on "2001".
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmPickList"),
                                [](QWidget *d) { ui::testing::Press(d, "cmdCancel"); });
            // The cancelled list makes the search return false. The function ends right after, so
            // the id and particulars of this row are not compared.
            QVERIFY(!screen->SearchPatientForBill(kind));
            QVERIFY(script.Done());
            return;
        }
        QVERIFY(screen->SearchPatientForBill(kind));
        QCOMPARE(screen->txtChargeSlip->text(), id);
        QCOMPARE(screen->txtParticulars->text(), particulars);
        QCOMPARE(screen->PatientHospNum, QStringLiteral("100001"));
        // The account code is locked for the patient found, but the transaction code stays open,
        // unlike a deposit, which locks both.
        QVERIFY(!screen->txtAccountCode->isEnabled() && screen->txtTransCode->isEnabled());
        QVERIFY(screen->txtTotalAmount->isEnabled() && !screen->txtTotalAmount->isReadOnly());
    }
    void otherChargesPaymentNamesTheRevenuePicked()
    {
        // Set before the screen is opened, as in the table of the payment codes, where the entry
        // at index 7 is also used under this client only.
        State().ClientName = QStringLiteral("GAVREN");
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(7);
        UiScript script;
        // Two windows come up in one validation: first the search for the revenue, then the
        // in-patient question. The script has to list them in that order.
        script.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *d) {
            ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"))
                    ->SetCurrentRow(0);
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        script.ExpectBox(InPatientDeposit, ui::Answer::No);
        QVERIFY(validateID(*screen, QStringLiteral("O2001")));
        QVERIFY(script.Done());
        // An empty revenue would make the comparison below pass on the bare words PAYMENT FOR, so
        // it is ruled out first.
        QVERIFY(!screen->OtherChargesRevenue.isEmpty());
        QCOMPARE(screen->txtParticulars->text(),
                 QStringLiteral("PAYMENT FOR ") + screen->OtherChargesRevenue);
        // The code is PX in place of the DE of a deposit, while the account code 3 is the same as
        // for deposits.
        QCOMPARE(screen->txtTransCode->text(), QStringLiteral("PX"));
        QCOMPARE(screen->txtAccountCode->text(), QStringLiteral("3"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// generated meta-object code; it is required because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(tst_entrypayor)
#include "tst_entrypayor.moc"
