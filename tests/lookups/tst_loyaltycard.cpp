// The loyalty-card capture and redemption dialogs: the card checks when the focus leaves
// the card number, the points proposed and their limits, and Accept and Reject.
#include "DialogTest.h"
#include "lookups/frmLoyaltyCard.h"
#include "lookups/frmLoyaltyCardRedeem.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// The expected texts are written out here rather than taken from the dialogs, so a change of
// wording in a dialog makes these tests fail.
const QString AppTitle = QStringLiteral("Cashier System");
const QString NoPoints = QStringLiteral("Card did not earned points yet.");
const QString OverRedeemable
        = QStringLiteral("Points to apply must be less than or equal to the redeemable points.");
const QString OverSlip = QStringLiteral(
        "Points to apply must be less than or equal to the amount of charge slip.");
const QString OverLimit
        = QStringLiteral("Card holder can only redeem 50,000 points per transaction.");

// The message repeats the card in single quotes: D001 gives "Card number 'D001' is not found on
// file."
QString notFound(const QString &card)
{
    return QStringLiteral("Card number '") + card + QStringLiteral("' is not found on file.");
}

// Ticks "With Loyalty Card", types the card and moves on, which runs the card check.
void enterCard(QWidget *d, const QString &card)
{
    // A click toggles the box, so it is only given while the box is clear. A dialog handed a
    // CardNo opens already ticked, and a second call finds the tick of the first; clicking then
    // would switch the card entry off.
    auto *tick = Control<QCheckBox>(d, QStringLiteral("chkWithCard"));
    if (!tick->isChecked())
        tick->click();
    Type(d, QStringLiteral("txtCardNo"), card);
    // The check runs inside this call. A test that expects a message must therefore announce it
    // with ExpectBox before calling enterCard, and can read the holder, the points and the focus
    // straight after it.
    Control(d, QStringLiteral("cmdAccept"))->setFocus();
}

} // namespace

// Each test builds a dialog on the stack, sets its public fields, drives it inside the ShowAll
// callback and reads Accepted, CardNo and Amount once ShowAll has returned. A failed QCOMPARE or
// QVERIFY in a callback leaves only the callback, so the checks after ShowAll still run.
class tst_loyaltycard : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    // Qt Test calls this before every test function and before every data row, so each row starts
    // from the same cards and points and none depends on an earlier one.
    void init()
    {
        m_db = dialogtest::OpenSignedIn(QStringLiteral("0001"));
        // The hospital number doubles as the patient's card number. One middle name is NULL and
        // one is empty: both must give a holder text that ends in a space, such as "NAVARRO, PAOLO
        // ".
        m_db->Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) "
                "VALUES ('100001', 'SANTIAGO', 'ANTONIO', 'LIM'), ('100002', 'VILLANUEVA', "
                "'CARMEN', NULL), ('100003', 'NAVARRO', 'PAOLO', '')"));
        m_db->Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbCardMaster (HospNum) VALUES "
                                  "('100001'), ('100002'), ('100003')"));
        // 100001: 1,250 points; 100002: none earned; 100003: a negative sum.
        m_db->Exec(QStringLiteral("INSERT INTO BILLING..CardTransaction (CardNumber, Points) "
                                  "VALUES ('100001', 1000), ('100001', 250), ('100002', 0), "
                                  "('100003', 100), ('100003', -150)"));
        // Doctor ID 100001 is on purpose also a patient's card number. That lets a test tell which
        // of the two tables a dialog searched, as the patient has points and the doctor has none.
        m_db->Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                "VALUES ('D001', 'AQUINO', 'RAMON', 'BAUTISTA'), ('100001', 'CRUZ', 'JOSE', '')"));
        // The points lie in two rows, so 60,200 appears only if the dialog adds them up. The sum
        // is also above the 50,000 limit, which the limit tests need.
        m_db->Exec(QStringLiteral("INSERT INTO BILLING..DoctorsLoyaltyTrans (DoctorID, "
                                  "HospitalPoints) VALUES ('D001', 60000), ('D001', 200)"));
    }

    void cleanup()
    {
        // Qt Test runs cleanup after a failed test too, so neither the shared state nor the
        // database reaches the next row.
        ResetState();
        m_db.reset();
    }

    void captureChecksTheCard()
    {
        frmLoyaltyCard dialog;
        // A third decimal is given to show the rounding: 1234.505 is displayed as 1,234.51, and
        // Accept hands back the displayed value, not the one put in.
        dialog.Amount = db::Currency::FromDouble(1234.505);
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&script](QWidget *d) {
            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), QStringLiteral("1,234.51"));
            QVERIFY(!Control<QCheckBox>(d, QStringLiteral("chkWithCard"))->isChecked());
            script.ExpectBox(notFound(QStringLiteral("D001")), ui::OKOnly | ui::Information,
                             AppTitle, ui::Answer::OK);
            enterCard(d, QStringLiteral("D001"));
            // A refused card puts the focus back on the card number, although enterCard had just
            // moved it to Accept, and leaves the holder empty.
            QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("txtCardNo")));
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), QString());
            // The tick is still set from the refused card, so only the number is replaced. Card
            // 100002 has no points, which redemption refuses but capture accepts.
            enterCard(d, QStringLiteral("100002"));
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"),
                     QStringLiteral("VILLANUEVA, CARMEN "));
            Press(d, QStringLiteral("cmdAccept"));
        });
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.CardNo, QStringLiteral("100002"));
        // The credit as shown, in two decimals.
        QCOMPARE(dialog.Amount, db::Currency::FromDouble(1234.51));
    }

    // The redeemable points are the card's sum less the points already used: 1,000 + 250 - 200 =
    // 1,050. The proposal is the smaller of these and the slip without its fraction, so a slip of
    // 3,000 proposes 1,050 and one of 800.75 proposes 800. An empty redeemable column marks a card
    // that must be refused.
    void redemptionProposesThePoints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("slip");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("redeemable");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("slip above the points")
                << "VR"
                << "100001" << 200.0 << 3000.0 << "SANTIAGO, ANTONIO LIM"
                << "1050"
                << "1050";
        QTest::newRow("slip below the points, fraction cut")
                << "VR"
                << "100001" << 200.0 << 800.75 << "SANTIAGO, ANTONIO LIM"
                << "1050"
                << "800";
        // Here 100 - 150 = -50, and the negative figure is both shown and accepted. Only a card
        // without points is turned away.
        QTest::newRow("a negative sum passes") << "VR"
                                               << "100003" << 0.0 << 500.0 << "NAVARRO, PAOLO "
                                               << "-50"
                                               << "-50";
        QTest::newRow("doctor's card by doctor ID")
                << "DL"
                << "D001" << 0.0 << 75000.0 << "AQUINO, RAMON BAUTISTA"
                << "60200"
                << "60200";
        // Patient 100001 would bring 1,050 or more points, so the refusal for lack of points shows
        // that the doctor of that number was looked up. The holder in this row is never compared,
        // because the callback returns before that.
        QTest::newRow("any other code is a doctor's card")
                << "XX"
                << "100001" << 0.0 << 100.0 << "CRUZ, JOSE "
                << ""
                << "";
    }

    void redemptionProposesThePoints()
    {
        QFETCH(QString, code);
        QFETCH(QString, card);
        QFETCH(double, used);
        QFETCH(double, slip);
        QFETCH(QString, holder);
        QFETCH(QString, redeemable);
        QFETCH(QString, proposed);
        frmLoyaltyCardRedeem dialog;
        dialog.LoyaltyCode = code;
        dialog.UsedPoints = db::Currency::FromDouble(used);
        dialog.ChargeSlip = db::Currency::FromDouble(slip);
        dialog.CardNo = QStringLiteral("100001"); // only ticks the box
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&](QWidget *d) {
            // Only DL changes the title. The code XX is treated as a doctor's card yet keeps the
            // plain title.
            QCOMPARE(d->windowTitle(),
                     code == QLatin1String("DL") ? QStringLiteral("Doctors' Loyalty Program")
                                                 : QStringLiteral("Loyalty Card"));
            QVERIFY(Control<QCheckBox>(d, QStringLiteral("chkWithCard"))->isChecked());
            // The CardNo set above is not filled in, so the card has to be entered again before
            // any points are proposed.
            QCOMPARE(dialogtest::BoxText(d, "txtCardNo"), QString());
            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), QStringLiteral("0.00"));
            // The box opens while enterCard is running, so it has to be announced first.
            if (redeemable.isEmpty())
                script.ExpectBox(NoPoints, ui::OKOnly | ui::Exclamation, AppTitle, ui::Answer::OK);
            enterCard(d, card);
            if (redeemable.isEmpty()) {
                // Doctor 100001 is on file without points.
                QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("txtCardNo")));
                QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), QString());
                // This ends the dialog for the refused row. The return leaves only the callback,
                // and the result is still checked below.
                Press(d, QStringLiteral("cmdReject"));
                return;
            }
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), holder);
            QCOMPARE(dialogtest::BoxText(d, "txtPoints"), redeemable);
            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), proposed);
            Press(d, QStringLiteral("cmdAccept"));
        });
        // A mismatch here leaves the test, so the branch below runs only for rows with a proposal,
        // and the text that FromText parses is never empty.
        QCOMPARE(dialog.Accepted, !redeemable.isEmpty());
        if (dialog.Accepted) {
            QCOMPARE(dialog.CardNo, card);
            QCOMPARE(dialog.Amount, *db::Currency::FromText(proposed));
        } else {
            // After Reject the amount is the default one, not the slip or the points.
            QCOMPARE(dialog.Amount, db::Currency());
        }
    }

    void redemptionRefusesCards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("refusal");
        // D001 is on file, but as a doctor; with VR only the patients' cards count. The last row
        // is the reverse: 100002 is a patient and no doctor.
        QTest::newRow("no patient card") << "VR"
                                         << "D001" << notFound(QStringLiteral("D001"));
        // The card has a transaction, but its points are 0. A sum of zero is refused, unlike the
        // -50 of card 100003.
        QTest::newRow("no points earned") << "VR"
                                          << "100002" << NoPoints;
        QTest::newRow("no doctor") << "DL"
                                   << "100002" << notFound(QStringLiteral("100002"));
    }

    void redemptionRefusesCards()
    {
        QFETCH(QString, code);
        QFETCH(QString, card);
        QFETCH(QString, refusal);
        frmLoyaltyCardRedeem dialog;
        dialog.LoyaltyCode = code;
        dialog.ChargeSlip = db::Currency::FromWhole(1000);
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&](QWidget *d) {
            // The icon differs by reason: an unknown card is reported as information, a card
            // without points as a warning.
            script.ExpectBox(refusal,
                             ui::OKOnly | (refusal == NoPoints ? ui::Exclamation : ui::Information),
                             AppTitle, ui::Answer::OK);
            enterCard(d, card);
            QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("txtCardNo")));
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), QString());
            // The refused number is still in the box at this point, and Reject must close the
            // dialog without a second message.
            Press(d, QStringLiteral("cmdReject"));
        });
        QVERIFY(!dialog.Accepted);
    }

    // An empty refusal means that Accept must succeed. The slip of 75,000 lies above all the
    // points tried with it, which keeps the slip check out of those rows.
    void pointsToApplyAreLimited_data()
    {
        QTest::addColumn<double>("slip");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("refusal");
        // Doctor D001 can redeem 60,200 points.
        QTest::newRow("the limit itself") << 75000.0 << "50000"
                                          << "";
        QTest::newRow("one over the limit") << 75000.0 << "50001" << OverLimit;
        // 60,201 breaks two rules, the redeemable 60,200 and the limit of 50,000. The expected
        // message shows that the redeemable points are checked first.
        QTest::newRow("over the redeemable points") << 75000.0 << "60201" << OverRedeemable;
        // The excess is one hundredth, so the points are compared with their decimals; the next
        // row shows that a value equal to the slip passes.
        QTest::newRow("over the slip") << 1000.0 << "1000.01" << OverSlip;
        QTest::newRow("the slip itself") << 1000.0 << "1000"
                                         << "";
    }

    void pointsToApplyAreLimited()
    {
        QFETCH(double, slip);
        QFETCH(QString, points);
        QFETCH(QString, refusal);
        frmLoyaltyCardRedeem dialog;
        dialog.LoyaltyCode = QStringLiteral("DL");
        dialog.ChargeSlip = db::Currency::FromDouble(slip);
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&](QWidget *d) {
            // The card comes first, because its check puts the proposal into the amount box; the
            // points typed next take its place.
            enterCard(d, QStringLiteral("D001"));
            Type(d, QStringLiteral("txtAmount"), points);
            if (!refusal.isEmpty())
                script.ExpectBox(refusal, ui::OKOnly | ui::Exclamation, AppTitle, ui::Answer::OK);
            Press(d, QStringLiteral("cmdAccept"));
            if (!refusal.isEmpty()) {
                // A refused Accept must leave the dialog open with the focus on the amount, so
                // that it can be corrected. Reject then ends the showing.
                QVERIFY(d->isVisible());
                QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("txtAmount")));
                Press(d, QStringLiteral("cmdReject"));
            }
        });
        QCOMPARE(dialog.Accepted, refusal.isEmpty());
        // Points that were refused must not stay behind in Amount after Reject.
        QCOMPARE(dialog.Amount,
                 refusal.isEmpty() ? *db::Currency::FromText(points) : db::Currency());
    }

    // Reject, by the button or Escape, checks neither an unknown card nor too many points.
    void rejectRunsNoCheck()
    {
        frmLoyaltyCardRedeem dialog;
        dialog.LoyaltyCode = QStringLiteral("VR");
        dialog.CardNo = QStringLiteral("100001");
        dialog.ChargeSlip = db::Currency::FromWhole(100);
        UiScript script;
        // The preset CardNo has ticked the box, so the number can be typed directly. enterCard
        // would not do here, as it moves the focus to Accept and so starts the check. No message
        // is announced, because none may appear.
        dialogtest::ShowAll(dialog, script, [](QWidget *d) {
            Type(d, QStringLiteral("txtCardNo"), QStringLiteral("NOSUCHCARD"));
            Press(d, QStringLiteral("cmdReject"));
        });
        QVERIFY(!dialog.Accepted);
        // Reject leaves the CardNo set by the caller as it was and does not take over the typed
        // one.
        QCOMPARE(dialog.CardNo, QStringLiteral("100001"));

        // The same dialog is shown again, now with a good card and 999,999 points, far above both
        // the slip of 100 and the card's 1,250.
        dialogtest::ShowAll(dialog, script, [](QWidget *d) {
            enterCard(d, QStringLiteral("100001"));
            Type(d, QStringLiteral("txtAmount"), QStringLiteral("999999"));
            QTest::keyClick(Control(d, QStringLiteral("txtAmount")), Qt::Key_Escape);
        });
        QVERIFY(!dialog.Accepted);
        QCOMPARE(dialog.Amount, db::Currency());
    }

    // Without the tick, Accept gives no card and no amount, whatever was typed.
    void acceptWithoutTheTick()
    {
        // Amount and CardNo are filled beforehand, so finding them empty afterwards proves that
        // Accept cleared them.
        frmLoyaltyCard capture;
        capture.Amount = db::Currency::FromWhole(300);
        capture.CardNo = QStringLiteral("100009");
        frmLoyaltyCardRedeem redeem;
        redeem.LoyaltyCode = QStringLiteral("VR");
        redeem.ChargeSlip = db::Currency::FromWhole(3000);
        // One callback serves both dialogs, as they use the same control names. It enters a good
        // card first and then takes the tick away, so there is something to discard.
        const auto drive = [](QWidget *d) {
            enterCard(d, QStringLiteral("100001"));
            Control<QCheckBox>(d, QStringLiteral("chkWithCard"))->click();
            QVERIFY(!Control(d, QStringLiteral("txtCardNo"))->isEnabled());
            Press(d, QStringLiteral("cmdAccept"));
        };
        UiScript script;
        dialogtest::ShowAll(capture, script, drive);
        dialogtest::ShowAll(redeem, script, drive);
        // The casts give both pointers the base type; a braced list in a for loop needs a single
        // element type.
        for (LoyaltyCardDialog *d : {static_cast<LoyaltyCardDialog *>(&capture),
                                     static_cast<LoyaltyCardDialog *>(&redeem)}) {
            QVERIFY(!d->Accepted);
            QCOMPARE(d->CardNo, QString());
            QCOMPARE(d->Amount, db::Currency());
        }

        // Ticked without a card number: asked for one.
        dialogtest::ShowAll(capture, script, [&script](QWidget *d) {
            // The first showing left CardNo empty, so the dialog opens unticked again and this
            // click sets the tick.
            Control<QCheckBox>(d, QStringLiteral("chkWithCard"))->click();
            script.ExpectBox(QStringLiteral("Please enter the card number."),
                             ui::OKOnly | ui::Exclamation, AppTitle, ui::Answer::OK);
            Press(d, QStringLiteral("cmdAccept"));
            QVERIFY(d->isVisible());
            Press(d, QStringLiteral("cmdReject"));
        });
    }
};

// QTEST_MAIN supplies main with a QApplication, which widgets need. The .moc include has to follow
// the class, since Q_OBJECT is used here in a source file.
QTEST_MAIN(tst_loyaltycard)
#include "tst_loyaltycard.moc"
