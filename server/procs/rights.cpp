/*
 * Answers three billing calls about users' rights: a check of an employee's access code, a look-up
 * of employees by ID or last name, and the save of one rights row. Registration ties each handler
 * to a procedure name; the handler then reads its values by zero-based position from the context
 * and either adds a recordset or writes. The save is driven by a constant list of column names
 * whose order has to match the positions of the call. Apart from that list, nothing here is kept
 * between calls.
 */
#include "rights.h"

#include "platform/db/ProcedureRegistry.h"

#include <QStringList>

namespace server {

namespace {

// The columns of tbFinancialUserSettings in the order of the save's values 2 to 37; an
// empty name is a value the table does not keep.
const QStringList &savedColumns()
{
    // Entry i names the value at zero-based position i + 1, as position 0 is the user ID. FormType
    // is entry 28 and so value 29, where saveUserSettingsCash() reads it. The two empty names hold
    // the places of values 30 and 31; without them CreditMemo would be read from value 30 instead
    // of 32.
    static const QStringList columns = {
            QStringLiteral("Verify"),
            QStringLiteral("Reports"),
            QStringLiteral("BuildFile"),
            QStringLiteral("Discharge"),
            QStringLiteral("Consolidate"),
            QStringLiteral("PartitionAccount"),
            QStringLiteral("UpdateAccount"),
            QStringLiteral("SOA"),
            QStringLiteral("UpdateBill"),
            QStringLiteral("AdjustBill"),
            QStringLiteral("ClearanceSlip"),
            QStringLiteral("ClearanceOverride"),
            QStringLiteral("RUVQ"),
            QStringLiteral("RevokeQURV"),
            QStringLiteral("PaymentRequest"),
            QStringLiteral("ComputeDiscount"),
            QStringLiteral("ORCancellation"),
            QStringLiteral("Refund"),
            QStringLiteral("ComputerizedOR"),
            QStringLiteral("ManualOR"),
            QStringLiteral("TemporaryOR"),
            QStringLiteral("MasterFile"),
            QStringLiteral("PatientLedger"),
            QStringLiteral("Allocation"),
            QStringLiteral("Blocklist"),
            QStringLiteral("ManualAR"),
            QStringLiteral("CIFile"),
            QStringLiteral("RecomputeBill"),
            QStringLiteral("FormType"),
            QString(),
            QString(),
            QStringLiteral("CreditMemo"),
            QStringLiteral("DoctorRefund"),
            QStringLiteral("UpdateReceipt"),
            QStringLiteral("AdjustReceipt"),
            QStringLiteral("SupervisorRights"),
    };
    return columns;
}

// A row with the employee's names when the user code and the scrambled access code
// belong to an employee; no row otherwise.
void checkUserAccess(db::ProcedureContext &ctx)
{
    // Blanks around the ID are dropped, but the access code is compared exactly as sent. The
    // recordset is added even when it has no row, so a refusal is an empty result and not an
    // error.
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName "
                           "FROM password.tbPasswordMain "
                           "WHERE EmployeeID = ? AND Password IS NOT NULL AND Password = ?"),
            {ctx.Text(0).trimmed(), ctx.Text(1)}));
}

// Employees of a department (or of any, "00") whose ID is the text or whose last name
// begins with it; an exact ID comes first.
void searchFinancialUsers(db::ProcedureContext &ctx)
{
    const QString department = ctx.Text(0).trimmed();
    const QString text = ctx.Text(1).trimmed();
    QString pattern = text;
    // The text has to match literally, so LIKE's wildcards are escaped: "a_b" becomes "a\_b%". The
    // backslash must be doubled first; done last, it would double the backslashes just added and
    // turn the _ or % behind them into a wildcard again. An empty text leaves "%", which matches
    // any last name that is not NULL.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    pattern += QLatin1Char('%');
    // The '00' is tested on the employee's row, not on the value passed: such employees turn up in
    // a search of any department, while passing "00" finds only them.
    ctx.AddRecordset(ctx.Query(
            QStringLiteral(
                    "SELECT EmployeeID, "
                    "trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' "
                    "|| ifnull(MiddleName, '')) AS EmployeeName "
                    "FROM password.tbPasswordMain "
                    "WHERE (departmentid = ? OR departmentid = '00') "
                    "AND (EmployeeID = ? OR LastName LIKE ? ESCAPE '\\') "
                    "ORDER BY CASE WHEN EmployeeID = ? THEN 0 ELSE 1 END, LastName, FirstName, "
                    "EmployeeID"),
            {department, text, pattern, text}));
}

// Writes one user's rights row of a form type, adding it when it is missing.
void saveUserSettingsCash(db::ProcedureContext &ctx)
{
    const QString userId = ctx.Text(0).trimmed();
    const QString formType = ctx.Text(29).trimmed();
    // The user ID and form type together pick the row, so both are checked before any statement
    // runs.
    if (userId.isEmpty())
        ctx.Raise(QStringLiteral("The user ID of the rights row is missing."));
    if (formType != QLatin1String("1") && formType != QLatin1String("2")
        && formType != QLatin1String("3"))
        ctx.Raise(QStringLiteral("The form type \"%1\" of the rights row is not 1, 2 or 3.")
                          .arg(formType));

    QStringList columns;
    QVariantList values;
    const QStringList &names = savedColumns();
    for (int i = 0; i < names.size(); ++i) {
        const QString &column = names.at(i);
        // FormType belongs to the row's key and is bound separately below. With the two empty
        // names also skipped, 33 of the 36 entries are saved.
        if (column.isEmpty() || column == QLatin1String("FormType"))
            continue;
        // Any nonzero number counts as on, so -1 is stored as 1.
        const bool on = ctx.Number(i + 1) != 0;
        columns << column;
        // SupervisorRights is kept as the text "1" or "0".
        if (column == QLatin1String("SupervisorRights"))
            values << (on ? QStringLiteral("1") : QStringLiteral("0"));
        else
            values << (on ? 1 : 0);
    }

    QStringList assignments;
    for (const QString &c : columns)
        assignments << c + QStringLiteral(" = ?");
    // Values are bound in the order of the question marks: the rights for SET, then the two keys
    // for WHERE. The insert names the keys first, so it needs a list of its own.
    QVariantList updateValues = values;
    updateValues << userId << formType;
    const qint64 updated = ctx.Exec(QStringLiteral("UPDATE billing.tbFinancialUserSettings SET %1 "
                                                   "WHERE UserID = ? AND FormType = ?")
                                            .arg(assignments.join(QStringLiteral(", "))),
                                    updateValues);
    // No updated row means this user has none for the form type yet, so one is inserted with 35
    // values: the two keys and the 33 rights.
    if (updated > 0)
        return;
    QVariantList insertValues {userId, formType};
    insertValues << values;
    QStringList marks;
    for (int i = 0; i < insertValues.size(); ++i)
        marks << QStringLiteral("?");
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbFinancialUserSettings (UserID, FormType, %1) "
                            "VALUES (%2)")
                     .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             insertValues);
}

} // namespace

void RegisterRightsProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_CheckUserAccess"), 2, checkUserAccess);
    registry.Register(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"), 2,
                      searchFinancialUsers);
    // The 37 values are the user ID and one for each entry of savedColumns(), the empty ones
    // included.
    registry.Register(QStringLiteral("BILLING..spBilling_SaveUserSettingsCash"), 37,
                      saveUserSettingsCash);
}

} // namespace server
