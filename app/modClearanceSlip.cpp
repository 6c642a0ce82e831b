/*
 * The click handler hands run to CommandGuard, and run takes the clearance time, lets the user
 * pick a patient and, on Yes, records the discharge before it opens the report. The recording uses
 * its own connection, and its failure ends the command there. Answering No skips the recording and
 * its log line but still prints the slip. The search object and the report folder come from the
 * shared State(), so both must be set up before the command runs.
 */
#include "modClearanceSlip.h"

#include "lookups/clsCashier.h"
#include "platform/db/Connection.h"
#include "platform/db/OwnTransaction.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <memory>

namespace modClearanceSlip {

namespace {

constexpr int InpatientListing = 104;

void log(const QString &remarks)
{
    CashierLog().Update_LogFile(State().CollectorID, remarks);
}

// Empty when nobody is signed in, so the discharge call then gets an empty third argument.
QString employeeCode()
{
    const auto &user = State().CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

// The discharge list on a connection of its own, in its own transaction, so that it does
// not mix with a transaction open on the common connection. False when it failed: rolled
// back and shown.
bool recordClearance(const QString &idNumber)
{
    try {
        db::RunInOwnTransaction(shell::CommonConnection(), [&idNumber](db::Connection &second) {
            second.Execute(
                    db::ProcedureCall(QStringLiteral("BILLING..spCash_SaveCashierDischargeList"))
                            .Text(idNumber)
                            .Text(QStringLiteral("0"))
                            .Text(employeeCode()));
        });
        return true;
    } catch (...) {
        // The failure is shown here and not rethrown, so run learns of it only through the return
        // value.
        CommandGuard::ShowCurrentError();
        return false;
    }
}

void run()
{
    // Taken before the pick list opens, so the slip carries the time the command started plus an
    // hour: started at 14:05:00 it prints 15:05:00, however long the choice takes.
    const QVariant clearanceTime = GetClearanceTime();
    log(QStringLiteral("User Click Clearance Slip;"));

    const auto &search = State().CashierSearch;
    if (!search)
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Clearance slip"),
                          QStringLiteral("The patient search is not set up."));
    if (!search->PatientListing(QString(), InpatientListing)) {
        ui::MsgBox(QStringLiteral("There are no in-patients found."), ui::OKOnly | ui::Information,
                   QStringLiteral("Information"));
        return;
    }
    const SearchRecord patient = search->Inpatient();
    const QString idNumber = patient.Field(QStringLiteral("IDNumber"));

    if (ui::MsgBox(QStringLiteral("Printing clearance slip will set the clearance date for this "
                                  "patient."),
                   ui::YesNo, QStringLiteral("Clerance verification"))
        == ui::Answer::Yes) {
        if (!recordClearance(idNumber))
            return;
        log(QStringLiteral("User Print Clearance Slip. # ") + idNumber + QStringLiteral(";"));
    }
    PrintClearanceSlip(SlipParameters(patient, clearanceTime));
}

} // namespace

QVariant GetClearanceTime()
{
    // The server's clock is asked, so the workstation's own time does not matter. Style 108 gives
    // hh:mm:ss, eight characters, which fit the varchar(10).
    const db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("Select convert(varchar(10), dateadd(hh, 1, cast(getdate() as "
                           "datetime)),108) as Time"));
    if (rs.Eof())
        return QVariant();
    return rs.Fields(QStringLiteral("Time")).Value();
}

void mnuClearanceSlip_Click(QWidget *owner)
{
    Q_UNUSED(owner); // the pick list, boxes and viewer are owned by the active window
    CommandGuard::Run(run);
}

QVariantList SlipParameters(const SearchRecord &inpatient, const QVariant &clearanceTime)
{
    const RuntimeState &st = State();
    // The report takes these by position, so a missing value must still fill its place: with no
    // user the name is an empty string, and an empty clearance time becomes one through toString.
    return {inpatient.Field(QStringLiteral("IDNumber")),
            inpatient.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
                    + inpatient.Field(QStringLiteral("FirstName")),
            inpatient.Field(QStringLiteral("RoomID")),
            st.CurrentUser ? st.CurrentUser->EmployeeName() : QString(),
            st.HospitalAddress,
            clearanceTime.toString()};
}

void PrintClearanceSlip(const QVariantList &params)
{
    // ShowReport is not told which report to show, so it depends on the one opened just before;
    // the two calls must stay in this order.
    ReportRunner::OpenReport(QStringLiteral("BILLING"),
                             State().ReportPath + QStringLiteral("/CashierClearanceSlip.rpt"),
                             params);
    ReportRunner::ShowReport(false, QStringLiteral("Cashier's Clearance Slip"), false, true);
}

} // namespace modClearanceSlip
