// Loyalty points on the cash-transaction screen: the amounts of a line that earn points,
// their sums, and the redeemed-points line.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmLoyaltyCardRedeem.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

// Checks the loyalty-point arithmetic of a cash-transaction screen by writing lines straight into
// its grids and reading back amounts, sums and fields. putLines supplies the two lines whose
// amounts are computed directly in one test, and stored by RecomputeLine and then summed in
// another. The redemption test sets up its own lines and answers the dialog through a script that
// must be in place before the call. Global state and the screen registry are prepared before each
// case and reset after it.
class tst_loyaltylines : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Line 1 loaded from slip CS-1 with three detail rows (one of another slip); line 2 typed,
    // 2,000.00 earning the patient's points.
    static void putLines(PaymentEntry &s)
    {
        // Row 0 is left alone and lines count from 1, so three rows hold two lines; the detail
        // grid below is sized the same way.
        s.grdSlips->SetRows(3);
        s.SetLineText(1, slip::Marker, QStringLiteral("*"));
        s.SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s.SetLineText(1, slip::Amount, QStringLiteral("1,500.00"));
        s.SetLineText(2, slip::Reference, QStringLiteral("TYPED"));
        s.SetLineText(2, slip::Amount, QStringLiteral("2,000.00"));
        // Only the patient's flag is set; the doctors' flag stays blank, which is why this line is
        // expected to give 0.00 for "Dr".
        s.SetLineText(2, slip::PxLoyaltyFlag, QStringLiteral("Y"));
        // Columns are slip, gross, discount, patient's flag, doctors' flag. For CS-1 the patient's
        // amount is 1,000.00 - 100.00 = 900.00, as the 500.00 row has no patient's flag; the
        // doctors' is 900.00 + 500.00 = 1,400.00. The CS-2 row has both flags, so matching by slip
        // reference too loosely would add 700.00 to each.
        const QList<QStringList> details {{"CS-1", "1,000.00", "100.00", "Y", "Y"},
                                          {"CS-1", "500.00", "", "", "Y"},
                                          {"CS-2", "700.00", "", "Y", "Y"}};
        s.grdPentry->SetRows(int(details.size()) + 1);
        for (int i = 0; i < details.size(); ++i) {
            const QStringList &d = details[i];
            s.grdPentry->SetText(i + 1, pentry::SlipRef, d[0]);
            s.grdPentry->SetText(i + 1, pentry::GrossAmount, d[1]);
            s.grdPentry->SetText(i + 1, pentry::DiscountAmount, d[2]);
            s.grdPentry->SetText(i + 1, pentry::PxLoyalty, d[3]);
            s.grdPentry->SetText(i + 1, pentry::DrLoyalty, d[4]);
        }
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        ScreenRegistry::Instance().Clear();
    }

    // Runs even when a check fails and leaves the test function early, so flags such as
    // IsLoyaltyCard don't reach the next case.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void eligibleAmounts_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::newRow("loaded, patient") << 1 << "Px"
                                         << "900.00";
        // The loaded line's own 1,500.00 is expected for neither kind: its result comes from the
        // detail rows, net of discount.
        QTest::newRow("loaded, doctors") << 1 << "Dr"
                                         << "1,400.00";
        QTest::newRow("typed, patient") << 2 << "Px"
                                        << "2,000.00";
        QTest::newRow("typed, doctors") << 2 << "Dr"
                                        << "0.00";
    }
    void eligibleAmounts()
    {
        QFETCH(int, line);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        auto s = OpenScreenUnderTestOn(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        putLines(*s);
        QCOMPARE(s->ComputeLoyaltyAmount(line, kind).Display(), amount);
    }

    // The recomputation writes both amounts, and the sums read them back by code.
    void recomputedAndSummed()
    {
        State().IsLoyaltyCard = true;
        auto s = OpenScreenUnderTestOn(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        putLines(*s);
        // Both lines are recomputed before any sum is taken, because the sums read the stored
        // loyalty columns.
        s->RecomputeLine(1);
        s->RecomputeLine(2);
        // The extra parentheses keep the commas of the braced lists from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QStringList {s->LineText(1, slip::PxLoyaltyAmount),
                               s->LineText(1, slip::DrLoyaltyAmount),
                               s->LineText(2, slip::PxLoyaltyAmount),
                               s->LineText(2, slip::DrLoyaltyAmount)}),
                 (QStringList {"900.00", "1,400.00", "2,000.00", "0.00"}));
        // 900.00 + 2,000.00 from the patient's column.
        QCOMPARE(s->SumLoyaltyAmounts(QStringLiteral("VR")).Display(), QStringLiteral("2,900.00"));
        QCOMPARE(s->SumLoyaltyAmounts(QStringLiteral("DL")).Display(), QStringLiteral("1,400.00"));
        // A code that is neither of the two is summed like "DL", from the doctors' column.
        QCOMPARE(s->SumLoyaltyAmounts(QStringLiteral("XX")).Display(), QStringLiteral("1,400.00"));
    }

    void redeemedPoints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("card"); // LoyaltyCardNo afterwards
        QTest::addColumn<QString>("doctorCard");
        QTest::addColumn<QString>("particulars"); // empty: no line
        QTest::newRow("patient's points") << "VR" << true << "1500"
                                          << "100001"
                                          << ""
                                          << "REDEEMED POINTS (VR): 1,500";
        // The fraction stays in the amount, -800.75, while the particulars show it rounded to 801.
        // A doctors' redemption also sets both card numbers.
        QTest::newRow("doctors' points") << "DL" << true << "800.75"
                                         << "100001"
                                         << "100001"
                                         << "REDEEMED POINTS (DL): 801";
        // Rejecting clears both card numbers, including the "OLD" ones present before the dialog.
        QTest::newRow("rejected") << "VR" << false << "0"
                                  << ""
                                  << ""
                                  << "";
        // Accepting with zero points keeps the chosen card but adds no line, and the doctor's card
        // ends up empty even for "DL".
        QTest::newRow("nothing redeemed") << "DL" << true << "0"
                                          << "100001"
                                          << ""
                                          << "";
    }
    void redeemedPoints()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QFETCH(QString, points);
        QFETCH(QString, card);
        QFETCH(QString, doctorCard);
        QFETCH(QString, particulars);
        auto s = OpenScreenUnderTestOn(QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // Two earlier lines: 3,000.00 that earns points of both kinds, and 200 points
        // already redeemed under this code.
        s->grdSlips->SetRows(4);
        s->SetLineText(1, slip::Reference, QStringLiteral("CS-1"));
        s->SetLineText(1, slip::PxLoyaltyAmount, QStringLiteral("3,000.00"));
        s->SetLineText(1, slip::DrLoyaltyAmount, QStringLiteral("3,000.00"));
        // The earlier redemption carries the code as both reference and discount code; its 200.00
        // is what the dialog must receive as used points.
        s->SetLineText(2, slip::Reference, code);
        s->SetLineText(2, slip::DiscCode, code);
        s->SetLineText(2, slip::DiscAmount, QStringLiteral("200.00"));
        // Row 3 is the empty last row, where the new line is expected.
        s->CurrentLine = 3;
        // A stale value in both card fields shows that each outcome overwrites them, and that the
        // dialog is handed the card held so far.
        s->LoyaltyCardNo = QStringLiteral("OLD");
        s->DoctorLoyaltyCardNo = QStringLiteral("OLD");
        s->txtChargeSlip->setText(code);
        s->cmdNext->setEnabled(true);
        s->cmdNext->setFocus(); // nothing to validate when the Tab moves on

        UiScript script;
        // Registered before the call below, since the dialog opens and is answered inside it.
        script.ExpectDialog(QStringLiteral("frmLoyaltyCardRedeem"), [&](QWidget *d) {
            auto *dlg = static_cast<frmLoyaltyCardRedeem *>(d);
            QCOMPARE((QStringList {dlg->LoyaltyCode, dlg->UsedPoints.Display(),
                                   dlg->Amount.Display(), dlg->ChargeSlip.Display(), dlg->CardNo}),
                     (QStringList {code, "200.00", "0.00", "3,000.00", "OLD"}));
            if (!accepted) {
                dlg->reject();
                return;
            }
            // The results are filled in before accept() closes the dialog, so they are there when
            // the caller resumes.
            dlg->Accepted = true;
            dlg->CardNo = QStringLiteral("100001");
            dlg->Amount = db::Currency::FromTextOrZero(points);
            dlg->accept();
        });
        s->AddRedeemedPointsLine(code);
        QVERIFY(script.Done());
        QCOMPARE(s->LoyaltyCardNo, card);
        QCOMPARE(s->DoctorLoyaltyCardNo, doctorCard);
        // Covers both outcomes without a line, rejected and zero points: the entry fields are
        // blank, row 3 has no amount and focus is back on the charge slip.
        if (particulars.isEmpty()) {
            QCOMPARE(s->txtChargeSlip->text(), QString());
            // Retried while events are processed, as focus may settle only after the call returns.
            QTRY_COMPARE(QApplication::focusWidget(), s->txtChargeSlip);
            QCOMPARE(s->txtTransCode->text(), QString());
            QCOMPARE(s->LineText(3, slip::Amount), QString());
            return;
        }
        // Redeemed points reduce the receipt, so they are entered negative and without grouping:
        // "1500" gives "-1500", though the particulars read "1,500".
        const QString gross = QLatin1Char('-') + points;
        QCOMPARE((QStringList {s->txtTransCode->text(), s->txtGrossAmount->text(),
                               s->txtParticulars->text()}),
                 (QStringList {code, gross, particulars}));
        QCOMPARE((QStringList {s->LineText(3, slip::Code), s->LineText(3, slip::Amount),
                               s->LineText(3, slip::Description)}),
                 (QStringList {code, gross, particulars}));
        QCOMPARE(s->cboClass->currentIndex(), 0);
        // Gross and discount are locked once the line is in, so the redeemed amount can't be
        // changed by typing.
        QVERIFY(!s->txtGrossAmount->isEnabled());
        QVERIFY(!s->txtTotalDiscount->isEnabled());
        QTRY_VERIFY(QApplication::focusWidget() != s->cmdNext);
    }
};

QTEST_MAIN(tst_loyaltylines)
#include "tst_loyaltylines.moc"
