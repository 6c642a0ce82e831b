#include "receiptupdate.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// (receipt number, new collection date): the receipt header's CutOffDate. The date comes
// as text; one that is not a date is refused as a datetime parameter refuses it, so no
// receipt is left without a collection date.
void updateORMaster(db::ProcedureContext &ctx)
{
    const std::optional<QDateTime> date = db::ParseDateText(ctx.Text(1));
    if (!date)
        ctx.Raise(QStringLiteral("Conversion failed when converting date and/or time from "
                                 "character string."),
                  241);
    ctx.Exec(QStringLiteral("UPDATE billing.tbCashORMaster SET CutOffDate = ? WHERE RefNum = ?"),
             {date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), ctx.Text(0).trimmed()});
}

// (search text): the out-patient visits whose hospital number begins with the text or
// whose patient's name holds it; every visit for an empty text. The hospital number and
// the name come second and third, where the clearance slip takes them.
void opdClearancePatient(db::ProcedureContext &ctx)
{
    const QString text = search::LikeLiteral(ctx.Text(0).trimmed());
    const QString name = QStringLiteral(
            "trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || "
            "ifnull(m.MiddleName, ''))");
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT o.IDNum AS [ADM. #], o.HospNum AS [HOSP. #], %1 AS [PATIENT "
                           "NAME], ifnull(strftime('%m/%d/%Y', o.AdmDate), '') AS [ADM. DATE] "
                           "FROM patient_data.tbOutpatient o "
                           "JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum "
                           "WHERE o.HospNum LIKE ? ESCAPE '\\' OR %1 LIKE ? ESCAPE '\\' "
                           "ORDER BY 3, o.AdmDate DESC")
                    .arg(name),
            {text + QLatin1Char('%'), QLatin1Char('%') + text + QLatin1Char('%')}));
}

} // namespace

void RegisterReceiptUpdateProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spCash_UpdateORMaster"), 2, updateORMaster);
    registry.Register(QStringLiteral("Billing..spCash_OPDClearancePatient"), 1,
                      opdClearancePatient);
}

} // namespace server
