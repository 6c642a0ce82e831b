// A pharmacy receipt saved by an entry screen's own save (the cash screen's, and the
// sequenced-number screen's under its seven-digit number), then part of one of its items
// returned by a credit memo: the picker shows what is left, a second return above it is
// refused, and the receipt can no longer be cancelled. Cancelled first instead, the receipt
// is refused by the credit memo.
#include "controls/FlexGrid.h"
#include "controls/ctlGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "receipts/frmORDisplay.h"
#include "services/clsReceiptPrinting.h"
#include "shell/ScreenRegistry.h"
#include "tests/creditmemo/CreditMemoTyping.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include "platform/ui/testing/UiScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;
using namespace creditmemotest;
using Col = CreditMemoScreen::Column;

namespace {

// The number the screen under test saves the receipt under: the terminal's next, or the
// demo sequence's next.
QString Number()
{
    return ScreenUnderTest() == QLatin1String("frmDataEntryNew") ? QStringLiteral("OR0020001A")
                                                                : QStringLiteral("OR001001A");
}

} // namespace

class tst_creditmemoendtoend : public QObject
{
    Q_OBJECT

    // A fresh demo store for each screen: the slip is paid once.
    std::unique_ptr<SignedInFixture> fx;

    // The demo pharmacy slip PH26000106 (20 and 30 items) paid in cash.
    void savePharmacyReceipt()
    {
        auto entry = MakeScreenUnderTest();
        entry->show();
        SelectPaymentCode(*entry, QStringLiteral("CA"));
        entry->EntryConnection = std::make_unique<db::Connection>();
        entry->EntryConnection->Open(fx->connection->ConnectionString());
        UiScript script;
        script.ExpectBox(QStringLiteral("Change Payee Name from [] to [MERCADO, LUIS]?"),
                         ui::Answer::Yes);
        entry->txtChargeSlip->setText(QStringLiteral("PH26000106"));
        QVERIFY(entry->EnterChargeSlip());
        entry->cmdNext_Click();
        QVERIFY(script.Done());
        const QString total = entry->txtTotalAmount->text();
        entry->txtTotalPayment->setText(total);
        entry->txtCashAmount->setText(total);
        entry->txtCashTendered->setText(total);
        entry->txtRefNum->setText(Number());
        entry->PrintReceiptOverride = [](clsReceiptPrinting &) {};
        script.ExpectDialog(QStringLiteral("frmReceiptsInfo"),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdAccept")); });
        const ReceiptSaveResult result = entry->SaveReceipt();
        QVERIFY(script.Done());
        QCOMPARE(result.Reason, QString());
        QCOMPARE(result.Result, 0);
        QCOMPARE(result.Numbers, QStringList {Number()});
    }

    // Signed in for receipts, the demo pharmacy receipt saved on the screen under test.
    bool receiptSaved()
    {
        SignInForReceipts(*fx);
        ScreenRegistry::Instance().Clear();
        savePharmacyReceipt();
        return !QTest::currentTestFailed();
    }

    static std::unique_ptr<frmCreditMemo> openCreditMemo()
    {
        auto screen = OpenForTyping();
        if (screen) {
            screen->optOR->click();
            screen->txtORNumber->setText(Number());
        }
        return screen;
    }

    // Picks the item into row 1 through the picker; the Status the picker showed.
    static QString pick(frmCreditMemo &s, const QString &item)
    {
        ctlGrid *g = s.grdCreditMemo;
        g->SetRow(1);
        g->SetCol(Col::ColItemID);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPostedOR"), [&](QWidget *) {
            frmPostedOR &p = frmPostedOR::Instance();
            for (int row = 1; row < p.flexORDetails->Rows(); ++row)
                for (int col = 0; col < p.flexORDetails->Cols(); ++col)
                    if (p.flexORDetails->GetText(row, col) == item)
                        p.flexORDetails->SetRow(row);
            Press(&p, QStringLiteral("cmdSelect"));
        });
        emit g->Browse();
        if (!script.Done())
            return QStringLiteral("no pick");
        return g->GetText(1, Col::ColStatus);
    }

    // Types the quantity into column 7 through the grid's entry box.
    static void typeQuantity(ctlGrid *g, const QString &text)
    {
        // The picker has just closed: the screen is the active window again.
        g->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g->window()));
        TypeInto(g, 1, Col::ColQuantityRet, text);
    }

private slots:
    void initTestCase_data() { AddCashRuleScreenRows(); }

    void init()
    {
        fx = std::make_unique<SignedInFixture>();
        fx->Open(true);
    }

    void cleanup() { fx.reset(); }

    void returnedItemsComeOffTheReceipt()
    {
        if (!receiptSaved())
            return;
        StandInMainWindow main;
        main.Rights = QStringLiteral("S");
        State().ReportPath = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../app/Reports_DEMO");

        {
            auto s = openCreditMemo();
            QVERIFY(s);
            QCOMPARE(pick(*s, QStringLiteral("PH-1001")), QStringLiteral("20"));
            typeQuantity(s->grdCreditMemo, QStringLiteral("2"));
            QCOMPARE(s->grdCreditMemo->GetText(1, Col::ColQuantityRet), QStringLiteral("2.00"));
            s->txtCollectorID->setText(QStringLiteral("0001"));
            s->txtCollectorName->setText(QStringLiteral("Reyes, Maria"));
            s->cmbShift->setCurrentIndex(0);
            UiScript script;
            script.ExpectBox(QStringLiteral("Are you sure you want to process the Credit Memo "
                                            "Advise?"),
                             ui::Answer::Yes);
            script.ExpectBox(QStringLiteral("Credit Memo Advise has been processed."),
                             ui::Answer::OK);
            script.ExpectDialog(QStringLiteral("frmReportViewervbModal"),
                                [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
            s->cmdCancel0->click();
            QVERIFY(script.Done());
            QVERIFY(!s->isVisible());
        }
        {
            auto s = openCreditMemo();
            QVERIFY(s);
            QCOMPARE(pick(*s, QStringLiteral("PH-1001")), QStringLiteral("18"));
            UiScript script;
            script.ExpectBox(QStringLiteral("INVALID ENTRY. THERE ARE 2 PREVIOUSLY RETURNED "
                                            "ITEM(S). QUANTITY TO BE RETURNED SHOULD BE LESSER "
                                            "THAN EQUAL TO 18."),
                             ui::Answer::OK);
            typeQuantity(s->grdCreditMemo, QStringLiteral("19"));
            QVERIFY(script.Done());
        }
        frmORDisplay display;
        QVERIFY(!display.HasNoCreditMemo(Number()));
    }

    void cancelledReceiptIsRefused()
    {
        if (!receiptSaved())
            return;
        StandInMainWindow main;
        main.Rights = QStringLiteral("S");
        {
            // Cancelled whole by the supervisor, as the cancellation menu opens it; the
            // sign-in is a stand-in that names the supervisor.
            ScreenRegistry::Instance().Register(
                    QStringLiteral("frmTransaction_UserValidation"),
                    [](QWidget *owner) -> QWidget * {
                        auto *d = new QDialog(owner);
                        d->setObjectName(QStringLiteral("frmTransaction_UserValidation"));
                        return d;
                    });
            frmORDisplay display;
            display.setProperty("CancelMode", true);
            display.txtORNumber->setReadOnly(false);
            display.show();
            display.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&display));
            display.txtORNumber->setFocus();
            QTest::keyClicks(display.txtORNumber, Number());
            display.txtReasonForORCancellation->setFocus();
            display.txtReasonForORCancellation->setText(QStringLiteral("wrong payor"));
            UiScript script;
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             ui::Answer::Yes);
            script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
                State().ValidatedUserID = QStringLiteral("0002");
                static_cast<QDialog *>(d)->accept();
            });
            script.ExpectBox(QStringLiteral("OR has been CANCELLED."), ui::Answer::OK);
            QVERIFY(Press(&display, QStringLiteral("cmdCancel(0)")));
            QVERIFY(script.Done());
        }
        auto s = openCreditMemo();
        QVERIFY(s);
        UiScript script;
        script.ExpectBox(QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber has "
                                        "been Cancelled."),
                         ui::Answer::OK);
        s->cmdCancel0->click();
        QVERIFY(script.Done());
        QVERIFY(s->isVisible());
        QCOMPARE(fx->connection
                         ->OpenRecordset(QStringLiteral("SELECT count(*) FROM "
                                                        "billing..tbCashCreditMemo"))
                         .Fields(0)
                         .AsInt(),
                 0);
    }
};

QTEST_MAIN(tst_creditmemoendtoend)
#include "tst_creditmemoendtoend.moc"
