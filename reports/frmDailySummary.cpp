/*
 * Gathers the counted amounts, adds the in-patient payments read from the database and fills the
 * cashier report by parameter name. The button warns about blanks, then ShowCashierReport takes
 * the date, fetches the amount for it and passes both through CashierValues. A derived form can
 * reuse the boxes and CashierValues with a date and amount of its own.
 */
#include "frmDailySummary.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/login/clsCurrentUser.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QLabel>
#include <QLineEdit>

// Delegates to the protected constructor, which lets a derived form give its own object name and
// control box.
frmDailySummary::frmDailySummary(QWidget *parent)
    : frmDailySummary(parent, QStringLiteral("frmDailySummary"), false)
{
}

frmDailySummary::frmDailySummary(QWidget *parent, const QString &objectName, bool controlBox)
    : DailySummaryForm(parent, objectName, controlBox)
{
    mskBalance = addAmount(QStringLiteral("mskBalance"), QStringLiteral("Beginning Balance"));
    mskUncollectedCC
            = addAmount(QStringLiteral("mskUncollectedCC"), QStringLiteral("Uncollected C.C."));
    mskCollectedCC = addAmount(QStringLiteral("mskCollectedCC"), QStringLiteral("Collected C.C."));
    mskDeposit = addAmount(QStringLiteral("mskDeposit"), QStringLiteral("For Deposit"));
    // lblBalance is indexed in the order of the addAmount calls, so 3 is the deposit. Only the
    // captions of 1 and 2 change: their amounts still go out as UNCOLLECTEDCC and COLLECTEDCC.
    if (State().ClientName == QLatin1String("ZOB")) {
        lblBalance[3]->hide();
        mskDeposit->hide();
        lblBalance[1]->setText(QStringLiteral("Credit Card"));
        lblBalance[2]->setText(QStringLiteral("Check Payments"));
    }
}

void frmDailySummary::cmdShow_Click()
{
    // Blanks only warn here: they count as 0.
    warnIfBlank(mskBalance, QStringLiteral("Beginning balance has been left blank!"));
    warnIfBlank(mskDeposit, QStringLiteral("Deposit has been left blank!"));
    ShowCashierReport();
}

double frmDailySummary::InpatientAmount(const QString &reportDate)
{
    db::ProcedureCall call(QStringLiteral("Billing..sp_Cash_DailyInpatient"));
    call.Text(reportDate);
    const db::Recordset rs = shell::LoginConnection().Execute(call).First();
    if (rs.Eof())
        return 0;
    // A row can exist with a null amount, which counts as 0 just as a missing row does.
    const QVariant amount = rs.Fields(QStringLiteral("Amount")).Value();
    return amount.isNull() ? 0 : amount.toDouble();
}

void frmDailySummary::ShowCashierReport()
{
    // Read once, so the in-patient query and the report work on the same day.
    const QString date = reportDate();
    ShowNamedReport(QStringLiteral("CashierReport.rpt"), CashierValues(date, InpatientAmount(date)),
                    date);
}

QMap<QString, QVariant> frmDailySummary::CashierValues(const QString &date, double inpatient) const
{
    const RuntimeState &st = State();
    const QString encoder = st.CurrentUser ? st.CurrentUser->EmployeeName() : QString();
    // The keys are the report's parameter names and must match them; their order does not matter.
    // Blank amounts go in as 0.
    return {
            {QStringLiteral("@REPORTDATE"), date},
            {QStringLiteral("CASHONHAND"), Module1::NumberOrZero(mskBalance->text())},
            {QStringLiteral("INPATIENT"), inpatient},
            {QStringLiteral("DEPOSITS"), Module1::NumberOrZero(mskDeposit->text())},
            {QStringLiteral("ENCODER"), encoder},
            {QStringLiteral("HOSPITAL"), st.HospitalName},
            {QStringLiteral("ADDRESS"), st.HospitalAddress},
            {QStringLiteral("UNCOLLECTEDCC"), Module1::NumberOrZero(mskUncollectedCC->text())},
            {QStringLiteral("COLLECTEDCC"), Module1::NumberOrZero(mskCollectedCC->text())},
    };
}
