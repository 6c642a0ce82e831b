/*
 * Requires a balance and a deposit, then fills the daily summary by parameter name for the
 * signed-in user.
 */
#include "frmDailySummary_OZU.h"

#include "platform/login/clsCurrentUser.h"
#include "shell/RuntimeState.h"

#include <QLineEdit>

frmDailySummary_OZU::frmDailySummary_OZU(QWidget *parent)
    : DailySummaryForm(parent, QStringLiteral("frmDailySummary_OZU"), true)
{
    mskBalance = addAmount(QStringLiteral("mskBalance"), QStringLiteral("Beginning Balance:"));
    mskDeposit = addAmount(QStringLiteral("mskDeposit"), QStringLiteral("Deposit:"));
}

void frmDailySummary_OZU::cmdShow_Click()
{
    // A blank box stops the report here. The balance is checked first, so with both blank only its
    // warning appears.
    if (warnIfBlank(mskBalance, QStringLiteral("Beginning balance has been left blank!")))
        return;
    if (warnIfBlank(mskDeposit, QStringLiteral("Deposit has been left blank!")))
        return;
    ShowDailyReportSummary();
}

void frmDailySummary_OZU::ShowDailyReportSummary()
{
    const QString date = reportDate();
    const RuntimeState &st = State();
    // The keys are parameter names and are passed exactly as spelled, "DEPOCIT" included. The user
    // goes in as an employee code, which is empty when nobody is signed in.
    const QMap<QString, QVariant> values {
            {QStringLiteral("@REPORTDATE"), date},
            {QStringLiteral("HOSPITAL"), st.HospitalName},
            {QStringLiteral("ADDRESS"), st.HospitalAddress},
            {QStringLiteral("BALANCE"), LeadingNumber(mskBalance->text())},
            {QStringLiteral("DEPOCIT"), LeadingNumber(mskDeposit->text())},
            {QStringLiteral("@USERID"),
             st.CurrentUser ? st.CurrentUser->EmployeeCode() : QString()},
    };
    ShowNamedReport(QStringLiteral("DailyReportSummary.rpt"), values, date);
}
