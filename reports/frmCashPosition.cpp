/*
 * Loads one date's cash figures from the database into editable boxes, keeps the net in step with
 * them, then stores and prints the result. ReportDate has to be set before the dialog is first
 * shown, because the first showEvent runs LoadPosition with it and later ones do not. From then on
 * the boxes hold the working state: leaving a valid amount reformats it and calls ComputeNetCash,
 * and cmdSave_Click reads the boxes again. Saving stores the row, prints it and closes the dialog,
 * in that order, while Close leaves without storing.
 */
#include "frmCashPosition.h"

#include "CriteriaDialog.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/ReportRunner.h"
#include "services/frmReport.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace criteria;

namespace {

QLineEdit *box(const QString &name, QWidget *parent, bool amount)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Amounts line up on the right; the series boxes, which hold free text, keep the default
    // alignment.
    if (amount)
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPlainTextEdit *notesBox(const QString &name, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    return edit;
}

double amountOf(const QLineEdit *edit)
{
    // Text that is not numeric counts as 0 instead of stopping the sum, so a net can be worked out
    // while another box is still unreadable.
    return Module1::IsNumeric(edit->text()) ? Module1::TrimmedNumberOrZero(edit->text()) : 0;
}

QString twoDecimals(double value)
{
    // QString::number ignores the user's locale, so the procedure gets a plain point and no
    // grouping: 1234.5 becomes "1234.50" on any machine.
    return QString::number(value, 'f', 2);
}

} // namespace

frmCashPosition::frmCashPosition(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCashPosition"));
    setWindowTitle(QStringLiteral("Cash Position Report"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    txtBalance = box(QStringLiteral("txtBalance"), this, true);
    form->addRow(QStringLiteral("Forwarded Balance"), txtBalance);
    auto *receiptRow = new QHBoxLayout;
    txtReceiptSeries = box(QStringLiteral("txtReceiptSeries"), this, false);
    txtReceiptAmount = box(QStringLiteral("txtReceiptAmount"), this, true);
    receiptRow->addWidget(txtReceiptSeries);
    receiptRow->addWidget(txtReceiptAmount);
    form->addRow(QStringLiteral("ADD: RECEIPT"), receiptRow);
    layout->addLayout(form);
    auto *receiptNotes = new QGroupBox(QStringLiteral("Receipt Notes"), this);
    txtReceiptNotes = notesBox(QStringLiteral("txtReceiptNotes"), receiptNotes);
    (new QVBoxLayout(receiptNotes))->addWidget(txtReceiptNotes);
    layout->addWidget(receiptNotes);
    layout->addWidget(new QLabel(QStringLiteral("LESS: DISBURSEMENTS"), this));
    auto *checkForm = new QFormLayout;
    auto *checkRow = new QHBoxLayout;
    txtCheckSeries = box(QStringLiteral("txtCheckSeries"), this, false);
    txtCheckAmount = box(QStringLiteral("txtCheckAmount"), this, true);
    checkRow->addWidget(txtCheckSeries);
    checkRow->addWidget(txtCheckAmount);
    checkForm->addRow(QStringLiteral("CHECK NOS."), checkRow);
    layout->addLayout(checkForm);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule);
    txtNetCash = box(QStringLiteral("txtNetCash"), this, true);
    // The net is derived from the three amounts, so the box is display only; cmdSave_Click still
    // reads its text.
    txtNetCash->setEnabled(false);
    layout->addWidget(txtNetCash);
    auto *notes = new QGroupBox(QStringLiteral("Note"), this);
    txtNotes = notesBox(QStringLiteral("txtNotes"), notes);
    (new QVBoxLayout(notes))->addWidget(txtNotes);
    layout->addWidget(notes);
    auto *buttons = new QHBoxLayout;
    cmdSave = Button(QStringLiteral("cmdSave"), QStringLiteral("&Save && Print"), this);
    // The single & makes S the shortcut key, and the doubled one shows as one ampersand.
    cmdClose = Button(QStringLiteral("cmdClose"), QStringLiteral("Close"), this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    // Lets the user leave through Close even while the amount box with the focus holds an invalid
    // entry.
    ui::SetCausesValidation(cmdClose, false);
    for (QWidget *w : {static_cast<QWidget *>(txtBalance), static_cast<QWidget *>(txtCheckAmount),
                       static_cast<QWidget *>(txtCheckSeries)})
        EnterAsTab(w);
    // The same check guards the three editable amounts. A non-numeric entry is reported, gets the
    // focus back and cancels the move, so neither its text nor the net changes.
    for (QLineEdit *amount : {txtBalance, txtReceiptAmount, txtCheckAmount})
        ui::OnValidate(amount, [this, amount](bool &Cancel) {
            if (!Module1::IsNumeric(amount->text())) {
                ui::MsgBox(QStringLiteral("Invalid entry!"), ui::OKOnly | ui::Exclamation);
                amount->setFocus();
                Cancel = true;
                return;
            }
            // The box is rewritten before the sum because ComputeNetCash reads the text of the
            // boxes, not a number passed to it.
            amount->setText(ui::RegionalNumberText(Module1::TrimmedNumberOrZero(amount->text())));
            ComputeNetCash();
        });
    // A failed save keeps the window and its figures, and says why.
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCashPosition::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt also sends show events when a minimized window is restored. The flag keeps those from
    // loading again over figures the user has typed.
    if (!m_loaded) {
        m_loaded = true;
        LoadPosition();
    }
}

// Fills the boxes from up to three procedures, each given the report date as its one argument. A
// procedure without a row leaves its figures at 0 and its texts as they were, so a date with no
// data still opens with zero amounts.
void frmCashPosition::LoadPosition()
{
    db::Connection &cn = shell::CommonConnection();
    auto run = [&](const char *name) {
        return cn.Execute(db::ProcedureCall(QString::fromLatin1(name)).Text(ReportDate)).First();
    };
    double balance = 0;
    double receiptAmount = 0;
    double checkAmount = 0;
    QString receiptSeries;
    db::Recordset forwarded = run("BILLING..spCash_ForwardedBalance");
    if (!forwarded.Eof()) {
        balance = forwarded.Number(QStringLiteral("Balance"));
        receiptSeries = forwarded.Text(QStringLiteral("ReceiptSeries"));
        receiptAmount = forwarded.Number(QStringLiteral("ReceiptAmount"));
    }
    // The second source is asked only when the first gave neither an amount nor a series. An
    // amount of 0 with a series present counts as an answer and is kept.
    if (receiptAmount == 0 && receiptSeries.isEmpty()) {
        db::Recordset series = run("BILLING..spCash_CashPositionReceiptSeries");
        if (!series.Eof()) {
            receiptSeries = series.Text(QStringLiteral("ReceiptSeries"));
            receiptAmount = series.Number(QStringLiteral("ReceiptAmount"));
        }
    }
    // Only the two notes, the check series and the check amount come from this row; the balance
    // and the receipts stay as the calls above set them.
    db::Recordset stored = run("BILLING..spCash_LoadCashPosition");
    if (!stored.Eof()) {
        txtReceiptNotes->setPlainText(stored.Text(QStringLiteral("ReceiptNotes")));
        txtCheckSeries->setText(stored.Text(QStringLiteral("CheckSeries")));
        checkAmount = stored.Number(QStringLiteral("CheckAmount"));
        txtNotes->setPlainText(stored.Text(QStringLiteral("Notes")));
    }
    txtBalance->setText(ui::RegionalNumberText(balance));
    txtReceiptSeries->setText(receiptSeries);
    txtReceiptAmount->setText(ui::RegionalNumberText(receiptAmount));
    txtCheckAmount->setText(ui::RegionalNumberText(checkAmount));
    // Uses the numbers at hand instead of reading the formatted boxes back: 5000 forwarded plus
    // 1200 received less 700 in checks shows 5500.
    txtNetCash->setText(ui::RegionalNumberText(balance + receiptAmount - checkAmount));
}

// Works from the current text of the boxes, so 1000 + 250.50 - 300 gives 950.50. Nothing holds the
// result at 0, so checks above the available cash give a negative net.
void frmCashPosition::ComputeNetCash()
{
    txtNetCash->setText(ui::RegionalNumberText(amountOf(txtBalance) + amountOf(txtReceiptAmount)
                                               - amountOf(txtCheckAmount)));
}

void frmCashPosition::cmdSave_Click()
{
    // The arguments are positional: date, balance, receipt series, amount and notes, check series
    // and amount, general notes, net. Moving one of the chained calls would put a figure into
    // another parameter. The amounts are rounded to two decimals on the way.
    shell::CommonConnection().Execute(
            db::ProcedureCall(QStringLiteral("BILLING..spCash_UpdatePosition"))
                    .Text(ReportDate)
                    .Number(twoDecimals(amountOf(txtBalance)))
                    .Text(txtReceiptSeries->text())
                    .Number(twoDecimals(amountOf(txtReceiptAmount)))
                    .Text(txtReceiptNotes->toPlainText())
                    .Text(txtCheckSeries->text())
                    .Number(twoDecimals(amountOf(txtCheckAmount)))
                    .Text(txtNotes->toPlainText())
                    .Number(twoDecimals(amountOf(txtNetCash))));
    // The report is handed only the date, not the figures, so the row has to be stored first. An
    // exception while printing skips accept(): the dialog stays open although the row is already
    // stored.
    PrintCashPosition();
    accept();
}

void frmCashPosition::PrintCashPosition()
{
    // Declared outside the block so that the report outlives the hourglass, whose scope ends
    // before the modal window opens and waits for the user.
    std::shared_ptr<report::Report> rpt;
    {
        ui::Hourglass hourglass;
        rpt = report::Report::Open(State().ReportPath + QStringLiteral("\\ReportCashPosition.rpt"));
        // Each table of the report carries its own log-on, so all of them are set before the
        // viewer runs it.
        for (report::ReportTable *table : rpt->Tables())
            ReportRunner::SetReportTableLogOn(*table);
        // The name is compared in capitals, so "@ReportDate" matches too. Fields with another name
        // get no value here.
        for (report::ParameterField *field : rpt->ParameterFields())
            if (field->Name().toUpper() == QStringLiteral("@REPORTDATE"))
                field->AddCurrentValue(ReportDate);
    }
    // The viewer window comes from Instance(), so the title and the source are set anew for this
    // report before ViewReport runs.
    frmReport *window = frmReport::Instance();
    window->setWindowTitle(QStringLiteral("Cash Position Report"));
    window->crvReport()->SetReportSource(rpt);
    window->crvReport()->ViewReport();
    ui::ShowModal(window);
}
