/*
 * Runs one of two reports from the criteria the base dialog collects, picked by the Share2
 * setting.
 */
#include "frmDoctorsCopy.h"

#include "ReportLaunch.h"
#include "shell/RuntimeState.h"

frmDoctorsCopy::frmDoctorsCopy()
    : DoctorsPaymentDialog(QStringLiteral("frmDoctorsCopy"), true, false, QStringLiteral("&View"),
                           CloseBox::ActsAsCancel)
{
}

int frmDoctorsCopy::Show(QWidget *owner)
{
    return showFor(owner, {});
}

void frmDoctorsCopy::runReport(const Values &values)
{
    // With Share2 at 0 the base class's per-doctor list runs; other values lead to the doctors'
    // share report below.
    const RuntimeState &st = State();
    if (st.Share2 == 0) {
        RunPerDoctorList(values);
        return;
    }
    // The doctors' share: the tax choice and the doctor play no part.
    reports::ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DoctorsCopyReport.rpt");
    // Matched by position; the user name goes out in capitals.
    launch.Values = {values.StartDate, values.EndDate,     values.Collector,
                     st.HospitalName,  st.HospitalAddress, values.UserName.toUpper()};
    launch.Title = QStringLiteral("Doctor's Copy");
    launch.GroupTree = true;
    reports::RunLaunch(launch);
}
