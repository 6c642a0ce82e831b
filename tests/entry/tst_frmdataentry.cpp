// The cash-transaction screen: its grids, its load on the demo database, its keys and its
// reset. The payment-entry core is tested through this screen's policy.
#include "controls/FlexGrid.h"
#include "controls/XPButton.h"
#include "entry/Screens.h"
#include "entry/frmDataEntry.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/EntryScreens.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"
#include "tests/support/EntryScreen.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The reset test compares this text with the question box character for character. The literals
// join without any separator, so the blank at the end of each of the first two pieces is part of
// the expected wording.
const QString ResetQuestion = QStringLiteral(
        "Do you want to ignore the data entry made on the screen? if YES, data entered will be "
        "cleared and will not be saved. if NO, you may continue with this option.");

// Reads the entries in list order, so one comparison against a QStringList checks content, order
// and count together. An empty list gives an empty result.
QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace

// Drives a real entry screen against the demo database and checks what it shows and what it writes
// back to the shared State(). The rows of initTestCase_data are global test data, so the test
// functions run again for each screen listed there, and ScreenUnderTest() tells them which one is
// current. init() seeds State() and each test overrides what it needs before open(), because the
// screen takes those settings in while it loads. Boxes and modal dialogs are announced to a
// UiScript before the action that raises them, and Done() then proves that they came.
class tst_frmdataentry : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Settings in State() that affect the load have to be in place before this call. The caller
    // owns the screen, so it is destroyed at the end of the test function, before cleanup() resets
    // the state.
    std::unique_ptr<PaymentEntry> open()
    {
        auto screen = MakeScreenUnderTest();
        return screen;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    // Runs once for the whole program, unlike init(). The database therefore outlives a single
    // test, and the tests below that write to its tables follow up with statements of their own.
    void initTestCase() { fx.Open(true); }

    // Qt Test calls this before every data row, so a row can't inherit counters or choices from
    // the one before.
    void init()
    {
        // The sign-in comes first, so that the values assigned below stand whatever it puts into
        // State().
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        // Number and suffix together make the OR number on the screen: 1001 with suffix A is
        // expected as OR001001A, padded to six digits.
        st.NextORNumber = QStringLiteral("1001");
        st.ORSuffix = QStringLiteral("A");
        st.CashierName = QStringLiteral("DELA CRUZ, JUAN");
        st.PrincipalOR = QStringLiteral("0000001");
        st.CutOffDate = QStringLiteral("12/21/2026");
        // The date and time are in another format than the screen uses. The load test expects this
        // value as 12/22/2026, without the time.
        st.RemittanceDate = QStringLiteral("2026-12-22 17:30:00");
        st.ShiftName = QStringLiteral("MORNING");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        // The registry is a single shared object. A factory left from another test would open that
        // test's dialog under the same name.
        ScreenRegistry::Instance().Clear();
    }

    // Runs after a failed check or an early return as well, so the tests can leave State() and the
    // registry as they are when they stop.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- Grids ----

    void columnMapsOfTheSisterScreens_data()
    {
        // This number is an index into the maps array of the test below, so the two orders have to
        // agree.
        QTest::addColumn<int>("screen"); // 0 this one, 1 temporary receipt, 2 manual OR
        QTest::addColumn<int>("column"); // slip::X
        // The place of the column in that screen's grid, or -1 where the screen has no such
        // column.
        QTest::addColumn<int>("at");
        QTest::newRow("here: loyalty card") << 0 << slip::LoyaltyCardNo << 36;
        QTest::newRow("temporary: fee mark") << 1 << slip::FeeMark2 << 23;
        QTest::newRow("temporary: no tax column") << 1 << slip::WTax << -1;
        QTest::newRow("temporary: no loyalty") << 1 << slip::PxLoyaltyAmount << -1;
        QTest::newRow("manual: tax") << 2 << slip::WTax << 24;
        QTest::newRow("manual: no checker") << 2 << slip::Checker << -1;
        QTest::newRow("manual: no VAT-exempt") << 2 << slip::VatExempt << -1;
        QTest::newRow("manual: patient loyalty") << 2 << slip::PxLoyaltyAmount << 25;
        QTest::newRow("manual: loyalty card") << 2 << slip::LoyaltyCardNo << 30;
        // The last place is one less than the column count: 31 here, against the count of 32
        // checked in the test.
        QTest::newRow("manual: last") << 2 << slip::Unused << 31;
    }

    // The same slip::X constant stands at a different place on each screen. Shared code asks the
    // map for the place, so a wrong entry would read or write a neighbouring cell. No screen has
    // to be opened for this.
    void columnMapsOfTheSisterScreens()
    {
        QFETCH(int, screen);
        QFETCH(int, column);
        QFETCH(int, at);
        // The order is fixed by the screen codes in the data rows: 0, 1, 2.
        const SlipColumnMap *maps[]
                = {&DataEntrySlipColumns(), &TemporaryReceiptSlipColumns(), &ManualORSlipColumns()};
        QCOMPARE(maps[screen]->At(column), at);
        // The first count, 38, is also the number of columns that gridsAfterLoad expects in
        // grdSlips, so the map and the grid have to change together.
        QCOMPARE((QList<int> {maps[0]->Count, maps[1]->Count, maps[2]->Count}),
                 (QList<int> {38, 25, 32}));
    }

    // The rows separate two effects. The Discount column depends on the client or on default
    // process "1", while AllowDiscount changes column widths without adding that column.
    void gridsAfterLoad_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("defaultProcess"); // IsAllowedDefaultProcess
        QTest::addColumn<bool>("allowDiscount");
        QTest::addColumn<bool>("discountColumn"); // grdPentry column 8 "Discount", 900
        QTest::newRow("plain hospital") << "DEMO"
                                        << "" << false << false;
        QTest::newRow("ZUVO") << "ZUVO"
                              << "" << false << true;
        QTest::newRow("PENUX") << "PENUX"
                               << "" << false << true;
        // The default process is "0" here, so the column has to come from the client name.
        QTest::newRow("JEB") << "JEB"
                             << "0" << false << true;
        QTest::newRow("default process 1") << "DEMO"
                                           << "1" << false << true;
        // With AllowDiscount alone, column 8 stays without a header and at its default width, but
        // columns 1, 3 and 6 take their other widths.
        QTest::newRow("discount allowed") << "DEMO"
                                          << "" << true << false;
    }

    // Sets the three settings, loads the screen once and reads both grids. What it checks is the
    // state of the grids after the load, before any entry is made.
    void gridsAfterLoad()
    {
        QFETCH(QString, client);
        QFETCH(QString, defaultProcess);
        QFETCH(bool, allowDiscount);
        QFETCH(bool, discountColumn);
        State().ClientName = client;
        State().IsAllowedDefaultProcess = defaultProcess;
        State().AllowDiscount = allowDiscount;
        auto screen = open();
        FlexGrid *slips = screen->grdSlips;
        QCOMPARE(slips->Rows(), 2);
        QCOMPARE(slips->Cols(), 38);
        QCOMPARE(slips->FixedCols(), 1);
        // A sample of columns, not all 38. A width of 0 hides a column, and DefaultTwips is what a
        // column reports when no other width applies. The first entry is spelled out as a tuple so
        // that the type of the list can be deduced.
        for (auto [col, header, width] : {std::tuple {0, "", 250},
                                          {1, "Reference", 1000},
                                          {3, "Description", 2000},
                                          {9, "Ref. No.", 1000},
                                          {10, "*ItemID", FlexGrid::DefaultTwips},
                                          {11, "*DrCr", 0},
                                          {12, "Group", 0},
                                          {20, "*OriginalSlip", FlexGrid::DefaultTwips},
                                          {24, "", FlexGrid::DefaultTwips},
                                          {25, "*Checker", 1000},
                                          {30, "VAT-EXEMPT", 1000},
                                          {37, "", FlexGrid::DefaultTwips}}) {
            QCOMPARE(slips->GetText(0, col), QString::fromLatin1(header));
            QCOMPARE(slips->ColWidth(col), width);
        }
        FlexGrid *detail = screen->grdPentry;
        QCOMPARE(detail->Rows(), 2);
        QCOMPARE(detail->Cols(), 34);
        QCOMPARE(detail->FixedCols(), 1);
        QCOMPARE(detail->GetText(0, 1), QStringLiteral("Dept. Code"));
        // Column 18 has width 0, as checked below, yet its header can still be read: hiding a
        // column does not remove its content.
        QCOMPARE(detail->GetText(0, 18), QStringLiteral("Hosp. No."));
        QCOMPARE(detail->GetText(0, 8), discountColumn ? QStringLiteral("Discount") : QString());
        QCOMPARE(detail->ColWidth(8), discountColumn ? 900 : FlexGrid::DefaultTwips);
        QCOMPARE(detail->ColWidth(0), 300);
        // The widths move together. With discounts allowed, columns 1 and 6 give up 250 each and
        // column 3 gains 650, so the three add up to 5900 instead of 5750.
        QCOMPARE(detail->ColWidth(1), allowDiscount ? 1000 : 1250);
        QCOMPARE(detail->ColWidth(6), allowDiscount ? 1000 : 1250);
        QCOMPARE(detail->ColWidth(3), allowDiscount ? 3900 : 3250);
        for (int hidden : {9, 13, 18, 20, 21})
            QCOMPARE(detail->ColWidth(hidden), 0);
        // Column 19 stands between hidden columns but is not hidden itself.
        QCOMPARE(detail->ColWidth(19), FlexGrid::DefaultTwips);
        // This grid has no header row, so its row count is the number of receipts in it. The reset
        // test relies on that when it expects 1 after one AddItem.
        QCOMPARE(screen->grdTR->Rows(), 0);
        // Row 0 of the slip grid is the header, so the first payment line is row 1.
        QCOMPARE(screen->CurrentLine, 1);
        QCOMPARE(screen->SSTab1->tabText(screen->SSTab1->currentIndex()), QStringLiteral("Detail"));
    }

    // Works on a bare grid without a screen, to pin down the row, width and clearing rules that
    // the screens build on.
    void gridRowsAndCells()
    {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(1);
        grid.AddItem(QStringLiteral("a\tb\tc"));
        // The index inserts before the row now standing there. The first item moves from row 1 to
        // row 2, which the two reads below confirm, and RemoveItem(1) brings it back to row 1.
        grid.AddItem(QStringLiteral("x\ty"), 1);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.GetText(1, 1), QStringLiteral("y"));
        QCOMPARE(grid.GetText(2, 2), QStringLiteral("c"));
        grid.RemoveItem(1);
        QCOMPARE(grid.GetText(1, 0), QStringLiteral("a"));
        grid.SetCellFontBold(1, 1, true);
        grid.SetCellForeColor(1, 1, Qt::magenta);
        QVERIFY(grid.CellFontBold(1, 1));
        QCOMPARE(grid.CellForeColor(1, 1), QColor(Qt::magenta));
        grid.SetColWidth(2, 0);
        QCOMPARE(grid.ColWidth(2), 0);
        // DefaultWidth is a request, not a stored width: it undoes the hiding, and the column then
        // reports DefaultTwips.
        grid.SetColWidth(2, FlexGrid::DefaultWidth);
        QCOMPARE(grid.ColWidth(2), FlexGrid::DefaultTwips);
        grid.SetRow(1);
        // The row set on the grid is read back through the IGridCells interface, so code that
        // knows only the interface sees the same current row.
        QCOMPARE(static_cast<IGridCells &>(grid).Row(), 1);
        // Clear() takes away text and formatting but leaves the number of rows. A caller that
        // wants fewer rows has to set the count as well.
        grid.Clear();
        QCOMPARE(grid.GetText(1, 0), QString());
        QVERIFY(!grid.CellFontBold(1, 1));
        QCOMPARE(grid.Rows(), 2);
    }

    // ---- Load ----

    void loadOnTheDemoDatabase()
    {
        // Starts without a batch, so the value found further down can only have been put there by
        // the load.
        State().Batch = QString();
        auto screen = open();
        QCOMPARE(screen->windowTitle(), QStringLiteral("OR Data Entry"));
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001001A")));
        QCOMPARE(items(screen->cboCard),
                 (QStringList {QString(), "VISA", "MASTERCARD", "AMERICAN EXPRESS"}));
        QCOMPARE(screen->cboCard->currentIndex(), 0);
        const QStringList discounts = items(screen->cboClass);
        QCOMPARE(discounts.value(0), QString());
        // Checked by membership and not as a full list. An entry is the code, a dash and the name,
        // and the blank entry before it stands for no discount.
        QVERIFY(discounts.contains(QStringLiteral("CF-SENIOR CITIZEN DISCOUNT")));
        QVERIFY(screen->cboClass->isEnabled());
        // The order matters to other tests, which pick by index: index 2 is PARTIAL PAYMENT in the
        // reset test.
        QCOMPARE(items(screen->cboPaymentCode),
                 (QStringList {"CASH TRANS", "DEPOSIT", "PARTIAL PAYMENT", "INPATIENT-BILL",
                               "OPD-BILL", "COMPANY PAYMENT", "LUMP SUM (COMPANY)"}));
        QCOMPARE(screen->cboPaymentCode->currentIndex(), 0);
        QCOMPARE(screen->txtCollector->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(screen->txtCollectionDate->text(), QStringLiteral("12/21/2026"));
        // Comes from RemittanceDate, 2026-12-22 17:30:00, put into the screen's date format with
        // the time dropped.
        QCOMPARE(screen->txtRemitDate->text(), QStringLiteral("12/22/2026"));
        QCOMPARE(screen->txtShift->text(), QStringLiteral("MORNING"));
        QCOMPARE(screen->txtPrincipalOR->text(), QStringLiteral("0000001"));
        QVERIFY(screen->optBatch2->isChecked());
        QCOMPARE(State().Batch, QStringLiteral("2")); // the option's click wrote it
        // The screen is not shown in this test, so isVisible() would be false for its controls in
        // any case. isHidden() tells whether a control was hidden on its own account.
        QVERIFY(screen->cboBank->isHidden());
        QVERIFY(screen->lblBank->isHidden());
        QVERIFY(screen->fraNV->isHidden());
        QVERIFY(screen->txtQty->isHidden());
        QCOMPARE(screen->txtQty->text(), QStringLiteral("1"));
        QVERIFY(!screen->txtPercent->isEnabled());
        QVERIFY(!screen->txtNetAmount->isEnabled());
        QCOMPARE(screen->sbarPanel1->text(), QStringLiteral("[Alt + C] Calculator | "));
        QVERIFY(screen->EntryConnection && screen->EntryConnection->IsOpen());
        // The screen works on a connection of its own and does not share the one in State().
        QVERIFY(screen->EntryConnection.get() != State().DbConnection.get());
        QVERIFY(!screen->IsWalkInItems);
        // True for the screen that draws its number at the save. It decides the banner, and which
        // of the controls below are hidden.
        const bool drawn = ScreenUnderTest() == QLatin1String("frmDataEntryNew");
        // The banner: the backlog notice, or "[NEW]" where the number comes at the save.
        QCOMPARE(screen->Frame5->objectName(),
                 drawn ? QStringLiteral("frmNewOR") : QStringLiteral("Frame5"));
        QVERIFY(!screen->Frame5->isHidden());
        const QString banner = screen->findChild<QLabel *>(QStringLiteral("Label32"))->text();
        QVERIFY(drawn ? banner == QLatin1String("[NEW]") : banner.contains("SEPTEMPBER"));
        // Controls this screen keeps filled but never shows; the batch still follows Batch.
        for (const char *name :
             {"txtAccountCode", "lblAccountCode", "cmdAccountCode", "fraBatch", "optNone",
              "optGeneral", "optSenior", "optQFS", "txtPrincipalOR", "lblPrincipalOR",
              "txtRemitDate", "lblRemitDate"}) {
            // The pointer is tested before it is used, and the name is the failure message, so a
            // failure tells which control of the loop was wrong.
            QWidget *part = screen->Control(QLatin1String(name));
            QVERIFY2(part && part->isHidden() == drawn, name);
        }
        QCOMPARE(qobject_cast<QLabel *>(screen->Control(QStringLiteral("lblRefNum")))->text(),
                 QStringLiteral("OR Number"));
    }

    // Opens the screen for three clients in turn, since the client name decides which parts appear
    // and what the lists hold. The settings are changed before each opening.
    void loadByClient()
    {
        RuntimeState &st = State();
        st.ClientName = QStringLiteral("LOPX");
        st.Batch = QStringLiteral("1");
        st.IsSepORVAT = true;
        // Gives the two revenue codes the VAT flag before the screen opens, so that both have to
        // turn up in VatRevenueList.
        fx.Exec(QStringLiteral("UPDATE build_file.tbCoRevenueCode SET vat = 1, cashieractive = 'Y' "
                               "WHERE RevenueID IN ('CF', 'PH')"));
        auto screen = open();
        QCOMPARE(items(screen->cboBank).value(0), QStringLiteral("BP-BANK OF THE PROVINCES"));
        QCOMPARE(screen->cboBank->count(), 3);
        QCOMPARE(screen->cboBank->currentIndex(), 0);
        QVERIFY(!screen->cboBank->isHidden());
        QVERIFY(!screen->fraNV->isHidden());
        // Nothing in this test turns IsMirvaneOR on. The activation test does, and there the same
        // option is expected to show.
        QVERIFY(screen->optMirvane->isHidden());
        QVERIFY(screen->VatRevenueList.split(',').contains(QStringLiteral("CF")));
        QVERIFY(screen->VatRevenueList.split(',').contains(QStringLiteral("PH")));
        // The list is taken apart at its commas, so a blank next to a code would make the code
        // fail to match.
        QVERIFY(!screen->VatRevenueList.contains(' '));
        QVERIFY(screen->optBatch1->isChecked());
        QCOMPARE(st.Batch, QStringLiteral("1"));
        // Takes the VAT flag off again, because the table outlives this test.
        fx.Exec(QStringLiteral("UPDATE build_file.tbCoRevenueCode SET vat = 0 "
                               "WHERE RevenueID IN ('CF', 'PH')"));

        st.ClientName = QStringLiteral("OSKEV");
        st.IsSepORVAT = false;
        // The new screen is built before the assignment destroys the old one, so for a moment both
        // exist.
        screen = open();
        QVERIFY(!screen->txtQty->isHidden());
        QVERIFY(screen->txtQty->isEnabled());
        // With the separate series switched off the list stays empty.
        QVERIFY(screen->VatRevenueList.isEmpty());

        st.ClientName = QStringLiteral("GAVREN");
        screen = open();
        // Index 7 is the place just after the seven standard codes, so this client's extra entry
        // is added at the end. value() gives an empty string if the entry is missing, which fails
        // the check without a crash.
        QCOMPARE(items(screen->cboPaymentCode).value(7), QStringLiteral("OTHER CHARGES PAYMENT"));
    }

    // The three rows show that F11 is named in the legend for client IPU without a separate VAT
    // series. The same client with that series gets the F9 legend, as does the other client.
    void activationRefreshesDatesAndLegend_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("separateVat");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("label");
        QTest::newRow("IPU") << "IPU" << false << "F11"
                             << "Pharmacy Discount";
        QTest::newRow("IPU, VAT series") << "IPU" << true << "F9"
                                         << "Switch OR Sequence";
        QTest::newRow("other") << "DEMO" << false << "F9"
                               << "Switch OR Sequence";
    }

    // Disturbs the dates and the number after the load and then activates the form, so the values
    // found afterwards must come from the activation and not from the load.
    void activationRefreshesDatesAndLegend()
    {
        QFETCH(QString, client);
        QFETCH(bool, separateVat);
        QFETCH(QString, cap);
        QFETCH(QString, label);
        State().ClientName = client;
        State().IsSepORVAT = separateVat;
        State().IsMirvaneOR = true;
        auto screen = open();
        screen->dtpCheckDate->setDate(QDate(2027, 1, 5));
        screen->dtpCardDate->setDate(QDate(2027, 1, 6));
        screen->txtRefNum->clear();
        // Called directly, so the test does not depend on the window system making a window
        // active.
        screen->Form_Activate();
        QCOMPARE(screen->dtpCheckDate->date(), QDate(2026, 12, 21));
        QCOMPARE(screen->dtpCardDate->date(), QDate(2026, 12, 21));
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001001A")));
        QCOMPARE(screen->XPButton4->Caption(), cap);
        QCOMPARE(screen->Label22->text(), label);
        QVERIFY(!screen->fraF9->isHidden());
        QVERIFY(!screen->optMirvane->isHidden());
    }

    // The number field of a screen whose number is drawn at the save takes no focus, by
    // Tab or by a click: leaving it would put a fixed number into the terminal's counter.
    void numberFieldTakesNoFocusWhereTheSaveDrawsIt()
    {
        // The two screens expect opposite results in the checks below, so this value also serves
        // as the expected value.
        const bool drawn = ScreenUnderTest() == QLatin1String("frmDataEntryNew");
        auto screen = open();
        screen->show();
        // Keyboard focus is reported for the active window. Without this wait the focus checks
        // could run too early and find no focused control.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QCOMPARE(screen->txtRefNum->isReadOnly(), drawn);
        UiScript script; // no box on the way
        screen->cboPaymentCode->setFocus();
        QTest::mouseClick(screen->txtRefNum, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget() == screen->txtRefNum, !drawn);
        if (!drawn)
            return; // the cash screen's field: tst_entrysave
        // Back from the payment code, the field's place in the tab order, and forward from
        // the control before it.
        screen->cboPaymentCode->setFocus();
        // If the number field accepted Tab focus, this step back would land on it.
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != screen->txtRefNum);
        // The neighbour in the focus chain may be a label or a hidden or disabled control, which
        // Tab skips. The loop walks back to one that can really hold the focus. It comes to an end
        // because the chain is a ring that includes the payment code list.
        QWidget *before = screen->txtRefNum->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible()
               || !before->isEnabled())
            before = before->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != screen->txtRefNum);
        // Passing by has left the field empty and the counter at 1001, so no number was fixed on
        // the way.
        QVERIFY(screen->txtRefNum->text().isEmpty());
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
        QCOMPARE(screen->txtRefNum->maxLength(), 10);
    }

    // Each way the screen chooses a series chooses it on both screens; the cash screen
    // then shows that series' next free number, the sequenced screen none, and it looks
    // none up (a number on file would be told). The payor's pharmacy-slip rule and the
    // manual slip's choice run on both screens in tst_sliplines and tst_typedlines.
    void seriesChoicesAndTheNumberShown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("vat");
        QTest::newRow("reset") << "reset" << false;
        QTest::newRow("senior citizen type") << "type" << false;
        QTest::newRow("pharmacy slip") << "pharmacy" << true;
        QTest::newRow("revenue") << "revenue" << true;
    }

    // Starts from the wrong series, runs one of the four paths and checks that the path switched
    // the series. Both current numbers are already on file: the cash screen has to report the used
    // one and move on, while the sequenced screen shows no number and leaves both counters alone.
    void seriesChoicesAndTheNumberShown()
    {
        QFETCH(QString, path);
        QFETCH(bool, vat);
        const bool drawn = ScreenUnderTest() == QLatin1String("frmDataEntryNew");
        RuntimeState &st = State();
        st.IsSepORVAT = true;
        // The second counter. 501 with suffix V gives OR000501V, beside OR001001A from the first.
        st.NextORNumberV = QStringLiteral("501");
        st.SuffixV = QStringLiteral("V");
        auto screen = open();
        // Goes in after open(), so the load does not meet these rows. Both series get a used
        // number, because the data row decides which of them is looked up.
        for (const char *used : {"OR001001A", "OR000501V"})
            fx.Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, UserID) "
                                   "VALUES (?, '0001')"),
                    {QLatin1String(used)});
        // Set by hand after the load, so that PH counts as a VAT revenue here whatever the revenue
        // table says.
        screen->VatRevenueList = QStringLiteral("LB,PH");
        screen->IgnorePaymentCodeClick = true;
        screen->cboPaymentCode->setCurrentIndex(0);
        screen->IgnorePaymentCodeClick = false;
        {
            // Selects the opposite of the expected series, so that the path has something to
            // change. The signals are blocked to keep this preparation from starting a number
            // lookup, and the braces end the blocking before the path runs.
            const QSignalBlocker quietVat(screen->optVat), quietNonVat(screen->optNonVat);
            (vat ? screen->optNonVat : screen->optVat)->setChecked(true);
        }
        // Emptied so that a number found at the end must come from the path under test.
        screen->txtRefNum->clear();

        UiScript script;
        // The box opens while the path is still running, so it has to be announced beforehand.
        // Only its beginning is compared, as the rest goes on to tell by whom the number was used.
        if (!drawn)
            script.ExpectBoxStartingWith((vat ? "OR000501V" : "OR001001A")
                                                 + QStringLiteral(" was already used by "),
                                         ui::OKOnly | ui::Information, ui::Answer::OK);
        if (path == QLatin1String("reset")) {
            screen->ResetEntry();
        } else if (path == QLatin1String("type")) {
            // Sets the text of the editable list without choosing an index, so the screen has to
            // react to the text itself.
            screen->cboClass->setEditText(QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        } else if (path == QLatin1String("pharmacy")) {
            screen->txtChargeSlip->setText(QStringLiteral("PH26000104"));
            screen->SelectVatForPharmacySlip();
        } else {
            screen->txtTransCode->setText(QStringLiteral("PH"));
            screen->SelectSequenceByRevenue();
        }
        // Done before the checks on purpose: a failing check returns from the function at once,
        // and the used numbers would then stay in the table for later tests.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum IN "
                               "('OR001001A', 'OR000501V')"));
        QVERIFY(script.Done());
        QCOMPARE(screen->optVat->isChecked(), vat);
        QCOMPARE(screen->optNonVat->isChecked(), !vat);
        // On the cash screen the used number is stepped over by one: OR001001A becomes OR001002A,
        // or OR000501V becomes OR000502V.
        QCOMPARE(screen->txtRefNum->text(),
                 drawn ? QString() : vat ? QStringLiteral("OR000502V") : "OR001002A");
        // The counter of the chosen series moves along with the number shown. The other one keeps
        // its value, so a mix-up of the two series would fail here.
        QCOMPARE(st.NextORNumberV, drawn || !vat ? QStringLiteral("501") : "502");
        QCOMPARE(st.NextORNumber, drawn || vat ? QStringLiteral("1001") : "1002");
    }

    void focusColour()
    {
        // The colour comes back as decimal text: 0x00FFFF00 is "16776960". Argument 1 asks for the
        // focused colour, while 0 and 2 give one common other colour.
        QCOMPARE(PaymentEntry::GetFocusColor(1), QString::number(0x00FFFF00));
        QCOMPARE(PaymentEntry::GetFocusColor(0), PaymentEntry::GetFocusColor(2));
        QVERIFY(PaymentEntry::GetFocusColor(0) != PaymentEntry::GetFocusColor(1));
    }

    // ---- Reset ----

    void resetClearsThePayorAndKeepsTheShift_data()
    {
        QTest::addColumn<QString>("payor");
        QTest::addColumn<bool>("asked");
        // Where no question is asked the answer has no effect, but it is still true, because the
        // test uses it to decide whether a completed reset is to be checked.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("separateVat");
        QTest::newRow("no payor: no question") << "" << false << true << false;
        QTest::newRow("payor, yes") << "SANTIAGO, ANA" << true << true << false;
        QTest::newRow("payor, no") << "SANTIAGO, ANA" << true << false << false;
        QTest::newRow("separate VAT series") << "" << false << true << true;
    }

    // Fills the screen with a payor, amounts, lines and internal values that differ from a fresh
    // load, presses the reset button and checks three groups: what is cleared, what goes back to
    // its starting value and what is kept.
    void resetClearsThePayorAndKeepsTheShift()
    {
        QFETCH(QString, payor);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(bool, separateVat);
        State().IsSepORVAT = separateVat;
        // A different code from the one picked below, so that PA at the end proves the pick was
        // stored and the reset left it alone.
        State().SelectedPaymentCode = QStringLiteral("DE");
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // Out of the number field first: leaving it takes a typed number as the counter.
        screen->cboPaymentCode->setFocus();
        screen->cboPaymentCode->setCurrentIndex(2);
        screen->txtPatientName->setText(payor);
        screen->txtIDNum->setText(QStringLiteral("1001"));
        screen->txtGrossAmount->setText(QStringLiteral("100.00"));
        screen->txtTotalHospbill->setText(QStringLiteral("5,000.00"));
        screen->txtCreditLimit->setText(QStringLiteral("1,000.00"));
        screen->txtCashAmount->setText(QStringLiteral("100.00"));
        screen->txtRefNum->setText(QStringLiteral("OR000999A"));
        // A tab separates the cells: the receipt number goes into the first column and the amount
        // into the second.
        screen->grdTR->AddItem(QStringLiteral("PR000010\t50.00"));
        screen->txtTRAmount->setText(QStringLiteral("50"));
        screen->grdSlips->SetRows(4);
        screen->grdSlips->SetText(1, slip::Reference, QStringLiteral("CS-1"));
        screen->CurrentLine = 3;
        screen->SSTab1->setCurrentIndex(0);
        screen->optBatch1->setChecked(true);
        screen->PatientHospNum = QStringLiteral("100001");
        screen->CurrentSlipRef = QStringLiteral("CS-1");
        screen->LoyaltyCardNo = QStringLiteral("LC-9");
        screen->IsWalkInItems = true;
        screen->LastDiscountType = QStringLiteral("CF");
        screen->IsPayorAccepted = true;
        screen->cboCard->setCurrentIndex(1);
        // Changed after the load, so the reset has to read the counter again. Expecting OR001005A
        // afterwards rules out both the typed OR000999A and the number from the load.
        State().NextORNumber = QStringLiteral("1005");

        UiScript script;
        if (asked)
            script.ExpectBox(ResetQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                             settings::ApplicationTitle(), yes ? ui::Answer::Yes : ui::Answer::No);
        QTest::mouseClick(screen->cmdReset, Qt::LeftButton);
        QVERIFY(script.Done());

        // With No, the fields, the receipts and the typed number all have to survive. The checks
        // below describe a completed reset and don't apply, hence the return.
        if (!yes) { // untouched
            QCOMPARE(screen->txtPatientName->text(), payor);
            QCOMPARE(screen->grdTR->Rows(), 1);
            QCOMPARE(screen->txtRefNum->text(), QStringLiteral("OR000999A"));
            QCOMPARE(screen->LoyaltyCardNo, QStringLiteral("LC-9"));
            return;
        }
        for (QLineEdit *cleared :
             {screen->txtPatientName, screen->txtIDNum, screen->txtGrossAmount,
              screen->txtCashAmount, screen->txtTotalHospbill, screen->txtTRAmount})
            QVERIFY2(cleared->text().isEmpty(), qPrintable(cleared->objectName()));
        // The credit limit goes back to the word OPEN and not to an empty field.
        QCOMPARE(screen->txtCreditLimit->text(), QStringLiteral("OPEN"));
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001005A")));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QCOMPARE(QApplication::focusWidget(), screen->cboPaymentCode);
        QCOMPARE(screen->grdTR->Rows(), 0);
        // Back to the header and one blank line. The text of that line is checked separately,
        // since cutting the rows alone would leave CS-1 in row 1.
        QCOMPARE(screen->grdSlips->Rows(), 2);
        QCOMPARE(screen->grdSlips->GetText(1, slip::Reference), QString());
        QCOMPARE(screen->CurrentLine, 1);
        // The test moved to page 0, and the reset returns to page 1.
        QCOMPARE(screen->SSTab1->currentIndex(), 1);
        QCOMPARE(screen->cboCard->currentIndex(), 0);
        QVERIFY(screen->txtGrossAmount->isEnabled());
        QVERIFY(!screen->txtWTax->isEnabled());
        QVERIFY(!screen->txtTransCode->isEnabled());
        QVERIFY(screen->optNone->isChecked());
        // With separate series the reset selects the non-VAT one. Without them this option stays
        // unchecked.
        QCOMPARE(screen->optNonVat->isChecked(), separateVat);
        // Nothing of the payor is left for the next one.
        QVERIFY(screen->PatientHospNum.isEmpty());
        QVERIFY(screen->CurrentSlipRef.isEmpty());
        QVERIFY(screen->LoyaltyCardNo.isEmpty());
        QVERIFY(!screen->IsWalkInItems);
        QVERIFY(screen->LastDiscountType.isEmpty());
        QVERIFY(!screen->IsPayorAccepted);
        // Kept: the shift, the batch, the quantity and the last payment code.
        QCOMPARE(screen->txtCollector->text(), QStringLiteral("DELA CRUZ, JUAN"));
        QCOMPARE(screen->txtShift->text(), QStringLiteral("MORNING"));
        QVERIFY(screen->optBatch1->isChecked());
        QCOMPARE(State().Batch, QStringLiteral("1"));
        QCOMPARE(screen->txtQty->text(), QStringLiteral("1"));
        // the code picked before the reset (PARTIAL PAYMENT)
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("PA"));
    }

    void clearPaymentLinesKeepsThePayor()
    {
        auto screen = open();
        screen->txtPatientName->setText(QStringLiteral("SANTIAGO, ANA"));
        screen->txtGrossAmount->setText(QStringLiteral("100.00"));
        screen->grdSlips->SetRows(3);
        screen->CurrentLine = 2;
        screen->CurrentSlipRef = QStringLiteral("CS-1");
        screen->ClearPaymentLines();
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("SANTIAGO, ANA"));
        QVERIFY(screen->txtGrossAmount->text().isEmpty());
        QCOMPARE(screen->grdSlips->Rows(), 2);
        QCOMPARE(screen->CurrentLine, 1);
        QVERIFY(screen->CurrentSlipRef.isEmpty());
    }

    // ---- Keys ----

    void keyFilterOnTheRealScreen()
    {
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->txtPatientName->setFocus();
        // The filter drops the apostrophe and turns letters into capitals as they are typed.
        QTest::keyClicks(screen->txtPatientName, QStringLiteral("o'neil"));
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("ONEIL"));
        // The focused field shows the same colour value that focusColour() expects for argument 1.
        QCOMPARE(ui::BackColor(screen->txtPatientName), ui::Color(0x00FFFF00));

        // The look-up buttons and "Add" take their keys unchanged.
        int buttonKey = 0;
        // The handler notes the key code it receives. An apostrophe and a small letter are tried
        // because the text field above removes the one and changes the other.
        ui::OnKeyPress(screen->cmdSearch, [&buttonKey](int &KeyAscii) { buttonKey = KeyAscii; });
        screen->cmdSearch->setFocus();
        QTest::keyClick(screen->cmdSearch, '\'');
        QCOMPARE(buttonKey, int('\''));
        QTest::keyClick(screen->cmdSearch, 'a');
        QCOMPARE(buttonKey, int('a'));
        // The focus has moved to the button, so the field it left must look like a field that does
        // not have the focus.
        QCOMPARE(ui::BackColor(screen->txtPatientName), ui::BackColor(screen->txtAccountName));

        // The cash fields follow one another, then the save; on the sequenced screen the
        // user and the page tabs stand among them (each screen's stops: tst_entrytraps).
        const QList<QWidget *> cash = OnSequencedScreen()
                ? QList<QWidget *> {screen->txtCashAmount, screen->txtCollector,
                                    screen->txtCashTendered, screen->SSTab1->tabBar(),
                                    screen->txtChange, screen->cmdSave}
                : QList<QWidget *> {screen->txtCashAmount, screen->txtCashTendered,
                                    screen->txtChange, screen->cmdSave};
        // nextInFocusChain() gives the direct neighbour, even one that Tab would skip. Any control
        // slipped in between two of these therefore fails the check.
        for (qsizetype i = 1; i < cash.size(); ++i)
            QCOMPARE(cash[i - 1]->nextInFocusChain(), cash[i]);

        // Enter moves on, and the field's own Enter handling still runs.
        int fieldEnters = 0;
        // Counts carriage returns (13) and passes the key on unchanged. The count of exactly 1 at
        // the end shows that the field's handler was neither bypassed nor run twice.
        ui::OnKeyPress(screen->txtIDNum, [&fieldEnters](int &KeyAscii) {
            if (KeyAscii == 13)
                ++fieldEnters;
        });
        screen->txtIDNum->setFocus();
        QTest::keyClick(screen->txtIDNum, Qt::Key_Return);
        // Retries for a while, since the move to the next field need not have happened when
        // keyClick returns.
        QTRY_COMPARE(QApplication::focusWidget(), screen->txtAccountNum);
        QCOMPARE(fieldEnters, 1);
    }

    void functionKeysOpenTheirScreens_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opened"); // a modal screen, or the box the key gives
        // On a fresh screen there are no charges yet, so F2 ends in this message.
        QTest::newRow("F2") << int(Qt::Key_F2)
                            << "Total Amount of Charges is Zero.\nPlease check your entry "
                               "before proceeding!";
        QTest::newRow("F4") << int(Qt::Key_F4) << "frmPriceInquiry";
        QTest::newRow("F5") << int(Qt::Key_F5) << "frmCompanyViewing";
    }

    void functionKeysOpenTheirScreens()
    {
        QFETCH(int, key);
        QFETCH(QString, opened);
        for (const char *name : {"frmPriceInquiry", "frmCompanyViewing"}) {
            const QString screenName = QLatin1String(name);
            // The factory runs after the loop has moved on, so it keeps its own copy of the name.
            // The object name lets the script tell which dialog was opened.
            ScreenRegistry::Instance().Register(screenName,
                                                [screenName](QWidget *owner) -> QWidget * {
                                                    auto *dialog = new QDialog(owner);
                                                    dialog->setObjectName(screenName);
                                                    return dialog;
                                                });
        }
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        UiScript script;
        // The "frm" prefix decides whether a dialog or a message box is expected. The dialog is
        // rejected at once, because a modal dialog left open would hold up the test.
        if (opened.startsWith(QLatin1String("frm")))
            script.ExpectDialog(opened, [](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
        else
            script.ExpectBox(opened, ui::Answer::OK);
        // The key is sent to a text field and not to the form, so it has to find its way from the
        // focused control to the screen's own handling.
        screen->txtChargeSlip->setFocus();
        QTest::keyClick(screen->txtChargeSlip, Qt::Key(key));
        QVERIFY(script.Done());
    }

    void menuKeysReachTheMainWindow()
    {
        // Declared before the screen, which becomes its child, so the screen is destroyed first.
        // In the reverse order the main window would delete a screen that the unique_ptr still
        // owns.
        StandInMainWindow main;
        QStringList ran;
        for (auto [key, name] :
             {std::pair {Qt::Key_F6, "debit card inquiry"}, std::pair {Qt::Key_F12, "exit"}}) {
            auto *item = main.menuBar()->addAction(QString::fromLatin1(name));
            item->setShortcut(QKeySequence(key));
            // The shortcut belongs to the main window, which is not the active one while the entry
            // screen is in use. The screen has to pass the key on for the action to run.
            item->setShortcutContext(Qt::WindowShortcut);
            const QString text = QString::fromLatin1(name);
            connect(item, &QAction::triggered, this, [&ran, text] { ran << text; });
        }
        // A window of its own beside the main window, as the menu opens it.
        auto screen = MakeScreenUnderTest(&main);
        // Changing the window flags hides a widget, so this has to come before show().
        screen->setWindowFlag(Qt::Window);
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->txtIDNum->setFocus();
        QTest::keyClick(screen->txtIDNum, Qt::Key_F6);
        QTest::keyClick(screen->txtIDNum, Qt::Key_F12);
        // Compares the whole list, so a key that ran its action twice, or in the wrong order,
        // would fail as well.
        QTRY_COMPARE(ran, (QStringList {"debit card inquiry", "exit"}));
    }

    void theMenuOpensItByName()
    {
        StandInMainWindow main;
        // init() has emptied the registry, so the screens must be registered before the menu call
        // can find one by name.
        RegisterEntryScreens();
        // Sequence mode opens the screen whose numbers come from the sequence.
        State().ActivateCashierSeqORNumber
                = ScreenUnderTest() == QLatin1String("frmDataEntryNew") ? 1 : 0;
        shell::OpenPaymentEntryScreen();
        // The menu call returns nothing to test, so the screen is looked up under its name. A
        // missing screen or one of another type gives a null pointer, which is checked before use.
        auto *screen = qobject_cast<PaymentEntry *>(
                ScreenRegistry::Instance().Existing(ScreenUnderTest()));
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001001A")));
        // The blank entry and three cards: the lists are filled on this way of opening too, not
        // just when a test builds the screen itself.
        QCOMPARE(screen->cboCard->count(), 4);
        QVERIFY(screen->cboClass->count() > 1);
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
    }

    void f9SwitchesTheSequence_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cancelled") << false;
        QTest::newRow("accepted") << true;
    }

    // F9 closes both open screens and shows the settings. Whether they were accepted decides if
    // the entry screen is opened again.
    void f9SwitchesTheSequence()
    {
        QFETCH(bool, accepted);
        StandInMainWindow main;
        // The answer the main window will give when the settings are shown, so it has to be set
        // before the key is pressed.
        main.SettingsAccepted = accepted;
        RegisterEntryScreens();
        State().ActivateCashierSeqORNumber
                = ScreenUnderTest() == QLatin1String("frmDataEntryNew") ? 1 : 0;
        ScreenRegistry &screens = ScreenRegistry::Instance();
        // The temporary-receipt screen closes with it.
        screens.Register(QStringLiteral("frmTemporaryReceipt"), [](QWidget *owner) -> QWidget * {
            auto *stand = new QWidget(owner, Qt::Window);
            // Closing this widget also deletes it, which is what sets the QPointer below to null.
            // Without the attribute it would merely be hidden and the test would wait in vain.
            stand->setAttribute(Qt::WA_DeleteOnClose);
            return stand;
        });
        QPointer<QWidget> temporary
                = screens.ShowModeless(QStringLiteral("frmTemporaryReceipt"), &main);
        // A QPointer turns null when its widget is deleted, so it can be tested after the screen
        // has gone. A plain pointer would dangle.
        QPointer<QWidget> first = screens.ShowModeless(ScreenUnderTest(), &main);
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowActive(first));
        auto *entry = static_cast<PaymentEntry *>(first.data());
        entry->txtIDNum->setFocus();
        QTest::keyClick(entry->txtIDNum, Qt::Key_F9);
        QTRY_COMPARE(main.SettingsShown, 1);
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!temporary);
        // The first screen is gone in both cases, so a screen shown under this name now has to be
        // a new one. It is expected after accepted settings and not after a cancel.
        QCOMPARE(screens.IsShown(ScreenUnderTest()), accepted);
        QVERIFY(!screens.IsShown(QStringLiteral("frmTemporaryReceipt")));
    }

    // The expected amounts differ by kind of patient: 6,200.00 for the in-patient, and 0.00 both
    // for the out-patient and for a patient without a bill row. A missing row thus gives a
    // formatted zero, not an empty field.
    void f11PharmacyDiscount_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("patient"); // the check-patient call returns the ID
        QTest::addColumn<QString>("bill");
        QTest::newRow("not a patient") << "DEMO"
                                       << "WALKIN" << false << "";
        QTest::newRow("in-patient") << "DEMO"
                                    << "1001" << true << "6,200.00";
        QTest::newRow("out-patient") << "DEMO"
                                     << "O2001" << true << "0.00";
        // The same patient and amount as the in-patient row, with a client for which the bill is
        // kept in another place.
        QTest::newRow("in-patient at NIXO") << "NIXO"
                                            << "1001" << true << "6,200.00";
        QTest::newRow("no bill row") << "DEMO"
                                     << "1003" << true << "0.00";
    }

    // Presses F11 with a payor on the screen. A non-patient gets a message and nothing is filled
    // in; a patient gets the discount dialog, and the bill goes into the amount field.
    void f11PharmacyDiscount()
    {
        QFETCH(QString, client);
        QFETCH(QString, id);
        QFETCH(bool, patient);
        QFETCH(QString, bill);
        State().ClientName = client;
        QVariantMap given;
        ScreenRegistry::Instance().Register(
                QStringLiteral("frmDiscount"), [](QWidget *owner) -> QWidget * {
                    auto *dialog = new QDialog(owner);
                    dialog->setObjectName(QStringLiteral("frmDiscount"));
                    return dialog;
                });
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // The blanks around the ID, after the name and before the account number are deliberate.
        // The dialog is expected to receive the values without them.
        screen->txtIDNum->setText(QStringLiteral(" %1 ").arg(id));
        screen->txtPatientName->setText(QStringLiteral("SANTIAGO, ANA "));
        screen->txtAccountNum->setText(QStringLiteral(" 100001"));
        screen->PatientHospNum = QStringLiteral("100001");

        UiScript script;
        if (!patient) {
            script.ExpectBox(QStringLiteral("Pharmacy Discount Entry is for In-Patient/Out-Patient "
                                            "only."),
                             ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"),
                             ui::Answer::OK);
        } else {
            // The dialog gets its input as properties, so they are read while it is open. It is
            // then rejected, and the bill is still expected on the screen, so filling it in does
            // not depend on the dialog being accepted.
            script.ExpectDialog(QStringLiteral("frmDiscount"), [&given](QWidget *dialog) {
                for (const char *name : {"IDNum", "PxName", "AccountNum"})
                    given[QLatin1String(name)] = dialog->property(name);
                static_cast<QDialog *>(dialog)->reject();
            });
        }
        screen->txtIDNum->setFocus();
        QTest::keyClick(screen->txtIDNum, Qt::Key_F11);
        QVERIFY(script.Done());
        // The message ends the action, and both amount fields remain empty.
        if (!patient) {
            QVERIFY(screen->txtTotalHospbill->text().isEmpty());
            QVERIFY(screen->txtGrossAmount->text().isEmpty());
            return;
        }
        QCOMPARE(given.value("IDNum").toString(), id);
        QCOMPARE(given.value("PxName").toString(), QStringLiteral("SANTIAGO, ANA"));
        QCOMPARE(given.value("AccountNum").toString(), QStringLiteral("100001"));
        const QString gross = screen->txtGrossAmount->text();
        QCOMPARE(gross, bill);
        // For this client the bill goes to PatientBillOnly and the hospital bill field stays
        // empty. For the others that field shows the same amount as the gross amount.
        if (client == QLatin1String("NIXO")) {
            QCOMPARE(screen->PatientBillOnly, gross);
            QVERIFY(screen->txtTotalHospbill->text().isEmpty());
        } else {
            QCOMPARE(screen->txtTotalHospbill->text(), gross);
        }
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_frmdataentry)
#include "tst_frmdataentry.moc"
