// The demo database's assessment and pharmacy slips paid from the cash screen as a cashier
// does it: typed into the slip field, saved with the Save command, then counted as paid.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "lookups/frmChange.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/testing/UiScript.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/WriterRuns.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// The receipt of each case: the terminal's next, or the demo sequence's first (a fresh
// store for each case and screen).
QString Number()
{
    return OnSequencedScreen() ? QStringLiteral("OR0020001A") : QStringLiteral("OR001001A");
}

// The walk-in's receipt on the cash screen: the next number.
QString WalkInNumber()
{
    return OnSequencedScreen() ? QStringLiteral("OR0020001A") : QStringLiteral("OR001002A");
}

} // namespace

class tst_assessmentreceipts : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> fx;
    QTemporaryDir pdfs;

    QStringList rows(const QString &sql, const QString &receipt = Number())
    {
        QStringList out;
        db::Recordset rs = fx->connection->OpenRecordset(sql, {receipt});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).AsString();
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

    // The Save command, the receipt information accepted and the change shown.
    static bool saveFromTheScreen(PaymentEntry &screen, UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                            [](QWidget *d) { ui::testing::Press(d, QStringLiteral("cmdAccept")); });
        script.ExpectDialog(QStringLiteral("frmChange"),
                            [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
        screen.cmdSave->click();
        return script.Done();
    }

private slots:
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void initTestCase() { qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toUtf8()); }

    void init()
    {
        fx = std::make_unique<SignedInFixture>();
        fx->Open(true);
        SignInForReceipts(*fx);
        for (const QString &f : QDir(pdfs.path()).entryList(QDir::Files))
            QFile::remove(QDir(pdfs.path()).filePath(f));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.DirectPrint = true;
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
        fx.reset();
    }

    // NAVARRO's laboratory assessment (a stocked kit whose code ends in "P") and pharmacy
    // slip (a discount card) saved on one receipt: both print, the three items count as
    // paid, the kit, its package and the medicine leave the stock, the card's stock card is
    // written, and neither slip can be taken again.
    void assessmentAndPharmacySlipsFromTheScreen()
    {
        auto screen = MakeScreenUnderTest();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        SelectPaymentCode(*screen, QStringLiteral("CA"));
        UiScript script;
        script.ExpectBox(QStringLiteral("Change Payee Name from [] to [NAVARRO, PAOLO]?"),
                         ui::Answer::Yes);
        QVERIFY(TypeAndLeave(screen->txtChargeSlip, QStringLiteral("LB26009501")));
        QVERIFY(script.Done());
        QCOMPARE(screen->txtPatientName->text(), QStringLiteral("NAVARRO, PAOLO"));
        screen->cmdNext->click();
        screen->txtChargeSlip->setText(QStringLiteral("PH26009502"));
        QVERIFY(screen->EnterChargeSlip());
        screen->cmdNext->click();
        QCOMPARE(screen->LineText(2, slip::CardNum), QStringLiteral("PC-0001"));
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("420.00"));
        screen->txtTotalPayment->setText(QStringLiteral("420.00"));
        screen->txtCashAmount->setText(QStringLiteral("420"));
        screen->txtCashTendered->setText(QStringLiteral("500"));
        screen->txtRefNum->setText(Number());
        // The job's lines as the writers left them, then the printout itself.
        QStringList printed;
        screen->PrintReceiptOverride = [&printed](clsReceiptPrinting &job) {
            printed = PrintedLines(job);
            job.PrintReceipt();
        };
        QVERIFY(saveFromTheScreen(*screen, script));

        QCOMPARE(printed,
                 (QStringList {"LB001|LB26009501|COMPLETE BLOOD COUNT (CBC)|250.00|1",
                               "LB-KIT01P|LB26009501|BLOOD COLLECTION KIT|150.00|1",
                               "PH001|PH26009502|PARACETAMOL 500MG TAB|20.00|4"}));
        QCOMPARE(rows(QStringLiteral("SELECT AssessID, Recordstatus FROM billing.tbCashAssessment "
                                     "WHERE PaidORNumber = ? ORDER BY AssessID")),
                 (QStringList {"A0951 P", "A0952 P", "A0953 P"}));
        QCOMPARE(rows(QStringLiteral("SELECT ITEMID, PACKAGEID, QUANTITY FROM "
                                     "inventory.TBINVSTOCKCARD WHERE REFNUM = ? ORDER BY rowid")),
                 (QStringList {"LB-KIT01P  1", "LB-KIT01P LB-KIT01P -1", "PH001  4"}));
        QCOMPARE(rows(QStringLiteral("SELECT CardNum, ItemID, Quantity, Amount, Discount, "
                                     "NetAmount, DiscountRate, CashPrice FROM "
                                     "billing.tbPharmaCardStockcard WHERE RefNum = ?")),
                 (QStringList {"PC-0001 PH001 4 20 4 16 20 5"}));
        // The pharmacy item through the cash writer, the laboratory items through the other.
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, AssessID, NetAmount FROM billing.tbCashTrans "
                                     "WHERE RefNum = ?")),
                 (QStringList {"PH001 A0953 20"}));
        QCOMPARE(screen->txtRefNum->text(), ShownNumber(QStringLiteral("OR001002A")));
        if (testsupport::HavePdfText()) {
            const QString text = testsupport::PdfFolderText(pdfs.path());
            for (const QString &expected :
                 {"No. " + Number(), QStringLiteral("NAVARRO, PAOLO"),
                  QStringLiteral("BLOOD COLLECTION KIT"), QStringLiteral("PARACETAMOL 500MG TAB"),
                  QStringLiteral("TOTAL 420.00")})
                QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
        }

        script.ExpectBox(QStringLiteral("This slip is already marked as paid. Please type "
                                        "another slip."),
                         ui::Answer::OK);
        screen->txtChargeSlip->setText(QStringLiteral("LB26009501"));
        QVERIFY(!screen->EnterChargeSlip());
        QVERIFY(script.Done());
    }

    // A walk-in found by hospital number, two items typed on its line: each becomes
    // MERCADO's assessment inside the save and is paid by the receipt.
    void walkInItemsFromTheScreen()
    {
        UseSearchComponents(fx->connection);
        State().NextORNumber = QStringLiteral("1002");
        auto screen = MakeScreenUnderTest();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        SelectPaymentCode(*screen, QStringLiteral("CA"));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *d) {
            ui::testing::Control<ctlSearchList>(d, QStringLiteral("grdDispWindow"))
                    ->SetCurrentRow(0);
            ui::testing::Press(d, QStringLiteral("cmdSelect"));
        });
        QVERIFY(TypeAndLeave(screen->txtAccountNum, QStringLiteral("100006")));
        QVERIFY(script.Done());
        QVERIFY(screen->IsWalkInItems);
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QVERIFY(TypeAndLeave(screen->txtTransCode, QStringLiteral("LB")));
        QVERIFY(TypeAndLeave(screen->txtItemCode, QStringLiteral("LB002")));
        screen->cmdNext->click();
        QVERIFY(TypeAndLeave(screen->txtTransCode, QStringLiteral("XR")));
        QVERIFY(TypeAndLeave(screen->txtItemCode, QStringLiteral("XR001")));
        screen->cmdNext->click();
        QVERIFY(TypeAndLeave(screen->txtTransCode, QString()));
        QCOMPARE(QApplication::focusWidget(), screen->txtCashAmount);
        QCOMPARE(screen->txtTotalAmount->text(), QStringLiteral("570.00"));
        screen->txtTotalPayment->setText(QStringLiteral("570.00"));
        screen->txtCashAmount->setText(QStringLiteral("570"));
        screen->txtCashTendered->setText(QStringLiteral("600"));
        screen->txtRefNum->setText(WalkInNumber());
        QVERIFY(saveFromTheScreen(*screen, script));
        QCOMPARE(rows(QStringLiteral("SELECT ItemID, RevenueID, Hospnum, Recordstatus, "
                                     "PaidORNumber, Quantity, Amount FROM billing.tbCashAssessment "
                                     "WHERE RefNum = ? ORDER BY rowid"),
                      WalkInNumber()),
                 (QStringList {"LB002 LB 100006 P " + WalkInNumber() + " 1 120",
                               "XR001 XR 100006 P " + WalkInNumber() + " 1 450"}));
        QCOMPARE(rows(QStringLiteral("SELECT T.ItemID, T.NetAmount FROM billing.tbCashTrans T "
                                     "JOIN billing.tbCashAssessment A ON A.AssessID = T.AssessID "
                                     "WHERE T.RefNum = ? ORDER BY T.rowid"),
                      WalkInNumber()),
                 (QStringList {"LB002 120", "XR001 450"}));
        // The one line went through the cash writer, none as a typed line.
        QCOMPARE(
                rows(QStringLiteral("SELECT count(*) FROM billing.tbCashOPDTrans WHERE RefNum = ?"),
                     WalkInNumber()),
                QStringList {"0"});
        const QString text
                = testsupport::HavePdfText() ? testsupport::PdfFolderText(pdfs.path()) : QString();
        if (!text.isEmpty())
            for (const QString &expected :
                 {"No. " + WalkInNumber(), QStringLiteral("MERCADO, LUIS DY"),
                  QStringLiteral("URINALYSIS 1.00 120.00"), QStringLiteral("CHEST PA 1.00 450.00"),
                  QStringLiteral("TOTAL 570.00"), QStringLiteral("Cash 570.00")})
                QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
        // The receipt and its one line carry what was paid for both items.
        QCOMPARE(rows(QStringLiteral("SELECT M.Amount, C.Amount, C.NetAmount "
                                     "FROM billing.tbCashORMaster M JOIN billing.tbCashChargeSlips "
                                     "C ON C.refnum = M.RefNum WHERE M.RefNum = ?"),
                      WalkInNumber()),
                 QStringList {"570 570 570"});
    }
};

QTEST_MAIN(tst_assessmentreceipts)
#include "tst_assessmentreceipts.moc"
