/*
 * Changes the head cashier's ID in the cash options, using the controls and the ID check of
 * BuildCollectorIdForm. Form_Load puts the present ID and name into the boxes; Proceed writes the
 * table first and changes the run-time state and closes only when that succeeded. Both buttons
 * leave through done, because closeEvent refuses a close of the window.
 */
#include "frmHeadCashier.h"

#include "frmCollectorEntry.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

frmHeadCashier::frmHeadCashier(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHeadCashier"));
    setWindowTitle(QStringLiteral("Update Head Cashier"));
    // No control box: the two buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    const CollectorIdForm form = BuildCollectorIdForm(
            this, QStringLiteral("Update Head Cashier"), QStringLiteral("Cashier ID:"),
            QStringLiteral("Cashier:"), QStringLiteral("Cashier not found on file."));
    Label1 = form.Label1;
    txtCollectorID = form.txtCollectorID;
    txtCollectorName = form.txtCollectorName;
    cmdProceed = form.cmdProceed;
    cmdCancel = form.cmdCancel;
    ui::OnClick(cmdProceed, [this] { cmdProceed_Click(); });
    ui::OnClick(cmdCancel, [this] { done(QDialog::Rejected); });

    // Has to follow the assignments above, as it writes through these members.
    Form_Load();
    ShowCollectorIdForm(this, form);
}

void frmHeadCashier::Form_Load()
{
    const QString id = State().HeadCashierID;
    // No head cashier is set yet: both boxes stay empty.
    if (id.isEmpty())
        return;
    txtCollectorID->setText(id);
    try {
        txtCollectorName->setText(Module1::GetEmployeeName(id));
    } catch (const db::DbError &e) {
        // A failed name lookup is only reported; the ID stays in its box and the dialog still
        // opens.
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The head cashier's name cannot be shown."), e),
                   ui::OKOnly | ui::Critical);
    }
}

void frmHeadCashier::cmdProceed_Click()
{
    const QString id = txtCollectorID->text();
    try {
        ui::Hourglass hourglass;
        // There is no where clause, so every row gets the ID; LoadCashOptions reads it from the
        // first.
        shell::CommonConnection().Execute(
                QStringLiteral("update BILLING..tbCashOptions set HeadCashierID = ?"), {id});
    } catch (const db::DbError &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The head cashier could not be updated."),
                                           e),
                   ui::OKOnly | ui::Critical);
        // The dialog stays open and the state keeps the old ID, so the user can try again.
        return;
    }
    State().HeadCashierID = id;
    ui::MsgBox(QStringLiteral("Head cashier has been updated."), ui::OKOnly | ui::Information);
    done(QDialog::Accepted);
}

void frmHeadCashier::closeEvent(QCloseEvent *event)
{
    // Only Proceed and Cancel close the dialog.
    event->ignore();
}
