// Typed lines on the cash-transaction screen: transaction codes, item codes and
// quantities, the line amounts and the recomputation of the line and the total. The cases
// of the company codes and the amounts also run on the temporary-receipt screen.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmPF.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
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
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// Refusal text for a company payment, shown for WT, CD, lower-case hb and an empty code. The lump
// sum has its own text because it names FP where this one names MD, and the rows of
// fixedCodes_data pair each payment code with the matching text.
const QString HbOrMd
        = QStringLiteral("Please type HB for Hospital Bill or MD for Professional Fee.");
const QString HbOrFp
        = QStringLiteral("Please type HB for Hospital Bill or FP for Professional Fee.");
// Names handed to open() and used again as the first part of the row names. The cash name also
// stands for whichever screen the current global row puts under test, so a case written for it
// runs on more than one screen.
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");

} // namespace

class tst_typedlines : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The screen on the payment code, its first line started from slip "CS-1".
    std::unique_ptr<PaymentEntry> open(const QString &paymentCode, const QString &name = CashScreen)
    {
        // A screen that can't be opened gives a null pointer, which each test checks with QVERIFY
        // right after the call. The check has to stand in the test itself, since QVERIFY works by
        // returning from the function it is written in.
        auto screen = OpenEntryScreenOn(ScreenOrUnderTest(name), paymentCode);
        if (!screen)
            return nullptr;
        screen->txtChargeSlip->setText(QStringLiteral("CS-1"));
        screen->grdSlips->SetText(1, slip::Reference, QStringLiteral("CS-1"));
        // Some tests give this field the focus directly and not through enter(), and a disabled
        // widget does not take the keyboard focus.
        screen->txtTransCode->setEnabled(true);
        return screen;
    }

    // Types the text into the field and leaves it with Tab; true when the field let go.
    static bool enter(QLineEdit *field, const QString &text)
    {
        // A disabled field can't take the focus, so the Tab below would not leave it and its
        // checks would not run. The side effect is that enter() says nothing about whether the
        // screen itself had opened the field; tests that care check isEnabled() separately.
        field->setEnabled(true);
        field->setFocus();
        // Replaces the whole text at once, unlike QTest::keyClicks, which sends one key at a time.
        // Tests that look at the state during typing use keyClicks first and then call enter()
        // with the same text to leave the field.
        field->setText(text);
        // Tab moves the focus on, and leaving the field is what makes the screen accept or refuse
        // the text. A refusal shows as the focus still being on the field.
        QTest::keyClick(field, Qt::Key_Tab);
        // The answer is taken at once. Where a refusal brings the focus back a little later, after
        // its windows have closed, this value is no proof, and those tests wait with QTRY_COMPARE
        // on the focus widget.
        return QApplication::focusWidget() != field;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Qt Test runs this once for the whole class, not once per global row, so all cases share the
    // opened fixture. What must be fresh for each row is set in init().
    void initTestCase() { fx.Open(true); }

    void init()
    {
        // Runs before every data row, so each row begins signed in as the same user, with the same
        // next receipt number and the same server date, whatever the row before it changed.
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        UseSearchComponents(fx.connection);
        // The registry outlives a single test, so it is emptied before the screens are registered
        // again; the registrations then come from this call alone.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    void cleanup()
    {
        // Qt Test calls cleanup() after a failed row too. Settings that a test turned on, such as
        // IsLoyaltyCard or IsAllowLumpsumSeparate, are therefore reset here and not at the end of
        // each test, which a failing QCOMPARE would skip.
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The line's net and the total ----

    void recomputeLine_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QStringList>("second"); // reference, code, amount of line 2
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("total");
        // The global row picks the screen under test while this loop adds rows for each official
        // receipt screen by name, so the screen name is a column and part of the row's data.
        for (const QString &screen : OfficialReceiptScreenNames()) {
            const QStringList none {"", "", ""};
            // The manual screen takes the tax off the net on a company payment only.
            const char *zentNet = screen == QLatin1String("frmManualOREntry") ? "800.00" : "750.00";
            AddScreenRow(screen, "company withholds") << "COMPANY PAYMENT"
                                                      << "DEMO"
                                                      << "CP" << none << "750.00"
                                                      << "750.00";
            // The tax column is filled but a cash payment does not subtract it: 1,000.00 - 200.00
            // = 800.00. The discount still counts.
            AddScreenRow(screen, "cash ignores the tax") << "CASH TRANS"
                                                         << "DEMO"
                                                         << "LB" << none << "800.00"
                                                         << "800.00";
            // For the client ZENT the codes CR and 28 withhold the tax even on a cash payment,
            // giving 750.00. The manual screen looks at the payment code alone and stays at
            // 800.00.
            AddScreenRow(screen, "ZENT CR") << "CASH TRANS"
                                            << "ZENT"
                                            << "CR" << none << zentNet << zentNet;
            AddScreenRow(screen, "ZENT 28") << "CASH TRANS"
                                            << "ZENT"
                                            << "28" << none << zentNet << zentNet;
            // The counterpart of the two rows above: with the same client and payment but the code
            // LB, the tax is not taken off, so the client name by itself is not enough.
            AddScreenRow(screen, "ZENT other code") << "CASH TRANS"
                                                    << "ZENT"
                                                    << "LB" << none << "800.00"
                                                    << "800.00";
            // The sequenced screen's line net follows the code field alone at ZENT; the
            // total follows the payment code there too.
            const char *zentCompanyNet
                    = screen == QLatin1String("frmDataEntryNew") ? "800.00" : "750.00";
            // Here line net and total can differ. On the sequenced screen the net ignores the
            // company payment because XY is not a withholding code, giving 800.00, while the total
            // goes by the payment code and gives 750.00. Both figures are 750.00 on the other
            // screens.
            AddScreenRow(screen, "ZENT company, other code")
                    << "COMPANY PAYMENT"
                    << "ZENT"
                    << "XY" << none << zentCompanyNet << "750.00";
            AddScreenRow(screen, "no reference left out")
                    << "CASH TRANS"
                    << "DEMO"
                    << "LB" << QStringList {"", "LB", "500.00"} << "800.00"
                    << "800.00";
            // Text that is not a number counts as zero in the total and raises no message, so a
            // half-typed line does not stop the recomputation.
            AddScreenRow(screen, "amount not a number")
                    << "CASH TRANS"
                    << "DEMO"
                    << "LB" << QStringList {"CS-2", "LB", "abc"} << "800.00"
                    << "800.00";
            AddScreenRow(screen, "second line counted")
                    << "CASH TRANS"
                    << "DEMO"
                    << "LB" << QStringList {"CS-2", "LB", "1,234.50"} << "800.00"
                    << "2,034.50";
        }
    }

    void recomputeLine()
    {
        QFETCH(QString, screen);
        QFETCH(QString, payment);
        QFETCH(QString, client);
        QFETCH(QString, trans);
        QFETCH(QStringList, second);
        QFETCH(QString, net);
        QFETCH(QString, total);
        // The cash screen's rows stand for the screen under test; the sequenced screen has
        // rows of its own.
        if (screen == CashScreen && OnSequencedScreen())
            QSKIP("the sequenced screen's own rows");
        // The client decides whether the tax is withheld, so it is in place before the screen
        // opens.
        State().ClientName = client;
        auto s = open(payment, screen);
        QVERIFY(s);
        FlexGrid *g = s->grdSlips;
        g->SetRows(3);
        s->txtTransCode->setText(trans);
        g->SetText(1, slip::Amount, QStringLiteral("1,000.00"));
        g->SetText(1, slip::DiscAmount, QStringLiteral("200.00"));
        g->SetText(1, slip::WTax, QStringLiteral("50.00"));
        g->SetText(2, slip::Reference, second[0]);
        g->SetText(2, slip::Code, second[1]);
        g->SetText(2, slip::Amount, second[2]);
        // Called directly and not by leaving a field, so the arithmetic is tested without the
        // checks that leaving the amount field brings.
        s->RecomputeLine(1);
        QCOMPARE(g->GetText(1, slip::Net), net);
        // The line's net goes to two places, the grid column and txtNetAmount, and the two must
        // agree.
        QCOMPARE(s->txtNetAmount->text(), net);
        QCOMPARE(s->txtTotalAmount->text(), total);
    }

    void totalRoundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        // Both amounts lie exactly halfway between two cents, and the even last digit wins: 10.005
        // goes down to 10.00, 10.015 goes up to 10.02. Rounding halves up would give 10.01 for the
        // first, and cutting off would give 10.01 for the second, so the pair excludes both.
        QTest::newRow("10.005") << "10.005"
                                << "10.00";
        QTest::newRow("10.015") << "10.015"
                                << "10.02";
    }

    void totalRoundsHalvesToEven()
    {
        QFETCH(QString, amount);
        QFETCH(QString, total);
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        // The amount is put straight into the grid, because leaving the amount field would rewrite
        // it in the two-decimal money format before the total is computed.
        screen->grdSlips->SetText(1, slip::Amount, amount);
        screen->RecomputeLine(1);
        QCOMPARE(screen->txtTotalAmount->text(), total);
    }

    // With IsWalkInItems on, the total is summed from grdPentry and the net is taken from the
    // fields. Detail rows: 1,000.00 - 100.00 + 250.00 = 1,150.00, the empty discount of row 2
    // counting as zero. Fields: 250.00 - 20.00 - 5.00 = 225.00. The tax is netted here although
    // the payment is CASH TRANS.
    void walkInTotalsFromTheDetailRows()
    {
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->IsWalkInItems = true;
        FlexGrid *d = screen->grdPentry;
        d->SetRows(3);
        d->SetText(1, pentry::GrossAmount, QStringLiteral("1,000.00"));
        d->SetText(1, pentry::DiscountAmount, QStringLiteral("100.00"));
        d->SetText(2, pentry::GrossAmount, QStringLiteral("250.00"));
        screen->txtGrossAmount->setText(QStringLiteral("250.00"));
        screen->txtTotalDiscount->setText(QStringLiteral("20.00"));
        screen->txtWTax->setText(QStringLiteral("5.00"));
        // A marker text that no computation could produce: if the recomputation of item 2 wrote a
        // net into the slip line, the marker would be gone.
        screen->grdSlips->SetText(1, slip::Net, QStringLiteral("untouched"));
        screen->RecomputeLine(2);
        // The line nets its tax; the total of the detail rows never does.
        QCOMPARE(screen->txtNetAmount->text(), QStringLiteral("225.00"));
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("1,150.00"));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Net), QStringLiteral("untouched"));
    }

    // ---- Amounts ----

    void amountMessages_data()
    {
        // Two families of payments give different messages. Payments entered line by line complain
        // about the amount, with no icon for zero and negative values. Payments of one whole sum
        // complain about the total payment, with the exclamation icon in each case.
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        const QString notNumber = QStringLiteral("Amount entered is not a valid number.");
        const QString notAbove = QStringLiteral("Amount must not be equal or less than zero.");
        const QString badTotal = QStringLiteral("Invalid entry for Total Payment.");
        const QString zeroTotal
                = QStringLiteral("Total Payment must not be Zero or less than Zero.");
        // Each screen's own payment codes of a whole payment.
        const QMap<QString, QStringList> whole {
                {CashScreen, {"DEPOSIT", "PARTIAL PAYMENT", "LUMP SUM (COMPANY)"}},
                {TRScreen, {"DEPOSIT/PARTIAL PAYMENT", "LUMP SUM (COMPANY)"}},
                {ManualScreen, {"DEPOSIT", "PARTIAL PAYMENT", "LUMP SUM (COMPANY)"}}};
        for (const QString &screen : QStringList {CashScreen, TRScreen, ManualScreen}) {
            // addRow formats its name like printf, so the QString names are turned into char data
            // first. Screen and payment are both in the name, which keeps the rows apart in the
            // log.
            const QByteArray name = screen.toLatin1();
            for (const QString &payment :
                 QStringList {"CASH TRANS", "COMPANY PAYMENT", "INPATIENT-BILL"}) {
                const QByteArray p = payment.toLatin1();
                QTest::addRow("%s %s abc", name.data(), p.data())
                        << screen << payment << "abc" << notNumber << int(ui::Exclamation);
                QTest::addRow("%s %s 0", name.data(), p.data())
                        << screen << payment << "0" << notAbove << int(ui::NoIcon);
                QTest::addRow("%s %s -5", name.data(), p.data())
                        << screen << payment << "-5" << notAbove << int(ui::NoIcon);
                // Beyond what an amount holds: refused, not cut to the limit.
                QTest::addRow("%s %s 1e18", name.data(), p.data())
                        << screen << payment << "1000000000000000000" << notNumber
                        << int(ui::Exclamation);
            }
            // The codes are taken per screen because the temporary receipt has one joint code,
            // DEPOSIT/PARTIAL PAYMENT, where the other two screens have two separate ones.
            for (const QString &payment : whole.value(screen)) {
                const QByteArray p = payment.toLatin1();
                QTest::addRow("%s %s abc", name.data(), p.data())
                        << screen << payment << "abc" << badTotal << int(ui::Exclamation);
                QTest::addRow("%s %s 0", name.data(), p.data())
                        << screen << payment << "0" << zeroTotal << int(ui::Exclamation);
                QTest::addRow("%s %s -5", name.data(), p.data())
                        << screen << payment << "-5" << zeroTotal << int(ui::Exclamation);
            }
        }
    }

    void amountMessages()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        auto screen = open(payment, screenName);
        QVERIFY(screen);
        UiScript script;
        // Text, icon and title are all part of the expectation, so a box with the right words but
        // the wrong icon fails too. The script also presses OK, which lets the blocked enter()
        // below go on.
        script.ExpectBox(message, icon, settings::ApplicationTitle(), ui::Answer::OK);
        // A refused amount keeps the focus in the field, so enter() must return false.
        QVERIFY(!enter(screen->txtGrossAmount, typed));
        QVERIFY(script.Done());
        // The grid keeps what was typed.
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), typed);
    }

    void inPatientBill_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("asked"); // 0 nothing, 1 the question (answered No), 2 bill zero
        // The limit itself is allowed: 1500 against a bill of 1,500.00 passes, and the question
        // comes from 1,500.01 on. The amounts are compared as numbers, so the missing comma and
        // decimals don't matter.
        QTest::newRow("equal to the bill") << CashScreen << "1,500.00"
                                           << "1500" << 0;
        QTest::newRow("below the bill") << CashScreen << "1,500.00"
                                        << "1,499.99" << 0;
        QTest::newRow("above the bill") << CashScreen << "1,500.00"
                                        << "1,500.01" << 1;
        // An amount of 10 is also greater than a bill of 0.00, but the zero bill has its own
        // message and the question about the greater amount does not appear.
        QTest::newRow("bill zero") << CashScreen << "0.00"
                                   << "10" << 2;
        // The temporary receipt does not hold the amount against the bill.
        QTest::newRow("TR above the bill") << TRScreen << "1,500.00"
                                           << "1,500.01" << 0;
        QTest::newRow("TR bill zero") << TRScreen << "0.00"
                                      << "10" << 0;
        // Nor does the manual receipt.
        QTest::newRow("manual above the bill") << ManualScreen << "1,500.00"
                                               << "1,500.01" << 0;
        QTest::newRow("manual bill zero") << ManualScreen << "0.00"
                                          << "10" << 0;
    }

    void inPatientBill()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, bill);
        QFETCH(QString, amount);
        QFETCH(int, asked);
        auto screen = open(QStringLiteral("INPATIENT-BILL"), screenName);
        QVERIFY(screen);
        // The bill is held as text in the money format, as the rows give it, and not as a number.
        screen->PatientBillOnly = bill;
        UiScript script;
        // The second button is the default, and the script answers No, which counts as a refusal:
        // the focus stays in the amount field.
        if (asked == 1)
            script.ExpectBox(QStringLiteral("The amount entered is greater than the total Hospital "
                                            "Bill. Are you sure you want to proceed?"),
                             ui::YesNo | ui::Question | ui::DefaultButton2,
                             QStringLiteral("Verification"), ui::Answer::No);
        if (asked == 2)
            script.ExpectBox(QStringLiteral("The Total Hospital Bill is zero. Please validate your "
                                            "entry before proceeding."),
                             ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
        // With nothing asked the field lets go; with either box it does not. For the values 0 and
        // 2, a box that was not scripted or did not come would show up here or in Done().
        QCOMPARE(enter(screen->txtGrossAmount, amount), asked == 0);
        QVERIFY(script.Done());
        // Recomputed even when refused.
        QCOMPARE(screen->txtNetAmount->text(),
                 db::DisplayText(db::Currency::FromTextOrZero(amount)));
    }

    // A partial payment is one sum, so the net and the total stay empty while the keys are typed
    // and appear when the field is left. On acceptance the amount is also rewritten in the money
    // format, 2500 becoming 2,500.00.
    void partialPaymentTotalsOnlyWhenAccepted()
    {
        auto screen = open(QStringLiteral("PARTIAL PAYMENT"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->txtGrossAmount->setFocus();
        // Typed key by key, so that the two checks below see the screen after editing but before
        // the field has been left.
        QTest::keyClicks(screen->txtGrossAmount, QStringLiteral("2500"));
        QCOMPARE(screen->txtNetAmount->text(), QString());
        QCOMPARE(screen->txtTotalAmount->text(), QString());
        QVERIFY(enter(screen->txtGrossAmount, QStringLiteral("2500")));
        QCOMPARE(screen->txtNetAmount->text(), QStringLiteral("2,500.00"));
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("2,500.00"));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), QStringLiteral("2,500.00"));
        // There are no further lines to enter for this payment, so the focus goes straight to the
        // cash amount.
        QCOMPARE(QApplication::focusWidget(), screen->txtCashAmount);
    }

    void cashCreditLineSign_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("multipleDiscount");
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("accepted");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            // The manual screen keeps a credit line negative.
            const char *credit = screen == QLatin1String("frmManualOREntry") ? "-100" : "100";
            // The columns after the screen are the multiple-discount switch, the transaction code
            // and the amount expected after leaving. AJ loses its minus sign on acceptance with
            // the switch off or on, except on the manual screen.
            AddScreenRow(screen, "unsigned after validation") << 0 << "AJ" << credit;
            AddScreenRow(screen, "switch on, not group D") << 1 << "AJ" << credit;
            // The sign survives on each of these screens when the switch is on and the code
            // belongs to group D, so the third column is the same constant and not the per-screen
            // value.
            AddScreenRow(screen, "switch on, group D") << 1 << "LB"
                                                       << "-100";
        }
    }

    void cashCreditLineSign()
    {
        QFETCH(QString, screen);
        QFETCH(int, multipleDiscount);
        QFETCH(QString, trans);
        QFETCH(QString, accepted);
        State().ActivateCashierMultipleDiscount = qint16(multipleDiscount);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtTransCode->setText(trans);
        // Marks the line as a credit by hand, since the code was only set in the field and not
        // left with Tab, which is what would look up its side.
        s->grdSlips->SetText(1, slip::DrCr, QStringLiteral("C"));
        s->txtGrossAmount->setFocus();
        QTest::keyClicks(s->txtGrossAmount, QStringLiteral("100"));
        // While typing, the credit line holds the negative amount on each screen and with either
        // switch setting. The rows differ in the next step, when the field is left.
        QCOMPARE(s->grdSlips->GetText(1, slip::Amount), QStringLiteral("-100"));
        QVERIFY(enter(s->txtGrossAmount, QStringLiteral("100")));
        QCOMPARE(s->grdSlips->GetText(1, slip::Amount), accepted);
    }

    // On the temporary receipt a credit line of a cash or company payment holds its amount
    // negative, typed and left alike; other codes keep the text as typed.
    void creditLineSignOnTheTemporaryReceipt_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        // The signed amount is written back as a plain number, so 1,250.50 typed becomes -1250.5,
        // without the comma and the last zero. The total is shown in the money format, -1,250.50.
        QTest::newRow("cash trans") << "CASH TRANS"
                                    << "-1250.5"
                                    << "-1,250.50";
        QTest::newRow("company payment") << "COMPANY PAYMENT"
                                         << "-1250.5"
                                         << "-1,250.50";
        // The line is marked C here as well, but this payment code ignores the mark: the typed
        // text stays and the total is positive.
        QTest::newRow("in-patient bill") << "INPATIENT-BILL"
                                         << "1,250.50"
                                         << "1,250.50";
    }

    void creditLineSignOnTheTemporaryReceipt()
    {
        QFETCH(QString, payment);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        auto screen = open(payment, TRScreen);
        QVERIFY(screen);
        screen->grdSlips->SetText(1, slip::DrCr, QStringLiteral("C"));
        screen->txtGrossAmount->setFocus();
        QTest::keyClicks(screen->txtGrossAmount, QStringLiteral("1,250.50"));
        // Compared once while typing and once after leaving with the same expected text, because
        // the temporary receipt does not change the sign on acceptance as the cash screen does.
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), amount);
        // Typing shows no total; leaving the field recomputes the line with the sign.
        QCOMPARE(screen->txtTotalAmount->text(), QString());
        QVERIFY(enter(screen->txtGrossAmount, QStringLiteral("1,250.50")));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), amount);
        // The minus sign is kept in the grid; the field goes on showing what the cashier typed.
        QCOMPARE(screen->txtGrossAmount->text(), QStringLiteral("1,250.50"));
        QCOMPARE(screen->txtTotalAmount->text(), total);
    }

    // A lump sum on the temporary receipt is one amount, whatever the setting: the typed
    // amount is the total and the net, the line keeps the text as typed, nothing recomputed.
    void lumpSumAmountOnTheTemporaryReceipt()
    {
        // Turned on to show that it has no effect here. On the cash screen the lump-sum cases with
        // this setting on enter separate lines.
        State().IsAllowLumpsumSeparate = true;
        auto screen = open(QStringLiteral("LUMP SUM (COMPANY)"), TRScreen);
        QVERIFY(screen);
        screen->txtGrossAmount->setFocus();
        QTest::keyClicks(screen->txtGrossAmount, QStringLiteral("5000"));
        QCOMPARE(screen->txtTotalAmount->text(), QString());
        QVERIFY(enter(screen->txtGrossAmount, QStringLiteral("5000")));
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("5,000.00"));
        QCOMPARE(screen->txtNetAmount->text(), QStringLiteral("5,000.00"));
        // The two columns differ on purpose: the amount column holds the typed 5000, the net
        // column the formatted 5,000.00.
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), QStringLiteral("5000"));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Net), QStringLiteral("5,000.00"));
    }

    // The particulars are copied into the line as they are typed. Return adds nothing to the text
    // but moves the focus out of the field, and the line then also carries the account code from
    // txtAccountCode.
    void particularsFollowTheLineAndIgnoreEnter()
    {
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->txtAccountCode->setText(QStringLiteral("5"));
        screen->txtParticulars->setFocus();
        QTest::keyClicks(screen->txtParticulars, QStringLiteral("X-RAY"));
        QTest::keyClick(screen->txtParticulars, Qt::Key_Return);
        QCOMPARE(screen->txtParticulars->text(), QStringLiteral("X-RAY"));
        QCOMPARE(screen->grdSlips->GetText(1, slip::Description), QStringLiteral("X-RAY"));
        // The focus may move after the key event has been handled, so the test waits for it and
        // does not check once.
        QTRY_VERIFY(QApplication::focusWidget() != screen->txtParticulars);
        QCOMPARE(screen->grdSlips->GetText(1, slip::AccountCode), QStringLiteral("5"));
    }

    void loyaltyAmountsFollowTheTypedAmount()
    {
        State().IsLoyaltyCard = true;
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        FlexGrid *g = screen->grdSlips;
        // One loyalty flag is set and the other is left empty, so the typed amount must appear in
        // the Px column while the Dr column stays empty.
        g->SetText(1, slip::PxLoyaltyFlag, QStringLiteral("Y"));
        screen->txtGrossAmount->setFocus();
        QTest::keyClicks(screen->txtGrossAmount, QStringLiteral("1500"));
        // During typing the loyalty amount is the raw text, 1500, without comma or decimals.
        QCOMPARE(g->GetText(1, slip::PxLoyaltyAmount), QStringLiteral("1500"));
        QCOMPARE(g->GetText(1, slip::DrLoyaltyAmount), QString());
        // Accepted: the amount in the money format.
        QVERIFY(enter(screen->txtGrossAmount, QStringLiteral("1500")));
        QCOMPARE(screen->txtGrossAmount->text(), QStringLiteral("1,500.00"));
        QCOMPARE(g->GetText(1, slip::Amount), QStringLiteral("1,500.00"));
        QCOMPARE(g->GetText(1, slip::Net), QStringLiteral("1,500.00"));
    }

    void clearLineEntry_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("afterFee");
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<QString>("focus");
        // Three ways to prepare a line. The next cash line starts with an empty slip number in the
        // slip field. The next lump-sum line keeps CS-1 and starts at the code. After a fee, both
        // slip number and code stay, and the focus goes to the slip field.
        QTest::newRow("next line") << "CASH TRANS" << false << ""
                                   << "txtChargeSlip";
        QTest::newRow("next lump-sum line") << "LUMP SUM (COMPANY)" << false << "CS-1"
                                            << "txtTransCode";
        QTest::newRow("after a fee") << "CASH TRANS" << true << "CS-1"
                                     << "txtChargeSlip";
    }

    void clearLineEntry()
    {
        QFETCH(QString, payment);
        QFETCH(bool, afterFee);
        QFETCH(QString, slipText);
        QFETCH(QString, focus);
        auto screen = open(payment, QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->grdSlips->SetRows(3);
        screen->CurrentLine = 2;
        screen->txtTransCode->setText(QStringLiteral("LB"));
        screen->txtGrossAmount->setText(QStringLiteral("100"));
        screen->txtParticulars->setText(QStringLiteral("LABORATORY"));
        // Like the disabled code field below, this is set to the opposite of the expected result,
        // so the checks at the end prove that clearing changed it.
        screen->CompanyClass = QStringLiteral("Q");
        screen->txtTransCode->setEnabled(false);
        // The conditional calls one of the two methods for its effect; neither result is used.
        afterFee ? screen->ClearLineEntryAfterFee() : screen->ClearLineEntry();
        QCOMPARE(screen->txtChargeSlip->text(), slipText);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // The code is what separates the two methods: ClearLineEntry empties it,
        // ClearLineEntryAfterFee leaves LB in place for the next entry.
        QCOMPARE(screen->txtTransCode->text(), afterFee ? "LB" : "");
        QVERIFY(screen->txtTransCode->isEnabled());
        // The amount stays locked until a code has been accepted; fixedCodes checks that
        // acceptance opens it again.
        QVERIFY(!screen->txtGrossAmount->isEnabled());
        QVERIFY(screen->CompanyClass.isEmpty());
        // The new line's columns follow the cleared fields.
        QCOMPARE(screen->grdSlips->GetText(2, slip::Amount), QString());
        QCOMPARE(screen->grdSlips->GetText(2, slip::Description), QString());
    }

    // ---- Transaction codes ----

    void fixedCodes_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // refused with it when not empty
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("drcr");
        const QString co = QStringLiteral("COMPANY PAYMENT");
        const QString lu = QStringLiteral("LUMP SUM (COMPANY)");
        // The blanks around HB are trimmed and the code is stored as CP. Particulars and reference
        // stay empty for it, whereas FP fills in both.
        QTest::newRow("CO HB") << CashScreen << co << " HB "
                               << ""
                               << "CP"
                               << ""
                               << ""
                               << "";
        QTest::newRow("CO FP") << CashScreen << co << "FP"
                               << ""
                               << "FP"
                               << "PROFESSIONAL FEES"
                               << "CS-1"
                               << "";
        // WT and CD are accepted on a lump sum but refused on a company payment. A refused code
        // stays in the field and in the grid, so the stored column repeats the typed text.
        QTest::newRow("CO WT") << CashScreen << co << "WT" << HbOrMd << "WT"
                               << ""
                               << ""
                               << "";
        QTest::newRow("CO CD") << CashScreen << co << "CD" << HbOrMd << "CD"
                               << ""
                               << ""
                               << "";
        QTest::newRow("CO empty") << CashScreen << co << "" << HbOrMd << ""
                                  << ""
                                  << ""
                                  << "";
        // The comparison is case-sensitive: hb is refused although HB is accepted, and it is not
        // changed to upper case.
        QTest::newRow("CO lower case") << CashScreen << co << "hb" << HbOrMd << "hb"
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("LU HB") << CashScreen << lu << "HB"
                               << ""
                               << "CP"
                               << "VARIOUS PATIENTS"
                               << "CS-1"
                               << "";
        QTest::newRow("LU CP") << CashScreen << lu << "CP"
                               << ""
                               << "CP"
                               << "VARIOUS PATIENTS"
                               << "CS-1"
                               << "";
        QTest::newRow("LU FP") << CashScreen << lu << "FP"
                               << ""
                               << "FP"
                               << "PROFESSIONAL FEES"
                               << "CS-1"
                               << "";
        // Withholding tax and company discount reduce what the company pays, so these two lines
        // are marked C. The other accepted codes leave the mark empty.
        QTest::newRow("LU WT") << CashScreen << lu << "WT"
                               << ""
                               << "WT"
                               << "WITHHOLDING TAX"
                               << "CS-1"
                               << "C";
        QTest::newRow("LU CD") << CashScreen << lu << "CD"
                               << ""
                               << "CD"
                               << "COMPANY DISCOUNT"
                               << "CS-1"
                               << "C";
        // MD is the reverse of WT and CD: a company payment accepts it and opens the doctor's
        // fees, see doctorsPayment, but a lump sum refuses it.
        QTest::newRow("LU MD") << CashScreen << lu << "MD" << HbOrFp << "MD"
                               << ""
                               << ""
                               << "";
        QTest::newRow("LU PB") << CashScreen << lu << "PB" << HbOrFp << "PB"
                               << ""
                               << ""
                               << "";
        // The temporary receipt's company payment takes HB and MD only.
        QTest::newRow("TR CO HB") << TRScreen << co << " HB "
                                  << ""
                                  << "CP"
                                  << ""
                                  << ""
                                  << "";
        // FP is in this list because the temporary receipt refuses it on a company payment, unlike
        // the cash screen. HBX shows that the whole code is compared and not just its first two
        // letters.
        for (const char *code : {"FP", "PB", "HBX", ""})
            QTest::addRow("TR CO %s", code) << TRScreen << co << code << HbOrMd << code << ""
                                            << ""
                                            << "";
    }

    void fixedCodes()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, payment);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, particulars);
        QFETCH(QString, reference);
        QFETCH(QString, drcr);
        State().IsAllowLumpsumSeparate = true;
        auto screen = open(payment, screenName);
        QVERIFY(screen);
        // open() had already written CS-1 into the line. It is removed so that a CS-1 found
        // afterwards must have been written by the accepted code, and an empty reference means the
        // code wrote none.
        screen->grdSlips->SetText(1, slip::Reference, QString());
        // A leftover item code, so that the check for an empty field below shows the accepted code
        // clearing it.
        screen->txtItemCode->setText(QStringLiteral("OLD"));
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, ui::Critical, settings::ApplicationTitle(), ui::Answer::OK);
        // Accepted codes let the focus go and refused ones hold it, so the result follows from
        // whether the row has a message.
        QCOMPARE(enter(screen->txtTransCode, typed), message.isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(screen->txtTransCode->text(), stored);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Code), stored);
        // The checks below describe an accepted code; on a refusal, the text staying in field and
        // grid is the whole expectation.
        if (!message.isEmpty())
            return;
        QCOMPARE(screen->txtParticulars->text(), particulars);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), reference);
        QCOMPARE(screen->grdSlips->GetText(1, slip::DrCr), drcr);
        QVERIFY(screen->txtItemCode->text().isEmpty());
        QVERIFY(!screen->txtItemCode->isEnabled());
        // FP closes the code field once accepted, while the other accepted codes leave it open.
        // Their item code field is closed in either case.
        QCOMPARE(screen->txtTransCode->isEnabled(), stored != QLatin1String("FP"));
        QVERIFY(screen->txtGrossAmount->isEnabled());
    }

    // An empty code ends the entry of lump-sum lines without a message, moves on to the payment
    // and locks the line fields. On a company payment the same empty code is refused, see the row
    // "CO empty".
    void emptyLumpSumCodeLocksTheLines()
    {
        State().IsAllowLumpsumSeparate = true;
        auto screen = open(QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        // Disabled first, because a disabled field can't take the focus: when the focus arrives
        // there, the screen must have enabled it itself.
        screen->txtCashAmount->setEnabled(false);
        QVERIFY(enter(screen->txtTransCode, QString()));
        QCOMPARE(QApplication::focusWidget(), screen->txtCashAmount);
        // The widgets are of different classes, so the list names their common base to let one
        // loop check them. The object name in the failure text tells which one stayed open.
        for (QWidget *locked : std::initializer_list<QWidget *> {
                     screen->txtTransCode, screen->txtParticulars, screen->txtGrossAmount,
                     screen->txtTotalDiscount, screen->txtItemCode, screen->cboClass,
                     screen->txtPercent})
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
    }

    void companyStatusHint()
    {
        auto screen = open(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->txtTransCode->setText(QStringLiteral("CP"));
        // The hint appears when the field gains the focus, not when the text changes, and the
        // existing code is selected so that typing replaces it.
        screen->txtTransCode->setFocus();
        QCOMPARE(screen->sbarPanel1->text(),
                 QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
        QCOMPARE(screen->txtTransCode->selectedText(), QStringLiteral("CP"));
    }

    void doctorsPayment_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("fees");
        for (const QString &screen : QStringList {CashScreen, TRScreen}) {
            const QByteArray name = screen.toLatin1();
            // The blanks around the number are there on purpose: the dialog receives the field as
            // it is, while the query is built from the trimmed text.
            QTest::addRow("%s fees of the payor", name.data()) << screen << " 100001 " << true;
            QTest::addRow("%s no fees", name.data()) << screen << "C002" << false;
        }
    }

    void doctorsPayment()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, idNum);
        QFETCH(bool, fees);
        auto screen = open(QStringLiteral("COMPANY PAYMENT"), screenName);
        QVERIFY(screen);
        screen->txtChargeSlip->setText(QStringLiteral("1001 "));
        screen->txtIDNum->setText(idNum);
        screen->txtPatientName->setText(QStringLiteral("MERIDIAN"));
        UiScript script;
        // Holds a copy of what the dialog was given and is not shown itself. The values are copied
        // while the dialog is open, so the comparison does not depend on the dialog still existing
        // afterwards.
        frmPF seen;
        if (fees)
            script.ExpectDialog(QStringLiteral("frmPF"), [&seen](QWidget *dialog) {
                // The cast is unchecked and relies on the script calling this function for the
                // window named frmPF.
                auto *pf = static_cast<frmPF *>(dialog);
                seen.IDNum = pf->IDNum;
                seen.AccountNum = pf->AccountNum;
                seen.PatientName = pf->PatientName;
                seen.Query = pf->Query;
                // Closes the dialog without choosing a fee; otherwise the modal dialog would keep
                // enter() from returning.
                pf->reject();
            });
        else
            script.ExpectBox(QStringLiteral("No professional fees found."), ui::Exclamation,
                             settings::ApplicationTitle(), ui::Answer::OK);
        // The result is ignored because the focus returns to the code field in both cases, and
        // possibly only after the window has closed. The QTRY_COMPARE below waits for that.
        enter(screen->txtTransCode, QStringLiteral("MD"));
        QVERIFY(script.Done());
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtTransCode);
        QVERIFY(screen->txtTransCode->isEnabled());
        // With no fees to choose from, the code is cleared, so the cashier starts again from an
        // empty field.
        if (!fees) {
            QCOMPARE(screen->txtTransCode->text(), QString());
            return;
        }
        // The slip number lands in the dialog's IDNum and the payor's number in its AccountNum,
        // both with their blanks.
        QCOMPARE((QStringList {seen.IDNum, seen.AccountNum, seen.PatientName}),
                 (QStringList {"1001 ", idNum, "MERIDIAN"}));
        // The expected call is built parameter by parameter, so the order counts: the trimmed slip
        // number, two empty texts, 1, and the trimmed payor number.
        db::ProcedureCall expected(QStringLiteral("billing..spCash_SearchProfCharges"));
        expected.Text(QStringLiteral("1001"))
                .Text(QString())
                .Text(QString())
                .Text(QStringLiteral("1"))
                .Text(QStringLiteral("100001"));
        QVERIFY(seen.Query == expected);
    }

    void revenueCodes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("accountCode"); // txtAccountCode
        QTest::addColumn<QString>("drcr");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("amount"); // col 5 for an item amount of 100.00
        for (const QString &screen : OfficialReceiptScreenNames()) {
            // The particulars are made of the name of the revenue and the slip number, here
            // LABORATORY and CS-1. A D line keeps the amount text 100.00 unchanged.
            AddScreenRow(screen, "no account code") << "LB"
                                                    << ""
                                                    << "D"
                                                    << "LABORATORY CS-1"
                                                    << "100.00";
            // The credit side turns the amount negative and writes it as a plain number, so 100.00
            // becomes -100 in the column and -100.00 in the total.
            AddScreenRow(screen, "credit revenue") << "AJ"
                                                   << ""
                                                   << "C"
                                                   << "BILLING ADJUSTMENT CS-1"
                                                   << "-100";
            AddScreenRow(screen, "doctor's fee") << "MD"
                                                 << ""
                                                 << "P"
                                                 << "PROFESSIONAL FEE CS-1"
                                                 << "100.00";
            // Account code 4 replaces the usual particulars with BN and a trailing blank, and the
            // slip number is left out. The row with account code 3 shows that a filled account
            // code alone does not do this.
            AddScreenRow(screen, "bank account") << "LB"
                                                 << "4"
                                                 << "D"
                                                 << "BN "
                                                 << "100.00";
            AddScreenRow(screen, "other account") << "LB"
                                                  << "3"
                                                  << "D"
                                                  << "LABORATORY CS-1"
                                                  << "100.00";
        }
    }

    void revenueCodes()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, accountCode);
        QFETCH(QString, drcr);
        QFETCH(QString, particulars);
        QFETCH(QString, amount);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtAccountCode->setText(accountCode);
        // The amount is there before the code, so that accepting the code has something to put its
        // sign on. In normal entry the amount would follow the code.
        s->txtGrossAmount->setText(QStringLiteral("100.00"));
        QVERIFY(enter(s->txtTransCode, typed));
        FlexGrid *g = s->grdSlips;
        QCOMPARE(g->GetText(1, slip::Code), typed);
        QCOMPARE(g->GetText(1, slip::SourceID), typed);
        QCOMPARE(g->GetText(1, slip::DrCr), drcr);
        // The side of the revenue is kept twice, in the line and in RevenueAccountCode, which
        // later steps such as the item code read; the two must match.
        QCOMPARE(s->RevenueAccountCode, drcr);
        QCOMPARE(s->txtParticulars->text(), particulars);
        QCOMPARE(g->GetText(1, slip::Description), particulars);
        QCOMPARE(g->GetText(1, slip::Amount), amount);
        QCOMPARE(s->RevenueWithItems, typed == QLatin1String("LB") ? "Y" : "N");
        QCOMPARE(s->SSTab1->currentIndex(), 0);
        // The expected total goes through the same currency formatting as the screen, so the
        // column texts 100.00 and -100 can serve for both checks.
        QCOMPARE(s->txtTotalAmount->text(), db::DisplayText(db::Currency::FromTextOrZero(amount)));
    }

    // A line that is marked as having sub codes, with MS as its default, opens the pick list when
    // MS is left. The item chosen there ends up in the line's item column and in its description.
    void revenueGroupAndSubItem()
    {
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        FlexGrid *g = screen->grdSlips;
        g->SetText(1, slip::WithSubCode, QStringLiteral("Y"));
        g->SetText(1, slip::DefaultCode, QStringLiteral("MS"));
        UiScript script;
        QString picked;
        script.ExpectDialog(QStringLiteral("frmPickList"), [&picked](QWidget *dialog) {
            auto *list = dialog->findChild<ctlSearchList *>(QStringLiteral("grdList"));
            // Remembered before the list closes, so the test follows whatever row comes first and
            // does not depend on a fixed item code.
            picked = list->Text(0, 1);
            // Return has to reach the list and not another control of the dialog, so the list
            // takes the focus first.
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        });
        QVERIFY(enter(screen->txtTransCode, QStringLiteral("MS")));
        QVERIFY(script.Done());
        // Guards the comparison below: with an empty list, two empty texts would be equal and the
        // test would pass without having picked anything.
        QVERIFY(!picked.isEmpty());
        QCOMPARE(g->GetText(1, slip::ItemID), picked);
        QCOMPARE(g->GetText(1, slip::Group), QStringLiteral("O"));
        QVERIFY(g->GetText(1, slip::Description).startsWith(QLatin1String("MEDICAL CERTIFICATE"))
                || g->GetText(1, slip::Description).startsWith(QLatin1String("CERTIFIED")));
    }

    // An unknown code opens the list of revenues. Closing it with Escape counts as a refusal: the
    // focus comes back to the code and the line gets no description.
    void revenueListClosedRefuses()
    {
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPickList"),
                            [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        enter(screen->txtTransCode, QStringLiteral("zzz"));
        QVERIFY(script.Done());
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtTransCode);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Description), QString());
    }

    void manualSlipChoosesTheSeries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("vat");
        QTest::newRow("VAT revenue") << "PH" << true;
        QTest::newRow("other revenue") << "LB" << false;
    }

    void manualSlipChoosesTheSeries()
    {
        QFETCH(QString, typed);
        QFETCH(bool, vat);
        // Marks PH as a VAT revenue in the table, before the screen opens. LB is not marked, so
        // the two rows give one revenue of each kind.
        fx.Exec(QStringLiteral(
                        "UPDATE build_file.tbCoRevenueCode SET isVAT = 1 WHERE RevenueID = ?"),
                {QStringLiteral("PH")});
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        // The series follows the revenue for a slip written by hand. The statement below first
        // checks the opposite option, so the right one can be found checked only if entering the
        // code switched it.
        screen->IsManualChargeSlip = true;
        (vat ? screen->optNonVat : screen->optVat)->setChecked(true);
        QVERIFY(enter(screen->txtTransCode, typed));
        QCOMPARE(screen->optVat->isChecked(), vat);
        QCOMPARE(screen->optNonVat->isChecked(), !vat);
    }

    // In walk-in mode grdPentry gets one row per item while grdSlips keeps a single line for the
    // whole slip. The test enters two items and checks after each step which of the two grids was
    // written.
    void walkInItems()
    {
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->IsWalkInItems = true;
        screen->txtIDNum->setText(QStringLiteral("W-1"));
        screen->txtAccountNum->setText(QStringLiteral("100001"));
        screen->txtPatientName->setText(QStringLiteral("SANTOS, ANA"));
        QVERIFY(enter(screen->txtTransCode, QStringLiteral("LB")));
        FlexGrid *g = screen->grdSlips;
        FlexGrid *d = screen->grdPentry;
        QCOMPARE(g->GetText(1, slip::Code), QStringLiteral("LB"));
        QCOMPARE(g->GetText(1, slip::Description), QStringLiteral("SANTOS, ANA"));
        QCOMPARE(d->GetText(1, pentry::DeptCode), QStringLiteral("LB"));
        // Until an item is chosen, the detail row carries the ID number W-1 in its item column;
        // the item code typed below replaces it.
        QCOMPARE(d->GetText(1, pentry::ItemCode), QStringLiteral("W-1"));
        QCOMPARE(d->GetText(1, pentry::RefNo), QStringLiteral("CASH"));
        QCOMPARE(d->GetText(1, pentry::HospNum), QStringLiteral("100001"));
        QCOMPARE(d->GetText(1, pentry::SlipRef), QStringLiteral("CS-1"));
        // The item completes the detail row; the quantity is written as a number.
        screen->txtQty->setText(QStringLiteral("3"));
        // The quantity was set before the item, and accepting the item writes it into the detail
        // row as 3.00, together with the item's cost and description.
        QVERIFY(enter(screen->txtItemCode, QStringLiteral("LB002")));
        QCOMPARE(d->GetText(1, pentry::ItemCode), QStringLiteral("LB002"));
        QCOMPARE(d->GetText(1, pentry::Quantity), QStringLiteral("3.00"));
        QCOMPARE(d->GetText(1, pentry::UnitCost), QStringLiteral("120.00"));
        QCOMPARE(d->GetText(1, pentry::Description), QStringLiteral("URINALYSIS"));
        QCOMPARE(g->GetText(1, slip::ItemID), QStringLiteral("LB002"));

        // The second item writes only its detail row.
        screen->CurrentLine = 2;
        QVERIFY(enter(screen->txtTransCode, QStringLiteral("XR")));
        QCOMPARE(g->GetText(1, slip::Code), QStringLiteral("LB"));
        QCOMPARE(d->GetText(2, pentry::DeptCode), QStringLiteral("XR"));
        QVERIFY(enter(screen->txtItemCode, QStringLiteral("XR001")));
        QCOMPARE(d->GetText(2, pentry::ItemCode), QStringLiteral("XR001"));
        QCOMPARE(g->GetText(1, slip::ItemID), QStringLiteral("LB002"));
        // Total of the two detail rows: 120.00 set here for the first item plus 450 from the
        // amount field for the second gives 570.00. Changing the field is enough, it does not have
        // to be left.
        d->SetText(1, pentry::GrossAmount, QStringLiteral("120.00"));
        screen->txtGrossAmount->setText(QStringLiteral("450"));
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("570.00"));
        // The slip line still holds the first item's amount as a plain number; the 450 of the
        // second item did not reach it.
        QCOMPARE(g->GetText(1, slip::Amount), QStringLiteral("120"));
        // An empty code on a later item ends the lines.
        QVERIFY(enter(screen->txtTransCode, QString()));
        QCOMPARE(QApplication::focusWidget(), screen->txtCashAmount);
    }

    // ---- Item codes and quantities ----

    void itemCodes_data()
    {
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("withItems");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("particulars");
        // The particulars already in the field stay for an exam section, and the price of the item
        // replaces the amount 99, written as the plain number 350.
        QTest::newRow("exam section") << "HS"
                                      << ""
                                      << "HS001" << true << "HS001"
                                      << "350"
                                      << "HEART STATION CS-1";
        // A revenue with items goes further than the exam section: it also replaces the
        // particulars with the description of the item.
        QTest::newRow("revenue with items") << "LB"
                                            << "Y"
                                            << "LB003" << true << "LB003"
                                            << "180.5"
                                            << "FASTING BLOOD SUGAR";
        // A revenue with neither items nor a section has nothing to look up. The typed code is
        // accepted but wiped, and amount and particulars stay as they were.
        QTest::newRow("no items, no section") << "PH"
                                              << "N"
                                              << "ANY" << true << ""
                                              << "99"
                                              << "HEART STATION CS-1";
        // LB001 is refused under HS, which shows that the search is held to the section of the
        // transaction code. The refused text stays in field and line, and the amount is unchanged.
        QTest::newRow("not found") << "HS"
                                   << ""
                                   << "LB001" << false << "LB001"
                                   << "99"
                                   << "HEART STATION CS-1";
    }

    void itemCodes()
    {
        QFETCH(QString, trans);
        QFETCH(QString, withItems);
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QFETCH(QString, particulars);
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        screen->txtTransCode->setText(trans);
        // Set directly, as entering the transaction code would have done, so that each row can
        // choose its own combination of code and flag.
        screen->RevenueWithItems = withItems;
        screen->RevenueAccountCode = QStringLiteral("D");
        // A value that differs from each item price in the rows, so it shows whether the item
        // changed the amount.
        screen->txtGrossAmount->setText(QStringLiteral("99"));
        screen->txtParticulars->setText(QStringLiteral("HEART STATION CS-1"));
        UiScript script;
        if (!valid) {
            // Two windows come one after the other: the pick list offers a replacement, and when
            // it is closed without a choice the message follows. The script expects them in this
            // order.
            script.ExpectDialog(QStringLiteral("frmPickList"),
                                [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
            script.ExpectBox(QStringLiteral("Invalid Code"), ui::OKOnly,
                             settings::ApplicationTitle(), ui::Answer::OK);
        }
        const bool left = enter(screen->txtItemCode, typed);
        QVERIFY(script.Done());
        if (valid)
            QVERIFY(left);
        else // refused: the focus comes back once the boxes are gone
            QTRY_COMPARE(QApplication::focusWidget(), screen->txtItemCode);
        QCOMPARE(screen->txtItemCode->text(), code);
        QCOMPARE(screen->txtGrossAmount->text(), amount);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Amount), amount);
        QCOMPARE(screen->txtParticulars->text(), particulars);
        QCOMPARE(screen->grdSlips->GetText(1, slip::ItemID), code);
    }

    // The cash screen leaves the tax field empty for a doctor. The manual screen fills in the
    // doctor's rate, 10 for D001, and writes 0 for D004, who has none, and not an empty text.
    void doctorItem_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("tax"); // txtWTax after
        AddScreenRow(QStringLiteral("frmDataEntry"), "D001") << "D001"
                                                             << "DR. Aquino, Ramon"
                                                             << "";
        AddScreenRow(QStringLiteral("frmManualOREntry"), "D001") << "D001"
                                                                 << "DR. Aquino, Ramon"
                                                                 << "10";
        AddScreenRow(QStringLiteral("frmManualOREntry"), "D004, no rate") << "D004"
                                                                          << "DR. Dela Rosa, Teresa"
                                                                          << "0";
    }

    void doctorItem()
    {
        QFETCH(QString, screen);
        QFETCH(QString, doctor);
        QFETCH(QString, particulars);
        QFETCH(QString, tax);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtTransCode->setText(QStringLiteral("MD"));
        s->RevenueAccountCode = QStringLiteral("P");
        // The tax flag, the rate and the amount are leftovers of an earlier item. Choosing a
        // doctor must reset all three, because the fee is typed by hand afterwards.
        s->IsFeeTaxWithheld = true;
        s->ItemRate = db::Currency::FromWhole(350);
        s->txtGrossAmount->setText(QStringLiteral("350"));
        QVERIFY(enter(s->txtItemCode, doctor));
        QCOMPARE(s->txtItemCode->text(), doctor);
        QCOMPARE(s->txtParticulars->text(), particulars);
        QCOMPARE(s->txtWTax->text(), tax);
        QCOMPARE(s->txtGrossAmount->text(), QString());
        QVERIFY(s->ItemRate.IsZero());
        QVERIFY(!s->IsFeeTaxWithheld);
        QVERIFY(s->txtWTax->isEnabled());
        // Both fee marks in the line are written as N, in step with the flag that was reset, and
        // are not left empty.
        QCOMPARE(s->grdSlips->GetText(1, slip::FeeTaxMark), QStringLiteral("N"));
        QCOMPARE(s->grdSlips->GetText(1, slip::FeeMark2), QStringLiteral("N"));
    }

    void quantityTimesRate_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount"); // empty: refused
        // At a rate of 125.50, three pieces make 376.50, and the result is shown in the money
        // format; ten make 1,255.00 with the comma.
        QTest::newRow("three") << "LB003"
                               << "3"
                               << "376.50";
        // The number at the start counts and the rest is dropped: 2 pcs is read as 2, giving
        // 251.00. Text without a leading number, such as abc, is refused.
        QTest::newRow("leading number") << "LB003"
                                        << "2 pcs"
                                        << "251.00";
        QTest::newRow("grouped result") << "LB003"
                                        << "10"
                                        << "1,255.00";
        QTest::newRow("zero") << "LB003"
                              << "0"
                              << "";
        QTest::newRow("negative") << "LB003"
                                  << "-1"
                                  << "";
        QTest::newRow("not a number") << "LB003"
                                      << "abc"
                                      << "";
        // A valid quantity is still refused when no item code is given, since there is nothing for
        // the rate to belong to.
        QTest::newRow("no item code") << ""
                                      << "3"
                                      << "";
    }

    void quantityTimesRate()
    {
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        // enter() enables the field but does not show it, and a hidden widget can't receive the
        // focus.
        screen->txtQty->setVisible(true);
        // The raw value counts ten-thousandths, so 1255000 / 10000 = 125.50.
        screen->ItemRate = db::Currency::FromRaw(1255000); // 125.50
        screen->txtItemCode->setText(item);
        QCOMPARE(enter(screen->txtQty, quantity), !amount.isEmpty());
        // On a refusal the amount field stays empty; no 0.00 is written for a quantity of zero.
        QCOMPARE(screen->txtGrossAmount->text(), amount);
    }

    void doctorLookups()
    {
        // Gives D002 both a common code and a rate with a decimal place, so the lookups have one
        // doctor with values to set against D001 and an unknown one.
        fx.Exec(QStringLiteral("UPDATE build_file.tbcodoctor SET CommonCode = 'C-9', "
                               "WithHoldingTax = 12.5 WHERE DoctorID = 'D002'"));
        auto screen = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(screen);
        QCOMPARE(screen->GetDoctorCommonCode(QStringLiteral("D001")), false);
        QCOMPARE(screen->GetDoctorCommonCode(QStringLiteral("D002")), true);
        // A doctor who is not in the table gives the same answer as one without a common code, and
        // a rate of 0.0 below; a caller can't tell the two apart by the result.
        QCOMPARE(screen->GetDoctorCommonCode(QStringLiteral("NONE")), false);
        QCOMPARE(screen->GetDoctorWithholdingTax(QStringLiteral("D002")), 12.5);
        QCOMPARE(screen->GetDoctorWithholdingTax(QStringLiteral("NONE")), 0.0);
    }
};

// Creates the QApplication that the widgets need and runs the class. The include below it is
// required because the class with Q_OBJECT is defined in a .cpp file, so its generated code has to
// be compiled here.
QTEST_MAIN(tst_typedlines)
#include "tst_typedlines.moc"
