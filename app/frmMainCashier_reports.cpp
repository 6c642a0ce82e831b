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
#include <functional>

using reports::ReportLaunch;
using reports::RunLaunch;

namespace {

// Several launchers below share this title, whichever report file they pick.
const QString DailyCollectionTitle = QStringLiteral("Daily Collection Report");
// The sponsor's receipt series, as the series report knows it.
const QString MirvaneSeries = QStringLiteral("M");

// True when the configured client is one of the given codes. The comparison is exact, including
// case, and reads the state at each call. With ClientName "YEV", the list FURDIL, YEV, ZENT
// matches at the second entry; an empty list matches nobody.
bool isClient(std::initializer_list<const char *> clients)
{
    for (const char *client : clients)
        if (State().ClientName == QLatin1String(client))
            return true;
    return false;
}

// An empty shift code means that no single shift was chosen, so the report prints a fixed label
// instead of a shift name.
QString shiftLabel(const frmReportDateShift &dlg)
{
    return dlg.Shift().isEmpty() ? QStringLiteral("All Shifts") : dlg.ShiftName();
}

// One of the callbacks that ask hands to the dialog. They change only which controls are shown or
// how they are labelled; the launcher reads the values afterwards.
void showEndDate(frmReportDateShift &f)
{
    f.Label2->show();
    f.dtpEndDate->show();
}

void prepareSummary(frmReportDateShift &f)
{
    // These three clients can run the summary over several days and with over-deposits; for the
    // others the dialog is left as it is.
    if (isClient({"FURDIL", "YEV", "ZENT"})) {
        showEndDate(f);
        f.chkWithOD->show();
    }
}

void prepareDetailed(frmReportDateShift &f)
{
    // FURDIL is not listed because mnuDetailed_Click picks that client's file before it looks at
    // the over-deposit box.
    if (isClient({"ZENT"}))
        f.chkWithOD->show();
}

// The detail box chooses the per-revenue summary here.
void prepareDailyCash(frmReportDateShift &f)
{
    showEndDate(f);
    // Only the text of the box changes. The launcher still reads its state through Detailed().
    f.chkDetail->setText(QStringLiteral("SUMMARY"));
}

void prepareCancelledReceipt(frmReportDate &f)
{
    // This report covers a range of dates and takes no shift, so the shift list and the third
    // option make way for the end date.
    f.cmbShift->hide();
    f.optReportOption[2]->hide();
    f.Label2->show();
    f.dtpEndDate->show();
}

void showCard(frmReportDateShift &f)
{
    f.chkCard->show();
}

// The six values the per-collector summaries share.
QVariantList collectorValues(const frmReportDateShift &dlg)
{
    const RuntimeState &st = State();
    // The order is date, collector, shift, address, signed-in collector, shift label. Reports that
    // need more append to this list, so a value added here would shift theirs by one place.
    return {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(),
            st.HospitalAddress, st.CollectorID,          shiftLabel(dlg)};
}

// Shows the dialog, prepared for this showing; false when the user cancelled (the first
// date is empty).
template<class Dialog> bool ask(QWidget *owner, const std::function<void(Dialog &)> &prepare = {})
{
    // Works for both dialog classes because each offers Instance, Show with a callback, and
    // SelectedDate. The launchers fetch the same instance again after a true result, so no values
    // are handed back here.
    Dialog &dlg = Dialog::Instance();
    dlg.Show(owner, prepare);
    return !dlg.SelectedDate().isEmpty();
}

// ZENT's bank reads the daily collection as plain text, named after the plain report.
void offerZentTextExport(ReportLaunch &launch, const QString &literal)
{
    // For other clients the export fields stay at their defaults. The call must come before
    // RunLaunch, which receives the finished launch.
    if (!isClient({"ZENT"}))
        return;
    // The name comes from the caller and not from launch.ReportFile, so it stays the same when a
    // variant of the report is opened.
    launch.ExportFile = literal;
    launch.ExportFormat = report::ExportFormat::Text;
}

// Takes a pointer to the getter, so one helper serves both the code and the name. When nobody is
// signed in it returns an empty text instead of calling through a missing user.
QString employee(QString (clsCurrentUser::*field)() const)
{
    const auto &user = State().CurrentUser;
    return user ? ((*user).*field)() : QString();
}

} // namespace

void frmMainCashier::mnuDailyCollectionAll_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDateShift>(this, prepareSummary))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // The box has an effect only where prepareSummary shows it; both files receive the same list
    // of values.
    launch.ReportFile = dlg.withOD() ? QStringLiteral("\\DailyCollectionReport_withOD.rpt")
                                     : QStringLiteral("\\DailyCollectionReport.rpt");
    // The end date follows the six shared values as the seventh and is passed for all clients,
    // whether or not the dialog showed its box.
    launch.Values = collectorValues(dlg) << dlg.EndDate();
    // Only this client's report has the monthly part. It takes fifteen values by position: start
    // month, collector, shift, signed-in collector, end month and then the ten weeks in order.
    if (isClient({"FURDIL"}))
        launch.Subreports.append(
                {QStringLiteral("Month"),
                 {dlg.StartMonth(), dlg.SelectedCollector(), dlg.Shift(), st.CollectorID,
                  dlg.EndMonth(), dlg.Week1(), dlg.Week2(), dlg.Week3(), dlg.Week4(), dlg.Week5(),
                  dlg.Week6(), dlg.Week7(), dlg.Week8(), dlg.Week9(), dlg.Week10()}});
    launch.Title = DailyCollectionTitle;
    // Named after the plain report also when the over-deposit one was opened.
    offerZentTextExport(launch, QStringLiteral("\\DailyCollectionReport.rpt"));
    RunLaunch(launch);
}

void frmMainCashier::mnuDetailed_Click()
{
    if (!ask<frmReportDateShift>(this, prepareDetailed))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // The client is tested first, so for FURDIL the over-deposit choice does not matter.
    if (isClient({"FURDIL"}))
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed_Fanduro.rpt");
    else if (dlg.withOD())
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed_withOD.rpt");
    else
        launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailed.rpt");
    // The three files get the same six values, so a change of parameters must be made in all of
    // them.
    launch.Values = collectorValues(dlg);
    launch.Title = DailyCollectionTitle;
    offerZentTextExport(launch, QStringLiteral("\\DailyCollectionReportDetailed.rpt"));
    RunLaunch(launch);
}

void frmMainCashier::mnuORDetailed_Click()
{
    if (!ask<frmReportDateShift>(this))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionReportDetailedByOR_Fanduro.rpt");
    // No callback and no client test here: one file and one plain dialog serve all clients.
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

// The VAT, non-VAT and sponsor menu items differ only in the series they pass, which the report
// receives as its first value.
void frmMainCashier::ShowDailyCollectionVatReport(const QString &Series)
{
    const RuntimeState &st = State();
    if (!ask<frmReportDateShift>(this))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionReportVatNonVat.rpt");
    // The series comes before the date, and there is no shift label, so collectorValues cannot be
    // used here.
    launch.Values = {Series,      dlg.SelectedDate(), dlg.SelectedCollector(),
                     dlg.Shift(), st.HospitalAddress, st.CollectorID};
    launch.Title = QStringLiteral("Daily Collection Report - (With VAT)");
    RunLaunch(launch);
}

void frmMainCashier::mnuReportsDailyCollection_Click()
{
    if (!ask<frmReportDate>(this))
        return;
    const auto &dlg = frmReportDate::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollection.rpt");
    // This dialog is another class than the one shiftLabel accepts, so the shift name goes as the
    // dialog gives it, in fifth place.
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(),
                     State().HospitalAddress, dlg.ShiftName()};
    launch.Title = QStringLiteral("Total Collection of the Day");
    RunLaunch(launch);
}

void frmMainCashier::mnuORSequence_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDate>(this))
        return;
    const auto &dlg = frmReportDate::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionPerORSequence.rpt");
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), st.HospitalName,
                     st.HospitalAddress};
    // The collector stands twice, second and fourth, because the subreports take four values by
    // position. Dropping the seeming duplicate would leave the last one unfilled.
    const QVariantList sub
            = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), dlg.SelectedCollector()};
    // The names must match those of the subreports inside the report file. Both get the same list,
    // so checks and cards cover the same day, collector and shift.
    launch.Subreports = {{QStringLiteral("CHECKS"), sub}, {QStringLiteral("CREDIT CARD"), sub}};
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::mnuDailyCashReport_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDateShift>(this, prepareDailyCash))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // Here Detailed() is the box that prepareDailyCash relabelled, so a tick picks the file per
    // revenue.
    launch.ReportFile = dlg.Detailed() ? QStringLiteral("\\DailySummary_PerRevenue.rpt")
                                       : QStringLiteral("\\DailySummary.rpt");
    // This report wants the hospital first and the end date last, an order of its own, so the
    // values are listed in full.
    launch.Values
            = {st.HospitalName, st.HospitalAddress, dlg.SelectedDate(), dlg.SelectedCollector(),
               dlg.Shift(),     st.CollectorID,     shiftLabel(dlg),    dlg.EndDate()};
    launch.Title = QStringLiteral("Daily Cash Report");
    RunLaunch(launch);
}

void frmMainCashier::mnuListOfPayments_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDate>(this))
        return;
    const auto &dlg = frmReportDate::Instance();
    ReportLaunch launch;
    launch.Values = {dlg.SelectedDate(), dlg.SelectedCollector(), st.HospitalAddress};
    // The client's own file takes a fourth value. The plus binds tighter than the stream operator,
    // so date, blank and time are joined first and go in as one text, not three.
    if (isClient({"GAVREN"})) {
        launch.ReportFile = QStringLiteral("\\IssuedORAll_GAVREN.rpt");
        launch.Values << dlg.EndDate() + QLatin1Char(' ') + dlg.EndTime();
    } else {
        launch.ReportFile = QStringLiteral("\\IssuedORAll.rpt");
    }
    launch.Title = QStringLiteral("List of Payments");
    // This must follow the choice above, because the export takes its name from whichever file was
    // picked.
    launch.ExportFile = launch.ReportFile;
    RunLaunch(launch);
}

void frmMainCashier::mnuCancelledReceipt_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDate>(this, prepareCancelledReceipt))
        return;
    const auto &dlg = frmReportDate::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\RefnumCancellationReport.rpt");
    // The first date and the end date that prepareCancelledReceipt shows form the range; no shift
    // is passed because its list is hidden.
    launch.Values = {st.HospitalName, st.HospitalAddress, dlg.SelectedDate(), dlg.EndDate(),
                     dlg.SelectedCollector()};
    launch.Title = QStringLiteral("List of Cancelled Receipt");
    RunLaunch(launch);
}

void frmMainCashier::mnuPerDept_Click()
{
    const RuntimeState &st = State();
    if (!ask<frmReportDateShift>(this, showCard))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // Detail wins over card: with both boxes ticked the detailed file is opened, and the card box
    // decides only between the two summaries.
    if (dlg.Detailed())
        launch.ReportFile = QStringLiteral("\\CollectionDetailedperDept_Card.rpt");
    else if (dlg.Card())
        launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_Card.rpt");
    else
        launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_New.rpt");
    launch.Values = collectorValues(dlg);
    const QVariantList sub
            = {dlg.SelectedDate(), dlg.SelectedCollector(), dlg.Shift(), st.CollectorID};
    // The summary part takes the date last, while the other two take it first, so it cannot share
    // their list.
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
    if (!ask<frmReportDateShift>(this, showEndDate))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // The card box is not offered here, so only the detail box chooses the file.
    launch.ReportFile = dlg.Detailed()
            ? QStringLiteral("\\CollectionDetailedperDept_Card_WithRange.rpt")
            : QStringLiteral("\\CollectionSummaryperDept_New_WithRange.rpt");
    // The range needs an end date everywhere: it is appended to the main values and to each
    // subreport. A part without it would not match the totals of the others.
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
    if (!ask<frmReportDateShift>(this, showCard))
        return;
    const auto &dlg = frmReportDateShift::Instance();
    ReportLaunch launch;
    // The card and detail boxes are offered but choose nothing here.
    launch.ReportFile = QStringLiteral("\\CollectionSummaryperDept_Discount.rpt");
    launch.Values = collectorValues(dlg);
    launch.Title = DailyCollectionTitle;
    RunLaunch(launch);
}

void frmMainCashier::ShowBankInstructionReport()
{
    if (!ask<frmReportDate>(this))
        return;
    const auto &dlg = frmReportDate::Instance();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\BankInstruction.rpt");
    // The report is made for the signed-in employee, not for the collector picked in the dialog.
    // With nobody signed in, code and name are empty texts and the other values keep their places.
    launch.Values = {dlg.SelectedDate(), employee(&clsCurrentUser::EmployeeCode),
                     dlg.Shift(),        State().HospitalAddress,
                     dlg.ShiftName(),    employee(&clsCurrentUser::EmployeeName)};
    launch.Title = QStringLiteral("Bank Instruction");
    RunLaunch(launch);
}
