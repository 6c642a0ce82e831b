// The receipt-information dialog: the back-date window, the OSCA/PWD ID rule, the
// patient's address and the age check.
#include "DialogTest.h"
#include "lookups/frmReceiptsInfo.h"
#include "platform/db/ServerClock.h"
#include "shell/RuntimeState.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::Type;
using ui::testing::UiScript;

namespace {

const QString AppTitle = QStringLiteral("Cashier System");
const QString BackDateRefusal
        = QStringLiteral("Back Date Feature can only be used August 2018 up to December 2021");
const QString IdRefusal = QStringLiteral("Please enter OSCA/PWD ID.");

} // namespace

// Each test function runs against its own signed-in database from init() and usually builds a
// dialog, shows it with dialogtest::Show and acts on it in the lambda, by the names of its
// controls. Results are read from the dialog's public fields once Show has returned, so a test
// that meets a refusal has to close the dialog itself.
class tst_receiptsinfo : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

private slots:
    // QtTest calls this before each data row too, not just once for each function. The rows of
    // address() and seniorAge() depend on that, as they insert the same HospNum again.
    void init()
    {
        m_db = dialogtest::OpenSignedIn(QStringLiteral("0001"));
        // The client's name decides whether a CF discount needs an ID; oscaPwdId() puts its own
        // value over this one.
        State().ClientName = QStringLiteral("DEMO");
    }

    // Runs after a failed test as well, so neither the session nor the clock carries over into the
    // next row.
    void cleanup()
    {
        ResetState();
        // Replaces the fixed date that seniorAge() pins, which would otherwise outlive the test
        // because the pin is static.
        db::ServerClock::Pin(QDateTime());
        m_db.reset();
    }

    // Both edges are tested from both sides: 2018-08-01 and 2021-12-31 are still accepted, while
    // one day earlier or later is refused.
    void backDateWindow_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the day before the window") << QDate(2018, 7, 31) << false;
        QTest::newRow("the first day") << QDate(2018, 8, 1) << true;
        QTest::newRow("the last day") << QDate(2021, 12, 31) << true;
        QTest::newRow("the day after") << QDate(2022, 1, 1) << false;
    }

    // The date comes from the date picker alone and the time from the time picker alone.
    void backDateWindow()
    {
        QFETCH(QDate, date);
        QFETCH(bool, accepted);
        frmReceiptsInfo dialog;
        dialog.RefNum = QStringLiteral("OR001001A");
        UiScript script;
        const int result = dialogtest::Show(dialog, script, [&](QWidget *d) {
            // The 09:15 given to the date picker is a decoy. If the dialog took the time from
            // here, BackDateTime would end in 09:15:00 instead of 13:45:10.
            Control<QDateEdit>(d, QStringLiteral("DTPDate"))
                    ->setDateTime(QDateTime(date, QTime(9, 15, 0)));
            Control<QTimeEdit>(d, QStringLiteral("DTPTIME"))->setTime(QTime(13, 45, 10));
            // The box must be announced before the press that raises it.
            if (!accepted)
                script.ExpectBox(BackDateRefusal, ui::OKOnly, AppTitle, ui::Answer::OK);
            Press(d, QStringLiteral("cmdAccept"));
            // A refusal leaves the dialog open with Accept still false, so the test cancels it to
            // let Show return.
            if (!accepted) {
                QVERIFY(d->isVisible());
                QVERIFY(!dialog.Accept);
                Press(d, QStringLiteral("cmdCancel"));
            }
        });
        QVERIFY(script.Done());
        QCOMPARE(result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog.Accept, accepted);
        // For the first day this expects "2018-08-01 13:45:10". A refused date leaves the field
        // empty, since the dialog is new and Cancel fills in nothing.
        QCOMPARE(dialog.BackDateTime,
                 accepted
                         ? date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 13:45:10")
                         : QString());
    }

    // By keyboard: Enter leaves the date and the time as a whole (not section by section),
    // then each box, and Enter on Accept accepts.
    void enterMovesThroughTheDialog()
    {
        frmReceiptsInfo dialog;
        dialog.RefNum = QStringLiteral("OR001001A");
        UiScript script;
        dialogtest::ShowAll(dialog, script, [](QWidget *d) {
            QCOMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("DTPDate")));
            // Each name is the control that must hold the focus after Enter in the one before it,
            // starting from DTPDate.
            const QStringList path = {"DTPTIME", "txtTIN", "txtBusiness", "txtPWDID", "cmdAccept"};
            for (const QString &next : path) {
                // The key goes to whichever widget has the focus, not to a named one, so a wrong
                // stop shows up at the very step where it happens.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // QTRY_COMPARE keeps the event loop turning, as the focus may move only after the
                // key event has been handled.
                QTRY_COMPARE(QApplication::focusWidget(), Control(d, next));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QVERIFY(dialog.Accept);
        // Passing through the pickers with Enter does not count as choosing a back date.
        QCOMPARE(dialog.BackDateTime, QString());
    }

    // Each showing starts on the design values; Cancel leaves the last results alone.
    void acceptAtOnceAndEveryShowingStartsEmpty()
    {
        // One dialog object serves both showings, since the test is about what the second one
        // keeps from the first.
        frmReceiptsInfo dialog;
        dialog.RefNum = QStringLiteral("OR001001A");
        UiScript script;
        dialogtest::Show(dialog, script, [](QWidget *d) {
            QCOMPARE(Control<QLabel>(d, QStringLiteral("lblRefNum"))->text(),
                     QStringLiteral("OR001001A"));
            // This date lies inside the accepted window, so the empty BackDateTime further down
            // comes from the pickers being untouched, not from a refusal.
            QCOMPARE(Control<QDateEdit>(d, QStringLiteral("DTPDate"))->date(), QDate(2018, 9, 17));
            QCOMPARE(Control<QTimeEdit>(d, QStringLiteral("DTPTIME"))->time(), QTime(0, 0, 0));
            // Enter in a box moves on, as Tab.
            Type(d, QStringLiteral("txtTIN"), QStringLiteral("123-456"));
            QTest::keyClick(Control(d, QStringLiteral("txtTIN")), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), Control(d, QStringLiteral("txtBusiness")));
            Press(d, QStringLiteral("cmdAccept"));
        });
        QVERIFY(dialog.Accept);
        // Left on the initial values: no back date, the server's time holds.
        QCOMPARE(dialog.BackDateTime, QString());
        QCOMPARE(dialog.TIN, QStringLiteral("123-456"));

        // A new number before the second showing proves that the label is filled at each showing,
        // not just at the first.
        dialog.RefNum = QStringLiteral("OR001002A");
        dialogtest::Show(dialog, script, [](QWidget *d) {
            QCOMPARE(Control<QLabel>(d, QStringLiteral("lblRefNum"))->text(),
                     QStringLiteral("OR001002A"));
            // The box starts empty even though dialog.TIN still holds "123-456" from the first
            // showing.
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtTIN"))->text(), QString());
            QCOMPARE(Control<QDateEdit>(d, QStringLiteral("DTPDate"))->date(), QDate(2018, 9, 17));
            // Typing a third value tells the outcomes apart: "999" would mean that Cancel stored
            // the text, an empty TIN that it cleared the result.
            Type(d, QStringLiteral("txtTIN"), QStringLiteral("999"));
            Press(d, QStringLiteral("cmdCancel"));
        });
        QVERIFY(script.Done());
        // Accept is the exception among the results: the first showing left it true, and the
        // cancelled one must turn it false.
        QVERIFY(!dialog.Accept);
        QCOMPARE(dialog.TIN, QStringLiteral("123-456"));
        QCOMPARE(dialog.BackDateTime, QString());
    }

    // Type 20 needs an ID at either client, CF needs one at DEMO but not at FEXO, and type 10 goes
    // through without one.
    void oscaPwdId_data()
    {
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("20 without an ID") << "20"
                                          << "DEMO"
                                          << "" << false;
        QTest::newRow("20 without an ID at FEXO") << "20"
                                                  << "FEXO"
                                                  << "" << false;
        QTest::newRow("CF without an ID") << "CF"
                                          << "DEMO"
                                          << "" << false;
        QTest::newRow("CF without an ID at FEXO") << "CF"
                                                  << "FEXO"
                                                  << "" << true;
        QTest::newRow("20 with an ID") << "20"
                                       << "DEMO"
                                       << "SC-0042" << true;
        QTest::newRow("CF with an ID") << "CF"
                                       << "DEMO"
                                       << "PWD-7" << true;
        QTest::newRow("another type without an ID") << "10"
                                                    << "DEMO"
                                                    << "" << true;
    }

    void oscaPwdId()
    {
        QFETCH(QString, discountType);
        QFETCH(QString, client);
        QFETCH(QString, id);
        QFETCH(bool, accepted);
        // Replaces the DEMO set by init() before the dialog is built; cleanup() resets it.
        State().ClientName = client;
        frmReceiptsInfo dialog;
        dialog.DiscountType = discountType;
        UiScript script;
        dialogtest::Show(dialog, script, [&](QWidget *d) {
            Type(d, QStringLiteral("txtTIN"), QStringLiteral("TIN-1"));
            Type(d, QStringLiteral("txtBusiness"), QStringLiteral("Retail"));
            if (!id.isEmpty())
                Type(d, QStringLiteral("txtPWDID"), id);
            // This refusal carries the exclamation icon, unlike the one for the back date, which
            // has only the OK button.
            if (!accepted)
                script.ExpectBox(IdRefusal, ui::OKOnly | ui::Exclamation, AppTitle, ui::Answer::OK);
            Press(d, QStringLiteral("cmdAccept"));
            if (!accepted) {
                QVERIFY(d->isVisible());
                Press(d, QStringLiteral("cmdCancel"));
            }
        });
        QVERIFY(script.Done());
        QCOMPARE(dialog.Accept, accepted);
        // A refused row ends in Cancel, so only accepted rows have results to compare.
        if (accepted) {
            QCOMPARE(dialog.PWDID, id);
            QCOMPARE(dialog.TIN, QStringLiteral("TIN-1"));
            QCOMPARE(dialog.Business, QStringLiteral("Retail"));
            QCOMPARE(dialog.BackDateTime, QString());
        }
    }

    // The expected text is street, town and province joined by ", ". Without a town the whole
    // address is empty, although patient 100002 has both a street and a province.
    void address_data()
    {
        QTest::addColumn<QString>("hospnum");
        QTest::addColumn<QString>("address");
        QTest::newRow("street, town and province") << "100001"
                                                   << "12 Acacia Street, Riverside City, Laguna";
        QTest::newRow("no town") << "100002"
                                 << "";
        QTest::newRow("no patient") << "999999"
                                    << "";
    }

    void address()
    {
        QFETCH(QString, hospnum);
        QFETCH(QString, address);
        // ZIP code 4100 has a row with a NULL town, so "no town" tests a missing value, not a
        // missing address row.
        m_db->Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbcoAddress (ZipCode, Town, Province) VALUES "
                "('4026', 'Riverside City', 'Laguna'), ('4100', NULL, 'Cavite')"));
        m_db->Exec(QStringLiteral(
                "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, HouseStreet, ZipCode) "
                "VALUES ('100001', 'SANTIAGO', '12 Acacia Street', '4026'), "
                "('100002', 'VILLANUEVA', '45 Narra Avenue', '4100')"));
        frmReceiptsInfo dialog;
        dialog.Hospnum = hospnum;
        // A leftover value shows that Accept overwrites the field even when nothing is found;
        // otherwise the two empty rows would still read "left from before".
        dialog.Address = QStringLiteral("left from before");
        UiScript script;
        dialogtest::Show(dialog, script, [](QWidget *d) { Press(d, QStringLiteral("cmdAccept")); });
        QVERIFY(dialog.Accept);
        QCOMPARE(dialog.Address, address);
    }

    // An address that cannot be read is shown as the database's error; the receipt goes on
    // without one.
    void addressQueryFails()
    {
        // Without the table the lookup fails outright, which differs from the "no patient" row of
        // address(), where it merely finds nothing.
        dialogtest::Native(*m_db, QStringLiteral("DROP TABLE build_file.tbcoAddress"));
        frmReceiptsInfo dialog;
        dialog.Hospnum = QStringLiteral("100001");
        UiScript script;
        // The error is announced once the dialog is up and just before the press, because the
        // address is read on Accept.
        dialogtest::Show(dialog, script, [&script](QWidget *d) {
            dialogtest::ExpectDatabaseError(script,
                                            QStringLiteral("The patient's address could not be "
                                                           "read; the receipt goes without it."));
            Press(d, QStringLiteral("cmdAccept"));
        });
        QVERIFY(script.Done());
        QVERIFY(dialog.Accept);
        QCOMPARE(dialog.Address, QString());
    }

    // Measured against the pinned 2026-03-05: 1966-03-05 gives exactly 60 and counts, while
    // 1966-03-06 is still 59. An empty text stores a NULL birth date, and "-" stores no patient at
    // all.
    void seniorAge_data()
    {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<bool>("senior");
        QTest::newRow("60 today") << "1966-03-05" << true;
        QTest::newRow("60 tomorrow") << "1966-03-06" << false;
        QTest::newRow("older") << "1940-12-31" << true;
        QTest::newRow("no birth date") << "" << false;
        QTest::newRow("no patient") << "-" << false;
    }

    void seniorAge()
    {
        QFETCH(QString, birthDate);
        QFETCH(bool, senior);
        // The age is reckoned from the server's date. Unpinned, the "60 tomorrow" row would hold
        // only until the real calendar passed it.
        db::ServerClock::Pin(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
        if (birthDate != QLatin1String("-"))
            m_db->Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, BirthDate) "
                                      "VALUES ('100001', ?)"),
                       {birthDate.isEmpty() ? QVariant() : QVariant(birthDate)});
        // A static call, so this rule is tested without showing a dialog.
        QCOMPARE(frmReceiptsInfo::IsSeniorAge(QStringLiteral("100001")), senior);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_receiptsinfo)
#include "tst_receiptsinfo.moc"
