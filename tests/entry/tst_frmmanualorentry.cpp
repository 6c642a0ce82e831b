// The manual receipt screen: the payment-entry core with the manual policy. Its set-up, its
// payment codes, the payor and the line and mode rules where it differs from the cash
// screen; the cases both screens share run in the cash screen's suites over both.
#include "controls/FlexGrid.h"
#include "entry/frmManualOREntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Procedures.h"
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
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The name open() hands to OpenEntryScreenOn, and so what makes these cases run against the manual
// screen. The suite holds the result as a PaymentEntry, the base type, so the handlers and fields
// used below are those of the shared core.
const QString Screen = QStringLiteral("frmManualOREntry");
// Compared with the box as whole text by the script in resetKeepsAndClears, capitals and
// punctuation included. A change of wording on the screen has to be made here too.
const QString ResetQuestion = QStringLiteral(
        "Do you want to ignore the data entry made on the screen? if YES, data entered will be "
        "cleared and will not be saved. if NO, you may continue with this option.");

// Reads the entries in list order, so comparing the result with a QStringList checks the order as
// well as the contents, while contains() on it checks presence alone.
QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// "1" enabled, "0" disabled, per field.
QString enabledPattern(const QList<QWidget *> &fields)
{
    // One character is added per field in the order given, so position n of the result belongs to
    // field n of the caller's list. isEnabled() also answers false for a widget whose parent is
    // disabled, so the pattern shows what the user can really reach.
    QString out;
    for (const QWidget *field : fields)
        out += field->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

// Qt Test calls the private slots in the order they are declared and runs init() and cleanup()
// around every data row. The cases share the fixture's connection and the global State(), but each
// opens a screen of its own. Options that the set-up reads therefore have to be put in State()
// before open() is called.
class tst_frmmanualorentry : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen. It is a local of the test slot, so it is destroyed when the slot
    // returns, on a failed check too, and that comes before cleanup() resets the state the screen
    // works with. Callers test the pointer before they use it.
    static std::unique_ptr<PaymentEntry> open(const QString &paymentCode
                                              = QStringLiteral("CASH TRANS"))
    {
        return OpenEntryScreenOn(Screen, paymentCode);
    }

    // Calls the handler directly, with no change of focus, so a case sees the field's own
    // validation and not what a real leaving would set off as well. TypeAndLeave is used where
    // leaving the field is part of the case. The result is turned round: true means accepted, that
    // is, the handler left cancel false.
    static bool validate(PaymentEntry &s, QLineEdit *field, const QString &text,
                         void (PaymentEntry::*handler)(bool &))
    {
        field->setText(text);
        bool cancel = false;
        (s.*handler)(cancel);
        return !cancel;
    }

    // What the set-up and the reset leave: the grids, the lists, the parts, the number.
    static void checkSetUp(PaymentEntry &s, bool allowDiscount)
    {
        // The number is made from what init() puts in the state: "OR", the counter "1" filled up
        // to five digits, and the suffix "M". The counter "7" in resetKeepsAndClears gives
        // OR00007M in the same way. A check that fails in this helper returns from the helper, and
        // the calling test goes on.
        QCOMPARE(s.txtRefNum->text(), QStringLiteral("OR00001M"));
        FlexGrid *slips = s.grdSlips;
        // Two rows are the header and one empty line. That line is row 1, which is why CurrentLine
        // has to be 1 further down.
        QCOMPARE(slips->Rows(), 2);
        QCOMPARE(slips->Cols(), 32);
        for (int c = 1; c <= 20; ++c)
            QCOMPARE(slips->GetText(0, c), SlipHeader(c));
        // The columns from 21 on carry data of the line but no caption. The later cases reach them
        // by the slip:: names or, for column 27, by number.
        for (int c = 21; c < 32; ++c)
            QCOMPARE(slips->GetText(0, c), QString());
        QCOMPARE(slips->ColWidth(0), 250);
        for (int c : {1, 2, 4, 5, 6, 7, 8, 9})
            QCOMPARE(slips->ColWidth(c), 1000);
        QCOMPARE(slips->ColWidth(3), 2000);
        // Width 0 keeps columns 11 and 12 in the grid, and so their numbers and those of the
        // columns after them, without showing them.
        QCOMPARE(slips->ColWidth(11), 0);
        QCOMPARE(slips->ColWidth(12), 0);
        for (int c : {10, 13, 24, 25, 30, 31})
            QCOMPARE(slips->ColWidth(c), FlexGrid::DefaultTwips);
        FlexGrid *detail = s.grdPentry;
        QCOMPARE(detail->Rows(), 2);
        QCOMPARE(detail->Cols(), 34);
        QCOMPARE(detail->GetText(0, 8), QString());
        // The widths depend on the discount option. With discounts the five columns take 5 x 1000
        // and column 3 takes 3900, together 8900 twips; without them it is 5 x 1250 and 3250,
        // together 9500.
        for (int c : {1, 2, 4, 5, 6})
            QCOMPARE(detail->ColWidth(c), allowDiscount ? 1000 : 1250);
        QCOMPARE(detail->ColWidth(3), allowDiscount ? 3900 : 3250);
        QCOMPARE(detail->ColWidth(8), FlexGrid::DefaultTwips);
        // No header row in this grid: empty means 0 rows, not 2 as in the other two. The reset is
        // checked against this after a row has been added.
        QCOMPARE(s.grdTR->Rows(), 0);
        QCOMPARE(s.grdTR->Cols(), 2);
        QCOMPARE(s.SSTab1->currentIndex(), 0);
        QCOMPARE(s.CurrentLine, 1);
        QVERIFY(items(s.cboCard).contains(QStringLiteral("DINERS CLUB")));
        QCOMPARE(s.cboCard->currentIndex(), 0);
        QCOMPARE(s.cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        // The demo's hand-written receipt OR00001M would be passed over with a word at
        // every opening; the cases here start from that number.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = 'OR00001M'"));
    }

    // Runs before each data row, so a counter moved on by one row does not reach the next. The
    // search components take the fixture's connection, which initTestCase() has opened by then.
    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextManualORNumber = QStringLiteral("1");
        st.ManualSuffix = QStringLiteral("M");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        UseSearchComponents(fx.connection);
        ScreenRegistry::Instance().Clear();
    }

    // Runs after a failed case as well. ResetState() drops the options a case has switched on,
    // such as ClientName or IsLoyaltyCard, which would otherwise decide how the next case's screen
    // behaves.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- Set-up ----

    void setUpAndAfterAReset_data()
    {
        QTest::addColumn<bool>("allowDiscount");
        QTest::addColumn<QString>("defaultProcess");
        QTest::newRow("wide columns") << false << "";
        QTest::newRow("discounts allowed, default process") << true << "1";
    }

    // The same checks run twice, once on the fresh screen and once after a reset, so the reset is
    // held to leaving exactly what the set-up leaves.
    void setUpAndAfterAReset()
    {
        QFETCH(bool, allowDiscount);
        QFETCH(QString, defaultProcess);
        // All of this is set before the screen opens. IsSepORVAT and the client name are settings
        // that must have no effect here: the VAT list and the bank list are checked to be empty
        // further down.
        State().AllowDiscount = allowDiscount;
        State().IsAllowedDefaultProcess = defaultProcess;
        State().IsSepORVAT = true;
        State().ClientName = QStringLiteral("LOPX"); // its banks are the cash screen's
        auto s = open();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Manual OR Data Entry"));
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("lblRefNum"))->text(),
                 QStringLiteral("Manual OR #"));
        QVERIFY(!s->txtRefNum->isReadOnly());
        QCOMPARE(s->txtRefNum->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("lblItemCode"))->text(),
                 QStringLiteral("Item Code"));
        QCOMPARE(s->cmdEdit->text(), QStringLiteral("&Edit Line"));
        QCOMPARE(s->cmdRemove->text(), QStringLiteral("&Remove Line"));
        QCOMPARE(s->cmdRemoveDetail->text(), QStringLiteral("&Remove Line"));
        // The parts are looked up by object name, and the name is also the failure text, so a
        // failing pass through the loop tells which part was showing.
        for (const char *part : {"Frame5", "fraNV", "Frame4", "txtQty", "cboBank", "lblBank",
                                 "frmPerItemDiscount", "lblMDRP"})
            QVERIFY2(s->Control(QString::fromLatin1(part))->isHidden(), part);
        QVERIFY(!s->fraBatch->isHidden());
        // The order matters beyond this check: the index column in paymentCodeTable and the calls
        // to setCurrentIndex() in the other cases count on it, for example 3 for INPATIENT-BILL, 5
        // for COMPANY PAYMENT and 6 for the lump sum.
        QCOMPARE(items(s->cboPaymentCode),
                 (QStringList {"CASH TRANS", "DEPOSIT", "PARTIAL PAYMENT", "INPATIENT-BILL",
                               "OPD-BILL", "COMPANY PAYMENT", "LUMP SUM (COMPANY)"}));
        // No cash-screen extras: no VAT list, no banks, no calculator hint.
        QVERIFY(s->VatRevenueList.isEmpty());
        QCOMPARE(s->cboBank->count(), 0);
        QCOMPARE(s->sbarPanel1->text(), QString());
        QVERIFY(s->EntryConnection && s->EntryConnection->IsOpen());
        checkSetUp(*s, allowDiscount);

        // Moves the screen away from its set-up first, with the second tab in front and a row in
        // grdTR. Otherwise the second checkSetUp() would pass even if the reset did nothing. No
        // question is scripted for this click; resetKeepsAndClears fills in a payor first and
        // expects one.
        s->SSTab1->setCurrentIndex(1);
        s->grdTR->AddItem(QStringLiteral("PR0000010A\t50"));
        QTest::mouseClick(s->cmdReset, Qt::LeftButton);
        checkSetUp(*s, allowDiscount);
    }

    // ---- Payment codes ----

    void paymentCodeTable_data()
    {
        // The position in cboPaymentCode, from 0. The row names are the first two letters of the
        // entry, which the test also expects in SelectedPaymentCode.
        QTest::addColumn<int>("index");
        // txtIDNum, txtAccountNum, txtPatientName, txtChargeSlip, txtAccountCode, txtTransCode,
        // fraDiscounts, cboClass, txtTotalDiscount, cmdNext, txtItemCode, txtGrossAmount,
        // txtWTax; "x": left as it was (enabled before the click)
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("payor");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("admissionCaption");
        QTest::addColumn<QString>("slipCaption");
        // Read against the field order above: the ID and account numbers are closed (00), the ten
        // fields from txtPatientName to txtGrossAmount are open, and txtWTax is closed (0). This
        // is the one code that writes a payor of its own, "CASH", in both the ID and the name.
        QTest::newRow("CA") << 0 << "0011111111110"
                            << "CASH"
                            << "CASH"
                            << "KEEP"
                            << "Admission No."
                            << "Charge Slip";
        // A deposit has no lines: apart from the ID number and the account number, the amount at
        // position 12 is the one field open. The particulars are emptied, as for a partial
        // payment, while the payor's name is closed but keeps its text.
        QTest::newRow("DE") << 1 << "1100000000010"
                            << ""
                            << "OLD"
                            << ""
                            << "Admission No."
                            << "Charge Slip";
        QTest::newRow("PA") << 2 << "1100000000010"
                            << ""
                            << "OLD"
                            << ""
                            << "Admission No."
                            << "Charge Slip";
        QTest::newRow("IN") << 3 << "1011110001010"
                            << ""
                            << "OLD"
                            << "KEEP"
                            << "Admission No."
                            << "Charge Slip";
        // Differs from the in-patient bill at positions 7 to 9: fraDiscounts, cboClass and
        // txtTotalDiscount are open here and closed there.
        QTest::newRow("OP") << 4 << "1011111111010"
                            << ""
                            << "OLD"
                            << "KEEP"
                            << "Admission No."
                            << "Charge Slip";
        // Here txtTransCode is closed and txtWTax is open. The captions move along by one: the ID
        // field asks for the company and the slip field for the admission number, which is why
        // companyLineCodes types a patient's number as the slip.
        QTest::newRow("CO") << 5 << "1111101111011"
                            << ""
                            << "OLD"
                            << "KEEP"
                            << "Company Code"
                            << "Admission No.";
        // Opens the same fields as a deposit, plus txtAccountCode at position 5. The slip caption
        // goes back to "Charge Slip", although the ID field still asks for a company.
        QTest::newRow("LU") << 6 << "1100100000010"
                            << ""
                            << "OLD"
                            << "VARIOUS PATIENTS"
                            << "Company Code"
                            << "Charge Slip";
    }

    void paymentCodeTable()
    {
        QFETCH(int, index);
        QFETCH(QString, enabled);
        QFETCH(QString, idText);
        QFETCH(QString, payor);
        QFETCH(QString, particulars);
        QFETCH(QString, admissionCaption);
        QFETCH(QString, slipCaption);
        State().ClientName = QStringLiteral("ZENT"); // no client row on this screen
        State().IsAllowLumpsumSeparate = true; // nor the separate lump sum
        // Selecting the index a combo box already has sends no change signal, so the handler would
        // not run. The row for index 0 therefore opens on DEPOSIT, and the others open on CASH
        // TRANS, which is index 0.
        auto s = open(index == 0 ? QStringLiteral("DEPOSIT") : QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        s->SSTab1->setCurrentIndex(1);
        // Each box gets a known text first, so that emptied, overwritten and left alone can be
        // told apart afterwards. The payor's name, for instance, stays "OLD" under six of the
        // codes and becomes "CASH" under the first.
        for (QLineEdit *box : {s->txtIDNum, s->txtAccountNum, s->txtChargeSlip, s->txtAccountCode,
                               s->txtTransCode, s->txtPatientName})
            box->setText(QStringLiteral("OLD"));
        s->txtParticulars->setText(QStringLiteral("KEEP"));
        s->cboPaymentCode->setCurrentIndex(index);

        const QList<QWidget *> fields {s->txtIDNum,      s->txtAccountNum,  s->txtPatientName,
                                       s->txtChargeSlip, s->txtAccountCode, s->txtTransCode,
                                       s->fraDiscounts,  s->cboClass,       s->txtTotalDiscount,
                                       s->cmdNext,       s->txtItemCode,    s->txtGrossAmount,
                                       s->txtWTax};
        QCOMPARE(enabledPattern(fields), enabled);
        QCOMPARE(s->txtIDNum->text(), idText);
        QCOMPARE(s->txtPatientName->text(), payor);
        QCOMPARE(s->txtTransCode->text(), QString());
        QCOMPARE(s->txtParticulars->text(), particulars);
        QCOMPARE(s->lblIDNum->text(), admissionCaption);
        QCOMPARE(s->lblChargeSlip->text(), slipCaption);
        QCOMPARE(s->lblAccountNum->text(), QStringLiteral("Acct  No."));
        // Every code but CO empties the account number.
        QCOMPARE(s->txtAccountNum->text(), index == 5 ? QStringLiteral("OLD") : QString());
        QVERIFY(!s->txtTotalAmount->isEnabled() && s->txtTotalAmount->isReadOnly());
        QCOMPARE(s->SSTab1->currentIndex(), 1); // the tab strip stays
        // The state keeps the two-letter code, cut from the front of the entry: "OPD-BILL" gives
        // "OP", "LUMP SUM (COMPANY)" gives "LU".
        QCOMPARE(State().SelectedPaymentCode, s->cboPaymentCode->currentText().left(2));
    }

    void keysPickTheCodesAndEnterAppliesIt()
    {
        auto s = open();
        QVERIFY(s);
        // The hint with the keys belongs to the focus: it appears when the list gets it and is
        // gone once txtIDNum takes it at the end of the case.
        s->cboPaymentCode->setFocus();
        QCOMPARE(s->sbarPanel1->text(),
                 QStringLiteral("[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] "
                                "Inpatient - Bills | [O] Outpatient - Bills | [V] Company "
                                "Payment"));
        // Opened on CASH TRANS, not yet applied: Enter applies it.
        QCOMPARE(s->txtIDNum->text(), QString());
        QTest::keyClick(s->cboPaymentCode, Qt::Key_Return);
        QCOMPARE(s->txtIDNum->text(), QStringLiteral("CASH"));
        QVERIFY(!s->txtIDNum->isEnabled());

        s->cboPaymentCode->setFocus();
        // Upper and lower case are mixed on purpose of the check: both must work. Each key leads
        // to an entry other than the one before it, so a key that does nothing is noticed. "v" is
        // the telling one: no entry begins with V, so the combo box's own search by first letter
        // could not find the company payment.
        const std::pair<char, const char *> keys[]
                = {{'d', "DEPOSIT"},  {'P', "PARTIAL PAYMENT"}, {'i', "INPATIENT-BILL"},
                   {'O', "OPD-BILL"}, {'v', "COMPANY PAYMENT"}, {'C', "CASH TRANS"}};
        for (const auto &[key, entry] : keys) {
            QTest::keyClick(s->cboPaymentCode, key);
            QCOMPARE(s->cboPaymentCode->currentText(), QString::fromLatin1(entry));
        }
        // The lump sum has no key of its own; the arrow keys reach it.
        s->cboPaymentCode->setCurrentIndex(5);
        QTest::keyClick(s->cboPaymentCode, Qt::Key_Down);
        QCOMPARE(s->cboPaymentCode->currentText(), QStringLiteral("LUMP SUM (COMPANY)"));
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("LU"));
        s->txtIDNum->setFocus();
        QCOMPARE(s->sbarPanel1->text(), QString());
    }

    // ---- The payor ----

    // The cash screen asks about the pending assessment of the demo in-patient; not here.
    void billPayorWithoutThePendingAssessmentQuestion()
    {
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(3);
        // Nothing is added to this script, as no box or dialog is expected while the payor is
        // validated.
        UiScript script;
        QVERIFY(validate(*s, s->txtIDNum, QStringLiteral("1001"),
                         &PaymentEntry::txtIDNum_Validate));
        QVERIFY(script.Done());
        // Admission 1001 brings in the hospital number 100001, which goes to the account field and
        // to PatientHospNum alike. accountNumberOfThePatient relies on the same pair of numbers.
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("SANTIAGO, ANTONIO"));
        QCOMPARE(s->txtAccountNum->text(), QStringLiteral("100001"));
        QCOMPARE(s->PatientHospNum, QStringLiteral("100001"));
        // The bill's figure comes from the demo data, so the check asks for some text and no fixed
        // value. The amount to pay is not filled in from it and has to be typed.
        QVERIFY(!s->txtTotalHospbill->text().isEmpty());
        QCOMPARE(s->txtGrossAmount->text(), QString());
    }

    void companyPayor_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("transCode");
        QTest::addColumn<QString>("slip");
        // The company's class decides the transaction code: C002 gives "PB" and C001 gives "CP".
        // Under a company payment the slip field is emptied; under the lump sum it receives the
        // company's code, so "OLD" becomes "C002".
        QTest::newRow("class Q") << 5 << "C002"
                                 << "PB"
                                 << "";
        QTest::newRow("class C") << 5 << "C001"
                                 << "CP"
                                 << "";
        QTest::newRow("lump sum") << 6 << "C002"
                                  << "PB"
                                  << "C002";
    }

    void companyPayor()
    {
        QFETCH(int, index);
        QFETCH(QString, company);
        QFETCH(QString, transCode);
        QFETCH(QString, slip);
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(index);
        s->txtChargeSlip->setText(QStringLiteral("OLD"));
        s->txtTotalHospbill->setText(QStringLiteral("KEPT"));
        QVERIFY(validate(*s, s->txtIDNum, company, &PaymentEntry::txtIDNum_Validate));
        QCOMPARE(s->txtTransCode->text(), transCode);
        QCOMPARE(s->txtChargeSlip->text(), slip);
        QCOMPARE(s->txtTotalHospbill->text(), QStringLiteral("KEPT")); // no bill for a company
    }

    // The patient's own hospital number shows the bill of that number under every code,
    // the company's too (the cash screen shows "0" there); another number stays as typed.
    void accountNumberOfThePatient_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("IN") << 3;
        QTest::newRow("CO") << 5;
        QTest::newRow("LU") << 6;
    }

    void accountNumberOfThePatient()
    {
        QFETCH(int, index);
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(index);
        // The patient is put in place by hand, without validating the ID. What counts is that the
        // typed account number equals PatientHospNum: 100001 does, so the company name is cleared
        // and a bill is shown.
        s->txtIDNum->setText(QStringLiteral("1001"));
        s->PatientHospNum = QStringLiteral("100001");
        s->txtAccountName->setText(QStringLiteral("OLD COMPANY"));
        QVERIFY(validate(*s, s->txtAccountNum, QStringLiteral("100001"),
                         &PaymentEntry::txtAccountNum_Validate));
        QCOMPARE(s->txtAccountName->text(), QString());
        QVERIFY(!s->txtTotalHospbill->text().isEmpty());
        QVERIFY(s->txtTotalHospbill->text() != QLatin1String("0"));
        QCOMPARE(s->txtGrossAmount->text(), QString());

        // The other branch: 555 is not the patient's number. Both fields are filled with marker
        // texts first, and both must come through, although the number itself is accepted.
        s->txtTotalHospbill->setText(QStringLiteral("KEPT"));
        s->txtAccountName->setText(QStringLiteral("OLD COMPANY"));
        QVERIFY(validate(*s, s->txtAccountNum, QStringLiteral("555"),
                         &PaymentEntry::txtAccountNum_Validate));
        QCOMPARE(s->txtTotalHospbill->text(), QStringLiteral("KEPT"));
        QCOMPARE(s->txtAccountName->text(), QStringLiteral("OLD COMPANY"));
    }

    // The account on file is taken as it is; without a row nothing changes and the payor
    // stays accepted (the last patient's room too).
    void otherInfoTakesTheAccountOnFile()
    {
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(3); // IN: the cash screen refuses a company account
        // Patient 1002 has the hospital number 100002 and the company C002 as account. The two
        // differ here, unlike for patient 1001 above, so a mix-up of the fields would show.
        s->LoadOtherInfo(QStringLiteral("1002"));
        QVERIFY(s->IsPayorAccepted);
        QCOMPARE(s->PatientHospNum, QStringLiteral("100002"));
        QCOMPARE(s->txtAccountNum->text(), QStringLiteral("C002"));
        QCOMPARE(s->txtCreditLimit->text(), QStringLiteral("OPEN"));
        // Prepares the call without a row: the acceptance is set to false so that finding it true
        // afterwards proves that the call set it, and the room and account texts show whether
        // anything was overwritten.
        s->PatientRoomID = QStringLiteral("ROOM-9");
        s->txtAccountNum->setText(QStringLiteral("TYPED"));
        s->IsPayorAccepted = false;
        s->LoadOtherInfo(QStringLiteral("9999"));
        QVERIFY(s->IsPayorAccepted);
        QCOMPARE(s->PatientRoomID, QStringLiteral("ROOM-9"));
        QCOMPARE(s->txtAccountNum->text(), QStringLiteral("TYPED"));
    }

    void payorNameKeysAndLeaving()
    {
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("JEB"); // the cash screen closes the discount on leaving
        auto s = open();
        QVERIFY(s);
        // A freshly opened screen shows CASH TRANS but has not applied it. Selecting index 0 at
        // once would signal nothing, so the case goes to another code and comes back, which runs
        // the handler for the cash code.
        s->cboPaymentCode->setCurrentIndex(1);
        s->cboPaymentCode->setCurrentIndex(0);
        s->cboClass->setEnabled(true);
        s->txtPatientName->setFocus();
        s->txtPatientName->clear();
        // Real key events are needed here, because setText() goes round the key filter. "o'neil"
        // loses its apostrophe and comes out in capitals as ONEIL.
        QTest::keyClicks(s->txtPatientName, QStringLiteral("o'neil"));
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("ONEIL"));
        // With a slip reference and a client for which the cash screen would act, leaving the name
        // is checked to change nothing: the discount type and the discount amount stay open.
        s->CurrentSlipRef = QStringLiteral("PH26000106");
        s->txtPatientName_LostFocus();
        QVERIFY(s->cboClass->isEnabled());
        QVERIFY(s->txtTotalDiscount->isEnabled());

        UiScript script;
        // The expected box is put in the script before the call that brings it up, together with
        // its buttons, icon, title and the answer to give. Even after OK the empty name is
        // refused, so the answer does not let the user past.
        script.ExpectBox(QStringLiteral("Please type the payor's name."),
                         ui::OKCancel | ui::Exclamation, settings::ApplicationTitle(),
                         ui::Answer::OK);
        QVERIFY(!validate(*s, s->txtPatientName, QString(),
                          &PaymentEntry::txtPatientName_Validate));
        QVERIFY(script.Done());
    }

    // Without the series options and the per-item discount frame, what would use them
    // does nothing: the typed booklet number stays.
    void hiddenPartsTakeNoPart()
    {
        // Both options are on, so that it is the screen that keeps the parts out and not a setting
        // that happens to be off.
        State().IsSepORVAT = true;
        State().IsAllowClinicSystemSetup = true;
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(1);
        s->cboPaymentCode->setCurrentIndex(0);
        // Differs from OR00001M, the number the counter would give. If one of the calls below
        // fetched a number from a series, the typed one would be replaced and the later comparison
        // would show it.
        s->txtRefNum->setText(QStringLiteral("OR00042M"));
        s->txtChargeSlip->setText(QStringLiteral("PH26000106"));
        s->SelectVatForPharmacySlip();
        s->txtTransCode->setText(QStringLiteral("PH"));
        s->SelectSequenceByRevenue();
        QVERIFY(!s->optVat->isChecked());
        s->cboClass->setCurrentIndex(
                s->cboClass->findText(QStringLiteral("CF"), Qt::MatchStartsWith));
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("OR00042M"));
        s->grdPentry_Click();
        QVERIFY(s->frmPerItemDiscount->isHidden());
    }

    // ---- Keys, lines and modes ----

    void keyFilterLeavesEveryButtonAlone()
    {
        auto s = open();
        QVERIFY(s);
        // A disabled widget cannot take the focus, and the filter is tried here with a text field
        // in focus. Turning "a" into "A" first shows that the filter is at work, so the unchanged
        // keys on the buttons below mean something.
        s->txtIDNum->setEnabled(true);
        s->txtIDNum->setFocus();
        int key = 'a';
        s->Form_KeyPress(key);
        QCOMPARE(key, int('A'));
        for (QPushButton *button : {s->cmdSave, s->cmdReset, s->cmdNext}) {
            button->setEnabled(true);
            button->setFocus();
            QCOMPARE(QApplication::focusWidget(), button);
            // A letter, an apostrophe and Enter (13). The filter changes the key through the
            // reference, so each round works on a copy and compares it with the original.
            for (int typed : {int('a'), int('\''), 13}) {
                int k = typed;
                s->Form_KeyPress(k);
                QCOMPARE(k, typed);
            }
        }
    }

    void nextAndClearLineEntry()
    {
        State().IsAllowMDEntryValidate = true;
        auto s = open();
        QVERIFY(s);
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s->grdPentry->SetText(1, pentry::DeptCode, QStringLiteral("MD"));
        s->txtTransCode->setEnabled(true);
        s->txtGrossAmount->setEnabled(true);
        s->txtItemCode->setEnabled(false);
        UiScript script; // no doctor's-fee refusal
        s->cmdNext->setEnabled(true);
        s->cmdNext->click();
        QVERIFY(script.Done());
        // The next line starts clean: the slip field is emptied and has the focus, while the code
        // and amount fields opened above are closed again until a slip is typed.
        QCOMPARE(s->CurrentLine, 2);
        QCOMPARE(s->txtChargeSlip->text(), QString());
        QVERIFY(!s->txtTransCode->isEnabled());
        QVERIFY(!s->txtGrossAmount->isEnabled());
        QVERIFY(!s->txtItemCode->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s->txtChargeSlip);

        // The slip field is emptied on a lump sum too, which does not go back to it.
        s->cboPaymentCode->setCurrentIndex(6);
        // The lump sum closes the slip field, so it is opened by hand. It could then take the
        // focus, and finding the focus still in the particulars shows that ClearLineEntry() did
        // not send it there.
        s->txtChargeSlip->setEnabled(true);
        s->txtChargeSlip->setText(QStringLiteral("C002"));
        s->txtParticulars->setFocus();
        s->ClearLineEntry();
        QCOMPARE(s->txtChargeSlip->text(), QString());
        QCOMPARE(QApplication::focusWidget(), s->txtParticulars);
    }

    void removingADetailLeavesTheCashFields()
    {
        auto s = open();
        QVERIFY(s);
        // Builds one line of 500 from two items of 250 each, tied to it by the same slip
        // reference. SetRows(3) counts the header row as well.
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s->SetLineText(1, slip::Amount, QStringLiteral("500"));
        s->grdPentry->SetRows(3);
        for (int r : {1, 2}) {
            s->grdPentry->SetText(r, pentry::SlipRef, QStringLiteral("CS-1"));
            s->grdPentry->SetText(r, pentry::GrossAmount, QStringLiteral("250"));
        }
        s->txtCashAmount->setText(QStringLiteral("500.00"));
        s->txtCashTendered->setText(QStringLiteral("500.00"));
        s->txtChange->setText(QStringLiteral("0.00"));
        // The button works on the grid's current row. Taking out one item of 250 leaves 500 - 250
        // = 250 for the line and the total, while the cash fields keep their 500.00 and their
        // change.
        s->grdPentry->SetRow(1);
        s->cmdRemoveDetail->click();
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("250"));
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("250.00"));
        QCOMPARE(s->txtCashAmount->text(), QStringLiteral("500.00"));
        QCOMPARE(s->txtChange->text(), QStringLiteral("0.00"));
    }

    void tenderedBelowTheCashAmount()
    {
        auto s = open();
        QVERIFY(s);
        s->txtCashAmount->setText(QStringLiteral("200.00"));
        UiScript script;
        // 150 tendered against 200 due is accepted without a box, and the change goes negative:
        // 150 - 200 = -50.00. The typed figure is brought to two decimals.
        QVERIFY(validate(*s, s->txtCashTendered, QStringLiteral("150"),
                         &PaymentEntry::txtCashTendered_Validate));
        QVERIFY(script.Done());
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("150.00"));
        QCOMPARE(s->txtChange->text(), QStringLiteral("-50.00"));
        // An empty field and a zero are refused with different messages. The same script is used
        // again: an expectation is added just before each call and they are settled together at
        // the end.
        script.ExpectBox(QStringLiteral("Invalid entry for Cash Tendered."), ui::Answer::OK);
        QVERIFY(!validate(*s, s->txtCashTendered, QString(),
                          &PaymentEntry::txtCashTendered_Validate));
        script.ExpectBox(QStringLiteral("Cash Tendered must not be Zero or less than Zero."),
                         ui::Answer::OK);
        QVERIFY(!validate(*s, s->txtCashTendered, QStringLiteral("0"),
                          &PaymentEntry::txtCashTendered_Validate));
        QVERIFY(script.Done());
    }

    // The reset keeps the change, the slip reference and the discount list, opens the
    // account number again and forgets the loyalty card.
    void resetKeepsAndClears()
    {
        auto s = open();
        QVERIFY(s);
        // Out of the number field first: leaving it takes the number typed as the counter.
        s->cboPaymentCode->setFocus();
        // A mix of what the reset must clear (payor, loyalty card), reopen (account number) and
        // leave alone (change, slip reference, an entry added to the discount list). The added
        // entry would vanish if the list were filled again.
        s->txtPatientName->setText(QStringLiteral("TEST PAYOR"));
        s->txtChange->setText(QStringLiteral("25.00"));
        s->txtAccountNum->setEnabled(false);
        s->CurrentSlipRef = QStringLiteral("CS26000201");
        s->LoyaltyCardNo = QStringLiteral("100001");
        s->cboClass->addItem(QStringLiteral("ZZ-ADDED HERE"));
        State().NextManualORNumber = QStringLiteral("7");
        UiScript script;
        // The second button, No, is the default of this question, so the case has to answer Yes to
        // get the reset at all.
        script.ExpectBox(ResetQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                         settings::ApplicationTitle(), ui::Answer::Yes);
        QTest::mouseClick(s->cmdReset, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(s->txtPatientName->text(), QString());
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("OR00007M"));
        QCOMPARE(s->txtChange->text(), QStringLiteral("25.00"));
        QVERIFY(s->txtAccountNum->isEnabled());
        QCOMPARE(s->CurrentSlipRef, QStringLiteral("CS26000201"));
        QVERIFY(items(s->cboClass).contains(QStringLiteral("ZZ-ADDED HERE")));
        QVERIFY(s->LoyaltyCardNo.isEmpty());
        QCOMPARE(s->txtCreditLimit->text(), QStringLiteral("OPEN"));
        QCOMPARE(QApplication::focusWidget(), s->cboPaymentCode);
    }

    // ---- Typed lines ----

    // A company payment's line: "HB" for the bill, "MD" for a fee of the patient picked in
    // the list (or none picked, or a pick no longer on file), anything else refused.
    void companyLineCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pick"); // 0 none, 1 the first fee, 2 a fee gone from the file
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("code"); // txtTransCode after
        // The code that is left differs by outcome: "HB" turns into "CP" and a picked fee into
        // "FP". A cancelled list empties the field, while a fee that is gone and an unknown code
        // leave the text as typed.
        QTest::newRow("HB") << "HB" << 0 << true << "CP";
        QTest::newRow("MD picked") << "MD" << 1 << true << "FP";
        QTest::newRow("MD, nothing picked") << "MD" << 0 << false << "";
        QTest::newRow("MD, fee gone") << "MD" << 2 << false << "MD";
        QTest::newRow("XX") << "xx" << 0 << false << "xx";
    }

    void companyLineCodes()
    {
        QFETCH(QString, typed);
        QFETCH(int, pick);
        QFETCH(bool, accepted);
        QFETCH(QString, code);
        auto &registry = db::ProcedureRegistry::Instance();
        const QString fees = QStringLiteral("billing..spCash_SearchProfCharges");
        // The fee the list shows first, as the program reads it again.
        db::Recordset first = fx.connection
                                      ->Execute(db::ProcedureCall(fees)
                                                        .Text(QStringLiteral("1001"))
                                                        .Text(QString())
                                                        .Text(QString())
                                                        .Text(QStringLiteral("1"))
                                                        .Text(QString()))
                                      .First();
        QVERIFY(!first.Eof());
        // Replaces the fee procedure so that its two uses disagree. The list call has "1" as its
        // fourth argument, ctx.Text(3), and returns one fee, D009; the reading of the single fee
        // returns no rows. That plays a fee deleted between being shown and being picked.
        if (pick == 2)
            registry.Register(fees, 5, [](db::ProcedureContext &ctx) {
                const bool list = ctx.Text(3) == QLatin1String("1");
                ctx.AddRecordset(db::Recordset(
                        {"DeptCode", "ItemCode", "Description", "GrossAmount"},
                        list ? QList<QVariantList> {{QStringLiteral("MD"), QStringLiteral("D009"),
                                                     QStringLiteral("DR. GONE"), 100}}
                             : QList<QVariantList> {}));
            });
        auto s = open(QStringLiteral("COMPANY PAYMENT"));
        QVERIFY(s);
        // Goes away and back, so that the company payment is applied and not just shown. This
        // closes txtTransCode, which is why it is opened by hand below.
        s->cboPaymentCode->setCurrentIndex(4);
        s->cboPaymentCode->setCurrentIndex(5);
        // The trailing blank is there to show that the slip text reaches the line unchanged: the
        // reference is later expected to be "1001 " as well.
        s->txtChargeSlip->setText(QStringLiteral("1001 "));
        s->txtTransCode->setEnabled(true);
        UiScript script;
        // For "MD" the fee list opens while the field is being left. The script presses Select for
        // both picks, the good one and the vanished one, and Cancel for none.
        if (typed == QLatin1String("MD"))
            script.ExpectDialog(QStringLiteral("frmAssess"), [pick](QWidget *d) {
                ui::testing::Press(
                        d, pick ? QStringLiteral("cmdSelect") : QStringLiteral("cmdCancel"));
            });
        if (typed == QLatin1String("xx"))
            script.ExpectBox(QStringLiteral("Please type HB for Hospital Bill or MD for "
                                            "Professional Fee."),
                             ui::Critical, settings::ApplicationTitle(), ui::Answer::OK);
        s->txtTransCode->setFocus();
        const bool left = TypeAndLeave(s->txtTransCode, typed);
        // Registers the server's own procedures again. It comes before the checks because a
        // failing check returns at once and would leave the replaced fee procedure in place for
        // the rows that follow.
        server::RegisterProcedures(registry);
        QVERIFY(script.Done());
        // After the fee list the focus comes back to the window first.
        if (typed == QLatin1String("MD") && !accepted)
            QTRY_COMPARE(QApplication::focusWidget(), s->txtTransCode);
        else
            QCOMPARE(left, accepted);
        QCOMPARE(s->txtTransCode->text(), code);
        if (typed == QLatin1String("HB")) {
            // A hospital bill has no item: the item code is closed and the cursor goes straight to
            // the amount. The case ends here, since no fee is loaded.
            QVERIFY(!s->txtItemCode->isEnabled());
            QVERIFY(s->txtGrossAmount->isEnabled());
            QCOMPARE(QApplication::focusWidget(), s->txtGrossAmount);
            QCOMPARE(s->LineText(1, slip::Description), QString());
            return;
        }
        if (!accepted) {
            // Nothing of a fee reaches the line.
            QCOMPARE(s->LineText(1, slip::ItemID), QString());
            QCOMPARE(s->LineText(1, slip::Amount), QString());
            QTRY_COMPARE(QApplication::focusWidget(), s->txtTransCode);
            return;
        }
        // The expected text is made from the row read before the screen opened, through Currency
        // and DisplayText, so the comparison does not depend on how the database stores the
        // number.
        const QString gross = db::DisplayText(
                db::Currency::FromVariant(first.Fields(QStringLiteral("GrossAmount")).Value()));
        // The picked fee fills the line in full: the reference from the slip field, the item,
        // description, department and amount from the fee's row, and fixed values for the account
        // code and the two marks. A fee has no discount, so net equals gross.
        QCOMPARE(s->LineText(1, slip::Reference), QStringLiteral("1001 "));
        QCOMPARE(s->LineText(1, slip::Code), QStringLiteral("FP"));
        QCOMPARE(s->LineText(1, slip::Description), first.Text(QStringLiteral("Description")));
        QCOMPARE(s->LineText(1, slip::ItemID), first.Text(QStringLiteral("ItemCode")));
        QCOMPARE(s->LineText(1, slip::Amount), gross);
        QCOMPARE(s->LineText(1, slip::DiscAmount), QStringLiteral("0.00"));
        QCOMPARE(s->LineText(1, slip::SourceID), first.Text(QStringLiteral("DeptCode")));
        QCOMPARE(s->LineText(1, slip::AccountCode), QStringLiteral("8"));
        QCOMPARE(s->LineText(1, slip::FeeTaxMark), QStringLiteral("Y"));
        QCOMPARE(s->LineText(1, slip::FeeMark2), QStringLiteral("Y"));
        QCOMPARE(s->RevenueAccountCode, QStringLiteral("P"));
        QCOMPARE(s->txtGrossAmount->text(), gross);
        QCOMPARE(s->txtNetAmount->text(), gross);
        QCOMPARE(s->txtItemCode->text(), first.Text(QStringLiteral("ItemCode")));
        // The item comes from the pick and cannot be typed over, while the withholding field is
        // open for a fee.
        QVERIFY(!s->txtItemCode->isEnabled());
        QVERIFY(s->txtWTax->isEnabled());
        // Not recomputed: the total waits for the amount.
        QCOMPARE(s->txtTotalAmount->text(), QString());
    }

    // A typed revenue carries its patient loyalty flag only while loyalty cards are on.
    void revenueLoyaltyFlag_data()
    {
        QTest::addColumn<bool>("loyalty");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("flag");
        // The flag column counts while cards are on: LB gives "Y", AJ an empty text. With cards
        // off the test expects the line's earlier value instead, so the empty flag in the third
        // row is not compared.
        QTest::newRow("laboratory, cards on") << true << "LB"
                                              << "Y";
        QTest::newRow("billing adjustment, cards on") << true << "AJ"
                                                      << "";
        QTest::newRow("laboratory, cards off") << false << "LB"
                                               << "";
    }

    void revenueLoyaltyFlag()
    {
        QFETCH(bool, loyalty);
        QFETCH(QString, revenue);
        QFETCH(QString, flag);
        State().IsLoyaltyCard = loyalty;
        auto s = open();
        QVERIFY(s);
        s->txtChargeSlip->setText(QStringLiteral("CS-1"));
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        // The marker tells overwritten from left alone: an empty result would mean the flag was
        // written, "old" that it was not touched.
        s->SetLineText(1, slip::PxLoyaltyFlag, QStringLiteral("old"));
        s->txtGrossAmount->setText(QStringLiteral("100.00"));
        s->txtTransCode->setEnabled(true);
        QVERIFY(TypeAndLeave(s->txtTransCode, revenue));
        QCOMPARE(s->LineText(1, slip::Code), revenue);
        QCOMPARE(s->LineText(1, slip::PxLoyaltyFlag), loyalty ? flag : QStringLiteral("old"));
        // Reads the same cell by its column number, which ties PxLoyaltyFlag to column 27 of the
        // grid.
        QCOMPARE(s->grdSlips->GetText(1, 27), s->LineText(1, slip::PxLoyaltyFlag));
    }

    // At BEXUT the amount of a hospital bill may not pass the bill; the in-patient bill check
    // of the cash screen does not run here.
    void itemAmountAgainstTheBill_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<bool>("refused");
        // Two conditions have to meet, the client and a slip text of exactly "HB". "HB1" begins
        // the same way and is let through, and so is "HB" at another client.
        QTest::newRow("BEXUT, in-patient bill") << "BEXUT" << 3 << "HB" << true;
        QTest::newRow("BEXUT, company payment") << "BEXUT" << 5 << "HB" << true;
        QTest::newRow("BEXUT, another slip") << "BEXUT" << 3 << "HB1" << false;
        QTest::newRow("another client") << "DEMO" << 3 << "HB" << false;
    }

    void itemAmountAgainstTheBill()
    {
        QFETCH(QString, client);
        QFETCH(int, index);
        QFETCH(QString, slipText);
        QFETCH(bool, refused);
        State().ClientName = client;
        auto s = open();
        QVERIFY(s);
        s->cboPaymentCode->setCurrentIndex(index);
        s->txtChargeSlip->setText(slipText);
        s->SetLineText(1, slip::Reference, slipText);
        // The bill is 5,000.00 and the amount typed below is 6000, so the limit is passed in each
        // row and the client and slip alone decide whether that matters.
        s->txtTotalHospbill->setText(QStringLiteral("5,000.00"));
        s->txtGrossAmount->setEnabled(true);
        UiScript script;
        if (refused)
            script.ExpectBox(QStringLiteral("AMOUNT entered is greater than TOTAL HOSPITAL BILL."),
                             ui::Critical, QStringLiteral("Warning!"), ui::Answer::OK);
        QCOMPARE(TypeAndLeave(s->txtGrossAmount, QStringLiteral("6000")), !refused);
        QVERIFY(script.Done());
        // The amount is written to the line before the check, so it stands there even when the
        // field is refused. The total, though, is recomputed once the amount has been accepted.
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("6000"));
        if (!refused)
            QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("6,000.00"));
    }

    // ---- Discounts ----

    // The percent is a whole number, halves to even; above 100 refused and cleared; no
    // lower bound; a typed line's discount is its amount times the percent, to the cent.
    void percentOfATypedLine_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // information box, or none
        QTest::addColumn<QString>("percent"); // column 7 after
        QTest::addColumn<QString>("discount"); // column 8 after
        QTest::addColumn<QString>("net");
        const QString invalid = QStringLiteral("Invalid entry.");
        const QString over = QStringLiteral("Discount must not be greater than 100 percent.");
        // 12.5 lies halfway and goes to the even 12, so the discount is 1,000.00 x 12 % = 120.00
        // and the net 880.00. The next row goes up instead: 13.5 becomes 14, giving 140.00 and
        // 860.00.
        QTest::newRow("12.5") << "1,000.00"
                              << "12.5"
                              << ""
                              << "12"
                              << "120.00"
                              << "880.00";
        QTest::newRow("13.5") << "1,000.00"
                              << "13.5"
                              << ""
                              << "14"
                              << "140.00"
                              << "860.00";
        QTest::newRow("100") << "1,000.00"
                             << "100"
                             << ""
                             << "100"
                             << "1,000.00"
                             << "0.00";
        // The limit itself is allowed, as the row for 100 shows with a net of 0.00; 101 is the
        // first whole number above it. The percent is cleared and the discount is set to 0.00.
        QTest::newRow("101") << "1,000.00"
                             << "101" << over << ""
                             << "0.00"
                             << ""; // refused: not recomputed
        // A negative percent works as a surcharge: 1,000.00 x -5 % = -50.00, and taking that off
        // gives a net of 1,050.00.
        QTest::newRow("-5") << "1,000.00"
                            << "-5"
                            << ""
                            << "-5"
                            << "-50.00"
                            << "1,050.00";
        QTest::newRow("x") << "1,000.00"
                           << "x" << invalid << "x"
                           << ""
                           << "";
        // The cents round to even too: 12.50 x 1 % = 0.125 becomes 0.12, not 0.13, and the net is
        // 12.50 - 0.12 = 12.38.
        QTest::newRow("1 percent of 12.50") << "12.50"
                                            << "1"
                                            << ""
                                            << "1"
                                            << "0.12"
                                            << "12.38";
    }

    void percentOfATypedLine()
    {
        QFETCH(QString, amount);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, percent);
        QFETCH(QString, discount);
        QFETCH(QString, net);
        auto s = open();
        QVERIFY(s);
        // The line gets no Marker, so it counts as typed and the discount is taken from its
        // amount; there are no detail rows to work through.
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s->SetLineText(1, slip::Amount, amount);
        s->txtPercent->setEnabled(true);
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        QCOMPARE(TypeAndLeave(s->txtPercent, typed), message.isEmpty());
        QVERIFY(script.Done());
        QCOMPARE(s->LineText(1, slip::Percent), percent);
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->LineText(1, slip::Net), net);
        if (message.isEmpty()) {
            QCOMPARE(s->txtPercent->text(), percent);
            QCOMPARE(s->txtTotalDiscount->text(), discount);
        } else if (message == QLatin1String("Discount must not be greater than 100 percent.")) {
            QCOMPARE(s->txtPercent->text(), QString());
            QCOMPARE(s->txtTotalDiscount->text(), QString());
        }
    }

    // A loaded slip's items: a doctor's fee none, the others the percent of their gross (a
    // senior discount their own value); a pharmacy slip as assessed, by the line's own slip.
    void discountOfALoadedSlip_data()
    {
        QTest::addColumn<QString>("slipRef");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("items"); // column 8 of the three items after
        QTest::addColumn<QString>("discount");
        // At 10 percent, 250.00 gives 25.00 and 333.33 gives 33.33, together 58.33. The doctor's
        // fee of 1,000.00 adds nothing.
        QTest::newRow("percent") << "CS-9"
                                 << "" << QStringList {"0.00", "25.00", "33.33"} << "58.33";
        // The senior code takes each item's DiscountValue and ignores the percent: 12.345 becomes
        // 12.34, half to even, and 5 becomes 5.00, together 17.34. The fee's own value of 9 is
        // passed over.
        QTest::newRow("senior") << "CS-9"
                                << "CF" << QStringList {"0.00", "12.34", "5.00"} << "17.34";
        // The percent of 10 plays no part here. LB001 takes the 7.5 from the assessment row
        // inserted below; XR001 has no such row and gets 0.00.
        QTest::newRow("pharmacy slip") << "PH-T1"
                                       << "" << QStringList {"0.00", "7.50", "0.00"} << "7.50";
    }

    void discountOfALoadedSlip()
    {
        QFETCH(QString, slipRef);
        QFETCH(QString, code);
        QFETCH(QStringList, items);
        QFETCH(QString, discount);
        // The assessment that the pharmacy row looks up by slip and item. It is inserted for all
        // three rows and deleted again below, so none of them finds one left by another.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, ItemID, Discount) "
                               "VALUES ('PH-T1', 'LB001', 7.5)"));
        auto s = open();
        QVERIFY(s);
        // The slip field names another slip (it writes the line's reference, which the
        // line then gets back): the line's own counts.
        s->txtChargeSlip->setText(QStringLiteral("CS-OTHER"));
        // The asterisk makes this a loaded line, whose discount is worked out item by item from
        // the detail grid. classificationDiscount empties it later to get the treatment of a typed
        // line.
        s->SetLineText(1, slip::Marker, QStringLiteral("*"));
        s->SetLineText(1, slip::Reference, slipRef);
        s->SetLineText(1, slip::Percent, QStringLiteral("10"));
        FlexGrid *d = s->grdPentry;
        d->SetRows(4);
        const QStringList depts {"MD", "LB", "XR"}, codes {"D001", "LB001", "XR001"},
                gross {"1,000.00", "250.00", "333.33"}, values {"9", "12.345", "5"};
        for (int r = 1; r <= 3; ++r) {
            d->SetText(r, pentry::SlipRef, slipRef);
            d->SetText(r, pentry::DeptCode, depts[r - 1]);
            d->SetText(r, pentry::ItemCode, codes[r - 1]);
            d->SetText(r, pentry::GrossAmount, gross[r - 1]);
            d->SetText(r, pentry::DiscountValue, values[r - 1]);
        }
        // The total is kept in a local so that the assessment row can be deleted before the first
        // comparison, which would return on failure and leave the row in the database.
        const db::Currency total = s->ComputeLineDiscount(code, 1);
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashAssessment WHERE RefNum = 'PH-T1'"));
        QCOMPARE(total.Display(), discount);
        QCOMPARE((QStringList {d->GetText(1, pentry::DiscountAmount),
                               d->GetText(2, pentry::DiscountAmount),
                               d->GetText(3, pentry::DiscountAmount)}),
                 items);
    }

    // A classification type needs no pharmacy payor here: supplies and procedures take
    // their rates; a typed line the percent. Picking it keeps the type with the line.
    void classificationDiscount()
    {
        auto s = open();
        QVERIFY(s);
        s->SetLineText(1, slip::Marker, QStringLiteral("*"));
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-9"));
        s->SetLineText(1, slip::Amount, QStringLiteral("1,500.00"));
        FlexGrid *d = s->grdPentry;
        d->SetRows(4);
        // One item per case: a supply with a location, a procedure marked "Y" and a doctor's fee.
        // The fee is marked "Y" as well, to show that the department comes first and it still gets
        // no discount.
        const QStringList depts {"CS", "LB", "MD"}, locations {"21", "", ""},
                procedures {"N", "Y", "Y"}, gross {"200.00", "300.00", "1,000.00"};
        for (int r = 1; r <= 3; ++r) {
            d->SetText(r, pentry::SlipRef, QStringLiteral("CS-9"));
            d->SetText(r, pentry::DeptCode, depts[r - 1]);
            d->SetText(r, pentry::LocationID, locations[r - 1]);
            d->SetText(r, pentry::QFSProc, procedures[r - 1]);
            d->SetText(r, pentry::GrossAmount, gross[r - 1]);
        }
        s->cboClass->setEnabled(true);
        // The change of selection runs the handler, which stores the type and computes the
        // discount. findText() looks for the whole text here, and the code kept in DiscCode is its
        // first two letters.
        s->cboClass->setCurrentIndex(s->cboClass->findText(QStringLiteral("SD-STAFF DISCOUNT")));
        QCOMPARE(s->LineText(1, slip::DiscCode), QStringLiteral("SD"));
        QCOMPARE(s->LineText(1, slip::MSS), QStringLiteral("SD-STAFF DISCOUNT"));
        // The supply gets 5 percent, 200.00 to 10.00, and the procedure 10 percent, 300.00 to
        // 30.00. Together that is 40.00, and the line's net is 1,500.00 - 40.00 = 1,460.00.
        QCOMPARE(d->GetText(1, pentry::DiscountAmount), QStringLiteral("10.00"));
        QCOMPARE(d->GetText(2, pentry::DiscountAmount), QStringLiteral("30.00"));
        QCOMPARE(d->GetText(3, pentry::DiscountAmount), QStringLiteral("0.00"));
        QCOMPARE(s->LineText(1, slip::DiscAmount), QStringLiteral("40.00"));
        QCOMPARE(s->txtTotalDiscount->text(), QStringLiteral("40.00"));
        QCOMPARE(s->LineText(1, slip::Net), QStringLiteral("1,460.00"));

        // A typed line: the percent of its amount.
        s->SetLineText(1, slip::Marker, QString());
        // Without the marker the detail rows no longer count, although they are still in the grid:
        // 1,500.00 x 10 % = 150.00 and not the 40.00 from before.
        s->SetLineText(1, slip::Percent, QStringLiteral("10"));
        QCOMPARE(s->ComputeMSSDiscount(QStringLiteral("SD-STAFF DISCOUNT"), 1).Display(),
                 QStringLiteral("150.00"));
    }

    // The pick by text takes the entry equal to the whole text, letter case as written; Enter
    // opens the percent and the discount for a type only.
    void discountTypeByItsWholeText()
    {
        auto s = open();
        QVERIFY(s);
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s->cboClass->setEnabled(true);
        s->SelectDiscountType(QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        QCOMPARE(s->cboClass->currentText(), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        QCOMPARE(s->LineText(1, slip::MSS), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        // One text is just the code and the other has the wrong letter case. Neither equals an
        // entry, so the selection made before has to stay and is not cleared.
        for (const char *other : {"SD", "sd-staff discount"}) {
            s->SelectDiscountType(QString::fromLatin1(other));
            QCOMPARE(s->cboClass->currentText(), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        }
        s->cboClass->setFocus();
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        QVERIFY(s->txtPercent->isEnabled() && s->txtTotalDiscount->isEnabled());
        QCOMPARE(s->txtPercent->text(), QString()); // no senior's 20 here
        // The first entry is no discount type, so Enter on it closes the two fields that Enter on
        // the senior discount has just opened.
        s->cboClass->setCurrentIndex(0);
        s->cboClass->setFocus();
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        QVERIFY(!s->txtPercent->isEnabled() && !s->txtTotalDiscount->isEnabled());
    }
};

// Supplies main() with the application object that widgets need. The class is declared in this
// source file, so the moc output for its Q_OBJECT has to be included after it.
QTEST_MAIN(tst_frmmanualorentry)
#include "tst_frmmanualorentry.moc"
