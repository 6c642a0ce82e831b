// Returned quantities in the credit-memo grid, driven through the real grid and picker on
// the demo database.
#include "controls/FlexGrid.h"
#include "controls/ctlGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/ui/testing/UiScript.h"
#include "tests/creditmemo/CreditMemoTyping.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;
using namespace creditmemotest;

namespace {

// The four texts are matched against the message boxes, so their odd grammar and full stops must
// stay exactly as the screen shows them.
const QString Zero = QStringLiteral("INVALID ENTRY. ZERO QUANTITY IS NOT ALLOWED.");
const QString AllReturned = QStringLiteral("INVALID ENTRY. ALL ITEMS HAS BEEN RETURNED.");
const QString Greater
        = QStringLiteral("INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.");
const QString Duplicate = QStringLiteral("The same medicine was already requested");

// The box names what is already back and what is left. With 5 issued and 3 remaining, the caller
// passes "2" and "3".
QString previouslyReturned(const QString &returned, const QString &left)
{
    return QStringLiteral("INVALID ENTRY. THERE ARE ") + returned
            + QStringLiteral(" PREVIOUSLY RETURNED ITEM(S). QUANTITY TO BE RETURNED SHOULD BE "
                             "LESSER THAN EQUAL TO ")
            + left + QStringLiteral(".");
}

} // namespace

// Each test opens its own screen on a newly opened fixture, so what one case types or picks can't
// reach the next.
class tst_creditmemoprocessing : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;

    // The result can be null, which is why each test checks it with QVERIFY before touching the
    // grid.
    static std::unique_ptr<frmCreditMemo> open() { return OpenForTyping(); }

    // A picked line: 1,000.00 less 100.00 for the issued quantity.
    static void fillLine(ctlGrid *g, int row, const QString &item, const QString &issued,
                         const QString &remaining)
    {
        g->SetText(row, CreditMemoScreen::ColORNumber, QStringLiteral("OR0000990A"));
        g->SetText(row, CreditMemoScreen::ColItemID, item);
        // The returned quantity starts equal to the issued one, as it does after a pick, so the
        // amounts below stand for the whole line.
        for (int col : {CreditMemoScreen::ColQuantityRec, CreditMemoScreen::ColQuantityRet})
            g->SetText(row, col, issued);
        // The current and the original amount start the same. Only the current one is expected to
        // change when a smaller quantity is typed.
        for (int col : {CreditMemoScreen::ColAmount, CreditMemoScreen::ColAmountOrig})
            g->SetText(row, col, QStringLiteral("1,000.00"));
        for (int col : {CreditMemoScreen::ColDiscount, CreditMemoScreen::ColDiscountOrig})
            g->SetText(row, col, QStringLiteral("100.00"));
        for (int col : {CreditMemoScreen::ColNetAmount, CreditMemoScreen::ColNetAmountOrig})
            g->SetText(row, col, QStringLiteral("900.00"));
        // This cell holds the quantity still returnable. An empty text means that no such figure
        // is known, which the checks treat differently from "0".
        g->SetText(row, CreditMemoScreen::ColStatus, remaining);
    }

private slots:
    // Qt Test calls this before every data row as well as every plain test, so each row of
    // returnedQuantity gets its own database.
    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0002"));
    }

    // The screens are locals of the tests and are gone by now, so the fixture they worked on is
    // released last.
    void cleanup() { f.reset(); }

    // An empty message means that no box is expected. The cell and amounts columns give the grid
    // after Enter, and staysOnRow says whether the cursor must still be on the quantity.
    void returnedQuantity_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("staysOnRow");

        const QStringList full {"1,000.00", "100.00", "900.00"};
        // 4 is more than the 3 left, so the cell falls back to 3 and the line is recomputed for 3
        // of 5: 1,000.00 x 3 / 5 = 600.00, 60.00 and 540.00.
        QTest::newRow("above remaining") << "PH1"
                                         << "5"
                                         << "3"
                                         << "4" << previouslyReturned("2", "3") << "3"
                                         << QStringList {"600.00", "60.00", "540.00"} << false;
        // A blank figure doesn't block an ordinary return: 2 of 5 gives 400.00 less 40.00, and the
        // typed text is formatted to two decimals.
        QTest::newRow("no remaining figure")
                << "PH1"
                << "5"
                << ""
                << "2"
                << ""
                << "2.00" << QStringList {"400.00", "40.00", "360.00"} << false;
        // Nothing is left, so even 1 is refused. The typed value stays in the cell, but the
        // amounts aren't recomputed from it.
        QTest::newRow("all returned") << "PH1"
                                      << "5"
                                      << "0"
                                      << "1" << AllReturned << "1.00" << full << true;
        // The remaining figure is checked before the issued one, so 6 against 5 and 5 gives the
        // "previously returned" text with a count of 0.
        QTest::newRow("above issued, none returned")
                << "PH1"
                << "5"
                << "5"
                << "6" << previouslyReturned("0", "5") << "5" << full << false;
        // The same 6 with a blank figure gets the "all returned" text and is kept in the cell,
        // unlike the row above, where 5 is put back.
        QTest::newRow("above issued, blank remaining")
                << "PH1"
                << "5"
                << ""
                << "6" << AllReturned << "6.00" << full << true;
        // A remaining figure of 9 lets 7 through the first check, which is the way to reach the
        // comparison with the 5 issued.
        QTest::newRow("above issued within remaining") << "PH1"
                                                       << "5"
                                                       << "9"
                                                       << "7" << Greater << "5" << full << false;
        QTest::newRow("zero") << "PH1"
                              << "5"
                              << ""
                              << "0" << Zero << "0.00" << full << true;
        // The formatted "1,000.00" must still count as one thousand: 1000 of 2000 halves the
        // amounts. Reading only up to the comma would give 0.50.
        QTest::newRow("grouped thousands")
                << "PH1"
                << "2000"
                << ""
                << "1000"
                << ""
                << "1,000.00" << QStringList {"500.00", "50.00", "450.00"} << false;
        // The cell keeps 2.50 but the amounts use 2, the even neighbour: 1,000.00 x 2 / 5 =
        // 400.00. Rounding up would give 600.00, and no rounding 500.00.
        QTest::newRow("a half to even")
                << "PH1"
                << "5"
                << ""
                << "2.5"
                << ""
                << "2.50" << QStringList {"400.00", "40.00", "360.00"} << false;
        // Without an item code the line isn't checked or recomputed, so 6 of 5 passes without a
        // box and the amounts stay whole.
        QTest::newRow("no item code") << ""
                                      << "5"
                                      << ""
                                      << "6"
                                      << ""
                                      << "6.00" << full << false;
    }

    void returnedQuantity()
    {
        QFETCH(QString, item);
        QFETCH(QString, issued);
        QFETCH(QString, remaining);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, cell);
        QFETCH(QStringList, amounts);
        QFETCH(bool, staysOnRow);

        auto s = open();
        QVERIFY(s);
        ctlGrid *g = s->grdCreditMemo;
        fillLine(g, 1, item, issued, remaining);
        UiScript script;
        // The expectation has to be queued before the typing, because the box opens while TypeInto
        // is still running.
        if (!message.isEmpty())
            script.ExpectBox(message, ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"),
                             ui::Answer::OK);
        TypeInto(g, 1, CreditMemoScreen::ColQuantityRet, typed);
        QVERIFY(script.Done());
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColQuantityRet), cell);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QStringList {g->GetText(1, CreditMemoScreen::ColAmount),
                               g->GetText(1, CreditMemoScreen::ColDiscount),
                               g->GetText(1, CreditMemoScreen::ColNetAmount)}),
                 amounts);
        // A refusal that keeps the value sends Enter back to the same row's quantity.
        QCOMPARE(g->Row() == 1 && g->Col() == CreditMemoScreen::ColQuantityRet, staysOnRow);
    }

    // Moving the focus out of the grid takes another path than Enter. With the same blank
    // remaining figure it warns with the "greater than issued" text, where Enter gives the "all
    // returned" one.
    void leavingWarnsWithoutHolding()
    {
        auto s = open();
        QVERIFY(s);
        ctlGrid *g = s->grdCreditMemo;
        fillLine(g, 1, QStringLiteral("PH1"), QStringLiteral("5"), QString());
        // The entry box is opened while the cell still holds 5. The cell is then changed to 6.00
        // behind it, so the two differ when the focus leaves.
        OpenCell(g, 1, CreditMemoScreen::ColQuantityRet);
        g->SetText(1, CreditMemoScreen::ColQuantityRet, QStringLiteral("6.00"));
        UiScript script;
        script.ExpectBox(Greater, ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"),
                         ui::Answer::OK);
        s->txtReceivedFrom->setFocus();
        // Events that the focus change has posted must run before the script and the cell are
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget(), s->txtReceivedFrom);
        // The entry box's own text is then written and accepted.
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColQuantityRet), QStringLiteral("5.00"));
    }

    void pickingLines()
    {
        auto s = open();
        QVERIFY(s);
        ctlGrid *g = s->grdCreditMemo;
        s->optOR->click();
        s->txtORNumber->setText(QStringLiteral("OR0000990A"));
        // Only prepares a pick: it places the cursor and queues the answer, and the caller then
        // emits Browse. A pickerRow of 0 stands for leaving the picker with Cancel.
        const auto pickRow = [&](UiScript &script, int row, int pickerRow) {
            g->SetRow(row);
            g->SetCol(CreditMemoScreen::ColItemID);
            // pickerRow is captured by value because the answer runs after pickRow has returned.
            // The picker itself is reached through its single instance.
            script.ExpectDialog(QStringLiteral("frmPostedOR"), [pickerRow](QWidget *) {
                frmPostedOR &p = frmPostedOR::Instance();
                // The picker must have been given the receipt number typed on the screen.
                QCOMPARE(p.ORNum, QStringLiteral("OR0000990A"));
                if (pickerRow == 0) {
                    Press(&p, QStringLiteral("cmdCancel"));
                    return;
                }
                p.flexORDetails->SetRow(pickerRow);
                Press(&p, QStringLiteral("cmdSelect"));
            });
        };

        {
            UiScript script;
            pickRow(script, 1, 2);
            emit g->Browse();
            QVERIFY(script.Done());
        }
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColORNumber), QStringLiteral("OR0000990A"));
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColItemID), QStringLiteral("PH002"));
        // Nothing of this item has been returned yet, so the received, returned and remaining
        // quantities all start at 21.
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColQuantityRec), QStringLiteral("21"));
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColQuantityRet), QStringLiteral("21"));
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColAmount), QStringLiteral("262.50"));
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColNetAmountOrig), QStringLiteral("210.00"));
        QCOMPARE(g->GetText(1, 18), QStringLiteral("STAFF DISCOUNT"));
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColStatus), QStringLiteral("21"));

        // Its own row again: no duplicate, the whole quantity back.
        g->SetText(1, CreditMemoScreen::ColQuantityRet, QStringLiteral("3.00"));
        // A marker in a cell that the pick doesn't fill shows that picking again overwrites single
        // cells and doesn't clear the row.
        g->SetText(1, 28, QStringLiteral("kept"));
        {
            UiScript script;
            pickRow(script, 1, 2);
            emit g->Browse();
            QVERIFY(script.Done());
        }
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColQuantityRet), QStringLiteral("21"));
        QCOMPARE(g->GetText(1, 28), QStringLiteral("kept"));

        // Into another row: refused, that row untouched.
        g->SetRows(3);
        {
            UiScript script;
            pickRow(script, 2, 2);
            // Queued after the picker, since the duplicate is noticed only once a line has been
            // selected.
            script.ExpectBox(Duplicate, ui::OKOnly | ui::Exclamation,
                             QStringLiteral("Cashier System"), ui::Answer::OK);
            emit g->Browse();
            QVERIFY(script.Done());
        }
        QVERIFY(g->GetText(2, CreditMemoScreen::ColItemID).isEmpty());

        // No choice changes nothing, though row 2's empty code matches the empty pick.
        {
            UiScript script;
            pickRow(script, 2, 0);
            emit g->Browse();
            QVERIFY(script.Done());
        }
        QVERIFY(g->GetText(2, CreditMemoScreen::ColORNumber).isEmpty());

        // Elsewhere than the item column the button does nothing.
        g->SetCol(CreditMemoScreen::ColQuantityRet);
        // No script is waiting here, so a picker opened by mistake would find no answer.
        emit g->Browse();
    }

    void emptiedItemCellOpensThePicker()
    {
        auto s = open();
        QVERIFY(s);
        ctlGrid *g = s->grdCreditMemo;
        // Advice mode: no browse button, the emptied cell still opens the picker.
        s->txtReceivedFrom->setFocus();
        s->txtORNumber->setText(QStringLiteral("OR0000990A"));
        s->optCreditAdvise->click();
        // With the button off, only the emptied cell can be what opens the picker.
        g->SetColumnBrowse(CreditMemoScreen::ColItemID, false);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPostedOR"), [](QWidget *) {
            frmPostedOR &p = frmPostedOR::Instance();
            p.flexORDetails->SetRow(2);
            Press(&p, QStringLiteral("cmdSelect"));
        });
        // Entering an empty text is the trigger. The picker opens and is answered inside this
        // call, so its expectation is already queued above.
        TypeInto(g, 1, CreditMemoScreen::ColItemID, QString());
        QVERIFY(script.Done());
        QCOMPARE(g->GetText(1, CreditMemoScreen::ColItemID), QStringLiteral("PH002"));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included below it.
QTEST_MAIN(tst_creditmemoprocessing)
#include "tst_creditmemoprocessing.moc"
