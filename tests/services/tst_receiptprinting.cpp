// The receipt print job: the print buffer (clearing, merging, the rows written, loyalty
// amounts, client K7WE), its look-ups, the choice of the receipt report file, the report's
// values and subreports, a receipt printed to PDF and read back, and the principal-receipt
// summary. The shipped report files of the demo client are the ones under test.
#include "platform/db/DbError.h"
#include "platform/db/TextForms.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/WriteFault.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/testing/UiScript.h"
#include "services/Module1.h"
#include "services/ReportRunner.h"
#include "services/clsReceiptPrinting.h"
#include "services/frmReport.h"
#include "services/frmReportViewervbModal.h"
#include "tests/support/PdfText.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/StandInMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>

using db::Currency;
using ui::testing::UiScript;

namespace {

// The number that `fillHeader` gives the job and `addLine` gives its lines by default. The
// rendering tests look for it on the form as "No. OR0001001A", so changing it means changing those
// texts too.
const QString Receipt = QStringLiteral("OR0001001A");

// Amounts are written as decimal text, so a value such as 100.25 reaches Currency without passing
// through a double.
Currency money(const char *text)
{
    return Currency::FromTextOrZero(QString::fromLatin1(text));
}

// A line as the saves add it; only what the merge looks at varies.
void addLine(clsReceiptPrinting &job, const char *account, const char *slip,
             const char *description, const char *amount, const char *dept,
             const QString &receiptNum = Receipt, double patientLoyalty = 0,
             double doctorLoyalty = 0)
{
    // By position, the arguments after the receipt number are quantity, discount, department,
    // manual discount, cash price, discount percent and the two loyalty amounts. `bufferRowValues`
    // shows which buffer column each one lands in. The helper fixes the quantity at 1 and leaves
    // the four discount and price values at zero.
    job.AddDetail(QString::fromLatin1(account), QString::fromLatin1(slip),
                  QString::fromLatin1(description), money(amount), receiptNum, 1, Currency(),
                  QString::fromLatin1(dept), Currency(), Currency(), Currency(), patientLoyalty,
                  doctorLoyalty);
}

// The five lines of the merge tests: two of one account and slip in two departments, a
// line and its reversal (which cancel), and a line without a slip.
void addFiveLines(clsReceiptPrinting &job)
{
    // The first two lines differ in department alone among the values the merge looks at. They
    // stay apart by department (250.00 and 120.00) and become one line of 370.00 when the
    // department is ignored.
    addLine(job, "4-01-200", "CS001", "COMPLETE BLOOD COUNT", "250.00", "LB");
    addLine(job, "4-01-200", "CS001", "URINALYSIS", "120.00", "HS");
    addLine(job, "4-01-500", "CS002", "CHEST PA", "450.00", "XR");
    // 450.00 - 450.00 leaves the merged line at zero. That line must not be written or printed,
    // yet it still uses up its line number.
    addLine(job, "4-01-500", "CS002", "CHEST PA (REVERSED)", "-450.00", "XR");
    // The five amounts come to 250.00 + 120.00 + 450.00 - 450.00 + 100.25 = 470.25. `fillHeader`
    // and the expected words repeat that total, so a changed amount here has to be carried over
    // there.
    addLine(job, "4-02-100", "", "MEDICAL CERTIFICATE", "100.25", "MS");
}

// The values come back in the order the report declares its parameters. A parameter without a
// value gives an empty QVariant instead of being skipped, so the positions after it do not shift.
QVariantList currentValues(const report::Report &rpt)
{
    QVariantList out;
    for (report::ParameterField *field : rpt.ParameterFields())
        out << (field->HasCurrentValue() ? field->CurrentValue() : QVariant());
    return out;
}

} // namespace

// One database serves all the tests: it is opened and filled once, while `init` signs user 0001 in
// and empties the print buffer before each test or data row. Other tables keep what a test wrote,
// so tests that depend on the receipt master delete its rows first. Global settings live in
// `State()`, which `cleanup` resets; a test can therefore change them freely, but must set the
// ones it needs itself.
class tst_receiptprinting : public QObject
{
    Q_OBJECT

    SignedInFixture db;
    // Stays null except in tests that call `showMainWindow`. `cleanup` destroys the window, also
    // after a failed check has ended the test early.
    std::unique_ptr<StandInMainWindow> mainWindow;

    // A stand-in for the main window, which owns the modal viewer.
    void showMainWindow()
    {
        mainWindow = std::make_unique<StandInMainWindow>();
        mainWindow->resize(900, 600);
        mainWindow->show();
        mainWindow->activateWindow();
        // A failing QVERIFY returns from this helper only. The calling test is marked as failed
        // but carries on with its next line.
        QVERIFY(QTest::qWaitForWindowActive(mainWindow.get()));
    }

    // "line|account|description|amount|words" of the user's buffer rows, by line.
    QStringList bufferRows(const QString &user = QStringLiteral("0001"))
    {
        // The user column is also where kept lines are found: `bufferWrittenAndKeptInOneCommit`
        // passes a receipt number here to read the copy stored under that receipt.
        db::Recordset rs = db.connection->OpenRecordset(
                QStringLiteral("SELECT LineNumber, AccountCode, Description, Amount, "
                               "AmountInWords FROM BILLING..tbCashDumpOR WHERE userid = ? "
                               "ORDER BY LineNumber"),
                {user});
        QStringList out;
        // The amount goes through AmountText, so the expected rows carry fixed decimals, such as
        // 1000.00, however the database returns the number.
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(rs.Text(QStringLiteral("LineNumber")),
                                 rs.Text(QStringLiteral("AccountCode")),
                                 rs.Text(QStringLiteral("Description")),
                                 db::AmountText(rs.Number(QStringLiteral("Amount"))),
                                 rs.Text(QStringLiteral("AmountInWords")));
        return out;
    }

    // A job as the cash-entry save leaves it before printing.
    void fillHeader(clsReceiptPrinting &job)
    {
        job.SetUserID(QStringLiteral("0001"));
        job.SetReceiptNum(Receipt);
        job.SetPayor(QStringLiteral("JUAN DELA CRUZ"));
        job.SetHospnum(QStringLiteral("100001"));
        job.SetRoomID(QStringLiteral("301-A"));
        job.SetAddress(QStringLiteral("12 Acacia Street, San Roque"));
        // The same 470.25 that `addFiveLines` adds up to. `renderCompanyReceipt` adds other lines
        // and therefore replaces this value and the three below.
        job.SetTotalAmount(470.25);
        job.SetCashAmount(470.25);
        job.SetCashTendered(500);
        // 500.00 tendered less 470.25 due. `printReceiptToPdf` looks for both the tendered amount
        // and this change on the form.
        job.SetChangeAmount(29.75);
        job.SetCashier(QStringLiteral("Maria S. Reyes"));
        job.SetTransDate(QStringLiteral("12/21/2026"));
        // The mark for a cash payment. `bufferRowValues` shows that it is stored in the CashMode
        // column as it stands.
        job.SetCashMode(QStringLiteral("*"));
    }

private slots:
    void initTestCase()
    {
        // The database lives in this temporary folder, so there is no point in opening it if the
        // folder could not be made.
        QVERIFY(db.dir.isValid());
        db.Open();
        // User 0001 is the one signed in. User 0002 owns the rows that must survive a clear, and
        // is the person named as "DINA C. LOPEZ" in the principal summary.
        db.Exec(QStringLiteral(
                "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, "
                "MiddleName) VALUES ('0001', 'Reyes', 'Maria', 'Santos'), "
                "('0002', 'Lopez', 'Dina', 'Cruz')"));
        // The three companies cover the address look-up: C001 has a street and a ZIP code with a
        // town, C002 has a ZIP code without a town, and C003 has a town but a NULL street.
        db.Exec(QStringLiteral(
                "INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, HouseStreet, ZipCode) "
                "VALUES ('C001', 'HARBOR SHIPPING', '15 Pier Street', '6000'), "
                "('C002', 'RIVERSIDE MUTUAL', '88 Main Avenue', '9999'), "
                "('C003', 'NORTHGATE ELECTRIC', NULL, '6000')"));
        db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoAddress (ZipCode, Town) VALUES "
                               "('6000', 'Cebu City')"));
        // OR0000001A has two rows, so the look-up has to settle on the first, SC. The NULL type of
        // OR0000002A must read as empty text.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbcashcommunication (RefNum, DiscountType) VALUES "
                "('OR0000001A', 'SC'), ('OR0000001A', 'XX'), ('OR0000002A', NULL)"));
    }

    // Qt Test calls this before each data row as well, so the rows of a data-driven test do not
    // see one another's buffer or settings.
    void init()
    {
        db.SignIn(QStringLiteral("0001"));
        // The receipt file names begin with their own backslash, so the tests join this folder and
        // the name without adding a separator.
        State().ReportPath = QStringLiteral(RECEIPT_REPORTS);
        State().HospitalName = QStringLiteral("Riverside General Hospital");
        State().HospitalAddress = QStringLiteral("1200 Harbor Road, Riverside City");
        // Clears the rows of all users and the lines kept under receipt numbers. `SetConnect` on a
        // new job would remove only the signed-in user's rows.
        db.Exec(QStringLiteral("DELETE FROM BILLING..tbCashDumpOR"));
    }

    void cleanup()
    {
        // The window goes first, while the state it may have been shown with is still in place.
        mainWindow.reset();
        ResetState();
    }

    void connectDeletesOnlyTheSignedInUsersRows()
    {
        // Two rows for the signed-in user and one for another user, written straight to the buffer
        // without a job, so that no job has cleared anything before the one under test.
        for (const char *user : {"0001", "0001", "0002"})
            db.connection->Execute(Module1::BuildSaveDumpTableSql(
                    QString::fromLatin1(user), 1, QString(), QStringLiteral("LINE"),
                    QStringLiteral("1.00"), QStringLiteral("10.00"), Receipt, QString(), QString(),
                    QString(), QString(), QString(), QStringLiteral("0.00"), Currency(), Currency(),
                    Currency(), 0, 0, QString()));
        clsReceiptPrinting job;
        // The rows cleared are the signed-in user's, whatever UserID the job is given.
        job.SetUserID(QStringLiteral("0002"));
        // Giving the job its connection is what clears the buffer. A job must therefore be
        // connected before its rows are saved; connecting again afterwards would delete them.
        job.SetConnect(db.connection);
        QCOMPARE(bufferRows(QStringLiteral("0001")).size(), 0);
        // The row of user 0002 is still there although the job's UserID is 0002, which shows that
        // the clear goes by the sign-in.
        QCOMPARE(bufferRows(QStringLiteral("0002")).size(), 1);
    }

    void mergeAndBuffer_data()
    {
        QTest::addColumn<bool>("notDetailed");
        QTest::addColumn<QStringList>("rows");
        // Each row carries the words of the whole receipt, not of its own amount. Both cases total
        // 470.25, because merging changes the number of rows but not the sum.
        const QString words = QStringLiteral("Four Hundred Seventy Pesos And Twenty-five Centavos");
        // Line 3 (merged to 0) writes no row and keeps its number.
        QTest::newRow("by department")
                << false
                << QStringList {"1|4-01-200|COMPLETE BLOOD COUNT|250.00|" + words,
                                "2|4-01-200|URINALYSIS|120.00|" + words,
                                "4|4-02-100|MEDICAL CERTIFICATE|100.25|" + words};
        QTest::newRow("not detailed")
                << true
                << QStringList {"1|4-01-200|COMPLETE BLOOD COUNT|370.00|" + words,
                                "3|4-02-100|MEDICAL CERTIFICATE|100.25|" + words};
    }

    void mergeAndBuffer()
    {
        QFETCH(bool, notDetailed);
        QFETCH(QStringList, rows);
        // Set before any line is added, so the same rule holds for adding the lines and for saving
        // them.
        State().IsNotAllowORPrintDetailed = notDetailed;
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        addFiveLines(job);
        job.SaveBuffer();
        QCOMPARE(bufferRows(), rows);
        // The merged line keeps the first line's values.
        QCOMPARE(job.Details().at(1).Description, QStringLiteral("COMPLETE BLOOD COUNT"));
        // Details are counted from line zero, so index 1 is the first real line. In the
        // not-detailed case it has absorbed a line of department HS and still says LB.
        QCOMPARE(job.Details().at(1).DeptCode, QStringLiteral("LB"));

        // A second SaveBuffer writes the lines again; the next job clears them.
        clsReceiptPrinting next;
        // A new job of the same user clears the rows when it gets its connection, so a receipt
        // never starts with rows left by the one before.
        next.SetConnect(db.connection);
        QCOMPARE(bufferRows().size(), 0);
    }

    // A line whose account, slip and department are all empty matches line zero instead of opening
    // a new line. It is then saved with line number 0.
    void emptyLinesMergeIntoLineZero()
    {
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        job.SaveBuffer();
        // With no lines added, line zero is still empty and at zero, so nothing is written.
        QCOMPARE(bufferRows().size(), 0);

        addLine(job, "", "", "DEPOSIT", "1000.00", "");
        QCOMPARE(job.Details().size(), 1);
        job.SaveBuffer();
        // A whole amount is worded without a centavos part, unlike the 470.25 of the merge tests.
        QCOMPARE(bufferRows(), QStringList {"0|||1000.00|One Thousand Pesos"});
    }

    // Follows a single line into its buffer columns, with a different value in each so that
    // swapped arguments show up.
    void bufferRowValues()
    {
        // The ID comes from the global state when the row is built; the job has no setter for it
        // in this test.
        State().ReceiptPWDID = QStringLiteral("SC-12345");
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        job.SetCashMode(QStringLiteral("*"));
        job.SetCreditCardMode(QString());
        // The slip, the description and the receipt number each hold an apostrophe, because they
        // are not treated alike: the checks below expect a backquote in the last two and the
        // apostrophe kept in the slip.
        job.AddDetail(QStringLiteral("4-01-200"), QStringLiteral("CS'9"),
                      QStringLiteral("PATIENT'S KIT"), money("1234.5"), QStringLiteral("OR'1"), 2.5,
                      money("12.345"), QStringLiteral("LB"), money("5"), money("618.5"),
                      money("20"));
        // The check mark as it stands when the buffer is written.
        job.SetCheckMode(QStringLiteral("*"));
        // The mode marks belong to the job, not to the line, so a mark set after `AddDetail` still
        // reaches the row.
        job.SaveBuffer();

        db::Recordset rs = db.connection->OpenRecordset(
                QStringLiteral("SELECT * FROM BILLING..tbCashDumpOR WHERE userid = '0001'"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Text(QStringLiteral("LineNumber")), QStringLiteral("1"));
        QCOMPARE(rs.Text(QStringLiteral("Description")), QStringLiteral("PATIENT`S KIT"));
        QCOMPARE(rs.Text(QStringLiteral("RefNum")), QStringLiteral("OR`1"));
        // The slip keeps its apostrophe, so it still matches the slip number as stored elsewhere.
        QCOMPARE(rs.Text(QStringLiteral("ChargeSlip")), QStringLiteral("CS'9"));
        QCOMPARE(rs.Number(QStringLiteral("Qty")), 2.5);
        QCOMPARE(rs.Number(QStringLiteral("Amount")), 1234.5);
        // The discount is rounded to two decimals on its way into the row: 12.345 becomes 12.35.
        QCOMPARE(rs.Number(QStringLiteral("Discount")), 12.35); // sent as "0.00"
        QCOMPARE(rs.Number(QStringLiteral("ManualDiscount")), 5.0);
        QCOMPARE(rs.Number(QStringLiteral("CashPrice")), 618.5);
        QCOMPARE(rs.Number(QStringLiteral("DiscountPercent")), 20.0);
        // The words follow the line amount of 1234.50. Neither the discount of 12.35 nor the
        // manual discount of 5.00 is taken off first.
        QCOMPARE(rs.Text(QStringLiteral("AmountInWords")),
                 QStringLiteral("One Thousand Two Hundred Thirty-four Pesos And Fifty Centavos"));
        QCOMPARE(rs.Text(QStringLiteral("CashMode")), QStringLiteral("*"));
        QCOMPARE(rs.Text(QStringLiteral("CheckMode")), QStringLiteral("*"));
        QCOMPARE(rs.Text(QStringLiteral("CreditCardMode")), QString());
        QCOMPARE(rs.Text(QStringLiteral("PWDID")), QStringLiteral("SC-12345"));
    }

    // Loyalty amounts are written only for in-patient payments on lines that are not temporary
    // receipts. The expected 40 and 25 are the sums of the two merged lines, 30 + 10 and 20 + 5.
    void loyaltyAmounts_data()
    {
        QTest::addColumn<QString>("paymentCode");
        QTest::addColumn<QString>("receiptNum");
        QTest::addColumn<double>("patient");
        QTest::addColumn<double>("doctor");
        QTest::newRow("in-patient bill") << "INPATIENT-BILL" << Receipt << 40.0 << 25.0;
        QTest::newRow("code only") << "IN" << Receipt << 40.0 << 25.0;
        // The payment code alone would allow the amounts; the receipt number of the line, starting
        // with PR, is what turns them to zero.
        QTest::newRow("temporary receipt line") << "IN"
                                                << "PR0000012A" << 0.0 << 0.0;
        QTest::newRow("cash transaction") << "CA" << Receipt << 0.0 << 0.0;
        QTest::newRow("no code") << "" << Receipt << 0.0 << 0.0;
    }

    void loyaltyAmounts()
    {
        QFETCH(QString, paymentCode);
        QFETCH(QString, receiptNum);
        QFETCH(double, patient);
        QFETCH(double, doctor);
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        job.SetPaymentCode(paymentCode);
        // Merged lines add their loyalty amounts as they add their amounts.
        addLine(job, "1-03-100", "HB", "HOSPITAL BILL", "500", "", receiptNum, 30, 20);
        // Same account, slip and department as the line above, so the two become one row. The row
        // count is checked below before the sums are.
        addLine(job, "1-03-100", "HB", "HOSPITAL BILL", "100", "", receiptNum, 10, 5);
        job.SaveBuffer();
        db::Recordset rs = db.connection->OpenRecordset(
                QStringLiteral("SELECT PatientLoyalty, DoctorLoyalty FROM BILLING..tbCashDumpOR"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Number(QStringLiteral("PatientLoyalty")), patient);
        QCOMPARE(rs.Number(QStringLiteral("DoctorLoyalty")), doctor);
    }

    // The line count is not capped at 100, and neither are the loyalty amounts that go with the
    // lines.
    void loyaltyBeyondLine100()
    {
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        job.SetPaymentCode(QStringLiteral("IN"));
        // Each line has its own slip, so none merge, and its loyalty amount equals its number. A
        // lost or misplaced amount then changes the sum.
        for (int i = 1; i <= 120; ++i)
            job.AddDetail(QStringLiteral("1-03-100"), QStringLiteral("S%1").arg(i),
                          QStringLiteral("LINE %1").arg(i), Currency::FromWhole(1), Receipt, 1,
                          Currency(), QString(), Currency(), Currency(), Currency(), i, 0);
        job.SaveBuffer();
        db::Recordset rs = db.connection->OpenRecordset(
                QStringLiteral("SELECT count(*) AS n, sum(PatientLoyalty) AS total FROM "
                               "BILLING..tbCashDumpOR"));
        QCOMPARE(rs.Fields(QStringLiteral("n")).AsInt(), 120);
        QCOMPARE(rs.Number(QStringLiteral("total")), 120.0 * 121 / 2);
    }

    void k7weWritesItemIdAndLogsEachRow()
    {
        State().ClientName = QStringLiteral("K7WE");
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetUserID(QStringLiteral("0001"));
        // For this client the item ID takes the place of the account code in the rows, which is
        // why both expected rows show PKG-01 instead of 4-01-200 or 4-01-500.
        job.SetItemID(QStringLiteral("PKG-01"));
        job.SetReceiptNum(Receipt);
        addLine(job, "4-01-200", "CS001", "LABORATORY", "250", "LB");
        addLine(job, "4-01-500", "CS002", "ZERO", "0", "XR");
        addLine(job, "4-01-500", "CS003", "X-RAY", "450", "XR");
        job.SaveBuffer();
        const QString words = QStringLiteral("Seven Hundred Pesos");
        QCOMPARE(bufferRows(),
                 QStringList({"1|PKG-01|LABORATORY|250.00|" + words,
                              "3|PKG-01|X-RAY|450.00|" + words}));
        db::Recordset log = db.connection->OpenRecordset(
                QStringLiteral("SELECT RefNum, UserID FROM BILLING..tbCashChargeSlipReprinting"));
        // One log entry per written row, so two for three lines. The query does not filter, and
        // `init` does not empty this table, so another test that logs reprints would upset the
        // count.
        QCOMPARE(log.RecordCount(), 2);
        QCOMPARE(log.Text(QStringLiteral("RefNum")), Receipt);
        QCOMPARE(log.Text(QStringLiteral("UserID")), QStringLiteral("0001"));
    }

    // A saved receipt's buffer in one transaction: the user's earlier rows cleared, the
    // job's rows written and kept under the receipt's number. A fault at any of its writes
    // leaves the buffer as it was, the earlier rows and kept lines included.
    void bufferWrittenAndKeptInOneCommit()
    {
        const QString kept = QStringLiteral("OR000777A");
        // Puts the buffer back to a known state: all rows deleted, kept lines included, then one
        // earlier row for the user. Without the full delete, a successful run would leave kept
        // lines that make the next check fail.
        auto prepare = [&] {
            db.Exec(QStringLiteral("DELETE FROM BILLING..tbCashDumpOR"));
            clsReceiptPrinting earlier;
            earlier.SetConnect(db.connection);
            earlier.SetUserID(QStringLiteral("0001"));
            addLine(earlier, "4-09-000", "OLD", "EARLIER RECEIPT", "10.00", "LB");
            earlier.SaveBuffer();
        };
        // Prepares once and reads the rows back, so the expected state comes from the same steps
        // that are repeated for the runs.
        const QStringList before = [&] {
            prepare();
            return bufferRows();
        }();
        const QString words = QStringLiteral("Seven Hundred Pesos");
        const QStringList written {"1|4-01-200|LABORATORY|250.00|" + words,
                                   "2|4-01-500|X-RAY|450.00|" + words};
        // Declared outside both functions because the job run counts into it and the check
        // afterwards reads it.
        int commits = 0;
        db::testing::FaultRunOptions options;
        // The comparison with `before` only makes sense if a run starts from the prepared state,
        // so the preparation is handed to the fault runner instead of being called once here.
        options.Prepare = prepare;
        // The first function does the work and the second judges the outcome, both for runs in
        // which a write was made to fail and for the run that goes through.
        const int writes = db::testing::RunFailingEachWrite(
                [&] {
                    db::ProcedureRegistry::Instance().StartRecording();
                    clsReceiptPrinting job;
                    // The job gets no connection of its own here. `WriteBuffer` takes it as an
                    // argument and does the clearing itself, so that the clear belongs to the same
                    // transaction as the new rows.
                    job.SetUserID(QStringLiteral("0001"));
                    addLine(job, "4-01-200", "CS001", "LABORATORY", "250", "LB");
                    addLine(job, "4-01-500", "CS002", "X-RAY", "450", "XR");
                    // A failing write leaves `WriteBuffer` by an exception. The guard counts the
                    // commits and stops the recording on that path too, so the next run does not
                    // begin while recording.
                    auto stop = qScopeGuard([&] {
                        commits = 0;
                        for (const db::testing::WriteInfo &w :
                             db::ProcedureRegistry::Instance().RecordedWrites())
                            commits += w.What == db::testing::WriteKind::Commit ? 1 : 0;
                        db::ProcedureRegistry::Instance().StopRecording();
                    });
                    // The second argument is the receipt number under which the rows are kept. The
                    // user's own rows stay in the buffer as well, ready for printing.
                    job.WriteBuffer(db.connection, kept);
                },
                [&](const db::testing::FaultRun &run) {
                    // After a fault the caller must hear of it through the exception, and the
                    // database must look untouched: the earlier row still there and nothing kept
                    // under the receipt number.
                    if (run.Faulted()) {
                        QVERIFY(run.Escaped);
                        QCOMPARE(bufferRows(), before);
                        QCOMPARE(bufferRows(kept), QStringList());
                        return;
                    }
                    QVERIFY(!run.Escaped);
                    // More than one commit would mean that the clear, the rows or the kept copy
                    // could survive without the others.
                    QCOMPARE(commits, 1);
                    QCOMPARE(bufferRows(), written);
                    // The kept copy has the same line numbers, amounts and words as the user's
                    // rows; only the user column differs.
                    QCOMPARE(bufferRows(kept), written);
                },
                options);
        QVERIFY(writes >= 5); // the clear, two rows, the keep's two statements, the commit
    }

    // Lines can be collected without a connection. Only writing them needs one, and then the job
    // throws instead of losing the receipt silently.
    void jobWithoutConnectionFails()
    {
        clsReceiptPrinting job;
        job.SetUserID(QStringLiteral("0001"));
        addLine(job, "4-01-200", "CS001", "LABORATORY", "250", "LB");
        QVERIFY_THROWS_EXCEPTION(db::DbError, job.SaveBuffer());
        QCOMPARE(bufferRows().size(), 0);
    }

    // The setter itself replaces the apostrophes, so the value read back already differs from the
    // one given. All three are replaced, not just the first.
    void payorApostrophes()
    {
        clsReceiptPrinting job;
        job.SetPayor(QStringLiteral("JOHN O'NEIL 'JR'"));
        QCOMPARE(job.Payor(), QStringLiteral("JOHN O`NEIL `JR`"));
    }

    // Covers the two look-ups in one table; the kind column picks the method. A value that cannot
    // be found gives empty text, never an error.
    void lookups_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("discount: first row") << "discount"
                                             << "OR0000001A"
                                             << "SC";
        QTest::newRow("discount: NULL") << "discount"
                                        << "OR0000002A"
                                        << "";
        QTest::newRow("discount: no row") << "discount"
                                          << "OR0000003A"
                                          << "";
        QTest::newRow("address") << "address"
                                 << "C001"
                                 << "15 Pier Street, Cebu City";
        // The key is matched without regard to case, unlike the client codes in
        // `reportFileChoice`.
        QTest::newRow("address: case of the key") << "address"
                                                  << "c001"
                                                  << "15 Pier Street, Cebu City";
        // C002 does have a street, but without a town the whole address is empty. A part of an
        // address is not returned.
        QTest::newRow("address: no town") << "address"
                                          << "C002"
                                          << "";
        // The town exists here and the street is NULL; again the result is empty and not ", Cebu
        // City".
        QTest::newRow("address: no street") << "address"
                                            << "C003"
                                            << "";
        QTest::newRow("address: no company") << "address"
                                             << "C404"
                                             << "";
        QTest::newRow("address: empty key") << "address"
                                            << ""
                                            << "";
    }

    void lookups()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The job is given no connection, so the look-ups must work without one. It also means
        // that calling them clears no buffer rows.
        clsReceiptPrinting job;
        QCOMPARE(kind == QLatin1String("discount") ? job.GetDiscountType(key)
                                                   : job.GetCAddress(key),
                 expected);
    }

    // For clients other than IPU the order is: MANUAL, then TR, then, if the VAT series is
    // separate, MIRVANE and V, then reprint or ordinary. The rows set later conditions as well to
    // prove that the earlier one wins; the manual row, for example, also asks for a reprint,
    // separate VAT and version 2.
    void reportFileChoice_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("paymentType");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("pharma");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QString>("orType");
        QTest::addColumn<bool>("sepVat");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("file");
        // For client IPU, payment type CP decides first, then revenue PH with its discount code,
        // then reprint, then the pharmacy flag. The receipt kind and the separate VAT series play
        // no part: the ordinary row sets MANUAL and separate VAT and still gets the plain receipt.
        struct Row
        {
            const char *name, *client, *paymentType, *revenue, *discount;
            bool pharma, reprint;
            const char *orType;
            bool sepVat;
            // Only the value 1 selects the second version. The row with version 2 expects the
            // plain file.
            int version;
            const char *file;
        };
        // clang-format off
        const Row rows[] = {
            // client IPU: payment type, then revenue, reprint and the pharmacy flag
            {"IPU company", "IPU", "CP", "PH", "CF", true, true, "TR", true, 1, "\\ORCompany.rpt"},
            {"IPU PH CF", "IPU", "CA", "PH", "CF", false, true, "", false, 1, "\\ORSCDiscount.rpt"},
            {"IPU PH MA", "IPU", "CA", "PH", "MA", false, false, "", false, 0, "\\ORCash.RPT"},
            {"IPU PH D2", "IPU", "CA", "PH", "D2", true, false, "", false, 0, "\\ORCash.RPT"},
            {"IPU PH other", "IPU", "CA", "PH", "SC", false, true, "", false, 0, "\\ORPharma.rpt"},
            {"IPU reprint", "IPU", "CA", "LB", "CF", true, true, "", false, 0, "\\ORReprint.rpt"},
            {"IPU reprint v2", "IPU", "CA", "LB", "", false, true, "", false, 1, "\\ORReprintVer2.rpt"},
            {"IPU ordinary", "IPU", "CA", "LB", "CF", false, false, "MANUAL", true, 0, "\\OR.rpt"},
            {"IPU ordinary v2", "IPU", "V", "", "", false, false, "", true, 1, "\\ORVer2.rpt"},
            {"IPU pharma CF", "IPU", "CA", "LB", "CF", true, false, "", false, 0, "\\ORSCDiscount.rpt"},
            {"IPU pharma DK", "IPU", "CA", "LB", "DK", true, false, "", false, 1, "\\ORCash.rpt"},
            {"IPU pharma other", "IPU", "CA", "", "", true, false, "", false, 0, "\\ORPharmaReprint.rpt"},
            // the other clients: receipt kind, then the VAT and sponsor series, then reprint
            {"manual", "DEMO", "V", "", "", false, true, "MANUAL", true, 1, "\\ManualOR.rpt"},
            {"temporary", "DEMO", "MIRVANE", "", "", false, true, "TR", true, 1, "\\TR.rpt"},
            {"sponsor", "DEMO", "MIRVANE", "", "", false, true, "", true, 1, "\\OR_Mirvane.rpt"},
            {"VAT", "DEMO", "V", "", "", false, true, "", true, 0, "\\OR_VAT.RPT"},
            {"non-VAT reprint", "DEMO", "NV", "", "", false, true, "", true, 0, "\\ORReprint.rpt"},
            {"VAT not separate", "DEMO", "V", "", "", false, false, "", false, 0, "\\OR.rpt"},
            {"sponsor not separate", "DEMO", "MIRVANE", "", "", false, true, "", false, 1, "\\ORReprintVer2.rpt"},
            {"other ORType", "DEMO", "V", "", "", false, false, "X", true, 1, "\\ORVer2.rpt"},
            {"version 2 only as 1", "DEMO", "", "", "", false, false, "", false, 2, "\\OR.rpt"},
            {"client codes are exact", "ipu", "CP", "", "", false, false, "", false, 0, "\\OR.rpt"},
        };
        // clang-format on
        for (const Row &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.client)
                                  << QString::fromLatin1(r.paymentType)
                                  << QString::fromLatin1(r.revenue)
                                  << QString::fromLatin1(r.discount) << r.pharma << r.reprint
                                  << QString::fromLatin1(r.orType) << r.sepVat << r.version
                                  << QString::fromLatin1(r.file);
    }

    // The choice depends only on the job's fields and the global settings. No connection is given
    // and no file is opened, so names are compared as exact text, including the case of the
    // extension.
    void reportFileChoice()
    {
        QFETCH(QString, client);
        QFETCH(QString, paymentType);
        QFETCH(QString, revenue);
        QFETCH(QString, discount);
        QFETCH(bool, pharma);
        QFETCH(bool, reprint);
        QFETCH(QString, orType);
        QFETCH(bool, sepVat);
        QFETCH(int, version);
        QFETCH(QString, file);
        State().ClientName = client;
        State().IsSepORVAT = sepVat;
        // The setting is a 16-bit number, while the table uses int to keep the test columns
        // simple.
        State().ActivateORVersion2 = qint16(version);
        clsReceiptPrinting job;
        job.SetPaymentType(paymentType);
        job.SetRevenueID(revenue);
        job.SetDiscountCode(discount);
        job.SetisPharma(pharma);
        job.SetReprint(reprint);
        job.SetORType(orType);
        QCOMPARE(job.ReceiptReportFile(), file);
    }

    // Every file the choice can give is shipped, takes the thirty values and the
    // subreports, and prints the receipt's lines, total and words.
    void everyReceiptFileRenders_data()
    {
        QTest::addColumn<QString>("file");
        // ORCash is listed with both spellings of its extension because the choice can return
        // either one. Both must open, also where file names are case-sensitive.
        for (const char *f : {"\\OR.rpt", "\\ORVer2.rpt", "\\ORReprint.rpt", "\\ORReprintVer2.rpt",
                              "\\TR.rpt", "\\ManualOR.rpt", "\\OR_VAT.RPT", "\\OR_Mirvane.rpt",
                              "\\ORCompany.rpt", "\\ORPharma.rpt", "\\ORPharmaReprint.rpt",
                              "\\ORSCDiscount.rpt", "\\ORCash.RPT", "\\ORCash.rpt"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void everyReceiptFileRenders()
    {
        QFETCH(QString, file);
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        fillHeader(job);
        addFiveLines(job);
        // The lines must be in the buffer before the report is rendered. The Particulars subreport
        // is handed only the user's ID and the references, not the lines themselves.
        job.SaveBuffer();

        // Opened first, since this makes the report current in `State()`; the subreport calls
        // after it fill the subreports of that report.
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), State().ReportPath + file,
                                         job.ReceiptParameters(QString(), QString()));
        // The order is cash, check amount, check number, total, card, approval number, card amount
        // and bank. The receipt is paid in cash, so cash and total are both 470.25 and the rest is
        // empty or zero. `printReceiptValues` shows two more values after these.
        ReportRunner::OpenSubreportWithLogOn(
                QStringLiteral("PaymentSummary"),
                {470.25, 0.0, QString(), 470.25, QString(), QString(), 0.0, QString()});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("Particulars"),
                                             {QStringLiteral("0001"), job.ReferencesText()});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("GetEmployeeName"),
                                             {QStringLiteral("0001")});
        const report::Report &rpt = *State().CurrentReport;
        // Each receipt file must declare the same thirty parameters, because the values are
        // matched to them by position.
        QCOMPARE(rpt.ParameterFields().size(), 30);
        QStringList texts;
        const report::Document doc = rpt.Render();
        // Collects the text of the drawn items page by page. Items without text, such as lines or
        // boxes, are left out.
        for (const report::Page &page : doc.pages)
            for (const report::PlacedBand &pb : page.bands)
                for (const report::DrawItem &item : pb.band->items)
                    if (!item.text.isEmpty())
                        texts << item.text;
        // The line break between items keeps an expected text from matching across two
        // neighbouring items, so it has to stand within one.
        const QString all = texts.join(QLatin1Char('\n'));
        for (const char *expected :
             {"Riverside General Hospital", "No. OR0001001A", "Date: 12/21/2026", "JUAN DELA CRUZ",
              "COMPLETE BLOOD COUNT", "URINALYSIS", "MEDICAL CERTIFICATE", "470.25",
              "Four Hundred Seventy Pesos And Twenty-five Centavos", "Cash", "CS001",
              "Maria S. Reyes"})
            QVERIFY2(all.contains(QLatin1String(expected)), expected);
        // The two X-ray lines cancel each other. Neither the charge nor its reversal may appear on
        // the paper.
        QVERIFY(!all.contains(QLatin1String("CHEST PA"))); // cancelled to 0
        // The report stays current until it is released. `PrintReceipt` does this itself, but here
        // the report was opened by hand.
        State().CurrentReport.reset();
    }

    void tenLinesFillOneForm_data() { everyReceiptFileRenders_data(); }

    // A company receipt of ten lines, each of its own patient (reference), rendered by a
    // receipt file as the job prints it: the texts of each page. With `taxed` each line's
    // withheld tax is a row of its own (the hospital shows the company's tax).
    QList<QStringList> renderCompanyReceipt(const QString &file, bool taxed, Currency &total)
    {
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        fillHeader(job);
        job.SetCompany(QStringLiteral("CASCADE SHIPPING LINES"));
        job.SetPaymentOf(QStringLiteral("HOSPITAL BILLS"));
        // The caller's total is an output and is started afresh, so an earlier value in it cannot
        // leak into the sum.
        total = Currency();
        for (int i = 1; i <= 10; ++i) {
            // The amounts run from 1010.00 to 1100.00, and together make 10,000 + 10 x 55 =
            // 10,550.00, the total the two tests look for in words.
            const QString amount = QStringLiteral("%1.00").arg(1000 + 10 * i);
            // Account and slip differ from line to line (9901 with CP26000001, up to 9910 with
            // CP26000010), so nothing merges and ten lines stay ten rows.
            job.AddDetail(QStringLiteral("99%1").arg(i, 2, 10, QLatin1Char('0')),
                          QStringLiteral("CP26%1").arg(i, 6, 10, QLatin1Char('0')),
                          QStringLiteral("PATIENT NUMBER %1 OF THE COMPANY (12/19/2026)").arg(i),
                          Currency::FromTextOrZero(amount), Receipt, 1, Currency(), QString(),
                          Currency(), Currency(), Currency());
            total += Currency::FromTextOrZero(amount);
            // The tax rows are handed over as ready statements and bypass the lines of the job.
            // They are not added to `total`, so the words are the same with and without tax; only
            // the number of printed rows doubles, from ten to twenty.
            if (taxed)
                job.AddBufferRow(Module1::BuildSaveDumpTableSql(
                        QStringLiteral("0001"), 99, QString(), QStringLiteral("WITHHOLDING TAX"),
                        QStringLiteral("1.00"), QStringLiteral("-%1.00").arg(i), Receipt,
                        QString(), QString(), QString(), QString(), QStringLiteral("WT"),
                        QStringLiteral("0.00"), Currency(), Currency(), Currency(), 0, 0,
                        QString()));
        }
        // Replaces the amounts from `fillHeader`. This has to happen before `ReceiptParameters` is
        // called, because the values are handed to the report at that point.
        job.SetTotalAmount(total.ToDouble());
        job.SetCashAmount(total.ToDouble());
        job.SetCashTendered(total.ToDouble() + 100);
        job.SetChangeAmount(100);
        job.SaveBuffer();
        ReportRunner::OpenReportNoExport(QStringLiteral("Billing"), State().ReportPath + file,
                                         job.ReceiptParameters(QString(), QString()));
        // Ten values this time: the last two are an empty text and a zero, as in the list checked
        // in `printReceiptValues`.
        ReportRunner::OpenSubreportWithLogOn(
                QStringLiteral("PaymentSummary"),
                {total.ToDouble(), 0.0, QString(), total.ToDouble(), QString(), QString(), 0.0,
                 QString(), QString(), 0.0});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("Particulars"),
                                             {QStringLiteral("0001"), job.ReferencesText()});
        ReportRunner::OpenSubreportWithLogOn(QStringLiteral("GetEmployeeName"),
                                             {QStringLiteral("0001")});
        const report::Document doc = State().CurrentReport->Render();
        QList<QStringList> pages;
        for (const report::Page &page : doc.pages) {
            QStringList texts;
            for (const report::PlacedBand &pb : page.bands)
                for (const report::DrawItem &item : pb.band->items)
                    if (!item.text.isEmpty())
                        texts << item.text;
            // The texts are kept apart by page, so the tests can tell on which form the total
            // stands.
            pages << texts;
        }
        // Released only after the texts have been copied out of the rendered pages.
        State().CurrentReport.reset();
        return pages;
    }

    // A company payment closes a receipt after ten lines: ten lines, the total and the
    // words fill one form of every receipt file.
    void tenLinesFillOneForm()
    {
        QFETCH(QString, file);
        Currency total;
        const QList<QStringList> pages = renderCompanyReceipt(file, false, total);
        // Checked before `first()` is used, and the heart of the test: a layout change that makes
        // a band higher could push the tenth line or the total onto a second form.
        QCOMPARE(pages.size(), 1);
        const QString all = pages.first().join(QLatin1Char('\n'));
        // The tenth line, its slip, the total, the words and the cashier stand at the end of the
        // receipt, so they would be the first to be lost if it did not fit.
        for (const QString &expected :
             {QStringLiteral("PATIENT NUMBER 10 OF THE COMPANY"), QStringLiteral("CP26000010"),
              QStringLiteral("TOTAL"), db::DisplayText(total),
              QStringLiteral("Ten Thousand Five Hundred Fifty Pesos"),
              QStringLiteral("Maria S. Reyes")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QStringLiteral(" in ") + all));
    }

    void taxRowsGoOnToANextForm_data() { everyReceiptFileRenders_data(); }

    // Ten lines with their tax rows do not fit one form: the receipt goes on onto a next
    // form under the same number, every row printed once, the total and the words on the
    // last form only.
    void taxRowsGoOnToANextForm()
    {
        QFETCH(QString, file);
        Currency total;
        const QList<QStringList> pages = renderCompanyReceipt(file, true, total);
        // Twenty rows need exactly two forms. The loop below relies on this for "of 2" and for
        // treating page index 1 as the last.
        QCOMPARE(pages.size(), 2);
        const QString number = QStringLiteral("No. ") + Receipt;
        int taxRows = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString all = pages[p].join(QLatin1Char('\n'));
            // The list's `contains` compares whole items, so the number must be an item of its own
            // on both forms, not part of a longer text.
            QVERIFY2(pages[p].contains(number), qPrintable(all));
            QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of 2").arg(p + 1)), qPrintable(all));
            // The total may stand on the second form only. On the first it would look like a
            // finished receipt.
            QCOMPARE(pages[p].contains(QStringLiteral("TOTAL")), p == 1);
            QCOMPARE(all.contains(QStringLiteral("Ten Thousand Five Hundred Fifty Pesos")), p == 1);
            taxRows += int(pages[p].count(QStringLiteral("WITHHOLDING TAX")));
        }
        // Counted over both forms together: a row dropped at the page break gives nine, a repeated
        // one eleven.
        QCOMPARE(taxRows, 10);
        const QString all = (pages[0] + pages[1]).join(QLatin1Char('\n'));
        // The " OF" after the number matters: "PATIENT NUMBER 1" alone would also be found in
        // "PATIENT NUMBER 10".
        for (int i = 1; i <= 10; ++i)
            QVERIFY2(all.contains(QStringLiteral("PATIENT NUMBER %1 OF").arg(i)), qPrintable(all));
    }

    void printReceiptToPdf()
    {
        if (!testsupport::HavePdfText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = db.dir.filePath(QStringLiteral("receipt.pdf"));
        // Sends the print to this file instead of a printer. The variable belongs to the process,
        // so it is removed again right after printing; otherwise later tests would print into the
        // same file.
        qputenv("CASHIER_PRINT_TO_PDF", pdf.toUtf8());
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        fillHeader(job);
        addFiveLines(job);
        job.SaveBuffer();
        // Prints at once without opening the viewer, so no dialog has to be answered here.
        job.SetDirectPrint(true);
        job.PrintReceipt();
        qunsetenv("CASHIER_PRINT_TO_PDF");

        QVERIFY(!State().CurrentReport); // printed and let go
        // The wait pointer is a stack in Qt. One that was set and not restored would stay on for
        // the whole program.
        QVERIFY(!QApplication::overrideCursor());
        // Runs of spaces and line breaks become one space, so a table row reads as "COMPLETE BLOOD
        // COUNT 1.00 250.00" whatever the gaps between its columns.
        const QString text = testsupport::PdfFileText(pdf).simplified();
        for (const char *expected :
             {"Riverside General Hospital", "OFFICIAL RECEIPT", "No. OR0001001A", "JUAN DELA CRUZ",
              "Hosp. No. 100001", "12 Acacia Street, San Roque", "COMPLETE BLOOD COUNT 1.00 250.00",
              "URINALYSIS 1.00 120.00", "MEDICAL CERTIFICATE 1.00 100.25", "TOTAL 470.25",
              "Four Hundred Seventy Pesos And Twenty-five Centavos", "Cash tendered 500.00",
              "Change 29.75", "Maria S. Reyes"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(expected + (" in: " + text)));
        // On the continuous receipt form, 8.5 by 5.5 inches, one page.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        // PDF sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 5.5 x 72 = 396.
        QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 396 pts"))),
                 qPrintable(pages));
        // The line break in the pattern makes it exactly one page; without it, 10 or 12 pages
        // would match too.
        QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(pages));
    }

    // Into a PDF folder: each receipt a new file, printed directly or from the viewer's
    // print button, never through the print dialog.
    void printReceiptsToAPdfFolder()
    {
        QTemporaryDir pdfs;
        // The same variable as for a single file. When it names a folder, a new file is made in it
        // for each print.
        qputenv("CASHIER_PRINT_TO_PDF", pdfs.path().toUtf8());
        UiScript script;
        // Each call builds the receipt from the start. Connecting the new job clears the rows of
        // the previous one, so the three receipts are alike.
        auto print = [&](bool direct) {
            clsReceiptPrinting job;
            job.SetConnect(db.connection);
            fillHeader(job);
            addFiveLines(job);
            job.SaveBuffer();
            job.SetDirectPrint(direct);
            job.PrintReceipt();
        };
        print(true);
        print(true);
        // The expectation has to stand before the print call, because the modal viewer holds
        // `PrintReceipt` until it is closed.
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [](QWidget *window) {
            // Triggers the viewer's print action as the button would. The dialog is then rejected,
            // which lets the print call return.
            window->findChild<QAction *>(QStringLiteral("actPrint"))->trigger();
            static_cast<QDialog *>(window)->reject();
        });
        print(false);
        qunsetenv("CASHIER_PRINT_TO_PDF");
        QVERIFY(script.Done());
        // Two direct prints and one from the viewer. All three have the same receipt number, so a
        // file name made from the number alone would leave fewer than three.
        QCOMPARE(QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);
    }

    // The thirty values by position, the receipt-master re-read (client ZUVO), the
    // company address and the subreports, as the modal viewer receives them.
    void printReceiptValues_data()
    {
        // The master is read again for client ZUVO or when the default process is on; either is
        // enough, as the first two rows show. The name switch takes the values 1, 0 and 2, and
        // only 1 fills the employee name subreport.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("defaultProcess");
        QTest::addColumn<int>("nameSwitch");
        QTest::addColumn<bool>("reread");
        QTest::newRow("ZUVO") << "ZUVO"
                              << "False" << 1 << true;
        QTest::newRow("default process") << "DEMO"
                                         << "True" << 0 << true;
        QTest::newRow("other client") << "DEMO"
                                      << "False" << 2 << false;
    }

    void printReceiptValues()
    {
        QFETCH(QString, client);
        QFETCH(QString, defaultProcess);
        QFETCH(int, nameSwitch);
        QFETCH(bool, reread);
        // The viewer is modal to the main window, so one must be on screen before the receipt is
        // printed.
        showMainWindow();
        db.Exec(QStringLiteral("DELETE FROM BILLING..tbCashORMaster"));
        // The master's date has a time and is a day later than the job's own 12/20/2026. The date
        // on the report therefore tells which of the two was used.
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashORMaster (RefNum, TransDate, IDNum) "
                               "VALUES ('OR0000001A', '2026-12-21 09:15:00', 'C001')"));
        RuntimeState &st = State();
        st.ClientName = client;
        st.IsAllowedDefaultProcess = defaultProcess;
        st.ActivateCashierUserNameSubreport = qint16(nameSwitch);
        // The three values at positions 27 to 29 come from the global state and not from the job.
        st.ReceiptTIN = QStringLiteral("v27");
        st.ReceiptBusiness = QStringLiteral("v28");
        st.ReceiptPWDID = QStringLiteral("v29");

        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        // The master row and the discount type are both found by this number. It gives value 26,
        // SC, without the test setting a discount.
        job.SetReceiptNum(QStringLiteral("OR0000001A"));
        job.SetRoomID(QStringLiteral("v2"));
        job.SetHospnum(QStringLiteral("v3"));
        job.SetPayor(QStringLiteral("v4"));
        // The values name their own position: v7 is the seventh and 6.5 the sixth. A shifted list
        // is then easy to read from the failure message.
        job.SetTotalAmount(6.5);
        job.SetCashier(QStringLiteral("v7"));
        job.SetCompany(QStringLiteral("v8"));
        job.SetDcrDate(QStringLiteral("v9"));
        job.SetPaymentOf(QStringLiteral("v10"));
        job.SetCheckerID(QStringLiteral("v11"));
        job.SetAssessUserID(QStringLiteral("v12"));
        job.SetUserID(QStringLiteral("0001"));
        job.SetAssessNum(QStringLiteral("v14"));
        job.SetParticulars(QStringLiteral("v15"));
        job.SetBank(QStringLiteral("v16"));
        job.SetCheckNo(QStringLiteral("v17"));
        job.SetCheckAmount(18.5);
        job.SetCard(QStringLiteral("v19"));
        job.SetApprovalNumber(QStringLiteral("v20"));
        job.SetCardAmount(21.5);
        job.SetTransDate(QStringLiteral("12/20/2026"));
        job.SetCashTendered(23.5);
        job.SetChangeAmount(24.5);
        job.SetCashAmount(25.5);

        // Filled while the viewer is open and compared after it has closed, since the report no
        // longer exists by then.
        QVariantList values;
        QVariantList summary;
        QVariant particularsUser;
        bool employeeName = false;
        UiScript script;
        script.ExpectDialog(QStringLiteral("frmReportViewervbModal"), [&](QWidget *window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Receipt Viewing"));
            auto *viewer = static_cast<frmReportViewervbModal *>(window);
            const report::Report &rpt = *viewer->CRViewer1()->ReportSource();
            // The parameters are read from the viewer's own report, so they are the values the
            // user would see and not just the ones the job meant to send.
            values = currentValues(rpt);
            summary = currentValues(*rpt.FindSubreport(QStringLiteral("PaymentSummary")));
            particularsUser
                    = currentValues(*rpt.FindSubreport(QStringLiteral("Particulars"))).value(0);
            // Only whether the parameter has a value is noted. Without the switch the subreport is
            // still in the file but receives nothing.
            employeeName = rpt.FindSubreport(QStringLiteral("GetEmployeeName"))
                                   ->ParameterFields()
                                   .first()
                                   ->HasCurrentValue();
            // Closing the window ends the modal loop. Without it the print call below would not
            // return.
            window->close();
        });
        job.PrintReceipt();
        QVERIFY(script.Done());

        // A date read from the master comes with its time in twelve-hour form, 09:15:00 as 9:15:00
        // AM. Without the second reading, the text given to the job passes through unchanged.
        const QString transDate
                = reread ? QStringLiteral("12/21/2026 9:15:00 AM") : QStringLiteral("12/20/2026");
        const QString idNumber = reread ? QStringLiteral("C001") : QString();
        // The job is never given an address here. It can only come from the master's company ID,
        // C001, through the address look-up, and stays empty otherwise.
        const QString address = reread ? QStringLiteral("15 Pier Street, Cebu City") : QString();
        const QVariantList expected {"OR0000001A", "v2",  "v3",  "v4",      address, 6.5,
                                     "v7",         "v8",  "v9",  "v10",     "v11",   "v12",
                                     "0001",       "v14", "v15", "v16",     "v17",   18.5,
                                     "v19",        "v20", 21.5,  transDate, 23.5,    24.5,
                                     25.5,         "SC",  "v27", "v28",     "v29",   idNumber};
        QCOMPARE(values.size(), 30);
        // Compared as text, because the expected list mixes literals with numbers and strings. The
        // message counts from one, in line with the names v2 to v29.
        for (int i = 0; i < 30; ++i)
            QVERIFY2(values.at(i).toString() == expected.at(i).toString(),
                     qPrintable(QStringLiteral("value %1: %2, expected %3")
                                        .arg(i + 1)
                                        .arg(values.at(i).toString(), expected.at(i).toString())));
        // Reading the master again changes the job itself, not just the report: its date and
        // address hold the new values afterwards.
        QCOMPARE(job.TransDate(), transDate);
        QCOMPARE(job.Address(), address);
        // The subreport has an order of its own: cash 25.5, check 18.5 with its number, total 6.5,
        // card, approval number and card amount, then the bank.
        QCOMPARE(summary,
                 QVariantList({25.5, 18.5, "v17", 6.5, "v19", "v20", 21.5, "v16", "", 0.0}));
        QCOMPARE(particularsUser.toString(), QStringLiteral("0001"));
        QCOMPARE(employeeName, nameSwitch == 1);
        QVERIFY(!st.CurrentReport); // the viewer let it go
        QVERIFY(!QApplication::overrideCursor());
    }

    void printReceiptFailureRestoresThePointer()
    {
        QTemporaryDir empty;
        // An empty folder holds no receipt file, so opening the report fails after `PrintReceipt`
        // has begun.
        State().ReportPath = empty.path();
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        job.SetDirectPrint(true);
        QVERIFY_THROWS_EXCEPTION(report::ReportError, job.PrintReceipt());
        // The exception must not leave the wait pointer behind, or the error would be shown under
        // a busy cursor.
        QVERIFY(!QApplication::overrideCursor());
    }

    void printPrincipal()
    {
        db.Exec(QStringLiteral("DELETE FROM BILLING..tbCashORMaster"));
        // The principal receipt belongs to user 0002 while the job runs for user 0001. This shows
        // that the payor's name comes from the owner of the principal receipt and USERID from the
        // job.
        db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashPrincipalOR (PrincipalOR, UserID) "
                               "VALUES ('P000123', '0002')"));
        // Batch 1 counts 100 + 250.5 = 350.5; the cancelled 999 (status C) is left out, while a
        // NULL and an empty status both count. Batch 2 is the single 1000, and the receipt of the
        // other principal is ignored. Cash comes to 1100, checks to 250.5, together 1350.5.
        db.Exec(QStringLiteral(
                "INSERT INTO BILLING..tbCashORMaster (RefNum, PrincipalOR, Batch, Amount, "
                "CashAmount, CheckAmount, UserID, Status) VALUES "
                "('OR0001001A', 'P000123', '1', 100, 100, 0, '0002', NULL), "
                "('OR0001002A', 'P000123', '1', 250.5, 0, 250.5, '0002', ''), "
                "('OR0001003A', 'P000123', '1', 999, 999, 0, '0002', 'C'), "
                "('OR0001004A', 'P000123', '2', 1000, 1000, 0, '0002', NULL), "
                "('OR0009999A', 'P000999', '1', 5, 5, 0, '0002', NULL)"));
        clsReceiptPrinting job;
        job.SetConnect(db.connection);
        // The principal number travels in the receipt number field. The summary uses it to find
        // the receipts that belong to it.
        job.SetReceiptNum(QStringLiteral("P000123"));
        job.SetHospnum(QStringLiteral("H1"));
        job.SetPayMode(QStringLiteral("CASH"));
        job.SetCheckNo(QStringLiteral("CK1"));
        job.SetCheckDate(QStringLiteral("12/20/2026"));
        job.SetBank(QStringLiteral("BK"));
        job.SetCashier(QStringLiteral("Maria S. Reyes"));
        job.SetUserID(QStringLiteral("0001"));
        job.SetDirectPrint(true); // plays no part: the summary is always shown

        QHash<QString, QString> values;
        QString caption;
        // Shared by both parts of the test. It records the parameters by name, with "(none)" for
        // those left without a value, and closes the window so that `PrintPrincipal` can return.
        auto read = [&](QWidget *window) {
            caption = window->windowTitle();
            const auto *rpt = static_cast<frmReport *>(window)->crvReport()->ReportSource().get();
            for (report::ParameterField *f : rpt->ParameterFields())
                values.insert(f->Name(),
                              f->HasCurrentValue() ? f->CurrentValue().toString()
                                                   : QStringLiteral("(none)"));
            window->close();
        };
        {
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmReport"), read);
            // The collection date comes first and the remittance date second. The two days differ
            // so that a swap would be noticed.
            job.PrintPrincipal(QStringLiteral("12/21/2026"), QStringLiteral("12/22/2026"));
            QVERIFY(script.Done());
        }
        QCOMPARE(caption, QStringLiteral("Receipt Viewing"));
        // A series runs from the first to the last counted receipt of the batch. A batch of one
        // shows the same number at both ends, and the cancelled OR0001003A does not extend the
        // first series.
        const QHash<QString, QString> expected {
                {"@PRINCIPALOR", "P000123"},
                {"PAYOR", "DINA C. LOPEZ"},
                {"HOSPNUM", "H1"},
                {"AMOUNTINWORDS", "One Thousand Three Hundred Fifty Pesos And Fifty Centavos"},
                {"PAYMODE", "CASH"},
                {"CHECKNO", "CK1"},
                {"CHECKDATE", "12/20/2026"},
                {"BANK", "BK"},
                {"CASHIER", "Maria S. Reyes"},
                {"USERID", "0001"},
                {"CASHAMOUNT", "1100"},
                {"CHECKAMOUNT", "250.5"},
                {"BATCHSERIES1", "OR0001001A - OR0001002A"},
                {"BATCHSERIES2", "OR0001004A - OR0001004A"},
                {"BATCHAMOUNT1", "350.5"},
                {"BATCHAMOUNT2", "1000"},
                {"REMITTANCEDATE", "12/22/2026"},
                {"COLLECTIONDATE", "12/21/2026"},
                {"BATCHCOUNT1", "2"},
                {"BATCHCOUNT2", "1"}};
        // The whole sets are compared, so a parameter added to the report file fails the test
        // until it is listed here.
        QCOMPARE(values, expected);

        // Names are compared in capitals; other names get nothing.
        QTemporaryDir folder;
        // The name under which `PrintPrincipal` looks for its report. A small report of the test's
        // own takes its place, with names in mixed case.
        QFile own(folder.filePath(QStringLiteral("OR_SERIES.rpt")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("<report name=\"OwnSeries\"><parameters><parameter name=\"ReceiptNum\"/>"
                  "<parameter name=\"BatchCount1\" type=\"integer\"/>"
                  "<parameter name=\"TotalAmount\" type=\"number\"/></parameters></report>");
        // Closed so that the text is on disk before the report is read.
        own.close();
        // From here on the summary is read from the test's folder. `init` sets the usual path
        // again for the next test.
        State().ReportPath = folder.path();
        // Left in place, the twenty values of the first report would remain among the new ones and
        // the comparison would fail.
        values.clear();
        {
            UiScript script;
            script.ExpectDialog(QStringLiteral("frmReport"), read);
            job.PrintPrincipal(QString(), QString());
            QVERIFY(script.Done());
        }
        // ReceiptNum and BatchCount1 are filled despite their mixed case. TotalAmount is not a
        // name the summary knows, so it stays without a value and causes no error.
        QCOMPARE(values,
                 (QHash<QString, QString> {{"ReceiptNum", "P000123"},
                                           {"BatchCount1", "2"},
                                           {"TotalAmount", "(none)"}}));
    }
};

// Creates the application object that the windows and dialogs need, then runs the slots in order.
// The include below brings in the meta-object code for the test class, which is needed because the
// class is declared in a source file and not in a header.
QTEST_MAIN(tst_receiptprinting)
#include "tst_receiptprinting.moc"
