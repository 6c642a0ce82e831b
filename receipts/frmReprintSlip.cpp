/*
 * Reprints a credit memo or an assessment slip by the number typed. The report type set by the
 * caller decides the file, the values and the title. The report is opened while the dialog is
 * still up, so a failure leaves the dialog there for another number; once it has opened, the
 * dialog closes and the viewer is shown.
 */
#include "frmReprintSlip.h"

#include "platform/db/DbError.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmReprintSlip::frmReprintSlip(QWidget *parent)
    : QDialog(parent)
    , Label3_0(new QLabel(QStringLiteral("Assessment #: ")))
    , lblHint(new QLabel(QStringLiteral("Enter Assessment Number  or <ESC>/Cancel to exit")))
    , txtRefNum(new QLineEdit)
    , cmdView(new QPushButton(QStringLiteral("&View")))
    , cmdClose(new QPushButton(QStringLiteral("C&lose")))
{
    setObjectName(QStringLiteral("frmReprintSlip"));
    setWindowTitle(QStringLiteral("Assessment Slip Reprinting"));
    // No control box: Close is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label3_0->setObjectName(QStringLiteral("Label3(0)"));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    txtRefNum->setMaxLength(10);
    txtRefNum->setFont(ui::BoldFont(txtRefNum, 12));
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *number = new QGridLayout;
    number->addWidget(Label3_0, 0, 0);
    number->addWidget(txtRefNum, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(lblHint);
    layout->addLayout(buttons);

    ui::SetUpForm(this);
    ui::UseFocusColor(txtRefNum);
    ui::OnClick(cmdView, [this] { cmdView_Click(); });
    ui::OnClick(cmdClose, [this] { close(); });
}

// Opening and showing are separate steps with the closing of the dialog between them. An error
// while opening returns before close(); an error while showing is left to CommandGuard::Run.
void frmReprintSlip::cmdView_Click()
{
    const RuntimeState &st = State();
    // Only 1 selects the credit memo; the default 0 gives the assessment slip.
    const bool creditMemo = m_reportType == 1;
    const QString title
            = creditMemo ? QStringLiteral("Credit Memo") : QStringLiteral("Assessment Slip");
    try {
        ui::Hourglass hourglass;
        // The two reports take different value lists, with the number first in both. The slip's
        // last value is the signed-in employee's name, or an empty text when there is no current
        // user.
        if (creditMemo)
            ReportRunner::OpenReport(QStringLiteral("Billing"),
                                     st.ReportPath + QStringLiteral("\\CreditMemo.rpt"),
                                     {txtRefNum->text(), 2, QStringLiteral("REPRINT")});
        else
            ReportRunner::OpenReport(QStringLiteral("Billing"),
                                     st.ReportPath + QStringLiteral("\\AssessSlip.rpt"),
                                     {txtRefNum->text(), st.HospitalAddress,
                                      st.CurrentUser ? st.CurrentUser->EmployeeName() : QString()});
    } catch (const std::exception &) {
        // The dialog stays for another number.
        CommandGuard::ShowCurrentError();
        return;
    }
    close();
    // The title is captured by reference and lives in this call, so the function must run before
    // cmdView_Click returns.
    CommandGuard::Run([&title] { ReportRunner::ShowReport(false, title, false, false); });
}
