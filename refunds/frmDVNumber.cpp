/*
 * Takes a batch number as typed and opens a report on it through bankreport::ShowAndOfferText. The
 * report type is read only when View Report is clicked, so it can be set at any time before that.
 * Each showing starts with an empty box, and closing deletes the dialog, so a pointer to it must
 * not be used afterwards.
 */
#include "frmDVNumber.h"

#include "BankReportView.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Keys.h"
#include "reports/CriteriaDialog.h"
#include "shell/RuntimeState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace criteria;

frmDVNumber::frmDVNumber(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDVNumber"));
    setWindowTitle(QStringLiteral("Enter Batch Number"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::SetUpForm(this);

    auto *layout = new QVBoxLayout(this);
    // The window follows the layout's own size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *row = new QHBoxLayout;
    row->addWidget(Caption(QStringLiteral("Batch Number:"), this, false, true));
    txtBatch = new QLineEdit(this);
    txtBatch->setObjectName(QStringLiteral("txtBatch"));
    txtBatch->setMaxLength(10);
    EnterAsTab(txtBatch);
    row->addWidget(txtBatch);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View Report"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    ui::SetCancelButton(this, cmdCancel);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmDVNumber::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    txtBatch->clear();
    txtBatch->setFocus();
    // Only the first showing centres the window; a later one leaves it where the user moved it.
    if (!m_placed) {
        m_placed = true;
        ui::CenterOnScreen(this);
    }
}

QString frmDVNumber::ReportFile() const
{
    return m_type == 1 ? QStringLiteral("\\PerDoctorsReportUploaded_UB.rpt")
                       : QStringLiteral("\\rptPostedRefundVoucher.rpt");
}

void frmDVNumber::cmdView_Click()
{
    // With no current user the name goes as an empty string, so the list keeps its four values in
    // the same order: hospital, address, employee, batch.
    const RuntimeState &st = State();
    const auto &user = st.CurrentUser;
    bankreport::ShowAndOfferText(this, ReportFile(),
                                 {st.HospitalName, st.HospitalAddress,
                                  user ? user->EmployeeName() : QString(), txtBatch->text()},
                                 {}, QStringLiteral("List of Payments - Per Doctor (UPLOADED)"));
}
