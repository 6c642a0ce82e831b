// The whole-receipt cancellation screen on the demo database, driven through its widgets:
// the load and its refusals, the checks of a press, the cancellation with its order of
// calls, and a fault at each of its writes.
#include "app/Screens.h"
#include "controls/FlexGrid.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/login/modEncryption.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmORDisplay.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

const QString AppTitle = QStringLiteral("Cashier System");
const QString Receipt = QStringLiteral("OR0000123");
const int Critical = ui::OKOnly | ui::Critical;
const int Information = ui::OKOnly | ui::Information;
const int Confirm = ui::YesNo | ui::Critical | ui::DefaultButton2;

} // namespace

class tst_ordisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    std::unique_ptr<StandInMainWindow> main;
    std::unique_ptr<frmORDisplay> screen;

    QVariant value(const QString &sql)
    {
        return f->connection->OpenRecordset(sql).Fields(0).Value();
    }

    int count(const QString &from)
    {
        return value(QStringLiteral("SELECT count(*) ") + from).toInt();
    }

    // Opens the screen as the menu does and types the number.
    bool load(const QString &typed)
    {
        screen->txtORNumber->setFocus();
        screen->txtORNumber->clear();
        QTest::keyClicks(screen->txtORNumber, typed);
        screen->txtReasonForORCancellation->setFocus();
        return QApplication::focusWidget() == screen->txtReasonForORCancellation;
    }

    static void supervisorSignsIn(UiScript &script)
    {
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
            QTest::keyClick(Control(d, QStringLiteral("txtUserID")), Qt::Key_Return);
            ui::testing::Type(d, QStringLiteral("txtAccessCode"), QStringLiteral("supervisor"));
            QTest::keyClick(Control(d, QStringLiteral("txtAccessCode")), Qt::Key_Return);
        });
    }

    bool loaded() const
    {
        return screen->grdDetails->Rows() > 1 && screen->cmdCancel[0]->isEnabled();
    }

private slots:
    void initTestCase()
    {
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        RegisterScreens();
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        QVERIFY(UseDemoInstallation(f->dir.path()));
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        State().CutOffDate = QStringLiteral("03/04/2027");
        State().CollectorID = QStringLiteral("0001");
        f->Exec(QStringLiteral("DELETE FROM Billing..tbBilling_UserLogin"));
        // The counts below are this test's cancellations, not the demo day's.
        f->Exec(QStringLiteral("DELETE FROM BILLING..tbCashCancelledOR"));
        f->Exec(QStringLiteral("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, "
                               "SystemName, LoginDate, LogOutDate, Remarks) VALUES ('0001', "
                               "'CASHIER', '2027-03-04T08:00:00', NULL, 'Login;')"));
        main = std::make_unique<StandInMainWindow>();
        main->Rights = QStringLiteral("ABS");
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, "
                "UserID, IDNum, PaymentFrom, Status) VALUES "
                "('OR0000123', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 350, '0001', "
                "'W0042', 'SANTOS, ANA', NULL), "
                "('OR0000124', '2027-03-01 09:00:00', '2027-03-01 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', NULL), "
                "('OR0000125', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', 'C'), "
                "('OR0000126', '2027-03-04 09:00:00', '2027-03-04 00:00:00', 10, '0001', "
                "'W0042', 'SANTOS, ANA', 'P')"));
        // The second line has no reference and is left alone by the cancellation.
        f->Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashChargeSlips (refnum, Reference, Code, ItemID, Amount, "
                "NetAmount, IDNum, UserID, LineNo) VALUES "
                "('OR0000123', 'CS001', 'LB', 'CBC', 250, 250, 'W0042', '0001', 1), "
                "('OR0000123', '', 'XR', 'CHEST', 100, 100, 'W0042', '0001', 2)"));
        f->Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (RefNum, Recordstatus, "
                               "PaidORNumber) VALUES ('CS001', 'P', 'OR0000123')"));
        screen = std::make_unique<frmORDisplay>();
        ScreenRegistry::SetUp opener = [](QWidget *s) {
            s->setProperty("CancelMode", true);
            Control<QLineEdit>(s, QStringLiteral("txtORNumber"))->setReadOnly(false);
        };
        opener(screen.get());
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }

    void cleanup()
    {
        db::testing::WriteFault::Disarm();
        screen.reset();
        main.reset();
        f.reset();
        ResetState();
        qunsetenv("CASHIER_INI");
    }

    // A refused load leaves nothing a press could work on, even after a loaded receipt.
    void loads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("digits") << "0000123"
                                << "" << 0 << "";
        QTest::newRow("not on file") << "123"
                                     << "Receipt OR123 is not on file." << Information << AppTitle;
        QTest::newRow("cancelled") << "OR0000125"
                                   << "OR0000125 is already cancelled."
                                   << int(ui::OKOnly | ui::Exclamation) << "OR Already Exists";
        QTest::newRow("posted status") << "OR0000126"
                                       << "OR0000126 is already cancelled."
                                       << int(ui::OKOnly | ui::Exclamation) << "OR Already Exists";
        QTest::newRow("another date, no right")
                << "OR0000124"
                << "Cannot cancel receipt because it was already posted." << Information
                << AppTitle;
    }

    void loads()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        QVERIFY(load(Receipt));
        QVERIFY(loaded());
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, style, title, ui::Answer::OK);
        load(typed);
        QVERIFY(script.Done());
        if (message.isEmpty()) {
            QCOMPARE(screen->txtORNumber->text(), Receipt);
            QCOMPARE(screen->txtCutOffDate->text(), QStringLiteral("03/04/2027"));
            QCOMPARE(screen->txtReceivedFrom->text(), QStringLiteral("SANTOS, ANA"));
            QCOMPARE(screen->grdDetails->Rows(), 3);
            QCOMPARE(screen->grdDetails->GetText(1, 2), QStringLiteral("LB"));
            QVERIFY(loaded());
        } else {
            QVERIFY(!loaded());
            QVERIFY(screen->txtReceivedFrom->text().isEmpty());
        }
    }

    // The checks in their order; a refusal writes nothing.
    void checks_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::newRow("blank reason")
                << "   "
                << ""
                << "S"
                << "Please provide Reason for OR cancellation." << Information << AppTitle;
        QTest::newRow("credit memo")
                << "x"
                << "INSERT INTO Billing..tbCashCreditAdvise (AdviseNo, Ornumber, RecordStatus) "
                   "VALUES "
                   "('CM001', 'OR0000123', 'R')"
                << "S"
                << "Sorry you are not allowed to cancel the receipt. ORNumber had already been "
                   "Credit Memo."
                << Critical << "Message Alert!";
        QTest::newRow("allocated lump sum")
                << "x"
                << "INSERT INTO Billing..tbCashLumpSum (Refnum, AccountNum, Amount) VALUES "
                   "('OR0000123', 'C01', 350); INSERT INTO Billing..tbBillOPDailyOut (IDNum, "
                   "RevenueID, Amount, RefNum) VALUES ('C01', 'CP', 300, 'OR0000123')"
                << "S"
                << "Sorry you are not allowed to adjust/cancel allocated OR Number. Please refer "
                   "to Credit and Collection Dept. for further instructions!"
                << Information << "Message Alert";
        QTest::newRow("no S right (case-sensitive)")
                << "x"
                << ""
                << "As"
                << "Sorry you are not authorized to adjust/cancel Official Receipts!" << Information
                << AppTitle;
        QTest::newRow("No to the confirmation") << "x"
                                                << ""
                                                << "S"
                                                << "" << 0 << "";
    }

    void checks()
    {
        QFETCH(QString, reason);
        QFETCH(QString, setUp);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        for (const QString &sql : setUp.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            f->Exec(sql);
        main->Rights = rights;
        QVERIFY(load(Receipt));
        screen->txtReasonForORCancellation->setText(reason);
        UiScript script;
        if (message.isEmpty())
            script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to "
                                            "proceed?"),
                             Confirm, AppTitle, ui::Answer::No);
        else
            script.ExpectBox(message, style, title, ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QVERIFY(db::ProcedureRegistry::Instance().RecordedWrites().isEmpty());
        QVERIFY(value(QStringLiteral("SELECT Status FROM BILLING..tbCashORMaster WHERE RefNum = "
                                     "'OR0000123'"))
                        .isNull());
        QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
    }

    void cancelReversesTheReceipt()
    {
        QVERIFY(load(QStringLiteral("0000123")));
        screen->txtReasonForORCancellation->setText(QStringLiteral("  wrong payor "));
        UiScript script;
        script.ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want to proceed?"),
                         Confirm, AppTitle, ui::Answer::Yes);
        supervisorSignsIn(script);
        script.ExpectBox(QStringLiteral("OR has been CANCELLED."), Information, AppTitle,
                         ui::Answer::OK);
        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(Press(screen.get(), QStringLiteral("cmdCancel(0)")));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QStringList names;
        for (const db::RecordedCall &call : calls)
            if (call.Name.startsWith(QLatin1String("billing..spCash_C")))
                names << call.Name;
        QCOMPARE(names,
                 (QStringList {QStringLiteral("billing..spCash_CancelAssessReceipt"),
                               QStringLiteral("billing..spCash_CancelORHeader"),
                               QStringLiteral("billing..spCash_CancelORDetail_Slip")}));
        const db::RecordedCall &line
                = *std::find_if(calls.begin(), calls.end(), [](const db::RecordedCall &call) {
                      return call.Name == QLatin1String("billing..spCash_CancelORDetail_Slip");
                  });
        QCOMPARE(line.Values.size(), 23);
        QCOMPARE(line.Values[4].Text, QStringLiteral("-250.00"));
        QCOMPARE(line.Values[11].Text, QStringLiteral("03/04/2027"));
        QCOMPARE(line.Values[22].Text, QStringLiteral("False"));

        db::Recordset cancelled = f->connection->OpenRecordset(
                QStringLiteral("SELECT * FROM BILLING..tbCashCancelledOR"));
        QCOMPARE(cancelled.RecordCount(), 1);
        QCOMPARE(cancelled.Text(QStringLiteral("Refnum")), Receipt);
        QCOMPARE(cancelled.Text(QStringLiteral("EmployeeID")), QStringLiteral("0001"));
        QCOMPARE(cancelled.Text(QStringLiteral("Reason")), QStringLiteral("  wrong payor "));
        QCOMPARE(value(QStringLiteral("SELECT Status FROM BILLING..tbCashORMaster WHERE RefNum = "
                                      "'OR0000123'"))
                         .toString(),
                 QStringLiteral("C"));
        QCOMPARE(value(QStringLiteral("SELECT Amount FROM BILLING..tbBillOPDailyOut WHERE RefNum "
                                      "= 'OR0000123' AND IDNum = 'W0042'"))
                         .toDouble(),
                 -250.0);
        QVERIFY(value(QStringLiteral("SELECT PaidORNumber FROM BILLING..tbCashAssessment WHERE "
                                     "RefNum = 'CS001'"))
                        .isNull());
        QVERIFY(value(QStringLiteral("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE "
                                     "EmployeeID = '0001' AND LogOutDate IS NULL"))
                        .toString()
                        .endsWith(QStringLiteral("CANCELLED RECEIPT NUMBER OR0000123")));
        QVERIFY(!screen->isVisible());
    }

    void faultAtEachWriteLeavesTheReceipt()
    {
        // The sign-in writes of its own; a stand-in keeps the faults on the cancellation.
        ScreenRegistry::Instance().Register(
                QStringLiteral("frmTransaction_UserValidation"), [](QWidget *owner) -> QWidget * {
                    auto *d = new QDialog(owner);
                    d->setObjectName(QStringLiteral("frmTransaction_UserValidation"));
                    return d;
                });
        db::testing::FaultRunOptions options;
        options.Prepare = [&] {
            for (const char *sql :
                 {"DELETE FROM BILLING..tbCashCancelledOR", "DELETE FROM BILLING..tbBillOPDailyOut",
                  "UPDATE BILLING..tbCashORMaster SET Status = NULL WHERE "
                  "RefNum = 'OR0000123'",
                  "UPDATE BILLING..tbCashAssessment SET Recordstatus = 'P', "
                  "PaidORNumber = 'OR0000123'"})
                f->Exec(QLatin1String(sql));
            screen = std::make_unique<frmORDisplay>();
            screen->setProperty("CancelMode", true);
            screen->txtORNumber->setReadOnly(false);
            screen->show();
            screen->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(screen.get()));
            QVERIFY(load(Receipt));
            screen->txtReasonForORCancellation->setText(QStringLiteral("wrong payor"));
        };
        options.Stop = [] { return QTest::currentTestFailed(); };
        std::unique_ptr<UiScript> script;
        int run = 0; // the k-th run fails the k-th write
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    script.reset();
                    script = std::make_unique<UiScript>();
                    script->ExpectBox(QStringLiteral("This will CANCEL the receipt. Do you want "
                                                     "to proceed?"),
                                      ui::Answer::Yes);
                    script->ExpectDialog(QStringLiteral("frmTransaction_UserValidation"),
                                         [](QWidget *d) {
                                             State().ValidatedUserID = QStringLiteral("0002");
                                             static_cast<QDialog *>(d)->accept();
                                         });
                    // Up to the commit the change is refused; after it only the log can fail.
                    if (++run <= 5)
                        script->ExpectBoxStartingWith(
                                QStringLiteral("The receipt could not be changed."), Critical,
                                ui::Answer::OK);
                    else
                        script->ExpectBox(QStringLiteral("OR has been CANCELLED."), ui::Answer::OK);
                    Press(screen.get(), QStringLiteral("cmdCancel(0)"));
                },
                [&](const db::testing::FaultRun &run) {
                    const QString status
                            = value(QStringLiteral("SELECT Status FROM "
                                                   "BILLING..tbCashORMaster WHERE RefNum "
                                                   "= 'OR0000123'"))
                                      .toString();
                    QVERIFY(script->Done());
                    const QList<ui::ShownBox> shown = script->Shown();
                    if (run.Faulted() && run.Write <= 5) {
                        QCOMPARE(status, QString());
                        QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 0);
                        QCOMPARE(count(QStringLiteral("FROM BILLING..tbBillOPDailyOut")), 0);
                        QCOMPARE(value(QStringLiteral("SELECT PaidORNumber FROM "
                                                      "BILLING..tbCashAssessment"))
                                         .toString(),
                                 Receipt);
                        QVERIFY(!shown.isEmpty());
                        QVERIFY2(shown.last().Text.startsWith(
                                         QStringLiteral("The receipt could not be changed.")),
                                 qPrintable(shown.last().Text));
                        QVERIFY(screen->isVisible());
                        QCOMPARE(screen->txtReasonForORCancellation->text(),
                                 QStringLiteral("wrong payor"));
                    } else {
                        // After the commit only the log line can fail; the change stays.
                        QCOMPARE(status, QStringLiteral("C"));
                        QCOMPARE(count(QStringLiteral("FROM BILLING..tbCashCancelledOR")), 1);
                    }
                },
                options);
        RegisterScreens();
        QCOMPARE(writes, 6);
    }
};

QTEST_MAIN(tst_ordisplay)
#include "tst_ordisplay.moc"
