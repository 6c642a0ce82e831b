/*
 * Launches the per-receipt doctors' report with the values the base dialog hands to runReport; the
 * form type picks one of two report files.
 */
#include "frmSortedPerOR.h"

#include "ReportLaunch.h"
#include "platform/ui/Keys.h"

#include "shell/RuntimeState.h"
#include <QPushButton>

frmSortedPerOR::frmSortedPerOR()
    : DoctorsPaymentDialog(QStringLiteral("frmSortedPerOR"), false, false,
                           QStringLiteral("&View Report"), CloseBox::ActsAsCancel)
{
    ui::SetCancelButton(this, cmdCancel);
}

int frmSortedPerOR::Show(QWidget *owner)
{
    return showFor(owner, {});
}

void frmSortedPerOR::runReport(const Values &values)
{
    const RuntimeState &st = State();
    reports::ReportLaunch launch;
    // The match is exact and case-sensitive, so an unset form type takes the by-doctor file too.
    launch.ReportFile = m_formType == QLatin1String("A")
            ? QStringLiteral("\\PerORDoctorsReport.rpt")
            : QStringLiteral("\\PerORDoctorsReport_ByDoctor.rpt");
    // Both report files are given the same values in this order, so a change here affects both.
    launch.Values = {values.StartDate, values.EndDate,     values.Collector,
                     st.HospitalName,  st.HospitalAddress, values.TaxFlag};
    launch.Title = QStringLiteral("Per OR Doctor's Report");
    reports::RunLaunch(launch);
}
