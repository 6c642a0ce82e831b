/*
 * Moves one saved receipt to another collection date. Leaving the receipt number reads the
 * receipt, fills the original boxes and copies their texts into the new ones, so that the cashier
 * changes just what differs. Saving wants a reason, refuses a cancelled receipt, asks client ZOB
 * for a sign-in and then writes the new date and a log row in one transaction. The log takes the
 * original date back from its box, so a receipt has to be loaded before it is saved. m_cashierID
 * carries the receipt's cashier from the load to the principal OR check.
 */
#include "frmReceiptUpdate.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Important = QStringLiteral("Important!");

// The box is made without a parent; the dialog or frame whose layout takes it becomes its parent
// and deletes it.
QLineEdit *box(const char *name, bool readOnly)
{
    auto *b = new QLineEdit;
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(readOnly);
    return b;
}

// A caption and its box on the next row of the grid; a hidden row hides both.
void addRow(QGridLayout *grid, const QString &caption, QLineEdit *field, bool visible = true)
{
    auto *label = new QLabel(caption);
    // An empty QGridLayout already counts one row, so the first pair goes to row 1 and the next to
    // row 2; row 0 stays empty.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    label->setVisible(visible);
    // A widget hidden explicitly stays hidden when the dialog is shown, and its box still holds
    // text that the handlers can read and write.
    field->setVisible(visible);
}

// Enter moves on as Tab does; the whole text is selected on entering.
void entryOfHiddenField(QLineEdit *field)
{
    ui::OnGotFocus(field, [field] { field->selectAll(); });
    ui::OnKeyPress(field, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            // Zero drops the Enter itself, so that nothing but the move to the next field comes of
            // it.
            KeyAscii = 0;
            ui::SendTab();
        }
    });
}

} // namespace

// The flag given to box() settles who may change a field. What the load fills is read-only, and so
// is the new remit date, which comes from the principal OR's record. The receipt number, the new
// date, the reason and the hidden new principal OR and batch accept typing.
frmReceiptUpdate::frmReceiptUpdate(QWidget *parent)
    : QDialog(parent)
    , lblTitle(new QLabel(QStringLiteral("Update Receipt Information")))
    , txtRefNum(box("txtRefNum", false))
    , txtAmount(box("txtAmount", true))
    , txtPaymentFrom(box("txtPaymentFrom", true))
    , txtCashierName(box("txtCashierName", true))
    , Frame1(new QGroupBox(QStringLiteral("Original Receipt Info")))
    , txtCutOffDate(box("txtCutOffDate", true))
    , txtPrincipalOR(box("txtPrincipalOR", true))
    , txtBatch(box("txtBatch", true))
    , txtRemitDate(box("txtRemitDate", true))
    , Frame2(new QGroupBox(QStringLiteral("New Receipt Info")))
    , txtNewCollectionDate(box("txtNewCollectionDate", false))
    , txtNewPrincipalOR(box("txtNewPrincipalOR", false))
    , txtNewBatch(box("txtNewBatch", false))
    , txtNewRemitDate(box("txtNewRemitDate", true))
    , txtRemarks(box("txtRemarks", false))
    , cmdSave(new QPushButton(QStringLiteral("&Save")))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmReceiptUpdate"));
    setWindowTitle(QStringLiteral("Receipt Maintenance"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(ui::BoldFont(lblTitle, 12));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtRefNum->setFont(ui::BoldFont(txtRefNum, 10));

    auto *receipt = new QGridLayout;
    addRow(receipt, QStringLiteral("Receipt #"), txtRefNum);
    addRow(receipt, QStringLiteral("Amount:"), txtAmount);
    addRow(receipt, QStringLiteral("Received From:"), txtPaymentFrom);
    addRow(receipt, QStringLiteral("Encoder:"), txtCashierName);

    // Principal OR, batch and remit date are kept on the form but never shown.
    auto *original = new QGridLayout(Frame1);
    addRow(original, QStringLiteral("Collection Date:"), txtCutOffDate);
    addRow(original, QStringLiteral("Principal OR:"), txtPrincipalOR, false);
    addRow(original, QStringLiteral("Batch:"), txtBatch, false);
    addRow(original, QStringLiteral("Remit Date:"), txtRemitDate, false);
    auto *changed = new QGridLayout(Frame2);
    addRow(changed, QStringLiteral("Collection Date:"), txtNewCollectionDate);
    addRow(changed, QStringLiteral("Principal OR:"), txtNewPrincipalOR, false);
    addRow(changed, QStringLiteral("Batch:"), txtNewBatch, false);
    addRow(changed, QStringLiteral("Remit Date:"), txtNewRemitDate, false);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);

    auto *reason = new QGridLayout;
    addRow(reason, QStringLiteral("Reason:"), txtRemarks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(receipt);
    layout->addLayout(frames);
    layout->addLayout(reason);
    layout->addLayout(buttons);
    setMinimumWidth(ui::TwipsToPixels(7200));
    // Each call puts its second widget right after its first, so the pairs must run in this order
    // to chain number, new date, reason, Save and Close past the read-only boxes. They come after
    // the layout is installed, because Qt orders only widgets of the same window.
    setTabOrder(txtRefNum, txtNewCollectionDate);
    setTabOrder(txtNewCollectionDate, txtRemarks);
    setTabOrder(txtRemarks, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    ui::SetUpForm(this);
    ui::UseFocusColor(
            {txtRefNum, txtNewCollectionDate, txtRemarks, txtNewPrincipalOR, txtNewBatch});
    // Close has to work while the receipt number is one that its validation refuses; otherwise the
    // focus would be held in that box.
    ui::SetCausesValidation(cmdClose, false);
    ui::OnKeyPress(txtRefNum, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else if (KeyAscii >= 32) {
            // Codes below 32, such as Backspace (8), pass unchanged. Upper case matters to
            // txtRefNum_Validate, whose test for the "OR" prefix is case-sensitive: "or15" typed
            // here arrives as "OR15" and gets no second prefix.
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnValidate(txtRefNum, [this](bool &Cancel) { txtRefNum_Validate(Cancel); });
    entryOfHiddenField(txtNewBatch);
    ui::OnValidate(txtNewBatch, [this](bool &Cancel) { txtNewBatch_Validate(Cancel); });
    entryOfHiddenField(txtNewPrincipalOR);
    ui::OnValidate(txtNewPrincipalOR, [this](bool &Cancel) { txtNewPrincipalOR_Validate(Cancel); });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdClose, [this] { cmdClose_Click(); });
    txtRefNum->setFocus();
}

// The answer rests on whether a row comes back, not on its contents. A number that is not on file
// therefore gives false, the same as a receipt with another status.
bool frmReceiptUpdate::IsReceiptRevoked(const QString &receiptNumber)
{
    return !shell::CommonConnection()
                    .OpenRecordset(QStringLiteral("SELECT Refnum FROM Billing..tbCashORmaster "
                                                  "WHERE Refnum = ? AND Status = 'C'"),
                                   {receiptNumber})
                    .Eof();
}

void frmReceiptUpdate::GetCurrentDate()
{
    // The table serves only to yield a row: the time comes from GetDate(), and an empty table
    // yields no row at all. The fallback is midnight of the computer's date, so a log row written
    // then carries no time of day.
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT GetDate() AS CurDate FROM patient_Data..tbHospitalInfo"));
    m_currentDate = rs.Eof() ? QDateTime(QDate::currentDate(), QTime(0, 0))
                             : rs.Fields(QStringLiteral("CurDate")).AsDate();
}

void frmReceiptUpdate::ClearReceiptUpdateForm()
{
    for (QLineEdit *field : {txtRefNum, txtAmount, txtPaymentFrom, txtCashierName, txtCutOffDate,
                             txtPrincipalOR, txtBatch, txtRemitDate, txtNewCollectionDate,
                             txtNewPrincipalOR, txtNewBatch, txtNewRemitDate})
        field->clear();
    // The cashier goes with the texts, or the next principal OR would be compared with the cashier
    // of the receipt just cleared.
    m_cashierID.clear();
    txtRefNum->setFocus();
}

bool frmReceiptUpdate::abandonConfirmed()
{
    // The number is tested first, so a form without one is given up with no question, whatever the
    // other boxes hold.
    return db::TrimBlanks(txtRefNum->text()).isEmpty()
            || ui::MsgBox(QStringLiteral("Do you want to abandon the changes entered on this "
                                         "receipt?"),
                          ui::YesNo | ui::Question)
            == ui::Answer::Yes;
}

void frmReceiptUpdate::ConfirmAbandonChanges()
{
    if (abandonConfirmed())
        ClearReceiptUpdateForm();
}

// Completes the number, reads the receipt and fills both frames from it. Cancel keeps the cashier
// in the field when the read fails or finds nothing; both cases return before any of the receipt's
// boxes is written.
void frmReceiptUpdate::txtRefNum_Validate(bool &Cancel)
{
    QString number = txtRefNum->text();
    // Digits alone, and temporary numbers too, are taken as official receipt numbers.
    if (!number.startsWith(QLatin1String("OR"))) {
        // "1234" becomes "OR1234", while "OR1234" stays as it is. The box is rewritten before the
        // look-up, so a refused number is shown in the form that was searched for.
        number.prepend(QLatin1String("OR"));
        txtRefNum->setText(number);
    }
    try {
        ui::Hourglass hourglass;
        m_receipt.RetrieveReceipt(db::TrimBlanks(number));
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
        return;
    }
    if (!m_receipt.ReceiptFound()) {
        // No receipt stands behind this number, so no cashier may remain for the principal OR
        // check to match against.
        m_cashierID.clear();
        ui::MsgBox(db::TrimBlanks(number) + QStringLiteral(" is not found on file."),
                   ui::OKOnly | ui::Information);
        Cancel = true;
        return;
    }
    // A name that cannot be read does not stop the load: the message is shown, the encoder's box
    // stays empty and the receipt is filled in all the same.
    QString encoder;
    try {
        encoder = Module1::GetEmployeeName(m_receipt.UserID());
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The encoder's name cannot be read."), e),
                   ui::OKOnly | ui::Critical);
    }
    // The user ID is kept beside the name on screen because the principal OR check compares IDs,
    // and the name may be missing.
    m_cashierID = m_receipt.UserID();
    // The number as the receipt itself holds it replaces the typed one; saving later reads it from
    // this box.
    txtRefNum->setText(m_receipt.RefNum());
    txtPaymentFrom->setText(m_receipt.PaymentFrom());
    txtCutOffDate->setText(db::DateText(m_receipt.CutOffDate()));
    txtCashierName->setText(encoder);
    txtPrincipalOR->setText(m_receipt.PrincipalOR());
    txtBatch->setText(m_receipt.Batch());
    txtRemitDate->setText(m_receipt.RemitDate());
    // The amount is for display; saving does not send it back.
    txtAmount->setText(ui::RegionalNumberText(m_receipt.Amount().ToDouble()));
    // The new values start equal to the original ones. A principal OR left alone is then
    // recognised as unchanged and needs no query, and a collection date left alone is saved as it
    // was loaded.
    txtNewCollectionDate->setText(txtCutOffDate->text());
    txtNewPrincipalOR->setText(txtPrincipalOR->text());
    txtNewBatch->setText(txtBatch->text());
    txtNewRemitDate->setText(txtRemitDate->text());
}

// The trimmed text is put back before the test. The comparison is by text, so " 2 " passes as "2",
// while "02" and an empty box are refused.
void frmReceiptUpdate::txtNewBatch_Validate(bool &Cancel)
{
    const QString batch = db::TrimBlanks(txtNewBatch->text());
    txtNewBatch->setText(batch);
    if (batch != QLatin1String("1") && batch != QLatin1String("2")) {
        ui::MsgBox(QStringLiteral("Valid values for Batch are 1 and 2 only."),
                   ui::OKOnly | ui::Exclamation);
        Cancel = true;
    }
}

// Accepts another principal OR only if it is on file and belongs to the cashier of the loaded
// receipt, then takes over its dates. An unchanged number returns at once and leaves a collection
// date typed by hand alone.
void frmReceiptUpdate::txtNewPrincipalOR_Validate(bool &Cancel)
{
    const QString principal = db::TrimBlanks(txtNewPrincipalOR->text());
    if (principal == db::TrimBlanks(txtPrincipalOR->text()))
        return;
    // The block also covers reading the owner's name for the refusal message, so a failure there
    // cancels the field just as a failed query does.
    try {
        db::Recordset rs = shell::CommonConnection().OpenRecordset(
                QStringLiteral(
                        "SELECT UserID, ReportDate, RemitDate FROM BILLING..tbCashPrincipalOR "
                        "WHERE PrincipalOR = ?"),
                {principal});
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("The Principal OR entered is not found on file."),
                       ui::OKOnly | ui::Information);
            Cancel = true;
            return;
        }
        const QString owner = rs.Text(QStringLiteral("UserID"));
        if (owner != m_cashierID) {
            ui::MsgBox(QStringLiteral("The Principal OR entered is already assigned to ")
                               + Module1::GetEmployeeName(owner) + QLatin1Char('.'),
                       ui::OKOnly | ui::Information);
            Cancel = true;
            return;
        }
        // The receipt follows its principal OR: the report date replaces the new collection date,
        // which is the one that saving sends, and the remit date goes to its hidden box.
        txtNewCollectionDate->setText(db::DateText(rs.Text(QStringLiteral("ReportDate"))));
        txtNewRemitDate->setText(db::DateText(rs.Text(QStringLiteral("RemitDate"))));
    } catch (const db::DbError &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The principal OR cannot be checked."), e),
                ui::OKOnly | ui::Critical);
        Cancel = true;
    }
}

// Runs the checks from the cheapest to the most demanding and stops at the first refusal, with the
// entries still in place. Nothing is written before updateReceipt().
void frmReceiptUpdate::cmdSave_Click()
{
    if (txtRemarks->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please input reason for update before proceeding!"),
                   ui::OKOnly | ui::Critical, Important);
        return;
    }
    const QString number = db::TrimBlanks(txtRefNum->text());
    // The status is asked for at the moment of saving, since the receipt may have been cancelled
    // after it was loaded. An error here ends the save; it must not count as "not revoked".
    try {
        if (IsReceiptRevoked(number)) {
            ui::MsgBox(QStringLiteral("You cannot update receipt that is already been revoked!"),
                       ui::OKOnly | ui::Information, QStringLiteral("Information!"));
            return;
        }
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be checked."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    if (State().ClientName == QLatin1String("ZOB")) {
        // The sign-in screen leaves its result in the shared state, so the ID can be read only
        // after the modal call returns. A blank ID means that nobody was accepted.
        ScreenRegistry::Instance().ShowModal(QStringLiteral("frmTransaction_UserValidation"), this);
        if (db::TrimBlanks(State().ValidatedUserID).isEmpty()) {
            ui::MsgBox(QStringLiteral("You are not allowed to use this option. Please contact MIS "
                                      "Department!"),
                       ui::OKOnly | ui::Critical, Important);
            return;
        }
    }
    try {
        updateReceipt(number);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The receipt information could not be updated."), e),
                   ui::OKOnly | ui::Critical);
        // Returning here skips the clearing below, so the cashier can try again without typing
        // everything anew.
        return;
    }
    ui::MsgBox(QStringLiteral("Receipt information has already been updated."),
               ui::OKOnly | ui::Information);
    ClearReceiptUpdateForm();
}

// The new date and its log row go together: a receipt is never moved without the record
// of who moved it and why.
void frmReceiptUpdate::updateReceipt(const QString &receiptNumber)
{
    ui::Hourglass hourglass;
    // The date is read before the transaction opens: an error here leaves nothing to roll back.
    GetCurrentDate();
    db::Connection &connection = shell::CommonConnection();
    QString remarks = txtRemarks->text();
    // The log holds a backquote for each apostrophe: "payor's" is stored as "payor`s", and a
    // search of the log has to use that form.
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    connection.BeginTrans();
    try {
        connection.Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_UpdateORMaster"))
                                   .Text(receiptNumber)
                                   .Text(txtNewCollectionDate->text()));
        // The row names the signed-in employee, not the receipt's cashier in m_cashierID. OrigDate
        // is the text that the load put into the read-only box, so it still shows the date before
        // this change.
        connection.Execute(
                QStringLiteral("INSERT INTO Billing..tbCashUpdateORLogs (Refnum, UserID, "
                               "TransDate, OrigDate, NewDate, Remarks) VALUES (?, ?, ?, "
                               "?, ?, ?)"),
                {receiptNumber, shell::SignedInEmployeeCode(), m_currentDate, txtCutOffDate->text(),
                 txtNewCollectionDate->text(), remarks});
        connection.CommitTrans();
    } catch (...) {
        // The rollback has a handler of its own so that its failure cannot replace the first
        // error. The bare throw below then passes on the exception that ended the save, and
        // cmdSave_Click reports that one.
        try {
            if (connection.InTransaction())
                connection.RollbackTrans();
        } catch (const db::DbError &) {
            // A lost server has rolled the transaction back itself.
        }
        throw;
    }
}

void frmReceiptUpdate::cmdClose_Click()
{
    // Answering No leaves the dialog open with its entries untouched.
    if (abandonConfirmed())
        close();
}
