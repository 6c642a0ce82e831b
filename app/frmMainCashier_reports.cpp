// The launchers of the daily reports: each shows its criteria dialog, picks the report
// file by client and choice and hands the values in the report's order to the launch
// pattern (reports/ReportLaunch.h).
#include "frmMainCashier.h"
#include "platform/login/clsCurrentUser.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportDateShift.h"
#include "shell/RuntimeState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

using reports::ReportLaunch;
using reports::RunLaunch;

namespace {

const QString DailyCollectionTitle = QStringLiteral("Daily Collection Report");
// The sponsor's receipt series, as the series report knows it.
const QString MirvaneSeries = QStringLiteral("M");

bool isClient(std::initializer_list<const char *> clients)
{
    for (const char *client : clients)
        if (State().ClientName == QLatin1String(client))
            return true;
    return false;
}

QString shiftLabel(const frmReportDateShift &dlg)
{
    return dlg.Shift().isEmpty() ? QStringLiteral("All Shifts") : dlg.ShiftName();
}

void showEndDate(frmReportDateShift &f)
{
    f.Label2->show();
    f.dtpEndDate->show();
}

// The six values the per-collector summaries share.
QVariantList collectorValues(const frmReportDateShift &dlg)
{
    const RuntimeState &st = State();
    return {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(),
            st.HospitalAddress, st.CollectorID,          shiftLabel(dlg)};
}

QString employee(QString (clsCurrentUser::*field)() const)
{
    const auto &user = State().CurrentUser;
    return user ? ((*user).*field)() : QString();
}

} // namespace

void frmMainCashier::mnuDailyCollectionAll_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, [](frmReportDateShift &f) {
        if (isClient({"FURDIL", "YEV", "ZENT"})) {
            showEndDate(f);
            f.chkWithOD->show();
        }
    });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = dlg.withOD() ? QStringLiteral("\\DailyCollectionReport_withOD.rpt")
                                     : QStringLiteral("\\DailyCollectionReport.rpt");
    launch.Values = collectorValues(dlg) << dlg.EndDate();
    if (isClient({"FURDIL"}))
        launch.Subreports.append(
                {QStringLiteral("Month"),
                 {dlg.StartMonth(), dlg.SelectedCollector(), dlg.Shift(), st.CollectorID,
                  dlg.EndMonth(), dlg.Week1(), dlg.Week2(), dlg.Week3(), dlg.Week4(), dlg.Week5(),
                  dlg.Week6(), dlg.Week7(), dlg.Week8(), dlg.Week9(), dlg.Week10()}});
    launch.Title = DailyCollectionTitle;
    if (isClient({"ZENT"})) {
        // Named after the plain report also when the over-deposit one was opened.
        launch.ExportFile = QStringLiteral("\\DailyCollectionReport.rpt");
        launch.ExportFormat = report::ExportFormat::Text;
    }
    RunLaunch(launch);
}

void frmMainCashier::mnuDetailed_Click()
{
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, [](frmReportDateShift &f) {
        if (isClient({"ZENT"}))
            f.chkWithOD->show();
    });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    if (isClient({"FURDIL"}))
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed_Fanduro.rpt");
    else if (dlg.withOD())
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed_withOD.rpt");
    else
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed.rpt");
    launch.Values = collectorValues(dlg);
    launch.Title = DailyCollectionTitle;
    if (isClient({"ZENT"})) {
        launch.ExportFile = QStringLiteral("\\DailyCollectionReportDetailed.rpt");
        launch.ExportFormat = report::ExportFormat::Text;
    }
    RunLaunch(launch);
}

void frmMainCashier::mnuORDetailed_Click()
{
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailedByOR_Fanduro.rpt");
    launch.Values = collectorValues(dlg);
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::mnuDailyCollectionVat_Click()
{
    ShowDailyCollectionVatReport(QStringLiteral("V"));
}

void frmMainCashier::mnuDailyCollectionNonVat_Click()
{
    ShowDailyCollectionVatReport(QString());
}

void frmMainCashier::mnuMirvane_Click()
{
    ShowDailyCollectionVatReport(MirvaneSeries);
}

void frmMainCashier::ShowDailyCollectionVatReport(const QString &Series)
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionReportVatNonVat.rpt");
    launch.Values = {Series,      dlg.SelectedDate(), dlg.SelectedCollector(),
                     dlg.Shift(), st.HospitalAddress, st.CollectorID};
    launch.Title = QStringLiteral("Daily Collection Report - (With VAT)");
    RunLaunch(launch);
}

void frmMainCashier::mnuReportsDailyCollection_Click()
{
    auto &dlg = frmReportDate::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollection.rpt");
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(),
                     State().HospitalAddress, dlg.ShiftName()};
    launch.Title = QStringLiteral("Total Collection of the Day");
    RunLaunch(launch);
}

void frmMainCashier::mnuORSequence_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDate::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionPerORSequence.rpt");
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), st.HospitalName,
                     st.HospitalAddress};
    const QVariantList sub
            = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), dlg.SelectedCollector()};
    launch.Subreports = {{QStringLiteral("CHECKS"), sub}, {QStringLiteral("CREDIT CARD"), sub}};
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::mnuDailyCashReport_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, [](frmReportDateShift &f) {
        showEndDate(f);
        f.chkDetail->setText(QStringLiteral("SUMMARY"));
    });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = dlg.Detailed() ? QStringLiteral("\\DailySummary_PerRevenue.rpt")
                                       : QStringLiteral("\\DailySummary.rpt");
    launch.Values
            = {st.HospitalName, st.HospitalAddress, dlg.SelectedDate(), dlg.SelectedCollector(),
               dlg.Shift(),     st.CollectorID,     shiftLabel(dlg),    dlg.EndDate()};
    launch.Title = QStringLiteral("Daily Cash Report");
    RunLaunch(launch);
}

void frmMainCashier::mnuListOfPayments_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDate::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), st.HospitalAddress};
    if (isClient({"GAVREN"})) {
        launch.ReportFile = QStringLiteral("\\IssuedORAll_GAVREN.rpt");
        launch.Values << dlg.EndDate() + QLatin1Char(' ') + dlg.EndTime();
    } else {
        launch.ReportFile = QStringLiteral("\\IssuedORAll.rpt");
    }
    launch.Title = QStringLiteral("List of Payments");
    launch.ExportFile = launch.ReportFile;
    RunLaunch(launch);
}

void frmMainCashier::mnuCancelledReceipt_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDate::Instance();
    dlg.Show(this, [](frmReportDate &f) {
        f.cmbShift->hide();
        f.optReportOption[2]->hide();
        f.Label2->show();
        f.dtpEndDate->show();
    });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\RefnumCancellationReport.rpt");
    launch.Values = {st.HospitalName, st.HospitalAddress, dlg.SelectedDate(), dlg.EndDate(),
                     dlg.SelectedCollector()};
    launch.Title = QStringLiteral("List of Cancelled Receipt");
    RunLaunch(launch);
}

void frmMainCashier::mnuPerDept_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, [](frmReportDateShift &f) { f.chkCard->show(); });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    if (dlg.Detailed())
        launch.ReportFile = QStringLiteral("\\CollectionDetailedperDept_Card.rpt");
    else if (dlg.Card())
        launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_Card.rpt");
    else
        launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_New.rpt");
    launch.Values = collectorValues(dlg);
    const QVariantList sub
            = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), st.CollectorID};
    launch.Subreports
            = {{QStringLiteral("CHECKS"), sub},
               {QStringLiteral("CREDIT CARD"), sub},
               {QStringLiteral("Summary"),
                {dlg.SelectedCollector(), dlg.Shift(), st.CollectorID, dlg.SelectedDate()}}};
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::mnuMonthlyCollection_Click()
{
    const RuntimeState &st = State();
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, showEndDate);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = dlg.Detailed()
            ? QStringLiteral("\\CollectionDetailedperDept_Card_WithRange.rpt")
            : QStringLiteral("\\CollectionSummaryperDept_New_WithRange.rpt");
    launch.Values = collectorValues(dlg) << dlg.EndDate();
    const QVariantList sub = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(),
                              st.CollectorID, dlg.EndDate()};
    launch.Subreports = {{QStringLiteral("CHECKS"), sub},
                         {QStringLiteral("CREDIT CARD"), sub},
                         {QStringLiteral("Summary"),
                          {dlg.SelectedCollector(), dlg.Shift(), st.CollectorID, dlg.SelectedDate(),
                           dlg.EndDate()}}};
    launch.Title = QStringLiteral("Monthly Collection Report");
    RunLaunch(launch);
}

void frmMainCashier::mnuDeptDiscount_Click()
{
    auto &dlg = frmReportDateShift::Instance();
    dlg.Show(this, [](frmReportDateShift &f) { f.chkCard->show(); });
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    // The card and detail boxes are offered but choose nothing here.
    launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_Discount.rpt");
    launch.Values = collectorValues(dlg);
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::ShowBankInstructionReport()
{
    auto &dlg = frmReportDate::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\BankInstruction.rpt");
    launch.Values = {dlg.SelectedDate(), employee(&clsCurrentUser::EmployeeCode),
                     dlg.Shift(),        State().HospitalAddress,
                     dlg.ShiftName(),    employee(&clsCurrentUser::EmployeeName)};
    launch.Title = QStringLiteral("Bank Instruction");
    RunLaunch(launch);
}
