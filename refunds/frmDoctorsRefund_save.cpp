// Save on "Refund Preparations": the tagged lines get refund voucher numbers and are
// processed, in one transaction with the counter.
#include "frmDoctorsRefund.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reports/frmSelectDate.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// Pads the counter with zeros to eight digits behind the RF prefix, so 42 becomes RF00000042.
// GetLastVoucherNumber keeps eight characters from the right of the stored text, so the width here
// and the cut there must change together.
QString voucherNumber(qint64 counter)
{
    return QStringLiteral("RF") + QStringLiteral("%1").arg(counter, 8, 10, QLatin1Char('0'));
}

// Undoes the transaction if one is open. The pointer is null when opening the connection itself
// failed, and no transaction is open when BeginTrans failed, so both are tested. An error from the
// rollback is swallowed so that the caller can still show its own message.
void rollBack(db::Connection *connection)
{
    if (connection && connection->InTransaction()) {
        try {
            connection->RollbackTrans();
        } catch (...) {
            // The connection is dropped; the server ends the transaction.
        }
    }
}

void warn(const QString &text)
{
    ui::MsgBox(text, ui::OKOnly | ui::Exclamation, QStringLiteral("Warning"));
}

} // namespace

// The caller's connection decides how the counter is read: the lock hints are used only inside a
// transaction, so a Save must call BeginTrans on this same connection first.
QString frmDoctorsRefund::GetLastVoucherNumber(db::Connection &connection)
{
    // Inside a Save the counter stays locked until the commit, so that two workstations
    // never draw the same numbers.
    const db::Recordset rs = connection.OpenRecordset(
            connection.InTransaction()
                    ? QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher "
                                     "WITH (UPDLOCK, HOLDLOCK)")
                    : QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"));
    if (rs.Eof())
        return QStringLiteral("1");
    // Cuts off the prefix: RF00000041 gives 00000041, which VoucherCounterValue turns into 41.
    // Shorter text comes back whole.
    return rs.Text(QStringLiteral("NextVoucherNo")).right(8);
}

QString frmDoctorsRefund::GetLastVoucherNumber()
{
    return GetLastVoucherNumber(shell::CommonConnection());
}

// Reads the leading digits and stops at the first other character, so empty text or text that
// starts with a letter counts as 0. The cap is applied after each digit, which keeps a long run of
// digits from overflowing the 64-bit value.
qint64 frmDoctorsRefund::VoucherCounterValue(const QString &lastNumber)
{
    qint64 value = 0;
    for (const QChar ch : lastNumber) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        // Past the counter's end the exact value no longer matters.
        value = qMin<qint64>(value * 10 + (ch.unicode() - '0'), 1'000'000'000);
    }
    return value;
}

// Counts the tagged rows before writing, so a refusal leaves the grid untouched and cmdSave_Click
// can return without restoring it. With a counter of 41 and three tagged rows, they get RF00000042
// to RF00000044 from top to bottom.
bool frmDoctorsRefund::AssignVoucherNumbers(const QString &lastNumber)
{
    qint64 counter = VoucherCounterValue(lastNumber);
    int tagged = 0;
    for (int r = 1; r < flexDocRefundTrans->Rows(); ++r)
        if (flexDocRefundTrans->GetText(r, colMark) == QLatin1String("*"))
            ++tagged;
    // The last number itself may still be given out: with two numbers left, two tagged rows pass
    // and three are refused. The second test matters only when nothing is tagged, where a used-up
    // counter is refused as well.
    if (counter + tagged > LastVoucherCounter || counter >= LastVoucherCounter)
        return false;
    for (int r = 1; r < flexDocRefundTrans->Rows(); ++r)
        if (flexDocRefundTrans->GetText(r, colMark) == QLatin1String("*"))
            flexDocRefundTrans->SetText(r, colVoucherNo, voucherNumber(++counter));
    return true;
}

// Expects the numbers to be in the grid already. It runs on the connection of the Save, so the row
// updates and the counter are committed or undone together.
void frmDoctorsRefund::ProcessRefunds(db::Connection &connection)
{
    QString last;
    for (int r = 1; r < flexDocRefundTrans->Rows(); ++r) {
        if (flexDocRefundTrans->GetText(r, colMark) != QLatin1String("*"))
            continue;
        // Rows are visited in the order they were numbered, so after the loop this holds the
        // highest number, which then goes to the counter procedure.
        last = flexDocRefundTrans->GetText(r, colVoucherNo);
        const QString date = flexDocRefundTrans->GetText(r, colTransDate);
        connection.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_UpdateVoucherNo"))
                                   .Text(last)
                                   .Text(date)
                                   .Text(date)
                                   .Text(flexDocRefundTrans->GetText(r, colPatientID))
                                   .Text(flexDocRefundTrans->GetText(r, colItemID))
                                   .Text(ProcessDate));
    }
    connection.Execute(
            db::ProcedureCall(QStringLiteral("Billing..spCash_UpdatNextVoucher")).Text(last));
}

// Asks for the process date before the transaction opens, so the counter is not locked while the
// user is choosing. An empty selection ends the Save with nothing changed.
void frmDoctorsRefund::cmdSave_Click()
{
    if (!CheckStartDate() || !CheckEndDate())
        return;
    frmSelectDate &picker = frmSelectDate::Instance();
    picker.Show(this, [](frmSelectDate &dialog) {
        dialog.Label1->setText(QStringLiteral("Select Process Date"));
        dialog.cmdView->setText(QStringLiteral("Proceed"));
    });
    const QString selected = picker.SelectedDate();
    if (selected.isEmpty())
        return;
    const auto date = db::ParseDateText(selected);
    ProcessDate = date ? date->date().toString(QStringLiteral("MM/dd/yyyy")) : selected;

    // A Save that stops leaves no number on screen that the database does not hold.
    QStringList shownNumbers;
    for (int r = 0; r < flexDocRefundTrans->Rows(); ++r)
        shownNumbers << flexDocRefundTrans->GetText(r, colVoucherNo);
    auto restoreNumbers = [&] {
        for (int r = 0; r < flexDocRefundTrans->Rows(); ++r)
            flexDocRefundTrans->SetText(r, colVoucherNo, shownNumbers.value(r));
    };

    // Declared outside the try block so that the catch can still roll it back.
    std::unique_ptr<db::Connection> save;
    try {
        ui::Hourglass hourglass;
        save = db::OpenLike(shell::CommonConnection());
        save->BeginTrans();
        if (!AssignVoucherNumbers(GetLastVoucherNumber(*save))) {
            // The rollback comes before the message; otherwise the counter would stay locked until
            // the user closed the box.
            rollBack(save.get());
            warn(QStringLiteral("No refund voucher number is left after %1. Please contact IT "
                                "Department.")
                         .arg(voucherNumber(LastVoucherCounter)));
            return;
        }
        if (!HasColumnText(colVoucherNo)) {
            rollBack(save.get());
            warn(QStringLiteral("Transactions must be tagged first and then assigned Refund Nos. "
                                "before you can process and save them."));
            return;
        }
        // Checks the tagged numbers before ProcessRefunds runs, so a single used number stops the
        // whole Save before a row is processed.
        for (int r = 1; r < flexDocRefundTrans->Rows(); ++r) {
            if (flexDocRefundTrans->GetText(r, colMark) != QLatin1String("*"))
                continue;
            const QString number = flexDocRefundTrans->GetText(r, colVoucherNo);
            if (!save->OpenRecordset(QStringLiteral("SELECT VoucherNo FROM "
                                                    "billing..tbCashPaymentDetail WHERE "
                                                    "VoucherNo = ?"),
                                     {number})
                         .Eof()) {
                rollBack(save.get());
                restoreNumbers();
                warn(QStringLiteral("Refund voucher number %1 is already used. Please correct "
                                    "the last voucher number.")
                             .arg(number));
                return;
            }
        }
        ProcessRefunds(*save);
        save->CommitTrans();
    } catch (const std::exception &e) {
        rollBack(save.get());
        restoreNumbers();
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The refund transactions could not be processed."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    ui::MsgBox(QStringLiteral("Refund transactions have been processed and updated. Click OK to "
                              "exit the program."),
               ui::OKOnly | ui::Information, QStringLiteral("Process Completed"));
    LoadPendingRefunds();
}
