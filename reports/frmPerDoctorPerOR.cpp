/*
 * Supplies the settings for the shared payment dialog and runs RunPerDoctorList with the values
 * the dialog hands over.
 */
#include "frmPerDoctorPerOR.h"

frmPerDoctorPerOR::frmPerDoctorPerOR()
    : DoctorsPaymentDialog(QStringLiteral("frmPerDoctorPerOR"), true, true, QStringLiteral("&View"),
                           CloseBox::ActsAsCancel)
{
}

int frmPerDoctorPerOR::Show(QWidget *owner)
{
    return showFor(owner, {});
}

void frmPerDoctorPerOR::runReport(const Values &values)
{
    RunPerDoctorList(values);
}
