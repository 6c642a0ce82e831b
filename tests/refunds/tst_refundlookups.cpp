// The refund-voucher and receipt look-ups, their listing, the doctors' bank codes and the
// doctor look-up, on the embedded database.
#include "../support/RecordedCalls.h"
#include "../support/SignedInFixture.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "refunds/Screens.h"
#include "refunds/clsDoctor.h"
#include "refunds/clsOR.h"
#include "refunds/clsRefundVoucher.h"
#include "refunds/frmBuildDV.h"
#include "refunds/frmSearchVoucher.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Shared by validateCase and doctorLookup, so both expect the same wording when a text matches
// nothing.
const QString NotFound = QStringLiteral("Item does not exists.");

// Reads column 0 row by row. A listing without records still has one blank row, as listingDialog
// shows, so the result is then one empty string and not an empty list.
QStringList firstColumn(const ctlSearchList *list)
{
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r)
        out << list->Text(r, 0);
    return out;
}

// What the listing showed when it opened.
struct ListSeen
{
    // These are copies taken while the dialog is open, so a test can compare them after it has
    // closed. pick fills the struct by position, so the order of the fields must stay the order of
    // the values there.
    QString caption, hospital, heading, criteria, total;
    QStringList numbers;
};

// Answers frmSearchVoucher: takes `row` (-1 Cancel).
std::function<void(QWidget *)> pick(int row, ListSeen *seen)
{
    // The lambda copies the row and the pointer, not the struct behind it, so the ListSeen must
    // outlive the dialog. Callers keep it as a local beside their UiScript.
    return [=](QWidget *dlg) {
        auto *list = Control<ctlSearchList>(dlg, QStringLiteral("grdDispWindow"));
        *seen = {dlg->windowTitle(),
                 Control<QLabel>(dlg, QStringLiteral("lblHospital"))->text(),
                 Control<QLabel>(dlg, QStringLiteral("lblSTitle"))->text(),
                 Control<QLineEdit>(dlg, QStringLiteral("txtSearchStr"))->text(),
                 Control<QLabel>(dlg, QStringLiteral("lblTotal"))->text(),
                 firstColumn(list)};
        // The struct is filled before this branch, so a cancelled listing can be checked like one
        // that was answered.
        if (row < 0) {
            Press(dlg, QStringLiteral("cmdCancel"));
            return;
        }
        // The listing opens on row 0, so the wanted row is made current before Select is pressed.
        list->SetCurrentRow(row);
        Press(dlg, QStringLiteral("cmdSelect"));
    };
}

// The number and doctor a look-up holds.
QString held(const clsRefundVoucher &v)
{
    // A missing doctor leaves the part after the slash empty: the voucher of D009 gives
    // "RF00000130/".
    return v.VoucherNum() + QLatin1Char('/') + v.Doctor();
}
QString held(const clsOR &r)
{
    // The overload gives both classes the same text form, which lets validateCase compare either
    // one without knowing which it has.
    return r.ORNum() + QLatin1Char('/') + r.Doctor();
}

// A column of the doctor list, in its order.
QStringList listColumn(QWidget *form, int column)
{
    auto *list = Control<QTreeWidget>(form, QStringLiteral("lvwList"));
    QStringList out;
    // Reads the items from top to bottom, so the result shows the current sort order as well as
    // the values. Column 0 is the name, 1 the doctor's ID, 2 the bank code and 3 the rate.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

QString selectedCode(QWidget *form)
{
    // An empty selection gives an empty string, because first() may not be called on an empty
    // list.
    const QList<QTreeWidgetItem *> picked
            = Control<QTreeWidget>(form, QStringLiteral("lvwList"))->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text(1);
}

// Opens the "Edit" tab on the doctor the search finds.
void editDoctor(QWidget *form, const QString &name)
{
    // The order matters. The search box works on the list tab, setting its text selects the
    // doctor, and the move to tab 1 then loads the selected doctor into the fields. With nothing
    // selected, that move would leave the fields as they were.
    auto *tabs = Control<QTabWidget>(form, QStringLiteral("tabAcct"));
    tabs->setCurrentIndex(0);
    Control<QLineEdit>(form, QStringLiteral("txtSearch"))->setText(name);
    tabs->setCurrentIndex(1);
}

QString text(QWidget *form, const char *name)
{
    return Control<QLineEdit>(form, QLatin1String(name))->text();
}

} // namespace

// Checks the refund look-up classes, their listing dialog and the doctors' bank-code form against
// one database that initTestCase fills and all the tests share. Most look-up checks script the
// dialogs first, record the procedure calls, run the look-up and then compare the calls and the
// record held. Nothing restores the data between tests, and Qt Test runs them in the order
// declared: buildDVOpens and buildDVSorting expect D002 with no bank code and a rate of 10, which
// buildDVSave later changes, so they have to stay ahead of it.
class tst_refundlookups : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Runs one row of validate_data for either class. The expected dialogs follow from the row: a
    // pickRow of -1 or more means the listing opens, and exactly two calls mean that nothing was
    // found and the box appears. A failed check returns from this helper alone, so validate() must
    // do nothing after calling it.
    template<class Lookup> void validateCase(const QString &known)
    {
        QFETCH(QString, text);
        QFETCH(int, pickRow);
        QFETCH(bool, result);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, listed);
        QFETCH(QString, after);

        Lookup lookup;
        // Gives the look-up a record to keep if Validate fails. It runs before the recording
        // starts, so its own call is not among those compared.
        lookup.Search(known);
        QVERIFY(lookup.Found());
        UiScript script;
        ListSeen seen;
        if (pickRow >= -1)
            script.ExpectDialog(QStringLiteral("frmSearchVoucher"), pick(pickRow, &seen));
        // The first call asks for the exact number and the second for a partial match. Stopping
        // after those two means neither gave anything. A longer list goes on with "0:", the
        // listing, and after a choice with "1:" again to fetch the chosen number.
        if (calls.size() == 2)
            script.ExpectBox(NotFound, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        const bool found = lookup.Validate(text);
        QCOMPARE(RecordedCallValues(), calls);
        QVERIFY(script.Done());
        QCOMPARE(found, result);
        QCOMPARE(held(lookup), after);
        QVERIFY(lookup.Found()); // Validate never changes it
        if (pickRow >= -1) {
            QCOMPARE(seen.caption, QString());
            QCOMPARE(seen.hospital, QStringLiteral("VELMORA"));
            QCOMPARE(seen.heading, QStringLiteral("Refund Vouchers"));
            // The box still holds the text as passed, "rf0000012" in lower case for the partial
            // voucher. Opening on row 0 has not replaced it with that row's number.
            QCOMPARE(seen.criteria, text);
            QCOMPARE(seen.numbers, listed);
            // The total counts the numbers listed, not the lines behind them: RF00000125 numbers
            // two lines but gives one row and a total of 1.
            QCOMPARE(seen.total, QString::number(listed.size()));
        }
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        fx.SignIn(QStringLiteral("0001"));
        // RF00000125 numbers two lines; RF00000130 a line whose doctor and patient are
        // unknown and whose amount and dates are missing. Dr. Castillo's fee on OR0000999A
        // leaves its withholding tax out.
        fx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherNo = 'RF00000125', "
                               "VoucherDate = '2026-12-22 00:00:00' WHERE DrCr = 'P' AND "
                               "((RefNum = 'OR0000999A' AND ItemID = 'D003') OR "
                               "(RefNum = 'OR0001000A' AND ItemID = 'D001'))"));
        // Dr. Bernardo's fee waits for its voucher with an empty number rather than NULL.
        fx.Exec(QStringLiteral("UPDATE billing.tbCashPaymentDetail SET VoucherNo = '' WHERE "
                               "ItemID = 'D002'"));
        // A doctor with an ID and nothing else. The bank-code form shows the name as ",  ", sorts
        // it ahead of the others and gives it an empty code and a rate of "0".
        fx.Exec(QStringLiteral("INSERT INTO build_file.tbCoDoctor (DoctorID) VALUES ('D009')"));
        // The columns left out here stay NULL. exactRowsFillEveryProperty uses this line to check
        // that they read as empty texts and zeros, through the voucher number and through the
        // receipt number alike.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbCashPaymentDetail (DrCr, ItemID, RefNum, "
                               "VoucherNo) VALUES ('P', 'D009', 'OR0000777A', 'RF00000130')"));
        // The '1' in WTaxYN is the mark that leaves the tax out. excludedTaxOfTheBillLine reads it
        // back as "D003=1" and finds a tax of 0 on this doctor's voucher line.
        fx.Exec(QStringLiteral("INSERT INTO billing.tbBillDailyBill (IDNum, RevenueID, ItemID, "
                               "DRCR, Amount, RefNum, WTaxYN) VALUES ('1002', 'MD', 'D003', 'P', "
                               "2500, 'OR0000999A', '1')"));
    }

    // Both classes: the exact number, two exact rows, a partial text, nothing, Cancel.
    // Each look-up starts from a found record, which a failed one keeps.
    void validate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pickRow"); // -1 Cancel, -2 no list
        QTest::addColumn<bool>("result");
        // A recorded call is its values joined by colons, here the mode and then the text, as in
        // "1:RF00000130".
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("after");

        // This has to be the record behind the number that validate() passes as the known one,
        // since a failed look-up is expected to still hold it.
        const QString kept = QStringLiteral("RF00000123/Aquino, Ramon Bautista");
        // One exact row needs no listing, so there is a single call. The doctor part is empty
        // because D009 has no name.
        QTest::newRow("voucher, exact")
                << "voucher"
                << "RF00000130" << -2 << true << QStringList {"1:RF00000130"} << QStringList()
                << "RF00000130/";
        // Two lines carry this number, so the exact call does not settle it and the listing opens,
        // showing the number once. Choosing it repeats the exact call, and the first of the two
        // lines, Castillo's, is the one kept.
        QTest::newRow("voucher, two exact rows")
                << "voucher"
                << "RF00000125" << 0 << true
                << QStringList {"1:RF00000125", "2:RF00000125", "0:RF00000125", "1:RF00000125"}
                << QStringList {"RF00000125"} << "RF00000125/Castillo, Miguel Diaz";
        // Row 1 of the two listed is RF00000125. The last call carries the number from the list in
        // place of the typed "rf0000012".
        QTest::newRow("voucher, partial")
                << "voucher"
                << "rf0000012" << 1 << true
                << QStringList {"1:rf0000012", "2:rf0000012", "0:rf0000012", "1:RF00000125"}
                << QStringList {"RF00000123", "RF00000125"} << "RF00000125/Castillo, Miguel Diaz";
        QTest::newRow("voucher, none")
                << "voucher"
                << "RF9" << -2 << false << QStringList {"1:RF9", "2:RF9"} << QStringList() << kept;
        // Cancel ends the sequence after the listing call, so no fourth call fetches a number.
        QTest::newRow("voucher, cancelled")
                << "voucher"
                << "RF" << -1 << false << QStringList {"1:RF", "2:RF", "0:RF"}
                << QStringList {"RF00000123", "RF00000125", "RF00000130"} << kept;

        const QString keptOR = QStringLiteral("OR0001000A/Aquino, Ramon Bautista");
        QTest::newRow("receipt, one doctor line")
                << "or"
                << "OR0001000A" << -2 << true << QStringList {"1:OR0001000A"} << QStringList()
                << keptOR;
        // The receipt has lines for D001, D002 and D003. After the choice the first of them, D001
        // Aquino, is kept.
        QTest::newRow("receipt, three doctor lines")
                << "or"
                << "OR0000999A" << 0 << true
                << QStringList {"1:OR0000999A", "2:OR0000999A", "0:OR0000999A", "1:OR0000999A"}
                << QStringList {"OR0000999A"} << "OR0000999A/Aquino, Ramon Bautista";
        QTest::newRow("receipt, partial")
                << "or"
                << "OR000" << 2 << true
                << QStringList {"1:OR000", "2:OR000", "0:OR000", "1:OR0000999A"}
                << QStringList {"OR0000777A", "OR0000990A", "OR0000999A", "OR0001000A"}
                << "OR0000999A/Aquino, Ramon Bautista";
        QTest::newRow("receipt, none")
                << "or"
                << "OR0000998A" << -2 << false << QStringList {"1:OR0000998A", "2:OR0000998A"}
                << QStringList() << keptOR;
        // The text matches a single receipt, yet the listing still opens. A partial match is not
        // taken without being chosen.
        QTest::newRow("receipt, cancelled")
                << "or"
                << "OR00010" << -1 << false << QStringList {"1:OR00010", "2:OR00010", "0:OR00010"}
                << QStringList {"OR0001000A"} << keptOR;
    }
    void validate()
    {
        // The kind column picks the class, so both run through the same steps. The number passed
        // is the one that "kept" or "keptOR" describes in validate_data.
        QFETCH(QString, kind);
        if (kind == QLatin1String("voucher"))
            validateCase<clsRefundVoucher>(QStringLiteral("RF00000123"));
        else
            validateCase<clsOR>(QStringLiteral("OR0001000A"));
    }

    // Every property of an exact row, the withholding tax a bill line leaves out, and
    // NULL columns.
    void exactRowsFillEveryProperty()
    {
        UiScript none;
        clsRefundVoucher voucher;
        QVERIFY(voucher.Validate(QStringLiteral("RF00000123")));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QStringList {voucher.VoucherNum(), voucher.Doctor(), voucher.IDNum(),
                               voucher.AccountNum(), voucher.DoctorID()}),
                 (QStringList {"RF00000123", "Aquino, Ramon Bautista", "1002", "C002", "D001"}));
        QCOMPARE(voucher.RefundAmount(), 1200.0);
        QCOMPARE(voucher.WTaxRate(), 10.0);
        // 1200 at 10 % gives 120.
        QCOMPARE(voucher.WTaxAmount(), 120.0);
        QCOMPARE(voucher.VatRate(), 0.0);
        // Compares the date alone, whatever follows it in the text.
        QVERIFY(voucher.DateIssue().startsWith(QStringLiteral("12/21/2026")));
        // Found() tells the outcome of Search. Validate has just returned true and filled the
        // properties, but Found() still has its initial false.
        QVERIFY(!voucher.Found());

        voucher.Search(QStringLiteral("RF00000130"));
        QVERIFY(voucher.Found());
        QCOMPARE((QStringList {voucher.VoucherNum(), voucher.Doctor(), voucher.IDNum(),
                               voucher.AccountNum(), voucher.DoctorID(), voucher.DateIssue()}),
                 (QStringList {"RF00000130", "", "", "", "D009", ""}));
        // NULL amounts and rates read as 0, so one sum checks the three together.
        QCOMPARE(voucher.RefundAmount() + voucher.WTaxRate() + voucher.WTaxAmount(), 0.0);
        voucher.Search(QStringLiteral("RF00009999"));
        QVERIFY(!voucher.Found());
        // Dr. Bernardo's fee has an empty voucher number from initTestCase, so comparing the texts
        // alone would match it here.
        voucher.Search(QString()); // not the lines waiting for a number
        QVERIFY(!voucher.Found());
        // The two failed searches turned Found() false but left the properties of RF00000130 in
        // place. A caller has to ask Found() before it uses them.
        QCOMPARE(voucher.VoucherNum(), QStringLiteral("RF00000130"));

        clsOR receipt;
        receipt.Search(QStringLiteral("OR0001000A"));
        QVERIFY(receipt.Found());
        QCOMPARE((QStringList {receipt.ORNum(), receipt.Doctor(), receipt.IDNum(),
                               receipt.DoctorID()}),
                 (QStringList {"OR0001000A", "Aquino, Ramon Bautista", "1001", "D001"}));
        QCOMPARE(receipt.Amount(), 3000.0);
        QVERIFY(!receipt.WTaxYN());
        QVERIFY(receipt.DateIssue().startsWith(QStringLiteral("12/21/2026")));
        // This receipt's line has neither date nor amount, which read as an empty text and 0.
        receipt.Search(QStringLiteral("OR0000777A"));
        QCOMPARE(receipt.DateIssue(), QString());
        QCOMPARE(receipt.Amount(), 0.0);
    }

    // The voucher's withheld tax is nothing when its bill line leaves the tax out, and the
    // receipt look-up reads that mark.
    void excludedTaxOfTheBillLine()
    {
        // Calls the procedure in its exact mode "1" without the look-up classes, which hold one
        // record, so that the test can step through all the lines of a number.
        const auto line = [this](const QString &procedure, const QString &number) {
            db::Recordset rs
                    = fx.connection->Execute(db::ProcedureCall(procedure).Text("1").Text(number))
                              .First();
            rs.MoveFirst();
            return rs;
        };
        db::Recordset rs = line(QStringLiteral("sp_Search_Voucher"), QStringLiteral("RF00000125"));
        // The two lines are those initTestCase numbered: D003 on OR0000999A, whose bill line
        // leaves the tax out, and D001 on OR0001000A, whose tax is worked out.
        QCOMPARE(rs.RowCount(), 2);
        QCOMPARE(rs.Text(QStringLiteral("DoctorID")), QStringLiteral("D003"));
        QCOMPARE(rs.Number(QStringLiteral("WTaxAmount")), 0.0);
        rs.MoveNext();
        QCOMPARE(rs.Number(QStringLiteral("WTaxAmount")), 300.0); // 3000 at 10 %

        UiScript script;
        ListSeen seen;
        script.ExpectDialog(QStringLiteral("frmSearchVoucher"), pick(0, &seen));
        clsOR receipt;
        QVERIFY(receipt.Validate(QStringLiteral("OR0000999A")));
        QCOMPARE(receipt.DoctorID(), QStringLiteral("D001"));
        // The receipt carries the mark of its own line, D001. The mark on D003's line of the same
        // receipt does not spread to it.
        QVERIFY(!receipt.WTaxYN());
        QCOMPARE(seen.numbers, QStringList {"OR0000999A"});
        rs = line(QStringLiteral("sp_Search_OR"), QStringLiteral("OR0000999A"));
        QStringList marks;
        // Walks all three lines, because the class has shown the first one alone. AsBool turns the
        // stored mark into 0 or 1 for the text.
        for (; !rs.Eof(); rs.MoveNext())
            marks << rs.Text(QStringLiteral("DoctorID")) + QLatin1Char('=')
                            + QString::number(rs.Fields(QStringLiteral("WTaxYN")).AsBool());
        QCOMPARE(marks, (QStringList {"D001=0", "D002=0", "D003=1"}));
    }

    // The private existence test reads the voucher book, the number bound.
    void voucherBook()
    {
        const clsRefundVoucher voucher;
        QVERIFY(voucher.VoucherExists(QStringLiteral("RF00000123")));
        // initTestCase wrote this number on payment lines but not in the voucher book, so a false
        // here shows that the test does not look at the payment lines.
        QVERIFY(!voucher.VoucherExists(QStringLiteral("RF00000125")));
        // The quotes are part of the number looked for. Pasted into the SQL text they would make
        // the condition true for all rows.
        QVERIFY(!voucher.VoucherExists(QStringLiteral("x' OR '1'='1")));
    }

    // The listing on its own: typed texts bound as they stand, no match, moving the row.
    void listingDialog()
    {
        frmSearchVoucher dlg;
        dlg.SetSearchCaption(QString());
        dlg.SetCriteria(QStringLiteral("RF"));
        // The fixed "0" comes first and the search text second, which gives the recorded "0:RF".
        dlg.SetQuery(SearchQuery::Procedure(QStringLiteral("sp_Search_Voucher"))
                             .Value(QStringLiteral("0"))
                             .SearchText());
        auto &registry = db::ProcedureRegistry::Instance();
        // Recording starts before show() because opening the dialog already runs the query once.
        registry.StartRecording();
        dlg.show();
        auto *box = Control<QLineEdit>(&dlg, QStringLiteral("txtSearchStr"));
        auto *list = Control<ctlSearchList>(&dlg, QStringLiteral("grdDispWindow"));
        auto *select = Control<QPushButton>(&dlg, QStringLiteral("cmdSelect"));
        auto *total = Control<QLabel>(&dlg, QStringLiteral("lblTotal"));
        QCOMPARE(RecordedCallValues(), QStringList {"0:RF"});
        QCOMPARE(firstColumn(list), (QStringList {"RF00000123", "RF00000125", "RF00000130"}));
        QCOMPARE(list->HeaderText(0), QStringLiteral("VoucherNum"));
        QCOMPARE(list->CurrentRow(), 0);
        QCOMPARE(total->text(), QStringLiteral("3"));
        QVERIFY(select->isEnabled());
        QVERIFY(dlg.windowFlags().testFlag(Qt::Tool));

        // Moving the row copies its number without a search.
        registry.StartRecording();
        // The box is also where the user types a search. If the copied number started one, the
        // list would shrink to that number while the user was still moving through it.
        list->SetCurrentRow(1);
        QCOMPARE(box->text(), QStringLiteral("RF00000125"));
        QCOMPARE(RecordedCallValues(), QStringList());

        // Down moves into the list, which shows its current number in the box.
        QApplication::setActiveWindow(&dlg);
        box->setFocus();
        // Setting the text from code does not search, unlike typing. No voucher matches "RF9", yet
        // the rows stay and Down still finds row 1, whose number then replaces the text.
        box->setText(QStringLiteral("RF9"));
        QTest::keyClick(box, Qt::Key_Down);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->CurrentRow(), 1);
        QCOMPARE(box->text(), QStringLiteral("RF00000125"));

        // Typed texts go to the procedure as they stand, letters upper case.
        registry.StartRecording();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("o'neil"));
        box->clear();
        QTest::keyClicks(box, QStringLiteral("##"));
        // One call for each key typed: six for "o'neil" and two for "##". The calls to clear() add
        // none, or an "0:" with no text would stand among them.
        QCOMPARE(RecordedCallValues(),
                 (QStringList {"0:O", "0:O'", "0:O'N", "0:O'NE", "0:O'NEI", "0:O'NEIL", "0:#",
                               "0:##"}));

        // No record: one empty row that nothing chooses.
        QCOMPARE(list->RowCount(), 1);
        QCOMPARE(list->Text(0, 0), QString());
        // The total counts records, so it is 0 although the list has one row.
        QCOMPARE(total->text(), QStringLiteral("0"));
        QVERIFY(!select->isEnabled());
        // Enter in the box, Enter in the list and a double click are tried in turn on the blank
        // row. The dialog must stay open with its result still 0.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return);
        emit list->doubleClicked(list->model()->index(0, 0));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.result(), 0);
        Press(&dlg, QStringLiteral("cmdCancel"));
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.Valid());
    }

    // Enter in the box takes the current row, not the top one.
    void enterTakesTheCurrentRow()
    {
        frmSearchVoucher dlg;
        dlg.SetCriteria(QStringLiteral("RF"));
        dlg.SetQuery(SearchQuery::Procedure(QStringLiteral("sp_Search_Voucher"))
                             .Value(QStringLiteral("0"))
                             .SearchText());
        dlg.show();
        // Row 2 is RF00000130 and the top row RF00000123, so the result code tells the two apart.
        // Moving the row also copies its number into the box without a search, so the three rows
        // are still there when Enter is pressed.
        Control<ctlSearchList>(&dlg, QStringLiteral("grdDispWindow"))->SetCurrentRow(2);
        QTest::keyClick(Control<QLineEdit>(&dlg, QStringLiteral("txtSearchStr")), Qt::Key_Return);
        QVERIFY(dlg.Valid());
        QCOMPARE(dlg.ResultCode(), QStringLiteral("RF00000130"));
    }

    // The screen opens on "Edit" with no doctor, the list sorted by name; a doctor without
    // a bank code or rate shows an empty code and "0".
    void buildDVOpens()
    {
        frmBuildDV form;
        QCOMPARE(Control<QTabWidget>(&form, QStringLiteral("tabAcct"))->currentIndex(), 1);
        // Before a doctor is chosen the code and the name are one blank each, not empty texts.
        // buildDVSave relies on this state when it expects Save to refuse.
        QCOMPARE((QStringList {text(&form, "txtCode"), text(&form, "txtDescription"),
                               text(&form, "txtDoctorCode"), text(&form, "txtRate")}),
                 (QStringList {" ", " ", "", ""}));
        // On opening, Close and the sort options are enabled although "Edit" is the current tab.
        // Moving to "Edit" from the list disables them, as buildDVSearchAndTabs checks.
        QVERIFY(Control<QPushButton>(&form, QStringLiteral("cmdClose"))->isEnabled());
        QVERIFY(Control<QGroupBox>(&form, QStringLiteral("fraSorting"))->isEnabled());
        QVERIFY(Control<QRadioButton>(&form, QStringLiteral("optSort(1)"))->isChecked());
        // A missing part of a name leaves its separator behind: D009 is just a comma and blanks,
        // which sorts before the letters, and Teresa's name ends in a blank.
        QCOMPARE(listColumn(&form, 0),
                 (QStringList {",  ", "Aquino, Ramon Bautista", "Bernardo, Elena Castro",
                               "Castillo, Miguel Diaz", "Dela Rosa, Teresa "}));
        QCOMPARE(listColumn(&form, 2), (QStringList {"", "UB0012-3456", "", "UB0098-7654", ""}));
        QCOMPARE(listColumn(&form, 3), (QStringList {"0", "10", "10", "15", "0"}));
        // Opened by name, as the hidden menu item does.
        RegisterRefundsScreens();
        // QPointer turns null once the widget is destroyed, which lets the end of this test see
        // that closing the screen deletes it. The wait there allows for a deletion that comes
        // through the event loop.
        QPointer<QWidget> byName
                = ScreenRegistry::Instance().ShowModeless(QStringLiteral("frmBuildDV"), nullptr);
        QVERIFY(byName && byName->isVisible());
        QCOMPARE(byName->windowTitle(), QStringLiteral("DOCTOR CODE"));
        QVERIFY(byName->windowFlags().testFlag(Qt::Tool));
        byName->close();
        QTRY_VERIFY(!byName);
    }

    // A header click flips the order whichever column was sorted; the options sort
    // ascending. -1 and -2 stand for the options "Code" and "Desc".
    void buildDVSorting_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("codes");
        // The form opens in ascending order by name, so the first header click turns it to
        // descending, although it is the first one on this column.
        QTest::newRow("Code header")
                << QList<int> {1} << QStringList {"D009", "D004", "D003", "D002", "D001"};
        QTest::newRow("Code header twice")
                << QList<int> {1, 1} << QStringList {"D001", "D002", "D003", "D004", "D009"};
        // Two clicks on Code bring the order back to ascending, and the third, on the name, makes
        // it descending: Dela Rosa, Castillo, Bernardo, Aquino and last the blank name of D009.
        QTest::newRow("then the name header")
                << QList<int> {1, 1, 0} << QStringList {"D004", "D003", "D002", "D001", "D009"};
        // The option sorts by code ascending and the header click then turns to descending rates:
        // 15, 10, 10, 0, 0. Doctors with equal rates stay in code order, D001 before D002 and D004
        // before D009.
        QTest::newRow("option Code, then the rate header")
                << QList<int> {-1, 3} << QStringList {"D003", "D001", "D002", "D004", "D009"};
        QTest::newRow("back to Desc")
                << QList<int> {1, -1, -2} << QStringList {"D009", "D001", "D002", "D003", "D004"};
    }
    void buildDVSorting()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, codes);
        frmBuildDV form;
        Control<QTabWidget>(&form, QStringLiteral("tabAcct"))->setCurrentIndex(0);
        for (int c : clicks) {
            // Turns the negative numbers into option indexes: -1 gives optSort(0) and -2 gives
            // optSort(1).
            if (c < 0)
                Control<QRadioButton>(&form, QStringLiteral("optSort(%1)").arg(-c - 1))->click();
            else
                emit Control<QTreeWidget>(&form, QStringLiteral("lvwList"))
                        ->header()
                        ->sectionClicked(c);
        }
        QCOMPARE(listColumn(&form, 1), codes);
    }

    // The search selects the first name that begins with the trimmed text in any case; a
    // text no name begins with keeps the selection. Edit without a selection keeps the
    // fields.
    void buildDVSearchAndTabs()
    {
        frmBuildDV form;
        auto *tabs = Control<QTabWidget>(&form, QStringLiteral("tabAcct"));
        auto *search = Control<QLineEdit>(&form, QStringLiteral("txtSearch"));
        // Leaves "Edit" and comes back with nothing selected, so the blanks from the opening must
        // still be there.
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        QCOMPARE(text(&form, "txtCode"), QStringLiteral(" "));
        QVERIFY(!Control<QPushButton>(&form, QStringLiteral("cmdClose"))->isEnabled());
        QVERIFY(!Control<QGroupBox>(&form, QStringLiteral("fraSorting"))->isEnabled());
        tabs->setCurrentIndex(0);
        QVERIFY(Control<QPushButton>(&form, QStringLiteral("cmdClose"))->isEnabled());

        QTest::keyClicks(search, QStringLiteral("  cas"));
        QCOMPARE(selectedCode(&form), QStringLiteral("D003"));
        // The keys are added to the box, which now holds "  caszz". No name begins with that, so
        // Castillo stays selected.
        QTest::keyClicks(search, QStringLiteral("zz"));
        QCOMPARE(selectedCode(&form), QStringLiteral("D003"));
        // This box searches on a text set from code too, unlike the one in the voucher listing.
        // editDoctor depends on that.
        search->setText(QStringLiteral("B"));
        QCOMPARE(selectedCode(&form), QStringLiteral("D002"));

        tabs->setCurrentIndex(1);
        QCOMPARE((QStringList {text(&form, "txtCode"), text(&form, "txtDescription"),
                               text(&form, "txtDoctorCode"), text(&form, "txtRate")}),
                 (QStringList {"D002", "Bernardo, Elena Castro", "", "10"}));
        tabs->setCurrentIndex(0);
        // Coming back from "Edit" empties the search box, so the next search starts afresh.
        QCOMPARE(search->text(), QString());
    }

    // Save sends the three fields as they stand and reloads; a failed call says why and
    // changes nothing; the blank code of the opening tab is refused.
    void buildDVSave()
    {
        // Reads the row from the table itself, so a check does not depend on what the form shows.
        // The form is code, slash, rate: "/10" is an empty code at 10.
        const auto stored = [this] {
            db::Recordset rs = fx.connection->OpenRecordset(
                    QStringLiteral("SELECT DoctorCode, WRate FROM Build_File..tbCoDoctor WHERE "
                                   "DoctorID = 'D002'"));
            return rs.Text(QStringLiteral("DoctorCode")) + QLatin1Char('/')
                    + QString::number(rs.Number(QStringLiteral("WRate")));
        };
        {
            // The form and its script live in a block of their own, so they are gone before the
            // failing runs start.
            frmBuildDV form;
            form.show();
            UiScript script;
            script.ExpectBox(QStringLiteral("Please choose a doctor from the list first."),
                             ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                             ui::Answer::OK);
            db::ProcedureRegistry::Instance().StartRecording();
            Press(&form, QStringLiteral("cmdSave"));
            QCOMPARE(RecordedCallValues(), QStringList());
            QVERIFY(script.Done());
        }

        db::testing::FaultRunOptions options;
        // A failed check returns from its lambda alone, so the runner needs this to learn that the
        // test has already failed.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Puts D002 back to an empty code and a rate of 10. A successful save leaves "UB-77/12",
        // and a failed one is judged by finding "/10" unchanged.
        options.Prepare = [this] {
            fx.Exec(QStringLiteral("UPDATE Build_File..tbCoDoctor SET DoctorCode = '', WRate = 10 "
                                   "WHERE DoctorID = 'D002'"));
        };
        // The first lambda fills these and the second checks them, so they live outside both. -1
        // is no tab index, so it cannot pass for a tab that was read.
        QStringList calls;
        QString shown;
        QStringList list;
        int tab = -1;
        int run = 0;
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    frmBuildDV form;
                    form.show();
                    editDoctor(&form, QStringLiteral("bernardo"));
                    // The call carries the code in upper case with its trailing blank, "UB-77 ",
                    // while the code read back from the table is "UB-77".
                    QTest::keyClicks(Control<QLineEdit>(&form, QStringLiteral("txtDoctorCode")),
                                     QStringLiteral("ub-77 "));
                    auto *rate = Control<QLineEdit>(&form, QStringLiteral("txtRate"));
                    // Selecting the loaded "10" makes the typed digits replace it. Of "125" the
                    // form passes on 12.
                    rate->selectAll();
                    QTest::keyClicks(rate, QStringLiteral("125"));
                    UiScript script;
                    const bool faulted = ++run == 1; // the one write fails on the first run
                    // Only the buttons and the icon are set here. The text differs between the
                    // runs, so it is kept in "shown" and compared by the second lambda.
                    script.ExpectBoxStartingWith(
                            QString(), ui::OKOnly | (faulted ? ui::Critical : ui::Information),
                            ui::Answer::OK);
                    db::ProcedureRegistry::Instance().StartRecording();
                    Press(&form, QStringLiteral("cmdSave"));
                    // The form and the script end with this lambda, so whatever the checks need is
                    // copied out now.
                    calls = RecordedCallValues();
                    shown = script.Shown().value(0).Text;
                    list = listColumn(&form, 2);
                    tab = Control<QTabWidget>(&form, QStringLiteral("tabAcct"))->currentIndex();
                    QVERIFY(script.Done());
                },
                [&](const db::testing::FaultRun &run) {
                    // Inside this lambda "run" is the runner's argument and hides the counter of
                    // the same name outside.
                    QVERIFY(!run.Escaped);
                    // A failed call never reaches the server.
                    QCOMPARE(calls, run.Faulted() ? QStringList() : QStringList {"D002:UB-77 :12"});
                    if (run.Faulted()) {
                        QVERIFY2(shown.startsWith(
                                         QStringLiteral("The doctor's code could not be saved."))
                                         && shown.contains(run.Raised->Description),
                                 qPrintable(shown));
                        // After a failure the row is unchanged and the form stays on "Edit", so
                        // the typed values are not left behind by a change of tab.
                        QCOMPARE(stored(), QStringLiteral("/10"));
                        QCOMPARE(tab, 1);
                    } else {
                        QCOMPARE(shown, QStringLiteral("Code updated."));
                        QCOMPARE(stored(), QStringLiteral("UB-77/12"));
                        // The bank code in the list shows that the form has reloaded it after
                        // saving, besides returning to the list tab.
                        QVERIFY(list.contains(QStringLiteral("UB-77")));
                        QCOMPARE(tab, 0);
                    }
                },
                options);
        // Save makes one write. A second one would add a failing run, and the test for the first
        // run that chooses the expected icon would no longer fit.
        QCOMPARE(writes, 1);
    }

    // Cancel asks only once the bank code or the rate was edited; No keeps the tab.
    void buildDVCancel()
    {
        frmBuildDV form;
        form.show();
        auto *tabs = Control<QTabWidget>(&form, QStringLiteral("tabAcct"));
        UiScript script;
        editDoctor(&form, QStringLiteral("Aquino"));
        // Nothing was edited, so Cancel goes back to the list at once and no box is scripted for
        // it.
        Press(&form, QStringLiteral("cmdCancel"));
        QCOMPARE(tabs->currentIndex(), 0);

        editDoctor(&form, QStringLiteral("Aquino"));
        QTest::keyClicks(Control<QLineEdit>(&form, QStringLiteral("txtDoctorCode")),
                         QStringLiteral("x"));
        const QString question = QStringLiteral("Changes will be ignored! Do you wish to Cancel?");
        // The second of the Yes and No buttons is the default, so pressing Enter at once keeps the
        // edits.
        const int style = ui::YesNo | ui::Exclamation | ui::DefaultButton2;
        script.ExpectBox(question, style, QStringLiteral("Warning"), ui::Answer::No);
        Press(&form, QStringLiteral("cmdCancel"));
        QCOMPARE(tabs->currentIndex(), 1);
        // After No the edit is still pending, so the same question comes again, and this time Yes
        // drops it.
        script.ExpectBox(question, style, QStringLiteral("Warning"), ui::Answer::Yes);
        Press(&form, QStringLiteral("cmdCancel"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(script.Done());
    }

    // The doctor look-up: an exact ID, a last-name prefix in the "DOCTORS" list, Cancel,
    // nothing, and Search by bank code.
    void doctorLookup()
    {
        UiScript script;
        clsDoctor doctor;
        QVERIFY(doctor.Validate(QStringLiteral("D003")));
        QCOMPARE((QStringList {doctor.Code(), doctor.Description(), doctor.DoctorCode()}),
                 (QStringList {"D003", "Castillo, Miguel Diaz", "UB0098-7654"}));

        QString caption;
        QStringList rows;
        // The lambda writes into the two locals above by reference while the dialog is open. They
        // are compared after Validate has returned.
        script.ExpectDialog(QStringLiteral("frmSearch"), [&](QWidget *dlg) {
            caption = dlg->windowTitle();
            rows = firstColumn(Control<ctlSearchList>(dlg, QStringLiteral("grdDispWindow")));
            Press(dlg, QStringLiteral("cmdSelect"));
        });
        // "aq" is no ID, so it is tried as the start of a last name. The list opens even for a
        // single match, and Select takes the row it opened on.
        QVERIFY(doctor.Validate(QStringLiteral("aq")));
        QCOMPARE(caption, QStringLiteral("DOCTORS"));
        QCOMPARE(rows, QStringList {"Aquino, Ramon Bautista"});
        QCOMPARE(doctor.Code(), QStringLiteral("D001"));

        script.ExpectDialog(QStringLiteral("frmSearch"),
                            [](QWidget *dlg) { Press(dlg, QStringLiteral("cmdCancel")); });
        // The name begins Dela Rosa's, so the list opens, and its Cancel makes Validate return
        // false without the not-found box.
        QVERIFY(!doctor.Validate(QStringLiteral("Dela")));
        script.ExpectBox(NotFound, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                         ui::Answer::OK);
        QVERIFY(!doctor.Validate(QStringLiteral("x' OR '1'='1")));
        // Neither the cancelled nor the failed look-up has replaced the doctor chosen before them.
        QCOMPARE(doctor.Code(), QStringLiteral("D001"));
        QVERIFY(script.Done());

        doctor.Search(QStringLiteral("UB0098-7654"));
        QVERIFY(doctor.Found());
        QCOMPARE(doctor.Code(), QStringLiteral("D003"));
        // D004 and D009 have no bank code, and an empty text must not find them. As with the
        // vouchers, Found() turns false while the last doctor's properties stay.
        doctor.Search(QString());
        QVERIFY(!doctor.Found());
        QCOMPARE(doctor.Code(), QStringLiteral("D003"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it, at the end.
QTEST_MAIN(tst_refundlookups)
#include "tst_refundlookups.moc"
