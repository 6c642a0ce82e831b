// The saving half of the petty-cash screen: the checks, the voucher lines and their
// charges, in one transaction.
#include "frmPettyCashEntry.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/TextForms.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {

// Runs an amount through NumberOrZero and writes the result back as plain text, so the procedure
// calls get a number's text form and not the cell's own wording.
QString numberValue(const QString &text)
{
    return db::PlainText(Module1::NumberOrZero(text));
}

} // namespace

// Runs all three checks even after one fails, so the cashier sees a message for each problem.
// Focus ends on the last field that claimed it: with both the payee name and the voucher number
// empty, two messages appear and the cursor lands in txtORNumber.
bool frmPettyCashEntry::Validate_Entries()
{
    bool valid = true;
    const QString title = QStringLiteral("Information");
    if (txtPatientName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient first."), ui::OKOnly, title);
        txtPatientName->setFocus();
        valid = false;
    }
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Petty Cash Number first before saving."),
                   ui::OKOnly, title);
        txtORNumber->setFocus();
        valid = false;
    }
    // Tests the converted value, not the text, so "0.00" is refused just like "0". The grid takes
    // the focus only if the earlier checks passed; otherwise it would pull the cursor away from
    // the field still to be filled in.
    if (Module1::NumberOrZero(txtAmountEntered->text()) == 0) {
        ui::MsgBox(QStringLiteral("No amount entered."), ui::OKOnly, title);
        // Back to the lines, so the cashier corrects them without starting over.
        if (valid)
            grdEntry->setFocus();
        valid = false;
    }
    return valid;
}

// Asks the database function for the revenue code's DrCr value over the common connection, not the
// one Save_Voucher writes on. No row gives an empty string, which the caller passes on as it is.
QString frmPettyCashEntry::Get_DrCr(const QString &revenueID)
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Billing.dbo.fn_GetDrCr(?) AS DrCr"), {revenueID});
    if (rs.Eof())
        return QString();
    return rs.Fields(QStringLiteral("DrCr")).AsString();
}

// Writes two records per coded grid row, a voucher line and then its charge, both with the same
// total. Nothing is caught here: an exception has to reach the caller's transaction, or the rows
// already written could be kept without the rest.
void frmPettyCashEntry::Save_Voucher(db::Connection &connection)
{
    const RuntimeState &st = State();
    // The charge knows only "I" and "O", so types "E", "D" and "T" are charged as "O". The voucher
    // line keeps the real code: an employee voucher is stored with "E" there and "O" on its
    // charge.
    const QString patientType
            = PaymentTypeCode == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("O");
    // Every type stores its payee, as the petty-cash report prints it: the name the look-up
    // gave, or the description of others.
    const QString payee = db::TrimBlanks(txtPatientName->text());
    const QString employee = shell::SignedInEmployeeCode();
    // Row 0 holds the headings, so data starts at 1. A row with a blank revenue code is skipped,
    // not treated as the end, so coded rows below a gap are still saved.
    for (int row = 1; row < grdEntry->Rows(); ++row) {
        const QString revenueID = grdEntry->GetText(row, ColRevenueID);
        if (db::TrimBlanks(revenueID).isEmpty())
            continue;
        const QString itemID = db::TrimBlanks(grdEntry->GetText(row, ColItemID));
        const QString total = numberValue(grdEntry->GetText(row, ColTotal));
        // Arguments are passed by position, so their order here must match the procedure's
        // parameters.
        connection.Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_SaveRefundVoucher"))
                                   .Text(txtIDNum->text())
                                   .Text(txtHospNum->text())
                                   .Text(txtORNumber->text())
                                   .Number(total)
                                   .Number(numberValue(grdEntry->GetText(row, ColDebit)))
                                   .Number(numberValue(grdEntry->GetText(row, ColCredit)))
                                   .Text(employee)
                                   .Text(QString())
                                   .Text(st.Shift)
                                   .Text(db::TrimBlanks(revenueID))
                                   .Text(db::DateText(st.CutOffDate))
                                   .Text(PaymentTypeCode)
                                   .Text(itemID)
                                   .Text(payee));
        const QString drCr = Get_DrCr(revenueID);
        connection.Execute(db::ProcedureCall(QStringLiteral("Billing..sp_KOLP_SaveCharges"))
                                   .Text(patientType)
                                   .Text(db::TrimBlanks(txtIDNum->text()))
                                   .Text(db::TrimBlanks(txtHospNum->text()))
                                   .Text(db::TrimBlanks(txtORNumber->text()))
                                   .Text(db::TrimBlanks(revenueID))
                                   .Text(itemID)
                                   .Number(QStringLiteral("0"))
                                   .Number(total)
                                   .Text(employee)
                                   .Text(QString())
                                   .Text(drCr)
                                   .Text(QString()));
    }
}

// Validates, saves, then resets the form.
void frmPettyCashEntry::cmdSave_Click()
{
    if (!Validate_Entries())
        return;
    // All the lines or none: on a connection of its own, so nothing else shares the
    // transaction.
    try {
        db::RunInOwnTransaction(shell::CommonConnection(),
                                [this](db::Connection &save) { Save_Voucher(save); });
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The petty-cash voucher was not saved."), e),
                ui::OKOnly | ui::Critical);
        // Leaving here skips typeCleared, so the entries stay on screen for another try.
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::OKOnly, QStringLiteral("Message"));
    typeCleared();
}

// Shows its notice first, then does an ordinary save with the same checks, so the voucher can
// still be refused after the message.
void frmPettyCashEntry::cmdSavePrint_Click()
{
    ui::MsgBox(QStringLiteral("No report format available."), ui::OKOnly | ui::Information,
               QStringLiteral("Message"));
    cmdSave_Click();
}
