/*
 * Shows the voucher number held in billing..tbCashNextVoucher and lets the user replace it. The
 * constructor ends by calling Form_Load, so the number is read once for each dialog object, not
 * each time it is shown. LoadedVoucherNo keeps what was read, and cmdOK_Click compares the typed
 * text with it to decide whether the stored procedure has to run.
 */
#include "frmUpdateNextVoucherNo.h"

#include "platform/db/Connection.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmUpdateNextVoucherNo::frmUpdateNextVoucherNo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateNextVoucherNo"));
    setWindowTitle(QStringLiteral("Update Voucher Number"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    // The layout holds the dialog at its preferred size, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(QStringLiteral("Last Voucher Number:"), this), 0, 0);
    // This starting text stays in the box only when the table has no row; otherwise Form_Load
    // replaces it.
    txtVoucherNo = new QLineEdit(QStringLiteral("RF0000000001"), this);
    txtVoucherNo->setObjectName(QStringLiteral("txtVoucherNo"));
    txtVoucherNo->setFont(ui::BoldFont(txtVoucherNo, txtVoucherNo->font().pointSizeF()));
    grid->addWidget(txtVoucherNo, 0, 1);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&Save"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton *b : {cmdOK, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    grid->addLayout(buttons, 1, 0, 1, 2);
    ui::SetCancelButton(this, cmdCancel);
    ui::OnClick(cmdOK, [this] { cmdOK_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
    // Must come after txtVoucherNo is created, because it writes into that box.
    Form_Load();
}

// Subtracts the dialog's own centre from the owner's centre on the screen: with the owner's centre
// at (800, 500) and a dialog centre of (150, 50), the corner goes to (650, 450). Without a parent
// the position is left alone.
void frmUpdateNextVoucherNo::showEvent(QShowEvent *event)
{
    // Centred on the screen that opened it.
    if (QWidget *owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    QDialog::showEvent(event);
}

void frmUpdateNextVoucherNo::Form_Load()
{
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"));
    // With no row, LoadedVoucherNo is not set here and the box keeps its starting text.
    if (rs.Eof())
        return;
    LoadedVoucherNo = rs.Text(QStringLiteral("NextVoucherNo"));
    txtVoucherNo->setText(LoadedVoucherNo);
}

void frmUpdateNextVoucherNo::cmdOK_Click()
{
    const QString typed = txtVoucherNo->text();
    // An empty box, or exactly "PF" with nothing after it, is not taken as a number; the dialog
    // stays open without a message.
    if (typed.isEmpty() || typed == QLatin1String("PF"))
        return;
    // An unchanged number skips the database call but still closes the dialog as accepted, so
    // acceptance alone does not mean that something was written.
    if (typed != LoadedVoucherNo) {
        try {
            shell::CommonConnection().Execute(
                    db::ProcedureCall(QStringLiteral("Billing..spCash_UpdatNextVoucher"))
                            .Text(typed));
        } catch (const std::exception &e) {
            ui::MsgBox(CommandGuard::ErrorText(
                               QStringLiteral("The last voucher number could not be saved."), e),
                       ui::OKOnly | ui::Critical);
            // After a failed save the dialog stays open with the typed number, ready for another
            // try.
            return;
        }
    }
    accept();
}
