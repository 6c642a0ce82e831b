// The per-item refund screen and its item list on the demo receipts of 10/16/2026, driven
// through their widgets: the receipt number's checks, picking and removing lines, the save's
// calls in order with their values, and a fault at each of its writes.
#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmReceiptAdjustment.h"
#include "receipts/frmReceiptDetails.h"
#include "services/clsReceiptPrinting.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Receipt with four paid items: 300.00, 250.00, 120.00 and 360.00 net, which add up to the
// 1,030.00 on its header. The amounts expected in the tests below are worked out from these.
const QString Receipt = QStringLiteral("OR0009701");
const QString Items = QStringLiteral("frmReceiptDetails");
const QString Duplicate
        = QStringLiteral("This item is already entered for refund. Please select another.");
const QString Posted = QStringLiteral("Refund has been posted and receipt has been updated.");
// The apostrophe puts a quote character into a value that the save has to pass on unchanged;
// save() compares it with the first parameter of each payment write.
const QString Payor = QStringLiteral("O'NEIL, ANNE");

// The list's rows of OR0009701, in its order.
enum ListRow { Stocked = 1, Cbc, Urinalysis, WalkIn };

// Picks a list row with Select.
std::function<void(QWidget *)> selectRow(int row)
{
    // The row is captured by value because the lambda runs later, when the dialog opens and
    // selectRow has already returned.
    return [row](QWidget *d) {
        Control<FlexGrid>(d, QStringLiteral("grdDispWindow"))->SetRow(row);
        Press(d, QStringLiteral("cmdSelect"));
    };
}

// Condenses one recorded write into a line that can be compared as text. Parameters are taken by
// position, so a change in a procedure's parameter order has to be followed here as well as in the
// expected lists.
QString brief(const db::testing::WriteInfo &w)
{
    QStringList p;
    for (const QVariant &v : w.Params)
        p << v.toString();
    // Keeps what follows the last "..", so a database prefix does not matter; a text without ".."
    // stays whole.
    const QString name = w.Text.section(QStringLiteral(".."), -1);
    // Going through a double makes "-250.00" and "-250" read alike. An empty or absent parameter
    // comes out as 0.
    auto number = [&](int i) { return QString::number(p.value(i).toDouble()); };
    // The first arg call fills %1 to %9 and the second %10 to %13. With D, -250, LB, O and an
    // empty account the line starts "pay D -250 LB O ref=", so an empty value shows as nothing
    // after its label.
    if (name == QLatin1String("spCash_SavePayment_Discount_MOD"))
        // kind, amount, code, patient kind, account, receipt, slip, item, quantity, type,
        // net, ID, pay mode
        return QStringLiteral("pay %1 %2 %3 %4 ref=%5 %6 %7 %8 q=%9 t=%10 n=%11 id=%12 %13")
                .arg(p[5], number(3), p[12], p[14], p[9], p[15], p[17], p[13], number(18))
                .arg(p[19], number(20), p[23], p[21]);
    if (name == QLatin1String("spCash_SaveToCashTrans2_MOD"))
        return QStringLiteral("cash %1 %2 %3 q=%4 key=%5 t=%6 n=%7")
                .arg(p[0], p[1], number(3), number(4), p[9], p[11], number(12));
    // Shown only for items that move stock. save() picks none, so its expected list has no such
    // line; faultAtEachWrite checks the stock card through its table instead.
    if (name == QLatin1String("spCash_SaveToStockCard_MOD"))
        return QStringLiteral("stock %1 %2 %3 q=%4 a=%5 loc=%6 disc=%7")
                .arg(p[3], p[2], p[12], number(7), number(9), p[15], p[25]);
    // The commit is recorded among the writes, so a comparison of the list also proves that
    // nothing is written after it.
    if (w.What == db::testing::WriteKind::Commit)
        return QStringLiteral("commit");
    // Other procedures are short enough to show whole, as in "spCash_RevokePaidItem A9701
    // OR0009701".
    return name + QLatin1Char(' ') + p.join(QLatin1Char(' '));
}

} // namespace

// Each test function, and each data row of one, gets its own database and an open screen from
// init(). The helpers drive the screen the way a cashier would, by focus and keys, and a UiScript
// answers the dialogs and boxes that this brings up. A script has to be filled before the action
// that opens its dialog, and Done() is checked afterwards.
class tst_receiptadjustment : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Declared after the fixture, so it is destroyed before it; cleanup() keeps the same order.
    std::unique_ptr<frmReceiptAdjustment> screen;

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return f->connection->OpenRecordset(sql, params).Fields(0).Value();
    }

    // A new demo database and the cashier's day of 10/16/2026 on it.
    void fresh()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        // The signed-in user decides which receipts may be adjusted: OR0009701 belongs to 0001,
        // while OR0009703 is refused as another cashier's.
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        State().CutOffDate = QStringLiteral("10/16/2026");
        State().HospitalName = QStringLiteral("DEMO GENERAL HOSPITAL");
    }

    void open()
    {
        screen = std::make_unique<frmReceiptAdjustment>();
        screen->show();
        // Keyboard focus exists only in an active window, and both enter() and pressF1() depend on
        // it.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    // Types the number and moves on; true when the focus left the box.
    bool enter(const QString &typed)
    {
        // A list or box shown before may have left another window active.
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen.get()))
            return false;
        // The box has to hold the focus first, since its check runs when the focus leaves it.
        screen->txtRefNum->setFocus();
        screen->txtRefNum->clear();
        QTest::keyClicks(screen->txtRefNum, typed);
        // Moving the focus starts the number's check. A refused number leaves the focus elsewhere
        // than in txtPaymentFrom, which is how the return value tells acceptance from refusal.
        screen->txtPaymentFrom->setFocus();
        return QApplication::focusWidget() == screen->txtPaymentFrom;
    }

    // F1 in the editor over the first column of the row.
    void pressF1(int row)
    {
        screen->txtEntry->clear();
        // Takes the focus away first, so that the grid gains it anew once row and column are set;
        // setFocus on a widget that already has the focus sends no event.
        screen->txtPaymentFrom->setFocus();
        screen->flexDetails->SetRow(row);
        screen->flexDetails->SetCol(1);
        screen->flexDetails->setFocus();
        // Entering the grid hands the focus to the editor, possibly only after some events, and F1
        // has to reach the editor and not the grid.
        QTRY_VERIFY(screen->txtEntry->hasFocus());
        QCOMPARE(screen->lblReminder->isVisible(), true);
        QTest::keyClick(screen->txtEntry, Qt::Key_F1);
        // Lets queued events run, so that callers see the final focus and cursor row.
        QCoreApplication::processEvents();
    }

    // Picks list rows into grid rows 1, 2, ... of the receipt.
    void pickAll(const QList<int> &listRows, const QString &number = Receipt)
    {
        QVERIFY(enter(number));
        // List index 0 goes to grid row 1, as row 0 is the heading. Each pick has a script of its
        // own, so a list that fails to open is noticed at that pick and not at the end.
        for (int i = 0; i < listRows.size(); ++i) {
            UiScript script;
            script.ExpectDialog(Items, selectRow(listRows[i]));
            pressF1(i + 1);
            QVERIFY(script.Done());
        }
    }

    // Columns read by the tests: 1 slip reference, 2 description, 5 net, 6 assessment ID, 11
    // quantity, 15 type.
    QString cell(int row, int col) const { return screen->flexDetails->GetText(row, col); }

    int listed()
    {
        // Counts the receipt's items still marked paid. It starts at 4 and drops by one for each
        // refunded item, whose status becomes 'R'.
        return value(QStringLiteral("SELECT count(*) FROM billing.tbCashAssessment WHERE "
                                    "Recordstatus = 'P' AND PaidORNumber = ?"),
                     {Receipt})
                .toInt();
    }

    double headerAmount()
    {
        return value(QStringLiteral("SELECT Amount FROM billing.tbCashORMaster WHERE RefNum = ?"),
                     {Receipt})
                .toDouble();
    }

private slots:
    void init()
    {
        fresh();
        open();
    }

    void cleanup()
    {
        // The screen goes first, while the shared state and the database it was opened on still
        // exist.
        screen.reset();
        ResetState();
        f.reset();
    }

    void receiptNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // The number that the pay mode lookup must receive; empty means that no lookup may take
        // place.
        QTest::addColumn<QString>("lookedUp");
        const int exclamation = ui::OKOnly | ui::Exclamation;
        const int information = ui::OKOnly | ui::Information;
        // Digits alone are padded to seven and prefixed: 9701 becomes OR0009701, and 123 below
        // becomes OR0000123.
        QTest::newRow("digits") << "9701"
                                << "" << 0 << Receipt;
        QTest::newRow("123 is OR0000123")
                << "123"
                << "The receipt is not on file." << exclamation << "OR0000123";
        // This receipt and the next are refused only after they have been looked up, so lookedUp
        // is filled although a message appears.
        QTest::newRow("another cashier's") << "OR0009703"
                                           << "You are only allowed to adjust your own receipts."
                                           << information << "OR0009703";
        QTest::newRow("another collection date")
                << "OR0009704"
                << "The receipt is already reported." << information << "OR0009704";
        // An empty box may be left without a message and without a lookup.
        QTest::newRow("empty") << ""
                               << "" << 0 << "";
    }

    void receiptNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, lookedUp);
        UiScript script;
        // Without an expected message no box is scripted.
        if (!message.isEmpty())
            script.ExpectBox(message, style, QStringLiteral("Cashier System"), ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        const bool left = enter(typed);
        const QList<db::RecordedCall> calls = registry.StopRecording();
        QVERIFY(script.Done());
        // The focus may leave the box exactly when there was no message.
        QCOMPARE(left, message.isEmpty());
        QStringList payModes;
        // Names are matched by their ending, so a database prefix makes no difference. The first
        // value is the receipt number as it was passed, after padding.
        for (const db::RecordedCall &c : calls)
            if (c.Name.endsWith(QLatin1String("spCash_GetPayMode")))
                payModes << c.Values.value(0).Text;
        // Compares the whole list, so a second lookup for one entry fails too.
        QCOMPARE(payModes, lookedUp.isEmpty() ? QStringList() : QStringList {lookedUp});
        if (typed == QLatin1String("9701")) {
            QCOMPARE(screen->txtRefNum->text(), Receipt);
            QCOMPARE(screen->txtPaymentFrom->text(), QStringLiteral("FLORES, GRACE UY"));
            QCOMPARE(screen->txtUserID->text(), QStringLiteral("0001"));
            QCOMPARE(screen->txtAmount->text(), QStringLiteral("1,030.00"));
            QCOMPARE(screen->ReceiptPayMode, QStringLiteral("CASH"));
        } else {
            QVERIFY(screen->txtPaymentFrom->text().isEmpty());
        }
    }

    // Lines belong to the receipt they were picked for: leaving the box again keeps them, a
    // new number or an emptied box clears them.
    void anotherNumberClearsTheLines()
    {
        // Puts A9701 in grid row 1 and A9704 in row 2.
        pickAll({Cbc, WalkIn});
        QCOMPARE(cell(2, 6), QStringLiteral("A9704"));
        QVERIFY(enter(Receipt));
        QCOMPARE(cell(1, 6), QStringLiteral("A9701"));
        QVERIFY(enter(QStringLiteral("OR0009402")));
        // Two rows are the empty state: the heading and one blank line for the next pick.
        QCOMPARE(screen->flexDetails->Rows(), 2);
        QVERIFY(cell(1, 1).isEmpty());
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("0.00"));

        pickAll({Cbc});
        QVERIFY(enter(QString()));
        QVERIFY(cell(1, 1).isEmpty());
    }

    void theList()
    {
        QVERIFY(enter(Receipt));
        UiScript script;
        // These checks run while the list is open, inside the F1 key press below.
        script.ExpectDialog(Items, [](QWidget *d) {
            auto *grid = Control<FlexGrid>(d, QStringLiteral("grdDispWindow"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Receipt Items"));
            QCOMPARE(Control<QLabel>(d, QStringLiteral("lblHospital"))->text(),
                     QStringLiteral("DEMO GENERAL HOSPITAL"));
            // The heading and the four items of the receipt.
            QCOMPARE(grid->Rows(), 5);
            // Column 1 is hidden by its zero width but still holds the assessment ID, which the
            // next checks read.
            QCOMPARE(grid->ColWidth(1), 0);
            QVERIFY(grid->CellFontBold(0, 3));
            QCOMPARE(grid->GetText(WalkIn, 1), QStringLiteral("A9704"));
            // Gross 450.00 less discount 90.00 gives net 360.00. The extra parentheses keep the
            // macro from splitting the braced list at its commas.
            QCOMPARE((QStringList {grid->GetText(WalkIn, 4), grid->GetText(WalkIn, 5),
                                   grid->GetText(WalkIn, 6)}),
                     (QStringList {"450.00", "90.00", "360.00"}));
            QCOMPARE(grid->GetText(Stocked, 4), QStringLiteral("300.00"));
            auto *search = Control<QLineEdit>(d, QStringLiteral("txtSearchStr"));
            // The description box follows the list's current row, which is the first one when the
            // list opens.
            QCOMPARE(search->text(), QStringLiteral("GAUZE PAD"));
            grid->SetRow(Urinalysis);
            QCOMPARE(search->text(), QStringLiteral("URINALYSIS"));
            // Enter in the description box takes the top visible row.
            search->setFocus();
            QTest::keyClick(search, Qt::Key_Return);
        });
        pressF1(1);
        QVERIFY(script.Done());
        // The first row was taken although Urinalysis was the current one, so Enter goes by the
        // visible rows and not by the cursor.
        QCOMPARE(cell(1, 6), QStringLiteral("A9703"));
        QCOMPARE(cell(1, 15), QStringLiteral("CS"));
        QCOMPARE(cell(1, 11), QStringLiteral("2.00"));
        QCOMPARE(screen->flexDetails->Row(), 2);
    }

    // A duplicate is refused and the editor keeps the focus; a cancelled list and the close
    // box fill nothing (an earlier pick is not taken again) but move the cursor down.
    void picking()
    {
        pickAll({Cbc});
        QCOMPARE(cell(1, 2), QStringLiteral("CBC"));
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("250.00"));
        {
            UiScript script;
            // The list comes first and the refusal after it, since the duplicate is found only
            // once a row has been chosen.
            script.ExpectDialog(Items, selectRow(Cbc));
            script.ExpectBox(Duplicate, ui::OKOnly | ui::Information,
                             QStringLiteral("Cashier System"), ui::Answer::OK);
            pressF1(2);
            QVERIFY(script.Done());
            QTRY_VERIFY(screen->txtEntry->hasFocus());
            QVERIFY(cell(2, 1).isEmpty());
            // The cursor stays on the refused row, unlike after the cancel below, which moves it
            // to row 3.
            QCOMPARE(screen->flexDetails->Row(), 2);
        }
        {
            UiScript script;
            script.ExpectDialog(Items, [](QWidget *d) { Press(d, QStringLiteral("cmdCancel")); });
            pressF1(2);
            QVERIFY(script.Done());
            QVERIFY(cell(2, 1).isEmpty());
            QCOMPARE(screen->flexDetails->Row(), 3);
            // Heading, the CBC line, the skipped row 2 and the new blank row 3.
            QCOMPARE(screen->flexDetails->Rows(), 4);
        }
        {
            UiScript script;
            script.ExpectDialog(Items, [](QWidget *d) { d->close(); });
            pressF1(3);
            QVERIFY(script.Done());
            QVERIFY(cell(3, 1).isEmpty());
            // The list form is a shared instance that outlives its closing, so its flag must be
            // down or the earlier pick could be read again.
            QVERIFY(!frmReceiptDetails::Instance().Valid);
        }
        {
            UiScript script;
            script.ExpectDialog(Items, selectRow(WalkIn));
            pressF1(3);
            QVERIFY(script.Done());
        }
        // 250.00 for CBC and 360.00 for the walk-in item; the skipped row 2 adds nothing.
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("610.00"));
        // Only numeric nets of filled lines count.
        screen->flexDetails->SetText(2, 5, QStringLiteral("75.00"));
        screen->flexDetails->SetText(3, 5, QStringLiteral("n/a"));
        // Row 2 now has a net but no item, and row 3 an item but a net that is not a number. Only
        // the CBC line's 250.00 is left.
        screen->SumRefundLines();
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("250.00"));
    }

    // The count, the list and the item read fail in turn: the error is shown, nothing is
    // picked and the cursor still moves on.
    void failedReadPicksNothing_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("count") << 1;
        QTest::newRow("list") << 2;
        QTest::newRow("item") << 3;
    }

    void failedReadPicksNothing()
    {
        QFETCH(int, failing);
        QVERIFY(enter(Receipt));
        UiScript script;
        // The list opens only if the count and the rows could be read, so a choice is scripted for
        // the third failure alone.
        if (failing == 3)
            script.ExpectDialog(Items, selectRow(Cbc));
        script.ExpectBoxStartingWith(QStringLiteral("Error"), ui::OKOnly | ui::Critical,
                                     ui::Answer::OK);
        // Armed after the receipt number has been entered, so that the reads of that step are not
        // counted and 1 means the first read after F1.
        db::testing::WriteFault::FailAt(failing);
        pressF1(1);
        const bool fired = db::testing::WriteFault::Fired();
        // Disarmed before the checks, because a failing check returns at once and would leave the
        // fault set for later tests.
        db::testing::WriteFault::Disarm();
        QVERIFY(fired);
        QVERIFY(script.Done());
        QVERIFY(cell(1, 1).isEmpty());
        QCOMPARE(screen->flexDetails->Row(), 2);
    }

    void removeLine()
    {
        pickAll({Cbc, Urinalysis, WalkIn});
        // Heading, three lines and the blank one.
        QCOMPARE(screen->flexDetails->Rows(), 5);
        screen->flexDetails->SetRow(2);
        Press(screen.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(screen->flexDetails->Rows(), 4);
        // The walk-in line has moved up from row 3, and the total falls by the 120.00 of the
        // removed line.
        QCOMPARE(cell(2, 6), QStringLiteral("A9704"));
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("610.00"));
        // Row 3 is now the trailing blank line. Removing it must leave the row count alone, since
        // the next pick needs it.
        screen->flexDetails->SetRow(3);
        Press(screen.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(screen->flexDetails->Rows(), 4);
        screen->flexDetails->SetRow(3);
        // With text in it, the last row is emptied instead of taken out, and the total stays as it
        // was.
        screen->flexDetails->SetText(3, 6, QStringLiteral("x"));
        Press(screen.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(screen->flexDetails->Rows(), 4);
        QVERIFY(cell(3, 6).isEmpty());
        QCOMPARE(screen->txtRefund->text(), QStringLiteral("610.00"));
    }

    // Two lines of one slip of another payor and a walk-in line with a discount and no type:
    // each call in order with its values, one deduction per slip, the header lowered.
    void save()
    {
        pickAll({Cbc, Urinalysis, WalkIn});
        screen->txtPaymentFrom->setText(Payor);
        UiScript script;
        script.ExpectBox(Posted, ui::OKOnly | ui::Information, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        auto &registry = db::ProcedureRegistry::Instance();
        registry.StartRecording();
        Press(screen.get(), QStringLiteral("cmdSave"));
        registry.StopRecording();
        QVERIFY(script.Done());
        // The screen closes itself only after a posted refund; faultAtEachWrite shows that it
        // stays open after a failed one.
        QVERIFY(!screen->isVisible());
        QStringList writes;
        for (const db::testing::WriteInfo &w : registry.RecordedWrites()) {
            writes << brief(w);
            if (w.Text.endsWith(QLatin1String("spCash_SavePayment_Discount_MOD")))
                QCOMPARE(w.Params.value(0).toString(), Payor);
        }
        // Each item is reversed and then revoked, and the totals follow. Slip LB26009701 is
        // lowered once by 250 + 120 = 370, and the walk-in line, which goes under the receipt's
        // own number, by 450 - 90 = 360. The header falls by 370 + 360 = 730. The walk-in line
        // needs two cash entries: -450 for the item and 90 to take its discount back.
        const QStringList expected {
                "pay D -250 LB O ref= AS0009701 LB26009701 LB001 q=-1 t= n=-250 id=O2001 CASH",
                "spCash_RevokePaidItem A9701 OR0009701",
                "pay D -120 LB O ref= AS0009701 LB26009701 LB002 q=-1 t= n=-120 id=O2001 CASH",
                "spCash_RevokePaidItem A9702 OR0009701",
                "cash XR OR0009701 -450 q=-1 key=A9704 t= n=-360",
                "cash SE OR0009701 90 q=0 key=A9704 t= n=0",
                "spCash_RevokePaidItem A9704 OR0009701",
                "spCash_DeductChargeSlips OR0009701 LB26009701 370.00 0.00 370.00",
                "pay C -370 CB O ref=4-01-200 OR0009701 LB26009701  q=0 t= n=0 id=O2001 CASH",
                "pay D 0  O ref=4-01-200 OR0009701 LB26009701  q=0 t= n=0 id=O2001 CASH",
                "pay D 0 IN O ref=4-01-200 OR0009701 LB26009701  q=0 t= n=0 id=CASH CASH",
                "spCash_DeductChargeSlips OR0009701 OR0009701 450.00 90.00 360.00",
                "spCash_DeductORMaster OR0009701 730.00",
                "commit"};
        QCOMPARE(writes, expected);
        // Three of the four items are revoked.
        QCOMPARE(listed(), 1);
        // 1,030 - 730 leaves 300, the stocked item that was not picked.
        QCOMPARE(headerAmount(), 300.0);
        QCOMPARE(value(QStringLiteral("SELECT NetAmount FROM billing.tbCashChargeSlips WHERE "
                                      "Reference = 'LB26009701'"))
                         .toDouble(),
                 0.0);
    }

    // A stocked item and the walk-in's, failed at each write: nothing applied, the lines and
    // the screen kept, the message gives the error; the run without a fault posts it all.
    void faultAtEachWrite()
    {
        // Runs before each attempt. A failed save leaves the screen open with its lines, so the
        // next attempt reuses them; only a screen that is not showing is opened and filled.
        auto prepare = [&] {
            if (screen->isVisible())
                return;
            open();
            pickAll({Stocked, WalkIn});
            screen->txtPaymentFrom->setText(Payor);
        };
        // The state before any refund: four paid items, the full header amount, no negative cash
        // line and no stock movement. Any write that survived a failed save would show in one of
        // these.
        auto untouched = [&] {
            QCOMPARE(listed(), 4);
            QCOMPARE(headerAmount(), 1030.0);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM billing.tbCashTrans WHERE "
                                          "RefNum = ? AND Amount < 0"),
                           {Receipt})
                             .toInt(),
                     0);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM inventory.TBINVSTOCKCARD WHERE "
                                          "REFNUM = 'AS0009701'"))
                             .toInt(),
                     0);
        };
        // A clean run tells how many writes the save has; then the demo data afresh.
        pickAll({Stocked, WalkIn});
        int clean = 0;
        {
            UiScript script;
            script.ExpectBox(Posted, ui::Answer::OK);
            auto &registry = db::ProcedureRegistry::Instance();
            registry.StartRecording();
            Press(screen.get(), QStringLiteral("cmdSave"));
            registry.StopRecording();
            QVERIFY(script.Done());
            // The commit counts as a write here, so it is one of the points that get a fault.
            clean = int(registry.RecordedWrites().size());
        }
        // The screen is dropped before its database is replaced.
        screen.reset();
        fresh();
        // Built but not shown, so that the first prepare() opens and fills a screen on the new
        // data.
        screen = std::make_unique<frmReceiptAdjustment>();

        // Kept outside the lambdas because the action fills it and the check reads it afterwards.
        std::unique_ptr<UiScript> script;
        db::testing::FaultRunOptions options;
        options.Prepare = prepare;
        // A failed check inside a lambda leaves only that lambda, so the loop has to be told to
        // stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        int run = 0;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // The old script is destroyed before the new one is made, so two are never
                    // active together.
                    script.reset();
                    script = std::make_unique<UiScript>();
                    // Attempts count from 1. The first `clean` of them each fail at one write and
                    // expect the error box; the attempt after those meets no fault and expects the
                    // posted message.
                    if (++run <= clean)
                        script->ExpectBoxStartingWith(
                                QStringLiteral("The refund could not be posted."),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    else
                        script->ExpectBox(Posted, ui::Answer::OK);
                    Press(screen.get(), QStringLiteral("cmdSave"));
                },
                [&](const db::testing::FaultRun &run) {
                    QVERIFY(script->Done());
                    // The error has to be handled by the screen and must not come out of the
                    // button press.
                    QVERIFY(!run.Escaped);
                    if (run.Faulted()) {
                        untouched();
                        // The box must carry the text of the very error that was raised, besides
                        // its fixed opening.
                        QVERIFY(script->Shown().last().Text.contains(run.Raised->Description));
                        QVERIFY(screen->isVisible());
                        QCOMPARE(cell(1, 6), QStringLiteral("A9703"));
                        QCOMPARE(cell(2, 6), QStringLiteral("A9704"));
                    } else {
                        QVERIFY(!screen->isVisible());
                        QCOMPARE(listed(), 2);
                        // The stocked item's 300 and the walk-in's 360 come off, which leaves 370.
                        QCOMPARE(headerAmount(), 1030.0 - 300 - 360);
                        // The stock card gets the refunded quantity of 2 with a minus sign.
                        QCOMPARE(value(QStringLiteral("SELECT QUANTITY FROM "
                                                      "inventory.TBINVSTOCKCARD WHERE REFNUM = "
                                                      "'AS0009701'"))
                                         .toDouble(),
                                 -2.0);
                    }
                },
                options);
        // The loop has to reach as many writes as the clean run recorded; otherwise some write was
        // left untested.
        QCOMPARE(writes, clean);
        // Guards against a recording that caught next to nothing, which would let the loop pass
        // with few faults.
        QVERIFY(clean > 8);
    }

    // A registered patient's assessment paid on an entry screen through its save (the
    // sequenced-number one under a seven-digit number): the item is listed, refunded and
    // revoked, the charge slip and the header lowered.
    void itemOfASavedReceipt_data()
    {
        QTest::addColumn<QString>("entryScreen");
        QTest::addColumn<QString>("number");
        QTest::newRow("cash screen") << "frmDataEntry" << "OR001001A";
        QTest::newRow("sequenced-number screen") << "frmDataEntryNew" << "OR0020001A";
    }

    void itemOfASavedReceipt()
    {
        QFETCH(QString, entryScreen);
        QFETCH(QString, number);
        // Closes the screen opened by init(), so that the payment is made before the refund screen
        // exists.
        screen.reset();
        SignInForReceipts(*f);
        // An unpaid assessment, its status still empty. The save has to mark it paid for the
        // refund list to show it, and the refund then sets it to 'R'.
        f->Exec(QStringLiteral("INSERT INTO billing.tbCashAssessment (RefNum, AssessID, "
                               "Recordstatus, RevenueID, ItemID, Description, Quantity, Amount, "
                               "IDNum, AccountCode) VALUES ('AS88', 'A88', '', 'LB', 'LB001', "
                               "'CBC', 1, 100, 'O2001', '4-01-200')"));
        {
            auto entry = MakeEntryScreen(entryScreen);
            QVERIFY(entry);
            SelectPaymentCode(*entry, QStringLiteral("CA"));
            entry->txtPatientName->setText(QStringLiteral("FLORES, GRACE UY"));
            entry->BackDateTime.clear();
            // Gives the entry screen a connection of its own to the test database, unless it
            // already has one.
            if (!entry->EntryConnection) {
                entry->EntryConnection = std::make_unique<db::Connection>();
                entry->EntryConnection->Open(f->connection->ConnectionString());
            }
            auto line = [&](int col, const QString &v) { entry->SetLineText(1, col, v); };
            line(slip::Marker, QStringLiteral("*"));
            // AS88 ties together the assessment, this slip line and the item row below; the refund
            // screen shows it again in column 1.
            line(slip::Reference, QStringLiteral("AS88"));
            line(slip::Description, QStringLiteral("LAB ASSESSMENT"));
            line(slip::Amount, QStringLiteral("100.00"));
            line(slip::Net, QStringLiteral("100.00"));
            line(slip::DiscAmount, QStringLiteral("0"));
            line(slip::AccountCode, QStringLiteral("4-01-200"));
            line(slip::IDNum, QStringLiteral("O2001"));
            line(slip::SourceID, QStringLiteral("LB"));
            line(slip::WTax, QStringLiteral("0"));
            FlexGrid *items = entry->grdPentry;
            items->SetRows(2);
            // Column and text pairs for the single item. Its amount of 100 agrees with the slip
            // line, the totals and the cash entered below.
            const std::pair<int, const char *> item[]
                    = {{pentry::SlipRef, "AS88"},   {pentry::DeptCode, "LB"},
                       {pentry::ItemCode, "LB001"}, {pentry::Description, "CBC"},
                       {pentry::Quantity, "1"},     {pentry::GrossAmount, "100"},
                       {pentry::Group, "D"},        {pentry::AssessID, "A88"},
                       {pentry::HospNum, "100004"}, {pentry::AssessUser, "0101"}};
            for (const auto &[col, text] : item)
                items->SetText(1, col, QLatin1String(text));
            entry->txtTotalAmount->setText(QStringLiteral("100.00"));
            entry->txtTotalPayment->setText(QStringLiteral("100.00"));
            entry->txtIDNum->setText(QStringLiteral("O2001"));
            entry->txtCashAmount->setText(QStringLiteral("100"));
            entry->txtCashTendered->setText(QStringLiteral("100"));
            entry->txtRefNum->setText(number);
            // Replaces the printing with nothing, so the save needs no printer.
            entry->PrintReceiptOverride = [](clsReceiptPrinting &) {};
            UiScript script;
            // The dialog opens during SaveReceipt, so its answer has to be ready before the call.
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                                [](QWidget *d) { Press(d, QStringLiteral("cmdAccept")); });
            const ReceiptSaveResult saved = entry->SaveReceipt();
            // The reason is compared before the result, so that a failed save reports its
            // explanation.
            QCOMPARE(saved.Reason, QString());
            QCOMPARE(saved.Result, 0);
            QCOMPARE(saved.Numbers, QStringList {number});
        }
        open();
        // The receipt has one item, so list row 1 is the paid CBC.
        pickAll({1}, number);
        QCOMPARE(cell(1, 1), QStringLiteral("AS88"));
        QCOMPARE(cell(1, 5), QStringLiteral("100.00"));
        UiScript script;
        script.ExpectBox(Posted, ui::Answer::OK);
        Press(screen.get(), QStringLiteral("cmdSave"));
        QVERIFY(script.Done());
        QCOMPARE(value(QStringLiteral("SELECT Recordstatus FROM billing.tbCashAssessment WHERE "
                                      "AssessID = 'A88'"))
                         .toString(),
                 QStringLiteral("R"));
        QCOMPARE(value(QStringLiteral("SELECT Amount FROM billing.tbCashORMaster WHERE RefNum = ?"),
                       {number})
                         .toDouble(),
                 0.0);
        // Summed over the slip's rows for this receipt, so it holds whether the refund lowers the
        // row or adds a negative one.
        QCOMPARE(value(QStringLiteral("SELECT sum(NetAmount) FROM billing.tbCashChargeSlips "
                                      "WHERE refnum = ? AND Reference = 'AS88'"),
                       {number})
                         .toDouble(),
                 0.0);
    }
};

// Supplies the main function with a QApplication, which the widgets need. The include after it
// brings in the meta-object code for the test class, as that class is declared in a source file
// and not in a header.
QTEST_MAIN(tst_receiptadjustment)
#include "tst_receiptadjustment.moc"
