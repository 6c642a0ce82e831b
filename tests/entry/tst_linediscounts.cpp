// The discount of a payment line: the pick of a discount type and its rates, the percent,
// the line discount by item, the typed total and the per-item discount. The percent and
// the typed total also run on the temporary-receipt screen, with its own line discount.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/TextForms.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/EntryScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// A detail row: department, item, quantity, unit cost, gross, discount value, line.
using Detail = QStringList;
// The cells a detail row shows after the computation: discount value, discount amount.
using DetailCells = QList<QStringList>;

// The refusal text for a percent above 100. The cash screen, the temporary receipt and the
// per-item discount must all show this exact wording, because the scripted message boxes match on
// it.
const QString Over100 = QStringLiteral("Discount must not be greater than 100 percent.");
const QString CashScreen = QStringLiteral("frmDataEntry");
const QString TRScreen = QStringLiteral("frmTemporaryReceipt");

} // namespace

// Each test opens its own screen, fills the slip and detail grids directly with putLine and
// putDetails, then either calls a computation or drives the widgets with picks, text and keys, and
// compares grid cells and fields as text. The data functions hold inputs and expected results, so
// most amounts can be worked out from a row plus the fixed line amount set in its test function.
class tst_linediscounts : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // The caller owns the screen, so it is destroyed when the test function returns, before
    // cleanup() resets the registry and the state it was opened with. The callers check the
    // pointer with QVERIFY before they use it.
    static std::unique_ptr<PaymentEntry> open(const QString &name = CashScreen)
    {
        return OpenEntryScreenOn(ScreenOrUnderTest(name), QStringLiteral("CASH TRANS"));
    }

    // Line 1 (reference "R1") and any other lines of the same shape, current line 1.
    static void putLine(PaymentEntry &s, const QString &marker, const QString &amount,
                        const QString &percent, int lines = 1)
    {
        // Lines count from 1 and row 0 is left unwritten, hence one row more than there are lines.
        s.grdSlips->SetRows(lines + 1);
        for (int line = 1; line <= lines; ++line) {
            s.SetLineText(line, slip::Marker, marker);
            s.SetLineText(line, slip::Reference, QStringLiteral("R%1").arg(line));
            s.SetLineText(line, slip::Amount, amount);
            s.SetLineText(line, slip::Percent, percent);
        }
        s.CurrentLine = 1;
    }

    // Fills the detail grid from row 1 on, replacing its row count. DiscountAmount is not among
    // the written columns, so that cell stays as the grid has it until a computation or a test
    // writes it; the untouched R2 row in computeLineDiscount_data expects it to be empty for this
    // reason.
    static void putDetails(PaymentEntry &s, const QList<Detail> &rows)
    {
        s.grdPentry->SetRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const Detail &d = rows[i];
            // The order must match the order of the strings in a Detail. A Detail may be shorter
            // than this list, which leaves the remaining cells alone, but a longer one would index
            // past the end of the array.
            const int cols[] = {pentry::DeptCode, pentry::ItemCode,    pentry::Quantity,
                                pentry::UnitCost, pentry::GrossAmount, pentry::DiscountValue,
                                pentry::SlipRef};
            for (int c = 0; c < d.size(); ++c)
                s.grdPentry->SetText(i + 1, cols[c], d[c]);
        }
    }

    // Returns one pair for each detail row in grid order, from row 1, so an expected list must
    // also cover the rows that belong to other lines.
    static DetailCells detailCells(const PaymentEntry &s)
    {
        DetailCells cells;
        for (int r = 1; r < s.grdPentry->Rows(); ++r)
            cells.append({s.grdPentry->GetText(r, pentry::DiscountValue),
                          s.grdPentry->GetText(r, pentry::DiscountAmount)});
        return cells;
    }

    // Finds the type by the first two characters of its list text and selects it by index, as a
    // choice from the list does. Selecting the index that is already current emits no change
    // signal in Qt, so a repeated pick of the same type needs a different index in between.
    static void pick(PaymentEntry &s, const QString &code)
    {
        for (int i = 0; i < s.cboClass->count(); ++i)
            if (s.cboClass->itemText(i).left(2) == code) {
                s.cboClass->setCurrentIndex(i);
                return;
            }
        // QFAIL returns from this helper alone: the case is marked as failed, but the calling test
        // goes on with its next statement.
        QFAIL(qPrintable(QStringLiteral("no discount type %1").arg(code)));
    }

    // Types the text and leaves the field with Tab; true when the field let go.
    static bool leave(QLineEdit *field, const QString &text)
    {
        // A disabled field cannot take the focus, and some tests come here without having picked a
        // type that opens the field.
        field->setEnabled(true);
        field->setFocus();
        field->setText(text);
        // The Tab key makes the field try to give up the focus, which is when its entry is
        // checked. A refused entry keeps the focus in the field, so the focus widget afterwards
        // tells the outcome.
        QTest::keyClick(field, Qt::Key_Tab);
        return QApplication::focusWidget() != field;
    }

private slots:
    // Every case on each entry screen.
    void initTestCase_data() { AddCashRuleScreenRows(); }
    void initTestCase()
    {
        // The database has to be open before the insert. Both run once for the whole class, so the
        // GD rates are there for every case and no test may insert them again.
        fx.Open(true);
        // A type with rates on two of three revenues.
        fx.Exec(QStringLiteral(
                "INSERT INTO Build_File..tbcoDiscountRates (DiscountType, RevenueID, "
                "Rate, SpecialRate, OPRate) VALUES ('GD', 'LB', 10, 0, 0), "
                "('GD', 'XR', 15, 0, 0)"));
    }

    void init()
    {
        // Runs before each data row as well as each plain test. The sign-in and the next receipt
        // number come first, so that any screen the test opens finds them set.
        fx.SignIn(QStringLiteral("0001"));
        State().NextORNumber = QStringLiteral("1001");
        // Emptied before registering, so that each case starts from the same set of screens even
        // if something was registered earlier.
        ScreenRegistry::Instance().Clear();
        RegisterEntryScreens();
    }

    // Tests change the client name and the MDRP setting without putting them back. Resetting the
    // state here keeps, for example, a ZUVO row from changing the rounding in a later row that
    // expects another client.
    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // ---- The line discount ----

    void computeLineDiscount_data()
    {
        // All rows share a line amount of 12.50, set in the test function. It matters for the rows
        // with an empty marker, whose percent is taken of the line; the rows marked "*" get their
        // result from the detail rows instead.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slipRef"); // the slip loaded last
        QTest::addColumn<QString>("slipField");
        QTest::addColumn<QList<Detail>>("details");
        QTest::addColumn<QString>("result");
        QTest::addColumn<DetailCells>("cells");

        const QList<Detail> none;
        // An empty list means the cells are not compared at all, not that the grid is expected to
        // be empty.
        const DetailCells untouched;
        // 1 percent of 12.50 is 0.125, an exact tie between 0.12 and 0.13; half to even gives
        // 0.12, where half up would give 0.13.
        QTest::newRow("typed, half to even") << "DEMO"
                                             << ""
                                             << "1"
                                             << ""
                                             << ""
                                             << "" << none << "0.12" << untouched;
        // The same 0.125 as in the row above, but for this client the result keeps its third
        // decimal.
        QTest::newRow("typed, default process unrounded") << "ZUVO"
                                                          << ""
                                                          << "1"
                                                          << ""
                                                          << ""
                                                          << "" << none << "0.125" << untouched;
        // A percent that cannot be read counts as 0 here. Refusing such text is left to the check
        // on leaving the field, see percentIsChecked.
        QTest::newRow("typed, percent not a number") << "DEMO"
                                                     << ""
                                                     << "x"
                                                     << ""
                                                     << ""
                                                     << "" << none << "0" << untouched;
        // Another line's row is neither read nor written.
        const Detail other {"LB", "LB002", "1", "100", "100", "7", "R2"};
        // 2 times 50 is 100, and 20 percent of that is 20. The R2 row's 7 is not added, otherwise
        // the result would be 27. A senior type writes both the discount value and the discount
        // amount of its rows.
        QTest::newRow("senior, unit cost times quantity")
                << "DEMO"
                << "*"
                << "20"
                << "SD"
                << "LB1"
                << "LB1" << QList<Detail> {{"LB", "LB001", "2", "50", "100", "0", "R1"}, other}
                << "20" << DetailCells {{"20.00", "20.00"}, {"7", ""}};
        // PH-1001 is excluded from the senior discount (see isSeniorDiscountExcluded_data), so the
        // 35.50 the row came with is overwritten by 0.00 in both cells rather than kept.
        QTest::newRow("senior, excluded item")
                << "DEMO"
                << "*"
                << "20"
                << "CF"
                << "PH1"
                << "PH1" << QList<Detail> {{"PH", "PH-1001", "1", "35.50", "35.50", "35.50", "R1"}}
                << "0" << DetailCells {{"0.00", "0.00"}};
        // An item without an inventory record is not treated as excluded, and text after the
        // number in the quantity does not spoil the result: 20 percent of 30 is 6.
        QTest::newRow("senior, item not in the inventory")
                << "DEMO"
                << "*"
                << "20"
                << "CF"
                << "PH1"
                << "PH1" << QList<Detail> {{"PH", "PH-9999", "3 pcs", "10", "30", "0", "R1"}} << "6"
                << DetailCells {{"6.00", "6.00"}};
        // The excluded item keeps its value: the cash slip is not reviewed.
        QTest::newRow("senior, cash slip keeps the load's values")
                << "DEMO"
                << "*"
                << "20"
                << "SD"
                << "CS1"
                << "CS1" << QList<Detail> {{"CS", "PH-1001", "1", "100", "100", "12.345", "R1"}}
                << "12.34" << DetailCells {{"12.34", "12.34"}};
        // A doctor's fee gets nothing under a senior type: 20 percent of 500 would be 100, which
        // is also the value the row came with, yet both cells end at 0.00.
        QTest::newRow("senior, doctor's fee")
                << "DEMO"
                << "*"
                << "20"
                << "SD"
                << "LB1"
                << "LB1" << QList<Detail> {{"MD", "D001", "1", "500", "500", "100", "R1"}} << "0"
                << DetailCells {{"0.00", "0.00"}};
        // One doctor's fee of 1000 and one laboratory item of 250 under the same reference, shared
        // by the next two rows so that the client is the only difference between them.
        const QList<Detail> fee {{"MD", "D001", "1", "1000", "1000", "0", "R1"},
                                 {"LB", "LB001", "1", "250", "250", "0", "R1"}};
        // The fee is left out, so 10 percent applies to the 250 alone and gives 25. Unlike the
        // senior rows, the discount value cell stays at 0 and just the amount cell is written.
        QTest::newRow("general, doctor's fee elsewhere")
                << "DEMO"
                << "*"
                << "10"
                << ""
                << "LB1"
                << "LB1" << fee << "25" << DetailCells {{"0", "0.00"}, {"0", "25.00"}};
        // Here the fee counts as well: 100 for the 1000 plus 25 for the 250 makes 125.
        QTest::newRow("general, doctor's fee at ZENT")
                << "ZENT"
                << "*"
                << "10"
                << ""
                << "LB1"
                << "LB1" << fee << "125" << DetailCells {{"0", "100.00"}, {"0", "25.00"}};
        // The value 5 and the 10 percent of 200, which is 20, differ on purpose: the result tells
        // which of the two was used in the next two rows.
        const QList<Detail> pharmacy {{"PH", "PH-1002", "1", "200", "200", "5", "R1"}};
        // The charge slip field does not start with PH although the slip loaded last does. The
        // row's own value of 5 is then taken as the discount, and the 10 percent is not applied.
        QTest::newRow("general, pharmacy at ZUVO keeps the value")
                << "ZUVO"
                << "*"
                << "10"
                << "GD"
                << "PH1"
                << "XX1" << pharmacy << "5" << DetailCells {{"5", "5.00"}};
        // Only the charge slip field differs from the row above, and that is enough to switch to
        // the percent: 10 percent of 200 is 20. The value cell still keeps its 5.
        QTest::newRow("general, slip field PH takes the percent")
                << "ZUVO"
                << "*"
                << "10"
                << "GD"
                << "PH1"
                << "PH1" << pharmacy << "20" << DetailCells {{"5", "20.00"}};
    }
    void computeLineDiscount()
    {
        QFETCH(QString, client);
        QFETCH(QString, marker);
        QFETCH(QString, percent);
        QFETCH(QString, code);
        QFETCH(QString, slipRef);
        QFETCH(QString, slipField);
        QFETCH(QList<Detail>, details);
        QFETCH(QString, result);
        QFETCH(DetailCells, cells);
        // Set before the screen opens, so that anything run during opening sees the same client as
        // the computation.
        State().ClientName = client;
        auto s = open();
        QVERIFY(s);
        s->txtChargeSlip->setText(slipField);
        putLine(*s, marker, QStringLiteral("12.50"), percent);
        putDetails(*s, details);
        s->CurrentSlipRef = slipRef;
        // Compared as plain text without fixed decimals. That is how 0.125 can be told from 0.12,
        // while the cells hold two decimals.
        QCOMPARE(s->ComputeLineDiscount(code, 1).Plain(), result);
        if (!cells.isEmpty())
            QCOMPARE(detailCells(*s), cells);
    }

    void isSeniorDiscountExcluded_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("mdrpRule"); // IsAllowMDRPSeniorNoDiscount
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("excluded");
        // The expected answers depend on the fixture's exam and stock records, so a change to the
        // senior flags of these items changes this table. An item that has no record, exam or
        // stock, is not excluded.
        QTest::newRow("exam with the senior flag") << "DEMO" << false << "LB"
                                                   << "LB001" << false;
        QTest::newRow("exam without it") << "DEMO" << false << "HS"
                                         << "HS001" << true;
        QTest::newRow("exam not listed") << "DEMO" << false << "LB"
                                         << "LB999" << false;
        QTest::newRow("stock item not senior") << "DEMO" << false << "PH"
                                               << "PH-1001" << true;
        QTest::newRow("stock item senior") << "DEMO" << false << "PH"
                                           << "PH-1002" << false;
        // The same item as in the row above, where it is allowed. The MDRP setting is on and the
        // client is YEV, and the two together exclude it; the next row keeps the setting but
        // changes the client, and the item is allowed again.
        QTest::newRow("YEV, fixed price") << "YEV" << true << "PH"
                                          << "PH-1002" << true;
        QTest::newRow("other client, fixed price") << "DEMO" << true << "PH"
                                                   << "PH-1002" << false;
        QTest::newRow("MDRP item") << "DEMO" << true << "PH"
                                   << "PH-1001" << true;
        // Same client, setting and item as the YEV pharmacy row, with CS as the revenue: the fixed
        // price no longer excludes the item.
        QTest::newRow("central supply ignores the MDRP rule") << "YEV" << true << "CS"
                                                              << "PH-1002" << false;
        QTest::newRow("stock item not on file") << "YEV" << true << "PH"
                                                << "PH-9999" << false;
    }
    void isSeniorDiscountExcluded()
    {
        QFETCH(QString, client);
        QFETCH(bool, mdrpRule);
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(bool, excluded);
        State().ClientName = client;
        State().IsAllowMDRPSeniorNoDiscount = mdrpRule;
        auto s = open();
        QVERIFY(s);
        QCOMPARE(s->IsSeniorDiscountExcluded(revenue, item), excluded);
    }

    // ---- The pick of a type ----

    void pickTakesTheRates_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("slipField"); // an assessment of an in-patient, or not
        QTest::addColumn<QStringList>("items"); // revenue:item of the detail rows
        QTest::addColumn<QString>("percent");
        // LB has a rate of 10, PH none and XR 15. The row without a rate does not clear what was
        // found, and the later XR row replaces the 10, so the order of the detail rows decides.
        QTest::newRow("the last row with a rate")
                << "DEMO"
                << "GD"
                << "" << QStringList {"LB:LB001", "PH:PH-1001", "XR:XR001"} << "15";
        // The 5 expected here is the one the test puts in the field before the pick.
        QTest::newRow("no rate keeps the percent") << "DEMO"
                                                   << "QF"
                                                   << "" << QStringList {"LB:LB001"} << "5";
        QTest::newRow("out-patient rate") << "DEMO"
                                          << "SD"
                                          << "" << QStringList {"LB:LB001"} << "5";
        QTest::newRow("SD at JEB") << "JEB"
                                   << "SD"
                                   << "" << QStringList {"LB:LB001"} << "20";
        // This exam gives 30 with and without an in-patient slip, unlike XR001 below, where the
        // two differ.
        QTest::newRow("special exam, out-patient") << "DEMO"
                                                   << "CF"
                                                   << "" << QStringList {"XR:XR002"} << "30";
        QTest::newRow("special exam, in-patient")
                << "DEMO"
                << "CF"
                << "LB26000101" << QStringList {"XR:XR002"} << "30";
        // An out-patient rate of 0 is taken as "none set" and not as a discount of 0 percent, so
        // the pick ends at 20.
        QTest::newRow("out-patient rate of 0 falls back") << "DEMO"
                                                          << "CF"
                                                          << "" << QStringList {"LB:LB001"} << "20";
        // The pair on XR001 differs only in the charge slip field: with an in-patient assessment
        // number the rate is 20, without one it is 15.
        QTest::newRow("in-patient takes the rate")
                << "DEMO"
                << "CF"
                << "LB26000101" << QStringList {"XR:XR001"} << "20";
        QTest::newRow("out-patient takes its own") << "DEMO"
                                                   << "CF"
                                                   << "" << QStringList {"XR:XR001"} << "15";
    }
    void pickTakesTheRates()
    {
        QFETCH(QString, client);
        QFETCH(QString, code);
        QFETCH(QString, slipField);
        QFETCH(QStringList, items);
        QFETCH(QString, percent);
        State().ClientName = client;
        auto s = open();
        QVERIFY(s);
        s->txtChargeSlip->setText(slipField);
        putLine(*s, QString(), QStringLiteral("200.00"), QString());
        QList<Detail> details;
        // Each item is split at its first colon into revenue and item code. The rows carry
        // reference R9 and no money, so they can supply a rate but no amount; the expected
        // discount must therefore come from the line's 200.00.
        for (const QString &item : items)
            details.append(
                    {item.section(':', 0, 0), item.section(':', 1), "1", "0", "0", "0", "R9"});
        putDetails(*s, details);
        // A percent is in the field before the pick, so that a type without a rate shows whether
        // the pick keeps or clears it.
        s->txtPercent->setText(QStringLiteral("5"));
        pick(*s, code);
        QCOMPARE(s->txtPercent->text(), percent);
        QCOMPARE(s->SelectedDiscountCode, code);
        // The line takes the code, the percent, the discount and the type's text.
        const QString discount = QString::number(percent.toInt() * 2) + QStringLiteral(".00");
        // With an amount of 200.00 the discount is twice the percent, for example 15 gives 30.00.
        // All of these are written by the pick itself, without Enter or leaving a field.
        QCOMPARE(s->LineText(1, slip::DiscCode), code);
        QCOMPARE(s->LineText(1, slip::Percent), percent);
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->LineText(1, slip::MSS), s->cboClass->currentText());
        QCOMPARE(s->txtTotalDiscount->text(), discount);
        QVERIFY(s->txtTotalDiscount->isEnabled());
    }

    // The pick computes by the percent, a change of the text by the classification.
    void pickAndTextChangeDiffer()
    {
        // The two passes differ only in how the type gets into the list. A pick takes 15.5 percent
        // of 1,000.00, which is 155.00; a changed text rounds the percent to 16 first and gives
        // 160.00.
        State().ClientName = QStringLiteral("ZUVO");
        for (const bool typed : {false, true}) {
            auto s = open();
            QVERIFY(s);
            s->txtPatientName->setText(QStringLiteral("PHIC MEMBER"));
            putLine(*s, QString(), QStringLiteral("1,000.00"), QString());
            // Starting from VAT makes a switch visible: the text change moves the receipt to
            // non-VAT for the senior type, while the pick leaves the choice alone.
            s->optVat->setChecked(true);
            // Set before the type, since the discount is computed as soon as the type changes. No
            // detail rows are put in, and the expected 155.00 depends on the 15.5 surviving the
            // pick.
            s->txtPercent->setText(QStringLiteral("15.5"));
            if (typed)
                s->cboClass->setEditText(QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
            else
                pick(*s, QStringLiteral("CF"));
            // The classification takes the percent as a whole number, half to even.
            QCOMPARE(s->LineText(1, slip::DiscAmount), typed ? "160.00" : "155.00");
            QCOMPARE(s->txtTotalDiscount->text(), s->LineText(1, slip::DiscAmount));
            QCOMPARE(s->LineText(1, slip::MSS), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
            QCOMPARE(s->optNonVat->isChecked(), typed);
        }
    }

    // A pick after the list was set back quietly (the next line's fields emptied) is still
    // only a pick.
    void pickAfterAQuietReset()
    {
        auto s = open();
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("100.00"), QString());
        pick(*s, QStringLiteral("CF"));
        {
            // The list goes back to its first entry without its signals reaching the screen. The
            // inner block matters: the blocker must be gone before the second pick, or that pick
            // would go unheard too. Without the change of index the second pick would select the
            // current entry and emit nothing.
            const QSignalBlocker quiet(s->cboClass);
            s->cboClass->setCurrentIndex(0);
        }
        // Checked again right before the second pick, so that a run of the text's change handling
        // would show up as a switch to non-VAT.
        s->optVat->setChecked(true);
        pick(*s, QStringLiteral("CF"));
        QVERIFY(s->optVat->isChecked());
        QCOMPARE(s->SelectedDiscountCode, QStringLiteral("CF"));
    }

    // An assessment's discount type: the cash screen sets it as the type's text (the
    // text's change handling), the sequenced screen picks it (the pick's rates and line
    // discount).
    void assessmentDiscountType()
    {
        // One test covers both screens, and this flag chooses the expected values wherever they
        // differ.
        const bool picked = ScreenUnderTest() == QLatin1String("frmDataEntryNew");
        auto s = open();
        QVERIFY(s);
        s->optVat->setChecked(true);
        putLine(*s, QString(), QStringLiteral("50.00"), QString());
        QVERIFY(s->LoadAssessment(QStringLiteral("PH26000104")));
        QCOMPARE(s->cboClass->currentText(), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        QVERIFY(!s->cboClass->isEnabled());
        // Set as text, the type never becomes the selected code, yet the line's own code cell is
        // filled with CF on both screens.
        QCOMPARE(s->SelectedDiscountCode, picked ? QStringLiteral("CF") : QString());
        // Picked: the type's rate (20 on pharmacy items) and the line discount it gives; set
        // as the text: the type's name, no rate, and the non-VAT series of a senior citizen.
        QCOMPARE(s->txtPercent->text(), picked ? QStringLiteral("20") : QString());
        QCOMPARE(s->LineText(1, slip::DiscCode), QStringLiteral("CF"));
        QCOMPARE(s->LineText(1, slip::DiscAmount),
                 picked ? QStringLiteral("10.00") : QStringLiteral("0.00"));
        // Picked, 20 percent of 50.00 is 10.00 and leaves 40.00. Set as text, the net cell is not
        // written at all, so it stays empty instead of showing 50.00.
        QCOMPARE(s->LineText(1, slip::Net), picked ? QStringLiteral("40.00") : QString());
        QCOMPARE(s->LineText(1, slip::MSS), QStringLiteral("CF-SENIOR CITIZEN DISCOUNT"));
        QCOMPARE(s->optNonVat->isChecked(), !picked);
    }

    void enterInTheTypeList()
    {
        auto s = open();
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("100.00"), QString());
        s->cboClass->setFocus();
        pick(*s, QStringLiteral("CF"));
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        QCOMPARE(s->txtPercent->text(), QStringLiteral("20"));
        // Retried for a while, because the focus may move only once the event loop has run.
        QTRY_COMPARE(QApplication::focusWidget(), s->txtPercent);

        s->cboClass->setFocus();
        // Enter on the first entry of the list closes both discount fields, which the Enter on CF
        // had left usable.
        s->cboClass->setCurrentIndex(0);
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        QVERIFY(!s->txtPercent->isEnabled());
        QVERIFY(!s->txtTotalDiscount->isEnabled());
    }

    // The type list on the temporary receipt: CF presets 20, a type's discount comes from
    // the classification table (for any payor), the percent then from the screen's own
    // line discount; Enter only opens or closes the percent.
    void temporaryReceiptSlipDiscount_data()
    {
        // The line is 800.00 with a doctor's fee of 500.00 and a laboratory item of 300.00. In
        // every row the value cells stay at 100.00 and 30.00, and the line's final discount is the
        // sum of the amount cells.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("picked"); // percent and the line's discount after the pick
        QTest::addColumn<QString>("percent");
        QTest::addColumn<DetailCells>("cells");
        QTest::addColumn<QString>("discount");
        QTest::newRow("CF") << "DEMO"
                            << "CF"
                            << "20 60.00"
                            << "20" << DetailCells {{"100.00", "100.00"}, {"30.00", "0.00"}}
                            << "100.00";
        // The picked text starts with a space because this type presets no percent: an empty
        // field, the separator, then 0.00. Typing 10 then gives 30.00 on the 300.00 item and
        // nothing on the fee.
        QTest::newRow("GD 10") << "DEMO"
                               << "GD"
                               << " 0.00"
                               << "10" << DetailCells {{"100.00", "0.00"}, {"30.00", "30.00"}}
                               << "30.00";
        // For this client the fee is discounted too: 50.00 on the 500.00 and 30.00 on the 300.00
        // make 80.00.
        QTest::newRow("GD 10 at ZENT")
                << "ZENT"
                << "GD"
                << " 0.00"
                << "10" << DetailCells {{"100.00", "50.00"}, {"30.00", "30.00"}} << "80.00";
    }
    void temporaryReceiptSlipDiscount()
    {
        QFETCH(QString, client);
        QFETCH(QString, code);
        QFETCH(QString, picked);
        QFETCH(QString, percent);
        QFETCH(DetailCells, cells);
        QFETCH(QString, discount);
        State().ClientName = client;
        auto s = open(TRScreen);
        QVERIFY(s);
        s->txtPatientName->setText(QStringLiteral("SANTOS, ANA"));
        putLine(*s, QStringLiteral("*"), QStringLiteral("800.00"), QString());
        putDetails(*s,
                   {{"MD", "D001", "1", "500.00", "500.00", "100.00", "R1"},
                    {"LB", "LB001", "1", "300.00", "300.00", "30.00", "R1"}});
        pick(*s, code);
        // Both values are checked before the percent is typed, since leaving the percent field
        // recomputes the line's discount and would hide what the pick alone had done.
        QCOMPARE(s->txtPercent->text() + QLatin1Char(' ') + s->LineText(1, slip::DiscAmount),
                 picked);
        QVERIFY(leave(s->txtPercent, percent));
        QCOMPARE(detailCells(*s), cells);
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->LineText(1, slip::Percent), percent);
    }

    void enterInTheTypeListOnTheTemporaryReceipt()
    {
        auto s = open(TRScreen);
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("100.00"), QString());
        s->cboClass->setFocus();
        pick(*s, QStringLiteral("GD"));
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        // Enter opens the percent here, but the test expects no move of the focus, unlike on the
        // cash screen.
        QVERIFY(s->txtPercent->isEnabled());
        s->cboClass->setFocus();
        s->cboClass->setCurrentIndex(0);
        QTest::keyClick(s->cboClass, Qt::Key_Return);
        QVERIFY(!s->txtPercent->isEnabled());
        QVERIFY(!s->txtTotalDiscount->isEnabled());
    }

    // ---- The percent ----

    void percentIsChecked_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // the message, empty for none
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("percent"); // the field and the line's percent
        QTest::addColumn<QString>("discount"); // the line's discount
        QTest::addColumn<QString>("total"); // txtTotalDiscount
        // The line is 200.00, so each percent point is worth 2.00. Exactly 100 is still accepted;
        // the refusal starts above it.
        QTest::newRow("100") << CashScreen << "100"
                             << "" << true << "100"
                             << "200.00"
                             << "200.00";
        // On leaving, the number is written back in its shortest form, to the field and to the
        // line.
        QTest::newRow("written plain") << CashScreen << "12.50"
                                       << "" << true << "12.5"
                                       << "25.00"
                                       << "25.00";
        // There is no lower limit: minus 5 percent gives a discount of -10.00, which raises the
        // net to 210.00.
        QTest::newRow("negative accepted") << CashScreen << "-5"
                                           << "" << true << "-5"
                                           << "-10.00"
                                           << "-10.00";
        // Too high a percent is cleared along with what depended on it: the percent becomes empty,
        // the line's discount 0.00 and the total empty, while the focus stays in the field.
        QTest::newRow("above 100") << CashScreen << "100.01" << Over100 << false << ""
                                   << "0.00"
                                   << "";
        // Text that is no number is refused without clearing anything. The earlier 7.00 stays, and
        // the line's percent already holds "abc", because the cell follows the text as it changes.
        QTest::newRow("letters") << CashScreen << "abc"
                                 << "Invalid entry." << false << "abc"
                                 << "7.00"
                                 << "7.00";
        // The temporary receipt takes a whole percent, a tie to the even number; a 16-bit
        // number at most.
        auto tr = [](const char *name, const char *typed, const QString &box, bool leaves,
                     const char *percent, const char *discount, const char *total) {
            // The arguments must follow the order of the columns above, as the stream operator
            // fills them by position.
            QTest::addRow("TR %s", name)
                    << TRScreen << typed << box << leaves << percent << discount << total;
        };
        tr("100", "100", "", true, "100", "200.00", "200.00");
        tr("12.5 to 12", "12.5", "", true, "12", "24.00", "24.00");
        tr("13.5 to 14", "13.5", "", true, "14", "28.00", "28.00");
        // Rounding comes before the limit: 100.4 becomes 100 and passes, whereas the cash screen
        // refuses 100.01.
        tr("100.4 to 100", "100.4", "", true, "100", "200.00", "200.00");
        tr("101", "101", Over100, false, "", "0.00", "");
        tr("negative accepted", "-5", "", true, "-5", "-10.00", "-10.00");
        tr("beyond 16 bits", "99999", Over100, false, "", "0.00", "");
        // A number too small for 16 bits gets the same message and the same clearing as one too
        // large, though -5 is accepted.
        tr("beyond 16 bits below", "-40000", Over100, false, "", "0.00", "");
        tr("letters", "abc", "Invalid entry.", false, "abc", "7.00", "7.00");
    }
    void percentIsChecked()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(bool, leaves);
        QFETCH(QString, percent);
        QFETCH(QString, discount);
        QFETCH(QString, total);
        auto s = open(screenName);
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("200.00"), QString());
        // The old 7.00 in the line and the total separates the two refusals: it survives an
        // invalid entry and is wiped by a percent above 100.
        s->SetLineText(1, slip::DiscAmount, QStringLiteral("7.00"));
        s->txtTotalDiscount->setText(QStringLiteral("7.00"));
        UiScript script;
        // The expected box has to be queued before the field is left, because it appears during
        // the key press. For accepted entries nothing is queued.
        if (!box.isEmpty())
            script.ExpectBox(box, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        QCOMPARE(leave(s->txtPercent, typed), leaves);
        QVERIFY(script.Done());
        QCOMPARE(s->txtPercent->text(), percent);
        QCOMPARE(s->LineText(1, slip::Percent), percent);
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->txtTotalDiscount->text(), total);
        // The net is compared for accepted entries alone, as 200 less the discount.
        if (leaves)
            QCOMPARE(s->LineText(1, slip::Net), db::DisplayText(200 - discount.toDouble()));
    }

    void walkInPercentOnlyOnTheFirstLine()
    {
        auto s = open();
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("100.00"), QString(), 2);
        s->IsWalkInItems = true;
        s->CurrentLine = 2;
        s->txtPercent->setText(QStringLiteral("10"));
        QCOMPARE(s->LineText(1, slip::Percent), QString());
        QCOMPARE(s->LineText(2, slip::Percent), QString());
        s->CurrentLine = 1;
        s->txtPercent->setText(QStringLiteral("12"));
        QCOMPARE(s->LineText(1, slip::Percent), QStringLiteral("12"));
    }

    // ---- Typed and per-item discounts ----

    void typedTotal_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("net");
        for (const QString &screen : QStringList {CashScreen, TRScreen}) {
            // Kept in a named variable so that the character data stays valid while addRow formats
            // the row name.
            const QByteArray name = screen.toLatin1();
            // A typed total may exceed the amount: 150 on a line of 100.00 is accepted and leaves
            // a net of -50.00.
            QTest::addRow("%s no upper limit", name.data()) << screen << "150" << true << "150.00"
                                                            << "-50.00";
            // An emptied field counts as a discount of 0, not as an invalid entry.
            QTest::addRow("%s emptied", name.data()) << screen << "" << true << "0.00"
                                                     << "100.00";
            // The second character is the letter O. The refusal leaves the old 3.00 in place and
            // never gets to writing the net.
            QTest::addRow("%s not a number", name.data()) << screen << "1O" << false << "3.00"
                                                          << "";
        }
    }
    void typedTotal()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, typed);
        QFETCH(bool, leaves);
        QFETCH(QString, discount);
        QFETCH(QString, net);
        auto s = open(screenName);
        QVERIFY(s);
        putLine(*s, QString(), QStringLiteral("100.00"), QStringLiteral("3"));
        s->SetLineText(1, slip::DiscAmount, QStringLiteral("3.00"));
        UiScript script;
        if (!leaves)
            script.ExpectBox(QStringLiteral("Invalid entry for discount. Please check your entry."),
                             ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        QCOMPARE(leave(s->txtTotalDiscount, typed), leaves);
        QVERIFY(script.Done());
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        // A typed total does not touch the percent, so the line keeps its 3 even when the new
        // discount no longer matches it.
        QCOMPARE(s->LineText(1, slip::Percent), QStringLiteral("3"));
        QCOMPARE(s->LineText(1, slip::Net), net);
        if (leaves)
            QCOMPARE(s->txtTotalDiscount->text(), discount);
    }

    // Two loaded lines whose items carry 10.00 and 5.00: the current line sums its own.
    void perItemDiscount_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("discount"); // of line 1
        QTest::addColumn<QString>("percent"); // of line 1
        QTest::addColumn<QString>("item"); // the selected detail row's discount
        QTest::newRow("empty re-totals") << "*"
                                         << ""
                                         << ""
                                         << "10"
                                         << ""
                                         << "4.00";
        // The percent applies to the selected row: 100 percent of 250 gives 250.00, and the other
        // row's 6.00 brings the line to 256. The line's percent cell takes the 100 as well.
        QTest::newRow("100 accepted") << "*"
                                      << "100"
                                      << ""
                                      << "256"
                                      << "100"
                                      << "250.00";
        // A typed line's percent is of its amount, then the rows' sum replaces it.
        QTest::newRow("typed line") << ""
                                    << "50"
                                    << ""
                                    << "10"
                                    << "50"
                                    << "4.00";
        // The refusal sets the line's discount to 0.00 but leaves the item's own 4.00 alone.
        QTest::newRow("101 refused") << "*"
                                     << "101" << Over100 << "0.00"
                                     << ""
                                     << "4.00";
        // Text that is no number changes nothing, so the line keeps the 9.99 it started with.
        QTest::newRow("letters refused") << "*"
                                         << "x"
                                         << "Invalid entry."
                                         << "9.99"
                                         << ""
                                         << "4.00";
    }
    void perItemDiscount()
    {
        QFETCH(QString, marker);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, discount);
        QFETCH(QString, percent);
        QFETCH(QString, item);
        auto s = open();
        QVERIFY(s);
        putLine(*s, marker, QStringLiteral("400.00"), QString(), 2);
        // A value no sum of the rows can give, so it shows whether the line was re-totalled,
        // zeroed or left alone.
        s->SetLineText(1, slip::DiscAmount, QStringLiteral("9.99"));
        putDetails(*s,
                   {{"LB", "LB001", "1", "250", "250", "0", "R1"},
                    {"LB", "LB002", "1", "150", "150", "0", "R1"},
                    {"LB", "LB003", "1", "400", "400", "0", "R2"}});
        s->grdPentry->SetText(1, pentry::DiscountAmount, QStringLiteral("4.00"));
        s->grdPentry->SetText(2, pentry::DiscountAmount, QStringLiteral("6.00"));
        s->grdPentry->SetText(3, pentry::DiscountAmount, QStringLiteral("5.00"));
        s->grdPentry->SetRow(1);
        s->SSTab1->setCurrentIndex(1);
        // A disabled button cannot take the focus, which is expected to land here after a
        // successful computation.
        s->cmdNext->setEnabled(true);
        s->frmPerItemDiscount->show();
        s->txtPerItemDiscount->setText(typed);
        s->txtPerItemDiscount->setFocus();
        UiScript script;
        const bool refused = !box.isEmpty();
        // Both outcomes show a box, so one is queued either way; the success box has its own title
        // instead of the application's.
        if (refused)
            script.ExpectBox(box, ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
        else
            script.ExpectBox(QStringLiteral("Discount Computed!"), ui::OKOnly | ui::Information,
                             QStringLiteral("Information!"), ui::Answer::OK);
        QTest::keyClick(s->txtPerItemDiscount, Qt::Key_Return);
        QVERIFY(script.Done());
        QCOMPARE(s->LineText(1, slip::DiscAmount), discount);
        QCOMPARE(s->LineText(1, slip::Percent), percent);
        QCOMPARE(s->grdPentry->GetText(1, pentry::DiscountAmount), item);
        // The panel closes after a computation and stays open after a refusal, so the entry can be
        // corrected. isHidden() tells whether the panel itself was hidden, regardless of whether
        // its parents are visible.
        QCOMPARE(!s->frmPerItemDiscount->isHidden(), refused);
        if (!refused) {
            QCOMPARE(s->txtTotalDiscount->text(), discount);
            // The net follows the new total, for example 400 less 256 is 144.
            QCOMPARE(s->LineText(1, slip::Net), db::DisplayText(400 - discount.toDouble()));
            QTRY_COMPARE(QApplication::focusWidget(), s->cmdNext);
        }
    }
};

// Creates the QApplication that the widgets, the focus and the key events need, then runs the
// private slots of the class.
QTEST_MAIN(tst_linediscounts)
#include "tst_linediscounts.moc"
