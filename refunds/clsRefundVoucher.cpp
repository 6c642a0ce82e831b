#include "clsRefundVoucher.h"

#include "frmSearchVoucher.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextForms.h"
#include "shell/ServiceConnections.h"

SearchQuery clsRefundVoucher::Statement(Kind kind, const QString &code) const
{
    // Search is the exact look-up by another name.
    return KindCall(QStringLiteral("sp_Search_Voucher"), kind == Kind::Search ? Kind::Exact : kind,
                    code);
}

std::unique_ptr<frmSearch> clsRefundVoucher::NewList(QWidget *parent) const
{
    return std::make_unique<frmSearchVoucher>(parent);
}

void clsRefundVoucher::Fill(const db::Recordset &row)
{
    const QStringList v
            = Columns(row,
                      {"VatRate", "WTaxRate", "WTaxAmount", "AccountNum", "RefundAmount", "IDNum",
                       "DoctorName", "VoucherNum", "DoctorID", "IssuedDate"});
    m_vatRate = db::ParseNumberText(v[0]).value_or(0);
    m_wTaxRate = db::ParseNumberText(v[1]).value_or(0);
    m_wTaxAmount = db::ParseNumberText(v[2]).value_or(0);
    m_accountNum = v[3];
    m_refundAmount = db::ParseNumberText(v[4]).value_or(0);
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
