// What a cashier working by keyboard meets on the entry screens: a field that refuses what
// it holds keeps the focus, but Reset (Alt+R), Escape and the close box never run its
// check; a card amount needs its card; the cash amount takes numbers only and the change
// follows it; Tab and Enter follow each screen's own tab order.
#include "controls/FlexGrid.h"
#include "platform/db/ServerClock.h"
#include "platform/search/ctlSearchList.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/SearchComponents.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using ui::testing::UiScript;

namespace {

const QString ResetQuestion = QStringLiteral(
        "Do you want to ignore the data entry made on the screen? if YES, data entered will be "
        "cleared and will not be saved. if NO, you may continue with this option.");

enum class Way { AltR, Escape, CloseBox };

// The screen's handlers move the focus once the key is done: let them.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The control a widget belongs to: the page tabs go by their tab control's name.
QString controlName(const QWidget *w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

QString focusName()
{
    return controlName(QApplication::focusWidget());
}

// The controls Tab reaches once round the window from `first`, in their order: shown,
// enabled and taking the focus by Tab.
QStringList tabStopsFrom(QWidget *first)
{
    QStringList reached;
    QWidget *window = first->window();
    QWidget *w = first;
    do {
        if (w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus)
            && w->isVisibleTo(window) && w->isEnabled())
            reached << controlName(w);
        w = w->nextInFocusChain();
    } while (w && w != first);
    return reached;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *field = QApplication::focusWidget();
    QVERIFY2(field, "no focus");
    QTest::keyClick(field, key, modifiers);
    settle();
}

// Typed where the focus is, then Enter.
void enter(const QString &text)
{
    QWidget *field = QApplication::focusWidget();
    QVERIFY2(field, "no focus");
    QTest::keyClicks(field, text);
    press(Qt::Key_Return);
}

// The screens whose line entry the fixtures type: the cash screen's rules, and the temporary
// receipt's for the ways out. The manual receipt's Alt+R is also its Remove Line, and its
// lines are typed otherwise: its own tests cover it.
QStringList trapScreens()
{
    return CashRuleScreenNames() << QStringLiteral("frmTemporaryReceipt");
}

// The window's close box: a close the program did not ask for.
void closeBox(QWidget *screen)
{
    screen->close();
    settle();
}

// A screen deletes itself once its close is accepted; else the test deletes it.
struct ScreenGuard
{
    QPointer<PaymentEntry> Screen;
    ~ScreenGuard() { delete Screen.data(); }
};

} // namespace

class tst_entrytraps : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    int savedReceipts()
    {
        db::Recordset rs = fx.connection->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM billing.tbCashORMaster WHERE RefNum = ?"),
                {QStringLiteral("OR001001A")});
        return rs.Fields(0).AsLong();
    }

    // An in-patient's bill of 3,500.00 on the first line, Next pressed: the focus is on the
    // cash amount.
    static void enterBill(PaymentEntry &screen)
    {
        // The temporary receipt's slip field takes no hospital bill: a partial payment of
        // the admission instead.
        if (screen.Policy().ScreenName == QLatin1String("frmTemporaryReceipt")) {
            SelectPaymentCode(screen, QStringLiteral("DE"));
            screen.txtIDNum->setFocus();
            UiScript script;
            script.ExpectBox(QStringLiteral("In Patient Deposit?"), ui::Answer::Yes);
            enter(QStringLiteral("9913"));
            QVERIFY(script.Done());
            for (int i = 0; i < 3 && focusName() != QLatin1String("txtGrossAmount"); ++i)
                press(Qt::Key_Return);
            QCOMPARE(focusName(), QStringLiteral("txtGrossAmount"));
            QTest::keyClick(screen.txtGrossAmount, Qt::Key_A, Qt::ControlModifier);
            enter(QStringLiteral("3500"));
            QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
            QCOMPARE(screen.txtTotalAmount->text(), QStringLiteral("3,500.00"));
            return;
        }
        SelectPaymentCode(screen, QStringLiteral("IN"));
        screen.txtIDNum->setFocus();
        enter(QStringLiteral("9913"));
        // The account and the payor, where the screen asks for them.
        for (int i = 0; i < 3 && focusName() != QLatin1String("txtAccountCode")
             && focusName() != QLatin1String("txtChargeSlip");
             ++i)
            press(Qt::Key_Return);
        // A screen that keeps the account code out of sight goes on to the slip.
        if (!screen.IsHiddenPart(screen.txtAccountCode)) {
            QCOMPARE(focusName(), QStringLiteral("txtAccountCode"));
            enter(QStringLiteral("2"));
        }
        QCOMPARE(focusName(), QStringLiteral("txtChargeSlip"));
        enter(QStringLiteral("HB"));
        press(Qt::Key_Return); // the particulars
        press(Qt::Key_Return); // the amount
        press(Qt::Key_Return); // Next
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QCOMPARE(screen.txtTotalAmount->text(), QStringLiteral("3,500.00"));
    }

private slots:
    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        RuntimeState &st = State();
        st.NextORNumber = QStringLiteral("1001");
        st.ORSuffix = QStringLiteral("A");
        st.ServerDate = QStringLiteral("12/21/2026 9:15:00 AM");
        UseSearchComponents(fx.connection);
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        db::ServerClock::Reset();
        ResetState();
    }

    // ---- Reset, Escape and the close box leave a refused field ----

    void aRefusedFieldNeverTrapsTheWayOut_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("trap");
        QTest::addColumn<int>("way");
        const struct
        {
            const char *name;
            Way way;
        } ways[] = {{"Alt+R", Way::AltR}, {"Escape", Way::Escape}, {"close box", Way::CloseBox}};
        for (const QString &screen : trapScreens())
            for (const char *trap : {"paid slip as payor", "unknown account code",
                                     "empty account code", "letters in the tendered"})
                for (const auto &w : ways)
                    QTest::addRow("%s, %s, %s", qPrintable(screen), trap, w.name)
                            << screen << QString::fromLatin1(trap) << int(w.way);
    }

    // The refusal shows once, when the field is left by Tab; then the way out asks Reset's
    // question and nothing else, the screen starts over (or closes) and nothing is saved.
    void aRefusedFieldNeverTrapsTheWayOut()
    {
        QFETCH(QString, screen);
        QFETCH(QString, trap);
        QFETCH(int, way);
        fx.Exec(QStringLiteral("UPDATE billing.tbCashAssessment SET Recordstatus = 'P' "
                               "WHERE RefNum = 'PH26000106'"));
        ScreenGuard guard {OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT")).release()};
        QPointer<PaymentEntry> &entry = guard.Screen;
        QVERIFY(entry);
        UiScript script;
        QWidget *trapped = nullptr;
        if (trap == QLatin1String("paid slip as payor")) {
            SelectPaymentCode(*entry, QStringLiteral("CA"));
            trapped = entry->txtPatientName;
            trapped->setFocus();
            QTest::keyClicks(trapped, QStringLiteral("PH26000106"));
            script.ExpectBox(QStringLiteral("This slip is already marked as paid. Please type "
                                            "another slip."),
                             ui::Answer::OK);
        } else if (trap == QLatin1String("letters in the tendered")) {
            enterBill(*entry);
            press(Qt::Key_Return); // the cash amount
            trapped = entry->txtCashTendered;
            QTest::keyClick(trapped, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(trapped, QStringLiteral("abc"));
            script.ExpectBox(QStringLiteral("Invalid entry for Cash Tendered."), ui::Answer::OK);
        } else {
            if (entry->IsHiddenPart(entry->txtAccountCode))
                QSKIP("The screen does not show the account code.");
            SelectPaymentCode(*entry, QStringLiteral("CA"));
            trapped = entry->txtAccountCode;
            trapped->setFocus();
            if (trap == QLatin1String("unknown account code")) {
                QTest::keyClicks(trapped, QStringLiteral("ZZ9"));
                script.ExpectBox(QStringLiteral("Item does not exists."), ui::Answer::OK);
            } else {
                script.ExpectDialog(QStringLiteral("frmSearch"), [](QWidget *d) {
                    ui::testing::Press(d, QStringLiteral("cmdCancel"));
                });
            }
        }
        settle();
        QCOMPARE(QApplication::focusWidget(), trapped);
        press(Qt::Key_Tab);
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget(), trapped);

        script.ExpectBox(ResetQuestion, ui::Answer::Yes);
        if (way == int(Way::AltR)) {
            press(Qt::Key_R, Qt::AltModifier);
            QTRY_VERIFY(script.Done());
        } else if (way == int(Way::Escape)) {
            press(Qt::Key_Escape);
        } else {
            closeBox(entry);
        }
        QVERIFY(script.Done());
        settle();
        if (way == int(Way::CloseBox)) {
            QTRY_VERIFY(!entry || !entry->isVisible());
        } else {
            QVERIFY(entry);
            QCOMPARE(focusName(), QStringLiteral("cboPaymentCode"));
            QCOMPARE(entry->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
            QVERIFY(entry->txtPatientName->text().isEmpty());
            QVERIFY(entry->txtAccountCode->text().isEmpty());
            QCOMPARE(entry->grdSlips->Rows(), 2);
        }
        QCOMPARE(savedReceipts(), 0);
        QCOMPARE(State().NextORNumber, QStringLiteral("1001"));
    }

    // The close box asks Reset's question while a payor is on the screen: No keeps the
    // screen and its entry, Yes closes it; an empty screen closes at once.
    void closeBoxAsksAsResetDoes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("payor");
        QTest::addColumn<bool>("yes");
        for (const QString &screen : trapScreens()) {
            QTest::addRow("%s, payor, no", qPrintable(screen)) << screen << true << false;
            QTest::addRow("%s, payor, yes", qPrintable(screen)) << screen << true << true;
            QTest::addRow("%s, no payor", qPrintable(screen)) << screen << false << true;
        }
    }

    void closeBoxAsksAsResetDoes()
    {
        QFETCH(QString, screen);
        QFETCH(bool, payor);
        QFETCH(bool, yes);
        ScreenGuard guard {OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT")).release()};
        QPointer<PaymentEntry> &entry = guard.Screen;
        QVERIFY(entry);
        if (payor)
            entry->txtPatientName->setText(QStringLiteral("QUIMPO, ERNESTO"));
        UiScript script;
        if (payor)
            script.ExpectBox(ResetQuestion, ui::YesNo | ui::Question | ui::DefaultButton2,
                             settings::ApplicationTitle(), yes ? ui::Answer::Yes : ui::Answer::No);
        closeBox(entry);
        QVERIFY(script.Done());
        if (!yes) {
            QVERIFY(entry && entry->isVisible());
            QCOMPARE(entry->txtPatientName->text(), QStringLiteral("QUIMPO, ERNESTO"));
            return;
        }
        QTRY_VERIFY(!entry || !entry->isVisible());
    }

    // ---- Modes of payment ----

    // A card amount with no card chosen is refused at the save, before anything is asked
    // or written; with the card chosen the save goes on.
    void cardAmountWithoutACardIsRefused_data() { AddScreenColumn(trapScreens()); }

    void cardAmountWithoutACardIsRefused()
    {
        QFETCH(QString, screen);
        auto entry = OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT"));
        QVERIFY(entry);
        // The temporary receipt binds no key to its save: its button.
        const auto save = [&entry] {
            if (entry->Policy().FunctionKeys.contains(Qt::Key_F2))
                press(Qt::Key_F2);
            else
                entry->cmdSave->click();
            settle();
        };
        enterBill(*entry);
        QTest::keyClick(entry->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("2500"));
        enter(QStringLiteral("2500"));
        entry->txtCardAmount->setText(QStringLiteral("1000"));
        QCOMPARE(entry->txtTotalPayment->text(), QStringLiteral("3,500.00"));
        int saves = 0;
        entry->SaveReceiptOverride = [&saves] {
            ++saves;
            return ReceiptSaveResult {1, QString()};
        };
        UiScript script;
        script.ExpectBox(QStringLiteral("Please choose the card of the card amount."),
                         ui::OKOnly | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::OK);
        save();
        QVERIFY(script.Done());
        QCOMPARE(saves, 0);
        QCOMPARE(focusName(), QStringLiteral("cboCard"));

        entry->cboCard->setCurrentIndex(entry->cboCard->findText(QStringLiteral("VISA")));
        save();
        QVERIFY(script.Done());
        QCOMPARE(saves, 1);
    }

    // The cash amount takes numbers only, as the tendered does; the change cannot be typed
    // into and follows a new cash amount.
    void cashAmountTakesNumbersAndTheChangeFollowsIt_data() { AddScreenColumn(CashRuleScreenNames()); }

    void cashAmountTakesNumbersAndTheChangeFollowsIt()
    {
        QFETCH(QString, screen);
        auto entry = OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT"));
        QVERIFY(entry);
        enterBill(*entry);
        QVERIFY(entry->txtChange->isReadOnly());

        UiScript script;
        QTest::keyClick(entry->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry->txtCashAmount, QStringLiteral("abc"));
        script.ExpectBox(QStringLiteral("Invalid entry for Cash Amount."),
                         ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                         ui::Answer::OK);
        press(Qt::Key_Return);
        QVERIFY(script.Done());
        QCOMPARE(focusName(), QStringLiteral("txtCashAmount"));
        QVERIFY(entry->txtCashTendered->text().isEmpty());

        QTest::keyClick(entry->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("3500"));
        QCOMPARE(focusName(), QStringLiteral("txtCashTendered"));
        QTest::keyClick(entry->txtCashTendered, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("4000"));
        QCOMPARE(entry->txtChange->text(), QStringLiteral("500.00"));

        // A check takes part of the charge: the cash amount drops and the change grows.
        entry->txtCheckAmount->setText(QStringLiteral("1500"));
        entry->txtCashAmount->setFocus();
        QCOMPARE(entry->txtCashAmount->text(), QStringLiteral("2000.00"));
        press(Qt::Key_Tab);
        QCOMPARE(entry->txtChange->text(), QStringLiteral("2,000.00"));
        // More cash than was tendered: the tendered is asked again.
        entry->txtCheckAmount->clear();
        entry->txtCashAmount->setFocus();
        QTest::keyClick(entry->txtCashAmount, Qt::Key_A, Qt::ControlModifier);
        enter(QStringLiteral("4500"));
        QVERIFY(entry->txtChange->text().isEmpty());
        QCOMPARE(focusName(), QStringLiteral("txtCashTendered"));
        QCOMPARE(entry->txtCashTendered->text(), QStringLiteral("4500"));
    }

    // Each screen's tab order, which Enter follows: with every control of it enabled, Tab
    // from the first stop reaches the stops in that order, passing over the hidden ones and
    // a disabled percent, and never reaches a control without a tab stop.
    void tabStopsFollowEachScreensOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("noStop");
        const QStringList cash
                = {"txtRefNum",       "cboPaymentCode",   "txtIDNum",       "txtAccountNum",
                   "txtAccountName",  "txtPatientName",   "txtAccountCode", "txtChargeSlip",
                   "txtTransCode",    "txtItemCode",      "txtQty",         "txtParticulars",
                   "txtGrossAmount",  "txtWTax",          "cboClass",       "txtPercent",
                   "txtTotalDiscount", "cmdNext",         "txtSearch",      "cmdSearch",
                   "txtCashAmount",   "txtCashTendered",  "txtChange",      "cmdSave",
                   "cmdReset",        "txtCheckNum",      "txtDraweeBank",  "dtpCheckDate",
                   "txtCheckAmount",  "cboCard",          "txtApproval",    "dtpCardDate",
                   "txtCardAmount"};
        QTest::newRow("frmDataEntry") << "frmDataEntry" << cash << QStringList();
        QTest::newRow("frmManualOREntry") << "frmManualOREntry" << cash << QStringList();
        // The cash fields and Save after the card; the look-up buttons are stops.
        QTest::newRow("frmDataEntryNew")
                << "frmDataEntryNew"
                << QStringList {"cboPaymentCode",     "txtIDNum",        "txtAccountNum",
                                "txtPatientName",     "txtChargeSlip",   "cmdChargeSlip",
                                "txtTransCode",       "cmdTransactionCode", "txtItemCode",
                                "cmdItemCode",        "txtQty",          "txtParticulars",
                                "txtGrossAmount",     "cboClass",        "txtPercent",
                                "txtTotalDiscount",   "txtWTax",         "cmdNext",
                                "cmdReset",           "cmdSearch",       "grdTR",
                                "txtDraweeBank",      "txtCheckNum",     "dtpCheckDate",
                                "txtCheckAmount",     "cboCard",         "txtApproval",
                                "dtpCardDate",        "txtCardAmount",   "txtCashAmount",
                                "txtCashTendered",    "SSTab1",          "cmdSave"}
                << QStringList {"txtRefNum",         "txtCollector",     "txtCollectionDate",
                                "txtShift",          "txtCreditLimit",   "txtTotalHospbill",
                                "txtAccountName",    "txtChange",        "txtTRAmount",
                                "txtNetAmount",      "txtSearch"};
        // Hidden here: the account code, the tax, the quantity and the "TR #" box.
        QTest::newRow("frmTemporaryReceipt")
                << "frmTemporaryReceipt"
                << QStringList {"cboPaymentCode",  "txtIDNum",         "txtAccountNum",
                                "txtPatientName",  "txtChargeSlip",    "txtTransCode",
                                "txtItemCode",     "txtParticulars",   "txtGrossAmount",
                                "cboClass",        "txtPercent",       "txtTotalDiscount",
                                "cmdNext",         "txtCashAmount",    "txtCashTendered",
                                "cmdSave",         "cmdReset",         "txtDraweeBank",
                                "txtCheckNum",     "dtpCheckDate",     "txtCheckAmount",
                                "cboCard",         "txtApproval",      "dtpCardDate",
                                "txtCardAmount",   "txtCollector",     "SSTab1",
                                "grdPentry",       "grdSlips",         "txtTotalAmount",
                                "txtTotalHospbill", "txtCollectionDate", "txtShift",
                                "cmdEdit",         "cmdRemoveDetail",  "cmdRemove"}
                << QStringList {"txtRefNum",       "txtNetAmount",       "txtChange",
                                "txtAccountName",  "txtCreditLimit",     "cmdChargeSlip",
                                "cmdTransactionCode", "cmdItemCode",     "cmdAccountCode"};
    }

    void tabStopsFollowEachScreensOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        QFETCH(QStringList, noStop);
        auto entry = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
        QVERIFY(entry);
        for (const QString &name : order + noStop) {
            QWidget *control = entry->Control(name);
            QVERIFY2(control, qPrintable(name));
            for (QWidget *w = control; w && w != entry.get(); w = w->parentWidget())
                w->setEnabled(true);
        }
        entry->txtPercent->setEnabled(false);
        QStringList expected;
        for (const QString &name : order)
            if (name != QLatin1String("txtPercent")
                && entry->Control(name)->isVisibleTo(entry.get()))
                expected << name;
        QWidget *first = entry->Control(expected.first());
        if (auto *tabs = qobject_cast<QTabWidget *>(first))
            first = tabs->tabBar();
        const QStringList reached = tabStopsFrom(first);
        QCOMPARE(reached.mid(0, expected.size()), expected);
        for (const QString &name : noStop)
            QVERIFY2(!reached.contains(name), qPrintable(name));
        // A control without a stop still takes the focus by a click.
        for (const QString &name : noStop) {
            QWidget *control = entry->Control(name);
            if (control != entry->txtRefNum && control->isVisibleTo(entry.get()))
                QCOMPARE(control->focusPolicy(), Qt::ClickFocus);
        }
    }

    // By keys from the cash amount, each screen's order: Tab through the cash and Save,
    // Reset, the check and the card, Shift+Tab back to the temporary receipts, and Enter,
    // which follows Tab. A step "Tab:name" names the control Tab reaches from the one
    // before, "Backtab:" Shift+Tab's, "Enter:" Enter's; "At:" puts the focus there.
    void keysFollowEachScreensOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps");
        // The card amount hands back to the cash amount; an empty "TR #" box too.
        QTest::newRow("frmDataEntry")
                << "frmDataEntry"
                << QStringList {"At:txtCashAmount",   "Tab:txtCashTendered", "Tab:txtChange",
                                "Tab:cmdSave",        "Tab:cmdReset",        "Tab:txtCheckNum",
                                "Tab:txtDraweeBank",  "Tab:dtpCheckDate",    "Tab:txtCheckAmount",
                                "Tab:cboCard",        "Tab:txtApproval",     "Tab:dtpCardDate",
                                "Tab:txtCardAmount",  "Tab:txtCashAmount",   "Backtab:cmdSearch",
                                "Backtab:txtSearch",  "Enter:txtCashAmount", "At:txtCashTendered",
                                "Enter:txtChange"};
        // The page tabs stand between the tendered amount and Save; the check and the card
        // come before the cash, past "TR #", whose list hands the focus to its box until
        // the box is left empty once.
        QTest::newRow("frmDataEntryNew")
                << "frmDataEntryNew"
                << QStringList {"At:txtCashAmount",  "Tab:txtCashTendered", "Tab:SSTab1",
                                "Tab:cmdSave",       "At:txtCashTendered",  "Enter:SSTab1",
                                "Enter:cmdSave",     "At:txtCashAmount",    "Backtab:txtCardAmount",
                                "At:cmdReset",       "Tab:cmdSearch",       "Tab:txtSearch",
                                "Enter:txtCashAmount", "At:cmdSearch",      "Tab:txtDraweeBank",
                                "Tab:txtCheckNum",   "Tab:dtpCheckDate",    "Tab:txtCheckAmount",
                                "Tab:cboCard",       "Tab:txtApproval",     "Tab:dtpCardDate",
                                "Tab:txtCardAmount", "Tab:txtCashAmount"};
        // The tendered amount goes on to Save (the change has no stop); the check's bank
        // comes before its number; the card goes on to the user, the page tabs and the
        // lines, a grid being one stop, then the read-only bill.
        QTest::newRow("frmTemporaryReceipt")
                << "frmTemporaryReceipt"
                << QStringList {"At:txtCashAmount",  "Tab:txtCashTendered", "Tab:cmdSave",
                                "Tab:cmdReset",      "Tab:txtDraweeBank",   "Tab:txtCheckNum",
                                "Tab:dtpCheckDate",  "Tab:txtCheckAmount",  "Tab:cboCard",
                                "Tab:txtApproval",   "Tab:dtpCardDate",     "Tab:txtCardAmount",
                                "Tab:txtCollector",  "Tab:SSTab1",          "Tab:grdSlips",
                                "Tab:txtTotalAmount", "Tab:txtTotalHospbill", "At:txtCashTendered",
                                "Enter:cmdSave"};
    }

    void keysFollowEachScreensOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, steps);
        auto entry = OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT"));
        QVERIFY(entry);
        enterBill(*entry);
        entry->txtCashTendered->setText(QStringLiteral("4000"));
        for (const QString &step : steps) {
            const QString how = step.section(QLatin1Char(':'), 0, 0);
            const QString name = step.section(QLatin1Char(':'), 1);
            if (how == QLatin1String("At")) {
                entry->Control(name)->setFocus();
                settle();
            } else if (how == QLatin1String("Tab")) {
                press(Qt::Key_Tab);
            } else if (how == QLatin1String("Backtab")) {
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                press(Qt::Key_Return);
            }
            QVERIFY2(focusName() == name, qPrintable(step + QStringLiteral(": ") + focusName()));
        }
    }

    // By Enter the check's number, bank and date go on to its amount, the card's approval
    // and date to its amount; a click on the "TR #" box or its frame takes the box.
    void checkCardAndTemporaryReceiptsByEnterAndClick_data()
    {
        AddScreenColumn(CashRuleScreenNames());
    }

    void checkCardAndTemporaryReceiptsByEnterAndClick()
    {
        QFETCH(QString, screen);
        auto entry = OpenEntryScreenOn(screen, QStringLiteral("DEPOSIT"));
        QVERIFY(entry);
        enterBill(*entry);
        // The screen's own order of the check's number and bank.
        QWidget *firstOfCheck = entry->txtCheckNum->nextInFocusChain() == entry->txtDraweeBank
                ? static_cast<QWidget *>(entry->txtCheckNum)
                : entry->txtDraweeBank;
        firstOfCheck->setFocus();
        enter(QStringLiteral("A1"));
        enter(QStringLiteral("A2"));
        QCOMPARE(focusName(), QStringLiteral("dtpCheckDate"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtCheckAmount"));
        entry->txtApproval->setFocus();
        enter(QStringLiteral("AP1"));
        QCOMPARE(focusName(), QStringLiteral("dtpCardDate"));
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtCardAmount"));
        for (QWidget *target : {static_cast<QWidget *>(entry->txtSearch),
                                static_cast<QWidget *>(entry->Frame3)}) {
            entry->txtCashAmount->setFocus();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
            settle();
            QCOMPARE(focusName(), QStringLiteral("txtSearch"));
        }
    }
};

QTEST_MAIN(tst_entrytraps)
#include "tst_entrytraps.moc"
