#pragma once

#include "lookups/clsLookup.h"

// One refund voucher by its number (sp_Search_Voucher): the exact number, else the
// vouchers whose numbers partly match, offered in frmSearchVoucher.
class clsRefundVoucher : public clsLookup
{
public:
    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    bool Active() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    // The exact number alone, with no list and no message; the properties change only
    // when it is found.
    void Search(const QString &number) { m_found = SearchOnly(number); }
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
    const QString &IDNum() const { return m_idNum; }
    void SetIDNum(const QString &v) { m_idNum = v; }
    const QString &Doctor() const { return m_doctor; }
    void SetDoctor(const QString &v) { m_doctor = v; }
    const QString &VoucherNum() const { return m_voucherNum; }
    void SetVoucherNum(const QString &v) { m_voucherNum = v; }
    const QString &DoctorID() const { return m_doctorId; }
    void SetDoctorID(const QString &v) { m_doctorId = v; }
    const QString &DateIssue() const { return m_dateIssue; }
    void SetDateIssue(const QString &v) { m_dateIssue = v; }
    // True when a voucher was taken into the properties; Found stays as it was.
    bool Validate(const QString &text) { return ValidateMain(text); }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    std::unique_ptr<frmSearch> NewList(QWidget *parent) const override;
    void Fill(const db::Recordset &row) override;

private:
    friend class tst_refundlookups;
    // Whether the voucher book has this number; nothing calls it yet.
    bool VoucherExists(const QString &number) const;

    bool m_found = false;
    bool m_active = false;
    double m_vatRate = 0;
    double m_wTaxRate = 0;
    double m_wTaxAmount = 0;
    QString m_accountNum;
    double m_refundAmount = 0;
    QString m_idNum;
    QString m_doctor;
    QString m_voucherNum;
    QString m_doctorId;
    QString m_dateIssue;
};
