/*
 * Lets the user pick a report date and runs the cash receipts procedure for it, unless
 * accounting's link table already holds a status for that date. The constructor builds the window,
 * presets the date and ties both the picker's validation and the Process button to the same test,
 * IsReportDateOpen. Their database work runs under CommandGuard. The dialog is accepted only after
 * the procedure has run; Exit rejects it.
 */
#include "frmAcctgPrepare.h"

#include "CriteriaDialog.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/db/Recordset.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace criteria;

frmAcctgPrepare::frmAcctgPrepare(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAcctgPrepare"));
    setWindowTitle(QStringLiteral("Prepare Data for Accounting"));
    // setWindowFlags replaces the whole set, so the title bar and its close button have to be
    // named again.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *dateFrame = new QGroupBox(QStringLiteral("Select Report Date"), this);
    auto *dateRow = new QVBoxLayout(dateFrame);
    dtpReportDate
            = DatePicker(QStringLiteral("dtpReportDate"), dateFrame, QStringLiteral("MM/dd/yyyy"));
    dateRow->addWidget(dtpReportDate);
    auto *notes = new QGroupBox(QStringLiteral("Notes"), this);
    auto *notesRow = new QVBoxLayout(notes);
    auto *note = new QLabel(QStringLiteral("Select the report date to be processed by Accounting "
                                           "Cash Receipts Book."),
                            notes);
    note->setWordWrap(true);
    notesRow->addWidget(note);
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *optionsRow = new QHBoxLayout(options);
    cmdProcess = Button(QStringLiteral("cmdProcess"), QStringLiteral("&Process"), options);
    cmdExit = Button(QStringLiteral("cmdExit"), QStringLiteral("E&xit"), options);
    optionsRow->addWidget(cmdProcess);
    optionsRow->addWidget(cmdExit);
    layout->addWidget(dateFrame);
    layout->addWidget(notes);
    layout->addWidget(options);
    // Exit has to work while the picker holds a refused date; with validation on, the user would
    // be kept in the field.
    ui::SetCausesValidation(cmdExit, false);
    EnterAsTab(dtpReportDate);

    // The preset is the day before the cut-off: a cut-off of 1 March 2027 offers 28 February 2027.
    dtpReportDate->setDate(StateDate(State().CutOffDate).addDays(-1));

    ui::OnValidate(dtpReportDate, [this](bool &Cancel) {
        // Starts as false so that a query that fails under the guard counts as a refused date and
        // keeps the focus in the picker.
        bool open = false;
        CommandGuard::Run([&] { open = IsReportDateOpen(); });
        Cancel = !open;
    });
    connect(cmdProcess, &QPushButton::clicked, this,
            [this] { CommandGuard::Run([this] { cmdProcess_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmAcctgPrepare::IsReportDateOpen()
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT Status FROM accounting..tbAcctgLink WHERE BatchDate = ? "
                           "AND BatchType = 'CR'"),
            {dtpReportDate->date()});
    // A date is open when it has no 'CR' row or when that row's Status is null. A Status with a
    // value closes the date, whatever the value is.
    if (rs.Eof() || rs.Fields(QStringLiteral("Status")).IsNull())
        return true;
    ui::MsgBox(QStringLiteral("Cannot proceed because this report has already been entered in the "
                              "books."));
    dtpReportDate->setFocus();
    return false;
}

void frmAcctgPrepare::cmdProcess_Click()
{
    // However the button was reached, a date in the books is never prepared again.
    if (!IsReportDateOpen())
        return;
    {
        // The hourglass lasts for the procedure only and is gone before the message box waits for
        // an answer.
        ui::Hourglass hourglass;
        shell::CommonConnection().Execute(
                db::ProcedureCall(QStringLiteral("Billing..spAcctg_CashReceipts"))
                        .Text(DateText(dtpReportDate)));
    }
    // Reached only when the procedure did not throw. After an error the dialog stays open with its
    // date, and the user can try again.
    ui::MsgBox(QStringLiteral("Report date has been processed."), ui::OKOnly | ui::Information,
               settings::ApplicationTitle());
    accept();
}
