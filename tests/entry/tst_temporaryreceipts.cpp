// Temporary receipts applied on each entry screen: the look-up of a typed number,
// the refusals, the list and its total, and the hand-over of the total to the cash amount.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

// Opens the official-receipt entry screens on CASH TRANS, types temporary receipt numbers into the
// search box and checks the list, the total, the cash fields and the focus that follow. The tests
// type through apply(), which scripts the expected message box before the number goes in, and read
// the grid back through list(). Signed-in user, global State() and screen registry are shared
// between tests, so init() sets them up and cleanup() resets them around each data row. QtTest
// runs a test's own rows once for each global row, so no row may rely on what another left behind.
class tst_temporaryreceipts : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Rows are read from 0, so this grid has no heading row to skip, and an empty grid gives an
    // empty list. A receipt reads as number, space, amount, such as "PR1234567A 500".
    static QStringList list(PaymentEntry &s)
    {
        QStringList rows;
        for (int r = 0; r < s.grdTR->Rows(); ++r)
            rows << s.grdTR->GetText(r, trcol::Number) + QLatin1Char(' ')
                            + s.grdTR->GetText(r, trcol::Amount);
        return rows;
    }

    // Types the number into the box and leaves it, answering the box it shows.
    static void apply(PaymentEntry &s, const QString &number, const QString &message = {},
                      int style = 0, const QString &title = {})
    {
        // The box is scripted first because it opens while the field is being left, inside
        // TypeAndLeave. Without a message the script expects nothing. A failing QVERIFY here marks
        // the test as failed but returns from this helper alone, so the caller still runs on to
        // its next check.
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, style, title, ui::Answer::OK);
        TypeAndLeave(s.txtSearch, number);
        QVERIFY(script.Done());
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

    // QtTest calls this even when a check has ended the test early. A fault left armed by
    // failedLookUp would otherwise hit a database call of the next test.
    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void applyAndHandOver_data() { AddOfficialReceiptScreenRows(); }

    void applyAndHandOver()
    {
        QFETCH(QString, screen);
        auto s = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        const QString app = settings::ApplicationTitle();
        // Typed without its prefix, the number is listed with PR in front of it.
        apply(*s, QStringLiteral("1234567A"));
        QCOMPARE(list(*s), (QStringList {"PR1234567A 500"}));
        QVERIFY(s->grdTR->isEnabled());
        QCOMPARE(s->txtSearch->text(), QString());
        QCOMPARE(s->txtTRAmount->text(), QStringLiteral("500"));
        // "Add" runs the same check.
        s->txtSearch->setText(QStringLiteral("PR1234568A"));
        s->cmdSearch->click();
        // Polls until the list matches or QtTest's time limit passes, so the row may appear after
        // click() has returned. The total is then 500 + 250.5 = 750.5.
        QTRY_COMPARE(list(*s), (QStringList {"PR1234567A 500", "PR1234568A 250.5"}));
        QCOMPARE(s->txtTRAmount->text(), QStringLiteral("750.5"));
        // The tendered cash already follows the total here; the cash amount is checked after the
        // hand-over below.
        QCOMPARE(s->txtCashTendered->text(), QStringLiteral("750.5"));

        // The same receipt again, with or without its prefix: refused, the box emptied.
        for (const QString &again : {QStringLiteral("1234567A"), QStringLiteral("PR1234568A")}) {
            apply(*s, again, QStringLiteral("PR # already added"), ui::OKOnly | ui::Information,
                  app);
            QCOMPARE(s->txtSearch->text(), QString());
        }
        QCOMPARE(list(*s).size(), 2);
        QCOMPARE(s->txtTRAmount->text(), QStringLiteral("750.5"));

        // The list sends the focus back to the box.
        s->grdTR->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), s->txtSearch);

        // Leaving the box empty ends the entry: the list is disabled, and the focus and the total
        // of 750.5 go to the cash amount.
        apply(*s, QString());
        QVERIFY(!s->grdTR->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), s->txtCashAmount);
        QCOMPARE(s->txtCashAmount->text(), QStringLiteral("750.5"));
        // A null override cursor shows that no wait cursor was left set.
        QVERIFY(!QApplication::overrideCursor());
    }

    void emptyBoxWithNothingApplied_data() { AddOfficialReceiptScreenRows(); }

    void emptyBoxWithNothingApplied()
    {
        QFETCH(QString, screen);
        auto s = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // A cash amount is put in beforehand so the test can see it emptied: with no receipt
        // applied there is no total to hand over. Three spaces count as an empty box.
        s->txtCashAmount->setText(QStringLiteral("100.00"));
        apply(*s, QStringLiteral("   "));
        QCOMPARE(s->txtSearch->text(), QString());
        QCOMPARE(s->txtCashAmount->text(), QString());
    }

    // Each refusal keeps the number in the box and the focus there; nothing is applied.
    void refusals_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        // The text expected in the box after the refusal: the typed number with PR added where it
        // was missing, and not doubled where it was typed.
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Chooses the title of the expected box: the screen's own window title when true, the
        // application's title when false.
        QTest::addColumn<bool>("screenTitle");
        for (const QString &screen : OfficialReceiptScreenNames()) {
            AddScreenRow(screen, "cancelled")
                    << "PR1234569A"
                    << "PR1234569A"
                    << "PR1234569A is already cancelled." << int(ui::Exclamation) << true;
            AddScreenRow(screen, "posted")
                    << "1234570A"
                    << "PR1234570A"
                    << "PR1234570A is already posted." << int(ui::Exclamation) << true;
            AddScreenRow(screen, "not on file")
                    << "9999999Z"
                    << "PR9999999Z"
                    << "Receipt PR9999999Z is not on file." << int(ui::Information) << false;
            // An official receipt is not a temporary one: the prefix makes it another number.
            AddScreenRow(screen, "official receipt")
                    << "OR0001000A"
                    << "PROR0001000A"
                    << "Receipt PROR0001000A is not on file." << int(ui::Information) << false;
        }
    }
    void refusals()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, screenTitle);
        auto s = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // One good receipt goes in first, so the checks below show that a refusal leaves an
        // existing list and its total of 500 alone.
        apply(*s, QStringLiteral("1234567A"));
        apply(*s, typed, message, ui::OKOnly | icon,
              screenTitle ? s->windowTitle() : settings::ApplicationTitle());
        QCOMPARE(QApplication::focusWidget(), s->txtSearch);
        QCOMPARE(s->txtSearch->text(), kept);
        QCOMPARE(list(*s), (QStringList {"PR1234567A 500"}));
        QCOMPARE(s->txtTRAmount->text(), QStringLiteral("500"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void failedLookUp_data() { AddOfficialReceiptScreenRows(); }

    void failedLookUp()
    {
        QFETCH(QString, screen);
        auto s = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(s);
        // Armed after the screen is open, so that calls made while opening it do not use up the
        // count.
        db::testing::WriteFault::FailAt(1); // the look-up is the first call
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("Error "), ui::OKOnly | ui::Critical,
                                     ui::Answer::OK);
        QVERIFY(!TypeAndLeave(s->txtSearch, QStringLiteral("1234567A")));
        QVERIFY(script.Done());
        // The box keeps the number in its prefixed form although the look-up failed, and no row is
        // added.
        QCOMPARE(s->txtSearch->text(), QStringLiteral("PR1234567A"));
        QCOMPARE(s->grdTR->Rows(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(tst_temporaryreceipts)
#include "tst_temporaryreceipts.moc"
