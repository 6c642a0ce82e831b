// The supervisor password dialog, the individual-adjustment path and the supervisor
// sign-in dialog, on a demo database.
#include "app/IndividualAdjustment.h"
#include "app/Screens.h"
#include "app/frmPassword.h"
#include "app/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// Caption expected on the boxes that belong to the password dialog and to the first refusal of the
// adjustment path. The other boxes in these tests carry their own captions, "MESSAGE" and
// "Important!", so this constant does not fit every box.
const QString AppTitle = QStringLiteral("Cashier System");
// Compared word for word with the text of the sign-in dialog's refusal box, so a change of wording
// has to be made on both sides.
const QString Refusal
        = QStringLiteral("You are not allowed to used this option. Please contact MIS Department!");

// Sends Return to one named box. In an ID box the tests expect this to move the focus on; in the
// password or access code box it submits the dialog.
void enter(QWidget *form, const QString &control)
{
    QTest::keyClick(ui::testing::Control(form, control), Qt::Key_Return);
}

} // namespace

// QtTest runs init and cleanup around every test function and every data row, so each row starts
// on its own demo database with user 0001 signed in without rights. Rows that a test adds or
// changes are never seen by the next one.
class tst_password : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Used for the tests' own SQL and also handed to the sign-in, so both work on the same demo
    // data. It is released before m_dir, which holds the database files.
    std::shared_ptr<db::Connection> m_db;

    // Stores the password scrambled, because the sign-in path sends it in that form. The result of
    // ScramblePassword is dereferenced without a check, so pass only passwords it can scramble.
    // UserRights is fixed at 'S' and the names are constant, which leaves department and the two
    // right codes as what tells these employees apart.
    void addEmployee(const QString &id, const QString &password, const QString &department,
                     const QString &right1, const QString &right2)
    {
        m_db->Execute(
                QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, Password, "
                               "LastName, FirstName, MiddleName, departmentid, Right_Code1, "
                               "Right_Code2, UserRights) VALUES (?, ?, 'Tester', 'Tess', NULL, "
                               "?, ?, ?, 'S')"),
                {id, *modEncryption::ScramblePassword(password), department, right1, right2});
    }

    // Can be called again inside a test to change the rights of the current user: init signs in
    // with none, and the adjustment test later signs the same code in with "s". The name is left
    // empty.
    void signIn(const QString &code, const QString &rights)
    {
        SignInOn(m_db, code, QString(), rights);
    }

private slots:
    // Runs once, before the first init. The screens are registered here because one test opens the
    // sign-in dialog through the registry by its name.
    void initTestCase()
    {
        server::Install();
        modEncryption::SetDemoSettingsFile(server::DemoSecurityFile());
        RegisterScreens();
    }

    // The order matters: old state is cleared first, the demo installation is laid out in the new
    // directory, and only then is the database below it opened and the user signed in on that
    // connection.
    void init()
    {
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(UseDemoInstallation(m_dir->path()));
        m_db = std::make_shared<db::Connection>();
        m_db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                           .arg(m_dir->filePath(QStringLiteral("data"))));
        signIn(QStringLiteral("0001"), QString());
    }

    // Goes from the users to what they use: state, then connection, then directory. QTemporaryDir
    // deletes its files when destroyed, so the connection must be let go before that.
    void cleanup()
    {
        ResetState();
        m_db.reset();
        m_dir.reset();
    }

    // The rule under test is department 47 or 00, first right code A and second right code S, with
    // a matching password. Each refused row but the last breaks one of these alone: S12 has A and
    // S but department 12, while B47 has the right department but B as first code. Employee 0002
    // comes with the demo data; the others are inserted by the test.
    void getPasswordTakesSupervisorsOfTheCashierDepartment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("department 47") << "0002"
                                       << "supervisor" << true;
        QTest::newRow("department 00") << "S00"
                                       << "secret" << true;
        QTest::newRow("blanks around the ID") << "  S00 "
                                              << "secret" << true;
        QTest::newRow("password case counts") << "S00"
                                              << "SECRET" << false;
        QTest::newRow("wrong password") << "0002"
                                        << "supervisor2" << false;
        QTest::newRow("right code 2 not S") << "C47"
                                            << "secret" << false;
        QTest::newRow("right code 1 not A") << "B47"
                                            << "secret" << false;
        QTest::newRow("another department") << "S12"
                                            << "secret" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }

    // Calls GetPassword directly, without showing the dialog. The four employees are inserted
    // again for each row, since init has given that row a fresh database.
    void getPasswordTakesSupervisorsOfTheCashierDepartment()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        addEmployee(QStringLiteral("S00"), QStringLiteral("secret"), QStringLiteral("00"),
                    QStringLiteral("A"), QStringLiteral("S"));
        addEmployee(QStringLiteral("C47"), QStringLiteral("secret"), QStringLiteral("47"),
                    QStringLiteral("A"), QStringLiteral("C"));
        addEmployee(QStringLiteral("B47"), QStringLiteral("secret"), QStringLiteral("47"),
                    QStringLiteral("B"), QStringLiteral("S"));
        addEmployee(QStringLiteral("S12"), QStringLiteral("secret"), QStringLiteral("12"),
                    QStringLiteral("A"), QStringLiteral("S"));
        frmPassword dialog;
        QCOMPARE(dialog.GetPassword(id, password), accepted);
    }

    void passwordDialogAcceptsTrimmedAndRetriesAfterARefusal()
    {
        frmPassword dialog;
        UiScript script;
        // The handler is queued before ShowModal, which blocks until the dialog closes; the script
        // runs it while the dialog is up. Checks that need the final result therefore come after
        // ShowModal.
        script.ExpectDialog(QStringLiteral("frmPassword"), [&script](QWidget *d) {
            auto *user = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtUserID"));
            auto *password = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtPassword"));
            QCOMPARE(QApplication::focusWidget(), user);
            // The blanks are typed on purpose: VerifyID is later expected to be "0002" without
            // them.
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral(" 0002 "));
            enter(d, QStringLiteral("txtUserID"));
            QCOMPARE(QApplication::focusWidget(), password);
            QTest::keyClicks(password, QStringLiteral("wrong"));
            // Bullets, whatever fonts the machine has.
            QCOMPARE(password->displayText(), QString(5, QChar(0x25CF)));
            // Must be queued before the Return below, because the box appears while that key press
            // is still being handled.
            script.ExpectBox(QStringLiteral("Password not valid!"), ui::OKOnly | ui::Information,
                             AppTitle, ui::Answer::OK);
            enter(d, QStringLiteral("txtPassword"));
            // Still open, on the password box, with its text kept and selected: the next
            // typing replaces it.
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), password);
            QCOMPARE(password->text(), QStringLiteral("wrong"));
            QCOMPARE(password->selectedText(), QStringLiteral("wrong"));
            QVERIFY(!static_cast<frmPassword *>(d)->OKCharge());

            // keyClicks types into the box as it stands. Had the selection been lost, the text
            // would be "wrongsupervisor  " instead. The two trailing blanks stay visible in the
            // box, yet the password is accepted.
            QTest::keyClicks(password, QStringLiteral("supervisor  "));
            QCOMPARE(password->text(), QStringLiteral("supervisor  "));
            // Escape on the button does nothing.
            auto *button = ui::testing::Control<QPushButton>(d, QStringLiteral("cmdEnter"));
            // A QDialog closes on Escape by default, so the key is sent to the button to show that
            // this form does not let it through from there.
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            ui::testing::Press(d, QStringLiteral("cmdEnter"));
        });
        QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Accepted));
        // Confirms that every queued dialog and box really appeared; without it a missing message
        // would go unnoticed.
        QVERIFY(script.Done());
        QVERIFY(dialog.OKCharge());
        QCOMPARE(dialog.VerifyID(), QStringLiteral("0002"));

        // Each showing starts without an approval; Escape in a box closes it.
        for (const char *box : {"txtUserID", "txtPassword"}) {
            const QString name = QLatin1String(box);
            script.ExpectDialog(QStringLiteral("frmPassword"), [name](QWidget *d) {
                auto *control = ui::testing::Control(d, name);
                control->setFocus();
                QTest::keyClick(control, Qt::Key_Escape);
            });
            // The same dialog object is shown again after its approval, so OKCharge was true and
            // VerifyID "0002" before the first pass. Both must be reset by the new showing, or a
            // cancelled dialog would still pass as approved.
            QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Rejected));
            QVERIFY(!dialog.OKCharge());
            QCOMPARE(dialog.VerifyID(), QString());
        }
        QVERIFY(script.Done());
    }

    void individualAdjustmentAsksForTheSupervisor()
    {
        int opened = 0;
        // Puts a plain widget under the adjustment screen's name and counts how often it is
        // created, so the test can tell whether the screen was opened without needing the real
        // one.
        ScreenRegistry::Instance().Register(
                QStringLiteral("frmORDetailedCancellation"), [&opened](QWidget *) {
                    ++opened;
                    auto *w = new QWidget;
                    w->setObjectName(QStringLiteral("frmORDetailedCancellation"));
                    return w;
                });
        QWidget owner;
        UiScript script;

        // Not a supervisor: no dialog at all.
        script.ExpectBox(
                QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"),
                ui::OKOnly | ui::Information, AppTitle, ui::Answer::OK);
        // init signed in with empty rights. Only a message box is queued, so a password dialog
        // here would not be expected by the script.
        RunIndividualAdjustment(&owner);
        QVERIFY(script.Done());
        QCOMPARE(opened, 0);

        // Gives the current user the supervisor right, here in lower case, which gets past the
        // first check. The approval itself still comes from another employee, 0002, in the
        // password dialog.
        signIn(QStringLiteral("0001"), QStringLiteral("s"));
        // Accepted: the adjustment screen opens beside the owner.
        script.ExpectDialog(QStringLiteral("frmPassword"), [](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
            ui::testing::Type(d, QStringLiteral("txtPassword"), QStringLiteral("supervisor"));
            enter(d, QStringLiteral("txtPassword"));
        });
        RunIndividualAdjustment(&owner);
        QVERIFY(script.Done());
        QVERIFY(ScreenRegistry::Instance().IsShown(QStringLiteral("frmORDetailedCancellation")));
        QCOMPARE(opened, 1);

        // Refused: the shown screen was closed first and stays closed.
        script.ExpectDialog(QStringLiteral("frmPassword"), [](QWidget *d) {
            QVERIFY(!ScreenRegistry::Instance().IsShown(
                    QStringLiteral("frmORDetailedCancellation")));
            QTest::keyClick(ui::testing::Control(d, QStringLiteral("txtUserID")), Qt::Key_Escape);
        });
        // Queued together with the dialog, in the order they appear: this box follows once Escape
        // has closed the password dialog without approval.
        script.ExpectBox(QStringLiteral("You are not allowed to perform Individual OR Adjustment."),
                         ui::OKOnly | ui::Information, QStringLiteral("MESSAGE"), ui::Answer::OK);
        RunIndividualAdjustment(&owner);
        QVERIFY(script.Done());
        QVERIFY(!ScreenRegistry::Instance().IsShown(QStringLiteral("frmORDetailedCancellation")));
        // The closed screen may still exist as an object, and it was created without a parent, so
        // nothing else would free it. Deleting a null pointer is harmless if it is already gone.
        delete ScreenRegistry::Instance().Existing(QStringLiteral("frmORDetailedCancellation"));
    }

    // Each row fails for a different reason but expects the same box, so the user never learns
    // which part was wrong. For 0001 the access code is right and only the supervisor right is
    // lacking, whereas 0002 has the right but is given another employee's code.
    void signInDialogRefusesWithOneMessage_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::newRow("no matching employee") << "9999"
                                              << "supervisor";
        QTest::newRow("wrong access code") << "0002"
                                           << "cashier";
        QTest::newRow("no cashier rights row") << "0201"
                                               << "trainee";
        QTest::newRow("supervisor right not granted") << "0001"
                                                      << "cashier";
        QTest::newRow("empty") << ""
                               << "";
    }

    void signInDialogRefusesWithOneMessage()
    {
        QFETCH(QString, user);
        QFETCH(QString, code);
        // Plants an earlier approval. The handler then checks that the ID is already empty when
        // the dialog comes up, so an old approval cannot outlive a later refusal.
        State().ValidatedUserID = QStringLiteral("0002");
        State().ValidatedUserName = QStringLiteral("Lopez, Dina Cruz");
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QWidget *d) {
            QCOMPARE(State().ValidatedUserID, QString());
            ui::testing::Type(d, QStringLiteral("txtUserID"), user);
            enter(d, QStringLiteral("txtUserID"));
            // Return moves on to the access code even when the ID box is empty, as in the last
            // row; the refusal comes only when the code is submitted.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtAccessCode"));
            QTest::keyClicks(QApplication::focusWidget(), code);
            script.ExpectBox(Refusal, ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
            enter(d, QStringLiteral("txtAccessCode"));
        });
        // Returns true although the sign-in is refused, so it says nothing about approval. Callers
        // have to read that from ValidatedUserID, which is empty after a refusal.
        QVERIFY(ScreenRegistry::Instance().ShowModal(
                QStringLiteral("frmTransaction_UserValidation"), nullptr));
        QVERIFY(script.Done());
        QCOMPARE(State().ValidatedUserID, QString());
        QCOMPARE(State().ValidatedUserName, QString());
    }

    void signInDialogApprovesASupervisor()
    {
        // Removes the middle name so that the approved name is built from a NULL part: "Lopez,
        // Dina " keeps the blank that would have stood before it.
        m_db->Execute(QStringLiteral(
                "update PASSWORD..tbPasswordMain set MiddleName = NULL where EmployeeID = '0002'"));
        // Recording starts before the dialog exists and stops right after it closes, so the single
        // call found below is the access check made by this sign-in.
        db::ProcedureRegistry::Instance().StartRecording();
        frmTransaction_UserValidation dialog;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [](QWidget *d) {
            QVERIFY(d->windowTitle().isEmpty());
            // Apostrophes are discarded anywhere in the dialog.
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral(" 00'02"));
            enter(d, QStringLiteral("txtUserID"));
            ui::testing::Type(d, QStringLiteral("txtAccessCode"), QStringLiteral("super'visor "));
            enter(d, QStringLiteral("txtAccessCode"));
        });
        QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Accepted));
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(State().ValidatedUserID, QStringLiteral("0002"));
        // A NULL name part adds nothing.
        QCOMPARE(State().ValidatedUserName, QStringLiteral("Lopez, Dina "));
        // The access code goes scrambled, never as typed.
        QCOMPARE(calls.size(), 1);
        // The ID goes first and the scrambled access code second.
        QCOMPARE(calls[0].Values.size(), 2);
        QCOMPARE(calls[0].Values[0].Text, QStringLiteral("0002"));
        QCOMPARE(calls[0].Values[1].Text,
                 *modEncryption::ScramblePassword(QStringLiteral("supervisor")));

        // Escape from either box, after that approval, is a refusal without a message.
        for (const char *box : {"txtUserID", "txtAccessCode"}) {
            const QString name = QLatin1String(box);
            frmTransaction_UserValidation again;
            script.ExpectDialog(
                    QStringLiteral("frmTransaction_UserValidation"), [name](QWidget *d) {
                        // A valid ID is typed first, so the refusal comes from Escape and not from
                        // an empty box.
                        ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
                        auto *control = ui::testing::Control(d, name);
                        control->setFocus();
                        QTest::keyClick(control, Qt::Key_Escape);
                    });
            // Set again in each pass because the pass before has cleared it. No box is queued, so
            // a message on Escape would not be expected by the script.
            State().ValidatedUserID = QStringLiteral("0002");
            QCOMPARE(ui::ShowModal(&again), int(QDialog::Rejected));
            QCOMPARE(State().ValidatedUserID, QString());
            QCOMPARE(State().ValidatedUserName, QString());
        }
        QVERIFY(script.Done());
    }

    void signInDialogFailureIsNoApproval()
    {
        // The common connection is gone: the access check still runs, then the failure
        // is reported and nobody is approved.
        auto closed = std::make_shared<db::Connection>();
        // Replaces the connection given at sign-in with one that was never opened. m_db itself
        // stays open.
        State().DbConnection = closed;
        db::ProcedureRegistry::Instance().StartRecording();
        frmTransaction_UserValidation dialog;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmTransaction_UserValidation"), [&script](QWidget *d) {
            ui::testing::Type(d, QStringLiteral("txtUserID"), QStringLiteral("0002"));
            ui::testing::Type(d, QStringLiteral("txtAccessCode"), QStringLiteral("supervisor"));
            // The reason for the failure is shown in place of the usual refusal text, so a
            // technical problem can be told apart from a wrong code.
            script.ExpectBox(QStringLiteral("The access code could not be checked.\nError 3704 "
                                            "(Cashier): There is no common connection."),
                             ui::OKOnly | ui::Critical, QStringLiteral("Important!"),
                             ui::Answer::OK);
            enter(d, QStringLiteral("txtAccessCode"));
        });
        QCOMPARE(ui::ShowModal(&dialog), int(QDialog::Rejected));
        // One recorded call shows that the access check was made and that the failure came
        // afterwards, not instead of it.
        QCOMPARE(db::ProcedureRegistry::Instance().StopRecording().size(), 1);
        QVERIFY(script.Done());
        QCOMPARE(State().ValidatedUserID, QString());
        QCOMPARE(State().ValidatedUserName, QString());
    }
};

// Supplies main with the application object the widgets need and runs the private slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_password)
#include "tst_password.moc"
