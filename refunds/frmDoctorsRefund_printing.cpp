// The print commands of the refund-to-doctors screen.
#include "frmDoctorsRefund.h"
#include "frmReportDateRefundSummary.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module2.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"

void frmDoctorsRefund::PrintRefundSummary(const QString &ReportFile, const QString &SummaryKind)
{
    frmReportDateRefundSummary &criteria = frmReportDateRefundSummary::Instance();
    criteria.Show(this);
    if (criteria.StartDate().isEmpty() || criteria.EndDate().isEmpty())
        return;
    const QString path = State().ReportPath + QStringLiteral("\\") + ReportFile;
    if (!Module2::FileExists(path)) {
        ui::MsgBox(path + QStringLiteral(" does not exists!"), ui::OKOnly | ui::Critical);
        return;
    }
    try {
        {
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(QStringLiteral("Billing"), path,
                                     {criteria.StartDate(), criteria.EndDate(), QString(),
                                      criteria.CaseType(), SummaryKind});
        }
        ReportRunner::ShowReport(false, QStringLiteral("Doctors Refund Summary"), false, false);
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The refund summary cannot be shown."), e),
                ui::OKOnly | ui::Critical);
    }
}
