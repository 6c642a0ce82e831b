#include "patients.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// Values: flag ("1" only admissions not discharged), kind ("0" last names beginning with
// the text, "1" the admission number), text. One row per admission, its IDNum first and
// then the patient's personal data; the age is in whole years on the server's date.
void regularPatients(db::ProcedureContext &ctx)
{
    const bool currentOnly = ctx.Text(0).trimmed() == QLatin1String("1");
    const bool byAdmission = ctx.Text(1).trimmed() == QLatin1String("1");
    const QString text = ctx.Text(2).trimmed();

    const QString sql
            = QStringLiteral(
                      "SELECT a.IDNum, m.HospNum AS Hospnum, m.LastName, m.FirstName, "
                      "m.MiddleName, m.Sex, m.BirthDate, "
                      "CASE WHEN m.BirthDate IS NULL THEN '' ELSE "
                      "CAST(strftime('%Y', getdate()) - strftime('%Y', m.BirthDate) "
                      "- (strftime('%m-%d', getdate()) < strftime('%m-%d', m.BirthDate)) "
                      "AS TEXT) END AS Age, "
                      "m.HouseStreet, m.Barangay, m.Town, m.Province, m.CivilStatus "
                      "FROM patient_data.tbMaster m JOIN ("
                      "SELECT IDNum, HospNum, DcrDate FROM patient_data.tbPatient "
                      "UNION ALL SELECT IDNum, HospNum, DcrDate FROM patient_data.tbOutpatient"
                      ") a ON a.HospNum = m.HospNum "
                      "WHERE (? = 0 OR a.DcrDate IS NULL) AND %1 "
                      "ORDER BY m.LastName, m.FirstName, a.IDNum "
                      "LIMIT %2")
                      .arg(byAdmission ? QStringLiteral("a.IDNum = ?")
                                       : search::IndexedLike(QStringLiteral("m.LastName")))
                      .arg(search::MaxListRows);
    QVariantList values {currentOnly ? 1 : 0};
    if (byAdmission)
        values << text;
    else
        values << QVariantList(3, search::LikeLiteral(text) + QLatin1Char('%'));
    ctx.AddRecordset(ctx.Query(sql, values));
}

} // namespace

void RegisterPatientProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("BILLING..spGlobal_RegularPatients"), 3, regularPatients);
}

} // namespace server
