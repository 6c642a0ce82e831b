// Processing a credit memo on the demo database: the checks, the postings of a run with
// their values and its one number, a fault at each write, and both printed forms.
#include "controls/ctlGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/ui/testing/UiScript.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordedCalls.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using ui::testing::UiScript;
using Col = CreditMemoScreen::Column;

namespace {

// Shared by the tests because nearly every run starts with this question and, when it succeeds,
// ends with the text and the viewer below.
const QString Confirm = QStringLiteral("Are you sure you want to process the Credit Memo Advise?");
const QString Processed = QStringLiteral("Credit Memo Advise has been processed.");
const QString Viewer = QStringLiteral("frmReportViewervbModal");

// A line as the picker leaves it: {column, text} pairs.
using Line = QList<QPair<int, QString>>;

// PH001 of OR0000990A: a stock item (the pharmacy has a location); 3 of 10 returned.
Line stockLine()
{
    // The original amounts are 50.00 on purpose, unlike the current 100.00 and 95.00, so a posting
    // that read the wrong column would show. A remaining figure of 10 lets the 3 returned pass.
    return {{Col::ColORNumber, "OR0000990A"},
            {Col::ColRevenueID, "PH"},
            {Col::ColChargeSlip, "PH26000201"},
            {Col::ColItemID, "PH001"},
            {Col::ColDescription, "PARACETAMOL 500MG TAB"},
            {Col::ColQuantityRec, "10"},
            {Col::ColQuantityRet, "3.00"},
            {Col::ColAmount, "100.00"},
            {Col::ColDiscount, "5.00"},
            {Col::ColNetAmount, "95.00"},
            {11, "1001"},
            {12, "100001"},
            {Col::ColStatus, "10"},
            {Col::ColAmountOrig, "50.00"},
            {Col::ColNetAmountOrig, "50.00"}};
}

// LB001 of OR0000993A: no location, so no stock card; a report date of its own.
Line laboratoryLine()
{
    // The quantity and net carry thousands separators, which must reach the procedures as 1000 and
    // 1250. Column 19 must replace the server date, and column 25 must arrive as 12.5.
    return {{Col::ColORNumber, "OR0000993A"},
            {Col::ColRevenueID, "LB"},
            {Col::ColChargeSlip, "LB26000202"},
            {Col::ColItemID, "LB001"},
            {Col::ColQuantityRec, "1000"},
            {Col::ColQuantityRet, "1,000.00"},
            {Col::ColNetAmount, "1,250.00"},
            {19, "11/27/2026"},
            {25, "12.50"}};
}

} // namespace

// Each test fills the grid directly, scripts the boxes, clicks a process button and then compares
// the recorded procedure calls, the tables and the two counters. Database, main window and runtime
// state are set up anew for each test; only the PDF folder is shared.
class tst_creditmemorun : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> f;
    // Parent of every screen under test and holder of the user's rights, so it must outlive the
    // screens, which are locals of the tests.
    std::unique_ptr<StandInMainWindow> main;
    // Shared by all tests and deleted with its contents when the test object goes.
    QTemporaryDir pdfs;

    // Returns null if the window never appears, so callers must check the result. The property is
    // set before show() so that it is in place while the screen opens.
    std::unique_ptr<frmCreditMemo> open()
    {
        auto screen = std::make_unique<frmCreditMemo>(main.get());
        screen->setProperty("CancelMode", true);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        return screen;
    }

    // An OR-mode credit memo of the lines (an empty line leaves a row without column 1),
    // for cashier 0001 on the first shift.
    static void prepare(frmCreditMemo &s, const QList<Line> &lines, bool orMode = true,
                        const QString &number = QStringLiteral("OR0000990A"))
    {
        (orMode ? s.optOR : s.optCreditAdvise)->setChecked(true);
        // The number above the grid is independent of the OR number in each line. The advice tests
        // rely on this, with CA0000101 here and OR0000990A in the line.
        s.txtORNumber->setText(number);
        s.txtCollectorID->setText(QStringLiteral("0001"));
        s.txtCollectorName->setText(QStringLiteral("Reyes, Maria"));
        // The chosen shift is the first entry of ShiftList, which the posting test expects back as
        // the last value of the call.
        s.cmbShift->setCurrentIndex(0);
        s.chkPrint->setChecked(false);
        s.Clear_Grid();
        ctlGrid &g = *s.grdCreditMemo;
        // Row 0 is the caption, so an empty list leaves a grid without any line.
        g.SetRows(int(lines.size()) + 1);
        for (int row = 1; row <= lines.size(); ++row) {
            // A Line names only some columns, so every cell is blanked first. Otherwise values
            // from an earlier filling of the same screen could survive.
            for (int col = 0; col < g.Cols(); ++col)
                g.SetText(row, col, QString());
            for (const auto &[col, text] : lines.at(row - 1))
                g.SetText(row, col, text);
        }
        // The lines are written straight into the cells and not picked, so the buttons are enabled
        // by hand.
        s.cmdCancel0->setEnabled(true);
        s.cmdProcessInv->setEnabled(true);
    }

    // Reads the first field of the first row, so the query must return one. It also serves to read
    // a single amount, but a fraction is cut off in the conversion.
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        return f->connection->OpenRecordset(sql, params).Fields(0).AsDouble();
    }

    // Gives both counters as one text, such as "733/1052". These are the next numbers to be used:
    // a run that takes CM733 leaves 734. Without a counter row the text is empty.
    QString counters()
    {
        db::Recordset rs = f->connection->OpenRecordset(
                QStringLiteral("SELECT CMNumber, RVNumber FROM billing..tbAssessmentNum"));
        return rs.Eof() ? QString()
                        : rs.Text(QStringLiteral("CMNumber")) + "/" + rs.Text("RVNumber");
    }

    // Every row the processing may write.
    qint64 written()
    {
        // Counts can't be negative, so a sum of 0 proves that each table is untouched. The filters
        // leave out rows that the demo data already has; the credit memo table is counted whole
        // because it starts empty.
        return count(QStringLiteral("SELECT count(*) FROM billing..tbCashCreditMemo"))
                + count(QStringLiteral("SELECT count(*) FROM billing..tbPharmaCardStockcard "
                                       "WHERE TransType = 'CM'"))
                + count(QStringLiteral("SELECT count(*) FROM billing..tbCashCreditAdvise WHERE "
                                       "RecordStatus = 'R' AND (AdviseNo LIKE 'CM%' OR "
                                       "AdviseNo LIKE 'RV%')"))
                + count(QStringLiteral(
                        "SELECT count(*) FROM INVENTORY..TBINVSTOCKCARD WHERE REFNUM "
                        "LIKE 'CM%' OR REFNUM LIKE 'RV%'"));
    }

    // Answers the viewer by printing the report to a PDF; its text, blanks folded.
    void expectPrintedViewer(UiScript &script, QString *text)
    {
        const QString pdf = pdfs.filePath(QStringLiteral("run.pdf"));
        // The file name is the same for every run, so an older PDF must go first or its text could
        // be taken for this one.
        QFile::remove(pdf);
        // This runs later, while the viewer is open, so the path is copied, and the text the
        // pointer leads to must outlive the script.
        script.ExpectDialog(Viewer, [pdf, text](QWidget *window) {
            // The variable sends the print to the file and is set only around the trigger, so no
            // other printing is redirected.
            qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
            window->findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
            qunsetenv("CASHIER_PRINT_TO_PDF");
            *text = testsupport::PdfFileText(pdf).simplified();
            // Closing the viewer lets the click that started the processing return.
            static_cast<QDialog *>(window)->reject();
        });
    }

    // The advice CA0000101 processed with Process All, as a credit memo or a refund voucher,
    // its printout read back; the procedures it ran.
    QList<db::RecordedCall> processAdvice(bool voucher, QString *printed)
    {
        auto screen = open();
        if (!screen) {
            // QVERIFY would return without a value, which doesn't compile here. The failure is
            // recorded instead, and callers have to look at currentTestFailed() before using the
            // calls.
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
            return {};
        }
        prepare(*screen, {stockLine()}, false, QStringLiteral("CA0000101"));
        // Has to follow prepare(), which unchecks the voucher box.
        screen->chkPrint->setChecked(voucher);
        main->Rights.clear(); // an advice needs no right
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        script.ExpectBox(Processed, ui::Answer::OK);
        expectPrintedViewer(script, printed);
        // Recording starts just before the click and stops right after it, so calls made while the
        // screen was opening aren't in the list and positions in it are stable.
        db::ProcedureRegistry::Instance().StartRecording();
        screen->cmdCancel0->click();
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        if (!script.Done())
            QTest::qFail("the processing did not answer as expected", __FILE__, __LINE__);
        return calls;
    }

private slots:
    void init()
    {
        f = std::make_unique<SignedInFixture>();
        f->Open(true);
        f->SignIn(QStringLiteral("0002"));
        // These are global values that the postings and the printout read. Fixed dates make the
        // recorded arguments predictable.
        RuntimeState &st = State();
        st.HospitalName = QStringLiteral("Riverside General Hospital");
        st.HospitalAddress = QStringLiteral("1200 Harbor Road, Riverside City");
        st.ReportPath = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../app/Reports_DEMO");
        st.CutOffDate = QStringLiteral("12/27/2026");
        // Differs from the shift chosen on the screen, so the two can be told apart in the posted
        // values.
        st.Shift = QStringLiteral("2");
        st.ServerDate = QStringLiteral("12/27/2026 9:15:00 AM");
        main = std::make_unique<StandInMainWindow>();
        // Processing in OR mode needs the right "S". Tests of the refusal replace it.
        main->Rights = QStringLiteral("S");
    }

    void cleanup()
    {
        // The main window goes before the database fixture, and the global state is reset last so
        // that nothing set here reaches the next test.
        main.reset();
        f.reset();
        ResetState();
    }

    // Three rows (a stock item, a row without column 1, a line without location): the
    // calls in order with their values, one number for the run, CMNumber advanced.
    void processAllPostsEachLineUnderOneNumber()
    {
        auto screen = open();
        QVERIFY(screen);
        // It has an item and a quantity but no OR number, and that alone must make the run pass
        // over it.
        Line skipped = {{Col::ColItemID, "PH002"}, {Col::ColQuantityRet, "1"}};
        prepare(*screen, {stockLine(), skipped, laboratoryLine()});
        // Taken from the screen's own list and checked not to be empty, so that the comparison
        // with the posted value means something.
        const QString shift = screen->ShiftList.value(0);
        QVERIFY(!shift.isEmpty());
        QString printed;
        UiScript script;
        // The full form also checks that the second button, No, is the default, so a stray Enter
        // doesn't process anything.
        script.ExpectBox(Confirm, ui::YesNo | ui::Critical | ui::DefaultButton2,
                         QStringLiteral("Cashier System"), ui::Answer::Yes);
        script.ExpectBox(Processed, ui::Answer::OK);
        expectPrintedViewer(script, &printed);
        QSignalSpy finished(screen.get(), &QDialog::finished);
        db::ProcedureRegistry::Instance().StartRecording();
        screen->cmdCancel0->click();
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(finished.count(), 1);

        QStringList names;
        for (const db::RecordedCall &c : calls)
            names << c.Name;
        // The stock item makes the first four calls. The skipped row makes none, and the line
        // without a location goes straight to its posting.
        QCOMPARE(names,
                 QStringList({"Billing..spCash_GetStockCardRevenueID",
                              "BILLING..spCash_SaveToStockCard_MOD",
                              "Billing..spCash_SaveTotbPharmaCardStockcard",
                              "Billing..spCash_ProcessCMAdvise",
                              "Billing..spCash_ProcessCMAdvise"}));
        // This stock card takes the return negated, -3 and -95, while the pharmacy card in the
        // next call takes the same figures as positive values.
        const QStringList stock = CallTexts(calls.at(1));
        QCOMPARE(stock.at(6), QStringLiteral("CM733"));
        QCOMPARE(stock.at(7), QStringLiteral("-3"));
        QCOMPARE(stock.at(9), QStringLiteral("-95"));
        QCOMPARE(CallTexts(calls.at(2)),
                 QStringList({"", "PH001", "OR0000990A", "3", "", "100", "5", "95", "0", "CM",
                              "CM733"}));
        const QStringList first = CallTexts(calls.at(3));
        // Two dates and two shifts appear here: the server date at position 11 and the cut-off
        // date at 23, then the signed-in shift "2" at 24 and the chosen cashier's shift at the
        // end.
        QCOMPARE(first,
                 QStringList(
                         {"PH", "CM733",      "1001", "100001",     "95", "0002",
                          "",   "",           "",     "",           "",   "12/27/2026 9:15:00 AM",
                          "",   "PH001",      "",     "PH26000201", "",   "",
                          "0",  "",           "",     "",           "3",  "12/27/2026",
                          "2",  "OR0000990A", "0001", shift}));
        // The second posting belongs to the third grid row and must carry the same CM733 as the
        // first.
        const QStringList third = CallTexts(calls.at(4));
        QCOMPARE(third.at(1), QStringLiteral("CM733"));
        // The grid's "1,250.00" arrives without its separator, and position 11 holds the line's
        // own report date in place of the server date.
        QCOMPARE(third.at(4), QStringLiteral("1250"));
        QCOMPARE(third.at(11), QStringLiteral("11/27/2026"));
        QCOMPARE(third.at(18), QStringLiteral("12.5"));
        QCOMPARE(third.at(22), QStringLiteral("1000"));

        // Two lines were posted but only one number was used: CMNumber goes from 733 to 734 and
        // the voucher counter stays.
        QCOMPARE(counters(), QStringLiteral("734/1052"));
        // One credit memo per receipt, each carrying its nets; the picker's figure drops.
        QCOMPARE(count("SELECT count(*) FROM billing..tbCashCreditMemo WHERE CMNumber = 'CM733'"),
                 2);
        // Here count() reads the amount itself: the whole 1250 must be booked under the second
        // receipt, not added to the first.
        QCOMPARE(count("SELECT Amount FROM billing..tbCashCreditAdvise WHERE AdviseNo = "
                       "'CM733' AND ORNumber = 'OR0000993A' AND RecordStatus = 'R'"),
                 1250);
        QCOMPARE(count("SELECT count(*) FROM billing..tbCashCreditAdvise WHERE AdviseNo = "
                       "'CM733' AND Payee = 'SANTIAGO, ANTONIO LIM'"),
                 2);
        // The credit memo as printed: the OR kind, the lines and the total.
        if (testsupport::HavePdfText()) {
            QVERIFY2(printed.contains("CREDIT MEMO"), qPrintable(printed));
            QVERIFY(printed.contains("CM733"));
            QVERIFY(printed.contains("OR #:"));
            QVERIFY(printed.contains("PARACETAMOL 500MG TAB"));
            // The printed total is the sum of both nets, 95.00 + 1,250.00.
            QVERIFY(printed.contains("1,345.00"));
            QVERIFY(!printed.contains("REPRINT"));
        }
    }

    // With "Print Refund Voucher" the number is RV1052, CMNumber stays, the stock card is
    // still "CM", and the voucher prints (advice mode: kind 1).
    void refundVoucherTakesTheVoucherNumber()
    {
        QString printed;
        const QList<db::RecordedCall> calls = processAdvice(true, &printed);
        if (QTest::currentTestFailed())
            return;
        // Only the voucher counter moves, from 1052 to 1053.
        QCOMPARE(counters(), QStringLiteral("733/1053"));
        // The last two values of the pharmacy card call are the kind and the number. The kind
        // doesn't follow the prefix of the number.
        QCOMPARE(CallTexts(calls.at(2)).mid(9), QStringList({"CM", "RV1052"}));
        // The advice listing the item is posted.
        QCOMPARE(count("SELECT count(*) FROM billing..tbCashCreditAdvise WHERE AdviseNo = "
                       "'CA0000101' AND RecordStatus = 'P'"),
                 1);
        if (testsupport::HavePdfText()) {
            QVERIFY2(printed.contains("REFUND VOUCHER"), qPrintable(printed));
            QVERIFY(printed.contains("RV1052"));
            QVERIFY(printed.contains("Credit Advise #: CA0000101"));
            QVERIFY2(printed.contains("OR #: OR0000990A"), qPrintable(printed));
            QVERIFY(printed.contains("Received by"));
        }
    }

    // An advice processed into a credit memo: the memo names the advice as the advice and
    // the receipt as the receipt.
    void adviceCreditMemoNamesTheAdvice()
    {
        // Everything this test checks is read from the printout, so it is skipped as a whole
        // without a reader. The other tests leave out only their print checks.
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QString printed;
        processAdvice(false, &printed);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(printed.contains("CREDIT MEMO"), qPrintable(printed));
        QVERIFY2(printed.contains("Credit Advise #: CA0000101"), qPrintable(printed));
        QVERIFY2(printed.contains("OR #: OR0000990A"), qPrintable(printed));
        // Guards against the receipt number being printed under the advice caption, which the
        // checks above wouldn't notice.
        QVERIFY(!printed.contains("Credit Advise #: OR0000990A"));
    }

    // Process Individually posts the highlighted row only and commits before its message.
    void processIndividuallyPostsTheCurrentRow()
    {
        auto screen = open();
        QVERIFY(screen);
        // The stock item is put second, so a run that always took the first line would post the
        // wrong one.
        prepare(*screen, {laboratoryLine(), stockLine()});
        screen->grdCreditMemo->SetRow(2);
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        // Stays at -1 if the viewer never opens, which can't be confused with a count of 0.
        qint64 committed = -1;
        script.ExpectBox(Processed, ui::Answer::OK);
        script.ExpectDialog(Viewer, [&](QWidget *window) {
            // Counted while the viewer is still open, before the click returns.
            committed = count("SELECT count(*) FROM billing..tbCashCreditMemo");
            static_cast<QDialog *>(window)->reject();
        });
        db::ProcedureRegistry::Instance().StartRecording();
        screen->cmdProcessInv->click();
        const QList<db::RecordedCall> calls = db::ProcedureRegistry::Instance().StopRecording();
        QVERIFY(script.Done());
        QCOMPARE(committed, 1);
        // These are the look-up, two stock cards and one posting of row 2. The laboratory line
        // would have added a fifth call.
        QCOMPARE(calls.size(), 4);
        // The comparison is case-sensitive: this button's call is spelled "billing", where Process
        // All uses "Billing".
        QCOMPARE(calls.at(3).Name, QStringLiteral("billing..spCash_ProcessCMAdvise"));
        QCOMPARE(CallTexts(calls.at(3)).at(13), QStringLiteral("PH001"));
    }

    // A run without any line with an OR number still takes a number and prints.
    void runWithoutLinesTakesANumber()
    {
        auto screen = open();
        QVERIFY(screen);
        // No lines leaves only the caption row in the grid.
        prepare(*screen, {});
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        script.ExpectBox(Processed, ui::Answer::OK);
        script.ExpectDialog(Viewer, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        screen->cmdCancel0->click();
        QVERIFY(script.Done());
        // The number is used up although no line was posted under it.
        QCOMPARE(counters(), QStringLiteral("734/1052"));
        QCOMPARE(written(), 0);
    }

    // Each check refuses with its message, in order; nothing is written, no number taken.
    void checksRefuseBeforeAnyWrite_data()
    {
        // The text is a key that the test below compares with its own literals. A key that matches
        // none changes nothing, as the empty one for "answered No" does on purpose.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("individually");
        QTest::addColumn<QStringList>("messages"); // the boxes shown, in order
        // A message may carry its answer after a bar, as in "text|No". Without one the box is
        // answered with OK.
        const QString confirmNo = Confirm + "|No";
        QTest::newRow("cancelled receipt")
                << "cancelled" << false
                << QStringList {"Sorry you are not allowed to Credit Memo. ORNumber has been "
                                "Cancelled."};
        QTest::newRow("no cashier")
                << "no cashier" << false << QStringList {"Please select the cashier on-duty."};
        QTest::newRow("ID without a shift")
                << "no shift" << false << QStringList {"Please indicate the cashier's shift."};
        QTest::newRow("name without ID")
                << "name only" << false << QStringList {"The entered EmployeeID doesn't exists."};
        QTest::newRow("unknown employee")
                << "unknown" << false << QStringList {"The entered EmployeeID doesn't exists."};
        // 12345 doesn't look like a receipt number, so here the OR mode alone must ask for the
        // right.
        QTest::newRow("OR mode without S")
                << "12345 without S" << false
                << QStringList {"Sorry you are not authorized to process Credit Memo Advise!"};
        // The reverse case: advice mode, but with an OR number typed in, which needs the right as
        // well.
        QTest::newRow("OR number without S")
                << "OR number in advice mode without S" << true
                << QStringList {"Sorry you are not authorized to process Credit Memo Advise!"};
        QTest::newRow("answered No") << "" << false << QStringList {confirmNo};
        // From here on the refusal comes after the question has been answered with Yes. The rows
        // before it, except "answered No", are refused without being asked.
        QTest::newRow("caption row") << "caption row" << true
                                     << QStringList {Confirm + "|Yes",
                                                     "Please Highlight the desired item to "
                                                     "Process."};
        // The test lowers the remaining figure to 2 while 3 are to be returned. 10 received less 2
        // left gives the 8 in the message.
        QTest::newRow("line above what is left")
                << "above remaining" << false
                << QStringList {Confirm + "|Yes",
                                "INVALID ENTRY. THERE ARE 8 PREVIOUSLY RETURNED ITEM(S). QUANTITY "
                                "TO BE RETURNED SHOULD BE LESSER THAN EQUAL TO 2."};
        QTest::newRow("zero quantity")
                << "zero" << true
                << QStringList {Confirm + "|Yes", "INVALID ENTRY. ZERO QUANTITY IS NOT ALLOWED."};
    }

    void checksRefuseBeforeAnyWrite()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, individually);
        QFETCH(QStringList, messages);
        auto screen = open();
        QVERIFY(screen);
        // Starts from a line that would go through, so that the single change made below is the
        // only reason for a refusal.
        prepare(*screen, {stockLine()});
        screen->grdCreditMemo->SetRow(1);
        // Changed in the database after the screen is open and filled, so the status must be read
        // when processing starts.
        if (setUp == "cancelled")
            f->Exec("UPDATE billing..tbCashORMaster SET Status = 'C' WHERE RefNum = 'OR0000990A'");
        if (setUp == "no cashier") {
            screen->txtCollectorID->clear();
            screen->txtCollectorName->clear();
        }
        if (setUp == "no shift")
            screen->cmbShift->setCurrentIndex(-1);
        if (setUp == "name only")
            screen->txtCollectorID->clear();
        if (setUp == "unknown")
            screen->txtCollectorID->setText(QStringLiteral("9999"));
        // Matches both keys that end this way. The replacement rights lack an "S".
        if (setUp.contains("without S"))
            main->Rights = QStringLiteral("AC");
        if (setUp == "12345 without S")
            screen->txtORNumber->setText(QStringLiteral("12345"));
        if (setUp == "OR number in advice mode without S")
            screen->optCreditAdvise->setChecked(true);
        if (setUp == "caption row")
            screen->grdCreditMemo->SetRow(0);
        if (setUp == "above remaining")
            screen->grdCreditMemo->SetText(1, Col::ColStatus, QStringLiteral("2"));
        if (setUp == "zero")
            screen->grdCreditMemo->SetText(1, Col::ColQuantityRet, QStringLiteral("0"));
        UiScript script;
        for (const QString &m : messages) {
            // value(1) gives an empty text when there is no bar, which leads to the OK answer.
            const QStringList parts = m.split('|');
            script.ExpectBox(parts.at(0),
                             parts.value(1) == "Yes"          ? ui::Answer::Yes
                                     : parts.value(1) == "No" ? ui::Answer::No
                                                              : ui::Answer::OK);
        }
        (individually ? screen->cmdProcessInv : screen->cmdCancel0)->click();
        QVERIFY(script.Done());
        QCOMPARE(written(), 0);
        // A number taken before the checks would show here even though no row was written.
        QCOMPARE(counters(), QStringLiteral("733/1052"));
        QVERIFY(screen->isVisible());
        QVERIFY(screen->cmdCancel0->isEnabled());
        // Refusals that concern a line must also put the cursor on its quantity, ready to be
        // corrected.
        if (setUp == "above remaining" || setUp == "zero") {
            QCOMPARE(screen->grdCreditMemo->Row(), 1);
            QCOMPARE(screen->grdCreditMemo->Col(), int(Col::ColQuantityRet));
        }
    }

    // A fault at each write of a run (counter update, revenue look-up, stock card, pharmacy
    // card, postings, commit): nothing stays, the counter is unchanged, the message gives the error
    // and the screen stays with its buttons; the run without a fault takes CM733.
    void aFailedWriteLeavesNothing()
    {
        // The same screen serves all eight runs, so it must stay usable after every failure.
        auto screen = open();
        QVERIFY(screen);
        db::testing::FaultRunOptions options;
        // Fills the grid again for each run. Both kinds of line are included so that every sort of
        // write takes place.
        options.Prepare = [&] { prepare(*screen, {stockLine(), laboratoryLine()}); };
        // A failed check inside the callbacks only leaves the callback, so the loop has to be told
        // to stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        // Set by the run and read by the check after it, together with the count of finished
        // signals.
        QString shown;
        int finished = 0;
        connect(screen.get(), &QDialog::finished, this, [&] { ++finished; });
        int run = 0;
        // The first callback performs one run and the second judges it. The result is the number
        // of writes that were made to fail.
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    // The counter, the stock-card revenue look-up (a call), two stock
                    // cards, two postings and the commit fail in turn; the eighth run has
                    // no fault.
                    UiScript script;
                    script.ExpectBox(Confirm, ui::Answer::Yes);
                    // The limit goes with the count of 7 checked at the end. A write added to the
                    // processing changes both.
                    if (++run <= 7) {
                        // Only the start is fixed here, because the rest is the error of the write
                        // that failed. The check below compares the whole text.
                        script.ExpectBoxStartingWith(
                                QStringLiteral("Credit Memo Advise was not processed.\n"),
                                ui::OKOnly | ui::Critical, ui::Answer::OK);
                    } else {
                        script.ExpectBox(Processed, ui::Answer::OK);
                        script.ExpectDialog(
                                Viewer, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
                    }
                    screen->cmdCancel0->click();
                    QVERIFY(script.Done());
                    // Box 0 is the question and box 1 the outcome, either the error or the success
                    // text.
                    shown = script.Shown().value(1).Text;
                },
                [&](const db::testing::FaultRun &run) {
                    if (run.Faulted()) {
                        // Must come first, since the next check reads the error's description. The
                        // text that was shown is printed if no error was raised.
                        QVERIFY2(run.Raised, qPrintable(shown));
                        QCOMPARE(shown,
                                 QStringLiteral("Credit Memo Advise was not processed.\n")
                                         + run.Raised->Description);
                        QCOMPARE(written(), 0);
                        // The counter update is one of the writes, so a later failure has to undo
                        // it too: 733 must be free again.
                        QCOMPARE(counters(), QStringLiteral("733/1052"));
                        QCOMPARE(finished, 0);
                        QVERIFY(screen->cmdCancel0->isEnabled());
                    } else {
                        QCOMPARE(shown, Processed);
                        QCOMPARE(counters(), QStringLiteral("734/1052"));
                        // The total over all runs: the seven failed ones must not have closed the
                        // screen.
                        QCOMPARE(finished, 1);
                    }
                },
                options);
        // Shows that the loop really reached every write and didn't end early.
        QCOMPARE(writes, 7);
    }

    // No counter row: the run stops with its own message and writes nothing.
    void missingCountersStopTheRun()
    {
        // Removed before the screen opens, so the run finds no row from which to take a number.
        f->Exec(QStringLiteral("DELETE FROM billing..tbAssessmentNum"));
        auto screen = open();
        QVERIFY(screen);
        prepare(*screen, {stockLine()});
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        // A missing row has a message of its own, distinct from the "was not processed" text of a
        // failed write.
        script.ExpectBox(QStringLiteral("Credit memo numbers are not set up. Please contact IT "
                                        "Department."),
                         ui::OKOnly | ui::Critical, QStringLiteral("Cashier System"),
                         ui::Answer::OK);
        screen->cmdCancel0->click();
        QVERIFY(script.Done());
        QCOMPARE(written(), 0);
        // The screen stays open after the refusal, as it does after the other failures.
        QVERIFY(screen->isVisible());
    }

    // The reprint's three values: the mark prints, the hospital lines stay empty.
    void creditMemoReprintsWithThreeValues()
    {
        if (!testsupport::HavePdfText())
            QSKIP("no PDF text reader");
        auto screen = open();
        QVERIFY(screen);
        // The reprint needs a stored credit memo, so one is processed first. On the fresh database
        // it gets CM733.
        prepare(*screen, {stockLine()});
        UiScript script;
        script.ExpectBox(Confirm, ui::Answer::Yes);
        script.ExpectBox(Processed, ui::Answer::OK);
        // The first printout isn't wanted here, so the viewer is closed without printing.
        script.ExpectDialog(Viewer, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        screen->cmdCancel0->click();
        QVERIFY(script.Done());
        // Opened directly through the report runner with the number, the kind and the mark, with
        // no screen involved.
        ReportRunner::OpenReport(QStringLiteral("Billing"),
                                 State().ReportPath + QStringLiteral("\\CreditMemo.rpt"),
                                 {QStringLiteral("CM733"), 2, QStringLiteral("REPRINT")});
        const QString pdf = pdfs.filePath(QStringLiteral("reprint.pdf"));
        // Set only for this one print and removed right after it, since the variable belongs to
        // the whole process and would redirect later prints.
        qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
        ReportRunner::PrintReportCopies(false, 1);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        const QString text = testsupport::PdfFileText(pdf).simplified();
        QVERIFY2(text.contains("REPRINT"), qPrintable(text));
        QVERIFY(text.contains("CM733"));
        // Payee and net aren't among the values handed over, so finding them shows that the report
        // read the stored memo.
        QVERIFY(text.contains("SANTIAGO, ANTONIO LIM"));
        QVERIFY(text.contains("95.00"));
    }
};

QTEST_MAIN(tst_creditmemorun)
#include "tst_creditmemorun.moc"
