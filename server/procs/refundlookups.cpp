/*
 * Answers look-ups over the doctors' fee lines by voucher number and by receipt number, and stores
 * a doctor's bank code and tax rate. Both searches wrap the query text of DoctorsFeeLines() in a
 * filter that drops lines with a blank number, then let a kind code choose between the lines of
 * one number, a count and a grouped list. The count and the list share their filter and pattern,
 * so a screen can ask for the count first and get a list of that size. Registration also pairs
 * T-SQL doctor queries with SQLite texts, which must keep the same columns and parameters.
 */
#include "refundlookups.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/TextForms.h"
#include "platform/search/SearchListings.h"
#include "refunds.h"

namespace server {

namespace {

// The fee line's withholding-tax mark on the patient's bill: "1" when it is left out.
const QString BillWTaxYN = QStringLiteral(
        "(SELECT b.WTaxYN FROM (SELECT IDNum, RefNum, ItemID, WTaxYN FROM billing.tbBillDailyBill "
        "UNION ALL SELECT IDNum, RefNum, ItemID, WTaxYN FROM billing.tbBillOPDailyOut) AS b "
        "WHERE trim(b.IDNum) = trim(f.IDNum) AND trim(b.RefNum) = trim(f.RefNum) "
        "AND trim(b.ItemID) = trim(f.ItemID) AND ifnull(b.WTaxYN, '') <> '' LIMIT 1)");

// Builds the pattern for the count and list queries. The percent sign is added after LikeLiteral
// has handled the text, so it stays a wildcard, and the queries that bind the result declare the
// backslash as their escape character. An empty text leaves a bare "%", which matches any number
// that passed the blank filter.
QString beginsWith(const QString &text)
{
    return search::LikeLiteral(text) + QLatin1Char('%');
}

// sp_Search_Voucher (kind, text) over the fee lines that carry a voucher number: "1" the
// line of that number, "2" the count of numbers beginning with the text, "0" their list.
void searchVoucher(db::ProcedureContext &ctx)
{
    const QString kind = db::TrimBlanks(ctx.Text(0));
    const QString text = db::TrimBlanks(ctx.Text(1));
    // Lines waiting for a voucher have none: an empty text finds nothing.
    const QString lines
            = QStringLiteral("(SELECT * FROM (%1) WHERE ifnull(trim(VoucherNo), '') <> '') AS f")
                      .arg(DoctorsFeeLines());
    if (kind == QLatin1String("1")) {
        // The tax is worked out here from the doctor's rate, not read from the line's FeeTax: an
        // Amount of 1000 at a WRate of 10 gives 100, or 0 when the bill's mark is "1". A line with
        // no mark on a bill is taxed. The patient tables are left joins, so a line whose IDNum is
        // in neither still comes back, with a null AccountNum.
        ctx.AddRecordset(ctx.Query(
                QStringLiteral(
                        "SELECT trim(f.VoucherNo) AS VoucherNum, f.DoctorName, f.IDNum, "
                        "f.Amount AS RefundAmount, coalesce(ip.AccountNum, op.AccountNum) "
                        "AS AccountNum, CASE WHEN trim(ifnull(%2, '')) = '1' THEN 0 "
                        "ELSE round(ifnull(f.Amount, 0) * f.WRate / 100, 2) END AS WTaxAmount, "
                        "f.WRate AS WTaxRate, doc.VATRate AS VatRate, trim(f.ItemID) AS DoctorID, "
                        "f.VoucherDate AS IssuedDate FROM %1 "
                        "JOIN build_file.tbCoDoctor AS doc ON doc.DoctorID = trim(f.ItemID) "
                        "LEFT JOIN patient_data.tbPatient AS ip ON ip.IDNum = trim(f.IDNum) "
                        "LEFT JOIN patient_data.tbOutpatient AS op ON op.IDNum = trim(f.IDNum) "
                        "WHERE trim(f.VoucherNo) = ? ORDER BY f.LineID")
                        .arg(lines, BillWTaxYN),
                {text}));
    } else if (kind == QLatin1String("2")) {
        // DISTINCT makes a voucher with three fee lines count once, matching the one row it gets
        // in the grouped list of kind "0".
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT COUNT(DISTINCT trim(f.VoucherNo)) AS RecCount FROM %1 "
                               "WHERE trim(f.VoucherNo) LIKE ? ESCAPE '\\'")
                        .arg(lines),
                {beginsWith(text)}));
    } else if (kind == QLatin1String("0")) {
        // Grouping gives one row per voucher: lines of 500 and 300 show as 800. Where the lines
        // name different patients or doctors, max() keeps the name that sorts last.
        ctx.AddRecordset(ctx.Query(
                QStringLiteral(
                        "SELECT trim(f.VoucherNo) AS VoucherNum, max(f.DoctorName) AS Doctor, "
                        "max(f.PxName) AS Patient, sum(f.Amount) AS Amount, "
                        "max(f.VoucherDate) AS IssuedDate FROM %1 "
                        "WHERE trim(f.VoucherNo) LIKE ? ESCAPE '\\' "
                        "GROUP BY trim(f.VoucherNo) ORDER BY trim(f.VoucherNo)")
                        .arg(lines),
                {beginsWith(text)}));
    } else {
        // An empty kind lands here too, so a wrong call is reported instead of looking like a
        // search that found nothing.
        ctx.Raise(QStringLiteral("Unknown search kind '%1'.").arg(kind));
    }
}

// sp_Search_OR (kind, text) over the doctors' fee lines of receipts: "1" every line of that
// receipt, "2" the count of receipts whose numbers begin with the text, "0" their list.
void searchOR(db::ProcedureContext &ctx)
{
    const QString kind = db::TrimBlanks(ctx.Text(0));
    const QString text = db::TrimBlanks(ctx.Text(1));
    // The blank filter sits inside the derived table, so the three queries below share it and an
    // empty text cannot pick up fee lines without a receipt number.
    const QString lines
            = QStringLiteral("(SELECT * FROM (%1) WHERE ifnull(trim(RefNum), '') <> '') AS f")
                      .arg(DoctorsFeeLines());
    if (kind == QLatin1String("1")) {
        // WTaxYN comes back as a number: 1 when the bill's mark says the tax is left out, 0 when
        // the mark differs or no bill line matches.
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT trim(f.RefNum) AS RefNum, f.DoctorName, f.IDNum, f.Amount, "
                               "trim(f.ItemID) AS DoctorID, f.TransDate, "
                               "CASE WHEN trim(ifnull(%2, '')) = '1' THEN 1 ELSE 0 END AS WTaxYN "
                               "FROM %1 WHERE trim(f.RefNum) = ? ORDER BY f.LineID")
                        .arg(lines, BillWTaxYN),
                {text}));
    } else if (kind == QLatin1String("2")) {
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT COUNT(DISTINCT trim(f.RefNum)) AS RecCount FROM %1 "
                               "WHERE trim(f.RefNum) LIKE ? ESCAPE '\\'")
                        .arg(lines),
                {beginsWith(text)}));
    } else if (kind == QLatin1String("0")) {
        // Doctors is the number of fee lines on the receipt, so two lines of one doctor add 2.
        ctx.AddRecordset(ctx.Query(
                QStringLiteral("SELECT trim(f.RefNum) AS ORNumber, max(f.PxName) AS Patient, "
                               "COUNT(*) AS Doctors, sum(f.Amount) AS Amount, "
                               "max(f.TransDate) AS TransDate FROM %1 "
                               "WHERE trim(f.RefNum) LIKE ? ESCAPE '\\' "
                               "GROUP BY trim(f.RefNum) ORDER BY trim(f.RefNum)")
                        .arg(lines),
                {beginsWith(text)}));
    } else {
        ctx.Raise(QStringLiteral("Unknown search kind '%1'.").arg(kind));
    }
}

// sp_Update_DoctorCode (doctor, bank code, rate): a rate that is not a number is 0. A doctor
// not on file is an error, so the screen never says the code was updated.
void updateDoctorCode(db::ProcedureContext &ctx)
{
    const QString doctor = db::TrimBlanks(ctx.Text(0));
    const double rate = db::ParseNumberText(ctx.Text(2)).value_or(0);
    // Code and rate are written together, so a blank code or rate replaces the stored one. SQLite
    // counts matched rows even when their values stay the same, so saving unchanged data is not
    // mistaken for a missing doctor.
    if (ctx.Exec(QStringLiteral("UPDATE build_file.tbCoDoctor SET DoctorCode = ?, WRate = ? "
                                "WHERE DoctorID = ?"),
                 {db::TrimBlanks(ctx.Text(1)), rate, doctor})
        == 0)
        ctx.Raise(QStringLiteral("There is no doctor with the code '%1'.").arg(doctor));
}

} // namespace

void RegisterRefundLookupProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..sp_Search_Voucher"), 2, searchVoucher);
    registry.Register(QStringLiteral("billing..sp_Search_OR"), 2, searchOR);
    registry.Register(QStringLiteral("billing..sp_Update_DoctorCode"), 3, updateDoctorCode);

    // The doctor list of the bank codes and the doctor look-up join the parts of a name
    // with "+".
    const QString tsqlName = QStringLiteral(
            "ISNULL(LastName, '') + ', ' + ISNULL(FirstName, '') + ' ' + ISNULL(MiddleName, '') "
            "AS DoctorName");
    // SQLite's "+" adds numbers, hence "||" here. One null part would make the whole name null, so
    // ifnull turns it into an empty text; the separators stay, and a missing middle name leaves a
    // trailing blank.
    const QString sqliteName
            = QStringLiteral("ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                             "ifnull(MiddleName, '') AS DoctorName");
    // Fills the placeholders in both dialects of a statement and registers the pair. The texts are
    // copied first because replace() changes the string it is called on.
    const auto both = [&](const QString &tsql, const QString &sqlite) {
        db::RegisterExactStatement(
                QString(tsql)
                        .replace(QLatin1String("#NAME#"), tsqlName)
                        .replace(QLatin1String("#DB#"), QLatin1String("Build_File..tbCoDoctor")),
                QString(sqlite)
                        .replace(QLatin1String("#NAME#"), sqliteName)
                        .replace(QLatin1String("#DB#"), QLatin1String("build_file.tbCoDoctor")));
    };
    const QString list = QStringLiteral("SELECT DoctorID, #NAME#, ISNULL(DoctorCode, '') AS "
                                        "DoctorCode, ISNULL(WRate, 0) AS WRate FROM #DB#");
    const QString sqliteList = QStringLiteral("SELECT DoctorID, #NAME#, ifnull(DoctorCode, '') AS "
                                              "DoctorCode, ifnull(WRate, 0) AS WRate FROM #DB#");
    both(list + QStringLiteral(" ORDER BY DoctorName"),
         sqliteList + QStringLiteral(" ORDER BY DoctorName"));
    both(list + QStringLiteral(" WHERE DoctorID = ?"),
         sqliteList + QStringLiteral(" WHERE DoctorID = ?"));
    both(QStringLiteral("SELECT *, #NAME# FROM #DB# WHERE DoctorID = ?"),
         QStringLiteral("SELECT *, #NAME# FROM #DB# WHERE DoctorID = ?"));
    // The T-SQL text has a single parameter, so the SQLite text repeats ?1 to use that one value
    // three times. The floor and ceiling comparisons put a range on LastName, while LIKE still
    // decides the match. The row limit applies after sorting by Department, so a long result loses
    // its last departments.
    both(QStringLiteral("SELECT TOP %1 #NAME#, DoctorID, ISNULL(DoctorCode, '') AS DoctorCode "
                        "FROM #DB# WHERE LastName LIKE ? ESCAPE '\\' ORDER BY Department")
                 .arg(search::MaxListRows),
         QStringLiteral("SELECT #NAME#, DoctorID, ifnull(DoctorCode, '') AS DoctorCode FROM #DB# "
                        "WHERE LastName COLLATE CI >= like_floor(?1, '\\') AND LastName COLLATE "
                        "CI < like_ceiling(?1, '\\') AND LastName LIKE ?1 ESCAPE '\\' "
                        "ORDER BY Department LIMIT %1")
                 .arg(search::MaxListRows));
    // The second condition keeps an empty search code from matching doctors whose code is empty.
    both(QStringLiteral("SELECT #NAME#, DoctorID, ISNULL(DoctorCode, '') AS DoctorCode FROM #DB# "
                        "WHERE DoctorCode = ? AND ISNULL(DoctorCode, '') <> ''"),
         QStringLiteral("SELECT #NAME#, DoctorID, ifnull(DoctorCode, '') AS DoctorCode FROM #DB# "
                        "WHERE DoctorCode = ? AND ifnull(DoctorCode, '') <> ''"));
}

} // namespace server
