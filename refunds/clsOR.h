#pragma once

#include "clsVoucherLookup.h"

// One doctor's line of an official receipt by the receipt number (sp_Search_OR): the exact
// number when it has one such line, else the receipts whose numbers partly match, offered
// in frmSearchVoucher.
class clsOR : public clsVoucherLookup
{
public:
    clsOR()
        : clsVoucherLookup(QStringLiteral("sp_Search_OR"))
    {
    }

    // The line's withholding tax is left out.
    bool WTaxYN() const { return m_wTaxYN; }
    void SetWTaxYN(bool v) { m_wTaxYN = v; }
    double Amount() const { return m_amount; }
    void SetAmount(double v) { m_amount = v; }
    const QString &ORNum() const { return m_orNum; }
    void SetORNum(const QString &v) { m_orNum = v; }

protected:
    void Fill(const db::Recordset &row) override;

private:
    bool m_wTaxYN = false;
    double m_amount = 0;
    QString m_orNum;
};
