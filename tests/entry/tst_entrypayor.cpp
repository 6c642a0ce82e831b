// The payment codes and the payor look-up of the cash-transaction screen, on the demo
// database.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "platform/db/ServerClock.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

const QString PaymentCodeHint = QStringLiteral(
        "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
        "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");
const QString InPatientDeposit = QStringLiteral("In Patient Deposit?");
const QString PersonalOnly
        = QStringLiteral("This type of Transaction is for PERSONAL payment only.\nPlease verify "
                         "your entry for Patient's Account");
const QString PendingQuestion = QStringLiteral(
        "This patient currently has a pending Cash Assessment. Do you wish to proceed?");

} // namespace

class tst_entrypayor : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    std::unique_ptr<frmDataEntry> open()
    {
        auto screen = std::make_unique<frmDataEntry>();
        screen->show();
        return screen;
    }

    // Picks the payment code and validates an ID number as the cashier leaves the field.
    static bool validateID(frmDataEntry &screen, const QString &id)
    {
        screen.txtIDNum->setText(id);
        bool cancel = false;
        screen.txtIDNum_Validate(cancel);
        return !cancel;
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
        auto code = std::make_shared<clsCodeSearch>();
        code->SetConnection(fx.connection);
        st.CodeSearch = code;
        auto cashier = std::make_shared<clsCashierSearch>();
        cashier->SetInitConnection(fx.connection);
        st.CashierSearch = cashier;
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        db::ServerClock::Reset();
        ResetState();
    }

    // ---- Payment codes ----

    void clickSetsTheScreenUpForTheCode_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("lumpsumSeparate");
        QTest::addColumn<QString>("code");
        // enabled: txtIDNum, txtAccountNum, txtPatientName, txtChargeSlip, txtAccountCode,
        // txtTransCode, fraDiscounts, cboClass, txtItemCode, cmdNext, txtWTax, txtQty
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("accountCaption");
        QTest::addColumn<QString>("admissionCaption");
        QTest::addColumn<QString>("slipCaption");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<int>("tab");
        QTest::newRow("CA") << 0 << "DEMO" << false << "CA"
                            << "0111111X110X"
                            << "CASH"
                            << "Hosp.No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 1;
        QTest::newRow("CA at ZENT") << 0 << "ZENT" << false << "CA"
                                    << "0111111X111X"
                                    << "CASH"
                                    << "Hosp.No."
                                    << "Admission No."
                                    << "Charge Slip"
                                    << "KEEP" << 1;
        QTest::newRow("CA at OSKEV") << 0 << "OSKEV" << false << "CA"
                                     << "0111111X1101"
                                     << "CASH"
                                     << "Hosp.No."
                                     << "Admission No."
                                     << "Charge Slip"
                                     << "KEEP" << 1;
        QTest::newRow("DE") << 1 << "DEMO" << false << "DE"
                            << "11000000000X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "" << 0;
        QTest::newRow("PA") << 2 << "DEMO" << false << "PA"
                            << "11000000000X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "" << 0;
        QTest::newRow("IN") << 3 << "DEMO" << false << "IN"
                            << "10111100010X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 0;
        QTest::newRow("OP") << 4 << "DEMO" << false << "OP"
                            << "10111100010X"
                            << ""
                            << "Acct  No."
                            << "Admission No."
                            << "Charge Slip"
                            << "KEEP" << 0;
        QTest::newRow("CO") << 5 << "DEMO" << false << "CO"
                            << "1X111011011X"
                            << ""
                            << "Acct  No."
                            << "Company Code"
                            << "Admission No."
                            << "KEEP" << 0;
        QTest::newRow("LU") << 6 << "DEMO" << false << "LU"
                            << "11101000000X"
                            << ""
                            << "Acct  No."
                            << "Company Code"
                            << "Charge Slip"
                            << "VARIOUS PATIENTS" << 0;
        QTest::newRow("LU separate") << 6 << "DEMO" << true << "LU"
                                     << "11101100010X"
                                     << ""
                                     << "Acct  No."
                                     << "Company Code"
                                     << "Charge Slip"
                                     << "VARIOUS PATIENTS" << 0;
        QTest::newRow("OT at GAVREN") << 7 << "GAVREN" << false << "OT"
                                      << "11000000000X"
                                      << ""
                                      << "Acct  No."
                                      << "Admission No."
                                      << "Charge Slip"
                                      << "" << 0;
    }

    void clickSetsTheScreenUpForTheCode()
    {
        QFETCH(int, index);
        QFETCH(QString, client);
        QFETCH(bool, lumpsumSeparate);
        QFETCH(QString, code);
        QFETCH(QString, enabled);
        QFETCH(QString, idText);
        QFETCH(QString, accountCaption);
        QFETCH(QString, admissionCaption);
        QFETCH(QString, slipCaption);
        QFETCH(QString, particulars);
        QFETCH(int, tab);
        State().ClientName = client;
        State().IsAllowLumpsumSeparate = lumpsumSeparate;
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(index == 0 ? 1 : 0);
        // Leftovers of an earlier payor, so that clearing shows.
        for (QLineEdit *box : {screen->txtIDNum, screen->txtAccountNum, screen->txtChargeSlip,
                               screen->txtAccountCode, screen->txtTransCode})
            box->setText(QStringLiteral("OLD"));
        screen->txtParticulars->setText(QStringLiteral("KEEP"));
        screen->cboPaymentCode->setCurrentIndex(index);

        QCOMPARE(State().SelectedPaymentCode, code);
        const QWidget *fields[]
                = {screen->txtIDNum,      screen->txtAccountNum,  screen->txtPatientName,
                   screen->txtChargeSlip, screen->txtAccountCode, screen->txtTransCode,
                   screen->fraDiscounts,  screen->cboClass,       screen->txtItemCode,
                   screen->cmdNext,       screen->txtWTax,        screen->txtQty};
        for (int i = 0; i < int(std::size(fields)); ++i) {
            const QChar want = enabled.at(i);
            if (want == QLatin1Char('1') || want == QLatin1Char('0'))
                QVERIFY2(fields[i]->isEnabled() == (want == QLatin1Char('1')),
                         qPrintable(fields[i]->objectName()));
        }
        QCOMPARE(screen->txtIDNum->text(), idText);
        QCOMPARE(screen->lblAccountNum->text(), accountCaption);
        QCOMPARE(screen->lblIDNum->text(), admissionCaption);
        QCOMPARE(screen->lblChargeSlip->text(), slipCaption);
        QCOMPARE(screen->txtParticulars->text(), particulars);
        QCOMPARE(screen->SSTab1->currentIndex(), tab);
        QCOMPARE(screen->txtTransCode->text(), QString());
        QVERIFY(!screen->txtTotalAmount->isEnabled());
        // CO keeps the account number; IN and OP clear it with the others.
        QCOMPARE(screen->txtAccountNum->text(),
                 code == QLatin1String("CO") ? QStringLiteral("OLD") : QString());
        if (code == QLatin1String("CA"))
            QCOMPARE(screen->txtPatientName->text(), QStringLiteral("CASH"));
    }

    void ignoredClickChangesOnlyTheCaption()
    {
        auto screen = open();
        screen->cboPaymentCode->setCurrentIndex(1);
        screen->cboPaymentCode->setCurrentIndex(0);
        QCOMPARE(screen->lblAccountNum->text(), QStringLiteral("Hosp.No."));
        State().SelectedPaymentCode = QStringLiteral("CA");
        screen->IgnorePaymentCodeClick = true;
        screen->cboPaymentCode->setCurrentIndex(3);
        QCOMPARE(screen->lblAccountNum->text(), QStringLiteral("Acct  No."));
        QCOMPARE(screen->txtIDNum->text(), QStringLiteral("CASH"));
        QVERIFY(!screen->txtIDNum->isEnabled());
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("CA"));
    }

    void keysPickTheCodeAndHintShowsWhileFocused()
    {
        auto screen = open();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        screen->cboPaymentCode->setFocus();
        QCOMPARE(screen->sbarPanel1->text(), PaymentCodeHint);
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_V, Qt::NoModifier);
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("COMPANY PAYMENT"));
        QCOMPARE(State().SelectedPaymentCode, QStringLiteral("CO"));
        QTest::keyClicks(screen->cboPaymentCode, QStringLiteral("c"));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("CASH TRANS"));
        QTest::keyClicks(screen->cboPaymentCode, QStringLiteral("d"));
        QCOMPARE(screen->cboPaymentCode->currentText(), QStringLiteral("DEPOSIT"));
        // Enter applies the code again: the payor fields are cleared.
        screen->txtIDNum->setText(QStringLiteral("1001"));
        QTest::keyClick(screen->cboPaymentCode, Qt::Key_Return);
        QCOMPARE(screen->txtIDNum->text(), QString());
        screen->txtIDNum->setFocus();
        QCOMPARE(screen->sbarPanel1->text(), QString());
    }
};

QTEST_MAIN(tst_entrypayor)
#include "tst_entrypayor.moc"
