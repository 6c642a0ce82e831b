/*
 * Asks for a batch number, a DV date and a report period, and runs the fee voucher report from
 * them. Unlike the dialogs that only hand back criteria, it keeps no result fields: cmdView_Click
 * reads the controls and passes them straight to ReportRunner. The report is opened while the
 * dialog is still up, and the dialog closes only if that succeeds.
 */
#include "frmReportProfVoucher.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace criteria;

// The close box acts as Cancel.
frmReportProfVoucher::frmReportProfVoucher()
    : CriteriaDialog(QStringLiteral("frmReportProfVoucher"), CloseBox::ActsAsCancel,
                     Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral("Doctors Professional Fees Voucher"));
    txtBatchNumber = new QLineEdit(this);
    txtBatchNumber->setObjectName(QStringLiteral("txtBatchNumber"));
    dtpDVDate = DatePicker(QStringLiteral("dtpDVDate"), this, QStringLiteral("MM/dd/yyyy"));
    for (int i = 0; i < 2; ++i)
        dtpReportDate << DatePicker(QStringLiteral("dtpReportDate(%1)").arg(i), this,
                                    QStringLiteral("MM/dd/yyyy"));
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Caption(QStringLiteral("DV No.(Batch)"), this, false, true), 0, 0);
    grid->addWidget(txtBatchNumber, 0, 1, 1, 3);
    grid->addWidget(Caption(QStringLiteral("DV Date "), this, false, true), 1, 0);
    grid->addWidget(dtpDVDate, 1, 1);
    grid->addWidget(Caption(QStringLiteral("Report Date:"), this, true), 2, 0, 1, 4);
    grid->addWidget(dtpReportDate[0], 3, 1);
    grid->addWidget(Caption(QStringLiteral("to"), this), 3, 2);
    grid->addWidget(dtpReportDate[1], 3, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // Fixed border, no minimise or maximise box.
    setFixedSize(sizeHint());

    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = txtBatchNumber;
}

int frmReportProfVoucher::Show(QWidget *owner,
                               const std::function<void(frmReportProfVoucher &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

// Clears the batch number and puts all three dates on today, so nothing typed for an earlier
// voucher carries over a load.
void frmReportProfVoucher::Form_Load()
{
    const QDate today = QDate::currentDate();
    txtBatchNumber->clear();
    dtpReportDate[0]->setDate(today);
    dtpReportDate[1]->setDate(today);
    dtpDVDate->setDate(today);
}

// Works in two steps: OpenReport inside the try, then ShowReport once the dialog has been closed
// as accepted.
void frmReportProfVoucher::cmdView_Click()
{
    const QString path
            = State().ReportPath + QStringLiteral("\\ReportDoctorsProfessionalFeeVoucher.rpt");
    try {
        // Declared inside the try so that it is destroyed before the catch block runs, and the
        // message box does not come up under it.
        ui::Hourglass hourglass;
        // The four values carry no names, so their order tells them apart: start date, end date,
        // batch number, DV date. Swapping two of the dates would still compile.
        ReportRunner::OpenReport(QStringLiteral("Billing"), path,
                                 {DateText(dtpReportDate[0]), DateText(dtpReportDate[1]),
                                  txtBatchNumber->text(), DateText(dtpDVDate)});
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The professional fee voucher cannot be shown."), e),
                   ui::OKOnly | ui::Critical);
        // Leaves the dialog open with its entries in place, so the user can correct them or try
        // again.
        return;
    }
    // Reached only when the report has opened; the dialog is closed first so that it is out of the
    // way when the report is shown.
    done(QDialog::Accepted);
    ReportRunner::ShowReport(false, QStringLiteral("Doctors Professional Fee Voucher"), false,
                             false);
}
