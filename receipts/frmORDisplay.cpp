/*
 * Shows a receipt in a dialog and can cancel or adjust it as a whole. Outside CancelMode,
 * showEvent fills it once from values and a query set beforehand. txtORNumber_Validate loads the
 * receipt in the number box and keeps its number in m_loadedNumber; without that number the action
 * buttons do nothing. A press goes through the checks in cmdCancel_Click, then
 * ApplyReceiptCancellation, then applyChange, which writes the header, card, stock and line
 * entries in one transaction on its own connection. The grid rows are the input for those entries
 * and are read by column number, so their column order must hold.
 */
#include "frmORDisplay.h"

#include "controls/FlexGrid.h"
#include "lookups/clsCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/SavedReceiptInfo.h"
#include "services/StockCard.h"
#include "shell/MainWindow.h"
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

#include <memory>
#include <optional>

namespace {

const QString NotAllowed
        = QStringLiteral("You are not allowed to use this option. Please contact MIS Department!");

QLineEdit *box(const char *name, bool readOnly)
{
    auto *b = new QLineEdit;
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(readOnly);
    return b;
}

QString field(const FlexGrid *grid, int row, int number)
{
    return grid->GetText(row, number);
}

// The leading number of a text, 0 when it has none.
double leadingNumber(const QString &text)
{
    // Builds a cleaned copy: commas are skipped, a minus counts only as the first character, and
    // anything else ends the number. "-1,250.75 net" becomes "-1250.75".
    QString digits;
    const QString t = text.trimmed();
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() || c == QLatin1Char('.') || (i == 0 && c == QLatin1Char('-')))
            digits += c;
        else if (c != QLatin1Char(','))
            break;
    }
    return digits.toDouble();
}

QString numberText(double value)
{
    return QString::number(value, 'f', 2);
}

// A missing or unreadable number counts as 0, so a stock entry is still written for such a line.
double numberOrZero(const QString &text)
{
    return db::ParseNumberText(db::TrimBlanks(text)).value_or(0.0);
}

// The column name goes into the statement's text because SQL cannot bind an identifier, so it has
// to be a literal from the code, as both callers pass. The employee code is bound. An employee
// without a settings row has no right.
bool financialRight(const char *column)
{
    db::Recordset rs = shell::LoginConnection().OpenRecordset(
            QStringLiteral("SELECT %1 FROM Billing..tbFinancialUserSettings WHERE UserID = ? "
                           "AND FormType = '1'")
                    .arg(QLatin1String(column)),
            {shell::SignedInEmployeeCode()});
    return !rs.Eof() && rs.Fields(QLatin1String(column)).AsBool();
}

} // namespace

frmORDisplay::frmORDisplay(QWidget *parent)
    : QDialog(parent)
    , Frame1(new QGroupBox(QStringLiteral("OR with the same number")))
    , txtORNumber(box("txtORNumber", true))
    , txtCutOffDate(box("txtCutOffDate", true))
    , txtReceivedFrom(box("txtReceivedFrom", true))
    , Frame2(new QGroupBox(QStringLiteral("Details")))
    , grdDetails(new FlexGrid)
    , txtReasonForORCancellation(box("txtReasonForORCancellation", false))
    , cmdCancel {new QPushButton(QStringLiteral("&Cancel OR")),
                 new QPushButton(QStringLiteral("&Adjust")),
                 new QPushButton(QStringLiteral("&Correction"))}
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmORDisplay"));
    setWindowTitle(QStringLiteral("OR Already Exists"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The class name as selector keeps the white background to the dialog itself and off its child
    // widgets.
    setStyleSheet(QStringLiteral("frmORDisplay { background: white; }"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (int i = 0; i < 3; ++i)
        cmdCancel[i]->setObjectName(QStringLiteral("cmdCancel(%1)").arg(i));
    cmdCancel[1]->setVisible(false);
    cmdCancel[2]->setVisible(false);

    auto *header = new QGridLayout(Frame1);
    header->addWidget(new QLabel(QStringLiteral("OR Number")), 0, 0);
    header->addWidget(txtORNumber, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Report date")), 0, 2);
    header->addWidget(txtCutOffDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Received From")), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1, 1, 3);
    auto *details = new QVBoxLayout(Frame2);
    details->addWidget(grdDetails);
    details->addWidget(new QLabel(QStringLiteral("Reason for Cancellation")));
    details->addWidget(txtReasonForORCancellation);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : cmdCancel)
        buttons->addWidget(button);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    setMinimumWidth(ui::TwipsToPixels(9000));

    ui::SetUpForm(this);
    ui::UseFocusColor(txtORNumber);
    ui::SetCausesValidation(cmdClose, false);
    // Enter becomes Tab so that it leaves the box and starts the validation. Other control keys
    // below 32, such as Backspace at 8, pass unchanged.
    ui::OnKeyPress(txtORNumber, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else if (KeyAscii >= 32) {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnValidate(txtORNumber, [this](bool &Cancel) { txtORNumber_Validate(Cancel); });
    for (int i = 0; i < 3; ++i)
        ui::OnClick(cmdCancel[i], [this, i] { cmdCancel_Click(i); });
    ui::OnClick(cmdClose, [this] { close(); });
    for (QPushButton *button : cmdCancel)
        button->setEnabled(false);

    // A failed read is reported and the dialog still opens. If the first call fails the second is
    // not made, and Adjust keeps the hidden state set above.
    try {
        ApplyAdjustRight();
        LoadSupervisorRight();
    } catch (const db::DbError &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The cashier's rights cannot be read."), e),
                ui::OKOnly | ui::Critical);
    }
    grdDetails->SetCols(13);
    grdDetails->SetColWidth(0, 500);
    // Zero width takes columns 6 to 12 out of sight only; applyChange still reads them for each
    // line.
    for (int col = 6; col <= 12; ++col)
        grdDetails->SetColWidth(col, 0);
}

// Fills the display once, on the first showing outside CancelMode. The flag is set before the
// query runs, so a failed read is not tried again at the next showing. m_loadedNumber is not set
// here, so showing a receipt does not by itself open it to cancelling.
void frmORDisplay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!CancelMode && !m_displayFilled) {
        m_displayFilled = true;
        txtORNumber->setText(ORNumber);
        txtCutOffDate->setText(CutOffDate);
        txtReceivedFrom->setText(ReceivedFrom);
        if (!Query.isEmpty()) {
            try {
                grdDetails->FillFromRecordset(shell::CommonConnection().OpenRecordset(Query));
            } catch (const db::DbError &e) {
                ui::MsgBox(
                        CommandGuard::ErrorText(QStringLiteral("The receipt cannot be read."), e),
                        ui::OKOnly | ui::Critical);
            }
        }
    }
    ui::CenterOnScreen(this);
    txtORNumber->setCursorPosition(txtORNumber->text().size());
}

// Shows Adjust only to employees whose settings grant AdjustReceipt; a missing row hides it.
void frmORDisplay::ApplyAdjustRight()
{
    cmdCancel[1]->setVisible(financialRight("AdjustReceipt"));
}

// Kept for txtORNumber_Validate, which asks for it when the receipt's cut-off date is not the
// current one.
void frmORDisplay::LoadSupervisorRight()
{
    m_hasSupervisorRight = financialRight("SupervisorRights");
}

// True when no credit advice with status R exists for the receipt. Records with another status, or
// with null, which ISNULL turns into an empty text, do not stand in the way.
bool frmORDisplay::HasNoCreditMemo(const QString &receiptNumber)
{
    return shell::LoginConnection()
            .OpenRecordset(QStringLiteral("SELECT Ornumber FROM Billing..tbCashCreditAdvise "
                                          "WHERE Ornumber = ? AND isnull(RecordStatus, '') = "
                                          "'R'"),
                           {receiptNumber})
            .Eof();
}

// The query looks for a lump sum whose amount differs from its CP line, and a hit is taken as an
// allocated receipt: 5000 against 3200 returns a row and the answer is false. Equal amounts or no
// lump sum at all give true. Rounding to four decimals keeps tiny differences from counting.
bool frmORDisplay::IsUnallocatedReceipt(const QString &receiptNumber)
{
    return shell::CommonConnection()
            .OpenRecordset(
                    QStringLiteral(
                            "SELECT l.Refnum FROM Billing..tbCashLumpSum l "
                            "JOIN BILLING..tbbillopdailyout d ON d.Refnum = l.Refnum "
                            "AND d.Revenueid = 'CP' AND d.Idnum = l.AccountNum "
                            "WHERE l.Refnum = ? AND ROUND(l.Amount, 4) <> ROUND(d.Amount, 4)"),
                    {receiptNumber})
            .Eof();
}

// Asks the procedure about one line's request. No row counts as not verified, and of the statuses
// only W and Y count as verified.
bool frmORDisplay::IsExamVerified(const QString &requestID, const QString &receiptNumber,
                                  const QString &revenueID, const QString &itemID)
{
    db::Recordset rs
            = shell::LoginConnection()
                      .Execute(db::ProcedureCall(QStringLiteral("Billing..spOPD_CheckIfWithResult"))
                                       .Text(requestID)
                                       .Text(receiptNumber)
                                       .Text(revenueID)
                                       .Text(itemID))
                      .First();
    if (rs.Eof())
        return false;
    const QString status = db::TrimBlanks(rs.Text(QStringLiteral("RequestStatus")));
    return status == QLatin1String("W") || status == QLatin1String("Y");
}

// Keeps the receipt's card movement in members for the reversal in applyChange. The connection is
// passed in so that the read belongs to the caller's transaction. False means no movement was
// found.
bool frmORDisplay::LoadDebitDeposit(const QString &receiptNumber, db::Connection &connection)
{
    m_paidByDebitCard = false;
    // The oldest entry comes first, so a later reversal under the same number is not the one
    // taken.
    db::Recordset rs = connection.OpenRecordset(
            QStringLiteral("SELECT RevenueID, CardNum, Amount FROM Billing..tbCashDebitDeposit "
                           "WHERE Refnum = ? ORDER BY TransDate"),
            {receiptNumber});
    if (rs.Eof())
        return false;
    m_debitCardNum = rs.Text(QStringLiteral("CardNum"));
    m_debitRevenueID = rs.Text(QStringLiteral("RevenueID"));
    // The sign is turned around so that the new entry cancels the old one: 500 is kept as -500.
    m_debitReversalAmount = rs.Number(QStringLiteral("Amount")) * -1;
    // A movement with revenue DE is reversed too, but the receipt's lines are then not marked as
    // paid by card.
    m_paidByDebitCard = db::TrimBlanks(m_debitRevenueID) != QLatin1String("DE");
    return true;
}

// OR123 becomes @OR123, so a search for the plain number no longer finds the rows and a second
// call with it changes nothing. It runs on the login connection, outside the transaction of
// applyChange.
void frmORDisplay::MarkOPDailyOutCancelled(const QString &reference)
{
    shell::LoginConnection().Execute(
            QStringLiteral("UPDATE Billing..tbBillOPDailyOut SET RefNum = '@' + RefNum "
                           "WHERE RefNum = ?"),
            {reference});
}

// An unknown company gives an empty text, not an error.
QString frmORDisplay::GetCompanyAccountNum(const QString &companyID)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT AccountNum FROM BUILD_FILE..tbCoCompany WHERE CompanyID = ?"),
            {companyID});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("AccountNum"));
}

// A refused load leaves nothing a press could act on.
void frmORDisplay::clearReceipt()
{
    // Forgetting the number also lets the same one be entered again and read afresh; otherwise the
    // validation would take it as loaded and return early.
    m_loadedNumber.clear();
    grdDetails->Clear();
    grdDetails->SetRows(1);
    txtCutOffDate->clear();
    txtReceivedFrom->clear();
    for (QPushButton *button : cmdCancel)
        button->setEnabled(false);
}

// Clears the shared user before opening the dialog, so a sign-in from an earlier action cannot
// count for this one. The answer is whether a user is there once the dialog has closed.
bool frmORDisplay::signedInBySupervisor()
{
    State().ValidatedUserID.clear();
    ScreenRegistry::Instance().ShowModal(QStringLiteral("frmTransaction_UserValidation"), this);
    return !db::TrimBlanks(State().ValidatedUserID).isEmpty();
}

// Loads the receipt in the number box. An unknown or cancelled receipt and a database error keep
// the focus in the box; refusals for a posted receipt clear the display but let the focus move on.
void frmORDisplay::txtORNumber_Validate(bool &Cancel)
{
    // A bare number gets the OR prefix: 12345 becomes OR12345, while PR12345 stays as it is.
    QString number = db::TrimBlanks(txtORNumber->text());
    if (!number.startsWith(QLatin1String("PR")) && !number.startsWith(QLatin1String("OR")))
        number.prepend(QLatin1String("OR"));
    txtORNumber->setText(number);
    // Leaving the box again with the loaded receipt must not repeat the supervisor sign-in or
    // reload the lines.
    if (number == m_loadedNumber)
        return;
    try {
        // Held in an optional so the wait cursor can end before the message boxes below, not at
        // the end of the block.
        std::optional<ui::Hourglass> hourglass(std::in_place);
        db::Recordset rs = LoadSavedReceiptHeader(number);
        hourglass.reset();
        if (rs.Eof()) {
            clearReceipt();
            ui::MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."),
                       ui::OKOnly | ui::Information);
            Cancel = true;
            return;
        }
        const QString status = db::TrimBlanks(rs.Text(QStringLiteral("Status")));
        if (status == QLatin1String("C") || status == QLatin1String("P")) {
            clearReceipt();
            ui::MsgBox(number + QStringLiteral(" is already cancelled."),
                       ui::OKOnly | ui::Exclamation, windowTitle());
            Cancel = true;
            return;
        }
        const QString cutOff = db::DateText(rs.Fields(QStringLiteral("CutOffDate")).AsDate());
        // A receipt whose cut-off date is not the current one counts as posted and needs the
        // stored right, a confirmation and a supervisor sign-in, in that order.
        if (cutOff != db::DateText(State().CutOffDate)) {
            if (!m_hasSupervisorRight) {
                clearReceipt();
                ui::MsgBox(QStringLiteral("Cannot cancel receipt because it was already posted."),
                           ui::OKOnly | ui::Information);
                return;
            }
            if (ui::MsgBox(QStringLiteral("Receipt already posted. Do you want to proceed with "
                                          "supervisor rights?"),
                           ui::YesNo | ui::Critical | ui::DefaultButton2)
                != ui::Answer::Yes) {
                clearReceipt();
                return;
            }
            if (!signedInBySupervisor()) {
                clearReceipt();
                ui::MsgBox(NotAllowed, ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
                return;
            }
        }
        ui::Hourglass loading;
        txtCutOffDate->setText(cutOff);
        txtReceivedFrom->setText(rs.Text(QStringLiteral("PaymentFrom")));
        m_idNum = rs.Text(QStringLiteral("IDNum"));
        m_hospNum = rs.Text(QStringLiteral("Hospnum"));
        m_patientType = PatientTypeOf(m_idNum);
        grdDetails->FillFromRecordset(LoadSavedReceiptLines(number, m_patientType));
        grdDetails->SetCols(std::max(grdDetails->Cols(), 13));
        // Set only after the lines are in the grid, so an error on the way cannot leave a number
        // that allows a press.
        m_loadedNumber = number;
        for (QPushButton *button : cmdCancel)
            button->setEnabled(true);
    } catch (const db::DbError &e) {
        clearReceipt();
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
    }
}

// Goes through the checks that can refuse before anything is written: reason, credit memo,
// allocation, exam results, user rights, confirmation and sign-in. Index 0 cancels, 1 and 2
// adjust.
void frmORDisplay::cmdCancel_Click(int index)
{
    if (m_loadedNumber.isEmpty())
        return;
    const QString number = m_loadedNumber;
    // With this setting a sign-in is wanted before the checks, in addition to the one after the
    // confirmation; a refusal here gives no message.
    if (State().IsAllowCashierSupervisorRights && !signedInBySupervisor())
        return;
    if (db::TrimBlanks(txtReasonForORCancellation->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide Reason for OR cancellation."),
                   ui::OKOnly | ui::Information);
        return;
    }
    try {
        if (!HasNoCreditMemo(number)) {
            ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel the receipt. ORNumber "
                                      "had already been Credit Memo."),
                       ui::OKOnly | ui::Critical, QStringLiteral("Message Alert!"));
            return;
        }
        if (!IsUnallocatedReceipt(number)) {
            ui::MsgBox(QStringLiteral("Sorry you are not allowed to adjust/cancel allocated OR "
                                      "Number. Please refer to Credit and Collection Dept. for "
                                      "further instructions!"),
                       ui::OKOnly | ui::Information, QStringLiteral("Message Alert"));
            return;
        }
        // One verified exam stops the whole receipt, even if its other lines could still be taken
        // back. The loop starts below the heading rows.
        for (int row = grdDetails->FixedRows(); row < grdDetails->Rows(); ++row) {
            if (IsExamVerified(field(grdDetails, row, 5), number, field(grdDetails, row, 2),
                               field(grdDetails, row, 13))) {
                ui::MsgBox(QStringLiteral("Exam Request is already verified!"),
                           ui::OKOnly | ui::Critical);
                return;
            }
        }
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be checked."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    // Without a main window the rights are empty, so OR receipts are refused. PR receipts pass
    // without this right.
    const QString rights = shell::Main() ? shell::Main()->CurrentUserRights() : QString();
    if (number.startsWith(QLatin1String("OR")) && !rights.contains(QLatin1Char('S'))) {
        ui::MsgBox(QStringLiteral("Sorry you are not authorized to adjust/cancel Official "
                                  "Receipts!"),
                   ui::OKOnly | ui::Information);
        return;
    }
    if (ui::MsgBox(QStringLiteral("This will ")
                           + (index == 0 ? QStringLiteral("CANCEL") : QStringLiteral("ADJUST"))
                           + QStringLiteral(" the receipt. Do you want to proceed?"),
                   ui::YesNo | ui::Critical | ui::DefaultButton2)
        != ui::Answer::Yes)
        return;
    if (!signedInBySupervisor()) {
        ui::MsgBox(NotAllowed, ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
        return;
    }
    ApplyReceiptCancellation(index);
}

// Runs the change for the loaded receipt. On a database error the button comes back and the dialog
// stays open; on success the log line is written after the commit and the dialog closes as
// accepted.
void frmORDisplay::ApplyReceiptCancellation(int index)
{
    const QString number = m_loadedNumber;
    cmdCancel[index]->setEnabled(false);
    try {
        applyChange(index, number);
    } catch (const db::DbError &e) {
        cmdCancel[index]->setEnabled(true);
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt could not be changed."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    const bool cancel = index == 0;
    ui::MsgBox(cancel ? QStringLiteral("OR has been CANCELLED.")
                      : QStringLiteral("OR has been ADJUSTED."),
               ui::OKOnly | ui::Information);
    try {
        CashierLog().Update_LogFile(
                State().CollectorID,
                (cancel ? QStringLiteral("CANCELLED ") : QStringLiteral("ADJUSTED "))
                        + QStringLiteral("RECEIPT NUMBER ") + number);
    } catch (const db::DbError &) {
        // The change is committed; a missing log line does not undo it.
    }
    accept();
}

// Writes the whole change in one transaction. An error rolls it back and goes on to
// ApplyReceiptCancellation; the renumbering for index 1 and 2 comes after the commit.
void frmORDisplay::applyChange(int index, const QString &number)
{
    ui::Hourglass hourglass;
    std::unique_ptr<db::Connection> connection = db::OpenLike(*State().DbConnection);
    const QString employee = shell::SignedInEmployeeCode();
    connection->BeginTrans();
    try {
        connection->Execute(QStringLiteral("INSERT INTO BILLING..tbCashCancelledOR (Refnum, "
                                           "EmployeeID, CancelDate, Reason) VALUES (?, ?, "
                                           "GetDate(), ?)"),
                            {number, employee, txtReasonForORCancellation->text()});
        // Index 2 leaves this step out; cancel and adjust both take it.
        if (index != 2)
            connection->Execute(
                    db::ProcedureCall(QStringLiteral("billing..spCash_CancelAssessReceipt"))
                            .Text(number));
        connection->Execute(
                db::ProcedureCall(index == 0 ? QStringLiteral("billing..spCash_CancelORHeader")
                                             : QStringLiteral("billing..spCash_AdjustORHeader"))
                        .Text(number)
                        .Text(employee));
        // One reversal of the receipt's card movement, inside the change, whatever the
        // number of lines.
        m_paidByDebitCard = false;
        // With debit cards switched off LoadDebitDeposit is not called, so the flag has to be
        // reset above. The loop below passes it with each line, so it must hold this receipt's
        // answer by then.
        if (State().IsAllowDebitCard && LoadDebitDeposit(number, *connection))
            connection->Execute(
                    QStringLiteral("INSERT INTO Billing..tbCashDebitDeposit (TransDate, "
                                   "RevenueID, CardNum, RefNum, Amount, UserID) "
                                   "VALUES (getdate(), ?, ?, ?, ?, ?)"),
                    {m_debitRevenueID, m_debitCardNum, number, m_debitReversalAmount, employee});
        for (int row = grdDetails->FixedRows(); row < grdDetails->Rows(); ++row) {
            if (field(grdDetails, row, 1).isEmpty())
                continue;
            const QString revenue = field(grdDetails, row, 2);
            const QString location = Module1::GetRevenueLocation(revenue);
            // Only revenue that has a location gets a stock entry. Two of its numbers go in
            // negated: 3 in column 14 is sent as -3.
            if (!location.isEmpty())
                connection->Execute(StockCard::BuildSaveToStockCardSql(
                        StockCard::GetStockCardRevenueID(revenue), field(grdDetails, row, 13),
                        number, -numberOrZero(field(grdDetails, row, 14)),
                        -numberOrZero(field(grdDetails, row, 25)), field(grdDetails, row, 3),
                        location, QString(), QStringLiteral("CASH"), false,
                        field(grdDetails, row, 18), 0, QString()));
            // The line keeps its own date when column 12 can be read, and takes the server date
            // otherwise.
            const std::optional<QDateTime> lineDate = db::ParseDateText(field(grdDetails, row, 12));
            const QString date
                    = lineDate ? db::DateText(*lineDate) : db::DateText(State().ServerDate);
            db::ProcedureCall call(QStringLiteral("billing..spCash_CancelORDetail_Slip"));
            // Arguments follow the procedure's parameter order, and the loops pass runs of
            // neighbouring columns unchanged. The amount is reversed: "1,250.00" in column 4 is
            // sent as "-1250.00".
            call.Text(field(grdDetails, row, 2))
                    .Text(number)
                    .Text(field(grdDetails, row, 5))
                    .Text(field(grdDetails, row, 6))
                    .Text(numberText(-leadingNumber(field(grdDetails, row, 4))))
                    .Text(field(grdDetails, row, 3));
            for (int f = 7; f <= 11; ++f)
                call.Text(field(grdDetails, row, f));
            call.Text(date).Text(field(grdDetails, row, 15)).Text(field(grdDetails, row, 13));
            for (int f = 17; f <= 20; ++f)
                call.Text(field(grdDetails, row, f));
            call.Number(QString::number(leadingNumber(field(grdDetails, row, 21))))
                    .Text(field(grdDetails, row, 22))
                    .Text(QString())
                    .Text(QString())
                    .Text(m_paidByDebitCard ? QStringLiteral("True") : QStringLiteral("False"));
            connection->Execute(call);
        }
        connection->CommitTrans();
    } catch (...) {
        // Rolls back only if the transaction is still open. The inner catch swallows a failed
        // rollback so that the first error, rethrown below, is the one reported.
        try {
            if (connection->InTransaction())
                connection->RollbackTrans();
        } catch (const db::DbError &) {
            // A lost server has rolled the transaction back itself.
        }
        throw;
    }
    // Runs after the commit, so a failure here cannot undo the change; it is shown and the method
    // returns normally, and the caller still reports success and closes.
    if (index != 0) {
        try {
            connection->Execute(db::ProcedureCall(QStringLiteral("billing..spCash_AdjustORNumber"))
                                        .Text(number));
        } catch (const db::DbError &e) {
            // The adjusted header stays committed; the cashier is told the number was kept.
            ui::MsgBox(CommandGuard::ErrorText(
                               QStringLiteral("The receipt was adjusted but not renumbered."), e),
                       ui::OKOnly | ui::Critical);
        }
    }
}
