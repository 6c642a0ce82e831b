/*
 * Takes a voucher row into the properties, and can ask the voucher table whether a number is
 * present.
 */
#include "clsRefundVoucher.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/ServiceConnections.h"

void clsRefundVoucher::Fill(const db::Recordset &row)
{
    // The order of these names fixes the indexes used below, so a column added or moved has to
    // change in both places. All texts are fetched before the first property changes.
    const QStringList v
            = Columns(row,
                      {"VatRate", "WTaxRate", "WTaxAmount", "AccountNum", "RefundAmount", "IDNum",
                       "DoctorName", "VoucherNum", "DoctorID", "IssuedDate"});
    m_vatRate = Number(v[0]);
    m_wTaxRate = Number(v[1]);
    m_wTaxAmount = Number(v[2]);
    m_accountNum = v[3];
    m_refundAmount = Number(v[4]);
    m_idNum = v[5];
    m_doctor = v[6];
    m_voucherNum = v[7];
    m_doctorId = v[8];
    m_dateIssue = v[9];
}

bool clsRefundVoucher::VoucherExists(const QString &number) const
{
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral(
                    "SELECT VoucherNum FROM Billing..tbBillRefundVoucher WHERE VoucherNum = ?"),
            {number});
    return !rs.Eof();
}
