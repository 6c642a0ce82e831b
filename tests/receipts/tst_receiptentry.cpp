// Reprinting a saved receipt: a receipt saved on the cash screen, and manual ones against an
// account or of a charge slip, found by the inquiry and reprinted into the viewer and a PDF; the layout the reprint's
// values choose; the number's validation; the receipt's own particulars, customer details and
// total; a fault at each write of the reprint.
#include "app/Screens.h"
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "entry/frmManualOREntry.h"
#include "lookups/frmChange.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/db/WriteFault.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Display.h"
#include "platform/ui/testing/UiScript.h"
#include "receipts/frmReceiptEntry.h"
#include "receipts/frmReceiptInquiry.h"
#include "services/Module1.h"
#include "services/clsReceiptPrinting.h"
#include "services/frmReportViewervbModal.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/EntryScreen.h"
#include "tests/support/ManualReceipts.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReceiptDay.h"
#include "tests/support/TreeRows.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using ui::testing::UiScript;

namespace {

// putBack resets NextORNumber to 1001, which padded to six digits is the 001001 in this number.
// The cash screen row of savedReceiptFoundAndReprinted_data spells the number out again as its own
// literal, so the two have to change together.
const QString Saved = QStringLiteral("OR001001A");

// One paid line of a receipt written through the save's procedures.
struct PaidLine
{
    // Code is sent to the save twice for one line, and the first line's Code also goes on the
    // header. Reference is what the layout test expects back as AssessNum when the line has a
    // discount.
    QString Code, Reference, ItemID, Particulars;
    // Passed in both amount positions of the save, so the two figures agree even on a line with a
    // DiscountCode.
    double Net;
    QString DiscountCode = QString();
};

// A receipt header written as the save writes it.
struct Header
{
    // The only member without a useful default, and first on purpose: Header {number} is aggregate
    // initialisation, which fills the members in order and leaves the rest at their defaults.
    QString Number;
    QString Payor = QStringLiteral("SANTOS, ANA");
    // Nothing adds these up. A test that splits the payment has to keep the sum itself, as
    // receiptValues does with 200 cash and 100 card against the total of 300.
    double Total = 300, Cash = 300, Check = 0, Card = 0;
    QString PaymentFor = QStringLiteral("LABORATORY");
    QString Particulars = QStringLiteral("CBC");
    QString Tin = QString(), Business = QString(), PWDID = QString();
    // Total is a double and cannot be null, so this flag asks for the column to be emptied after
    // the insert.
    bool NoTotal = false;
};

// Writes the header first and then the lines in list order, with the same procedure calls as the
// save, so a test gets a receipt on file without driving an entry screen. The date and user 0001
// are fixed. An empty list still writes the header, because lines.value(0) then gives an empty
// Code.
void SaveThroughTheProcedures(db::Connection &c, const Header &h, const QList<PaidLine> &lines)
{
    // The arguments are positional and many are plain strings or numbers, so a swapped pair would
    // still compile. Cash goes in twice; receiptValues reads it back as CashTendered, 200 for a
    // Cash of 200.
    db::ProcedureCall header = Module1::BuildSaveORMasterSql(
            h.Number, QStringLiteral("12/21/2026"), h.Total, h.Cash, QString(), QString(), h.Check,
            QString(), 0, QStringLiteral("0001"), QStringLiteral("CASH"), QString(), h.Payor,
            QStringLiteral("O"), QStringLiteral("C"), h.PaymentFor, h.Particulars,
            lines.value(0).Code, QString(), QString(), QString(), QString(), h.Card, h.Cash, 0,
            QString(), 0, h.Tin, h.Business, h.PWDID, QString());
    c.Execute(header);
    // Runs after the insert because the row must exist before its Amount can be set to NULL. The
    // row "no total prints 0" depends on it.
    if (h.NoTotal)
        c.Execute(
                QStringLiteral("UPDATE Billing..tbCashORMaster SET Amount = NULL WHERE RefNum = ?"),
                {h.Number});
    for (const PaidLine &l : lines)
        c.Execute(Module1::BuildSaveChargeSlipSql(
                h.Number, l.Reference, l.Code, l.ItemID, db::Currency::FromDouble(l.Net),
                l.DiscountCode, 0, db::Currency(), db::Currency::FromDouble(l.Net), QString(),
                QString(), QStringLiteral("0001"), l.Particulars, QString(), QStringLiteral("D"),
                QStringLiteral("D"), QString(), QString(), l.Code, db::Currency(), db::Currency(),
                db::Currency()));
}

// Counts the reprint records of one receipt under one layout version. The version stored is 2 when
// ActivateORVersion2 is 1, and 1 when it is 0. A count query returns one row even when nothing
// matches, so the value is read without testing for the end.
int Reprints(db::Connection &c, const QString &number, int version)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM Billing..tbCashChargeSlipReprinting WHERE "
                           "RefNum = ? AND ORVersion = ?"),
            {number, version});
    return int(rs.Number(QStringLiteral("N")));
}

// Counts over every receipt and version. Next to Reprints it shows that no record was written
// under another number, and it gives the "nothing recorded" checks their 0.
int AllReprints(db::Connection &c)
{
    db::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM Billing..tbCashChargeSlipReprinting"));
    return int(rs.Number(QStringLiteral("N")));
}

} // namespace

// Each test puts a receipt on file, through an entry screen, the save's procedures or the demo
// data, then types its number in frmReceiptEntry and presses View. The outcome is read from the
// reprint table, from the viewer and its PDF, or from a copy of the print job taken before
// printing. The tests share one database, one State() and one PDF folder, so init restores the
// first two before every data row, and tests that read PDFs empty the folder themselves.
class tst_receiptentry : public QObject
{
    Q_OBJECT

    SignedInFixture fx;
    // The path is put in the environment only once, so it has to stay the same for the whole run.
    // Tests that want an empty folder delete it and create it again under the same path; the
    // object removes it at the end.
    std::unique_ptr<QTemporaryDir> pdfs;

    // Returns null when the window does not become active, because QVERIFY cannot be used in a
    // function that returns a value. Callers therefore check the pointer before they use the
    // dialog.
    std::unique_ptr<frmReceiptEntry> openDialog()
    {
        auto d = std::make_unique<frmReceiptEntry>();
        d->chkLogo->setVisible(true); // as the opener does
        d->show();
        d->activateWindow();
        // Being visible is not enough: QApplication::focusWidget() and the focus changes that
        // trigger the validation need an active window.
        if (!QTest::qWaitForWindowActive(d.get()))
            return nullptr;
        return d;
    }

    // Types the number as the cashier does and leaves the box for View.
    static void typeNumber(frmReceiptEntry &d, const QString &typed)
    {
        // The dialog opens with "OR" already in the box, so the box is cleared before typing;
        // otherwise "OR001001A" would follow that prefix. Letters turn to capitals as they are
        // typed, which savedReceiptFoundAndReprinted checks before the box loses the focus.
        d.txtReceipt->setFocus();
        d.txtReceipt->clear();
        QTest::keyClicks(d.txtReceipt, typed);
    }

    // The reprint as the cashier runs it, the job handed over instead of printed.
    clsReceiptPrinting *reprintJob(frmReceiptEntry &d, const QString &number,
                                   std::unique_ptr<clsReceiptPrinting> &kept)
    {
        // The job arrives by reference, so it is copied to be read after the click has returned.
        // The closure stays in the dialog and refers to kept, which must therefore outlive any
        // later click on View.
        d.PrintReceiptOverride = [&kept](clsReceiptPrinting &job) {
            kept = std::make_unique<clsReceiptPrinting>(job);
        };
        typeNumber(d, number);
        // A real mouse click takes the focus from the box, so the number is validated before the
        // reprint runs: receiptValues types 001060A and gets the job of OR001060A. If View does
        // not get as far as printing, kept stays null and the caller's QVERIFY fails.
        QTest::mouseClick(d.cmdView, Qt::LeftButton);
        return kept.get();
    }

    // Called before each test and not after it, so the rows of a failed test can still be looked
    // at until the next one starts.
    void putBack()
    {
        // The pattern OR0010% covers the numbers 001001, 001050 and 001060 used here, and
        // OR0020001A is the sequenced one. It must not grow to take in OR0000959A and OR0000960A,
        // which the tests expect to find on file without saving them. The manual test's OR00005M
        // is outside it and is cleared by that test.
        for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashPaymentDetail",
                                  "billing.tbCashOPDTrans", "billing.tbCashORMaster"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum LIKE 'OR0010%' OR RefNum IN (?, "
                                   "'OR0020001A')")
                            .arg(QLatin1String(table)),
                    {Saved});
        // The whole table is emptied because AllReprints counts every row in it, whichever test
        // wrote it.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashChargeSlipReprinting"));
        // The viewer callback reads this buffer by user only, so rows left by an earlier print
        // would be added to the marks it compares.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashDumpOR"));
        fx.Exec(QStringLiteral(
                "DELETE FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0001'"));
        // The number after 20000 is 20001, which in seven digits is the OR0020001A expected by the
        // sequenced-number row.
        fx.Exec(QStringLiteral("UPDATE billing.tbCashrefNumSequence SET Refnum = 20000"));
        State().NextORNumber = QStringLiteral("1001");
    }

private slots:
    void initTestCase()
    {
        fx.Open(true);
        pdfs = std::make_unique<QTemporaryDir>();
        // Set before the first test so that the direct print of a save and the viewer's print
        // action both write into this folder.
        qputenv("CASHIER_PRINT_TO_PDF", pdfs->path().toUtf8());
    }

    void init()
    {
        // The sign-in comes first because the lines after it write to State(), as putBack also
        // does with NextORNumber. Settings made earlier could be replaced by the sign-in.
        SignInForReceipts(fx);
        State().ReportPath = QStringLiteral(RECEIPT_REPORTS);
        ScreenRegistry::Instance().Clear();
        putBack();
    }

    void cleanup()
    {
        // Qt Test runs cleanup after a failed test too, so open screens and changed settings do
        // not reach the next row. The screens go before the state that they may still read.
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    // A receipt paid by check alone, saved on an entry screen (the sequenced-number one under
    // the demo sequence's seven-digit number), is found by the inquiry and reprinted by
    // another cashier into the viewer, on record before the viewer opens.
    void savedReceiptFoundAndReprinted_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("number");
        QTest::newRow("cash screen") << "frmDataEntry" << "OR001001A";
        QTest::newRow("sequenced-number screen") << "frmDataEntryNew" << "OR0020001A";
    }

    void savedReceiptFoundAndReprinted()
    {
        QFETCH(QString, screen);
        QFETCH(QString, number);
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        State().DirectPrint = true; // the save prints straight to a PDF
        {
            // The inner block destroys the entry screen before the inquiry opens, so what the
            // inquiry shows comes from the database.
            auto entry = OpenEntryScreenOn(screen, QStringLiteral("CASH TRANS"));
            QVERIFY(entry);
            const QList<std::pair<QString, QString>> lines {
                    {QStringLiteral("CS-1"), QStringLiteral("COMPLETE BLOOD COUNT")},
                    {QStringLiteral("CS-2"), QStringLiteral("URINALYSIS")}};
            // Row 0 is the grid's heading, so two lines need three rows and use the indexes 1 and
            // 2; lines[row - 1] turns them back into list positions.
            entry->grdSlips->SetRows(3);
            for (int row = 1; row <= 2; ++row) {
                const auto &[slipRef, description] = lines[row - 1];
                for (const auto &[column, text] : QList<std::pair<int, QString>> {
                             {slip::Reference, slipRef},
                             {slip::Code, QStringLiteral("LB")},
                             {slip::Description, description},
                             {slip::Net, QStringLiteral("360.00")},
                             {slip::Amount, QStringLiteral("360.00")},
                             {slip::AccountCode, QStringLiteral("4-01")},
                             {slip::ItemID, QStringLiteral("LB00%1").arg(row)},
                             {slip::DrCr, QStringLiteral("D")},
                             {slip::Group, QStringLiteral("D")},
                             {slip::SourceID, QStringLiteral("LB")},
                             {slip::FeeTaxMark, QStringLiteral("N")},
                             {slip::FeeMark2, QStringLiteral("N")}})
                    entry->SetLineText(row, column, text);
            }
            // Two lines of 360.00 make 720.00. The check amount equals the whole total and no cash
            // is entered, which is why only the check mark is expected in the print buffer later.
            for (QLineEdit *field :
                 {entry->txtTotalAmount, entry->txtTotalPayment, entry->txtCheckAmount})
                field->setText(QStringLiteral("720.00"));
            entry->txtCheckNum->setText(QStringLiteral("CHK-5521"));
            entry->txtDraweeBank->setText(QStringLiteral("HARBOR BANK"));
            entry->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
            entry->txtIDNum->setText(QStringLiteral("CASH"));
            entry->txtRefNum->setText(number);
            // The dialogs are modal and run inside click(), so their answers have to be scripted
            // before the button is pressed, in the order in which they appear.
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmReceiptsInfo"), [](QWidget *d) {
                ui::testing::Press(d, QStringLiteral("cmdAccept"));
            });
            script.ExpectDialog(QStringLiteral("frmChange"),
                                [](QWidget *d) { static_cast<frmChange *>(d)->cmdOK->click(); });
            entry->cmdSave->click();
            QVERIFY(script.Done());
        }

        // The inquiry lists it with its lines.
        {
            State().CutOffDate = QStringLiteral("12/21/2026");
            frmReceiptInquiry inquiry;
            inquiry.show();
            QVERIFY(QTest::qWaitForWindowExposed(&inquiry));
            inquiry.txtSearch->setFocus();
            // Typed in small letters and without the last character, or001001 for OR001001A, so
            // the search has to ignore case and accept part of a number.
            QTest::keyClicks(inquiry.txtSearch, number.toLower().chopped(1));
            QTest::keyClick(inquiry.txtSearch, Qt::Key_Return);
            const QStringList issued = TreeRows(inquiry.lvwIssued);
            // The size is compared first, so at(0) is reached only when there is a row to read.
            QCOMPARE(issued.size(), 1);
            QVERIFY2(issued.at(0).startsWith(
                             number + QLatin1String("|DELA CRUZ, JUAN|12/21/2026||Maria Reyes|")),
                     qPrintable(issued.at(0)));
            // Selecting the row and pressing Return in the list is what fills lvwDetails; the
            // order matters because the key acts on the current row.
            inquiry.lvwIssued->setCurrentItem(inquiry.lvwIssued->topLevelItem(0));
            inquiry.lvwIssued->setFocus();
            QTest::keyClick(inquiry.lvwIssued, Qt::Key_Return);
            // The expected text is made with the application's own number formatting, so the
            // comparison does not depend on the regional settings of the machine.
            const QString amount = ui::RegionalNumberText(360);
            QCOMPARE(TreeRows(inquiry.lvwDetails),
                     (QStringList {QStringLiteral("LB|COMPLETE BLOOD COUNT|") + amount,
                                   QStringLiteral("LB|URINALYSIS|") + amount}));
        }

        // The save has already printed the original here. Left in place, its text could satisfy
        // the checks on the reprint, and it would break the one that the first cashier's name is
        // absent. The folder is recreated because the environment still points to this path.
        QDir(pdfs->path()).removeRecursively();
        QDir().mkpath(pdfs->path());
        // A second cashier signs in so that the printed name and the buffer rows under user 0002
        // can only come from the reprint. The report path is set again afterwards, as init does
        // after its own sign-in.
        fx.SignIn(QStringLiteral("0002"), QStringLiteral("Dina C. Lopez"));
        RuntimeState &st = State();
        st.ReportPath = QStringLiteral(RECEIPT_REPORTS);
        st.ActivateORVersion2 = 1;
        st.DirectPrint = true; // the reprint opens the viewer all the same
        // A leftover from an earlier receipt. This receipt has no business style, so the reprint
        // must overwrite the value with an empty one and not just skip it.
        st.ReceiptBusiness = QStringLiteral("LAST RECEIPT'S STYLE");
        auto d = openDialog();
        QVERIFY(d);
        // The cursor stands after the prefix, so a cashier can go on with the digits at once.
        QCOMPARE(d->txtReceipt->text(), QStringLiteral("OR"));
        QCOMPARE(d->txtReceipt->cursorPosition(), 2);
        QVERIFY(d->chkLogo->isChecked());
        typeNumber(*d, number.toLower());
        QCOMPARE(d->txtReceipt->text(), number);

        QStringList marks;
        QString file;
        // Starts at -1 so that a viewer that never opened differs from one that opened with no
        // record, which would give 0.
        int recordsAtViewer = -1;
        // Runs while View's click is still in progress and the viewer is open. The record count is
        // taken at that moment, so a value of 1 shows that the record came before the viewer and
        // not after it.
        auto viewer = [&](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Receipt Viewing"));
            recordsAtViewer = Reprints(*fx.connection, number, 2);
            file = static_cast<frmReportViewervbModal *>(window)
                           ->CRViewer1()
                           ->ReportSource()
                           ->FileName();
            // The buffer has a row for each line of the receipt and each row repeats the payment
            // marks. Joined as cash, check, card, the two lines paid by check give "|*|" twice.
            db::Recordset rs = fx.connection->OpenRecordset(
                    QStringLiteral("SELECT CashMode, CheckMode, CreditCardMode FROM "
                                   "billing.tbCashDumpOR WHERE userid = '0002'"));
            for (; !rs.Eof(); rs.MoveNext())
                marks << rs.Text(QStringLiteral("CashMode")) + QLatin1Char('|')
                                + rs.Text(QStringLiteral("CheckMode")) + QLatin1Char('|')
                                + rs.Text(QStringLiteral("CreditCardMode"));
            // Printing has to come before the viewer closes; it writes the PDF whose text is read
            // below. Without reject() the modal viewer would keep View's click from returning.
            window->findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
            static_cast<QDialog *>(window)->reject();
        };
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), viewer);
        QTest::mouseClick(d->cmdView, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(recordsAtViewer, 1);
        QVERIFY2(file.endsWith(QLatin1String("ORReprintVer2.rpt")), qPrintable(file));
        QCOMPARE(marks, (QStringList {QStringLiteral("|*|"), QStringLiteral("|*|")}));
        QCOMPARE(st.ReceiptBusiness, QString()); // the receipt's own, none

        const QString text = testsupport::PdfFolderText(pdfs->path());
        for (const QString &expected :
             {QStringLiteral("No. ") + number, QStringLiteral("DELA CRUZ, JUAN"),
              QStringLiteral("*** REPRINT ***"), QStringLiteral("COMPLETE BLOOD COUNT"),
              QStringLiteral("URINALYSIS"), QStringLiteral("TOTAL 720.00"),
              QStringLiteral("Seven Hundred Twenty Pesos"), QStringLiteral("CHK-5521"),
              QStringLiteral("Dina C. Lopez")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
        // The reprint carries the name of the cashier who runs it, not of the one who saved the
        // receipt.
        QVERIFY(!text.contains(QLatin1String("Maria S. Reyes")));

        // Another click: another record and another viewer; the dialog stays.
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"),
                            [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        // The number is still in the box, so nothing is typed again. This viewer closes without
        // printing, and the count of 2 shows that the record belongs to the click on View and not
        // to the print.
        QTest::mouseClick(d->cmdView, Qt::LeftButton);
        QVERIFY(script.Done());
        QCOMPARE(Reprints(*fx.connection, number, 2), 2);
        QCOMPARE(AllReprints(*fx.connection), 2);
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtReceipt->text(), number);
    }

    // A hand-written receipt against an account, or of a charge slip loaded by its number,
    // saved on the manual screen: the inquiry lists it with its lines, the reprint prints it.
    void manualReceiptFoundAndReprinted_data()
    {
        QTest::addColumn<int>("at"); // of ManualAccountReceipts(); -1: the demo's charge slip
        QTest::addColumn<QString>("payor");
        QTest::addColumn<QString>("total");
        // Code, description (a company's: the references so far), net.
        QTest::addColumn<QStringList>("details");
        const QList<testsupport::ManualAccountReceipt> receipts
                = testsupport::ManualAccountReceipts();
        // Matched to ManualAccountReceipts() by position, so the order of both lists counts. The
        // company's second line shows 9901;9902; because each line lists its own reference after
        // the earlier ones. details.value(i) gives an empty list past the end, so an added receipt
        // without an entry here fails its comparison and does not index out of range.
        const QList<QStringList> details {
                {QStringLiteral("DE|DEPOSIT|") + ui::RegionalNumberText(500)},
                {QStringLiteral("PY|HOSPITAL BILL|") + ui::RegionalNumberText(900)},
                {QStringLiteral("CP|9901;|") + ui::RegionalNumberText(890),
                 QStringLiteral("CP|9901;9902;|") + ui::RegionalNumberText(1020)}};
        for (int i = 0; i < receipts.size(); ++i)
            QTest::newRow(receipts[i].Name)
                    << i << receipts[i].Payor << receipts[i].Total << details.value(i);
        // The details of a charge slip start with the separator because its line has no code,
        // unlike the DE, PY and CP lines above.
        QTest::newRow("charge slip")
                << -1 << "FLORES, GRACE UY"
                << "620.00"
                << QStringList {QStringLiteral("|CBC CS26000201|") + ui::RegionalNumberText(620)};
    }

    void manualReceiptFoundAndReprinted()
    {
        QFETCH(int, at);
        QFETCH(QString, payor);
        QFETCH(QString, total);
        QFETCH(QStringList, details);
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Made from the settings below: 5 padded to five digits, with the suffix M.
        const QString number = QStringLiteral("OR00005M");
        RuntimeState &st = State();
        st.DirectPrint = true;
        st.NextManualORNumber = QStringLiteral("5");
        st.ManualSuffix = QStringLiteral("M");
        // Every data row saves under this same number and putBack does not cover it, so the
        // receipt of the row before has to be removed before the next save.
        fx.Exec(QStringLiteral("DELETE FROM billing.tbCashORMaster WHERE RefNum = ?"), {number});
        for (const char *table : {"billing.tbCashChargeSlips", "billing.tbCashPaymentDetail",
                                  "billing.tbBillDailyBill", "billing.tbBillOPDailyOut"})
            fx.Exec(QStringLiteral("DELETE FROM %1 WHERE RefNum = ?").arg(QLatin1String(table)),
                    {number});
        {
            frmManualOREntry manual;
            if (at < 0)
                testsupport::FillManualSlipReceipt(manual, number);
            else
                testsupport::FillManualReceipt(manual, testsupport::ManualAccountReceipts()[at],
                                               number);
            // No dialog is scripted, because this save is expected to finish without asking
            // anything.
            UiScript save;
            manual.cmdSave_Click();
            QVERIFY(save.Done());
        }
        // Read now because the folder is emptied before the reprint; the last check compares the
        // original's total with the same expected value.
        const QString original = testsupport::PdfFolderText(pdfs->path());
        QVERIFY2(original.contains(QStringLiteral("No. ") + number), qPrintable(original));

        {
            frmReceiptInquiry inquiry;
            inquiry.show();
            QVERIFY(QTest::qWaitForWindowExposed(&inquiry));
            inquiry.txtSearch->setFocus();
            QTest::keyClicks(inquiry.txtSearch, number.toLower());
            QTest::keyClick(inquiry.txtSearch, Qt::Key_Return);
            const QStringList issued = TreeRows(inquiry.lvwIssued);
            QCOMPARE(issued.size(), 1);
            // Only the number and the payor are compared, since the later columns are not part of
            // what the data rows describe.
            QVERIFY2(issued.at(0).startsWith(number + QLatin1Char('|') + payor + QLatin1Char('|')),
                     qPrintable(issued.at(0)));
            inquiry.lvwIssued->setCurrentItem(inquiry.lvwIssued->topLevelItem(0));
            inquiry.lvwIssued->setFocus();
            QTest::keyClick(inquiry.lvwIssued, Qt::Key_Return);
            QCOMPARE(TreeRows(inquiry.lvwDetails), details);
        }

        QDir(pdfs->path()).removeRecursively();
        QDir().mkpath(pdfs->path());
        auto d = openDialog();
        QVERIFY(d);
        typeNumber(*d, number);
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [](QWidget *viewer) {
            viewer->findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
            static_cast<QDialog *>(viewer)->reject();
        });
        QTest::mouseClick(d->cmdView, Qt::LeftButton);
        QVERIFY(script.Done());
        // This test does not choose a layout version, so the records of both are added: there must
        // be exactly one, whichever version it is under.
        QCOMPARE(Reprints(*fx.connection, number, 1) + Reprints(*fx.connection, number, 2), 1);
        const QString reprinted = testsupport::PdfFolderText(pdfs->path());
        for (const QString &expected :
             {QStringLiteral("No. ") + number, QStringLiteral("*** REPRINT ***"), payor,
              QStringLiteral("TOTAL ") + total})
            QVERIFY2(reprinted.contains(expected), qPrintable(expected + " in: " + reprinted));
        QVERIFY2(original.contains(QStringLiteral("TOTAL ") + total), qPrintable(original));
    }

    // The layout follows the client, the VAT series, the pharmacy lines, their discount
    // and "With LOGO".
    void layout_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("vatSeries");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("code"); // of the line
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("paymentType");
        // The VAT layout needs both the VAT series and a pharmacy line. The next two rows take
        // away one condition each and fall back to the layout chosen by the logo.
        QTest::newRow("VAT series, pharmacy") << "DEMO" << true << 0 << "PH"
                                              << "" << true << "\\OR_VAT.RPT"
                                              << "V";
        QTest::newRow("VAT series, no pharmacy, logo") << "DEMO" << true << 0 << "LB"
                                                       << "" << true << "\\ORReprint.rpt"
                                                       << "NV";
        QTest::newRow("pharmacy without the VAT series") << "DEMO" << false << 0 << "PH"
                                                         << "CF" << true << "\\ORReprint.rpt"
                                                         << "V";
        // With the second layout active the file name gets Ver2; the missing "Reprint" in it comes
        // from the logo box being off.
        QTest::newRow("without logo, second layout") << "DEMO" << false << 1 << "LB"
                                                     << "" << false << "\\ORVer2.rpt"
                                                     << "NV";
        // With the logo on, IPU's discount layouts do not apply: CF here gives the plain reprint
        // file, while the same code without the logo gives ORSCDiscount below.
        QTest::newRow("IPU logo, second layout") << "IPU" << false << 1 << "PH"
                                                 << "CF" << true << "\\ORReprintVer2.rpt"
                                                 << "V";
        QTest::newRow("IPU without logo") << "IPU" << false << 0 << "LB"
                                          << "" << false << "\\OR.rpt"
                                          << "NV";
        // For IPU without the logo, the discount of the pharmacy line decides: CF and MA have a
        // file each, and another code such as SD takes the pharmacy file.
        QTest::newRow("IPU pharmacy CF") << "IPU" << false << 0 << "PH"
                                         << "CF" << false << "\\ORSCDiscount.rpt"
                                         << "V";
        QTest::newRow("IPU pharmacy MA") << "IPU" << false << 0 << "PH"
                                         << "MA" << false << "\\ORCash.rpt"
                                         << "V";
        QTest::newRow("IPU pharmacy, other discount") << "IPU" << false << 0 << "PH"
                                                      << "SD" << false << "\\ORPharmaReprint.rpt"
                                                      << "V";
    }

    void layout()
    {
        QFETCH(QString, client);
        QFETCH(bool, vatSeries);
        QFETCH(int, version);
        QFETCH(QString, code);
        QFETCH(QString, discount);
        QFETCH(bool, logo);
        QFETCH(QString, file);
        QFETCH(QString, paymentType);
        const QString number = QStringLiteral("OR001050A");
        // The line under test is second, behind a plain laboratory line, so the pharmacy code and
        // the discount are found only if the reprint looks beyond the first line.
        SaveThroughTheProcedures(*fx.connection, Header {number},
                                 {{QStringLiteral("LB"), QStringLiteral("CS-9"),
                                   QStringLiteral("LB001"), QStringLiteral("CBC"), 100},
                                  {code, QStringLiteral("AS-77"), QStringLiteral("X1"),
                                   QStringLiteral("ITEM"), 200, discount}});
        RuntimeState &st = State();
        st.ClientName = client;
        st.IsSepORVAT = vatSeries;
        st.ActivateORVersion2 = qint16(version);
        auto d = openDialog();
        QVERIFY(d);
        // The dialog opens with the box checked, so it is set after opening and before View.
        d->chkLogo->setChecked(logo);
        std::unique_ptr<clsReceiptPrinting> kept;
        const clsReceiptPrinting *job = reprintJob(*d, number, kept);
        QVERIFY(job);
        QCOMPARE(job->ReceiptReportFile(), file);
        QCOMPARE(job->PaymentType(), paymentType);
        QCOMPARE(job->isPharma(), code == QLatin1String("PH"));
        QCOMPARE(job->DiscountCode(), discount);
        // The reference comes from the discounted line, AS-77 and not the first line's CS-9, and
        // stays empty when no line has a discount.
        QCOMPARE(job->AssessNum(), discount.isEmpty() ? QString() : QStringLiteral("AS-77"));
        // Follows the logo box and not the fact that this is a reprint: without the logo it is
        // false, although the reprint is still recorded just below.
        QCOMPARE(job->Reprint(), logo);
        // The stored version is one more than the setting: 0 is recorded as 1, and 1 as 2.
        QCOMPARE(Reprints(*fx.connection, number, version == 1 ? 2 : 1), 1);
    }

    // The receipt's particulars (PaymentFor alone for TAREVO), customer details and total;
    // the rest of the job as the reprint sets it.
    void receiptValues_data()
    {
        QTest::addColumn<QString>("client");
        // The column holds a QString, so the word NULL stands for a database null and is
        // translated in the test.
        QTest::addColumn<QString>("particulars"); // "NULL" for none
        QTest::addColumn<bool>("noTotal");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<double>("total");
        QTest::newRow("particulars win") << "DEMO"
                                         << "CBC" << false << "CBC" << 300.0;
        QTest::newRow("payment-for fills in") << "DEMO"
                                              << "NULL" << false << "LABORATORY" << 300.0;
        QTest::newRow("TAREVO: payment-for") << "TAREVO"
                                             << "CBC" << false << "LABORATORY" << 300.0;
        QTest::newRow("no total prints 0") << "DEMO"
                                           << "CBC" << true << "CBC" << 0.0;
    }

    void receiptValues()
    {
        QFETCH(QString, client);
        QFETCH(QString, particulars);
        QFETCH(bool, noTotal);
        QFETCH(QString, printed);
        QFETCH(double, total);
        const QString number = QStringLiteral("OR001060A");
        Header h {number};
        // The save gets an empty text, and the UPDATE after it makes the column a real NULL, so
        // the row does not depend on how the procedure stores an empty value.
        h.Particulars = particulars == QLatin1String("NULL") ? QString() : particulars;
        h.Cash = 200;
        h.Card = 100;
        h.Tin = QStringLiteral("123-456");
        h.Business = QStringLiteral("RETAIL");
        h.PWDID = QStringLiteral("PWD-9");
        h.NoTotal = noTotal;
        SaveThroughTheProcedures(*fx.connection, h,
                                 {{QStringLiteral("LB"), QStringLiteral("CS-9"),
                                   QStringLiteral("LB001"), QStringLiteral("CBC"), 300}});
        if (particulars == QLatin1String("NULL"))
            fx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET Particulars = NULL WHERE "
                                   "RefNum = ?"),
                    {number});
        RuntimeState &st = State();
        st.ClientName = client;
        st.PrinterName = QStringLiteral("RECEIPTS");
        auto d = openDialog();
        QVERIFY(d);
        std::unique_ptr<clsReceiptPrinting> kept;
        const clsReceiptPrinting *job = reprintJob(*d, QStringLiteral("001060A"), kept);
        QVERIFY(job);
        QCOMPARE(job->ReceiptNum(), number);
        QCOMPARE(job->Payor(), QStringLiteral("SANTOS, ANA"));
        QCOMPARE(job->Particulars(), printed);
        // PaymentOf is expected to carry the same text as Particulars, so it follows the same
        // choice between the two columns.
        QCOMPARE(job->PaymentOf(), printed);
        // A NULL amount on file comes out as 0 and does not stop the reprint.
        QCOMPARE(job->TotalAmount(), total);
        // The three marks are joined, so "**" means two of them are set and one is empty, as 200
        // in cash and 100 by card should give. The next check fixes one of the two as the card.
        QCOMPARE(job->CashMode() + job->CheckMode() + job->CreditCardMode(), QStringLiteral("**"));
        QCOMPARE(job->CreditCardMode(), QStringLiteral("*"));
        QCOMPARE(job->PayMode(), QStringLiteral("CASH"));
        QCOMPARE(job->CheckDate(), QString());
        QCOMPARE(job->Cashier(), QStringLiteral("Maria S. Reyes"));
        QCOMPARE(job->UserID(), QStringLiteral("0001"));
        // The cash part of the payment, 200, and not the receipt's total of 300.
        QCOMPARE(job->CashTendered(), 200.0);
        QVERIFY(!job->DirectPrint());
        QCOMPARE(job->PrinterName(), QStringLiteral("RECEIPTS"));
        // These three go to the shared State() and not to the job, so they outlast the print and
        // have to be replaced for each receipt.
        QCOMPARE(st.ReceiptTIN, QStringLiteral("123-456"));
        QCOMPARE(st.ReceiptBusiness, QStringLiteral("RETAIL"));
        QCOMPARE(st.ReceiptPWDID, QStringLiteral("PWD-9"));
        // The lines go to the print buffer for the receipt file.
        QCOMPARE(job->Details().size(), 2);
        // One saved line gives a size of 2 and is found at index 1, so the lines count from 1
        // here.
        QCOMPARE(job->Details().at(1).Description, QStringLiteral("CBC"));
    }

    // Digits alone get "OR", "PR" stays; a number not on file or cancelled is refused
    // with its message and the focus stays; nothing is recorded or printed.
    void validation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // An empty message marks a number that is accepted; the checks below turn on that.
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "123"
                                << "OR123"
                                << "Receipt # OR123 is not found on file.";
        QTest::newRow("temporary receipt") << "pr5"
                                           << "PR5"
                                           << "Receipt # PR5 is not found on file.";
        QTest::newRow("cancelled") << "or0000959a"
                                   << "OR0000959A"
                                   << "Receipt # OR0000959A is already cancelled.";
        QTest::newRow("on file") << "OR0000960A"
                                 << "OR0000960A"
                                 << "";
    }

    void validation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        auto d = openDialog();
        QVERIFY(d);
        typeNumber(*d, typed);
        UiScript script;
        if (!message.isEmpty())
            script.ExpectBox(message, ui::Answer::OK);
        QTest::keyClick(d->txtReceipt, Qt::Key_Return);
        // Lets queued focus and window events run before the focus and the colour are compared.
        QCoreApplication::processEvents();
        QVERIFY(script.Done());
        if (!message.isEmpty())
            QCOMPARE(script.Shown().at(0).Icon, ui::NoIcon);
        QCOMPARE(d->txtReceipt->text(), shown);
        // Both sides are compared as truth values: a refused number keeps the focus in the box,
        // and an accepted one has to let it go. The colour check below follows the same pattern,
        // since the box has ModeColor(1) only while it is being edited.
        QCOMPARE(QApplication::focusWidget() == d->txtReceipt, !message.isEmpty());
        QCOMPARE(ui::BackColor(d->txtReceipt) == frmReceiptEntry::ModeColor(1), !message.isEmpty());
        // Clicking View takes the focus from the box, so the number is validated and refused
        // again. One more message is scripted and no record may appear.
        if (!message.isEmpty()) {
            // View is not reached either.
            script.ExpectBox(message, ui::Answer::OK);
            QTest::mouseClick(d->cmdView, Qt::LeftButton);
            QVERIFY(script.Done());
            QCOMPARE(AllReprints(*fx.connection), 0);
        }
    }

    // A receipt file that cannot be opened is reported; the reprint stays on record.
    void failedPrintingKeepsTheRecord()
    {
        // A folder without report files makes opening the layout fail after the record has been
        // written.
        QTemporaryDir empty;
        State().ReportPath = empty.path();
        auto d = openDialog();
        QVERIFY(d);
        typeNumber(*d, QStringLiteral("OR0000960A"));
        UiScript script;
        script.ExpectBoxStartingWith(QStringLiteral("The report file"), ui::OKOnly | ui::Critical,
                                     ui::Answer::OK);
        QTest::mouseClick(d->cmdView, Qt::LeftButton);
        QVERIFY(script.Done());
        // Under version 1, because this test leaves ActivateORVersion2 alone.
        QCOMPARE(Reprints(*fx.connection, QStringLiteral("OR0000960A"), 1), 1);
        QVERIFY(d->isVisible());
    }

    // A fault at each write: the message gives the error and nothing prints; the reprint
    // record stays once written, as it does when the printing fails.
    void faultAtEachWrite()
    {
        auto d = openDialog();
        QVERIFY(d);
        typeNumber(*d, QStringLiteral("OR0000960A"));
        // The number is validated once here and the box is left, so the runs below contain only
        // the reprint's own work. They use click(), which does not move the focus and so does not
        // validate again.
        QTest::keyClick(d->txtReceipt, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != d->txtReceipt);

        int viewers = 0;
        // Scripts what one click should show and then clicks. The empty prefix accepts any error
        // text, because the exact text is known only after the run and is compared in the check
        // callback.
        auto view = [&](UiScript &script, bool faulted) {
            if (faulted)
                script.ExpectBoxStartingWith(QString(), ui::OKOnly | ui::Critical, ui::Answer::OK);
            else
                script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *w) {
                    ++viewers;
                    static_cast<QDialog *>(w)->reject();
                });
            d->cmdView->click();
        };

        // The writes in order, to know where the record is made.
        db::ProcedureRegistry::Instance().StartRecording();
        {
            // A run without a fault, whose writes are recorded as the plan for the loop. Prepare
            // deletes the reprint record it leaves.
            UiScript script;
            view(script, false);
            QVERIFY(script.Done());
        }
        db::ProcedureRegistry::Instance().StopRecording();
        const QList<db::testing::WriteInfo> writes
                = db::ProcedureRegistry::Instance().RecordedWrites();
        int recordAt = 0;
        for (const db::testing::WriteInfo &w : writes)
            if (w.Text == QLatin1String("Billing..spCash_SaveChargeSlipReprinting"))
                recordAt = w.Index;
        // 0 would mean that the procedure was not found, and 1 that no write comes before it. At
        // least one earlier write is needed for the case where a fault leaves no record.
        QVERIFY(recordAt > 1);

        int run = 0;
        db::testing::FaultRunOptions options;
        // Gives every run the same start, so the counts of 1 and 0 below belong to that run alone.
        options.Prepare = [&] {
            fx.Exec(QStringLiteral("DELETE FROM billing.tbCashChargeSlipReprinting"));
            viewers = 0;
        };
        // A failed QVERIFY inside a lambda only returns from the lambda, so the loop has to ask
        // whether the test has failed in order to stop.
        options.Stop = [] { return QTest::currentTestFailed(); };
        QString shown;
        // The loop fails the first write, then the second and so on, and ends with a run in which
        // no write fails. With 5 recorded writes, runs 1 to 5 expect the error box and run 6 the
        // viewer, which is what ++run <= writes.size() works out.
        const int total = db::testing::RunFailingEachWrite(
                [&] {
                    UiScript script;
                    view(script, ++run <= int(writes.size()));
                    QVERIFY(script.Done());
                    // Kept outside because the script is gone when the check callback compares the
                    // text.
                    shown = script.Shown().isEmpty() ? QString() : script.Shown().at(0).Text;
                },
                [&](const db::testing::FaultRun &fault) {
                    QVERIFY(!fault.Escaped);
                    if (!fault.Faulted()) {
                        QCOMPARE(viewers, 1);
                        QCOMPARE(AllReprints(*fx.connection), 1);
                        return;
                    }
                    QVERIFY(fault.Raised);
                    QVERIFY2(shown.contains(fault.Raised->Description), qPrintable(shown));
                    QCOMPARE(viewers, 0);
                    // A fault on the record's own write leaves no record, hence > and not >=. If
                    // the record were write 2 of 5, faults at 1 and 2 would leave 0 records and
                    // faults at 3 to 5 would leave 1.
                    QCOMPARE(AllReprints(*fx.connection), fault.Write > recordAt ? 1 : 0);
                },
                options);
        // The loop must have met as many writes as were recorded; otherwise recordAt and the
        // expected boxes would belong to a different sequence.
        QCOMPARE(total, int(writes.size()));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it; without that the meta-object would be missing at link time.
QTEST_MAIN(tst_receiptentry)
#include "tst_receiptentry.moc"
