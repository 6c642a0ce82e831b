// The receipt inquiry on the demo database: the search's three values as the procedure
// gets them, the lists it fills, and the lines of the receipt picked; the principal-receipt
// view's report values.
#include "app/Screens.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmPrincipalOR.h"
#include "receipts/frmReceiptInquiry.h"
#include "server/procs/receiptinquiry.h"
#include "services/frmReport.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TreeRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using ui::testing::Press;
using ui::testing::UiScript;

// Drives two dialogs by focus changes, key presses and one emitted signal, then compares what
// reached the procedures, the lists and the report with fixed demo rows. Qt Test runs init before
// and cleanup after each test row, so each starts with a new signed-in fixture and a new inquiry
// dialog. The procedure registry and the runtime state are shared by the whole process, so cleanup
// puts both back before the next row. Tests that count calls start recording just before the
// action they measure.
class tst_receiptinquiry : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Declared after the fixture so that it is destroyed first, the same order cleanup uses.
    std::unique_ptr<frmReceiptInquiry> d;

    // The check box is set before Return is pressed, because Return is what sends the search and
    // the flag goes with it. Clearing first keeps text from an earlier search out of the new one.
    void search(const QString &typed, bool past)
    {
        d->chkPast->setChecked(past);
        d->txtSearch->setFocus();
        d->txtSearch->clear();
        QTest::keyClicks(d->txtSearch, typed);
        QTest::keyClick(d->txtSearch, Qt::Key_Return);
    }

    // Picks the row whose first column equals the number, then presses Return on the list. If no
    // row matches, the current item stays as it was and Return acts on that, so callers must
    // search first.
    void open(const QString &number)
    {
        for (int i = 0; i < d->lvwIssued->topLevelItemCount(); ++i)
            if (d->lvwIssued->topLevelItem(i)->text(0) == number)
                d->lvwIssued->setCurrentItem(d->lvwIssued->topLevelItem(i));
        d->lvwIssued->setFocus();
        QTest::keyClick(d->lvwIssued, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        server::Install();
        RegisterScreens();
    }

    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0001"), QStringLiteral("Maria S. Reyes"));
        // The searches are expected to send this day as their first value, written 10/15/2026. It
        // is set before the dialog is built.
        State().CutOffDate = QStringLiteral("2026-10-15 00:00:00");
        QVERIFY(ScreenRegistry::Instance().Contains(QStringLiteral("frmReceiptInquiry")));
        d = std::make_unique<frmReceiptInquiry>();
        d->show();
        d->activateWindow();
        // Focus and key events depend on an active window, so the tests wait for it here.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
    }

    void cleanup()
    {
        // failedSearchIsReported swaps a procedure for one that raises. Registering the set again
        // here restores it even when that test stops at a failed check.
        server::RegisterReceiptInquiryProcedures(db::ProcedureRegistry::Instance());
        d.reset();
        f.reset();
        ResetState();
    }

    // The sent column holds the three values joined by colons: day, upper-cased text and past
    // flag. "mercado" without past issuances gives 10/15/2026:MERCADO:0. Each listed string is one
    // row with its columns joined by bars.
    void searchSendsAndLists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("past");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("listed");
        const QString mercado
                = QStringLiteral("OR0000960A|MERCADO, LUIS ANDRES|10/15/2026||Maria Reyes|1");
        const QString ramos
                = QStringLiteral("OR0000961A|RAMOS, ELISA CORTEZ|10/15/2026||Maria Reyes|2");
        const QString walkIn
                = QStringLiteral("OR0009401|DELA PAZ, CARLO|10/15/2026||Maria Reyes|1");
        const QString cancelled = QStringLiteral(
                "OR0000959A|MERCADO, LUIS ANDRES|10/14/2026|CANCELLED|Maria Reyes|1");
        QTest::newRow("payor typed in lower case")
                << "mercado" << false << "10/15/2026:MERCADO:0" << QStringList {mercado};
        // The flag turns to 1 while the day stays the same, and the list gains the cancelled
        // receipt of 10/14/2026, the day before the cut-off.
        QTest::newRow("past issuances change only the flag")
                << "mercado" << true << "10/15/2026:MERCADO:1" << QStringList {mercado, cancelled};
        // OR0009401 is expected between OR0000961A and OR0000960A, so the order does not follow
        // the receipt number.
        QTest::newRow("empty text, the day's receipts newest first")
                << "" << false << "10/15/2026::0" << QStringList {ramos, walkIn, mercado};
        QTest::newRow("number prefix")
                << "or0000961" << true << "10/15/2026:OR0000961:1" << QStringList {ramos};
        // The percent sign reaches the procedure unchanged and matches nothing, even with past
        // issuances included.
        QTest::newRow("wildcards are plain text")
                << "%" << true << "10/15/2026:%:1" << QStringList {};
    }

    void searchSendsAndLists()
    {
        QFETCH(QString, typed);
        QFETCH(bool, past);
        QFETCH(QString, sent);
        QFETCH(QStringList, listed);
        QCOMPARE(d->windowTitle(), QStringLiteral("Receipt Inquiry"));
        QVERIFY(!(d->windowFlags() & Qt::WindowSystemMenuHint));
        db::ProcedureRegistry::Instance().StartRecording();
        search(typed, past);
        QCOMPARE(RecordedCallValues(), QStringList {sent});
        QCOMPARE(d->txtSearch->text(), typed.toUpper());
        QCOMPARE(TreeRows(d->lvwIssued), listed);
    }

    // Enter and a double click show the lines; a later search leaves them.
    void detailsOfThePickedReceipt()
    {
        search(QString(), true);
        open(QStringLiteral("OR0000960A"));
        QCOMPARE(d->fraReceiptDetails->title(), QStringLiteral("Receipt Details: OR0000960A"));
        // Amounts go through the regional formatter, so the expected text follows the machine's
        // number format.
        const QStringList lines {QStringLiteral("HS|ELECTROCARDIOGRAM (ECG)|")
                                         + ui::RegionalNumberText(350),
                                 QStringLiteral("LB|LABORATORY|") + ui::RegionalNumberText(250)};
        QCOMPARE(TreeRows(d->lvwDetails), lines);

        search(QStringLiteral("RAMOS"), false);
        QCOMPARE(TreeRows(d->lvwDetails), lines);

        QTreeWidgetItem *ramos = d->lvwIssued->topLevelItem(0);
        d->lvwIssued->setCurrentItem(ramos);
        // The signal is emitted directly, so the test needs no mouse position for the row.
        emit d->lvwIssued->itemDoubleClicked(ramos, 0);
        QCOMPARE(d->fraReceiptDetails->title(), QStringLiteral("Receipt Details: OR0000961A"));
        QCOMPARE(TreeRows(d->lvwDetails),
                 QStringList {QStringLiteral("XR|CHEST PA|") + ui::RegionalNumberText(1000)});
    }

    void enterOnAnEmptyListDoesNothing()
    {
        search(QStringLiteral("NOBODY"), true);
        QCOMPARE(d->lvwIssued->topLevelItemCount(), 0);
        // Recording starts after the search, so the search's own call is not counted and the list
        // must be empty of calls.
        db::ProcedureRegistry::Instance().StartRecording();
        d->lvwIssued->setFocus();
        QTest::keyClick(d->lvwIssued, Qt::Key_Return);
        QVERIFY(RecordedCallValues().isEmpty());
        QCOMPARE(d->fraReceiptDetails->title(), QStringLiteral("Receipt Details"));
    }

    // A failing search is reported and the list keeps what it showed.
    void failedSearchIsReported()
    {
        search(QStringLiteral("MERCADO"), false);
        // Takes the place of the search procedure under the same name and with the same three
        // parameters.
        db::ProcedureRegistry::Instance().Register(
                QStringLiteral("BILLING..spCash_InquiryList"), 3,
                [](db::ProcedureContext &ctx) { ctx.Raise(QStringLiteral("Server is down.")); });
        UiScript script;
        // The expected box is queued before the search, since the answer has to be ready when the
        // box appears.
        script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
        search(QStringLiteral("RAMOS"), false);
        QVERIFY(script.Done());
        QVERIFY(script.Shown().at(0).Text.contains(QStringLiteral("Server is down.")));
        QCOMPARE(d->lvwIssued->topLevelItemCount(), 1);
    }

    void focusColour()
    {
        d->txtSearch->setFocus();
        QCOMPARE(ui::BackColor(d->txtSearch), ui::Color(ui::FocusBackColor));
        d->lvwIssued->setFocus();
        QVERIFY(ui::BackColor(d->txtSearch) != ui::Color(ui::FocusBackColor));
    }
    // A number that is not on file still opens the report, with both dates blank.
    void principalReceiptView_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("remittance");
        QTest::newRow("on file") << "0000001"
                                 << "12/20/2026"
                                 << "12/20/2026";
        QTest::newRow("not on file") << "0000009"
                                     << ""
                                     << "";
    }

    // The report opens with the row's dates, or none, and the dialog stays for another.
    void principalReceiptView()
    {
        QFETCH(QString, number);
        QFETCH(QString, collection);
        QFETCH(QString, remittance);
        RuntimeState &st = State();
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        // The dialog must show this value unchanged when it opens, so the state is filled before
        // it is built.
        st.PrincipalOR = QStringLiteral("p1");
        // The report's CASHIER is expected to be a different person from the signed-in user 0001,
        // who appears as USERID.
        st.HeadCashierID = QStringLiteral("0002");
        frmPrincipalOR view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QStringLiteral("Principal O.R."));
        QCOMPARE(view.txtPrincipalOR->text(), QStringLiteral("p1"));
        // Without this the typed number would be added to p1.
        view.txtPrincipalOR->clear();
        view.txtPrincipalOR->setFocus();
        QTest::keyClicks(view.txtPrincipalOR, number);

        QHash<QString, QString> values;
        QString caption;
        UiScript script;
        // The handler copies the caption and parameters while the report window is open and then
        // closes it, so the checks below use only the copies. The cast relies on the window being
        // the frmReport named here.
        script.ExpectDialog(QStringLiteral("frmReport"), [&](QWidget *window) {
            caption = window->windowTitle();
            const auto *rpt = static_cast<frmReport *>(window)->crvReport()->ReportSource().get();
            for (report::ParameterField *p : rpt->ParameterFields())
                values.insert(p->Name(), p->CurrentValue().toString());
            window->close();
        });
        QTest::keyClick(view.txtPrincipalOR, Qt::Key_Return);
        QVERIFY(script.Done());
        QCOMPARE(caption, QStringLiteral("Receipt Viewing"));
        QCOMPARE(values.value(QStringLiteral("@PRINCIPALOR")), number);
        QCOMPARE(values.value(QStringLiteral("COLLECTIONDATE")), collection);
        QCOMPARE(values.value(QStringLiteral("REMITTANCEDATE")), remittance);
        QCOMPARE(values.value(QStringLiteral("PAYMODE")), QStringLiteral("CASH"));
        QCOMPARE(values.value(QStringLiteral("CASHIER")), QStringLiteral("Dina C. Lopez"));
        QCOMPARE(values.value(QStringLiteral("USERID")), QStringLiteral("0001"));
        QVERIFY(view.isVisible());
    }
};

// The class is declared in a source file, so its generated meta-object code is included after it;
// without that the build fails to link.
QTEST_MAIN(tst_receiptinquiry)
#include "tst_receiptinquiry.moc"
