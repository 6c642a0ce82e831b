/*
 * Asks for a date, a collector and three counted amounts, and hands them to one of two report
 * layouts chosen by the client name. The base form supplies the date and the amount boxes; the
 * encoder part is added below the date. Showing the report reads all inputs at that moment,
 * launches and then closes the dialog.
 */
#include "frmDailyCashSummary.h"

#include "ReportLaunch.h"
#include "platform/login/clsCurrentUser.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmDailyCashSummary::frmDailyCashSummary(QWidget *parent)
    : DailySummaryForm(parent, QStringLiteral("frmDailyCashSummary"), false)
{
    // With auto-fill on, Qt paints the background in the palette's Window colour, which is made
    // white here.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    Encoder = criteria::BuildEncoderPart(fraReportDate, false);
    dateBody()->addWidget(Encoder.Frame);
    criteria::EnableIdForPerEncoder(Encoder);
    Encoder.optReportOption[1]->setChecked(true);
    criteria::LoadCollector(Encoder);
    mskBalance = addAmount(QStringLiteral("mskBalance"), QStringLiteral("Beginning Balance"));
    mskAR = addAmount(QStringLiteral("mskAR"), QStringLiteral("A/R Collections"));
    mskExpenses = addAmount(QStringLiteral("mskExpenses"), QStringLiteral("Expenses/Refund"));
}

void frmDailyCashSummary::cmdShow_Click()
{
    // The result is not used: a blank balance brings up the warning and the report still runs,
    // with 0.
    warnIfBlank(mskBalance, QStringLiteral("Beginning balance has been left blank!"));
    ShowDailyCollectionReport();
}

void frmDailyCashSummary::ShowDailyCollectionReport()
{
    const QString date = reportDate();
    // Without a date nothing is launched, and the return comes before close(), so the dialog stays
    // open with its amounts.
    if (date.isEmpty())
        return;
    const RuntimeState &st = State();
    const QString collector = Collector();
    // Without a signed-in user the encoder name is empty.
    const QString encoder = st.CurrentUser ? st.CurrentUser->EmployeeName() : QString();
    // An empty or non-numeric amount counts as 0.
    const double balance = Module1::NumberOrZero(mskBalance->text());
    const QString none;
    reports::ReportLaunch launch;
    launch.Title = QStringLiteral("Daily Collection Report");
    // This client's layout takes only the balance of the three amounts; what is typed for A/R
    // collections and expenses does not reach it.
    if (st.ClientName == QLatin1String("DOLWE")) {
        launch.ReportFile = QStringLiteral("\\CashierReport.rpt");
        launch.Values = {date, balance, encoder, st.HospitalName, st.HospitalAddress};
        launch.Subreports = {{QStringLiteral("CHECKS"), {date, collector, none, none}},
                             {QStringLiteral("CREDIT CARD"), {date, collector, none, none}},
                             {QStringLiteral("CREDITMEMO"), {date, collector, none}},
                             {QStringLiteral("ARInpatient"), {date}},
                             {QStringLiteral("rptUsedReceipt"), {date, collector, none}}};
    } else {
        // Values are matched by position, so their order belongs to the layout: the balance is
        // fourth here but second in the other one. Each subreport has its own list, again by
        // position.
        launch.ReportFile = QStringLiteral("\\DailyCashCollectionReportSummary.rpt");
        launch.Values = {date,
                         collector,
                         none,
                         balance,
                         Module1::NumberOrZero(mskAR->text()),
                         Module1::NumberOrZero(mskExpenses->text()),
                         st.HospitalName,
                         st.HospitalAddress,
                         encoder};
        launch.Subreports = {{QStringLiteral("CHECKS"), {date, collector, none, none}},
                             {QStringLiteral("CREDIT CARD"), {date, collector, none, none}},
                             {QStringLiteral("DEPOSIT"), {date, collector, none}},
                             {QStringLiteral("CREDITMEMO"), {date, collector, none}}};
    }
    reports::RunLaunch(launch);
    close();
}
