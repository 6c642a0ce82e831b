// The user-rights editor and its password gate, on a demo database.
#include "app/frmUserPassword.h"
#include "app/frmUserSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Procedures.h"
#include "server/Server.h"
#include "shell/RuntimeState.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// The indices run in ascending order because ticked() returns them that way and the two lists are
// compared directly. Index 8 is left out on purpose: it is the tab's "Check All" box, which
// carries no right of its own.
const QList<int> CashierBoxes = {0, 1, 2, 3, 4, 5, 6, 7, 42, 43, 44, 45, 46};
const QString Saved = QStringLiteral("Cashier Settings has been successfully saved.");

// All three tabs share one run of box names, so a single index identifies a box whichever tab it
// sits on: 42 gives "chkCashier(42)".
QString boxName(int box)
{
    return QStringLiteral("chkCashier(%1)").arg(box);
}

// The boxes of a tab, "Check All" left out.
QList<int> boxesOf(const QString &formType)
{
    // The comparison is case-sensitive, and whatever is neither "CASHIER" nor "BILLING" falls
    // through to the KOLP range. Callers therefore pass the upper-case spelling.
    if (formType == QLatin1String("CASHIER"))
        return CashierBoxes;
    QList<int> boxes;
    // Both ends are inclusive, so BILLING yields the 16 boxes 10 to 25 and KOLP the 15 boxes 27 to
    // 41.
    const int first = formType == QLatin1String("BILLING") ? 10 : 27;
    const int last = formType == QLatin1String("BILLING") ? 25 : 41;
    for (int b = first; b <= last; ++b)
        boxes << b;
    return boxes;
}

} // namespace

// Drives the real editor window against a demo database made anew for each test. A test shows the
// editor for one form type, looks an employee up, clicks boxes and presses OK. It then judges the
// result in up to three places: the window itself, the values recorded on their way to the save
// procedure, and the stored row. Message boxes and dialogs are modal, so what they should say and
// how they are answered is queued in a UiScript before the action that opens them. The signed-in
// user is 0002, which is why saving 0002 and saving anybody else have different outcomes.
class tst_userrights : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The database lives in the directory m_dir holds, so the connection has to be released before
    // the directory is.
    std::shared_ptr<db::Connection> m_db;
    std::unique_ptr<StandInMainWindow> m_main; // records the rights it is asked to apply

    QCheckBox *box(QWidget *w, int index)
    {
        return ui::testing::Control<QCheckBox>(w, boxName(index));
    }
    QLineEdit *userBox(QWidget *w)
    {
        return ui::testing::Control<QLineEdit>(w, QStringLiteral("txtFileValue(0)"));
    }
    QLineEdit *nameBox(QWidget *w)
    {
        return ui::testing::Control<QLineEdit>(w, QStringLiteral("txtFileValue(1)"));
    }
    QPushButton *button(QWidget *w, int index)
    {
        return ui::testing::Control<QPushButton>(w, QStringLiteral("optOptions(%1)").arg(index));
    }

    // Return is what starts the search. Typing alone only edits the ID, a difference
    // anEditedIdSavesNothingUnderIt depends on.
    void lookUp(frmUserSettings &w, const QString &text)
    {
        ui::testing::Type(&w, QStringLiteral("txtFileValue(0)"), text);
        QTest::keyClick(userBox(&w), Qt::Key_Return);
    }

    // Walks every index below BoxCount, not just those of one tab, so a box ticked on another tab
    // shows up as well. The "Check All" box counts too: index 8 is in the result whenever it is
    // ticked.
    QList<int> ticked(QWidget *w)
    {
        QList<int> on;
        for (int i = 0; i < frmUserSettings::BoxCount; ++i)
            if (box(w, i)->isChecked())
                on << i;
        return on;
    }

    // setProperty returns true only for a property the class declares, so the first check also
    // proves that FormType can be set by name. It is set before show(), and the wait for
    // activation is needed because focus checks mean nothing in an inactive window. A failed check
    // here leaves this helper only; the calling test goes on.
    void show(frmUserSettings &w, const QString &formType)
    {
        // As the main window sets it up, by name.
        QVERIFY(w.setProperty("FormType", formType));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // The values of the one save recorded.
    QStringList savedValues(const QList<db::RecordedCall> &calls)
    {
        // Matching the end of the name, in any case, accepts the procedure with or without its
        // database prefix. Values of several matching calls would be joined into one list, so two
        // saves in one recording would give 74 values instead of 37.
        QStringList values;
        for (const db::RecordedCall &c : calls)
            if (c.Name.endsWith(QLatin1String("spBilling_SaveUserSettingsCash"),
                                Qt::CaseInsensitive))
                for (const db::ProcValue &v : c.Values)
                    values << v.Text;
        return values;
    }

private slots:
    // Runs once, ahead of the first init(), so the server side is in place before any test opens
    // its embedded connection.
    void initTestCase() { server::Install(); }

    // Each test gets an empty temporary directory and a new demo database in it, so rights saved
    // by one test cannot reach the next. Run-time state is reset first and the sign-in comes last,
    // since it needs the open connection.
    void init()
    {
        ResetState();
        m_main = std::make_unique<StandInMainWindow>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_shared<db::Connection>();
        m_db->Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir->path()));
        SignInOn(m_db, QStringLiteral("0002"), QStringLiteral("Dina C. Lopez"),
                 QStringLiteral("S"));
    }

    // Undoes init() from the top down. The connection goes before the temporary directory because
    // QTemporaryDir deletes its files when it is destroyed.
    void cleanup()
    {
        ResetState();
        m_main.reset();
        m_db.reset();
        m_dir.reset();
    }

    // The lower-case and mixed-case rows show that the editor ignores the case of the form type.
    // Tab -1 stands for a type that enables no tab.
    void formTypeChoosesTheOnlyUsableTab_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("tab");
        QTest::newRow("cashier") << "CASHIER" << 0;
        QTest::newRow("billing, any case") << "billing" << 1;
        QTest::newRow("kolp") << "Kolp" << 2;
        QTest::newRow("unknown") << "PAYROLL" << -1;
    }

    void formTypeChoosesTheOnlyUsableTab()
    {
        QFETCH(QString, formType);
        QFETCH(int, tab);
        frmUserSettings w;
        show(w, formType);
        QCOMPARE(w.windowTitle(), QStringLiteral("Financial User Settings"));
        auto *tabs = ui::testing::Control<QTabWidget>(&w, QStringLiteral("tabRights"));
        // With tab -1 the comparison is false for every i, so the unknown type expects all three
        // tabs disabled.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tabs->isTabEnabled(i), i == tab);
        if (tab >= 0)
            QCOMPARE(tabs->currentIndex(), tab);
        // No user yet: every box and every OK is disabled, the Cancels are not.
        for (int i = 0; i < frmUserSettings::BoxCount; ++i)
            QVERIFY2(!box(&w, i)->isEnabled(), qPrintable(boxName(i)));
        // The even buttons are the OKs: 0 for billing, 2 for cashier, 4 for KOLP.
        for (int ok : {0, 2, 4})
            QVERIFY(!button(&w, ok)->isEnabled());
        // The list maps a tab to its Cancel button, as the button numbers do not follow the tab
        // order: tab 0, cashier, has button 3 and tab 1, billing, has button 1. The guard also
        // keeps -1 from being used as an index.
        if (tab >= 0)
            QVERIFY(button(&w, QList<int> {3, 1, 5}[tab])->isEnabled());
        QCOMPARE(QApplication::focusWidget(), userBox(&w));
    }

    void lookUpMessages()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        UiScript script;
        script.ExpectBox(
                QStringLiteral(
                        "Please enter Employee ID or First Few Letters of Last Name to Search."),
                ui::OKOnly | ui::Information, QStringLiteral("Information"), ui::Answer::OK);
        // Blanks alone count as no entry: they bring the prompt to enter something, not the "not
        // found" message.
        lookUp(w, QStringLiteral("   "));
        QVERIFY(script.Done());
        QCOMPARE(QApplication::focusWidget(), userBox(&w));

        // The billing clerk 0101 is not of the cashier department.
        for (const char *text : {"zz", "0101"}) {
            // Both texts must end the same way, whether nobody matches or the employee exists in
            // another department: the entry is emptied and OK stays disabled.
            script.ExpectBox(QStringLiteral("Employee(s) not found."), ui::OKOnly | ui::Critical,
                             QStringLiteral("Message"), ui::Answer::OK);
            lookUp(w, QLatin1String(text));
            QVERIFY(script.Done());
            QCOMPARE(userBox(&w)->text(), QString());
            QVERIFY(!button(&w, 2)->isEnabled());
        }

        // "..." looks up too; a part of the last name finds the employee.
        ui::testing::Type(&w, QStringLiteral("txtFileValue(0)"), QStringLiteral("lop"));
        // No Return is pressed here, so the button alone does the look-up. The employee's ID then
        // replaces the typed "lop", which also shows that the name is matched regardless of case.
        ui::testing::Press(&w, QStringLiteral("cmdHeld"));
        QCOMPARE(userBox(&w)->text(), QStringLiteral("0002"));
        QCOMPARE(nameBox(&w)->text(), QStringLiteral("Lopez, Dina Cruz"));
        QVERIFY(button(&w, 2)->isEnabled());
        for (int b : CashierBoxes)
            QVERIFY(box(&w, b)->isEnabled());
        QVERIFY(script.Done());
    }

    void lookUpLoadsTheCashierRow()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        // 0001: Reports, ClearanceSlip, ComputerizedOR, ManualOR, TemporaryOR.
        lookUp(w, QStringLiteral("0001"));
        QCOMPARE(ticked(&w), (QList<int> {1, 4, 5, 6, 7}));
        // 0002: every right, the supervisor right included.
        lookUp(w, QStringLiteral("0002"));
        // Box 8 is missing from the expected list: loading a row that grants every right does not
        // tick "Check All".
        QCOMPARE(ticked(&w), CashierBoxes);
        // A user without a cashier row after one with rights: every box clear.
        lookUp(w, QStringLiteral("0201"));
        // Looking up this user straight after 0002 is the point, since ticks left over from the
        // previous row would show. OK is enabled even without a row, so that a first one can be
        // saved.
        QCOMPARE(nameBox(&w)->text(), QStringLiteral("Bautista, Ana Lim"));
        QCOMPARE(ticked(&w), QList<int>());
        QVERIFY(button(&w, 2)->isEnabled());
    }

    void checkAllSavesTheCashierRights()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        lookUp(w, QStringLiteral("0201"));
        // Three clicks in all: on, off, and on again, which leaves every right ticked for the save
        // below.
        box(&w, 8)->click();
        // "Supervisor Rights" stands outside the tab and follows too.
        QCOMPARE(ticked(&w), (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 42, 43, 44, 45, 46}));
        box(&w, 8)->click();
        QCOMPARE(ticked(&w), QList<int>());
        box(&w, 8)->click();

        UiScript script;
        script.ExpectBox(Saved, ui::OKOnly | ui::Information, QStringLiteral("Message"),
                         ui::Answer::OK);
        // Recording wraps the button press alone, so the look-up's own calls stay out of it.
        db::ProcedureRegistry::Instance().StartRecording();
        ui::testing::Press(&w, QStringLiteral("optOptions(2)"));
        const QStringList values = savedValues(db::ProcedureRegistry::Instance().StopRecording());
        QVERIFY(script.Done());

        QCOMPARE(values.size(), 37);
        // Argument positions, counted from 1, of the 13 cashier rights, one for each entry of
        // CashierBoxes. Argument 1 is the user ID and argument 30 the form type code, which is
        // also "1" for the cashier. So argument 3 must be "1", argument 5 must be "0", and both
        // sit one lower in the zero-based list.
        const QList<int> rights = {3, 4, 12, 18, 19, 20, 21, 22, 33, 34, 35, 36, 37};
        for (int arg = 1; arg <= 37; ++arg) {
            const QString want = arg == 1               ? QStringLiteral("0201")
                    : arg == 30 || rights.contains(arg) ? QStringLiteral("1")
                                                        : QStringLiteral("0");
            QVERIFY2(values[arg - 1] == want,
                     qPrintable(QStringLiteral("value %1: %2").arg(arg).arg(values[arg - 1])));
        }
        // Ready for the next user; another user's save leaves the menus alone.
        QCOMPARE(userBox(&w)->text(), QString());
        QCOMPARE(nameBox(&w)->text(), QString());
        QCOMPARE(ticked(&w), QList<int>());
        QVERIFY(!button(&w, 2)->isEnabled());
        QVERIFY(!box(&w, 0)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), userBox(&w));
        QVERIFY(m_main->Applied.isEmpty());

        // The row now grants everything, the supervisor right as "1".
        db::Recordset rs = m_db->OpenRecordset(
                QStringLiteral("SELECT * FROM Billing..tbFinancialUserSettings WHERE UserID = "
                               "'0201' AND FormType = '1'"));
        QCOMPARE(rs.RowCount(), 1);
        QCOMPARE(rs.Text(QStringLiteral("SupervisorRights")), QStringLiteral("1"));
        QVERIFY(rs.Fields(QStringLiteral("AdjustReceipt")).AsBool());
        // A column outside the cashier's rights stays false, so "Check All" has not simply
        // switched the whole row on.
        QVERIFY(!rs.Fields(QStringLiteral("Verify")).AsBool());
    }

    void eachBoxComesBackFromItsColumn_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("okButton");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::newRow("cashier") << "CASHIER" << 2 << Saved << "1";
        QTest::newRow("billing") << "BILLING" << 0
                                 << "Billing Settings has been successfully saved."
                                 << "2";
        QTest::newRow("kolp") << "KOLP" << 4 << "KOLP Settings has been successfully saved."
                              << "3";
    }

    void eachBoxComesBackFromItsColumn()
    {
        QFETCH(QString, formType);
        QFETCH(int, okButton);
        QFETCH(QString, message);
        QFETCH(QString, code);
        // The employees the billing and KOLP look-ups find.
        m_db->Execute(QStringLiteral("update PASSWORD..tbPasswordMain set departmentid = '00' "
                                     "where EmployeeID = '0201'"));
        frmUserSettings w;
        show(w, formType);
        UiScript script;
        QSet<QString> arguments;
        // Each box alone, saved and looked up again, is the only box ticked: the save
        // and the load agree on its column, and no two boxes share an argument.
        for (int b : boxesOf(formType)) {
            // Without the delete, the box saved in the previous round would be loaded again and
            // the click would add a second tick to it.
            m_db->Execute(QStringLiteral(
                    "delete from Billing..tbFinancialUserSettings where UserID = '0201'"));
            lookUp(w, QStringLiteral("0201"));
            box(&w, b)->click();
            script.ExpectBox(message, ui::OKOnly | ui::Information, QStringLiteral("Message"),
                             ui::Answer::OK);
            db::ProcedureRegistry::Instance().StartRecording();
            ui::testing::Press(&w, QStringLiteral("optOptions(%1)").arg(okButton));
            const QStringList values
                    = savedValues(db::ProcedureRegistry::Instance().StopRecording());
            QCOMPARE(values.value(29), code);
            // The user ID is dropped before counting. For the cashier the form type code is itself
            // "1", so one ticked right makes two; billing's "2" and KOLP's "3" leave only the
            // right.
            QCOMPARE(values.mid(1).count(QStringLiteral("1")), code == QLatin1String("1") ? 2 : 1);
            QCOMPARE(values.value(30), QStringLiteral("0"));
            QCOMPARE(values.value(31), QStringLiteral("0"));
            // Index 29 is the form type code and not a right, so it is skipped. The rest is kept
            // as argument numbers counted from 1.
            for (int i = 1; i < values.size(); ++i)
                if (i != 29 && values[i] == QLatin1String("1"))
                    arguments << QString::number(i + 1);
            lookUp(w, QStringLiteral("0201"));
            QCOMPARE(ticked(&w), QList<int> {b});
        }
        // A set keeps duplicates once, so two boxes writing to the same argument would leave it
        // smaller than the 13, 16 or 15 boxes of the tab.
        QCOMPARE(arguments.size(), boxesOf(formType).size());
        QVERIFY(script.Done());
    }

    void savingOnesOwnRowReappliesTheRights()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        lookUp(w, QStringLiteral("0002"));
        box(&w, 7)->click(); // Reports off
        UiScript script;
        script.ExpectBox(Saved, ui::Answer::OK);
        ui::testing::Press(&w, QStringLiteral("optOptions(2)"));
        QVERIFY(script.Done());
        // Exactly one entry is expected: the rights are applied once, for the signed-in user 0002.
        QCOMPARE(m_main->Applied,
                 (QList<QStringList> {{QStringLiteral("0002"), QStringLiteral("1")}}));
        // A save empties the editor, so the row has to be looked up again. Box 46 shows that the
        // rights not touched were kept.
        lookUp(w, QStringLiteral("0002"));
        QVERIFY(!box(&w, 7)->isChecked());
        QVERIFY(box(&w, 46)->isChecked());
    }

    void anEditedIdSavesNothingUnderIt()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        lookUp(w, QStringLiteral("0002"));
        QVERIFY(button(&w, 2)->isEnabled());
        // Another ID typed over the looked-up one, without Enter: the shown rights are no
        // longer that user's, so they go and nothing can be saved until a look-up.
        ui::testing::Type(&w, QStringLiteral("txtFileValue(0)"), QStringLiteral("0201"));
        QCOMPARE(nameBox(&w)->text(), QString());
        QCOMPARE(ticked(&w), QList<int>());
        QVERIFY(!button(&w, 2)->isEnabled());
        QVERIFY(!box(&w, 0)->isEnabled());
        // Emptying the box does the same.
        lookUp(w, QStringLiteral("0002"));
        // clear() emits textChanged but not textEdited, so this also covers a change that does not
        // come from the keyboard.
        userBox(&w)->clear();
        QCOMPARE(nameBox(&w)->text(), QString());
        QVERIFY(!button(&w, 2)->isEnabled());
        db::Recordset rs = m_db->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) AS N FROM Billing..tbFinancialUserSettings WHERE "
                               "UserID = '0201'"));
        QCOMPARE(rs.Fields(QStringLiteral("N")).AsInt(), 0);
    }

    void aFailedSaveKeepsTheWindow()
    {
        // Replaces the save procedure with one that takes the same 37 arguments and only raises an
        // error, so the failure comes from the database side as a real one would.
        db::ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spBilling_SaveUserSettingsCash"), 37,
                [](db::ProcedureContext &ctx) {
                    ctx.Raise(QStringLiteral("The rights table is locked."));
                });
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        lookUp(w, QStringLiteral("0001"));
        box(&w, 3)->click();
        UiScript script;
        script.ExpectBox(QStringLiteral("The rights table is locked."), ui::OKOnly | ui::Critical,
                         QStringLiteral("Warning!"), ui::Answer::OK);
        ui::testing::Press(&w, QStringLiteral("optOptions(2)"));
        // The registry is shared by all tests and filled only once, so the real procedures go back
        // at once. It happens before the checks because a failed check would leave the test early.
        server::RegisterProcedures(db::ProcedureRegistry::Instance());
        QVERIFY(script.Done());
        QCOMPARE(userBox(&w)->text(), QStringLiteral("0001"));
        // The rights loaded for 0001 plus box 3: the unsaved click survives the failure, so the
        // user can press OK again.
        QCOMPARE(ticked(&w), (QList<int> {1, 3, 4, 5, 6, 7}));
        QVERIFY(button(&w, 2)->isEnabled());
        QVERIFY(m_main->Applied.isEmpty());
    }

    void aFreshShowingAfterCancel()
    {
        frmUserSettings w;
        show(w, QStringLiteral("CASHIER"));
        lookUp(w, QStringLiteral("0002"));
        ui::testing::Press(&w, QStringLiteral("optOptions(3)"));
        QVERIFY(!w.isVisible());
        // The same window object is shown a second time, so anything the first showing left behind
        // would be visible here.
        show(w, QStringLiteral("CASHIER"));
        QCOMPARE(userBox(&w)->text(), QString());
        QCOMPARE(ticked(&w), QList<int>());
        QVERIFY(!button(&w, 2)->isEnabled());
    }

    void passwordGateOpensTheCashierTab()
    {
        State().ReceivablePassword = QStringLiteral("Open Sesame");
        frmUserPassword gate;
        UiScript script;
        // The gate blocks inside ShowModal below, so everything done to it has to run from this
        // callback.
        script.ExpectDialog(QStringLiteral("frmUserPassword"), [&script](QWidget *d) {
            auto *password = ui::testing::Control<QLineEdit>(d, QStringLiteral("txtPassword"));
            QCOMPARE(QApplication::focusWidget(), password);
            // Bullets as the user types; after a refusal the text is selected, so the next
            // typing replaces it.
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            // One entry differs by a trailing blank and the other only by case, so the password is
            // compared exactly and untrimmed.
            for (const char *wrong : {"Open Sesame ", "open sesame"}) {
                script.ExpectBox(QStringLiteral("Invalid Password!"), ui::OKOnly | ui::Critical,
                                 QStringLiteral("Warning!"), ui::Answer::OK);
                QTest::keyClicks(password, QLatin1String(wrong));
                // On the second round this holds only because the refused text was selected and
                // typing replaced it; otherwise both entries would stand one after the other.
                QCOMPARE(password->text(), QLatin1String(wrong));
                QCOMPARE(password->displayText(), QString(password->text().size(), QChar(0x25CF)));
                QTest::keyClick(password, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), password);
                QCOMPARE(password->selectedText(), QLatin1String(wrong));
                QVERIFY(d->isVisible());
            }
            // Queued before the right password is entered, because the editor opens, modal in its
            // turn, while that Return key is still being handled. Pressing its Cancel ends the
            // inner loop and lets the gate finish.
            script.ExpectDialog(QStringLiteral("frmUserSettings"), [d](QWidget *editor) {
                QVERIFY(!d->isVisible());
                QCOMPARE(static_cast<frmUserSettings *>(editor)->FormType(),
                         QStringLiteral("CASHIER"));
                QVERIFY(ui::testing::Control<QTabWidget>(editor, QStringLiteral("tabRights"))
                                ->isTabEnabled(0));
                ui::testing::Press(editor, QStringLiteral("optOptions(3)"));
            });
            QTest::keyClicks(password, QStringLiteral("Open Sesame"));
            QTest::keyClick(password, Qt::Key_Return);
        });
        ui::ShowModal(&gate);
        QVERIFY(script.Done());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_userrights)
#include "tst_userrights.moc"
