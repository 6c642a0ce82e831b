// Moving between the payment lines of the cash-transaction screen: Next, Edit, Remove of a
// line and of a detail row, and the per-item discount frame. Next, its gate and Remove also
// run on the temporary-receipt screen.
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
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// These names go through ScreenOrUnderTest when a case opens its screen, and they are also what
// the cases compare their screenName column with to choose the expected result.
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");

} // namespace

// Drives the line buttons of a real entry screen and reads the grids and fields back. A case opens
// its screen with open, writes the line and detail grids directly through putLines and putDetails,
// clicks Next, Edit, Remove or the detail Remove, and compares the texts. The global data of
// initTestCase_data multiplies with a case's own rows, so Qt Test runs a case once for every
// pairing. init and cleanup surround each of those runs, so a runtime switch must be set inside
// the case, before open.
class tst_linemovement : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Hands the screen to the caller, who owns it for the length of the case. A null result is
    // passed on unchanged, which is why the cases check it with QVERIFY before touching a field.
    static std::unique_ptr<PaymentEntry> open(const QString &paymentCode,
                                              const QString &name = CashScreen)
    {
        auto screen = OpenEntryScreenOn(ScreenOrUnderTest(name), paymentCode);
        // click() does nothing on a disabled button, so Next is enabled by hand here. Without this
        // a case could fail because its click never arrived rather than because of what Next does.
        if (screen)
            screen->cmdNext->setEnabled(true);
        return screen;
    }

    // Lines from row 1: reference, code, description, amount; the net is the amount.
    static void putLines(PaymentEntry &s, const QList<QStringList> &lines)
    {
        // Row 0 is the header, so the grid needs one row more than there are lines: two lines give
        // Rows() == 3. The row counts expected after Next and Remove include that header.
        s.grdSlips->SetRows(int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            const int row = i + 1;
            s.SetLineText(row, slip::Reference, lines[i][0]);
            s.SetLineText(row, slip::Code, lines[i][1]);
            s.SetLineText(row, slip::Description, lines[i][2]);
            s.SetLineText(row, slip::Amount, lines[i][3]);
            // The net repeats the gross amount even in cases that go on to set a discount or a
            // tax. Those cases write the further columns themselves after this call.
            s.SetLineText(row, slip::Net, lines[i][3]);
        }
    }

    // Detail rows from row 1: line reference, department, gross amount.
    static void putDetails(PaymentEntry &s, const QList<QStringList> &rows)
    {
        // Sized like the line grid, with row 0 as the header. A detail row belongs to a line by
        // the reference text in SlipRef, not by its position, so several rows may name the same
        // line.
        s.grdPentry->SetRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            s.grdPentry->SetText(i + 1, pentry::Marker, QStringLiteral("*"));
            s.grdPentry->SetText(i + 1, pentry::SlipRef, rows[i][0]);
            s.grdPentry->SetText(i + 1, pentry::DeptCode, rows[i][1]);
            s.grdPentry->SetText(i + 1, pentry::GrossAmount, rows[i][2]);
        }
    }

    static QStringList column(FlexGrid *g, int col)
    {
        QStringList texts;
        // Starts below the header. Since one text is added per row, comparing the list also checks
        // the row count: a leftover row makes the list longer and fails the comparison.
        for (int r = 1; r < g->Rows(); ++r)
            texts << g->GetText(r, col);
        return texts;
    }

    // A "screenName" column: the case once on each screen.
    static void AddScreenRows()
    {
        QTest::addColumn<QString>("screenName");
        for (const QString &name : {CashScreen, TRScreen, QStringLiteral("frmManualOREntry")})
            QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Runs before the cases, while signing in and the screen registry are renewed for each of them
    // in init.
    void initTestCase() { fx.Open(true); }

    void init()
    {
        // Signing in comes first, then the receipt number and server time are pinned. A screen
        // opened later in the case therefore meets the same values in each run, whatever the clock
        // says.
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        // Registration starts from an empty registry, so it does not depend on what was registered
        // before this run.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    void cleanup()
    {
        // Qt Test calls cleanup after a failed case too, so switches such as
        // IsAllowMDEntryValidate or IsAllowClinicSystemSetup do not carry over into the next data
        // row.
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- Next ----

    void nextOnTheLastLineAppendsOneRow_data() { AddScreenRows(); }
    void nextOnTheLastLineAppendsOneRow()
    {
        QFETCH(QString, screenName);
        auto s = open(QStringLiteral("CASH TRANS"), screenName);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "500.00"}});
        // putLines filled only the grid, so the entry fields are given the same reference and
        // amount by hand. The case can then see both that Next empties the fields and that the
        // line they stood for keeps its texts.
        s->txtChargeSlip->setText(QStringLiteral("CS-1"));
        s->txtGrossAmount->setText(QStringLiteral("500.00"));
        // Closed beforehand so that the later check can tell the screens apart: an item code found
        // open afterwards was opened by Next, and one still closed was left alone.
        s->txtItemCode->setEnabled(false);
        s->cmdNext->click();
        // Header plus one line is 2 rows. Next stood on the last of them, so one row is appended,
        // giving 3, and both the current line and the grid's row move to 2.
        QCOMPARE(s->grdSlips->Rows(), 3);
        QCOMPARE(s->CurrentLine, 2);
        QCOMPARE(s->grdSlips->Row(), 2);
        QCOMPARE(s->txtChargeSlip->text(), QString());
        QCOMPARE(s->txtGrossAmount->text(), QString());
        // The line left behind is whole, the new one empty.
        QCOMPARE(column(s->grdSlips, slip::Reference), (QStringList {"CS-1", ""}));
        QCOMPARE(column(s->grdSlips, slip::Amount), (QStringList {"500.00", ""}));
        // The cash screen opens the codes again; the temporary receipt closes the
        // transaction code and the amount, and leaves the item code as it was.
        const bool cash = screenName == CashScreen;
        QCOMPARE(s->txtTransCode->isEnabled(), cash);
        QCOMPARE(s->txtItemCode->isEnabled(), cash);
        QVERIFY(!s->txtGrossAmount->isEnabled());
    }

    void nextOnAnEarlierLineLoadsTheFollowingOne_data() { AddScreenRows(); }
    void nextOnAnEarlierLineLoadsTheFollowingOne()
    {
        QFETCH(QString, screenName);
        auto s = open(QStringLiteral("CASH TRANS"), screenName);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "500.00"}, {"CS-2", "XR", "X-RAY", "750.00"}});
        s->grdSlips->SetRow(1);
        s->cmdEdit->click(); // the fields hold line 1
        s->cmdNext->click();
        // Still 3 rows: a following line exists, so Next moves to it and appends nothing.
        QCOMPARE(s->grdSlips->Rows(), 3);
        QCOMPARE(s->CurrentLine, 2);
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral("CS-2"));
        QCOMPARE(s->txtTransCode->text(), QStringLiteral("XR"));
        QCOMPARE(s->txtParticulars->text(), QStringLiteral("X-RAY"));
        QCOMPARE(s->txtGrossAmount->text(), QStringLiteral("750.00"));
        // Emptying the fields on the way wrote nothing into the line loaded.
        QCOMPARE(column(s->grdSlips, slip::Reference), (QStringList {"CS-1", "CS-2"}));
        QCOMPARE(column(s->grdSlips, slip::Amount), (QStringList {"500.00", "750.00"}));
        QCOMPARE(column(s->grdSlips, slip::Description), (QStringList {"LABORATORY", "X-RAY"}));
    }

    // An empty message means that Next must go through; any other text is the box that must stop
    // it. The department MD in a detail row is what marks a doctor's fee.
    void doctorsFeeGate_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<QStringList>("departments"); // of the two detail rows
        QTest::addColumn<QString>("message");
        const QString toTR
                = QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee.");
        const QString toCash
                = QStringLiteral("Cannot Proceed! Please use Data Entry for non-Professional Fee.");
        // The detail rows are LB and MD. With the gate on, the MD row is enough to stop the cash
        // screen; the next two rows drop one condition each, first the gate and then the MD row.
        QTest::newRow("gate on") << CashScreen << true << QStringList {"LB", "MD"} << toTR;
        QTest::newRow("gate off") << CashScreen << false << QStringList {"LB", "MD"} << "";
        QTest::newRow("no doctor") << CashScreen << true << QStringList {"LB", ""} << "";
        // The temporary receipt takes doctors' fees only.
        QTest::newRow("TR gate on") << TRScreen << true << QStringList {"LB", "MD"} << toCash;
        QTest::newRow("TR gate off") << TRScreen << false << QStringList {"LB", "MD"} << "";
        // The temporary receipt turns the rule round: LB beside MD stops it, while MD in both rows
        // passes. The row after this shows that an empty department does not count as a non-doctor
        // row.
        QTest::newRow("TR doctors only") << TRScreen << true << QStringList {"MD", "MD"} << "";
        QTest::newRow("TR blank row") << TRScreen << true << QStringList {"", "MD"} << "";
        // The manual receipt takes doctors' fees with the rest.
        QTest::newRow("manual gate on") << QStringLiteral("frmManualOREntry") << true
                                        << QStringList {"LB", "MD"} << "";
    }
    void doctorsFeeGate()
    {
        QFETCH(QString, screenName);
        QFETCH(bool, validate);
        QFETCH(QStringList, departments);
        QFETCH(QString, message);
        // Set before the screen is opened, so the switch already has its value while the screen is
        // being built as well as when Next is clicked.
        State().IsAllowMDEntryValidate = validate;
        auto s = open(QStringLiteral("CASH TRANS"), screenName);
        QVERIFY(s);
        putLines(*s, {{"MD100", "FP", "PROFESSIONAL FEES", "1,000.00"}});
        putDetails(*s, {{"CS-1", departments[0], "200.00"}, {"MD100", departments[1], "1,000.00"}});
        // Matched by its beginning, because the list entries carry a description after the code.
        // Next is expected to remember the code alone, SD.
        s->cboClass->setCurrentIndex(
                s->cboClass->findText(QStringLiteral("SD"), Qt::MatchStartsWith));
        s->txtChargeSlip->setText(QStringLiteral("MD100"));
        UiScript script;
        const bool stops = !message.isEmpty();
        // The answer must be queued before the click, because the box opens while the click is
        // still being handled and the case could not reply to it afterwards.
        if (stops)
            script.ExpectBox(message, ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        s->cmdNext->click();
        QVERIFY(script.Done());
        // Checked in both outcomes: the discount type is remembered even when the gate stops the
        // move.
        QCOMPARE(s->LastDiscountType, QStringLiteral("SD"));
        QCOMPARE(s->CurrentLine, stops ? 1 : 2);
        QCOMPARE(s->grdSlips->Rows(), stops ? 2 : 3);
        QCOMPARE(s->txtChargeSlip->text(), stops ? QStringLiteral("MD100") : QString());
    }

    void nextInWalkInModeStepsTheDetailGrid()
    {
        auto s = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        s->IsWalkInItems = true;
        // Opened first so that the closed field at the end can only come from Next.
        s->txtChargeSlip->setEnabled(true);
        s->grdPentry->SetText(1, pentry::GrossAmount, QStringLiteral("300.00"));
        s->cmdNext->click();
        // In this mode CurrentLine follows the detail grid. That grid grows to 3 rows and keeps
        // its 300.00, while the line grid stays at header plus one line.
        QCOMPARE(s->CurrentLine, 2);
        QCOMPARE(s->grdPentry->Rows(), 3);
        QCOMPARE(s->grdPentry->GetText(1, pentry::GrossAmount), QStringLiteral("300.00"));
        QCOMPARE(s->grdSlips->Rows(), 2);
        QVERIFY(!s->txtChargeSlip->isEnabled());
    }

    // ---- Edit ----

    void editSelectsTheDiscountKind_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("code"); // column 6
        QTest::addColumn<QString>("discount"); // column 8
        QTest::addColumn<QString>("type"); // column 16
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("lastType");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("classText");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            // Only this row expects LastDiscountType to be filled by Edit; the others expect it
            // empty. It also shows the formatting: the line holds 200 and the field shows 200.00.
            AddScreenRow(screen, "senior") << "CF"
                                           << "200"
                                           << "CF"
                                           << "optSenior"
                                           << "CF"
                                           << "200.00"
                                           << "CF-SENIOR CITIZEN DISCOUNT";
            AddScreenRow(screen, "QFS") << "QF"
                                        << "50.00"
                                        << "QF"
                                        << "optQFS"
                                        << ""
                                        << "50.00"
                                        << "QF-QFS DISCOUNT";
            AddScreenRow(screen, "general by its amount") << "SD"
                                                          << "10.00"
                                                          << "SD"
                                                          << "optGeneral"
                                                          << ""
                                                          << "10.00"
                                                          << "SD-STAFF DISCOUNT";
            // With no code and a discount of 0 the last option is chosen. The percent is 20 here
            // as well, so a percent alone does not make a line discounted.
            AddScreenRow(screen, "none") << ""
                                         << "0"
                                         << ""
                                         << "optNone"
                                         << ""
                                         << "0.00"
                                         << "";
        }
    }
    void editSelectsTheDiscountKind()
    {
        QFETCH(QString, screen);
        QFETCH(QString, code);
        QFETCH(QString, discount);
        QFETCH(QString, type);
        QFETCH(QString, option);
        QFETCH(QString, lastType);
        QFETCH(QString, shown);
        QFETCH(QString, classText);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "1,000.00"}});
        // This leftover choice must not survive Edit. The row without a discount expects an empty
        // list text, so Edit has to clear the choice and not merely replace it when the line has a
        // type.
        s->cboClass->setCurrentIndex(1); // a type picked for the line before
        s->SetLineText(1, slip::DiscCode, code);
        s->SetLineText(1, slip::Percent, QStringLiteral("20"));
        s->SetLineText(1, slip::DiscAmount, discount);
        // The manual screen keeps the type's whole text with the line, and picks by it.
        const bool whole = screen == QLatin1String("frmManualOREntry") && !classText.isEmpty();
        s->SetLineText(1, slip::MSS, whole ? classText : type);
        s->cmdEdit->click();
        // The data column holds the button's object name, which findChild looks up.
        QVERIFY(s->findChild<QRadioButton *>(option)->isChecked());
        QCOMPARE(s->LastDiscountType, lastType);
        QCOMPARE(s->txtPercent->text(), QStringLiteral("20"));
        QCOMPARE(s->txtTotalDiscount->text(), shown);
        QCOMPARE(s->cboClass->currentText(), classText);
        // Shown as it stands: neither the percent's nor the type's handlers rewrite it.
        QCOMPARE(s->LineText(1, slip::DiscCode), code);
        // Loading the fields fires their change handlers, so the line is read again. For the
        // senior row it must still be the bare 200, although the field shows 200.00.
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
    }

    void editShowsTheTaxOnlyForACompanyPayment_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("shown");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            AddScreenRow(screen, "company") << "COMPANY PAYMENT"
                                            << "12.00";
            AddScreenRow(screen, "cash") << "CASH TRANS"
                                         << "";
        }
    }
    void editShowsTheTaxOnlyForACompanyPayment()
    {
        QFETCH(QString, screen);
        QFETCH(QString, payment);
        QFETCH(QString, shown);
        auto s = open(payment, screen);
        QVERIFY(s);
        putLines(*s,
                 {{"1001", "CP", "HOSPITAL BILL", "1,000.00"},
                  {"CS-2", "LB", "LABORATORY", "-500"}});
        // The tax is on the line in both data rows. Only the payment kind differs, so an empty tax
        // field comes from the screen's choice and not from a line without tax.
        s->SetLineText(1, slip::WTax, QStringLiteral("12.00"));
        s->SetLineText(1, slip::AccountCode, QStringLiteral("8"));
        // Marks the second line as a credit. Its amount is stored with a minus sign.
        s->SetLineText(2, slip::DrCr, QStringLiteral("C"));
        s->grdSlips->SetRow(1);
        s->cmdEdit->click();
        QCOMPARE(s->CurrentLine, 1);
        QCOMPARE(s->txtWTax->text(), shown);
        // Unlike the tax, the account code and the net amount are shown for both kinds of payment.
        QCOMPARE(s->txtAccountCode->text(), QStringLiteral("8"));
        QCOMPARE(s->txtNetAmount->text(), QStringLiteral("1,000.00"));
        // The line keeps its tax whether it is shown or not.
        QCOMPARE(s->LineText(1, slip::WTax), QStringLiteral("12.00"));
        // A credit line loaded keeps its sign.
        s->grdSlips->SetRow(2);
        s->cmdEdit->click();
        QCOMPARE(s->txtGrossAmount->text(), QStringLiteral("-500"));
        QCOMPARE(s->LineText(2, slip::Amount), QStringLiteral("-500"));
    }

    // On the temporary receipt a credit line is shown as typed and leaving the field keeps
    // it negative; a company line keeps its admission number, so it stays in the total.
    void editOnTheTemporaryReceipt()
    {
        auto s = open(QStringLiteral("COMPANY PAYMENT"), TRScreen);
        QVERIFY(s);
        putLines(*s,
                 {{"1005", "CP", "HOSPITAL BILL", "1,000.00"}, {"1006", "CP", "DISCOUNT", "-500"}});
        s->SetLineText(1, slip::AccountCode, QStringLiteral("9"));
        s->SetLineText(2, slip::DrCr, QStringLiteral("C"));
        s->grdSlips->SetRow(1);
        s->cmdEdit->click();
        // The reference is checked in the field and in the line, since loading the field could
        // write a different number back into the line.
        QCOMPARE(s->txtChargeSlip->text(), QStringLiteral("1005"));
        QCOMPARE(s->LineText(1, slip::Reference), QStringLiteral("1005"));
        s->grdSlips->SetRow(2);
        s->cmdEdit->click();
        // The field drops the sign that the line keeps: 500 on show, -500 stored. Code that copies
        // the field back must put the sign on again.
        QCOMPARE(s->txtGrossAmount->text(), QStringLiteral("500"));
        QCOMPARE(s->LineText(2, slip::Amount), QStringLiteral("-500"));
        // A disabled field takes neither focus nor keys, so it is enabled before Tab is pressed in
        // it.
        s->txtGrossAmount->setEnabled(true);
        s->txtGrossAmount->setFocus();
        QTest::keyClick(s->txtGrossAmount, Qt::Key_Tab);
        // Makes sure the field was really left. Without this the next check would pass just
        // because no leaving handler had run.
        QVERIFY(QApplication::focusWidget() != s->txtGrossAmount);
        QCOMPARE(s->LineText(2, slip::Amount), QStringLiteral("-500"));
        // The company line counts in full and the credit is taken off: 1,000.00 - 500 = 500.00.
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("500.00"));
    }

    // ---- Remove ----

    void removeTheOnlyLineBlanksIt_data() { AddScreenRows(); }
    void removeTheOnlyLineBlanksIt()
    {
        QFETCH(QString, screenName);
        auto s = open(QStringLiteral("CASH TRANS"), screenName);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "1,250.00"}});
        // putLines does not write the marker, so it is set here to show that Remove keeps it.
        s->SetLineText(1, slip::Marker, QStringLiteral("*"));
        putDetails(*s, {{"CS-1", "LB", "1,000.00"}, {"CS-1", "LB", "250.00"}});
        // Remove ends by putting the focus here, and a disabled field could not receive it.
        s->txtChargeSlip->setEnabled(true);
        s->cmdRemove->click();
        QCOMPARE(s->grdSlips->Rows(), 2);
        QCOMPARE(s->LineText(1, slip::Marker), QStringLiteral("*"));
        // Column 0 holds the marker, which is kept, so the blank check starts at column 1.
        for (int c = 1; c < slip::Count; ++c)
            QVERIFY2(s->LineText(1, c).isEmpty(), qPrintable(QString::number(c)));
        // Both detail rows carried CS-1 and go with the line. One blank row is left rather than a
        // grid with only its header.
        QCOMPARE(column(s->grdPentry, pentry::SlipRef), QStringList {""});
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("0.00"));
        QCOMPARE(QApplication::focusWidget(), s->txtChargeSlip);
    }

    void removeALineOfSeveral_data() { AddScreenRows(); }
    void removeALineOfSeveral()
    {
        QFETCH(QString, screenName);
        auto s = open(QStringLiteral("CASH TRANS"), screenName);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "1,250.00"}, {"CS-2", "XR", "X-RAY", "300.00"}});
        putDetails(*s, {{"CS-1", "LB", "1,250.00"}, {"CS-2", "XR", "300.00"}});
        // 1,550.00 is the sum of both lines, 1,250.00 + 300.00. The check amount of 50 is there so
        // that the payment total can be told apart from the cash amount.
        s->txtCashAmount->setText(QStringLiteral("1,550.00"));
        s->txtCheckAmount->setText(QStringLiteral("50"));
        s->grdSlips->SetRow(1);
        s->cmdRemove->click();
        QCOMPARE(column(s->grdSlips, slip::Reference), QStringList {"CS-2"});
        QCOMPARE(column(s->grdPentry, pentry::SlipRef), QStringList {"CS-2"});
        // The second line moves up into row 1, and the current line stays on it.
        QCOMPARE(s->CurrentLine, 1);
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("300.00"));
        // The temporary receipt puts the new total into the cash amount typed.
        if (screenName == TRScreen) {
            QCOMPARE(s->txtCashAmount->text(), QStringLiteral("300.00"));
            // The new cash amount plus the untouched check amount: 300.00 + 50 = 350.00.
            QCOMPARE(s->txtTotalPayment->text(), QStringLiteral("350.00"));
        } else {
            // The other screens leave the typed cash amount alone, although the total has dropped
            // to 300.00.
            QCOMPARE(s->txtCashAmount->text(), QStringLiteral("1,550.00"));
        }
    }

    void removeTheOnlyDetailRowBlanksItWhole_data() { AddOfficialReceiptScreenRows(); }

    void removeTheOnlyDetailRowBlanksItWhole()
    {
        QFETCH(QString, screen);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "250.00"}});
        putDetails(*s, {{"CS-1", "LB", "250.00"}});
        // The header row, current after the set-up, is no detail row.
        s->cmdRemoveDetail->click();
        // The first click, made with the header current, must change nothing: neither the header
        // text, nor the detail row, nor the amount of the line.
        QCOMPARE(s->grdPentry->GetText(0, pentry::GrossAmount), QStringLiteral("Gross Amt"));
        QCOMPARE(s->grdPentry->GetText(1, pentry::GrossAmount), QStringLiteral("250.00"));
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("250.00"));
        s->grdPentry->SetRow(1);
        s->cmdRemoveDetail->click();
        QCOMPARE(s->grdPentry->Rows(), 2);
        // Starts at column 0, because a blanked detail row loses its marker too, unlike a blanked
        // line.
        for (int c = 0; c < pentry::Count; ++c)
            QVERIFY2(s->grdPentry->GetText(1, c).isEmpty(), qPrintable(QString::number(c)));
        // 250.00 - 250.00 leaves 0, written as a plain number without decimals. The line itself
        // stays, and the screen returns to the first tab with Next focused.
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("0"));
        QCOMPARE(s->SSTab1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), s->cmdNext);
    }

    void removeDetailWithACashAmountRecomputesTheChange()
    {
        auto s = open(QStringLiteral("CASH TRANS"), QStringLiteral("frmDataEntry"));
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "1,250.00"}});
        putDetails(*s, {{"CS-1", "LB", "1,000.00"}, {"CS-1", "LB", "250.00"}});
        // The 50.00 is on the second detail row and on the line, so removing that row must take it
        // off the line as well. The cash of 1,200.00 is 1,250.00 less this discount.
        s->grdPentry->SetText(2, pentry::DiscountAmount, QStringLiteral("50.00"));
        s->SetLineText(1, slip::DiscAmount, QStringLiteral("50.00"));
        s->txtCashAmount->setText(QStringLiteral("1,200.00"));
        s->txtCashTendered->setText(QStringLiteral("2000"));
        s->grdPentry->SetRow(2);
        s->cmdRemoveDetail->click();
        QCOMPARE(column(s->grdPentry, pentry::GrossAmount), QStringList {"1,000.00"});
        // 1,250.00 - 250.00 = 1000 and 50.00 - 50.00 = 0. The line receives plain numbers, while
        // the total fields are shown with separators and decimals.
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("1000"));
        QCOMPARE(s->LineText(1, slip::DiscAmount), QStringLiteral("0"));
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("1,000.00"));
        // The typed cash amount is replaced by the new total, so the change is 2,000.00 - 1,000.00
        // = 1,000.00.
        QCOMPARE(s->txtCashAmount->text(), QStringLiteral("1,000.00"));
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("2,000.00"));
        QCOMPARE(s->txtChange->text(), QStringLiteral("1,000.00"));
        // The change dialog's static value must follow the field, as both are set from the same
        // recomputation.
        QCOMPARE(frmChange::curChange().Plain(), QStringLiteral("1000"));
        QCOMPARE(s->txtTotalPayment->text(), QStringLiteral("1,000.00"));
    }

    void subtractDetailAmount_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("amounts"); // column 5 of both lines after
        QTest::addColumn<int>("currentLine");
        QTest::addColumn<QString>("total");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            // The second line loses the gross 100, 1,250.00 - 100 = 1150, and its discount goes
            // from 20 to 0. The total is then 80.00 + 1150 = 1,230.00, and the current line moves
            // to the one changed.
            AddScreenRow(screen, "the line of the reference")
                    << "CS-2" << QStringList {"80.00", "1150"} << 2 << "1,230.00";
            // With an empty reference no line is touched, the current line stays and the total is
            // not even recomputed.
            AddScreenRow(screen, "no reference")
                    << "" << QStringList {"80.00", "1,250.00"} << 1 << "kept";
            AddScreenRow(screen, "a reference no line carries")
                    << "CS-9" << QStringList {"80.00", "1,250.00"} << 1 << "kept";
        }
    }
    void subtractDetailAmount()
    {
        QFETCH(QString, screen);
        QFETCH(QString, reference);
        QFETCH(QStringList, amounts);
        QFETCH(int, currentLine);
        QFETCH(QString, total);
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        putLines(*s, {{"CS-1", "LB", "LABORATORY", "80.00"}, {"CS-2", "XR", "X-RAY", "1,250.00"}});
        s->SetLineText(2, slip::DiscAmount, QStringLiteral("20.00"));
        s->CurrentLine = 1;
        // A text that no computation can produce, so finding it afterwards proves that the total
        // was not rewritten.
        s->txtTotalAmount->setText(QStringLiteral("kept"));
        // Called directly instead of through the button, so that a reference which no line carries
        // can be passed in.
        s->SubtractDetailAmount(reference, db::Currency::FromWhole(100),
                                db::Currency::FromWhole(20));
        QCOMPARE(column(s->grdSlips, slip::Amount), amounts);
        QCOMPARE(s->CurrentLine, currentLine);
        QCOMPARE(s->txtTotalAmount->text(), total);
    }

    void detailClickOpensThePerItemDiscount_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("clinic");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            AddScreenRow(screen, "clinic set-up") << true;
            AddScreenRow(screen, "without") << false;
        }
    }
    void detailClickOpensThePerItemDiscount()
    {
        QFETCH(QString, screen);
        QFETCH(bool, clinic);
        State().IsAllowClinicSystemSetup = clinic;
        auto s = open(QStringLiteral("CASH TRANS"), screen);
        QVERIFY(s);
        // A screen may have this frame hidden as a part. There the click must open nothing, even
        // with the clinic set-up switched on.
        const bool opens = clinic && !s->IsHiddenPart(s->frmPerItemDiscount);
        s->SSTab1->setCurrentIndex(1);
        putDetails(*s, {{"CS-1", "LB", "250.00"}});
        // Lets pending events run after the tab change and the new rows, so that the cell is
        // measured where it is really drawn.
        QTest::qWait(0);
        const QRect cell
                = s->grdPentry->visualRect(s->grdPentry->model()->index(1, pentry::Description));
        // An item view takes mouse events on its viewport, and visualRect gives its coordinates in
        // that viewport.
        QTest::mouseClick(s->grdPentry->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(s->frmPerItemDiscount->isVisible(), opens);
        // Compared as an equality, so the row without the set-up also checks that the focus did
        // not go to the discount field.
        QCOMPARE(QApplication::focusWidget() == s->txtPerItemDiscount, opens);
    }
};

// Supplies main with the QApplication that widgets need. The .moc include below it is required
// because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_linemovement)
#include "tst_linemovement.moc"
