// Doctors' professional fees as payment lines of the cash-transaction screen: the two
// entry points, the share and the doctor's tax of an in-patient bill, the doctors'
// withholding tax and share flags. The fee lines also run on the temporary-receipt screen,
// which has no tax, no share and writes even a blank fee.
#include "controls/FlexGrid.h"
#include "controls/ctlGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmPF.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// A fee as the cashier leaves it in the fee dialog's grid.
struct Fee
{
    // The fields stand in the order of the dialog's grid columns, because acceptFees writes them
    // side by side. All are text, formatted as the cells show them, so "1,000.00" keeps its comma
    // and a missing rate is an empty string.
    QString dept, item, description, amount, taxWithheld, rate, withheld;
};

// Tax withheld is the rate applied to the full amount: 10 percent of 1,000.00 is 100.00. AQUINO
// and BERNARDO have equal figures, so a different result between them comes from the doctor's
// record and not from the fee.
const Fee AquinoFee {"MD", "D001", "DR. AQUINO, RAMON", "1,000.00", "Y", "10", "100.00"};
const Fee BernardoFee {"MD", "D002", "DR. BERNARDO, ELENA", "1,000.00", "Y", "10", "100.00"};
const Fee CastilloFee {"MD", "D003", "DR. CASTILLO, MIGUEL", "1,500.00", "N", "", "0.00"};
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");

// The fee dialog answered with these fees accepted; seen gets the dialog's inputs.
void acceptFees(UiScript &script, const QList<Fee> &fees, frmPF *seen = nullptr)
{
    // This only queues the answer, so it has to run before the call that opens the dialog. The
    // fees are captured by value because the lambda runs after this function has returned; seen is
    // a bare pointer and must outlive that later call.
    script.ExpectDialog(QStringLiteral("frmPF"), [fees, seen](QWidget *d) {
        auto *pf = static_cast<frmPF *>(d);
        if (seen) {
            // The inputs are copied while the dialog is up, before the grid is overwritten and
            // accepted, so they are what the screen passed in.
            seen->IDNum = pf->IDNum;
            seen->AccountNum = pf->AccountNum;
            seen->PatientName = pf->PatientName;
            seen->Query = pf->Query;
        }
        // Row 0 is the heading, hence one row more than there are fees. This also drops whatever
        // the dialog had listed by itself; an empty list leaves the heading alone.
        pf->grdEntry->SetRows(int(fees.size()) + 1);
        for (int i = 0; i < fees.size(); ++i) {
            const Fee &f = fees[i];
            const QStringList cells {f.dept,        f.item, f.description, f.amount,
                                     f.taxWithheld, f.rate, f.withheld};
            // Fee i goes to row i + 1 and cell c to the c-th column from ColDeptCode. The second
            // fee's amount (i = 1, c = 3) lands in row 2, column ColDeptCode + 3. A new field in
            // Fee or a moved grid column breaks this mapping.
            for (int c = 0; c < cells.size(); ++c)
                pf->grdEntry->SetText(i + 1, frmPF::ColDeptCode + c, cells[c]);
        }
        pf->txtTotal->setText(QStringLiteral("0.00")); // never above the PF listed
        pf->cmdAccept->click();
    });
}

// Queues a dismissal of the dialog with the grid untouched. Like acceptFees, it must come before
// the call that shows the dialog.
void cancelFees(UiScript &script)
{
    script.ExpectDialog(QStringLiteral("frmPF"),
                        [](QWidget *d) { static_cast<frmPF *>(d)->cmdCancel->click(); });
}

db::ProcedureCall feeListing(const QString &text, const QString &idNum)
{
    db::ProcedureCall call(QStringLiteral("billing..spCash_SearchProfCharges"));
    // The parameters are positional: the typed text, two blanks, "1", then the ID number. Tests
    // compare whole calls with ==, so the order and the blanks count as much as the values.
    call.Text(text).Text(QString()).Text(QString()).Text(QStringLiteral("1")).Text(idNum);
    return call;
}

} // namespace

// The cases share one pattern: open a screen, queue the answers in a UiScript, call the entry
// point, check that the script is used up, then compare grid cells. The queue comes first because
// the entry point does not return until its dialogs are answered.
class tst_fees : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Returns null when the screen cannot be opened, so each caller checks the pointer with
    // QVERIFY before using it. The caller owns the screen, which is destroyed at the end of the
    // test.
    static std::unique_ptr<PaymentEntry> open(const QString &paymentCode,
                                              const QString &name = CashScreen)
    {
        auto screen = OpenEntryScreenOn(ScreenOrUnderTest(name), paymentCode);
        if (screen)
            screen->txtChargeSlip->setFocus(); // where the cashier typed the slip
        return screen;
    }

    // Returns the cells in the order the columns are named, not in grid order, so that one
    // QCOMPARE covers a whole line. The expected list has to follow the same order.
    static QStringList row(PaymentEntry &s, int r, std::initializer_list<int> columns)
    {
        QStringList texts;
        for (int c : columns)
            texts << s.LineText(r, c);
        return texts;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Runs once, before the first case, so these doctor records stay the same for every case.
    // D002's common code brings the VAT part into its tax base, and D006 supplies the NULL rate
    // read by doctorHasWithholdingTax.
    void initTestCase()
    {
        fx.Open(true);
        // Both at 10 percent: BERNARDO with a common code, and a doctor without a rate.
        fx.Exec(QStringLiteral("UPDATE build_file.tbCoDoctor SET CommonCode = 'CC-2' "
                               "WHERE DoctorID = 'D002'"));
        fx.Exec(QStringLiteral("INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, "
                               "WithHoldingTax) VALUES ('D006', 'PASCUAL', NULL)"));
    }

    // Runs before every data row. The share rate is not set here: a case that depends on Share2
    // sets it itself.
    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        // The registry is emptied before the entry screens are registered, so each case starts
        // from the same set of screens whatever the previous one opened.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    // Runs after a failed case too, so a Share2 or a registered screen left by one case does not
    // carry over to the next.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The share and the doctor's tax ----

    void shareAndDoctorTax_data()
    {
        QTest::addColumn<QString>("paymentCode");
        QTest::addColumn<double>("share2");
        QTest::addColumn<QString>("doctor"); // D001 plain, D002 with a common code
        QTest::addColumn<int>("answer"); // -1 no question
        QTest::addColumn<QStringList>("shareColumns"); // 31, 32, 33

        const QString in = QStringLiteral("INPATIENT-BILL");
        // The answers are stored as int because the column also needs -1, which means that no
        // question may appear.
        const int yes = int(ui::Answer::Yes);
        const int no = int(ui::Answer::No);
        // Share: 10 percent of 1,000.00 is 100. The doctor's tax is taken after it: 10 percent of
        // 900 is 90.
        QTest::newRow("share") << in << 10.0 << "D001" << yes << QStringList {"100", "90", "Y"};
        // With a common code the VAT part of 107 leaves the base as well: 1,000 - 100 - 107 = 793,
        // and 10 percent of that is 79.3.
        QTest::newRow("share, common code")
                << in << 10.0 << "D002" << yes << QStringList {"100", "79.3", "Y"};
        // Answering No still writes the tax, on the full 1,000.00, and the flag "N". Only the
        // share amount is left alone, so its cell keeps the planted text.
        QTest::newRow("no share") << in << 10.0 << "D001" << no << QStringList {"kept", "100", "N"};
        QTest::newRow("out-patient")
                << "OPD-BILL" << 10.0 << "D001" << -1 << QStringList {"kept", "kept", "kept"};
        QTest::newRow("no share rate")
                << in << 0.0 << "D001" << -1 << QStringList {"kept", "kept", "kept"};
    }
    void shareAndDoctorTax()
    {
        QFETCH(QString, paymentCode);
        QFETCH(double, share2);
        QFETCH(QString, doctor);
        QFETCH(int, answer);
        QFETCH(QStringList, shareColumns);
        State().Share2 = share2;
        auto s = open(paymentCode);
        QVERIFY(s);
        // The three cells get a marker first. An empty cell could mean either "never touched" or
        // "written blank"; the marker tells the two apart.
        for (int c : {slip::PxLoyaltyAmount, slip::DrLoyaltyAmount, slip::PxLoyaltyFlag})
            s->SetLineText(1, c, QStringLiteral("kept"));

        UiScript script;
        acceptFees(script, {doctor == QLatin1String("D002") ? BernardoFee : AquinoFee});
        // The question follows the accepted dialog, so it is queued second. This form also checks
        // the buttons, the title and that No is the default button; the later tests check only the
        // text.
        if (answer >= 0)
            script.ExpectBox(QStringLiteral("With Doctor's share?"),
                             ui::YesNo | ui::Question | ui::DefaultButton2,
                             QStringLiteral("Verification"), ui::Answer(answer));
        QVERIFY(s->AddProfessionalFeeLine(QStringLiteral("1001"), QString(), QString(),
                                          feeListing(QStringLiteral("1001"), QString())));
        // Done fails when a queued step was never reached, so it also proves that an expected
        // question was really asked.
        QVERIFY(script.Done());
        QCOMPARE(row(*s, 1, {slip::PxLoyaltyAmount, slip::DrLoyaltyAmount, slip::PxLoyaltyFlag}),
                 shareColumns);
        // Without a question the flag is not checked, since nothing in those rows settles its
        // value.
        if (answer >= 0)
            QCOMPARE(s->WithDoctorShare, answer == int(ui::Answer::Yes));
    }

    // "MD" in the slip field of an in-patient bill: the admission's fees as listed, each
    // with its own share question, as two lines in order.
    void slipMDOnTheDemoAdmission()
    {
        State().Share2 = 10;
        auto s = open(QStringLiteral("INPATIENT-BILL"));
        QVERIFY(s);
        // The admission must be on the screen before the slip is entered: the slip field will hold
        // only "MD", which does not say whose fees to list.
        s->txtIDNum->setText(QStringLiteral("1005"));
        UiScript script;
        // Unlike acceptFees, this accepts the rows the dialog loaded from the database. The total
        // of 2,500.00 is the 1,000.00 and 1,500.00 of the two lines checked below.
        script.ExpectDialog(QStringLiteral("frmPF"), [](QWidget *d) {
            auto *pf = static_cast<frmPF *>(d);
            QCOMPARE(pf->txtTotal->text(), QStringLiteral("2,500.00"));
            pf->cmdAccept->click();
        });
        // The boxes are answered in queue order, so Yes goes to the first listed fee, BERNARDO,
        // and No to CASTILLO.
        script.ExpectBox(QStringLiteral("With Doctor's share?"), ui::Answer::Yes);
        script.ExpectBox(QStringLiteral("With Doctor's share?"), ui::Answer::No);
        s->txtChargeSlip->setText(QStringLiteral("MD"));
        QVERIFY(s->EnterChargeSlip());
        QVERIFY(script.Done());
        const std::initializer_list<int> cols {slip::Reference, slip::Amount, slip::PxLoyaltyAmount,
                                               slip::DrLoyaltyAmount, slip::PxLoyaltyFlag};
        // BERNARDO: 10 percent of 1,000.00 less the share and the VAT part (107).
        QCOMPARE(row(*s, 1, cols), (QStringList {"MDD002", "1,000.00", "100", "79.3", "Y"}));
        // CASTILLO: 15 percent of 1,500.00 less the VAT part (161), no share.
        QCOMPARE(row(*s, 2, cols), (QStringList {"MDD003", "1,500.00", "", "200.85", "N"}));
        // CurrentLine is the next line to fill, one past the two that were written.
        QCOMPARE(s->CurrentLine, 3);
    }

    // A later line answered No takes no share into its tax base.
    void eachFeeAsksOnItsOwn()
    {
        State().Share2 = 10;
        auto s = open(QStringLiteral("INPATIENT-BILL"));
        QVERIFY(s);
        UiScript script;
        // The same fee is used twice so that only the answer differs. The first line is taxed on
        // 900 and gives 90; the second must go back to 1,000 and give 100. A share carried over
        // from the first line would show as 90 again.
        acceptFees(script, {AquinoFee, AquinoFee});
        script.ExpectBox(QStringLiteral("With Doctor's share?"), ui::Answer::Yes);
        script.ExpectBox(QStringLiteral("With Doctor's share?"), ui::Answer::No);
        QVERIFY(s->AddProfessionalFeeLine(QString(), QString(), QString(), {}));
        QVERIFY(script.Done());
        QCOMPARE(row(*s, 1, {slip::PxLoyaltyAmount, slip::DrLoyaltyAmount}),
                 (QStringList {"100", "90"}));
        QCOMPARE(row(*s, 2, {slip::PxLoyaltyAmount, slip::DrLoyaltyAmount}),
                 (QStringList {"", "100"}));
    }

    // ---- Fee lines ----

    // Two fees through the slip's entry point: two lines, in order, then the next row.
    void feesFromTheSlip_data()
    {
        QTest::addColumn<QString>("screenName");
        // On the cash screen this is the fee's rate, 10, and not the 100.00 withheld.
        QTest::addColumn<QString>("tax"); // the first line's tax: none where it has no column
        QTest::newRow("cash screen") << CashScreen << "10";
        QTest::newRow("temporary receipt") << TRScreen << "";
    }
    void feesFromTheSlip()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, tax);
        State().Share2 = 10; // no share question but on an in-patient bill
        auto s = open(QStringLiteral("OPD-BILL"), screenName);
        QVERIFY(s);
        // A tax typed beforehand must not reach the lines: the first is expected to carry the
        // fee's own 10 or nothing, the second nothing.
        s->txtWTax->setText(QStringLiteral("5"));
        UiScript script;
        // This dialog is never shown. It only holds the inputs that acceptFees copies from the
        // real one, and it has to live until the entry point has returned.
        frmPF seen;
        acceptFees(script, {AquinoFee, CastilloFee}, &seen);
        QVERIFY(s->AddProfessionalFeeLine(QStringLiteral("O2001"), QStringLiteral("100004"),
                                          QStringLiteral("FLORES, GRACE UY"),
                                          feeListing(QStringLiteral("O2001"), QString())));
        QVERIFY(script.Done());
        QCOMPARE((QStringList {seen.IDNum, seen.AccountNum, seen.PatientName}),
                 (QStringList {"O2001", "100004", "FLORES, GRACE UY"}));
        QVERIFY(seen.Query == feeListing(QStringLiteral("O2001"), QString()));

        const std::initializer_list<int> cols {slip::Reference,   slip::Code,     slip::Description,
                                               slip::Net,         slip::Amount,   slip::DiscAmount,
                                               slip::AccountCode, slip::ItemID,   slip::SourceID,
                                               slip::FeeTaxMark,  slip::FeeMark2, slip::WTax};
        // The reference is "MD" followed by the doctor's ID, and the second fee mark is "N". Lines
        // picked through the transaction code differ in both.
        QCOMPARE(row(*s, 1, cols),
                 (QStringList {"MDD001", "FP", "DR. AQUINO, RAMON", "1,000.00", "1,000.00", "0.00",
                               "8", "D001", "MD", "Y", "N", tax}));
        // Tax not withheld: the field is disabled and the line is marked "N".
        QCOMPARE(row(*s, 2, cols),
                 (QStringList {"MDD003", "FP", "DR. CASTILLO, MIGUEL", "1,500.00", "1,500.00",
                               "0.00", "8", "D003", "MD", "N", "N", ""}));
        // The field and the flag reflect the last fee processed. CASTILLO, without tax, comes
        // second; with the fees swapped both checks would turn round.
        QVERIFY(!s->txtWTax->isEnabled());
        QVERIFY(!s->IsFeeTaxWithheld);
        QCOMPARE(s->CurrentLine, 3);
        QCOMPARE(s->txtTotalAmount->text(), QStringLiteral("2,500.00"));
    }

    // An in-patient bill's fee on the temporary receipt asks for no share.
    void noShareQuestionOnTheTemporaryReceipt()
    {
        // The rate and the payment code are the ones that raise the question on the cash screen,
        // so the screen is the only difference. No box is queued here.
        State().Share2 = 10;
        auto s = open(QStringLiteral("INPATIENT-BILL"), TRScreen);
        QVERIFY(s);
        UiScript script;
        acceptFees(script, {AquinoFee});
        QVERIFY(s->AddProfessionalFeeLine(QStringLiteral("1001"), QString(), QString(),
                                          feeListing(QStringLiteral("1001"), QString())));
        QVERIFY(script.Done());
        QCOMPARE(row(*s, 1, {slip::Reference, slip::Amount, slip::FeeTaxMark}),
                 (QStringList {"MDD001", "1,000.00", "Y"}));
        QCOMPARE(s->CurrentLine, 2);
    }

    // Accepted with no fee: the blank fee is one line of 0 there (not saved), none here.
    void blankFeeAccepted_data()
    {
        QTest::addColumn<QString>("screenName");
        // The expected CurrentLine afterwards: 1 means that nothing was added, 2 that one line was
        // written.
        QTest::addColumn<int>("line");
        QTest::newRow("cash screen") << CashScreen << 1;
        QTest::newRow("temporary receipt") << TRScreen << 2;
    }
    void blankFeeAccepted()
    {
        QFETCH(QString, screenName);
        QFETCH(int, line);
        auto s = open(QStringLiteral("OPD-BILL"), screenName);
        QVERIFY(s);
        UiScript script;
        acceptFees(script, {});
        // Accepting counts as success even when no fee results, so the call returns true on both
        // screens. Only cancelling returns false.
        QVERIFY(s->AddProfessionalFeeLine(QString(), QString(), QString(), {}));
        QVERIFY(script.Done());
        QCOMPARE(s->CurrentLine, line);
        // The cash screen has written no line, so there are no cells to compare.
        if (line == 1)
            return;
        QCOMPARE(row(*s, 1,
                     {slip::Reference, slip::Code, slip::Description, slip::ItemID, slip::Amount,
                      slip::DiscAmount}),
                 (QStringList {"", "FP", "", "", "0.00", "0.00"}));
    }

    void cancelledFeeDialogAddsNothing()
    {
        auto s = open(QStringLiteral("OPD-BILL"));
        QVERIFY(s);
        UiScript script;
        cancelFees(script);
        // The result is false only because the dialog was cancelled. The current line and its
        // reference must both be as they were on opening.
        QVERIFY(!s->AddProfessionalFeeLine(QString(), QString(), QString(), {}));
        QVERIFY(script.Done());
        QCOMPARE(s->CurrentLine, 1);
        QCOMPARE(s->LineText(1, slip::Reference), QString());
    }

    // The dialog stays loaded: the same one is shown again with the new inputs.
    void feeDialogIsReused()
    {
        auto s = open(QStringLiteral("OPD-BILL"));
        QVERIFY(s);
        UiScript script;
        QList<QWidget *> shown;
        // Two showings are queued, one for each ID. The ID is captured by value because the loop
        // variable is gone when the lambda runs; the list is captured by reference and outlives
        // both calls.
        for (const QString &id : {QStringLiteral("O2001"), QStringLiteral("O2002")})
            script.ExpectDialog(QStringLiteral("frmPF"), [&shown, id](QWidget *d) {
                shown << d;
                QCOMPARE(static_cast<frmPF *>(d)->txtIDNum->text(), id);
                static_cast<frmPF *>(d)->cmdCancel->click();
            });
        s->AddProfessionalFeeLine(QStringLiteral("O2001"), QString(), QString(), {});
        // The second showing goes through the other entry point, so the test also proves that both
        // share one dialog. The results are ignored, as both showings are cancelled.
        s->SelectProfessionalFee(QStringLiteral("O2002"), QString(), QString(), {});
        QVERIFY(script.Done());
        QCOMPARE(shown.size(), 2);
        // Equal pointers mean the same object was shown twice. The ID check inside the lambda
        // proves that its fields were filled anew.
        QCOMPARE(shown[0], shown[1]);
    }

    // The typed values travel as values of the one call: nothing of them becomes SQL.
    void typedValuesStayValues()
    {
        auto s = open(QStringLiteral("OPD-BILL"));
        QVERIFY(s);
        // A quote followed by a comment mark would end a string literal if the text were pasted
        // into a statement. Both typed parameters carry it.
        const db::ProcedureCall call
                = feeListing(QStringLiteral("1'; --"), QStringLiteral("1'; --"));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPF"), [&call](QWidget *d) {
            auto *pf = static_cast<frmPF *>(d);
            // The call must reach the dialog unchanged, and the listing must run without matching
            // anything: a blank first row and a total of 0.00.
            QVERIFY(pf->Query == call);
            QCOMPARE(pf->grdEntry->GetText(1, frmPF::ColDeptCode), QString());
            QCOMPARE(pf->txtTotal->text(), QStringLiteral("0.00"));
            pf->cmdCancel->click();
        });
        QVERIFY(!s->AddProfessionalFeeLine(QString(), QString(), QString(), call));
        QVERIFY(script.Done());
    }

    // Two fees through the transaction code: lines from the admission, marked for tax;
    // the row after them holds a line, which is opened for editing.
    void feesFromTheTransactionCode()
    {
        auto s = open(QStringLiteral("COMPANY PAYMENT"));
        QVERIFY(s);
        s->grdSlips->SetRows(4);
        s->SetLineText(3, slip::Reference, QStringLiteral("CS-9"));
        s->SetLineText(3, slip::Code, QStringLiteral("LB"));
        s->SetLineText(3, slip::Description, QStringLiteral("LABORATORY"));
        s->SetLineText(3, slip::Amount, QStringLiteral("300.00"));
        s->SetLineText(3, slip::Net, QStringLiteral("300.00"));
        // Both fields are filled so that the checks at the end can see them being cleared.
        s->txtChargeSlip->setText(QStringLiteral("1001"));
        s->txtTransCode->setText(QStringLiteral("MD"));

        UiScript script;
        acceptFees(script, {AquinoFee, CastilloFee});
        QVERIFY(s->SelectProfessionalFee(QStringLiteral("1001"), QStringLiteral("C002"), QString(),
                                         {}));
        QVERIFY(script.Done());
        const std::initializer_list<int> cols {
                slip::Reference,  slip::Code,        slip::Description,
                slip::Amount,     slip::AccountCode, slip::ItemID,
                slip::FeeTaxMark, slip::FeeMark2,    slip::WTax};
        // On this route the tax cell holds the amount withheld, 100.00, where the slip route
        // stores the rate. The reference is the plain number 1001, and both fee marks are "Y".
        QCOMPARE(row(*s, 1, cols),
                 (QStringList {"1001", "FP", "DR. AQUINO, RAMON", "1,000.00", "8", "D001", "Y", "Y",
                               "100.00"}));
        // Marked "Y" although the dialog said no tax.
        QCOMPARE(row(*s, 2, cols),
                 (QStringList {"1001", "FP", "DR. CASTILLO, MIGUEL", "1,500.00", "8", "D003", "Y",
                               "Y", "0.00"}));
        QCOMPARE(s->RevenueAccountCode, QStringLiteral("P"));
        // CASTILLO is again the last fee, yet the tax field stays enabled here, whereas the slip
        // route disables it.
        QVERIFY(s->txtWTax->isEnabled());
        // A company payment subtracts the tax: 900.00 + 1,500.00 + 300.00.
        QCOMPARE(s->LineText(1, slip::Net), QStringLiteral("900.00"));
        QCOMPARE(s->CurrentLine, 3);
        QCOMPARE(s->grdSlips->Row(), 3);
        QCOMPARE(s->txtParticulars->text(), QStringLiteral("LABORATORY"));
        QCOMPARE(s->txtGrossAmount->text(), QStringLiteral("300.00"));
        QCOMPARE(row(*s, 3, {slip::Reference, slip::Code, slip::Amount}),
                 (QStringList {"CS-9", "LB", "300.00"}));
        QCOMPARE(s->txtChargeSlip->text(), QString());
        QCOMPARE(s->txtTransCode->text(), QString());
        QVERIFY(!s->txtTransCode->isEnabled());
    }

    void cancelledPickStillClearsSlipAndCode()
    {
        auto s = open(QStringLiteral("COMPANY PAYMENT"));
        QVERIFY(s);
        s->txtChargeSlip->setText(QStringLiteral("1001"));
        s->txtTransCode->setText(QStringLiteral("MD"));
        UiScript script;
        cancelFees(script);
        // The pick fails, but the slip and the code are cleared and the code field is disabled all
        // the same, so a caller cannot rely on the typed values after a false result.
        QVERIFY(!s->SelectProfessionalFee(QStringLiteral("1001"), QString(), QString(), {}));
        QVERIFY(script.Done());
        QCOMPARE(s->txtChargeSlip->text(), QString());
        QCOMPARE(s->txtTransCode->text(), QString());
        QVERIFY(!s->txtTransCode->isEnabled());
        QCOMPARE(row(*s, 1, {slip::Reference, slip::Code}), (QStringList {"", ""}));
        QCOMPARE(s->CurrentLine, 1);
    }

    // ---- The doctor's tax and share flags ----

    void doctorHasWithholdingTax_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("withheld");
        QTest::newRow("rate 10") << "D001" << true;
        QTest::newRow("rate 0") << "D004" << false;
        // D006 is the doctor inserted by initTestCase. A NULL rate has to count as no tax, just
        // like a rate of 0 or a doctor without a record.
        QTest::newRow("rate NULL") << "D006" << false;
        QTest::newRow("not on file") << "D999" << false;
    }
    void doctorHasWithholdingTax()
    {
        QFETCH(QString, doctor);
        QFETCH(bool, withheld);
        auto s = open(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // The flag starts at the opposite value, so the check passes only if the call really sets
        // it.
        s->IsFeeTaxWithheld = !withheld;
        // The return value is false in every row, even for a doctor with tax. The answer is in
        // IsFeeTaxWithheld, and a caller has to read it there.
        QVERIFY(!s->DoctorHasWithholdingTax(doctor));
        QCOMPARE(s->IsFeeTaxWithheld, withheld);
    }

    // A numeric ID reads only the in-patient table, any other only the out-patient one.
    void hasDoctorShare_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("share");
        QTest::newRow("in-patient, share") << "1002"
                                           << "D002" << true;
        QTest::newRow("in-patient, share NULL") << "1005"
                                                << "D003" << false;
        // D009 is stored for 1002 with a share of "Y", but in the out-patient table. A numeric ID
        // must not find it there.
        QTest::newRow("in-patient, out-patient row") << "1002"
                                                     << "D009" << false;
        QTest::newRow("out-patient, share") << "O2002"
                                            << "D009" << true;
        QTest::newRow("out-patient, in-patient row") << "O2002"
                                                     << "D008" << false;
    }
    void hasDoctorShare()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, doctor);
        QFETCH(bool, share);
        // The test runs once per data row and per screen against the same database, so rows from
        // the previous run are removed before they are inserted again.
        fx.Exec(QStringLiteral(
                "delete from billing.tbBillOPDailyOut where ItemID in ('D008', 'D009')"));
        fx.Exec(QStringLiteral(
                "delete from billing.tbBillDailyBill where ItemID in ('D008', 'D009')"));
        fx.Exec(QStringLiteral("insert into billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, "
                               "DoctorsShare) values ('1002', 'MD', 'D009', 'Y'), "
                               "('O2002', 'MD', 'D009', 'Y')"));
        // The mirror case: O2002 has a share row for D008 in the in-patient table, which an ID
        // starting with a letter must not read.
        fx.Exec(QStringLiteral("insert into billing.tbBillDailyBill (IDNum, RevenueID, ItemID, "
                               "DoctorsShare) values ('O2002', 'MD', 'D008', 'Y')"));
        auto s = open(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        s->WithDoctorShare = !share;
        // Here the answer is both returned and stored in WithDoctorShare, unlike
        // DoctorHasWithholdingTax. The flag starts at the opposite value, so a call that left it
        // alone would fail.
        QCOMPARE(s->HasDoctorShare(idNum, doctor), share);
        QCOMPARE(s->WithDoctorShare, share);
    }
};

// The macro supplies main with the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_fees)
#include "tst_fees.moc"
