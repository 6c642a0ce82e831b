// The cashier's clearance slip on a demo database: the clearance time, the log remarks,
// the in-patient pick, the question, the discharge list on its own connection and the
// slip's six values in the modal viewer, with the server's clock pinned.
#include "app/Screens.h"
#include "app/modClearanceSlip.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ServerClock.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/Report.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/testing/UiScript.h"
#include "server/Server.h"
#include "server/procs/receipts.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {

const QString Question = QStringLiteral("Printing clearance slip will set the clearance date for "
                                        "this patient.");
const QString Title = QStringLiteral("Clerance verification");

// What the modal viewer showed: its caption and the report's values, read while it is up.
struct Shown
{
    // Filled inside the viewer's callback, because the flow clears the current report by the time
    // the click returns.
    QString caption;
    QString reportName;
    QStringList params;
    // The login record's remarks while the slip is on screen, one entry per remark. Reading them
    // only after the flow ended could not show whether logging came before or after the slip.
    QStringList remarksMeanwhile;
    // Stays -1 if the viewer callback never reached its count, which keeps that case apart from a
    // real count of 0.
    int listedMeanwhile = -1;
    QStringList printed; // the texts of the rendered slip
    int pages = 0;
};

} // namespace

// Each test queues its answers in a UiScript first and then starts the flow, since the flow's
// modal dialogs hold up the test function until the script deals with them. What the callbacks see
// goes into locals, which are compared once the flow has returned.
class tst_clearanceslip : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the sign-in and the cashier search, and used by the tests to read back what the
    // flow wrote.
    std::shared_ptr<db::Connection> m_connection;
    std::unique_ptr<QMainWindow> m_main; // stands in for the main window that owns the boxes

    // Reads the login record of employee 0001 that has no log-out date. An empty result means
    // either no open record or one without remarks. The flow ends each remark with a semicolon, so
    // two remarks read as "first;second;".
    QString remarks()
    {
        db::Recordset rs = m_connection->OpenRecordset(QStringLiteral(
                "SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE EmployeeID = '0001' "
                "AND LogOutDate IS NULL"));
        return rs.Eof() ? QString() : rs.Text(QStringLiteral("Remarks"));
    }

    // An aggregate without grouping yields one row even for an empty table, so no end-of-set check
    // is needed before reading n.
    int listed()
    {
        db::Recordset rs = m_connection->OpenRecordset(
                QStringLiteral("SELECT count(*) AS n FROM BILLING..tbCashDischargeList"));
        return rs.Fields(QStringLiteral("n")).AsInt();
    }

    // Picks the in-patient with this ID number from the list, noting the log remarks the
    // list is opened with.
    void expectPick(UiScript &script, const QString &idNumber, QString *remarksAtPick)
    {
        // The callback runs after this helper has returned, so its arguments are captured by copy.
        // The pointer is copied too, so the string it points to must live until the flow is over.
        script.ExpectDialog(QStringLiteral("frmPickList"), [=, this](QWidget *dialog) {
            if (remarksAtPick)
                *remarksAtPick = remarks();
            auto *box = dialog->findChild<QLineEdit *>();
            // On failure this leaves only the callback; the test function itself carries on.
            QVERIFY(box);
            box->setFocus();
            // Selecting everything makes the typed ID number replace any text already in the box
            // instead of being added to it.
            box->selectAll();
            QTest::keyClicks(box, idNumber);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    // Captures the caller's Shown by reference and fills it later, so that object has to outlive
    // the run of the script.
    void expectViewer(UiScript &script, Shown &shown)
    {
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&, this](QWidget *w) {
            shown.caption = w->windowTitle();
            const auto &report = State().CurrentReport;
            QVERIFY(report);
            shown.reportName = report->Name();
            // The values are kept in the report's own field order, because expectedParams is
            // compared position by position.
            for (const report::ParameterField *field : report->ParameterFields())
                shown.params << field->Value().toString();
            const report::Document doc = report->Render();
            shown.pages = int(doc.pages.size());
            for (const report::Page &page : doc.pages) {
                for (const report::PlacedBand &placed : page.bands) {
                    for (const report::DrawItem &item : placed.band->items) {
                        // Only text items with content are kept; other drawing objects and blank
                        // texts would add nothing to look up.
                        if (item.kind == report::ObjectKind::Text && !item.text.isEmpty())
                            shown.printed << item.text;
                    }
                }
            }
            // The last remark also ends in a semicolon, so a plain split would add an empty entry:
            // "A;B;" has to give two parts, not three.
            shown.remarksMeanwhile = remarks().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            shown.listedMeanwhile = listed();
            // Ends the modal viewer so that the flow can return to the test.
            w->close();
        });
    }

    // The three arguments vary by patient; the rest follows from init: the signed-in cashier, the
    // hospital address, and 00:30:00 as one hour after the pinned 23:30. Changing any of those in
    // init means changing it here.
    QStringList expectedParams(const QString &id, const QString &name, const QString &room)
    {
        return {id,
                name,
                room,
                QStringLiteral("Maria S. Reyes"),
                QStringLiteral("1200 Harbor Road, Riverside City"),
                QStringLiteral("00:30:00")};
    }

private slots:
    // Runs once, ahead of the first init, since the procedures and screens registered here are
    // needed by every test.
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    void init()
    {
        // Clears the shared state before it is filled below, so nothing carries over from an
        // earlier test.
        ResetState();
        m_dir = std::make_unique<QTemporaryDir>();
        m_connection = std::make_shared<db::Connection>();
        // The database lives in this test's own new directory, which is why the tests can expect
        // exact counts of 0 or 1 in the discharge list.
        m_connection->Open(
                QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir->path()));
        SignInOn(m_connection, QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        // The sign-in's open login record, which the remarks extend.
        m_connection->Execute(QStringLiteral(
                "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, SystemName, LoginDate, "
                "Remarks) VALUES ('0001', 'CASHIER', '2026-12-21 06:00:00', '')"));
        RuntimeState &st = State();
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("1200 Harbor Road, Riverside City");
        st.ClientName = QStringLiteral("DEMO");
        st.DirectPrint = true; // the slip is shown first whatever this says
        st.ReportPath = QFINDTESTDATA("../../app/Reports_DEMO");
        // QFINDTESTDATA gives an empty string when the folder is not found; stopping here is
        // clearer than a later failure to load the report.
        QVERIFY(!st.ReportPath.isEmpty());
        st.CashierSearch = std::make_shared<clsCashierSearch>();
        st.CashierSearch->SetInitConnection(m_connection);
        // Half past eleven at night puts the clearance time past midnight, so the saved moment
        // (11:30 PM on the 21st) and the printed time (00:30:00) cannot be mistaken for each
        // other.
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 21), QTime(23, 30)));

        m_main = std::make_unique<QMainWindow>();
        m_main->setObjectName(QStringLiteral("frmMainCashier"));
        m_main->resize(1000, 700);
        m_main->show();
        m_main->activateWindow();
        // Keyboard focus only takes effect in an active window, and the pick list is driven by
        // typed keys.
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    void cleanup()
    {
        // The pin is static and would otherwise outlast this test.
        db::ServerClock::Reset();
        // A test may have stood in for a procedure.
        server::RegisterReceiptProcedures(db::ProcedureRegistry::Instance());
        // Teardown goes from users to resources: the window, then the state with its search object
        // that was given the connection, then the test's own connection, and last the directory
        // holding the database files.
        m_main.reset();
        ResetState();
        m_connection.reset();
        m_dir.reset();
    }

    void clearanceTimeIsAnHourAhead_data()
    {
        QTest::addColumn<QTime>("server");
        QTest::addColumn<QString>("time");
        // The result is a bare 24-hour time: 23:30 gives 00:30:00 with no sign of the next day,
        // seconds are kept (08:05:09 gives 09:05:09), and noon gives 13:00:00, which a 12-hour
        // format would not.
        QTest::newRow("past 23:00 wraps") << QTime(23, 30) << "00:30:00";
        QTest::newRow("morning") << QTime(8, 5, 9) << "09:05:09";
        QTest::newRow("noon") << QTime(12, 0) << "13:00:00";
        QTest::newRow("last second") << QTime(23, 59, 59) << "00:59:59";
    }

    void clearanceTimeIsAnHourAhead()
    {
        QFETCH(QTime, server);
        // Replaces the pin set by init. On 31 December the late rows cross into a new year as well
        // as a new day.
        db::ServerClock::Pin(QDateTime(QDate(2026, 12, 31), server));
        QTEST(modClearanceSlip::GetClearanceTime().toString(), "time");
    }

    void yesRecordsTheClearanceThenShowsTheSlip()
    {
        QString remarksAtPick;
        Shown shown;
        UiScript script;
        // The expectations are queued in the order the flow raises them: list, question, viewer.
        expectPick(script, QStringLiteral("1001"), &remarksAtPick);
        script.ExpectBox(Question, ui::YesNo, Title, ui::Answer::Yes);
        expectViewer(script, shown);

        db::ProcedureRegistry::Instance().StartRecording();
        QVERIFY(ScreenRegistry::Instance().Contains(QStringLiteral("modClearanceSlip")));
        // Goes through the screen registry, so the registered entry is covered too; the other flow
        // tests call the click handler directly.
        ScreenRegistry::Instance().ShowModal(QStringLiteral("modClearanceSlip"), m_main.get());
        QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        // The first remark is on file before the question is asked.
        QCOMPARE(remarksAtPick, QStringLiteral("User Click Clearance Slip;"));
        // Other procedures may be recorded along the way, so only discharge list calls are kept
        // for the count.
        calls.removeIf([](const db::RecordedCall &c) {
            return !c.Name.contains(QLatin1String("DischargeList"));
        });
        // Must come before the calls to first(), which is not valid on an empty list.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().Name, QStringLiteral("BILLING..spCash_SaveCashierDischargeList"));
        QStringList values;
        for (const db::ProcValue &v : calls.first().Values)
            values << v.Text;
        // The patient's ID number comes first and the signed-in cashier's ID last.
        QCOMPARE(values, (QStringList {"1001", "0", "0001"}));

        // Committed and logged before the slip came up.
        QCOMPARE(shown.listedMeanwhile, 1);
        QCOMPARE(shown.remarksMeanwhile,
                 (QStringList {"User Click Clearance Slip", "User Print Clearance Slip. # 1001"}));
        db::Recordset rs = m_connection->OpenRecordset(
                QStringLiteral("SELECT IDNum, ListType, EmployeeID, ClearanceDate FROM "
                               "BILLING..tbCashDischargeList"));
        QCOMPARE(rs.Text(QStringLiteral("IDNum")), QStringLiteral("1001"));
        QCOMPARE(rs.Text(QStringLiteral("EmployeeID")), QStringLiteral("0001"));
        // The row holds the pinned server time itself, not the time an hour later that the slip
        // prints.
        QCOMPARE(rs.Text(QStringLiteral("ClearanceDate")),
                 QStringLiteral("12/21/2026 11:30:00 PM"));

        QCOMPARE(shown.caption, QStringLiteral("Cashier's Clearance Slip"));
        QCOMPARE(shown.reportName, QStringLiteral("CashierClearanceSlip"));
        QCOMPARE(shown.params, expectedParams("1001", "SANTIAGO, ANTONIO", "301-A"));
        QCOMPARE(shown.pages, 1);
        // Checks the rendered page as well as the parameters: a value could be set on the report
        // and still not be placed on the slip.
        for (const QString &text : expectedParams("1001", "SANTIAGO, ANTONIO", "301-A")
                     + QStringList {"Riverside General Hospital", "CASHIER'S CLEARANCE SLIP"})
            QVERIFY2(shown.printed.contains(text), qPrintable(text));
        QCOMPARE(remarks(),
                 QStringLiteral("User Click Clearance Slip;User Print Clearance Slip. # 1001;"));
        // The report is let go once the viewer has closed.
        QVERIFY(!State().CurrentReport);
    }

    // Answering No skips the save and the second remark, but the slip still comes up with the same
    // clearance time.
    void noShowsTheSlipWithoutRecording()
    {
        QString remarksAtPick;
        Shown shown;
        UiScript script;
        expectPick(script, QStringLiteral("1003"), &remarksAtPick);
        script.ExpectBox(Question, ui::YesNo, Title, ui::Answer::No);
        expectViewer(script, shown);
        db::ProcedureRegistry::Instance().StartRecording();
        modClearanceSlip::mnuClearanceSlip_Click(m_main.get());
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());

        QCOMPARE(remarksAtPick, QStringLiteral("User Click Clearance Slip;"));
        for (const db::RecordedCall &c : calls)
            QVERIFY2(!c.Name.contains(QLatin1String("DischargeList")), qPrintable(c.Name));
        QCOMPARE(listed(), 0);
        QCOMPARE(shown.params, expectedParams("1003", "NAVARRO, PAOLO", "PED-2"));
        QCOMPARE(remarks(), QStringLiteral("User Click Clearance Slip;"));
    }

    // Escape leaves the list without a choice, and the flow ends at the message: no question and
    // no viewer are scripted. The click remark remains because it is written before the list
    // opens.
    void nothingPickedStopsWithAMessage()
    {
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmPickList"),
                            [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        script.ExpectBox(QStringLiteral("There are no in-patients found."),
                         ui::OKOnly | ui::Information, QStringLiteral("Information"),
                         ui::Answer::OK);
        modClearanceSlip::mnuClearanceSlip_Click(m_main.get());
        QVERIFY(script.Done());
        QCOMPARE(remarks(), QStringLiteral("User Click Clearance Slip;"));
        QCOMPARE(listed(), 0);
        QVERIFY(!State().CurrentReport);
    }

    // The list's procedure writes and then fails: its write is rolled back, the error is
    // shown, and the clearance is neither logged nor printed.
    void failedDischargeListRollsBack()
    {
        // Takes the place of the real procedure under the same name until cleanup registers the
        // receipt procedures again.
        db::ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spCash_SaveCashierDischargeList"), 3,
                [](db::ProcedureContext &ctx) {
                    // The row is written before the error on purpose: without it the list would be
                    // empty even if nothing had been rolled back.
                    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashDischargeList (IDNum, "
                                            "ListType, ClearanceDate) VALUES (?, '0', getdate())"),
                             {ctx.Text(0)});
                    // This text comes back in the message box behind the "Error 50000 (Embedded):
                    // " prefix.
                    ctx.Raise(QStringLiteral("The discharge list is closed."));
                });
        UiScript script;
        expectPick(script, QStringLiteral("1001"), nullptr);
        script.ExpectBox(Question, ui::YesNo, Title, ui::Answer::Yes);
        script.ExpectBox(QStringLiteral("Error 50000 (Embedded): The discharge list is closed."),
                         ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        modClearanceSlip::mnuClearanceSlip_Click(m_main.get());
        QVERIFY(script.Done());
        QCOMPARE(listed(), 0);
        QCOMPARE(remarks(), QStringLiteral("User Click Clearance Slip;"));
        QVERIFY(!State().CurrentReport);
        // Nothing was left open: the common connection writes at once.
        m_connection->Execute(
                QStringLiteral("INSERT INTO BILLING..tbCashDischargeList (IDNum, "
                               "ListType, ClearanceDate) VALUES ('X', '9', getdate())"));
        // Counts just the row inserted above; had the failed call's row for 1001 survived, there
        // would be two.
        QCOMPARE(listed(), 1);
    }

    void slipValues_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("name");
        QTest::newRow("both") << "CRUZ"
                              << "ANA"
                              << "CRUZ, ANA";
        // The comma and space stay even when nothing follows them, so the expected name is "CRUZ,
        // " with its trailing space.
        QTest::newRow("no first name") << "CRUZ"
                                       << ""
                                       << "CRUZ, ";
    }

    // Builds the values straight from a search record, with no dialogs. The time is passed in,
    // while the cashier and address come from the state set by init.
    void slipValues()
    {
        QFETCH(QString, last);
        QFETCH(QString, first);
        SearchRecord r;
        r.Set(QStringLiteral("IDNumber"), QStringLiteral("2001"));
        r.Set(QStringLiteral("LastName"), last);
        // For the empty case the field is left unset rather than set to an empty string, so the
        // test covers a record that lacks it.
        if (!first.isEmpty())
            r.Set(QStringLiteral("FirstName"), first);
        r.Set(QStringLiteral("RoomID"), QStringLiteral("ICU-1"));
        QStringList values;
        for (const QVariant &v : modClearanceSlip::SlipParameters(r, QStringLiteral("00:30:00")))
            values << v.toString();
        QFETCH(QString, name);
        QCOMPARE(values, expectedParams("2001", name, "ICU-1"));
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_clearanceslip)
#include "tst_clearanceslip.moc"
