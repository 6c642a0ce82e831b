// The save of one receipt per payment code, together a line of every writer (a deposit, a
// bill, a company payment, and cash receipts of typed lines, a charge slip, a package, a
// registered patient's and a pharmacy cash assessment), failed at each of its writes in
// turn: no row of the receipt is left anywhere in the store, no slip marked paid, no number
// used up, and the message gives the error; the run without a fault saves it whole. It runs
// on the screen CASHIER_SHIFT_SCREEN names (the cash screen when unset): the sequenced-number
// screen then draws each receipt's number from the hospital's sequence, which a fault leaves
// as it was.
#include "controls/FlexGrid.h"
#include "entry/Columns.h"
#include "entry/frmDataEntry.h"
#include "platform/db/TextForms.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptSaveFaults.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TypedLines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The screen under test, and the number its receipt is saved under.
const QString Screen = qEnvironmentVariable("CASHIER_SHIFT_SCREEN", QStringLiteral("frmDataEntry"));
// Screen, Sequenced and Number are initialised in the order they are declared, each from the one
// before, so the order has to stay.
const bool Sequenced = Screen == QLatin1String("frmDataEntryNew");
// Both forms match what Prepare sets up: the sequence at 41 gives 42 as its next number, padded to
// seven digits as OR0000042A, while the terminal's 1001 is padded to six as OR001001A.
const QString Number = Sequenced ? QStringLiteral("OR0000042A") : QStringLiteral("OR001001A");

using Line = testsupport::SlipLine;
using testsupport::TypedLine;

// The receipts, by what their lines are: the payment code, then how the cashier fills it.
struct Receipt
{
    // Goes straight into QVERIFY2 and qInfo as the label that tells which receipt failed, hence a
    // plain C string.
    const char *Name;
    QString Code;
    QStringList Slips; // typed into the slip field, each with the payee name it brings
    // Runs parallel to Slips, but fill reads only the first entry, because the payee question is
    // expected for the first slip alone. A receipt with slips therefore needs at least one name
    // here.
    QStringList Payees;
    QList<Line> Lines; // put straight into the grid when there are no slips
    // Written to the screen only when the receipt is made of Lines; with Slips or Grids this value
    // is not used. The same goes for TransCode.
    QString IDNum;
    QString TransCode = QString();
    // Tested before Slips and Lines, so a receipt that sets it has those two ignored. Left empty,
    // it tests false and fill goes on to the other ways.
    std::function<void(PaymentEntry &)> Grids = {}; // fills both grids itself
    QString SeniorID = QString(); // typed in the receipt information: a senior's discount
};

// A charge patient's slip of two items, as loading it leaves the grids: the slip field
// takes only cash patients' slips on this screen.
void ChargeSlipGrids(PaymentEntry &s)
{
    // One slip line stands for both items, so its net has to equal their sum: 500 for the two CBC
    // and 120 for the urinalysis make 620.00. The gross amount of an item is thus for the whole
    // quantity, not for one piece.
    testsupport::PutSlipLines(s,
                              {{{slip::Marker, QStringLiteral("*")},
                                {slip::Reference, QStringLiteral("CS26000201")},
                                {slip::Code, QStringLiteral("LB")},
                                {slip::Description, QStringLiteral("LABORATORY")},
                                {slip::Net, QStringLiteral("620.00")},
                                {slip::Amount, QStringLiteral("620.00")},
                                {slip::AccountCode, QStringLiteral("4-01-200")},
                                {slip::FromCharge, QStringLiteral("Y")},
                                {slip::IDNum, QStringLiteral("O2001")},
                                {slip::SourceID, QStringLiteral("LB")},
                                {slip::OriginalSlip, QStringLiteral("CS26000201")},
                                {slip::WTax, QStringLiteral("0")}}});
    FlexGrid *g = s.grdPentry;
    // Row 0 is the heading, so two items need three rows and the loop below fills rows 1 and 2.
    g->SetRows(3);
    const QStringList items[] = {{"LB001", "CBC", "2", "500"}, {"LB002", "URINALYSIS", "", "120"}};
    for (int r = 1; r <= 2; ++r) {
        const QStringList &it = items[r - 1];
        for (const auto &[column, text] :
             {std::pair {int(pentry::SlipRef), QStringLiteral("CS26000201")},
              {int(pentry::DeptCode), QStringLiteral("LB")},
              {int(pentry::ItemCode), it[0]},
              {int(pentry::Description), it[1]},
              {int(pentry::Quantity), it[2]},
              {int(pentry::GrossAmount), it[3]},
              {int(pentry::Group), QStringLiteral("D")},
              {int(pentry::DepartmentID), QStringLiteral("LB")},
              {int(pentry::IDNum), QStringLiteral("O2001")},
              {int(pentry::HospNum), QStringLiteral("100004")},
              {int(pentry::AssessUser), QStringLiteral("0101")}})
            g->SetText(r, column, text);
    }
    // The grids were written directly, so the fields around them are set by hand too. The receipt
    // goes under CASH while its lines keep the patient's own O2001, and the total repeats the
    // slip's 620.00, which fill later copies into the payment fields.
    s.txtIDNum->setText(QStringLiteral("CASH"));
    s.txtTotalAmount->setText(QStringLiteral("620.00"));
    s.txtPatientName->setText(QStringLiteral("FLORES, GRACE UY"));
}

// Builds the eight receipts afresh on each call. The entries are filled by position, in the order
// of Receipt's fields, so a field added in the middle shifts every value after it; trailing fields
// may be left out and take their defaults.
QList<Receipt> Receipts()
{
    Line tax = TypedLine(QStringLiteral("CS-1"), QStringLiteral("URINALYSIS"),
                         QStringLiteral("200.00"), QStringLiteral("180.00"));
    // The discount has to agree with the two amounts given above: 200.00 less 20.00 is the net of
    // 180.00.
    tax << std::pair {int(slip::WTax), QStringLiteral("10")}
        << std::pair {int(slip::DiscCode), QStringLiteral("SD")}
        << std::pair {int(slip::DiscAmount), QStringLiteral("20.00")};
    return {
            {"deposit",
             QStringLiteral("DE"),
             {},
             {},
             {{{slip::Description, QStringLiteral("DEPOSIT")},
               {slip::Amount, QStringLiteral("1000.00")},
               {slip::Net, QStringLiteral("1000.00")}}},
             QStringLiteral("1001"),
             QStringLiteral("DE")},
            {"hospital bill",
             QStringLiteral("OP"),
             {},
             {},
             {{{slip::Reference, QStringLiteral("HB-1")},
               {slip::Code, QStringLiteral("PY")},
               {slip::Description, QStringLiteral("HOSPITAL BILL")},
               {slip::Amount, QStringLiteral("1000.00")},
               {slip::DiscCode, QStringLiteral("SD")},
               {slip::DiscAmount, QStringLiteral("100.00")},
               {slip::Net, QStringLiteral("900.00")},
               {slip::AccountCode, QStringLiteral("4-01")},
               {slip::ItemID, QStringLiteral("IT1")},
               {slip::FeeTaxMark, QStringLiteral("Y")},
               {slip::FeeMark2, QStringLiteral("N")}}},
             QStringLiteral("O2001")},
            {"company payment",
             QStringLiteral("CO"),
             {},
             {},
             {{{slip::Reference, QStringLiteral("1001")},
               {slip::Code, QStringLiteral("CP")},
               {slip::Description, QStringLiteral("SANTIAGO BILL")},
               {slip::Amount, QStringLiteral("1000.00")},
               {slip::Net, QStringLiteral("1000.00")},
               {slip::ItemID, QStringLiteral("IT9")},
               {slip::WTax, QStringLiteral("20.00")}}},
             QStringLiteral("C001")},
            {"typed lines",
             QStringLiteral("CA"),
             {},
             {},
             {TypedLine(QStringLiteral("CS-2"), QStringLiteral("CHEST X-RAY"),
                        QStringLiteral("300.00")),
              tax},
             QStringLiteral("CASH")},
            {"charge slip",
             QStringLiteral("CA"),
             {},
             {},
             {},
             QString(),
             QString(),
             ChargeSlipGrids},
            {"package",
             QStringLiteral("CA"),
             {QStringLiteral("PK26000107")},
             {QStringLiteral("PASCUAL, ROSA LIM")},
             {},
             QString()},
            {"registered assessment",
             QStringLiteral("CA"),
             {QStringLiteral("LB26000101")},
             {QStringLiteral("SANTIAGO, ANTONIO LIM")},
             {},
             QString()},
            {"pharmacy cash assessment",
             QStringLiteral("CA"),
             {QStringLiteral("PH26000104")},
             {QStringLiteral("VILLANUEVA, CARMEN TAN")},
             {},
             QString(),
             QString(),
             {},
             QStringLiteral("SC-100002")},
    };
}

} // namespace

class tst_shiftfaults : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    // Reads the first row of the sequence table. The double holds whole numbers of this size
    // exactly, so comparing it with 41.0 or 42.0 is sound.
    double sequence()
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT Refnum FROM billing.tbCashrefNumSequence"));
        return rs.Number(QStringLiteral("Refnum"));
    }

    // Only updates, so the table must already have its row; with none, nothing would be stored.
    void setSequence(int number)
    {
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = ?"), {number});
    }

    // The screen filled as the cashier leaves it before F2; false when a slip did not load.
    bool fill(PaymentEntry &screen, const Receipt &r)
    {
        if (r.Grids) {
            SelectPaymentCode(screen, r.Code);
            r.Grids(screen);
        } else if (r.Slips.isEmpty()) {
            // The flag is up only while the code is being selected and comes down before the lines
            // go in, so it is not still in force when the receipt is saved.
            screen.IgnorePaymentCodeClick = true;
            SelectPaymentCode(screen, r.Code);
            screen.IgnorePaymentCodeClick = false;
            testsupport::PutSlipLines(screen, r.Lines);
            // Adds up the net column, not the gross, from row 1 on since row 0 is the heading. The
            // hospital bill of 1000.00 with 100.00 discount gives 900.00.
            db::Currency total;
            for (int row = 1; row < screen.grdSlips->Rows(); ++row)
                total += db::Currency::FromTextOrZero(screen.LineText(row, slip::Net));
            screen.txtTotalAmount->setText(db::DisplayText(total));
            screen.txtIDNum->setText(r.IDNum);
            screen.txtTransCode->setText(r.TransCode);
            screen.txtPatientName->setText(QStringLiteral("VILLANUEVA, CARMEN"));
        } else {
            SelectPaymentCode(screen, r.Code);
            for (int i = 0; i < r.Slips.size(); ++i) {
                // A new script for each slip, so Done() answers for that slip alone. On the first
                // slip the payee is still empty, hence the [] in the question; later slips expect
                // no box.
                UiScript script;
                if (i == 0)
                    script.ExpectBox(
                            QStringLiteral("Change Payee Name from [] to [%1]?").arg(r.Payees[i]),
                            ui::Answer::Yes);
                screen.txtChargeSlip->setText(r.Slips[i]);
                // Fails both when the slip is refused and when the expected question never came
                // up; the caller then stops with the receipt's name.
                if (!screen.EnterChargeSlip() || !script.Done())
                    return false;
                screen.cmdNext->click();
            }
        }
        // Read back from the screen, so the three ways of filling share the rest. Payment, cash
        // and tendered all equal the total, which makes it a cash payment in the exact amount,
        // with no check and no change.
        const QString total = screen.txtTotalAmount->text();
        screen.txtTotalPayment->setText(total);
        screen.txtCashAmount->setText(total);
        screen.txtCashTendered->setText(total);
        screen.txtCheckNum->clear();
        screen.txtRefNum->setText(Number);
        // The printing itself is replaced by a step that does nothing, so the test needs no
        // printer.
        screen.PrintReceiptOverride = [](clsReceiptPrinting &) {};
        return true;
    }

private slots:
    // One data folder serves both fault kinds, so the first run has to leave the store as it found
    // it.
    void initTestCase() { fx.Open(true); }

    // Runs before each data row. cleanup resets the shared state, so the sign-in, the terminal's
    // series and the setting below have to be put back every time.
    void init()
    {
        SignInForReceipts(fx);
        QVERIFY(LoadTerminalSeries(*fx.connection, QStringLiteral("0001")));
        State().ActivateShowCompanyWT = 1;
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // The same test runs once for each kind of fault. The lost server also takes the connection
    // down, which is why the callbacks below begin with ReopenIfLost.
    void eachReceiptSurvivesAFaultAtEachWrite_data()
    {
        QTest::addColumn<bool>("lostServer");
        QTest::newRow("full disk") << false;
        QTest::newRow("lost server") << true;
    }

    // Each receipt is filled in once on a new screen, and that same screen goes through all the
    // attempts at saving it. The callbacks share this method's locals by reference: Prepare sets
    // the starting point, NothingLeft checks the store after a failed save, and Saved checks it
    // after a good one.
    void eachReceiptSurvivesAFaultAtEachWrite()
    {
        QFETCH(bool, lostServer);
        db::Connection &c = *fx.connection;
        QVERIFY(testsupport::PlacesNaming(c, Number).isEmpty());
        // Guards the later comparison of row counts: two empty maps would be equal and prove
        // nothing.
        QVERIFY(testsupport::RowCounts(c).size() > 50);
        // Taken once, before any Prepare. NothingLeft compares against it after Prepare has stored
        // 1001, so the terminal's series must already stand at 1001 here.
        const QString series = testsupport::StoredSeries(c, QStringLiteral("0001"));
        int faults = 0, survived = 0;
        // Collects the distinct kinds of line over all receipts, for the count at the end.
        QSet<PaymentLineKind> writers;
        for (const Receipt &r : Receipts()) {
            auto screen = MakeEntryScreen(Screen);
            QVERIFY(screen);
            screen->show();
            // The dialogs and typed input that follow need a window that is really active.
            QVERIFY(QTest::qWaitForWindowActive(screen.get()));
            QVERIFY2(fill(*screen, r), r.Name);
            const bool walkIn = screen->IsWalkInItems;
            for (int row = 1; row < screen->grdSlips->Rows(); ++row) {
                // A fresh copy for each row, so a change made to it by DispatchLine reaches
                // neither the next row nor the screen.
                bool w = walkIn;
                writers << screen->DispatchLine(row, w);
            }
            // Declared outside the callbacks because Prepare fills it and NothingLeft reads it.
            QMap<QString, int> before;
            SaveFaultChecks checks;
            checks.Kind = lostServer ? db::testing::FaultKind::LostServer
                                     : db::testing::FaultKind::DiskFull;
            // Puts everything a save may move back to the start. The connection comes first since
            // the other steps use it. The next number is reset both in the store and in memory, as
            // the two must agree, and the sequence at 41 makes 42 the next draw. The rows are
            // counted last, after the old receipt is gone; counted earlier, they would include it.
            checks.Prepare = [&] {
                ReopenIfLost(c);
                testsupport::UndoReceipt(c, Number);
                c.Execute(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = "
                                         "'1001' WHERE TerminalID = '0001'"));
                State().NextORNumber = QStringLiteral("1001");
                setSequence(41);
                screen->IsWalkInItems = walkIn;
                before = testsupport::RowCounts(c);
            };
            // Capturing r by reference is fine here: the list made by Receipts() lives until the
            // loop ends, and checks is gone by then. Only the pharmacy receipt has an ID to type,
            // SC-100002; the others accept the dialog as it opens.
            checks.Dialogs = [&r](UiScript &script) {
                script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [&r](QWidget *d) {
                    if (!r.SeniorID.isEmpty())
                        ui::testing::Type(d, QStringLiteral("txtPWDID"), r.SeniorID);
                    ui::testing::Press(d, QStringLiteral("cmdAccept"));
                });
            };
            // The search for the number finds rows that name the receipt, and the row counts catch
            // those that do not. The number must also be free again in memory, in the terminal's
            // stored series and in the sequence, so that the next attempt gets the same one.
            checks.NothingLeft = [&] {
                ReopenIfLost(c);
                QVERIFY2(testsupport::PlacesNaming(c, Number).isEmpty(),
                         qPrintable(QStringLiteral("%1: %2").arg(
                                 QLatin1String(r.Name),
                                 testsupport::Describe(testsupport::PlacesNaming(c, Number))
                                         .join(QStringLiteral(", ")))));
                QVERIFY2(testsupport::RowCounts(c) == before, r.Name);
                QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
                QCOMPARE(testsupport::StoredSeries(c, QStringLiteral("0001")), series);
                QCOMPARE(sequence(), 41.0);
                QCOMPARE(screen->IsWalkInItems, walkIn);
            };
            // Exactly one receipt is on file under the number, and just one of the two counters
            // has moved: 1001 to 1002 on the cash screen, or 41 to 42 on the sequenced one.
            checks.Saved = [&] {
                ReopenIfLost(c);
                QCOMPARE(testsupport::NumbersOnFile(c, Number), QStringList {Number});
                QVERIFY2(testsupport::ReceiptStoreFaults(c, Number).isEmpty(),
                         qPrintable(testsupport::ReceiptStoreFaults(c, Number).join("; ")));
                // A drawn number leaves the terminal's series alone.
                QCOMPARE(State().NextORNumber,
                         Sequenced ? QStringLiteral("1001") : QStringLiteral("1002"));
                QCOMPARE(sequence(), Sequenced ? 42.0 : 41.0);
            };
            const SaveFaultSummary summary = RunSaveFailingEachWrite(*screen, checks);
            // A failed check inside a callback returns only from that callback, so the failure has
            // to be picked up here to stop the test.
            if (QTest::currentTestFailed())
                return;
            // A receipt of slips marks them paid by it.
            if (r.Grids || !r.Slips.isEmpty())
                QVERIFY2(testsupport::Describe(testsupport::PlacesNaming(c, Number))
                                 .join(QLatin1Char(' '))
                                 .contains(QLatin1String("PaidORNumber")),
                         r.Name);
            // At least four faults must have failed the save; fewer would mean the run hardly
            // reached the receipt's writes.
            QVERIFY2(summary.Failed > 3, r.Name);
            // Every write was given a fault, and each fault must show up either as a failed save
            // or as a failed printout. Were one swallowed silently, survived would fall short of
            // faults at the end.
            faults += summary.Writes;
            survived += summary.Failed + summary.PrintFailed;
            qInfo("%s: %d writes, %d failed the save, %d the printout", r.Name, summary.Writes,
                  summary.Failed, summary.PrintFailed);
            // Removes the receipt just saved, since the next one uses the same number and the next
            // data row begins by checking that nothing names it.
            checks.Prepare();
        }
        // Together the receipts had a line of every writer.
        QCOMPARE(writers.size(), 8);
        // Holds only if no fault in any receipt went unreported.
        QCOMPARE(survived, faults);
        qInfo("%d of %d faults survived", survived, faults);
    }
};

// The screens are real widgets, so this test needs the full GUI application, not the guiless one.
QTEST_MAIN(tst_shiftfaults)
#include "tst_shiftfaults.moc"
