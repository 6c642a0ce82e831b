/*
 * Answers read-only lookups about an admission's paying accounts and its doctors' fees. A handler
 * takes its values by position from the context, trims them, runs one SELECT over the attached
 * databases and adds the result as a recordset, so an unknown patient gives an empty list rather
 * than an error. The two account lists share one SQL prefix that finds the admission and its
 * accounts, which keeps them in agreement. Value numbers in the comments count from 1, while the
 * code's positions count from 0.
 */
#include "accounts.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/search/SearchListings.h"

namespace server {

namespace {

// A LIKE pattern for the rows that begin with the text as typed.
QString BeginsWith(const QString &text)
{
    // The percent sign is added after LikeLiteral so that it stays a wildcard while the typed text
    // is matched literally. A query taking this pattern needs the ESCAPE '\' clause.
    return search::LikeLiteral(text) + QLatin1Char('%');
}

// The companies whose name begins with the text; the first 500 by name for no text.
void viewCompany(db::ProcedureContext &ctx)
{
    const QString text = ctx.Text(0).trimmed();
    // No text would make the pattern a bare "%" and list the companies without a limit, so this
    // case has its own capped query. A typed text has no cap.
    if (text.isEmpty()) {
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT AccountNum, Company, Class FROM build_file.tbCoCompany "
                               "ORDER BY Company, AccountNum LIMIT 500")));
        return;
    }
    ctx.AddRecordset(ctx.Query(QStringLiteral("SELECT AccountNum, Company, Class "
                                              "FROM build_file.tbCoCompany "
                                              "WHERE Company LIKE ? ESCAPE '\\' "
                                              "ORDER BY Company, AccountNum"),
                               {BeginsWith(text)}));
}

// The accounts an admission can pay from: the patient's own ("INDIVIDUAL") first, then its
// main company account and the further ones, each once.
const QString admissionAccounts = QStringLiteral(
        "WITH adm AS (SELECT IDNum, HospNum, AccountNum FROM patient_data.tbPatient "
        "WHERE IDNum = ?1 UNION ALL SELECT IDNum, HospNum, AccountNum "
        "FROM patient_data.tbOutpatient WHERE IDNum = ?1 "
        "AND NOT EXISTS (SELECT 1 FROM patient_data.tbPatient WHERE IDNum = ?1)), "
        "accounts AS (SELECT AccountNum, 0 AS Seq FROM adm WHERE ifnull(AccountNum, '') <> '' "
        "UNION SELECT AccountNum, 1 FROM billing.tbKolpMultipleCompany WHERE IDNum = ?1) ");

void loadPatientMultipleAccount(db::ProcedureContext &ctx)
{
    const QString id = ctx.Text(0).trimmed();
    // UNION removes only equal pairs of account and Seq, so a main account that is also listed as
    // a further one arrives twice, as (A, 0) and (A, 1). Grouping by account with min(Seq) leaves
    // one row at 0, after INDIVIDUAL at -1 and before the further accounts at 1. The INDIVIDUAL
    // row is selected from adm, so it is absent when neither patient table has the ID.
    ctx.AddRecordset(ctx.Query(
            admissionAccounts
                    + QStringLiteral(
                            "SELECT AccountNum, Company FROM ("
                            "SELECT 'INDIVIDUAL' AS AccountNum, 'INDIVIDUAL' AS Company, "
                            "-1 AS Seq, '' AS SortName FROM adm "
                            "UNION ALL SELECT a.AccountNum, ifnull(c.Company, ''), min(a.Seq), "
                            "ifnull(c.Company, '') FROM accounts a "
                            "LEFT JOIN build_file.tbCoCompany c ON c.AccountNum = a.AccountNum "
                            "GROUP BY a.AccountNum) ORDER BY Seq, SortName, AccountNum"),
            {id}));
}

void searchMultipleCompany(db::ProcedureContext &ctx)
{
    const QString id = ctx.Text(0).trimmed();
    // The same accounts without the INDIVIDUAL row. The left join keeps an account that has no
    // company record, showing its code with a blank name.
    ctx.AddRecordset(ctx.Query(
            admissionAccounts
                    + QStringLiteral(
                            "SELECT ifnull(c.Company, '') AS Company, a.AccountNum AS Code "
                            "FROM accounts a "
                            "LEFT JOIN build_file.tbCoCompany c "
                            "ON c.AccountNum = a.AccountNum "
                            "GROUP BY a.AccountNum ORDER BY min(a.Seq), c.Company, "
                            "a.AccountNum"),
            {id}));
}

// The doctors' fee entries of an admission (value 1), or of the patients whose name begins
// with value 1 when no admission has that number. Kind "2" (value 4) keeps the one fee of
// the doctor (value 2) under the department (value 3). A non-empty value 5 keeps the
// entries of that account; the patient's own account is the hospital number.
void searchProfCharges(db::ProcedureContext &ctx)
{
    const QString text = ctx.Text(0).trimmed();
    const QString doctor = ctx.Text(1).trimmed();
    const QString department = ctx.Text(2).trimmed();
    // Any other kind, blank included, binds 0 to ?4, which switches off the doctor and department
    // conditions together.
    const bool oneFee = ctx.Text(3).trimmed() == QLatin1String("2");
    const QString account = ctx.Text(4).trimmed();

    // An exact admission number wins; only without one does picked match names in the form "LAST,
    // FIRST", so "CRUZ, J" finds CRUZ, JUAN. The test ?1 <> '' matters because empty text gives
    // the pattern "%", which would pick every named patient. A fee without an account counts under
    // the hospital number, which is how value 5 can select the patient's own fees. A fee whose
    // item is no listed doctor keeps its own description.
    static const QString fees = QStringLiteral(
            "WITH adm AS (SELECT IDNum, HospNum FROM patient_data.tbPatient "
            "UNION ALL SELECT IDNum, HospNum FROM patient_data.tbOutpatient), "
            "fee AS (SELECT IDNum, RevenueID, ItemID, Description, Amount, AccountNum, TransDate "
            "FROM billing.tbBillDailyBill WHERE RevenueID = 'MD' AND DRCR = 'P' "
            "UNION ALL SELECT IDNum, RevenueID, ItemID, Description, Amount, AccountNum, TransDate "
            "FROM billing.tbBillOPDailyOut WHERE RevenueID = 'MD' AND DRCR = 'P'), "
            "picked AS (SELECT a.IDNum, a.HospNum FROM adm a WHERE a.IDNum = ?1 "
            "UNION SELECT a.IDNum, a.HospNum FROM adm a "
            "JOIN patient_data.tbMaster m ON m.HospNum = a.HospNum "
            "WHERE NOT EXISTS (SELECT 1 FROM adm WHERE IDNum = ?1) AND ?1 <> '' "
            "AND (ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '')) LIKE ?2 ESCAPE '\\') "
            "SELECT f.RevenueID AS DeptCode, f.ItemID AS ItemCode, "
            "CASE WHEN d.DoctorID IS NULL THEN ifnull(f.Description, '') "
            "ELSE 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') END "
            "AS Description, f.Amount AS GrossAmount "
            "FROM fee f JOIN picked p ON p.IDNum = f.IDNum "
            "LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = f.ItemID "
            "WHERE (?3 = '' OR CASE WHEN ifnull(f.AccountNum, '') = '' THEN p.HospNum "
            "ELSE f.AccountNum END = ?3) "
            "AND (?4 = 0 OR (f.ItemID = ?5 AND (?6 = '' OR f.RevenueID = ?6))) "
            "ORDER BY f.TransDate, f.ItemID");
    // The list follows the numbers ?1 to ?6, not the order of the caller's values: the account is
    // the caller's fifth value but ?3.
    ctx.AddRecordset(
            ctx.Query(fees, {text, BeginsWith(text), account, oneFee ? 1 : 0, doctor, department}));
}

} // namespace

// The number beside a name is its count of values; a handler that reads a further position needs a
// higher count here.
void RegisterAccountProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..Cash_ViewCompany"), 1, viewCompany);
    registry.Register(QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount"), 1,
                      loadPatientMultipleAccount);
    registry.Register(QStringLiteral("billing..spCash_SearchMultipleCompany"), 1,
                      searchMultipleCompany);
    registry.Register(QStringLiteral("billing..spCash_SearchProfCharges"), 5, searchProfCharges);
}

} // namespace server
