#include "receipts.h"
#include "terminal.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextForms.h"

namespace server {

namespace {

// An admission's bill lives in the in-patient table when the ID number is an in-patient's,
// else in the out-patient table. Empty when the ID number is neither; hospNum is then empty.
QString ledgerOf(db::ProcedureContext &ctx, const QString &idNumber, QString *hospNum = nullptr)
{
    db::Recordset rs = ctx.Query(
            QStringLiteral("SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"),
            {idNumber});
    if (!rs.Eof()) {
        if (hospNum)
            *hospNum = rs.Text(QStringLiteral("HospNum"));
        return QStringLiteral("billing.tbBillDailyBill");
    }
    rs = ctx.Query(QStringLiteral("SELECT HospNum FROM patient_data.tbOutpatient WHERE IDNum = ?"),
                   {idNumber});
    if (!rs.Eof()) {
        if (hospNum)
            *hospNum = rs.Text(QStringLiteral("HospNum"));
        return QStringLiteral("billing.tbBillOPDailyOut");
    }
    return QString();
}

// Charges count up and credits down; a doctor's fee ("MD") is a charge, any other doctor's
// entry a credit.
const QString SignedAmount = QStringLiteral(
        "CASE upper(trim(DRCR)) WHEN 'D' THEN Amount WHEN 'C' THEN -Amount "
        "WHEN 'P' THEN CASE upper(trim(RevenueID)) WHEN 'MD' THEN Amount ELSE -Amount END END");

// One row with the balance (NULL when the admission has no entries) under `column`; no row
// for an ID number that is no admission. An account number keeps the entries billed to
// that account (a personal account is the patient's hospital number); an empty one keeps
// all.
void balance(db::ProcedureContext &ctx, const QString &column, const QString &idNumber,
             const QString &accountNumber, bool withDoctors)
{
    QString hospNum;
    const QString ledger = ledgerOf(ctx, idNumber, &hospNum);
    if (ledger.isEmpty()) {
        ctx.AddRecordset(db::Recordset(QStringList {column}, {}));
        return;
    }
    QString sql = QStringLiteral("SELECT round(sum(%1), 4) AS \"%2\" FROM %3 WHERE IDNum = ?")
                          .arg(SignedAmount, column, ledger);
    QVariantList params {idNumber};
    if (!withDoctors)
        sql += QStringLiteral(" AND upper(trim(ifnull(DRCR, ''))) <> 'P'");
    if (!accountNumber.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND coalesce(nullif(trim(AccountNum), ''), ?) = ? COLLATE CI");
        params << hospNum << accountNumber.trimmed();
    }
    ctx.AddRecordset(ctx.Query(sql, params));
}

// (ID number, "1" in-patient / "2" out-patient): the admission's entries in the order
// they were posted.
void transactionsWithDoctorEntries(db::ProcedureContext &ctx)
{
    const QString kind = ctx.Text(1).trimmed();
    QString ledger;
    if (kind == QLatin1String("1"))
        ledger = QStringLiteral("billing.tbBillDailyBill");
    else if (kind == QLatin1String("2"))
        ledger = QStringLiteral("billing.tbBillOPDailyOut");
    else
        ctx.Raise(QStringLiteral("Patient type must be 1 (in-patient) or 2 (out-patient)."));
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT IDNum, TransDate, RevenueID, ItemID, Description, DRCR, Amount, "
                           "RefNum FROM %1 WHERE IDNum = ? ORDER BY TransDate, rowid")
                    .arg(ledger),
            {ctx.Text(0)}));
}

// (ID number, account number): the bill of that account, doctors' fees included.
void computeHospitalBill(db::ProcedureContext &ctx)
{
    balance(ctx, QStringLiteral("Total Hospital Bill"), ctx.Text(0), ctx.Text(1), true);
}

// This client bills the doctors' fees apart: the hospital's part only.
void computeHospitalBillJeb(db::ProcedureContext &ctx)
{
    balance(ctx, QStringLiteral("Total Hospital Bill"), ctx.Text(0), ctx.Text(1), false);
}

// (ID number): the whole bill of the admission, every account.
void computeHospitalBillOnly(db::ProcedureContext &ctx)
{
    balance(ctx, QStringLiteral("Total Hospital Bill"), ctx.Text(0), QString(), true);
}

void computeHospitalBillComplete(db::ProcedureContext &ctx)
{
    balance(ctx, QStringLiteral("HospitalBillSummarized"), ctx.Text(0), QString(), true);
}

// (receipt number): how the receipt was paid, "CASH", "CHECK", "CARD", "PMO" or several
// joined by "/"; NULL when it carries no amount in any of them.
void getPayMode(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ctx.Query(
            QStringLiteral("SELECT nullif(rtrim("
                           "CASE WHEN ifnull(CashAmount, 0) <> 0 THEN 'CASH/' ELSE '' END || "
                           "CASE WHEN ifnull(CheckAmount, 0) <> 0 THEN 'CHECK/' ELSE '' END || "
                           "CASE WHEN ifnull(CardAmount, 0) <> 0 THEN 'CARD/' ELSE '' END || "
                           "CASE WHEN ifnull(PMOAmount, 0) <> 0 THEN 'PMO/' ELSE '' END, '/'), '') "
                           "AS CashType FROM billing.tbCashORMaster WHERE RefNum = ?"),
            {ctx.Text(0)}));
}

// (ID number, list, employee code): puts the admission on the cashier's discharge list, or
// stamps it again, with the server's time as its clearance date. List "0" is the in-patient
// clearance; the other lists take out-patients too.
void saveCashierDischargeList(db::ProcedureContext &ctx)
{
    const QString idNumber = ctx.Text(0);
    const QString list = ctx.Text(1);
    const bool admitted = !ctx.Query(QStringLiteral("SELECT 1 FROM patient_data.tbPatient "
                                                    "WHERE IDNum = ?"),
                                     {idNumber})
                                   .Eof();
    const bool registered = admitted
            || (list != QLatin1String("0")
                && !ctx.Query(QStringLiteral("SELECT 1 FROM patient_data.tbOutpatient "
                                             "WHERE IDNum = ?"),
                              {idNumber})
                            .Eof());
    if (!registered)
        ctx.Raise(QStringLiteral("Patient %1 is not on file.").arg(idNumber));
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashDischargeList (IDNum, ListType, "
                            "ClearanceDate, EmployeeID) VALUES (?, ?, getdate(), ?) "
                            "ON CONFLICT (IDNum, ListType) DO UPDATE SET "
                            "ClearanceDate = excluded.ClearanceDate, "
                            "EmployeeID = excluded.EmployeeID"),
             {idNumber, list, ctx.Text(2)});
}

// BILLING..spCash_SaveCardMaster: the card part of a receipt, for the card reports.
// Values: receipt number, card name, card date, amount, employee, ID number, a text,
// payor, what the payment is for, encoder, the receipt number again.
void saveCardMaster(db::ProcedureContext &ctx)
{
    const auto date = db::ParseDateText(ctx.Text(2));
    ctx.Exec(QStringLiteral("INSERT INTO billing.tbCashCardMaster (RefNum, CardName, CardDate, "
                            "Amount, UserID, IDNum, Remarks, PaymentFrom, PaymentFor, EncodedBy, "
                            "ORNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ctx.Text(0), ctx.Text(1),
              date ? QVariant(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(),
              ctx.Number(3), ctx.Text(4), ctx.Text(5), ctx.Text(6), ctx.Text(7), ctx.Text(8),
              ctx.Text(9), ctx.Text(10)});
}

// (receipt number): the receipt's header, official or temporary; no row when it is not on
// file.
void loadORNumber(db::ProcedureContext &ctx)
{
    ctx.AddRecordset(ReceiptByNumber(ctx, ctx.Text(0).trimmed()));
}

} // namespace

QStringList ORMasterSaveColumns(int valueCount)
{
    static const QStringList common {
            "RefNum",      "CutOffDate",  "Amount",       "CashAmount",  "CheckNum",
            "Bank",        "CheckAmount", "PMO",          "PMOAmount",   "UserID",
            "IDNum",       "Hospnum",     "PaymentFrom",  "PatientType", "PaymentType",
            "PaymentFor",  "Shift",       "PrincipalOR",  "Batch",       "EncodedBy",
            "Particulars", "PrintType",   "CheckDate",    "CardName",    "CardApproval",
            "CardDate",    "CardAmount",  "CashTendered", "ChangeAmount"};
    if (valueCount == 34)
        return common + QStringList {"ManualOR", "Tin", "Business", "PWDID", "TransDate"};
    if (valueCount == 31)
        return common + QStringList {"DepositBank", "TransDate"};
    return {};
}

void RegisterReceiptProcedures(db::ProcedureRegistry &registry)
{
    registry.Register(QStringLiteral("billing..sp_transactions_with_doctor_related_entries"), 2,
                      transactionsWithDoctorEntries);
    registry.Register(QStringLiteral("billing..spCash_ComputeHospitalBill"), 2,
                      computeHospitalBill);
    registry.Register(QStringLiteral("billing..spCash_ComputeHospitalBill_JEB"), 2,
                      computeHospitalBillJeb);
    registry.Register(QStringLiteral("billing..spCash_GetPayMode"), 1, getPayMode);
    registry.Register(QStringLiteral("BILLING..spCash_SaveCardMaster"), 11, saveCardMaster);
    registry.Register(QStringLiteral("billing..sp_KOLP_ComputeHospitalBillComplete"), 1,
                      computeHospitalBillComplete);
    registry.Register(QStringLiteral("billing..spCash_ComputeHospitalBillOnly"), 1,
                      computeHospitalBillOnly);
    registry.Register(QStringLiteral("BILLING..spCash_SaveCashierDischargeList"), 3,
                      saveCashierDischargeList);
    registry.Register(QStringLiteral("billing..sp_Cash_LoadORNumber"), 1, loadORNumber);
}

} // namespace server
