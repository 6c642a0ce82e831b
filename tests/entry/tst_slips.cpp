// Slips on the cash-transaction screen: the status check, charge slips and cash
// assessments loaded into the detail grid, on the demo database.
#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/Screens.h"
#include "entry/frmDataEntry.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// These names do more than pick a screen for open(). They are compared as values when
// chargeSlipRows() and failedQueryLeavesTheScreenAsItWas() choose what to expect, and they become
// part of some data row tags.
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

// The text is shared because loadSlip() recognises the manual-slip rows by comparing their box
// with this constant. A row spelling the question out differently would lose the extra checks on
// an accepted manual slip.
const QString ManualQuestion = QStringLiteral(
        "Charge Slip not found on computer records. Is this a manual charge slip?");

// Column c of the detail rows that belong to the slip.
QStringList detailColumn(const FlexGrid *grid, const QString &slipRef, int c)
{
    // Cells come back in grid order, so callers can compare whole lists to check order, or take
    // size() to count a slip's rows. A slip without rows gives an empty list.
    QStringList out;
    // The scan starts at row 1, leaving row 0 out. The reference must match exactly, including
    // case and spaces, so a slip stored as "CS-ROW" is not found under "cs-row".
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->GetText(row, pentry::SlipRef) == slipRef)
            out << grid->GetText(row, c);
    return out;
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. The screen rows from initTestCase_data() multiply that again, so a test that
// inserts its own slip may run several times against the same database. Slips seeded in
// initTestCase() are shared by the tests, while runtime state and the screen registry are set up
// anew each time.
class tst_slips : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // A registered entry screen, not shown.
    // The screen a row names, the cash screen's rows on the screen under test.
    static std::unique_ptr<PaymentEntry> open(const QString &name)
    {
        // The caller owns the screen. Held in a local, it is destroyed when the test function
        // returns, which is before cleanup() clears the registry and resets the state.
        return MakeEntryScreen(ScreenOrUnderTest(name));
    }

    // The payee, item, checker, card, discount name and a rate of 20 are the same for each row
    // added here. slipDiscountAndDiscountType() depends on that name and rate when it loads
    // LB90000001, so changing them changes its expected values.
    void addAssessment(const QString &ref, const QString &status, double amount,
                       const QString &revenue = QStringLiteral("LB"),
                       const QString &description = QStringLiteral("TEST"),
                       const QVariant &quantity = 1, const QString &location = QString(),
                       const QVariant &discountType = QString(), const QVariant &discount = 0)
    {
        // The bound values follow the placeholders, not the parameter order: amount is the third
        // parameter but the sixth value, after revenue, description and quantity. A new column
        // needs its placeholder and its value at the same position.
        fx.Exec(QStringLiteral(
                        "INSERT INTO Billing..tbCashAssessment (RefNum, Recordstatus, Name, "
                        "RevenueID, ItemID, Description, Quantity, Amount, LocationID, "
                        "DiscountType, Discount, CheckerID, CardNum, DiscountName, DiscountRate) "
                        "VALUES (?, ?, 'TEST, PAYEE', ?, 'X1', ?, ?, ?, ?, ?, ?, 'CHK', 'CARD', "
                        "'SC SENIOR', 20)"),
                {ref, status, revenue, description, quantity, amount, location, discountType,
                 discount});
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // These slips are inserted once and then read by the rows of loadSlip_data() and by
    // slipDiscountAndDiscountType(). Changing a status or an amount here changes which message
    // those rows have to expect.
    void initTestCase()
    {
        // The database has to be open before the first addAssessment(), which executes SQL through
        // the same fixture.
        fx.Open(true);
        // Status X is what the "expired" rows of loadSlip_data() meet when they load this slip.
        addAssessment(QStringLiteral("LB90000001"), QStringLiteral("X"), 100);
        addAssessment(QStringLiteral("LB90000002"), QStringLiteral("Z"), 100); // no known state
        // An empty status would otherwise be payable, so the negative amount alone decides here.
        // The cash and manual screens refuse the slip, while the temporary receipt does not find
        // it and asks the manual question.
        addAssessment(QStringLiteral("LB90000003"), QString(), -100);
        // An empty discount type together with a discount of 5 breaks the pharmacy rule. The cash
        // screen refuses this slip, and the other two load its one row without a message.
        addAssessment(QStringLiteral("PH90000004"), QString(), 50, QStringLiteral("PH"),
                      QStringLiteral("TABS"), 1, QString(), QString(), 5);
        // Revoked and paid together; paid for nothing.
        addAssessment(QStringLiteral("LB90000005"), QStringLiteral("R"), 100);
        // The same reference gets a second row with another status, so the outcome depends on
        // which status the check puts first.
        addAssessment(QStringLiteral("LB90000005"), QStringLiteral("P"), 100);
        // The status says paid but the amount is 0. The loadSlip() rows expect this slip to be
        // treated as not found, and not to be reported as paid.
        addAssessment(QStringLiteral("LB90000006"), QStringLiteral("P"), 0);
    }

    void init()
    {
        // Sign-in comes before the state is filled in, so the values below are the ones in force
        // when a test starts. Tests that need other values overwrite them before making their
        // screen.
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        // Charge slips are allowed unless a test says otherwise. loadSlip() overwrites this from
        // its row, and chargeSlipRefusedWhenChargeSlipsAreNotAllowed() turns it off.
        st.IsAllowChargeSlip = true;
        // Clearing first makes RegisterEntryScreens() start from an empty registry, whatever ran
        // before.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    // Qt Test calls this after a failed test too, so settings such as ClientName, IsSepORVAT or
    // IsLoyaltyCard do not leak into the next row. Slips that tests insert are not removed here,
    // which is why several tests delete their own reference before inserting it.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // Each row describes one LoadSlip() call: the inputs, the single message box it may show, and
    // the state left behind. The result and the number of detail rows are separate columns because
    // a refused slip can still leave rows in the grid.
    void loadSlip_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("allowCharge");
        QTest::addColumn<int>("multipleDiscount");
        QTest::addColumn<QString>("box"); // the message shown, empty for none
        QTest::addColumn<int>("style");
        // Style and answer are read when a box is expected. Rows with an empty box carry 0 and OK
        // merely to fill the columns.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("detailRows"); // rows of the slip in grdPentry
        // loadSlip() enables the field before the call, so 1 means the load left it open and 0
        // means the load closed it. A refusal can close it as well, as the rows answering No to
        // the manual question show.
        QTest::addColumn<int>("itemCode"); // txtItemCode: 0 off, 1 on (a loaded line: off)
        QTest::addColumn<QString>("screenName");
        const int ok = int(ui::Answer::OK);
        const int info = ui::OKOnly | ui::Information;
        const int warn = ui::OKOnly | ui::Exclamation;
        const int ask = ui::YesNo | ui::Question;
        // The plain success case: no message, both items of the slip in the detail grid, and the
        // item code closed because the line is now filled from the slip.
        QTest::newRow("pending assessment")
                << "LB26000101"
                << "" << true << 0 << "" << 0 << ok << true << 2 << 0 << CashScreen;
        QTest::newRow("revoked") << "LB26000105"
                                 << "" << true << 0
                                 << "This slip was revoked by the cost center. Please instruct "
                                    "the patient to secure a new slip."
                                 << warn << ok << false << 0 << 1 << CashScreen;
        QTest::newRow("expired") << "LB90000001"
                                 << "" << true << 0
                                 << "This slip is already expired. Please instruct the patient to "
                                    "secure a new slip."
                                 << warn << ok << false << 0 << 1 << CashScreen;
        QTest::newRow("paid") << "XR26000050"
                              << "" << true << 0
                              << "This slip is already marked as paid. Please type another slip."
                              << info << ok << false << 0 << 1 << CashScreen;
        // The slip exists with status Z, so it is refused with a message of its own and the manual
        // question is not asked.
        QTest::newRow("no known state")
                << "LB90000002"
                << "" << true << 0
                << "This slip has no payable status on file. Please type another slip." << info
                << ok << false << 0 << 1 << CashScreen;
        // The message is the same as for an unknown status, though here the status is empty and
        // the amount is -100.
        QTest::newRow("negative amount")
                << "LB90000003"
                << "" << true << 0
                << "This slip has no payable status on file. Please type another slip." << info
                << ok << false << 0 << 1 << CashScreen;
        // The result is false and yet one detail row is expected: the item is already in the grid
        // when the discount rule refuses the slip, and the refusal does not take it out again.
        QTest::newRow("pharmacy without discount type")
                << "PH90000004"
                << "" << true << 0 << "This slip is contains invalid/blank discount from Pharmacy."
                << info << ok << false << 1 << 1 << CashScreen;
        QTest::newRow("charge slip")
                << "CS26000201"
                << "" << true << 0 << "" << 0 << ok << true << 2 << 0 << CashScreen;
        // A paid charge slip was found on file, so the load stops at the paid message. Falling
        // through to the manual question would let the same slip be entered again by hand.
        QTest::newRow("paid charge slip, no manual offer")
                << "CS26000202"
                << "" << true << 0
                << "This charge slip is already marked as paid. Please type another slip." << info
                << ok << false << 0 << 1 << CashScreen;
        // An accepted manual slip has no items on file, so the load succeeds with no detail rows
        // and the item code stays open for typing.
        QTest::newRow("manual: yes") << "ZZ123"
                                     << "" << true << 0 << ManualQuestion << ask
                                     << int(ui::Answer::Yes) << true << 0 << 1 << CashScreen;
        // Declining the question fails the load and also closes the item code, unlike the refusals
        // by status above, which leave it open.
        QTest::newRow("manual: no") << "ZZ123"
                                    << "" << true << 0 << ManualQuestion << ask
                                    << int(ui::Answer::No) << false << 0 << 0 << CashScreen;
        // With the multiple-discount setting at 1, this reference is accepted without a lookup
        // message and without detail rows. The next row loads the same reference with the setting
        // at 0 and gets the manual question.
        QTest::newRow("DISC, switch on")
                << "DISC01"
                << "" << true << 1 << "" << 0 << ok << true << 0 << 1 << CashScreen;
        QTest::newRow("DISC, switch off") << "DISC01"
                                          << "" << true << 0 << ManualQuestion << ask
                                          << int(ui::Answer::No) << false << 0 << 0 << CashScreen;
        // In "name" mode the text is taken as a payor and not as a slip, so no box appears and no
        // detail rows come in. loadSlip() also checks that TypedPayorName has been emptied.
        QTest::newRow("a name") << "SANTOS"
                                << "name" << true << 0 << "" << 0 << ok << true << 0 << 1
                                << CashScreen;
        // The temporary receipt: no pharmacy, charge-patient or "DISC" rule, and a status of
        // no known state is no assessment.
        QTest::newRow("TR: pending assessment")
                << "LB26000101"
                << "" << true << 0 << "" << 0 << ok << true << 2 << 0 << TRScreen;
        QTest::newRow("TR: revoked") << "LB26000105"
                                     << "" << true << 0
                                     << "This slip was revoked by the cost center. Please "
                                        "instruct the patient to secure a new slip."
                                     << warn << ok << false << 0 << 1 << TRScreen;
        QTest::newRow("TR: paid") << "XR26000050"
                                  << "" << true << 0
                                  << "This slip is already marked as paid. Please type another "
                                     "slip."
                                  << info << ok << false << 0 << 1 << TRScreen;
        // Revoked before paid; an amount of 0 is no assessment, so no charge slip of it either.
        for (const QString &screenName : {CashScreen, TRScreen}) {
            // The screen name goes into the tag so that the rows made by this loop stay distinct
            // in the test output.
            QTest::addRow("%s: revoked and paid", qPrintable(screenName))
                    << "LB90000005"
                    << "" << true << 0
                    << "This slip was revoked by the cost center. Please instruct the patient to "
                       "secure a new slip."
                    << warn << ok << false << 0 << 1 << screenName;
            // The amount of 0 hides the paid status, so the slip ends at the manual question on
            // both screens. Answering No then gives the refused outcome with the item code closed.
            QTest::addRow("%s: paid for 0", qPrintable(screenName))
                    << "LB90000006"
                    << "" << true << 0 << ManualQuestion << ask << int(ui::Answer::No) << false << 0
                    << 0 << screenName;
        }
        // The cash screen refuses this same slip with a status message. Here it counts as absent,
        // so the load goes on to the manual question.
        QTest::newRow("TR: no known state is not found")
                << "LB90000002"
                << "" << true << 0 << ManualQuestion << ask << int(ui::Answer::No) << false << 0
                << 0 << TRScreen;
        QTest::newRow("TR: negative amount is not found")
                << "LB90000003"
                << "" << true << 0 << ManualQuestion << ask << int(ui::Answer::No) << false << 0
                << 0 << TRScreen;
        // The reference that ended in the manual question two rows earlier passes without any box
        // once the mode is "name".
        QTest::newRow("TR: no known state, typed as the payor")
                << "LB90000002"
                << "name" << true << 0 << "" << 0 << ok << true << 0 << 1 << TRScreen;
        // The slip that the cash screen refuses for its blank discount type loads here, with its
        // row kept and the item code closed.
        QTest::newRow("TR: pharmacy without discount type")
                << "PH90000004"
                << "" << true << 0 << "" << 0 << ok << true << 1 << 0 << TRScreen;
        // allowCharge is false, which on the cash screen leads to a refusal. The temporary receipt
        // loads both items all the same.
        QTest::newRow("TR: charge slip, charge slips not allowed")
                << "CS26000201"
                << "" << false << 0 << "" << 0 << ok << true << 2 << 0 << TRScreen;
        QTest::newRow("TR: paid charge slip, no manual offer")
                << "CS26000202"
                << "" << true << 0
                << "This charge slip is already marked as paid. Please type another slip." << info
                << ok << false << 0 << 1 << TRScreen;
        // multipleDiscount is 1 here, so the setting that lets this reference through on the cash
        // screen is shown to have no effect on the temporary receipt.
        QTest::newRow("TR: DISC is a manual slip")
                << "DISC01"
                << "" << true << 1 << ManualQuestion << ask << int(ui::Answer::No) << false << 0
                << 0 << TRScreen;
        QTest::newRow("TR: manual: yes") << "ZZ123"
                                         << "" << true << 0 << ManualQuestion << ask
                                         << int(ui::Answer::Yes) << true << 0 << 1 << TRScreen;
        // The manual receipt: no pharmacy, charge-patient or "DISC" rule; a status of no
        // known state is refused as on the cash screen.
        QTest::newRow("manual: pending assessment")
                << "LB26000101"
                << "" << true << 0 << "" << 0 << ok << true << 2 << 0 << ManualScreen;
        QTest::newRow("manual: revoked") << "LB26000105"
                                         << "" << true << 0
                                         << "This slip was revoked by the cost center. Please "
                                            "instruct the patient to secure a new slip."
                                         << warn << ok << false << 0 << 1 << ManualScreen;
        QTest::newRow("manual: expired") << "LB90000001"
                                         << "" << true << 0
                                         << "This slip is already expired. Please instruct the "
                                            "patient to secure a new slip."
                                         << warn << ok << false << 0 << 1 << ManualScreen;
        QTest::newRow("manual: paid") << "XR26000050"
                                      << "" << true << 0
                                      << "This slip is already marked as paid. Please type "
                                         "another slip."
                                      << info << ok << false << 0 << 1 << ManualScreen;
        // Unlike on the temporary receipt, the slip is recognised and refused by its status, so
        // the manual question does not come up.
        QTest::newRow("manual: no known state")
                << "LB90000002"
                << "" << true << 0
                << "This slip has no payable status on file. Please type another slip." << info
                << ok << false << 0 << 1 << ManualScreen;
        QTest::newRow("manual: negative amount")
                << "LB90000003"
                << "" << true << 0
                << "This slip has no payable status on file. Please type another slip." << info
                << ok << false << 0 << 1 << ManualScreen;
        QTest::newRow("manual: pharmacy without discount type")
                << "PH90000004"
                << "" << true << 0 << "" << 0 << ok << true << 1 << 0 << ManualScreen;
        // Charge slips are switched off in this row, and the slip still loads its two items.
        QTest::newRow("manual: charge slip, charge slips not allowed")
                << "CS26000201"
                << "" << false << 0 << "" << 0 << ok << true << 2 << 0 << ManualScreen;
        QTest::newRow("manual: paid charge slip, no manual offer")
                << "CS26000202"
                << "" << true << 0
                << "This charge slip is already marked as paid. Please type another slip." << info
                << ok << false << 0 << 1 << ManualScreen;
        QTest::newRow("manual: DISC is a manual slip")
                << "DISC01"
                << "" << true << 1 << ManualQuestion << ask << int(ui::Answer::No) << false << 0
                << 0 << ManualScreen;
        QTest::newRow("manual: manual: yes")
                << "ZZ123"
                << "" << true << 0 << ManualQuestion << ask << int(ui::Answer::Yes) << true << 0
                << 1 << ManualScreen;
        // Name mode works as on the cash screen: no box, no detail rows, and the item code left
        // open.
        QTest::newRow("manual: a name")
                << "SANTOS"
                << "name" << true << 0 << "" << 0 << ok << true << 0 << 1 << ManualScreen;
    }

    void loadSlip()
    {
        QFETCH(QString, slip);
        QFETCH(QString, mode);
        QFETCH(bool, allowCharge);
        QFETCH(int, multipleDiscount);
        QFETCH(QString, box);
        QFETCH(int, style);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(int, detailRows);
        QFETCH(int, itemCode);
        QFETCH(QString, screenName);
        // Both settings are in place before the screen is made, so its construction and its
        // loading see the same values.
        State().IsAllowChargeSlip = allowCharge;
        State().ActivateCashierMultipleDiscount = qint16(multipleDiscount);
        std::unique_ptr<PaymentEntry> owned = open(screenName);
        QVERIFY(owned);
        PaymentEntry &screen = *owned;
        screen.txtChargeSlip->setText(slip);
        // The field starts filled so that the later isEmpty() check in name mode proves that the
        // load cleared it.
        screen.TypedPayorName = QStringLiteral("SANTOS");
        screen.txtPatientName->setText(QStringLiteral(".")); // the payee, without asking
        // Starting from enabled makes the final check meaningful: an expected 0 can then only come
        // from the load closing the field.
        screen.txtItemCode->setEnabled(true);
        UiScript script;
        // The answer has to be queued before LoadSlip() runs, because the box comes up inside that
        // call. Rows without a box leave the script empty.
        if (!box.isEmpty())
            script.ExpectBox(box, style, settings::ApplicationTitle(), ui::Answer(answer));
        // LoadSlip() can change the text it is given, emptying it when a charge slip is refused.
        // The copy keeps slip intact for the row count and the reference check below.
        QString text = slip;
        QCOMPARE(screen.LoadSlip(text, mode), result);
        QVERIFY(script.Done());
        QCOMPARE(detailColumn(screen.grdPentry, slip, pentry::SlipRef).size(), detailRows);
        QCOMPARE(screen.txtItemCode->isEnabled(), itemCode == 1);
        if (mode == QLatin1String("name"))
            QVERIFY(screen.TypedPayorName.isEmpty());
        // Accepting a slip by hand must both set the flag and write the typed reference on the
        // first slip line. Rows that answer No, or that expect another box, skip these checks.
        if (box == ManualQuestion && answer == int(ui::Answer::Yes)) {
            QVERIFY(screen.IsManualChargeSlip);
            QCOMPARE(screen.grdSlips->GetText(1, slip::Reference), slip);
        }
    }

    // The cashier types a slip and leaves the field: letters go upper case, other characters
    // are dropped, and the assessment's lines come into the detail grid.
    void typedSlipLoadsOnLeavingTheField()
    {
        // The whole path is driven by keys here, not by calling LoadSlip(): typing updates the
        // slip line, and leaving the field starts the load.
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        screen.show();
        // Focus moves between fields only in an active window. Without this wait, the Tab below
        // might not make the slip field lose focus.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // A disabled field cannot take the focus, so it is enabled before setFocus().
        screen.txtChargeSlip->setEnabled(true);
        screen.txtChargeSlip->setFocus();
        // Of "lb-2600 0101" the dash and the space are dropped and the letters raised, which
        // leaves LB26000101.
        QTest::keyClicks(screen.txtChargeSlip, QStringLiteral("lb-2600 0101"));
        QCOMPARE(screen.txtChargeSlip->text(), QStringLiteral("LB26000101"));
        // The slip line already carries the reference while the field still has the focus, so
        // typing alone fills it and the load is not needed for that.
        QCOMPARE(screen.grdSlips->GetText(1, slip::Reference), QStringLiteral("LB26000101"));
        UiScript script;
        // The payee field is still empty, hence the empty first bracket in the question. The
        // answer is queued before Tab, since leaving the field brings the question up.
        script.ExpectBox(QStringLiteral("Change Payee Name from [] to [SANTIAGO, ANTONIO LIM]?"),
                         ui::Answer::Yes);
        QTest::keyClick(screen.txtChargeSlip, Qt::Key_Tab);
        // QTRY_COMPARE keeps processing events until the rows arrive or its time runs out, so the
        // check does not depend on the load having finished inside keyClick().
        QTRY_COMPARE(
                detailColumn(screen.grdPentry, QStringLiteral("LB26000101"), pentry::Description),
                (QStringList {"COMPLETE BLOOD COUNT (CBC)", "URINALYSIS"}));
        QVERIFY(script.Done());
        QVERIFY(screen.txtTransCode->isEnabled());
        // The slip's description is built from the names of its items, in row order, joined by a
        // space.
        QCOMPARE(screen.CurrentSlipDescription,
                 QStringLiteral("COMPLETE BLOOD COUNT (CBC) URINALYSIS"));
        QCOMPARE(screen.CurrentSlipAmount.Amount(), QStringLiteral("370.00"));
    }

    // Cancel at the payee question keeps the loaded rows; loading the slip again on the line
    // replaces them.
    void payeeCancelKeepsTheRows_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::newRow("cash") << CashScreen;
        QTest::newRow("TR") << TRScreen;
    }

    void payeeCancelKeepsTheRows()
    {
        QFETCH(QString, screenName);
        auto s = open(screenName);
        const QString slipNumber = QStringLiteral("LB26000101");
        // A payee that differs from the one on the slip is what makes the load ask its question.
        s->txtPatientName->setText(QStringLiteral("SANTOS"));
        s->txtChargeSlip->setText(slipNumber);
        const QString question
                = QStringLiteral("Change Payee Name from [SANTOS] to [SANTIAGO, ANTONIO LIM]?");
        UiScript script;
        script.ExpectBox(question, ui::Answer::Cancel);
        QString text = slipNumber;
        // Cancel fails the load as a whole. Answering No is different:
        // temporaryReceiptTakesAssessmentsPlain() expects the load to succeed with the old name
        // kept.
        QVERIFY(!s->LoadSlip(text, QString()));
        QVERIFY(script.Done());
        // Both rows are there after Cancel, so the items go into the grid before the payee
        // question is asked. The empty marker below shows that the slip line itself was not
        // completed.
        QCOMPARE(detailColumn(s->grdPentry, slipNumber, pentry::SlipRef).size(), 2);
        QVERIFY(s->grdSlips->GetText(1, slip::Marker).isEmpty());

        script.ExpectBox(question, ui::Answer::Yes);
        // The same variable goes in again, so the cancelled load must have left the number in it.
        QVERIFY(s->LoadSlip(text, QString()));
        QVERIFY(script.Done());
        // Two rows, not four: the second load removes those left by the cancelled one before
        // adding its own. The line gets its marker this time.
        QCOMPARE(detailColumn(s->grdPentry, slipNumber, pentry::SlipRef).size(), 2);
        QCOMPARE(s->grdSlips->GetText(1, slip::Marker), QStringLiteral("*"));
    }

    // Each query of a load failing in turn (two statuses, the items, two item names), on the
    // screen under test and the temporary receipt: the error is shown and nothing is loaded.
    void failedQueryLeavesTheScreenAsItWas()
    {
        using db::testing::WriteFault;
        // Rounds 1 to 5 run on the cash screen and 6 to 10 on the temporary receipt. Round 7, for
        // instance, makes the second query fail on the temporary receipt. If a load gains or loses
        // a query, both the bound and the split at 5 have to follow.
        for (int k = 1; k <= 10; ++k) {
            auto screenMade = open(k <= 5 ? CashScreen : TRScreen);
            PaymentEntry &screen = *screenMade;
            // A successful charge slip load empties this field, as chargeSlipAfterAnAssessment()
            // shows. Finding the value unchanged afterwards proves that the failed load did not
            // get as far as touching it.
            screen.CurrentSlipCheckerID = QStringLiteral("KEPT");
            UiScript script;
            script.ExpectBoxStartingWith(QStringLiteral("The slip cannot be loaded."),
                                         ui::OKOnly | ui::Critical, ui::Answer::OK);
            // The fault is armed after the screen has been made, so queries run while opening it
            // are not counted.
            WriteFault::FailAt(k <= 5 ? k : k - 5);
            QString text = QStringLiteral("CS26000201");
            const bool result = screen.LoadSlip(text, QString());
            const bool fired = WriteFault::Fired();
            // The outcome is stored and the fault disarmed before anything is checked. A failing
            // QVERIFY returns at once, and an armed fault would then hit the queries of later
            // tests.
            WriteFault::Disarm();
            // Without this check a round could pass for the wrong reason, with the load refused
            // before its k-th query was reached. The round number is printed to tell which query
            // it was.
            QVERIFY2(fired, qPrintable(QString::number(k)));
            QVERIFY(!result);
            QVERIFY(script.Done());
            QVERIFY(detailColumn(screen.grdPentry, text, 0).isEmpty());
            QCOMPARE(screen.CurrentSlipCheckerID, QStringLiteral("KEPT"));
        }
    }

    // The temporary receipt's assessment: its items and header only, described by its
    // first row; the line takes no discount of the slip and the payor's ID is the slip's.
    void temporaryReceiptTakesAssessmentsPlain()
    {
        auto screen = open(TRScreen);
        QVERIFY(screen);
        screen->CurrentLine = 1;
        // On the cash screen an assessment fills in the hospital number. The preset value has to
        // survive here, because this screen does not take it from the slip.
        screen->PatientHospNum = QStringLiteral("KEPT");
        screen->txtPatientName->setText(QStringLiteral("VILLANUEVA"));
        screen->txtIDNum->setText(QStringLiteral("9999"));
        UiScript script;
        // With No the name stays as typed, but the load still goes through and takes the payor's
        // ID from the slip, replacing 9999 with 1002.
        script.ExpectBox(QStringLiteral("Change Payee Name from [VILLANUEVA] to [VILLANUEVA, "
                                        "CARMEN TAN]?"),
                         ui::Answer::No);
        QString text = QStringLiteral("PH26000104");
        QVERIFY(screen->LoadSlip(text, QString()));
        QVERIFY(script.Done());
        QCOMPARE(screen->CurrentSlipDescription, QStringLiteral("PARACETAMOL 500MG TAB"));
        QCOMPARE(screen->PatientHospNum, QStringLiteral("KEPT"));
        // The same slip gives checker 0101 when the cash screen loads it in
        // chargeSlipAfterAnAssessment(). Here neither the screen's field nor the detail row gets a
        // checker.
        QCOMPARE(screen->CurrentSlipCheckerID, QString());
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::AssessID), QStringList {"A0006"});
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::IDNum), QStringList {"1002"});
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::AssessUser), QStringList {"0101"});
        // The detail row keeps its own discount of 10.00, while the slip line below shows 0.00 and
        // a net equal to its amount. The two levels are deliberately compared apart.
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::DiscountValue),
                 QStringList {"10.00"});
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::Checker), QStringList {""});
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("VILLANUEVA"));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("1002"));
        // The line's description is the item's name followed by the slip reference, whereas
        // CurrentSlipDescription above holds the name alone.
        QCOMPARE(screen->LineText(1, slip::Description),
                 QStringLiteral("PARACETAMOL 500MG TAB PH26000104"));
        QCOMPARE(screen->LineText(1, slip::DiscCode), QString());
        QCOMPARE(screen->LineText(1, slip::DiscAmount), QStringLiteral("0.00"));
        QCOMPARE(screen->LineText(1, slip::Net), screen->LineText(1, slip::Amount));
        QVERIFY(screen->cboClass->currentText().isEmpty());

        // Loaded again on the line: one set of its rows.
        script.ExpectBox(QStringLiteral("Change Payee Name from [VILLANUEVA] to [VILLANUEVA, "
                                        "CARMEN TAN]?"),
                         ui::Answer::Yes);
        QVERIFY(screen->LoadSlip(text, QString()));
        QVERIFY(script.Done());
        QCOMPARE(detailColumn(screen->grdPentry, text, pentry::SlipRef).size(), 1);
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("VILLANUEVA, CARMEN TAN"));
    }

    // A doctor's slip names its item on the line; any other leaves the column as it was. The
    // line's amount stays closed (no client's exception) and the payor's caption is kept.
    void temporaryReceiptLineItemOnlyForDoctors_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("slipRef");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("item");
        // The first two rows share one reference and differ in the department, so it is the
        // department that decides whether the item is written, not the letters the reference
        // starts with.
        QTest::newRow("doctor") << "DEMO"
                                << "MD26000001"
                                << "MD"
                                << "D001";
        QTest::newRow("laboratory") << "DEMO"
                                    << "MD26000001"
                                    << "LB"
                                    << "KEPT";
        QTest::newRow("ZY slip at FURDIL") << "FURDIL"
                                           << "ZY1"
                                           << "LB"
                                           << "KEPT";
    }

    void temporaryReceiptLineItemOnlyForDoctors()
    {
        QFETCH(QString, client);
        QFETCH(QString, slipRef);
        QFETCH(QString, source);
        QFETCH(QString, item);
        State().ClientName = client;
        // This runs for each data row, although only the third one uses the ZY1 slip. The deletion
        // at the end keeps copies from piling up.
        fx.Exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, RevenueID) VALUES "
                               "('ZY1', 'ZY')"));
        auto screen = open(TRScreen);
        QVERIFY(screen);
        // A company's payor caption, which the cash screen's slip line would rename.
        screen->lblIDNum->setText(QStringLiteral("Company Code"));
        screen->CurrentLine = 1;
        // A marker value tells a column that was left alone from one that was written or blanked.
        screen->SetLineText(1, slip::ItemID, QStringLiteral("KEPT"));
        screen->txtPatientName->setText(QStringLiteral("."));
        // AddSlipLine() works from the screen's current-slip fields, so the test fills them
        // directly and no slip has to be loaded. The payee "." lets the new name in without a
        // question.
        screen->CurrentSlipRef = slipRef;
        screen->CurrentSlipPayeeName = QStringLiteral("CRUZ, ANA");
        screen->CurrentSlipDepartmentID = source;
        screen->CurrentSlipItemID = QStringLiteral("D001");
        screen->CurrentSlipAmount = db::Currency::FromWhole(500);
        QVERIFY(screen->AddSlipLine());
        QCOMPARE(screen->LineText(1, slip::ItemID), item);
        QCOMPARE(screen->LineText(1, slip::Reference), slipRef);
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("CRUZ, ANA"));
        // The amount field has to stay closed in all three rows, the one with the special client
        // and reference included.
        QVERIFY(!screen->txtGrossAmount->isEnabled());
        QCOMPARE(screen->lblIDNum->text(), QStringLiteral("Company Code"));
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbCashAssessment WHERE RefNum = 'ZY1'"));
    }

    // A manual slip accepted on the temporary receipt keeps the lines already entered.
    void temporaryReceiptManualSlipKeepsTheOtherLines()
    {
        auto screen = open(TRScreen);
        QVERIFY(screen);
        // Three rows are row 0 and two slip lines. The first is filled as if entered earlier, and
        // the manual slip goes to the second.
        screen->grdSlips->SetRows(3);
        screen->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        screen->SetLineText(1, slip::Amount, QStringLiteral("100.00"));
        screen->CurrentLine = 2;
        screen->txtChargeSlip->setText(QStringLiteral("ZZ123"));
        UiScript script;
        script.ExpectBox(ManualQuestion, ui::Answer::Yes);
        QString text = QStringLiteral("ZZ123");
        QVERIFY(screen->LoadSlip(text, QString()));
        QVERIFY(script.Done());
        // The row count and the first line's reference show that accepting the manual slip writes
        // to the current line and does not reset the grid.
        QCOMPARE(screen->grdSlips->Rows(), 3);
        QCOMPARE(screen->LineText(1, slip::Reference), QStringLiteral("CS-1"));
        QCOMPARE(screen->LineText(2, slip::Reference), QStringLiteral("ZZ123"));
        // A manual slip has nothing on file to fill these in, so the code and the amount are
        // opened for the cashier.
        QVERIFY(screen->txtTransCode->isEnabled() && screen->txtGrossAmount->isEnabled());
    }

    // The slip field on each screen at IPU with a separate VAT series: the cash screen takes
    // letters and digits only, picks the VAT series for a pharmacy slip and goes on to the
    // bank; the temporary receipt keeps the other characters (upper-cased as every code
    // field), picks no series and goes on to the cash.
    void slipFieldOnEachScreen_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("next");
        // The same keys "lb-26" are typed in both rows. The cash screen yields LB26 and the
        // temporary receipt LB-26.
        QTest::newRow("cash") << CashScreen << "LB26" << true << "txtDraweeBank";
        QTest::newRow("temporary receipt") << TRScreen << "LB-26" << false << "txtCashAmount";
    }

    void slipFieldOnEachScreen()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, typed);
        QFETCH(bool, vat);
        QFETCH(QString, next);
        State().ClientName = QStringLiteral("IPU");
        State().IsSepORVAT = true;
        auto s = open(screenName);
        QVERIFY(s);
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        UiScript script; // nothing is asked
        // The flag is raised just around the change of index and lowered straight after, so
        // selecting the payment code here does not set off its usual handling.
        s->IgnorePaymentCodeClick = true;
        s->cboPaymentCode->setCurrentIndex(
                s->cboPaymentCode->findText(QStringLiteral("CASH TRANS")));
        s->IgnorePaymentCodeClick = false;
        // Typed without the field's focus: its leaving would check the slip.
        s->txtChargeSlip->setEnabled(true);
        QTest::keyClicks(s->txtChargeSlip, QStringLiteral("lb-26"));
        QCOMPARE(s->txtChargeSlip->text(), typed);

        // SelectVatForPharmacySlip() reads the slip field, so a pharmacy reference is put there
        // first. The client and the separate series are the same for both screens, so the
        // difference in optVat comes from the screen.
        s->txtChargeSlip->setText(QStringLiteral("PH26000104"));
        s->SelectVatForPharmacySlip();
        QCOMPARE(s->optVat->isChecked(), vat);

        // With the field empty there is no slip to check, and the handler called below just moves
        // the focus on.
        s->txtChargeSlip->clear();
        // Both possible targets are enabled, so the field that receives the focus is the screen's
        // choice and not the only one able to take it.
        s->txtDraweeBank->setEnabled(true);
        s->txtCashAmount->setEnabled(true);
        s->txtChargeSlip_LostFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QVERIFY(script.Done());
        // An empty script must also have seen no box, which confirms that none of the steps above
        // asked anything.
        QCOMPARE(script.Shown().size(), 0);
    }

    void chargeSlipRefusedWhenChargeSlipsAreNotAllowed()
    {
        State().IsAllowChargeSlip = false;
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // The payee and a payment code from the end of the list are preset so that the refusal's
        // reset can be seen: the name is emptied and the code goes back to CASH TRANS.
        screen.txtPatientName->setText(QStringLiteral("FLORES"));
        screen.cboPaymentCode->setCurrentIndex(screen.cboPaymentCode->count() - 1);
        UiScript script;
        script.ExpectBox(QStringLiteral("This slip is for charge patient. Please use assessment "
                                        "entry for CASH Transaction."),
                         ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::OK);
        QString text = QStringLiteral("CS26000201");
        QVERIFY(!screen.LoadSlip(text, QString()));
        // The refusal empties the caller's text through the reference. That is why the last check
        // spells the slip number out again, since searching for text would look for an empty
        // reference.
        QVERIFY(text.isEmpty());
        QVERIFY(screen.txtPatientName->text().isEmpty());
        QCOMPARE(screen.cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        // The reset also puts the next receipt number back on the screen, formatted as
        // ShownNumber() gives it.
        QCOMPARE(screen.txtRefNum->text(), ShownNumber(screen.GetNextORNumber()));
        // A flag left raised would keep later changes of the payment code from being handled.
        QVERIFY(!screen.IgnorePaymentCodeClick);
        QVERIFY(detailColumn(screen.grdPentry, QStringLiteral("CS26000201"), pentry::SlipRef)
                        .isEmpty());
    }

    void chargeSlipRows_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("gross");
        for (const QString &screen : {CashScreen, TRScreen, ManualScreen}) {
            // The discount is 20 percent: 2,500.00 gives 500.00. One hundredth more, without a
            // location, gives none.
            AddScreenRow(screen, "2,500.00") << 2500.0 << ""
                                             << "500.00"
                                             << "2500.00";
            AddScreenRow(screen, "2,500.01") << 2500.01 << ""
                                             << "0.00"
                                             << "2500.01";
            // With a location the limit does not apply, so 10,000.00 still gets its 20 percent,
            // 2,000.00.
            AddScreenRow(screen, "located") << 10000.0 << "PH1"
                                            << "2000.00"
                                            << "10000.00";
        }
    }

    void chargeSlipRows()
    {
        QFETCH(QString, screenName);
        QFETCH(double, amount);
        QFETCH(QString, location);
        QFETCH(QString, discount);
        QFETCH(QString, gross);
        // The reference is stored and loaded in lower case, while the grid is searched for
        // "CS-ROW": the load raises it before writing the detail row.
        const QString ref = QStringLiteral("cs-row");
        // The slip is left in the database by the previous data row, so it is removed before the
        // new amount and location go in.
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbChargeSlipItem WHERE RefNum = ?"), {ref});
        // The item's own text "OWN" must lose to the name on file for LB001, and the NULL quantity
        // must come out as 1.00. The Y flag offers loyalty points, which the setting and the
        // screen then accept or drop.
        fx.Exec(QStringLiteral(
                        "INSERT INTO Billing..tbChargeSlipItem (RefNum, Name, RevenueID, ItemID, "
                        "Description, Quantity, Amount, LocationID, WithLoyaltyPoints) "
                        "VALUES (?, 'P', 'LB', 'LB001', 'OWN', NULL, ?, ?, 'Y')"),
                {ref, amount, location});
        // A new screen is made for each setting, so the loyalty amount checked below was not
        // carried over from the round before.
        for (bool loyalty : {false, true}) {
            State().IsLoyaltyCard = loyalty;
            auto screenMade = open(screenName);
            PaymentEntry &screen = *screenMade;
            for (int load = 0; load < 2; ++load) // a reload replaces the rows
                QVERIFY(screen.LoadChargeSlip(ref));
            const FlexGrid *g = screen.grdPentry;
            // One entry in the list, after two loads, proves that the reload did not add a second
            // row.
            QCOMPARE(detailColumn(g, QStringLiteral("CS-ROW"), 0), QStringList {"*"});
            const int row = 1;
            QCOMPARE(g->GetText(row, pentry::Description),
                     QStringLiteral("COMPLETE BLOOD COUNT (CBC)"));
            QCOMPARE(g->GetText(row, pentry::Quantity), QStringLiteral("1.00"));
            // With a quantity of 1 the unit cost and the gross amount are the same figure, so both
            // are compared with the slip's amount.
            QCOMPARE(g->GetText(row, pentry::UnitCost), gross);
            QCOMPARE(g->GetText(row, pentry::GrossAmount), gross);
            QCOMPARE(g->GetText(row, pentry::DiscountValue), discount);
            QCOMPARE(g->GetText(row, pentry::HasLocation),
                     location.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
            // The temporary receipt keeps no loyalty points; the manual receipt keeps the
            // items' flags but sums no loyalty amounts of a charge slip.
            const bool points = loyalty && screenName != TRScreen;
            QCOMPARE(g->GetText(row, pentry::PxLoyalty), points ? QStringLiteral("Y") : QString());
            QCOMPARE(screen.CurrentSlipLoyaltyAmount.IsZero(),
                     !points || screenName == ManualScreen);
            QCOMPARE(screen.CurrentSlipFromCharge, QStringLiteral("Y"));
        }
    }

    // An assessment's checker, card, item and discount never reach a charge slip loaded after
    // it; a blank row in the middle keeps the rows after it.
    void chargeSlipAfterAnAssessment()
    {
        State().ClientName = QStringLiteral("ZUVO"); // the slip discount of every line
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // This load fills the checker and the discount rate. The two checks after it make sure
        // there is something to clear before the charge slip is loaded.
        QVERIFY(screen.LoadAssessment(QStringLiteral("PH26000104")));
        QCOMPARE(screen.CurrentSlipCheckerID, QStringLiteral("0101"));
        QCOMPARE(screen.CurrentSlipDiscountRate, 20.0);
        // Row 1 holds the assessment, row 2 is left blank and row 3 gets a marker. The blank row
        // is where the next slip has to start.
        screen.grdPentry->SetRows(4);
        screen.grdPentry->SetText(3, pentry::DeptCode, QStringLiteral("KEEP"));
        screen.CurrentLine = 2;
        QVERIFY(screen.LoadChargeSlip(QStringLiteral("CS26000201")));
        for (const QString &value : {screen.CurrentSlipCheckerID, screen.CurrentSlipCardNum,
                                     screen.CurrentSlipItemID, screen.CurrentSlipDiscountName})
            QVERIFY(value.isEmpty());
        QCOMPARE(screen.CurrentSlipDiscountAmount, 0.0);
        QCOMPARE(screen.CurrentSlipDiscountRate, 0.0);
        const FlexGrid *g = screen.grdPentry;
        QCOMPARE(g->GetText(1, pentry::SlipRef), QStringLiteral("PH26000104"));
        // The two items take rows 2 and 3, so the marker that was in row 3 is pushed down to row 4
        // and not overwritten.
        QCOMPARE(g->GetText(2, pentry::ItemCode), QStringLiteral("LB001"));
        QCOMPARE(g->GetText(3, pentry::ItemCode), QStringLiteral("LB002"));
        QCOMPARE(g->GetText(3, pentry::Quantity), QStringLiteral("1.00"));
        QCOMPARE(g->GetText(4, pentry::DeptCode), QStringLiteral("KEEP"));
        QCOMPARE(screen.CurrentSlipAmount.Amount(), QStringLiteral("620.00"));
    }

    // Another slip on the line loses its rows; the same slip again leaves one set.
    void assessmentReplacesTheRowsOfItsLine()
    {
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        QVERIFY(screen.LoadChargeSlip(QStringLiteral("CS26000201")));
        // The loaders are called directly here, so the test writes the line's reference itself.
        // The next load finds by it which rows to remove.
        screen.grdSlips->SetText(1, slip::Reference, QStringLiteral("CS26000201"));
        for (int load = 0; load < 2; ++load) {
            // The first round replaces the charge slip by the assessment, the second replaces the
            // assessment by itself.
            QVERIFY(screen.LoadAssessment(QStringLiteral("LB26000101")));
            screen.grdSlips->SetText(1, slip::Reference, QStringLiteral("LB26000101"));
        }
        const FlexGrid *g = screen.grdPentry;
        QVERIFY(detailColumn(g, QStringLiteral("CS26000201"), 0).isEmpty());
        QCOMPARE(detailColumn(g, QStringLiteral("LB26000101"), pentry::AssessID),
                 (QStringList {"A0001", "A0002"}));
        QCOMPARE(detailColumn(g, QStringLiteral("LB26000101"), pentry::Checker),
                 (QStringList {"0101", "0101"}));
        // Row 0 and the two items: neither the old slip nor the repeated load leaves an extra or
        // blank row behind.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(screen.PatientHospNum, QStringLiteral("100001"));
    }

    void assessmentRows_data()
    {
        QTest::addColumn<bool>("defaultProcess");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("location");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("col7");
        QTest::addColumn<QString>("col8");
        // Outside the default process the rule is the one of charge slips: 20 percent of 2,500.00
        // is 500.00, nothing at 2,500.01, and a located 5,000.00 gives 1,000.00. The rate of 15
        // stored with the slip is not used.
        QTest::newRow("plain, 2,500.00") << false << ""
                                         << "" << 2500.0 << "500.00"
                                         << "";
        QTest::newRow("plain, 2,500.01") << false << ""
                                         << "" << 2500.01 << "0.00"
                                         << "";
        QTest::newRow("plain, located") << false << ""
                                        << "L1" << 5000.0 << "1000.00"
                                        << "";
        // For payees starting with these letters the stored manual discount of 7 goes into both
        // discount columns, whatever the amount.
        for (const char *payee : {"PH", "CS", "OP"})
            QTest::addRow("default, payee %s", payee) << true << QString::fromLatin1(payee) + "X"
                                                      << "" << 100.0 << "7.00"
                                                      << "7.00";
        // With a location the slip's own rate applies: 15 percent of 1,000.00 is 150.00. The next
        // row has no location and leaves both columns blank, which is not the same as 0.00.
        QTest::newRow("default, located") << true << "SANTOS"
                                          << "L1" << 1000.0 << "150.00"
                                          << "";
        QTest::newRow("default, not located") << true << "SANTOS"
                                              << "" << 1000.0 << ""
                                              << "";
    }

    void assessmentRows()
    {
        QFETCH(bool, defaultProcess);
        QFETCH(QString, payee);
        QFETCH(QString, location);
        QFETCH(double, amount);
        QFETCH(QString, col7);
        QFETCH(QString, col8);
        const QString ref = QStringLiteral("AS-ROW");
        fx.Exec(QStringLiteral("DELETE FROM Billing..tbCashAssessment WHERE RefNum = ?"), {ref});
        // The item code has no name on file, so the slip's own text is kept, and the quantity of 0
        // must be shown as 1.00. The manual discount of 7 and the rate of 15 are the sources of
        // the figures in the data rows.
        fx.Exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, RevenueID, ItemID, "
                               "Description, Quantity, Amount, LocationID, ManuDiscount, "
                               "DiscountRate) VALUES (?, 'LB', 'NOPE', 'OWN', 0, ?, ?, 7, 15)"),
                {ref, amount, location});
        State().IsAllowedDefaultProcess
                = defaultProcess ? QStringLiteral("1") : QStringLiteral("0");
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // The payee is set before the load, because its first letters choose the discount rule
        // while the rows are being written.
        screen.txtPatientName->setText(payee);
        // The spaces round the reference do not stop the slip from being found, but they stay in
        // the grid, where the text is only raised to upper case.
        QVERIFY(screen.LoadAssessment(QStringLiteral(" as-row ")));
        const FlexGrid *g = screen.grdPentry;
        QCOMPARE(g->GetText(1, pentry::SlipRef), QStringLiteral(" AS-ROW "));
        QCOMPARE(g->GetText(1, pentry::Description), QStringLiteral("OWN"));
        QCOMPARE(g->GetText(1, pentry::Quantity), QStringLiteral("1.00"));
        QCOMPARE(g->GetText(1, pentry::DiscountValue), col7);
        QCOMPARE(g->GetText(1, pentry::DiscountAmount), col8);
    }

    void assessmentDescriptionsAndPackages()
    {
        struct Line
        {
            const char *description;
            const char *package;
            const char *points;
        };
        // Each call deletes the reference's rows first, so D2 can be used twice with different
        // lines. The screen is returned when the load succeeded and a null pointer otherwise, so a
        // result is checked before use when failure is possible.
        const auto load = [this](const QString &ref, const QList<Line> &lines, bool loyalty) {
            fx.Exec(QStringLiteral("DELETE FROM Billing..tbCashAssessment WHERE RefNum = ?"),
                    {ref});
            for (const Line &l : lines)
                fx.Exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, RevenueID, "
                                       "Description, Amount, PackageCode, PackageAmount, "
                                       "WithLoyaltyPoints) VALUES (?, 'LB', ?, 100, ?, 1000, ?)"),
                        {ref, l.description, l.package, l.points});
            State().IsLoyaltyCard = loyalty;
            auto screen = MakeScreenUnderTest();
            const bool loaded = screen->LoadAssessment(ref);
            return loaded ? std::move(screen) : nullptr;
        };
        // The repeated name is written once, giving "A B". The loyalty amount adds the two lines
        // marked Y, 100 + 100, and leaves out the one marked N.
        auto a = load("D1", {{"A", "", "Y"}, {"A", "", "Y"}, {"B", "", "N"}}, true);
        QVERIFY(a);
        QCOMPARE(a->CurrentSlipDescription, QStringLiteral("A B"));
        QCOMPARE(a->CurrentSlipLoyaltyAmount.Amount(), QStringLiteral("200.00"));
        // A name is dropped only when it repeats the one just before it, so the second A stays.
        // The loyalty amount is 1,100.00 where 100 + 1,000 + 100 would make 1,200.00, so a package
        // amount is not simply added to the lines before it.
        a = load("D2", {{"A", "", "Y"}, {"B", "PK", "Y"}, {"A", "", "Y"}}, true);
        QCOMPARE(a->CurrentSlipDescription, QStringLiteral("A B A"));
        QCOMPARE(a->CurrentSlipLoyaltyAmount.Amount(), QStringLiteral("1100.00"));
        QCOMPARE(a->CurrentSlipDoctorLoyaltyAmount.Amount(), QStringLiteral("1000.00"));
        QVERIFY(!a->txtTotalDiscount->isEnabled());
        // The line is marked Y and belongs to a package, but with the loyalty setting off nothing
        // is summed.
        a = load("D2", {{"A", "PK", "Y"}}, false);
        QVERIFY(a->CurrentSlipLoyaltyAmount.IsZero());
        // No lines are inserted, so the load has nothing to read and fails.
        QVERIFY(!load("D3", {}, true));
    }

    void checkPharmacyDiscount_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QVariant>("type"); // an invalid value: no row
        QTest::addColumn<QVariant>("discount");
        QTest::addColumn<bool>("result");
        // An empty type with a discount of 5 is what fails for a pharmacy slip two rows below.
        // This reference does not start with PH, so the rule is not applied.
        QTest::newRow("not pharmacy") << "LBQ1" << QVariant(QString()) << QVariant(5) << true;
        // The invalid values keep the test from inserting anything, and a pharmacy slip without a
        // row fails the check.
        QTest::newRow("no row") << "PHQ1" << QVariant() << QVariant() << false;
        QTest::newRow("empty type with a sum")
                << "PHQ2" << QVariant(QString()) << QVariant(5) << false;
        QTest::newRow("empty type, no sum") << "PHQ3" << QVariant(QString()) << QVariant(0) << true;
        QTest::newRow("a type") << "PHQ4" << QVariant(QStringLiteral("CF")) << QVariant(5) << true;
        // These values are valid but null, so a row is inserted with NULL in both columns. It
        // passes like an empty type without a sum.
        QTest::newRow("NULLs") << "PHQ5" << QVariant(QMetaType(QMetaType::QString))
                               << QVariant(QMetaType(QMetaType::Double)) << true;
    }

    void checkPharmacyDiscount()
    {
        QFETCH(QString, slip);
        QFETCH(QVariant, type);
        QFETCH(QVariant, discount);
        QFETCH(bool, result);
        if (type.isValid())
            fx.Exec(QStringLiteral("INSERT INTO Billing..tbCashAssessment (RefNum, DiscountType, "
                                   "Discount) VALUES (?, ?, ?)"),
                    {slip, type, discount});
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        QCOMPARE(screen.CheckPharmacyDiscount(slip), result);
    }

    // The slip discount comes from pharmacy and central-supply lines, or from every line at
    // a default-process hospital; the discount type is shown in the class list.
    void slipDiscountAndDiscountType_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("client");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain, pharmacy") << "PH26000104"
                                         << "LOPX" << 20.0 << "SC SENIOR CITIZEN";
        // The slip has a rate of 20 and a discount name on file, but a laboratory line does not
        // pass them on. The next row loads the same slip for another client and does get them.
        QTest::newRow("plain, laboratory") << "LB90000001"
                                           << "LOPX" << 0.0 << "";
        QTest::newRow("default process, laboratory") << "LB90000001"
                                                     << "JEB" << 20.0 << "SC SENIOR";
    }

    void slipDiscountAndDiscountType()
    {
        QFETCH(QString, slip);
        QFETCH(QString, client);
        QFETCH(double, rate);
        QFETCH(QString, name);
        State().ClientName = client;
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // LoadAssessment() is called directly, without the status check of LoadSlip(). That is why
        // LB90000001 can be used here although its status makes LoadSlip() refuse it.
        QVERIFY(screen.LoadAssessment(slip));
        QCOMPARE(screen.CurrentSlipDiscountRate, rate);
        QCOMPARE(screen.CurrentSlipDiscountName, name);
        // The pharmacy slip is the one with a discount type. Its class is shown in the list and
        // then locked together with the percentage, while the other slip leaves the list empty and
        // open.
        const bool typed = slip.startsWith(QLatin1String("PH"));
        QCOMPARE(screen.cboClass->currentText(),
                 typed ? QStringLiteral("CF-SENIOR CITIZEN DISCOUNT") : QString());
        QCOMPARE(screen.cboClass->isEnabled(), !typed);
        if (typed)
            QVERIFY(!screen.txtPercent->isEnabled());
    }

    void pharmacySlipSelectsTheVatSeries_data()
    {
        QTest::addColumn<bool>("separateVat");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("vat");
        QTest::newRow("separate VAT, pharmacy") << true << "PH1" << true;
        QTest::newRow("separate VAT, laboratory") << true << "LB1" << false;
        QTest::newRow("one series") << false << "PH1" << false;
    }

    void pharmacySlipSelectsTheVatSeries()
    {
        QFETCH(bool, separateVat);
        QFETCH(QString, slip);
        QFETCH(bool, vat);
        State().IsSepORVAT = separateVat;
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // The screen starts on the other series, so a checked optVat can only come from the call
        // below.
        screen.optVat->setChecked(false);
        screen.optNonVat->setChecked(true);
        screen.cboPaymentCode->setCurrentIndex(0);
        screen.txtChargeSlip->setText(slip);
        screen.SelectVatForPharmacySlip();
        QCOMPARE(screen.optVat->isChecked(), vat);
        // The two options must be opposites after the call, so the rows expecting no VAT also
        // prove that the first choice was left standing.
        QCOMPARE(screen.optNonVat->isChecked(), !vat);
    }

    void assessmentPatientType()
    {
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        // A reference that is not on file gives O, the same answer as the second slip, so O does
        // not prove that an assessment exists.
        QCOMPARE((QStringList {screen.GetAssessmentPatientType(QStringLiteral("LB26000101")),
                               screen.GetAssessmentPatientType(QStringLiteral("XR26000102")),
                               screen.GetAssessmentPatientType(QStringLiteral("NONE"))}),
                 (QStringList {"I", "O", "O"}));
    }

    void removeSlipDetailsKeepsTheLastRow()
    {
        auto screenMade = MakeScreenUnderTest();
        PaymentEntry &screen = *screenMade;
        FlexGrid *g = screen.grdPentry;
        // Row 0 and four detail rows, numbered in the department column so that it can be seen
        // which of them survive.
        g->SetRows(5);
        const QStringList refs {"A", "a", "A", "A"};
        for (int row = 1; row <= 4; ++row) {
            g->SetText(row, pentry::SlipRef, refs[row - 1]);
            g->SetText(row, pentry::DeptCode, QString::number(row));
        }
        screen.RemoveSlipDetails(QStringLiteral("A"));
        // Rows 1, 3 and 4 match; "a" does not, because case counts. Rows 1 and 3 are taken out,
        // leaving 3 of 5, and row 4, being the last, is emptied and kept. That is why its
        // department number is gone.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->GetText(1, pentry::SlipRef), QStringLiteral("a"));
        QCOMPARE(g->GetText(2, pentry::DeptCode), QString());
    }
};

// The macro supplies main() with the application object that the widgets need. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_slips)
#include "tst_slips.moc"
