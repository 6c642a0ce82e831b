#pragma once

#include "clsVoucherLookup.h"

// One refund voucher by its number (sp_Search_Voucher): the exact number, else the
// vouchers whose numbers partly match, offered in frmSearchVoucher.
class clsRefundVoucher : public clsVoucherLookup
{
public:
    clsRefundVoucher()
        : clsVoucherLookup(QStringLiteral("sp_Search_Voucher"))
    {
    }

    double VatRate() const { return m_vatRate; }
    void SetVatRate(double v) { m_vatRate = v; }
    double WTaxRate() const { return m_wTaxRate; }
    void SetWTaxRate(double v) { m_wTaxRate = v; }
    double WTaxAmount() const { return m_wTaxAmount; }
    void SetWTaxAmount(double v) { m_wTaxAmount = v; }
    const QString &AccountNum() const { return m_accountNum; }
    void SetAccountNum(const QString &v) { m_accountNum = v; }
    double RefundAmount() const { return m_refundAmount; }
    void SetRefundAmount(double v) { m_refundAmount = v; }
    const QString &VoucherNum() const { return m_voucherNum; }
    void SetVoucherNum(const QString &v) { m_voucherNum = v; }

protected:
    void Fill(const db::Recordset &row) override;

private:
    friend class tst_refundlookups;
    // Whether the voucher book has this number; nothing calls it yet.
    bool VoucherExists(const QString &number) const;

    double m_vatRate = 0;
    double m_wTaxRate = 0;
    double m_wTaxAmount = 0;
    QString m_accountNum;
    double m_refundAmount = 0;
    QString m_voucherNum;
};
