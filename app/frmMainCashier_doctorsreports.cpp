// The launchers of the doctors' reports: the period and quarter reports run here on the
// launch pattern (reports/ReportLaunch.h); the other items open their screens by name.
#include "frmMainCashier.h"
#include "reports/ReportLaunch.h"
#include "reports/frmDoctorsCopy.h"
#include "reports/frmPerDoctorPerOR.h"
#include "reports/frmReportDateRangeShift.h"
#include "reports/frmSelectDateRange.h"
#include "reports/frmSelectQuarter.h"
#include "reports/frmSelectYear.h"
#include "reports/frmSortedPerOR.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QVariant>

using reports::ReportLaunch;
using reports::RunLaunch;

namespace {

const QString WithholdingTitle = QStringLiteral("Withholding Tax on Professional Fees");
const QString AlphalistTitle = QStringLiteral("Alphalist of Physician on Professional Fees");

// Callers pass the bare file name and the backslash is put in front here: "YearEndAlphalist.rpt"
// goes out as "\YearEndAlphalist.rpt". The values carry no names, so their order in the list is
// all that tells them apart.
void run(const QString &file, const QVariantList &values, const QString &title)
{
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\") + file;
    launch.Values = values;
    launch.Title = title;
    RunLaunch(launch);
}

// Asks for a quarter and launches one report on it. The dialog is a shared instance whose answers
// are read straight after Show returns; an empty start date ends the call with nothing launched.
void quarterReport(QWidget *owner, const QString &file, bool withFinanceOfficer,
                   const QString &title)
{
    auto &dlg = frmSelectQuarter::Instance();
    dlg.Show(owner);
    if (dlg.StartDate().isEmpty())
        return;
    const RuntimeState &st = State();
    QVariantList values
            = {dlg.StartDate(), dlg.EndDate(), st.HospitalAddress, dlg.SelectedQuarter()};
    // The officer is added last so that the first four values keep their places.
    // ListOfMedicalPractitioner.rpt gets five values this way, WithholdingTaxPerQuarter.rpt four.
    if (withFinanceOfficer)
        values << st.FinanceOfficer;
    run(file, values, title);
}

// The two alphalists differ in nothing but the report file: both take the start date, end date and
// hospital address, and both carry AlphalistTitle.
void yearReport(QWidget *owner, const QString &file)
{
    auto &dlg = frmSelectYear::Instance();
    dlg.Show(owner);
    if (dlg.StartDate().isEmpty())
        return;
    run(file, {dlg.StartDate(), dlg.EndDate(), State().HospitalAddress}, AlphalistTitle);
}

// Screens opened with one property set first.
ScreenRegistry::SetUp withProperty(const char *name, const QVariant &value)
{
    // The value is copied into the set-up, but of the name just the pointer is kept. Pass a string
    // literal, which lives as long as the program; a pointer into a temporary would dangle by the
    // time the set-up runs.
    return [name, value](QWidget *screen) { screen->setProperty(name, value); };
}

void modal(const char *name, QWidget *owner, const ScreenRegistry::SetUp &setUp = {})
{
    ScreenRegistry::Instance().ShowModal(QLatin1String(name), owner, setUp);
}

void modeless(const char *name, QWidget *owner, const ScreenRegistry::SetUp &setUp = {})
{
    ScreenRegistry::Instance().ShowModeless(QLatin1String(name), owner, setUp);
}

} // namespace

void frmMainCashier::mnuMonthlyWT_Click()
{
    auto &dlg = frmSelectDateRange::Instance();
    dlg.Show(this);
    if (dlg.StartDate().isEmpty())
        return;
    const RuntimeState &st = State();
    run(QStringLiteral("MonthWithholdingTaxSummary.rpt"),
        {dlg.StartDate(), dlg.EndDate(), st.HospitalAddress, st.FinanceOfficer}, WithholdingTitle);
}

void frmMainCashier::mnuDoctorsSummary_Click()
{
    auto &dlg = frmReportDateRangeShift::Instance();
    dlg.Show(this);
    // The name is looked up before the cancel test; "All Encoders" has none.
    const QString collector = dlg.SelectedCollector();
    const QString name = collector.isEmpty() ? QString() : Module1::GetEmployeeName(collector);
    if (dlg.StartDate().isEmpty())
        return;
    const RuntimeState &st = State();
    // The collector's code and name both go into the list, third and last. For "All Encoders" both
    // are empty but still hold their places, so the count stays at six.
    run(QStringLiteral("DoctorsReportSummary.rpt"),
        {dlg.StartDate(), dlg.EndDate(), collector, st.HospitalName, st.HospitalAddress, name},
        QStringLiteral("Doctors Report Summary"));
}

void frmMainCashier::mnuQuarterlyList_Click()
{
    quarterReport(this, QStringLiteral("ListOfMedicalPractitioner.rpt"), true,
                  QStringLiteral("List of Medical Practitioner"));
}

void frmMainCashier::mnuWithholdingTaxOnProfFee_Click()
{
    quarterReport(this, QStringLiteral("WithholdingTaxPerQuarter.rpt"), false, WithholdingTitle);
}

void frmMainCashier::mnuYearEndAlphalist_Click()
{
    yearReport(this, QStringLiteral("YearEndAlphalist.rpt"));
}

void frmMainCashier::mnuYearEndAlphalistQuarterly_Click()
{
    yearReport(this, QStringLiteral("YearEndQuarterlyAlphalist.rpt"));
}

void frmMainCashier::mnuPerDoc_Click()
{
    frmPerDoctorPerOR::Instance().Show(this);
}

void frmMainCashier::mnuByDoc_Click()
{
    frmDoctorsCopy::Instance().Show(this);
}

void frmMainCashier::mnuPO_Click()
{
    auto &dlg = frmSortedPerOR::Instance();
    // mnuPOByDoctor_Click uses the same dialog instance with "B". The form type has to be set
    // before each Show, or the dialog would open with the one from the previous launch.
    dlg.setFormType(QStringLiteral("A"));
    dlg.Show(this);
}

void frmMainCashier::mnuPOByDoctor_Click()
{
    auto &dlg = frmSortedPerOR::Instance();
    dlg.setFormType(QStringLiteral("B"));
    dlg.Show(this);
}

void frmMainCashier::mnuDoctorsUtilizationReport_Click()
{
    modeless("frmDoctorsReport", this, withProperty("ReportType", QStringLiteral("PERSECTION")));
}

void frmMainCashier::mnuDocVoucher_Click()
{
    modal("frmReportProfVoucher", this);
}

void frmMainCashier::mnuUBDetail_Click()
{
    // The detailed and summary items share one screen; strReport tells it which was asked for, "1"
    // here and "2" in mnuUBSummary_Click. The value is text, not a number.
    modeless("frmDozurOzud", this, withProperty("strReport", QStringLiteral("1")));
}

void frmMainCashier::mnuUBSummary_Click()
{
    modeless("frmDozurOzud", this, withProperty("strReport", QStringLiteral("2")));
}

void frmMainCashier::mnuUploadView_Click()
{
    // The voucher items share a screen too, but ReportVoucherType is an integer: 1 for the
    // uploaded report, 2 for the refund vouchers.
    modeless("frmDVNumber", this, withProperty("ReportVoucherType", 1));
}

void frmMainCashier::mnuRefund_Click()
{
    modeless("frmDVNumber", this, withProperty("ReportVoucherType", 2));
}
