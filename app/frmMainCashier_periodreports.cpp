// The launchers of the reports over a period, one day or a range of receipt numbers: each
// shows its criteria dialog and hands the values in the report's order to the launch
// pattern (reports/ReportLaunch.h).
#include "frmMainCashier.h"
#include "platform/login/clsCurrentUser.h"
#include "reports/ReportLaunch.h"
#include "reports/frmReportDateRangeShift.h"
#include "reports/frmReportRangeORShift.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateRange.h"
#include "shell/RuntimeState.h"

#include <QLineEdit>

using reports::FileCheck;
using reports::ReportLaunch;
using reports::RunLaunch;

namespace {

// The text starts with a blank because it is joined straight onto the end date: an end date D goes
// to the report as "D 23:59:59.99". A bare date would stand for midnight and leave out what
// happened during the last day.
const QString EndOfDay = QStringLiteral(" 23:59:59.99");
// Two launchers at the end of the file share this title, so a change here retitles both reports.
const QString OutstandingTitle = QStringLiteral("Outstanding TR Request");

// The period and collector of the range dialog; false when the user cancelled.
bool askRange(QWidget *owner)
{
    // The dialog is one shared instance that keeps its values after Show returns. The callers rely
    // on this: they fetch the same instance again to read what was chosen.
    auto &dlg = frmReportDateRangeShift::Instance();
    dlg.Show(owner);
    return !dlg.StartDate().isEmpty();
}

// Start, end, collector, the hospital's name and address: most period reports take these.
void runRange(QWidget *owner, const QString &file, const QString &title, FileCheck check)
{
    // The values may be read only after askRange has returned true; on a cancel the start date is
    // empty and nothing is launched.
    if (!askRange(owner))
        return;
    const auto &dlg = frmReportDateRangeShift::Instance();
    const RuntimeState &st = State();
    ReportLaunch launch;
    launch.ReportFile = file;
    // The report takes these by position, not by name, so a new value must go where the report
    // file expects it.
    launch.Values = {dlg.StartDate(), dlg.EndDate(), dlg.SelectedCollector(), st.HospitalName,
                     st.HospitalAddress};
    launch.Title = title;
    launch.Check = check;
    RunLaunch(launch);
}

// The two reports that run to the end of the last day and take no collector.
void runToEndOfDay(QWidget *owner, const QString &file, const QString &title)
{
    if (!askRange(owner))
        return;
    const auto &dlg = frmReportDateRangeShift::Instance();
    const RuntimeState &st = State();
    ReportLaunch launch;
    launch.ReportFile = file;
    // Only the end gets a time; the start date alone already means the beginning of its day.
    launch.Values
            = {dlg.StartDate(), dlg.EndDate() + EndOfDay, st.HospitalName, st.HospitalAddress};
    launch.Title = title;
    RunLaunch(launch);
}

// The plain date range; `withName` puts the hospital's name before its address.
void runDates(QWidget *owner, const QString &file, const QString &title, bool withName)
{
    auto &dlg = frmSelectDateRange::Instance();
    dlg.Show(owner);
    // This dialog signals a cancel in the same way as the one behind askRange, by an empty start
    // date.
    if (dlg.StartDate().isEmpty())
        return;
    const RuntimeState &st = State();
    ReportLaunch launch;
    launch.ReportFile = file;
    // The list is built in steps so that the address stays last in both forms: start, end, name,
    // address with the name, and start, end, address without it.
    launch.Values = {dlg.StartDate(), dlg.EndDate()};
    if (withName)
        launch.Values << st.HospitalName;
    launch.Values << st.HospitalAddress;
    launch.Title = title;
    RunLaunch(launch);
}

// "OR", the next number as at least five digits, then the series suffix.
QString nextReceipt(const QString &number, const QString &suffix)
{
    // Example: number "42" with suffix "V" gives "OR00042V", and "123456" keeps its six digits.
    // Leading zeros are not kept as typed, since the text passes through a number: "0000123"
    // becomes "00123".
    const QString digits = number.trimmed();
    bool numeric = false;
    // The conversion fails for an empty text, for letters and for a number too large for 64 bits.
    // The trimmed text is then shown as it stands, so "NEW" gives "ORNEW" plus the suffix.
    const qlonglong value = digits.toLongLong(&numeric);
    const QString shown
            = numeric ? QStringLiteral("%1").arg(value, 5, 10, QLatin1Char('0')) : digits;
    return QStringLiteral("OR") + shown + suffix;
}

} // namespace

void frmMainCashier::mnuCashAssessmentReport_Click()
{
    runRange(this, QStringLiteral("\\CashAssessmentReport.rpt"),
             QStringLiteral("Cash Assessment Report"), FileCheck::StyleA);
}

void frmMainCashier::mnuChecksReport_Click()
{
    runRange(this, QStringLiteral("\\WithChecksReports.rpt"), QStringLiteral("Checks Report"),
             FileCheck::None);
}

void frmMainCashier::mnuCM_Click()
{
    runToEndOfDay(this, QStringLiteral("\\CreditMemoReport.rpt"),
                  QStringLiteral("Credit Memo Report"));
}

void frmMainCashier::mnuDailyCashRegister_Click()
{
    runRange(this, QStringLiteral("\\DailyReportDetail_Kelb.rpt"),
             QStringLiteral("Daily Cash Register Report"), FileCheck::StyleA);
}

void frmMainCashier::mnuDailyOPDCashCollection_Click()
{
    runRange(this, QStringLiteral("\\Issued_ORAll_OPD_Kelb.rpt"),
             QStringLiteral("Daily Out-Patient Cash Collection"), FileCheck::StyleA);
}

void frmMainCashier::mnuListofOfficialReceipts_Click()
{
    runRange(this, QStringLiteral("\\Issued_ORAll_Kelb.rpt"),
             QStringLiteral("List of Official Receipts - By Official Receipt"), FileCheck::StyleB);
}

void frmMainCashier::mnuListofOfficialReceiptsDepartment_Click()
{
    runRange(this, QStringLiteral("\\Issued_ORAll_Kelb_Departmental.rpt"),
             QStringLiteral("List of Official Receipts - By Department"), FileCheck::StyleB);
}

void frmMainCashier::mnuListofTrans_Click()
{
    runRange(this, QStringLiteral("\\ListofTransactions.rpt"),
             QStringLiteral("List of transactions"), FileCheck::None);
}

void frmMainCashier::mnuOtherPaymentsReport_Click()
{
    runRange(this, QStringLiteral("\\OtherPayments.rpt"), QStringLiteral("Other Payments Report"),
             FileCheck::StyleA);
}

void frmMainCashier::mnuPettyCashReport_Click()
{
    // Written out instead of calling runRange, which has no way to pass the values of a subreport.
    if (!askRange(this))
        return;
    const auto &dlg = frmReportDateRangeShift::Instance();
    const RuntimeState &st = State();
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\PettyCashReport.rpt");
    launch.Values = {dlg.StartDate(), dlg.EndDate(), dlg.SelectedCollector(), st.HospitalName,
                     st.HospitalAddress};
    // The subreport gets its own copy of the period and collector. They must be the same as the
    // main report's, or the two parts would cover different payments.
    launch.Subreports = {{QStringLiteral("PettyCashSub"),
                          {dlg.StartDate(), dlg.EndDate(), dlg.SelectedCollector()}}};
    launch.Title = QStringLiteral("Petty Cash Report");
    launch.Check = FileCheck::StyleA;
    RunLaunch(launch);
}

void frmMainCashier::mnuRV_Click()
{
    runToEndOfDay(this, QStringLiteral("\\RefundVoucherReport.rpt"),
                  QStringLiteral("Refund Voucher Report"));
}

void frmMainCashier::mnuScheduleofDiscounts_Click()
{
    runRange(this, QStringLiteral("\\ScheduleofDiscounts.rpt"),
             QStringLiteral("Schedule of Discounts Report"), FileCheck::StyleA);
}

void frmMainCashier::mnuSummaryOfDiscounts_Click()
{
    runRange(this, QStringLiteral("\\SummaryofDiscounts.rpt"),
             QStringLiteral("Summary of Discounts Report"), FileCheck::StyleA);
}

void frmMainCashier::mnuDailyCollectionRangeOR_Click()
{
    // Both receipt range menu items lead to this one method, so a change there affects both.
    ShowDailyCollectionByORRange();
}

void frmMainCashier::mnuDailyORRange_Click()
{
    ShowDailyCollectionByORRange();
}

// Presets the dialog with the next number of each series, lets the cashier change the ranges, and
// launches the report only when all four bounds are filled.
void frmMainCashier::ShowDailyCollectionByORRange()
{
    const RuntimeState &st = State();
    // The VAT number carries its series suffix and the other one gets none. With "120" and "V" the
    // VAT boxes open with "OR00120V".
    const QString vat = nextReceipt(st.NextORNumberV, st.SuffixV);
    const QString nonVat = nextReceipt(st.NextORNumber, QString());
    auto &dlg = frmReportRangeORShift::Instance();
    // The callback fills the boxes for this showing. It holds references to the local texts, so it
    // must not be kept or run after this method returns. Start and end get the same number, so an
    // unchanged range covers a single receipt.
    dlg.Show(this, [&](frmReportRangeORShift &f) {
        f.txtStartORVat->setText(vat);
        f.txtEndORVat->setText(vat);
        f.txtStartORNonVat->setText(nonVat);
        f.txtEndORNonVat->setText(nonVat);
    });
    // Cancel empties all four; the numbers go as typed, unchecked.
    if (dlg.SelectedStartORVat().isEmpty() || dlg.SelectedEndORVat().isEmpty()
        || dlg.SelectedStartORNonVat().isEmpty() || dlg.SelectedEndORNonVat().isEmpty())
        return;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\DailyCollectionReport_WithRangeOR.rpt");
    // The non-VAT bounds come before the VAT bounds here, the reverse of the order in which the
    // boxes are filled above. All four are texts, so the compiler would not notice a swap.
    launch.Values = {dlg.SelectedCollector(),
                     dlg.Shift(),
                     st.CollectorID,
                     dlg.SelectedStartORNonVat(),
                     dlg.SelectedEndORNonVat(),
                     dlg.SelectedStartORVat(),
                     dlg.SelectedEndORVat()};
    launch.Title = QStringLiteral("Daily Collection Report(With OR Range)");
    RunLaunch(launch);
}

void frmMainCashier::mnuPharmacyCash_Click()
{
    auto &dlg = frmSelectDate::Instance();
    dlg.Show(this);
    // As with the range dialogs, an empty date means that the user cancelled.
    if (dlg.SelectedDate().isEmpty())
        return;
    ReportLaunch launch;
    // The other launchers in this file leave the database at its default; this report names its
    // own.
    launch.Database = QStringLiteral("Inventory");
    launch.ReportFile = QStringLiteral("\\CashDailyIncomeSumm.rpt");
    launch.Values = {dlg.SelectedDate()};
    launch.Title = QStringLiteral("Daily Pharmacy Cash Report");
    RunLaunch(launch);
}

void frmMainCashier::mnuReportsDeposits_Click()
{
    auto &dlg = frmSelectDate::Instance();
    dlg.Show(this);
    if (dlg.SelectedDate().isEmpty())
        return;
    const auto &user = State().CurrentUser;
    ReportLaunch launch;
    launch.ReportFile = QStringLiteral("\\ReportListOfDeposit.rpt");
    // With nobody signed in the name goes as an empty text rather than being dropped, so the
    // address stays the third value.
    launch.Values = {dlg.SelectedDate(), user ? user->EmployeeName() : QString(),
                     State().HospitalAddress};
    launch.Title = QStringLiteral("List of Deposits");
    launch.Check = FileCheck::StyleA;
    RunLaunch(launch);
}

void frmMainCashier::mnuPharmaDiscountSum_Click()
{
    // The summary and the detail report have the same title and values; only the report file tells
    // them apart.
    runDates(this, QStringLiteral("\\Cashier_PharmaDiscount_Summary.rpt"),
             QStringLiteral("Pharmacy Cash Sales Discounts"), true);
}

void frmMainCashier::mnuPharmaDiscountDet_Click()
{
    runDates(this, QStringLiteral("\\Cashier_PharmaDiscount_Detail.rpt"),
             QStringLiteral("Pharmacy Cash Sales Discounts"), true);
}

void frmMainCashier::mnuReportOutstandingTR_Click()
{
    // Passing false leaves out the hospital's name, so this report gets three values: start, end
    // and address.
    runDates(this, QStringLiteral("\\OutstandingTR.rpt"), OutstandingTitle, false);
}

// Titled as the outstanding requests, as the users know it.
void frmMainCashier::mnuPostedTemporaryReceipts_Click()
{
    runDates(this, QStringLiteral("\\PostedTR.rpt"), OutstandingTitle, false);
}
