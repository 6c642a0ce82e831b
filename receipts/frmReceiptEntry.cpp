/*
 * Looks up a saved receipt by its number and prints it again from stored data. Leaving the number
 * box runs txtReceipt_Validate, which holds the focus there unless the receipt exists and is not
 * cancelled; cmdView_Click does not repeat that check. View loads the payment and payor, records
 * the reprint, gathers the remaining details and hands a filled clsReceiptPrinting job to the
 * printer. The TIN, business and PWDID travel through the shared State() instead of the job, so
 * they have to be set before printing starts.
 */
#include "frmReceiptEntry.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/clsReceiptPrinting.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

frmReceiptEntry::frmReceiptEntry(QWidget *parent)
    : QDialog(parent)
    , txtReceipt(new QLineEdit)
    , chkLogo(new QCheckBox(QStringLiteral("With LOGO")))
    , cmdView(new QPushButton(QStringLiteral("&View")))
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmReceiptEntry"));
    setWindowTitle(QStringLiteral("Select Receipt"));
    txtReceipt->setObjectName(QStringLiteral("txtReceipt"));
    chkLogo->setObjectName(QStringLiteral("chkLogo"));
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtReceipt->setFont(ui::BoldFont(txtReceipt, 12));
    QFont bold = chkLogo->font();
    bold.setBold(true);
    chkLogo->setFont(bold);
    ui::SetTextColor(chkLogo, ui::Color(0x000000FF));
    chkLogo->setChecked(true);

    auto *number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Enter Receipt #")));
    number->addWidget(txtReceipt, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkLogo);
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addLayout(buttons);
    setMinimumWidth(ui::TwipsToPixels(5000));

    ui::SetUpForm(this);
    // Close is exempt from validation, so the cashier can leave with an unknown or unfinished
    // number in the box.
    ui::SetCausesValidation(cmdClose, false);
    // Enter acts as Tab, which moves the focus on and so triggers the validation. Characters above
    // the space are upper-cased, so a typed "or123" meets the case-sensitive prefix test as
    // "OR123".
    ui::OnKeyPress(txtReceipt, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else if (KeyAscii > 32) {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnGotFocus(txtReceipt, [this] { ui::SetBackColor(txtReceipt, ModeColor(1)); });
    ui::OnLostFocus(txtReceipt, [this] { ui::SetBackColor(txtReceipt, ModeColor(0)); });
    ui::OnValidate(txtReceipt, [this](bool &Cancel) { txtReceipt_Validate(Cancel); });
    // cmdView_Click catches no errors itself, so it has to be run inside the guard.
    ui::OnClick(cmdView, [this] { CommandGuard::Run([this] { cmdView_Click(); }); });
    ui::OnClick(cmdClose, [this] { close(); });

    // Loading hides the logo choice; the opener shows it before the dialog is shown.
    chkLogo->hide();
    // The usual prefix is filled in and the cursor set behind it, so that the cashier types just
    // the rest of the number.
    txtReceipt->setText(QStringLiteral("OR"));
    txtReceipt->setCursorPosition(2);
    txtReceipt->setFocus();
}

QColor frmReceiptEntry::ModeColor(int flag)
{
    return ui::Color(flag == 1 ? ui::FocusBackColor : ui::SystemWindowBackground);
}

// Each failure shows a message and sets Cancel, which keeps the focus in the box. The payment
// fields are filled only after all the checks have passed.
void frmReceiptEntry::txtReceipt_Validate(bool &Cancel)
{
    QString number = txtReceipt->text();
    // "12345" becomes "OR12345", while "PR12345" is left alone. The completed number goes back
    // into the box because cmdView_Click reads it from there.
    if (!number.startsWith(QLatin1String("OR")) && !number.startsWith(QLatin1String("PR"))) {
        number.prepend(QLatin1String("OR"));
        txtReceipt->setText(number);
    }
    // The hourglass lives only inside the try block, so the normal cursor is back before any of
    // the messages appears.
    try {
        ui::Hourglass hourglass;
        m_receipt.RetrieveReceipt(number);
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The receipt cannot be looked up."), e),
                   ui::OKOnly | ui::Critical);
        Cancel = true;
        return;
    }
    // The lookup reports an unknown number through an empty RefNum and not through an exception,
    // so this case needs its own test.
    if (m_receipt.RefNum().isEmpty()) {
        ui::MsgBox(QStringLiteral("Receipt # ") + number
                   + QStringLiteral(" is not found on file."));
        Cancel = true;
        return;
    }
    if (m_receipt.Status() == QLatin1String("C")) {
        ui::MsgBox(QStringLiteral("Receipt # ") + number
                   + QStringLiteral(" is already cancelled."));
        Cancel = true;
        return;
    }
    m_payment.Payor = m_receipt.PaymentFrom();
    m_payment.CheckNum = m_receipt.CheckNum();
    m_payment.Bank = m_receipt.Bank();
}

void frmReceiptEntry::LoadORInfo(const QString &receiptNumber)
{
    m_payment.Load(receiptNumber);
}

void frmReceiptEntry::LoadOtherInfo(const QString &idNumber)
{
    m_payor.Load(idNumber);
}

void frmReceiptEntry::cmdView_Click()
{
    RuntimeState &st = State();
    db::Connection &common = shell::CommonConnection();
    const QString number = txtReceipt->text();
    // The header query and the discount lookup get the trimmed number; the other calls get the
    // text just as it stands in the box.
    const QString trimmed = db::TrimBlanks(number);
    const QString employee = shell::SignedInEmployeeCode();
    // Held in an optional so that it can be ended early, before the viewer opens. If a query
    // throws, it is still released on the way out.
    std::optional<ui::Hourglass> hourglass(std::in_place);

    clsReceiptPrinting job;
    job.SetConnect(st.DbConnection);
    job.SetUserID(employee);
    // The order matters: the payor is looked up by the IDNum that loading the payment has just
    // filled in.
    LoadORInfo(number);
    LoadOtherInfo(m_payment.IDNum);

    // The reprint is on record before anything prints, and stays if the printing fails.
    common.Execute(db::ProcedureCall(
                           st.ActivateORVersion2 == 1
                                   ? QStringLiteral("Billing..spCash_SaveChargeSlipReprinting_Ver2")
                                   : QStringLiteral("Billing..spCash_SaveChargeSlipReprinting"))
                           .Text(number)
                           .Text(employee));

    // Stays 0 if the query gives no row. Here and below, each recordset has its own block, so it
    // is gone before the next statement runs on the same connection.
    double total = 0;
    {
        db::Recordset rs = common.OpenRecordset(
                QStringLiteral("SELECT Billing.dbo.fn_GetORHospital(?) AS Amount"), {number});
        if (!rs.Eof())
            total = rs.Number(QStringLiteral("Amount"));
    }

    // The receipt's own customer details, its business style too: the run-time values
    // belong to the last receipt saved.
    QString particulars;
    double tendered = 0, change = 0;
    {
        // For one client PaymentFor is read directly. For the others Particulars comes first and
        // PaymentFor replaces it only when it is null; an empty Particulars stays empty.
        const QString particularsColumn = st.ClientName == QLatin1String("TAREVO")
                ? QStringLiteral("PaymentFor")
                : QStringLiteral("isnull(Particulars,PaymentFor)");
        // The column expression is inserted as text because a placeholder can bind only a value;
        // both possible expressions are constants. The receipt number itself is bound.
        db::Recordset rs = common.OpenRecordset(
                QStringLiteral("SELECT %1 AS Particulars, isnull(Tin,'') AS TIN, "
                               "isnull(Business,'') AS Business, isnull(PWDID,'') AS PWDID, "
                               "isnull(CashTendered,0) AS CashTendered, "
                               "isnull(ChangeAmount,0) AS ChangeAmount "
                               "FROM Billing..tbCashORMaster WHERE RefNum = ?")
                        .arg(particularsColumn),
                {trimmed});
        if (!rs.Eof()) {
            st.ReceiptTIN = rs.Text(QStringLiteral("TIN"));
            st.ReceiptBusiness = rs.Text(QStringLiteral("Business"));
            st.ReceiptPWDID = rs.Text(QStringLiteral("PWDID"));
            particulars = rs.Text(QStringLiteral("Particulars"));
            tendered = rs.Number(QStringLiteral("CashTendered"));
            change = rs.Number(QStringLiteral("ChangeAmount"));
        }
    }

    bool pharmacy = false;
    {
        db::Recordset rs = common.OpenRecordset(
                QStringLiteral("SELECT Billing.dbo.fn_CheckPHRevenue(?) AS isPharmacy"), {number});
        // No row means not a pharmacy receipt. The Eof test has to come first, so that no field is
        // read from an empty result.
        pharmacy = !rs.Eof() && rs.Fields(QStringLiteral("isPharmacy")).AsBool();
    }

    // Both stay empty when the procedure returns no row, and the job is then given empty codes.
    QString discountCode, assessmentNum;
    {
        db::Recordset rs
                = common.Execute(db::ProcedureCall(
                                         QStringLiteral("Billing..sp_Cash_GetDiscountRevenue"))
                                         .Text(trimmed))
                          .First();
        if (!rs.Eof()) {
            discountCode = rs.Text(QStringLiteral("RevenueID"));
            assessmentNum = rs.Text(QStringLiteral("AssessmentNum"));
        }
    }

    SetSavedReceiptHeader(job, number, m_payment, m_payor, total);
    job.SetCard(m_payment.CardName);
    job.SetAssessNum(assessmentNum);
    job.SetParticulars(particulars);
    job.SetPaymentOf(particulars);
    job.SetDirectPrint(false);
    job.SetPrinterName(st.PrinterName);
    job.SetisPharma(pharmacy);
    job.SetDiscountCode(discountCode);
    job.SetCashTendered(tendered);
    job.SetChangeAmount(change);
    // This passes on the logo choice, not the fact of the reprint: an unticked box gives false
    // although the reprint is already recorded.
    job.SetReprint(chkLogo->isChecked());
    job.SetTransDate(m_payment.TransDate);
    // Derived from the same flag as SetisPharma, so the two settings cannot disagree.
    job.SetPaymentType(pharmacy ? QStringLiteral("V") : QStringLiteral("NV"));

    // The receipt files print their lines from the print buffer, which Connect emptied:
    // the lines the receipt printed, kept with it; for a receipt printed before they were
    // kept, its saved lines.
    if (!job.LoadPrintedLines(number)) {
        // These steps run only when no kept lines were loaded, so the lines are not added twice.
        // SaveBuffer must follow, since the printing reads the buffer and not the job.
        job.AddSavedLines(number);
        job.SaveBuffer();
    }
    // The wait cursor ends here, or it would stay on while the cashier looks at the modal viewer.
    hourglass.reset();

    if (PrintReceiptOverride)
        PrintReceiptOverride(job);
    else
        job.PrintReceipt();
}
