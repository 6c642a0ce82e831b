#pragma once

#include "lookups/clsLookup.h"

// One doctor's line of an official receipt by the receipt number (sp_Search_OR): the exact
// number when it has one such line, else the receipts whose numbers partly match, offered
// in frmSearchVoucher.
class clsOR : public clsLookup
{
public:
    // The line's withholding tax is left out.
    bool WTaxYN() const { return m_wTaxYN; }
    void SetWTaxYN(bool v) { m_wTaxYN = v; }
    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    bool Active() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    void Search(const QString &number) { m_found = SearchOnly(number); }
    double Amount() const { return m_amount; }
    void SetAmount(double v) { m_amount = v; }
    const QString &IDNum() const { return m_idNum; }
    void SetIDNum(const QString &v) { m_idNum = v; }
    const QString &Doctor() const { return m_doctor; }
    void SetDoctor(const QString &v) { m_doctor = v; }
    const QString &ORNum() const { return m_orNum; }
    void SetORNum(const QString &v) { m_orNum = v; }
    const QString &DoctorID() const { return m_doctorId; }
    void SetDoctorID(const QString &v) { m_doctorId = v; }
    const QString &DateIssue() const { return m_dateIssue; }
    void SetDateIssue(const QString &v) { m_dateIssue = v; }
    bool Validate(const QString &text) { return ValidateMain(text); }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    std::unique_ptr<frmSearch> NewList(QWidget *parent) const override;
    void Fill(const db::Recordset &row) override;

private:
    bool m_wTaxYN = false;
    bool m_found = false;
    bool m_active = false;
    double m_amount = 0;
    QString m_idNum;
    QString m_doctor;
    QString m_orNum;
    QString m_doctorId;
    QString m_dateIssue;
};
