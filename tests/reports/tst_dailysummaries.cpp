// The daily cash summaries: the warnings, the values each dialog gives its report (by name
// or by position, with the subreports), the receipt-range check and key filter, and the
// report files rendered on the demo day.
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/frmDailyCashSummary.h"
#include "reports/frmDailySummary.h"
#include "reports/frmDailySummary_OZU.h"
#include "reports/frmDailySummary_TRAVU.h"
#include "reports/frmReportByORRange.h"
#include "reports/frmReportDateShift_TRAVU.h"
#include "server/Server.h"
#include "services/frmReport.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/StandInMainWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {

// Title the warning boxes of frmDailySummary and frmDailySummary_OZU are expected to carry.
const QString Caption = QStringLiteral("Daily Summary");

// The values the report was given, by parameter name in capitals.
QMap<QString, QVariant> givenByName(const report::Report &rpt)
{
    // Capital keys let a test look a value up however the report file cases the name. Parameters
    // without a current value are left out, and looking one of those up yields an invalid
    // QVariant, which reads as 0.0 or an empty string.
    QMap<QString, QVariant> out;
    for (const report::ParameterField *field : rpt.ParameterFields())
        if (field->HasCurrentValue())
            out.insert(field->Name().toUpper(), field->Value());
    return out;
}

// Parameters without a current value are skipped and the rest close up, so index 3 is the fourth
// value given, not necessarily the fourth parameter declared. The cash summary and OR range tests
// check their reports this way, and the subreports too.
QVariantList givenInOrder(const report::Report &rpt)
{
    QVariantList out;
    for (const report::ParameterField *field : rpt.ParameterFields())
        if (field->HasCurrentValue())
            out << field->Value();
    return out;
}

// Prints the report to a PDF in a temporary directory and reads the text back before the directory
// is deleted on return. Callers check HavePdfText() first.
QString pdfText(report::Report &rpt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The variable is process-wide, so it is set just around PrintOut(); left set, it would still
    // name this deleted directory for later printing.
    qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
    rpt.PrintOut();
    qunsetenv("CASHIER_PRINT_TO_PDF");
    // Collapsing whitespace lets a label and its amount match as one phrase, such as "Deposit
    // 200.00", however far apart the layout puts them.
    return testsupport::PdfFileText(pdf).simplified();
}

} // namespace

// Each test drives a real dialog against one demo database and then inspects the report it
// produced. Reports in a modal window are caught in m_shown by expectReportWindow(); those opened
// in the main window are read from State().CurrentReport. Expected boxes and dialogs must be
// queued on a UiScript before the click that raises them, because a modal window holds that click
// until it is closed.
class tst_dailysummaries : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened once and shared by all tests through State().DbConnection. Declared after m_dir, so
    // it is released before the directory holding the data is removed.
    std::shared_ptr<db::Connection> m_conn;

    // The report the modal report window shows, read while it is up.
    std::shared_ptr<report::Report> m_shown;
    // The caption and text are copied while the window is up, since the script closes it before
    // the test gets to its checks.
    QString m_shownCaption;
    QString m_shownText;

    // Queues a handler that captures the report and then closes the window. Pass render only when
    // the test reads m_shownText; without pdftotext that text stays empty.
    void expectReportWindow(UiScript &script, bool render = false)
    {
        script.ExpectDialog(QStringLiteral("frmReport"), [this, render](QWidget *window) {
            // The shared pointer keeps the report alive after its window is gone. The cast relies
            // on the "frmReport" dialog really being a frmReport.
            m_shown = static_cast<frmReport *>(window)->crvReport()->ReportSource();
            m_shownCaption = window->windowTitle();
            if (render && testsupport::HavePdfText())
                m_shownText = pdfText(*m_shown);
            // Closing ends the modal window, which lets the mouse click in the test return.
            window->close();
        });
    }

    static void clear(QLineEdit *box) { box->clear(); }

private slots:
    // Runs once, before the first init(), which needs the open connection to sign the user in.
    void initTestCase()
    {
        server::Install();
        m_conn = std::make_shared<db::Connection>();
        m_conn->Open(
                QStringLiteral("Provider=Embedded;Data Source=%1;Demo=True").arg(m_dir.path()));
    }

    // Runs before every test and every data row, so a test may change State(), as the DOLWE row
    // does with ClientName, without affecting the next one.
    void init()
    {
        ResetState();
        auto user = std::make_shared<clsCurrentUser>();
        user->SignInAs(m_conn, QStringLiteral("0001"));
        RuntimeState &st = State();
        st.CurrentUser = user;
        st.DbConnection = m_conn;
        st.EmployeeCode = QStringLiteral("0001");
        // The day the demo payments are checked on, and the date the dialogs are expected to open
        // with.
        st.CutOffDate = QStringLiteral("12/20/2026");
        st.ClientName = QStringLiteral("DEMO");
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("12 River Road");
        // CLIENT_REPORTS must expand to a string literal, because QStringLiteral builds its string
        // at compile time.
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
        // Without this, a test whose report window never opened could pass on the previous test's
        // report.
        m_shown.reset();
        m_shownCaption.clear();
        m_shownText.clear();
    }

    // Runs after a failed test too, so an early return from QCOMPARE still leaves no report or
    // signed-in user behind.
    void cleanup()
    {
        m_shown.reset();
        ResetState();
    }

    // Blanks only warn; they count as 0, and the in-patient payments come from the day.
    void dailySummaryRunsWithBlanks()
    {
        frmDailySummary dlg;
        dlg.show();
        QCOMPARE(dlg.dtReportDate->date(), QDate(2026, 12, 20));
        QCOMPARE(dlg.mskCollectedCC->text(), QStringLiteral("0.00"));
        QCOMPARE(dlg.txtEncoder->text(), State().CurrentUser->EmployeeName());
        // Two blank boxes give two warnings, and the report must still follow them;
        // frmDailySummary_OZU stops at the first instead.
        clear(dlg.mskBalance);
        clear(dlg.mskDeposit);
        // The grouping comma must not end the number: the report has to receive 1500, not 1.
        dlg.mskUncollectedCC->setText(QStringLiteral("1,500.00"));
        UiScript script;
        script.ExpectBox(QStringLiteral("Beginning balance has been left blank!"), ui::Exclamation,
                         Caption, ui::Answer::OK);
        script.ExpectBox(QStringLiteral("Deposit has been left blank!"), ui::Exclamation, Caption,
                         ui::Answer::OK);
        expectReportWindow(script, true);
        QTest::mouseClick(dlg.cmdReport[0], Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(m_shown);
        // The modal window's report is separate from State().CurrentReport, which is why this test
        // reads m_shown.
        QVERIFY(m_shown != State().CurrentReport);
        QCOMPARE(m_shownCaption, QStringLiteral("Cashier's Report (12/20/2026)"));
        const auto values = givenByName(*m_shown);
        QCOMPARE(values.value("@REPORTDATE").toDate(), QDate(2026, 12, 20));
        QCOMPARE(values.value("CASHONHAND").toDouble(), 0.0);
        QCOMPARE(values.value("DEPOSITS").toDouble(), 0.0);
        // OR0000999A; the cancelled OR0000998A is no in-patient payment.
        QCOMPARE(values.value("INPATIENT").toDouble(), 12000.0);
        QCOMPARE(values.value("UNCOLLECTEDCC").toDouble(), 1500.0);
        QCOMPARE(values.value("HOSPITAL").toString(), State().HospitalName);
        // The dialog stays open after its report, unlike frmDailyCashSummary.
        QVERIFY(dlg.isVisible());
        // QSKIP leaves the function and marks the test skipped, so checks that need no PDF text
        // have to come before it.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(m_shownText.contains(QStringLiteral("In-patient payments 12,000.00")),
                 qPrintable(m_shownText));
        QVERIFY(m_shownText.contains(QStringLiteral("Uncollected credit cards 1,500.00")));
        // Not given a date, the subreports print nothing.
        QVERIFY(!m_shownText.contains(QStringLiteral("Receipts used")));
    }

    void inpatientIsZeroWithoutPayments()
    {
        // A day with no payments has to come out as a plain 0. The date is passed as
        // month/day/year text, the form used for CutOffDate.
        QCOMPARE(frmDailySummary::InpatientAmount(QStringLiteral("01/02/2027")), 0.0);
    }

    // The first column is the object name of the box to blank; the other box keeps its opening
    // text, so each row raises one warning.
    void ozuStopsOnBlanks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("balance") << "mskBalance"
                                 << "Beginning balance has been left blank!";
        QTest::newRow("deposit") << "mskDeposit"
                                 << "Deposit has been left blank!";
    }

    void ozuStopsOnBlanks()
    {
        QFETCH(QString, box);
        QFETCH(QString, message);
        frmDailySummary_OZU dlg;
        dlg.show();
        // The lookup goes by object name, so renaming the widget means changing the data row as
        // well; otherwise findChild returns null.
        dlg.findChild<QLineEdit *>(box)->clear();
        UiScript script;
        script.ExpectBox(message, ui::Exclamation, Caption, ui::Answer::OK);
        QTest::mouseClick(dlg.cmdReport[0], Qt::LeftButton);
        QVERIFY(script.Done());
        // One window in total means the warning was not followed by a report.
        QCOMPARE(script.Shown().size(), 1);
    }

    // The boxes' grouped text is read whole, and the user is the signed-in employee.
    void ozuGivesItsValuesByName()
    {
        frmDailySummary_OZU dlg;
        dlg.show();
        dlg.mskBalance->setText(QStringLiteral("1,234.50"));
        // Reading stops at the first letter, so this counts as 200 rather than being rejected.
        dlg.mskDeposit->setText(QStringLiteral("200abc"));
        UiScript script;
        expectReportWindow(script, true);
        QTest::mouseClick(dlg.cmdReport[0], Qt::LeftButton);
        QVERIFY(script.Done());
        QVERIFY(m_shown);
        QCOMPARE(m_shownCaption, QStringLiteral("Cashier's Report (12/20/2026)"));
        const auto values = givenByName(*m_shown);
        QCOMPARE(values.value("BALANCE").toDouble(), 1234.5);
        // The key has to match the report's own parameter name letter for letter, apart from case.
        QCOMPARE(values.value("DEPOCIT").toDouble(), 200.0);
        QCOMPARE(values.value("@USERID").toString(), QStringLiteral("0001"));
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(m_shownText.contains(QStringLiteral("Beginning balance 1,234.50")),
                 qPrintable(m_shownText));
        QVERIFY(m_shownText.contains(QStringLiteral("Deposit 200.00")));
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // The leading space and the comma are passed over: " 1,234.50" gives 1234.5.
        QTest::newRow("grouped") << " 1,234.50" << 1234.5;
        // The sign is kept, and the 7 after the letter is ignored rather than joined on.
        QTest::newRow("stops at a letter") << "-12.5x7" << -12.5;
        // The second point ends the number, leaving 1.2.
        QTest::newRow("second point") << "1.2.3" << 1.2;
        // Text without a number counts as 0, as empty text does, so a stray entry in an amount box
        // does not stop a report.
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(DailySummaryForm::LeadingNumber(text), value);
    }

    // "All Encoders" after a typed ID gives "" to the report and every subreport; the
    // dialog closes once the viewer is up.
    void cashSummaryGivesItsValuesInOrder_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("allEncoders");
        QTest::addColumn<QString>("file");
        // Expected values from the first position on. Positions past the end of the list are not
        // compared, except encoderAt, which must hold the employee's name.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("subreports");
        QTest::addColumn<int>("encoderAt");
        const QString day = QStringLiteral("12/20/2026");
        // Each subreport is written as its name, a colon and its values joined by bars.
        // "CHECKS:12/20/2026|||" therefore means four values, the date and three empty strings,
        // while "DEPOSIT:12/20/2026||" means three.
        QTest::newRow("all encoders")
                << "DEMO" << true << "DailyCashCollectionReportSummary"
                << QVariantList {day,
                                 "",
                                 "",
                                 100.0,
                                 50.0,
                                 0.0,
                                 "Riverside General Hospital",
                                 "12 River Road"}
                << QStringList {"CHECKS:12/20/2026|||", "CREDIT CARD:12/20/2026|||",
                                "DEPOSIT:12/20/2026||", "CREDITMEMO:12/20/2026||"}
                << 8;
        // The typed " 0001 " must arrive trimmed, in the report's second value and in each
        // subreport's. The list stops before the hospital's name and address, which the row above
        // covers.
        QTest::newRow("per encoder")
                << "DEMO" << false << "DailyCashCollectionReportSummary"
                << QVariantList {day, "0001", "", 100.0, 50.0, 0.0}
                << QStringList {"CHECKS:12/20/2026|0001||", "CREDIT CARD:12/20/2026|0001||",
                                "DEPOSIT:12/20/2026|0001|", "CREDITMEMO:12/20/2026|0001|"}
                << 8;
        // This client name selects another report file with a shorter list: the day, the balance,
        // then the encoder at index 2. It also has two more subreports, and ARInpatient takes the
        // date alone.
        QTest::newRow("DOLWE") << "DOLWE" << false << "CashierReport" << QVariantList {day, 100.0}
                               << QStringList {"CHECKS:12/20/2026|0001||",
                                               "CREDIT CARD:12/20/2026|0001||",
                                               "CREDITMEMO:12/20/2026|0001|",
                                               "ARInpatient:12/20/2026",
                                               "rptUsedReceipt:12/20/2026|0001|"}
                               << 2;
    }

    void cashSummaryGivesItsValuesInOrder()
    {
        QFETCH(QString, client);
        QFETCH(bool, allEncoders);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, subreports);
        QFETCH(int, encoderAt);
        // Set before the dialog is made, as the client decides which report is used.
        State().ClientName = client;
        StandInMainWindow main;
        main.show();
        // Allocated on the heap because WA_DeleteOnClose deletes the dialog when it closes; the
        // QPointer then turns null, which is how the test sees it close.
        auto *dlg = new frmDailyCashSummary(&main);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmDailyCashSummary> alive(dlg);
        dlg->show();
        dlg->Encoder.txtCollectorID->setText(QStringLiteral(" 0001 "));
        // Clicked after the ID is typed, so the row shows that choosing all encoders overrides
        // text already in the box.
        if (allEncoders)
            dlg->Encoder.optReportOption[0]->click();
        dlg->mskBalance->setText(QStringLiteral("100.00"));
        dlg->mskAR->setText(QStringLiteral("50"));
        // Not a number, so the report should get 0.0 for expenses.
        dlg->mskExpenses->setText(QStringLiteral("n/a"));
        QTest::mouseClick(dlg->cmdReport[0], Qt::LeftButton);
        // Qt deletes a closed dialog later, from the event loop, so the test has to keep
        // processing events until it is gone.
        QTRY_VERIFY(alive.isNull());
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        QCOMPARE(rpt->Name(), file);
        const QVariantList given = givenInOrder(*rpt);
        for (int i = 0; i < values.size(); ++i) {
            // Amounts compare as numbers, so 100.0 matches whether it was given as a number or as
            // the text "100.00". Dates compare in the month/day/year form the rows use, and the
            // rest as text.
            if (values[i].typeId() == QMetaType::Double)
                QCOMPARE(given.value(i).toDouble(), values[i].toDouble());
            else if (given.value(i).typeId() == QMetaType::QDate)
                QCOMPARE(given.value(i).toDate().toString("MM/dd/yyyy"), values[i].toString());
            else
                QCOMPARE(given.value(i).toString(), values[i].toString());
        }
        QCOMPARE(given.value(encoderAt).toString(), State().CurrentUser->EmployeeName());
        QStringList subs;
        for (const QString &name : rpt->SubreportNames()) {
            const report::Report *sub = rpt->FindSubreport(name);
            QStringList texts;
            for (const QVariant &v : givenInOrder(*sub))
                texts << (v.typeId() == QMetaType::QDate ? v.toDate().toString("MM/dd/yyyy")
                                                         : v.toString());
            // Subreports that were given nothing are left out, so a row lists just those that
            // receive values, in the report's own order.
            if (!texts.isEmpty())
                subs << name + QLatin1Char(':') + texts.join(QLatin1Char('|'));
        }
        QCOMPARE(subs, subreports);
        QCOMPARE(main.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.MdiArea()->subWindowList().at(0)->windowTitle(),
                 QStringLiteral("Daily Collection Report"));
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(*rpt);
        // The day's check of OR0000999A prints for the encoder and for all.
        QVERIFY2(text.contains(QStringLiteral("004512")), qPrintable(text));
    }

    // The range and the ID as typed reach the procedure; the report gets the start date.
    void travuSummary()
    {
        frmDailySummary_TRAVU dlg;
        dlg.show();
        QCOMPARE(dlg.dtReportDateEnd->date(), QDate(2026, 12, 20));
        // A start one day before the end makes the two dates distinguishable in the checks below.
        dlg.dtReportDateStart->setDate(QDate(2026, 12, 19));
        // The trailing space is deliberate: here the ID must reach the procedure untrimmed, unlike
        // in frmDailyCashSummary.
        dlg.Encoder.txtCollectorID->setText(QStringLiteral("0001 "));
        UiScript script;
        expectReportWindow(script);
        // Recording spans just the click, which returns after the script has closed the report
        // window.
        db::ProcedureRegistry::Instance().StartRecording();
        QTest::mouseClick(dlg.cmdReport[0], Qt::LeftButton);
        QStringList calls;
        // The values of all matching calls go into one list, so a second run of the procedure
        // would add to it and fail the comparison with three values.
        for (const db::RecordedCall &call : db::ProcedureRegistry::Instance().StopRecording())
            if (call.Name.contains(QLatin1String("DailySummary_ByShift_User")))
                for (const db::ProcValue &v : call.Values)
                    calls << v.Text;
        QVERIFY(script.Done());
        QCOMPARE(calls, (QStringList {"12/19/2026", "12/20/2026", "0001 "}));
        QVERIFY(m_shown);
        QCOMPARE(m_shownCaption, QStringLiteral("Cashier's Report (12/19/2026)"));
        const auto values = givenByName(*m_shown);
        QCOMPARE(values.value("@REPORTDATE").toDate(), QDate(2026, 12, 19));
        // The same amount frmDailySummary gets for 12/20/2026 alone, here for a range that starts
        // a day earlier.
        QCOMPARE(values.value("INPATIENT").toDouble(), 12000.0);
    }

    void travuDateShift()
    {
        // A shared instance, so its choices can still be read after the dialog has closed.
        auto &dlg = frmReportDateShift_TRAVU::Instance();
        UiScript script;
        // Runs while Show() is waiting. The option is clicked after the ID is typed, so
        // SelectedCollector() must come back empty; pressing cmdView then ends the dialog.
        script.ExpectDialog(QStringLiteral("frmReportDateShift_TRAVU"), [](QWidget *d) {
            auto *f = static_cast<frmReportDateShift_TRAVU *>(d);
            f->txtCollectorID->setText(QStringLiteral(" 0001 "));
            f->optReportOption[0]->click();
            ui::testing::Press(d, QStringLiteral("cmdView"));
        });
        // The callback configures the form for this showing, and Card() must still report that
        // setting afterwards.
        dlg.Show(nullptr, [](frmReportDateShift_TRAVU &f) { f.SetCard(true); });
        QVERIFY(script.Done());
        QCOMPARE(dlg.SelectedDate(), QStringLiteral("12/20/2026"));
        QCOMPARE(dlg.EndDate(), QStringLiteral("12/20/2026"));
        QCOMPARE(dlg.SelectedCollector(), QString());
        QCOMPARE(dlg.Shift(), QString());
        QVERIFY(dlg.Card());
    }

    void checkORRange_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message"); // empty: the range passes
        QTest::addColumn<QString>("focus");
        // The bare prefix counts as an empty number, not as a bad format.
        QTest::newRow("OR alone") << "OR"
                                  << "OR10"
                                  << "Starting OR should not be empty."
                                  << "txtRange1";
        QTest::newRow("empty end") << "OR1"
                                   << ""
                                   << "Ending OR should not be empty."
                                   << "txtRange2";
        QTest::newRow("bad start") << "ORX1"
                                   << "OR10"
                                   << "Please check the OR format."
                                   << "txtRange1";
        QTest::newRow("bad end") << "OR1"
                                 << "OR1-2"
                                 << "Please check the OR format."
                                 << "txtRange2";
        // The digits compare as numbers. As text "OR10" sorts before "OR9", and this reversed
        // range would pass.
        QTest::newRow("10 to 9") << "OR10"
                                 << "OR9"
                                 << "Starting range should not be greater than the ending range."
                                 << "txtRange1";
        // One letter after the digits is accepted, as in the receipt numbers themselves.
        QTest::newRow("with the series suffix") << "OR001001A"
                                                << "OR001005A"
                                                << ""
                                                << "";
        // A letter is allowed only after the last digit, so "1A2" fails although "1A" would be
        // well formed.
        QTest::newRow("letters inside the digits") << "OR1A2"
                                                   << "OR10"
                                                   << "Please check the OR format."
                                                   << "txtRange1";
        // A suffix needs digits before it.
        QTest::newRow("a suffix alone") << "ORA"
                                        << "OR10"
                                        << "Please check the OR format."
                                        << "txtRange1";
        QTest::newRow("9 to 10") << "OR9"
                                 << "OR10"
                                 << ""
                                 << "";
        // Leading zeros do not count, so both ends are 7, and a range of a single receipt is
        // allowed.
        QTest::newRow("equal") << "OR0007"
                               << "OR7"
                               << ""
                               << "";
        // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number can hold, so a
        // narrower parse would fail here.
        QTest::newRow("beyond 32 bits") << "OR4294967296"
                                        << "OR4294967297"
                                        << ""
                                        << "";
        // If both ends failed to parse and became 0 they would look equal and pass; the reversed
        // pair shows that their real values are compared.
        QTest::newRow("beyond 32 bits, reversed")
                << "OR4294967297"
                << "OR4294967296"
                << "Starting range should not be greater than the ending range."
                << "txtRange1";
    }

    void checkORRange()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmReportByORRange dlg;
        dlg.show();
        // Without an active window QApplication::focusWidget() can be null, and the focus check
        // below would have nothing to read.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.txtRange1->setText(first);
        dlg.txtRange2->setText(last);
        // Focus starts away from both range boxes, so finding it in one of them proves that
        // CheckORRange() moved it there.
        dlg.cmdGenerate->setFocus();
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, ui::Information, QStringLiteral("Message"), ui::Answer::OK);
        // The check returns true exactly when the row expects no message. A message box is
        // answered by the script while this call is still running.
        QCOMPARE(dlg.CheckORRange(), message.isEmpty());
        QVERIFY(script.Done());
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Only digits can be typed, the "OR" stays, and Enter walks to Generate.
    void rangeKeys()
    {
        frmReportByORRange dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Focus arrives through window events, so it is polled for rather than read once.
        QTRY_COMPARE(QApplication::focusWidget(), dlg.txtRange1);
        // Position 2 is just after the "OR", where the first digit belongs.
        QCOMPARE(dlg.txtRange1->cursorPosition(), 2);
        // The letter, space, point and minus are dropped, leaving 1, 2 and 3.
        QTest::keyClicks(dlg.txtRange1, QStringLiteral("1a 2.-3"));
        QCOMPARE(dlg.txtRange1->text(), QStringLiteral("OR123"));
        // Five presses against three digits: the last two reach the prefix and must leave it
        // alone.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dlg.txtRange1, Qt::Key_Backspace);
        QCOMPARE(dlg.txtRange1->text(), QStringLiteral("OR"));
        // Delete at position 0 would otherwise take the "O", a different way into the prefix than
        // Backspace.
        dlg.txtRange1->setCursorPosition(0);
        QTest::keyClick(dlg.txtRange1, Qt::Key_Delete);
        QCOMPARE(dlg.txtRange1->text(), QStringLiteral("OR"));
        dlg.txtRange1->setCursorPosition(2);
        QTest::keyClicks(dlg.txtRange1, QStringLiteral("5"));
        QCOMPARE(dlg.txtRange1->text(), QStringLiteral("OR5"));
        QTest::keyClick(dlg.txtRange1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg.txtRange2);
        QTest::keyClick(dlg.txtRange2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg.cmdGenerate);
    }

    // Generate runs the range's report with its five values and keeps the dialog open.
    void rangeReport()
    {
        StandInMainWindow main;
        main.show();
        frmReportByORRange dlg(&main);
        dlg.show();
        // Short numbers without zeros or suffix must still find receipts stored like OR0000999A.
        // The range starts exactly at the cancelled receipt, so its absence below comes from the
        // cancellation and not from the range.
        dlg.txtRange1->setText(QStringLiteral("OR998"));
        // The trailing space must be trimmed before the value reaches the report.
        dlg.txtRange2->setText(QStringLiteral("OR1000 "));
        QTest::mouseClick(dlg.cmdGenerate, Qt::LeftButton);
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        const QVariantList given = givenInOrder(*rpt);
        // Of the five values, the two ends and the hospital's name at index 3 are checked.
        QCOMPARE(given.mid(0, 2), (QVariantList {"OR998", "OR1000"}));
        QCOMPARE(given.value(3).toString(), QStringLiteral("Riverside General Hospital"));
        QCOMPARE(main.MdiArea()->subWindowList().at(0)->windowTitle(),
                 QStringLiteral("Daily Cash Report by OR Range"));
        QVERIFY(dlg.isVisible());
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(*rpt);
        // OR0000999A and OR0001000A are in range; the cancelled OR0000998A is not counted.
        QVERIFY2(text.contains(QStringLiteral("OR0000999A")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("OR0001000A")));
        QVERIFY(!text.contains(QStringLiteral("OR0000998A")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_dailysummaries)
#include "tst_dailysummaries.moc"
