// Processing a credit memo: the checks, the run in one transaction and the report.
#include "CreditMemoScreen.h"
#include "ReturnedQuantity.h"

#include "controls/ctlGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/ReportRunner.h"
#include "services/StockCard.h"
#include "shell/MainWindow.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <stdexcept>

namespace {

const QString MessageTitle = QStringLiteral("MESSAGE");

// The counter table has no row: nothing can be numbered.
struct CountersMissing : std::runtime_error
{
    // ShowProcessingFailure shows this text to the user as it stands, so it has to read as a
    // complete message.
    CountersMissing()
        : std::runtime_error("Credit memo numbers are not set up. Please contact IT Department.")
    {
    }
};

constexpr int ColReportDate = 19;

} // namespace

// A row found means the receipt has status C; an unknown number finds none and counts as not
// cancelled.
bool CreditMemoScreen::IsORCancelled(const QString &number)
{
    return !shell::CommonConnection()
                    .OpenRecordset(QStringLiteral("SELECT RefNum FROM Billing..tbCashOrMaster "
                                                  "WHERE RefNum = ? AND Status = 'C'"),
                                   {number})
                    .Eof();
}

// An advice counts as cancelled when the receipt its ORNumber points to has status C. One without
// a matching receipt drops out of the join and gives false.
bool CreditMemoScreen::IsAdviceORCancelled(const QString &number)
{
    return !shell::CommonConnection()
                    .OpenRecordset(QStringLiteral("SELECT a.AdviseNo FROM "
                                                  "Billing..tbCashCreditAdvise a "
                                                  "JOIN Billing..tbCashOrMaster m "
                                                  "ON m.RefNum = a.ORNumber "
                                                  "WHERE a.AdviseNo = ? AND m.Status = 'C'"),
                                   {number})
                    .Eof();
}

void CreditMemoScreen::cmdCancel_Click()
{
    if (PassesChecksBeforeProcessing(true))
        ProcessAllItems();
}

void CreditMemoScreen::cmdProcessInv_Click()
{
    if (PassesChecksBeforeProcessing(false))
        ProcessSelectedItem();
}

// Checks in this order: cancelled receipt (when withCancelledCheck is set), the screen's own
// fields, the user's right, the confirmation. Nothing is written here, so a false result leaves
// the database as it was.
bool CreditMemoScreen::PassesChecksBeforeProcessing(bool withCancelledCheck)
{
    const QString number = txtORNumber->text().trimmed();
    try {
        if (withCancelledCheck) {
            // The first two letters choose the lookup: OR123 is looked up as a receipt, PH123 as
            // an advice, and a number with another prefix skips both queries.
            const QString prefix = number.left(2);
            const bool cancelled = (prefix == QLatin1String("OR") && IsORCancelled(number))
                    || (prefix == QLatin1String("PH") && IsAdviceORCancelled(number));
            if (cancelled) {
                ui::MsgBox(QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber "
                                          "has been Cancelled."),
                           ui::OKOnly | ui::Critical, QStringLiteral("Message Alert!"));
                return false;
            }
        }
        if (!CheckScreenFields())
            return false;
    } catch (const db::DbError &) {
        CommandGuard::ShowCurrentError();
        return false;
    }
    // A receipt's credit memo needs the right whatever its number looks like.
    const bool needsRight = optOR->isChecked() || number.startsWith(QLatin1String("OR"));
    // Without a main window the rights text is empty, so a memo that needs the right is refused.
    const QString rights = shell::Main() ? shell::Main()->CurrentUserRights() : QString();
    if (needsRight && !rights.contains(QLatin1Char('S'))) {
        ui::MsgBox(QStringLiteral("Sorry you are not authorized to process Credit Memo Advise!"),
                   ui::OKOnly | ui::Information);
        return false;
    }
    // The second button, No, is the default, so an Enter pressed out of habit does not start the
    // run.
    return ui::MsgBox(QStringLiteral("Are you sure you want to process the Credit Memo Advise?"),
                      ui::YesNo | ui::Critical | ui::DefaultButton2)
            == ui::Answer::Yes;
}

// Runs before a number is taken or a transaction opened, so a refused quantity uses up neither. It
// stops at the first refused row.
bool CreditMemoScreen::CheckLinesBeforeProcessing(const QList<int> &rows)
{
    ctlGrid &g = *grdCreditMemo;
    for (int row : rows) {
        const creditmemo::ReturnedQuantityCheck r = CheckLineQuantity(row);
        if (r.Accepted)
            continue;
        // The current cell moves before the box opens, so the user sees which line is meant. A
        // corrected quantity in the result is not written to the grid here.
        g.SetRow(row);
        g.SetCol(ColQuantityRet);
        ui::MsgBox(r.Message, ui::OKOnly | ui::Information, MessageTitle);
        return false;
    }
    return true;
}

// Stores the counter raised by one and builds the number from the old value: with CMNumber at 41
// the row goes to 42 and the memo is CM followed by CounterText(41). It has to use the run's
// connection, so that the raised counter commits or rolls back with the lines.
QString CreditMemoScreen::TakeCreditMemoNumber(db::Connection &run) const
{
    db::Recordset rs = run.OpenRecordset(QStringLiteral("Select * from Billing..tbAssessmentNum"),
                                         {}, db::CursorLocation::Server, db::LockType::Optimistic);
    if (rs.Eof())
        throw CountersMissing();
    // The same check box picks the report in PrintProcessed, so RV numbers go with the refund
    // voucher and CM numbers with the credit memo.
    const bool voucher = chkPrint->isChecked();
    const QString field = voucher ? QStringLiteral("RVNumber") : QStringLiteral("CMNumber");
    const double counter = rs.Number(field);
    rs.SetField(field, counter + 1);
    rs.Update();
    run.RaiseFirstError();
    return (voucher ? QStringLiteral("RV") : QStringLiteral("CM")) + db::CounterText(counter);
}

// Posts one grid row: two stock entries when the revenue has a location, then the memo line
// through the given procedure. An error from RaiseFirstError stops the row before the next write
// and reaches the rollback in RunProcessing.
void CreditMemoScreen::PostCreditMemoLine(db::Connection &run, int row, const QString &number,
                                          const QString &procedure)
{
    const ctlGrid &g = *grdCreditMemo;
    const auto cell = [&](int col) { return g.GetText(row, col); };
    const RuntimeState &st = State();
    // Blank amounts count as 0.
    const double q = Module1::NumberOrZero(cell(ColQuantityRet));
    const double d = Module1::NumberOrZero(cell(ColDiscount));
    const double n = Module1::NumberOrZero(cell(ColNetAmount));
    const QString reportDate = db::ParseDateText(cell(ColReportDate))
            ? db::GeneralDateText(cell(ColReportDate))
            : db::GeneralDateText(st.ServerDate);
    const QString employee = shell::SignedInEmployeeCode();
    const QString revenue = cell(ColRevenueID);
    const QString item = cell(ColItemID);
    // A revenue code without a location skips both stock writes and still gets its memo line.
    const QString location = Module1::GetRevenueLocation(revenue);
    if (!location.isEmpty()) {
        // The builder looks the stock-card revenue of the code up itself.
        run.Execute(StockCard::BuildSaveToStockCardSql(revenue, item, number, -q, -n, employee,
                                                       location, QString(), QStringLiteral("CASH"),
                                                       false, cell(ColChargeSlip), 0, QString()));
        run.RaiseFirstError();
        // This entry takes magnitudes where the stock card above takes negated values. For a
        // quantity of 2, a discount of 20 and a net of 180, the stock card gets -2 and -180; this
        // call gets 2, then 200 as net plus discount, 20 and 180.
        run.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard"))
                            .Text(QString())
                            .Text(item)
                            .Text(cell(ColORNumber))
                            .Number(db::PlainText(std::abs(q)))
                            .Text(QString())
                            .Number(db::PlainText(std::abs(n) + std::abs(d)))
                            .Number(db::PlainText(std::abs(d)))
                            .Number(db::PlainText(std::abs(n)))
                            .Number(db::PlainText(0.0))
                            .Text(QStringLiteral("CM"))
                            .Text(number));
        run.RaiseFirstError();
    }
    // The arguments carry no names, so their order is the contract with the procedure. The net
    // keeps the sign it has in the grid; the quantity goes in as a magnitude.
    db::ProcedureCall call(procedure);
    call.Text(revenue)
            .Text(number)
            .Text(cell(11))
            .Text(cell(12))
            .Text(db::PlainText(n))
            .Text(employee);
    for (int col = 13; col <= 17; ++col)
        call.Text(cell(col));
    call.Text(reportDate)
            .Text(cell(20))
            .Text(item)
            .Text(cell(22))
            .Text(cell(ColChargeSlip))
            .Text(cell(23))
            .Text(cell(24))
            .Number(db::PlainText(Module1::NumberOrZero(cell(25))))
            .Text(cell(26))
            .Text(cell(27))
            .Text(cell(28))
            .Number(db::PlainText(std::abs(q)))
            .Text(db::DateText(st.CutOffDate))
            .Text(st.Shift)
            .Text(cell(ColORNumber));
    AddCashierValues(call);
    run.Execute(call);
    run.RaiseFirstError();
}

// Runs the memo on a connection of its own: number, lines, the screen's extra step, commit. The
// number is returned only after the commit; on a standard exception the work is rolled back, the
// message shown and an empty optional returned.
std::optional<QString> CreditMemoScreen::RunProcessing(
        const QList<int> &rows, const QString &procedure,
        const std::function<void(db::Connection &run, const QString &number)> &afterLines)
{
    // Declared outside the try so that the handler can still reach the connection to roll back; it
    // stays null when opening fails.
    std::unique_ptr<db::Connection> run;
    try {
        // Destroyed when the try block is left, so before the handler opens its message box.
        ui::Hourglass hourglass;
        run = db::OpenLike(shell::CommonConnection());
        run->BeginTrans();
        const QString number = TakeCreditMemoNumber(*run);
        for (int row : rows)
            PostCreditMemoLine(*run, row, number, procedure);
        // An empty function means there is no extra step. Work done here shares the transaction,
        // so its failure takes the posted lines back too.
        if (afterLines)
            afterLines(*run, number);
        run->CommitTrans();
        return number;
    } catch (const std::exception &e) {
        // Nothing of the run stays, the number included.
        if (run && run->InTransaction()) {
            // An exception from the rollback must not leave the handler, or the message about the
            // real failure would never be shown.
            try {
                run->RollbackTrans();
            } catch (const std::exception &) {
                // A lost server has dropped the transaction already.
            }
        }
        ShowProcessingFailure(e);
        return std::nullopt;
    }
}

// Turns the buttons back on, since a failed run keeps the dialog open for another try. The
// missing-counter text stands alone; other errors follow a heading line.
void CreditMemoScreen::ShowProcessingFailure(const std::exception &error)
{
    cmdCancel0->setEnabled(true);
    cmdProcessInv->setEnabled(true);
    if (dynamic_cast<const CountersMissing *>(&error)) {
        ui::MsgBox(QString::fromUtf8(error.what()), ui::OKOnly | ui::Critical);
        return;
    }
    const auto *dbError = dynamic_cast<const db::DbError *>(&error);
    const QString description = dbError ? dbError->Description() : QString::fromUtf8(error.what());
    ui::MsgBox(QStringLiteral("Credit Memo Advise was not processed.\n") + description,
               ui::OKOnly | ui::Critical);
}

void CreditMemoScreen::ProcessAllItems()
{
    QList<int> rows;
    // Row 0 holds the headings, so the scan starts at 1; rows with a blank OR number are left out.
    for (int row = 1; row < grdCreditMemo->Rows(); ++row)
        if (!grdCreditMemo->GetText(row, ColORNumber).isEmpty())
            rows.append(row);
    if (!CheckLinesBeforeProcessing(rows))
        return;
    // Keeps a second click from starting another run. A failed run enables the button again in
    // ShowProcessingFailure; a successful one closes the dialog.
    cmdCancel0->setEnabled(false);
    const std::optional<QString> number
            = RunRows(rows, QStringLiteral("Billing..spCash_ProcessCMAdvise"));
    if (number)
        FinishProcessing(*number);
}

void CreditMemoScreen::ProcessSelectedItem()
{
    const int row = grdCreditMemo->Row();
    const QString orNumber = row > 0 ? grdCreditMemo->GetText(row, ColORNumber) : QString();
    if (orNumber.isEmpty() || orNumber == QLatin1String("OR #")) {
        ui::MsgBox(QStringLiteral("Please Highlight the desired item to Process."),
                   ui::OKOnly | ui::Information, MessageTitle);
        return;
    }
    if (!CheckLinesBeforeProcessing({row}))
        return;
    // Committed before the message, so no lock waits on the cashier.
    const std::optional<QString> number
            = RunRows({row}, QStringLiteral("billing..spCash_ProcessCMAdvise"));
    if (number)
        FinishProcessing(*number);
}

// Called after the commit. The print methods show their own errors, so a report that fails neither
// undoes the memo nor keeps the dialog from closing.
void CreditMemoScreen::FinishProcessing(const QString &number)
{
    ui::MsgBox(QStringLiteral("Credit Memo Advise has been processed."),
               ui::OKOnly | ui::Information);
    PrintProcessed(number);
    done(QDialog::Accepted);
}

void CreditMemoScreen::PrintProcessed(const QString &number)
{
    if (!chkPrint->isChecked()) {
        PrintCreditMemoReport(number);
        return;
    }
    const RuntimeState &st = State();
    try {
        {
            // The inner block ends the hourglass before the report is shown.
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(
                    QStringLiteral("Billing"),
                    st.ReportPath + QStringLiteral("\\RefundVoucher.rpt"),
                    {number, optOR->isChecked() ? 2 : 1, st.HospitalName, st.HospitalAddress});
        }
        ReportRunner::ShowReport(false, QStringLiteral("Refund Voucher"), false, true);
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The refund voucher cannot be shown."), e),
                ui::OKOnly | ui::Critical);
    }
}

void CreditMemoScreen::PrintCreditMemoReport(const QString &number)
{
    const RuntimeState &st = State();
    try {
        {
            ui::Hourglass hourglass;
            // Takes one more parameter than the refund voucher, in third place; leaving it out
            // would shift the hospital's name and address.
            ReportRunner::OpenReport(QStringLiteral("Billing"),
                                     st.ReportPath + QStringLiteral("\\CreditMemo.rpt"),
                                     {number, optOR->isChecked() ? 2 : 1, QString(),
                                      st.HospitalName, st.HospitalAddress});
        }
        ReportRunner::ShowReport(false, QStringLiteral("Credit Memo"), false, true);
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The credit memo cannot be shown."), e),
                   ui::OKOnly | ui::Critical);
    }
}
