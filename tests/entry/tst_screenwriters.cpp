// The shared line writers and printout where the two entry screens differ, over whole
// saves: the back date typed in the receipt information (recorded on the cash screen, ""
// on the sequenced one) and the item ID a split receipt prints. (The writers' own cases run
// on both screens in tst_linewriters.)
#include "controls/FlexGrid.h"
#include "entry/PaymentEntry.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/ReceiptStoreChecks.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TypedLines.h"
#include "tests/support/WriterRuns.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimeEdit>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString Sequenced = QStringLiteral("frmDataEntryNew");

// Worked out afresh from the screen under test at each call, so expectations that depend on it
// have to be computed inside a test, not once for the class.
bool IsSequenced()
{
    return ScreenUnderTest() == Sequenced;
}

} // namespace

// Each test opens its screen through open(), saves with printing replaced, and leaves the numbers
// in saved for cleanup() to undo. init() and cleanup() together give every row the same stored
// counters to start from.
class tst_screenwriters : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // Numbers of the receipts that reached the printout in the current test. Receipts missing from
    // this list are not undone by cleanup().
    QStringList saved;

    std::unique_ptr<PaymentEntry> open()
    {
        auto screen = MakeScreenUnderTest();
        // Stands in for the printout and notes the number, once for each receipt of a save. A test
        // that sets its own override has to note the numbers too.
        screen->PrintReceiptOverride
                = [this](clsReceiptPrinting &job) { saved << job.ReceiptNum(); };
        // The cash screen gets a fixed number here; the sequenced one keeps the number it opened
        // with.
        if (!IsSequenced())
            screen->txtRefNum->setText(QStringLiteral("OR001001A"));
        return screen;
    }

private slots:
    // Rows added here are global data: QtTest runs every test once for each screen, combined with
    // the test's own rows.
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void initTestCase() { fx.Open(true); }

    void init()
    {
        SignInForReceipts(fx);
        // Has to run before a screen is opened, since the last cleanup() reset the program's state
        // and put the stored OR number back.
        QVERIFY(LoadTerminalSeries(*fx.connection, QStringLiteral("0001")));
        ScreenRegistry::Instance().Clear();
        saved.clear();
        // No WHERE clause: whatever rows the sequence holds all become 41, so numbers don't depend
        // on earlier tests.
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 41"));
    }

    // QtTest calls this after a failed test as well, so a check that returns early still gets its
    // receipts undone.
    void cleanup()
    {
        for (const QString &n : saved)
            testsupport::UndoReceipt(*fx.connection, n);
        fx.Exec(QStringLiteral("UPDATE billing.tbCashReceiptTerminal SET ORNumber = '1001' "
                               "WHERE TerminalID = '0001'"));
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // A receipt saved with a back date typed in the receipt information: its records
    // carry it as their last value on the cash screen, "" on the sequenced one.
    void backDate_data()
    {
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QStringList>("records");
        // The texts are compared exactly, including case: "billing.." and "BILLING.." are
        // different entries and must match what the writes report.
        QTest::newRow("a pharmacy cash assessment")
                << false
                << QStringList {"billing..spCash_SaveOR_Master_MOD",
                                "BILLING..spCash_SaveToCommunication2_MOD",
                                "BILLING..spCash_SaveToCashTrans2_MOD",
                                "BILLING..spCash_SaveToStockCard_MOD"};
        QTest::newRow("a deposit") << true
                                   << QStringList {"billing..spCash_SaveOR_Master_MOD",
                                                   "billing..spCash_SavePayment_Discount_MOD"};
    }

    void backDate()
    {
        QFETCH(bool, deposit);
        QFETCH(QStringList, records);
        auto screen = open();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        if (deposit) {
            // The flag is up only while the code is selected; the deposit's line, total and
            // transaction code are then put in by hand.
            screen->IgnorePaymentCodeClick = true;
            SelectPaymentCode(*screen, QStringLiteral("DE"));
            screen->IgnorePaymentCodeClick = false;
            testsupport::PutSlipLines(*screen,
                                      {{{slip::Description, QStringLiteral("DEPOSIT")},
                                        {slip::Amount, QStringLiteral("1000.00")},
                                        {slip::Net, QStringLiteral("1000.00")}}});
            screen->txtTotalAmount->setText(QStringLiteral("1,000.00"));
            screen->txtIDNum->setText(QStringLiteral("1001"));
            screen->txtTransCode->setText(QStringLiteral("DE"));
            screen->txtPatientName->setText(QStringLiteral("SANTIAGO, ANTONIO"));
        } else {
            SelectPaymentCode(*screen, QStringLiteral("CA"));
            UiScript script;
            // Queued before the charge slip is entered, because the question comes up inside that
            // call. The brackets are empty as no payee has been typed yet. This script ends with
            // the branch, before the next one is made.
            script.ExpectBox(
                    QStringLiteral("Change Payee Name from [] to [VILLANUEVA, CARMEN TAN]?"),
                    ui::Answer::Yes);
            screen->txtChargeSlip->setText(QStringLiteral("PH26000104"));
            QVERIFY(screen->EnterChargeSlip());
            QVERIFY(script.Done());
            screen->cmdNext->click();
        }
        // Read after either branch has filled the entry, so payment and cash equal the total,
        // 1,000.00 for the deposit, and no change is due.
        const QString total = screen->txtTotalAmount->text();
        for (QLineEdit *f :
             {screen->txtTotalPayment, screen->txtCashAmount, screen->txtCashTendered})
            f->setText(total);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
            ui::testing::Control<QDateEdit>(d, QStringLiteral("DTPDate"))
                    ->setDate(QDate(2021, 6, 15));
            ui::testing::Control<QTimeEdit>(d, QStringLiteral("DTPTIME"))->setTime(QTime(10, 30));
            ui::testing::Type(d, QStringLiteral("txtPWDID"), QStringLiteral("SC-100002"));
            ui::testing::Press(d, QStringLiteral("cmdAccept"));
        });
        ReceiptSaveResult result;
        const QList<db::testing::WriteInfo> writes
                = RecordWrites(*screen, [&] { result = screen->SaveReceipt(); });
        QVERIFY(script.Done());
        QCOMPARE(result.Result, 0);
        // Date and time typed in the dialog joined: 15 June 2021 and 10:30 give "2021-06-15
        // 10:30:00". A null and an empty string compare equal here, so the sequenced screen may
        // pass either.
        const QString expected = IsSequenced() ? QString() : QStringLiteral("2021-06-15 10:30:00");
        QSet<QString> seen;
        // Writes outside the listed records are skipped; a record written several times is checked
        // each time.
        for (const db::testing::WriteInfo &w : writes) {
            if (!records.contains(w.Text))
                continue;
            seen << w.Text;
            QVERIFY2(w.Params.last().toString() == expected,
                     qPrintable(w.Text + QStringLiteral(": ") + w.Params.last().toString()));
        }
        // Guards against a pass with nothing checked: seen holds only listed names, so equal
        // sizes, 4 or 2, mean every record was written.
        QCOMPARE(seen.size(), records.size());
    }

    // A company payment of 12 patients, split after the tenth: the first receipt prints
    // the tenth line's item ID on the sequenced screen (a loyalty deduction's card number
    // where that line is one), none on the cash screen; the last receipt none on either.
    void splitReceiptItemID_data()
    {
        QTest::addColumn<bool>("loyaltyLine");
        QTest::newRow("a patient's line") << false;
        QTest::newRow("a loyalty deduction") << true;
    }

    void splitReceiptItemID()
    {
        QFETCH(bool, loyaltyLine);
        auto screen = open();
        SelectPaymentCode(*screen, QStringLiteral("CO"));
        QList<testsupport::SlipLine> rows;
        for (int i = 1; i <= 12; ++i)
            rows << testsupport::CompanyBillLine(i);
        if (loyaltyLine) {
            // Program-wide state, not the screen's; ResetState() in cleanup() clears it for the
            // next row.
            State().IsLoyaltyCard = true;
            screen->LoyaltyCardNo = QStringLiteral("300014");
            // Index 9 is the tenth line, the last one on the first receipt.
            rows[9] << std::pair {int(slip::Reference), QStringLiteral("DL")}
                    << std::pair {int(slip::Code), QStringLiteral("DL")};
        }
        testsupport::PutSlipLines(*screen, rows);
        // Twelve bills of 10.00 make 120.00.
        for (QLineEdit *f : {screen->txtTotalAmount, screen->txtTotalPayment, screen->txtCashAmount,
                             screen->txtCashTendered})
            f->setText(QStringLiteral("120.00"));
        screen->txtPatientName->setText(QStringLiteral("ACME CORP"));
        screen->txtIDNum->setText(QStringLiteral("C001"));
        QStringList itemIDs;
        // Replaces the override set by open(), so it must fill saved itself or cleanup() would
        // leave both receipts on file.
        screen->PrintReceiptOverride = [&](clsReceiptPrinting &job) {
            saved << job.ReceiptNum();
            itemIDs << job.ItemID();
        };
        UiScript script;
        // Expected once, though the save makes two receipts.
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
        QCOMPARE(screen->SaveReceipt().Result, 0);
        QVERIFY(script.Done());
        const QString first = loyaltyLine ? QStringLiteral("300014") : QStringLiteral("IT10");
        // Comparing the whole list also proves that exactly two receipts were printed, in order:
        // "IT10" or "300014" and then empty on the sequenced screen, two empty IDs on the cash
        // screen.
        QCOMPARE(itemIDs, (QStringList {IsSequenced() ? first : QString(), QString()}));
    }
};

QTEST_MAIN(tst_screenwriters)
#include "tst_screenwriters.moc"
