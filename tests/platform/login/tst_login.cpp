// The login component's sign-in dialog on the embedded demo database: right and wrong
// passwords, Cancel, departments, rights and the login row.
#include "platform/db/Connection.h"
#include "platform/db/ServerClock.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/login/modEncryption.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using namespace ui::testing;

// Shows the sign-in dialog and lets drive work it; drive must close it.
void showMain(clsCurrentUser &user, std::function<void(QWidget *)> drive)
{
    // The script has to expect the dialog before ShowMain opens it, because drive works the dialog
    // while that call is still running. The caller can look at user as soon as this returns.
    UiScript script;
    script.ExpectDialog(QStringLiteral("frmLogin"), std::move(drive));
    user.ShowMain();
    QVERIFY(script.Done());
}

QString message(QWidget *dialog)
{
    // A missing label, a hidden one and one without text all give an empty string.
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblMessage"));
    return label && label->isVisible() ? label->text() : QString();
}

// Types both boxes and presses OK; the message shown afterwards.
// Type() sends key clicks, which carry ASCII only: other text is set directly.
void typeText(QWidget *dialog, const QString &name, const QString &text)
{
    for (QChar c : text) {
        // Both halves of a character beyond the basic plane are above 127, so such text takes this
        // path too. One such character is enough to set the whole text at once, replacing what the
        // box held.
        if (c.unicode() > 127) {
            auto *box = Control<QLineEdit>(dialog, name);
            QVERIFY(box);
            box->setFocus();
            box->setText(text);
            return;
        }
    }
    Type(dialog, name, text);
}

QString signIn(QWidget *dialog, const QString &id, const QString &password)
{
    typeText(dialog, QStringLiteral("txtEmployeeID"), id);
    typeText(dialog, QStringLiteral("txtPassword"), password);
    Press(dialog, QStringLiteral("cmdOK"));
    // Empty means that the dialog closed or that it is still open without a message. A test that
    // needs to tell these apart has to check the dialog's visibility as well.
    return dialog->isVisible() ? message(dialog) : QString();
}

} // namespace

// Works the dialog through clsCurrentUser, while a connection of the test's own adds employees and
// counts login rows in the same data folder. The installation file ties the two together, so tests
// change the program's behaviour by rewriting it.
class tst_login : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    db::Connection m_db;

    // The installation file: the test's data folder and, unless given, the scrambler's
    // values of the demo data.
    void writeIni(const QByteArray &security = demoSecurity(),
                  const QByteArray &database
                  = "[Database]\nBackend=embedded\nDataFolder=data\nDemo=true\n")
    {
        QFile f(m_dir.filePath(QStringLiteral("cashier.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(database);
        // The security text has to bring its own [Security] line, or its values would fall into
        // the [Database] section written just before.
        f.write(security);
    }

    static QByteArray demoSecurity()
    {
        QFile f(server::DemoSecurityFile());
        // An unreadable file gives no [Security] section. As the default text names a database,
        // sign-ins are then refused and the tests fail visibly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Signs in as the demo cashier and gives the message shown; cancels the dialog.
    QString refusal()
    {
        // The employee and password are right for the demo data, so a message that comes back is
        // due to the installation file or the database the caller has set up.
        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        QString shown;
        showMain(user, [&](QWidget *dialog) {
            shown = signIn(dialog, QStringLiteral("0001"), QStringLiteral("cashier"));
            Press(dialog, QStringLiteral("cmdCancel"));
        });
        return shown;
    }

    void addEmployee(const QString &id, const QString &password, const QString &department,
                     const QString &rights)
    {
        // The password is scrambled with the installation file's current key and start value, so
        // that file must be written and valid before this is called. The two dots in the table
        // name leave out the owner between database and table.
        m_db.Execute(
                QStringLiteral(
                        "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, Password, LastName, "
                        "FirstName, MiddleName, departmentid, Right_Code1, Right_Code2, "
                        "UserRights) "
                        "VALUES (?, ?, 'Tester', 'Tess', '', ?, 'A', 'S', ?)"),
                {id, *modEncryption::ScramblePassword(password), department, rights});
    }

    int openLoginRows(const QString &id)
    {
        // Rows closed by earlier tests have a LogOutDate and do not count. COUNT gives one row
        // even when nothing matches, so the field can be read without looking for a record first.
        db::Recordset rs = m_db.OpenRecordset(
                QStringLiteral(
                        "SELECT COUNT(*) AS N FROM Billing..tbBilling_UserLogin "
                        "WHERE EmployeeID = ? AND SystemName = 'CASHIER' AND LogOutDate IS NULL"),
                {id});
        return rs.Fields(QStringLiteral("N")).AsInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The variable and the file come first: addEmployee below scrambles its passwords with the
        // settings they lead to.
        qputenv("CASHIER_INI", m_dir.filePath(QStringLiteral("cashier.ini")).toLocal8Bit());
        writeIni();
        server::Install();
        // The folder is the one that DataFolder=data in the installation file leads to, so
        // employees added here can sign in through the dialog.
        m_db.Open(QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True")
                          .arg(m_dir.filePath(QStringLiteral("data"))));
        // Department 00 is let in although the tests ask for 47, and the lower-case "xs" has to
        // count as holding right "S".
        addEmployee(QStringLiteral("0900"), QStringLiteral("any dept"), QStringLiteral("00"),
                    QStringLiteral("xs"));
        // Department 12 is neither 00 nor the 47 asked for, so this employee is refused even with
        // the right password.
        addEmployee(QStringLiteral("0901"), QStringLiteral("nurse"), QStringLiteral("12"),
                    QString());
    }

    // Qt Test runs this before each test function and each data row, so an installation file
    // rewritten by one test does not reach the next.
    void init() { writeIni(); }

    void signsIn_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("supervisor");

        QTest::newRow("cashier") << "0001"
                                 << "cashier"
                                 << "0001"
                                 << "Maria S. Reyes"
                                 << "" << false;
        QTest::newRow("supervisor") << "0002"
                                    << "supervisor"
                                    << "0002"
                                    << "Dina C. Lopez"
                                    << "S" << true;
        // Blanks around the ID and the password are dropped before the comparison, and
        // EmployeeCode gives the ID without them.
        QTest::newRow("blanks around both") << " 0001 "
                                            << " cashier "
                                            << "0001"
                                            << "Maria S. Reyes"
                                            << "" << false;
        QTest::newRow("department 00, rights in lower case") << "0900"
                                                             << "any dept"
                                                             << "0900"
                                                             << "Tess Tester"
                                                             << "xs" << true;
    }

    void signsIn()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, rights);
        QFETCH(bool, supervisor);

        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        showMain(user, [&](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmLogin"));
            QCOMPARE(signIn(dialog, id, password), QString());
            // An empty message alone could also come from a dialog that is still open, so the
            // closing is checked separately.
            QVERIFY(!dialog->isVisible());
        });

        QVERIFY(user.Connected());
        QVERIFY(user.SQLConnection() && user.SQLConnection()->IsOpen());
        QCOMPARE(user.EmployeeCode(), code);
        QCOMPARE(user.UserID(), code);
        QCOMPARE(user.EmployeeName(), name);
        // The rights come back as stored, "xs" and not "XS"; the letter case is ignored only when
        // a right is asked for.
        QCOMPARE(user.UserRights(), rights);
        QCOMPARE(user.Have_Rights(QStringLiteral("S")), supervisor);
        QCOMPARE(user.Have_Rights(QStringLiteral("s")), supervisor);
        QCOMPARE(user.CheckUserSettings(), supervisor);
        // An empty right is not held by anybody. A plain substring search would find it in every
        // rights text, so it needs a case of its own.
        QVERIFY(!user.Have_Rights(QString()));
        // DataFolder=data is a relative path, and the folder reported is the one beside the
        // installation file.
        QCOMPARE(user.ServerName(), m_dir.filePath(QStringLiteral("data")));
        QCOMPARE(user.ServerPassword(), QString());
        // Closes the login row, so that later tests start without an open row for this employee;
        // loginRowIsOpenedAndClosed expects none for 0002.
        QVERIFY(user.CloseLogin());
    }

    void refusesAndLetsTheUserTryAgain_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected"); // part of the message

        QTest::newRow("wrong password") << "0001"
                                        << "cashier1"
                                        << "not valid";
        QTest::newRow("password case matters") << "0001"
                                               << "CASHIER"
                                               << "not valid";
        QTest::newRow("unknown employee") << "9999"
                                          << "cashier"
                                          << "not valid";
        QTest::newRow("another employee's password") << "0002"
                                                     << "cashier"
                                                     << "not valid";
        // An empty password gets the same message as a wrong one, while an empty employee ID
        // further down gets its own.
        QTest::newRow("empty password") << "0001"
                                        << ""
                                        << "not valid";
        // The password is right, so it is the department alone that refuses this employee.
        QTest::newRow("other department") << "0901"
                                          << "nurse"
                                          << "not allowed";
        QTest::newRow("no employee ID") << ""
                                        << "cashier"
                                        << "employee ID";
        // The letter has no Windows-1252 code, so the password cannot be scrambled for the
        // comparison and gets a message of its own.
        QTest::newRow("character outside Windows-1252")
                << "0001" << QStringLiteral("cashierд") << "cannot be used";
        // The character is two UTF-16 units, and the test looks for each half in the message.
        QTest::newRow("character beyond the basic plane")
                << "0001" << QStringLiteral("ca\U0001F600shier") << "cannot be used";
        // The quotes are part of the ID and the password. Pasted into the SQL text they would make
        // the condition true for every row; here they have to count as an unknown employee.
        QTest::newRow("apostrophe") << "0001' OR '1'='1"
                                    << "x' OR '1'='1"
                                    << "not valid";
    }

    void refusesAndLetsTheUserTryAgain()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, expected);

        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        showMain(user, [&](QWidget *dialog) {
            const QString shown = signIn(dialog, id, password);
            QVERIFY2(shown.contains(expected), qPrintable(shown));
            // The message never shows a character of the password.
            for (QChar c : password)
                if (c.unicode() > 127)
                    QVERIFY2(!shown.contains(c), qPrintable(shown));
            QVERIFY(dialog->isVisible());
            // A refusal empties the password box and leaves the dialog open, ready for the second
            // try.
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->text(),
                     QString());
            // a second try in the same dialog succeeds
            QCOMPARE(signIn(dialog, QStringLiteral("0001"), QStringLiteral("cashier")), QString());
        });
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("0001"));
        QVERIFY(user.CloseLogin());
    }

    void cancelLeavesNobodySignedIn()
    {
        // Compared with the count at the end, so the test does not depend on rows that were open
        // before it.
        const int before = openLoginRows(QStringLiteral("0001"));
        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        showMain(user, [&](QWidget *dialog) {
            QVERIFY(!signIn(dialog, QStringLiteral("0001"), QStringLiteral("wrong")).isEmpty());
            Press(dialog, QStringLiteral("cmdCancel"));
        });
        QVERIFY(!user.Connected());
        QVERIFY(!user.SQLConnection());
        QCOMPARE(user.EmployeeCode(), QString());
        QCOMPARE(user.UserRights(), QString());

        // The same object can show the dialog again after a Cancel, and Escape has to leave nobody
        // signed in just as the button does.
        showMain(user, [&](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!user.Connected());
        QCOMPARE(openLoginRows(QStringLiteral("0001")), before);
    }

    void enterMovesToThePasswordThenSignsIn()
    {
        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        showMain(user, [&](QWidget *dialog) {
            auto *id = dialog->findChild<QLineEdit *>(QStringLiteral("txtEmployeeID"));
            auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
            id->setFocus();
            QTest::keyClicks(id, QStringLiteral("0002"));
            // Return in the ID box must move the focus without pressing OK, which would have put
            // up a refusal for the empty password. Only Return in the password box signs in.
            QTest::keyClick(id, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QVERIFY(password->hasFocus());
            QTest::keyClicks(password, QStringLiteral("supervisor"));
            QTest::keyClick(password, Qt::Key_Return);
        });
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("0002"));
        QVERIFY(user.CloseLogin());
    }

    void loginRowIsOpenedAndClosed()
    {
        // The pinned time has 250 milliseconds, but the LoginDate expected below is 8:15:30
        // exactly: the login row keeps whole seconds.
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 21), QTime(8, 15, 30, 250)));
        // Holds only if the tests before this one closed their rows for the supervisor.
        QCOMPARE(openLoginRows(QStringLiteral("0002")), 0);
        {
            clsCurrentUser user;
            user.SetPasswordDeptCode(QStringLiteral("47"));
            showMain(user, [&](QWidget *dialog) {
                signIn(dialog, QStringLiteral("0002"), QStringLiteral("supervisor"));
            });
            QVERIFY(user.Connected());
            db::Recordset rs = m_db.OpenRecordset(
                    QStringLiteral("SELECT SystemName, LoginDate, LogOutDate, Remarks FROM "
                                   "Billing..tbBilling_UserLogin "
                                   "WHERE EmployeeID = '0002' AND LogOutDate IS NULL"));
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs.Text(QStringLiteral("SystemName")), QStringLiteral("CASHIER"));
            QCOMPARE(rs.Fields(QStringLiteral("LoginDate")).AsDate(),
                     QDateTime(QDate(2026, 12, 21), QTime(8, 15, 30)));
            QVERIFY(rs.Fields(QStringLiteral("LogOutDate")).IsNull());

            // The clock moves on before CloseLogin, so LogOutDate must be 17:00 and cannot be
            // mistaken for the login time.
            db::ServerClock::Pin(QDateTime(QDate(2026, 12, 21), QTime(17, 0)));
            QVERIFY(user.CloseLogin());
            QCOMPARE(openLoginRows(QStringLiteral("0002")), 0);
            // The row is no longer open, so it is found by its login time, given in whole seconds
            // as it was stored.
            rs = m_db.OpenRecordset(
                    QStringLiteral("SELECT LogOutDate FROM Billing..tbBilling_UserLogin "
                                   "WHERE EmployeeID = '0002' AND LoginDate = ?"),
                    {QDateTime(QDate(2026, 12, 21), QTime(8, 15, 30))});
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs.Fields(QStringLiteral("LogOutDate")).AsDate(),
                     QDateTime(QDate(2026, 12, 21), QTime(17, 0)));
            QVERIFY(user.CloseLogin()); // nothing left to close
        }
        // Gives the clock back its own time, so the pinned one does not carry over into the
        // sign-in below or into later tests.
        db::ServerClock::Reset();

        // Releasing a signed-in component closes its row (the stand-by unlock replaces it).
        auto user = std::make_unique<clsCurrentUser>();
        user->SetPasswordDeptCode(QStringLiteral("47"));
        showMain(*user, [&](QWidget *dialog) {
            signIn(dialog, QStringLiteral("0002"), QStringLiteral("supervisor"));
        });
        QCOMPARE(openLoginRows(QStringLiteral("0002")), 1);
        // Runs the destructor without a CloseLogin before it, so closing the row is up to the
        // object itself.
        user.reset();
        QCOMPARE(openLoginRows(QStringLiteral("0002")), 0);
    }

    void signInAsOpensNoLoginRow()
    {
        auto connection = std::make_shared<db::Connection>();
        // A second connection to the same database, so the count below would see a login row
        // written through it.
        connection->Open(m_db.ConnectionString());
        clsCurrentUser user;
        // No password is asked for and no dialog shown: the caller vouches for the ID, name and
        // rights. Rights are still checked without regard to letter case.
        user.SignInAs(connection, QStringLiteral("0777"), QStringLiteral("Test User"),
                      QStringLiteral("S"));
        QVERIFY(user.Connected());
        QVERIFY(user.Have_Rights(QStringLiteral("s")));
        QCOMPARE(openLoginRows(QStringLiteral("0777")), 0);
    }

    void invalidScramblingSettingsRefuseEveryone_data()
    {
        QTest::addColumn<QByteArray>("security");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("key too short")
                << QByteArray("[Security]\nPasswordKey=SHORT\nPasswordStart=90\n")
                << QStringList {"Security/PasswordKey"};
        // An installation naming its database never falls back on the demo values.
        QTest::newRow("no [Security]")
                << QByteArray() << QStringList {"Security/PasswordKey", "Security/PasswordStart"};
        // A key without a start value is not completed from the demo data: the message has to name
        // the missing setting.
        QTest::newRow("no start value") << QByteArray("[Security]\nPasswordKey=RIVERSIDEDEMO\n")
                                        << QStringList {"Security/PasswordStart"};
    }

    void invalidScramblingSettingsRefuseEveryone()
    {
        QFETCH(QByteArray, security);
        QFETCH(QStringList, named);
        writeIni(security);
        // Signs in with the demo cashier's own ID and password, so the refusal can only come from
        // the scrambling settings. The message has to name each setting at fault.
        const QString shown = refusal();
        for (const QString &setting : named)
            QVERIFY2(shown.contains(setting), qPrintable(shown));
        QCOMPARE(openLoginRows(QStringLiteral("0001")), 0);
    }

    void databaseWithoutEmployeesSaysSo()
    {
        // Points to another folder and asks for no demo data, so there is no employee to compare
        // with. The user is told that instead of reading that the password is not valid.
        writeIni(demoSecurity(), "[Database]\nBackend=embedded\nDataFolder=empty\nDemo=false\n");
        QCOMPARE(refusal(), QStringLiteral("No employees are set up in this database."));
    }

    // The connection string is read as written: ";" and "\\" are part of it.
    void connectionStringIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("read");
        // The doubled backslashes are C++ escapes; the file holds one. The semicolon inside the
        // braces belongs to the password, unlike those between the settings.
        QTest::newRow("unquoted")
                << QByteArray("ConnectionString=DRIVER={FreeTDS};SERVER=dbhost\\SQLEXPRESS;"
                              "UID=cashier;PWD={a;b\\c}")
                << "DRIVER={FreeTDS};SERVER=dbhost\\SQLEXPRESS;UID=cashier;PWD={a;b\\c}";
        // The outer quotes and the blanks around them are dropped, and the comma in the password
        // does not split the value. DSN stands in for a server name, so no SERVER is needed.
        QTest::newRow("quoted") << QByteArray(
                "ConnectionString = \"DSN=hospital;UID=cashier;PWD=x,y\" ")
                                << "DSN=hospital;UID=cashier;PWD=x,y";
    }

    void connectionStringIsReadWhole()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, read);
        // The comment line above the string has to be skipped, while the semicolons within the
        // string must not start a comment.
        writeIni(demoSecurity(), "[Database]\nBackend=odbc\n; a comment\n" + line + "\n");
        const auto settings = settings::InstallationSettings::Load();
        QCOMPARE(settings.ConnectionString(), read);
        QCOMPARE(settings.ConnectionProblem(), QString());
        // The name is found whatever its letter case, "pwd" for PWD, and the braces come off:
        // PWD={a;b\c} gives a;b\c. A search that stopped at the first semicolon would give {a.
        QCOMPARE(settings::ConnectionStringValue(read, {QStringLiteral("pwd")}),
                 read.contains(QLatin1String("PWD={")) ? QStringLiteral("a;b\\c")
                                                       : QStringLiteral("x,y"));
    }

    // A string naming no server is refused before anything connects; the message, long as
    // it is, shows whole and never shows the string.
    void connectionStringWithoutServerIsRefused()
    {
        // DRIVER and UID are there, but neither SERVER nor DSN, so the string does not say where
        // to connect.
        writeIni(demoSecurity(),
                 "[Database]\nBackend=odbc\nConnectionString=DRIVER={FreeTDS};UID=cashier;"
                 "PWD=secret\n");
        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        showMain(user, [&](QWidget *dialog) {
            const QString shown = signIn(dialog, QStringLiteral("0001"), QStringLiteral("cashier"));
            QVERIFY2(shown.contains(QStringLiteral("SERVER=")), qPrintable(shown));
            QVERIFY(!shown.contains(QStringLiteral("secret")));
            auto *label = dialog->findChild<QLabel *>(QStringLiteral("lblMessage"));
            QVERIFY(label->wordWrap());
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a lower label would cut off its last lines. The next check keeps the label inside
            // the dialog.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            QVERIFY(dialog->rect().contains(label->geometry()));
            Press(dialog, QStringLiteral("cmdCancel"));
        });
        QVERIFY(!user.Connected());
    }

    void otherKeyDoesNotMatchTheStoredPasswords()
    {
        // The stored texts were scrambled with the demo key: another key refuses them.
        writeIni("[Security]\nPasswordKey=QWERTYUIOPASD\nPasswordStart=90\n");
        clsCurrentUser user;
        user.SetPasswordDeptCode(QStringLiteral("47"));
        // The start value is still 90, so the key alone makes the difference: "cashier" now begins
        // 5AEC, as 189 XOR 81 ("Q") = 236, where the stored text begins 5AEF.
        showMain(user, [&](QWidget *dialog) {
            QVERIFY(signIn(dialog, QStringLiteral("0001"), QStringLiteral("cashier"))
                            .contains(QStringLiteral("not valid")));
            Press(dialog, QStringLiteral("cmdCancel"));
        });
        QVERIFY(!user.Connected());
    }
};

// The dialog is made of widgets, which need the QApplication this macro creates; the GUI-less
// macro creates only a QCoreApplication.
QTEST_MAIN(tst_login)
#include "tst_login.moc"
