// The cash position: the load's steps and null rules, the amounts' validation and net cash,
// the nine saved values with the printed report, and a save that fails at any write.
#include "platform/db/ProcedureRegistry.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "reports/frmCashPosition.h"
#include "services/frmReport.h"
#include "shell/RuntimeState.h"
#include "tests/support/CommandFaults.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;

namespace {
// Exercises the cash position window on a new database for each case: what it loads, how it works
// out net cash, and what a save stores and prints or leaves alone when it fails. The position and
// receipt helpers put rows into the tables, open shows the window for one fixed day, and leave
// edits an amount and moves on. The order matters: rows must be in place before the window opens
// and reads them, and recording must start before the step whose procedure calls are checked.
// Windows raised by a click are scripted before that click.
const QString Day = QStringLiteral("05/10/2027");
// load() looks for this name among the recorded calls to tell whether the window asked for the
// day's receipts or went by the stored row.
const QString SeriesProc = QStringLiteral("BILLING..spCash_CashPositionReceiptSeries");

// Drops the arguments and keeps the order of the calls, which is enough to ask whether a procedure
// ran.
QStringList names(const QList<db::RecordedCall> &calls)
{
    QStringList out;
    for (const db::RecordedCall &c : calls)
        out << c.Name;
    return out;
}
} // namespace

class tst_cashposition : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> m_db;

    // Stores one position at midnight of the given day, with the check series fixed. Mind the
    // order of the last two arguments: net comes before checks here, but after it in the INSERT.
    // An invalid QVariant, the default for checks, leaves that column without a value.
    void position(const QString &isoDay, const QVariant &series, const QVariant &amount,
                  const QVariant &net, const QVariant &checks = {})
    {
        m_db->Exec(QStringLiteral("INSERT INTO billing.tbCashPosition (ReportDate, ReceiptSeries, "
                                  "ReceiptAmount, CheckSeries, CheckAmount, NetCash) "
                                  "VALUES (?, ?, ?, 'CK7', ?, ?)"),
                   {isoDay + QStringLiteral(" 00:00:00"), series, amount, checks, net});
    }
    // The cut-off date is fixed to the day the window is opened for, so a receipt added here
    // belongs to that day. Status "C" makes a cancelled one, which must not be counted in the
    // amount.
    void receipt(const QString &refNum, double amount, const QString &status = {})
    {
        m_db->Exec(QStringLiteral("INSERT INTO billing.tbCashORMaster (RefNum, CutOffDate, "
                                  "Amount, Status) VALUES (?, '2027-05-10 00:00:00', ?, ?)"),
                   {refNum, amount, status});
    }
    // Counts the rows of all dates, so rows put in by position() are included in the expected
    // numbers.
    qint64 stored()
    {
        return m_db->connection
                ->OpenRecordset(QStringLiteral("SELECT count(*) FROM billing.tbCashPosition"))
                .Fields(0)
                .AsLong();
    }
    // The date is set before show() so that the window has its day when it loads. The result is
    // null if the window does not become active in time, and callers must check for that before
    // using it.
    std::unique_ptr<frmCashPosition> open()
    {
        auto w = std::make_unique<frmCashPosition>();
        w->ReportDate = Day;
        w->show();
        // Focus matters to these tests: QApplication::focusWidget() reports a box only while its
        // window is active.
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w;
    }
    // Leaves an amount box as the cashier would, by tabbing on.
    static void leave(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->setText(text);
        // setText() leaves the focus where it is. Tabbing out is the step after which the amount
        // is expected to be checked and formatted, as "1000" turns into "1,000.00".
        QTest::keyClick(box, Qt::Key_Tab);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<SignedInFixture>();
        // Cases rely on a position table without rows of its own: stored() is expected to give 0
        // or 1 when a case has put none in.
        m_db->Open(false);
        m_db->SignIn(QStringLiteral("0001"));
        // A save opens the printed report, so the report folder must be known before any window is
        // used.
        State().ReportPath = QStringLiteral(CLIENT_REPORTS);
    }
    void cleanup() { m_db.reset(); }

    void load_data()
    {
        QTest::addColumn<bool>("receipts"); // OR1 200, OR9 300 and a cancelled OR5
        QTest::addColumn<bool>("forwarded"); // net cash 1000 stored on the day before
        QTest::addColumn<QVariant>("series"); // the day's stored row; invalid: no row
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<bool>("seriesRuns");
        QTest::addColumn<QStringList>("shown"); // balance, series, amount, checks, net

        // With no stored row the procedure is still asked; finding no receipts, the window shows
        // an empty series and zero amounts.
        QTest::newRow("nothing anywhere") << false << false << QVariant() << QVariant() << true
                                          << QStringList {"0.00", "", "0.00", "0.00", "0.00"};
        // The receipts give 200 + 300 = 500, without the cancelled 999, and net cash is 1000 + 500
        // - 0 = 1,500.00. OR5 lies between OR1 and OR9, so only the amount can reveal that it was
        // wrongly counted.
        QTest::newRow("balance only: receipts from the day's series")
                << true << true << QVariant() << QVariant() << true
                << QStringList {"1,000.00", "OR1-OR9", "500.00", "0.00", "1,500.00"};
        // A stored zero counts as a value: the receipts worth 500 are not fetched in its place,
        // and net cash is 1000 + 0 - 300 = 700.00.
        QTest::newRow("stored series with a zero amount")
                << true << true << QVariant("OR5-OR6") << QVariant(0) << false
                << QStringList {"1,000.00", "OR5-OR6", "0.00", "300.00", "700.00"};
        // Either stored value is enough to keep the procedure from running. The series stays empty
        // although receipts exist, and net cash may go below zero: 0 + 250 - 300 = -50.00.
        QTest::newRow("stored amount with no series")
                << true << false << QVariant() << QVariant(250) << false
                << QStringList {"0.00", "", "250.00", "300.00", "-50.00"};
    }
    void load()
    {
        QFETCH(bool, receipts);
        QFETCH(bool, forwarded);
        QFETCH(QVariant, series);
        QFETCH(QVariant, amount);
        QFETCH(bool, seriesRuns);
        QFETCH(QStringList, shown);
        if (receipts) {
            receipt(QStringLiteral("OR1"), 200);
            receipt(QStringLiteral("OR9"), 300);
            receipt(QStringLiteral("OR5"), 999, QStringLiteral("C"));
        }
        // Only the net cash of this earlier row should reach the window, as the opening balance;
        // its series OR0 and amount 10 must not appear.
        if (forwarded)
            position(QStringLiteral("2027-05-09"), "OR0", 10, 1000);
        // The row is stored with net cash 0 while the cases expect 700.00 and -50.00, so the
        // window has to calculate the figure and not copy it. The 300 in checks exists only when
        // this row does.
        if (series.isValid() || amount.isValid())
            position(QStringLiteral("2027-05-10"), series, amount, 0, 300);

        // Recording has to surround open(), because the load takes place while the window is being
        // shown.
        db::ProcedureRegistry::Instance().StartRecording();
        auto w = open();
        QVERIFY(w);
        const QStringList calls = names(db::ProcedureRegistry::Instance().StopRecording());
        QCOMPARE(calls.contains(SeriesProc, Qt::CaseInsensitive), seriesRuns);
        QCOMPARE((QStringList {w->txtBalance->text(), w->txtReceiptSeries->text(),
                               w->txtReceiptAmount->text(), w->txtCheckAmount->text(),
                               w->txtNetCash->text()}),
                 shown);
        QVERIFY(!w->txtNetCash->isEnabled());
    }

    void amountsAreValidated()
    {
        auto w = open();
        QVERIFY(w);
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("Invalid entry!"), ui::OKOnly | ui::Exclamation,
                                     ui::Answer::OK);
        leave(w->txtBalance, QStringLiteral("abc"));
        QVERIFY(script.Done());
        // The focus ends up in the refused box, and net cash still shows the figure from before
        // the bad entry.
        QCOMPARE(QApplication::focusWidget(), w->txtBalance);
        QCOMPARE(w->txtNetCash->text(), QStringLiteral("0.00"));

        leave(w->txtBalance, QStringLiteral("1000"));
        leave(w->txtReceiptAmount, QStringLiteral("500"));
        // Net cash is 1000 + 500 - 1750.5 = -250.50, so a negative result is accepted and
        // formatted too.
        leave(w->txtCheckAmount, QStringLiteral("1750.5"));
        QCOMPARE(w->txtBalance->text(), QStringLiteral("1,000.00"));
        QCOMPARE(w->txtCheckAmount->text(), QStringLiteral("1,750.50"));
        QCOMPARE(w->txtNetCash->text(), QStringLiteral("-250.50"));
        // The count is still the one box raised by "abc"; the three valid amounts added none.
        QCOMPARE(script.Shown().size(), 1);

        // Close never validates.
        w->txtBalance->setFocus();
        // This text would be refused on leaving the box, just as "abc" was. Closing must neither
        // raise a second message nor write a row.
        w->txtBalance->setText(QStringLiteral("x"));
        w->cmdClose->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(stored(), 0);
    }

    void saveAndPrint()
    {
        // The previous day's net cash becomes the balance, so the figure checked before saving is
        // 1000 + 500 - 300 = 1,200.00.
        position(QStringLiteral("2027-05-09"), "", 0, 1000);
        receipt(QStringLiteral("OR1"), 200);
        receipt(QStringLiteral("OR9"), 300);
        auto w = open();
        QVERIFY(w);
        w->txtReceiptNotes->setPlainText(QStringLiteral("late deposit"));
        w->txtCheckSeries->setText(QStringLiteral("CK100-CK101"));
        w->txtNotes->setPlainText(QStringLiteral("vault counted"));
        // Only the amount needs the tab, since net cash depends on it; the notes and the series
        // are set directly.
        leave(w->txtCheckAmount, QStringLiteral("300"));
        QCOMPARE(w->txtNetCash->text(), QStringLiteral("1,200.00"));

        for (int run = 0; run < 2; ++run) { // a second save replaces the date's row
            UiScript script;
            std::shared_ptr<report::Report> shown;
            QString caption;
            QString text;
            script.ExpectDialog(QStringLiteral("frmReport"), [&](QWidget *window) {
                // The shared pointer keeps the report alive after its window closes, for the
                // parameter checks further down.
                shown = static_cast<frmReport *>(window)->crvReport()->ReportSource();
                caption = window->windowTitle();
                if (testsupport::HavePdfText()) {
                    QTemporaryDir dir;
                    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
                    // The variable sends PrintOut() to a file. It is removed straight after so
                    // that later printing is not redirected, and the text is read before the
                    // temporary folder disappears at the end of the block.
                    qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
                    shown->PrintOut();
                    qunsetenv("CASHIER_PRINT_TO_PDF");
                    text = testsupport::PdfFileText(pdf).simplified();
                }
                window->close();
            });
            // The first save hides the window, so the second pass has to show it again.
            w->show();
            db::ProcedureRegistry::Instance().StartRecording();
            w->cmdSave->click();
            const QStringList calls = RecordedCallValues();
            QVERIFY(script.Done());
            // One call must carry all nine values, in this order and joined by colons. Amounts go
            // out without the thousands separator that the boxes show: 1,200.00 is sent as
            // 1200.00.
            QCOMPARE(calls,
                     QStringList {"05/10/2027:1000.00:OR1-OR9:500.00:late deposit:CK100-CK101:"
                                  "300.00:vault counted:1200.00"});
            QCOMPARE(caption, QStringLiteral("Cash Position Report"));
            QVERIFY(shown);
            for (const report::ParameterField *field : shown->ParameterFields())
                if (field->Name().toUpper() == QStringLiteral("@REPORTDATE"))
                    QVERIFY(field->Value().toString() == Day
                            || field->Value().toDate() == QDate(2027, 5, 10));
            if (testsupport::HavePdfText()) {
                QVERIFY2(text.contains(QStringLiteral("CK100-CK101")), qPrintable(text));
                QVERIFY2(text.contains(QStringLiteral("1,200.00")), qPrintable(text));
            }
            QVERIFY(!w->isVisible());
            // The previous day's row and the saved one make 2 after either pass; a save that added
            // a row instead of replacing it would give 3 on the second.
            QCOMPARE(stored(), 2);
        }
    }

    void saveFailingAtEachWrite()
    {
        auto w = open();
        QVERIFY(w);
        leave(w->txtBalance, QStringLiteral("75"));
        // The three functions are the save itself, the window it may open, and the checks made
        // after a run. The returned number tells how many writes a save makes, and so how many
        // places it can fail at.
        const int writes = RunCallFailingOnce(
                [&] {
                    // A save that goes through hides the window, so it is shown again before each
                    // click.
                    w->show();
                    w->cmdSave->click();
                },
                [](UiScript &script) {
                    script.ExpectDialog(QStringLiteral("frmReport"),
                                        [](QWidget *window) { window->close(); });
                },
                [&](const db::testing::FaultRun &run, const QString &message) {
                    // After a failed write the message must contain the database's error text, no
                    // row may remain, and the window must stay open with the entry still in it, so
                    // that the cashier can try again.
                    if (run.Faulted()) {
                        QVERIFY(run.Raised && message.contains(run.Raised->Description));
                        QCOMPARE(stored(), 0);
                        QVERIFY(w->isVisible());
                        QCOMPARE(w->txtBalance->text(), QStringLiteral("75.00"));
                    } else {
                        QCOMPARE(stored(), 1);
                        QVERIFY(!w->isVisible());
                    }
                });
        QCOMPARE(writes, 1); // the one call
    }
};

QTEST_MAIN(tst_cashposition)
#include "tst_cashposition.moc"
