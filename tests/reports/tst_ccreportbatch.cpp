// The credit-card report's batch workflow with its hidden controls shown, on the demo card
// payments: the batch field and its "..." button, the preview, reprint and final runs, and
// the final run failing at each write.
#include "app/Screens.h"
#include "app/frmMainCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerClock.h"
#include "platform/db/TextForms.h"
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/frmCCReport.h"
#include "shell/RuntimeState.h"
#include "tests/support/CommandFaults.h"
#include "tests/support/GivenValues.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/ServerFailures.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Control;
using ui::testing::Press;
using ui::testing::UiScript;

namespace {

// Both texts are matched against the box a run raises, so rewording either message in the window
// breaks these tests. This one comes up on a cmdView run that got through, and the tests answer it
// No wherever they expect it.
const QString Question = QStringLiteral("Do you want to export the file?");
// Raised with no batch rows in the table at all, whether a number is typed or the "..." button is
// pressed. While some batch exists, an unknown number opens the list instead.
const QString NotFound = QStringLiteral("Item does not exists.");

// The list's lines as "report date=batch;...".
QString listed(QWidget *dialog)
{
    // A missing list gives an empty string through the check in the loop condition, so the
    // caller's comparison fails with a readable message rather than the test crashing.
    auto *list = Control<QTreeWidget>(dialog, QStringLiteral("lvwDispWindow"));
    QStringList lines;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        lines << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
    return lines.join(QLatin1Char(';'));
}

// Picks line `pick` of the batch list, or cancels it when negative.
void answerList(QWidget *dialog, int pick)
{
    // The cancel path leaves before the list is looked up, so it works whatever the list holds.
    if (pick < 0) {
        Press(dialog, QStringLiteral("cmdCancel"));
        return;
    }
    auto *list = Control<QTreeWidget>(dialog, QStringLiteral("lvwDispWindow"));
    // The line has to be made current before the button is pressed, because cmdSelect is given no
    // other hint of the choice. Lines count from 0, the topmost being the newest batch in the data
    // used here.
    list->setCurrentItem(list->topLevelItem(pick));
    Press(dialog, QStringLiteral("cmdSelect"));
}

} // namespace

// Each test and data row starts from a fresh demo database with one batch: number 1, dated
// 2027-03-05 08:00:00, holding OR0000823A for 900.00. Three more payments, OR0000803A, OR0000821A
// and OR0000822A, carry no batch and total 6,200.00. Preview and final runs work on those three, a
// reprint on the batch. The server clock is pinned to 2027-04-06 09:00, so the stamp of a final
// run can be compared exactly. Clock, HOME and State() are shared by the whole process, which is
// why init and cleanup come as a pair.
class tst_ccreportbatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;
    // Replaced in init and not released in cleanup, so a test's directory lasts until the next
    // init or the end of the object. HOME no longer points at it by then.
    std::unique_ptr<QTemporaryDir> m_home;
    // Read once before the first init, since from then on HOME holds a temporary path.
    QByteArray m_previousHome;

    // The rows of a query, each its columns joined with `glue`, in order.
    QString rows(const QString &sql, const QString &glue) const
    {
        // No rows give an empty string. Two rows of two columns with "@" as glue read as
        // "1@2027-03-05 08:00:00;2@2027-04-06 09:00:00".
        QStringList out;
        for (db::Recordset rs = m_db->connection->OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList columns;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                // Stored times to the second, as "yyyy-MM-dd HH:mm:ss".
                const QString value = rs.Fields(i).AsString();
                // Only values that parse as a date are rewritten; others, such as a batch number
                // or a RefNum, go through as they are. The fixed form keeps the expected strings
                // independent of how the database writes a time.
                const auto time = db::ParseDateText(value);
                columns << (time ? time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value);
            }
            out << columns.join(glue);
        }
        return out.join(QLatin1Char(';'));
    }
    // Each card payment's batch, "RefNum=Batch" in number order.
    QString batchMarks() const
    {
        // isnull turns an unmarked payment into "OR0000803A=", so a missing mark stays visible in
        // the compared text. The ORDER BY makes two snapshots comparable as plain strings.
        return rows(QStringLiteral("SELECT RefNum, isnull(Batch, '') FROM "
                                   "billing.tbCashCardMaster ORDER BY RefNum"),
                    QStringLiteral("="));
    }
    QString batches() const
    {
        // Sorted by date, so a batch made at the pinned time comes after the demo one.
        return rows(QStringLiteral("SELECT Batch, ReportDate FROM "
                                   "billing.tbCashCardBatch ORDER BY ReportDate"),
                    QStringLiteral("@"));
    }
    QString cardReportDate() const
    {
        // One column is read, so the glue has nothing to join.
        return rows(QStringLiteral("SELECT CardReportDate FROM billing.tbCashOptions"), QString());
    }

    // The window with its batch workflow shown, as laid out.
    static std::unique_ptr<frmCCReport> open()
    {
        auto w = std::make_unique<frmCCReport>();
        w->show();
        // Qt shows a child only when its ancestors are shown too, so showing the button alone
        // would leave it invisible inside a hidden container. The parent is therefore shown as
        // well.
        for (QWidget *o : {w->optDaily, w->optPreview, w->optFinal, w->optBatch}) {
            o->parentWidget()->show();
            o->show();
        }
        w->fraBatch->show();
        // Focus changes and the Tab key act reliably only in the active window, and the batch
        // field's check hangs on the focus leaving it. On a timeout the caller gets null and stops
        // at its QVERIFY.
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w;
    }
    static void leave(QLineEdit *box, const QString &typed)
    {
        // setText alone does not leave the field. Giving it the focus first and then pressing Tab
        // makes the focus really move away, which is what starts the check of the number, as it
        // would for a typing user.
        box->setFocus();
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }

private slots:
    void initTestCase()
    {
        RegisterScreens();
        m_previousHome = qgetenv("HOME");
    }
    void init()
    {
        m_db = std::make_unique<SignedInFixture>();
        m_db->Open(true);
        m_db->SignIn(QStringLiteral("0001"), QStringLiteral("Maria Reyes"));
        RuntimeState &st = State();
        // The same moment as the pinned clock below, so the client's idea of the date and the
        // server's agree.
        st.ServerDate = QStringLiteral("4/6/2027 9:00:00 AM");
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.ReportPath = QStringLiteral(CLIENT_REPORTS);
        // This is the time a final run must stamp: it reappears as 2027-04-06 09:00:00 in the
        // batch row and in CardReportDate.
        db::ServerClock::Pin(QDateTime(QDate(2027, 4, 6), QTime(9, 0)));
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
    }
    void cleanup()
    {
        // The report is let go while the fixture with its connection still exists. The clock and
        // HOME are put back even for tests that did not depend on them, since the next test shares
        // the process.
        State().CurrentReport.reset();
        db::ServerClock::Reset();
        qputenv("HOME", m_previousHome);
        m_db.reset();
    }

    void batchField_data()
    {
        QTest::addColumn<QStringList>("added"); // batch rows "number|report date"; "-" clears
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("list"); // the lines the list shows; "" no list
        QTest::addColumn<int>("pick"); // the line picked; -1 Cancel
        QTest::addColumn<QString>("batch"); // "" refused: the focus stays
        QTest::addColumn<QString>("date"); // txtReportDate; "-" not checked

        // The number identifies one row, so it is accepted without a list, and txtReportDate gets
        // the date without its 8:00 time.
        QTest::newRow("one row") << QStringList {} << "1"
                                 << "" << -1 << "1"
                                 << "3/5/2027";
        QTest::newRow("two rows of a number open the list")
                << QStringList {"1|2027-03-20 08:00:00"} << "1"
                << "3/20/2027 8:00:00 AM=1;3/5/2027 8:00:00 AM=1" << 0 << "1"
                << "-";
        // A number that matches nothing offers the batches there are. Cancelling counts as a
        // refusal: the 7 stays in the field and no date is filled in.
        QTest::newRow("unknown number, list cancelled")
                << QStringList {"2|2027-03-20 08:00:00"} << "7"
                << "3/20/2027 8:00:00 AM=2;3/5/2027 8:00:00 AM=1" << -1 << ""
                << "";
        QTest::newRow("unknown number, another picked")
                << QStringList {"2|2027-03-20 08:00:00"} << "7"
                << "3/20/2027 8:00:00 AM=2;3/5/2027 8:00:00 AM=1" << 0 << "2"
                << "3/20/2027";
        // Nothing is left to offer, so the refusal comes as the NotFound box. The test derives
        // that from `list` and `batch` both being empty.
        QTest::newRow("no batches") << QStringList {"-"} << "1"
                                    << "" << -1 << ""
                                    << "";
    }
    void batchField()
    {
        QFETCH(QStringList, added);
        QFETCH(QString, typed);
        QFETCH(QString, list);
        QFETCH(int, pick);
        QFETCH(QString, batch);
        QFETCH(QString, date);
        for (const QString &row : added) {
            // A row such as "2|2027-03-20 08:00:00" is split at the bar: the part before it is the
            // number, all after it the date.
            if (row == QLatin1String("-"))
                m_db->Exec(QStringLiteral("DELETE FROM billing.tbCashCardBatch"));
            else
                m_db->Exec(QStringLiteral("INSERT INTO billing.tbCashCardBatch (Batch, "
                                          "ReportDate) VALUES (?, ?)"),
                           {row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1)});
        }
        auto w = open();
        QVERIFY(w);
        UiScript script;
        // Three outcomes: a list to answer, a box for a refusal without a list, or nothing at all
        // for a number accepted outright. The answers are set up before leave() because the dialog
        // opens while the Tab key is still being handled.
        if (!list.isEmpty())
            script.ExpectDialog(QStringLiteral("frmSearchBatch"), [&](QWidget *d) {
                QCOMPARE(Control<QWidget>(d, QStringLiteral("lblTitle"))->property("text"),
                         QVariant(QStringLiteral("Credit Card Report Batch")));
                QCOMPARE(listed(d), list);
                answerList(d, pick);
            });
        else if (batch.isEmpty())
            script.ExpectBox(NotFound, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                             ui::Answer::OK);
        leave(w->txtBatch, typed);
        QVERIFY(script.Done());
        // A refusal changes nothing but the focus: the typed text stays for correction, the mode
        // stays daily and no date appears.
        if (batch.isEmpty()) {
            QCOMPARE(w->focusWidget(), w->txtBatch);
            QVERIFY(w->optDaily->isChecked());
            QCOMPARE(w->txtBatch->text(), typed);
            QCOMPARE(w->txtReportDate->text(), QString());
            return;
        }
        QVERIFY(w->focusWidget() != w->txtBatch);
        // The test does not tick optBatch itself; accepting a number switches the window to the
        // batch mode.
        QVERIFY(w->optBatch->isChecked());
        QCOMPARE(w->txtBatch->text(), batch);
        if (date != QLatin1String("-"))
            QCOMPARE(w->txtReportDate->text(), date);
    }

    // "...": the list of every batch; the picked number goes through the field's check.
    void batchButton()
    {
        m_db->Exec(QStringLiteral("INSERT INTO billing.tbCashCardBatch (Batch, ReportDate) "
                                  "VALUES ('2', '2027-03-20 08:00:00')"));
        auto w = open();
        QVERIFY(w);
        // Set without leaving the field, so its check has not run. Cancelling the list must then
        // leave both this text and the daily mode alone.
        w->txtBatch->setText(QStringLiteral("1"));
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmSearchBatch"), [](QWidget *d) {
            QCOMPARE(listed(d), QStringLiteral("3/20/2027 8:00:00 AM=2;3/5/2027 8:00:00 AM=1"));
            answerList(d, -1);
        });
        Press(w.get(), QStringLiteral("cmdBatch"));
        QVERIFY(script.Done());
        QCOMPARE(w->txtBatch->text(), QStringLiteral("1"));
        QVERIFY(w->optDaily->isChecked());

        script.ExpectDialog(QStringLiteral("frmSearchBatch"), [](QWidget *d) { answerList(d, 0); });
        Press(w.get(), QStringLiteral("cmdBatch"));
        QVERIFY(script.Done());
        QVERIFY(w->optBatch->isChecked());
        // One dialog for the cancelled press and one for the pick. A third would mean that
        // checking the picked number 2, which is unique, had opened the list again.
        QCOMPARE(script.Shown().size(), 2);
        QCOMPARE(w->txtBatch->text(), QStringLiteral("2"));
        QCOMPARE(w->txtReportDate->text(), QStringLiteral("3/20/2027"));
        QVERIFY(w->focusWidget() != w->txtBatch);

        // With no batches at all the button says so.
        m_db->Exec(QStringLiteral("DELETE FROM billing.tbCashCardBatch"));
        script.ExpectBox(NotFound, ui::OKOnly | ui::Exclamation, settings::ApplicationTitle(),
                         ui::Answer::OK);
        Press(w.get(), QStringLiteral("cmdBatch"));
        QVERIFY(script.Done());
        // The failed lookup does not wipe the number accepted before it.
        QCOMPARE(w->txtBatch->text(), QStringLiteral("2"));
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("call"); // "name:values"
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        QTest::addColumn<QString>("printDate");

        // Shared by preview and final, as both take the payments without a batch. Their total of
        // 6,200.00 leaves out the 900.00 of OR0000823A.
        const QStringList unbatched
                = {"OR0000803A", "OR0000821A", "OR0000822A", "Grand Total 6,200.00"};
        // The call ends in a bare colon because the procedure gets no values. The print date stays
        // that of the last final run.
        QTest::newRow("preview") << "preview"
                                 << "BILLING..spCash_ReportCreditCard_Preview:" << unbatched
                                 << QStringList {"OR0000823A"} << "3/5/2027 8:00:00 AM";
        // The batch number is the one value passed, so the report holds that batch alone.
        // Reprinting does not move the print date.
        QTest::newRow("reprint batch")
                << "batch"
                << "BILLING..spCash_ReportCreditCard_Batch:1"
                << QStringList {"OR0000823A", "Grand Total 900.00"}
                << QStringList {"OR0000803A", "OR0000821A"} << "3/5/2027 8:00:00 AM";
        // The one mode that moves the print date, from the demo's 3/5 to the pinned server time.
        QTest::newRow("final") << "final"
                               << "BILLING..spCash_ReportCreditCard_Final:" << unbatched
                               << QStringList {"OR0000823A"} << "4/6/2027 9:00:00 AM";
    }
    // Each mode runs its procedure; the report's dates are the pickers' in every mode.
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, call);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        QFETCH(QString, printDate);
        // The report opens as a subwindow of this main window, so it has to exist before cmdView
        // is pressed.
        frmMainCashier host;
        auto w = open();
        QVERIFY(w);
        w->dtpReportDate[0]->setDate(QDate(2027, 3, 1));
        w->dtpReportDate[1]->setDate(QDate(2027, 3, 31));
        UiScript script;
        // Batch mode is reached by leaving the number field, which ticks optBatch by itself. The
        // other two modes are ticked directly.
        if (mode == QLatin1String("batch"))
            leave(w->txtBatch, QStringLiteral("1"));
        else
            (mode == QLatin1String("final") ? w->optFinal : w->optPreview)->setChecked(true);
        script.ExpectBox(Question, ui::YesNo | ui::Information, settings::ApplicationTitle(),
                         ui::Answer::No);
        // Recording starts after the batch number has been checked, so lookups made by that check
        // cannot appear among the recorded calls.
        db::ProcedureRegistry::Instance().StartRecording();
        QList<db::RecordedCall> recorded;
        Press(w.get(), QStringLiteral("cmdView"));
        recorded = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QStringList calls;
        for (const db::RecordedCall &c : recorded)
            calls << c.Name + QLatin1Char(':') + CallTexts(c).join(QLatin1Char(':'));
        // The whole list is compared, so a second procedure call by the same press fails as well
        // as a wrong one.
        QCOMPARE(calls, QStringList {call});
        QCOMPARE(w->txtPrintDate->text(), printDate);
        QVERIFY(!w->isVisible());
        QCOMPARE(host.MdiArea()->subWindowList().size(), 1);
        const auto rpt = State().CurrentReport;
        QVERIFY(rpt);
        const QStringList values = GivenValues(*rpt);
        // The report gets the pickers' dates as MM/dd/yyyy at positions 0 and 4. value() yields an
        // empty string for a missing position, so a shorter list fails the comparison instead of
        // asserting.
        QCOMPARE(values.value(0), QStringLiteral("03/01/2027"));
        QCOMPARE(values.value(4), QStringLiteral("03/31/2027"));
        // The calls, dates and windows have been checked by now; only the printed text is skipped
        // without the tool.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext is not installed");
        const QString pdf = testsupport::ReportPdfText(*rpt);
        for (const QString &s : shown)
            QVERIFY2(pdf.contains(s), qPrintable(s + QStringLiteral("\n") + pdf));
        for (const QString &s : notShown)
            QVERIFY2(!pdf.contains(s), qPrintable(s));
    }

    // The final run keeps its payments as a new batch stamped with the server's time; a
    // reprint of it finds them, a new preview none.
    void finalKeepsBatch()
    {
        frmMainCashier host;
        {
            // The block ends the window before the tables are read, so the results come from the
            // database and not from anything the window still holds.
            auto w = open();
            QVERIFY(w);
            w->optFinal->setChecked(true);
            UiScript script;
            script.ExpectBox(Question, ui::Answer::No);
            Press(w.get(), QStringLiteral("cmdView"));
            QVERIFY(script.Done());
        }
        QCOMPARE(batches(), QStringLiteral("1@2027-03-05 08:00:00;2@2027-04-06 09:00:00"));
        // The three open payments take the new number 2, while the payment already in batch 1
        // keeps its mark.
        QCOMPARE(batchMarks(),
                 QStringLiteral("OR0000803A=2;OR0000821A=2;OR0000822A=2;"
                                "OR0000823A=1"));
        QCOMPARE(cardReportDate(), QStringLiteral("2027-04-06 09:00:00"));
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext is not installed");
        // Opens a new window for each run, lets `choose` set the mode, then presses cmdView. A
        // window that does not become active, or a run that leaves no report, gives an empty text.
        auto run = [&](const std::function<void(frmCCReport &)> &choose) {
            auto w = open();
            if (!w)
                return QString();
            choose(*w);
            UiScript script;
            script.ExpectBox(Question, ui::Answer::No);
            Press(w.get(), QStringLiteral("cmdView"));
            return State().CurrentReport ? testsupport::ReportPdfText(*State().CurrentReport)
                                         : QString();
        };
        const QString reprint = run([](frmCCReport &w) {
            // A window opened after the final run starts with the date that run stored, no longer
            // with the demo's 3/5.
            QCOMPARE(w.txtPrintDate->text(), QStringLiteral("4/6/2027 9:00:00 AM"));
            leave(w.txtBatch, QStringLiteral("2"));
        });
        QVERIFY2(reprint.contains(QStringLiteral("Grand Total 6,200.00")), qPrintable(reprint));
        // "OR00008" begins the number of each of the four demo payments, so one search covers them
        // all: with 1 and 2 given out, none is left to preview.
        const QString preview = run([](frmCCReport &w) { w.optPreview->setChecked(true); });
        QVERIFY2(!preview.contains(QStringLiteral("OR00008")), qPrintable(preview));
    }

    // A failed final run leaves no batch, no mark and no new date, says why and keeps the
    // window; the retry takes the next number as if nothing had happened.
    void finalFailingAtEachWrite()
    {
        frmMainCashier host;
        auto w = open();
        QVERIFY(w);
        w->optFinal->setChecked(true);
        // Taken before the first attempt and compared after the failure, so a mark left on any
        // payment shows up.
        const QString marks = batchMarks();
        const int writes = RunCallFailingOnce(
                [&] {
                    // A run that gets through hides the window, so it is shown again before each
                    // press.
                    w->show();
                    Press(w.get(), QStringLiteral("cmdView"));
                },
                [](UiScript &script) { script.ExpectBox(Question, ui::Answer::No); },
                [&](const db::testing::FaultRun &run, const QString &message) {
                    // The check is called for the failed attempt and for the one that gets
                    // through. The first must show the error's own description to the user and
                    // open no report.
                    if (run.Faulted()) {
                        QVERIFY(run.Raised && message.contains(run.Raised->Description));
                        QCOMPARE(batches(), QStringLiteral("1@2027-03-05 08:00:00"));
                        QCOMPARE(batchMarks(), marks);
                        QCOMPARE(cardReportDate(), QStringLiteral("2027-03-05 08:00:00"));
                        QVERIFY(w->isVisible());
                        QCOMPARE(w->txtPrintDate->text(), QStringLiteral("3/5/2027 8:00:00 AM"));
                        QVERIFY(host.MdiArea()->subWindowList().isEmpty());
                    } else {
                        // Number 2 and not 3: the failed attempt used up no number.
                        QCOMPARE(batches(),
                                 QStringLiteral("1@2027-03-05 08:00:00;2@2027-04-06 09:00:00"));
                        QVERIFY(!w->isVisible());
                        QCOMPARE(host.MdiArea()->subWindowList().size(), 1);
                    }
                });
        QCOMPARE(writes, 1); // the one call
    }

    // A failure part-way through the final run (at the options, its last write) keeps
    // nothing of it: no batch number taken, no payment marked; the retry takes number 2.
    void finalFailingInsideServer()
    {
        frmMainCashier host;
        auto w = open();
        QVERIFY(w);
        w->optFinal->setChecked(true);
        const QString marks = batchMarks();
        // The failure is placed inside the procedure rather than at the client's call, so work
        // done before the update of the options must be undone with it.
        FailInsideServer(*m_db->connection, QStringLiteral("billing.tbCashOptions"),
                         QStringLiteral("UPDATE"));
        UiScript script;
        // An empty start matches any text; what the box says is checked below, once the run is
        // over.
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        Press(w.get(), QStringLiteral("cmdView"));
        QVERIFY(script.Done());
        QVERIFY(script.Shown().first().Text.contains(InsideServerFailure));
        QCOMPARE(batches(), QStringLiteral("1@2027-03-05 08:00:00"));
        QCOMPARE(batchMarks(), marks);
        QCOMPARE(cardReportDate(), QStringLiteral("2027-03-05 08:00:00"));
        QVERIFY(w->isVisible());

        // The fault stays in force until lifted, so this must come before the retry.
        StopFailingInsideServer(*m_db->connection);
        script.ExpectBox(Question, ui::Answer::No);
        Press(w.get(), QStringLiteral("cmdView"));
        QVERIFY(script.Done());
        QCOMPARE(batches(), QStringLiteral("1@2027-03-05 08:00:00;2@2027-04-06 09:00:00"));
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(tst_ccreportbatch)
#include "tst_ccreportbatch.moc"
