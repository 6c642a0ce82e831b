// The temporary-receipt screen: opened by name, its payment codes, its PR numbers and its
// reset, on the demo database.
#include "controls/FlexGrid.h"
#include "entry/Screens.h"
#include "entry/frmTemporaryReceipt.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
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

namespace {

// The name serves both as the key OpenEntryScreenOn() opens the screen with and as the object name
// the opened window must carry.
const QString Screen = QStringLiteral("frmTemporaryReceipt");
// Follows the number in the box GetNextORNumber() shows for each PR it skips. txtRefNum_Validate()
// uses a shorter text without a user's name, so typedNumbers_data() spells its messages out.
const QString UsedBy = QStringLiteral(" was already used by Test C. User");
const QString ResetQuestion = QStringLiteral(
        "Do you want to ignore the data entry made on the screen? if YES, data entered will be "
        "cleared and will not be saved. if NO, you may continue with this option.");

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around every data row, so each row
// starts with fresh counters and no receipts left by the row before. The fixture is shared by all
// tests, and what a test changes in State() must be undone by cleanup().
class tst_frmtemporaryreceipt : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen, and as a local of the test it is destroyed before cleanup()
    // empties the registry and resets the state. Choosing the code here does not run its click, so
    // tests that need the code's settings call cboPaymentCode_Click() themselves.
    static std::unique_ptr<PaymentEntry> open(const QString &paymentCode
                                              = QStringLiteral("CASH TRANS"))
    {
        return OpenEntryScreenOn(Screen, paymentCode);
    }

    // Puts a receipt number on file under user 9001. cleanup() deletes by that same ID, so the two
    // must be changed together.
    void saved(const QString &refNum)
    {
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                               "VALUES (?, '9001')"),
                {refNum});
    }

    // Registers one expected box with an OK answer. Call it before the action that raises the box;
    // script.Done() afterwards tells whether the expected boxes were all shown.
    static void expectBox(UiScript &script, const QString &text)
    {
        script.ExpectBox(text, ui::Information, settings::ApplicationTitle(), ui::Answer::OK);
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        // Once is enough for the whole run, because cleanup() removes only this user's receipts.
        fx.AddOtherUser();
    }

    void init()
    {
        // Sign-in and counters are set again for every row because cleanup() ends with
        // ResetState().
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("DEMO");
        // The OR and PR counters differ on purpose: a screen that took its number from the wrong
        // one would show 1001 instead of 1.
        st.NextORNumber = QStringLiteral("1001");
        st.NextPRNumber = QStringLiteral("1");
        st.ORSuffix = QStringLiteral("A");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        // Cleared before registering so that each test opens its screen from the same set of
        // entries.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    void cleanup()
    {
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE UserID = '9001'"));
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void inTheBuild()
    {
        // Repeats what init() did, so that the two checks below rest on RegisterEntryScreens()
        // alone.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
        QVERIFY(ScreenRegistry::Instance().Contains(Screen));
        QVERIFY(ScreenRegistry::Instance().Contains(QStringLiteral("frmDataEntry")));
    }

    void opensByName()
    {
        auto s = open();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Temporary Receipt Entry"));
        QCOMPARE(s->objectName(), Screen);
        auto *caption = s->findChild<QLabel *>(QStringLiteral("lblRefNum"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("PR Number"));
        // Counter 1 is padded to seven digits between the prefix PR and the suffix A: 2 + 7 + 1
        // characters, exactly the maxLength of 10 checked below.
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000001A"));
        QVERIFY(s->txtRefNum->isReadOnly());
        QCOMPARE(s->txtRefNum->focusPolicy(), Qt::NoFocus);
        QCOMPARE(s->txtRefNum->maxLength(), 10);
        QCOMPARE(ui::BackColor(s->txtRefNum), ui::Color(0x00C0FFFF));
        QVERIFY(s->txtRefNum->font().bold());
        QCOMPARE(s->txtRefNum->palette().color(QPalette::Text), ui::Color(0x000000FF));

        // isVisibleTo() tells whether a widget would show if the screen itself were shown, so the
        // test does not depend on the window being on display. A widget inside a hidden frame
        // counts as hidden too.
        for (QWidget *hidden : std::initializer_list<QWidget *> {
                     s->Frame5, s->fraNV, s->Frame3, s->Frame4, s->fraBatch, s->txtQty, s->txtWTax,
                     s->cboBank, s->frmPerItemDiscount, s->txtAccountCode, s->cmdAccountCode,
                     s->txtPrincipalOR, s->txtRemitDate, s->optNone, s->optGeneral, s->optSenior,
                     s->optQFS})
            QVERIFY2(!hidden->isVisibleTo(s.get()), qPrintable(hidden->objectName()));
        for (QWidget *shown : std::initializer_list<QWidget *> {
                     s->txtRefNum, s->cboPaymentCode, s->txtIDNum, s->txtChargeSlip,
                     s->txtTransCode, s->txtItemCode, s->fraDiscounts, s->cboClass, s->txtPercent,
                     s->grdSlips, s->txtCashAmount, s->cboCard})
            QVERIFY2(shown->isVisibleTo(s.get()), qPrintable(shown->objectName()));
        // Hidden but filled: the shift's principal OR.
        QCOMPARE(s->txtPrincipalOR->text(), State().PrincipalOR);

        // Every card of the table, the inactive one too.
        QStringList cards;
        // The blank first entry is part of the list, which makes five entries for four cards;
        // reset() relies on that count.
        for (int i = 0; i < s->cboCard->count(); ++i)
            cards << s->cboCard->itemText(i);
        QCOMPARE(cards,
                 (QStringList {"", "VISA", "MASTERCARD", "AMERICAN EXPRESS", "DINERS CLUB"}));
        QStringList codes;
        // The order matters as well as the texts: paymentCodeKeysAndHint() picks COMPANY PAYMENT
        // by its index, 4.
        for (int i = 0; i < s->cboPaymentCode->count(); ++i)
            codes << s->cboPaymentCode->itemText(i);
        QCOMPARE(codes,
                 (QStringList {"CASH TRANS", "DEPOSIT/PARTIAL PAYMENT", "INPATIENT-BILL",
                               "OPD-BILL", "COMPANY PAYMENT", "LUMP SUM (COMPANY)"}));
        // The list shows CASH TRANS but no click ran; the lines open on the first tab.
        QCOMPARE(s->cboPaymentCode->currentIndex(), 0);
        QVERIFY(s->txtIDNum->text().isEmpty());
        QVERIFY(s->txtIDNum->isEnabled());
        QCOMPARE(s->SSTab1->currentIndex(), 0);
        QCOMPARE(s->grdSlips->Cols(), 25);
    }

    // ---- Payment codes ----

    void paymentCodes_data()
    {
        QTest::addColumn<QString>("how"); // a key typed in the list, or the entry picked
        QTest::addColumn<QString>("code");
        // txtIDNum, txtAccountNum, txtPatientName, txtChargeSlip, txtAccountCode, txtTransCode,
        // txtGrossAmount, txtItemCode, fraDiscounts, cboClass, txtTotalDiscount, cmdNext;
        // before the pick all are open but txtGrossAmount and cboClass.
        QTest::addColumn<QString>("enabled");
        // txtIDNum, txtAccountNum, txtPatientName, txtChargeSlip, txtAccountCode, txtTransCode,
        // txtParticulars; before the pick all read OLD.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("admissionCaption");
        QTest::addColumn<QString>("slipCaption");
        // Read against the preset, 001111011011 means that cash closes only txtIDNum and
        // txtAccountNum: the zeros at the seventh and tenth places are txtGrossAmount and
        // cboClass, which were closed already.
        QTest::newRow("C") << "C"
                           << "CA"
                           << "001111011011"
                           << QStringList {"CASH", "OLD", "CASH", "OLD", "OLD", "", "OLD"}
                           << "Admission No."
                           << "Charge Slip";
        // Only the first two fields stay open, and txtPatientName is the one box that keeps its
        // text.
        QTest::newRow("D") << "D"
                           << "DE"
                           << "110000000000" << QStringList {"", "", "OLD", "", "", "", ""}
                           << "Admission No."
                           << "Charge Slip";
        // The first six fields and cmdNext stay open; the item, discount and amount fields close.
        // Outpatient bills, the next row, expect the same settings under another code.
        QTest::newRow("I") << "I"
                           << "IN"
                           << "111111000001" << QStringList {"", "", "OLD", "OLD", "OLD", "", "OLD"}
                           << "Admission No."
                           << "Charge Slip";
        QTest::newRow("O") << "O"
                           << "OP"
                           << "111111000001" << QStringList {"", "", "OLD", "OLD", "OLD", "", "OLD"}
                           << "Admission No."
                           << "Charge Slip";
        // Picked from the list because the key C belongs to CASH TRANS. This row opens both fields
        // the preset had closed and closes txtTransCode and txtItemCode, so it shows changes in
        // both directions.
        QTest::newRow("COMPANY PAYMENT picked")
                << "COMPANY PAYMENT"
                << "CO"
                << "111110101111" << QStringList {"", "OLD", "OLD", "OLD", "OLD", "", "OLD"}
                << "Company Code"
                << "Admission No.";
        // Open are txtIDNum, txtAccountNum, txtAccountCode and txtGrossAmount. This is the one
        // code that writes its own text into txtParticulars.
        QTest::newRow("L") << "L"
                           << "LU"
                           << "110010100000"
                           << QStringList {"", "", "OLD", "OLD", "OLD", "", "VARIOUS PATIENTS"}
                           << "Company Code"
                           << "Charge Slip";
    }

    void paymentCodes()
    {
        QFETCH(QString, how);
        QFETCH(QString, code);
        QFETCH(QString, enabled);
        QFETCH(QStringList, texts);
        QFETCH(QString, admissionCaption);
        QFETCH(QString, slipCaption);
        // From a code of other settings and captions, so that every change shows.
        auto s = open(code == QLatin1String("CO") ? QStringLiteral("LUMP SUM (COMPANY)")
                                                  : QStringLiteral("COMPANY PAYMENT"));
        QVERIFY(s);
        // Opening did not run the click, so it is run here to put the starting code's captions in
        // place. It must come before the presets below, which it would otherwise overwrite.
        s->cboPaymentCode_Click();
        QWidget *const fields[]
                = {s->txtIDNum,       s->txtAccountNum, s->txtPatientName,   s->txtChargeSlip,
                   s->txtAccountCode, s->txtTransCode,  s->txtGrossAmount,   s->txtItemCode,
                   s->fraDiscounts,   s->cboClass,      s->txtTotalDiscount, s->cmdNext};
        for (QWidget *field : fields)
            field->setEnabled(field != s->txtGrossAmount && field != s->cboClass);
        QLineEdit *const boxes[]
                = {s->txtIDNum,       s->txtAccountNum, s->txtPatientName, s->txtChargeSlip,
                   s->txtAccountCode, s->txtTransCode,  s->txtParticulars};
        for (QLineEdit *box : boxes)
            box->setText(QStringLiteral("OLD"));
        // Moves off the first tab so that a code that jumps back to it is noticed at the end.
        s->SSTab1->setCurrentIndex(1);

        // A one-letter "how" is a key, typed in lower case to show that the list takes it without
        // Shift; anything longer is the text of an entry to pick.
        if (how.size() == 1) {
            s->cboPaymentCode->setFocus();
            QTest::keyClicks(s->cboPaymentCode, how.toLower());
        } else {
            s->cboPaymentCode->setCurrentIndex(s->cboPaymentCode->findText(how));
        }

        QCOMPARE(State().SelectedPaymentCode, code);
        // The flags go by position, so a field added to the array needs a digit at the same place
        // in every row. isEnabled() is also false for a widget whose parent is disabled, so a 0
        // can come from the frame around a field.
        for (int i = 0; i < int(std::size(fields)); ++i)
            QVERIFY2(fields[i]->isEnabled() == (enabled.at(i) == QLatin1Char('1')),
                     qPrintable(fields[i]->objectName()));
        for (int i = 0; i < int(std::size(boxes)); ++i)
            QVERIFY2(boxes[i]->text() == texts.at(i), qPrintable(boxes[i]->objectName()));
        QVERIFY(!s->txtTotalAmount->isEnabled());
        QVERIFY(s->txtTotalAmount->isReadOnly());
        QCOMPARE(s->lblIDNum->text(), admissionCaption);
        QCOMPARE(s->lblChargeSlip->text(), slipCaption);
        // The page of the lines stays where it was.
        QCOMPARE(s->SSTab1->currentIndex(), 1);
    }

    void paymentCodeKeysAndHint()
    {
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setFocus();
        QCOMPARE(s->sbarPanel1->text(),
                 QStringLiteral("[C] Cash Transactions | [D] Deposit/Partial Payment | [I] "
                                "Inpatient - Bills | [O] Outpatient - Bills"));
        // Index 4 is COMPANY PAYMENT, the other entry that begins with C.
        s->cboPaymentCode->setCurrentIndex(4);
        // C is CASH TRANS, never COMPANY PAYMENT.
        QTest::keyClicks(s->cboPaymentCode, QStringLiteral("c"));
        QCOMPARE(s->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QTest::keyClicks(s->cboPaymentCode, QStringLiteral("i"));
        QCOMPARE(s->cboPaymentCode->currentText(), QStringLiteral("INPATIENT-BILL"));
        // Enter applies the code shown again.
        s->txtIDNum->setText(QStringLiteral("1005"));
        // The entry shown does not change here, so only a second run of the inpatient code can
        // empty the 1005 typed above.
        QTest::keyClick(s->cboPaymentCode, Qt::Key_Return);
        QVERIFY(s->txtIDNum->text().isEmpty());
    }

    // ---- PR numbers ----

    void nextNumberSkipsNumbersOnFile_data()
    {
        QTest::addColumn<QStringList>("onFile");
        QTest::addColumn<QString>("number");
        // The counter expected afterwards is the number handed out, not the one after it.
        QTest::addColumn<QString>("counter");
        // 1234 and 1235 are taken and raise one box each; 1236 is free, is returned, and stays in
        // the counter.
        QTest::newRow("two on file") << QStringList {"PR0001234A", "PR0001235A"} << "PR0001236A"
                                     << "1236";
        QTest::newRow("none on file") << QStringList {} << "PR0001234A"
                                      << "1234";
        // ORs and PRs are kept in the same table, so the search must compare the whole number with
        // its prefix, not just the digits.
        QTest::newRow("an OR of that counter is no PR") << QStringList {"OR001234A"} << "PR0001234A"
                                                        << "1234";
    }

    void nextNumberSkipsNumbersOnFile()
    {
        QFETCH(QStringList, onFile);
        QFETCH(QString, number);
        QFETCH(QString, counter);
        auto s = open();
        QVERIFY(s);
        // Set after open(), which has already filled the number field from counter 1. The rows are
        // saved after it too, so opening meets none of them.
        State().NextPRNumber = QStringLiteral("1234");
        for (const QString &used : onFile)
            saved(used);
        UiScript script;
        // Only PR rows are skipped over, so the OR row must raise no box.
        for (const QString &used : onFile)
            if (used.startsWith(QLatin1String("PR")))
                expectBox(script, used + UsedBy);
        QCOMPARE(s->GetNextORNumber(), number);
        QVERIFY(script.Done());
        QCOMPARE(State().NextPRNumber, counter);
        // Despite its name, GetNextORNumber() on this screen works on the PR counter and must
        // leave the OR counter at the 1001 set by init().
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
    }

    void numberFieldFillsWhenEmpty()
    {
        auto s = open();
        QVERIFY(s);
        State().NextPRNumber = QStringLiteral("77");
        s->txtRefNum->clear();
        // Called directly because the field has Qt::NoFocus.
        s->txtRefNum_GotFocus();
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000077A"));
        s->txtRefNum->setText(QStringLiteral("PR0000005A"));
        // A field that already holds a number keeps it, even though the counter stands at 77 and
        // not 5.
        s->txtRefNum_GotFocus();
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000005A"));
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QStringList>("messages");
        // The counter moves to 1234 although the number is refused.
        QTest::newRow("on file") << "PR0001234A"
                                 << "PR0001234A"
                                 << "1234" << QStringList {"PR0001234A was already used."};
        // Without a PR, only the last character is taken off: 0001240 is 1240, which is padded to
        // seven digits again and given its prefix.
        QTest::newRow("digits and suffix") << "0001240A"
                                           << "PR0001240A"
                                           << "1240" << QStringList {};
        // Everything up to and including PR is dropped, along with the suffix. The six digits
        // 000042 left over become 42 and are padded to seven.
        QTest::newRow("text before PR") << "XPR000042A"
                                        << "PR0000042A"
                                        << "42" << QStringList {};
        // PR and the final A are taken off before the check, so both the field and the message
        // show ABCD. An invalid number leaves the counter at 1.
        QTest::newRow("no digits") << "PRABCDA"
                                   << "ABCD"
                                   << "1" << QStringList {"ABCD is not a valid receipt."};
        // Nothing is left once the suffix is gone, so the message begins with the space that would
        // follow the number.
        QTest::newRow("too short for prefix and suffix")
                << "A"
                << ""
                << "1" << QStringList {" is not a valid receipt."};
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "1" << QStringList {" is not a valid receipt."};
    }

    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, counter);
        QFETCH(QStringList, messages);
        auto s = open();
        QVERIFY(s);
        // On file for every row, but only the first row types it.
        saved(QStringLiteral("PR0001234A"));
        UiScript script;
        for (const QString &message : messages)
            expectBox(script, message);
        s->txtRefNum->setText(typed);
        bool cancel = false;
        // The handler is called directly because the field is read-only. It reports a refusal
        // through cancel, which must be true in exactly the rows that expect a message.
        s->txtRefNum_Validate(cancel);
        QVERIFY(script.Done());
        QCOMPARE(s->txtRefNum->text(), shown);
        QCOMPARE(State().NextPRNumber, counter);
        QCOMPARE(cancel, !messages.isEmpty());
    }

    // ---- Reset ----

    void reset_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<bool>("yes");
        // The question depends on the payor's name alone: the other fields are filled in this row
        // too, yet they are cleared without asking.
        QTest::newRow("no payor: no question") << "" << true;
        QTest::newRow("payor, yes") << "SANTIAGO, ANA" << true;
        QTest::newRow("payor, no") << "SANTIAGO, ANA" << false;
    }

    void reset()
    {
        QFETCH(QString, payor);
        QFETCH(bool, yes);
        auto s = open(QStringLiteral("COMPANY PAYMENT"));
        QVERIFY(s);
        // Run before the fields are filled, since applying a code clears some of them. It also
        // sets the company captions checked at the end.
        s->cboPaymentCode_Click();
        s->cboPaymentCode->setFocus();
        s->txtPatientName->setText(payor);
        // Closed here, like txtGrossAmount below, so that the reset has something to reopen.
        s->txtAccountNum->setEnabled(false);
        s->txtAccountName->setText(QStringLiteral("ACME CORP."));
        s->txtCreditLimit->setText(QStringLiteral("1,000.00"));
        s->txtTotalHospbill->setText(QStringLiteral("5,000.00"));
        s->txtGrossAmount->setEnabled(false);
        s->txtCashAmount->setText(QStringLiteral("100.00"));
        s->grdSlips->SetText(1, slip::Reference, QStringLiteral("1005"));
        s->PatientHospNum = QStringLiteral("100001");
        s->txtRefNum->setText(QStringLiteral("PR0000009A"));
        // Differs from the 9 in the field, so the number shown afterwards tells whether the reset
        // took a new one (12) or kept the old.
        State().NextPRNumber = QStringLiteral("12");

        UiScript script;
        // DefaultButton2 makes No the default, so that a stray Enter keeps the entry.
        if (!payor.isEmpty())
            script.ExpectBox(ResetQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                             settings::ApplicationTitle(), yes ? ui::Answer::Yes : ui::Answer::No);
        QTest::mouseClick(s->cmdReset, Qt::LeftButton);
        QVERIFY(script.Done());
        // After No, the payor, the number and the grid line must all be as they were, and none of
        // the checks below apply.
        if (!yes) {
            QCOMPARE(s->txtPatientName->text(), payor);
            QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000009A"));
            QCOMPARE(s->grdSlips->GetText(1, slip::Reference), QStringLiteral("1005"));
            return;
        }
        // txtCreditLimit is not in this list because it goes back to OPEN and not to empty.
        for (QLineEdit *cleared : {s->txtPatientName, s->txtIDNum, s->txtAccountNum,
                                   s->txtAccountName, s->txtCashAmount, s->txtTotalHospbill})
            QVERIFY2(cleared->text().isEmpty(), qPrintable(cleared->objectName()));
        // The last company is not the next walk-in's payor.
        QCOMPARE(s->txtCreditLimit->text(), QStringLiteral("OPEN"));
        QVERIFY(s->PatientHospNum.isEmpty());
        QVERIFY(s->txtAccountNum->isEnabled());
        QVERIFY(s->txtIDNum->isEnabled());
        QVERIFY(s->txtGrossAmount->isEnabled());
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("PR0000012A"));
        QCOMPARE(s->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QCOMPARE(QApplication::focusWidget(), s->cboPaymentCode);
        QCOMPARE(s->grdSlips->GetText(1, slip::Reference), QString());
        QCOMPARE(s->SSTab1->currentIndex(), 0);
        // The click did not run: the company's captions stay until a code is picked.
        QCOMPARE(s->lblIDNum->text(), QStringLiteral("Company Code"));
        // The blank entry and the four cards: a reset must neither empty the list nor fill it a
        // second time.
        QCOMPARE(s->cboCard->count(), 5);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay below
// the class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code from
// there.
QTEST_MAIN(tst_frmtemporaryreceipt)
#include "tst_frmtemporaryreceipt.moc"
