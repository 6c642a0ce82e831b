// Modes of payment on each entry screen: cash with the tendered amount and the
// change, check, card, the typed total, the total payment, and the line's withholding tax.
// The cases of the modes also run on the temporary-receipt screen.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmChange.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The check, card and total amount fields share these two refusals, so text that is not a number
// and a value of zero or less are told apart the same way for all three. Cash tendered and
// withholding tax have wording of their own.
const QString BadPayment = QStringLiteral("Invalid entry for Total Payment.");
const QString ZeroPayment = QStringLiteral("Total Payment must not be Zero or less than Zero.");
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");
const QString ManualScreen = QStringLiteral("frmManualOREntry");
// The screens the shared cases run on.
const QStringList Screens {CashScreen, TRScreen, ManualScreen};

} // namespace

// Each test opens a fresh screen through open(), writes the surrounding fields with setText, then
// types into the field under test and leaves it, so that the screen's own handlers run. Message
// boxes are declared on a UiScript beforehand and checked with Done() afterwards. The data
// functions hold the expected results, one row per screen and input; an empty message means the
// input is accepted.
class tst_paymentmodes : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Opens the named screen in the given mode of payment and hands it to the caller, who owns it.
    // The result is null when the screen does not open, so each test checks it with QVERIFY before
    // use.
    static std::unique_ptr<PaymentEntry> open(const QString &paymentCode,
                                              const QString &name = CashScreen)
    {
        auto screen = OpenEntryScreenOn(ScreenOrUnderTest(name), paymentCode);
        if (!screen)
            return nullptr;
        // Qt gives no focus to a disabled widget, so the amount fields are enabled whatever the
        // mode of payment left them at. Without this a case could fail for want of focus and not
        // for the rule it checks.
        for (QWidget *field : std::initializer_list<QWidget *> {
                     screen->txtCashAmount, screen->txtCashTendered, screen->txtCheckAmount,
                     screen->txtCardAmount, screen->txtTotalAmount, screen->txtWTax})
            field->setEnabled(true);
        // A read-only line edit ignores typed keys, and typedTotal has to type into this one.
        screen->txtTotalAmount->setReadOnly(false);
        return screen;
    }

    // Declares the box that a refusal brings up, answered with OK. An empty message declares
    // nothing, and the icon is then not looked at, which is why accepted rows can pass 0 for it.
    static void expect(UiScript &script, const QString &message, int icon)
    {
        if (!message.isEmpty())
            script.ExpectBox(message, icon, settings::ApplicationTitle(), ui::Answer::OK);
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Runs once ahead of the tests, while init() signs in again for each row. The global rows from
    // initTestCase_data multiply the run: Qt Test repeats each test function, with all its own
    // rows, for each of them.
    void initTestCase() { fx.Open(true); }

    // Qt Test calls this before each data row, so no row depends on what the one before it left
    // behind. The state and the screen registry are set up here, before a test opens its screen.
    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
        // -1 marks a change that nobody has set. No row of cashTendered expects -1.00 as its
        // change, so finding -1 afterwards shows that the screen did not hand anything to the
        // dialog.
        frmChange::SetCurChange(db::Currency::FromWhole(-1));
    }

    // Runs after each row, also when a failed check made the test return early. The test's
    // unique_ptr has gone out of scope by then, so the screen is destroyed before the registry is
    // emptied and the state reset.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- Cash ----

    void cashTendered_data()
    {
        // When the message is empty, shown is the amount reformatted with two decimals and change
        // is tendered less cash. When there is a message, the field keeps the text as typed and
        // the change stays empty.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("change");
        const QString lesser
                = QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.");
        for (const QString &screen : Screens) {
            // Kept in a local because addRow takes a printf-style format: the pointer from data()
            // must stay valid through the calls below.
            const QByteArray name = screen.toLatin1();
            // The temporary and manual receipts take less than the cash: the change is negative.
            if (screen == TRScreen || screen == ManualScreen) {
                // 500 tendered on 1,000.00 gives 500 - 1,000 = -500.00, and the field is still
                // reformatted as an accepted one.
                QTest::addRow("%s less than the cash", name.data())
                        << screen << "1,000.00"
                        << "500" << QString() << "500.00"
                        << "-500.00";
                QTest::addRow("%s 200 on 500", name.data()) << screen << "500"
                                                            << "200" << QString() << "200.00"
                                                            << "-300.00";
            } else {
                // The same amounts as in the other branch, but here the shortfall is refused: the
                // text stays 500 without decimals and no change is worked out.
                QTest::addRow("%s less than the cash", name.data()) << screen << "1,000.00"
                                                                    << "500" << lesser << "500"
                                                                    << "";
                QTest::addRow("%s 200 on 500", name.data()) << screen << "500"
                                                            << "200" << lesser << "200"
                                                            << "";
            }
            QTest::addRow("%s more than the cash", name.data()) << screen << "1,000.00"
                                                                << "1500"
                                                                << ""
                                                                << "1,500.00"
                                                                << "500.00";
            QTest::addRow("%s not a number", name.data()) << screen << "1,000.00"
                                                          << "abc"
                                                          << "Invalid entry for Cash Tendered."
                                                          << "abc"
                                                          << "";
            // An empty field is refused as invalid and is not read as zero, even when there is no
            // cash amount to cover.
            QTest::addRow("%s empty, no cash", name.data()) << screen << ""
                                                            << ""
                                                            << "Invalid entry for Cash Tendered."
                                                            << ""
                                                            << "";
            // Zero has its own refusal on all three screens. It applies to the two receipts that
            // accept a shortfall, and on the cash screen it comes ahead of the message about a
            // lesser amount.
            QTest::addRow("%s zero against cash", name.data())
                    << screen << "1,000.00"
                    << "0"
                    << "Cash Tendered must not be Zero or less than Zero."
                    << "0"
                    << "";
            // With a cash amount of zero, a tendered zero is accepted: 0 - 0 leaves a change of
            // 0.00.
            QTest::addRow("%s zero against no cash", name.data()) << screen << "0"
                                                                  << "0"
                                                                  << ""
                                                                  << "0.00"
                                                                  << "0.00";
        }
    }
    void cashTendered()
    {
        QFETCH(QString, screen);
        QFETCH(QString, cash);
        QFETCH(QString, tendered);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, change);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtCashAmount->setText(cash);
        UiScript script;
        // Declared before typing, because the box comes up while TypeAndLeave is still leaving the
        // field.
        expect(script, message, ui::Exclamation);
        // TypeAndLeave must report success exactly when no message is expected, so this one
        // comparison covers accepted and refused rows alike.
        QCOMPARE(TypeAndLeave(s->txtCashTendered, tendered), message.isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(s->txtCashTendered->text(), shown);
        QCOMPARE(s->txtChange->text(), change);
        // The temporary receipt alone does not hand its change to the dialog after the save.
        if (message.isEmpty() && screen != TRScreen)
            QCOMPARE(frmChange::curChange(), db::Currency::FromText(change).value());
        else
            QCOMPARE(frmChange::curChange(), db::Currency::FromWhole(-1));
    }

    void cashAmountOnFocus_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // total 1,500.00, check 200, card 300.50
        QTest::addColumn<QString>("payment");
        // The cash amount becomes what the other modes leave open: 1,500.00 - 200 - 300.50 =
        // 999.50, in place of the typed 999. The payment then adds up to the total again.
        QTest::newRow("cash screen, typed") << CashScreen << "999"
                                            << "999.50"
                                            << "1,500.00";
        QTest::newRow("cash screen, empty") << CashScreen << ""
                                            << "999.50"
                                            << "1,500.00";
        // Only an empty field takes the total, and the total as it stands.
        QTest::newRow("temporary receipt, typed") << TRScreen << "999"
                                                  << "999"
                                                  << "1,499.50";
        // A single space counts as empty. The field takes the full 1,500.00 without subtracting
        // check and card, so the payment comes to 1,500.00 + 200 + 300.50 = 2,000.50. In the typed
        // row above, 999 stays and gives 1,499.50.
        QTest::newRow("temporary receipt, empty") << TRScreen << " "
                                                  << "1,500.00"
                                                  << "2,000.50";
    }
    void cashAmountOnFocus()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, payment);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        // Total, check and card must be in place before the focus moves, since the cash amount is
        // worked out from them at the moment its field gets the focus.
        s->txtTotalAmount->setText(QStringLiteral("1,500.00"));
        s->txtCheckAmount->setText(QStringLiteral("200"));
        s->txtCardAmount->setText(QStringLiteral("300.50"));
        s->txtCashAmount->setText(typed);
        s->txtCashAmount->setFocus();
        QCOMPARE(s->txtCashAmount->text(), shown);
        // The whole text is selected on focus, so the next key typed replaces the amount.
        QCOMPARE(s->txtCashAmount->selectedText(), shown);
        // Leaving it totals the payment.
        s->txtCashTendered->setFocus();
        QCOMPARE(s->txtTotalPayment->text(), payment);
    }

    // The temporary receipt is left out because it keeps a cash amount already typed, as the rows
    // of cashAmountOnFocus show.
    void cashFieldsFillOnFocus_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &screen : {CashScreen, ManualScreen})
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void cashFieldsFillOnFocus()
    {
        QFETCH(QString, screen);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtTotalAmount->setText(QStringLiteral("1,500.00"));
        s->txtCheckAmount->setText(QStringLiteral("200"));
        s->txtCardAmount->setText(QStringLiteral("300.50"));
        s->txtCashAmount->setText(QStringLiteral("999"));
        s->txtCashAmount->setFocus();
        // Overwritten whatever was typed; leaving it totals the payment.
        QCOMPARE(s->txtCashAmount->text(), QStringLiteral("999.50"));
        QCOMPARE(s->txtCashAmount->selectedText(), QStringLiteral("999.50"));
        s->txtCashTendered->setFocus();
        QCOMPARE(s->txtTotalPayment->text(), QStringLiteral("1,500.00"));
        // The tendered field was blank when it got the focus, so it took over the cash amount of
        // 999.50.
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("999.50"));
        // A tendered amount already there stays; when blank, applied receipts come first.
        s->txtCashAmount->setFocus();
        s->txtCashTendered->setFocus();
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("999.50"));
        // The focus has to go elsewhere first; setting it on a field that already has it would not
        // fire the focus handling again.
        s->txtCashAmount->setFocus();
        s->txtTRAmount->setText(QStringLiteral("750.5"));
        // Writing the receipts amount fills the tendered field at once, as
        // totalPaymentLeavesTheTemporaryReceiptsOut checks. Clearing it afterwards makes sure that
        // the value seen below comes from the focus.
        s->txtCashTendered->clear();
        s->txtCashTendered->setFocus();
        // The receipts amount is copied as text, so 750.5 does not become 750.50, and it wins over
        // the 999.50 in the cash amount.
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("750.5"));
    }

    // ---- Check and card ----

    void checkAndCardAmounts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The total follows the text as it changes, before the amount is accepted or refused. A
        // refused -5 therefore still counts, 100 - 5 = 95.00, while abc counts as 0 and leaves
        // 100.00.
        QTest::addColumn<QString>("total"); // with a cash amount of 100
        for (const QString &screen : Screens) {
            const QByteArray name = screen.toLatin1();
            for (const char *field : {"txtCheckAmount", "txtCardAmount"}) {
                QTest::addRow("%s %s 0", name.data(), field)
                        << screen << field << "0" << ZeroPayment << "0"
                        << "100.00";
                QTest::addRow("%s %s -5", name.data(), field)
                        << screen << field << "-5" << ZeroPayment << "-5"
                        << "95.00";
                QTest::addRow("%s %s abc", name.data(), field)
                        << screen << field << "abc" << BadPayment << "abc"
                        << "100.00";
                // A blank amount is accepted. The total stays empty although the cash amount is
                // 100: setting the cash text does not total by itself, and the blank field never
                // changes.
                QTest::addRow("%s %s blank", name.data(), field)
                        << screen << field << "" << QString() << ""
                        << "";
                QTest::addRow("%s %s 2500", name.data(), field)
                        << screen << field << "2500" << QString() << "2,500.00"
                        << "2,600.00";
            }
        }
    }
    void checkAndCardAmounts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        // Looked up by object name, so the names in the data rows must match those the screen
        // gives its fields.
        auto *box = s->findChild<QLineEdit *>(field);
        s->txtCashAmount->setText(QStringLiteral("100"));
        UiScript script;
        expect(script, message, ui::Exclamation);
        QCOMPARE(TypeAndLeave(box, typed), message.isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(box->text(), shown);
        // Each change totals the payment, text that is not a number counting 0.
        QCOMPARE(s->txtTotalPayment->text(), total);
        // An accepted card amount goes on to the cash amount (on the temporary receipt, to
        // the next field); a refused one keeps the focus.
        if (field != QLatin1String("txtCardAmount"))
            return;
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        else if (screen != TRScreen)
            QCOMPARE(QApplication::focusWidget(), s->txtCashAmount);
        else
            QVERIFY(QApplication::focusWidget() != s->txtCashAmount
                    && QApplication::focusWidget() != box);
    }

    void cardTakesTheWholeChargeAtIPU_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("card");
        // For this client, choosing a card moves the whole 1,200.00 to the card amount and sets
        // the cash to 0.00. For the other client the cash stays 50, and the card amount and the
        // total payment stay empty.
        QTest::newRow("IPU") << "IPU"
                             << "0.00"
                             << "1,200.00";
        QTest::newRow("other client") << "DEMO"
                                      << "50"
                                      << "";
    }
    void cardTakesTheWholeChargeAtIPU()
    {
        QFETCH(QString, client);
        QFETCH(QString, cash);
        QFETCH(QString, card);
        // Set before the screen is opened, so the client is already known while the screen is
        // being built.
        State().ClientName = client;
        auto s = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        // The test picks index 1 below, which needs at least two entries in the list.
        QVERIFY(s->cboCard->count() > 1);
        s->txtTotalAmount->setText(QStringLiteral("1,200.00"));
        s->txtCashAmount->setText(QStringLiteral("50"));
        s->cboCard->setFocus();
        s->cboCard->setCurrentIndex(1);
        QTest::keyClick(s->cboCard, Qt::Key_Return);
        QCOMPARE(s->txtCashAmount->text(), cash);
        QCOMPARE(s->txtCardAmount->text(), card);
        QCOMPARE(s->txtTotalPayment->text(), card.isEmpty() ? QString() : card);
    }

    // ---- Totals ----

    void typedTotal_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // "untouched" is a marker written into both cells before typing. A row expecting it back
        // shows that the total did not reach the slip line, either because the mode of payment
        // does not make the line or because the amount was refused.
        QTest::addColumn<QString>("line"); // columns 5 and 4 after
        QTest::newRow("deposit") << CashScreen << "DEPOSIT"
                                 << "2500" << QString() << "2,500.00"
                                 << "2,500.00";
        QTest::newRow("partial payment") << CashScreen << "PARTIAL PAYMENT"
                                         << "12.5" << QString() << "12.50"
                                         << "12.50";
        QTest::newRow("cash trans") << CashScreen << "CASH TRANS"
                                    << "2500" << QString() << "2,500.00"
                                    << "untouched";
        QTest::newRow("not a number") << CashScreen << "DEPOSIT"
                                      << "abc" << BadPayment << "abc"
                                      << "untouched";
        QTest::newRow("zero") << CashScreen << "DEPOSIT"
                              << "0" << ZeroPayment << "0"
                              << "untouched";
        // payment is a plain char pointer here, so the mode is compared with qstrcmp; == would
        // compare addresses and not the text.
        for (const char *payment : {"DEPOSIT", "PARTIAL PAYMENT", "CASH TRANS"})
            QTest::addRow("manual %s", payment)
                    << ManualScreen << payment << "2500" << QString() << "2,500.00"
                    << (qstrcmp(payment, "CASH TRANS") == 0 ? "untouched" : "2,500.00");
        // The refusal of zero holds on the manual screen as well, and it leaves the line alone.
        QTest::newRow("manual zero") << ManualScreen << "DEPOSIT"
                                     << "0" << ZeroPayment << "0"
                                     << "untouched";
        // The temporary receipt's deposit entry is one; only it makes the line.
        QTest::newRow("TR deposit") << TRScreen << "DEPOSIT/PARTIAL PAYMENT"
                                    << "1,000" << QString() << "1,000.00"
                                    << "1,000.00";
        QTest::newRow("TR company payment") << TRScreen << "COMPANY PAYMENT"
                                            << "2500" << QString() << "2,500.00"
                                            << "untouched";
        // An empty total is refused as invalid, not as zero, unlike an empty check or card amount,
        // which is accepted.
        QTest::newRow("TR empty") << TRScreen << "DEPOSIT/PARTIAL PAYMENT"
                                  << "" << BadPayment << ""
                                  << "untouched";
        QTest::newRow("TR -5") << TRScreen << "DEPOSIT/PARTIAL PAYMENT"
                               << "-5" << ZeroPayment << "-5"
                               << "untouched";
    }
    void typedTotal()
    {
        QFETCH(QString, screen);
        QFETCH(QString, payment);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, line);
        auto s = open(payment, screen);
        QVERIFY(s);
        s->SSTab1->setCurrentIndex(0);
        s->SetLineText(1, slip::Amount, QStringLiteral("untouched"));
        s->SetLineText(1, slip::Net, QStringLiteral("untouched"));
        // An old change is put in place to see what happens to it: an accepted total clears it,
        // since it belonged to the earlier amount, and a refused total leaves 5.00 standing.
        s->txtChange->setText(QStringLiteral("5.00"));
        UiScript script;
        expect(script, message, ui::Exclamation);
        QCOMPARE(TypeAndLeave(s->txtTotalAmount, typed), message.isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(s->txtTotalAmount->text(), shown);
        QCOMPARE(s->LineText(1, slip::Amount), line);
        QCOMPARE(s->LineText(1, slip::Net), line);
        QCOMPARE(s->txtChange->text(), message.isEmpty() ? QString() : QStringLiteral("5.00"));
    }

    // The rows come from a shared helper, which has to provide the screen column that the test
    // fetches.
    void totalPaymentLeavesTheTemporaryReceiptsOut_data() { AddOfficialReceiptScreenRows(); }

    void totalPaymentLeavesTheTemporaryReceiptsOut()
    {
        QFETCH(QString, screen);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        s->txtCashAmount->setText(QStringLiteral("100"));
        s->txtCardAmount->setText(QStringLiteral("50.50"));
        // 100 + 50.50 = 150.50; writing the card amount brings the total up to date without any
        // field being left.
        QCOMPARE(s->txtTotalPayment->text(), QStringLiteral("150.50"));
        s->txtCashAmount->clear();
        s->txtCardAmount->clear();
        s->txtTRAmount->setText(QStringLiteral("500"));
        // The 500 in receipts adds nothing, so with cash and card cleared the payment is 0.00. The
        // same 500 does go to the tendered field, as plain text without decimals.
        QCOMPARE(s->txtTotalPayment->text(), QStringLiteral("0.00"));
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("500"));
    }

    // Each row names the field where Enter is pressed and the field that must have the focus next,
    // both by object name. The step from the receipts total is checked only on the cash and manual
    // screens.
    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        for (const QString &screen : Screens) {
            const QByteArray name = screen.toLatin1();
            QTest::addRow("%s approval", name.data()) << screen << "txtApproval"
                                                      << "dtpCardDate";
            QTest::addRow("%s card date", name.data()) << screen << "dtpCardDate"
                                                       << "txtCardAmount";
            QTest::addRow("%s check date", name.data()) << screen << "dtpCheckDate"
                                                        << "txtCheckAmount";
        }
        for (const QString &screen : {CashScreen, ManualScreen})
            QTest::addRow("%s receipts total", qPrintable(screen)) << screen << "txtTRAmount"
                                                                    << "txtCashAmount";
    }
    void enterMovesOn()
    {
        QFETCH(QString, screen);
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        auto *field = s->findChild<QWidget *>(from);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        // QTRY_COMPARE keeps processing events and tries again until a timeout, so the case also
        // passes when the focus moves a little after the key press.
        QTRY_COMPARE(QApplication::focusWidget(), s->findChild<QWidget *>(to));
    }

    // ---- Withholding tax ----

    void withholdingTax_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("message");
        // Qt Test requires the streamed value to have exactly the column's type, hence the int()
        // around the icon values below.
        QTest::addColumn<int>("icon");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            const QString over100 = QStringLiteral("Withholding tax must not be greater than 100!");
            const QString overGross
                    = QStringLiteral("Withholding tax must not be greater than Gross Amount!");
            // With an MD slip the tax may be at most 100: exactly 100 passes and 100.01 is
            // refused. The CS-1 row with 150 shows that this limit does not hold for other slips.
            AddScreenRow(screen, "doctor 100") << "MD100"
                                               << ""
                                               << "100" << QString() << 0;
            AddScreenRow(screen, "doctor 100.01") << "MD100"
                                                  << ""
                                                  << "100.01" << over100 << int(ui::Critical);
            AddScreenRow(screen, "other slip 150") << "CS-1"
                                                   << ""
                                                   << "150" << QString() << 0;
            // The upper limit is the gross less the discount: 1,000.00 - 100.00 = 900. Exactly 900
            // passes, and 900.01 in the next row is refused.
            AddScreenRow(screen, "equal to the net") << "CS-1"
                                                     << "100.00"
                                                     << "900" << QString() << 0;
            AddScreenRow(screen, "above the net") << "CS-1"
                                                  << "100.00"
                                                  << "900.01" << overGross << int(ui::Critical);
            AddScreenRow(screen, "not a number")
                    << "CS-1"
                    << ""
                    << "abc"
                    << "Invalid entry for withholding tax." << int(ui::Exclamation);
            AddScreenRow(screen, "blank") << "CS-1"
                                          << ""
                                          << " " << QString() << 0;
        }
    }
    void withholdingTax()
    {
        QFETCH(QString, screen);
        QFETCH(QString, slipText);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(QString, message);
        QFETCH(int, icon);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        // Slip, gross and discount are filled in first because the limits applied to the tax
        // depend on them.
        s->txtChargeSlip->setText(slipText);
        s->txtGrossAmount->setText(QStringLiteral("1,000.00"));
        s->txtTotalDiscount->setText(discount);
        UiScript script;
        expect(script, message, icon);
        QCOMPARE(TypeAndLeave(s->txtWTax, tax), message.isEmpty());
        QVERIFY(script.Done());
        // The line holds the text as typed, refused or not.
        QCOMPARE(s->LineText(1, slip::WTax), tax);
    }

    // The tax is written to the line in all four rows, but the net is worked out again only for a
    // company payment, or for ZENT with code CR: 1,000.00 - 100 = 900.00. The last row keeps the
    // client and changes the code, which shows that the client alone is not enough.
    void withholdingTaxRecomputesOnlyWhereItCounts_data()
    {
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("net");
        QTest::newRow("company payment") << "COMPANY PAYMENT"
                                         << "DEMO"
                                         << "CP"
                                         << "900.00";
        QTest::newRow("cash trans") << "CASH TRANS"
                                    << "DEMO"
                                    << "LB"
                                    << "kept";
        QTest::newRow("ZENT CR") << "CASH TRANS"
                                 << "ZENT"
                                 << "CR"
                                 << "900.00";
        QTest::newRow("ZENT other code") << "CASH TRANS"
                                         << "ZENT"
                                         << "LB"
                                         << "kept";
    }
    void withholdingTaxRecomputesOnlyWhereItCounts()
    {
        QFETCH(QString, payment);
        QFETCH(QString, client);
        QFETCH(QString, trans);
        QFETCH(QString, net);
        State().ClientName = client;
        auto s = open(payment, QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        s->txtChargeSlip->setText(QStringLiteral("CS-1"));
        s->txtTransCode->setText(trans);
        s->txtGrossAmount->setText(QStringLiteral("1,000.00"));
        s->SetLineText(1, slip::Amount, QStringLiteral("1,000.00"));
        // A text that no calculation could produce, so finding it again proves that the net was
        // not written.
        s->SetLineText(1, slip::Net, QStringLiteral("kept"));
        // 100 on a CS-1 slip with a gross of 1,000.00 is within the limits, so no box is expected
        // and no script is needed.
        QVERIFY(TypeAndLeave(s->txtWTax, QStringLiteral("100")));
        QCOMPARE(s->LineText(1, slip::WTax), QStringLiteral("100"));
        QCOMPARE(s->LineText(1, slip::Net), net);
    }
};

// Supplies main() and runs the private slots as tests. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file; without it the class's meta-object code would be
// missing at link time.
QTEST_MAIN(tst_paymentmodes)
#include "tst_paymentmodes.moc"
