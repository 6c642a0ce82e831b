/*
 * Lists the accounts of one admission and gives back the number of the one picked. Each new
 * showing sets up the grid, fills it by a stored procedure call for AdmissionNum and then places
 * the dialog over its owner. The caller sets AdmissionNum before showing the dialog and reads
 * AccountNum after it is accepted.
 */
#include "frmPatientsAccount.h"

#include "GridRows.h"
#include "controls/ctlGrid.h"
#include "platform/db/ProcedureCall.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmPatientsAccount::frmPatientsAccount(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPatientsAccount"));
    setWindowTitle(QStringLiteral("Patient's Company Account"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    grdCompanyAccount = new ctlGrid(this);
    grdCompanyAccount->setObjectName(QStringLiteral("grdCompanyAccount"));
    grdCompanyAccount->setMinimumSize(ui::TwipsToPixels(8400), ui::TwipsToPixels(3000));
    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdCompanyAccount);
    layout->addWidget(cmdSelect, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    ui::OnClick(cmdSelect, [this] {
        // Column 1 holds the account number, as column 0 is the unlabelled leading column. The
        // value is stored before accept() so that it is ready when the dialog closes.
        AccountNum = grdCompanyAccount->GetText(grdCompanyAccount->Row(), 1);
        accept();
    });
}

void frmPatientsAccount::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a new showing loads the list; restoring a minimised window would otherwise query again
    // and lose the current row.
    if (event->spontaneous())
        return;
    InitializeGrid();
    LoadData();
    adjustSize();
    // Centring uses the dialog's own size, so it has to follow adjustSize. Without a parent, the
    // position is left to the window system.
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

void frmPatientsAccount::InitializeGrid()
{
    lookups::SetUpListGrid(grdCompanyAccount,
                           {QString(), QStringLiteral("Account #"), QStringLiteral("Account Name")},
                           {500, 2000, 5500});
}

void frmPatientsAccount::LoadData()
{
    ui::Hourglass hourglass;
    // The two field names follow the order of the headings in InitializeGrid, account number and
    // then name. Changing one list means changing the other, and the column that cmdSelect reads.
    lookups::FillGridFromCall(
            grdCompanyAccount,
            db::ProcedureCall(QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount"))
                    .Text(AdmissionNum),
            {QStringLiteral("AccountNum"), QStringLiteral("Company")});
}
