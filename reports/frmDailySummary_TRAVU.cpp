/*
 * Turns the one-day cashier form into one with a start and an end date plus encoder and shift
 * parts. The amount boxes and the value map come from the base form; only the in-patient amount is
 * fetched differently, over the range and for one collector ID. The start date then stands as the
 * report's date.
 */
#include "frmDailySummary_TRAVU.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureCall.h"
#include "platform/ui/Handlers.h"
#include "services/LoadShifts.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmDailySummary_TRAVU::frmDailySummary_TRAVU(QWidget *parent)
    : frmDailySummary(parent, QStringLiteral("frmDailySummary_TRAVU"), true)
{
    // The base form's single date gives way to the two pickers below, which both start at the
    // cut-off date.
    dtReportDate->hide();
    const QDate cutOff = criteria::StateDate(State().CutOffDate);
    dtReportDateStart = criteria::DatePicker(QStringLiteral("dtReportDateStart"), fraReportDate,
                                             QStringLiteral("MM/dd/yyyy"));
    dtReportDateEnd = criteria::DatePicker(QStringLiteral("dtReportDateEnd"), fraReportDate,
                                           QStringLiteral("MM/dd/yyyy"));
    dtReportDateStart->setDate(cutOff);
    dtReportDateEnd->setDate(cutOff);
    // Both go in at position 0, so the one inserted last, the start date, ends up on top.
    dateBody()->insertWidget(0, dtReportDateEnd);
    dateBody()->insertWidget(0, dtReportDateStart);

    Encoder = criteria::BuildEncoderPart(this, false);
    ShiftFrame = criteria::BuildShiftPart(this);
    dateBody()->addWidget(Encoder.Frame);
    dateBody()->addWidget(ShiftFrame.Frame);
    criteria::EnableIdForPerEncoder(Encoder);
    Encoder.optReportOption[1]->setChecked(true);
    criteria::LoadCollector(Encoder);
    ShiftFrame.optShift[0]->setChecked(true);
    QStringList codes; // the list's codes reach nothing here
    LoadShifts(ShiftFrame.cmbShift, codes, ShiftListKind::OvernightHalves);
    // The shift list may come back empty, and then there is no first entry to select.
    if (ShiftFrame.cmbShift->count() > 0)
        ShiftFrame.cmbShift->setCurrentIndex(0);
    ShiftFrame.cmbShift->setEnabled(false);
}

// Needed although it resembles the base version: ShowCashierReport is not virtual, so the base
// handler would call the one-day report instead of the one below.
void frmDailySummary_TRAVU::cmdShow_Click()
{
    warnIfBlank(mskBalance, QStringLiteral("Beginning balance has been left blank!"));
    warnIfBlank(mskDeposit, QStringLiteral("Deposit has been left blank!"));
    ShowCashierReport();
}

double frmDailySummary_TRAVU::InpatientAmount(const QString &startDate, const QString &endDate,
                                              const QString &collectorID)
{
    db::ProcedureCall call(QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User"));
    call.Text(startDate).Text(endDate).Text(collectorID);
    const db::Recordset rs = shell::LoginConnection().Execute(call).First();
    if (rs.Eof())
        return 0;
    // Both a missing row and a null amount give 0.
    const QVariant amount = rs.Fields(QStringLiteral("Amount")).Value();
    return amount.isNull() ? 0 : amount.toDouble();
}

void frmDailySummary_TRAVU::ShowCashierReport()
{
    const QString start = criteria::DateText(dtReportDateStart);
    const QString end = criteria::DateText(dtReportDateEnd);
    // The end date and the collector ID affect only this amount; the value map and the report
    // itself are given the start date.
    const double inpatient = InpatientAmount(start, end, Encoder.txtCollectorID->text());
    ShowNamedReport(QStringLiteral("CashierReport.rpt"), CashierValues(start, inpatient), start);
}
