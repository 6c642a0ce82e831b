// The dialogs payment entry opens while a payment is put together: professional fees,
// price inquiry, change and the company viewers, driven through their real widgets.

#include "controls/ctlGrid.h"
#include "lookups/clsMultipleCompany.h"
#include "lookups/frmChange.h"
#include "lookups/frmCompanyViewing.h"
#include "lookups/frmMultipleAccount.h"
#include "lookups/frmPF.h"
#include "lookups/frmPatientsAccount.h"
#include "lookups/frmPriceInquiry.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/testing/UiScript.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// Finds the grid's editor by object name on each call. The result is null if the grid has no child
// called txtEntry, and the callers use it without a check.
QLineEdit *EntryBox(ctlGrid *grid)
{
    return grid->findChild<QLineEdit *>(QStringLiteral("txtEntry"));
}

// The key goes to whatever widget has the focus at that moment, not to a named one, so a test must
// open a cell or set the focus first. The event pass lets queued work finish before the next check
// reads the result.
void Key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}

// Opens the entry box on a cell as a click does.
void OpenCell(ctlGrid *grid, int row, int col)
{
    auto *table = grid->findChild<QTableWidget *>(QStringLiteral("grdGrid"));
    // Rows and columns are counted from 1 here, as in GetText, where row 0 is the heading. The
    // table's model counts from 0 without the heading, so cell (1, 1) becomes index (0, 0).
    const QRect rect = table->visualRect(table->model()->index(row - 1, col - 1));
    // The click is sent to the viewport because visualRect gives its rectangle in viewport
    // coordinates, not in those of the table's frame.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();
    // A failed QCOMPARE returns from this helper alone. The test is marked as failed but the
    // caller carries on, so later failures in the same test may only follow from this one.
    QCOMPARE(QApplication::focusWidget(), EntryBox(grid));
}

// Types over a cell's text as the cashier does, leaving the box open on it.
void TypeInCell(ctlGrid *grid, int row, int col, const QString &text)
{
    // Selecting the old text first makes the first typed character replace it. Nothing is
    // committed here: the caller sends Return or moves the focus away. An empty text types no key
    // at all, so the old text stays in the box.
    OpenCell(grid, row, col);
    EntryBox(grid)->selectAll();
    QTest::keyClicks(EntryBox(grid), text);
}

// The grid writes nothing at its very first validation; the fee tests start past it.
void PassFirstValidation(ctlGrid *grid)
{
    OpenCell(grid, 1, frmPF::ColAmount);
    Key(Qt::Key_Return);
}

// Joins a fee line into one string so that a single comparison covers seven fields. A line with
// nothing filled in gives "|||0|||0", as both amounts print as 0 and the texts are empty.
QString FeeRow(const PFBreakdownLine &l)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(l.DeptCode, l.ItemCode, l.Description, l.Amount.Plain(), l.TaxWithheld, l.TaxRate,
                 l.WithheldTax.Plain());
}

// A line that is easy to recognise. Tests put it into the state beforehand and look for "OLD"
// afterwards to tell whether the dialog replaced the breakdown or left it alone.
PFBreakdownLine OldFee()
{
    PFBreakdownLine line;
    line.DeptCode = QStringLiteral("OLD");
    return line;
}

} // namespace

// The rows are seeded once and shared by the tests, which rely on exact counts and totals. Sign-in
// and search components are set up again before each test, and the shared state is reset after
// each one.
class tst_EntryDialogs : public QObject
{
    Q_OBJECT

    SignedInFixture db;

    // The values are positional, in the same order as the lists in feeListingForms_data. This is
    // the "admission" form there: the ID first, "1" in the fourth place, the rest empty.
    db::ProcedureCall FeeQuery(const QString &id) const
    {
        return db::ProcedureCall(QStringLiteral("billing..spCash_SearchProfCharges"))
                .Text(id)
                .Text(QString())
                .Text(QString())
                .Text(QStringLiteral("1"))
                .Text(QString());
    }

    std::unique_ptr<frmPF> OpenFees(const QString &id)
    {
        // The caller owns the dialog, so it stays readable after Accept or Escape has hidden it.
        // Its inputs, the query included, are filled in before show, and the fee rows are there
        // once the events have been processed.
        auto dialog = std::make_unique<frmPF>();
        dialog->IDNum = id;
        dialog->AccountNum = QStringLiteral("100001");
        dialog->PatientName = QStringLiteral("SANTIAGO, ANTONIO");
        dialog->Query = FeeQuery(id);
        dialog->setWindowModality(Qt::NonModal); // driven here, not through a script
        dialog->show();
        // Without an active window QApplication::focusWidget() is null, and both Key and OpenCell
        // depend on it.
        dialog->activateWindow();
        QCoreApplication::processEvents();
        return dialog;
    }

private slots:
    void initTestCase()
    {
        db.Open();
        db.Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES "
                "('100001', 'SANTIAGO', 'ANTONIO'), ('100002', 'VILLANUEVA', 'CARMEN')"));
        // The three admissions differ in their companies: 1001 has none, 1002 has C002 of its own
        // and C006 as a further one, and 1003 has only a further one, ZZZ9, which has no company
        // row.
        db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AccountNum) "
                               "VALUES ('1001', '100001', ''), ('1002', '100002', 'C002'), "
                               "('1003', '100002', '')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, "
                               "WithHoldingTax) VALUES ('D001', 'AQUINO', 'RAMON', 10), "
                               "('D002', 'BERNARDO', 'ELENA', 0)"));
        // The two MD lines are the doctors' fees, 1000 + 500 = 1500. The LB line belongs to the
        // same admission but must stay out of the fee list; if it were counted, the total would be
        // 1,750.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, "
                "Description, DRCR, Amount, AccountNum) VALUES "
                "('1001', '2026-12-19 16:30:00', 'MD', 'D001', 'AQUINO, RAMON', 'P', 1000, ''), "
                "('1001', '2026-12-19 17:00:00', 'MD', 'D002', 'BERNARDO, ELENA', 'P', 500, ''), "
                "('1001', '2026-12-19 18:00:00', 'LB', 'LB001', 'CBC', 'D', 250, '')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, "
                               "RWith, DRCR, cashieractive) VALUES ('LB', 'LABORATORY', 'Y', "
                               "'DR', 'Y')"));
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbBillExamlisting (RevenueID, ItemID, "
                               "Description, RateA, RateB, RateC, RateD, RateE) VALUES "
                               "('LB', 'LB001', 'COMPLETE BLOOD COUNT', 1234.5, 1, 1, 1, 1)"));
        QString companies = QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, "
                                           "Company, Class) VALUES ");
        // Makes 505 companies, K001 to K505, which is more than the viewer lists. The separator is
        // empty for the first row and a comma for the others, and %2 is filled in both places, so
        // 7 gives 'K007', 'COMPANY 007'.
        for (int i = 1; i <= 505; ++i)
            companies += QStringLiteral("%1('K%2', 'COMPANY %2', 'C')")
                                 .arg(i > 1 ? QStringLiteral(", ") : QString())
                                 .arg(i, 3, 10, QLatin1Char('0'));
        db.Exec(companies);
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, Class) "
                               "VALUES ('C002', 'RIVERSIDE MUTUAL HEALTH PLAN', 'Q'), "
                               "('C006', 'SUNRISE INSURANCE COMPANY', 'I')"));
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbKolpMultipleCompany (IDNum, AccountNum) "
                               "VALUES ('1002', 'C006'), ('1003', 'ZZZ9')"));
    }

    void init()
    {
        db.SignIn(QStringLiteral("0001"));
        UseSearchComponents(db.connection);
    }

    void cleanup() { ResetState(); }

    void feesLoadWithTheirDefaults()
    {
        auto dialog = OpenFees(QStringLiteral("1001"));
        ctlGrid *grid = dialog->grdEntry;
        // Rows() counts the heading, so two fees give 3.
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->GetText(1, frmPF::ColDescription), QStringLiteral("DR. AQUINO, RAMON"));
        QCOMPARE(grid->GetText(1, frmPF::ColAmount), QStringLiteral("1,000.00"));
        QCOMPARE(grid->GetText(1, frmPF::ColTaxWithheld), QStringLiteral("Y"));
        QCOMPARE(grid->GetText(1, frmPF::ColTaxRate), QStringLiteral("10"));
        // D002 is stored with a withholding tax of 0, which the grid shows as an empty rate and
        // not as "0".
        QCOMPARE(grid->GetText(2, frmPF::ColTaxRate), QString());
        QCOMPARE(dialog->txtTotal->text(), QStringLiteral("1,500.00"));
        QCOMPARE(dialog->txtPatientName->text(), QStringLiteral("SANTIAGO, ANTONIO"));
        // Loading alone does not make the dialog valid; that takes a successful Accept.
        QVERIFY(!dialog->Valid());
    }

    // Lowering a fee to 0 leaves it out; raising the total above the loaded one is refused
    // until it is set back.
    void feeAmountsAndAccept()
    {
        UiScript script;
        // The breakdown keeps an unused blank line at index 0 and the fees from index 1 on, so the
        // old fee stands at 1.
        State().PFBreakdown = {PFBreakdownLine {}, OldFee()};
        auto dialog = OpenFees(QStringLiteral("1001"));
        ctlGrid *grid = dialog->grdEntry;
        PassFirstValidation(grid);

        // 1200 + 500 = 1,700, which is above the 1,500 that was loaded, so Accept has to refuse
        // it.
        TypeInCell(grid, 1, frmPF::ColAmount, QStringLiteral("1200"));
        Key(Qt::Key_Return);
        QCOMPARE(dialog->txtTotal->text(), QStringLiteral("1,700.00"));
        // The expected answer is queued before the click because the message box opens inside
        // click(), which does not return until the box has been answered.
        script.ExpectBox(QStringLiteral("The total amount is greater than the actual PF.\n"
                                        "Please verify your entry before proceeding!"),
                         ui::OKOnly | ui::Critical, QStringLiteral("Important!"), ui::Answer::OK);
        dialog->cmdAccept->click();
        QVERIFY(dialog->isVisible());
        // A refused Accept must not touch the state: the old line is still there and the dialog
        // stays open.
        QCOMPARE(State().PFBreakdown.size(), 2);
        QCOMPARE(State().PFBreakdown[1].DeptCode, QStringLiteral("OLD"));

        // The first fee goes back to 1000 and the second to 0. The total of 1,000 is below the
        // loaded 1,500, which is allowed, as only a higher total is refused.
        TypeInCell(grid, 1, frmPF::ColAmount, QStringLiteral("1000"));
        Key(Qt::Key_Return);
        TypeInCell(grid, 2, frmPF::ColAmount, QStringLiteral("0"));
        Key(Qt::Key_Return);
        QCOMPARE(dialog->txtTotal->text(), QStringLiteral("1,000.00"));
        TypeInCell(grid, 1, frmPF::ColTaxWithheld, QStringLiteral("y"));
        // The letter is turned into a capital while it is typed, before Return commits the cell.
        QCOMPARE(EntryBox(grid)->text(), QStringLiteral("Y"));
        Key(Qt::Key_Return);
        dialog->cmdAccept->click();
        QVERIFY(script.Done());
        QVERIFY(dialog->Valid());
        QVERIFY(!dialog->isVisible());
        const QList<PFBreakdownLine> &fees = State().PFBreakdown;
        // Two entries are the blank one at index 0 and the one remaining fee. The fee set to 0 has
        // no line, and the old fee has been replaced.
        QCOMPARE(fees.size(), 2);
        QCOMPARE(FeeRow(fees[0]), QStringLiteral("|||0|||0"));
        // The rate of 10 is handed over with the fee, but the withheld tax stays 0: the dialog
        // does not work it out.
        QCOMPARE(FeeRow(fees[1]), QStringLiteral("MD|D001|DR. AQUINO, RAMON|1000|Y|10|0"));
    }

    // The fee listing's forms: an admission or a name prefix, one doctor's fee, an account.
    void feeListingForms_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("doctors");
        QTest::newRow("admission")
                << QStringList {"1001", "", "", "1", ""} << QStringList {"D001", "D002"};
        QTest::newRow("name prefix")
                << QStringList {"SANTIAGO", "", "", "1", ""} << QStringList {"D001", "D002"};
        QTest::newRow("one fee") << QStringList {"1001", "D002", "MD", "2", ""}
                                 << QStringList {"D002"};
        // The bill lines were stored with an empty account number, yet 100001, the patient's own
        // hospital number, still finds them. The next row shows that a different account finds
        // none.
        QTest::newRow("own account")
                << QStringList {"1001", "", "", "1", "100001"} << QStringList {"D001", "D002"};
        QTest::newRow("other account")
                << QStringList {"1001", "", "", "1", "C002"} << QStringList {};
        // Taken as a pattern, "S%" would match SANTIAGO and give both fees. The empty result shows
        // that the percent sign is compared as an ordinary character.
        QTest::newRow("wildcards as typed")
                << QStringList {"S%", "", "", "1", ""} << QStringList {};
    }

    void feeListingForms()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, doctors);
        db::ProcedureCall call(QStringLiteral("billing..spCash_SearchProfCharges"));
        for (const QString &v : values)
            call.Text(v);
        db::Recordset rs = db.connection->Execute(call).First();
        QStringList found;
        for (; !rs.Eof(); rs.MoveNext())
            found << rs.Text(QStringLiteral("ItemCode"));
        // Compares whole lists, so the order of the doctors counts as well as which ones were
        // found.
        QCOMPARE(found, doctors);
    }

    void noFeesGiveOneBlankRow()
    {
        auto dialog = OpenFees(QStringLiteral("9999"));
        // An admission without fees gives the heading and one blank row. Accept still succeeds and
        // passes that blank row on as index 1, unlike a loaded fee set to 0, which is dropped.
        QCOMPARE(dialog->grdEntry->Rows(), 2);
        QCOMPARE(dialog->txtTotal->text(), QStringLiteral("0.00"));
        dialog->cmdAccept->click();
        QVERIFY(dialog->Valid());
        QCOMPARE(State().PFBreakdown.size(), 2);
        QCOMPARE(FeeRow(State().PFBreakdown[1]), QStringLiteral("|||0|||0"));
    }

    void closeBoxAndCancelGiveNoFees()
    {
        State().PFBreakdown = {PFBreakdownLine {}, OldFee()};
        auto dialog = OpenFees(QStringLiteral("1001"));
        dialog->close();
        QVERIFY(!dialog->Valid());
        // Assigning the new dialog destroys the first one. Both ways of leaving, the close box and
        // Escape, must keep Valid false and the old breakdown in place.
        dialog = OpenFees(QStringLiteral("1001"));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->Valid());
        QCOMPARE(State().PFBreakdown[1].DeptCode, QStringLiteral("OLD"));
    }

    void taxRateCheckedWhenLeavingTheGrid_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // 100 is the highest rate let through and 100.01 the first one tried above it. An empty
        // message means that no box is expected, and the icon is then not used.
        QTest::newRow("100 passes") << "100"
                                    << "" << 0;
        QTest::newRow("100.01") << "100.01"
                                << "Withholding tax must not be greater than 100!"
                                << int(ui::Critical);
        // A digit one followed by a capital letter O, which looks like 10 but is not a number.
        QTest::newRow("letter O") << "1O"
                                  << "Invalid entry for withholding tax." << int(ui::Exclamation);
        QTest::newRow("empty") << ""
                               << "Invalid entry for withholding tax." << int(ui::Exclamation);
    }

    void taxRateCheckedWhenLeavingTheGrid()
    {
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(int, icon);
        UiScript script;
        auto dialog = OpenFees(QStringLiteral("1001"));
        ctlGrid *grid = dialog->grdEntry;
        PassFirstValidation(grid);
        TypeInCell(grid, 1, frmPF::ColTaxRate, rate);
        // Typing an empty text sends no keys and would leave the old rate selected in the box, so
        // it is cleared directly.
        if (rate.isEmpty())
            EntryBox(grid)->clear();
        if (!message.isEmpty())
            script.ExpectBox(message, ui::OKOnly | icon, QStringLiteral("Cashier System"),
                             ui::Answer::OK);
        // Moving the focus out of the grid is what starts the check, with no Return needed. A
        // refused rate brings the focus back to the entry box, and an accepted one is written to
        // the cell.
        dialog->cmdAccept->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(script.Done());
        if (message.isEmpty())
            QCOMPARE(grid->GetText(1, frmPF::ColTaxRate), QStringLiteral("100"));
        else
            QCOMPARE(QApplication::focusWidget(), EntryBox(grid));
        dialog->close();
    }

    void changeShowsItsAmountWithoutGrouping_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1234.5") << "1234.5"
                                << "1234.50";
        QTest::newRow("0") << "0"
                           << "0.00";
        QTest::newRow("-12") << "-12"
                             << "-12.00";
    }

    void changeShowsItsAmountWithoutGrouping()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        // The amount is static and has to be set before the window is constructed: the label is
        // read below without the window ever being shown. 1234.5 must appear as 1234.50, with two
        // decimals and no comma.
        frmChange::SetCurChange(db::Currency::FromTextOrZero(change));
        frmChange window;
        QCOMPARE(window.Label1->text(), QStringLiteral("CHANGE"));
        QCOMPARE(window.lblChange->text(), shown);
        QCOMPARE(window.windowTitle(), QStringLiteral(" "));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void changeKeepsACallersCaptions()
    {
        frmChange::SetCurChange(db::Currency::FromWhole(5));
        UiScript script;
        // ShowModal blocks until the window closes, so the checks and the press are queued here
        // and run while it is open.
        script.ExpectDialog(QStringLiteral("frmChange"), [](QWidget *d) {
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                     QStringLiteral("Please set your printer to >>>"));
            ui::testing::Press(d, QStringLiteral("cmdOK"));
        });
        frmChange window;
        // A caller may change the caption between construction and showing. The check in the
        // script makes sure that showing the window does not put "CHANGE" back.
        window.Label1->setText(QStringLiteral("Please set your printer to >>>"));
        QCOMPARE(ui::ShowModal(&window), int(QDialog::Accepted));
        QVERIFY(script.Done());
        // The value outlives the window.
        QCOMPARE(frmChange::curChange(), db::Currency::FromWhole(5));
    }

    void priceInquiry()
    {
        UiScript script;
        frmPriceInquiry window;
        window.setWindowModality(Qt::NonModal);
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), window.txtTransCode);
        QTest::keyClicks(window.txtTransCode, QStringLiteral("lb"));
        // The typed code stays in small letters until Return, which capitalises it, looks up the
        // revenue name and moves on to the item code.
        QCOMPARE(window.txtTransCode->text(), QStringLiteral("lb"));
        Key(Qt::Key_Return);
        QCOMPARE(window.txtTransCode->text(), QStringLiteral("LB"));
        QCOMPARE(window.lblRevenue->text(), QStringLiteral("LABORATORY"));
        QCOMPARE(QApplication::focusWidget(), window.txtItemCode);

        QTest::keyClicks(window.txtItemCode, QStringLiteral("LB001"));
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(window.lblItem->text(), QStringLiteral("COMPLETE BLOOD COUNT"));
        // The item's RateA is 1234.5 and its other four rates are 1, so this price can only have
        // come from RateA. Here the amount is grouped, unlike in the change window.
        QCOMPARE(window.lblPrice->text(), QStringLiteral("1,234.50"));
        QCOMPARE(QApplication::focusWidget(), window.txtItemCode);

        // The code search offers its list first; the cashier picks nothing.
        script.ExpectDialog(QStringLiteral("frmPickList"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdCancel")); });
        // The order of the two expectations matters: the message comes only after the list has
        // been cancelled.
        script.ExpectBox(QStringLiteral("Invalid Code"), ui::OKOnly,
                         QStringLiteral("Cashier System"), ui::Answer::OK);
        window.txtItemCode->setText(QStringLiteral("NOPE"));
        Key(Qt::Key_Return);
        QVERIFY(script.Done());
        // Asks the window for its own focus widget instead of the application's, so the check does
        // not depend on the window being active again after the two dialogs.
        QCOMPARE(window.focusWidget(), window.txtItemCode);

        QTest::keyClick(window.txtItemCode, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.cmdClose->isVisible());
        QVERIFY(!window.cmdClose->isEnabled());
    }

    void companyViewerListsFiveHundredAndNarrows()
    {
        frmCompanyViewing window;
        window.show();
        QCoreApplication::processEvents();
        // The heading plus 500 companies, although 507 are seeded. The first row is K001 and not
        // C002, so the list is not in account code order.
        QCOMPARE(window.grdCompany->Rows(), 501);
        QCOMPARE(window.grdCompany->GetText(1, 1), QStringLiteral("K001"));
        QCOMPARE(window.grdCompany->GetText(1, 2), QStringLiteral("COMPANY 001"));

        window.txtSearch->setFocus();
        // The search text is in small letters and the stored name in capitals; it must be found
        // all the same.
        QTest::keyClicks(window.txtSearch, QStringLiteral("sunrise"));
        Key(Qt::Key_Return);
        QCOMPARE(window.grdCompany->Rows(), 2);
        QCOMPARE(window.grdCompany->GetText(1, 2), QStringLiteral("SUNRISE INSURANCE COMPANY"));
        QCOMPARE(window.grdCompany->GetText(1, 3), QStringLiteral("I"));

        // A text that is searched for as typed, and finds nothing.
        window.txtSearch->setText(QStringLiteral("X'%"));
        window.cmdSearch->click();
        // A search without a result leaves the heading and one blank row, so emptiness shows in
        // the cell's text and not in the row count.
        QCOMPARE(window.grdCompany->Rows(), 2);
        QCOMPARE(window.grdCompany->GetText(1, 1), QString());
    }

    void patientsAccountSelects()
    {
        {
            frmPatientsAccount window;
            window.AdmissionNum = QStringLiteral("1002");
            window.show();
            QCoreApplication::processEvents();
            // The heading, INDIVIDUAL, the admission's own company C002 and its further company
            // C006 make 4. Select without a chosen row takes the first, INDIVIDUAL.
            QCOMPARE(window.grdCompanyAccount->Rows(), 4);
            QCOMPARE(window.grdCompanyAccount->GetText(1, 1), QStringLiteral("INDIVIDUAL"));
            QCOMPARE(window.grdCompanyAccount->GetText(2, 2),
                     QStringLiteral("RIVERSIDE MUTUAL HEALTH PLAN"));
            QCOMPARE(window.grdCompanyAccount->GetText(3, 1), QStringLiteral("C006"));
            window.cmdSelect->click();
            QCOMPARE(window.AccountNum, QStringLiteral("INDIVIDUAL"));
        }
        {
            frmPatientsAccount window;
            window.AdmissionNum = QStringLiteral("1002");
            // An account set by the caller beforehand must survive closing the window without
            // Select.
            window.AccountNum = QStringLiteral("C002");
            window.show();
            QCoreApplication::processEvents();
            window.close();
            QCOMPARE(window.AccountNum, QStringLiteral("C002"));
        }
        {
            frmPatientsAccount window;
            // For an unknown admission there is no INDIVIDUAL row to take, so Select leaves the
            // account empty.
            window.AdmissionNum = QStringLiteral("NONE");
            window.show();
            QCoreApplication::processEvents();
            window.cmdSelect->click();
            QCOMPARE(window.AccountNum, QString());
        }
    }

    // The company list of an ID: typing runs the same list again; Select needs a chosen row.
    void companySearchList()
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSearchCompany"), [](QWidget *d) {
            auto *box = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtSearchStr"));
            auto *list
                    = ui::testing::Control<QAbstractItemView>(d, QStringLiteral("grdDispWindow"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Companies"));
            QCOMPARE(list->model()->rowCount(), 2);
            QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("Company"));
            QVERIFY(!list->selectionModel()->hasSelection());
            QTest::keyClicks(box, QStringLiteral("x"));
            QCOMPARE(box->text(), QStringLiteral("X"));
            // Neither company name contains an X, so a list that narrowed would now be empty. It
            // still has both rows.
            QCOMPARE(list->model()->rowCount(), 2);
            // Enter and Select without a chosen row do nothing.
            QTest::keyClick(box, Qt::Key_Return);
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
            QVERIFY(d->isVisible());
            // Down only moves into the list; the box keeps its text.
            QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list);
            QVERIFY(!list->selectionModel()->hasSelection());
            // Row 1 is the second company, C006, which is what Validate must hand back. A mouse
            // click chooses the row and, as the next check shows, does not copy its name into the
            // box.
            const QRect second = list->visualRect(list->model()->index(1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
            QCOMPARE(box->text(), QStringLiteral("X"));
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        clsMultipleCompany pick;
        QVERIFY(pick.Validate(QStringLiteral("1002")));
        QVERIFY(script.Done());
        QCOMPARE(pick.AccountNum, QStringLiteral("C006"));
        QCOMPARE(pick.Company, QStringLiteral("SUNRISE INSURANCE COMPANY"));
    }

    void companyWithoutARowIsPersonalAndCancelKeepsThePick()
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSearchCompany"), [](QWidget *d) {
            auto *list
                    = ui::testing::Control<QAbstractItemView>(d, QStringLiteral("grdDispWindow"));
            // One row only: the further account ZZZ9. The admission's own account number is empty
            // and is not listed.
            QCOMPARE(list->model()->rowCount(), 1);
            const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
            QTest::keyClick(list, Qt::Key_Return);
        });
        // This answers the second Validate below. Cancelling it returns false and must leave the
        // account picked the first time.
        script.ExpectDialog(QStringLiteral("frmSearchCompany"),
                            [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
        clsMultipleCompany pick;
        QVERIFY(pick.Validate(QStringLiteral("1003")));
        QCOMPARE(pick.AccountNum, QStringLiteral("ZZZ9"));
        QCOMPARE(pick.Company, QStringLiteral("PERSONAL"));
        QVERIFY(!pick.Validate(QStringLiteral("1003")));
        QVERIFY(script.Done());
        QCOMPARE(pick.AccountNum, QStringLiteral("ZZZ9"));
    }

    void multipleAccountKeepsItsAmountAsText()
    {
        frmMultipleAccount window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window.grdAccount->columnCount(), 4);
        QCOMPARE(window.grdAccount->horizontalHeaderItem(3)->text(), QStringLiteral("Balance"));
        window.SetAmount(db::Currency::FromTextOrZero(QStringLiteral("1234.5678")));
        // The raw value counts ten-thousandths, so 1234.5678 is 12345678. All four decimals must
        // survive being kept as text; rounding to two would give 12345700.
        QCOMPARE(window.Amount(), db::Currency::FromRaw(12345678));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc code has to be included
// after it for the test to link.
QTEST_MAIN(tst_EntryDialogs)
#include "tst_entrydialogs.moc"
