/*
 * Turns one temporary receipt into an official one. Leaving the number field loads the temporary
 * receipt's header and lines and proposes an official number; the button then posts the lines in a
 * transaction, and printing starts only after the post has ended without an error. The loaded
 * number ties these steps together: it is set once every look-up has succeeded, and the button
 * does nothing unless the field still shows it. A refusal or database error puts the number series
 * back and leaves the dialog open, while a finished post closes it and opens payment entry even
 * when the printing fails.
 */
#include "frmTRPosting.h"

#include "ReceiptSaveHooks.h"
#include "ReceiptSeries.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/StockCard.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsReceiptPrinting.h"
#include "shell/EntryScreens.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString NotAllowed
        = QStringLiteral("You are not allowed to use this option. Please contact MIS Department!");

// A post refused before anything of it is stored; the message says why.
struct PostRefused
{
    // Goes into the message box as it stands, so it has to be a whole sentence the cashier can act
    // on.
    QString Message;
};

// The box has no parent yet; the grid layout of Frame1 gives it one when it is added.
QLineEdit *box(const char *name, bool readOnly)
{
    auto *b = new QLineEdit;
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(readOnly);
    return b;
}

QGroupBox *frame(const char *name, const QString &caption)
{
    auto *f = new QGroupBox(caption);
    f->setObjectName(QLatin1String(name));
    f->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    return f;
}

} // namespace

// The widgets start without a parent. The layouts hand the boxes and the grid to their frames, and
// the frames and buttons to the dialog, which then owns and deletes them.
frmTRPosting::frmTRPosting(QWidget *parent)
    : QDialog(parent)
    , Frame1(frame("Frame1", QStringLiteral("TR Infrormation")))
    , txtPRNumber(box("txtPRNumber", false))
    , txtReceivedFrom(box("txtReceivedFrom", true))
    , txtORNumber(box("txtORNumber", false))
    , txtCutOffDate(box("txtCutOffDate", true))
    , Frame2(frame("Frame2", QStringLiteral("Details")))
    , grdDetails(new FlexGrid)
    , cmdCancel {new QPushButton(QStringLiteral("&Post TR"))}
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmTRPosting"));
    setWindowTitle(QStringLiteral("TR Posting"));
    // CustomizeWindowHint turns off the default title-bar controls, so what the bar shows is just
    // what is listed here: the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    cmdCancel[0]->setObjectName(QStringLiteral("cmdCancel(0)"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *header = new QGridLayout(Frame1);
    header->addWidget(new QLabel(QStringLiteral("TR Number")), 0, 0);
    header->addWidget(txtPRNumber, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("OR Number")), 0, 2);
    header->addWidget(txtORNumber, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Received From")), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Report date")), 1, 2);
    header->addWidget(txtCutOffDate, 1, 3);
    auto *details = new QVBoxLayout(Frame2);
    details->addWidget(grdDetails);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel[0]);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so a change to the grid's minimum width below
    // changes the window as well.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grdDetails->setMinimumWidth(ui::TwipsToPixels(9000));
    setTabOrder(txtPRNumber, txtORNumber);
    setTabOrder(txtORNumber, cmdCancel[0]);
    setTabOrder(cmdCancel[0], cmdClose);

    ui::SetCancelButton(this, cmdClose);
    ui::UseFocusColor(txtPRNumber);
    // Going to Close must not run the number field's check: a number that is not on file would
    // hold the focus there and keep the cashier from closing the dialog.
    ui::SetCausesValidation(cmdClose, false);
    // Enter is swallowed and sent on as a Tab, which leaves the field and so starts the look-up.
    // Codes from 32 up are raised to upper case; lower ones, such as Backspace (8), pass
    // unchanged.
    ui::OnKeyPress(txtPRNumber, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else if (KeyAscii >= 32) {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnValidate(txtPRNumber, [this](bool &Cancel) { txtPRNumber_Validate(Cancel); });
    ui::OnClick(cmdCancel[0], [this] { cmdCancel_Click(0); });
    ui::OnClick(cmdClose, [this] { reject(); });
    // Stays closed until txtPRNumber_Validate has loaded a receipt that can be posted.
    cmdCancel[0]->setEnabled(false);

    // Columns 6 to 12 get no width but are not spare: post() reads them from the grid, for example
    // column 9 for the stock card and column 12 for the line's date.
    grdDetails->SetCols(13);
    grdDetails->SetColWidth(0, 500);
    for (int col = 6; col <= 12; ++col)
        grdDetails->SetColWidth(col, 0);
}

// A spontaneous show comes from the window system, as when a minimised window is restored, and
// must not move the focus. Centring and the rights check belong to the first show alone, which
// m_opened remembers.
void frmTRPosting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_opened) {
        m_opened = true;
        ui::CenterOnScreen(this);
        // The toolbar's command is in no row of the main window's rights: the right is
        // checked here.
        if (!checkPostingRight()) {
            // Rejecting is put off until control is back in the event loop, because the dialog is
            // still in the middle of being shown here.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
    }
    txtPRNumber->setFocus();
    txtPRNumber->setCursorPosition(txtPRNumber->text().size());
}

// Shows its own message whenever it returns false, so the caller has only to close. A user without
// a settings row counts as not allowed, and so does a failed read, which returns early to keep the
// second message from following the first.
bool frmTRPosting::checkPostingRight()
{
    bool allowed = false;
    try {
        db::Recordset rs = shell::LoginConnection().OpenRecordset(
                QStringLiteral("SELECT TemporaryOR FROM Billing..tbFinancialUserSettings WHERE "
                               "UserID = ? AND FormType = '1'"),
                {shell::SignedInEmployeeCode()});
        allowed = !rs.Eof() && rs.Fields(QStringLiteral("TemporaryOR")).AsBool();
    } catch (const db::DbError &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The cashier's rights cannot be read."), e),
                ui::OKOnly | ui::Critical);
        return false;
    }
    if (!allowed)
        ui::MsgBox(NotAllowed, ui::OKOnly | ui::Critical, QStringLiteral("Important!"));
    return allowed;
}

// An unknown company gives an empty text; a database error is not caught here and goes to the
// caller.
QString frmTRPosting::GetCompanyAccountNum(const QString &companyID)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT AccountNum FROM BUILD_FILE..tbCoCompany WHERE CompanyID = ?"),
            {companyID});
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("AccountNum"));
}

// The number is a proposal and is not reserved: another terminal can store it before this one
// posts, which is why post() looks it up again.
QString frmTRPosting::GetNextPostingORNumber()
{
    // The hospital's sequence gives the number inside the post: none exists before it.
    if (PostsFromSequence())
        return QStringLiteral("NEW");
    ui::Hourglass hourglass;
    const ReceiptSeries series = SeriesOfKind(SeriesKind::Main);
    clsOfficialReceipt receipt;
    // The counter is left on the number returned, not past it. With the counter at 120 and
    // receipts 120 and 121 on file, the loop sets it to 121, then 122, and returns 122; the post
    // itself moves it on from there.
    for (;;) {
        const QString number = series.Number();
        receipt.RetrieveReceipt(number);
        if (!receipt.ReceiptFound())
            return number;
        series.SetCounter(series.CounterValue() + 1);
    }
}

// Read from the runtime state at each call. The proposal, the lock on the number field and the
// post all ask here, so they follow the same setting.
bool frmTRPosting::PostsFromSequence()
{
    return State().ActivateCashierSeqORNumber == 1;
}

// Setting Cancel keeps the focus in the field. A refused number leaves the earlier receipt on
// screen, but the field's text then differs from m_loadedNumber, so the button cannot post that
// earlier receipt by mistake.
void frmTRPosting::txtPRNumber_Validate(bool &Cancel)
{
    // The prefix is optional when typing: "123 " becomes "PR123", and "PR123" stays as it is. The
    // full form is written back because cmdCancel_Click compares the field with it.
    QString number = db::TrimBlanks(txtPRNumber->text());
    if (!number.startsWith(QLatin1String("PR")))
        number.prepend(QLatin1String("PR"));
    txtPRNumber->setText(number);
    // Passing through the field again without a change must not reload, or an official number
    // typed over the proposal would be lost.
    if (number == m_loadedNumber)
        return;
    try {
        // Held in an optional so that the wait cursor can end before one of the messages below
        // opens.
        std::optional<ui::Hourglass> hourglass(std::in_place);
        db::Recordset rs = LoadSavedReceiptHeader(number);
        hourglass.reset();
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."),
                       ui::OKOnly | ui::Information);
            Cancel = true;
            return;
        }
        const QString status = db::TrimBlanks(rs.Text(QStringLiteral("Status")));
        if (status == QLatin1String("C") || status == QLatin1String("P")) {
            ui::MsgBox(number
                               + (status == QLatin1String("C")
                                          ? QStringLiteral(" is already cancelled.")
                                          : QStringLiteral(" is already posted.")),
                       ui::OKOnly | ui::Exclamation, windowTitle());
            Cancel = true;
            return;
        }
        ui::Hourglass loading;
        // The header's texts are copied out before the recordset closes; the later look-ups need
        // the patient from it.
        const QString cutOff = rs.Text(QStringLiteral("CutOffDate"));
        const QString payor = rs.Text(QStringLiteral("PaymentFrom"));
        const QString patientID = rs.Text(QStringLiteral("IDNum"));
        rs.Close();
        const QString patientType = PatientTypeOf(patientID);
        db::Recordset lines = LoadSavedReceiptLines(number, patientType);
        // Last of the look-ups, since it may move the series' counter: a failure in reading the
        // lines then leaves the counter alone.
        const QString orNumber = GetNextPostingORNumber();
        // Nothing shown changes until every look-up has answered.
        grdDetails->FillFromRecordset(std::move(lines));
        grdDetails->SetCols(std::max(grdDetails->Cols(), 13));
        txtCutOffDate->setText(cutOff);
        txtReceivedFrom->setText(payor);
        txtORNumber->setText(orNumber);
        // In sequence mode the field shows "NEW", which is no number, so it cannot be edited.
        txtORNumber->setReadOnly(PostsFromSequence());
        m_patientID = patientID;
        m_patientType = patientType;
        // Set together with the patient once the grid is filled, so the number, the patient and
        // the lines always belong to the same receipt.
        m_loadedNumber = number;
        cmdCancel[0]->setEnabled(true);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The temporary receipt cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
    }
}

// The second test catches a number edited after loading: the lines shown would then belong to
// another receipt than the field names.
void frmTRPosting::cmdCancel_Click(int index)
{
    if (m_loadedNumber.isEmpty() || db::TrimBlanks(txtPRNumber->text()) != m_loadedNumber)
        return;
    // No is the default button, so pressing Enter on the question does not post.
    if (ui::MsgBox(QStringLiteral("This will ") + QStringLiteral("CANCEL")
                           + QStringLiteral(" the receipt. Do you want to proceed?"),
                   ui::YesNo | ui::Critical | ui::DefaultButton2)
        != ui::Answer::Yes)
        return;
    PostTemporaryReceipt(index);
}

void frmTRPosting::LoadORInfo(const QString &receiptNumber)
{
    m_payment.Load(receiptNumber);
}

// Call after LoadORInfo when printing, because the patient comes from the payment read there.
void frmTRPosting::LoadPostedPatientInfo(const QString &patientID)
{
    m_payor.Load(patientID);
}

// A column by its heading, else the given one. The lines keep the stock-card item apart
// from the debit or credit mark, and a line's key is its number: a deposit or bill line
// has no slip in column 1 and is posted all the same.
int frmTRPosting::headedColumn(const char *heading, int otherwise) const
{
    // Column 0 is never matched and case is ignored, so "LINENO" finds "LineNo". Of two columns
    // with the same heading the first one counts.
    for (int col = 1; col < grdDetails->Cols(); ++col)
        if (grdDetails->GetText(0, col).compare(QLatin1String(heading), Qt::CaseInsensitive) == 0)
            return col;
    return otherwise;
}

// The number typed over the proposed one, used as typed: only "OR" is put in front of a
// number without it. A text that is no receipt number is refused, so it never reaches the
// stored receipts.
QString frmTRPosting::typedPostingNumber() const
{
    QString typed = db::TrimBlanks(txtORNumber->text()).toUpper();
    if (typed.isEmpty())
        throw PostRefused {QStringLiteral("Please enter the OR number to post under.")};
    // The prefix goes on before the form is checked, so its two letters count towards the length
    // limit. Typing "12345a" gives "OR12345A".
    if (!typed.startsWith(QLatin1String("OR")))
        typed.prepend(QLatin1String("OR"));
    if (!IsReceiptNumberForm(typed))
        throw PostRefused {QStringLiteral("The OR number is not valid. Please type OR, the "
                                          "digits and the series letter, in at most %1 "
                                          "characters.")
                                   .arg(ReceiptNumberLength)};
    return typed;
}

// Returns what the printout needs: the number used, the sum of the lines and whether there was a
// line at all. A refusal is thrown, also from inside the transaction, so that nothing of the post
// is kept.
frmTRPosting::Posted frmTRPosting::post(const QString &prNumber,
                                        QList<UsedReceiptNumber> &passed)
{
    const ReceiptSeries series = SeriesOfKind(SeriesKind::Main);
    const bool sequenced = PostsFromSequence();
    Posted posted;
    // Checked before the transaction starts, so a bad number is refused without opening one.
    const QString typed = sequenced ? QString() : typedPostingNumber();

    db::RunInOwnTransaction(shell::CommonConnection(), [&](db::Connection &connection) {
        // In sequence mode the number is drawn as the sequenced save draws it, under the
        // table's lock until the commit, and the terminal's series is left alone.
        posted.ORNumber = sequenced ? DrawSequenceNumber(connection, &passed) : typed;
        // A typed or proposed number is looked up inside the transaction, since it may have been
        // stored by another terminal after it was shown. A number drawn from the sequence does not
        // go through this check.
        if (!sequenced
            && !connection
                        .OpenRecordset(QStringLiteral("SELECT RefNum FROM BILLING..tbCashORMaster "
                                                      "WHERE RefNum = ?"),
                                       {posted.ORNumber})
                        .Eof())
            throw PostRefused {QStringLiteral("Receipt ") + posted.ORNumber
                               + QStringLiteral(" is already on file.")};
        const int item = headedColumn("ItemID", 3);
        const int key = headedColumn("LineNo", 1);
        for (int row = grdDetails->FixedRows(); row < grdDetails->Rows(); ++row) {
            auto col = [&](int c) { return grdDetails->GetText(row, c); };
            // A row without a key is skipped whole: no stock entry, no detail line, and nothing
            // added to the total.
            if (col(key).isEmpty())
                continue;
            const double amount = Module1::NumberOrZero(col(4));
            const double quantity = Module1::NumberOrZero(col(14));
            // Column 12 holds the line's own date; when it is empty or cannot be read as a date,
            // the server's date is used.
            const std::optional<QDateTime> lineDate = db::ParseDateText(col(12));
            const QString date
                    = lineDate ? db::DateText(*lineDate) : db::DateText(State().ServerDate);
            const QString revenue = col(2);
            // An empty location means the revenue keeps no drug stock, and the line is posted
            // without stock-card entries.
            const QString location = Module1::GetRevenueLocation(revenue);
            if (!location.isEmpty()) {
                const QString stockRevenue = StockCard::GetStockCardRevenueID(revenue);
                // Two entries that cancel out, so stock on hand does not change. For a quantity of
                // 2 and an amount of 50, the temporary receipt gets -2 and -50 and the official
                // one 2 and 50.
                connection.Execute(StockCard::BuildAppendDrugStockCardSql(
                        stockRevenue, col(13), prNumber, -quantity, -amount, col(item), location,
                        col(9), QStringLiteral("CASH"), col(18)));
                connection.Execute(StockCard::BuildAppendDrugStockCardSql(
                        stockRevenue, col(13), posted.ORNumber, quantity, amount, col(item),
                        location, col(9), QStringLiteral("CASH"), col(18)));
            }
            // Both procedures take the same parameters in the same order and differ only in
            // receipt number and sign. The values go in by position, so the order of these calls
            // matters more than the column numbers.
            auto line = [&](const QString &procedure, const QString &number, double value) {
                db::ProcedureCall call(procedure);
                call.Text(revenue)
                        .Text(number)
                        .Text(col(5))
                        .Text(col(6))
                        .Text(db::PlainText(value))
                        .Text(col(3));
                for (int c = 7; c <= 11; ++c)
                    call.Text(col(c));
                call.Text(date).Text(col(15)).Text(col(13)).Text(col(17)).Text(col(18));
                connection.Execute(call);
            };
            // An amount of 150 is stored as -150 on the temporary receipt and 150 on the official
            // one. Only the positive side goes into the total.
            line(QStringLiteral("billing..spCash_CancelORDetail_Slip"), prNumber, -amount);
            line(QStringLiteral("billing..spCash_PostTR_Slip"), posted.ORNumber, amount);
            posted.Total += amount;
            posted.AnyLine = true;
        }
        // Inside the post, so the slips never point at the temporary receipt while its
        // lines are on the official one.
        connection.Execute(
                db::ProcedureCall(QStringLiteral("Billing..spCash_SaveChargeSlipPRtoOR"))
                        .Text(prNumber)
                        .Text(posted.ORNumber)
                        .Text(shell::SignedInEmployeeCode()));
        // One post, one number: the series goes on by one whatever number was typed.
        if (!sequenced)
            AdvanceSeries(series, connection);
    });
    return posted;
}

// The button closes first, so a second click cannot start another post, and each failure opens it
// again for a new try.
void frmTRPosting::PostTemporaryReceipt(int index)
{
    const QString prNumber = m_loadedNumber;
    cmdCancel[index]->setEnabled(false);
    // Taken before anything can move the series, so that every failure below can put it back as it
    // was.
    const SeriesSnapshot before = SnapshotSeries();
    Posted posted;
    QList<UsedReceiptNumber> passed;
    // The numbers the sequence passed over are told once its lock is gone.
    auto tellPassed = [&passed] {
        for (const UsedReceiptNumber &used : std::exchange(passed, {}))
            TellPassedNumber(used);
    };
    try {
        ui::Hourglass hourglass;
        posted = post(prNumber, passed);
    } catch (const PostRefused &refused) {
        // The series is back and the button open before the message appears. The wait cursor is
        // already gone, since it ended with the try block.
        RestoreSeries(before);
        cmdCancel[index]->setEnabled(true);
        tellPassed();
        ui::MsgBox(refused.Message, ui::OKOnly | ui::Exclamation, windowTitle());
        // The refusals thrown as PostRefused all concern the official number, so the cashier is
        // sent to that field.
        txtORNumber->setFocus();
        return;
    } catch (const SaveRefused &refused) {
        RestoreSeries(before);
        cmdCancel[index]->setEnabled(true);
        tellPassed();
        ui::MsgBox(refused.Message, ui::OKOnly | refused.Style, windowTitle());
        return;
    } catch (const db::DbError &e) {
        RestoreSeries(before);
        cmdCancel[index]->setEnabled(true);
        tellPassed();
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The temporary receipt could not be posted."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    tellPassed();
    // Printing has a try of its own because the receipt is already stored: an error here must
    // neither restore the series nor offer the post again.
    try {
        printPosted(posted);
    } catch (const std::exception &e) {
        // The post is stored; only its printout is missing (the reprint gives it), or it
        // waits on a stopped printer and comes once the printer is started again.
        const auto *printError = dynamic_cast<const report::ReportError *>(&e);
        const bool waits = printError && printError->Number() == report::errors::PrintWaits;
        ui::MsgBox(CommandGuard::ErrorText(
                           waits ? QStringLiteral("The receipt was posted.")
                                 : QStringLiteral("The receipt was posted but could not be "
                                                  "printed."),
                           e),
                   ui::OKOnly | (waits ? ui::Exclamation : ui::Critical));
    }
    accept();
    shell::OpenPaymentEntryScreen();
}

// Builds the printout from the stored receipt, not from the grid. The payment is loaded first,
// then the patient it names, and both are needed before the header is set.
void frmTRPosting::printPosted(const Posted &posted)
{
    const RuntimeState &st = State();
    std::optional<ui::Hourglass> hourglass(std::in_place);
    clsReceiptPrinting job;
    job.SetConnect(st.DbConnection);
    job.SetUserID(shell::SignedInEmployeeCode());
    // The patient is the one the receipt names, else the temporary receipt's.
    m_payment.IDNum = m_patientID;
    LoadORInfo(posted.ORNumber);
    LoadPostedPatientInfo(m_payment.IDNum);
    job.AddSavedLines(posted.ORNumber);
    job.SaveBuffer();

    // The total is the sum added up while posting, not one read back from the receipt.
    SetSavedReceiptHeader(job, posted.ORNumber, m_payment, m_payor, posted.Total);
    // The room and the hospital number are the patient's, as every receipt prints them: the
    // lines hold neither; both empty when no line was posted.
    job.SetRoomID(posted.AnyLine ? m_payor.RoomID : QString());
    job.SetHospnum(posted.AnyLine ? m_payor.Hospnum : QString());
    job.SetDirectPrint(st.DirectPrint);
    job.SetPrinterName(st.PrinterName);
    hourglass.reset();
    job.PrintReceipt();
}
