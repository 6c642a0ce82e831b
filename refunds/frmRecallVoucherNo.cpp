/*
 * Runs one of three stored procedures over a range of refund voucher numbers, chosen by the
 * caption of the OK button. The constructor builds the fields and ends in Form_Load, which puts
 * the opener's number in both boxes. The caption is read again in showEvent, to set up the date
 * field, and in cmdOK_Click, to pick the procedure. The opener therefore has to set it after
 * construction and before the dialog is shown.
 */
#include "frmRecallVoucherNo.h"

#include "frmDoctorsRefund.h"

#include "platform/db/Connection.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "reports/CriteriaDialog.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRecallVoucherNo::frmRecallVoucherNo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecallVoucherNo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    // The layout holds the dialog to its size hint, so the size follows a longer caption or a
    // hidden label without any code here.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    txtStartVoucherNo = new QLineEdit(frame);
    txtStartVoucherNo->setObjectName(QStringLiteral("txtStartVoucherNo"));
    txtEndVoucherNo = new QLineEdit(frame);
    txtEndVoucherNo->setObjectName(QStringLiteral("txtEndVoucherNo"));
    for (QLineEdit *box : {txtStartVoucherNo, txtEndVoucherNo})
        box->setFont(ui::BoldFont(box, box->font().pointSizeF()));
    grid->addWidget(new QLabel(QStringLiteral("Starting  Number:"), frame), 0, 0);
    grid->addWidget(txtStartVoucherNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ending  Number:"), frame), 1, 0);
    grid->addWidget(txtEndVoucherNo, 1, 1);
    outer->addWidget(frame);

    auto *dateRow = new QHBoxLayout;
    lblRelease = new QLabel(this);
    lblRelease->setObjectName(QStringLiteral("lblRelease"));
    DTPickerRelease = criteria::DatePicker(QStringLiteral("DTPickerRelease"), this,
                                           QStringLiteral("MM/dd/yyyy"));
    dateRow->addWidget(lblRelease);
    dateRow->addWidget(DTPickerRelease);
    outer->addLayout(dateRow);

    auto *buttons = new QHBoxLayout;
    cmdOK = criteria::Button(QStringLiteral("cmdOK"), QStringLiteral("&Recall"), this);
    cmdCancel = criteria::Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    cmdHelp = criteria::Button(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), this);
    for (QPushButton *b : {cmdOK, cmdCancel, cmdHelp})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    ui::SetCancelButton(this, cmdCancel);
    ui::OnClick(cmdOK, [this] { cmdOK_Click(); });
    ui::OnClick(cmdCancel, [this] { reject(); });
    // Comes last because it writes to the label and the two boxes created above.
    Form_Load();
}

// Both boxes get the same number, so a range left untouched covers a single voucher. The cast
// gives null when the parent is absent or of another class; the boxes are then empty, and
// cmdOK_Click does nothing until both are filled.
void frmRecallVoucherNo::Form_Load()
{
    lblRelease->setText(QStringLiteral("Change Date To:"));
    const auto *opener = qobject_cast<const frmDoctorsRefund *>(parentWidget());
    const QString start = opener ? opener->StartNumber() : QString();
    txtStartVoucherNo->setText(start);
    txtEndVoucherNo->setText(start);
}

void frmRecallVoucherNo::showEvent(QShowEvent *event)
{
    // Matched exactly, without an ampersand: the constructor's own "&Recall" is not equal to
    // "Recall", so the opener has to give the plain word.
    const QString mode = cmdOK->text();
    const bool dated = mode == QLatin1String("Change") || mode == QLatin1String("Release");
    lblRelease->setVisible(dated);
    DTPickerRelease->setEnabled(dated);
    // Each showing in a dated mode starts again from today, whatever was picked before.
    if (dated)
        DTPickerRelease->setDate(QDate::currentDate());
    // Centred on the screen that opened it.
    if (QWidget *owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    QDialog::showEvent(event);
}

// An empty box or a reversed range returns with the dialog still open. The order is that of text,
// not of numbers: "0999" to "1000" passes, but "999" to "1000" is refused because '9' sorts after
// '1'.
void frmRecallVoucherNo::cmdOK_Click()
{
    const QString start = txtStartVoucherNo->text();
    const QString end = txtEndVoucherNo->text();
    // Compared by character codes, as the numbers are stored.
    if (end.isEmpty() || start.isEmpty() || start > end)
        return;
    const QString date = criteria::DateText(DTPickerRelease);
    const QString mode = cmdOK->text();
    QString procedure;
    if (mode == QLatin1String("Recall"))
        procedure = QStringLiteral("Billing..spCash_RecallVoucherNo");
    else if (mode == QLatin1String("Release"))
        procedure = QStringLiteral("Billing..spCash_ReleaseVoucherNo");
    else if (mode == QLatin1String("Change"))
        procedure = QStringLiteral("Billing..spCash_ChangeVoucherDate");
    // A caption that matches none of the three modes leaves the name empty, so nothing is sent and
    // the dialog just closes as accepted.
    if (!procedure.isEmpty()) {
        db::ProcedureCall call(procedure);
        call.Text(start).Text(end);
        // The parameters go in order: start, end, then the date for the two modes that have one.
        // Recall sends only the two numbers.
        if (mode != QLatin1String("Recall"))
            call.Text(date);
        try {
            shell::CommonConnection().Execute(call);
        } catch (const std::exception &e) {
            ui::MsgBox(CommandGuard::ErrorText(
                               QStringLiteral("The refund vouchers %1 to %2 could not be updated.")
                                       .arg(start, end),
                               e),
                       ui::OKOnly | ui::Critical);
        }
    }
    accept();
}
