// The Save command: its checks in order, the printer prompt, the save and what follows it;
// the look-ups of the checks and the card payment record; the save transaction and the
// printing of its receipts.
#include "PaymentEntry.h"

#include "LineAmounts.h"
#include "controls/FlexGrid.h"
#include "lookups/frmChange.h"
#include "lookups/frmDebitCardInfo.h"
#include "lookups/frmReceiptsInfo.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsOfficialReceipt.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Declared ahead because cmdSave_Click needs it before its definition further down; both unnamed
// namespaces are the same one within this source.
QString ReasonOf(const std::exception &e);

// The value is bound to the one placeholder of the query, and a single row is enough for true. It
// reads on the common connection, so it sees nothing of a transaction open on the screen's own
// connection as its own work.
bool HasRow(const QString &sql, const QString &value)
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(sql, {value});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

} // namespace

// Numbers that stand in the cash receipt master are left out on purpose: a number used by a cash
// receipt is the matter of numberNotOnFile, which can name the employee. What remains are numbers
// found in the billing tables alone.
bool PaymentEntry::IsORUsedByBilling(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM (SELECT RefNum FROM Billing..tbBillDailyBill "
                                 "UNION ALL SELECT RefNum FROM Billing..tbBillOPDailyOut) b "
                                 "WHERE b.RefNum = ? AND NOT EXISTS (SELECT 1 FROM "
                                 "Billing..tbCashORMaster m WHERE m.RefNum = b.RefNum)"),
                  RefNum);
}

// The form of the ID selects the table: a numeric one is looked up among the in-patient bills,
// another among the out-patient ones.
bool PaymentEntry::HasOverDepositRefund(const QString &IDNum)
{
    const bool inPatient = Module1::IsNumeric(IDNum);
    return HasRow(inPatient ? QStringLiteral("SELECT IDNum FROM Billing..tbBillDailyBill "
                                             "WHERE IDNum = ? AND RevenueID = 'PO'")
                            : QStringLiteral("SELECT IDNum FROM Billing..tbBillOPDailyOut "
                                             "WHERE IDNum = ? AND RevenueID = 'PO'"),
                  IDNum);
}

// Looks in the PORefNum column, which SaveReceipt fills in the last receipt's header;
// IsORNumberSaved looks for the same number as a receipt of its own.
bool PaymentEntry::IsPORefNumUsed(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM Billing..tbCashORMaster WHERE PORefNum = ?"),
                  RefNum);
}

bool PaymentEntry::IsORNumberSaved(const QString &RefNum)
{
    return HasRow(QStringLiteral("SELECT RefNum FROM Billing..tbCashORMaster WHERE RefNum = ?"),
                  RefNum);
}

// Builds the call without running it, so that SaveReceipt can execute it on its own connection
// inside the transaction. The parameters go by position, and the receipt number is passed twice,
// first and last.
db::ProcedureCall PaymentEntry::SaveCardMaster(const QString &RefNum, const QString &CardName,
                                               const QString &CardDate, double Amount,
                                               const QString &EmployeeCode, const QString &IDNum,
                                               const QString &Text7, const QString &PayorName,
                                               const QString &PaymentFor, const QString &Encoder)
{
    db::ProcedureCall call(QStringLiteral("BILLING..spCash_SaveCardMaster"));
    call.Text(RefNum)
            .Text(CardName)
            .Text(db::DateText(CardDate))
            .Text(db::AmountText(Amount))
            .Text(EmployeeCode)
            .Text(IDNum)
            .Text(Text7)
            .Text(db::Ticked(PayorName))
            .Text(db::Ticked(PaymentFor))
            .Text(Encoder)
            .Text(RefNum);
    return call;
}

// Answers whether the patient has a card number, not which: a null or empty number counts as
// having none.
bool PaymentEntry::GetPatientCardNumber(const QString &HospNum)
{
    return HasRow(QStringLiteral("SELECT HospNum FROM Patient_data..tbmaster WHERE HospNum = ? "
                                 "AND CardNumber IS NOT NULL AND CardNumber <> ''"),
                  HospNum);
}

namespace {

// An ended check clears the change and the slip (where the screen keeps them until a
// receipt is saved, only a saved one's); a stopped one leaves them.
void closeCheck(PaymentEntry &s, bool saved = false)
{
    if (saved || !s.Policy().Save.ChangeKeptUntilSaved)
        s.txtChange->clear();
    if (saved || !s.Policy().Save.SlipKeptUntilSaved)
        s.CurrentSlipRef.clear();
}

// Refuses zero alone; a negative total passes this step. It returns without closeCheck, so the
// change and the slip stay for the corrected try.
bool hasCharges(PaymentEntry &s)
{
    if (!s.txtTotalAmount->text().isEmpty()
        && lineamount::LeadingNumber(s.txtTotalAmount->text()) != 0)
        return true;
    ui::MsgBox(QStringLiteral("Total Amount of Charges is Zero.\nPlease check your entry "
                              "before proceeding!"),
               ui::Critical, QStringLiteral("Message Alert!"));
    return false;
}

// The items the screen leaves to its sister screen stop the save as they stop Next.
bool hasNoProfessionalFee(PaymentEntry &s)
{
    if (!State().IsAllowMDEntryValidate)
        return true;
    const TypedLineRules &lines = s.Policy().Entry.Lines;
    // Row 0 holds the headings, so the typed lines start at row 1. The first stopping item ends
    // the check with the policy's own message.
    for (int row = 1; row < s.grdPentry->Rows(); ++row)
        if (lines.NextStopsOnItem(s.grdPentry->GetText(row, pentry::DeptCode))) {
            ui::MsgBox(lines.NextStopMessage, ui::Information);
            return false;
        }
    return true;
}

// Goes through the slip lines and handles those with code FP when the payor has an over-deposit
// refund. The number typed is kept in OverDepositRefundOR, and SaveReceipt writes it to the
// receipt's header where the screen's rules store it. With several such lines the question is put
// again, and a later number replaces the earlier one.
bool takesOverDepositRefund(PaymentEntry &s)
{
    if (!State().IsAllowPORefNum)
        return true;
    // Emptied before the payment code is tested, so a number from an earlier try cannot be stored
    // with this receipt.
    s.OverDepositRefundOR.clear();
    const QString paymentCode = s.PaymentCode();
    if (paymentCode != QLatin1String("OP") && paymentCode != QLatin1String("IN"))
        return true;
    const QString idNum = db::TrimBlanks(s.txtIDNum->text());
    const int codeCol = s.SlipCol(slip::Code);
    for (int row = 1; row < s.grdSlips->Rows(); ++row) {
        if (s.grdSlips->GetText(row, codeCol) != QLatin1String("FP")
            || !PaymentEntry::HasOverDepositRefund(idNum))
            continue;
        if (ui::MsgBox(QStringLiteral("Do you wish to add Over Deposit Refund PF to the Receipt?"),
                       ui::YesNo | ui::Question | ui::DefaultButton2)
            != ui::Answer::Yes)
            continue;
        s.OverDepositRefundOR
                = ui::InputBox(QStringLiteral("Enter Over Deposit Refund PF ORNumber:"));
        const bool saved = PaymentEntry::IsORNumberSaved(s.OverDepositRefundOR);
        // A usable number belongs to a saved receipt and has not been taken over yet. Of the two
        // failures, a saved number was used before and an unsaved one does not exist; both end the
        // save.
        if (saved && !PaymentEntry::IsPORefNumUsed(s.OverDepositRefundOR))
            continue;
        ui::MsgBox(saved ? QStringLiteral("The Over Deposit Refund PF ORNumber is already used!")
                         : QStringLiteral("The ORNumber does not exist!"),
                   ui::Information, QStringLiteral("Information!"));
        return false;
    }
    return true;
}

bool hasPayorName(PaymentEntry &s)
{
    // Locks the total for the rest of the checks, also when the name is there. cmdSave_Click puts
    // the field's former state back after a refusal, where the screen's rule asks for it.
    s.txtTotalAmount->setEnabled(false);
    if (!db::TrimBlanks(s.txtPatientName->text()).isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("Please type the payor's name."), ui::Information);
    s.txtPatientName->setEnabled(true);
    s.txtPatientName->setReadOnly(false);
    s.txtPatientName->setFocus();
    closeCheck(s);
    return false;
}

// Compares the numbers and not the texts, so 100 and 100.00 match. The two must be equal; an
// overpayment in cash belongs in the change and not in the total payment.
bool paymentMatchesCharges(PaymentEntry &s)
{
    if (Module1::NumberOrZero(s.txtTotalAmount->text())
        == Module1::NumberOrZero(s.txtTotalPayment->text()))
        return true;
    ui::MsgBox(QStringLiteral("Total Payment should not be greater or lesser than Total "
                              "Amount Of Charges"),
               ui::Information, QStringLiteral("Information"));
    return false;
}

bool hasModeOfPayment(PaymentEntry &s)
{
    // Looks for text and not for value: a field holding 0 counts as a mode of payment here. The
    // amounts themselves were compared in the step before.
    if (!db::TrimBlanks(s.txtCardAmount->text()).isEmpty()
        || !db::TrimBlanks(s.txtCheckAmount->text()).isEmpty()
        || !db::TrimBlanks(s.txtCashAmount->text()).isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("Please Input Any Of The Mode Of Payment."), ui::Information);
    closeCheck(s);
    return false;
}

// A card amount is paid by a card: the receipt and the card record need its name.
bool hasCardForCardAmount(PaymentEntry &s)
{
    // A card amount of zero or nothing passes without a name; 250 with no card chosen is refused.
    if (lineamount::Money(s.txtCardAmount->text()).IsZero()
        || !db::TrimBlanks(s.cboCard->currentText()).isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("Please choose the card of the card amount."), ui::Information);
    if (s.cboCard->isEnabled() && s.cboCard->isVisible())
        s.cboCard->setFocus();
    return false;
}

bool hasChargeSlip(PaymentEntry &s)
{
    const QString paymentCode = s.PaymentCode();
    const QStringList &exempt = s.Policy().Save.SlipNotNeededFor;
    // Two rows are the headings and one line, so the reference is demanded of a single line just
    // when the payment code has no exempt prefix. With two or more lines this step passes without
    // looking at them.
    if (s.grdSlips->Rows() != 2
        || std::any_of(exempt.begin(), exempt.end(),
                       [&](const QString &prefix) { return paymentCode.startsWith(prefix); })
        || !db::TrimBlanks(s.grdSlips->GetText(1, s.SlipCol(slip::Reference))).isEmpty())
        return true;
    ui::MsgBox(QStringLiteral("Please enter the charge slip to be paid."), ui::Information);
    if (s.txtChargeSlip->isEnabled())
        s.txtChargeSlip->setFocus();
    closeCheck(s);
    return false;
}

bool numberNotUsedByBilling(PaymentEntry &s)
{
    if (!PaymentEntry::IsORUsedByBilling(db::TrimBlanks(s.txtRefNum->text())))
        return true;
    ui::MsgBox(s.txtRefNum->text()
                       + QStringLiteral(" was already used by Billing Department. Please "
                                        "check your OR Number before proceeding."),
               ui::Critical, QStringLiteral("Warning!"));
    return false;
}

// Refuses a used number outright; OffersNextNumberWhenUsed asks the same question but lets the
// cashier go on with the next one.
bool numberNotOnFile(PaymentEntry &s)
{
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(db::TrimBlanks(s.txtRefNum->text()));
    if (!receipt.ReceiptFound())
        return true;
    ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used by ")
                       + Module1::GetEmployeeName(receipt.UserID()),
               ui::Critical, QStringLiteral("Important!"));
    closeCheck(s);
    return false;
}

// Cannot refuse the save: it returns true after the dialog as well. It borrows the change dialog
// and replaces both of its texts with the printer prompt and the chosen series.
bool askPrinterForSeries(PaymentEntry &s)
{
    if (!State().IsSepORVAT)
        return true;
    frmChange prompt(&s);
    prompt.Label1->setText(QStringLiteral("Please set your printer to >>>"));
    prompt.lblChange->setText(s.optMirvane->isChecked()          ? QStringLiteral("MIRVANE")
                                      : s.optVat->isChecked()    ? QStringLiteral("VAT")
                                      : s.optNonVat->isChecked() ? QStringLiteral("Non-VAT")
                                                                 : QString());
    ui::ShowModal(&prompt);
    return true;
}

} // namespace

// A step for policies that let the cashier move on to another number. After Yes it passes without
// looking the new number up; SaveReceipt checks it again inside its transaction.
bool OffersNextNumberWhenUsed(PaymentEntry &s)
{
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(db::TrimBlanks(s.txtRefNum->text()));
    if (!receipt.ReceiptFound())
        return true;
    if (ui::MsgBox(receipt.RefNum() + QStringLiteral(" was already used by ")
                           + Module1::GetEmployeeName(receipt.UserID())
                           + QStringLiteral("\nDo you want to proceed to the next OR?"),
                   ui::YesNo | ui::Question)
        != ui::Answer::Yes)
        return false;
    s.ShowNextReceiptNumber();
    return true;
}

// The order is part of the behaviour, as cmdSave_Click stops at the first refusal. Checks on the
// screen's own fields come mostly before the receipt number look-ups, the total is locked from
// HasPayorName on, and the printer prompt is last so that it appears when nothing else can refuse.
QList<SaveStep> CashSaveSteps()
{
    return {{QStringLiteral("HasCharges"), hasCharges},
            {QStringLiteral("HasNoProfessionalFee"), hasNoProfessionalFee},
            {QStringLiteral("TakesOverDepositRefund"), takesOverDepositRefund},
            {QStringLiteral("HasPayorName"), hasPayorName},
            {QStringLiteral("PaymentMatchesCharges"), paymentMatchesCharges},
            {QStringLiteral("HasModeOfPayment"), hasModeOfPayment},
            {QStringLiteral("HasCardForCardAmount"), hasCardForCardAmount},
            {QStringLiteral("HasChargeSlip"), hasChargeSlip},
            {QStringLiteral("NumberNotUsedByBilling"), numberNotUsedByBilling},
            {QStringLiteral("NumberNotOnFile"), numberNotOnFile},
            {QStringLiteral("AskPrinterForSeries"), askPrinterForSeries}};
}

// Turns the result of a save into what the cashier sees. 0 means saved, -1 and -2 mean failed and
// are told here with the reason. Result 1, a stop on purpose, gets no message here, because
// SaveReceipt has shown the one it had.
void ReportCashSaveResult(PaymentEntry &s, const ReceiptSaveResult &saved, const QString &RefNum)
{
    if (saved.Result == 0) {
        // On a saved receipt a reason can only come from the printing. A split payment names its
        // receipts together, such as "101, 102"; without a list the number passed by the caller is
        // used.
        if (!saved.Reason.isEmpty())
            ui::MsgBox(QStringLiteral("Receipt ")
                               + (saved.Numbers.isEmpty() ? RefNum
                                                          : saved.Numbers.join(QStringLiteral(", ")))
                               + (saved.PrintWaits
                                          ? QStringLiteral(" was saved. ")
                                          : QStringLiteral(" was saved but could not be printed: "))
                               + saved.Reason,
                       ui::Exclamation);
        s.IgnorePaymentCodeClick = true;
        // The dialog opens before ResetEntry, while the entry's amounts are still on the screen.
        if (s.Policy().Save.ShowsChangeAfterSave) {
            frmChange change(&s);
            ui::ShowModal(&change);
        }
        // The entry is emptied after a success alone; a failed save leaves it for the next try.
        // The flag raised above covers the payment code that ResetEntry moves.
        s.ResetEntry();
        s.ShowNextReceiptNumber();
        s.cboPaymentCode->setEnabled(true);
        s.cboPaymentCode->setFocus();
        s.txtGrossAmount->setEnabled(true);
        s.txtTotalHospbill->clear();
        s.IgnorePaymentCodeClick = false;
        s.LastDiscountType.clear();
    } else if (saved.Result == -2 || saved.Result == -1) {
        // Every failure is told, with the reason the save gives.
        QString text = QStringLiteral("Saving of data is not successful. Please save the data "
                                      "again.");
        if (!saved.Reason.isEmpty())
            text += QLatin1Char('\n') + saved.Reason;
        ui::MsgBox(text, ui::Exclamation);
    }
    // Comes after the result was told and treats just a result of 0 as saved; for the others the
    // screen's two keeping rules decide.
    closeCheck(s, saved.Result == 0);
}

void PaymentEntry::cmdSave_Click()
{
    // The checks lock the total; a screen whose total stays correctable gets it back.
    const bool totalEnabled = txtTotalAmount->isEnabled();
    // Shared by the refusal, the failed check and the failed save, so that these ways out leave
    // the total as they found it where the rule says so.
    auto giveTotalBack = [&] {
        if (m_policy.Save.RestoresTotalOnRefusal)
            txtTotalAmount->setEnabled(totalEnabled);
    };
    try {
        // The steps have told the cashier why they refuse, so the loop ends without a message. A
        // later step sees what an earlier one changed on the screen.
        for (const SaveStep &step : m_policy.Save.Steps)
            if (!step.Passes(*this)) {
                giveTotalBack();
                return;
            }
    } catch (const std::exception &e) {
        // A look-up of the checks that fails (the server out of reach) fails the save
        // before anything is written; the entry stays for the next try.
        giveTotalBack();
        m_policy.Save.Report(*this,
                             {-1, QStringLiteral("The entry could not be checked: ") + ReasonOf(e)},
                             db::TrimBlanks(txtRefNum->text()));
        return;
    }
    // Read after the checks, because a step such as OffersNextNumberWhenUsed can put another
    // number in the field.
    const QString refNum = db::TrimBlanks(txtRefNum->text());
    // A set override takes the place of the whole save; its result is reported in the same way.
    const ReceiptSaveResult saved = SaveReceiptOverride ? SaveReceiptOverride() : SaveReceipt();
    if (saved.Result != 0)
        giveTotalBack();
    m_policy.Save.Report(*this, saved, refNum);
}

namespace {

// A save stopped on purpose: its result, its reason and the message the cashier is shown
// once the transaction is rolled back (none when Message is empty).
struct SaveStop
{
    SaveStop(int result, QString reason, QString message = QString(), int style = ui::Critical,
             QString title = QString())
        : Result(result)
        , Reason(std::move(reason))
        , Message(std::move(message))
        , Style(style)
        , Title(std::move(title))
    {
    }
    // Goes out as the result of SaveReceipt. Stops with 1 bring their own Message or need none, as
    // after a cancelled dialog; stops with -1 leave Message empty because ReportCashSaveResult
    // shows the reason, so the cashier gets one box and not two.
    int Result;
    QString Reason;
    QString Message;
    int Style;
    QString Title;
    bool FreshNumber = false; // the number was taken meanwhile: show the next free one
};

// The amount in a field: empty counts as 0, anything but a number stops the save.
double AmountField(const QLineEdit *field, const char *what)
{
    // The name passed in goes into the reason: 12x in the check field gives: The check amount
    // "12x" is not a number.
    const QString text = db::TrimBlanks(field->text());
    if (text.isEmpty())
        return 0;
    if (!Module1::IsNumeric(text))
        throw SaveStop {-1,
                        QStringLiteral("The %1 \"%2\" is not a number.")
                                .arg(QLatin1String(what), field->text())};
    return Module1::NumberOrZero(text);
}

QString ReasonOf(const std::exception &e)
{
    // A database error gives its own description, which CommandGuard's general text is not needed
    // for.
    if (const auto *db = dynamic_cast<const db::DbError *>(&e))
        return db->Description();
    return CommandGuard::ErrorText(e);
}

QString DateOf(const QDateEdit *picker)
{
    return db::DateText(picker->date());
}

// Compares whole texts: "DE" matches the code DE but not a longer text beginning with it.
bool IsOneOf(const QString &text, std::initializer_list<const char *> values)
{
    for (const char *v : values)
        if (text == QLatin1String(v))
            return true;
    return false;
}

// Holds the answers of the debit card dialog until the transaction writes them. RefNum stays
// empty, since the receipt's number is settled inside the transaction and is passed to the insert
// directly.
struct DebitMovement
{
    QString RevenueID, CardNum, RefNum;
    double Amount = 0;
};

// A cut-off date that cannot be read becomes an invalid variant, which goes to the database as
// null instead of a wrong date.
QVariant CutOffDateValue()
{
    const auto date = db::ParseDateText(State().CutOffDate);
    return date ? QVariant(*date) : QVariant();
}

// The hospital number a receipt prints: the payor's, as the reprint finds it for the
// receipt's ID number; a walk-in's, the number the cashier found the payor by. An ID that
// is no patient's (a company, "CASH") prints none.
QString PrintedHospitalNumber(PaymentEntry &screen)
{
    const QString id = db::TrimBlanks(screen.txtIDNum->text());
    if (!id.isEmpty() && id != QLatin1String("CASH")) {
        db::Recordset rs
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("Billing..spCash_GetOtherInfo"))
                                           .Text(id))
                          .First();
        if (!rs.Eof())
            return rs.Text(QStringLiteral("Hospnum"));
    }
    // Reached for CASH, for an empty ID and for an ID without a record. A CA payment then prints
    // the account field, where LoadPatientInfo has put the hospital number.
    if (screen.PaymentCode() == QLatin1String("CA"))
        return db::TrimBlanks(screen.txtAccountNum->text());
    return QString();
}

// What every printout of a saved receipt takes alike: the buffer, cleared and written on
// the common connection now that the save's lock is gone, kept for the reprint, and the
// header's properties that the screen gives as they are. K7WE's buffer names the item of
// the receipt's last line where the printout names its line.
void StartPrintout(PaymentEntry &screen, const SavedReceipt &r,
                   const std::function<QString()> &hospitalNumber, bool namesLastLine = true)
{
    const RuntimeState &st = State();
    clsReceiptPrinting &job = *r.Job;
    // Both this item ID and the one below belong to the receipt's last written line; where both
    // rules apply, the one below wins because it is set later.
    if (namesLastLine && st.ClientName == QLatin1String("K7WE"))
        job.SetItemID(screen.LineText(r.LastRow, slip::ItemID));
    if (r.Chunk && screen.Policy().Save.SplitReceiptPrintsLastItemID) {
        const bool loyalty = st.IsLoyaltyCard
                && screen.LineText(r.LastRow, slip::Reference) == QLatin1String("DL")
                && screen.LineText(r.LastRow, slip::Code) == QLatin1String("DL");
        job.SetItemID(loyalty ? screen.LoyaltyCardNo : screen.LineText(r.LastRow, slip::ItemID));
    }
    // The user's rows cleared, the rows written and kept for the reprint, in one commit.
    job.SetReceiptNum(r.RefNum);
    // The rows the line writers collected in the job reach the database here, after the commit. A
    // failure at this point is a failed printout and no longer touches the saved receipt.
    job.WriteBuffer(st.DbConnection, r.RefNum);
    // A company payment stands for several patients, so no single room is printed for it.
    job.SetRoomID(screen.PaymentCode() == QLatin1String("CO") ? QString() : screen.PatientRoomID);
    // The function is called here and not by the caller, so its look-up comes after the buffer was
    // written.
    job.SetHospnum(hospitalNumber());
    job.SetAddress(screen.PatientAddress);
    job.SetCompany(screen.txtAccountName->text());
    job.SetDcrDate(screen.PatientDcrDate);
    job.SetPayMode(QStringLiteral("CASH"));
    // Text in the field is enough for the mark, so 0 is marked too; the share of a closed split
    // receipt is judged by its value.
    auto mark = [](const QLineEdit *field) {
        return field->text().isEmpty() ? QString() : QStringLiteral("*");
    };
    // A receipt closed by a split marks only the modes its share holds.
    auto share = [](double amount) { return amount != 0 ? QStringLiteral("*") : QString(); };
    job.SetCashMode(r.Chunk ? share(r.Cash) : mark(screen.txtCashAmount));
    job.SetCheckMode(r.Chunk ? share(r.Check) : mark(screen.txtCheckAmount));
    job.SetCreditCardMode(r.Chunk ? share(r.Card) : mark(screen.txtCardAmount));
    job.SetCheckNo(screen.txtCheckNum->text());
    job.SetCheckDate(QString());
    job.SetBank(screen.txtDraweeBank->text());
    job.SetTotalAmount(r.Total.ToDouble());
    job.SetCard(screen.cboCard->currentText());
    job.SetApprovalNumber(screen.txtApproval->text());
    job.SetUserID(shell::SignedInEmployeeCode());
    job.SetPrinterName(st.PrinterName);
}

void FinishPrintout(PaymentEntry &screen, clsReceiptPrinting &job)
{
    // A set override receives the finished job in place of the printer.
    if (screen.PrintReceiptOverride)
        screen.PrintReceiptOverride(job);
    else
        job.PrintReceipt();
}

// A patient's payment (deposit, bills) prints "of" the payor's name.
bool IsPatientsPayment(const QString &code)
{
    return code.startsWith(QLatin1Char('P')) || code.startsWith(QLatin1Char('D'))
            || code.startsWith(QLatin1Char('O')) || code.startsWith(QLatin1Char('I'));
}

// The payor, the receipt's share of each mode, the payment-of text, the direct print, the
// slip and the particulars, as a cash printout has them.
void SetPaidProperties(PaymentEntry &screen, const SavedReceipt &r)
{
    const RuntimeState &st = State();
    clsReceiptPrinting &job = *r.Job;
    job.SetPayor(r.Payor);
    job.SetCashAmount(r.Cash);
    job.SetCheckAmount(r.Check);
    job.SetCardAmount(r.Card);
    job.SetCashTendered(r.Tendered);
    // Read back from the job, so the two setters above must run first. Tendered 500 with cash of
    // 420 prints a change of 80.
    job.SetChangeAmount(job.CashTendered() - job.CashAmount());
    QString paymentOf = r.PaymentOf;
    if (IsPatientsPayment(screen.PaymentCode()))
        paymentOf += QStringLiteral(" of ") + screen.txtPatientName->text();
    // The cut comes after the payor's name was added, so with a very long text it is the name that
    // is shortened or lost.
    job.SetPaymentOf(paymentOf.left(255));
    // Every receipt but the last of a split prints at once.
    job.SetDirectPrint(r.Chunk || st.DirectPrint);
    job.SetAssessNum(screen.CurrentSlipRef);
    job.SetParticulars(r.Particulars);
}

} // namespace

// The common start has to come first: it writes the buffer and sets the header before the
// properties of this layout are added. The number look-up is passed along as a function.
void PrintCashReceipt(PaymentEntry &screen, const SavedReceipt &r)
{
    const RuntimeState &st = State();
    clsReceiptPrinting &job = *r.Job;
    StartPrintout(screen, r, [&screen] { return PrintedHospitalNumber(screen); });
    SetPaidProperties(screen, r);
    const QString employee = shell::SignedInEmployeeCode();
    // One client prints the cashier's initials, the others the full name, or nothing when there is
    // no current user.
    job.SetCashier(st.ClientName == QLatin1String("IPU")
                           ? Module1::GetEmployeeInitials(employee)
                           : (st.CurrentUser ? st.CurrentUser->EmployeeName() : QString()));
    job.SetCheckerID(Module1::GetEmployeeInitials(db::TrimBlanks(r.CheckerID)));
    job.SetAssessUserID(
            Module1::GetEmployeeInitials(db::TrimBlanks(screen.CurrentSlipAssessUserID)));
    job.SetDiscountCode(screen.LineText(r.LastRow, slip::DiscCode));
    job.SetRevenueID(screen.LineText(r.LastRow, slip::SourceID));
    // The property has two uses. A receipt closed by a split, and this one client, give the code
    // of the last line; otherwise it names the series, with NV when neither of the two buttons is
    // chosen.
    if (r.Chunk || st.ClientName == QLatin1String("IPU"))
        job.SetPaymentType(screen.LineText(r.LastRow, slip::Code));
    else
        job.SetPaymentType(screen.optMirvane->isChecked()       ? QStringLiteral("MIRVANE")
                                   : screen.optVat->isChecked() ? QStringLiteral("V")
                                                                : QStringLiteral("NV"));
    FinishPrintout(screen, job);
}

void PrintBookletReceipt(PaymentEntry &screen, const SavedReceipt &r)
{
    const RuntimeState &st = State();
    clsReceiptPrinting &job = *r.Job;
    // The last argument switches off the item of the last line, which this layout does not name.
    StartPrintout(
            screen, r, [&screen] { return PrintedHospitalNumber(screen); }, false);
    SetPaidProperties(screen, r);
    job.SetCashier(st.CurrentUser ? st.CurrentUser->EmployeeName() : QString());
    if (st.ClientName == QLatin1String("ZOB"))
        job.SetORType(QStringLiteral("MANUAL"));
    FinishPrintout(screen, job);
}

void PrintReceiptLessFees(PaymentEntry &screen, const SavedReceipt &r)
{
    const RuntimeState &st = State();
    clsReceiptPrinting &job = *r.Job;
    // Takes the hospital number LoadOtherInfo left on the screen, so no query is made for it here.
    StartPrintout(screen, r, [&screen] { return screen.PatientHospNum; });
    const bool patients = IsPatientsPayment(screen.PaymentCode());
    const QString company = screen.txtAccountName->text();
    // The company's name goes before the payor's when there is one, and a patient's payment adds
    // the admission number.
    job.SetPayor((company.isEmpty() ? r.Payor : company)
                 + (patients ? QStringLiteral("    Adm. #: ") + screen.txtIDNum->text()
                             : QString()));
    // A filled mode leaves out the whole fee net.
    auto lessFees = [&r](const QLineEdit *field, double value) {
        const bool filled
                = !field->text().isEmpty() && Module1::NumberOrZero(field->text()) != 0;
        return filled ? value - r.FeeNet : value;
    };
    job.SetCashAmount(lessFees(screen.txtCashAmount, r.Cash));
    job.SetCheckAmount(lessFees(screen.txtCheckAmount, r.Check));
    job.SetCardAmount(lessFees(screen.txtCardAmount, r.Card));
    job.SetCashTendered(r.Tendered);
    // Taken from the unreduced cash: with 1000 tendered, 1000 cash and fees of 300, the cash
    // prints as 700 but the change is still 0. The reduced figure would show the fees as change.
    job.SetChangeAmount(r.Tendered - r.Cash);
    job.SetCashier(st.CurrentUser ? st.CurrentUser->EmployeeName() : QString());
    job.SetPaymentOf(r.PaymentOf
                     + (patients ? QStringLiteral(" of ") + screen.txtPatientName->text()
                                 : QString()));
    if (st.ClientName == QLatin1String("ZENT"))
        job.SetORType(QStringLiteral("TR"));
    // Shown in the viewer, from which the cashier prints it.
    job.SetDirectPrint(false);
    FinishPrintout(screen, job);
}

// Collects one text over the slip lines. MD and HB lines and lines without a reference give their
// description, the others their reference, joined by semicolons: A1 and A2 become "A1; A2". A
// company payment reads HOSPITAL BILLS however many lines it has.
QString CashPaymentOf(const PaymentEntry &screen)
{
    const QString paymentCode = screen.PaymentCode();
    QString text;
    // The first entry goes in without a separator, so the text does not begin with a semicolon.
    auto append = [&text](const QString &x) {
        text = text.isEmpty() ? x : text + QStringLiteral("; ") + x;
    };
    for (int row = 1; row < screen.grdSlips->Rows(); ++row) {
        const QString ref = screen.LineText(row, slip::Reference);
        const QString description = screen.LineText(row, slip::Description);
        if (paymentCode == QLatin1String("CO"))
            text = QStringLiteral("HOSPITAL BILLS");
        else if (ref.left(2) == QLatin1String("MD") || ref == QLatin1String("HB"))
            append(description);
        else if (ref.isEmpty()) {
            if (!description.isEmpty())
                append(description);
        } else if (text.isEmpty())
            text = ref;
        else if (paymentCode == QLatin1String("LU") && State().IsAllowLumpsumSeparate)
            text = ref;
        else
            append(ref);
    }
    return text;
}

// The same choice between reference and description as in CashPaymentOf, but without its special
// cases for company and lump-sum codes.
QString JoinedPaymentOf(const PaymentEntry &screen)
{
    QStringList parts;
    for (int row = 1; row < screen.grdSlips->Rows(); ++row) {
        const QString ref = screen.LineText(row, slip::Reference);
        const QString description = screen.LineText(row, slip::Description);
        if (ref.startsWith(QLatin1String("MD")) || ref == QLatin1String("HB"))
            parts << description;
        else if (!ref.isEmpty())
            parts << ref;
        else if (!description.isEmpty())
            parts << description;
    }
    return parts.join(QStringLiteral("; "));
}

QString BillsOrJoinedPaymentOf(const PaymentEntry &screen)
{
    return screen.PaymentCode() == QLatin1String("CO") ? QStringLiteral("HOSPITAL BILLS")
                                                       : JoinedPaymentOf(screen);
}

// Gives two texts: Particulars, passed by reference, is the receipt's own and goes into its
// header, while the return value goes into the line's record. For a company payment they differ:
// after A1 and A2 the receipt holds "A1;A2;" and the second line just its description, or "A2;"
// when it has none.
QString CashLineParticulars(PaymentEntry &screen, int Row, QString &Particulars)
{
    const bool company = screen.PaymentCode() == QLatin1String("CO");
    const QString package = db::TrimBlanks(screen.LineText(Row, slip::PackageCode));
    // A package line replaces what was collected so far, for a company payment as well.
    if (!package.isEmpty())
        Particulars = screen.GetPackageDescription(package);
    else if (company)
        Particulars += screen.LineText(Row, slip::Reference) + QLatin1Char(';');
    else
        Particulars = screen.LineText(Row, slip::Description);
    // A company line's own record names its own patient: the receipt's particulars collect
    // the references of all its lines.
    if (!company)
        return Particulars;
    const QString description = screen.LineText(Row, slip::Description);
    return description.isEmpty() ? screen.LineText(Row, slip::Reference) + QLatin1Char(';')
                                 : description;
}

// Here the line's record gets the running text itself: the third line of a company payment records
// "A1;A2;A3;". SaveReceipt passes the open receipt's own particulars, so after a split the
// collection starts empty again.
QString AccumulatedCompanyParticulars(PaymentEntry &screen, int Row, QString &Particulars)
{
    if (screen.PaymentCode() == QLatin1String("CO"))
        Particulars += screen.LineText(Row, slip::Reference) + QLatin1Char(';');
    else
        Particulars = screen.LineText(Row, slip::Description);
    return Particulars;
}

// The receipt dialog may return a back date on a screen that does not record it; this keeps it out
// of the header.
QString PaymentEntry::RecordedBackDate() const
{
    return m_policy.Save.RecordsBackDate ? BackDateTime : QString();
}

// Works in three stages: checks and dialogs with no transaction open, then the writing of lines
// and headers in one transaction, and the printing after the commit. It returns 0 when saved, 1
// when stopped on purpose, -1 when it failed before writing and -2 when it failed during it.
// Standard exceptions end here as a result with a reason.
ReceiptSaveResult PaymentEntry::SaveReceipt()
{
    const SaveRules &rules = m_policy.Save;
    const bool loyalty = HoldsLoyalty();
    RuntimeState &st = State();
    const QString paymentCode = PaymentCode();
    const QString employee = shell::SignedInEmployeeCode();
    const ReceiptSeries series = CurrentSeries();
    const NumberSource &source = m_policy.Number;
    // Such a number does not exist until the transaction draws it, so the dialogs cannot show it
    // and there is no series to advance.
    const bool drawn = source.From == ReceiptNumbering::DrawnInSave;
    // What a rollback puts back, so a retry repeats the same save under the same number.
    const SeriesSnapshot seriesBefore = SnapshotSeries();
    const bool walkInBefore = IsWalkInItems;
    const QString loyaltyCardBefore = LoyaltyCardNo;
    // Borrowed: EntryConnection keeps the ownership. It may be null, which is tested inside the
    // try block and again in the rollback.
    db::Connection *conn = EntryConnection.get();
    // True from the start of the transaction to the end of its commit; the last handler tells -2
    // from -1 by it.
    bool writing = false;
    std::optional<ui::Hourglass> hourglass;
    QList<SavedReceipt> receipts;
    // Where the screen checks every command, a warning fails the save as an error does.
    auto checkErrors = [&] {
        if (rules.ChecksEveryCommand)
            conn->RaiseFirstError();
    };
    QString payor, paymentOfText;

    auto amountOf
            = [this](int row, int column) { return lineamount::Money(LineText(row, column)); };
    // A line of amount 0 gets no record and adds nothing to a total; a negative amount is written.
    auto isWritten = [&](int row) { return !amountOf(row, slip::Amount).IsZero(); };

    auto rollBack = [&] {
        // The tests cover the stops before the transaction, when there is nothing to undo or no
        // connection at all. A rollback that fails is passed over, so that the first reason is the
        // one reported.
        if (conn && conn->InTransaction()) {
            try {
                conn->RollbackTrans();
            } catch (const db::DbError &) {
            }
        }
        // A connection the server dropped opens again by itself at the next save's first
        // command, however long the server stays away.
        RestoreSeries(seriesBefore);
        IsWalkInItems = walkInBefore;
        LoyaltyCardNo = loyaltyCardBefore;
        // The open receipt's job is dropped with its lines, so the next try collects them afresh.
        ReceiptJob.reset();
        hourglass.reset();
    };

    // The receipt's number is free on the save's own connection, inside its transaction.
    auto recheckNumber = [&](const QString &refNum) {
        // The check before the dialogs may be old by now: another cashier can have saved this
        // number while they were open. The query runs on the saving connection and so also sees
        // what this transaction wrote.
        db::Recordset rs = conn->OpenRecordset(
                QStringLiteral("SELECT RefNum, UserID FROM Billing..tbCashORMaster "
                               "WHERE RefNum = ?"),
                {db::TrimBlanks(refNum)});
        if (rs.Eof())
            return;
        SaveStop stop(1, refNum + QStringLiteral(" was already saved."),
                      rs.Text(QStringLiteral("RefNum")) + QStringLiteral(" was already used by ")
                              + Module1::GetEmployeeName(rs.Text(QStringLiteral("UserID"))),
                      ui::Critical, QStringLiteral("Important!"));
        // Makes the stop show the next free number after the rollback, where the screen's rules
        // take one.
        stop.FreshNumber = true;
        throw stop;
    };

    // A receipt's number: the shown one first, then the series' next; or drawn each time.
    auto takeNumber = [&](bool first) {
        // A drawn number is new at each call, so whether it is the first one makes no difference.
        if (drawn)
            return source.Draw(*this, *conn);
        return first ? txtRefNum->text() : source.Next(*this);
    };
    // A written receipt uses its number up: the terminal series goes on by one.
    auto useUpNumber = [&] {
        if (!drawn) {
            AdvanceSeries(series, *conn);
            checkErrors();
        }
    };

    auto newReceipt = [&](const QString &refNum) {
        SavedReceipt r;
        r.RefNum = refNum;
        // The job is shared: ReceiptJob points at the one of the open receipt, and the list keeps
        // it alive for printing after the next receipt has taken that place.
        r.Job = std::make_shared<clsReceiptPrinting>();
        r.Job->SetUserID(employee);
        r.Job->SetPaymentCode(paymentCode);
        ReceiptJob = r.Job;
        // Appending can move the list's elements, so references taken with last() before this call
        // are no longer good after it.
        receipts.append(r);
    };

    double totalDue = 0, checkAmountDue = 0, tendered = 0, cashAmount = 0, cardAmount = 0;
    // What the receipts closed so far took of each mode.
    double cashTaken = 0, checkTaken = 0, cardTaken = 0;
    auto takeShares = [&](SavedReceipt &r) {
        // The receipt that ends the payment takes what the closed ones left. With 900 due and 1000
        // tendered in cash, a first receipt of 600 takes 600 with no change; this one takes 300 of
        // cash, 400 tendered and the change of 100.
        if (!r.Chunk) {
            r.Cash = cashAmount - cashTaken;
            r.Check = checkAmountDue - checkTaken;
            r.Card = cardAmount - cardTaken;
            r.Tendered = tendered - cashTaken;
            r.Change = tendered - totalDue;
            return;
        }
        // A closed receipt fills its total from cash, then check, then card. With cash 500, check
        // 300 and card 200, a receipt of 600 takes 500 cash and 100 check; the last one gets the
        // other 200 of the check and the card's 200. A negative total counts as 0, which keeps the
        // upper bound of the clamp valid.
        double left = std::max(r.Total.ToDouble(), 0.0);
        auto take = [&left](double pool, double &taken) {
            // Bounded by what the mode still has and by what the receipt still needs; a mode that
            // is used up gives 0.
            const double part = std::clamp(pool - taken, 0.0, left);
            taken += part;
            left -= part;
            return part;
        };
        r.Cash = take(cashAmount, cashTaken);
        r.Check = take(checkAmountDue, checkTaken);
        r.Card = take(cardAmount, cardTaken);
        r.Tendered = r.Cash;
        r.Change = 0;
    };
    auto writeHeader = [&](SavedReceipt &r) {
        // The shares come first because the header stores them. The header itself is written after
        // the receipt's lines, when its total, particulars and last row are complete.
        takeShares(r);
        // The ID's form marks the payor as in-patient or out-patient. The payment is marked by the
        // first letter of its code, except that a company payment is marked V. A receipt without a
        // written line has no last row and passes an empty code.
        conn->Execute(Module1::BuildSaveORMasterSql(
                r.RefNum, db::DateText(st.CutOffDate), r.Total.ToDouble(), r.Cash,
                txtCheckNum->text(), txtDraweeBank->text(), r.Check, QString(), 0, employee,
                txtIDNum->text(), QString(), payor,
                Module1::IsNumeric(txtIDNum->text()) ? QStringLiteral("I") : QStringLiteral("O"),
                paymentCode == QLatin1String("CO") ? QStringLiteral("V") : paymentCode.left(1),
                paymentOfText,
                rules.HeaderParticularsFromField ? txtParticulars->text() : r.Particulars,
                r.LastRow > 0 ? LineText(r.LastRow, slip::Code) : QString(), DateOf(dtpCheckDate),
                cboCard->currentText(), txtApproval->text(), DateOf(dtpCardDate), r.Card,
                r.Tendered, r.Change,
                rules.HeaderNamesBank ? cboBank->currentText().left(2) : QString(),
                qint16(rules.HeaderMarksManual ? 1 : 0),
                st.ReceiptTIN, st.ReceiptBusiness, st.ReceiptPWDID, RecordedBackDate()));
        checkErrors();
    };
    // A company payment closes a receipt at every tenth line while referenced lines are
    // left, its tax rows or not (a receipt they do not fit prints on over a next form); a
    // receipt without a written line is never closed.
    auto closeCompanyReceipt = [&](int row) {
        // This reference is good until newReceipt at the end, which must stay the last step here.
        SavedReceipt &r = receipts.last();
        ++CompanyLineCount;
        // Looks for a later line that will really be written. If there is none the receipt stays
        // open, as splitting would leave an empty one behind it.
        int nextRow = row + 1;
        while (nextRow < grdSlips->Rows() && !isWritten(nextRow))
            ++nextRow;
        // With ten lines to a receipt and 23 referenced lines that are written, receipts close at
        // rows 10 and 20 and the last holds three. With exactly ten, no split happens. Past the
        // last referenced line the count can grow beyond the limit and the receipt stays open.
        const bool full
                = CompanyLineCount == m_policy.Save.LinesPerReceipt && row < ReferencedLineCount;
        if (nextRow >= grdSlips->Rows() || !full)
            return;
        // Rows of amount 0 alone: the count starts again and the receipt stays open.
        if (r.LastRow == 0) {
            CompanyLineCount = 0;
            return;
        }
        CompanyLineCount = 0;
        // The order is fixed: the number is used up before the next one is taken, or the series
        // would offer the same number again. The header goes in with Chunk set, since takeShares
        // reads it.
        useUpNumber();
        r.Chunk = true;
        writeHeader(r);
        const QString next = takeNumber(false);
        recheckNumber(next);
        newReceipt(next);
    };

    // The dialogs before the transaction show the number the save is to use; a number drawn
    // in the save does not exist yet.
    const QString numberBeforeTheSave = drawn ? QStringLiteral("NEW") : txtRefNum->text();
    // What the number source leaves to tell once the transaction has ended.
    auto tellAfterTransaction = [this] {
        // The list is emptied before the notices run, so none is told twice and a notice that adds
        // another does not disturb the loop.
        const auto notices = std::exchange(NoticesAfterTransaction, {});
        for (const auto &notice : notices)
            notice();
    };
    // Leftovers of an earlier save must not be told with this one.
    NoticesAfterTransaction.clear();
    // The rollback comes before the messages, so no transaction and its locks wait for the cashier
    // to close a box. The fresh number is shown after the series was put back.
    auto stopped = [&](const SaveStop &stop) -> ReceiptSaveResult {
        rollBack();
        tellAfterTransaction();
        if (!stop.Message.isEmpty())
            ui::MsgBox(stop.Message, stop.Style, stop.Title);
        if (stop.FreshNumber && rules.TakesFreshNumberWhenTaken)
            ShowNextReceiptNumber();
        return {stop.Result, stop.Reason};
    };

    try {
        if (!conn || !conn->IsOpen())
            throw SaveStop(-1, QStringLiteral("The screen has no connection to save on."));
        // The store is reached before the cashier is asked anything: a server or files out of
        // reach fail the save here, with the reason (a dropped connection opens again here).
        conn->OpenRecordset(QStringLiteral("SELECT RefNum FROM Billing..tbCashORMaster WHERE 1 = 0"))
                .Close();
        // Without a way to draw a number the save stops here, before the dialogs, instead of
        // failing inside the transaction.
        if (drawn && !source.Draw)
            throw SaveStop(1, QStringLiteral("The receipt number cannot be drawn yet."),
                           QStringLiteral("Receipts of this screen cannot be saved yet."),
                           ui::Information);
        if (loyalty && !LoyaltySteps.Complete()) {
            throw SaveStop(
                    1, QStringLiteral("Loyalty-card receipts cannot be saved yet."),
                    QStringLiteral("Receipts of a loyalty-card hospital cannot be saved yet."),
                    ui::Information);
        }
        // Step 2: the amounts.
        totalDue = AmountField(txtTotalAmount, "total amount");
        // AmountField throws for text that is not a number, so a mistyped amount ends the save
        // with nothing written; an empty field counts as 0.
        checkAmountDue = AmountField(txtCheckAmount, "check amount");
        tendered = AmountField(txtCashTendered, "cash tendered");
        cashAmount = AmountField(txtCashAmount, "cash amount");
        cardAmount = AmountField(txtCardAmount, "card amount");
        // This and the count below are figures of one save and start again at each try.
        HasSeniorLine = false;
        ReferencedLineCount = 0;

        // Step 3: no item without its revenue.
        if (rules.StopsOnItemWithoutRevenue && paymentCode == QLatin1String("CA")
            && grdPentry->Rows() > 1
            && !grdPentry->GetText(1, pentry::ItemCode).isEmpty()) {
            for (int row = 1; row < grdPentry->Rows(); ++row) {
                // An empty item code marks an unused row and is passed over; a row with an item
                // must have its revenue.
                if (!grdPentry->GetText(row, pentry::ItemCode).isEmpty()
                    && grdPentry->GetText(row, pentry::DeptCode).isEmpty()) {
                    throw SaveStop(1, QStringLiteral("An item has no revenue."),
                                   QStringLiteral("You Cannot Save With Blank Revenue.\nPlease "
                                                  "Verify Your Entry Before Proceeding!"),
                                   ui::Critical, QStringLiteral("Message Alert!"));
                }
            }
        }
        // Every written line has its writer, before the cashier answers any dialog.
        {
            // A copy, because DispatchLine may change the flag it is given. This rehearsal goes
            // through the lines as the writing loop will and leaves the screen's own flag alone.
            bool walkIn = IsWalkInItems;
            for (int row = 1; row < grdSlips->Rows(); ++row) {
                if (!isWritten(row))
                    continue;
                const PaymentLineKind kind = DispatchLine(row, walkIn);
                if (rules.StopsOnDepositWithoutCode && kind == PaymentLineKind::Deposit
                    && db::TrimBlanks(txtTransCode->text()).isEmpty()) {
                    throw SaveStop(1, QStringLiteral("The transaction code is missing."),
                                   QStringLiteral("Revenue Transaction Code is missing in the "
                                                  "current process. Please "
                                                  "Hit the Reset Button to Start Over."),
                                   ui::Critical, QStringLiteral("IMPORTANT!"));
                }
                // Found here, a missing writer costs nothing; in the writing loop it would turn up
                // with earlier lines already in the transaction.
                if (!LineWriterFor(kind)) {
                    throw SaveStop(1, QStringLiteral("A payment line has no writer."),
                                   QStringLiteral("This kind of payment line cannot be saved yet."),
                                   ui::Information);
                }
            }
        }

        // Step 4: the first pass.
        paymentOfText = rules.PaymentOf(*this);
        for (int row = 1; row < grdSlips->Rows(); ++row) {
            // The split compares its row with this count, so it must be complete before the first
            // line is written.
            if (!db::TrimBlanks(LineText(row, slip::Reference)).isEmpty())
                ++ReferencedLineCount;
            if (loyalty)
                LoyaltySteps.RowFigures(row);
        }
        payor = txtPatientName->text();

        // Step 6: the receipt information; a screen without it takes no customer details.
        if (!rules.AsksReceiptInformation) {
            // These three live in the shared state and go into the header, so values left from an
            // earlier receipt would otherwise be saved with this one.
            st.ReceiptTIN.clear();
            st.ReceiptBusiness.clear();
            st.ReceiptPWDID.clear();
            BackDateTime.clear();
        } else {
            frmReceiptsInfo info(this);
            info.Hospnum = PatientHospNum;
            // The discount type of the assessment goes before the last one used on the screen.
            info.DiscountType
                    = AssessmentDiscountType.isEmpty() ? LastDiscountType : AssessmentDiscountType;
            info.RefNum = numberBeforeTheSave;
            ui::ShowModal(&info);
            if (!info.Accept)
                throw SaveStop(1, QStringLiteral("The receipt information was cancelled."));
            st.ReceiptTIN = info.TIN;
            st.ReceiptBusiness = info.Business;
            st.ReceiptPWDID = info.PWDID;
            PatientAddress = info.Address;
            BackDateTime = info.BackDateTime;
        }
        // Step 7: the debit card; its movement is written inside the transaction.
        IsDebitDeposit = false;
        std::optional<DebitMovement> debit;
        // The query for the card number stands last, so it runs just when the rule, the setting
        // and the payment code already allow a debit card.
        if (rules.AsksDebitCard && st.IsAllowDebitCard
            && IsOneOf(paymentCode, {"DE", "IN", "OP", "CA"})
            && GetPatientCardNumber(PatientHospNum)) {
            const QString cash = db::TrimBlanks(txtCashTendered->text());
            if (cash.isEmpty() || !Module1::IsNumeric(cash))
                throw SaveStop {-1,
                                QStringLiteral("The cash tendered is needed for the debit card.")};
            frmDebitCardInfo card(this);
            card.Amount = Module1::NumberOrZero(cash);
            card.RefNum = numberBeforeTheSave;
            // DE movements keep their code, and the other three payment codes are booked as PY.
            card.RevenueID = paymentCode == QLatin1String("DE") ? QStringLiteral("DE")
                                                                : QStringLiteral("PY");
            ui::ShowModal(&card);
            if (!card.Accept)
                throw SaveStop(1, QStringLiteral("The debit card was cancelled."));
            IsDebitDeposit = card.DebitDeposit;
            // Kept in memory until the transaction runs; a stop in between leaves no movement
            // behind.
            if (card.DebitDeposit)
                debit = DebitMovement {card.RevenueID, card.CardNum, QString(), card.Amount};
        }
        if (loyalty && !LoyaltySteps.SeniorQuestion())
            throw SaveStop(1, QStringLiteral("No senior citizen's ID was given."));

        // The writing phase: the transaction begins at its first write, with no dialog
        // waiting.
        hourglass.emplace();
        conn->BeginTrans();
        // Set after the transaction has begun: if the beginning itself fails, the result is -1, as
        // nothing was being written.
        writing = true;
        const QString firstNumber = takeNumber(true);
        recheckNumber(firstNumber);
        // Written under the number just confirmed, in the same transaction, so the movement and
        // its receipt are saved together or not at all.
        if (debit)
            conn->Execute(
                    QStringLiteral("INSERT INTO Billing..tbCashDebitDeposit (TransDate, "
                                   "RevenueID, CardNum, RefNum, Amount, UserID) "
                                   "VALUES (getdate(), ?, ?, ?, ?, ?)"),
                    {debit->RevenueID, debit->CardNum, firstNumber, debit->Amount, employee});
        if (loyalty)
            LoyaltySteps.Start(firstNumber);

        newReceipt(firstNumber);
        CompanyLineCount = 0;
        // Where this rule holds, lines of amount 0 also count toward a company receipt's limit
        // although they are not written.
        const bool everyLineCounts = m_policy.Save.CountsEveryLineTowardSplit;
        for (int row = 1; row < grdSlips->Rows(); ++row) {
            if (!isWritten(row)) {
                if (everyLineCounts && paymentCode == QLatin1String("CO"))
                    closeCompanyReceipt(row);
                continue;
            }
            // Taken anew for each row, as the row before may have closed a receipt and opened
            // another.
            SavedReceipt &r = receipts.last();
            // Also updates the receipt's particulars through the reference, before the writer runs
            // and before a split can write the header.
            const QString lineParticulars = rules.LineParticulars(*this, row, r.Particulars);
            bool walkIn = IsWalkInItems;
            const PaymentLineKind kind = DispatchLine(row, walkIn);
            // The walk-in's one line stands for all its typed items, but only the first
            // item's amount reaches the line while they are typed: its amount and net are
            // those of the detail rows its writer posts.
            db::Currency lineAmount = amountOf(row, slip::Amount);
            db::Currency lineNet = amountOf(row, slip::Net);
            // The two flags differ just on the row where DispatchLine has switched the walk-in
            // off. Typed items of 100, 250 and 50 give that line an amount of 400, not 100.
            if (IsWalkInItems && !walkIn) {
                lineAmount = db::Currency();
                for (int d = 1; d < grdPentry->Rows(); ++d)
                    lineAmount += lineamount::Money(grdPentry->GetText(d, pentry::GrossAmount));
                // Less the discount the cash writer posts as a line of its own.
                lineNet = WalkInNet();
            }
            // Receipts add up the net amounts. FP lines are also summed apart, for the printout
            // that leaves the fees out.
            r.Total += lineNet;
            if (LineText(row, slip::Code) == QLatin1String("FP"))
                r.FeeNet += lineNet.ToDouble();
            // Handed over through the screen's members, where the line writers can read them; they
            // must be set before the writer is called.
            CurrentSlipCheckerID = LineText(row, slip::Checker);
            CurrentSlipCardDiscount = LineText(row, slip::CardDiscount);
            CurrentSlipCashPrice = amountOf(row, slip::CashPrice);

            // The cash writer still sees the walk-in: its item becomes an assessment first.
            LineWriterFor(kind)(row, r.RefNum);
            // Taken over after the writer ran, so the following rows are dispatched as ordinary
            // lines once the walk-in has been written.
            IsWalkInItems = walkIn;

            // The line's charge-slip record; a card-discount line records the manual amounts.
            const double cardDiscount = Module1::NumberOrZero(CurrentSlipCardDiscount);
            // Needs both a card number and a discount that is not zero. With a manual gross of
            // 1000 and a manual discount of 200 the record gets 1000, 200 and a net of 800.
            const bool cardLine = !LineText(row, slip::CardNum).isEmpty() && cardDiscount != 0;
            const db::Currency amount = cardLine ? CurrentSlipManuGross : lineAmount;
            const db::Currency discount
                    = cardLine ? CurrentSlipManuDiscount : amountOf(row, slip::DiscAmount);
            const db::Currency net
                    = cardLine ? CurrentSlipManuGross - CurrentSlipManuDiscount : lineNet;
            const db::Currency cardDiscountCurrency = db::Currency::FromDouble(cardDiscount);
            // The percentage is stored as a whole number, so 19.6 becomes 20. The card discount is
            // stored as an amount as well: a cash price of 250 at 20 percent gives 50.
            conn->Execute(Module1::BuildSaveChargeSlipSql(
                    r.RefNum, LineText(row, slip::Reference), LineText(row, slip::Code),
                    LineText(row, slip::ItemID), amount, LineText(row, slip::DiscCode),
                    qint16(std::nearbyint(Module1::NumberOrZero(LineText(row, slip::Percent)))),
                    discount, net, LineText(row, slip::AccountCode), st.PrincipalOR, employee,
                    lineParticulars, LineText(row, slip::MSS), LineText(row, slip::DrCr),
                    LineText(row, slip::Group), LineText(row, slip::FromCharge),
                    LineText(row, slip::IDNum), LineText(row, slip::SourceID),
                    db::Currency::FromDouble(CurrentSlipCashPrice.ToDouble() * cardDiscount / 100),
                    CurrentSlipCashPrice, cardDiscountCurrency));
            checkErrors();
            // The shares go on this line's own row, found by its place in the receipt.
            if (rules.StoresLineShares) {
                // Read on the saving connection, which sees the record just inserted although it
                // is not committed yet.
                db::Recordset last = conn->OpenRecordset(
                        QStringLiteral("SELECT max(LineNo) AS LineNo FROM "
                                       "Billing..tbCashChargeSlips WHERE refnum = ?"),
                        {r.RefNum});
                const QVariant lineNo = last.Fields(QStringLiteral("LineNo")).Value();
                last.Close();
                conn->Execute(
                        QStringLiteral("UPDATE Billing..tbCashChargeSlips SET HospitalShare = ?, "
                                       "DoctorShareTax = ? WHERE refnum = ? AND LineNo = ?"),
                        {Module1::NumberOrZero(LineText(row, slip::PxLoyaltyAmount)),
                         Module1::NumberOrZero(LineText(row, slip::DrLoyaltyAmount)), r.RefNum,
                         lineNo});
            }
            // Sets the ID on the lines the receipt has so far. It runs again after each written
            // line, so the last run covers the whole receipt.
            if (IsSeniorIDOnSlips)
                conn->Execute(QStringLiteral("UPDATE Billing..tbCashChargeSlips SET SeniorID = ? "
                                             "WHERE refnum = ?"),
                              {st.ReceiptPWDID, r.RefNum});
            if (loyalty)
                LoyaltySteps.LineDeductions(row, r.RefNum);
            // Set once the line is written, and what follows relies on it: the header takes its
            // code from this row, the printout its item and discount, and a receipt still at 0 is
            // not closed.
            r.LastRow = row;
            // Takes the checker as it stands after the writer, not as it was read from the line.
            r.CheckerID = CurrentSlipCheckerID;
            if (paymentCode == QLatin1String("CO"))
                closeCompanyReceipt(row);
        }

        // Steps 11 to 17, for the last receipt.
        SavedReceipt &lastReceipt = receipts.last();
        // The same order as at a split: the number is used up, then the header is written. Chunk
        // is not set here, so this receipt takes the rest of the payment.
        useUpNumber();
        writeHeader(lastReceipt);
        // After a split the refund's number goes to the last receipt alone.
        if (rules.StoresOverDepositRefund && st.IsAllowPORefNum)
            conn->Execute(QStringLiteral("UPDATE Billing..tbCashORMaster SET PORefNum = ? "
                                         "WHERE RefNum = ?"),
                          {OverDepositRefundOR, lastReceipt.RefNum});
        if (loyalty)
            LoyaltySteps.CardTransaction(lastReceipt.LastRow, lastReceipt.RefNum);
        if (rules.MarksDischargeNotice && Module1::HasDischargeNotice(txtIDNum->text()))
            conn->Execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET PaidDate = ?, "
                                         "AmountPaid = ? WHERE IDNum = ?"),
                          {CutOffDateValue(), lastReceipt.Total.ToDouble(), txtIDNum->text()});
        // This grid is read from row 0, unlike the slip lines; rows without a number are passed
        // over. The rule stands in the loop's condition, so without it no row is read.
        for (int row = 0; rules.AppliesTemporaryReceipts && row < grdTR->Rows(); ++row) {
            const QString pr = grdTR->GetText(row, trcol::Number);
            if (db::TrimBlanks(pr).isEmpty())
                continue;
            conn->Execute(db::ProcedureCall(QStringLiteral("Billing..spCash_CancelPR"))
                                  .Text(pr)
                                  .Text(employee)
                                  .Text(lastReceipt.RefNum));
        }
        // One record for the whole card amount, under the last receipt's number, even when earlier
        // receipts of a split took part of it.
        if (cardAmount != 0)
            conn->Execute(SaveCardMaster(lastReceipt.RefNum, cboCard->currentText(), st.CutOffDate,
                                         cardAmount, employee, txtIDNum->text(), QString(), payor,
                                         paymentOfText, employee));
        checkErrors();
        conn->CommitTrans();
        // Lowered after the commit returned, so a commit that fails still reports -2.
        writing = false;
    } catch (const SaveStop &stop) {
        return stopped(stop);
    } catch (const SaveRefused &refused) {
        // A refusal of this type is treated as a stop on purpose: its text serves as the reason
        // and as the message shown after the rollback.
        return stopped(SaveStop(1, refused.Message, refused.Message, refused.Style));
    } catch (const std::exception &e) {
        // A failed commit is rolled back too: nothing of the save is left.
        const int result = writing ? -2 : -1;
        // The rollback comes before the notices, so nothing the cashier has to answer is shown
        // while the transaction is open.
        rollBack();
        tellAfterTransaction();
        return {result, ReasonOf(e)};
    }
    hourglass.reset();
    tellAfterTransaction();

    // After the one commit the receipts print in order; a failed printout keeps the saved
    // receipts and the others still print.
    QString printFailure;
    bool printWaits = false;
    for (SavedReceipt &r : receipts) {
        // The printing functions read these two from the receipt, so they are filled in before the
        // call.
        r.Payor = payor;
        r.PaymentOf = paymentOfText;
        try {
            rules.Print(*this, r);
        } catch (const std::exception &e) {
            // Keeps the first failure as the reason to tell. The flag beside it lets
            // ReportCashSaveResult say that the receipt was saved, without calling the printout
            // failed, when the printing is merely waiting.
            if (printFailure.isEmpty()) {
                printFailure = ReasonOf(e);
                const auto *printError = dynamic_cast<const report::ReportError *>(&e);
                printWaits = printError && printError->Number() == report::errors::PrintWaits;
            }
        }
    }
    ReceiptJob.reset();
    QStringList numbers;
    for (const SavedReceipt &r : receipts)
        numbers << r.RefNum;
    // The result is 0 even when a printout failed, since the receipts are committed; the reason
    // then carries the printing problem. The numbers are in the order the receipts were written.
    return {0, printFailure, numbers, printWaits};
}
