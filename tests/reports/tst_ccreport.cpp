// The credit-card report from the Reports menu on the demo card payments of 04/06/2027:
// the procedure's and the report's values, the export offer, and each connection's rows.
#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/XlsCells.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Drives the credit card report from the main window's menu and checks the values passed to the
// procedure, the report's parameters, its printed text and the exported workbook. A test scripts
// the expected windows first and then triggers the menu item, because they are answered while
// trigger() is still running. fill enters a case's criteria and run scripts the usual sequence of
// windows. One database is shared by the tests, while init renews the session state and the home
// folder before each case.
const QString Question = QStringLiteral("Do you want to export the file?");
// init puts this into the session state, and the report must receive it unchanged, whereas the
// hospital name is expected in capitals.
const QString Address = QStringLiteral("1200 Harbor Road, Riverside City");

QStringList givenValues(const report::Report &rpt)
{
    QStringList out;
    for (const report::ParameterField *field : rpt.ParameterFields())
        out << (field->HasCurrentValue() ? field->Value().toString() : QStringLiteral("<none>"));
    return out;
}

// What a case enters in the window. The defaults describe a report on a single day, by collection
// date and for all cards, so a row sets only what differs.
struct Criteria
{
    QString start = QStringLiteral("04/06/2027");
    QString end = QStringLiteral("04/06/2027");
    // False leaves the window's initial choice, collection date, which reaches the procedure as 1;
    // true selects the other option and is passed as 0.
    bool transactionDate = false;
    QString card; // typed, then Enter when `enter`
    bool enter = true;
};

// Enters the criteria without pressing a button, so the caller decides how the window is left. The
// dates must be written as MM/dd/yyyy, or fromString() gives an invalid date.
void fill(QWidget *d, const Criteria &c)
{
    Control<QDateEdit>(d, QStringLiteral("dtpReportDate(0)"))
            ->setDate(QDate::fromString(c.start, QStringLiteral("MM/dd/yyyy")));
    Control<QDateEdit>(d, QStringLiteral("dtpReportDate(1)"))
            ->setDate(QDate::fromString(c.end, QStringLiteral("MM/dd/yyyy")));
    if (c.transactionDate)
        Control<QRadioButton>(d, QStringLiteral("Option1"))->setChecked(true);
    if (!c.card.isEmpty()) {
        auto *id = Control<QLineEdit>(d, QStringLiteral("txtCardID"));
        id->setFocus();
        id->setText(c.card);
        // Enter starts the card search, which replaces part of a name by the card found. Without
        // it the text stays as typed and is passed on as the code.
        if (c.enter)
            QTest::keyClick(id, Qt::Key_Return);
    }
}

} // namespace

// Lets Criteria be held in a QVariant, as a test data column requires. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Criteria)

class tst_ccreport : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Assigning a new folder in init deletes the previous one, together with any workbook a case
    // exported into it.
    std::unique_ptr<QTemporaryDir> m_home;
    // HOME as it was before the tests, put back by cleanup after each case.
    QByteArray m_previousHome;

    // The place where an export is expected. The folder need not exist, so a test that expects no
    // file allows for both a missing and an empty one.
    QString documents() const { return m_home->filePath(QStringLiteral("Documents")); }

    // The menu item with the window driven by `drive`, the export question answered.
    void run(frmMainCashier &w, const std::function<void(QWidget *)> &drive, ui::Answer answer,
             UiScript &script, bool pickList = false)
    {
        // The expectations follow the order in which the windows appear: criteria, card search if
        // there is one, then the export question.
        script.ExpectDialog(QStringLiteral("frmCCReport"), drive);
        // The card names beginning with the typed text: the only one is taken.
        if (pickList)
            script.ExpectDialog(QStringLiteral("frmSearch"),
                                [](QWidget *d) { Press(d, QStringLiteral("cmdSelect")); });
        script.ExpectBox(Question, ui::YesNo | ui::Information, settings::ApplicationTitle(),
                         answer);
        QAction *item = w.MenuItem(QStringLiteral("mnuCreditCardReport"));
        // A failed QVERIFY returns from run() only, not from the test, so callers still have to
        // check script.Done().
        QVERIFY(item);
        item->trigger();
    }

private slots:
    void initTestCase()
    {
        RegisterScreens();
        // Opened once and not for each case, so the tests share the demo payments from which the
        // expected receipts and totals come.
        db.Open(true);
        m_previousHome = qgetenv("HOME");
    }
    void init()
    {
        db.SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        // Month first: this is 6 April, the day opens() expects in both date boxes.
        st.ServerDate = QStringLiteral("4/6/2027 9:00:00 AM");
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = Address;
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
        m_home = std::make_unique<QTemporaryDir>();
        // On a Linux desktop the Documents folder is worked out from HOME and from a settings file
        // under XDG_CONFIG_HOME. Pointing both into the temporary folder keeps exports out of the
        // user's own documents and makes documents() the right place to look.
        qputenv("HOME", m_home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral(".config")).toUtf8());
    }
    void cleanup()
    {
        // Without this a case could mistake the report of the one before for its own, and opens()
        // could not tell that Cancel made none.
        State().CurrentReport.reset();
        qputenv("HOME", m_previousHome);
        qunsetenv("XDG_CONFIG_HOME");
    }

    void opens()
    {
        frmMainCashier w;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmCCReport"), [](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Credit Card Report"));
            for (int i = 0; i < 2; ++i)
                QCOMPARE(Control<QDateEdit>(d, QStringLiteral("dtpReportDate(%1)").arg(i))->date(),
                         QDate(2027, 4, 6));
            QVERIFY(Control<QRadioButton>(d, QStringLiteral("optCollection"))->isChecked());
            QCOMPARE(Control<QLineEdit>(d, QStringLiteral("txtPrintDate"))->text(),
                     QStringLiteral("3/5/2027 8:00:00 AM"));
            // isVisibleTo() asks whether the box would show along with the window, so a hidden box
            // is told apart from one whose window is not on screen.
            QVERIFY(!Control<QWidget>(d, QStringLiteral("txtBatch"))->isVisibleTo(d));
            Press(d, QStringLiteral("cmdCancel"));
        });
        w.MenuItem(QStringLiteral("mnuCreditCardReport"))->trigger();
        QVERIFY(script.Done());
        // Cancel must end the matter: no export question is scripted here and no report may be
        // left behind.
        QVERIFY(!State().CurrentReport);
    }

    void daily_data()
    {
        QTest::addColumn<Criteria>("criteria");
        // The values passed to the procedure, joined by colons: first day, last day, 1 for
        // collection or 0 for transaction date, and the card's code.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("values");
        // The values both subreports must hold, joined by bars; they carry the card's name where
        // the procedure gets its code.
        QTest::addColumn<QString>("subValues");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");

        const QString upper = QStringLiteral("RIVERSIDE GENERAL HOSPITAL");
        // The card totals add up: 1,500.00 + 3,100.00 = 4,600.00. OR0000803A must be absent
        // because it belongs to another day, the one the second connection reports on below.
        QTest::newRow("all cards by collection date")
                << Criteria {} << "04/06/2027:04/06/2027:1:"
                << QStringList {"04/06/2027", upper, Address, "", "04/06/2027", "1", ""}
                << "04/06/2027|04/06/2027|1|"
                << QStringList {"OR0000821A",
                                "OR0000822A",
                                "OR0000823A",
                                "Total VISA 1,500.00",
                                "Total MASTERCARD 3,100.00",
                                "Grand Total 4,600.00",
                                "Summary per Card",
                                "Summary per Collector"}
                << QStringList {"OR0000803A"};
        Criteria byCard;
        byCard.transactionDate = true;
        byCard.card = QStringLiteral("MASTER");
        // The search turns the partial name into code 2 for the procedure and the full name for
        // the report. By transaction date this card comes to 2,200.00, against 3,100.00 by
        // collection date, and OR0000823A drops out.
        QTest::newRow("one card by transaction date")
                << byCard << "04/06/2027:04/06/2027:0:2"
                << QStringList {"04/06/2027", upper, Address, "", "04/06/2027", "0", "MASTERCARD"}
                << "04/06/2027|04/06/2027|0|MASTERCARD"
                << QStringList {"OR0000822A", "Grand Total 2,200.00"}
                << QStringList {"OR0000821A", "OR0000823A"};
        // Typed without Enter: the code goes to the procedure, the name stays empty.
        Criteria typed;
        typed.card = QStringLiteral("1");
        typed.enter = false;
        // The total equals the first card's 1,500.00 in the row for all cards, which shows that
        // the code alone restricts the report.
        QTest::newRow("code without Enter")
                << typed << "04/06/2027:04/06/2027:1:1"
                << QStringList {"04/06/2027", upper, Address, "", "04/06/2027", "1", ""}
                << "04/06/2027|04/06/2027|1|" << QStringList {"OR0000821A", "Grand Total 1,500.00"}
                << QStringList {"OR0000822A"};
    }
    void daily()
    {
        QFETCH(Criteria, criteria);
        QFETCH(QString, call);
        QFETCH(QStringList, values);
        QFETCH(QString, subValues);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);

        frmMainCashier w;
        UiScript script;
        // Started before the menu item is triggered, so that the call made on pressing cmdView is
        // among those recorded.
        db::ProcedureRegistry::Instance().StartRecording();
        // The search window is announced only if a card is typed and Enter pressed. Announcing it
        // in the other cases would leave the script waiting for a window that never comes.
        run(
                w,
                [&](QWidget *d) {
                    fill(d, criteria);
                    Press(d, QStringLiteral("cmdView"));
                },
                ui::Answer::No, script, criteria.enter && !criteria.card.isEmpty());
        const QStringList calls = RecordedCallValues();
        QVERIFY(script.Done());
        // Looks for the call among all those recorded, since other procedures may run while the
        // window is in use. On failure the whole list is printed.
        QVERIFY2(calls.contains(call), qPrintable(calls.join(QLatin1Char('\n'))));
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(QFileInfo(rpt->FileName()).fileName(),
                 QStringLiteral("ReportCreditCardTrans.rpt"));
        QCOMPARE(givenValues(*rpt), values);
        for (const char *sub : {"sum_creditcard", "sum_percollector"})
            QCOMPARE(givenValues(*rpt->FindSubreport(QLatin1String(sub))).join(QLatin1Char('|')),
                     subValues);
        // Answered No: the report still shows and nothing is written.
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(w.MdiArea()->subWindowList().first()->widget()->windowTitle(),
                 QStringLiteral("Credit Card Transactions"));
        QVERIFY(!QDir(documents()).exists() || QDir(documents()).isEmpty());

        // The skip comes after the checks on values and windows, so these still run without the
        // tool and only the printed text goes unchecked.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext is not installed");
        const QString text = testsupport::ReportPdfText(*rpt);
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n") + text));
        for (const QString &s : notShown)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void exportWritesWorkbook()
    {
        frmMainCashier w;
        UiScript script;
        // Viewing at once uses the window's initial criteria, which cover 6 April by collection
        // date for all cards.
        script.ExpectDialog(QStringLiteral("frmCCReport"),
                            [](QWidget *d) { Press(d, QStringLiteral("cmdView")); });
        script.ExpectBox(Question, ui::YesNo | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::Yes);
        // Only the beginning of the message can be compared, because the file name goes on with
        // digits that differ from run to run.
        script.ExpectBoxStartingWith(QStringLiteral("Report was successfully exported to ")
                                             + documents()
                                             + QStringLiteral("/ReportCreditCardTrans."),
                                     ui::OKOnly | ui::Information, ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuCreditCardReport"))->trigger();
        QVERIFY(script.Done());
        const QStringList files = QDir(documents()).entryList({"ReportCreditCardTrans.*.xls"});
        QCOMPARE(files.size(), 1);
        // The name carries four digits and then five pairs, all separated by dots, as in
        // ReportCreditCardTrans.2027.04.06.09.00.00.xls.
        QVERIFY(QRegularExpression(
                        QStringLiteral("^ReportCreditCardTrans\\.\\d{4}(\\.\\d\\d){5}\\.xls$"))
                        .match(files.first())
                        .hasMatch());
        QCOMPARE(script.Shown().last().Title, QStringLiteral("Information"));
        // Exporting does not replace the display: the report window opens after Yes just as it
        // does after No.
        QCOMPARE(w.MdiArea()->subWindowList().size(), 1);
        if (!testsupport::HaveXlrd())
            QSKIP("python3-xlrd is not installed");
        const QStringList cells = testsupport::XlsCells(QDir(documents()).filePath(files.first()));
        QVERIFY(cells.join(QLatin1Char('\n')).contains(QStringLiteral("OR0000822A")));
    }

    // Two programs on one data folder: each report reads only its own connection's run.
    void connectionsKeepTheirRows()
    {
        // The printed text is all this test compares, so without the tool there is nothing to run.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext is not installed");
        auto other = std::make_shared<db::Connection>();
        // Opens the same data folder a second time, so both connections work on the same tables.
        other->Open(QStringLiteral("Provider=Embedded;Data Source=%1").arg(db.dir.path()));
        // Runs the procedure for one day as both first and last, by collection date and with no
        // card, and leaves the resulting rows for a report to read.
        auto runOn = [](db::Connection &c, const QString &day) {
            c.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_ReportCreditCard_Daily"))
                              .Text(day)
                              .Text(day)
                              .Number(QStringLiteral("1"))
                              .Text(QString()));
        };
        runOn(*db.connection, QStringLiteral("04/06/2027"));
        runOn(*other, QStringLiteral("03/04/2027"));
        // A second run on the first connection replaces only its own rows.
        runOn(*db.connection, QStringLiteral("04/06/2027"));
        // Reports read through the connection in the session state, so it is exchanged for the one
        // under test and put back before returning; otherwise later steps would go on using the
        // wrong one.
        auto textOn = [this](const std::shared_ptr<db::Connection> &c) {
            State().DbConnection = c;
            ReportRunner::OpenReport(QStringLiteral("Billing"),
                                     State().ReportPath
                                             + QStringLiteral("\\ReportCreditCardTrans.rpt"),
                                     {"04/06/2027", "", "", "", "04/06/2027", 1, ""});
            const QString text = testsupport::ReportPdfText(*State().CurrentReport);
            State().DbConnection = db.connection;
            return text;
        };
        const QString mine = textOn(db.connection);
        QVERIFY(mine.contains(QStringLiteral("Grand Total 4,600.00")));
        QVERIFY(!mine.contains(QStringLiteral("OR0000803A")));
        const QString theirs = textOn(other);
        // The other connection ran for 03/04/2027, before the first one's second run. Its receipt
        // and its total of 2,500.00 would be gone if that run had cleared more than its own rows.
        QVERIFY2(theirs.contains(QStringLiteral("OR0000803A")), qPrintable(theirs));
        QVERIFY(theirs.contains(QStringLiteral("Grand Total 2,500.00")));
    }

    // A failing report is shown; the window stays open for another try.
    void failureKeepsWindow()
    {
        // The home folder is new and holds no report file, so viewing has to fail. init sets the
        // proper path again for the next case.
        State().ReportPath = m_home->path();
        frmMainCashier w;
        UiScript script;
        bool stillOpen = false;
        script.ExpectDialog(QStringLiteral("frmCCReport"), [&](QWidget *d) {
            Press(d, QStringLiteral("cmdView"));
            // Noted here, between the failed View and Cancel, because the window is closed by the
            // time the menu call returns. The flag starts as false, so the test also fails if this
            // function never runs.
            stillOpen = d->isVisible();
            Press(d, QStringLiteral("cmdCancel"));
        });
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        w.MenuItem(QStringLiteral("mnuCreditCardReport"))->trigger();
        QVERIFY(stillOpen);
        QVERIFY(script.Done());
        // A report that could not be opened must not leave an empty window behind in the main
        // window.
        QVERIFY(w.MdiArea()->subWindowList().isEmpty());
    }
};

QTEST_MAIN(tst_ccreport)
#include "tst_ccreport.moc"
