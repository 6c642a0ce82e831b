// Slips on the manual receipt screen where it reads them its own way: the charge-slip field's
// bill codes, doctors' fees and cash texts, the plain assessment with its pharmacy discount
// and package, the loaded line, and a receipt of an assessment and a charge slip saved and
// then refused as paid. The cases it shares with the other screens run in tst_slips and
// tst_sliplines over it.
#include "controls/FlexGrid.h"
#include "entry/frmManualOREntry.h"
#include "lookups/frmLoyaltyCardRedeem.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString Screen = QStringLiteral("frmManualOREntry");
// The charge-slip field asks this when it can't find the typed number. The test that expects it
// answers No, and the entry is then refused with the text left in the field.
const QString ManualQuestion = QStringLiteral(
        "Charge Slip not found on computer records. Is this a manual charge slip?");
// The assessment and the charge slip have different refusal texts, so the expected box also shows
// which kind of slip the screen recognised.
const QString PaidAssessment
        = QStringLiteral("This slip is already marked as paid. Please type another slip.");
const QString PaidChargeSlip = QStringLiteral(
        "This charge slip is already marked as paid. Please type another slip.");

// Builds the payee question word for word, since the script matches on the text. From is the payor
// on the screen and to is the slip's payee: "ANA" and "REYES, ANA" give "Change Payee Name from
// [ANA] to [REYES, ANA]?".
QString changePayee(const QString &from, const QString &to)
{
    return QStringLiteral("Change Payee Name from [") + from + QStringLiteral("] to [") + to
            + QStringLiteral("]?");
}

} // namespace

// The fixture and the inserted assessments are shared by the whole run, while each test opens its
// own screen and drops it on return. The last test marks two slips as paid, so a test placed after
// it can't load them as unpaid ones.
class tst_manualslips : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The manual screen shown and active on the payment code (its first letters), its click
    // run.
    static std::unique_ptr<PaymentEntry> open(const QString &code = QStringLiteral("CA"))
    {
        // The screen opens on cash already, so a code is selected just when it differs from "CA".
        // If opening fails the result is null, which is why callers check it before using the
        // screen.
        auto s = OpenEntryScreenOn(Screen, QStringLiteral("CASH TRANS"));
        if (s && code != QLatin1String("CA"))
            SelectPaymentCode(*s, code);
        return s;
    }

    // Calls the field's handler directly instead of moving the focus, so its result can be
    // compared. setText alone doesn't run the handler.
    static bool enter(PaymentEntry &s, const QString &text)
    {
        s.txtChargeSlip->setText(text);
        return s.EnterChargeSlip();
    }

    // Adds one item row; calling it again with the same number makes a slip of several items. Each
    // row has quantity 1 and amount 100, so two rows make a slip of 200.00.
    void addAssessmentRow(const QString &ref, const QString &revenue, const QString &description,
                          const QString &discountName = QString(), double discountType = 0,
                          const QString &package = QString(),
                          const QString &creditTrans = QString(),
                          const QString &originalSlip = QString())
    {
        // The eight placeholders are filled by position, so the value list must keep the order of
        // the question marks. Checker, card, hospital number and assessing user are given real
        // values on purpose: plainAssessment checks which of them the screen leaves alone, and
        // empty columns would prove nothing.
        fx.Exec(QStringLiteral(
                        "INSERT INTO Billing..tbCashAssessment (RefNum, Name, IDNum, RevenueID, "
                        "ItemID, Description, Quantity, Amount, DiscountName, DiscountType, "
                        "PackageCode, PackageAmount, CreditTrans, OriginalSlip, CheckerID, "
                        "CardNum, Hospnum, AssessID, AssessUserID, WithLoyaltyPoints) VALUES (?, "
                        "'REYES, ANA', '1001', ?, 'X1', ?, 1, 100, ?, ?, ?, 1000, ?, ?, 'CHK', "
                        "'CARD', '100009', 'A9', '0101', 'Y')"),
                {ref, revenue, description, discountName, discountType, package, creditTrans,
                 originalSlip});
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = 'OR00001M'"));
        // Two pharmacy rows under one discount: 20 percent of 2 x 100.00 is the 40.00 that
        // plainAssessment expects on the line.
        addAssessmentRow(QStringLiteral("MS-SD1"), QStringLiteral("PH"), QStringLiteral("TABS"),
                         QStringLiteral("SD-STAFF DISCOUNT"), 20);
        addAssessmentRow(QStringLiteral("MS-SD1"), QStringLiteral("PH"), QStringLiteral("CAPS"),
                         QStringLiteral("SD-STAFF DISCOUNT"), 20);
        // The pharmacy row goes in first and the laboratory row last. The expected result depends
        // on that order, because the last row decides the discount.
        addAssessmentRow(QStringLiteral("MS-SD2"), QStringLiteral("PH"), QStringLiteral("TABS"),
                         QStringLiteral("SD-STAFF DISCOUNT"), 20);
        addAssessmentRow(QStringLiteral("MS-SD2"), QStringLiteral("LB"), QStringLiteral("CBC"));
        addAssessmentRow(QStringLiteral("MS-PK1"), QStringLiteral("LB"), QStringLiteral("PACKAGE"),
                         QString(), 0, QStringLiteral("PK1"));
        // The credit row names an original slip, and the line's description is expected to show
        // LB0001 in place of the row's own number.
        addAssessmentRow(QStringLiteral("MS-CR1"), QStringLiteral("LB"), QStringLiteral("RETURN"),
                         QString(), 0, QString(), QStringLiteral("Y"), QStringLiteral("LB0001"));
    }

    // Qt Test runs this before each data row as well as before each plain test, so a flag such as
    // IsLoyaltyCard set by one row doesn't reach the next.
    void init()
    {
        SignInForReceipts(fx);
        RuntimeState &st = State();
        // Number 5 with suffix M is the receipt OR00005M that the save test types, and OR00006M is
        // what the screen must offer afterwards. Change these together.
        st.NextManualORNumber = QStringLiteral("5");
        st.ManualSuffix = QStringLiteral("M");
        st.DirectPrint = true;
        UseSearchComponents(fx.connection);
        ScreenRegistry::Instance().Clear();
    }

    // Runs after each data row, also when a check has failed. The test's local screen is already
    // destroyed by then, so the state isn't reset under an open screen.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The charge-slip field ----

    // In- and out-patient bills take "HB" (a longer "HB..." builds the line but is refused)
    // and nothing else; the bill's amount is left to type.
    void billCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("billLine");
        QTest::newRow("IN: HB") << "IN"
                                << "HB" << true << true;
        // HB1 shows why result and billLine are separate columns: the line is written as for HB,
        // but the entry still returns false.
        QTest::newRow("IN: HB1") << "IN"
                                 << "HB1" << false << true;
        QTest::newRow("OP: HB") << "OP"
                                << "HB" << true << true;
        // This number belongs to an assessment that the cash receipt in the last test loads, so
        // the refusal here comes from the payment code and not from an unknown slip.
        QTest::newRow("OP: a slip number") << "OP"
                                           << "LB26000101" << false << false;
    }

    void billCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, slipText);
        QFETCH(bool, result);
        QFETCH(bool, billLine);
        auto s = open(code);
        QVERIFY(s);
        s->txtIDNum->setText(QStringLiteral("1001"));
        // Opened beforehand so that finding it closed later proves the bill line closed it. The
        // amount is emptied for the same reason: it must still be empty afterwards.
        s->txtTransCode->setEnabled(true);
        s->txtGrossAmount->clear();
        UiScript script; // nothing is asked
        QCOMPARE(enter(*s, slipText), result);
        QVERIFY(script.Done());
        QCOMPARE(script.Shown().size(), 0);
        // The trailing space belongs to the expected text; the comparison is exact.
        QCOMPARE(s->txtParticulars->text(),
                 billLine ? QStringLiteral("HOSPITAL BILL ") : QString());
        QCOMPARE(s->LineText(1, slip::Code), billLine ? QStringLiteral("PY") : QString());
        // The reference is written even when the entry is refused, so a filled reference doesn't
        // mean that a line was accepted. The code column tells the two apart.
        QCOMPARE(s->LineText(1, slip::Reference), slipText);
        if (!billLine)
            return;
        QCOMPARE(s->txtAccountCode->text(), QStringLiteral("2"));
        QCOMPARE(s->txtTransCode->text(), QStringLiteral("PY"));
        QVERIFY(!s->txtTransCode->isEnabled());
        QVERIFY(s->txtGrossAmount->isEnabled());
        QCOMPARE(s->txtGrossAmount->text(), QString());
        // Compared at once, without waiting for events: the focus must have moved by the time the
        // handler returns. This holds for the refused HB1 too.
        QCOMPARE(QApplication::focusWidget(), s->txtParticulars);
    }

    // "MD" on a bill: a fee of the patient picked from the fee list, then the question of
    // the tax withheld; no fee dialog, no doctor's share. Nothing picked: back to the field.
    void doctorsFee_data()
    {
        // An answer of -1 means the tax question isn't reached, because no fee was picked.
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("mark");
        QTest::newRow("tax withheld") << true << int(ui::Answer::Yes) << "Y";
        QTest::newRow("tax not withheld") << true << int(ui::Answer::No) << "N";
        QTest::newRow("nothing picked") << false << -1 << "";
    }

    void doctorsFee()
    {
        QFETCH(bool, picked);
        QFETCH(int, answer);
        QFETCH(QString, mark);
        State().Share2 = 10; // the share question stays away all the same
        // Reads the patient's fees through the procedure and takes the first row as the expected
        // one, so the test follows the data instead of fixed fee codes. Without a fee for patient
        // 1001 it stops at the Eof check.
        db::Recordset first
                = fx.connection
                          ->Execute(db::ProcedureCall(
                                            QStringLiteral("billing..spCash_SearchProfCharges"))
                                            .Text(QStringLiteral("1001"))
                                            .Text(QString())
                                            .Text(QString())
                                            .Text(QStringLiteral("1"))
                                            .Text(QString()))
                          .First();
        QVERIFY(!first.Eof());
        const QString dept = first.Text(QStringLiteral("DeptCode"));
        const QString item = first.Text(QStringLiteral("ItemCode"));
        auto s = open(QStringLiteral("IN"));
        QVERIFY(s);
        // The blanks around the number are deliberate: the fee found must be the same as the one
        // read above for plain 1001.
        s->txtIDNum->setText(QStringLiteral(" 1001 "));
        s->txtTransCode->setEnabled(true);
        // Starts as the opposite of the expected outcome, false before Yes and true before No, so
        // the later check can't pass on a value that was there already.
        s->IsFeeTaxWithheld = answer != int(ui::Answer::Yes);
        UiScript script;
        // The dialog runs inside the call to enter, which returns after it closes, so its handling
        // has to be scripted first.
        script.ExpectDialog(QStringLiteral("frmAssess"), [picked](QWidget *d) {
            ui::testing::Press(d, picked ? QStringLiteral("cmdSelect")
                                         : QStringLiteral("cmdCancel"));
        });
        if (picked)
            script.ExpectBox(QStringLiteral("Tax already withheld??"), ui::YesNo | ui::Question,
                             QStringLiteral("Verification"), ui::Answer(answer));
        // The entry returns true even when the list is cancelled; what differs is the empty line
        // and the focus going back to the field.
        QVERIFY(enter(*s, QStringLiteral("MD")));
        QVERIFY(script.Done());
        QVERIFY(!s->txtTransCode->isEnabled());
        if (!picked) {
            QCOMPARE(s->LineText(1, slip::ItemID), QString());
            QTRY_COMPARE(QApplication::focusWidget(), s->txtChargeSlip);
            return;
        }
        // The database value goes through the same currency type and display form as the screen,
        // so the comparison is of text with equal decimals.
        const QString gross = db::DisplayText(
                db::Currency::FromVariant(first.Fields(QStringLiteral("GrossAmount")).Value()));
        // The typed "MD" is replaced by the fee's department and item codes joined together, and
        // the same text becomes the line's reference.
        QCOMPARE(s->txtChargeSlip->text(), dept + item);
        QCOMPARE(s->LineText(1, slip::Reference), dept + item);
        QCOMPARE(s->LineText(1, slip::Code), QStringLiteral("FP"));
        QCOMPARE(s->LineText(1, slip::Description), first.Text(QStringLiteral("Description")));
        QCOMPARE(s->LineText(1, slip::ItemID), item);
        QCOMPARE(s->LineText(1, slip::SourceID), dept);
        QCOMPARE(s->LineText(1, slip::Amount), gross);
        QCOMPARE(s->LineText(1, slip::DiscAmount), QStringLiteral("0.00"));
        QCOMPARE(s->LineText(1, slip::AccountCode), QStringLiteral("8"));
        QCOMPARE(s->LineText(1, slip::FeeTaxMark), mark);
        QCOMPARE(s->LineText(1, slip::FeeMark2), QStringLiteral("N"));
        // One answer shows in three places: Yes gives the mark Y, sets the flag and opens the
        // withholding tax field; No gives N, clears the flag and closes it.
        QCOMPARE(s->IsFeeTaxWithheld, mark == QLatin1String("Y"));
        QCOMPARE(s->txtWTax->isEnabled(), mark == QLatin1String("Y"));
        QCOMPARE(s->txtGrossAmount->text(), gross);
        QCOMPARE(s->txtItemCode->text(), item);
        // The item is fixed by the picked fee, while the amount may still be changed.
        QVERIFY(!s->txtItemCode->isEnabled());
        QVERIFY(s->txtGrossAmount->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), s->txtParticulars);
    }

    // A cash line's texts: "." a line without a slip, the payor's slip not loaded again,
    // "DL"/"VR" with loyalty cards a redemption whatever the lines' discounts, without them
    // a slip number.
    void cashTexts_data()
    {
        QTest::addColumn<QString>("slipText");
        QTest::addColumn<bool>("loyalty");
        QTest::addColumn<int>("points"); // redeemed, -1 no dialog, 0 rejected
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("card"); // column 30 after
        // The dot comes back as ".1", both in the field and as the line's reference.
        QTest::newRow(".") << "." << false << -1 << true << ".1"
                           << "";
        // SANTOS counts as the payor's slip because the test sets TypedPayorName to the same text.
        QTest::newRow("the payor's slip") << "SANTOS" << false << -1 << true << "SANTOS"
                                          << "";
        // Without loyalty cards VR is looked up like a slip number, isn't found and leads to the
        // manual slip question, which the test answers No.
        QTest::newRow("VR, no loyalty cards") << "VR" << false << -1 << false << "VR"
                                              << "";
        // The dialog returns card D001 here as well, yet the line's card column stays empty; in
        // the DL row below it is filled.
        QTest::newRow("VR") << "VR" << true << 200 << true << "VR"
                            << "";
        QTest::newRow("DL for 1,500") << "DL" << true << 1500 << true << "DL"
                                      << "D001";
        QTest::newRow("rejected") << "DL" << true << 0 << false << ""
                                  << "";
    }

    void cashTexts()
    {
        QFETCH(QString, slipText);
        QFETCH(bool, loyalty);
        QFETCH(int, points);
        QFETCH(bool, result);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, card);
        State().IsLoyaltyCard = loyalty;
        auto s = open();
        QVERIFY(s);
        s->TypedPayorName = QStringLiteral("SANTOS");
        // An old card number is set first so that a rejected redemption can be seen to clear it.
        s->LoyaltyCardNo = QStringLiteral("OLD");
        // A line with a discount: no bar to a redemption here.
        s->grdSlips->SetRows(3);
        s->SetLineText(2, slip::Reference, QStringLiteral("CS-1"));
        s->SetLineText(2, slip::DiscAmount, QStringLiteral("5.00"));
        // Both fields start closed, so the check after "." proves that the entry opened them.
        s->txtTransCode->setEnabled(false);
        s->txtItemCode->setEnabled(false);
        UiScript script;
        // Zero points still expects the dialog, which is then rejected; -1 means that no dialog
        // may appear.
        if (points >= 0)
            script.ExpectDialog(QStringLiteral("frmLoyaltyCardRedeem"), [points](QWidget *d) {
                // The cast relies on the dialog name expected above. The result fields are set
                // directly and must be filled before accept or reject, since the screen reads them
                // once the dialog has closed.
                auto *dialog = static_cast<frmLoyaltyCardRedeem *>(d);
                dialog->Accepted = points > 0;
                dialog->CardNo = points > 0 ? QStringLiteral("D001") : QString();
                dialog->Amount = db::Currency::FromWhole(points);
                points > 0 ? dialog->accept() : dialog->reject();
            });
        if (slipText == QLatin1String("VR") && !loyalty)
            script.ExpectBox(ManualQuestion, ui::Answer::No);
        QCOMPARE(enter(*s, slipText), result);
        QVERIFY(script.Done());
        QCOMPARE(s->txtChargeSlip->text(), fieldAfter);
        QCOMPARE(s->LineText(1, slip::LoyaltyCardNo), card);
        // Reads the same cell by its plain number, which ties the named column to position 30.
        // Moving the column breaks this check even if the name still works.
        QCOMPARE(s->grdSlips->GetText(1, 30), card);
        if (slipText == QLatin1String(".")) {
            QCOMPARE(s->LineText(1, slip::Reference), QStringLiteral(".1"));
            QVERIFY(s->txtTransCode->isEnabled() && s->txtItemCode->isEnabled());
        }
        if (points == 0) {
            QVERIFY(s->LoyaltyCardNo.isEmpty());
            QTRY_COMPARE(QApplication::focusWidget(), s->txtChargeSlip);
        }
        if (points == 1500) {
            // A redemption lowers the total, so 1500 points become the amount -1500. The
            // particulars show the number with a thousands separator, the amount field without
            // one.
            QCOMPARE(s->txtParticulars->text(), QStringLiteral("REDEEMED POINTS (DL): 1,500"));
            QCOMPARE(s->txtGrossAmount->text(), QStringLiteral("-1500"));
            QCOMPARE(s->txtTransCode->text(), QStringLiteral("DL"));
        }
        if (slipText == QLatin1String("SANTOS"))
            QCOMPARE(s->LineText(1, slip::Marker), QString());
    }

    // ---- The assessment and its line ----

    // Items and header only, described by the first row, the number as typed; the slip's
    // discount from the pharmacy rows, the last row deciding; a package closes the
    // discount only with loyalty cards.
    void plainAssessment_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("loyalty");
        QTest::addColumn<QString>("description"); // the line's
        QTest::addColumn<QString>("discountCode");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("discountOpen");
        QTest::newRow("pharmacy rows") << "MS-SD1" << false << "TABS MS-SD1"
                                       << "SD"
                                       << "20" << true;
        // The two rules pull apart here: the description comes from the first row, TABS, while the
        // last row is not pharmacy and leaves no discount code and 0 percent.
        QTest::newRow("a last row not pharmacy") << "MS-SD2" << false << "TABS MS-SD2"
                                                 << ""
                                                 << "0" << true;
        // This row and the next load the same slip and differ in the loyalty flag alone, so the
        // flag must be what closes the discount.
        QTest::newRow("package, loyalty") << "MS-PK1" << true << "PACKAGE MS-PK1"
                                          << ""
                                          << "0" << false;
        QTest::newRow("package, no loyalty") << "MS-PK1" << false << "PACKAGE MS-PK1"
                                             << ""
                                             << "0" << true;
        QTest::newRow("credit transaction") << "MS-CR1" << false << "RETURN LB0001"
                                            << ""
                                            << "0" << true;
    }

    void plainAssessment()
    {
        QFETCH(QString, ref);
        QFETCH(bool, loyalty);
        QFETCH(QString, description);
        QFETCH(QString, discountCode);
        QFETCH(QString, percent);
        QFETCH(bool, discountOpen);
        State().IsLoyaltyCard = loyalty;
        auto s = open();
        QVERIFY(s);
        // The inserted rows have hospital number 100009; if loading copied it, this marker would
        // be lost.
        s->PatientHospNum = QStringLiteral("KEPT");
        s->txtPatientName->setText(QStringLiteral("."));
        // The discount fields are opened first, so a closed one afterwards is the work of the
        // load.
        s->cboClass->setEnabled(true);
        s->txtPercent->setEnabled(true);
        s->txtTotalDiscount->setEnabled(true);
        auto &registry = db::ProcedureRegistry::Instance();
        // Recording starts right before the load, which makes the first recorded call the load's
        // own and not one from opening the screen.
        registry.StartRecording();
        // The number is typed in lower case and passed on unchanged, while the item grid must show
        // the stored upper-case form.
        QVERIFY(s->LoadAssessment(ref.toLower()));
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls[0].Name, QStringLiteral("BILLING..spCash_LoadAssessment"));
        QCOMPARE(CallTexts(calls[0]), QStringList {ref.toLower()});
        // The rows do have a checker, a card and an assessing user, but these fields must stay
        // empty. The user is found in the item grid instead.
        for (const QString &extra : {s->CurrentSlipCheckerID, s->CurrentSlipCardNum,
                                     s->CurrentSlipAssessUserID})
            QVERIFY(extra.isEmpty());
        QCOMPARE(s->PatientHospNum, QStringLiteral("KEPT"));
        QVERIFY(s->CurrentSlipLoyaltyAmount.IsZero());
        const FlexGrid *g = s->grdPentry;
        QCOMPARE(g->GetText(1, pentry::SlipRef), ref);
        QCOMPARE(g->GetText(1, pentry::AssessID), QStringLiteral("A9"));
        QCOMPARE(g->GetText(1, pentry::IDNum), QStringLiteral("1001"));
        QCOMPARE(g->GetText(1, pentry::AssessUser), QStringLiteral("0101"));
        // Each row is stored with Y for loyalty points, but the grid shows it just when loyalty
        // cards are on.
        QCOMPARE(g->GetText(1, pentry::PxLoyalty), loyalty ? QStringLiteral("Y") : QString());
        // Walks the columns by their numeric order, so a column added between these two names
        // falls under the same check and must be empty too.
        for (int c = pentry::Checker; c <= pentry::VatExempt; ++c)
            QCOMPARE(g->GetText(1, c), QString());
        QCOMPARE(s->cboClass->isEnabled(), discountOpen);
        QCOMPARE(s->txtTotalDiscount->isEnabled(), discountOpen);

        UiScript script; // "." takes the payee silently
        // The line is built from what LoadAssessment left on the screen, so the load has to come
        // first.
        QVERIFY(s->AddSlipLine());
        QVERIFY(script.Done());
        QCOMPARE(s->txtPatientName->text(), QStringLiteral("REYES, ANA"));
        QCOMPARE(s->LineText(1, slip::Reference), ref);
        QCOMPARE(s->LineText(1, slip::Description), description);
        QCOMPARE(s->LineText(1, slip::DiscCode), discountCode);
        QCOMPARE(s->LineText(1, slip::Percent), percent);
        // The discount name is kept whole here, while the code column holds just its "SD".
        QCOMPARE(s->LineText(1, slip::MSS),
                 discountCode.isEmpty() ? QString() : QStringLiteral("SD-STAFF DISCOUNT"));
        QCOMPARE(s->LineText(1, slip::FromCharge), QString());
        // The pharmacy items take 20 percent of their 100.00.
        if (!discountCode.isEmpty()) {
            // Each of the two items gives 20.00, together 40.00, and 200.00 less 40.00 leaves the
            // net of 160.00.
            QCOMPARE(s->LineText(1, slip::DiscAmount), QStringLiteral("40.00"));
            QCOMPARE(s->txtTotalDiscount->text(), QStringLiteral("40.00"));
            QCOMPARE(s->LineText(1, slip::Net), QStringLiteral("160.00"));
        }
    }

    // The payee question: "." and an equal name ask nothing; Yes takes the payee and leaves
    // the discount open; No keeps the payor; Cancel writes nothing. The line never names
    // the payor field "Admission No." nor takes the slip's item; the ID number is the slip's.
    void slipLine_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<int>("answer"); // -1: not asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("payorAfter");
        QTest::newRow(".") << "." << -1 << true << "REYES, ANA";
        QTest::newRow("the payee") << "REYES, ANA" << -1 << true << "REYES, ANA";
        QTest::newRow("Yes") << "ANA" << int(ui::Answer::Yes) << true << "REYES, ANA";
        QTest::newRow("No") << "ANA" << int(ui::Answer::No) << true << "ANA";
        QTest::newRow("Cancel") << "ANA" << int(ui::Answer::Cancel) << false << "ANA";
    }

    void slipLine()
    {
        QFETCH(QString, payor);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(QString, payorAfter);
        auto s = open();
        QVERIFY(s);
        QVERIFY(s->LoadChargeSlip(QStringLiteral("CS26000201")));
        // Set after the load, which fills in the slip's own payee; set earlier, the name would be
        // overwritten and the question would have another text.
        s->CurrentSlipPayeeName = QStringLiteral("REYES, ANA");
        s->CurrentSlipItemID = QStringLiteral("ITEM");
        // The slip's item is ITEM and the line already holds KEPT, so a copied item would show at
        // once.
        s->SetLineText(1, slip::ItemID, QStringLiteral("KEPT"));
        s->txtPatientName->setText(payor);
        s->txtIDNum->setText(QStringLiteral("9999"));
        const QString caption = s->lblIDNum->text();
        s->txtTotalDiscount->setEnabled(true);
        UiScript script;
        if (answer >= 0)
            script.ExpectBox(changePayee(payor, QStringLiteral("REYES, ANA")),
                             ui::YesNoCancel | ui::Question, settings::ApplicationTitle(),
                             ui::Answer(answer));
        QCOMPARE(s->AddSlipLine(), result);
        QVERIFY(script.Done());
        QCOMPARE(s->txtPatientName->text(), payorAfter);
        QCOMPARE(s->lblIDNum->text(), caption);
        QCOMPARE(s->LineText(1, slip::ItemID), QStringLiteral("KEPT"));
        QVERIFY(s->txtTotalDiscount->isEnabled());
        // After Cancel the line has no marker and the typed 9999 is still there, so the ID number
        // isn't replaced before the question is answered.
        if (!result) {
            QCOMPARE(s->LineText(1, slip::Marker), QString());
            QCOMPARE(s->txtIDNum->text(), QStringLiteral("9999"));
            return;
        }
        // The slip's ID number is taken after No as well, although the payor's name then stays
        // ANA.
        QCOMPARE(s->txtIDNum->text(), QStringLiteral("O2001"));
        QCOMPARE(s->LineText(1, slip::FromCharge), QStringLiteral("Y"));
        QCOMPARE(s->LineText(1, slip::CreditTrans), QStringLiteral("N"));
        QCOMPARE(s->LineText(1, slip::Percent), QStringLiteral("0"));
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("620.00"));
        QCOMPARE(s->LineText(1, slip::Description), QStringLiteral("CBC CS26000201"));
    }

    // ---- Saved and paid ----

    // SANTIAGO's assessment (the payee taken) and FLORES's charge slip (the payor kept) on one
    // cash receipt: saved, both slips count as paid, and typed again each is refused as
    // paid, the charge slip without the manual-slip question.
    void assessmentAndChargeSlipSavedThenRefusedAsPaid()
    {
        auto s = open();
        QVERIFY(s);
        // The dot lets the first slip set the payor without a question, so SANTIAGO is the name in
        // the question for the second slip.
        s->txtPatientName->setText(QStringLiteral("."));
        UiScript script;
        QVERIFY(enter(*s, QStringLiteral("LB26000101")));
        s->cmdNext->click();
        // The box is added just before the second slip, so the first one runs with nothing
        // expected.
        script.ExpectBox(changePayee(QStringLiteral("SANTIAGO, ANTONIO LIM"),
                                     QStringLiteral("FLORES, GRACE UY")),
                         ui::Answer::No);
        QVERIFY(enter(*s, QStringLiteral("CS26000201")));
        QVERIFY(script.Done());
        s->cmdNext->click();
        // Left empty, the field ends the lines.
        QVERIFY(TypeAndLeave(s->txtChargeSlip, QString()));
        QTRY_COMPARE(QApplication::focusWidget(), s->txtCashAmount);
        QCOMPARE(s->LineText(1, slip::Amount), QStringLiteral("370.00"));
        QCOMPARE(s->LineText(2, slip::Amount), QStringLiteral("620.00"));
        // The total is the sum of both lines: 370.00 + 620.00 = 990.00.
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("990.00"));
        // Payment and cash amount match the total, while the cash tendered is higher. The saved
        // header must hold 990, not the 1000 handed over.
        s->txtTotalPayment->setText(QStringLiteral("990.00"));
        s->txtCashAmount->setText(QStringLiteral("990"));
        s->txtCashTendered->setText(QStringLiteral("1000"));
        s->txtRefNum->setText(QStringLiteral("OR00005M"));
        // An empty print step stands in for the printing, so the save can run to its end without a
        // printer.
        s->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        s->cmdSave_Click();
        QVERIFY(script.Done());

        // Reads the receipt back from the database, so the check doesn't rest on what the screen
        // shows after saving.
        db::Recordset header = fx.connection->OpenRecordset(
                QStringLiteral("SELECT Amount, ManualOR FROM billing.tbCashORMaster WHERE RefNum "
                               "= 'OR00005M'"));
        QVERIFY(!header.Eof());
        QCOMPARE(header.Number(QStringLiteral("Amount")), 990.0);
        QCOMPARE(s->txtRefNum->text(), QStringLiteral("OR00006M"));

        // Typing a slip again needs a payment code, so cash is selected anew on the next receipt.
        SelectPaymentCode(*s, QStringLiteral("CA"));
        script.ExpectBox(PaidAssessment, ui::OKOnly | ui::Information,
                         settings::ApplicationTitle(), ui::Answer::OK);
        QVERIFY(!enter(*s, QStringLiteral("LB26000101")));
        QVERIFY(script.Done());
        script.ExpectBox(PaidChargeSlip, ui::OKOnly | ui::Information,
                         settings::ApplicationTitle(), ui::Answer::OK);
        QVERIFY(!enter(*s, QStringLiteral("CS26000201")));
        QVERIFY(script.Done());
        // Neither refused slip may leave a loaded line behind.
        QCOMPARE(s->LineText(1, slip::Marker), QString());
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_manualslips)
#include "tst_manualslips.moc"
