/*
 * Looks up a card transaction and lets the user cancel or adjust it. Leaving the search box
 * normalises the number and queries its header, then either holds the focus there or fills the
 * fields and the item list and enables the two action buttons. A confirmed click on one of those
 * runs four procedures as one transaction and closes the dialog. The number is not kept in a
 * member: the normalised text in the search box is what the action reads back. Posting a late
 * receivable is a separate routine that uses none of the dialog's controls.
 */
#include "frmCardCancel.h"

#include "frmReceiptInquiry.h"

#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PasswordBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The box is returned without a parent; the dialog becomes its owner once the layout holding it is
// installed.
QLineEdit *readOnlyBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// Accepts the ASCII digits 0 to 9, unlike QChar::isDigit, which also takes digits of other
// scripts. An empty text counts as not numeric.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

frmCardCancel::frmCardCancel(QWidget *parent)
    : QDialog(parent)
    , txtSearch(new QLineEdit)
    , cmdSearch(new QPushButton)
    , txtCutOffDate(readOnlyBox("txtCutOffDate"))
    , txtCardType(readOnlyBox("txtCardType"))
    , txtReceivedFrom(readOnlyBox("txtReceivedFrom"))
    , fraReceiptDetails(new QGroupBox(QStringLiteral("Receipt Details")))
    , lvwDetails(new QTreeWidget)
    , cmdCancel {new QPushButton(QStringLiteral("&Cancel")),
                 new QPushButton(QStringLiteral("&Adjust"))}
    , cmdClose(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmCardCancel"));
    setWindowTitle(QStringLiteral("Card Transaction Maintenance"));
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // A picture button: the focus stays in the box, so its Tab leaves the box and looks up.
    cmdSearch->setFocusPolicy(Qt::NoFocus);
    fraReceiptDetails->setObjectName(QStringLiteral("fraReceiptDetails"));
    lvwDetails->setObjectName(QStringLiteral("lvwDetails"));
    lvwDetails->setRootIsDecorated(false);
    lvwDetails->setAllColumnsShowFocus(true);
    lvwDetails->setHeaderLabels(
            {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount")});
    lvwDetails->setMinimumSize(ui::TwipsToPixels(7000), ui::TwipsToPixels(2500));
    lvwDetails->setColumnWidth(0, ui::TwipsToPixels(1000));
    lvwDetails->setColumnWidth(1, ui::TwipsToPixels(4200));
    lvwDetails->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // The index in the name is also the action code handed to the handlers: 0 cancels, 1 adjusts.
    for (int i = 0; i < 2; ++i)
        cmdCancel[i]->setObjectName(QStringLiteral("cmdCancel(%1)").arg(i));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *title = new QLabel(QStringLiteral("Card Transaction Cancellation / Adjustment"));
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(ui::BoldFont(title, 12));
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Trans. #")), 0, 0);
    auto *search = new QHBoxLayout;
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    fields->addLayout(search, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Trans. Date")), 0, 2);
    fields->addWidget(txtCutOffDate, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Card Type")), 1, 2);
    fields->addWidget(txtCardType, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Received From")), 2, 0);
    fields->addWidget(txtReceivedFrom, 2, 1, 1, 3);
    (new QVBoxLayout(fraReceiptDetails))->addWidget(lvwDetails);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel[0]);
    buttons->addWidget(cmdCancel[1]);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addWidget(fraReceiptDetails, 1);
    layout->addLayout(buttons);

    ui::SetCancelButton(this, cmdClose);
    ui::UseFocusColor(txtSearch);
    // These two buttons do not trigger the search box's validation, so Close works even while the
    // box holds a number that the lookup would refuse.
    ui::SetCausesValidation(cmdSearch, false);
    ui::SetCausesValidation(cmdClose, false);
    // Enter is swallowed and sent on as Tab, so it leaves the box and starts the lookup just as
    // Tab does. Other keys are upper-cased, which lets a typed "cc" match the "CC" prefix.
    ui::OnKeyPress(txtSearch, [](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            ui::SendTab();
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnValidate(txtSearch, [this](bool &Cancel) { txtSearch_Validate(Cancel); });
    // The button runs no query itself: it sends a Tab from the box, so the lookup keeps a single
    // path through txtSearch_Validate.
    ui::OnClick(cmdSearch, [this] { ui::FocusAndSendTab(txtSearch); });
    for (int i = 0; i < 2; ++i)
        ui::OnClick(cmdCancel[i], [this, i] { cmdCancel_Click(i); });
    ui::OnClick(cmdClose, [this] { reject(); });
    enableActions(false);
}

// Typing 123 gives "CC123", then "CC000123". When the part after the prefix is not purely digits,
// the number is returned without padding, so an empty input comes back as a bare "CC" and "CC12A"
// stays as it is.
QString frmCardCancel::TransactionNumber(const QString &typed)
{
    QString number = db::TrimBlanks(typed);
    if (!number.startsWith(QLatin1String("CC")))
        number.prepend(QLatin1String("CC"));
    QString digits = number.mid(2);
    if (!allDigits(digits))
        return number;
    // Zeros go before the padding so that different spellings meet: "CC00001234" is cut to 1234
    // and becomes "CC001234". The size test keeps one digit, so "000" ends as "CC000000".
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    // rightJustified pads but does not truncate by default, so a seven-digit number keeps its
    // seven digits.
    return QStringLiteral("CC") + digits.rightJustified(6, QLatin1Char('0'));
}

void frmCardCancel::enableActions(bool enabled)
{
    for (QPushButton *button : cmdCancel)
        button->setEnabled(enabled);
}

// Setting Cancel to true keeps the focus in the box. That happens for an unknown number, for one
// already cancelled and for a database error.
void frmCardCancel::txtSearch_Validate(bool &Cancel)
{
    const QString number = TransactionNumber(txtSearch->text());
    // The normalised form is written back because CancelOrAdjustCardReceipt later reads the number
    // from this box.
    txtSearch->setText(number);
    // The buttons go off before the query, so a failed lookup cannot leave them enabled from an
    // earlier transaction.
    enableActions(false);
    try {
        db::Recordset rs;
        {
            // The inner block limits the hourglass to the query, so it has ended before a message
            // box asks for an answer.
            ui::Hourglass hourglass;
            rs = shell::CommonConnection()
                         .Execute(db::ProcedureCall(QStringLiteral("BILLING..spCash_CardHeader"))
                                          .Text(number))
                         .First();
        }
        // Eof comes first because Status can be read only when there is a row. The same order
        // picks the message below.
        if (rs.Eof() || db::TrimBlanks(rs.Text(QStringLiteral("Status"))) == QLatin1String("C")) {
            if (rs.Eof())
                ui::MsgBox(QStringLiteral("This transaction is not on file."),
                           ui::OKOnly | ui::Information);
            else
                ui::MsgBox(QStringLiteral("This transaction has already been cancelled."),
                           ui::OKOnly | ui::Exclamation);
            ui::FocusForRetyping(txtSearch);
            Cancel = true;
            return;
        }
        // Enabled before the remaining fields are read; if one of those reads or the detail
        // listing raises a database error, the handler below switches the buttons off again.
        enableActions(true);
        if (!rs.Fields(QStringLiteral("TransDate")).IsNull())
            txtCutOffDate->setText(
                    db::GeneralDateText(rs.Fields(QStringLiteral("TransDate")).AsDate()));
        txtReceivedFrom->setText(rs.Text(QStringLiteral("PaymentFrom")));
        txtCardType->setText(rs.Text(QStringLiteral("Card")));
        ShowCardReceiptDetails(number);
    } catch (const db::DbError &e) {
        enableActions(false);
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The transaction cannot be looked up."), e),
                ui::OKOnly | ui::Critical);
        ui::FocusForRetyping(txtSearch);
        Cancel = true;
    }
}

// Hands the dialog's own list and frame to the inquiry form's static routine, which fills them, so
// both screens share one detail listing. An empty number leaves the list untouched.
void frmCardCancel::ShowCardReceiptDetails(const QString &number)
{
    if (number.isEmpty())
        return;
    frmReceiptInquiry::ShowReceiptDetails(lvwDetails, fraReceiptDetails, number);
}

// The second button, No, is the default, so a stray Enter changes nothing. Any answer other than
// Yes returns.
void frmCardCancel::cmdCancel_Click(int index)
{
    if (ui::MsgBox(QStringLiteral("This will ")
                           + (index == 0 ? QStringLiteral("CANCEL") : QStringLiteral("ADJUST"))
                           + QStringLiteral(" the receipt. Do you want to proceed?"),
                   ui::YesNo | ui::Critical | ui::DefaultButton2)
        != ui::Answer::Yes)
        return;
    CancelOrAdjustCardReceipt(index);
}

// Asks for no confirmation; that is done in cmdCancel_Click, so a direct caller has to ask first.
void frmCardCancel::CancelOrAdjustCardReceipt(int index)
{
    const QString number = db::TrimBlanks(txtSearch->text());
    // Blocks a second click while the change runs. The button comes back only on failure, since
    // success closes the dialog.
    cmdCancel[index]->setEnabled(false);
    try {
        ui::Hourglass hourglass;
        // The steps must use the connection passed in. A call made through CommonConnection here
        // would run outside the transaction and would not be undone with the rest. An error in one
        // step leaves the lambda at once, so the later steps do not run.
        db::RunInOwnTransaction(shell::CommonConnection(), [&](db::Connection &connection) {
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("billing..spCash_CancelAssessReceipt"))
                            .Text(number));
            // The one step that is told which action was chosen: "0" for cancel, "1" for adjust.
            // The other three receive just the number.
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("billing..spCash_CardCancelHeader"))
                            .Text(number)
                            .Text(index == 0 ? QStringLiteral("0") : QStringLiteral("1")));
            connection.Execute(db::ProcedureCall(QStringLiteral("billing..spCash_CardCancelDetail"))
                                       .Text(number));
            connection.Execute(
                    db::ProcedureCall(QStringLiteral("billing..spCash_CardCancelStockItems"))
                            .Text(number));
        });
    } catch (const db::DbError &e) {
        cmdCancel[index]->setEnabled(true);
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The card transaction could not be changed."), e),
                   ui::OKOnly | ui::Critical);
        return;
    }
    ui::MsgBox(index == 0 ? QStringLiteral("OR has been CANCELLED.")
                          : QStringLiteral("OR has been ADJUSTED."),
               ui::OKOnly | ui::Information);
    accept();
}

void frmCardCancel::PostLateReceivable(const QString &idNum, const QString &reference)
{
    // The form of the id decides which listing is searched, 105 or 104, and which of the two
    // search records is read below.
    const bool outPatient = Module1::IsBatchOrTransRef(idNum);
    QString hospNum;
    QString discharged;
    clsCashierSearch *search = State().CashierSearch.get();
    // Without a search object or a match, the hospital number and discharge text stay empty and
    // the posting still goes ahead with them.
    if (search && search->PatientListing(idNum, outPatient ? 105 : 104)) {
        const SearchRecord &patient = outPatient ? search->Outpatient() : search->Inpatient();
        hospNum = patient.Field(QStringLiteral("HospitalNumber"));
        discharged = patient.Field(QStringLiteral("DcrDate")) + QLatin1Char(' ')
                + patient.Field(QStringLiteral("DcrTime"));
    }
    db::Connection &common = shell::CommonConnection();
    bool fromOutPatient = false;
    // Asked only when the id is not in out-patient form; a returned row sets the flag.
    if (!outPatient)
        fromOutPatient
                = !common.Execute(db::ProcedureCall(
                                          QStringLiteral("BILLING..sp_Billing_Search_Matching_"
                                                         "OPDNumber_At_TbPatient"))
                                          .Text(idNum))
                           .First()
                           .Eof();
    // Two empty fields leave just the joining blank, which the trim removes. When no date can be
    // read, an empty text is sent in its place.
    const std::optional<QDateTime> date = db::ParseDateText(db::TrimBlanks(discharged));
    common.Execute(
            db::ProcedureCall(
                    QStringLiteral("BILLING..sp_Kolp_Save_Late_Transactions_At_Receivable_Details"))
                    .Text(idNum)
                    .Text(reference)
                    .Text(hospNum)
                    .Text(date ? db::DateText(*date) : QString())
                    .Text(fromOutPatient ? QStringLiteral("2") : QStringLiteral("1")));
    // This flag comes from the form of the id, whereas the one above comes from the row lookup. An
    // id not in out-patient form that has a matching row sends "2" above and "1" here.
    common.Execute(db::ProcedureCall(QStringLiteral("BILLING..sp_Kolp_Update_LastUpdatedAR"))
                           .Text(idNum)
                           .Text(outPatient ? QStringLiteral("2") : QStringLiteral("1")));
}
