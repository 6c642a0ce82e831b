// The processed refund vouchers: their breakdown, listing and details, and the release,
// recall and date change of a range, on the embedded demo database.
#include "../support/RecordedCalls.h"
#include "../support/SignedInFixture.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/frmDoctorsRefund.h"
#include "shell/ScreenRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

using Values = frmDoctorsRefund::VoucherValues;
// QtTest keeps column values in a QVariant, so breakdown_data and QFETCH need this type declared
// to Qt. The macro specialises a Qt template and has to stay at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(frmDoctorsRefund::VoucherValues)

namespace {

// The two texts feed both sides of the tests: they pick the case type passed to VoucherBreakdown,
// and the listing shows the same words in its case column.
const QString House = QStringLiteral("House Case");
const QString Private = QStringLiteral("Private Case");

// The shown breakdown: share, gross, net of VAT, VAT, tax, net of tax, capital stock, net.
QStringList shown(const frmDoctorsRefund::VoucherAmounts &a)
{
    // The order here must match the expected lists in breakdown_data value by value. RefundProfFee
    // is left out because breakdown compares it on its own.
    QStringList out;
    for (double v :
         {a.RefundHospitalShare, a.RefundGross, a.RefundNetOfVAT, a.RefundVAT,
          a.RefundWithholdingTax, a.RefundNetOfTax, a.RefundCapitalStock, a.RefundNetAmount})
        out << ui::RegionalNumberText(v);
    return out;
}

Values houseRecord()
{
    Values v;
    v.IDNum = QStringLiteral("1001");
    v.pf = 1000;
    v.PFFee = 999;
    v.PHICPF = 200;
    v.vat = 0.12;
    v.WithHoldingTax = 0.10;
    v.capitalstock = 5;
    return v;
}

// Column 0 is included, so a row's "*" mark is compared together with its data.
QStringList rowTexts(const FlexGrid *grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->Cols(); ++c)
        out << grid->GetText(row, c);
    return out;
}

} // namespace

// Each test builds its own screen on a database made afresh by init. listDemoWeek brings the
// vouchers up, runDialog drives the range dialog and hands back the calls it made, and
// voucherField reads the stored line to see what those calls did.
class tst_ProcessedRefunds : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // The screen on the demo vouchers' week, listed.
    static void listDemoWeek(frmDoctorsRefund &screen, bool released)
    {
        // Both dates and the box are set before the click because the listing reads them then;
        // ticking the box alone does not list again. In this week the demo holds RF00000123, not
        // released, and RF00000122, released.
        screen.DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 21));
        screen.ChkIncludeReleased->setChecked(released);
        screen.cmdRefresh2->click();
    }

    QList<QPushButton *> sixButtons(const frmDoctorsRefund &s)
    {
        // These are the buttons that need a listed voucher: they are disabled while ProcessedEmpty
        // is true and enabled otherwise. cmBankCopy is not among them, as it stays enabled with
        // nothing listed.
        return {s.cmdRecall,  s.cmdPrint,      s.cmdPrintAll,
                s.cmdDetails, s.cmdChangeDate, s.cmdRelease};
    }

    // A date of a demo voucher's line, known by its voucher as the demo gives it.
    QString voucherField(const QString &voucher, const QString &column)
    {
        // The line is found by doctor and amount, not by voucher number, so it can still be read
        // after a recall. A voucher other than RF00000123 is taken to be the D002 line of 1000, so
        // pass just the two demo numbers.
        const bool aquino = voucher == QLatin1String("RF00000123");
        // The column name is put into the text because a bound value cannot name a column; the
        // doctor and the amount are bound.
        db::Recordset rs = m_db->connection->OpenRecordset(
                QStringLiteral("SELECT %1 FROM billing..tbCashPaymentDetail WHERE ItemID = ? "
                               "AND Amount = ? AND DrCr = 'P'")
                        .arg(column),
                {aquino ? "D001" : "D002", aquino ? 1200 : 1000});
        // A missing line and a NULL date give different texts, so a lost row cannot pass for a
        // cleared date.
        return rs.Eof() ? QStringLiteral("(no line)")
                : rs.Fields(column).IsNull()
                ? QStringLiteral("NULL")
                : rs.Fields(column).AsDate().date().toString(QStringLiteral("MM/dd/yyyy"));
    }

    // The calls one press of OK makes, after `drive` filled the dialog: name, then values.
    QList<QStringList> runDialog(QPushButton *opener, const std::function<void(QWidget *)> &drive)
    {
        // The script must know the dialog before the click, since the dialog is open and driven
        // while click() is still running. Recording begins just before the click, which keeps the
        // calls made by the listing out of the result. Recorded calls still reach the database,
        // and releaseChangeAndRecall depends on that.
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmRecallVoucherNo"), drive);
        db::ProcedureRegistry::Instance().StartRecording();
        opener->click();
        QList<QStringList> out;
        for (const db::RecordedCall &call : db::ProcedureRegistry::Instance().StopRecording())
            out << QStringList {call.Name} + CallTexts(call);
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a list, hence the lambda. A failure here marks the test failed, but the list is
        // still returned to the caller.
        [&] { QVERIFY(script.Done()); }();
        return out;
    }

private slots:
    // Runs once, before the first test; the dialog is later expected by its screen name,
    // frmRecallVoucherNo.
    void initTestCase() { RegisterRefundsScreens(); }
    void init()
    {
        // QtTest calls init before each test and before each data row, so releases, recalls and
        // inserted lines of one test are not seen by the next.
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"));
    }
    void cleanup()
    {
        // The fixture goes first and the shared state is reset after it, so the next init starts
        // from neither.
        m_db.reset();
        ResetState();
    }

    void breakdown_data()
    {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("caseType");
        QTest::addColumn<QString>("profFee");
        QTest::addColumn<QStringList>("expected");

        // The house figures, step by step: 1000 less 200 is 800; the hospital share of 160 is 20
        // percent of that, leaving 640 gross. 640 / 1.12 is 571.43, so the VAT is 68.57. The tax
        // is 10 percent of 571.43, or 57.14, but it comes off the gross: 582.86. Capital stock at
        // 5 percent is 29.14, which leaves 553.71.
        const Values house = houseRecord();
        QTest::newRow("house case") << house << House << "1,000.00"
                                    << QStringList {"160.00", "640.00", "571.43", "68.57",
                                                    "57.14",  "582.86", "29.14",  "553.71"};
        // The same record with no hospital share: the gross stays 800, and 800 / 1.12 gives
        // 714.29. The later steps run as in the house case, down to 692.14.
        QTest::newRow("private case") << house << Private << "1,000.00"
                                      << QStringList {"0.00",  "800.00", "714.29", "85.71",
                                                      "71.43", "728.57", "36.43",  "692.14"};
        // Only the exact text is a private case.
        QTest::newRow("private in capitals")
                << house << "PRIVATE CASE"
                << "1,000.00" << QStringList {"160.00", "640.00", "571.43", "68.57",
                                              "57.14",  "582.86", "29.14",  "553.71"};
        // A text in other letters falls to the house side in both directions: this one agrees with
        // the house case, and the capitals above lose the private treatment.
        QTest::newRow("house in lower case")
                << house << "house case"
                << "1,000.00" << QStringList {"160.00", "640.00", "571.43", "68.57",
                                              "57.14",  "582.86", "29.14",  "553.71"};
        Values noVat = house;
        // A rate of 0 divides by 1, so net of VAT equals the gross of 800. The tax is then 80, net
        // of tax 720, and 5 percent of that is 36, leaving 684.
        noVat.vat = 0;
        QTest::newRow("no VAT") << noVat << Private << "1,000.00"
                                << QStringList {"0.00",  "800.00", "800.00", "0.00",
                                                "80.00", "720.00", "36.00",  "684.00"};
        // pf 0 with a letter ID: PFFee, the discount ignored; with a number ID: minus it.
        Values letters = house;
        letters.IDNum = QStringLiteral("O2001");
        letters.pf = 0;
        letters.PFFee = 500;
        letters.pfdiscount = 50;
        // With PHICPF, VAT and capital stock at 0, the gross equals the professional fee and just
        // the 10 percent tax remains: 500 less 50 is 450. The choice of fee can then be read
        // straight from the result.
        letters.PHICPF = 0;
        letters.vat = 0;
        letters.capitalstock = 0;
        QTest::newRow("pf 0, letter ID") << letters << Private << "500.00"
                                         << QStringList {"0.00",  "500.00", "500.00", "0.00",
                                                         "50.00", "450.00", "0.00",   "450.00"};
        // Only the ID differs from the row before. The fee becomes 0 less the discount of 50, and
        // the negative amount is carried through without being raised to 0: the tax is -5 and the
        // net -45.
        Values numeric = letters;
        numeric.IDNum = QStringLiteral("1001");
        QTest::newRow("pf 0, numeric ID") << numeric << Private << "-50.00"
                                          << QStringList {"0.00",  "-50.00", "-50.00", "0.00",
                                                          "-5.00", "-45.00", "0.00",   "-45.00"};
    }
    void breakdown()
    {
        QFETCH(Values, values);
        QFETCH(QString, caseType);
        const auto a = frmDoctorsRefund::VoucherBreakdown(values, caseType);
        QFETCH(QString, profFee);
        QFETCH(QStringList, expected);
        // The fee is compared first, so a wrong choice between pf and PFFee shows up as such and
        // not as eight wrong amounts.
        QCOMPARE(ui::RegionalNumberText(a.RefundProfFee), profFee);
        QCOMPARE(shown(a), expected);
    }

    // Each value is rounded only where shown: net of tax less capital stock as shown is
    // 553.72, the net amount 553.71.
    void breakdownIsUnrounded()
    {
        // Unrounded, net of tax is 582.857 and capital stock 29.143, so the net is 553.714 and
        // shows as 553.71. Taking the shown 29.14 from the shown 582.86 gives 553.72 instead.
        const auto a = frmDoctorsRefund::VoucherBreakdown(houseRecord(), House);
        const double shownDifference
                = ui::RegionalNumberText(a.RefundNetOfTax).remove(',').toDouble()
                - ui::RegionalNumberText(a.RefundCapitalStock).remove(',').toDouble();
        QCOMPARE(ui::RegionalNumberText(shownDifference), QStringLiteral("553.72"));
        QCOMPARE(ui::RegionalNumberText(a.RefundNetAmount), QStringLiteral("553.71"));
    }

    // The demo week: the released voucher left out, then shown green with "*"; the
    // breakdown columns; NULL amounts and case as 0 and a private case; the net total.
    void listsTheDemoVouchers()
    {
        // A voucher with NULL amounts and case beside the demo ones.
        m_db->Exec(QStringLiteral(
                "INSERT INTO billing..tbCashPaymentDetail (PaymentFrom, Amount, DrCr, CutOffDate, "
                "IDNum, RevenueID, ItemID, RefNum, TransDate, VoucherNo, VoucherDate) VALUES "
                "('PAYOR', NULL, 'P', '2026-12-19', 'X9', 'MD', 'D004', 'OR0000990A', "
                "'2026-12-19 09:00:00', 'RF00000121', '2026-12-19 00:00:00')"));
        frmDoctorsRefund screen;
        screen.show();
        // Showing the screen lists nothing by itself; the vouchers come with the Refresh click
        // below.
        QVERIFY(screen.ProcessedEmpty);
        for (QPushButton *b : sixButtons(screen))
            QVERIFY(!b->isEnabled());
        QVERIFY(screen.cmBankCopy->isEnabled());
        QVERIFY(screen.ShapeRelVoucher->isHidden());

        listDemoWeek(screen, false);
        const FlexGrid *grid = screen.flexProcessedTrans;
        // Row 0 is the heading, so three rows mean two vouchers: the demo one not yet released and
        // the one inserted above.
        QCOMPARE(grid->Rows(), 3);
        QVERIFY(!screen.ProcessedEmpty);
        // This voucher carries no VAT, hospital share or capital stock, so its net is the 1,200.00
        // less 10 percent tax: 1,080.00. The empty first text is the mark column of a voucher not
        // released.
        const QStringList aquino {"",
                                  "12/21/2026",
                                  "RF00000123",
                                  "Aquino, Ramon Bautista",
                                  "VILLANUEVA, CARMEN TAN",
                                  "1,200.00",
                                  "1,080.00",
                                  "Private Case",
                                  "D001",
                                  "1,200.00",
                                  "0.00",
                                  "0.00",
                                  "0.00",
                                  "1,200.00",
                                  "120.00",
                                  "1,080.00",
                                  "0.00"};
        // The payer column falls back to nothing special here: it shows the PaymentFrom text of
        // the inserted line, while the doctor's name is looked up from D004.
        const QStringList nulls {"",      "12/19/2026", "RF00000121", "Dela Rosa, Teresa",
                                 "PAYOR", "0.00",       "0.00",       "Private Case",
                                 "D004",  "0.00",       "0.00",       "0.00",
                                 "0.00",  "0.00",       "0.00",       "0.00",
                                 "0.00"};
        QCOMPARE(rowTexts(grid, 1), aquino);
        QCOMPARE(rowTexts(grid, 2), nulls);
        // The colours are checked from column 1 on, since column 0 holds the release mark. Index 6
        // is the colour of a voucher not released, index 2 that of a released one.
        for (int c = 1; c < grid->Cols(); ++c)
            QCOMPARE(grid->CellBackColor(1, c), frmDoctorsRefund::ColorByIndex(6));
        for (QPushButton *b : sixButtons(screen))
            QVERIFY(b->isEnabled());
        // After a listing the first voucher is current, so the buttons have a row to work on
        // without a selection by the user.
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->Col(), 0);

        // The box alone changes only the legend.
        screen.ChkIncludeReleased->click();
        QVERIFY(!screen.ShapeRelVoucher->isHidden());
        QVERIFY(!screen.lblRelVoucher->isHidden());
        QCOMPARE(grid->Rows(), 3);

        // Set to 0 so that the total read below can owe nothing to the first listing: 1,080.00 and
        // 553.71 and 0.00 make 1,633.71.
        screen.RefundNetTotal = 0;
        screen.cmdRefresh2->click();
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(rowTexts(grid, 1), aquino);
        // The released voucher comes in between the two others, so the line with NULL amounts
        // moves from row 2 to row 3.
        QCOMPARE(rowTexts(grid, 3), nulls);
        QCOMPARE(rowTexts(grid, 2),
                 QStringList({"*", "12/21/2026", "RF00000122", "Bernardo, Elena Castro",
                              "SANTIAGO, ANTONIO LIM", "640.00", "553.71", "House Case", "D002",
                              "1,000.00", "200.00", "160.00", "68.57", "571.43", "57.14", "582.86",
                              "29.14"}));
        for (int c = 1; c < grid->Cols(); ++c)
            QCOMPARE(grid->CellBackColor(2, c), frmDoctorsRefund::ColorByIndex(2));
        QCOMPARE(ui::RegionalNumberText(screen.RefundNetTotal), QStringLiteral("1,633.71"));

        // Selection colours follow the selected row.
        screen.flexProcessedTrans->selectRow(2);
        QCOMPARE(grid->ForeColorSel(), frmDoctorsRefund::ColorByIndex(3));
        screen.flexProcessedTrans->selectRow(1);
        QCOMPARE(grid->ForeColorSel(), frmDoctorsRefund::ColorByIndex(0));

        // The second click unticks the box, and the legend goes away with it without a new
        // listing.
        screen.ChkIncludeReleased->click();
        QVERIFY(screen.ShapeRelVoucher->isHidden());
    }

    // Rows that are all released, or none at all.
    void emptyAndAllReleased()
    {
        frmDoctorsRefund screen;
        screen.show();
        screen.DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 21));
        // The one voucher of D002 in this week is released and the box is not ticked, so the query
        // finds a record but no row is filled.
        screen.TxtDoctorID2->setText(QStringLiteral("D002"));
        screen.LoadProcessedVouchers();
        const FlexGrid *grid = screen.flexProcessedTrans;
        // The grid keeps one blank row under the heading. ProcessedEmpty is still false and the
        // buttons stay enabled, because they follow the records found and not the rows shown.
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(rowTexts(grid, 1).join(QString()), QString());
        QVERIFY(!screen.ProcessedEmpty);
        for (QPushButton *b : sixButtons(screen))
            QVERIFY(b->isEnabled());

        // The doctor is cleared so that the 2020 range alone accounts for the empty result. The
        // grid again has two rows, so the row count cannot tell this case from the one before;
        // ProcessedEmpty can.
        screen.TxtDoctorID2->clear();
        screen.DTPickerStart2->setDate(QDate(2020, 1, 1));
        screen.DTPickerEnd2->setDate(QDate(2020, 1, 2));
        screen.LoadProcessedVouchers();
        QVERIFY(screen.ProcessedEmpty);
        QCOMPARE(grid->Rows(), 2);
        for (QPushButton *b : sixButtons(screen))
            QVERIFY(!b->isEnabled());
        QVERIFY(screen.cmBankCopy->isEnabled());

        // Nothing listed: a press opens no menu.
        QTest::mousePress(screen.flexProcessedTrans->viewport(), Qt::RightButton, {},
                          QPoint(10, 10));
        QVERIFY(!screen.popMenu2->isVisible());
    }

    // Leaving a picker with a good range lists the vouchers; a wrong one says so, keeps
    // the focus there and the list as it was.
    void pickersCheckAndList()
    {
        frmDoctorsRefund screen;
        screen.show();
        // Focus changes reach the pickers only in an active window, so the test waits for it
        // before it moves the focus.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.SSTabRefunds->setCurrentIndex(1);
        screen.DTPickerStart2->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 21));
        // Moving from the start picker to the end picker is what leaves the first one and starts
        // the listing; there is no click on Refresh. The result is awaited, as it need not be
        // there at once.
        screen.DTPickerStart2->setFocus();
        screen.DTPickerEnd2->setFocus();
        QTRY_VERIFY(!screen.ProcessedEmpty);
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000123"));

        screen.DTPickerEnd2->setFocus();
        // One day before the start of December 14, so the range is reversed by the smallest step.
        screen.DTPickerEnd2->setDate(QDate(2026, 12, 13));
        // The box is announced before the focus moves, because leaving the picker is what opens
        // it.
        UiScript script;
        script.ExpectBox(QStringLiteral("End Date should be greater than Start Date"),
                         ui::OKOnly | ui::Exclamation, QStringLiteral("Date Error"),
                         ui::Answer::OK);
        screen.TxtDoctorID2->setFocus();
        QVERIFY(script.Done());
        // The focus comes back to the picker only after the change of focus has run its course, so
        // it is awaited. The old first row must still be there: a refused range does not clear the
        // list.
        QTRY_COMPARE(QApplication::focusWidget(), screen.DTPickerEnd2);
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 2), QStringLiteral("RF00000123"));
    }

    // The details panel, its hiding, and the pop-up menu.
    void detailsAndPopup()
    {
        frmDoctorsRefund screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.SSTabRefunds->setCurrentIndex(1);
        listDemoWeek(screen, true);
        // The separators are kept in the list as "-", so the grouping of the menu is checked along
        // with its texts.
        QStringList items;
        for (const QAction *a : screen.popMenu2->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items,
                 QStringList({"Print ", "Print All", "-", "Release", "Recall", "-", "Details"}));

        // Row 2 is RF00000122, the house case, whose share, VAT and capital stock are all above 0;
        // a label filled from the wrong amount would show.
        screen.flexProcessedTrans->selectRow(2);
        screen.cmdDetails->click();
        QVERIFY(screen.PictureDetails->isVisible());
        QStringList labels;
        for (QLabel *l : {screen.labelDoctorName, screen.labelVoucherNo, screen.labelProfFee,
                          screen.labelPHIC, screen.labelHospShare, screen.labelGrossRefund,
                          screen.labelVat, screen.labelNetVat, screen.labelWtax, screen.labelNetTax,
                          screen.labelCapitalStock, screen.labelNetAmount})
            labels << l->text();
        // The doctor's name has a leading space in its label, and the comparison includes it.
        QCOMPARE(labels,
                 QStringList({" Bernardo, Elena Castro", "RF00000122", "1,000.00", "200.00",
                              "160.00", "640.00", "68.57", "571.43", "57.14", "582.86", "29.14",
                              "553.71"}));
        screen.cmdFrmDetailOk->click();
        QVERIFY(!screen.PictureDetails->isVisible());

        // A left press on the list hides it; so does the focus leaving it.
        screen.menuDetails->trigger();
        QVERIFY(screen.PictureDetails->isVisible());
        const QRect cell
                = screen.flexProcessedTrans->visualItemRect(screen.flexProcessedTrans->item(1, 3));
        QTest::mousePress(screen.flexProcessedTrans->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!screen.PictureDetails->isVisible());
        // The panel takes the focus on its OK button when shown. The test waits for that, since
        // only a focus that is inside the panel can leave it and hide it.
        screen.ShowVoucherDetails();
        QTRY_VERIFY(screen.cmdFrmDetailOk->hasFocus());
        screen.TxtDoctorID2->setFocus();
        QTRY_VERIFY(!screen.PictureDetails->isVisible());

        QTest::mousePress(screen.flexProcessedTrans->viewport(), Qt::RightButton, {},
                          cell.center());
        QTRY_VERIFY(screen.popMenu2->isVisible());
        screen.popMenu2->close();
    }

    // Each opener: its title, mode and proposed number; the picker by mode.
    void openersAndModes()
    {
        frmDoctorsRefund screen;
        screen.show();
        listDemoWeek(screen, true);
        // Row 1 is RF00000123, which each opener must propose as both start and end of the range.
        screen.flexProcessedTrans->selectRow(1);
        struct Case
        {
            QString title, mode;
            std::function<void()> open;
        };
        const QList<Case> cases {
                {"Recall Voucher Number", "Recall", [&] { screen.cmdRecall->click(); }},
                {"Recall Voucher Number", "Recall", [&] { screen.menuRecall->trigger(); }},
                {"Release Refund Voucher", "Release", [&] { screen.cmdRelease->click(); }},
                {"Release Refund Voucher", "Release", [&] { screen.menuRelease->trigger(); }},
                {"Change Refund Date", "Change", [&] { screen.cmdChangeDate->click(); }},
        };
        for (const Case &c : cases) {
            UiScript script;
            // The checks run inside the dialog's callback, where a failed QVERIFY or QCOMPARE
            // leaves just the callback. The test then goes on in the loop, already marked as
            // failed.
            script.ExpectDialog(QStringLiteral("frmRecallVoucherNo"), [&](QWidget *d) {
                QCOMPARE(d->windowTitle(), c.title);
                QCOMPARE(Control<QPushButton>(d, "cmdOK")->text(), c.mode);
                QCOMPARE(Control<QLineEdit>(d, "txtStartVoucherNo")->text(),
                         QStringLiteral("RF00000123"));
                QCOMPARE(Control<QLineEdit>(d, "txtEndVoucherNo")->text(),
                         QStringLiteral("RF00000123"));
                QVERIFY(Control<QLineEdit>(d, "txtStartVoucherNo")->font().bold());
                QVERIFY(!(d->windowFlags() & Qt::WindowMinimizeButtonHint));
                auto *label = Control<QLabel>(d, "lblRelease");
                auto *picker = Control<QDateEdit>(d, "DTPickerRelease");
                QCOMPARE(label->text(), QStringLiteral("Change Date To:"));
                // A recall needs no date, so the label is hidden and the picker disabled. The
                // label's text is the same in all three modes, even where it is not seen.
                const bool dated = c.mode != QLatin1String("Recall");
                QCOMPARE(label->isVisible(), dated);
                QCOMPARE(picker->isEnabled(), dated);
                if (dated)
                    QCOMPARE(picker->date(), QDate::currentDate());
                Press(d, "cmdCancel");
            });
            // Opening the dialog and cancelling it must make no procedure call at all; recording
            // covers both steps.
            db::ProcedureRegistry::Instance().StartRecording();
            c.open();
            QVERIFY(db::ProcedureRegistry::Instance().StopRecording().isEmpty());
            QVERIFY2(script.Done(), qPrintable(c.title));
        }

        // The File menu proposes the stored number's digits.
        UiScript script;
        // This opener does not take the selected row's RF00000123 as it stands: the number
        // proposed has no "RF" in front.
        script.ExpectDialog(QStringLiteral("frmRecallVoucherNo"), [](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Recall Voucher Number"));
            QCOMPARE(Control<QLineEdit>(d, "txtStartVoucherNo")->text(),
                     QStringLiteral("00000123"));
            Press(d, "cmdCancel");
        });
        screen.mnuRecall->trigger();
        QVERIFY(script.Done());
    }

    // OK by mode and range: one call with its values, or none and the dialog stays open.
    void okCalls_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("call"); // empty: no call

        // okCalls leaves the picker alone, so the date sent is the one the dialog proposes,
        // today's. Release and change send it as a third value; a recall sends the two numbers
        // only.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        QTest::newRow("recall") << "Recall"
                                << "RF00000009"
                                << "RF00000010"
                                << QStringList {"Billing..spCash_RecallVoucherNo", "RF00000009",
                                                "RF00000010"};
        QTest::newRow("release") << "Release"
                                 << "RF00000009"
                                 << "RF00000010"
                                 << QStringList {"Billing..spCash_ReleaseVoucherNo", "RF00000009",
                                                 "RF00000010", today};
        QTest::newRow("change") << "Change"
                                << "RF00000009"
                                << "RF00000010"
                                << QStringList {"Billing..spCash_ChangeVoucherDate", "RF00000009",
                                                "RF00000010", today};
        // Equal start and end are accepted as a range of one. The leading spaces must arrive in
        // the call as typed.
        QTest::newRow("one voucher, untrimmed")
                << "Recall"
                << " RF00000009"
                << " RF00000009"
                << QStringList {"Billing..spCash_RecallVoucherNo", " RF00000009", " RF00000009"};
        // "RF00000010" sorts after "RF00000009", so the range is refused and the dialog stays
        // open.
        QTest::newRow("reversed") << "Recall"
                                  << "RF00000010"
                                  << "RF00000009" << QStringList();
        QTest::newRow("empty start") << "Release"
                                     << ""
                                     << "RF00000010" << QStringList();
        QTest::newRow("empty end") << "Change"
                                   << "RF00000009"
                                   << "" << QStringList();
        // The numbers are compared as text: "9" sorts after "1", so RF9 comes after RF10 and the
        // range counts as reversed, although 9 is less than 10.
        QTest::newRow("RF9 to RF10") << "Recall"
                                     << "RF9"
                                     << "RF10" << QStringList();
        // Case counts in the comparison: a small "r" sorts after a capital "R", so this start lies
        // after the end even though 9 is below 10.
        QTest::newRow("lower-case start") << "Release"
                                          << "rf00000009"
                                          << "RF00000010" << QStringList();
    }
    void okCalls()
    {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, call);
        frmDoctorsRefund screen;
        screen.show();
        listDemoWeek(screen, true);
        QPushButton *opener = mode == QLatin1String("Recall") ? screen.cmdRecall
                : mode == QLatin1String("Release")            ? screen.cmdRelease
                                                              : screen.cmdChangeDate;
        bool stayedOpen = false;
        const QList<QStringList> calls = runDialog(opener, [&](QWidget *d) {
            Control<QLineEdit>(d, "txtStartVoucherNo")->setText(start);
            Control<QLineEdit>(d, "txtEndVoucherNo")->setText(end);
            Press(d, "cmdOK");
            // Whether OK was accepted is read from the dialog still being visible. A refused
            // dialog must then be cancelled, or the opener's click would not return.
            stayedOpen = d->isVisible();
            if (stayedOpen)
                Press(d, "cmdCancel");
        });
        // An empty expected call stands for a refusal, so the dialog must have stayed open exactly
        // when no call is expected.
        QCOMPARE(stayedOpen, call.isEmpty());
        if (call.isEmpty()) {
            QVERIFY(calls.isEmpty());
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first(), call);
        }
    }

    // On the database: a release shows both vouchers released after Refresh (not before);
    // a date change moves the voucher; a recall sends the lines back to tab 0.
    void releaseChangeAndRecall()
    {
        frmDoctorsRefund screen;
        screen.show();
        listDemoWeek(screen, true);
        // The inner lambda copies its values, because it runs after fill has returned and its
        // parameters are gone.
        const auto fill = [](const QString &from, const QString &to, const QDate &date) {
            return [=](QWidget *d) {
                Control<QLineEdit>(d, "txtStartVoucherNo")->setText(from);
                Control<QLineEdit>(d, "txtEndVoucherNo")->setText(to);
                Control<QDateEdit>(d, "DTPickerRelease")->setDate(date);
                Press(d, "cmdOK");
            };
        };
        // The range takes in RF00000122, already released, together with RF00000123. The grid
        // still shows no mark in row 1 afterwards, as the dialog does not list again; the Refresh
        // click brings it.
        runDialog(screen.cmdRelease, fill("RF00000122", "RF00000123", QDate(2026, 12, 24)));
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 0), QString());
        screen.cmdRefresh2->click();
        QCOMPARE(screen.flexProcessedTrans->Rows(), 3);
        QCOMPARE(screen.flexProcessedTrans->GetText(1, 0), QStringLiteral("*"));
        QCOMPARE(screen.flexProcessedTrans->GetText(2, 0), QStringLiteral("*"));
        QCOMPARE(voucherField("RF00000123", "ReleaseDate"), QStringLiteral("12/24/2026"));

        // The range is narrowed to one voucher, so RF00000122 must keep December 21 while
        // RF00000123 moves to December 18.
        runDialog(screen.cmdChangeDate, fill("RF00000123", "RF00000123", QDate(2026, 12, 18)));
        QCOMPARE(voucherField("RF00000123", "VoucherDate"), QStringLiteral("12/18/2026"));
        QCOMPARE(voucherField("RF00000122", "VoucherDate"), QStringLiteral("12/21/2026"));

        screen.flexProcessedTrans->selectRow(1);
        // QDateEdit ignores the invalid date passed here, and the recall call carries no date
        // anyway. Both dates of the line end up NULL, so the recall also undoes the release made
        // above.
        runDialog(screen.cmdRecall, fill("RF00000123", "RF00000123", QDate()));
        QCOMPARE(voucherField("RF00000123", "VoucherDate"), QStringLiteral("NULL"));
        QCOMPARE(voucherField("RF00000123", "ReleaseDate"), QStringLiteral("NULL"));
        // The pending list has its own pair of date pickers, set here to the same week. D001 must
        // appear there exactly twice after the recall.
        screen.DTPickerStart->setDate(QDate(2026, 12, 14));
        screen.DTPickerEnd->setDate(QDate(2026, 12, 21));
        screen.LoadPendingRefunds();
        QStringList doctors;
        for (int r = 1; r < screen.flexDocRefundTrans->Rows(); ++r)
            doctors << screen.flexDocRefundTrans->GetText(r, frmDoctorsRefund::colItemID);
        QVERIFY2(doctors.count(QStringLiteral("D001")) == 2, qPrintable(doctors.join(',')));
    }

    // The bank copy's form of the listing adds the doctor's names and account; the range
    // procedures compare numbers as text.
    void bankColumnsAndTextRange()
    {
        // The two dates are the same day, the empty texts leave the other filters open, and the
        // last value chooses the form of the listing: "V" without the bank columns, "D" with them.
        const auto list = [&](const QString &kind) {
            return m_db->connection
                    ->Execute(db::ProcedureCall(
                                      QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder"))
                                      .Text(QStringLiteral("12/21/2026"))
                                      .Text(QStringLiteral("12/21/2026"))
                                      .Text(QString())
                                      .Text(QString())
                                      .Text(kind))
                    .First();
        };
        QVERIFY(!list(QStringLiteral("V")).HasField(QStringLiteral("BankAccount")));
        // BankAccount is read from the doctor's DoctorCode, so a known code is stored first. The
        // dash and the leading zeros must come through, which shows that it is handled as text.
        m_db->Exec(QStringLiteral("UPDATE build_file..tbCoDoctor SET DoctorCode = '0012-3456' "
                                  "WHERE DoctorID = 'D001'"));
        db::Recordset rs = list(QStringLiteral("D"));
        QCOMPARE(rs.RowCount(), 2);
        QCOMPARE(rs.Text(QStringLiteral("LastName")), QStringLiteral("Aquino"));
        QCOMPARE(rs.Text(QStringLiteral("FirstName")), QStringLiteral("Ramon"));
        QCOMPARE(rs.Text(QStringLiteral("BankAccount")), QStringLiteral("0012-3456"));

        // As numbers, 123 lies between 9 and 10000000 and the voucher would be released. As text,
        // "RF00000123" sorts before "RF9", so it is outside the range and its release date stays
        // NULL.
        m_db->connection->Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_ReleaseVoucherNo"))
                        .Text(QStringLiteral("RF9"))
                        .Text(QStringLiteral("RF10000000"))
                        .Text(QStringLiteral("12/25/2026")));
        QCOMPARE(voucherField("RF00000123", "ReleaseDate"), QStringLiteral("NULL"));
    }

    // A failed call changes nothing, says why and closes the dialog.
    void failedCallChangesNothing()
    {
        frmDoctorsRefund screen;
        screen.show();
        listDemoWeek(screen, true);
        // Each opener ends with a run that succeeds and changes the voucher, so the dates to
        // compare with are read anew for each one. The recall comes last because it clears the
        // voucher date.
        for (QPushButton *opener : {screen.cmdRelease, screen.cmdChangeDate, screen.cmdRecall}) {
            const QString released = voucherField("RF00000123", "ReleaseDate");
            const QString dated = voucherField("RF00000123", "VoucherDate");
            QString shownText;
            int run = 0;
            db::testing::FaultRunOptions options;
            // A failed check inside the lambdas leaves only the lambda, so the runner is told to
            // stop once the test has failed.
            options.Stop = [] { return QTest::currentTestFailed(); };
            db::testing::RunFailingEachWrite(
                    [&] {
                        UiScript script;
                        script.ExpectDialog(QStringLiteral("frmRecallVoucherNo"), [&](QWidget *d) {
                            Control<QDateEdit>(d, "DTPickerRelease")->setDate(QDate(2026, 12, 25));
                            Press(d, "cmdOK");
                        });
                        // The call is the one write.
                        if (++run == 1)
                            script.ExpectBoxStartingWith(
                                    QStringLiteral("The refund vouchers RF00000123 to RF00000123 "
                                                   "could not be updated."),
                                    ui::OKOnly | ui::Critical, ui::Answer::OK);
                        opener->click();
                        QVERIFY(script.Done());
                        // The texts are kept outside the run because the script is gone when the
                        // second lambda checks them.
                        shownText.clear();
                        for (const auto &box : script.Shown())
                            shownText += box.Text;
                    },
                    [&](const db::testing::FaultRun &run) {
                        // The fault must be caught by the screen and not reach the runner. Its
                        // description has to appear in the box, and both dates must be as they
                        // were before the press.
                        QVERIFY(!run.Escaped);
                        if (run.Faulted()) {
                            QVERIFY2(shownText.contains(run.Raised->Description),
                                     qPrintable(shownText));
                            QCOMPARE(voucherField("RF00000123", "ReleaseDate"), released);
                            QCOMPARE(voucherField("RF00000123", "VoucherDate"), dated);
                        }
                    },
                    options);
        }
        // The NULL date shows that the last recall did go through once the fault was gone, so the
        // runs above were not all failures.
        QCOMPARE(voucherField("RF00000123", "VoucherDate"), QStringLiteral("NULL"));
    }
};

// QTEST_MAIN supplies main with the QApplication that the widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_ProcessedRefunds)
#include "tst_processedrefunds.moc"
