#include "common.h"

#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// The stock-card revenue of a department or revenue code: a code that keeps stock (it has a
// location) posts under itself; any other code has no row, and the program falls back.
void getStockCardRevenueID(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT RevenueID FROM build_file.tbCoRevenueCode "
                                     "WHERE RevenueID = ? AND ifnull(LocationID, '') <> ''"),
                      {ctx.Text(0)}));
}

// A professional-fee line's item code is the doctor's code.
void getDoctorsDefaultWithheld(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT WithHoldingTax AS Withheld FROM build_file.tbCoDoctor "
                                     "WHERE DoctorID = ?"),
                      {ctx.Text(0)}));
}

// At most one row for an admission number, in-patients first. A personal account (no
// company on the admission) is billed to the patient's own hospital number. No table keeps
// credit limits, so every account is open (0).
void getOtherInfo(db::ProcedureContext &ctx)
{
    static const QString columns = QStringLiteral(
            "a.HospNum AS Hospnum, "
            "trim(ifnull(m.HouseStreet, '') || CASE WHEN ifnull(m.Barangay, '') <> '' "
            "THEN ', ' || m.Barangay ELSE '' END, ', ') AS Address, "
            "CASE WHEN c.AccountNum IS NULL THEN 'PERSONAL' ELSE c.Company END AS Company, "
            "a.DcrDate, 0 AS CreditLimit, "
            "CASE WHEN ifnull(a.AccountNum, '') = '' THEN a.HospNum ELSE a.AccountNum END AS "
            "AccountNum, "
            "ifnull(c.Class, '') AS bclass ");
    static const QString joins
            = QStringLiteral("LEFT JOIN patient_data.tbMaster m ON m.HospNum = a.HospNum "
                             "LEFT JOIN build_file.tbCoCompany c ON c.AccountNum = a.AccountNum "
                             "WHERE a.IDNum = ?");
    db::Recordset rs = ctx.Query(QStringLiteral("SELECT a.RoomID, ") + columns
                                         + QStringLiteral("FROM patient_data.tbPatient a ") + joins,
                                 {ctx.Text(0)});
    if (rs.Eof())
        rs = ctx.Query(QStringLiteral("SELECT NULL AS RoomID, ") + columns
                               + QStringLiteral("FROM patient_data.tbOutpatient a ") + joins,
                       {ctx.Text(0)});
    ctx.AddRecordset(rs);
}

// A patient by a key: "I" an in-patient admission number, "O" an out-patient one, any other
// key a hospital number (with its latest in-patient admission, when it has one).
void getPatientInfo(db::ProcedureContext &ctx)
{
    const QString key = ctx.Text(0).trimmed().toUpper();
    const bool outpatient = key == QLatin1String("O");
    const QString admissions = outpatient ? QStringLiteral("patient_data.tbOutpatient")
                                          : QStringLiteral("patient_data.tbPatient");
    const QString where = key == QLatin1String("I") || outpatient ? QStringLiteral("a.IDNum = ?")
                                                                  : QStringLiteral("m.HospNum = ?");
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT m.HospNum AS Hospnum, m.LastName, m.FirstName, ")
                    + (outpatient ? QStringLiteral("NULL") : QStringLiteral("a.RoomID"))
                    + QStringLiteral(
                            " AS RoomID, trim(ifnull(m.HouseStreet, '') || CASE WHEN "
                            "ifnull(m.Barangay, '') <> '' THEN ', ' || m.Barangay ELSE '' END, "
                            "', ') AS Address, CASE WHEN c.AccountNum IS NULL THEN 'PERSONAL' "
                            "ELSE c.Company END AS Company, a.DcrDate, 0 AS CreditLimit "
                            "FROM patient_data.tbMaster m LEFT JOIN ")
                    + admissions
                    + QStringLiteral(" a ON a.HospNum = m.HospNum LEFT JOIN build_file.tbCoCompany "
                                     "c ON c.AccountNum = a.AccountNum WHERE ")
                    + where + QStringLiteral(" ORDER BY a.AdmDate DESC LIMIT 1"),
            {ctx.Text(1)}));
}

// The admission of an in-patient, else of an out-patient: a row only for a registered one.
void checkPatient(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(
            ctx.Query(QStringLiteral("SELECT IDNum FROM patient_data.tbPatient WHERE IDNum = ? "
                                     "UNION ALL SELECT IDNum FROM patient_data.tbOutpatient "
                                     "WHERE IDNum = ? LIMIT 1"),
                      {ctx.Text(0), ctx.Text(0)}));
}

} // namespace

void RegisterCommonProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_GetStockCardRevenueID"), 1,
                      getStockCardRevenueID);
    registry.Register(QStringLiteral("billing..spCash_GetDoctorsDefaultWithheld"), 1,
                      getDoctorsDefaultWithheld);
    registry.Register(QStringLiteral("Billing..spCash_GetOtherInfo"), 1, getOtherInfo);
    registry.Register(QStringLiteral("Billing..spCash_CheckPatient"), 1, checkPatient);
    registry.Register(QStringLiteral("Billing..spCash_GetPatientInfo"), 2, getPatientInfo);
}

} // namespace server
