#include "paymentdialogs.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// The discount recorded for the ID number; no row when there is none.
void getPharmaDiscount(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT Amount FROM billing.tbCashPharmaDiscount WHERE IDNum = ?"),
            {db::TrimBlanks(ctx.Text(0))}));
}

// Records the amount text's leading number ("12abc" is 12, text without one 0) for the ID,
// replacing an earlier discount.
void saveCashCardDiscount(db::ProcedureContext &ctx)
{
    // SQLite's CAST of text to REAL reads the longest leading number and ignores the rest.
    ctx.Exec(QStringLiteral("INSERT OR REPLACE INTO billing.tbCashPharmaDiscount "
                            "(IDNum, Amount, UserID, TransDate) "
                            "VALUES (?, CAST(? AS REAL), ?, getdate())"),
             {db::TrimBlanks(ctx.Text(0)), ctx.Text(1), ctx.Text(2)});
}

} // namespace

void RegisterPaymentDialogProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("Billing..spCash_GetPharmaDiscount"), 1, getPharmaDiscount);
    registry.Register(QStringLiteral("Billing..spCash_SaveCashCardDiscount"), 3,
                      saveCashCardDiscount);

    // The receipt's address: NULL when the street, the town or the province is.
    db::RegisterExactStatement(
            QStringLiteral("SELECT A.HouseStreet + ', ' + B.Town + ', ' + B.Province AS Address "
                           "FROM Patient_data..tbmaster A "
                           "LEFT JOIN Build_file..tbcoAddress B ON A.Zipcode = B.Zipcode "
                           "WHERE A.hospnum = ?"),
            QStringLiteral(
                    "SELECT A.HouseStreet || ', ' || B.Town || ', ' || B.Province AS Address "
                    "FROM patient_data.tbmaster A "
                    "LEFT JOIN build_file.tbcoAddress B ON A.Zipcode = B.Zipcode "
                    "WHERE A.hospnum = ?"));
    // The debit card's holder.
    db::RegisterExactStatement(
            QStringLiteral("select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') + ' ' + "
                           "isnull(A.MiddleName,'') as CardHolder from Patient_data..tbmaster A "
                           "where CardNumber = ?"),
            QStringLiteral("select IFNULL(A.LastName,'') || ', ' || IFNULL(A.FirstName,'') || ' ' "
                           "|| IFNULL(A.MiddleName,'') as CardHolder from patient_data.tbmaster A "
                           "where CardNumber = ?"));
}

} // namespace server
