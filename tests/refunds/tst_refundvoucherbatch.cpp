// "REFUND VOUCHERS": vouchers gathered into a list by look-up and saved as one batch.
#include "../support/SignedInFixture.h"
#include "controls/FlexGrid.h"
#include "platform/db/WriteFault.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Seam.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/RefundVoucherBatchPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

// Drives the refund voucher batch page: vouchers are looked up, gathered in a grid and saved
// together into tbRefundVoucher. The helpers here reach the page's controls by object name, so the
// tests act through the screen and then compare the grid, the fields and the stored rows. One
// signed-in fixture serves the whole run, while the page is built anew for each test and the RF
// rows are deleted after it. Message boxes are scripted before the press that raises them, except
// in the fault test, where a run may end in either of two boxes.
const QString Title = QStringLiteral("MESSAGE");

// The list's voucher numbers, row 1 on, the closing blank row included.
QStringList listed(QWidget *page)
{
    // An empty list gives one empty string and not an empty QStringList, because the blank row 1
    // is read too.
    auto *grid = Control<FlexGrid>(page, QStringLiteral("grdDetails"));
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->GetText(r, 1);
    return out;
}

// Joins the cells from column 1 on and skips column 0. Ten cells give nine bars, so a blank row
// reads as bars alone.
QString row(QWidget *page, int r)
{
    auto *grid = Control<FlexGrid>(page, QStringLiteral("grdDetails"));
    QStringList cells;
    for (int c = 1; c < grid->Cols(); ++c)
        cells << grid->GetText(r, c);
    return cells.join(QLatin1Char('|'));
}

QString text(QWidget *page, const char *name)
{
    return Control<QLineEdit>(page, QLatin1String(name))->text();
}

// Sets the value without key events and without moving the focus, so it does not set off the
// look-up that leaving the voucher field does. changedNumberIsLookedUpFirst depends on this.
void setText(QWidget *page, const char *name, const QString &value)
{
    Control<QLineEdit>(page, QLatin1String(name))->setText(value);
}

// Types the number and adds it; the look-up on leaving the field fills the details.
void add(QWidget *page, const QString &number)
{
    Type(page, QStringLiteral("txtVoucherNum"), number);
    // An empty number is cleared explicitly, so Add meets an empty field whatever it held before.
    if (number.isEmpty())
        Control<QLineEdit>(page, QStringLiteral("txtVoucherNum"))->clear();
    Press(page, QStringLiteral("cmdAdd"));
}

// Takes every box with its default button and keeps it, for a run that may end either way.
struct KeptBoxes : ui::Seam
{
    // Message and input boxes in the order they were raised.
    QList<ui::ShownBox> Shown;
    // Member initialisers run before the constructor body, so the seam in force is remembered
    // before this one replaces it. The destructor puts it back, so nested instances have to end in
    // reverse order, as locals do.
    ui::Seam *Previous = ui::InstalledSeam();
    KeptBoxes() { ui::InstallSeam(this); }
    ~KeptBoxes() override { ui::InstallSeam(Previous); }
    ui::Answer AnswerMessage(const ui::ShownBox &box) override
    {
        Shown << box;
        return box.DefaultButton;
    }
    QString AnswerInput(const ui::ShownBox &box) override
    {
        Shown << box;
        return {};
    }
};

} // namespace

class tst_refundvoucherbatch : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // Declared after fx and so destroyed before it; cleanup() normally releases it earlier.
    std::unique_ptr<RefundVoucherBatchPage> page;

    // Rows of the demo's own vouchers, the batches of other numbers left out.
    int stored(const QString &where = QStringLiteral("VoucherNum LIKE 'RF%'"))
    {
        // The condition is pasted into the SQL as it stands, so callers pass fixed literals.
        // count(*) yields a row even when nothing matches, so n can be read without a check for an
        // empty result.
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT count(*) AS n FROM billing..tbRefundVoucher WHERE ")
                + where);
        return int(rs.Number(QStringLiteral("n")));
    }

    // The order is that in which BatchNumber() joins the parts: 2024, 05 and 2 give 2024052.
    void fillBatch(const QString &year, const QString &month, const QString &batch)
    {
        setText(page.get(), "txtRefundYear", year);
        setText(page.get(), "txtRefundMonth", month);
        setText(page.get(), "txtRefundBatch", batch);
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.SignIn(QStringLiteral("0001"));
        // A third voucher: Dr. Castillo's fee on OR0000999A.
        fx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherNo = 'RF00000124', "
                               "VoucherDate = '2026-12-22 00:00:00' WHERE DrCr = 'P' AND "
                               "RefNum = 'OR0000999A' AND ItemID = 'D003'"));
    }
    void init()
    {
        page = std::make_unique<RefundVoucherBatchPage>();
        page->show();
        // Several tests compare QApplication::focusWidget(), which is null while no window of the
        // application has the focus, so the page must be active first.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    void cleanup()
    {
        page.reset();
        // The pattern goes by voucher number, so it also removes the row that refusedVouchers puts
        // in batch 2023121. If that row stayed, saveBatch could not add RF00000122.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbRefundVoucher WHERE VoucherNum LIKE 'RF%'"));
    }

    // The look-up fills the ten fields, numbers as plain text; Add lists them after the
    // last listed voucher whatever row is selected, and a voucher is listed once.
    void addListsEachVoucherOnce()
    {
        UiScript script;
        QCOMPARE(listed(page.get()), QStringList {QString()});
        // Typed in lower case on purpose: the field must read RF00000124 after the look-up.
        Type(page.get(), QStringLiteral("txtVoucherNum"), QStringLiteral("rf00000124"));
        Press(page.get(), QStringLiteral("cmdVoucherID"));
        QCOMPARE(text(page.get(), "txtVoucherNum"), QStringLiteral("RF00000124"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtVoucherNum"));
        // The figures agree with each other, 15 percent of 2500 being 375, and carry no separators
        // or decimals.
        QCOMPARE((QStringList {text(page.get(), "txtRefundAmt"), text(page.get(), "txtWTax"),
                               text(page.get(), "txtWRate"), text(page.get(), "txtVRate")}),
                 (QStringList {"2500", "375", "15", "0"}));
        Press(page.get(), QStringLiteral("cmdAdd"));
        const QString castillo = row(page.get(), 1);
        QVERIFY2(
                castillo.startsWith(QStringLiteral("RF00000124|Castillo, Miguel "
                                                   "Diaz|1002|C002|2500|375|15|0|D003|12/22/2026")),
                qPrintable(castillo));
        QCOMPARE(text(page.get(), "txtVoucherNum"), QString());
        QCOMPARE(text(page.get(), "txtDoctor"), QString());

        // Selects the filled row before the next Add. If Add wrote to the selected row, RF00000123
        // would replace the Castillo row, which is compared again below.
        Control<FlexGrid>(page.get(), QStringLiteral("grdDetails"))->SetRow(1);
        add(page.get(), QStringLiteral("RF00000123"));
        QCOMPARE(listed(page.get()), (QStringList {"RF00000124", "RF00000123", ""}));
        QCOMPARE(row(page.get(), 1), castillo);
        // The closing blank row is not counted: two vouchers give 2, although listed() returns
        // three entries.
        QCOMPARE(page->LastVoucherRow(), short(2));

        script.ExpectBox(QStringLiteral("The entered Voucher is already added in the list!"),
                         ui::OKOnly, Title, ui::Answer::OK);
        add(page.get(), QStringLiteral("RF00000124"));
        QVERIFY(script.Done());
        QCOMPARE(listed(page.get()), (QStringList {"RF00000124", "RF00000123", ""}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtVoucherNum"));
    }

    // A voucher in a batch of any number is refused; an empty field adds nothing.
    void refusedVouchers()
    {
        // The page is not asked to build batch 2023121, so the refusal has to come from the
        // voucher number alone.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbRefundVoucher (VoucherNum, BatchNo) "
                               "VALUES ('RF00000122', '2023121')"));
        UiScript script;
        script.ExpectBox(QStringLiteral("The entered Voucher has already been processed!"),
                         ui::OKOnly, Title, ui::Answer::OK);
        add(page.get(), QStringLiteral("RF00000122"));
        script.ExpectBox(QStringLiteral("There is no selected voucher to add!"), ui::OKOnly, Title,
                         ui::Answer::OK);
        add(page.get(), QString());
        QVERIFY(script.Done());
        QCOMPARE(listed(page.get()), QStringList {QString()});
        QCOMPARE(page->LastVoucherRow(), short(0));
    }

    // A number put in the field after the last look-up is looked up before it is listed,
    // so its row never carries the details of the voucher looked up before.
    void changedNumberIsLookedUpFirst()
    {
        UiScript script;
        Type(page.get(), QStringLiteral("txtVoucherNum"), QStringLiteral("RF00000123"));
        Press(page.get(), QStringLiteral("cmdVoucherID"));
        // The focus leaves the voucher field before its text is changed, so no later leaving
        // starts a look-up. Add has to notice by itself that the field says RF00000124 while the
        // details on screen belong to RF00000123.
        Control<QLineEdit>(page.get(), QStringLiteral("txtRefundYear"))->setFocus();
        setText(page.get(), "txtVoucherNum", QStringLiteral("RF00000124"));
        Press(page.get(), QStringLiteral("cmdAdd"));
        QVERIFY(row(page.get(), 1).startsWith(QStringLiteral("RF00000124|Castillo")));

        // The same situation with a number that does not exist. Neither RF99 nor the RF00000123
        // still on screen may reach the list, which keeps only RF00000124.
        Type(page.get(), QStringLiteral("txtVoucherNum"), QStringLiteral("RF00000123"));
        Press(page.get(), QStringLiteral("cmdVoucherID"));
        Control<QLineEdit>(page.get(), QStringLiteral("txtRefundYear"))->setFocus();
        setText(page.get(), "txtVoucherNum", QStringLiteral("RF99"));
        // This box carries the application's title and an exclamation icon, unlike Add's own
        // refusals, which use Title.
        script.ExpectBox(QStringLiteral("Item does not exists."), ui::OKOnly | ui::Exclamation,
                         settings::ApplicationTitle(), ui::Answer::OK);
        Press(page.get(), QStringLiteral("cmdAdd"));
        QVERIFY(script.Done());
        QCOMPARE(listed(page.get()), (QStringList {"RF00000124", ""}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtVoucherNum"));
    }

    // Remove closes the gap, leaves the closing blank row alone and blanks the only row,
    // which the next Add fills.
    void removeRows()
    {
        UiScript script;
        auto *grid = Control<FlexGrid>(page.get(), QStringLiteral("grdDetails"));
        add(page.get(), QStringLiteral("RF00000123"));
        add(page.get(), QStringLiteral("RF00000124"));
        // With two vouchers listed, removing row 1 moves RF00000124 up from row 2, and
        // LastVoucherRow() falls from 2 to 1.
        grid->SetRow(1);
        Press(page.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(listed(page.get()), (QStringList {"RF00000124", ""}));
        QCOMPARE(page->LastVoucherRow(), short(1));
        grid->SetRow(2);
        Press(page.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(listed(page.get()), (QStringList {"RF00000124", ""}));
        grid->SetRow(1);
        Press(page.get(), QStringLiteral("cmdRemove"));
        QCOMPARE(listed(page.get()), QStringList {QString()});
        // All ten cells must be blank, not just the number, or details of the removed voucher
        // would remain in a row that counts as empty.
        QCOMPARE(row(page.get(), 1), QStringLiteral("|||||||||"));
        QCOMPARE(page->LastVoucherRow(), short(0));
        add(page.get(), QStringLiteral("RF00000123"));
        QCOMPARE(listed(page.get()), (QStringList {"RF00000123", ""}));
    }

    // Save's checks, in order: a listed voucher, then all three batch fields.
    void saveChecks()
    {
        UiScript script;
        script.ExpectBox(QStringLiteral("You have not entered any vouchers yet."),
                         ui::OKOnly | ui::Information, Title, ui::Answer::OK);
        Press(page.get(), QStringLiteral("cmdSave"));
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtVoucherNum"));

        // With a voucher listed, Save gets past its first check and reaches the batch fields.
        add(page.get(), QStringLiteral("RF00000123"));
        // Each set lacks a different field. The month is two blanks rather than empty, so a field
        // of blanks must count as missing.
        for (const QStringList &fields :
             {QStringList {"", "05", "1"}, QStringList {"2024", "  ", "1"},
              QStringList {"2024", "05", ""}}) {
            fillBatch(fields[0], fields[1], fields[2]);
            script.ExpectBox(
                    QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"),
                    ui::OKOnly, Title, ui::Answer::OK);
            Press(page.get(), QStringLiteral("cmdSave"));
            QVERIFY(script.Done());
            // The focus goes to the year whichever of the three fields was at fault.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtRefundYear"));
        }
        // None of the refused saves may have written a row for the listed voucher.
        QCOMPARE(stored(), 0);
    }

    // Three vouchers, the batch fields' leading blanks dropped: one row each, then the list
    // and the batch fields start again and the window shows its first tab.
    void saveBatch()
    {
        UiScript script;
        for (const char *number : {"RF00000122", "RF00000123", "RF00000124"})
            add(page.get(), QLatin1String(number));
        fillBatch(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral(" 2 "));
        QCOMPARE(page->BatchNumber(), QStringLiteral("2024052 ")); // trailing blanks stay
        // Filled again without the trailing blank, because the stored BatchNo is matched against
        // 2024052 below.
        fillBatch(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral(" 2"));
        QCOMPARE(page->BatchNumber(), QStringLiteral("2024052"));
        // A spy records only what is emitted after it is created, so it has to exist before Save
        // is pressed.
        QSignalSpy toFirstTab(page.get(), &RefundVoucherBatchPage::ShowDoctorsReportTab);
        script.ExpectBox(QStringLiteral("Data successfully saved!"), ui::OKOnly | ui::Information,
                         Title, ui::Answer::OK);
        Press(page.get(), QStringLiteral("cmdSave"));
        QVERIFY(script.Done());
        QCOMPARE(toFirstTab.count(), 1);
        QCOMPARE(stored(QStringLiteral("BatchNo = '2024052'")), 3);
        db::Recordset rs = fx.connection->OpenRecordset(QStringLiteral(
                "SELECT * FROM billing..tbRefundVoucher WHERE VoucherNum = 'RF00000124'"));
        // These match the grid row seen in addListsEachVoucherOnce, in another order: 1002 and
        // C002 are its third and fourth cells and D003 its ninth.
        QCOMPARE((QStringList {rs.Text("DoctorID"), rs.Text("IDNum"), rs.Text("AccountNum")}),
                 (QStringList {"D003", "1002", "C002"}));
        // Whole numbers of this size are exact in a double, so they can be compared without a
        // tolerance.
        QCOMPARE((QList<double> {rs.Number("RefundAmount"), rs.Number("WTaxAmount"),
                                 rs.Number("WTaxRate"), rs.Number("VATRate")}),
                 (QList<double> {2500, 375, 15, 0}));
        // The day comes from the VoucherDate that initTestCase gave this voucher; only the date
        // part is compared.
        QCOMPARE(rs.Fields(QStringLiteral("DateIssue")).AsDate().date(), QDate(2026, 12, 22));

        QCOMPARE(listed(page.get()), QStringList {QString()});
        QCOMPARE(page->LastVoucherRow(), short(0));
        // The joined text is empty only if all three fields are.
        QCOMPARE(text(page.get(), "txtRefundYear") + text(page.get(), "txtRefundMonth")
                         + text(page.get(), "txtRefundBatch"),
                 QString());
        // The next voucher goes into row 1 again; a saved one is now refused.
        script.ExpectBox(QStringLiteral("The entered Voucher has already been processed!"),
                         ui::OKOnly, Title, ui::Answer::OK);
        add(page.get(), QStringLiteral("RF00000122"));
        QVERIFY(script.Done());
        // Deleting the stored row makes the same number acceptable again on the same page, so the
        // refusal follows the table and is not remembered by the page.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbRefundVoucher WHERE VoucherNum = "
                               "'RF00000122'"));
        add(page.get(), QStringLiteral("RF00000122"));
        QCOMPARE(listed(page.get()), (QStringList {"RF00000122", ""}));
    }

    // A fault at any write of the save stores none of the vouchers and leaves the screen
    // as it was, with the reason; the run without a fault stores all of them once.
    void faultAtEachWriteStoresNone()
    {
        for (const char *number : {"RF00000122", "RF00000123", "RF00000124"})
            add(page.get(), QLatin1String(number));
        fillBatch(QStringLiteral("2024"), QStringLiteral("05"), QStringLiteral("2"));
        const QStringList before = listed(page.get());
        // Filled by the first callback and read by the second. It lives out here because the
        // KeptBoxes of a run is gone by the time the result is checked.
        QList<ui::ShownBox> shown;

        db::testing::FaultRunOptions options;
        // Clears the batch's rows, so the three counted after the run without a fault cannot be
        // left over from another run.
        options.Prepare = [this] {
            fx.Exec(QStringLiteral("DELETE FROM billing.tbRefundVoucher WHERE BatchNo = "
                                   "'2024052'"));
        };
        // A failed QCOMPARE or QVERIFY inside a lambda returns from that lambda only, so the
        // runner needs this to learn that the test has already failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // Local to the callback, so the earlier seam is back in force after each
                    // press. The boxes are copied out before it is destroyed.
                    KeptBoxes boxes;
                    Press(page.get(), QStringLiteral("cmdSave"));
                    shown = boxes.Shown;
                },
                [&](const db::testing::FaultRun &run) {
                    // Each run must raise exactly one box. The check returns on failure, so
                    // shown[0] below is not read from an empty list.
                    QCOMPARE(shown.size(), 1);
                    if (run.Faulted()) {
                        // Checked before Raised is dereferenced for the expected text and title.
                        QVERIFY(run.Raised);
                        QCOMPARE(shown[0].Text,
                                 QStringLiteral("Entries not saved.\n") + run.Raised->Description);
                        QCOMPARE(shown[0].Title, run.Raised->Source);
                        QCOMPARE(shown[0].Icon, ui::Critical);
                        // Counts every RF voucher, so a partial save shows up: if the third row's
                        // write fails, the two rows before it must be gone as well.
                        QCOMPARE(stored(), 0);
                        // The runs share one page and nothing refills it between them. The next
                        // press can save the same three vouchers only because a failed save keeps
                        // the list and the batch fields.
                        QCOMPARE(listed(page.get()), before);
                        QCOMPARE(page->BatchNumber(), QStringLiteral("2024052"));
                    } else {
                        QCOMPARE(shown[0].Text, QStringLiteral("Data successfully saved!"));
                        QCOMPARE(stored(QStringLiteral("BatchNo = '2024052'")), 3);
                    }
                },
                options);
        QCOMPARE(writes, 4); // three rows and the commit
    }
};

QTEST_MAIN(tst_refundvoucherbatch)
#include "tst_refundvoucherbatch.moc"
