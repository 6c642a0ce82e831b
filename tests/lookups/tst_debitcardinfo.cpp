// The debit-card dialog: the card look-up as the number is typed, the checks of Accept,
// and the values it gives the save. It never writes a movement itself.
#include "DialogTest.h"
#include "lookups/frmDebitCardInfo.h"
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

// These texts are matched against the boxes the dialog shows, so a change of wording there has to
// be made here too.
const QString BlankCard
        = QStringLiteral("You have blank Card Number. Please check your entry before proceeding!");
const QString UnknownCard = QStringLiteral("The system cannot locate the specific Card Number. "
                                           "Please check your entry before proceeding!");
const QString OverBalance = QStringLiteral(
        "Amount must not be greater than the Card Balance. Please check your entry before "
        "proceeding!");

} // namespace

// Each test row gets its own database from init, so dropping a table or adding a movement in one
// cannot reach the next.
class tst_debitcardinfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Counts the movements of all cards. The expected 2 is the number init inserts, so any
    // movement written by the dialog would raise it.
    int movements()
    {
        return m_db->connection
                ->Execute(QStringLiteral("select count(*) from Billing..tbCashDebitDeposit"))
                .Fields(0)
                .AsInt();
    }

private slots:
    void init()
    {
        m_db = dialogtest::OpenSignedIn(QStringLiteral("0001"));
        // A card with two movements making 500.00, and a card without any.
        m_db->Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                "CardNumber) VALUES ('100002', 'VILLANUEVA', 'CARMEN', 'TAN', 'DC0001'), "
                "('100003', 'NAVARRO', 'PAOLO', NULL, 'DC0002'), "
                "('100004', 'FLORES', 'GRACE', 'UY', '')"));
        // The balance is the sum of the signed amounts: 1000 for the deposit (DE) and -500 for the
        // payment (PY) leave 500.00. The limits in the Accept tests depend on this figure.
        m_db->Exec(QStringLiteral(
                "INSERT INTO Billing..tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, "
                "Amount, UserID) VALUES ('2026-12-15 14:30:00', 'DE', 'DC0001', 'OR1', 1000, "
                "'0001'), ('2026-12-20 10:15:00', 'PY', 'DC0001', 'OR2', -500, '0001')"));
    }

    void cleanup()
    {
        // The shared state is reset first, while the database it was set up with still exists.
        ResetState();
        m_db.reset();
    }

    // The holder and balance follow the typed text; the focus leaves at the first match.
    void cardIsLookedUpKeystrokeByKeystroke()
    {
        frmDebitCardInfo dialog;
        dialog.Amount = 250;
        dialog.RevenueID = QStringLiteral("PY");
        UiScript script;
        dialogtest::ShowAll(dialog, script, [](QWidget *d) {
            auto *card = Control<QLineEdit>(d, QStringLiteral("txtCardNum"));
            QCOMPARE(QApplication::focusWidget(), card);
            // Five of the six characters match no card, since a number must match in full. The
            // amount box stays empty as well, although Amount is already 250; it is filled only
            // once a card is found.
            QTest::keyClicks(card, QStringLiteral("DC000"));
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), QString());
            QCOMPARE(dialogtest::BoxText(d, "txtCardBalance"), QStringLiteral("0.00"));
            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), QString());
            QVERIFY(Control<QCheckBox>(d, QStringLiteral("chkDeposit"))->isVisible());
            // This key completes DC0001, which fills holder, balance and amount together and hides
            // the box for going without a card.
            QTest::keyClick(card, Qt::Key_1);
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"),
                     QStringLiteral("VILLANUEVA, CARMEN TAN"));
            QCOMPARE(dialogtest::BoxText(d, "txtCardBalance"), QStringLiteral("500.00"));
            QCOMPARE(dialogtest::BoxText(d, "txtAmount"), QStringLiteral("250.00"));
            QVERIFY(!Control<QCheckBox>(d, QStringLiteral("chkDeposit"))->isVisible());
            // QTRY_VERIFY keeps processing events until the focus has left, so the check does not
            // depend on the move being finished within the key press.
            QTRY_VERIFY(QApplication::focusWidget() != card);
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(!dialog.Accept);
    }

    void acceptChecksTheCardAndTheBalance_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("card");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("refusalTitle");
        // The amount handed back carries the sign of the movement to save: negative for an
        // accepted payment, positive for a deposit. A refused one stays as it was given.
        QTest::addColumn<double>("resultAmount");
        // The limit is inclusive: 500.00 against a balance of 500.00 is accepted and comes back as
        // -500.00. The spaces around the number are trimmed before the look-up and in the CardNum
        // returned.
        QTest::newRow("payment of the whole balance") << "PY"
                                                      << " DC0001 " << 500.0 << ""
                                                      << "" << -500.0;
        // 500.01 is more than 500.00, so it is refused, and Amount must keep its positive sign for
        // another attempt.
        QTest::newRow("payment a centavo over")
                << "PY"
                << "DC0001" << 500.01 << OverBalance << "Important!" << 500.01;
        // The balance limits payments only. This card has no movements, so its balance is zero,
        // yet a deposit of 1200.00 is accepted.
        QTest::newRow("deposit onto a card without movements") << "DE"
                                                               << "DC0002" << 1200.0 << ""
                                                               << "" << 1200.0;
        // Two spaces count as blank after trimming, so this gets the blank-number message and not
        // the unknown-card one.
        QTest::newRow("blank number") << "PY"
                                      << "  " << 100.0 << BlankCard << "Warning!" << 100.0;
        QTest::newRow("unknown number") << "DE"
                                        << "DC9" << 100.0 << UnknownCard << "Warning!" << 100.0;
        QTest::newRow("a patient without a card is no card")
                << "DE"
                << "" << 100.0 << BlankCard << "Warning!" << 100.0;
    }

    void acceptChecksTheCardAndTheBalance()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, card);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        QFETCH(QString, refusalTitle);
        QFETCH(double, resultAmount);
        frmDebitCardInfo dialog;
        dialog.Amount = amount;
        dialog.RevenueID = revenue;
        dialog.RefNum = QStringLiteral("OR001001A");
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&](QWidget *d) {
            Type(d, QStringLiteral("txtCardNum"), card);
            // The box is expected just before the click that raises it. A row without a refusal
            // expects none, so a box there would be one the script does not know.
            if (!refusal.isEmpty())
                script.ExpectBox(refusal, ui::OKOnly | ui::Critical, refusalTitle, ui::Answer::OK);
            Press(d, QStringLiteral("cmdAccept"));
            // Accept closes the dialog only when the checks pass. After a refusal it stays open
            // for correction, and the script has to cancel it to end the modal loop.
            if (!refusal.isEmpty()) {
                QVERIFY(d->isVisible());
                Press(d, QStringLiteral("cmdCancel"));
            }
        });
        QCOMPARE(dialog.Accept, refusal.isEmpty());
        QCOMPARE(dialog.Amount, resultAmount);
        if (refusal.isEmpty()) {
            QVERIFY(dialog.DebitDeposit);
            QCOMPARE(dialog.CardNum, card.trimmed());
            QCOMPARE(dialog.RevenueID, revenue);
            QCOMPARE(dialog.RefNum, QStringLiteral("OR001001A"));
        }
        QCOMPARE(movements(), 2);
    }

    // "Without Debit Card" needs no card; a tick made before a card is found stays in force
    // once the box has gone.
    void withoutDebitCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("no card typed") << "";
        QTest::newRow("a card found after the tick") << "DC0001";
    }

    void withoutDebitCard()
    {
        QFETCH(QString, card);
        frmDebitCardInfo dialog;
        dialog.Amount = 300;
        dialog.RevenueID = QStringLiteral("PY");
        // Starts as true so that the final check shows Accept really clearing it. The tick box
        // must not be affected by it either, and opens clear.
        dialog.DebitDeposit = true; // from an earlier receipt
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&](QWidget *d) {
            auto *tick = Control<QCheckBox>(d, QStringLiteral("chkDeposit"));
            QVERIFY(tick->isVisible());
            QVERIFY(!tick->isChecked());
            // The tick has to come before the number, because a found card hides the box. Hiding
            // must not clear it, or the payment would be charged to the card after all.
            tick->click();
            if (!card.isEmpty()) {
                Type(d, QStringLiteral("txtCardNum"), card);
                QVERIFY(!tick->isVisible());
                QVERIFY(tick->isChecked());
            }
            Press(d, QStringLiteral("cmdAccept"));
        });
        QVERIFY(dialog.Accept);
        // Accept is true while DebitDeposit is false: the payment goes ahead but no card movement
        // is to be saved. A caller has to look at both.
        QVERIFY(!dialog.DebitDeposit);
        QCOMPARE(movements(), 2);

        // The next showing starts with the box visible and clear.
        dialogtest::ShowAll(dialog, script, [](QWidget *d) {
            // The same dialog object is shown again, so this checks that the tick, number and
            // holder of the last showing are cleared on opening.
            auto *tick = Control<QCheckBox>(d, QStringLiteral("chkDeposit"));
            QVERIFY(tick->isVisible());
            QVERIFY(!tick->isChecked());
            QCOMPARE(dialogtest::BoxText(d, "txtCardNum"), QString());
            QCOMPARE(dialogtest::BoxText(d, "txtCardHolder"), QString());
            Press(d, QStringLiteral("cmdCancel"));
        });
        // Accept was left true by the first showing, so a cancelled one has to set it back.
        QVERIFY(!dialog.Accept);
    }

    void failedLookUpShowsTheError()
    {
        // The name has one dot because SQLite itself reads it as schema.table; the program's own
        // statements write Billing..tbCashDebitDeposit. The card can still be in tbMaster, but its
        // movements cannot be read.
        dialogtest::Native(*m_db, QStringLiteral("DROP TABLE billing.tbCashDebitDeposit"));
        frmDebitCardInfo dialog;
        dialog.RevenueID = QStringLiteral("DE");
        UiScript script;
        dialogtest::ShowAll(dialog, script, [&script](QWidget *d) {
            dialogtest::ExpectDatabaseError(script,
                                            QStringLiteral("The card could not be looked up."));
            // One key is enough to start a look-up, so exactly one error box is expected. The
            // failure must leave the dialog open, with Cancel still working.
            QTest::keyClick(Control(d, QStringLiteral("txtCardNum")), Qt::Key_D);
            QVERIFY(d->isVisible());
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(!dialog.Accept);
    }
};

QTEST_MAIN(tst_debitcardinfo)
#include "tst_debitcardinfo.moc"
